#include "ShellWindows.h"

#include "Switcher.h"

void registerShellWindows(Switcher &)
{
}

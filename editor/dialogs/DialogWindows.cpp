#include "DialogWindows.h"

#include "Switcher.h"

void registerEditorDialogs(Switcher &)
{
}

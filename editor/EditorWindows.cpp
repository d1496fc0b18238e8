#include "EditorWindows.h"

#include "Switcher.h"

void registerEditorWindows(Switcher &)
{
}

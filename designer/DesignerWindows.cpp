/*
 * Registers the designer as a child-kind window that the switcher builds from the shared state
 * when asked.
 */
#include "DesignerWindows.h"

#include "OrdwrightF.h"
#include "Switcher.h"

void registerDesignerWindows(Switcher &switcher)
{
    switcher.registerWindow(WinDesigner, Switcher::Kind::Child,
                            [](Shared &shared) { return new OrdwrightF(shared); });
}

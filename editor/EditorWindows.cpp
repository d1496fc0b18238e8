/*
 * Registers a factory that builds an Editor1 child window from the shared state.
 */
#include "EditorWindows.h"

#include "Editor1.h"
#include "Switcher.h"

void registerEditorWindows(Switcher &switcher)
{
    switcher.registerWindow(WinEditor, Switcher::Kind::Child, [](Shared &shared) {
        return new Editor1(shared);
    });
}

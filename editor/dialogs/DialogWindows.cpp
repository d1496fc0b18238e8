/*
 * Maps each of the editor's four dialog window ids to a factory that builds that dialog on the
 * shared state, so the switcher can create it when asked.
 */
#include "DialogWindows.h"

#include "BodyFrm.h"
#include "EmailAdd1.h"
#include "OpenImage.h"
#include "Switcher.h"
#include "desc_key.h"

void registerEditorDialogs(Switcher &switcher)
{
    switcher.registerWindow(WinMetaText, Switcher::Kind::Dialog, [](Shared &s) { return new desc_key(s); });
    switcher.registerWindow(WinImage, Switcher::Kind::Dialog, [](Shared &s) { return new OpenImage(s); });
    switcher.registerWindow(WinMailLink, Switcher::Kind::Dialog, [](Shared &s) { return new EmailAdd1(s); });
    switcher.registerWindow(WinPageHead, Switcher::Kind::Dialog, [](Shared &s) { return new BodyFrm(s); });
}

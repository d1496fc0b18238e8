/*
 * Sets the program's names, font substitutes and its watch on minimised modal windows, and
 * registers the shell's three dialogs with the switcher so that each is built on first use.
 */
#include "ShellWindows.h"

#include "AboutBox.h"
#include "BrowserSet.h"
#include "Calculator.h"
#include "MdiFrame.h"
#include "Platform.h"
#include "Switcher.h"

#include <QCoreApplication>

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ordwrght"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmarks Bindery"));
    Platform::installFontSubstitutes();
    Platform::watchMinimisedModals();
}

// Each factory takes shared.frame as the dialog's parent when it runs, so a dialog built before
// the frame exists gets no parent.
void registerShellWindows(Switcher &switcher)
{
    switcher.registerWindow(WinBrowserSet, Switcher::Kind::Dialog,
                            [](Shared &shared) { return new BrowserSet(shared, shared.frame); });
    switcher.registerWindow(WinCalculator, Switcher::Kind::Dialog,
                            [](Shared &shared) { return new calc1(shared, shared.frame); });
    switcher.registerWindow(WinAbout, Switcher::Kind::Dialog, [](Shared &shared) {
        return new frmAbout(shared, VersionInfo::current(), shared.frame);
    });
}

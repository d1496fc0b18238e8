/*
 * Starts the program: builds the shared state around the real dialogs, registers the shell,
 * designer and editor windows and the editor dialogs with the switcher, then shows a splash whose
 * callback creates, loads and maximizes the main frame before app.exec() runs the event loop.
 */
#include "DesignerWindows.h"
#include "DialogWindows.h"
#include "Dialogs.h"
#include "EditorWindows.h"
#include "MainFrame.h"
#include "Shared.h"
#include "ShellWindows.h"
#include "Splash.h"
#include "Switcher.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();

    RealDialogs dialogs;
    Shared shared;
    shared.dialogs = &dialogs;
    // At once: quit() would first close the windows and so ask the editor's save question again.
    shared.EndProgram = [] { QApplication::exit(0); };
    Switcher switcher(shared);
    registerShellWindows(switcher);
    registerDesignerWindows(switcher);
    registerEditorWindows(switcher);
    registerEditorDialogs(switcher);

    // QPointer clears itself when WA_DeleteOnClose deletes the frame on close, so frame never
    // dangles.
    QPointer<MDIForm1> frame;
    auto *splash = new frmSplash([&] {
        frame = new MDIForm1(shared);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->MDIForm_Load();
        frame->showMaximized();
    });
    splash->show();
    return app.exec();
}

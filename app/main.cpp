#include "Dialogs.h"
#include "MainFrame.h"
#include "Shared.h"
#include "Splash.h"
#include "Switcher.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

// Until the designer is built, a plain window holds its place.
static void registerStandIns(Switcher &switcher)
{
    switcher.registerWindow(WinDesigner, Switcher::Kind::Child, [](Shared &) {
        auto *w = new QMainWindow;
        w->setObjectName(QStringLiteral("OrdwrightF"));
        w->setCentralWidget(new QLabel(QStringLiteral("Order-form designer"), w));
        return w;
    });
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ordwrght"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmarks Bindery"));
    QApplication::setOrganizationName(QStringLiteral("Quillmarks Bindery"));

    RealDialogs dialogs;
    Shared shared;
    shared.dialogs = &dialogs;
    shared.EndProgram = [] { QApplication::quit(); };
    Switcher switcher(shared);
    registerStandIns(switcher);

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

#include "MainFrame.h"

#include "Platform.h"
#include "Settings.h"
#include "Shared.h"
#include "Switcher.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

MDIForm1::MDIForm1(Shared &shared, QWidget *parent)
    : MdiFrame(parent)
    , file1(new QMenu(QStringLiteral("File"), this))
    , shared_(shared)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quillmarks Bindery"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/program.png")));
    mdiArea()->setBackground(QColor(0xC0, 0xC0, 0xC0));
    file1->setObjectName(QStringLiteral("file1"));
    file1->setEnabled(false);
    setOwnMenus({file1});
    resize(Twips::toPixelsX(4680), Twips::toPixelsY(3195));
    // Maximised from the start, so that what its load handler places sees the full size.
    // Without a window manager "maximised" is only a state: fill the screen ourselves.
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    shared_.frame = this;
}

void MDIForm1::MDIForm_Load()
{
    // The program folder's drive, and its root, become current.
    const QString drive = Platform::driveOf(Platform::programFolder());
    Platform::setCurrentDrive(drive);
    Platform::setCurrentFolder(Platform::rootOfDrive(drive));
    shared_.ToolRequest = 43;
    ReadSettings(shared_);
    shared_.ToWindow = WinDesigner;
    if (shared_.switcher)
        shared_.switcher->SwitchWindow();
}

void MDIForm1::changeEvent(QEvent *event)
{
    MdiFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        MDIForm_Resize();
}

void MDIForm1::MDIForm_Resize()
{
    const Qt::WindowStates s = windowState();
    if (!(s & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
                showMaximized();
        });
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Children close first; one that refuses (the editor's save question) stops the close.
    for (QMdiSubWindow *sub : mdiArea()->subWindowList()) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    MDIForm_Unload();
}

void MDIForm1::MDIForm_Unload()
{
    if (shared_.EndProgram)
        shared_.EndProgram();
}

#include "FrameFixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

FrameFixture::FrameFixture(bool showFrame)
{
    shared.dialogs = &dialogs;
    shared.EndProgram = [this] { ++ended; };
    frame = new MDIForm1(shared);
    if (!showFrame)
        return;
    frame->show();
    // A frame that is never exposed only warns, and the test goes on.
    if (!QTest::qWaitForWindowExposed(frame))
        qWarning("the main frame was not exposed");
    QCoreApplication::processEvents();
}

FrameFixture::~FrameFixture()
{
    delete frame;
}

void FrameFixture::go(qint16 to, std::optional<qint16> from)
{
    // Without from, FromWindow keeps whatever the last switch left in it.
    if (from)
        shared.FromWindow = *from;
    shared.ToWindow = to;
    switcher.SwitchWindow();
    // Events the switch posted are handled before go returns.
    QCoreApplication::processEvents();
}

void FrameFixture::registerDesignerStandIn()
{
    switcher.registerWindow(WinDesigner, Switcher::Kind::Child, [](Shared &) {
        auto *w = new QMainWindow;
        w->setObjectName(QStringLiteral("OrdwrightF"));
        w->setCentralWidget(new QLabel(QStringLiteral("designer"), w));
        return w;
    });
}

void FrameFixture::registerClosingDialog(qint16 code, std::function<void(Shared &)> onOpen)
{
    // onOpen is moved into the factory, so it runs each time the switcher makes this dialog; an
    // empty one is skipped.
    switcher.registerWindow(code, Switcher::Kind::Dialog, [onOpen = std::move(onOpen)](Shared &s) {
        if (onOpen)
            onOpen(s);
        auto *d = new QDialog;
        d->resize(200, 100);
        // Closes itself once shown, so the modal loop never waits.
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
}

/*
 * While opener runs a modal loop, a 10 ms poll looks for the active modal widget. It runs action
 * on the first one found and records its name. A window still open afterwards gets a two-second
 * close.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

QString ModalDriver::drive(const Action &action, const std::function<void()> &opener)
{
    auto seen = std::make_shared<QString>();
    // After 10 s with no modal window, polling stops and the result stays empty.
    const QDeadlineTimer deadline(10000);
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            if (deadline.hasExpired())
                poll.stop();
            return;
        }
        poll.stop();
        *seen = w->objectName();
        const QPointer<QWidget> open(w);
        action(w);
        // The action's button closes the window, which may delete it; one that did not close is
        // closed here.
        if (!open)
            return;
        // The timer is parented to w, so it dies with the window. seen is shared, so a late
        // timeout still has its string.
        QTimer::singleShot(2000, w, [seen, w] {
            *seen = QStringLiteral("timeout");
            w->close();
        });
    });
    poll.start();
    opener();
    return *seen;
}

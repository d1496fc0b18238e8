#include "MinimisedModals.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

#include <algorithm>

namespace {

bool minimised(const QWidget *w) { return w->windowState() & Qt::WindowMinimized; }

// Windows the user sees and works in; popups, tooltips and the splash screen come and go.
bool ordinaryWindow(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The window that owns w (the one its parent lies in), if any.
QWidget *ownerOf(const QWidget *w)
{
    QWidget *parent = w->parentWidget();
    return parent ? parent->window() : nullptr;
}

bool owns(const QWidget *owner, const QWidget *w)
{
    for (const QWidget *o = ownerOf(w); o; o = ownerOf(o)) {
        if (o == owner)
            return true;
    }
    return false;
}

// Whether modal keeps window from input. What the modal window owns (its own message boxes)
// lies above it; a window-modal one blocks only the windows that own it.
bool blocks(const QWidget *modal, const QWidget *window)
{
    if (window == modal || owns(modal, window))
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    return owns(window, modal);
}

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
#endif

// Asks the window manager to show a minimised window again without giving it the focus. X
// window managers focus a window that is mapped again, as Qt restores one; dropping its hidden
// state shows it as it was. False where there is no such way.
bool restoreWithoutFocus(QWidget *window)
{
#if defined(HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
    if (!c || !window->windowHandle())
        return false;
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(window->winId());
    ev.type = internAtom(c, "_NET_WM_STATE");
    ev.data.data32[0] = 0;   // remove
    ev.data.data32[1] = internAtom(c, "_NET_WM_STATE_HIDDEN");
    ev.data.data32[3] = 1;   // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
    return true;
#else
    Q_UNUSED(window)
    return false;
#endif
}

// One for the application, gone with it.
QPointer<MinimisedModals> &installed()
{
    static QPointer<MinimisedModals> rule;
    return rule;
}

} // namespace

MinimisedModals::MinimisedModals(QObject *parent)
    : QObject(parent)
{
    // Long enough for a window manager to have minimised or restored a whole group, and for the
    // focus to have gone where it goes.
    quiet_.setSingleShot(true);
    quiet_.setInterval(250);
    connect(&quiet_, &QTimer::timeout, this, &MinimisedModals::restoreBlockingModals);
}

void MinimisedModals::install()
{
    // Watches every object of the program: the dialogs Qt makes inside its static functions and
    // the message boxes are reached too.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installed())
        return;
    installed() = new MinimisedModals(app);
    app->installEventFilter(installed());
}

MinimisedModals *MinimisedModals::instance() { return installed(); }

bool MinimisedModals::checkDue() const { return quiet_.isActive(); }

void MinimisedModals::setQuietTime(int ms) { quiet_.setInterval(ms); }

void MinimisedModals::checkNow()
{
    if (!quiet_.isActive())
        return;
    quiet_.stop();
    restoreBlockingModals();
}

bool MinimisedModals::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        quiet_.start();
    return false;
}

void MinimisedModals::restoreBlockingModals()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QWidgetList hidden;
    for (QWidget *w : windows) {
        if (ordinaryWindow(w) && w->windowModality() != Qt::NonModal && w->isVisible() && minimised(w))
            hidden.append(w);
    }
    // The program is active while one of its windows holds the focus.
    const bool active = QApplication::activeWindow() != nullptr;
    for (QWidget *modal : hidden) {
        const bool leavesBlockedWindowShown = std::any_of(windows.begin(), windows.end(), [modal](const QWidget *w) {
            return ordinaryWindow(w) && w->isVisible() && !minimised(w) && blocks(modal, w);
        });
        if (!leavesBlockedWindowShown)
            continue;
        if (!active && restoreWithoutFocus(modal))
            continue;
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
        modal->raise();
        if (active)
            modal->activateWindow();
    }
}

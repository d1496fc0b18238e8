#include "WindowSystem.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// What Qt knows: whether one of the program's windows is active, and the states Qt last heard.
// Another program holding the focus cannot be told from nobody holding it.
class QtWindowSystem : public WindowSystem {
public:
    Focus focus() const override { return QApplication::activeWindow() ? Focus::ThisProgram : Focus::Nobody; }
    bool holdsFocus(const QWidget *window) const override { return window->isActiveWindow(); }
    bool minimised(const QWidget *window) const override { return window->windowState() & Qt::WindowMinimized; }
    bool stackedBelow(const QWidget *, const QWidget *) const override { return false; }
    void restore(QWidget *window) override { window->setWindowState(window->windowState() & ~Qt::WindowMinimized); }
    void activate(QWidget *window) override { window->activateWindow(); }
    void watchFocus(std::function<void()>) override {}
    void follow(bool) override {}
};

#if defined(HAVE_XCB) && QT_CONFIG(xcb)
// X: the window manager reports the active window on the root window (_NET_ACTIVE_WINDOW), its
// stacking (_NET_CLIENT_LIST_STACKING), and each window's state in WM_STATE. One that reports
// neither active window nor stacking (twm) leaves the X server's input focus and window tree.
class XWindowSystem final : public QtWindowSystem, public QAbstractNativeEventFilter {
public:
    explicit XWindowSystem(xcb_connection_t *c)
        : c_(c)
        , root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root)
        , idBase_(xcb_get_setup(c)->resource_id_base)
        , idMask_(xcb_get_setup(c)->resource_id_mask)
        , activeWindow_(atom("_NET_ACTIVE_WINDOW"))
        , stacking_(atom("_NET_CLIENT_LIST_STACKING"))
        , wmState_(atom("WM_STATE"))
    {
    }
    ~XWindowSystem() override
    {
        if (moved_ && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    Focus focus() const override
    {
        const Focus now = noteHolder();
        return now == Focus::Nobody && lastOurs_ ? Focus::NobodyAfterThisProgram : now;
    }

    bool holdsFocus(const QWidget *window) const override
    {
        if (!created(window))
            return QtWindowSystem::holdsFocus(window);
        bool reported = false;
        const xcb_window_t active = first(root_, activeWindow_, &reported);
        // Given the focus, not only under the pointer: Qt takes only such a window as active.
        return (reported ? active : inputFocus()) == xcb_window_t(window->winId());
    }

    // As the window manager keeps it in WM_STATE: Qt holds a window restored from the moment it
    // asked, also where the manager refuses (no manager tried here did; the offscreen table's
    // refused restores stand for one).
    bool minimised(const QWidget *window) const override
    {
        if (!created(window))
            return QtWindowSystem::minimised(window);
        bool reported = false;
        const quint32 state = first(xcb_window_t(window->winId()), wmState_, &reported);
        if (!reported)
            return QtWindowSystem::minimised(window);
        return state == 3;   // IconicState
    }

    bool stackedBelow(const QWidget *window, const QWidget *other) const override
    {
        if (!created(window) || !created(other))
            return false;
        xcb_window_t below = xcb_window_t(window->winId());
        xcb_window_t above = xcb_window_t(other->winId());
        QList<quint32> stack = values(root_, stacking_);   // bottom first
        if (stack.isEmpty()) {
            // As the X server stacks the frames the window manager put them in.
            stack = children(root_);
            below = frameOf(below);
            above = frameOf(above);
        }
        const qsizetype at = stack.indexOf(below);
        const qsizetype otherAt = stack.indexOf(above);
        return at >= 0 && otherAt >= 0 && at < otherAt;
    }

    void restore(QWidget *window) override
    {
        if (QtWindowSystem::minimised(window)) {
            QtWindowSystem::restore(window);
            return;
        }
        // Qt holds it restored, but the window manager kept it minimised (a refused restore: no
        // manager tried here refused one), and Qt's own call would ask nothing: mapping an
        // iconic window again is how a client asks for it back (ICCCM 4.1.4), as Qt's does.
        xcb_map_window(c_, xcb_window_t(window->winId()));
        xcb_flush(c_);
    }

    void activate(QWidget *window) override
    {
        bool reported = false;
        const xcb_window_t active = first(root_, activeWindow_, &reported);
        if (!reported || !created(window)) {
            QtWindowSystem::activate(window);
            return;
        }
        // Asked of the window manager, stamped with the time of the last change it reported on
        // the root window. Qt's own call sets the focus itself while a window the modal one owns
        // holds it, stamped with the time of the last event Qt handled, which the X server drops
        // as older than the manager's last focus change (any manager; no row here shows it).
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = xcb_window_t(window->winId());
        ev.type = activeWindow_;
        ev.data.data32[0] = 1;   // from an application
        ev.data.data32[1] = lastChange_;
        // The program's own active window, none when another program's is active.
        ev.data.data32[2] = ours(active) ? active : xcb_window_t(XCB_WINDOW_NONE);
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&ev));
        xcb_flush(c_);
    }

    void watchFocus(std::function<void()> moved) override
    {
        moved_ = std::move(moved);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void follow(bool modalsOpen) override
    {
        if (modalsOpen == following_)
            return;
        following_ = modalsOpen;
        if (!following_)
            return;
        if (!watchingRoot_) {
            // Qt listens to the root window's properties already; asking again costs nothing
            // and keeps this from depending on it.
            using Attributes = std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)>;
            const Attributes attributes(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr), &std::free);
            const quint32 mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c_);
            watchingRoot_ = true;
        }
        // What changed while it followed nothing. Nobody holding the focus now, the program held
        // it last if Qt has not yet heard it go.
        turnedTo_ = XCB_WINDOW_NONE;
        const Focus now = holder();
        lastOurs_ = now == Focus::ThisProgram
            || (now == Focus::Nobody && QGuiApplication::applicationState() == Qt::ApplicationActive);
        oursAboveActive_ = oursAboveActive();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
            // The focus moved to or from one of the program's windows, where the window manager
            // may report nothing of it (twm): who holds it now is noted as it happens.
            const auto *change = static_cast<const xcb_focus_in_event_t *>(message);
            if (following_ && change->mode != XCB_NOTIFY_MODE_GRAB && change->mode != XCB_NOTIFY_MODE_UNGRAB
                && change->detail != XCB_NOTIFY_DETAIL_POINTER) {
                noteHolder();
                moved_();
            }
            return false;
        }
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if ((change->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || change->window != root_)
            return false;
        lastChange_ = change->time;
        // The program has no modal window: nothing to follow, nothing to ask.
        if (!following_)
            return false;
        if (change->atom == activeWindow_) {
            turnedTo_ = XCB_WINDOW_NONE;
            noteHolder();
            oursAboveActive_ = oursAboveActive();
            moved_();
        } else if (change->atom == stacking_) {
            // A window of the program raised above the one that holds the focus, another
            // program's: the user turned to the program (clicked it, chose it in a task list).
            const bool above = oursAboveActive();
            if (above && !oursAboveActive_) {
                turnedTo_ = first(root_, activeWindow_, nullptr);
                moved_();
            }
            oursAboveActive_ = above;
        }
        return false;
    }

private:
    // Whether the window has an X window yet (asking for its id would make one).
    static bool created(const QWidget *window) { return window->windowHandle() && window->windowHandle()->handle(); }

    // Whether the program made the window (its X connection did).
    bool ours(xcb_window_t window) const { return window != XCB_WINDOW_NONE && (window & ~idMask_) == idBase_; }

    // Who holds the focus now, noted as the last holder where somebody does: once nobody holds
    // it, whether the program held it last is known only from what was noted before.
    Focus noteHolder() const
    {
        const Focus now = holder();
        if (now == Focus::ThisProgram || now == Focus::AnotherProgram)
            lastOurs_ = now == Focus::ThisProgram;
        return now;
    }

    // Who holds the focus now.
    Focus holder() const
    {
        bool reported = false;
        const xcb_window_t active = first(root_, activeWindow_, &reported);
        // A window manager that reports no active window: the window the X server sends the
        // keys to. Another client's window is another program's.
        xcb_window_t holder = active;
        if (!reported) {
            holder = inputFocus();
            // PointerRoot, or the root window (where the focus goes back to when its window is
            // minimised): to the window under the pointer.
            if (holder == XCB_INPUT_FOCUS_POINTER_ROOT || holder == root_)
                holder = clientUnderPointer();
        }
        if (holder == XCB_WINDOW_NONE)
            return Focus::Nobody;
        if (ours(holder))
            return Focus::ThisProgram;
        // The user turned to the program while the window manager kept the focus elsewhere:
        // metacity focuses no window whose modal window is minimised, and only raises it.
        return holder == turnedTo_ ? Focus::ThisProgram : Focus::AnotherProgram;
    }

    // The window that holds the X server's input focus, or PointerRoot, or none.
    xcb_window_t inputFocus() const
    {
        xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return focus;
    }
    // The client's window under the pointer; none where that is the window manager's own (an
    // icon, a title bar) or the root window.
    xcb_window_t clientUnderPointer() const
    {
        for (xcb_window_t under = root_;;) {
            xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, under), nullptr);
            under = pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
            std::free(pointer);
            if (under == XCB_WINDOW_NONE || ours(under))
                return under;
            bool client = false;
            first(under, wmState_, &client);
            if (client)
                return under;
        }
    }

    // Whether the window manager stacks a window of the program above the one that holds the
    // focus, another program's.
    bool oursAboveActive() const
    {
        bool reported = false;
        const xcb_window_t active = first(root_, activeWindow_, &reported);
        if (!reported || active == XCB_WINDOW_NONE || ours(active))
            return false;
        const QList<quint32> stack = values(root_, stacking_);   // bottom first
        const qsizetype activeAt = stack.indexOf(active);
        if (activeAt < 0)
            return false;
        for (qsizetype i = activeAt + 1; i < stack.size(); ++i) {
            if (ours(stack.at(i)))
                return true;
        }
        return false;
    }

    // A window's children, bottom first, and its parent.
    QList<quint32> children(xcb_window_t window, xcb_window_t *parent = nullptr) const
    {
        xcb_query_tree_reply_t *reply = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
        QList<quint32> out;
        if (reply) {
            const xcb_window_t *all = xcb_query_tree_children(reply);
            out = QList<quint32>(all, all + xcb_query_tree_children_length(reply));
            if (parent)
                *parent = reply->parent;
        }
        std::free(reply);
        return out;
    }
    // The root window's child that holds window: the frame the window manager put it in.
    xcb_window_t frameOf(xcb_window_t window) const
    {
        while (window != XCB_WINDOW_NONE) {
            xcb_window_t parent = XCB_WINDOW_NONE;
            children(window, &parent);
            if (parent == root_)
                return window;
            window = parent;
        }
        return XCB_WINDOW_NONE;
    }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    // A property's 32-bit values, at most 1024.
    QList<quint32> values(xcb_window_t window, xcb_atom_t property, bool *reported = nullptr) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        QList<quint32> out;
        if (reply && reply->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
            out = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        if (reported)
            *reported = !out.isEmpty();
        return out;
    }
    quint32 first(xcb_window_t window, xcb_atom_t property, bool *reported = nullptr) const
    {
        const QList<quint32> all = values(window, property, reported);
        return all.isEmpty() ? 0 : all.first();
    }

    xcb_connection_t *c_;
    xcb_window_t root_;
    // The ids of the windows the program makes.
    quint32 idBase_;
    quint32 idMask_;
    xcb_atom_t activeWindow_;
    xcb_atom_t stacking_;
    xcb_atom_t wmState_;
    std::function<void()> moved_;
    bool following_ = false;
    bool watchingRoot_ = false;
    // Whether the program held the focus last, of the holders seen while following.
    mutable bool lastOurs_ = false;
    // The other program's window that held the focus when the user turned to the program.
    xcb_window_t turnedTo_ = XCB_WINDOW_NONE;
    bool oursAboveActive_ = false;
    // The server's time of the last change the window manager reported on the root window.
    xcb_timestamp_t lastChange_ = XCB_CURRENT_TIME;
};
#endif

} // namespace

std::unique_ptr<WindowSystem> WindowSystem::forApplication()
{
#if defined(HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<XWindowSystem>(x11->connection());
#endif
    return std::make_unique<QtWindowSystem>();
}

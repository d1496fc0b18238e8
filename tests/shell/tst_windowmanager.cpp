// The program's modal windows under a real window manager: one CTest entry for each of openbox,
// metacity, marco, fluxbox, xfwm4, icewm and twm (under_window_manager.sh starts it on a virtual
// X display of its own and names it in WINDOW_MANAGER). Windows are minimised and restored
// through the window manager, as its buttons, task bars and pagers do, never through Qt: Qt's own
// restore of a group's window relays the focus and so brings back the whole group under openbox.
// What the test checks it reads back from the window manager, or from the X server where the
// manager reports nothing (twm). xmessage stands for another program.
#include "Dialogs.h"
#include "FrameFixture.h"
#include "MinimisedModals.h"
#include "ModalDriver.h"
#include "ShellWindows.h"
#include "TestEnv.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

quint32 xid(const QWidget *w) { return quint32(w->winId()); }

// The X server and the window manager, asked directly.
class X11 final : public QAbstractNativeEventFilter {
public:
    X11()
    {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            c_ = x11->connection();
        if (c_)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        qApp->installNativeEventFilter(this);
    }
    bool ok() const { return c_ != nullptr; }

    xcb_atom_t atom(const char *name) const
    {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr),
                                         &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    QByteArray bytes(xcb_window_t window, const char *name) const
    {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
            &std::free);
        if (!r)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(r.get())),
                          xcb_get_property_value_length(r.get()));
    }
    QList<quint32> property(xcb_window_t window, const char *name) const
    {
        const QByteArray raw = bytes(window, name);
        QList<quint32> out(raw.size() / 4);
        // An empty list has no storage to copy into.
        if (!out.isEmpty())
            std::memcpy(out.data(), raw.constData(), size_t(out.size()) * 4);
        return out;
    }
    // As the window manager keeps it: "normal", "iconic" or "withdrawn".
    QString wmState(const QWidget *w) const { return wmState(xid(w)); }
    QString wmState(xcb_window_t window) const
    {
        const QList<quint32> state = property(window, "WM_STATE");
        if (state.isEmpty())
            return QStringLiteral("withdrawn");
        return state.first() == 3 ? QStringLiteral("iconic") : state.first() == 1 ? QStringLiteral("normal") : QStringLiteral("withdrawn");
    }
    bool iconic(const QWidget *w) const { return wmState(w) == QLatin1String("iconic"); }
    // Whether the window manager follows the window-manager standard (EWMH) in what it reports;
    // twm does not.
    bool standard() const { return !property(root_, "_NET_SUPPORTING_WM_CHECK").isEmpty(); }
    // The window that holds the focus, 0 for none: as the window manager reports it, or where it
    // reports nothing (twm) the window the X server sends the keys to.
    quint32 focusHolder() const
    {
        if (standard()) {
            const QList<quint32> active = property(root_, "_NET_ACTIVE_WINDOW");
            return active.isEmpty() ? 0 : active.first();
        }
        Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr), &std::free);
        if (!r || r->focus == XCB_NONE)
            return 0;
        if (r->focus != XCB_INPUT_FOCUS_POINTER_ROOT && r->focus != root_)
            return r->focus;
        // PointerRoot, or the root window: the keys go to the window under the pointer, the
        // client's window that holds it (none for the window manager's own, such as an icon).
        for (xcb_window_t under = root_;;) {
            Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c_, xcb_query_pointer(c_, under), nullptr), &std::free);
            if (!p || p->child == XCB_NONE)
                return 0;
            under = p->child;
            if (wmState(under) != QLatin1String("withdrawn"))
                return under;
        }
    }
    // Where w lies as the window manager stacks its windows, from the bottom; -1 where it is
    // not stacked: as the manager reports it, or where it reports nothing (twm), as the X server
    // stacks the frames it put them in.
    qsizetype stackedAt(const QWidget *w) const
    {
        if (standard())
            return property(root_, "_NET_CLIENT_LIST_STACKING").indexOf(xid(w));
        return children(root_).indexOf(frameOf(xid(w)));
    }
    // Whether upper lies above lower.
    bool above(const QWidget *upper, const QWidget *lower) const
    {
        const qsizetype u = stackedAt(upper);
        const qsizetype l = stackedAt(lower);
        return u >= 0 && l >= 0 && u > l;
    }
    // A window's children, bottom first, and its parent.
    QList<quint32> children(xcb_window_t window, xcb_window_t *parent = nullptr) const
    {
        Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr), &std::free);
        if (!r)
            return {};
        if (parent)
            *parent = r->parent;
        const xcb_window_t *all = xcb_query_tree_children(r.get());
        return QList<quint32>(all, all + xcb_query_tree_children_length(r.get()));
    }
    // The window of the root window's that holds window: the frame the window manager put it in.
    quint32 frameOf(xcb_window_t window) const
    {
        for (int depth = 0; depth < 10; ++depth) {
            xcb_window_t parent = 0;
            children(window, &parent);
            if (parent == root_ || parent == 0)
                return window;
            window = parent;
        }
        return 0;
    }
    // Where the window manager's minimise button of w lies on the screen: the third from the
    // right of its title bar (openbox's layout).
    QPoint minimiseButton(const QWidget *w) const
    {
        const QList<quint32> extents = property(xid(w), "_NET_FRAME_EXTENTS");   // left, right, top, bottom
        if (extents.size() != 4)
            return {};
        const QRect client = w->geometry();
        return QPoint(client.right() + int(extents[1]) - 43, client.top() - int(extents[2]) / 2);
    }
    static QString name(const QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    // The windows' states, the focus and the stacking, for a failure's message.
    QByteArray describe(const QList<QWidget *> &windows) const
    {
        QStringList out;
        for (const QWidget *w : windows)
            out << QStringLiteral("%1 %2").arg(name(w), wmState(w));
        const quint32 active = focusHolder();
        QString holder = active ? QStringLiteral("another window") : QStringLiteral("none");
        for (const QWidget *w : windows) {
            if (xid(w) == active)
                holder = name(w);
        }
        out << QStringLiteral("focus: %1").arg(holder);
        QList<QPair<qsizetype, QString>> stacked;
        for (const QWidget *w : windows) {
            if (const qsizetype at = stackedAt(w); at >= 0)
                stacked.append({at, name(w)});
        }
        std::sort(stacked.begin(), stacked.end());
        QStringList stack;
        for (const auto &[at, name] : std::as_const(stacked))
            stack << name;
        out << QStringLiteral("from the bottom: %1").arg(stack.join(QStringLiteral(" < ")));
        return out.join(QStringLiteral(", ")).toUtf8();
    }
    // The name the running window manager gives itself, "" when none runs.
    QString managerName() const
    {
        const QList<quint32> check = property(root_, "_NET_SUPPORTING_WM_CHECK");
        return check.isEmpty() ? QString() : QString::fromUtf8(bytes(check.first(), "_NET_WM_NAME"));
    }

    // A request that the window manager carries out in turn: a move of an unmapped window of
    // ours, which it is asked for as for any window. Once it has moved, the window manager has
    // handled all that came before. Seen by the program (through Qt's event queue), its
    // messages about our windows have reached the program too; else the program has not yet
    // had a say, and what the window manager did is seen before the program answers it.
    enum class Seen { ByTheProgram, BeforeTheProgram };
    bool roundTrip(Seen seen, int timeoutMs = 5000)
    {
        if (!probe_) {
            probe_ = xcb_generate_id(c_);
            const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe_, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        }
        probeX_ = probeX_ == 1 ? 2 : 1;
        const quint32 x = probeX_;
        xcb_configure_window(c_, probe_, XCB_CONFIG_WINDOW_X, &x);
        xcb_flush(c_);
        if (seen == Seen::ByTheProgram)
            return QTest::qWaitFor([this] { return probeSeenX_ == probeX_; }, timeoutMs);
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, probe_), nullptr), &std::free);
            if (g && g->x == probeX_)
                return true;
            QThread::yieldCurrentThread();
        }
        return false;
    }
    // Until the window manager shows w minimised, the program's events waiting meanwhile.
    bool waitIconic(const QWidget *w, int timeoutMs = 5000) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!iconic(w)) {
            if (deadline.hasExpired())
                return false;
            QThread::yieldCurrentThread();
        }
        return true;
    }
    // The number the X server gave the program's last request: it numbers them as they come.
    quint32 requestsSoFar() const
    {
        const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(c_);
        xcb_discard_reply(c_, cookie.sequence);
        return cookie.sequence;
    }
    // The program's events pass here in the order the X server sent them.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_configure_notify_event_t *>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
            && event->window == probe_)
            probeSeenX_ = event->x;
        return false;
    }

private:
    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t probe_ = 0;
    int probeX_ = 0;
    int probeSeenX_ = 0;
};

// Counts the program's window state changes.
class StateChanges final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            ++count;
        return false;
    }
};

bool run(const QString &program, const QStringList &args, QString *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Through the window manager, as its task bar, pager and title-bar buttons do.
bool xdotool(const QStringList &args) { return run(QStringLiteral("xdotool"), args); }
bool minimise(const QWidget *w) { return xdotool({QStringLiteral("windowminimize"), QString::number(xid(w))}); }
// Where the window manager takes no requests to activate a window (twm), as the user does: the
// window is mapped again (as from its icon), raised, and the pointer moved into it, which gives
// it the focus. Where the pointer was in it already it is given the focus all the same.
bool activate(quint32 window, bool standard)
{
    const QString id = QString::number(window);
    if (standard)
        return xdotool({QStringLiteral("windowactivate"), id});
    return xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), id, QStringLiteral("windowraise"), id,
                    QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id, QStringLiteral("5"),
                    QStringLiteral("5"), QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
}
bool click(const QPoint &at)
{
    return !at.isNull()
        && xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}
// What is to come: a window manager may finish its work when idle, after it answered.
bool eventually(const std::function<bool()> &state) { return QTest::qWaitFor(state, 5000); }

// Starts xmessage as another program, named name; the window it shows, 0 when none came up.
quint32 startOther(QProcess &process, const QString &name)
{
    process.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), name, name});
    if (!process.waitForStarted(5000))
        return 0;
    QString found;
    const QStringList search{QStringLiteral("search"), QStringLiteral("--classname"), name};
    if (!QTest::qWaitFor([&] { return run(QStringLiteral("xdotool"), search, &found); }, 20000))
        return 0;
    return found.section(QLatin1Char('\n'), 0, 0).toUInt();
}

// A key as the user types it: to whichever window holds the focus.
bool type(const QString &key) { return xdotool({QStringLiteral("key"), key}); }

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private:
    X11 *x_ = nullptr;
    StateChanges changes_;
    QProcess other_;
    quint32 otherWindow_ = 0;
    QString manager_;
    QByteArray notRunning_;
    // Whether the manager follows the window-manager standard.
    bool standard_ = true;

    // The window manager has done all it was asked: it answered a request made after them, and
    // what the program knows of each window agrees with it.
    bool windowManagerDone(const QList<QWidget *> &windows)
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const int before = changes_.count;
            if (!x_->roundTrip(X11::Seen::ByTheProgram))
                return false;
            const bool agree = std::all_of(windows.begin(), windows.end(), [this](const QWidget *w) {
                return bool(w->windowState() & Qt::WindowMinimized) == x_->iconic(w);
            });
            if (agree && changes_.count == before)
                return true;
        }
        return false;
    }

    // Until the windows hold still: the window manager has done all it was asked, the rule has
    // made the check it had due (after its own wait), and nothing changed since.
    bool waitUntilStill(const QList<QWidget *> &windows)
    {
        MinimisedModals *rule = MinimisedModals::instance();
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (!windowManagerDone(windows))
                return false;
            if (!rule->checkDue())
                return true;
            if (!QTest::qWaitFor([rule] { return !rule->checkDue(); }, int(deadline.remainingTime())))
                return false;
        }
        return false;
    }

    // Another program takes the focus.
    bool otherProgramActive()
    {
        return activate(otherWindow_, standard_)
            && QTest::qWaitFor([this] { return x_->focusHolder() == otherWindow_ && !QApplication::activeWindow(); }, 5000);
    }

    // The windows are up and the window manager done with them; then top holds the focus, or
    // another program does.
    bool windowsUp(const QList<QWidget *> &windows, QWidget *top, bool otherActive)
    {
        for (QWidget *w : windows) {
            if (!QTest::qWaitForWindowExposed(w))
                return false;
        }
        if (!waitUntilStill(windows))
            return false;
        if (otherActive)
            return otherProgramActive();
        // twm's focus follows the pointer: it goes to the window the user works in.
        if ((x_->focusHolder() != xid(top) || !standard_) && !activate(xid(top), standard_))
            return false;
        return QTest::qWaitFor([&] { return x_->focusHolder() == xid(top) && QApplication::activeWindow() == top; }, 5000);
    }

private slots:
    void initTestCase()
    {
        initTestProcess();
        setUpApplication();
        manager_ = qEnvironmentVariable("WINDOW_MANAGER");
        notRunning_ = qgetenv("WINDOW_MANAGER_FAILED");
        if (!notRunning_.isEmpty())
            return;
        QVERIFY2(!manager_.isEmpty(), "run through under_window_manager.sh, which names the window manager");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        static X11 x;
        x_ = &x;
        QVERIFY(x_->ok());
        // The manager named runs, not another one or none ("Metacity (Marco)" is marco), and
        // carries out what it is asked: one that is still starting may pass over a request.
        standard_ = manager_ != QLatin1String("twm");
        QCOMPARE(x_->standard(), standard_);
        if (standard_)
            QVERIFY2(x_->managerName().contains(manager_, Qt::CaseInsensitive), qPrintable(x_->managerName()));
        QVERIFY(QTest::qWaitFor([this] { return x_->roundTrip(X11::Seen::ByTheProgram, 500); }, 10000));
        qApp->installEventFilter(&changes_);
        otherWindow_ = startOther(other_, QStringLiteral("otherprogram"));
        QVERIFY(otherWindow_ != 0);
        QVERIFY2(eventually([this] { return x_->wmState(otherWindow_) == QLatin1String("normal"); }),
                 "no window manager manages the windows");
    }
    void init()
    {
        if (!notRunning_.isEmpty())
            QSKIP(notRunning_.constData());
    }
    void cleanupTestCase()
    {
        other_.kill();
        other_.waitForFinished(2000);
    }

    // With no modal window open the rule asks the X server nothing, however often the focus
    // moves, also once one was open and is closed: here the focus moves between two other
    // programs, so that the window manager reports every move on the root window (which the
    // program hears) and nothing else reaches the program, which would answer with requests of
    // its own (Qt repaints a window it activates).
    void noModalWindowNoRequests()
    {
        if (!standard_)
            QSKIP("twm reports no focus move on the root window");
        FrameFixture f;
        registerShellWindows(f.switcher);
        ModalDriver driver;
        driver.drive([](QWidget *about) { about->close(); }, [&] { f.go(WinAbout); });
        QProcess third;
        const auto end = qScopeGuard([&third] {
            third.kill();
            third.waitForFinished(2000);
        });
        const quint32 thirdWindow = startOther(third, QStringLiteral("thirdprogram"));
        QVERIFY(thirdWindow != 0);
        QVERIFY(windowsUp({f.frame}, f.frame, true));
        const quint32 before = x_->requestsSoFar();
        int moves = 0;
        for (int i = 0; i < 10; ++i) {
            for (const quint32 window : {thirdWindow, otherWindow_}) {
                QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}));
                ++moves;
            }
        }
        // The program has heard every move: the window manager reported them before it moved
        // the probe. That move is one request, and asking for the number another.
        QVERIFY(x_->roundTrip(X11::Seen::ByTheProgram));
        QCOMPARE(x_->requestsSoFar() - before - 2, 0u);
        QCOMPARE(moves, 20);
    }

    // A modal window (the About box, owned by the frame; a message box without an owner, as one
    // shown before the frame is up) and its frame, minimised by the window manager in the steps
    // given: "modal" the top modal window, "frame" the frame, "frame button" the frame by its
    // title-bar button; "raise frame" has the window manager raise the frame. Whatever the window
    // manager minimises with them is its own choice; the program then leaves no shown window
    // blocked by a minimised one, minimised the frame stays so, and the focus of another
    // program stays where it is. At the end the frame is activated as the user does: all come
    // back, the modal windows above it in the order they were shown, the top one usable.
    void minimisedModals_data()
    {
        // What a manager will not minimise, as measured: icewm minimises no window without a
        // minimise button, and the program's dialogs have none. Such a row checks the refusal.
        const bool dialogsStayUp = qEnvironmentVariable("WINDOW_MANAGER") == QLatin1String("icewm");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("otherActive");
        QTest::addColumn<bool>("refused");
        const QString about = QStringLiteral("about box");
        const QString box = QStringLiteral("message box");
        const QStringList modal{QStringLiteral("modal")};
        const QStringList frame{QStringLiteral("frame")};
        const QStringList frameThenModal{QStringLiteral("frame"), QStringLiteral("modal")};
        const auto row = [dialogsStayUp](const QString &name, const QString &windows, const QStringList &steps, bool otherActive) {
            const bool refused = dialogsStayUp && steps.contains(QLatin1String("modal"));
            const QString shown = refused ? name + QStringLiteral(" (refused by the window manager)") : name;
            QTest::newRow(qPrintable(shown)) << windows << steps << otherActive << refused;
        };
        row(QStringLiteral("about box minimised alone, the program active"), about, modal, false);
        row(QStringLiteral("about box minimised alone, another program active"), about, modal, true);
        row(QStringLiteral("frame minimised, the program active"), about, frame, false);
        row(QStringLiteral("frame minimised, another program active"), about, frame, true);
        row(QStringLiteral("message box minimised alone, the program active"), box, modal, false);
        row(QStringLiteral("message box minimised alone, another program active"), box, modal, true);
        row(QStringLiteral("frame, then the message box minimised"), box, frameThenModal, false);
        row(QStringLiteral("frame, then the message box minimised, another program active"), box, frameThenModal, true);
        // A modal window shown later is not blocked by an earlier one, nor is a window the modal
        // window owns (one of its own, which no manager minimises with it): neither brings it back.
        row(QStringLiteral("frame minimised under the about box and a message box over it"),
            QStringLiteral("about box, message box"), frame, false);
        row(QStringLiteral("frame minimised under the about box and a window it owns"), QStringLiteral("about box, owned window"),
            frame, false);
        // The frame brought back above the modal window that blocks it: the program raises that
        // one again.
        row(QStringLiteral("frame raised over the message box"), box, {QStringLiteral("raise frame")}, false);
        // openbox's title bar, whose layout the test knows.
        if (qEnvironmentVariable("WINDOW_MANAGER") == QLatin1String("openbox")) {
            row(QStringLiteral("frame minimised by its button"), about, {QStringLiteral("frame button")}, false);
            row(QStringLiteral("frame minimised by its button, another program active"), about, {QStringLiteral("frame button")}, true);
        }
    }
    void minimisedModals()
    {
        QFETCH(QString, windows);
        QFETCH(QStringList, steps);
        QFETCH(bool, otherActive);
        QFETCH(bool, refused);
        FrameFixture f;
        registerShellWindows(f.switcher);
        RealDialogs real;
        bool done = false;

        // opened: the modal windows in the order they were shown; owned: a window of the top one.
        const auto check = [&](const QList<QWidget *> &opened, QWidget *owned) {
            QList<QWidget *> all{f.frame};
            all << opened;
            if (owned)
                all << owned;
            QWidget *top = opened.last();
            // What went wrong, with the states the window manager reports.
            const auto why = [&](const char *what) { return QByteArray(what) + " (" + x_->describe(all) + ")"; };
            QVERIFY(windowsUp(all, top, otherActive));

            QList<QWidget *> wentDown;
            for (const QString &step : steps) {
                if (step == QLatin1String("raise frame")) {
                    QVERIFY(xdotool({QStringLiteral("windowraise"), QString::number(xid(f.frame))}));
                    QVERIFY(waitUntilStill(all));
                    continue;
                }
                const QWidget *target = step == QLatin1String("modal") ? top : f.frame;
                QVERIFY(step == QLatin1String("frame button") ? click(x_->minimiseButton(f.frame)) : minimise(target));
                // The window manager did minimise it (and what it chose to with it), before the
                // program had a say. Some finish their work when idle: it is waited for.
                QVERIFY(x_->roundTrip(X11::Seen::BeforeTheProgram));
                if (refused && target != f.frame) {
                    QVERIFY2(!x_->iconic(target), why("the window manager minimised a dialog; the table expects it to refuse"));
                    QVERIFY(waitUntilStill(all));
                    continue;
                }
                QVERIFY2(x_->waitIconic(target), why("the window manager did not minimise the window"));
                QVERIFY(x_->roundTrip(X11::Seen::BeforeTheProgram));
                for (QWidget *w : std::as_const(all)) {
                    if (x_->iconic(w) && !wentDown.contains(w))
                        wentDown << w;
                }
                QVERIFY(waitUntilStill(all));

                if (wentDown.contains(f.frame))
                    QVERIFY2(x_->iconic(f.frame), why("the frame came back"));
                if (otherActive) {
                    QVERIFY2(x_->focusHolder() == otherWindow_, why("the focus left the other program"));
                    for (const QWidget *w : std::as_const(wentDown))
                        QVERIFY2(x_->iconic(w), why("a window came back while another program holds the focus"));
                } else if (!x_->iconic(f.frame)) {
                    for (const QWidget *m : opened) {
                        QVERIFY2(eventually([&] { return !x_->iconic(m); }), why("the frame shows, blocked by a minimised modal window"));
                        QVERIFY2(eventually([&] { return x_->above(m, f.frame); }), why("a modal window lies below the frame"));
                    }
                    // Minimised while the program was active, it comes back with the focus: a
                    // window manager may have left no window focused (metacity, marco).
                    QVERIFY2(eventually([&] { return x_->focusHolder() == xid(top) && QApplication::activeWindow() == top; }),
                             why("the modal window came back without the focus"));
                } else {
                    // Minimised with the frame, a modal window stays so while nothing it blocks
                    // shows.
                    for (const QWidget *m : opened) {
                        if (wentDown.contains(m))
                            QVERIFY2(x_->iconic(m), why("a modal window came back while its frame stays minimised"));
                    }
                }
            }

            // The user comes back to the program.
            QVERIFY(activate(xid(f.frame), standard_));
            QVERIFY(waitUntilStill(all));
            const QWidget *below = f.frame;
            QVERIFY2(eventually([&] { return !x_->iconic(f.frame); }), why("the frame stays minimised"));
            for (const QWidget *m : opened) {
                QVERIFY2(eventually([&] { return !x_->iconic(m); }), why("a modal window stays minimised"));
                QVERIFY2(eventually([&] { return x_->above(m, below); }), why("a modal window lies below a window it blocks"));
                below = m;
            }
            QVERIFY2(eventually([&] { return x_->focusHolder() == xid(top) && QApplication::activeWindow() == top; }),
                     why("the top modal window does not hold the focus"));
            // Usable: the key the user types reaches the top modal window, whose focused button
            // closes it.
            QPointer<QWidget> closing(top);
            QVERIFY(type(QStringLiteral("space")));
            QVERIFY2(eventually([&] { return !closing || !closing->isVisible(); }), "the key did not reach it");
            done = true;
        };

        const auto messageBox = [&] {
            real.messageBox(nullptr, QStringLiteral("Form data has not been Fully Entered"), 0, QStringLiteral("Form Error No 5"));
        };
        // A modal window the check left open is closed; one it closed may be gone.
        const auto close = [](const QPointer<QWidget> &w) {
            if (w)
                w->close();
        };
        ModalDriver driver;
        if (windows == QLatin1String("message box")) {
            driver.drive([&](QWidget *w) { QPointer<QWidget> box(w); check({w}, nullptr); close(box); }, messageBox);
        } else if (windows == QLatin1String("about box, message box")) {
            driver.drive(
                [&](QWidget *w) {
                    QPointer<QWidget> about(w);
                    ModalDriver over;
                    over.drive([&](QWidget *b) { QPointer<QWidget> box(b); check({w, b}, nullptr); close(box); }, messageBox);
                    close(about);
                },
                [&] { f.go(WinAbout); });
        } else {
            driver.drive(
                [&](QWidget *w) {
                    QPointer<QWidget> about(w);
                    // A window of its own, gone with it: not a dialog, so no window manager
                    // minimises it with it.
                    QPointer<QWidget> owned;
                    if (windows == QLatin1String("about box, owned window")) {
                        owned = new QWidget(w, Qt::Window);
                        owned->setObjectName(QStringLiteral("owned window"));
                        owned->setGeometry(900, 100, 200, 100);
                        owned->show();
                    }
                    check({w}, owned);
                    delete owned;
                    close(about);
                },
                [&] { f.go(WinAbout); });
        }
        QVERIFY(done);
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"

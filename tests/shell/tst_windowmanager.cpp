// The program's modal windows under a real window manager: openbox on a virtual X display (run
// through under_openbox.sh). openbox minimises and restores a window together with its
// transients; a message box without an owner is minimised on its own.
#include "Dialogs.h"
#include "FrameFixture.h"
#include "MinimisedModals.h"
#include "ModalDriver.h"
#include "ShellWindows.h"
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool minimised(const QWidget *w) { return w->windowState() & Qt::WindowMinimized; }

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X server and the window manager, asked directly.
class X11 {
public:
    X11()
    {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            c_ = x11->connection();
        if (c_)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    bool ok() const { return c_ != nullptr; }

    xcb_atom_t atom(const char *name) const
    {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr),
                                         &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    QList<quint32> property(xcb_window_t window, const char *name) const
    {
        QList<quint32> out;
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
            &std::free);
        if (r && r->format == 32) {
            const auto *values = static_cast<const quint32 *>(xcb_get_property_value(r.get()));
            out = QList<quint32>(values, values + xcb_get_property_value_length(r.get()) / 4);
        }
        return out;
    }
    // As the window manager keeps it: "normal", "iconic" or "withdrawn".
    QString wmState(const QWidget *w) const
    {
        const QList<quint32> state = property(xcb_window_t(w->winId()), "WM_STATE");
        if (state.isEmpty())
            return QStringLiteral("withdrawn");
        return state.first() == 3 ? QStringLiteral("iconic") : state.first() == 1 ? QStringLiteral("normal") : QStringLiteral("withdrawn");
    }
    quint32 activeWindow() const
    {
        const QList<quint32> active = property(root_, "_NET_ACTIVE_WINDOW");
        return active.isEmpty() ? 0 : active.first();
    }
    // Whether upper lies above lower, as the window manager stacks its windows.
    bool above(const QWidget *upper, const QWidget *lower) const
    {
        const QList<quint32> stack = property(root_, "_NET_CLIENT_LIST_STACKING");   // bottom first
        const qsizetype u = stack.indexOf(quint32(upper->winId()));
        const qsizetype l = stack.indexOf(quint32(lower->winId()));
        return u >= 0 && l >= 0 && u > l;
    }
    // Where the window manager's minimise button of w lies on the screen: the third from the
    // right of its title bar (openbox's layout).
    QPoint minimiseButton(const QWidget *w) const
    {
        const QList<quint32> extents = property(xcb_window_t(w->winId()), "_NET_FRAME_EXTENTS");   // left, right, top, bottom
        if (extents.size() != 4)
            return {};
        const QRect client = w->geometry();
        return QPoint(client.right() + int(extents[1]) - 43, client.top() - int(extents[2]) / 2);
    }
    bool managed() const { return !property(root_, "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    // A request that the window manager answers in turn: once it has, it has handled all that
    // came before, and its messages about our windows have reached this connection.
    bool roundTrip(int timeoutMs) const
    {
        const xcb_window_t probe = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = probe;
        ev.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&ev));
        xcb_flush(c_);
        const bool answered = QTest::qWaitFor([&] { return !property(probe, "_NET_FRAME_EXTENTS").isEmpty(); }, timeoutMs);
        xcb_destroy_window(c_, probe);
        xcb_flush(c_);
        return answered;
    }

private:
    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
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

// Through the window manager, as its title-bar button and task list do.
bool minimise(const QWidget *w) { return run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(w->winId())}); }
bool click(const QPoint &at)
{
    return !at.isNull()
        && run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                           QStringLiteral("click"), QStringLiteral("1")});
}
bool activate(quint32 window) { return run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)}); }

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private:
    X11 *x_ = nullptr;
    StateChanges changes_;
    QProcess other_;
    quint32 otherWindow_ = 0;

    // Until the windows hold still: the program's rule has looked at the last change, what the
    // program knows of each window agrees with the window manager, and a request through the
    // window manager came back without a window changing meanwhile.
    bool settle(const QList<const QWidget *> &windows)
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (!QTest::qWaitFor([] { return !MinimisedModals::instance()->checkDue(); }, int(deadline.remainingTime())))
                return false;
            const int before = changes_.count;
            if (!x_->roundTrip(5000))
                return false;
            QCoreApplication::processEvents();
            const bool agree = std::all_of(windows.begin(), windows.end(), [this](const QWidget *w) {
                return minimised(w) == (x_->wmState(w) == QLatin1String("iconic"));
            });
            if (agree && changes_.count == before && !MinimisedModals::instance()->checkDue())
                return true;
        }
        return false;
    }

    // Another application takes the focus.
    bool otherApplicationActive()
    {
        return activate(otherWindow_)
            && QTest::qWaitFor([this] { return x_->activeWindow() == otherWindow_ && !QApplication::activeWindow(); }, 5000);
    }

    // The modal window is up and the window manager done with it; then it holds the focus, or
    // another application does.
    bool modalUp(const QWidget *frame, QWidget *modal, bool programActive)
    {
        return QTest::qWaitForWindowExposed(modal) && settle({frame, modal})
            && (programActive ? QTest::qWaitForWindowActive(modal) : otherApplicationActive());
    }

private slots:
    void initTestCase()
    {
        initTestProcess();
        setUpApplication();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        static X11 x;
        x_ = &x;
        QVERIFY(x_->ok());
        QVERIFY2(x_->managed(), "no window manager runs on this display");
        qApp->installEventFilter(&changes_);
        other_.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("otherprogram"), QStringLiteral("another program")});
        QVERIFY(other_.waitForStarted(5000));
        QString found;
        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"), QStringLiteral("otherprogram")}, &found));
        otherWindow_ = found.section(QLatin1Char('\n'), 0, 0).toUInt();
        QVERIFY(otherWindow_ != 0);
    }
    void cleanupTestCase()
    {
        other_.kill();
        other_.waitForFinished(2000);
    }

    // The program minimised with a modal window open stays minimised, and the focus stays where
    // it went; restored, it comes back with its modal window on top.
    void programMinimisedWithItsModalWindow_data()
    {
        QTest::addColumn<bool>("programActive");
        QTest::addColumn<bool>("button");
        QTest::newRow("while the program is active") << true << false;
        QTest::newRow("while another program is active") << false << false;
        QTest::newRow("by the frame's minimise button") << true << true;
        QTest::newRow("by the frame's minimise button, another program active") << false << true;
    }
    void programMinimisedWithItsModalWindow()
    {
        QFETCH(bool, programActive);
        QFETCH(bool, button);
        FrameFixture f;
        registerShellWindows(f.switcher);
        bool done = false;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *about) {
                QVERIFY(modalUp(f.frame, about, programActive));
                QVERIFY(button ? click(x_->minimiseButton(f.frame)) : minimise(f.frame));
                QVERIFY(settle({f.frame, about}));
                QCOMPARE(x_->wmState(f.frame), QStringLiteral("iconic"));
                QCOMPARE(x_->wmState(about), QStringLiteral("iconic"));
                if (!programActive && !button)
                    QCOMPARE(x_->activeWindow(), otherWindow_);

                QVERIFY(activate(quint32(f.frame->winId())));
                QVERIFY(settle({f.frame, about}));
                QCOMPARE(x_->wmState(f.frame), QStringLiteral("normal"));
                QCOMPARE(x_->wmState(about), QStringLiteral("normal"));
                QVERIFY(x_->above(about, f.frame));
                done = true;
                about->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(done);
    }

    // A message box without an owner (as one shown before the frame is up) is minimised on its
    // own: the frame it blocks stays shown, so it comes back at once, taking the focus only from
    // its own program. Minimised with the frame, it stays so until the frame is restored.
    void messageBoxWithoutOwner_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("programActive");
        QTest::newRow("minimised alone, the program active") << "box" << true;
        QTest::newRow("minimised alone, another program active") << "box" << false;
        QTest::newRow("frame, then box, then the frame restored") << "frame box restore" << true;
        QTest::newRow("frame, then box, then the frame restored, another program active")
            << "frame box restore" << false;
    }
    void messageBoxWithoutOwner()
    {
        QFETCH(QString, steps);
        QFETCH(bool, programActive);
        FrameFixture f;
        RealDialogs real;
        bool done = false;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *box) {
                QVERIFY(modalUp(f.frame, box, programActive));
                for (const QString &step : steps.split(QLatin1Char(' '))) {
                    if (step == QLatin1String("frame")) {
                        QVERIFY(minimise(f.frame));
                        QVERIFY(settle({f.frame, box}));
                        // Not blocked by the frame, nor hidden with it.
                        QCOMPARE(x_->wmState(box), QStringLiteral("normal"));
                    } else if (step == QLatin1String("box")) {
                        QVERIFY(minimise(box));
                        QVERIFY(settle({f.frame, box}));
                    } else if (step == QLatin1String("restore")) {
                        // Both minimised: the program as a whole stays so.
                        QCOMPARE(x_->wmState(f.frame), QStringLiteral("iconic"));
                        QCOMPARE(x_->wmState(box), QStringLiteral("iconic"));
                        QVERIFY(activate(quint32(f.frame->winId())));
                        QVERIFY(settle({f.frame, box}));
                    }
                }
                QCOMPARE(x_->wmState(f.frame), QStringLiteral("normal"));
                QCOMPARE(x_->wmState(box), QStringLiteral("normal"));
                QVERIFY(x_->above(box, f.frame));
                if (!programActive && !steps.endsWith(QLatin1String("restore")))
                    QCOMPARE(x_->activeWindow(), otherWindow_);
                else
                    QCOMPARE(x_->activeWindow(), quint32(box->winId()));
                done = true;
                box->close();
            },
            [&] { real.messageBox(nullptr, QStringLiteral("Form data has not been Fully Entered"), 0, QStringLiteral("Form Error No 5")); });
        QVERIFY(done);
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"

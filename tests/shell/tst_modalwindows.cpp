#include "DialogWindows.h"
#include "Dialogs.h"
#include "FrameFixture.h"
#include "Messages.h"
#include "MinimisedModals.h"
#include "ModalDriver.h"
#include "ShellWindows.h"
#include "TestEnv.h"

#include <QDialog>
#include <QPrinter>
#include <QTest>

namespace {

bool minimised(const QWidget *w) { return w->windowState() & Qt::WindowMinimized; }
bool shown(const QWidget *w) { return w->isVisible() && !minimised(w); }

// The rule has checked the windows' last change, and the changes it made itself.
bool ruleHasChecked()
{
    MinimisedModals *rule = MinimisedModals::instance();
    for (int checks = 0; checks < 10 && rule->checkDue(); ++checks) {
        rule->checkNow();
        QCoreApplication::processEvents();
    }
    return !rule->checkDue();
}

// The modal window holds the focus the window system gave it when it was shown. That activation
// is queued: handled only after the test's own step, it would undo that step.
bool activeAsShown(const QWidget *modal)
{
    return QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 5000);
}

// The window system as the rule sees it, told by the test: who holds the focus, and how many
// restores it passes over, as a window manager that refuses or undoes one.
class ToldWindowSystem final : public WindowSystem {
public:
    Focus holder = Focus::ThisProgram;
    int refusals = 0;

    Focus focus() const override { return holder; }
    bool holdsFocus(const QWidget *w) const override { return w->isActiveWindow(); }
    bool minimised(const QWidget *w) const override { return ::minimised(w); }
    bool stackedBelow(const QWidget *, const QWidget *) const override { return false; }
    void restore(QWidget *w) override
    {
        if (refusals > 0) {
            --refusals;
            return;
        }
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    void activate(QWidget *w) override { w->activateWindow(); }
    void watchFocus(std::function<void()> moved) override { moved_ = std::move(moved); }
    void follow(bool) override {}

    // The focus moves, and the window system says so.
    void moveFocus(Focus to)
    {
        holder = to;
        moved_();
    }

private:
    std::function<void()> moved_;
};

// The rule asks a told window system while this lives.
class Telling {
public:
    Telling()
        : told_(new ToldWindowSystem)
        , previous_(MinimisedModals::instance()->setWindowSystem(std::unique_ptr<WindowSystem>(told_)))
    {
    }
    ~Telling() { MinimisedModals::instance()->setWindowSystem(std::move(previous_)); }
    Telling(const Telling &) = delete;
    Telling &operator=(const Telling &) = delete;
    ToldWindowSystem *operator->() const { return told_; }

private:
    ToldWindowSystem *told_;
    std::unique_ptr<WindowSystem> previous_;
};

// Counts the times a window was activated.
class Activations final : public QObject {
public:
    explicit Activations(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

} // namespace

class TestModalWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initTestProcess();
        // As the program starts: this installs the rule for all its windows.
        setUpApplication();
        // The rule checks when a test says, never between two of its steps, however slow.
        QVERIFY(MinimisedModals::instance());
        MinimisedModals::instance()->setQuietTime(3'600'000);
    }

    // A modal window minimised on its own, whoever made it, would leave the frame it blocks
    // shown and frozen: it comes back. Windows that are not modal minimise as usual.
    void minimisedAlone_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::newRow("open file") << "open file" << true;
        QTest::newRow("save file") << "save file" << true;
        QTest::newRow("project folder") << "project folder" << true;
        QTest::newRow("message box") << "message box" << true;
        QTest::newRow("print dialog") << "print dialog" << true;
        QTest::newRow("default browser") << "default browser" << true;
        QTest::newRow("calculator") << "calculator" << true;
        QTest::newRow("about box") << "about box" << true;
        QTest::newRow("editor's mail link") << "mail link" << true;
        QTest::newRow("main frame") << "main frame" << false;
        QTest::newRow("modeless dialog") << "modeless dialog" << false;
    }
    void minimisedAlone()
    {
        QFETCH(QString, window);
        QFETCH(bool, modal);
        FrameFixture f;
        registerShellWindows(f.switcher);
        registerEditorDialogs(f.switcher);
        RealDialogs real;
        f.shared.dialogs = &real;

        if (!modal) {
            QDialog modeless(f.frame);
            QWidget *w = f.frame;
            if (window == QLatin1String("modeless dialog")) {
                modeless.show();
                QVERIFY(QTest::qWaitForWindowExposed(&modeless));
                w = &modeless;
            }
            w->setWindowState(Qt::WindowMinimized);
            QVERIFY(minimised(w));
            QVERIFY(ruleHasChecked());
            QVERIFY(minimised(w));
            return;
        }

        const std::function<void()> open = [&] {
            FileRequest request;
            request.title = QStringLiteral("Open");
            request.filter = QStringLiteral("HTML Files (*.htm)|*.htm;*.html|All Files (*.*)|*.*");
            QPrinter printer;
            if (window == QLatin1String("open file")) {
                real.openFile(f.frame, request);
            } else if (window == QLatin1String("save file")) {
                request.title = QStringLiteral("Save As");
                real.saveFile(f.frame, request);
            } else if (window == QLatin1String("project folder")) {
                real.browseFolder(f.frame, QStringLiteral("Project Folder"));
            } else if (window == QLatin1String("message box")) {
                f.shared.MessageNo = 1;
                ShowMessage(f.shared);
            } else if (window == QLatin1String("print dialog")) {
                real.printDialog(f.frame, &printer, true, nullptr);
            } else if (window == QLatin1String("default browser")) {
                f.go(WinBrowserSet);
            } else if (window == QLatin1String("calculator")) {
                f.go(WinCalculator);
            } else if (window == QLatin1String("about box")) {
                f.go(WinAbout);
            } else if (window == QLatin1String("mail link")) {
                f.go(WinMailLink);
            }
        };
        bool shown = false;
        bool wasModal = false;
        bool wentDown = false;
        bool back = false;
        ModalDriver driver;
        const QString driven = driver.drive(
            [&](QWidget *w) {
                shown = true;
                wasModal = w->isWindow() && w->windowModality() != Qt::NonModal;
                w->setWindowState(Qt::WindowMinimized);
                wentDown = minimised(w);
                back = ruleHasChecked() && !minimised(w) && w->isVisible();
                w->close();
            },
            open);
        QVERIFY(shown);
        QVERIFY(driven != QLatin1String("timeout"));
        QVERIFY(wasModal);
        QVERIFY(wentDown);
        QVERIFY(back);
        QVERIFY(!f.frame->isMinimized());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A window manager minimises a window together with its transients, one window after the
    // other: the program minimised as a whole stays so, whichever went first. A frame that comes
    // back without its modal window brings that one back. Steps: "-" minimises, "+" restores,
    // "check" lets the rule check.
    void minimisedWithItsFrame_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("frameShown");
        QTest::addColumn<bool>("modalShown");
        QTest::newRow("the modal window alone") << QStringList{"-modal"} << true << true;
        QTest::newRow("the frame, then its modal window") << QStringList{"-frame", "-modal"} << false << false;
        QTest::newRow("the modal window, then the frame") << QStringList{"-modal", "-frame"} << false << false;
        QTest::newRow("the frame alone") << QStringList{"-frame"} << false << true;
        QTest::newRow("both, then the frame restored")
            << QStringList{"-modal", "-frame", "check", "+frame"} << true << true;
        QTest::newRow("both, then the modal window restored")
            << QStringList{"-modal", "-frame", "check", "+modal"} << false << true;
        QTest::newRow("both, restored in turn")
            << QStringList{"-frame", "-modal", "check", "+frame", "+modal"} << true << true;
    }
    void minimisedWithItsFrame()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, frameShown);
        QFETCH(bool, modalShown);
        FrameFixture f;
        registerShellWindows(f.switcher);
        bool done = false;
        bool frameWas = false;
        bool modalWas = false;
        bool active = false;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *modal) {
                for (const QString &step : steps) {
                    if (step == QLatin1String("check")) {
                        QVERIFY(ruleHasChecked());
                        continue;
                    }
                    QWidget *w = step.mid(1) == QLatin1String("frame") ? static_cast<QWidget *>(f.frame) : modal;
                    const Qt::WindowStates state = w->windowState();
                    w->setWindowState(step.startsWith(QLatin1Char('-')) ? state | Qt::WindowMinimized
                                                                        : state & ~Qt::WindowMinimized);
                    // The window system reports each window's change on its own.
                    QCoreApplication::processEvents();
                }
                QVERIFY(ruleHasChecked());
                frameWas = shown(f.frame);
                modalWas = shown(modal);
                active = modal->isActiveWindow();
                done = true;
                modal->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(done);
        QCOMPARE(frameWas, frameShown);
        QCOMPARE(modalWas, modalShown);
        // A modal window that came back over its frame takes the focus in a program that has it.
        if (frameShown)
            QVERIFY(active);
    }

    // A window-modal dialog blocks only the windows that own it: minimised with its owner (a
    // window of its own, not the frame's), it stays so while the frame shows. An application-modal
    // box it owns blocks the frame too, and comes back.
    void windowModalAndOwnedModals_data()
    {
        QTest::addColumn<bool>("ownerMinimised");
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("its owner shown") << false << true;
        QTest::newRow("its owner minimised, the frame shown") << true << false;
    }
    void windowModalAndOwnedModals()
    {
        QFETCH(bool, ownerMinimised);
        QFETCH(bool, comesBack);
        FrameFixture f;
        QDialog owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog sheet(&owner);
        sheet.setWindowModality(Qt::WindowModal);
        sheet.show();
        QDialog box(&sheet);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (ownerMinimised)
            owner.setWindowState(Qt::WindowMinimized);
        sheet.setWindowState(Qt::WindowMinimized);
        box.setWindowState(Qt::WindowMinimized);
        QVERIFY(ruleHasChecked());
        QVERIFY(shown(&box));
        QCOMPARE(shown(&sheet), comesBack);
        QVERIFY(shown(f.frame));
    }

    // A window that comes back takes the focus only in a program that has it. (Qt alone cannot
    // tell another program holding the focus from nobody holding it.)
    void focusOnlyWhileTheProgramIsActive_data()
    {
        QTest::addColumn<bool>("programActive");
        QTest::newRow("the program active") << true;
        QTest::newRow("no window of the program active") << false;
    }
    void focusOnlyWhileTheProgramIsActive()
    {
        QFETCH(bool, programActive);
        FrameFixture f;
        registerShellWindows(f.switcher);
        bool back = false;
        QWidget *activeAfter = nullptr;
        QWidget *modalWindow = nullptr;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *modal) {
                modalWindow = modal;
                QVERIFY(activeAsShown(modal));
                modal->setWindowState(Qt::WindowMinimized);
                // Where the window system put the focus: on the frame, or in another program.
                f.frame->activateWindow();
                QVERIFY(QTest::qWaitFor([&f] { return QApplication::activeWindow() == f.frame; }, 5000));
                if (!programActive)
                    QApplication::setActiveWindow(nullptr);
                QVERIFY(ruleHasChecked());
                back = shown(modal);
                activeAfter = QApplication::activeWindow();
                modal->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(back);
        QCOMPARE(activeAfter, programActive ? modalWindow : nullptr);
    }

    // While another program holds the focus a minimised modal window waits, shown again it would
    // take the focus from it; once the focus moves to the program it comes back. Nobody holding
    // the focus, it comes back at once, and takes the focus only where the program held it last:
    // a window manager may leave no window focused after it minimised one.
    void whoHoldsTheFocus_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<bool>("backAtOnce");
        QTest::addColumn<bool>("takesFocus");
        QTest::newRow("the program") << int(WindowSystem::Focus::ThisProgram) << true << true;
        QTest::newRow("nobody, the program last") << int(WindowSystem::Focus::NobodyAfterThisProgram) << true << true;
        QTest::newRow("nobody, another program last") << int(WindowSystem::Focus::Nobody) << true << false;
        QTest::newRow("another program, then the program") << int(WindowSystem::Focus::AnotherProgram) << false << true;
    }
    void whoHoldsTheFocus()
    {
        QFETCH(int, holder);
        QFETCH(bool, backAtOnce);
        QFETCH(bool, takesFocus);
        FrameFixture f;
        registerShellWindows(f.switcher);
        Telling told;
        told->holder = WindowSystem::Focus(holder);
        bool done = false;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *modal) {
                QVERIFY(activeAsShown(modal));
                modal->setWindowState(Qt::WindowMinimized);
                // Where the window system put the focus: on the frame, or out of the program.
                f.frame->activateWindow();
                QVERIFY(QTest::qWaitFor([&f] { return QApplication::activeWindow() == f.frame; }, 5000));
                if (told->holder != WindowSystem::Focus::ThisProgram)
                    QApplication::setActiveWindow(nullptr);
                Activations activations(modal);
                QVERIFY(ruleHasChecked());
                QCOMPARE(shown(modal), backAtOnce);
                if (!backAtOnce) {
                    told->moveFocus(WindowSystem::Focus::ThisProgram);
                    QVERIFY(ruleHasChecked());
                    QVERIFY(shown(modal));
                }
                if (takesFocus)
                    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == modal; }, 5000));
                QCoreApplication::processEvents();
                QCOMPARE(activations.count > 0, takesFocus);
                QCOMPARE(QApplication::activeWindow() == modal, takesFocus);
                done = true;
                modal->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(done);
    }

    // A restore is an attempt: one the window manager refused or undid is made again at the next
    // check, until the window is back. One that keeps refusing is asked a few times, and again
    // after the next change, not without end.
    void refusedRestoreIsMadeAgain_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("back");
        QTest::newRow("once") << 1 << true;
        QTest::newRow("three times") << 3 << true;
        QTest::newRow("every time") << 1000 << false;
    }
    void refusedRestoreIsMadeAgain()
    {
        QFETCH(int, refusals);
        QFETCH(bool, back);
        FrameFixture f;
        registerShellWindows(f.switcher);
        Telling told;
        told->refusals = refusals;
        bool done = false;
        ModalDriver driver;
        driver.drive(
            [&](QWidget *modal) {
                modal->setWindowState(Qt::WindowMinimized);
                QVERIFY(ruleHasChecked());
                QCOMPARE(shown(modal), back);
                if (back) {
                    QCOMPARE(told->refusals, 0);
                } else {
                    const int left = told->refusals;
                    QVERIFY(left > 0 && left < refusals);
                    told->moveFocus(WindowSystem::Focus::ThisProgram);
                    QVERIFY(ruleHasChecked());
                    QVERIFY(told->refusals < left);
                }
                done = true;
                modal->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(done);
    }

    // Minimised with the frame, the About box stays so while what shows of the program is a
    // window it does not block: a message box shown after it, which lies above it, or a window
    // of its own. The frame restored, the About box comes back, and only the top modal window is
    // activated.
    void modalWindowOverOthers_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("a message box shown after it") << "message box";
        QTest::newRow("a window it owns") << "owned window";
    }
    void modalWindowOverOthers()
    {
        QFETCH(QString, other);
        FrameFixture f;
        registerShellWindows(f.switcher);
        RealDialogs real;
        Telling told;
        bool done = false;
        const auto check = [&](QWidget *about, QWidget *shownOver, QWidget *top) {
            QVERIFY(QTest::qWaitForWindowExposed(shownOver));
            f.frame->setWindowState(Qt::WindowMinimized);
            about->setWindowState(Qt::WindowMinimized);
            QVERIFY(ruleHasChecked());
            QVERIFY(minimised(f.frame));
            QVERIFY(minimised(about));
            QVERIFY(shown(shownOver));

            Activations activations(about);
            f.frame->setWindowState(Qt::WindowNoState);
            QVERIFY(ruleHasChecked());
            QVERIFY(shown(about));
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == top; }, 5000));
            QCoreApplication::processEvents();
            QCOMPARE(activations.count, top == about ? 1 : 0);
            done = true;
        };
        ModalDriver driver;
        driver.drive(
            [&](QWidget *about) {
                if (other == QLatin1String("owned window")) {
                    QWidget owned(about, Qt::Window);
                    owned.show();
                    check(about, &owned, about);
                } else {
                    ModalDriver over;
                    over.drive([&](QWidget *box) { check(about, box, box); box->close(); },
                               [&] { real.messageBox(nullptr, QStringLiteral("Form data has not been Fully Entered"), 0, QStringLiteral("Form Error No 5")); });
                }
                about->close();
            },
            [&] { f.go(WinAbout); });
        QVERIFY(done);
    }
};

QTEST_MAIN(TestModalWindows)
#include "tst_modalwindows.moc"

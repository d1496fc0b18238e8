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

    // A window that comes back never takes the focus from another application.
    void focusOnlyWhileTheProgramIsActive_data()
    {
        QTest::addColumn<bool>("programActive");
        QTest::newRow("the program active") << true;
        QTest::newRow("another application active") << false;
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
                modal->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(modal));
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
};

QTEST_MAIN(TestModalWindows)
#include "tst_modalwindows.moc"

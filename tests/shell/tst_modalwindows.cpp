#include "DialogWindows.h"
#include "Dialogs.h"
#include "FrameFixture.h"
#include "Messages.h"
#include "ModalDriver.h"
#include "ShellWindows.h"
#include "TestEnv.h"

#include <QDialog>
#include <QPrinter>
#include <QTest>

namespace {

bool minimised(const QWidget *w) { return w->windowState() & Qt::WindowMinimized; }

// Runs everything already posted, the filter's restore among it.
bool flushPosted()
{
    bool reached = false;
    QMetaObject::invokeMethod(qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, 2000);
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
    }

    // A window manager without a panel hides the whole program with a minimised modal window
    // and leaves it blocked out of sight: every modal window comes back at once, whoever made
    // it. Windows that are not modal minimise as usual.
    void minimisedWindow_data()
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
    void minimisedWindow()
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
            QVERIFY(flushPosted());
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
                back = QTest::qWaitFor([w] { return !minimised(w) && w->isVisible(); }, 2000);
                w->close();
            },
            open);
        QVERIFY(shown);
        QVERIFY(driven != QLatin1String("timeout"));
        QVERIFY(wasModal);
        QVERIFY(wentDown);
        QVERIFY(back);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestModalWindows)
#include "tst_modalwindows.moc"

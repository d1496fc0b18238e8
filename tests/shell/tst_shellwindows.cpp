#include "AboutBox.h"
#include "FrameFixture.h"
#include "MainFrame.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "ShellWindows.h"
#include "Shared.h"
#include "Splash.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "TileBackground.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTimer>

namespace {

// A colour the tile does not hold: what a pixel no copy covers keeps.
const QColor Bare(0xFF, 0x00, 0xFF);

// The first pixel of the colour, row by row; (-1, -1) when there is none.
QPoint firstPixelOf(const QImage &picture, const QColor &colour)
{
    // Converting to RGB32 makes every pixel read back as an opaque RGB colour, so a match compares
    // equal to Bare whatever format the source image had.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The scan is row-major, so the first hit is the topmost, then leftmost, matching
            // pixel, which gives a concrete place to look when a gap is found.
            if (image.pixelColor(x, y) == colour)
                return QPoint(x, y);
        }
    }
    // Also the answer for an empty image, since neither loop runs.
    return QPoint(-1, -1);
}

// A stand-in for a child tool: counts its loads, can refuse to close, can hide its text box.
class StandIn final : public QMainWindow {
public:
    // Each construction bumps *loads, so a count of 2 means the window was built twice rather than
    // reused; refuse may be null, and the window then always accepts closing.
    StandIn(const QString &name, int *loads, bool *refuse, bool textVisible)
        : refuse_(refuse)
    {
        setObjectName(name);
        auto *central = new QWidget(this);
        auto *text = new QPlainTextEdit(central);
        text->setObjectName(QStringLiteral("Text1"));
        text->setVisible(textVisible);
        auto *panel = new QFrame(central);
        // The tests look this panel up by name; its fixed 520 x 382 size makes panelPlace
        // definite: for an outer frame of 1024 x 768 it gives ((1024 - 520) / 2, (768 - 382) / 3)
        // = (252, 128).
        panel->setObjectName(QStringLiteral("Picture31"));
        panel->resize(520, 382);
        setCentralWidget(central);
        // A toolbar above the client area, as the tools have.
        addToolBar(QStringLiteral("tools"))->addAction(QStringLiteral("Calc1"));
        ++*loads;
    }

protected:
    // The flag is read through the pointer when the close arrives, so a test can change
    // editorRefuses after the editor is already loaded; ignoring the event is what makes frame
    // close fail and keeps the editor loaded.
    void closeEvent(QCloseEvent *e) override
    {
        if (refuse_ && *refuse_)
            e->ignore();
        else
            e->accept();
    }

private:
    // Points into the Fixture, so the fixture must outlive the window; null for the designer.
    bool *refuse_;
};

struct Fixture : FrameFixture {
    int designerLoads = 0;
    int editorLoads = 0;
    int dialogLoads = 0;
    bool editorRefuses = false;
    // Read when the editor factory runs, so it must be set before the editor is requested.
    bool editorTextVisible = false;

    explicit Fixture(bool showFrame = true)
        : FrameFixture(showFrame)
    {
        // The lambdas capture this so the counters live on the fixture; each load runs the factory
        // again.
        switcher.registerWindow(WinDesigner, Switcher::Kind::Child, [this](Shared &) {
            return new StandIn(QStringLiteral("OrdwrightF"), &designerLoads, nullptr, false);
        });
        switcher.registerWindow(WinEditor, Switcher::Kind::Child, [this](Shared &) {
            return new StandIn(QStringLiteral("Editor1"), &editorLoads, &editorRefuses, editorTextVisible);
        });
        // A plain QDialog has no counter, so the lambda counts its loads; the 346 x 261 size is
        // what the modal-dialog test expects plus window decorations.
        switcher.registerWindow(WinAbout, Switcher::Kind::Dialog, [this](Shared &) {
            ++dialogLoads;
            auto *d = new QDialog;
            d->setObjectName(QStringLiteral("frmAbout"));
            d->resize(346, 261);
            return d;
        });
    }
    // Where the designer's panel should stand: a third down and centred across the frame's
    // outer size, from the top left of the designer (its toolbar included).
    QPoint panelPlace(QWidget *panel) const
    {
        const QSize outer = frame->frameGeometry().size();
        // Dividing by 2.0 or 3.0 and casting truncates toward zero, so a panel wider than the
        // frame gets a negative offset, e.g. a difference of -5 gives -2.
        return QPoint(int((outer.width() - panel->width()) / 2.0), int((outer.height() - panel->height()) / 3.0));
    }
    QWidget *active() const
    {
        // Null when no subwindow is active, so comparisons against it fail cleanly instead of
        // crashing.
        QMdiSubWindow *sub = frame->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

} // namespace

class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void unknownOrUnsetCodeDoesNothing()
    {
        Fixture f;
        // Both an unset target and an unregistered code must run no factory and add no subwindow.
        f.switcher.SwitchWindow(); // ToWindow unset
        f.go(25);
        QCOMPARE(f.designerLoads + f.editorLoads + f.dialogLoads, 0);
        QCOMPARE(f.frame->mdiArea()->subWindowList().size(), 0);
    }

    void designerLoadsOnceAndIsMaximised()
    {
        Fixture f;
        f.go(WinDesigner);
        QCOMPARE(f.designerLoads, 1);
        QWidget *designer = f.switcher.loaded(WinDesigner);
        QVERIFY(designer);
        QVERIFY(f.frame->subWindowOf(designer)->isMaximized());
        QCOMPARE(f.active(), designer);
        QWidget *panel = designer->findChild<QWidget *>(QStringLiteral("Picture31"));
        QCOMPARE(panel->mapTo(designer, QPoint()), f.panelPlace(panel));

        // Moving the panel away and asking again shows reuse (the load count stays 1) and that
        // placement is reapplied on every request, not only on the first load.
        panel->move(0, 0);
        f.go(WinDesigner);
        QCOMPARE(f.designerLoads, 1);
        QCOMPARE(panel->mapTo(designer, QPoint()), f.panelPlace(panel));
    }

    // At start-up the frame loads the designer before it is first shown; the panel stands
    // where it does on every later request.
    void designerPanelAtStartUp()
    {
        // The frame starts hidden so the designer is loaded before any show; the expected place
        // uses the outer size captured at load, not after maximising.
        Fixture f(false);
        f.frame->MDIForm_Load();
        const QSize outerAtLoad = f.frame->frameGeometry().size();
        f.frame->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame));
        QCoreApplication::processEvents();
        QWidget *designer = f.switcher.loaded(WinDesigner);
        QVERIFY(designer);
        QWidget *panel = designer->findChild<QWidget *>(QStringLiteral("Picture31"));
        QCOMPARE(panel->mapTo(designer, QPoint()),
                 QPoint(int((outerAtLoad.width() - panel->width()) / 2.0),
                        int((outerAtLoad.height() - panel->height()) / 3.0)));
    }

    void editorFromDesignerUnloadsDesigner()
    {
        Fixture f;
        // Set before the editor loads so its text box is visible and can take focus; focus arrives
        // through the event loop, hence the retrying check.
        f.editorTextVisible = true;
        f.go(WinDesigner);
        f.go(WinEditor, WinDesigner);
        QVERIFY(!f.switcher.loaded(WinDesigner));
        QWidget *editor = f.switcher.loaded(WinEditor);
        QVERIFY(editor);
        QCOMPARE(f.active(), editor);
        QVERIFY(f.frame->subWindowOf(editor)->isMaximized());
        QTRY_VERIFY(editor->findChild<QWidget *>(QStringLiteral("Text1"))->hasFocus());

        // The designer from the editor: the editor stays loaded behind it, freshly loaded designer.
        f.go(WinDesigner, WinEditor);
        // The designer was unloaded when the editor opened, so returning to it builds a new one.
        QCOMPARE(f.designerLoads, 2);
        QVERIFY(f.switcher.loaded(WinEditor));
        QCOMPARE(f.active(), f.switcher.loaded(WinDesigner));
    }

    void editorWithFromUnsetUnloadsNothing()
    {
        Fixture f;
        f.go(WinDesigner);
        // With no window named as left, nothing is unloaded and the designer stays.
        f.go(WinEditor);
        QVERIFY(f.switcher.loaded(WinDesigner));
        QWidget *editor = f.switcher.loaded(WinEditor);
        QVERIFY(editor);
        // No document: its text box stays hidden and gets no focus.
        QVERIFY(!editor->findChild<QWidget *>(QStringLiteral("Text1"))->hasFocus());
    }

    // The meta-tag tool is not here: the tool left is unloaded, a message says so and the
    // designer opens, so the frame is never empty.
    void missingToolOpensDesigner_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("editorLoadedAfter");
        QTest::addColumn<int>("messages");
        QTest::newRow("from the designer") << int(WinDesigner) << false << false << 1;
        QTest::newRow("from the editor") << int(WinEditor) << false << false << 1;
        // When the editor refuses to close, the switch stops: no message is shown and the editor
        // stays loaded.
        QTest::newRow("editor keeps its document") << int(WinEditor) << true << true << 0;
    }
    void missingToolOpensDesigner()
    {
        QFETCH(int, from);
        QFETCH(bool, refuse);
        QFETCH(bool, editorLoadedAfter);
        QFETCH(int, messages);
        Fixture f;
        f.go(WinDesigner);
        if (from == WinEditor)
            f.go(WinEditor, WinDesigner);
        // Taken after setup so only the reload caused by the missing tool is counted.
        const int loadsBefore = f.designerLoads;
        f.editorRefuses = refuse;
        f.go(WinTagloomer, qint16(from));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), messages);
        QCOMPARE(bool(f.switcher.loaded(WinEditor)), editorLoadedAfter);
        if (messages) {
            QVERIFY(f.switcher.loaded(WinDesigner));
            QCOMPARE(f.designerLoads, loadsBefore + 1);
            QVERIFY(f.dialogs.asked.first().text.contains(QStringLiteral("not part of this program")));
        }
        // Reset so any later close of the editor is accepted.
        f.editorRefuses = false;
    }

    void modalDialogPlacedAndUnloaded()
    {
        Fixture f;
        QRect seen;
        bool wasModal = false;
        // A zero timer fires inside the dialog's own event loop, since go does not return until
        // the modal dialog closes; it records the geometry and closes the dialog.
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            wasModal = true;
            seen = w->frameGeometry();
            w->close();
        });
        // Fallback that closes any modal window left after five seconds, so a failing run cannot
        // hang.
        QTimer::singleShot(5000, [] { if (auto *w = QApplication::activeModalWidget()) w->close(); });
        f.go(WinAbout);
        QVERIFY(wasModal);
        QCOMPARE(f.dialogLoads, 1);
        QVERIFY(!f.switcher.loaded(WinAbout));
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // Placed by its outer size, border and caption included.
        QCOMPARE(seen.size(), QSize(346, 261) + (f.frame->frameGeometry().size() - f.frame->size()));
        QCOMPARE(seen.topLeft(), Switcher::upperThird(screen, seen.size()));
    }

    void placementFormulas()
    {
        // Centred is ((1000 - 400) / 2, (800 - 200) / 2) = (300, 300); upper third divides the
        // vertical spare by 3: (800 - 200) / 3 = 200.
        QCOMPARE(Switcher::centred(QSize(1000, 800), QSize(400, 200)), QPoint(300, 300));
        QCOMPARE(Switcher::upperThird(QSize(1000, 800), QSize(400, 200)), QPoint(300, 200));
        // A screen smaller than the window: negative positions are used as they are.
        QCOMPARE(Switcher::centred(QSize(300, 200), QSize(400, 300)), QPoint(-50, -50));
    }

    void windowStateOutlivesUnload()
    {
        Fixture f;
        // windowState returns a reference, written then read back; no calculator is registered or
        // loaded, so the state exists apart from any window.
        f.switcher.windowState<double>(WinCalculator) = 42.5;
        QCOMPARE(f.switcher.windowState<double>(WinCalculator), 42.5);
    }

    void frameLoadOpensDesignerAndReadsSettings()
    {
        Fixture f;
        f.frame->MDIForm_Load();
        QCoreApplication::processEvents();
        // Frame load fills the shared request fields: target the designer, no window left.
        QCOMPARE(f.shared.ToolRequest, qint16(43));
        QCOMPARE(f.shared.ToWindow, std::optional<qint16>(WinDesigner));
        QVERIFY(!f.shared.FromWindow);
        QVERIFY(f.switcher.loaded(WinDesigner));
        // Loading moves the working folder to the root of the drive that holds the program folder.
        QCOMPARE(Platform::currentFolder(), Platform::rootOfDrive(Platform::driveOf(Platform::programFolder())));
        QVERIFY(QFile::exists(f.env.file(QStringLiteral("fmas.ddb"))));
        QVERIFY(QFile::exists(f.env.file(QStringLiteral("fmas2.ddb"))));
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery"));
        QVERIFY(!f.frame->file1->isEnabled());
    }

    void frameCloseStopsWhenEditorRefuses()
    {
        Fixture f;
        f.go(WinDesigner);
        f.go(WinEditor);
        f.editorRefuses = true;
        // close returns false while a child ignores its close, and the ended counter stays 0 until
        // a close succeeds.
        QVERIFY(!f.frame->close());
        QCOMPARE(f.ended, 0);
        f.editorRefuses = false;
        QVERIFY(f.frame->close());
        QCOMPARE(f.ended, 1);
    }

    void frameStaysMaximised()
    {
        Fixture f;
        f.frame->showMaximized();
        QCoreApplication::processEvents();
        f.frame->showNormal();
        // A restore is turned back into maximised, asynchronously, hence the retrying check.
        QTRY_VERIFY(f.frame->isMaximized());
        f.frame->showMinimized();
        QCoreApplication::processEvents();
        // Fails only when the window is still maximised and not minimised, that is when minimising
        // was overridden.
        QVERIFY(!f.frame->isMaximized() || f.frame->isMinimized());
    }

    // Qt adds a set display name to every caption and message box title; ours are shown as set.
    void captionsShownAsSet()
    {
        setUpApplication();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ordwrght"));
    }

    void splashEndingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ends");
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << true;
        QTest::newRow("digit") << int(Qt::Key_5) << "5" << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << true;
        QTest::newRow("esc") << int(Qt::Key_Escape) << "\x1b" << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << true;
        // Rows that end the splash are exactly those sent with text; arrows, F1 and Shift carry
        // none.
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << "" << false;
    }
    void splashEndingKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, ends);
        TestEnv env;
        int shown = 0;
        auto *splash = new frmSplash([&] { ++shown; });
        // The splash may delete itself on ending, so the guard lets the test delete it only while
        // it still exists.
        QPointer<frmSplash> guard(splash);
        splash->show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(splash, &press);
        QCOMPARE(shown, ends ? 1 : 0);
        // The timer is stopped by an ending key and left running otherwise.
        QCOMPARE(splash->Timer1->isActive(), !ends);
        if (guard)
            delete splash;
    }

    void splashClicks()
    {
        TestEnv env;
        int shown = 0;
        auto *splash = new frmSplash([&] { ++shown; });
        QPointer<frmSplash> guard(splash);
        splash->show();
        // The labels and pictures, and the margin, do nothing.
        QTest::mouseClick(splash->lblVersion, Qt::LeftButton);
        QTest::mouseClick(splash->Image2, Qt::LeftButton);
        // (2, 2) lies in the splash's own margin, outside its children.
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(shown, 0);
        QCOMPARE(splash->lblVersion->text(), QStringLiteral("Version 1.0.3"));
        QVERIFY(splash->lblCopyright->text().startsWith(QStringLiteral("Copyright \u00A9 ")));
        // The bare black frame ends it, once.
        QTest::mouseClick(splash->Frame1, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(shown, 1);
        QTRY_VERIFY(!guard);
    }

    void splashTimerEndsAfterOneSecond()
    {
        TestEnv env;
        int shown = 0;
        auto *splash = new frmSplash([&] { ++shown; });
        QCOMPARE(splash->Timer1->interval(), 1000);
        splash->show();
        // At 700 ms the one-second timer has not fired yet; the next check allows up to three more
        // seconds.
        QTest::qWait(700);
        QCOMPARE(shown, 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 3000);
    }

    void tileLoop_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // 4000 / 1275 is about 3.14, so 4 columns start at 0, 1275, 2550 and 3825; a height equal
        // to one tile gives exactly 1 row, not 2.
        QTest::newRow("4000 wide, w 1275") << 4000.0 << 1365.0 << 1275.0 << 1365.0 << 4 << 1;
        // 2730 is exactly 2 x 1365, so the rows stop at 2 with no extra partial row.
        QTest::newRow("exactly two tiles high") << 1275.0 << 2730.0 << 1275.0 << 1365.0 << 1 << 2;
        // An empty client or a tile with zero or negative size yields no origins rather than an
        // endless loop.
        QTest::newRow("client 0 x 0") << 0.0 << 0.0 << 1275.0 << 1365.0 << 0 << 0;
        QTest::newRow("tile of zero width") << 4000.0 << 4000.0 << 0.0 << 1365.0 << 0 << 0;
        QTest::newRow("tile of negative height") << 4000.0 << 4000.0 << 1275.0 << -5.0 << 0 << 0;
    }
    void tileLoop()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const QVector<QPointF> origins = tileOrigins(width, height, w, h);
        QCOMPARE(origins.size(), columns * rows);
        if (!origins.isEmpty()) {
            QCOMPARE(origins.first(), QPointF(0, 0));
            // The last origin is the bottom-right copy, so origins run with the farthest column
            // and row last.
            QCOMPARE(origins.last(), QPointF((columns - 1) * w, (rows - 1) * h));
        }
        if (columns == 4) {
            QCOMPARE(origins.at(1).x(), 1275.0);
            QCOMPARE(origins.at(2).x(), 2550.0);
            QCOMPARE(origins.at(3).x(), 3825.0);
        }
    }

    // Every pixel is covered by a copy of the tile, at whole and fractional scales alike.
    void tilesLeaveNoBarePixel_data()
    {
        QTest::addColumn<int>("box"); // index into the boxes below
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("client");
        QTest::newRow("standard, 96 DPI") << 0 << 96.0 << QSize(800, 600);
        QTest::newRow("standard, 120 DPI") << 0 << 120.0 << QSize(800, 600);
        // An odd client size at 1.5 x scale checks fractional tile edges at the right and bottom.
        QTest::newRow("standard, 144 DPI") << 0 << 144.0 << QSize(1001, 777);
        QTest::newRow("calculator, 100 DPI") << 1 << 100.0 << QSize(300, 400);
        QTest::newRow("small, 168 DPI") << 2 << 168.0 << QSize(640, 480);
        QTest::newRow("about box scale, 96 DPI") << 3 << 96.0 << QSize(346, 261);
        QTest::newRow("about box scale, 120 DPI") << 3 << 120.0 << QSize(433, 326);
    }
    void tilesLeaveNoBarePixel()
    {
        QFETCH(int, box);
        QFETCH(double, dpi);
        QFETCH(QSize, client);
        const TileBox boxes[] = {TileBoxes::Standard, TileBoxes::Calculator, TileBoxes::Small, TileBoxes::About};
        const TileBox &b = boxes[box];
        // The tile itself must hold no Bare pixel, or a Bare pixel after painting would prove
        // nothing.
        QCOMPARE(firstPixelOf(tilePicture().toImage(), Bare), QPoint(-1, -1));
        QImage image(client, QImage::Format_RGB32);
        image.fill(Bare);
        {
            QPainter painter(&image);
            // Dividing by 1440 converts twips to pixels at the given DPI: a unit of 1440 at 120
            // DPI gives a scale of 120.
            TileBackground(painter, client, b, b.unitX * dpi / 1440.0, b.unitY * dpi / 1440.0);
        }
        // The painter's scope has closed, so all painting is finished before the scan.
        QCOMPARE(firstPixelOf(image, Bare), QPoint(-1, -1));
    }

    // The about box, with its own units, is tiled edge to edge.
    void aboutBoxTiledEdgeToEdge()
    {
        TestEnv env;
        Shared shared;
        frmAbout about(shared);
        QPalette p = about.palette();
        // Any part of the window the background painting misses keeps Bare.
        p.setColor(QPalette::Window, Bare);
        about.setPalette(p);
        QImage image(about.size(), QImage::Format_RGB32);
        image.fill(Bare);
        // The window's own painting, without the controls that lie on top.
        about.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QCOMPARE(firstPixelOf(image, Bare), QPoint(-1, -1));
    }

    void tileBoxInnerSizes()
    {
        // Matches the tile width used in the tile-loop rows.
        QCOMPARE(TileBoxes::Standard.innerWidth(), 1275.0);
        QVERIFY(!tilePicture().isNull());
        QCOMPARE(tilePicture().size(), QSize(96, 96));
    }
};

// Creates the application object the widget tests need; the moc include is required because the
// test class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"

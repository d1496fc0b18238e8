/*
 * Qt Test suite for three shell windows: the default-browser dialog, the about box and the
 * calculator. Each test builds a Fixture that wires a test environment, scripted message boxes and
 * the Shared state into a Switcher holding the registered shell windows. Tests either take a
 * window straight from the switcher and call its handlers, or open it modally through openModal,
 * where a zero-delay timer drives the running modal loop and a five-second guard closes whatever
 * is left. The scripted dialogs record each message shown and hand out queued answers, and
 * settings() reads back the file the browser dialog saves.
 */
#include "AboutBox.h"
#include "BrowserSet.h"
#include "Calculator.h"
#include "MdiFrame.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "ShellWindows.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "Twips.h"
#include "WindowIcon.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Per-test wiring. Members are built in declaration order, so shared exists before switcher is
// built from it. They are destroyed in reverse, so the destructor body runs while the switcher is
// still alive.
struct Fixture {
    TestEnv env;
    ScriptedDialogs dialogs;
    Shared shared;
    Switcher switcher{shared};

    Fixture()
    {
        // The pointer is set before the windows are registered, so every window the tests open
        // reports its messages to the scripted dialogs and takes its answers from them.
        shared.dialogs = &dialogs;
        registerShellWindows(switcher);
    }
    ~Fixture()
    {
        // Deletes the window of each of the three codes that is still loaded. A code with nothing
        // loaded gives a null pointer, and deleting null does nothing.
        for (qint16 code : {WinBrowserSet, WinCalculator, WinAbout})
            delete switcher.loaded(code);
    }

    QString folder(const QString &name) const
    {
        // mkpath also creates missing parents and succeeds on a folder that already exists. The
        // native form is returned so it compares directly with the paths the dialog shows and
        // stores.
        const QString path = env.file(name);
        QDir().mkpath(path);
        return QDir::toNativeSeparators(path);
    }

    // A program file (executable everywhere; named .exe for Windows too).
    static void makeProgram(const QString &folder, const QString &name, bool executable = true)
    {
        const QString path = QDir(folder).filePath(name);
        // A QVERIFY failure here returns only from this helper, not from the calling test, but it
        // still marks the test as failed.
        QVERIFY(writeAll(path, "x"));
        // Without the owner and user execute bits, the file keeps its default permissions and
        // should count as a non-program.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    // A folder of programs the browser tests click in.
    QString programs()
    {
        // Creates four executables and one non-executable text file. The text file must never
        // appear in the program list.
        const QString p = folder(QStringLiteral("progs"));
        for (const char *name : {"IEXPLORE.EXE", "opera.exe", "myiexplore.exe", "Netscape.exe"})
            makeProgram(p, QString::fromLatin1(name));
        makeProgram(p, QStringLiteral("readme.txt"), false);
        return p;
    }

    // qobject_cast gives null when the switcher's window is of another class, and the tests check
    // for that with QVERIFY.
    BrowserSet *browserSet() { return qobject_cast<BrowserSet *>(switcher.window(WinBrowserSet)); }
    calc1 *calculator() { return qobject_cast<calc1 *>(switcher.window(WinCalculator)); }

    // The tests expect this to be empty whenever nothing was stored.
    QByteArray settings() const { return readAll(env.file(QStringLiteral("fmas2.ddb"))); }

    // Opens a window through the switcher; `drive` runs inside its modal loop.
    void openModal(qint16 code, const std::function<void(QWidget *)> &drive)
    {
        // The zero-delay timer fires only once SwitchWindow's modal loop is running, so
        // activeModalWidget() is the window just opened. The ran flag proves that drive was
        // reached at all.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            ran = true;
            drive(w);
        });
        // Never hang: whatever is still open goes after five seconds.
        QTimer guard;
        // The guard covers drive returning early on a failed check without closing the window.
        // Because it is a local timer, it is stopped when openModal returns.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(5000);
        // The switcher reads ToWindow to choose which window to open, so it must be set before
        // SwitchWindow.
        shared.ToWindow = code;
        switcher.SwitchWindow();
        QVERIFY(ran);
        // After the modal loop ends, the window must have been unloaded, not just hidden.
        QVERIFY(!switcher.loaded(code));
    }
};

QListWidgetItem *itemNamed(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i) {
        // Compares while ignoring surrounding blanks and returns the first match, or null when
        // there is none.
        if (list->item(i)->text().trimmed() == name)
            return list->item(i);
    }
    return nullptr;
}

// The entries as the list shows them, top to bottom.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList names(const QListWidget *list)
{
    QStringList out = entries(list);
    // The default sort is case-sensitive. It is used only to compare sets of names, whatever order
    // the list shows them in.
    out.sort();
    return out;
}

// Placed by the upper-third formula; the outer size is the window's with or without its frame,
// as the platform knew it when it was placed.
bool isUpperThird(const QWidget *w)
{
    // Only the primary screen is used. The two comparisons accept a position computed from either
    // the client size or the frame size.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return w->pos() == Switcher::upperThird(screen, w->size())
           || w->pos() == Switcher::upperThird(screen, w->frameGeometry().size());
}

void key(QWidget *target, QEvent::Type type, int k, Qt::KeyboardModifiers mods, const QString &text, bool repeat = false)
{
    // Building the event by hand lets a test choose the key code, text and auto-repeat flag
    // independently of each other. The event is delivered synchronously.
    QKeyEvent e(type, k, mods, text, repeat);
    QApplication::sendEvent(target, &e);
}

// Counts the entries whose size the view asks for.
class SizeCountingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The count is mutable because sizeHint is const. It goes up once per size query until a
        // test resets it.
        ++asked;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int asked = 0;
};

} // namespace

class TestShellDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { initTestProcess(); }

    // ---- Default-browser dialog

    void browserLoad()
    {
        Fixture f;
        // Set before the window is created, so Text2 must show it on load.
        f.shared.DefaultBrowser = QStringLiteral("/opt/web/browse");
        // Captured before loading. The dialog must record this folder as its saved folder.
        const QString before = Platform::currentFolder();
        BrowserSet *d = f.browserSet();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Quillmarks Bindery - Default Browser Settings"));
        // Fetching the window from the switcher leaves ToWindow naming it.
        QCOMPARE(f.shared.ToWindow, std::optional<qint16>(WinBrowserSet));
        QCOMPARE(d->SavedFolder(), before);
        QCOMPARE(d->Text2->text(), f.shared.DefaultBrowser);
        QVERIFY(d->Text1->text().isEmpty());
        QCOMPARE(d->Frame1->title(), QStringLiteral("File Selected:"));
        QCOMPARE(d->Frame3->title(), QStringLiteral("Browser Set to:"));
        QCOMPARE(d->Label6->text(), QStringLiteral("C:\\Program Files\\Internet Explorer\\iexplorer.exe"));
        QCOMPARE(d->Label5->text(), QStringLiteral("C:\\Program Files\\Netscape\\ Communicator\\Program\\Netscape.exe"));
        QCOMPARE(d->Label4->text(), QStringLiteral("Netscape's Navigator can usually be found at "));
        // It opens on the programs folder when there is one, listing what runs there.
        const QString expected = BrowserSet::startFolder(Platform::programsFolder());
        // Canonical paths remove differences in separators and links between the three places that
        // must agree on the start folder.
        QCOMPARE(QDir(Platform::currentFolder()).canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(QDir(d->Dir1->path()).canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(QDir(d->File1->path()).canonicalPath(), QDir(expected).canonicalPath());
        // Both lists are sorted, so this checks only that the same names are listed.
        QStringList programs = Platform::programFiles(expected);
        programs.sort();
        QCOMPARE(names(d->List1), programs);
        // Shown by name without regard to case, not in the disk's order.
        const QStringList shown = entries(d->List1);
        // Checks each adjacent pair. A pair out of case-insensitive order fails with a message
        // naming both entries.
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY2(shown.at(i - 1).compare(shown.at(i), Qt::CaseInsensitive) <= 0,
                     qPrintable(shown.at(i - 1) + QStringLiteral(" before ") + shown.at(i)));
    }

    // The title bar shows no icon: neither one of its own nor the main frame's.
    void browserHasNoIcon()
    {
        MdiFrame frame; // outlives the fixture, which deletes what is still loaded
        QPixmap red(32, 32);
        red.fill(Qt::red);
        // A solid red icon on the frame means any icon inherited from the frame would have visible
        // pixels.
        frame.setWindowIcon(QIcon(red));
        Fixture f;
        f.shared.frame = &frame;
        QImage shown;
        QIcon own;
        f.openModal(WinBrowserSet, [&](QWidget *w) {
            shown = shownIcon(w);
            own = w->windowIcon();
            w->close();
        });
        QCOMPARE(shown.size(), QSize(32, 32));
        // Both the icon drawn in the title bar and the window's own icon must contain no visible
        // pixel.
        QCOMPARE(firstVisiblePixel(shown), QPoint(-1, -1));
        QCOMPARE(firstVisiblePixel(own.pixmap(32, 32).toImage()), QPoint(-1, -1));
    }

    void browserStartsWithoutProgramsFolder()
    {
        Fixture f;
        // This path is never created, so the programs folder is missing.
        const QString missing = f.env.file(QStringLiteral("no such folder"));
        const QString start = BrowserSet::startFolder(missing);
        QVERIFY(QFileInfo(start).isDir());
        // With no programs folder, the start is the root of the drive the missing path is on, and
        // that root must exist as a folder.
        QCOMPARE(start, Platform::rootOfDrive(Platform::driveOf(missing)));
    }

    void browserListsProgramsOnly()
    {
        Fixture f;
        const QString p = f.programs();
        // An executable whose name starts with a dot, and a folder named like a program, must both
        // be left out of the list.
        Fixture::makeProgram(p, QStringLiteral(".hidden.exe"));
        QDir(p).mkdir(QStringLiteral("sub.exe"));
        // The dialog is created before the extra files are written, so setPath must read the disk
        // again rather than reuse an earlier listing.
        BrowserSet *d = f.browserSet();
        for (const char *name : {"zed", "Beta.exe", "alpha", "Zulu.EXE", "b", "yaml2obj", "valgrind.bin", "A"})
            Fixture::makeProgram(p, QString::fromLatin1(name));
        QVERIFY(d->Dir1->setPath(p));
        QCOMPARE(Platform::currentFolder(), p);
        // By name without regard to case, as the user reads a list.
        QCOMPARE(entries(d->List1), (QStringList{"A", "alpha", "b", "Beta.exe", "IEXPLORE.EXE", "myiexplore.exe",
                                                 "Netscape.exe", "opera.exe", "valgrind.bin", "yaml2obj", "zed",
                                                 "Zulu.EXE"}));
        // A folder without programs leaves the list empty.
        QVERIFY(d->Dir1->setPath(f.folder(QStringLiteral("empty"))));
        // The empty folder clears the previous listing instead of keeping it.
        QCOMPARE(d->List1->count(), 0);
    }

    // Typing a folder's first letters in the folder list selects it; Enter opens it and lists
    // its programs.
    void browserFolderTypedToByName()
    {
        Fixture f;
        const QString p = f.programs();
        // A sibling folder that sorts before progs, so typing only its first letter would not be
        // enough to land on progs.
        f.folder(QStringLiteral("pictures"));
        BrowserSet *d = f.browserSet();
        // Starts in the environment's top folder, where progs is a child.
        QVERIFY(d->Dir1->setPath(f.env.path()));
        QTest::keyClicks(d->Dir1, QStringLiteral("pro"));
        QVERIFY(d->Dir1->currentItem());
        QCOMPARE(d->Dir1->currentItem()->text(), QStringLiteral("progs"));
        QTest::keyClick(d->Dir1, Qt::Key_Return);
        QCOMPARE(Platform::currentFolder(), p);
        // Return both enters the folder and lists its four programs, leaving out the text file.
        QCOMPARE(entries(d->List1), (QStringList{"IEXPLORE.EXE", "myiexplore.exe", "Netscape.exe", "opera.exe"}));
    }

    void setBrowser_data()
    {
        QTest::addColumn<QString>("click");    // entry clicked in the list, or none
        QTest::addColumn<bool>("type");        // whether `typed` is then put into File Selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");       // answer to message 3, when asked
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");   // name in the folder stored; empty: nothing stored

        // Messages are recorded as the caption, a bar, then the text, as in
        // setBrowserWithNowhereToSave.
        const QString m1 = QStringLiteral("Browser Error No 1|No Default Browser Selected ");
        const QString m3 = QStringLiteral("Browser Check No 3|Are You Sure This Is A Web Browser");
        // Two names are accepted without a question. Matching ignores case, as the lower-case rows
        // show.
        QTest::newRow("IEXPLORE.EXE: no question") << "IEXPLORE.EXE" << false << "" << 0 << QStringList() << "IEXPLORE.EXE";
        QTest::newRow("Netscape.exe: no question") << "Netscape.exe" << false << "" << 0 << QStringList() << "Netscape.exe";
        // The last 12 characters of myiexplore.exe equal the first accepted name, so it passes
        // without the question.
        QTest::newRow("only the last 12 characters count") << "myiexplore.exe" << false << "" << 0 << QStringList() << "myiexplore.exe";
        QTest::newRow("another name, OK") << "opera.exe" << false << "" << int(AnswerOk) << QStringList{m3} << "opera.exe";
        QTest::newRow("another name, Cancel") << "opera.exe" << false << "" << int(AnswerCancel) << QStringList{m3} << "";
        QTest::newRow("nothing selected") << "" << false << "" << 0 << QStringList{m1} << "";
        // Blanks only are trimmed to nothing and treated like no selection.
        QTest::newRow("blanks only") << "" << true << "   " << 0 << QStringList{m1} << "";
        // The name in File Selected is what is stored, typed or clicked.
        QTest::newRow("typed name over a clicked one") << "opera.exe" << true << "IEXPLORE.EXE" << 0 << QStringList() << "IEXPLORE.EXE";
        QTest::newRow("typed name, nothing clicked") << "" << true << "iexplore.exe" << 0 << QStringList() << "iexplore.exe";
        QTest::newRow("blanks around a typed name") << "" << true << "  netscape.exe  " << 0 << QStringList() << "netscape.exe";
        // The clicked entry is an accepted name, but the typed unknown name still triggers the
        // question, so the check reads File Selected.
        QTest::newRow("typed other name, OK") << "IEXPLORE.EXE" << true << "firefox" << int(AnswerOk) << QStringList{m3} << "firefox";
    }
    void setBrowser()
    {
        QFETCH(QString, click);
        QFETCH(bool, type);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        Fixture f;
        // A known old value shows whether a failed attempt left it unchanged.
        f.shared.DefaultBrowser = QStringLiteral("/old/browser");
        const QString p = f.programs();
        // The folder current before loading, which a successful save must return to.
        const QString start = Platform::currentFolder();
        BrowserSet *d = f.browserSet();
        QVERIFY(d->Dir1->setPath(p));
        if (!click.isEmpty()) {
            QListWidgetItem *item = itemNamed(d->List1, click);
            QVERIFY(item);
            // Clicks the centre of the item's rectangle in viewport coordinates. The click must
            // copy the entry's text into File Selected.
            QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {}, d->List1->visualItemRect(item).center());
            QCOMPARE(d->Text1->text(), click);
        }
        if (type)
            d->Text1->setText(typed);
        // Zero means no answer is queued. Queued answers are handed out in the order the questions
        // are asked.
        if (answer)
            f.dialogs.messageAnswers.push_back(answer);

        // Calls the OK handler directly.
        d->Command1_Click();

        QCOMPARE(f.dialogs.messages(), messages);
        // On failure, the value, the file, the window and the current folder are all left as they
        // were.
        if (stored.isEmpty()) {
            QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/old/browser"));
            QCOMPARE(f.settings(), QByteArray());
            QCOMPARE(f.switcher.loaded(WinBrowserSet), d); // stays open
            QCOMPARE(Platform::currentFolder(), p);
        } else {
            // What is stored is the browsed folder joined with the selected name, in native form.
            const QString path = QDir::toNativeSeparators(QDir(p).filePath(stored));
            QCOMPARE(f.shared.DefaultBrowser, path);
            QCOMPARE(d->Text2->text(), path);
            // On disk at once, padded to its field, marked valid.
            const QByteArray s = f.settings();
            // The file is 5752 bytes. The path fills the first 1150 bytes, padded so trimming
            // gives it back, and the last two bytes, at offsets 5750 and 5751, are 0x01 0x00.
            QCOMPARE(s.size(), 5752);
            QCOMPARE(s.left(1150).trimmed(), path.toLocal8Bit());
            QCOMPARE(s.mid(5750), QByteArray("\x01\x00", 2));
            QVERIFY(!f.switcher.loaded(WinBrowserSet)); // unloaded
            QCOMPARE(Platform::currentFolder(), start);
        }
    }

    void typedFullPathStands()
    {
        Fixture f;
        // The file is never created. A full typed path must be stored as typed, not joined onto
        // the browsed folder, and its name is an accepted one, so no question is asked.
        const QString elsewhere = QDir::toNativeSeparators(QDir(f.folder(QStringLiteral("web"))).filePath(QStringLiteral("netscape.exe")));
        BrowserSet *d = f.browserSet();
        QVERIFY(d->Dir1->setPath(f.programs()));
        d->Text1->setText(elsewhere);
        d->Command1_Click();
        QCOMPARE(f.shared.DefaultBrowser, elsewhere);
    }

    // Where no folder can take the settings, the message names each file with its reason, and
    // the browser stays set until the program ends.
    void setBrowserWithNowhereToSave()
    {
        Fixture f;
        // plain is a file, so no folder below it can exist, and saving fails in both locations.
        QVERIFY(writeAll(f.env.file(QStringLiteral("plain")), "x"));
        const QString home = f.env.file(QStringLiteral("plain/program"));
        const QString spare = f.env.file(QStringLiteral("plain/user"));
        Platform::setProgramFolder(home);
        Platform::setUserDataFolder(spare);
        BrowserSet *d = f.browserSet();
        QVERIFY(d->Dir1->setPath(f.programs()));
        d->Text1->setText(QStringLiteral("IEXPLORE.EXE"));
        d->Command1_Click();
        const QString chosen = QDir::toNativeSeparators(QDir(f.env.file(QStringLiteral("progs"))).filePath(QStringLiteral("IEXPLORE.EXE")));
        // The setting still takes effect in memory even though it could not be saved.
        QCOMPARE(f.shared.DefaultBrowser, chosen);
        // One message whose lines are joined by CR LF, with no trailing line break, giving each
        // file tried and its reason.
        QCOMPARE(f.dialogs.messages(),
                 QStringList{d->windowTitle()
                             + QStringLiteral("|The browser setting could not be saved. It stays set until the program ends.\r\n")
                             + home + QStringLiteral("/fmas.ddb: Not a directory\r\n") + spare
                             + QStringLiteral("/fmas.ddb: Not a directory")});
    }

    // Exit goes back to the folder current at load; the close box stays where the user browsed.
    void leaving_data()
    {
        QTest::addColumn<bool>("exitButton");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void leaving()
    {
        QFETCH(bool, exitButton);
        Fixture f;
        f.shared.DefaultBrowser = QStringLiteral("/old/browser");
        // The load-time folder is set explicitly, so the Exit case can check that it returns
        // there.
        const QString start = f.folder(QStringLiteral("start"));
        const QString p = f.programs();
        QVERIFY(Platform::setCurrentFolder(start));
        f.openModal(WinBrowserSet, [&](QWidget *w) {
            auto *d = qobject_cast<BrowserSet *>(w);
            QVERIFY(d);
            QVERIFY(d->Dir1->setPath(p));
            // A selection in File Selected that leaving must not store.
            QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, {},
                              d->List1->visualItemRect(itemNamed(d->List1, QStringLiteral("opera.exe"))).center());
            // Neither button is a cancel button: Escape leaves the dialog open.
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            if (exitButton)
                QTest::mouseClick(d->Command3, Qt::LeftButton);
            else
                d->close();
        });
        // Exit restores the load-time folder; the close box leaves the folder the user browsed to.
        QCOMPARE(Platform::currentFolder(), exitButton ? start : p);
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/old/browser"));
        QCOMPARE(f.settings(), QByteArray());
        // Leaving either way shows no message.
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    void unreadableFolderKeepsThePrevious()
    {
        Fixture f;
        const QString p = f.programs();
        // Created before setPath, so the folder list shows it. It is then deleted on disk before
        // being entered.
        const QString gone = f.folder(QStringLiteral("progs/gone"));
        BrowserSet *d = f.browserSet();
        QVERIFY(d->Dir1->setPath(p));
        const QStringList listed = names(d->List1);
        QListWidgetItem *item = itemNamed(d->Dir1, QStringLiteral("gone"));
        QVERIFY(item);
        QVERIFY(QDir(gone).removeRecursively());
        d->Dir1->setCurrentItem(item);
        // Entering the vanished folder must leave the folder list, file list, current folder and
        // listing exactly as they were.
        QTest::keyClick(d->Dir1, Qt::Key_Return);
        QCOMPARE(d->Dir1->path(), p);
        QCOMPARE(d->File1->path(), p);
        QCOMPARE(Platform::currentFolder(), p);
        QCOMPARE(names(d->List1), listed);
        // The drive list picking the drive shown changes nothing either.
        d->Drive1_Change();
        QCOMPARE(Platform::currentFolder(), p);
        QCOMPARE(names(d->List1), listed);
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    // Every one of 10,000 programs is listed, in order, and showing the list asks the size of
    // one entry, not of each: the list takes all its entries to be of one size. How long the
    // listing takes is for bench_programlist to say.
    void tenThousandPrograms()
    {
        Fixture f;
        const QString big = f.folder(QStringLiteral("big"));
        QStringList programs;
        // Writes 11000 files. Every eleventh one, i = 0, 11, …, 10989, is left non-executable:
        // 1000 files, leaving the 10000 counted below.
        for (int i = 0; i < 11000; ++i) {
            // Five-digit zero padding, such as prog00042.exe, makes name order equal to number
            // order, so the expected list is simply the order of creation.
            const QString name = QStringLiteral("prog%1.exe").arg(i, 5, 10, QLatin1Char('0'));
            const bool executable = i % 11 != 0;
            Fixture::makeProgram(big, name, executable);
            if (executable)
                programs << name;
        }
        QCOMPARE(programs.size(), 10000);
        BrowserSet *d = f.browserSet();
        // Parented to the list, so it is deleted with the dialog.
        auto *sizes = new SizeCountingDelegate(d->List1);
        d->List1->setItemDelegate(sizes);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Reset after showing, so only queries caused by the new listing are counted.
        sizes->asked = 0;
        QVERIFY(d->Dir1->setPath(big));
        QCoreApplication::processEvents();
        // processEvents lets the layout settle, and repaint paints synchronously, so any size
        // queries happen before the count is read.
        d->List1->viewport()->repaint();
        const int asked = sizes->asked;
        QCOMPARE(entries(d->List1), programs);
        const int rowHeight = d->List1->visualItemRect(d->List1->item(0)).height();
        QVERIFY(rowHeight > 0);
        // The rows that fit plus one for a partly shown row; for example, a 200-pixel viewport
        // with 20-pixel rows gives 11. Asking once per entry would far exceed this.
        const int shownRows = d->List1->viewport()->height() / rowHeight + 1;
        QVERIFY2(asked >= 1 && asked <= shownRows,
                 qPrintable(QStringLiteral("sizes asked: %1, rows shown: %2").arg(asked).arg(shownRows)));
    }

    // ---- About box

    void aboutTexts_data()
    {
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("copyrightLine");
        QTest::newRow("copyright") << "2026 Someone" << "Copyright \u00A9 2026 Someone";
        QTest::newRow("empty copyright") << "" << "Copyright \u00A9 ";
    }
    void aboutTexts()
    {
        QFETCH(QString, copyright);
        QFETCH(QString, copyrightLine);
        Fixture f;
        VersionInfo v;
        v.title = QStringLiteral("Some Title");
        v.major = 2;
        v.minor = 5;
        v.revision = 7;
        v.legalCopyright = copyright;
        v.fileDescription = QStringLiteral("A description long enough to wrap onto a second line of the box.");
        // Built directly from the given version info, not through the switcher.
        frmAbout about(f.shared, v);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Some Title"));
        // Major, minor and revision are joined with dots: 2, 5, 7 gives 2.5.7.
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 2.5.7"));
        QCOMPARE(about.lblCopyright->text(), copyrightLine);
        QCOMPARE(about.lblDescription->text(), v.fileDescription);
        QCOMPARE(about.cmdOK->text(), QStringLiteral("Close About"));
    }

    void aboutFromTheBuild()
    {
        Fixture f;
        // Through the switcher, the box takes its texts from the build's version info instead of a
        // passed VersionInfo.
        frmAbout *about = qobject_cast<frmAbout *>(f.switcher.window(WinAbout));
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("About Quillmarks Bindery"));
        QCOMPARE(about->lblVersion->text(), QStringLiteral("Version 1.0.3"));
        QCOMPARE(about->lblCopyright->text(), QStringLiteral("Copyright \u00A9 2026 Quillmarks Bindery"));
        QVERIFY(!about->lblDescription->text().isEmpty());
    }

    // The editor shows it at its stored place; the switcher a third of the way down.
    void aboutPlacement()
    {
        Fixture f;
        // The fixed pixel value is checked only at 96 DPI on both axes; at other DPIs the check is
        // skipped.
        if (Twips::dpiX() == 96 && Twips::dpiY() == 96)
            QCOMPARE(frmAbout::storedPosition(), QPoint(90, 129));
        QPoint seen;
        // Drives the modal loop started by showModal below, then closes the box with its button.
        QTimer::singleShot(0, [&] {
            auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
            QVERIFY(about);
            seen = about->pos();
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        });
        // A single-shot guard that closes anything still modal after five seconds.
        QTimer::singleShot(5000, [] { if (QWidget *w = QApplication::activeModalWidget()) w->close(); });
        // Opening with an explicit position must place the box exactly there.
        f.switcher.showModal(WinAbout, frmAbout::storedPosition());
        QCOMPARE(seen, frmAbout::storedPosition());
        QVERIFY(!f.switcher.loaded(WinAbout));

        // Opening through SwitchWindow places the box in the upper third instead, which must
        // differ from the stored place.
        f.openModal(WinAbout, [&](QWidget *w) {
            seen = w->pos();
            QVERIFY(isUpperThird(w));
            w->close();
        });
        QVERIFY(seen != frmAbout::storedPosition());
    }

    // ---- Calculator window

    void calculatorLayout()
    {
        Fixture f;
        calc1 *c = f.calculator();
        QCOMPARE(c->windowTitle(), QStringLiteral("Simple Calculator"));
        // The calculator must stay above other windows.
        QVERIFY(c->windowFlags() & Qt::WindowStaysOnTopHint);
        // The display holds at most 12 characters.
        QCOMPARE(c->txtDisplay->maxLength(), 12);
        QVERIFY(c->txtDisplay->alignment() & Qt::AlignRight);
        for (int i = 0; i <= 9; ++i)
            QCOMPARE(c->cmdNumber[i]->text(), QString::number(i));
        const QStringList ops{"+", "-", "*", "/"};
        // The operator buttons are indexed 1 to 4, in the order + - * /.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(c->cmdOperator[i]->text(), ops.at(i - 1));
        // Rows of keys: 1 2 3 + M CE / 4 5 6 - RM C / 7 8 9 * CM / +/- 0 . / M+ =
        const QList<QList<QPushButton *>> rows{
            {c->cmdNumber[1], c->cmdNumber[2], c->cmdNumber[3], c->cmdOperator[1], c->Memory1, c->cmdClearEntry},
            {c->cmdNumber[4], c->cmdNumber[5], c->cmdNumber[6], c->cmdOperator[2], c->Command1, c->cmdClear},
            {c->cmdNumber[7], c->cmdNumber[8], c->cmdNumber[9], c->cmdOperator[3], c->Command3},
            {c->cmdPlusMinus, c->cmdNumber[0], c->cmdDecimal, c->cmdOperator[4], c->Command2, c->cmdEquals},
        };
        // Shown and exposed first, so the button geometry is real.
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        for (int r = 0; r < rows.size(); ++r) {
            for (int col = 0; col < rows[r].size(); ++col) {
                QPushButton *b = rows[r][col];
                // Each key shares its row's height with the row's first key and its column's x
                // with the same column in the first row. The five-key third row lines up with the
                // first five columns.
                QCOMPARE(b->y(), rows[r][0]->y());
                QCOMPARE(b->x(), rows[0][col]->x());
                if (col)
                    QVERIFY(b->x() > rows[r][col - 1]->x());
            }
            if (r)
                QVERIFY(rows[r][0]->y() > rows[r - 1][0]->y());
        }
        c->close();
    }

    void calculatorButtons()
    {
        Fixture f;
        calc1 *c = f.calculator();
        // Evaluates left to right: 12 + 3 = 15, then 15 × 4 = 60.
        for (QPushButton *b : {c->cmdNumber[1], c->cmdNumber[2], c->cmdOperator[1], c->cmdNumber[3],
                               c->cmdOperator[3], c->cmdNumber[4], c->cmdEquals})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("60"));
        QTest::mouseClick(c->Memory1, Qt::LeftButton);
        QTest::mouseClick(c->cmdClear, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QString());
        // Memory1 stored 60, C cleared the display, and Command1 recalls the 60.
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("60"));
        // Still a new entry after "=": the sign starts it.
        QTest::mouseClick(c->cmdPlusMinus, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("-"));
        for (QPushButton *b : {c->cmdNumber[5], c->cmdDecimal, c->cmdNumber[5]})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("-5.5"));
        // Command2 adds the display to memory: 60 + (−5.5) = 54.5.
        QTest::mouseClick(c->Command2, Qt::LeftButton);
        QCOMPARE(c->state().MemoryValue, 54.5);
        // Command3 sets memory back to zero.
        QTest::mouseClick(c->Command3, Qt::LeftButton);
        QCOMPARE(c->state().MemoryValue, 0.0);
        QTest::mouseClick(c->cmdClearEntry, Qt::LeftButton);
        QCOMPARE(c->txtDisplay->text(), QString());
    }

    // Keys reach the tables wherever the focus is, and never the display's own editing.
    void calculatorKeyboard_data()
    {
        QTest::addColumn<bool>("focusOnButton");
        QTest::newRow("focus in the display") << false;
        QTest::newRow("focus on a key") << true;
    }
    void calculatorKeyboard()
    {
        QFETCH(bool, focusOnButton);
        Fixture f;
        calc1 *c = f.calculator();
        c->show();
        QVERIFY(QTest::qWaitForWindowActive(c));
        QWidget *target = c->txtDisplay;
        if (focusOnButton) {
            c->cmdEquals->setFocus();
            target = c->cmdEquals;
        }
        // x acts as multiply. The display shows only the last entry until Return gives 12 + 3 =
        // 15, then 15 × 2 = 30.
        QTest::keyClicks(target, QStringLiteral("12+3x2"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("2"));
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("30"));
        // c clears the display before 456 is typed, and Backspace then removes the last digit.
        QTest::keyClicks(target, QStringLiteral("c456"));
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("45"));
        // Delete also removes the last character, whichever widget has the focus, rather than
        // acting as the display's own editing.
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("4"));
        // Letters and spaces are ignored.
        QTest::keyClicks(target, QStringLiteral("a b"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("4"));
        // Input stops at 12 characters: the 4 already shown plus the first 11 typed digits.
        QTest::keyClicks(target, QStringLiteral("12345678901234"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("412345678901"));
        // Esc is a character the table does not know: the window stays open.
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(c->isVisible());
        // The 30 from Return is still held; none of the later keys cleared it.
        QCOMPARE(c->state().Accumulator, 30.0);
        c->close();
    }

    // A keypad key acts once: by its character when it has one the table knows, else by its
    // key code on release.
    void calculatorKeypad()
    {
        Fixture f;
        calc1 *c = f.calculator();
        QWidget *t = c->txtDisplay;
        const auto pad = Qt::KeypadModifier;
        auto click = [&](int k, const QString &text) {
            // Raw events carry the keypad modifier and a chosen text, which QTest's key clicks
            // would not set independently.
            key(t, QEvent::KeyPress, k, pad, text);
            key(t, QEvent::KeyRelease, k, pad, text);
        };
        // Only one 7 appears, so the press acting by character is not repeated by the release.
        click(Qt::Key_7, QStringLiteral("7"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("7"));
        click(Qt::Key_Asterisk, QStringLiteral("*"));
        click(Qt::Key_6, QStringLiteral("6"));
        click(Qt::Key_Enter, QStringLiteral("\r"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("42"));
        // After Enter nothing is left pending.
        QCOMPARE(c->state().PendingOp, qint16(0));
        // Keys without a character act by their code.
        c->cmdClearEntry_Click();
        // With no text, the key acts by its code on release.
        click(Qt::Key_3, QString());
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("3"));
        // A layout whose keypad decimal key types ",": the key still enters the point, once.
        click(Qt::Key_Comma, QStringLiteral(","));
        // The comma text still enters the decimal point, and only once.
        click(Qt::Key_5, QStringLiteral("5"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("3.5"));
        // Auto-repeated releases do not act; the press repeats like any typed character.
        key(t, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        key(t, QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), true);
        // The Backspace press changed nothing and the auto-repeated release is ignored. Only the
        // real release below deletes a character.
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("3.5"));
        key(t, QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("3."));
    }

    void calculatorPaste()
    {
        Fixture f;
        calc1 *c = f.calculator();
        c->show();
        QVERIFY(QTest::qWaitForWindowActive(c));
        // 22 characters, and the paste is cut to the display's 12.
        QGuiApplication::clipboard()->setText(QStringLiteral("twelve or more letters"));
        QTest::keyClick(c->txtDisplay, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("twelve or mo"));
        // After = with text that is not a number in the display, the display is empty.
        QTest::keyClick(c->txtDisplay, Qt::Key_Equal);
        QCOMPARE(c->txtDisplay->text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
        QTest::keyClick(c->txtDisplay, Qt::Key_V, Qt::ControlModifier);
        // A pasted number counts as an entry: 2.5 × 2 = 5.
        QTest::keyClicks(c->txtDisplay, QStringLiteral("*2="));
        QCOMPARE(c->txtDisplay->text(), QStringLiteral("5"));
        c->close();
    }

    // Accumulator, pending operator, new-entry flag and memory survive closing; the display
    // reopens empty.
    void calculatorStateSurvivesReopening()
    {
        Fixture f;
        f.openModal(WinCalculator, [](QWidget *w) {
            auto *c = qobject_cast<calc1 *>(w);
            QVERIFY(c);
            QVERIFY(c->windowFlags() & Qt::WindowStaysOnTopHint);
            // 6 is stored in memory, then c clears, 2 + 3 is entered, and * shows the running 5
            // while leaving multiply pending.
            QTest::keyClicks(c->txtDisplay, QStringLiteral("6"));
            c->Memory1_Click();
            QTest::keyClicks(c->txtDisplay, QStringLiteral("c2+3*"));
            QCOMPARE(c->txtDisplay->text(), QStringLiteral("5"));
            c->close();
        });
        f.openModal(WinCalculator, [&](QWidget *w) {
            auto *c = qobject_cast<calc1 *>(w);
            // Opening through the switcher places the window in the upper third.
            QVERIFY(isUpperThird(c));
            QCOMPARE(c->txtDisplay->text(), QString());
            QCOMPARE(c->state().Accumulator, 5.0);
            // Pending operator 3 is multiply, matching cmdOperator[3].
            QCOMPARE(c->state().PendingOp, qint16(3));
            QVERIFY(c->state().NewEntry);
            QCOMPARE(c->state().MemoryValue, 6.0);
            QTest::keyClicks(c->txtDisplay, QStringLiteral("4="));
            // The surviving state completes the sum: 5 × 4 = 20. Command1 then recalls the kept
            // memory of 6.
            QCOMPARE(c->txtDisplay->text(), QStringLiteral("20"));
            c->Command1_Click();
            QCOMPARE(c->txtDisplay->text(), QStringLiteral("6"));
            c->close();
        });
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestShellDialogs)
#include "tst_shelldialogs.moc"

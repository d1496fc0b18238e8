#include "BusyCursor.h"
#include "Dialogs.h"
#include "DocumentEdit.h"
#include "DocumentMirror.h"
#include "Editor1.h"
#include "EditorWindows.h"
#include "FrameFixture.h"
#include "LayoutProbe.h"
#include "LongRunLayout.h"
#include "MainFrame.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "SmallDisk.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "TextBox.h"
#include "UndoHistory.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Per-test harness over FrameFixture, whose switcher, shared, dialogs, env and frame members the
// tests use directly; the helpers below reach the window through editor(), so they need the editor
// loaded.
struct Fixture : FrameFixture {
    Fixture()
    {
        // Both windows must be registered before open(), which loads the editor through the
        // switcher.
        registerEditorWindows(switcher);
        registerDesignerStandIn();
        open();
    }

    // qobject_cast yields null when nothing is loaded for WinEditor or the window is of another
    // type; the helpers dereference the result without a check.
    Editor1 *editor() const { return qobject_cast<Editor1 *>(switcher.loaded(WinEditor)); }
    // Also called after an unload or a switch away to bring the editor back, as
    // activationKeepsModified and historySurvivesNewAndReload do.
    void open() { go(WinEditor, WinDesigner); }
    TextBox *box() const { return editor()->documentText(); }
    // Returns a reference, so later reads of UndoIdx, slot and current see the live history rather
    // than a snapshot.
    UndoHistory &history() const { return editor()->history(); }

    // Opens a file holding bytes through the Open command.
    QString openFile(const QString &name, const QByteArray &bytes)
    {
        // The file goes under the test environment's folder and its path becomes the next
        // file-dialog answer, which OpenCmd takes when it asks; the returned path lets tests read
        // back what Save wrote.
        const QString path = env.file(name);
        writeAll(path, bytes);
        dialogs.fileAnswers.push_back(path);
        editor()->OpenCmd();
        return path;
    }
    // A document open with text, not modified, history as it falls.
    void document(const QString &text)
    {
        // Writes Latin-1 bytes plus one CRLF; the box shows the text without that break, so
        // document("abc") writes "abc\r\n" and the box reads "abc".
        openFile(QStringLiteral("doc.htm"), text.toLatin1() + "\r\n");
        // Opening leaves Modified set (openTrimsBlanksInTwoEntries checks it), so it is cleared
        // here to let each test see whether its own action sets it.
        shared.Modified = false;
    }
    void select(int start, int length)
    {
        // The start is set before the length so the length counts from the new start.
        box()->setSelStart(start);
        box()->setSelLength(length);
    }
    void type(const QString &s)
    {
        editor()->Text1->setFocus();
        // keyClicks sends a press and release per character, so each character becomes its own
        // history entry: typing "abc" fills three slots.
        QTest::keyClicks(editor()->Text1, s);
    }
    // Finds the action by object name; it is null when no child has that name, and callers trigger
    // it unchecked.
    QAction *action(const char *name) const { return editor()->findChild<QAction *>(QLatin1String(name)); }
    // Button 13 carries the key "Undo1b" and button 14 "Redo1b", as
    // loadShowsNoDocumentAndPathTitle checks; their enabled state stands for whether a step is
    // offered.
    bool undoOn() const { return editor()->toolbarButton(13)->isEnabled(); }
    bool redoOn() const { return editor()->toolbarButton(14)->isEnabled(); }
    void clickToolbar(int position) { editor()->toolbarButton(position)->trigger(); }
};

// Used to build the expected block tags, which put a CRLF inside the opening and closing tag.
const QString CRLF = QStringLiteral("\r\n");

// Scans the recorded questions from the newest back and returns the latest save dialog, so its
// filter or overwrite flag can be checked; a default Asked comes back when no save dialog was
// shown.
ScriptedDialogs::Asked lastSave(const ScriptedDialogs &d)
{
    for (auto it = d.asked.crbegin(); it != d.asked.crend(); ++it) {
        if (it->kind == QLatin1String("save"))
            return *it;
    }
    return {};
}

} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test slot.
    void initTestCase() { initTestProcess(); }

    // The first document opened fills a box already shown: a box shown once it holds the text
    // gets its first size then, and lays the whole text out a second time (seconds for a large
    // document).
    void openFillsAShownBox()
    {
        // The fixture has already opened the editor, so the box is shown and empty before any file
        // is read.
        Fixture f;
        QVERIFY(!f.editor()->documentOpen());
        QWidget *viewport = f.editor()->Text1->viewport();
        QTextDocument *doc = f.editor()->Text1->document();
        int resizedFull = 0;
        // Counts viewport resizes that arrive while the document holds text. characterCount of an
        // empty QTextDocument is 1, its final paragraph separator, so only a resize after the text
        // arrives adds to the count.
        struct Watch : QObject {
            std::function<void()> onResize;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Resize)
                    onResize();
                // Returning false passes each resize on to the viewport unchanged.
                return false;
            }
        } watch;
        watch.onResize = [&] { resizedFull += doc->characterCount() > 1; };
        viewport->installEventFilter(&watch);
        f.openFile(QStringLiteral("doc.htm"), "<p>a page</p>\r\n");
        // Lets pending resize and layout events run before the filter is removed, so a late resize
        // would still be counted.
        QCoreApplication::processEvents();
        viewport->removeEventFilter(&watch);
        QVERIFY(f.editor()->documentOpen());
        QCOMPARE(f.box()->text(), QStringLiteral("<p>a page</p>"));
        // Zero means the box had its size before the text came in, so the text was laid out only
        // once.
        QCOMPARE(resizedFull, 0);
    }

    void loadShowsNoDocumentAndPathTitle()
    {
        Fixture f;
        Editor1 *e = f.editor();
        QVERIFY(e);
        QVERIFY(!e->documentOpen());
        // Before any document is opened, the title ends with the process's current folder.
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - Path = ") + Platform::currentFolder());
        QVERIFY(!f.undoOn());
        QVERIFY(!f.redoOn());
        // The toolbar by position: keys and tool tips.
        QCOMPARE(e->toolbarButton(2)->property("key").toString(), QStringLiteral("Open1b"));
        QCOMPARE(e->toolbarButton(2)->toolTip(), QStringLiteral("Open File "));
        QCOMPARE(e->toolbarButton(13)->property("key").toString(), QStringLiteral("Undo1b"));
        QCOMPARE(e->toolbarButton(14)->property("key").toString(), QStringLiteral("Redo1b"));
        QCOMPARE(e->toolbarButton(21)->property("key").toString(), QStringLiteral("Calc1"));
        QVERIFY(e->toolbarButton(12)->isSeparator());
        // The frame shows the editor's menus; the hidden items cannot be reached.
        QStringList titles;
        for (QAction *a : f.frame->menuBar()->actions())
            titles << a->text();
        // Only these five top-level menus show in the frame, in this order; hidden items are left
        // out.
        QCOMPARE(titles, QStringList({"File", "Edit", "Tags", "Other Tools", "Help"}));
        QVERIFY(!f.action("Meta1")->isVisible());
        QVERIFY(!f.action("batchm")->isVisible() && !f.action("batchm")->isEnabled());
        QCOMPARE(f.action("Ordwright1")->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(f.action("help1")->shortcut(), QKeySequence(Qt::Key_F1));
        // In Qt a single '&' in a tab text marks a mnemonic, so "&&" shows as one '&'.
        QCOMPARE(e->SSTab1->tabText(2), QStringLiteral("Lists && Tables"));
    }

    void activationPlacesTextAndShowsTabs()
    {
        Fixture f;
        Editor1 *e = f.editor();
        // Form_Activate is called directly, as activation would call it.
        e->Form_Activate();
        QVERIFY(!e->SSTab1->isHidden());
        // Picture2 spans 98% of the editor's width within a pixel and is centred (twice its x plus
        // its width equals the editor's width within 2). SSTab1 spans 98% of Picture2, and Text1
        // is 13 pixels narrower than the editor. For an editor 1000 wide, Picture2 is 980 at x 10
        // and SSTab1 about 960.
        QVERIFY(qAbs(e->Picture2->width() - e->width() * 0.98) <= 1);
        QVERIFY(qAbs(e->SSTab1->width() - e->Picture2->width() * 0.98) <= 1);
        QVERIFY(qAbs(e->Picture2->x() * 2 + e->Picture2->width() - e->width()) <= 2);
        QVERIFY(qAbs(e->Text1->width() - (e->width() - 13)) <= 1);
    }

    void activationKeepsModified()
    {
        Fixture f;
        f.document(QStringLiteral("abc"));
        // The open cleared Modified, so the flag is set by this key alone.
        f.type(QStringLiteral("x"));
        QVERIFY(f.shared.Modified);
        // Switching to the designer, back to the editor and activating it must leave the flag set.
        f.shared.ToWindow = WinDesigner;
        f.switcher.SwitchWindow();
        f.open();
        f.editor()->Form_Activate();
        QVERIFY(f.shared.Modified);
    }

    void tags_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("single");
        const QString q = QStringLiteral("\"");
        // A pair row wraps the selection between opening and closing; a single row replaces the
        // selection with its one text.
        auto pair = [](const char *c, const QString &o, const QString &cl) {
            QTest::newRow(c) << QString::fromLatin1(c) << o << cl << false;
        };
        auto single = [](const char *c, const QString &t) {
            QTest::newRow(c) << QString::fromLatin1(c) << t << QString() << true;
        };
        // Several controls insert the same tag; each gets its own row, named by the control's
        // object name, so toolbar buttons and menu actions are both covered.
        pair("Command33", "<b>", "</b>");
        pair("Command2", "<b>", "</b>");
        pair("t1", "<b>", "</b>");
        pair("Command34", "<i>", "</i>");
        pair("Command3", "<i>", "</i>");
        pair("t2", "<i>", "</i>");
        pair("Command35", "<u>", "</u>");
        pair("Command4", "<u>", "</u>");
        pair("U1", "<u>", "</u>");
        pair("Command14", "<!--", "-->");
        pair("co1", "<!--", "-->");
        // Block tags carry a CRLF inside the tags, so the wrapped text sits on lines of its own.
        pair("Command5", "<p>" + CRLF, CRLF + "</p>");
        pair("t4", "<p>" + CRLF, CRLF + "</p>");
        pair("Command20", "<pre>" + CRLF, CRLF + "</pre>");
        pair("Pre2", "<pre>" + CRLF, CRLF + "</pre>");
        pair("Command9", "<center>", "</center>");
        pair("t3", "<center>", "</center>");
        pair("Command23", "<font size=" + q + "+1" + q + ">", "</font>");
        pair("Command24", "<font size=" + q + "-1" + q + ">", "</font>");
        pair("Command16", "<h1>", "</h1>");
        pair("h1", "<h1>", "</h1>");
        pair("Command17", "<h2>", "</h2>");
        pair("h2", "<h2>", "</h2>");
        pair("Command18", "<h3>", "</h3>");
        pair("h3", "<h3>", "</h3>");
        pair("Command21", "<sup>", "</sup>");
        pair("sup2", "<sup>", "</sup>");
        pair("Command22", "<sub>", "</sub>");
        pair("subs2", "<sub>", "</sub>");
        pair("Command26", "<ol>" + CRLF, CRLF + "</ol>");
        pair("Command27", "<ul>" + CRLF, CRLF + "</ul>");
        pair("Command29", "<menu>" + CRLF, CRLF + "</menu>");
        pair("Command10", "<table>" + CRLF, CRLF + "</table>");
        pair("t8", "<table>" + CRLF, CRLF + "</table>");
        pair("Command11", "<tr>", "</tr>");
        pair("t9", "<tr>", "</tr>");
        pair("Command12", "<th>", "</th>");
        pair("t10", "<th>", "</th>");
        pair("Command13", "<td>", "</td>");
        pair("t11", "<td>", "</td>");
        pair("Command25", "<caption>", "</caption>");
        pair("BlQuote", "<blockquote>" + CRLF, CRLF + "</blockquote>");
        single("Command6", "<br>");
        single("t5", "<br>");
        single("Command7", "<hr>");
        single("t6", "<hr>");
        single("Command8", "&nbsp;");
        single("nbsp", "&nbsp;");
        single("Command28", "<LI>");
    }
    void tags()
    {
        QFETCH(QString, control);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(bool, single);
        // The selection spans tags, an ampersand, a quote and the CRLF, so the insertion must
        // carry each of them through unchanged.
        const QString before = QStringLiteral("ab <i>&\"X</i>") + CRLF + QStringLiteral("yz");
        const int selStart = 3, selLen = 12; // "<i>&\"X</i>" + CR LF: tags, quotes, a break
        const QString selected = before.mid(selStart, selLen);
        // Each row runs twice: on the selection, and at an empty caret at offset 2, between "ab"
        // and the blank.
        for (bool withSelection : {true, false}) {
            Fixture f;
            f.document(before);
            f.select(withSelection ? selStart : 2, withSelection ? selLen : 0);
            const int entries = f.history().UndoIdx();
            // The control is clicked as a QToolButton when one of that name exists; otherwise the
            // menu action of that name is triggered.
            if (auto *b = f.editor()->findChild<QToolButton *>(control))
                b->click();
            else
                f.action(control.toLatin1().constData())->trigger();
            // For Command33 with the selection, inserted is "<b>" plus the 12 selected characters
            // plus "</b>", 19 characters, giving "ab " + inserted + "yz"; with no selection,
            // "<b></b>" goes in at offset 2.
            const QString inserted = single ? opening : opening + (withSelection ? selected : QString()) + closing;
            const QString expected = withSelection ? before.left(selStart) + inserted + before.mid(selStart + selLen)
                                                   : before.left(2) + inserted + before.mid(2);
            QCOMPARE(f.box()->text(), expected);
            // The caret stands after the inserted text, nothing selected.
            QCOMPARE(f.box()->selLength(), 0);
            // With the selection the caret lands at 3 + 19 = 22; without it, at 2 + 7 = 9 for
            // Command33.
            QCOMPARE(f.box()->selStart(), (withSelection ? selStart : 2) + int(inserted.size()));
            QVERIFY(f.shared.Modified);
            // One history entry; one Undo takes the insertion back.
            QCOMPARE(f.history().UndoIdx(), entries + 1);
            f.editor()->UndoIt();
            QCOMPARE(f.box()->text(), before);
        }
    }

    void tagWithoutDocumentShowsMessage25()
    {
        Fixture f;
        // Without a document, the history must stay at this index through both attempts.
        const int idx = f.history().UndoIdx();
        f.editor()->findChild<QToolButton *>(QStringLiteral("Command33"))->click();
        f.action("t6")->trigger();
        // Each refused attempt shows the same message, so two attempts give two identical strings.
        QCOMPARE(f.dialogs.messages(), QStringList(2, QStringLiteral("File Open Error No 25|A File needs to be Opened First\r\rBefore Adding Data")));
        QCOMPARE(f.history().UndoIdx(), idx);
        QVERIFY(!f.shared.Modified);
        QCOMPARE(f.box()->text(), QString());
    }

    void toolbarWithoutDocumentDoesNothing()
    {
        Fixture f;
        // Calls the toolbar handler for each position. Without a document, none of them may ask a
        // question or move FromWindow away from WinEditor.
        for (int pos : {3, 9, 10, 11, 13, 14})
            f.editor()->Toolbar1_ButtonClick(f.editor()->toolbarButton(pos));
        QCOMPARE(f.dialogs.asked.size(), 0);
        QCOMPARE(f.shared.FromWindow, WindowCode(WinEditor));
    }

    void twentyChangesDropTheStartEntry()
    {
        Fixture f;
        // An empty text opens as a file holding only CRLF, and the history starts at index 0 with
        // the empty start entry.
        f.document(QString()); // history: empty start entry only, the file is empty too
        QCOMPARE(f.history().UndoIdx(), 0);
        // Twenty typed characters would make twenty-one entries counting the start, but the
        // history keeps twenty. The empty start entry is dropped, leaving slot 0 as "x", slot 19
        // as twenty x's, and the index at 19.
        for (int i = 1; i <= 20; ++i)
            f.type(QStringLiteral("x"));
        QCOMPARE(f.history().UndoIdx(), 19);
        QCOMPARE(f.history().slot(0).toString(), QStringLiteral("x"));
        QCOMPARE(f.history().slot(19).toString(), QString(20, QLatin1Char('x')));
        int steps = 0;
        // Clicking Undo until the button goes off takes 19 steps, from index 19 to 0, and leaves
        // "x"; the dropped empty entry cannot be reached.
        while (f.undoOn()) {
            f.clickToolbar(13);
            ++steps;
        }
        QCOMPARE(steps, 19);
        QCOMPARE(f.box()->text(), QStringLiteral("x"));
        QVERIFY(f.redoOn());
    }

    void undoAtTheFirstEntryChangesNothing()
    {
        Fixture f;
        f.document(QString());
        // After one typed character, undo2 goes back to slot 0 and its empty text.
        f.type(QStringLiteral("a"));
        f.action("undo2")->trigger();
        QCOMPARE(f.history().UndoIdx(), 0);
        QCOMPARE(f.box()->text(), QString());
        // Focus is moved off the box and Modified cleared, so the second undo at slot 0 can be
        // seen to change neither; Redo stays offered because slot 1 holds "a".
        f.editor()->SSTab1->setFocus();
        f.shared.Modified = false;
        f.action("undo2")->trigger();
        QCOMPARE(f.history().UndoIdx(), 0);
        QVERIFY(!f.shared.Modified);
        QVERIFY(!f.editor()->Text1->hasFocus());
        QVERIFY(!f.undoOn());
        QVERIFY(f.redoOn());
    }

    void typingAfterTwoUndos()
    {
        Fixture f;
        f.document(QString());
        f.type(QStringLiteral("abc")); // slots 1..3: a, ab, abc
        f.editor()->UndoIt();
        f.editor()->UndoIt();          // at "a"
        QCOMPARE(f.box()->text(), QStringLiteral("a"));
        QVERIFY(f.shared.Modified);
        // Undo leaves the caret at the end of the restored text: 1 for "a".
        QCOMPARE(f.box()->selStart(), 1);
        f.type(QStringLiteral("Z"));   // "aZ" into slot 2, slot 3 keeps "abc"
        // Typing after two undos writes the new text into the next slot, 2, and leaves slot 3
        // untouched; Redo is still off right after the typing.
        QCOMPARE(f.history().UndoIdx(), 2);
        QCOMPARE(f.history().slot(2).toString(), QStringLiteral("aZ"));
        QCOMPARE(f.history().slot(3).toString(), QStringLiteral("abc"));
        QVERIFY(f.undoOn());
        QVERIFY(!f.redoOn());
        f.clickToolbar(13);            // back to "a"
        f.clickToolbar(14);            // forward to the new text
        QCOMPARE(f.box()->text(), QStringLiteral("aZ"));
        // From slot 2, slot 3 still holds "abc", so Redo is offered again.
        QVERIFY(f.redoOn());
        f.clickToolbar(14);            // on into the older text
        QCOMPARE(f.box()->text(), QStringLiteral("abc"));
        // As with Undo, the caret stands at the end of the restored text.
        QCOMPARE(f.box()->selStart(), 3);
        QVERIFY(!f.redoOn());          // slot 4 is empty
    }

    void redoStopsAtAnEmptyEntry()
    {
        Fixture f;
        f.document(QString());
        f.type(QStringLiteral("ab"));         // a, ab
        f.editor()->SelectAllText();
        // Deleting the whole selection records an empty text in slot 3.
        QTest::keyClick(f.editor()->Text1, Qt::Key_Delete); // "" in slot 3
        f.type(QStringLiteral("q"));          // q in slot 4
        QCOMPARE(f.history().slot(3).toString(), QString());
        QCOMPARE(f.history().UndoIdx(), 4);
        for (int i = 0; i < 3; ++i)
            f.editor()->UndoIt();              // at "a" (slot 1)
        // From slot 1 Redo reaches slot 2, "ab". Because slot 3 is empty the Redo button goes off,
        // even though slot 4 holds "q".
        f.editor()->RedoIt();                  // to "ab": the next entry is empty
        QCOMPARE(f.box()->text(), QStringLiteral("ab"));
        QVERIFY(!f.redoOn());
        QVERIFY(f.undoOn());
    }

    void redoAtTheLastSlotChangesNothing()
    {
        Fixture f;
        f.document(QString());
        // Twenty-five characters keep the index at 19 as the oldest entries drop; the last slot
        // holds all 25.
        for (int i = 0; i < 25; ++i)
            f.type(QStringLiteral("r"));
        QCOMPARE(f.history().UndoIdx(), 19);
        f.shared.Modified = false;
        // At the last slot RedoIt leaves the index, the text and Modified as they are.
        f.editor()->RedoIt();
        QCOMPARE(f.history().UndoIdx(), 19);
        QVERIFY(!f.shared.Modified);
        QCOMPARE(f.box()->text(), QString(25, QLatin1Char('r')));
    }

    void historySurvivesNewAndReload()
    {
        Fixture f;
        f.document(QStringLiteral("first"));
        f.type(QStringLiteral("!"));
        // Modified is cleared so New asks no save question and needs no message answer; the queued
        // folder lets its folder browse succeed.
        f.shared.Modified = false;
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        // After New both buttons are off and the box is empty. The undo2 action still steps back
        // into the previous document's entries and shows "first!".
        QVERIFY(!f.undoOn() && !f.redoOn());
        QCOMPARE(f.box()->text(), QString());
        f.action("undo2")->trigger();
        QCOMPARE(f.box()->text(), QStringLiteral("first!"));
        // Unloading and loading the window again keeps the history.
        f.shared.Modified = false;
        const int idx = f.history().UndoIdx();
        // With Modified clear the unload succeeds. After reloading, the index is unchanged, but
        // the Undo button starts off.
        QVERIFY(f.switcher.unload(WinEditor));
        f.open();
        QCOMPARE(f.history().UndoIdx(), idx);
        QVERIFY(!f.undoOn());
    }

    void theUndoKeyIsTheHistorysUndo()
    {
        Fixture f;
        f.document(QStringLiteral("x"));
        // The caret is placed after "x", so typing "abc" gives "xabc" and three entries.
        f.box()->setSelStart(1);
        f.type(QStringLiteral("abc"));
        const int idx = f.history().UndoIdx();
        // Ctrl+Z is sent to Text1 itself and must reach the editor's history rather than any undo
        // of the box.
        QTest::keyClick(f.editor()->Text1, Qt::Key_Z, Qt::ControlModifier);
        // One step back through the history: one typed character, not the whole run.
        QCOMPARE(f.box()->text(), QStringLiteral("xab"));
        QCOMPARE(f.history().UndoIdx(), idx - 1);
        QVERIFY(f.undoOn() && f.redoOn());
        // The redo keys neither redo nor add an entry; the Redo button does.
        QTest::keyClick(f.editor()->Text1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(f.editor()->Text1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.box()->text(), QStringLiteral("xab"));
        QCOMPARE(f.history().UndoIdx(), idx - 1);
        f.clickToolbar(14);
        QCOMPARE(f.box()->text(), QStringLiteral("xabc"));
        // After whole-text replacements the box still keeps no undo of its own.
        QVERIFY(!f.editor()->Text1->document()->isUndoRedoEnabled());
        QCOMPARE(f.editor()->Text1->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void undoReplacesOnlyWhatDiffers_data()
    {
        QTest::addColumn<QStringList>("files");     // opened one after another
        QTest::addColumn<int>("deleteAt");          // then characters deleted there (document positions)
        QTest::addColumn<int>("deleteCount");
        QTest::addColumn<int>("typeAt");            // then "x" typed there, or -1
        QTest::addColumn<QString>("steps");         // U Undo, R Redo; the last one is watched
        QTest::addColumn<QList<int>>("change");     // the one change the document reports
        QTest::addColumn<QString>("after");         // the box's text, document form
        QTest::addColumn<bool>("busy");
        // Two pages of over a million characters each that differ all through.
        const auto page = [](const char *mark) {
            // "<p>a</p>\r\n" is ten characters; 120,000 copies less the last CRLF give 1,199,998
            // characters. The two pages differ at every mark.
            return QStringLiteral("<p>%1</p>\r\n").arg(QLatin1String(mark)).repeated(120'000).chopped(2);
        };
        const QString a = page("a"), b = page("b");
        // Lengths are taken in document form because the reported change positions are document
        // positions.
        const auto doc = [](const QString &crlf) { return TextBox::toDocument(crlf); };
        const int lenA = int(doc(a).size()), lenB = int(doc(b).size());
        // The a-page in document form with 'x' at 500,000, which is what the box holds after the
        // typed key.
        const QString typed = doc(a).insert(500'000, QLatin1Char('x'));
        // Undo of the key removes one character at 500,000, giving {500000, 1, 0}; Redo adds it
        // back, giving {500000, 0, 1}. The busy cursor is expected only in the whole-page rows.
        QTest::newRow("typed key undone") << QStringList{a} << 0 << 0 << 500'000 << "U"
                                          << QList<int>{500'000, 1, 0} << doc(a) << false;
        QTest::newRow("typed key redone") << QStringList{a} << 0 << 0 << 500'000 << "UR"
                                          << QList<int>{500'000, 0, 1} << typed << false;
        // "<p>" in common at the start, "</p>" at the end.
        QTest::newRow("open undone") << QStringList{a, b} << 0 << 0 << -1 << "U"
                                     << QList<int>{3, lenB - 7, lenA - 7} << doc(a) << true;
        QTest::newRow("open redone") << QStringList{a, b} << 0 << 0 << -1 << "UR"
                                     << QList<int>{3, lenA - 7, lenB - 7} << doc(b) << true;
        // Paragraph separators put back become paragraphs; a line separator stays a character.
        const QString lines = QStringLiteral("one\r\ntwo\u2028half\r\nthree\r\nfour");
        QTest::newRow("lines put back") << QStringList{lines} << 4 << 14 << -1 << "U"
                                        << QList<int>{4, 0, 14} << doc(lines) << false;
        // A character outside the BMP is replaced whole though only one half differs (U+1F600
        // and U+1F601 share the high half, U+1F600 and U+1F200 the low one).
        const QString grin = QStringLiteral("a\U0001F600b"), beam = QStringLiteral("a\U0001F601b"),
                      hoka = QStringLiteral("a\U0001F200b");
        // Each of these characters takes two UTF-16 units, so the change is {1, 2, 2}: both units
        // at offset 1 are replaced.
        QTest::newRow("low half undone") << QStringList{grin, beam} << 0 << 0 << -1 << "U"
                                         << QList<int>{1, 2, 2} << grin << false;
        QTest::newRow("high half redone") << QStringList{grin, hoka} << 0 << 0 << -1 << "UR"
                                          << QList<int>{1, 2, 2} << hoka << false;
    }
    // Undo and Redo replace only the characters that differ, in one change of the document, and
    // leave the box as a whole new text would: the change handler once, the document modified,
    // the history where the step put it, the focus in the box and the caret at the end.
    void undoReplacesOnlyWhatDiffers()
    {
        QFETCH(QStringList, files);
        QFETCH(int, deleteAt);
        QFETCH(int, deleteCount);
        QFETCH(int, typeAt);
        QFETCH(QString, steps);
        QFETCH(QList<int>, change);
        QFETCH(QString, after);
        QFETCH(bool, busy);
        Fixture f;
        for (const QString &file : files) {
            // Files are opened one after another so the history holds them as successive entries.
            // Clearing Modified each time keeps the next open from asking a save question.
            f.openFile(QStringLiteral("doc.htm"), file.toUtf8() + "\r\n");
            f.shared.Modified = false;
        }
        QTextDocument *doc = f.editor()->Text1->document();
        f.editor()->Text1->setFocus();
        QTextCursor c = f.editor()->Text1->textCursor();
        // The deletion and the typing are real key events on Text1, so they pass through the
        // editor's change handling and make history entries.
        if (deleteCount > 0) {
            c.setPosition(deleteAt);
            c.setPosition(deleteAt + deleteCount, QTextCursor::KeepAnchor);
            f.editor()->Text1->setTextCursor(c);
            QTest::keyClick(f.editor()->Text1, Qt::Key_Delete);
        }
        if (typeAt >= 0) {
            c.setPosition(typeAt);
            f.editor()->Text1->setTextCursor(c);
            f.type(QStringLiteral("x"));
        }
        // Every step but the last runs before the watching starts.
        for (const QChar step : steps.chopped(1))
            step == QLatin1Char('U') ? f.editor()->UndoIt() : f.editor()->RedoIt();

        // The selection, focus and flag are set to states that the watched step must change: caret
        // at the end with no selection, focus on Text1, Modified set.
        f.select(1, 2);
        f.editor()->SSTab1->setFocus();
        f.shared.Modified = false;
        // Undo must move this index down by one and Redo up by one.
        const int idx = f.history().UndoIdx();
        const bool undo = steps.endsWith(QLatin1Char('U'));
        QList<QList<int>> changes;
        bool busyInChange = false;
        // Records each contentsChange and whether the busy cursor was showing at that moment.
        connect(doc, &QTextDocument::contentsChange, this, [&](int from, int removed, int added) {
            changes.append({from, removed, added});
            busyInChange = BusyCursor::showing();
        });
        int handled = 0;
        // Each DocumentMirror::changed emission counts as one run of the editor's change handler.
        connect(f.editor()->mirror(), &DocumentMirror::changed, this, [&] { ++handled; });
        const int shown = BusyCursor::timesShown();
        f.clickToolbar(undo ? 13 : 14);

        // Exactly one contentsChange, with the expected position, removed count and added count.
        QCOMPARE(changes, QList<QList<int>>{change});
        QCOMPARE(doc->toRawText(), after);
        // There is one more block than paragraph separators, so each separator put back became a
        // block boundary again.
        QCOMPARE(doc->blockCount(), int(after.count(QChar::ParagraphSeparator)) + 1);
        QCOMPARE(handled, 1);
        QVERIFY(f.shared.Modified);
        QCOMPARE(f.history().UndoIdx(), idx + (undo ? -1 : 1));
        QVERIFY(f.editor()->mirror()->text() == f.history().current());
        // The box's text is the history entry itself, not a copy of it.
        const DocText &entry = f.history().current();
        // The bound is one copy at two bytes per character plus 20% and 1000 bytes. For a million
        // characters that is 2,401,000 bytes, while two separate copies would hold about
        // 4,000,000.
        QVERIFY(DocText::bytesHeld({&entry, &f.editor()->mirror()->text()}) < entry.length() * 2 * 12 / 10 + 1000);
        QVERIFY(f.undoOn());
        // Redo stays offered only after an Undo.
        QVERIFY(f.redoOn() == undo);
        QVERIFY(f.editor()->Text1->hasFocus());
        QCOMPARE(f.editor()->Text1->textCursor().position(), int(after.size()));
        QVERIFY(!f.editor()->Text1->textCursor().hasSelection());
        // On the page rows the busy cursor shows once and is up during the change. No override
        // cursor is left afterwards.
        QCOMPARE(BusyCursor::timesShown(), shown + (busy ? 1 : 0));
        QCOMPARE(busyInChange, busy);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A step to an entry holding the text the box shows changes nothing in the box, yet runs the
    // change handler as every step does.
    void undoToTheTextShownRunsTheChangeHandler()
    {
        Fixture f;
        f.document(QString());
        f.type(QStringLiteral("a"));
        {
            // The box loses the character without a history entry.
            const QSignalBlocker quiet(f.editor()->mirror());
            QTest::keyClick(f.editor()->Text1, Qt::Key_Backspace);
        }
        f.shared.Modified = false;
        int changes = 0;
        connect(f.editor()->Text1->document(), &QTextDocument::contentsChange, this, [&] { ++changes; });
        int handled = 0;
        connect(f.editor()->mirror(), &DocumentMirror::changed, this, [&] { ++handled; });
        // UndoIt goes to slot 0, whose empty text the box already shows: no contentsChange, yet
        // the handler runs once and Modified is set.
        f.editor()->UndoIt();
        QCOMPARE(changes, 0);
        QCOMPARE(handled, 1);
        QVERIFY(f.shared.Modified);
        QCOMPARE(f.history().UndoIdx(), 0);
        QCOMPARE(f.box()->text(), QString());
    }

    void resizeDisablesUndoAndRedo()
    {
        Fixture f;
        f.document(QStringLiteral("a"));
        f.type(QStringLiteral("b"));
        QVERIFY(f.undoOn());
        // Growing the editor by 10 by 10 turns both buttons off even though an entry can be
        // undone.
        f.editor()->resize(f.editor()->size() + QSize(10, 10));
        QVERIFY(!f.undoOn() && !f.redoOn());
    }

    void openTrimsBlanksInTwoEntries()
    {
        Fixture f;
        // Opening adds two entries: the text as read, with its leading blanks, at idx + 1, and the
        // trimmed text the box shows at idx + 2.
        const int idx = f.history().UndoIdx();
        f.openFile(QStringLiteral("b.htm"), "  <p>x</p>\t \r\n");
        // Blanks before the final line break are not at the text's end: they stay.
        QCOMPARE(f.box()->text(), QStringLiteral("<p>x</p>\t "));
        QCOMPARE(f.history().UndoIdx(), idx + 2);
        QCOMPARE(f.history().slot(idx + 1).toString(), QStringLiteral("  <p>x</p>\t "));
        QVERIFY(f.shared.Modified);
        // After an Open the title ends with the opened file's path.
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - File = ") + f.env.file("b.htm"));
    }

    void clipboard()
    {
        Fixture f;
        f.document(QStringLiteral("one two"));
        // With an empty selection, cut1 and copy1 leave the clipboard's "keep" in place and add no
        // entry.
        QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
        const int idx = f.history().UndoIdx();
        f.select(3, 0);
        f.action("cut1")->trigger();
        f.action("copy1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
        QCOMPARE(f.history().UndoIdx(), idx);
        f.select(4, 3);
        // Cutting "two" puts it on the clipboard, leaves "one " and makes one entry.
        f.clickToolbar(9); // Cut
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
        QCOMPARE(f.box()->text(), QStringLiteral("one "));
        QCOMPARE(f.history().UndoIdx(), idx + 1);
        f.select(0, 3);
        // Paste replaces the selected "one" with the clipboard's "two".
        f.clickToolbar(11); // Paste
        QCOMPARE(f.box()->text(), QStringLiteral("two "));
        // With the clipboard cleared, Paste1 still removes the three selected characters, leaving
        // the blank.
        QGuiApplication::clipboard()->clear();
        f.select(0, 3);
        f.action("Paste1")->trigger();
        QCOMPARE(f.box()->text(), QStringLiteral(" "));
        f.editor()->SelectAllText();
        // On a one-character text, select-all selects that one character.
        QCOMPARE(f.box()->selLength(), 2 - 1);
    }

    void selectAllOnEmptySelectsNothing()
    {
        Fixture f;
        f.document(QString());
        f.action("sela")->trigger();
        QCOMPARE(f.box()->selLength(), 0);
    }

    // The save question, for each of its callers here.
    void savePromptOpen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("written");
        // Cancel keeps the old text and writes nothing; No opens without saving; Yes saves first,
        // then opens.
        QTest::newRow("cancel") << int(AnswerCancel) << false << false;
        QTest::newRow("no") << int(AnswerNo) << true << false;
        QTest::newRow("yes") << int(AnswerYes) << true << true;
    }
    void savePromptOpen()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(bool, written);
        Fixture f;
        f.document(QStringLiteral("old"));
        f.type(QStringLiteral("!"));
        const QString other = f.env.file("other.htm");
        writeAll(other, "new\r\n");
        const QString saved = f.env.file("saved.htm");
        // Answers follow the order of the questions: the message answer, then for Yes the save
        // dialog's path, then the Open dialog's path.
        f.dialogs.messageAnswers.push_back(answer);
        if (written)
            f.dialogs.fileAnswers.push_back(saved);
        f.dialogs.fileAnswers.push_back(other);
        f.editor()->OpenCmd();
        // Only the part before '|' is compared.
        QCOMPARE(f.dialogs.messages().first().section(QLatin1Char('|'), 0, 0), QStringLiteral("Save File No 1"));
        QCOMPARE(f.box()->text(), opened ? QStringLiteral("new") : QStringLiteral("old!"));
        QCOMPARE(QFile::exists(saved), written);
        if (written) {
            QCOMPARE(readAll(saved), QByteArray("old!\r\n"));
            // Open's save prompt passes this filter to the save dialog; New's prompt passes a
            // different one.
            QCOMPARE(lastSave(f.dialogs).filter, QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt"));
        }
        QVERIFY(f.shared.Modified); // Open leaves the document modified, Cancel keeps it so
    }

    void savePromptNew_data()
    {
        // Reuses the three rows of savePromptOpen.
        savePromptOpen_data();
    }
    void savePromptNew()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(bool, written);
        Fixture f;
        f.document(QStringLiteral("old"));
        f.type(QStringLiteral("!"));
        const QString saved = f.env.file("saved.htm");
        f.dialogs.messageAnswers.push_back(answer);
        if (written)
            f.dialogs.fileAnswers.push_back(saved);
        // The folder browse is cancelled: the text stays on screen.
        f.editor()->NewCmd();
        QCOMPARE(f.box()->text(), QStringLiteral("old!"));
        QCOMPARE(QFile::exists(saved), written);
        // The folder browse is reached only when the prompt did not cancel. Yes or No clears
        // Modified even though the browse is cancelled and the old text stays.
        QCOMPARE(f.dialogs.count(QStringLiteral("folder")), opened ? 1 : 0);
        QCOMPARE(f.shared.Modified, !opened);
        if (written)
            QCOMPARE(lastSave(f.dialogs).filter, QStringLiteral("Webfiles (*.htm;html)|*.htm;*.html"));
    }

    // Every way the window is given up: the switcher's unload, closing the main frame, and
    // the Tagloomer button, which unloads the editor.
    void savePromptUnload_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("unloaded");
        QTest::addColumn<bool>("written");
        // Nine rows in all: each way of giving up the window with each answer.
        for (const char *how : {"unload", "frame", "tagloomer"}) {
            QTest::addRow("%s cancel", how) << QString::fromLatin1(how) << int(AnswerCancel) << false << false;
            QTest::addRow("%s no", how) << QString::fromLatin1(how) << int(AnswerNo) << true << false;
            QTest::addRow("%s yes", how) << QString::fromLatin1(how) << int(AnswerYes) << true << true;
        }
    }
    void savePromptUnload()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, unloaded);
        QFETCH(bool, written);
        Fixture f;
        f.document(QStringLiteral("old"));
        f.type(QStringLiteral("!"));
        const QString saved = f.env.file("saved.htm");
        f.dialogs.messageAnswers.push_back(answer);
        if (written)
            f.dialogs.fileAnswers.push_back(saved);
        if (how == QLatin1String("unload")) {
            // unload reports whether the editor went away; on Cancel it must stay.
            QCOMPARE(f.switcher.unload(WinEditor), unloaded);
        } else if (how == QLatin1String("frame")) {
            // close reports false when the prompt cancels. Deferred deletes are then run so that
            // loaded() is read after any pending deletion.
            QCOMPARE(f.frame->close(), unloaded);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // Position 19 is the Tagloomer button; processing events lets what its click posted
            // run before the checks.
            f.clickToolbar(19);
            QCoreApplication::processEvents();
        }
        // value(0) yields an empty string when no message was shown, so the compare fails rather
        // than the test crashing.
        QCOMPARE(f.dialogs.messages().value(0), QStringLiteral("Save File No 1|File has not been saved - \r\nSave File ??"));
        QCOMPARE(f.switcher.loaded(WinEditor) == nullptr, unloaded);
        QCOMPARE(QFile::exists(saved), written);
        if (written)
            QCOMPARE(readAll(saved), QByteArray("old!\r\n"));
        // When cancelled, the text, the flag and the frame are left as they were.
        if (!unloaded) {
            QCOMPARE(f.box()->text(), QStringLiteral("old!"));
            QVERIFY(f.shared.Modified);
            QVERIFY(f.frame->isVisible());
        }
    }

    void savePromptAsksAgainAfterCancelledDialog()
    {
        Fixture f;
        f.document(QStringLiteral("old"));
        f.type(QStringLiteral("!"));
        const QString name = f.shared.DocFileName;
        const QString title = f.frame->windowTitle();
        // Yes leads to a save dialog with no queued answer, which is cancelled. The prompt then
        // asks again, gets Cancel, and SavePrompt returns "Cancel" without renaming the document
        // or changing the title.
        f.dialogs.messageAnswers = {AnswerYes, AnswerCancel};
        QCOMPARE(f.editor()->SavePrompt(QStringLiteral("x|*.x")), QStringLiteral("Cancel"));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 2);
        QCOMPARE(f.shared.DocFileName, name);
        QCOMPARE(f.frame->windowTitle(), title);
        QVERIFY(f.shared.Modified);
    }

    // Every save dialog of the editor replaces an existing file without a question of its own.
    void saveDialogsReplaceWithoutAsking_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("prompt");
        // Each row names an editor method that invokeMethod calls by name, so each must be a slot
        // or invokable.
        QTest::newRow("Save of an untitled document") << "save1_Click" << false;
        QTest::newRow("Save as") << "save2_Click" << false;
        QTest::newRow("the save prompt") << "closefile_Click" << true;
    }
    void saveDialogsReplaceWithoutAsking()
    {
        QFETCH(QString, command);
        QFETCH(bool, prompt);
        Fixture f;
        // New in the environment folder, then typed text, gives an untitled modified document.
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        f.type(QStringLiteral("new"));
        const QString existing = f.env.file("existing.htm");
        writeAll(existing, "old\r\n");
        // Only closefile_Click asks the save question first; it is answered Yes.
        if (prompt)
            f.dialogs.messageAnswers.push_back(AnswerYes);
        f.dialogs.fileAnswers.push_back(existing);
        QVERIFY(QMetaObject::invokeMethod(f.editor(), command.toLatin1().constData()));
        QCOMPARE(f.dialogs.count(QStringLiteral("save")), 1);
        // The one save dialog asked must have had overwrite confirmation turned off.
        QVERIFY(!lastSave(f.dialogs).confirmOverwrite);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), prompt ? 1 : 0);
        // The existing file is replaced by the typed text and one CRLF.
        QCOMPARE(readAll(existing), QByteArray("new\r\n"));
    }

    void newCreatesAnUntitledDocument()
    {
        Fixture f;
        // The folder is created so it can become the current directory.
        QDir(f.env.path()).mkdir(QStringLiteral("site"));
        const QString site = f.env.file("site");
        f.dialogs.folderAnswers.push_back(site);
        f.editor()->NewCmd();
        QCOMPARE(f.dialogs.asked.first().title, QStringLiteral("Browse for Project Folder..."));
        QVERIFY(f.editor()->documentOpen());
        // New stores the project folder with a trailing '/' and makes it current; the document
        // stays untitled and unmodified.
        QCOMPARE(f.shared.ProjFolder, site + QLatin1Char('/'));
        QCOMPARE(QDir::currentPath(), site);
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - New file - Current Directory = ") + site);
        QVERIFY(f.shared.DocFileName.isEmpty());
        QVERIFY(!f.shared.Modified);
    }

    void newWithAFolderThatCannotBeMadeCurrent()
    {
        Fixture f;
        // This folder is never created, so it cannot become current.
        f.dialogs.folderAnswers.push_back(f.env.file("gone"));
        f.editor()->NewCmd();
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Path Error No 26|Folder / Directory Incorrect")});
        QVERIFY(!f.editor()->documentOpen());
        QVERIFY(f.shared.ProjFolder.isEmpty());
    }

    void openThenSaveKeepsTheFile_data()
    {
        // bytes: the file; saved: after Open and Save (empty: the same bytes); typed: after Open,
        // "x" typed at the start and Save.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QByteArray>("typed");
        QTest::newRow("crlf") << QByteArray("<html>\r\n<p>a</p>\r\n</html>\r\n") << QByteArray()
                              << QByteArray("x<html>\r\n<p>a</p>\r\n</html>\r\n");
        QTest::newRow("lf only") << QByteArray("<p>a</p>\n<p>b</p>\n") << QByteArray()
                                 << QByteArray("x<p>a</p>\n<p>b</p>\n");
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QByteArray() << QByteArray("xa\rb\r");
        // Only the mixed file is rewritten: every break becomes CRLF, and the typed row shows the
        // 'x' landing in that rewritten form.
        QTest::newRow("mixed becomes crlf") << QByteArray("a\nb\r\nc\rd\r\n") << QByteArray("a\r\nb\r\nc\r\nd\r\n")
                                            << QByteArray("xa\r\nb\r\nc\r\nd\r\n");
        QTest::newRow("no final break") << QByteArray("a\nb") << QByteArray() << QByteArray("xa\nb");
        QTest::newRow("blanks before the final break") << QByteArray("<p>a</p>  \r\n") << QByteArray()
                                                       << QByteArray("x<p>a</p>  \r\n");
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n\r\n") << QByteArray() << QByteArray("x\r\n\r\nx\r\n\r\n");
        QTest::newRow("tabs at the ends") << QByteArray("\tx\t\r\n") << QByteArray() << QByteArray("x\tx\t\r\n");
        QTest::newRow("windows-1252") << QByteArray("\xa3 5 caf\xe9 \x80 \x93q\x94 \xa0nbsp \x81\r\n") << QByteArray()
                                      << QByteArray("x\xa3 5 caf\xe9 \x80 \x93q\x94 \xa0nbsp \x81\r\n");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xc2\xa0\n") << QByteArray()
                               << QByteArray("xcaf\xc3\xa9 \xe2\x82\xac \xc2\xa0\n");
        // In files with a byte order mark, the typed 'x' lands after the mark, not before it.
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf<p>\xc3\xa9</p>\r\n") << QByteArray()
                                         << QByteArray("\xef\xbb\xbfx<p>\xc3\xa9</p>\r\n");
        QTest::newRow("invalid utf-8") << QByteArray("a\xc3\x28 b\xff\r\n") << QByteArray()
                                       << QByteArray("xa\xc3\x28 b\xff\r\n");
        // The UTF-16 and control-character rows pass explicit lengths because their literals hold
        // zero bytes, which would end a C string.
        QTest::newRow("utf-16le with mark") << QByteArray("\xff\xfe<\0p\0>\0\xe9\0\r\0\n\0", 14) << QByteArray()
                                            << QByteArray("\xff\xfex\0<\0p\0>\0\xe9\0\r\0\n\0", 16);
        QTest::newRow("utf-16be with mark") << QByteArray("\xfe\xff\0a\0\n\0b\0\n", 10) << QByteArray()
                                            << QByteArray("\xfe\xff\0x\0a\0\n\0b\0\n", 12);
        QTest::newRow("control characters") << QByteArray("a\0b\x0b\x0c\x1f\t\r\n", 9) << QByteArray()
                                            << QByteArray("xa\0b\x0b\x0c\x1f\t\r\n", 10);
        QTest::newRow("object and mark characters") << QByteArray("a\xef\xbf\xbc" "b\xef\xbb\xbf" "c\n") << QByteArray()
                                                    << QByteArray("xa\xef\xbf\xbc" "b\xef\xbb\xbf" "c\n");
        QTest::newRow("utf-16 lone surrogate") << QByteArray("\xff\xfe\x00\xd8" "a\0", 6) << QByteArray()
                                               << QByteArray("\xff\xfex\0\x00\xd8" "a\0", 8);
        QTest::newRow("line separator kept") << QByteArray("a\xe2\x80\xa8" "b\n") << QByteArray()
                                             << QByteArray("xa\xe2\x80\xa8" "b\n");
        // The text box holds its line breaks as paragraph separators: one read from a file
        // becomes a line break of the file's kind.
        QTest::newRow("paragraph separator") << QByteArray("a\xe2\x80\xa9" "b\n" "c\n") << QByteArray("a\nb\nc\n")
                                             << QByteArray("xa\nb\nc\n");
    }
    // Opening and saving changes no byte that was not edited; the file's own line breaks,
    // encoding and ending stay.
    void openThenSaveKeepsTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        QFETCH(QByteArray, typed);
        // An empty saved column means the bytes must come back unchanged.
        if (saved.isEmpty())
            saved = bytes;
        Fixture f;
        // Save straight after Open writes the same bytes and clears Modified.
        const QString path = f.openFile(QStringLiteral("page.htm"), bytes);
        f.editor()->SaveCmd();
        QCOMPARE(readAll(path), saved);
        QVERIFY(!f.shared.Modified);
        // And again: it does not grow.
        f.dialogs.fileAnswers.push_back(path);
        f.editor()->OpenCmd();
        f.editor()->SaveCmd();
        QCOMPARE(readAll(path), saved);
        // One character typed changes one character.
        f.dialogs.fileAnswers.push_back(path);
        f.editor()->OpenCmd();
        // The 'x' goes in at position 0 of the text.
        f.box()->setSelStart(0);
        f.type(QStringLiteral("x"));
        f.editor()->SaveCmd();
        QCOMPARE(readAll(path), typed);
    }

    void typedTextReadsBackAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("DF 85") << QStringLiteral("Gru\u00DF\u2026");
        QTest::newRow("C3 A9") << QStringLiteral("\u00C3\u00A9");
        QTest::newRow("DF 92") << QStringLiteral("Stra\u00DF\u2019s");
        QTest::newRow("Windows-1252") << QStringLiteral("caf\u00E9 \u00A3");
        QTest::newRow("FF FE") << QStringLiteral("\u00FF\u00FEHello world!");
        QTest::newRow("FE FF") << QStringLiteral("\u00FE\u00FFab");
        QTest::newRow("EF BB BF") << QStringLiteral("\u00EF\u00BB\u00BFab");
        QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFFab");
        QTest::newRow("U+FEFF alone") << QStringLiteral("\uFEFF");
    }
    // A document saved and opened again shows what was typed, whichever bytes it took.
    void typedTextReadsBackAsTyped()
    {
        QFETCH(QString, text);
        Fixture f;
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        // insertPlainText puts the whole text in at once rather than through key presses.
        f.editor()->Text1->insertPlainText(text);
        // The document is saved to typed.htm and reopened from that same path.
        f.dialogs.fileAnswers.push_back(f.env.file(QStringLiteral("typed.htm")));
        f.editor()->SaveCmd();
        f.dialogs.fileAnswers.push_back(f.env.file(QStringLiteral("typed.htm")));
        f.editor()->OpenCmd();
        QCOMPARE(f.box()->text(), text);
    }

    // A new document is written with CR LF whatever the last document used; so is the empty
    // text that Save As writes after Close File.
    void newDocumentAfterAnLfFileUsesCrLf()
    {
        Fixture f;
        // An LF file is opened and Modified cleared, so New asks no save question.
        f.openFile(QStringLiteral("lf.htm"), "a\nb\n");
        f.shared.Modified = false;
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        // "p", Return, "q" gives two lines, saved as "p\r\nq\r\n": CRLF between them and one CRLF
        // at the end.
        f.type(QStringLiteral("p"));
        QTest::keyClick(f.editor()->Text1, Qt::Key_Return);
        f.type(QStringLiteral("q"));
        f.dialogs.fileAnswers.push_back(f.env.file(QStringLiteral("new.htm")));
        f.editor()->SaveCmd();
        QCOMPARE(readAll(f.env.file(QStringLiteral("new.htm"))), QByteArray("p\r\nq\r\n"));

        // After a UTF-16 file and Close File, Save As writes just the two CRLF bytes, with no
        // mark.
        f.openFile(QStringLiteral("utf16.htm"), QByteArray("\xff\xfe" "a\0", 4));
        f.shared.Modified = false;
        f.editor()->closefile_Click();
        f.dialogs.fileAnswers.push_back(f.env.file(QStringLiteral("empty.htm")));
        f.editor()->SaveAsCmd();
        QCOMPARE(readAll(f.env.file(QStringLiteral("empty.htm"))), QByteArray("\r\n"));
    }

    void failedSaveKeepsEverything_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only" << "The file is read-only.";
        QTest::newRow("folder gone") << "gone" << "No such file or directory";
        // The three full-disk rows differ only in the filesystem they mount.
        for (const char *disk : {"tmpfs", "ext4", "ext2"})
            QTest::addRow("full %s disk", disk) << QString::fromLatin1(disk) << "No space left on device";
    }
    // A save that fails says so with the file and the reason, and leaves the old file, the
    // document's name, title line and modified flag as they were; so does Save As, which also
    // leaves no file behind. On a full disk, as a user meets it: a page opened, its whole text
    // replaced by a word, saved.
    void failedSaveKeepsEverything()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Fixture f;
        // Rows that are neither "read-only" nor "gone" are the full-disk ones.
        const bool fullDisk = kind != QLatin1String("read-only") && kind != QLatin1String("gone");
        std::unique_ptr<SmallDisk> small;
        QString path;
        QByteArray old;
        QString typed;
        if (fullDisk) {
            // The test is skipped, with SmallDisk's own reason, when the disk cannot be mounted.
            small = std::make_unique<SmallDisk>(f.env, kind);
            if (!small->mounted())
                QSKIP(qPrintable(small->why()));
            // A 6002-line page is written to the small disk, and fillLeaving(0) must succeed
            // before the page is opened.
            old = numberedLines(6002);
            path = small->page(old);
            QVERIFY(!path.isEmpty());
            QVERIFY(small->fillLeaving(0));
            f.dialogs.fileAnswers.push_back(path);
            f.editor()->OpenCmd();
            // The whole text is replaced by the word "small".
            f.editor()->SelectAllText();
            f.type(QStringLiteral("small"));
            typed = QStringLiteral("small");
        } else {
            QDir(f.env.path()).mkdir(QStringLiteral("sub"));
            old = "old text\r\n";
            path = f.openFile(QStringLiteral("sub/page.htm"), old);
            // The caret stands at the end after opening, so "new " follows "old text".
            f.type(QStringLiteral("new "));
            typed = QStringLiteral("old textnew ");
            // Read-only comes from owner-read permission alone; "gone" removes the folder holding
            // the file.
            if (kind == QLatin1String("read-only"))
                QFile::setPermissions(path, QFile::ReadOwner);
            else
                QDir(f.env.file("sub")).removeRecursively();
        }
        QCOMPARE(f.box()->text(), typed);
        const QString title = f.frame->windowTitle();
        f.editor()->SaveCmd();
        QStringList messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        // The single message must name both the path and the reason; name, title, flag and text
        // stay as they were, and the old bytes remain unless the folder was removed.
        QVERIFY2(messages.last().contains(path) && messages.last().contains(reason), qPrintable(messages.last()));
        QCOMPARE(f.shared.DocFileName, path);
        QCOMPARE(f.frame->windowTitle(), title);
        QVERIFY(f.shared.Modified);
        QCOMPARE(f.box()->text(), typed);
        if (kind != QLatin1String("gone"))
            QCOMPARE(readAll(path), old);

        // Save As to another failing place keeps the name too.
        const QString other = fullDisk ? QFileInfo(path).path() + QStringLiteral("/other.htm") : f.env.file("nowhere/x.htm");
        f.dialogs.fileAnswers.push_back(other);
        f.editor()->SaveAsCmd();
        messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 2);
        // The reason is checked only on a full disk.
        QVERIFY2(messages.last().contains(other) && (!fullDisk || messages.last().contains(reason)), qPrintable(messages.last()));
        QCOMPARE(f.shared.DocFileName, path);
        QCOMPARE(f.frame->windowTitle(), title);
        QVERIFY(f.shared.Modified);
        // The failed Save As must leave no file at the other place.
        QVERIFY(!QFileInfo::exists(other));
        if (kind != QLatin1String("gone"))
            QCOMPARE(readAll(path), old);
    }

    void saveAddsOneCrLfAndTrimsTheName()
    {
        Fixture f;
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        f.type(QStringLiteral("hi"));
        // Button 3 saves the untitled document here; the chosen name's trailing blanks are trimmed
        // before use.
        f.dialogs.fileAnswers.push_back(f.env.file("n.htm  "));
        f.clickToolbar(3);
        QCOMPARE(f.shared.DocFileName, f.env.file("n.htm"));
        QCOMPARE(readAll(f.env.file("n.htm")), QByteArray("hi\r\n"));
        QVERIFY(!f.shared.Modified);
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - File = ") + f.env.file("n.htm"));
        // Save As offers the name it last held and also writes an empty text.
        f.editor()->SelectAllText();
        QTest::keyClick(f.editor()->Text1, Qt::Key_Delete);
        f.dialogs.fileAnswers.push_back(f.env.file("e.htm"));
        f.editor()->SaveAsCmd();
        QCOMPARE(f.dialogs.asked.last().fileName, f.env.file("n.htm  "));
        QCOMPARE(readAll(f.env.file("e.htm")), QByteArray("\r\n"));
        // Save with an empty text writes nothing.
        QFile::remove(f.env.file("e.htm"));
        f.editor()->SaveCmd();
        QVERIFY(!QFile::exists(f.env.file("e.htm")));
    }

    void openRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // One row per bad kind, with the reason text its message must hold.
        for (const auto &k : badFileKinds())
            QTest::newRow(qPrintable(k.first)) << k.first << k.second;
    }
    // Open returns at once with a message naming the file and the reason, and changes nothing.
    void openRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Fixture f;
        f.document(QStringLiteral("kept"));
        f.type(QStringLiteral("+"));
        // Modified is cleared so Open asks no save question, and the flag must still be clear
        // after the refusal.
        f.shared.Modified = false;
        const QString folder = QDir::currentPath();
        const QString title = f.frame->windowTitle();
        const QString path = makeBadFile(f.env, kind, QStringLiteral("bad.htm"));
        f.dialogs.fileAnswers.push_back(path);
        // The command must return within two seconds rather than block on the bad file.
        QElapsedTimer clock;
        clock.start();
        f.editor()->OpenCmd();
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(f.box()->text(), QStringLiteral("kept+"));
        // The document's name is still the earlier doc.htm.
        QCOMPARE(f.shared.DocFileName, f.env.file("doc.htm"));
        QVERIFY(!f.shared.Modified);
        QCOMPARE(QDir::currentPath(), folder);
        QCOMPARE(f.frame->windowTitle(), title);
        const QStringList messages = f.dialogs.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(path));
        QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
    }

    // A long line without a blank (an inline picture) opens and takes a key without ever being
    // laid out at word boundaries, which takes time that grows with the square of the run (a
    // 700 KB one took 9 s to open and 9 s a key). Saving writes the typed key in its place.
    void longRunOpensAndTypesWrappedAnywhere()
    {
        Fixture f;
        // The probe on Text1 reports, through longRunAtWords, whether a long run was laid out at
        // word boundaries.
        LayoutProbe probe(*f.editor()->Text1);
        // 100,000 characters without a blank.
        const QByteArray line = QByteArray("abcdefghij").repeated(10'000);
        const QString path = f.openFile(QStringLiteral("picture.htm"), line + "\r\n");
        // Repainting forces a layout for the probe to see.
        f.editor()->Text1->viewport()->repaint();
        QCOMPARE(probe.doc, f.editor()->Text1->document());
        QCOMPARE(f.editor()->Text1->wordWrapMode(), QTextOption::WrapAnywhere);
        QVERIFY(!probe.longRunAtWords);
        f.box()->setSelStart(50'000);
        f.type(QStringLiteral("x"));
        f.editor()->Text1->viewport()->repaint();
        QCOMPARE(f.editor()->Text1->wordWrapMode(), QTextOption::WrapAnywhere);
        QVERIFY(!probe.longRunAtWords);
        f.editor()->SaveCmd();
        // The key lands at 50,000 in the saved file, and the CRLF end stays.
        QCOMPARE(readAll(path), line.left(50'000) + "x" + line.mid(50'000) + "\r\n");
    }

    void longRunsThroughEditorCommands_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // When limit is a multiple of 10, limit / 10 * 3 copies of ten characters make the run 3
        // times limit long.
        const int limit = LongRunLayout::AnywhereFrom;
        const QString run = QStringLiteral("abcdefghij").repeated(limit / 10 * 3);
        QTest::addColumn<bool>("anywhereAfterUndo");
        // After Undo only "<p>x</p>" is left, so the box goes back to word boundaries.
        QTest::newRow("paste") << "<p>x</p>" << "Paste1" << run << "<p>x</p>" + run << false;
        // A run of half the switching length or more keeps the box wrapping anywhere after an
        // Undo, as after any edit.
        QTest::newRow("tag joins a run") << run.left(limit - 3) << "nbsp" << "" << run.left(limit - 3) + "&nbsp;" << true;
    }
    // The editor's own commands bring a long run as typing does; Undo and Redo, edits like any
    // other, take the box back to word boundaries once no run is half as long, and out again.
    // Saving writes the text.
    void longRunsThroughEditorCommands()
    {
        QFETCH(QString, start);
        QFETCH(QString, command);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(bool, anywhereAfterUndo);
        Fixture f;
        const auto anywhere = [&] { return f.editor()->Text1->wordWrapMode() == QTextOption::WrapAnywhere; };
        f.document(start);
        // Both start texts are shorter than limit, so the box begins at word boundaries.
        QVERIFY(!anywhere());
        QGuiApplication::clipboard()->setText(clipboard);
        // Paste1 inserts the clipboard text; the nbsp action ignores the clipboard, which is empty
        // in that row.
        f.action(command.toLatin1().constData())->trigger();
        // The insertion lands at the end, where the caret stands after opening.
        QCOMPARE(f.box()->text(), after);
        QVERIFY(anywhere());
        f.editor()->UndoIt();
        QCOMPARE(f.box()->text(), start);
        QCOMPARE(anywhere(), anywhereAfterUndo);
        f.editor()->RedoIt();
        QCOMPARE(f.box()->text(), after);
        QVERIFY(anywhere());
        f.editor()->SaveCmd();
        // The file is written as Latin-1 with one CRLF added.
        QCOMPARE(readAll(f.env.file(QStringLiteral("doc.htm"))), after.toLatin1() + "\r\n");
    }

    void busyCursorWhileFilesMove_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("fails");
        QTest::newRow("open") << "open" << false;
        QTest::newRow("failed open") << "open" << true;
        QTest::newRow("save") << "save" << false;
        QTest::newRow("failed save") << "save" << true;
    }
    // The wait cursor shows while a file is read or written, is gone afterwards, and a message
    // about a failure is shown with the normal cursor.
    void busyCursorWhileFilesMove()
    {
        QFETCH(QString, action);
        QFETCH(bool, fails);
        Fixture f;
        bool busyWhileLoading = false;
        // Records whether the busy cursor was up during any change signal.
        connect(f.editor()->mirror(), &DocumentMirror::changed, this,
                [&] { busyWhileLoading = busyWhileLoading || BusyCursor::showing(); });
        if (action == QLatin1String("open")) {
            // The failed open is given a named pipe; the successful one goes through openFile.
            if (fails)
                f.dialogs.fileAnswers.push_back(makeBadFile(f.env, QStringLiteral("named pipe"), QStringLiteral("p.htm")));
            else
                f.openFile(QStringLiteral("page.htm"), "<p>page</p>\r\n");
            if (fails)
                f.editor()->OpenCmd();
            // A refused open never fires changed, so the flag stays false.
            QCOMPARE(busyWhileLoading, !fails);
        } else {
            const QString path = f.openFile(QStringLiteral("page.htm"), "<p>page</p>\r\n");
            // A read-only file makes the save fail.
            if (fails)
                QFile::setPermissions(path, QFile::ReadOwner);
            const int before = BusyCursor::timesShown();
            f.editor()->SaveCmd();
            // The busy cursor shows once per save, whether the save succeeds or fails.
            QCOMPARE(BusyCursor::timesShown(), before + 1);
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(f.dialogs.messages().size(), fails ? 1 : 0);
        // The failure message must have been asked without the busy cursor.
        if (fails)
            QVERIFY(!f.dialogs.asked.last().busyCursor);
    }

    void binaryFileOpens()
    {
        Fixture f;
        QByteArray binary;
        // 7 is odd, so i * 7 % 256 cycles through all 256 byte values, each 16 times in 4096
        // bytes.
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 7 % 256));
        f.openFile(QStringLiteral("bin.dat"), binary);
        QVERIFY(f.editor()->documentOpen());
        // More than 3000 of the 4096 bytes must reach the box.
        QVERIFY(f.box()->length() > 3000);
        // A key and an Undo must then run on this text.
        f.type(QStringLiteral("x"));
        f.editor()->UndoIt();
    }

    void aboutShowsTheAboutBox()
    {
        Fixture f;
        int shown = 0;
        QPoint at;
        // The factory counts its calls; the dialog records where it stands and rejects itself once
        // the event loop runs, so it closes without a user.
        f.switcher.registerWindow(WinAbout, Switcher::Kind::Dialog, [&](Shared &) {
            ++shown;
            auto *d = new QDialog;
            QTimer::singleShot(0, d, [d, &at] { at = d->pos(); d->reject(); });
            return d;
        });
        f.action("ab1")->trigger();
        QCOMPARE(shown, 1);
        QCOMPARE(at, QPoint(90, 129));
    }

    void windowSwitchingCommands()
    {
        Fixture f;
        int calcs = 0;
        f.registerClosingDialog(WinCalculator, [&](Shared &) { ++calcs; });
        // FromWindow is set to an arbitrary 7 so that what each command does to it can be seen.
        f.shared.FromWindow = 7;
        // calc1a leaves FromWindow as it was, while button 21 sets it to WinEditor; both open the
        // calculator, so calcs reaches 2.
        f.action("calc1a")->trigger();
        QCOMPARE(f.shared.FromWindow, WindowCode(7));
        f.clickToolbar(21);
        QCOMPARE(f.shared.FromWindow, WindowCode(WinEditor));
        QCOMPARE(calcs, 2);
        f.action("Ordwright1")->trigger();
        QVERIFY(f.switcher.loaded(WinDesigner));
        QVERIFY(f.switcher.loaded(WinEditor)); // the editor stays loaded behind
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"

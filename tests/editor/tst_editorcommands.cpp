/*
 * These tests drive the editor window's commands. Each test builds a fresh Fixture on FrameFixture
 * and usually opens a document from a file through OpenCmd. It then calls one command and checks
 * the text, the Shared flags, the undo history, the dialogs asked, the messages shown and the
 * files on disk. Scripted dialogs take answers queued in advance and record every question. The
 * browser-set, meta-text, image, mail-link and page-head windows are replaced by dialogs that note
 * the Shared state they saw and close at once. Printing is checked by printing to a PDF and
 * reading it back with pdftotext, and View by a shell script standing in as the browser.
 */
#include "DialogWindows.h"
#include "Dialogs.h"
#include "DocumentEdit.h"
#include "DocumentFile.h"
#include "Editor1.h"
#include "EditorWindows.h"
#include "FrameFixture.h"
#include "MainFrame.h"
#include "ModalDriver.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "Switcher.h"
#include "TestEnv.h"
#include "TextBox.h"
#include "UndoHistory.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Expected texts join lines with CR LF, as the editor's text does. Q builds the double-quoted
// attribute values.
const QString CRLF = QStringLiteral("\r\n");
const QString Q = QStringLiteral("\"");
// These three strings are compared exactly with what dialogs.messages() records.
const QString NoDocument = QStringLiteral("File Open Error No 25|A File needs to be Opened First\r\rBefore Adding Data");
const QString NotSaved = QStringLiteral("Browser Error No 24|The File needs to be Saved\r\rBefore Viewing in Browser");
const QString SaveQuestion = QStringLiteral("Save File No 1|File has not been saved - \r\nSave File ??");

// What a window opened through the switcher found when it opened.
struct Request {
    qint16 code = 0;
    qint16 from = 0;
    bool newPageMode = false;
    QString metaKind;
    QString basePath;
    QString workFolder;
    QString text;
};

struct Fixture : FrameFixture {
    QList<Request> requests;

    Fixture()
    {
        // All windows must be registered before go switches to the editor.
        registerEditorWindows(switcher);
        registerDesignerStandIn();
        // The dialogs the commands open: each notes what it found and closes at once.
        for (qint16 code : {qint16(WinBrowserSet), qint16(WinMetaText), qint16(WinImage), qint16(WinMailLink),
                            qint16(WinPageHead)}) {
            // The lambda reads box() when the dialog opens. text therefore shows what the command
            // left in the editor just before it opened the window.
            registerClosingDialog(code, [this, code](Shared &s) {
                requests << Request{code, s.FromWindow.value_or(0), s.NewPageMode, s.MetaKind, s.BasePath,
                                    s.WorkFolder, box()->text()};
            });
        }
        go(WinEditor, WinDesigner);
    }

    Editor1 *editor() const { return switcher.loadedAs<Editor1>(WinEditor); }
    TextBox *box() const { return editor()->documentText(); }
    QString text() const { return box()->text(); }

    // A document opened from a file, not modified; nothing asked so far.
    QString document(const QString &text, const QString &name = QStringLiteral("doc.htm"))
    {
        // The file is written as Latin-1 plus CR LF, and its path answers OpenCmd's file dialog.
        // For example, "old" is written as old\r\n. Modified and the asked list are then cleared,
        // so checks see only the command under test.
        const QString path = env.file(name);
        writeAll(path, text.toLatin1() + "\r\n");
        dialogs.fileAnswers.push_back(path);
        editor()->OpenCmd();
        shared.Modified = false;
        dialogs.asked.clear();
        return path;
    }
    void select(const QString &part)
    {
        // part must occur in the text, and its first occurrence is selected. If it is absent,
        // indexOf gives -1 as the start.
        box()->setSelStart(int(text().indexOf(part)));
        box()->setSelLength(int(part.size()));
    }
    void caretAt(int pos) { box()->setSelStart(pos); }
    // The slot is called by name. If there is no such invokable slot, QVERIFY fails the test and
    // returns from run only.
    void run(const char *slot) { QVERIFY(QMetaObject::invokeMethod(editor(), slot)); }
    QAction *toolbar(const QString &key) const
    {
        // Actions are matched on their "key" property. The result is nullptr if no action has that
        // key.
        for (QAction *a : editor()->Toolbar1->actions()) {
            if (a->property("key").toString() == key)
                return a;
        }
        return nullptr;
    }
    // Moves the focus away from the document, so that a command giving it back shows.
    void focusElsewhere()
    {
        // The strong focus policy lets setFocus move the focus to the tab widget. documentFocused
        // then shows whether the command gave it back to Text1.
        QApplication::setActiveWindow(frame);
        editor()->SSTab1->setFocusPolicy(Qt::StrongFocus);
        editor()->SSTab1->setFocus();
    }
    // The editor's printer writes a PDF file; returns its path.
    QString printToPdf()
    {
        // The PDF is written only if something is actually printed. printNothing relies on that by
        // checking that the file does not exist.
        const QString pdf = env.file(QStringLiteral("out.pdf"));
        editor()->printer().setOutputFormat(QPrinter::PdfFormat);
        editor()->printer().setOutputFileName(pdf);
        return pdf;
    }
    bool documentFocused() const { return editor()->Text1->hasFocus(); }
    int undoIdx() const { return editor()->history().UndoIdx(); }
    // Template with the real page dialog in place of the stand-in: a title and the base
    // folder are filled in and OK is clicked. Returns the name of the dialog that came up.
    QString templateOk(const QString &title, const QString &baseFolder)
    {
        registerEditorDialogs(switcher);
        ModalDriver modal;
        return modal.drive(
            [&](QWidget *w) {
                auto *titleBox = w->findChild<QLineEdit *>(QStringLiteral("Text2"));
                auto *baseBox = w->findChild<QLineEdit *>(QStringLiteral("Text3"));
                auto *ok = w->findChild<QPushButton *>(QStringLiteral("ok"));
                if (!titleBox || !baseBox || !ok)
                    return;
                titleBox->setText(title);
                baseBox->setText(baseFolder);
                QTest::mouseClick(ok, Qt::LeftButton);
            },
            [this] { editor()->Command31_Click(); });
    }
    // The window codes are listed in the order the dialogs opened.
    QList<qint16> codes() const
    {
        QList<qint16> out;
        for (const Request &r : requests)
            out << r.code;
        return out;
    }
};

// The default face and size, Times New Roman at 10, match the values the font dialog is always
// shown with.
FontChoice font(bool bold, bool italic, bool underline, bool strikeout, const QColor &colour,
                const QString &face = QStringLiteral("Times New Roman"), double size = 10)
{
    FontChoice c;
    c.face = face;
    c.size = size;
    c.bold = bold;
    c.italic = italic;
    c.underline = underline;
    c.strikeout = strikeout;
    c.color = colour;
    return c;
}

// The text pdftotext reads from a PDF file.
QString pdfText(const QString &pdf)
{
    QProcess p;
    // -layout keeps each line of the page on one output line, and "-" sends the text to standard
    // output. After 20 seconds a marker string is returned, and it cannot match any expected text.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The moc include at the end of the file is needed because this Q_OBJECT class is declared in a
// .cpp file.
class TestEditorCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // ---- Message 25 ----

    void commandsNeedADocument_data()
    {
        QTest::addColumn<QString>("slot");
        // Each of these commands, run with no document open, must only show message 25.
        for (const char *s : {"Command30_Click", "Command1_Click", "files1_Click", "fmend_Click", "pgedesc_Click",
                              "key1x_Click", "email1_Click", "Command19_Click", "t7_Click", "Command15_Click"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void commandsNeedADocument()
    {
        QFETCH(QString, slot);
        Fixture f;
        f.run(slot.toLatin1().constData());
        QCOMPARE(f.dialogs.messages(), QStringList{NoDocument});
        // The single asked entry is the message itself, so no other dialog was opened.
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY(f.requests.isEmpty());
        QVERIFY(!f.editor()->documentOpen());
        QVERIFY(f.text().isEmpty());
    }

    // ---- Font Wizard ----

    void fontWizard_data()
    {
        QTest::addColumn<FontChoice>("choice");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        // The editor writes two blanks after font, and quotes every value.
        const QString preset = QStringLiteral("<font  face=") + Q + "Times New Roman" + Q + " Size=" + Q + "10" + Q
                               + " Color=" + Q + "#000000" + Q + ">";
        QTest::newRow("preset and black at the caret")
            << font(false, false, false, false, Qt::black) << "" << "one " + preset + "</font>two";
        // The nesting is b outside font, then strike, i and u, and the size keeps its fraction:
        // 10.5 is written as 10.5.
        QTest::newRow("all four effects around a selection")
            << font(true, true, true, true, QColor(0x87, 0x1F, 0x78), QStringLiteral("Arial"), 10.5) << "WORD"
            << QStringLiteral("one <b><font  face=") + Q + "Arial" + Q + " Size=" + Q + "10.5" + Q + " Color=" + Q
                   + "#871F78" + Q + "><strike><i><u>WORD</u></i></strike></font></b>two";
        // The selected text is wrapped as it stands: its quote and tag are not escaped.
        QTest::newRow("italic only, markup kept")
            << font(false, true, false, false, Qt::red) << "a\"<b>"
            << QStringLiteral("one <font  face=") + Q + "Times New Roman" + Q + " Size=" + Q + "10" + Q + " Color=" + Q
                   + "#FF0000" + Q + "><i>a\"<b></i></font>two";
    }
    void fontWizard()
    {
        QFETCH(FontChoice, choice);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Fixture f;
        f.document(QStringLiteral("one ") + selected + QStringLiteral("two"));
        // Position 4 is just after "one ", so the tags with nothing between them go there.
        if (selected.isEmpty())
            f.caretAt(4);
        else
            f.select(selected);
        f.dialogs.fontAnswers << choice;
        const int before = f.undoIdx();
        f.focusElsewhere();
        f.editor()->Command30_Click();
        QCOMPARE(f.text(), expected);
        QVERIFY(f.shared.Modified);
        QCOMPARE(f.undoIdx(), before + 1); // the change itself is the history's entry
        QVERIFY(!f.editor()->Dialog1.CancelError);
        // The flags value is compared as a whole number. A selection does not change it.
        QCOMPARE(f.editor()->Dialog1.flags, 257);
        QVERIFY(f.documentFocused());
        QCOMPARE(f.dialogs.count(QStringLiteral("font")), 1);
        QCOMPARE(f.dialogs.asked.last().font.face, QStringLiteral("Times New Roman"));
        // The dialog opens on Times New Roman 10 whatever face and size were last chosen.
        QCOMPARE(f.dialogs.asked.last().font.size, 10.0);
    }

    // Face and size start from Times New Roman 10 every time; the effects and the colour as
    // the last use left them. A cancel inserts nothing and keeps them.
    void fontWizardKeepsEffectsBetweenUses()
    {
        Fixture f;
        f.document(QStringLiteral("text"));
        f.dialogs.fontAnswers << font(true, false, true, false, Qt::blue, QStringLiteral("Arial"), 14);
        f.editor()->Command30_Click();
        const QString afterFirst = f.text();
        // Modified is cleared so that the cancelled second use can be seen to leave it unset.
        f.shared.Modified = false;

        f.focusElsewhere();
        // std::nullopt is the cancelled answer.
        f.dialogs.fontAnswers << std::nullopt;
        f.editor()->Command30_Click();
        FontChoice shown = f.dialogs.asked.last().font;
        QCOMPARE(shown.face, QStringLiteral("Times New Roman"));
        QCOMPARE(shown.size, 10.0);
        QVERIFY(shown.bold && !shown.italic && shown.underline && !shown.strikeout);
        QCOMPARE(shown.color, QColor(Qt::blue));
        QCOMPARE(f.text(), afterFirst);
        QVERIFY(!f.shared.Modified);
        QVERIFY(!f.editor()->Dialog1.CancelError);
        QVERIFY(f.documentFocused());

        // A cancel after the font dialog is still just "nothing chosen" for the open dialog.
        f.editor()->Command1_Click();
        QCOMPARE(f.text(), afterFirst);
        f.editor()->Command30_Click();
        shown = f.dialogs.asked.last().font;
        // Bold and underline from the first use are still the starting effects after the other
        // dialog.
        QVERIFY(shown.bold && shown.underline);
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // ---- Hyperlink ----

    void hyperlink_data()
    {
        QTest::addColumn<QString>("target");   // relative to the test folder
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        // The link is made relative to the current folder, which the test sets to site. For
        // example, site/pages/next.htm becomes pages/next.htm.
        QTest::newRow("around a selection") << "site/pages/next.htm" << "here"
                                            << "go <a href=\"pages/next.htm\">here</a> now";
        // With no selection, an empty a element goes in at the caret, before "here".
        QTest::newRow("empty link at the caret") << "site/index.html" << ""
                                                 << "go <a href=\"index.html\"></a>here now";
        // A target outside site gets a ../ prefix, and its blank is kept as a blank.
        QTest::newRow("up a folder") << "other/a b.htm" << "here" << "go <a href=\"../other/a b.htm\">here</a> now";
    }
    void hyperlink()
    {
        QFETCH(QString, target);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Fixture f;
        f.document(QStringLiteral("go here now"));
        const QString site = f.env.file(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(site));
        // The file dialog is expected to start in the current folder, and BasePath is set from it
        // with a trailing separator.
        QDir::setCurrent(site);
        if (selected.isEmpty())
            f.caretAt(3);
        else
            f.select(selected);
        const QString before = f.text();
        f.dialogs.fileAnswers.push_back(f.env.file(target));
        f.focusElsewhere();
        f.editor()->files1_Click();
        QCOMPARE(f.text(), expected);
        const ScriptedDialogs::Asked &asked = f.dialogs.asked.last();
        QCOMPARE(asked.kind, QStringLiteral("open"));
        QCOMPARE(asked.filter, QStringLiteral("Webfiles (*.htm;html)|*.htm;*.html"));
        QCOMPARE(asked.startFolder, site);
        QCOMPARE(f.shared.BasePath, site + Platform::separator());
        QCOMPARE(Platform::currentFolder(), site);
        // The text before the link is the entry before the last one.
        UndoHistory &h = f.editor()->history();
        // The history slot one below UndoIdx holds the text from before the link, in document
        // form.
        QCOMPARE(h.slot(h.UndoIdx() - 1).toString(), TextBox::toDocument(before));
        QVERIFY(f.documentFocused());
    }

    void hyperlinkInsertsNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << "";
        // A name with no folder part yields no relative link, so nothing is inserted, just as for
        // a cancel.
        QTest::newRow("no relative path") << "page.htm";
    }
    void hyperlinkInsertsNothing()
    {
        QFETCH(QString, answer);
        Fixture f;
        f.document(QStringLiteral("go here now"));
        f.select(QStringLiteral("here"));
        const int before = f.undoIdx();
        f.dialogs.fileAnswers.push_back(answer);
        f.focusElsewhere();
        f.editor()->Command1_Click();
        QCOMPARE(f.text(), QStringLiteral("go here now"));
        // An unchanged undo index shows that no history entry was added.
        QCOMPARE(f.undoIdx(), before);
        QVERIFY(!f.shared.Modified);
        QVERIFY(f.documentFocused());
    }

    // ---- Form End ----

    void formEnd_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        // With the caret at the end of "<p>x", the closing tags are added after x. The result is
        // "<p>x", CR LF, "</body>", CR LF, "</html>".
        QTest::newRow("nothing selected") << "" << "<p>x" + CRLF + "</body>" + CRLF + "</html>";
        // With x selected, a line break goes before the selection and the closing tags after it.
        QTest::newRow("selection") << "x" << "<p>" + CRLF + "x</body>" + CRLF + "</html>";
    }
    void formEnd()
    {
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        Fixture f;
        f.document(QStringLiteral("<p>x"));
        if (selected.isEmpty())
            f.caretAt(4);
        else
            f.select(selected);
        f.editor()->fmend_Click();
        QCOMPARE(f.text(), expected);
        QVERIFY(f.shared.Modified);
        // Form End shows no dialog and no message.
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    // ---- Printing ----

    void printerSetup_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<bool>("answer");
        QTest::newRow("no document, cancelled") << false << false;
        QTest::newRow("document, set up") << true << true;
        QTest::newRow("document, cancelled") << true << false;
    }
    // Printer setup runs even with no document and shows no message. Focus returns to the document
    // only when one is open.
    void printerSetup()
    {
        QFETCH(bool, withDocument);
        QFETCH(bool, answer);
        Fixture f;
        if (withDocument)
            f.document(QStringLiteral("text"));
        f.dialogs.printAnswers.push_back(answer);
        f.focusElsewhere();
        f.editor()->print0_Click();
        QCOMPARE(f.dialogs.count(QStringLiteral("printerSetup")), 1);
        QCOMPARE(f.dialogs.messages(), QStringList());
        QCOMPARE(f.editor()->Dialog1.flags, 64);
        QCOMPARE(f.documentFocused(), withDocument);
        QCOMPARE(f.text(), withDocument ? QStringLiteral("text") : QString());
    }

    void print_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("selectionOnly"); // what the user picked in the dialog
        QTest::addColumn<QStringList>("printed"); // the printout's lines, and nothing else
        QTest::newRow("whole text") << "" << false << QStringList{"alpha line", "beta line", "gamma line"};
        QTest::newRow("selection picked") << "beta line" << true << QStringList{"beta line"};
        // Row 3 expects the selection alone to be printed even though the dialog answers with
        // everything.
        QTest::newRow("selection, all picked") << "beta line\r\ngamma" << false << QStringList{"beta line", "gamma"};
    }
    void print()
    {
        QFETCH(QString, selected);
        QFETCH(bool, selectionOnly);
        QFETCH(QStringList, printed);
        // The test is skipped, not failed, where pdftotext cannot be found.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Fixture f;
        f.document(QStringLiteral("alpha line\r\nbeta line\r\ngamma line"));
        if (!selected.isEmpty())
            f.select(selected);
        const QString pdf = f.printToPdf();
        f.dialogs.printAnswers.push_back(true);
        f.dialogs.printSelectionOnly = selectionOnly;
        f.editor()->Toolbar1_ButtonClick(f.toolbar(QStringLiteral("Print1b")));
        QCOMPARE(f.dialogs.count(QStringLiteral("print")), 1);
        // hasSelection records whether the print dialog was told that a selection exists.
        QCOMPARE(f.dialogs.asked.last().hasSelection, !selected.isEmpty());
        // The flags differ only by whether a selection exists: 264 without one and 265 with one.
        QCOMPARE(f.editor()->Dialog1.flags, selected.isEmpty() ? 264 : 265);
        QVERIFY(!f.editor()->Dialog1.CancelError);
        QVERIFY(QFile::exists(pdf));
        // The text alone: no page number nor anything else of the printing's own.
        QStringList got;
        // pdftotext pads and spaces lines, so each line is trimmed and blank lines are dropped
        // before comparing.
        for (const QString &line : pdfText(pdf).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                got << line.trimmed();
        }
        QCOMPARE(got, printed);
        QCOMPARE(f.text(), QStringLiteral("alpha line\r\nbeta line\r\ngamma line"));
        QVERIFY(!f.shared.Modified);
    }

    void printNothing_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty document: no dialog") << true;
        QTest::newRow("cancelled") << false;
    }
    void printNothing()
    {
        QFETCH(bool, empty);
        Fixture f;
        // An empty document shows no print dialog at all. A cancelled dialog is asked exactly
        // once. Neither case writes the PDF.
        f.document(empty ? QString() : QStringLiteral("some text"));
        const QString pdf = f.printToPdf();
        f.dialogs.printAnswers.push_back(false);
        f.focusElsewhere();
        f.editor()->print1_Click();
        QCOMPARE(f.dialogs.count(QStringLiteral("print")), empty ? 0 : 1);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!f.editor()->Dialog1.CancelError);
        QCOMPARE(f.documentFocused(), !empty);
        // Cancel in another dialog afterwards still means nothing was chosen.
        f.editor()->Command1_Click();
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // ---- View in browser ----

    void viewNeedsASavedDocument()
    {
        Fixture f;
        QAction *view = f.toolbar(QStringLiteral("Openbrowse1"));
        // No document at all.
        view->trigger();
        QCOMPARE(f.dialogs.messages(), QStringList{NotSaved});
        // Untitled.
        f.dialogs.folderAnswers.push_back(f.env.path());
        f.editor()->NewCmd();
        // Typing marks the untitled document modified, and View still refuses it.
        QTest::keyClicks(f.editor()->Text1, QStringLiteral("x"));
        view->trigger();
        QCOMPARE(f.dialogs.messages().size(), 2);
        // Just opened: still marked modified.
        const QString path = f.env.file(QStringLiteral("page.htm"));
        writeAll(path, "<p>\r\n");
        // AnswerNo answers the save question OpenCmd asks because the untitled text was changed.
        // That question is the third message and NotSaved is the fourth.
        f.dialogs.messageAnswers.push_back(AnswerNo);
        f.dialogs.fileAnswers.push_back(path);
        f.editor()->OpenCmd();
        QVERIFY(f.shared.Modified);
        view->trigger();
        QCOMPARE(f.dialogs.messages().size(), 4);
        QCOMPARE(f.dialogs.messages().last(), NotSaved);
        QVERIFY(f.requests.isEmpty());
        // A refused View neither opens a window nor sets BrowseFile.
        QVERIFY(f.shared.BrowseFile.isEmpty());
    }

    void viewWithoutBrowserOpensTheBrowserDialog()
    {
        Fixture f;
        const QString path = f.document(QStringLiteral("<p>"));
        QVERIFY(QDir().mkpath(f.env.file(QStringLiteral("elsewhere"))));
        // The current folder is moved away so that workFolder can be seen to come from the program
        // folder, not the current one.
        QDir::setCurrent(f.env.file(QStringLiteral("elsewhere")));
        f.toolbar(QStringLiteral("Openbrowse1"))->trigger();
        QCOMPARE(f.codes(), QList<qint16>{WinBrowserSet});
        QCOMPARE(f.requests.first().from, qint16(WinEditor));
        QCOMPARE(f.requests.first().workFolder, Platform::programFolder());
        QCOMPARE(Platform::programFolder(), f.env.path());
        QCOMPARE(f.shared.BrowseFile, path);
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // The browser gets the document's path as one argument, blanks and all.
    void viewStartsTheBrowser()
    {
        Fixture f;
        const QString path = f.document(QStringLiteral("<p>"), QStringLiteral("my page's.htm"));
        const QString got = f.env.file(QStringLiteral("args.txt"));
        const QString script = f.env.file(QStringLiteral("browser.sh"));
        // The script writes the argument count and its first argument to a .part file and then
        // renames it. The result file therefore appears complete or not at all.
        writeAll(script, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.part'\nmv '%1.part' '%1'\n")
                             .arg(got)
                             .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        f.shared.DefaultBrowser = script;
        f.toolbar(QStringLiteral("Openbrowse1"))->trigger();
        // The browser runs as its own process, so the check polls for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(got), 10000);
        // "1|" followed by the full path shows that the name with a blank and an apostrophe
        // reached the browser as one argument.
        QCOMPARE(QString::fromUtf8(readAll(got)), QStringLiteral("1|") + path);
        QVERIFY(f.requests.isEmpty());
        QCOMPARE(f.dialogs.messages(), QStringList());
    }

    // ---- The dialog openers ----

    void templateAsksToSave_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("textInDialog");
        QTest::addColumn<bool>("written");
        // Answer 0 queues nothing: an unmodified document is not asked about and opens with its
        // text.
        QTest::newRow("not modified") << false << 0 << true << "old" << false;
        QTest::newRow("Cancel") << true << int(AnswerCancel) << false << "" << false;
        // No opens the dialog with the text emptied. Yes saves "old" first and then opens with it
        // still there.
        QTest::newRow("No") << true << int(AnswerNo) << true << "" << false;
        QTest::newRow("Yes") << true << int(AnswerYes) << true << "old" << true;
    }
    void templateAsksToSave()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(QString, textInDialog);
        QFETCH(bool, written);
        Fixture f;
        f.document(QStringLiteral("old"));
        f.shared.Modified = modified;
        const QString saved = f.env.file(QStringLiteral("saved.htm"));
        if (answer) {
            f.dialogs.messageAnswers.push_back(answer);
            f.dialogs.fileAnswers.push_back(saved);
        }
        // NewPageMode starts false, and the opened dialog must see it true, so Command31_Click
        // sets it.
        f.shared.NewPageMode = false;
        f.editor()->Command31_Click();
        QCOMPARE(f.dialogs.messages(), modified ? QStringList{SaveQuestion} : QStringList());
        QCOMPARE(f.codes(), opened ? QList<qint16>{WinPageHead} : QList<qint16>());
        if (opened) {
            QCOMPARE(f.requests.first().text, textInDialog);
            QVERIFY(f.requests.first().newPageMode);
            QCOMPARE(f.requests.first().from, qint16(WinEditor));
        }
        if (answer == AnswerCancel)
            QCOMPARE(f.text(), QStringLiteral("old"));
        // The stand-in was cancelled: the text stays as it was when it opened.
        if (opened)
            QCOMPARE(f.text(), textInDialog);
        if (answer == AnswerNo)
            QVERIFY(f.shared.Modified); // emptying the text is a change
        QCOMPARE(QFile::exists(saved), written);
        if (written) {
            QCOMPARE(readAll(saved), QByteArray("old\r\n"));
            // Entry 0 is the save question, so entry 1 is the save dialog with the web filter.
            QCOMPARE(f.dialogs.asked.at(1).filter, DocumentFile::WebFilter);
        }
    }

    // ---- Template through the real page dialog ----

    // Template's page is a new document: it belongs to no file, so Save asks for a name and
    // writes it as a new document is written (CR LF, the default encoding), whatever the
    // file open before was.
    void templateLeavesAnUntitledDocument_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The byte rows cover a windows-1252 file, UTF-8, LF breaks and no final break. None of
        // them may change how the new page is written.
        QTest::newRow("windows-1252 file") << QByteArray("caf\xe9 order\r\n");
        QTest::newRow("utf-8 file") << QByteArray("caf\xc3\xa9 \xe2\x82\xac order\r\n");
        QTest::newRow("file with LF breaks") << QByteArray("one\ntwo\n");
        QTest::newRow("file without a final line break") << QByteArray("last line");
    }
    void templateLeavesAnUntitledDocument()
    {
        QFETCH(QByteArray, before);
        Fixture f;
        const QString order = f.env.file(QStringLiteral("order.htm"));
        writeAll(order, before);
        f.dialogs.fileAnswers.push_back(order);
        f.editor()->OpenCmd();
        f.shared.Modified = false;
        f.dialogs.asked.clear();

        // Café is a title outside ASCII. The saved page below holds é as the single byte 0xE9.
        QCOMPARE(f.templateOk(QStringLiteral("Caf\u00e9"), f.env.path()), QStringLiteral("BodyFrm"));
        QVERIFY(f.shared.DocFileName.isEmpty());
        QVERIFY(f.shared.Modified);
        QVERIFY(f.editor()->documentOpen());
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - path = ") + f.env.path());

        const QString fresh = f.env.file(QStringLiteral("fresh.htm"));
        f.dialogs.fileAnswers.push_back(fresh);
        f.editor()->save1_Click();
        QCOMPARE(f.dialogs.count(QStringLiteral("save")), 1);
        // The save dialog offers no file name, because the template's page belongs to no file.
        QCOMPARE(f.dialogs.asked.last().fileName, QString());
        QCOMPARE(f.dialogs.asked.last().filter, DocumentFile::WebAndTextFilter);
        // The file that was open before the template is left byte for byte as it was.
        QCOMPARE(readAll(order), before);
        const QByteArray page = "<html><head>\r\n<title>Caf\xe9</title>\r\n"
                                "<meta name=\"description\" content=\"No Description ?\">\r\n"
                                "<meta name=\"keywords\" content=\"No Keywords ?\">\r\n"
                                "</head>\r\n<body >\r\n\r\n\r\n</body></html> \r\n";
        QCOMPARE(readAll(fresh), page);
        QCOMPARE(f.shared.DocFileName, fresh);
        QVERIFY(!f.shared.Modified);
    }

    // The new page is one change of the text: one entry in the history, and one Undo gives
    // back the text that was there before.
    void templateIsOneUndoEntry()
    {
        Fixture f;
        f.document(QStringLiteral("old text"));
        const int before = f.undoIdx();
        QCOMPARE(f.templateOk(QString(), f.env.path()), QStringLiteral("BodyFrm"));
        // An empty title gives the page the title Blank Template.
        QVERIFY(f.text().startsWith(QStringLiteral("<html><head>\r\n<title>Blank Template</title>")));
        QCOMPARE(f.undoIdx(), before + 1);
        // The history's current entry, converted back from document form, equals the editor text.
        QCOMPARE(TextBox::fromDocument(f.editor()->history().current().toString()), f.text());
        f.editor()->UndoIt();
        QCOMPARE(f.text(), QStringLiteral("old text"));
        QCOMPARE(f.undoIdx(), before);
    }

    void dialogOpeners_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("metaKind");
        QTest::addColumn<bool>("newPageMode");
        // Head/Body opens without a document and without asking to save the modified text, and it
        // leaves NewPageMode false. The other openers keep it true.
        QTest::newRow("Head/Body, modified, no document") << "color1_Click" << false << int(WinPageHead) << "" << false;
        QTest::newRow("Head/Body, modified") << "color1_Click" << true << int(WinPageHead) << "" << false;
        QTest::newRow("Page Description") << "pgedesc_Click" << true << int(WinMetaText) << "description" << true;
        QTest::newRow("Keywords") << "key1x_Click" << true << int(WinMetaText) << "keyword" << true;
        QTest::newRow("Mail link menu") << "email1_Click" << true << int(WinMailLink) << "" << true;
        QTest::newRow("Mail link button") << "Command19_Click" << true << int(WinMailLink) << "" << true;
        QTest::newRow("Image menu") << "t7_Click" << true << int(WinImage) << "" << true;
        QTest::newRow("Image button") << "Command15_Click" << true << int(WinImage) << "" << true;
    }
    void dialogOpeners()
    {
        QFETCH(QString, slot);
        QFETCH(bool, withDocument);
        QFETCH(int, code);
        QFETCH(QString, metaKind);
        QFETCH(bool, newPageMode);
        Fixture f;
        if (withDocument)
            f.document(QStringLiteral("text"));
        f.shared.Modified = true;
        f.shared.NewPageMode = true;
        // The sentinel shows which openers rewrite BasePath and WorkFolder: only the image dialog
        // sets both to the current folder.
        f.shared.BasePath = f.shared.WorkFolder = QStringLiteral("unchanged");
        const QString here = Platform::currentFolder();
        f.run(slot.toLatin1().constData());
        QCOMPARE(f.dialogs.asked.size(), 0); // no save question, no message
        QCOMPARE(f.codes(), QList<qint16>{qint16(code)});
        const Request &r = f.requests.first();
        QCOMPARE(r.from, qint16(WinEditor));
        QCOMPARE(r.newPageMode, newPageMode);
        if (!metaKind.isEmpty())
            QCOMPARE(r.metaKind, metaKind);
        const bool image = code == WinImage;
        QCOMPARE(r.basePath, image ? here : QStringLiteral("unchanged"));
        QCOMPARE(r.workFolder, image ? here : QStringLiteral("unchanged"));
        QCOMPARE(f.text(), withDocument ? QStringLiteral("text") : QString());
    }

    // ---- Close File and Exit ----

    void closeFile_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("onDisk");
        // In the not-modified row " edited" is typed, but Modified is forced false, so the file
        // closes unasked and the disk keeps "saved".
        QTest::newRow("not modified") << false << 0 << true << QByteArray("saved\r\n");
        QTest::newRow("Cancel") << true << int(AnswerCancel) << false << QByteArray("saved\r\n");
        QTest::newRow("No") << true << int(AnswerNo) << true << QByteArray("saved\r\n");
        // Yes saves the edited text under the queued path before closing.
        QTest::newRow("Yes") << true << int(AnswerYes) << true << QByteArray("saved edited\r\n");
    }
    void closeFile()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, onDisk);
        Fixture f;
        const QString path = f.document(QStringLiteral("saved"));
        f.caretAt(5);
        QTest::keyClicks(f.editor()->Text1, QStringLiteral(" edited"));
        f.shared.Modified = modified;
        if (answer) {
            f.dialogs.messageAnswers.push_back(answer);
            f.dialogs.fileAnswers.push_back(path);
        }
        const QString titleBefore = f.frame->windowTitle();
        f.editor()->closefile_Click();
        QCOMPARE(f.dialogs.messages(), modified ? QStringList{SaveQuestion} : QStringList());
        QCOMPARE(readAll(path), onDisk);
        // Cancel leaves the document, its text, its file name, Modified and the title all
        // untouched.
        if (!closed) {
            QVERIFY(f.editor()->documentOpen());
            QCOMPARE(f.text(), QStringLiteral("saved edited"));
            QVERIFY(f.shared.Modified);
            QCOMPARE(f.shared.DocFileName, path);
            QCOMPARE(f.frame->windowTitle(), titleBefore);
            return;
        }
        QVERIFY(!f.editor()->documentOpen());
        QVERIFY(f.text().isEmpty());
        QVERIFY(f.shared.DocFileName.isEmpty());
        QVERIFY(!f.shared.Modified);
        QCOMPARE(f.frame->windowTitle(), QStringLiteral("Quillmarks Bindery - Scrivlet - Path = ")
                                             + Platform::currentFolder() + QStringLiteral(" {No File Currently Open}"));
        // Toolbar buttons 13 and 14 are disabled once no file is open.
        QVERIFY(!f.editor()->toolbarButton(13)->isEnabled());
        QVERIFY(!f.editor()->toolbarButton(14)->isEnabled());
        // The history is kept: the closed text is still one step back.
        UndoHistory &h = f.editor()->history();
        // Closing leaves the history in place, so the closed text is still one undo step back.
        QCOMPARE(h.slot(h.UndoIdx() - 1).toString(), QStringLiteral("saved edited"));
        // With no document the commands that need one say so.
        f.editor()->Command2_Click();
        QCOMPARE(f.dialogs.messages().last(), NoDocument);
    }

    void exit_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("not modified") << false << 0 << true << QByteArray("saved\r\n");
        QTest::newRow("Cancel") << true << int(AnswerCancel) << false << QByteArray("saved\r\n");
        QTest::newRow("No") << true << int(AnswerNo) << true << QByteArray("saved\r\n");
        // Yes saves "saved!" before the program ends.
        QTest::newRow("Yes") << true << int(AnswerYes) << true << QByteArray("saved!\r\n");
    }
    void exit()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, ended);
        QFETCH(QByteArray, onDisk);
        Fixture f;
        const QString path = f.document(QStringLiteral("saved"));
        f.caretAt(5);
        QTest::keyClicks(f.editor()->Text1, QStringLiteral("!"));
        f.shared.Modified = modified;
        if (answer) {
            f.dialogs.messageAnswers.push_back(answer);
            f.dialogs.fileAnswers.push_back(path);
        }
        f.editor()->Exit1_Click();
        // ended must be 1 when Exit goes ahead and 0 after Cancel.
        QCOMPARE(f.ended, ended ? 1 : 0);
        QCOMPARE(f.dialogs.messages(), modified ? QStringList{SaveQuestion} : QStringList());
        QCOMPARE(readAll(path), onDisk);
        // In every row the text and the open document are still there after Exit1_Click.
        QCOMPARE(f.text(), QStringLiteral("saved!"));
        QVERIFY(f.editor()->documentOpen());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn. Each _data slot feeds its
// rows to the test of the same name.
QTEST_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"

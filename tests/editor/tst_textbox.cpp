/*
 * Tests for TextBox and the pieces around it: the conversion between the box's CR LF text and the
 * document's characters, caret positions that count CR LF as two, line breaks and separators in
 * DocumentEdit, the DocumentMirror that follows the document, and the switch to wrapping anywhere
 * when a paragraph holds a long run without a break. Every slot builds its own widget and box, so
 * between slots only the process setup and the clipboard are shared. The layout tests use a
 * LayoutProbe to check that no long run was laid out at word boundaries, even for one paint.
 */
#include "DocumentEdit.h"
#include "DocumentMirror.h"
#include "LayoutProbe.h"
#include "LongRunLayout.h"
#include "TestEnv.h"
#include "TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The run length from which the box wraps anywhere; the rows below build texts just under it, at
// it and well past it.
constexpr int Limit = LongRunLayout::AnywhereFrom;

// Letters without a break opportunity, as in a picture's base64.
QString run(int length)
{
    // For example, run(23) repeats "abcdefghij" three times (30 letters) and keeps 23,
    // "abcdefghijabcdefghijabc", which holds no break, so the whole result is one run.
    return QStringLiteral("abcdefghij").repeated(length / 10 + 1).left(length);
}

bool wrapsAnywhere(const QPlainTextEdit &edit)
{
    // Reads the widget's wrap mode, which these tests expect the box to set to WrapAnywhere when a
    // long run is present.
    return edit.wordWrapMode() == QTextOption::WrapAnywhere;
}

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // A lone CR, a lone LF and a paragraph separator each become CR LF, while the line separator
    // and the no-break space stay as they are; "cr cr lf" shows that a CR followed by CR LF counts
    // as two breaks.
    void conversions_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("crlf");
        QTest::newRow("crlf") << "a\r\nb" << "a\r\nb";
        QTest::newRow("cr") << "a\rb" << "a\r\nb";
        QTest::newRow("lf") << "a\nb" << "a\r\nb";
        QTest::newRow("line separator kept") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a\r\nb";
        QTest::newRow("cr cr lf") << "a\r\r\nb" << "a\r\n\r\nb";
        QTest::newRow("ends") << "\r\nx\r\n" << "\r\nx\r\n";
        QTest::newRow("nbsp kept") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
    }
    void conversions()
    {
        QFETCH(QString, in);
        QFETCH(QString, crlf);
        QPlainTextEdit edit;
        TextBox box(&edit);
        box.setText(in);
        QCOMPARE(box.text(), crlf);
        QCOMPARE(box.length(), crlf.size());
        // The static conversions, applied as a round trip, must give the same text as the box
        // does.
        QCOMPARE(TextBox::fromDocument(TextBox::toDocument(in)), crlf);
    }

    void positionsCountCrLfAsTwo()
    {
        QPlainTextEdit edit;
        TextBox box(&edit);
        box.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        // In "ab\r\ncd\r\n\r\nef" position 4 is 'c', and six characters cover cd CR LF CR LF. The
        // replacement "X\r\nY" is four characters long, so the caret ends at 4 + 4 = 8.
        box.setSelStart(4);
        box.setSelLength(6);
        QCOMPARE(box.selStart(), 4);
        QCOMPARE(box.selText(), QStringLiteral("cd\r\n\r\n"));
        box.replaceSelection(QStringLiteral("X\r\nY"));
        QCOMPARE(box.text(), QStringLiteral("ab\r\nX\r\nYef"));
        QCOMPARE(box.selStart(), 8);
        QCOMPARE(box.selLength(), 0);
        // Inside a CR LF pair the position stays at the end of the line.
        box.setSelStart(3);
        // Position 3 falls between the CR and the LF, so the caret moves back to 2, at the end of
        // "ab".
        QCOMPARE(box.selStart(), 2);
        box.setSelStart(1000);
        // A position past the end is clamped to the length.
        QCOMPARE(box.selStart(), int(box.length()));
    }

    // Shift+Return is a line break like Return; a line separator is a character of the text,
    // so that one read from a file is written back as it was.
    void documentEditLineBreaks()
    {
        DocumentEdit edit;
        TextBox box(&edit);
        box.setText(QStringLiteral("ab"));
        box.setSelStart(1);
        QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(box.text(), QStringLiteral("a\r\nb"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1\u20282\n3"));
        edit.paste();
        QCOMPARE(box.text(), QStringLiteral("a\r\n1\u20282\r\n3b"));
        QCOMPARE(box.length(), box.text().size());
        QCOMPARE(edit.document()->blockCount(), 3);
        box.setText(QStringLiteral("x\u2028y\r\nz"));
        QCOMPARE(box.text(), QStringLiteral("x\u2028y\r\nz"));
        // x and the line separator take one position each, so position 2 is 'y' and four positions
        // cover y CR LF z.
        box.setSelStart(2);
        box.setSelLength(4);
        QCOMPARE(box.selText(), QStringLiteral("y\r\nz"));
    }

    // The mirror agrees with the document after every kind of change.
    void mirrorFollowsTheDocument()
    {
        QPlainTextEdit edit;
        TextBox box(&edit);
        DocumentMirror mirror(edit.document());
        int changes = 0;
        connect(&mirror, &DocumentMirror::changed, this, [&] { ++changes; });
        // The fixed seed makes the 400 random steps the same on every run.
        QRandomGenerator rng(3);
        box.setText(QStringLiteral("start\r\ntext"));
        // One setText gives exactly one change signal.
        QCOMPARE(changes, 1);
        for (int step = 0; step < 400; ++step) {
            const int len = int(box.length());
            const int op = rng.bounded(5);
            if (op == 0) {
                box.setText(QString(rng.bounded(50), QLatin1Char('q')) + QStringLiteral("\r\nz"));
            } else if (op == 1) {
                // This changes the document from the mirror's side, with a paragraph separator
                // that the box must read back as CR LF.
                mirror.setWholeText(DocText(QStringLiteral("w\u2029") + QString(rng.bounded(30), QLatin1Char('w'))));
            } else {
                // The range goes up to len, so the caret can also land at the very end.
                box.setSelStart(rng.bounded(len + 1));
                box.setSelLength(rng.bounded(6));
                const QString ins[] = {QString(), QStringLiteral("x"), QStringLiteral("\r\n"), QStringLiteral("a\r\nb\u00a0c"),
                                       QStringLiteral("l\u2028s")};
                box.replaceSelection(ins[rng.bounded(5)]);
            }
            // After every step, the mirror's text in CR LF form must match what the box reads.
            QCOMPARE(TextBox::fromDocument(mirror.text().toString()), box.text());
        }
        // Some steps leave the text as it was, for example an empty insert over an empty
        // selection, so fewer than 400 signals are expected.
        QVERIFY(changes > 300);
        // Putting back the same characters is no change.
        const int before = changes;
        box.setSelStart(0);
        box.setSelLength(1);
        box.replaceSelection(box.selText());
        QCOMPARE(changes, before);
    }

    void mirrorChangeKeepsCursorsOnCharacters_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // U+1F600 and U+1F200 differ only in the high half.
        QTest::newRow("high half differs") << QStringLiteral("a\U0001F600b") << QStringLiteral("a\U0001F200b");
        // U+1F601 and U+1F600 share the high half, so the halves around the removed pair match.
        QTest::newRow("pair taken from before its like") << QStringLiteral("x\U0001F601\U0001F600")
                                                         << QStringLiteral("x\U0001F600");
    }
    // The mirror's one-edit change leaves every cursor of the document at a character's edge,
    // as the box's caret must be.
    void mirrorChangeKeepsCursorsOnCharacters()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        DocumentMirror mirror(&doc);
        mirror.setWholeText(DocText(from));
        QList<QTextCursor> cursors;
        // One cursor at every position except between the two halves of a pair, where a caret may
        // never stand.
        for (int pos = 0; pos <= from.size(); ++pos) {
            if (pos < from.size() && from[pos].isLowSurrogate())
                continue;   // between the halves
            cursors.append(QTextCursor(&doc));
            cursors.last().setPosition(pos);
        }
        const DocText target(to);
        // After the one-edit change, no cursor may sit in front of a low surrogate, that is,
        // between the halves of a pair.
        mirror.changeTo(target);
        QCOMPARE(doc.toRawText(), to);
        QVERIFY(mirror.text() == DocText(doc.toRawText()));
        for (const QTextCursor &c : cursors)
            QVERIFY2(!doc.characterAt(c.position()).isLowSurrogate(), qPrintable(QString::number(c.position())));
    }

    void longRunsWrapAnywhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anywhere");
        // These words have blanks every few characters, so no run comes near the limit however
        // often they repeat.
        const QString words = QStringLiteral("<td class=\"c\">Quillmarks order form</td> ");
        QTest::newRow("ordinary html") << (QStringLiteral("<p>") + words.repeated(20) + QStringLiteral("</p>\r\n")).repeated(50)
                                       << false;
        QTest::newRow("minified line with blanks") << words.repeated(5000) << false;
        // Each line's longest run is 70, while the whole text is about 1.4 times the limit, so
        // only the runs count, not the total length.
        QTest::newRow("many lines") << (run(70) + QStringLiteral(" ") + run(70) + QStringLiteral("\r\n")).repeated(Limit / 100)
                                    << false;
        QTest::newRow("table of short lines, then prose")
            << QStringLiteral("<tr><td>1</td><td>item-1</td></tr>\r\n").repeated(400) + QStringLiteral("<p>")
                + words.repeated(10) + QStringLiteral("</p>") << false;
        // "<p>" has no blank, so it joins the run: 3 + (Limit - 4) = Limit - 1 characters, one
        // short.
        QTest::newRow("run one short of the limit") << QStringLiteral("<p>") + run(Limit - 4) + QStringLiteral(" x") << false;
        QTest::newRow("tabs break runs") << run(Limit - 1) + QStringLiteral("\t") + run(Limit - 1) << false;
        // The blank after "<p>" keeps the tag apart, so the run is exactly Limit long.
        QTest::newRow("run at the limit") << QStringLiteral("<p> ") + run(Limit) + QStringLiteral(" x") << true;
        QRandomGenerator rng(7);
        // 3 * Limit random bytes encode to 4 * Limit base64 characters, and the base64 alphabet
        // has no blank.
        QByteArray picture(3 * Limit, Qt::Uninitialized);
        for (char &c : picture)
            c = char(rng.bounded(256));
        QTest::newRow("inline picture") << QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(picture.toBase64())
                + QStringLiteral("\">") << true;
        QTest::newRow("long run with a few blanks")
            << run(3 * Limit) + QStringLiteral(" ") + run(3 * Limit) + QStringLiteral(" ") + run(3 * Limit) << true;
        QTest::newRow("run in the third line")
            << QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n") + run(2 * Limit) + QStringLiteral("\r\n<p>c</p>") << true;
        // Each piece is 100 characters and there are Limit / 50 of them, so this is one run of 2 *
        // Limit, since the no-break space does not end a run.
        QTest::newRow("no-break spaces are no break") << (run(99) + QChar(0x00A0)).repeated(Limit / 50) << true;
        QTest::newRow("Thai without blanks") << QStringLiteral("\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22").repeated(Limit / 3)
                                             << true;
    }
    // A paragraph with a run of the limit's length or more is never laid out at word boundaries;
    // other text wraps at blanks as before. The text itself is left as it was.
    void longRunsWrapAnywhere()
    {
        QFETCH(QString, text);
        QFETCH(bool, anywhere);
        QPlainTextEdit edit;
        edit.resize(600, 400);
        edit.show();
        TextBox box(&edit);
        LayoutProbe probe(edit);
        // Starting from a short text that has already been painted tests the switch in a document
        // that is already laid out.
        box.setText(QStringLiteral("<p>before</p>"));
        edit.viewport()->repaint();
        box.setText(text);
        edit.viewport()->repaint();
        QVERIFY(!probe.longRunAtWords);
        QCOMPARE(wrapsAnywhere(edit), anywhere);
        QCOMPARE(box.text(), text);
        // For texts whose longest run is under 80, the probe must also see that wrapping at blanks
        // still happens.
        if (longestRun(text) < 80)
            QVERIFY(probe.wrapsAtBlanks());
        // Setting a text with no long run goes back to word boundaries.
        box.setText(QStringLiteral("short ").repeated(100));
        edit.viewport()->repaint();
        QVERIFY(!wrapsAnywhere(edit));
        QVERIFY(probe.wrapsAtBlanks());
    }

    void editsSwitchBeforeLayout_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("remove");
        QTest::addColumn<bool>("anywhere");
        const QString longLine = run(3 * Limit);
        // Each row gives the start text, how it is edited, the position, the text inserted, the
        // count removed and the wrap mode expected afterwards.
        QTest::newRow("paste into a short document") << "<p>short</p>" << "paste" << 3 << longLine << 0 << true;
        QTest::newRow("drop into an empty box") << "" << "drop" << 0 << longLine << 0 << true;
        // Typing x inside the run of Limit - 1 makes it Limit long, while the next row stays one
        // short.
        QTest::newRow("typing reaches the limit") << " " + run(Limit - 1) << "type" << 5 << "x" << 0 << true;
        QTest::newRow("typing stays under it") << " " + run(Limit - 2) << "type" << 5 << "x" << 0 << false;
        QTest::newRow("deleting a blank joins two runs")
            << run(Limit / 2) + " " + run(Limit / 2) << "remove" << Limit / 2 << "" << 1 << true;
        // From position 1 this removes the CR LF after "a" and the whole long line, leaving
        // "a\r\nb".
        QTest::newRow("deleting the long line") << "a\r\n" + longLine + "\r\nb" << "remove" << 1 << "" << 2 + 3 * Limit
                                                << false;
        // Only the first long line is removed, so the second still keeps the box wrapping
        // anywhere.
        QTest::newRow("emptying one of two long lines") << longLine + "\r\n<p>\r\n" + longLine << "remove" << 0 << ""
                                                        << 3 * Limit << true;
        QTest::newRow("typing before the long line") << "<p>\r\n" + longLine << "type" << 0 << "x" << 0 << true;
        // Once on, it stays on until no run is half the limit long.
        QTest::newRow("shortening a little stays") << run(Limit) << "remove" << 0 << "" << 10 << true;
        QTest::newRow("a blank at half the limit stays") << run(Limit) << "paste" << Limit / 2 << " " << 0 << true;
        // The middle third is replaced by blank, run, blank, which leaves runs of about a third
        // each, below half the limit.
        QTest::newRow("blanks at a third turn it off")
            << run(Limit) << "paste" << Limit / 3 << QString(" ") + run(Limit / 3) + " " << Limit / 3 << false;
        // Undo takes the pasted long line away again, so the box must go back to word boundaries.
        QTest::newRow("undo of a paste") << "<p>short</p>" << "paste, undo" << 3 << longLine << 0 << false;
    }
    // Whichever way text reaches the box, a long run is never laid out at word boundaries, and
    // the box goes back to them once the run is gone. The text is exactly what was edited.
    void editsSwitchBeforeLayout()
    {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(int, at);
        QFETCH(QString, insert);
        QFETCH(int, remove);
        QFETCH(bool, anywhere);
        QPlainTextEdit edit;
        edit.resize(600, 400);
        edit.show();
        TextBox box(&edit);
        box.setText(start);
        edit.viewport()->repaint();
        // The starting state must already follow the rule before the edit is made.
        const bool startedAnywhere = wrapsAnywhere(edit);
        QCOMPARE(startedAnywhere, longestRun(start) >= Limit);
        // The probe is made after the start, so it sees only the layouts caused by the edit.
        LayoutProbe probe(edit);
        box.setSelStart(at);
        box.setSelLength(remove);
        edit.setFocus();
        if (how.startsWith(QLatin1String("paste"))) {
            QGuiApplication::clipboard()->setText(insert);
            edit.paste();
        } else if (how == QLatin1String("drop")) {
            QMimeData mime;
            mime.setText(insert);
            const QPoint p = edit.viewport()->rect().center();
            // A drag-enter comes before the drop so the viewport accepts it; the box starts empty,
            // so the drop inserts at position 0.
            QDragEnterEvent enter(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit.viewport(), &enter);
            QDropEvent drop(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit.viewport(), &drop);
        } else if (how == QLatin1String("type")) {
            QTest::keyClicks(&edit, insert);
        } else {
            // Delete with a selection removes it; with no selection, as in the blank row, it
            // removes the one character after the caret.
            QTest::keyClick(&edit, Qt::Key_Delete);
        }
        edit.viewport()->repaint();
        // The text must be exactly the start with the selected range replaced by the insert.
        QCOMPARE(box.text(), start.left(at) + insert + start.mid(at + remove));
        if (how.endsWith(QLatin1String("undo"))) {
            edit.undo();
            edit.viewport()->repaint();
            QCOMPARE(box.text(), start);
        }
        QVERIFY(!probe.longRunAtWords);
        QCOMPARE(wrapsAnywhere(edit), anywhere);
    }

    // The box's own document keeps what the widget's had: text, caret, font, undo setting.
    void boxKeepsTheWidgetsSettings()
    {
        DocumentEdit edit;
        edit.setPlainText(QStringLiteral("ab\u00a0c\u2029d\u2028e"));
        QTextCursor c = edit.textCursor();
        c.setPosition(1);
        c.setPosition(4, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
        const QFont font = edit.document()->defaultFont();
        // Building the box on a widget that already holds text, a selection and a font checks what
        // carries over to the box's document.
        TextBox box(&edit);
        QTextDocument *doc = edit.document();
        QCOMPARE(doc->toRawText(), QStringLiteral("ab\u00a0c\u2029d\u2028e"));
        QCOMPARE(edit.textCursor().anchor(), 1);
        QCOMPARE(edit.textCursor().position(), 4);
        QCOMPARE(doc->defaultFont(), font);
        QVERIFY(!doc->isUndoRedoEnabled());
        QVERIFY(!doc->isModified());
        // The box's document lays out with LongRunLayout, which is what wrapping anywhere relies
        // on.
        QVERIFY(qobject_cast<LongRunLayout *>(doc->documentLayout()));
        // A second box on the same widget keeps that document.
        TextBox(&edit).setText(QStringLiteral("x"));
        QCOMPARE(edit.document(), doc);
        QCOMPARE(box.text(), QStringLiteral("x"));
    }
};

// Builds the application and runs the private slots in order, with initTestCase first.
QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"

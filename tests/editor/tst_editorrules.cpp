/*
 * Qt Test slots that pin down the editor's rules against fixed expected values: colour hex
 * conversion, generated markup, print wrapping, message boxes, the DocText piece text, undo slots,
 * tag lookups, folder paths and file reading and writing. Each `_data` slot fills a table whose
 * rows QTest feeds one by one to the slot of the same name. The anonymous-namespace helpers build
 * print input (table rows, one-line base64 pictures), print through a PDF and read it back with
 * pdftotext, and compute a reference difference to check DocText against. Tests that need
 * pdftotext skip when it is not on the path.
 */
#include "ColorText.h"
#include "CommandText.h"
#include "DocText.h"
#include "DocumentFile.h"
#include "EditMsg.h"
#include "LongRunLayout.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "TagTable.h"
#include "TestEnv.h"
#include "UndoHistory.h"
#include "TextBox.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>

namespace {

// A page as the editor prints it: a table of short rows without a blank, one to a line.
QString tableRows(const QString &lineBreak)
{
    // Always 400 rows, with the break after every row including the last. Row 1 reads
    // `<tr><td>1</td><td>item-1</td></tr>`, so no line comes near a long run however the break is
    // written.
    QString rows;
    for (int i = 1; i <= 400; ++i)
        rows += QStringLiteral("<tr><td>%1</td><td>item-%1</td></tr>").arg(i) + lineBreak;
    return rows;
}

// A picture's base64 on one line, with no blank in it.
QString base64Picture(int bytes)
{
    // A fixed seed gives the same bytes each run. Base64 only uses letters, digits, `+`, `/` and
    // `=`, so 30 000 bytes become one 40 000-character line with no blank.
    QRandomGenerator rng(5);
    QByteArray picture(bytes, Qt::Uninitialized);
    for (char &c : picture)
        c = char(rng.bounded(256));
    return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(picture.toBase64())
        + QStringLiteral("\">");
}

// Prints text to a PDF and reads it back; empty when pdftotext is not installed.
QString printedText(const TestEnv &env, const QString &text)
{
    // The PDF tests look this up again themselves so they can QSKIP. Here the lookup only guards
    // against a failed start.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    const QString pdf = env.file(QStringLiteral("out.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The markup is printed as plain text, so tags come back as characters. printToPdf relies on
    // this when it finds `<p>first line</p>` in the output.
    printPlainText(&printer, text);
    QProcess p;
    // An output name of `-` makes pdftotext write the text to standard output, read below.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    // A run that takes longer than 60 s returns an empty string, which printPageToPdf rejects with
    // its `!text.isEmpty()` check.
    if (!p.waitForFinished(60'000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Printed text as one string, without any blank or line break.
QString joinedLines(QString printed)
{
    // Removing all whitespace makes the comparison blind to the line breaks that wrapping adds. A
    // run split across lines still joins back to the same characters.
    return printed.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Where two strings part, character by character: common start, then of the rest the
// characters of a and of b before their common end.
QList<qsizetype> plainDifference(const QString &a, const QString &b)
{
    // The common start is counted first.
    qsizetype start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start])
        ++start;
    qsizetype end = 0;
    // The common end may only use characters after the common start. For a = "abcd", b = "abXd",
    // start is 2 and end is 1; it stops before comparing index 1, so the result is {2, 1, 1}.
    while (end < a.size() - start && end < b.size() - start && a[a.size() - 1 - end] == b[b.size() - 1 - end])
        ++end;
    // For equal strings, start reaches the full length and end stays 0, giving {n, 0, 0}. The
    // DocText rows expect this same form for "no change".
    return {start, a.size() - start - end, b.size() - start - end};
}

} // namespace

// Each private slot is one test function. QTest runs initTestCase once before all of them.
class TestEditorRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void padHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("html");
        // The rows show the input is a number whose low byte is red, written without leading
        // zeros. PadHex pads it to six digits and reverses the byte order. So "7FFF" becomes
        // "007FFF", then "#FF7F00", and "781F87" becomes "#871F78".
        QTest::newRow("red") << "FF" << "#FF0000";
        QTest::newRow("green") << "FF00" << "#00FF00";
        QTest::newRow("blue") << "FF0000" << "#0000FF";
        QTest::newRow("black") << "0" << "#000000";
        QTest::newRow("white") << "FFFFFF" << "#FFFFFF";
        QTest::newRow("mixed") << "781F87" << "#871F78";
        QTest::newRow("orange") << "7FFF" << "#FF7F00";
    }
    void padHex()
    {
        QFETCH(QString, hex);
        QFETCH(QString, html);
        Shared s;
        s.ColorHex = hex;
        // PadHex works on the Shared object and leaves its result in ColorHex in place of the
        // input.
        PadHex(s);
        QCOMPARE(s.ColorHex, html);
    }

    void colorValueHex()
    {
        // This is the inverse of PadHex: leading zeros are dropped, so pure red gives "FF" and
        // black gives "0".
        QCOMPARE(::colorValueHex(QColor(255, 0, 0)), QStringLiteral("FF"));
        QCOMPARE(::colorValueHex(QColor(0, 0, 0)), QStringLiteral("0"));
        QCOMPARE(::colorValueHex(QColor(0x87, 0x1F, 0x78)), QStringLiteral("781F87"));
    }

    void fontWizard_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("text");
        // The double space after `font` and the capitalised Size and Color attributes are part of
        // the expected text, so the comparison pins exact spelling.
        const QString open = QStringLiteral("<font  face=\"Times New Roman\" Size=\"10\" Color=\"#000000\">");
        QTest::newRow("preset, black") << false << false << false << false << "word" << open + "word</font>";
        QTest::newRow("nothing selected") << false << false << false << false << "" << open + "</font>";
        // Nesting order: bold goes outside the font tag, and strike, italic and underline go
        // inside it in that order.
        QTest::newRow("all four effects") << true << true << true << true << "w"
                                          << "<b>" + open + "<strike><i><u>w</u></i></strike></font></b>";
        QTest::newRow("italic only") << false << true << false << false << "w" << open + "<i>w</i></font>";
    }
    void fontWizard()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strike);
        QFETCH(QString, selection);
        QFETCH(QString, text);
        FontChoice f;
        f.face = QStringLiteral("Times New Roman");
        f.size = 10;
        f.bold = bold;
        f.italic = italic;
        f.underline = underline;
        f.strikeout = strike;
        f.color = Qt::black;
        QCOMPARE(CommandText::fontWizard(f, selection), text);
    }

    void fontSizeAndColour()
    {
        FontChoice f;
        f.face = QStringLiteral("Arial");
        // A fractional size is written as "10.5", not rounded.
        f.size = 10.5;
        f.color = QColor(0x87, 0x1F, 0x78);
        QCOMPARE(CommandText::fontWizard(f, QString()),
                 QStringLiteral("<font  face=\"Arial\" Size=\"10.5\" Color=\"#871F78\"></font>"));
    }

    void linkAndFormEnd()
    {
        QCOMPARE(CommandText::hyperlink(QStringLiteral("../a b.htm"), QStringLiteral("here")),
                 QStringLiteral("<a href=\"../a b.htm\">here</a>"));
        QCOMPARE(CommandText::hyperlink(QStringLiteral("x.htm"), QString()), QStringLiteral("<a href=\"x.htm\"></a>"));
        // Even with nothing selected, formEnd emits the closing body and html tags, each preceded
        // by CR LF.
        QCOMPARE(CommandText::formEnd(QString()), QStringLiteral("\r\n</body>\r\n</html>"));
        QCOMPARE(CommandText::formEnd(QStringLiteral("sel")), QStringLiteral("\r\nsel</body>\r\n</html>"));
    }

    // What is printed can be read back from the PDF.
    void printToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TestEnv env;
        const QString text = printedText(env, QStringLiteral("<p>first line</p>\r\nsecond line"));
        // On failure the read-back text is printed to help see what pdftotext produced.
        QVERIFY2(text.contains(QStringLiteral("<p>first line</p>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("second line")));
    }

    void printPageToPdf_data()
    {
        QTest::addColumn<QString>("above");
        QTest::addColumn<bool>("anywhere");
        // The table row expects no word split. The second row adds a 40 000-character base64 line
        // that switches the page to wrapping anywhere.
        QTest::newRow("table") << tableRows(QStringLiteral("\r\n")) << false;
        QTest::newRow("picture and table")
            << base64Picture(30'000) + QStringLiteral("\r\n") + tableRows(QStringLiteral("\r\n")) << true;
    }
    // A paragraph of prose below a table prints with its words whole: the table's short lines
    // are no long run. A picture's base64 line does make the page wrap anywhere, and prints whole.
    void printPageToPdf()
    {
        QFETCH(QString, above);
        QFETCH(bool, anywhere);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        // Long words, so that a page wrapped anywhere splits some of them.
        const QStringList words = QStringLiteral(
            "Quillmarks Bindery prepares stationery catalogues every Wednesday morning whenever "
            "wholesalers telephone beforehand because couriers collect parcels promptly while "
            "bookkeepers reconcile invoices against published prices including remote "
            "villages beyond snowbound mountains where correspondence still travels weekly "
            "aboard rattling postal vans driven by cheerful elderly volunteers wearing "
            "woollen mittens throughout December").split(QLatin1Char(' '));
        TestEnv env;
        const QString text = printedText(env, above + QStringLiteral("<p>") + words.join(QLatin1Char(' '))
                                                  + QStringLiteral("</p>\r\n"));
        QVERIFY(!text.isEmpty());
        // Splitting on angle brackets as well as whitespace frees the first and last words from
        // `<p>` and `</p>`.
        const QStringList printed = text.split(QRegularExpression(QStringLiteral("[<>\\s]+")), Qt::SkipEmptyParts);
        QStringList split;
        for (const QString &word : words) {
            if (!printed.contains(word))
                split.append(word);
        }
        // With normal wrapping no word may be split. With wrapping anywhere, at least one of the
        // long words must break across a line, which is why they were chosen long.
        QVERIFY2(split.isEmpty() != anywhere, qPrintable(split.join(QLatin1Char(' '))));
        // The last row being present shows the whole table printed.
        QVERIFY(text.contains(QStringLiteral("<tr><td>400</td><td>item-400</td></tr>")));
        // The picture's base64 must come back whole. Whitespace is removed on both sides because
        // wrapping breaks it into lines.
        QVERIFY(joinedLines(text).contains(joinedLines(above)));
    }

    void printWrapMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anywhere");
        // The run's length is the limit rounded down to a multiple of ten, built from a ten-letter
        // pattern with no blank.
        const int limit = LongRunLayout::AnywhereFrom;
        const QString run = QStringLiteral("abcdefghij").repeated(limit / 10);
        // CR LF, LF, CR and U+2029 all count as line ends, so the 400 short rows never add up to a
        // run.
        QTest::newRow("table, CR LF") << tableRows(QStringLiteral("\r\n")) << false;
        QTest::newRow("table, LF") << tableRows(QStringLiteral("\n")) << false;
        QTest::newRow("table, CR") << tableRows(QStringLiteral("\r")) << false;
        QTest::newRow("table, paragraph separators") << tableRows(QStringLiteral("\u2029")) << false;
        // Each half is one over half the limit, so the two together exceed it but each line stays
        // under. The count must restart at a line break.
        QTest::newRow("two halves of a run on two lines") << run.left(limit / 2 + 1) + QStringLiteral("\r\n")
                + run.left(limit / 2 + 1) << false;
        // The blanks before and after bound the run exactly, so this row is one character under
        // the limit and the next row is at it.
        QTest::newRow("run one short of the limit") << QStringLiteral("<p> ") + run.left(limit - 1) + QStringLiteral(" x")
                                                    << false;
        QTest::newRow("run at the limit") << QStringLiteral("<p> ") + run + QStringLiteral(" x") << true;
        // U+2028 does not end the count, so two half-limit pieces joined by it still form one long
        // run.
        QTest::newRow("a line separator is no line break") << run.left(limit / 2) + QStringLiteral("\u2028")
                + run.left(limit / 2) << true;
        // Word wrapping this one took about 12 s.
        QTest::newRow("picture") << QStringLiteral("<img src=\"data:image/png;base64,") + QString(70'000, QLatin1Char('A'))
                + QStringLiteral("abcdefghij").repeated(63'000) + QStringLiteral("\">") << true;
        QTest::newRow("picture below the table")
            << tableRows(QStringLiteral("\r\n")) + base64Picture(30'000) + QStringLiteral("\r\n") << true;
    }
    // The printed page wraps anywhere only while a line holds a long run without a blank (word
    // wrapping such a run takes time that grows with its square), as the editor's box does.
    void printWrapMode()
    {
        QFETCH(QString, text);
        QFETCH(bool, anywhere);
        // printDocument hands back the document it would print, owned by the caller.
        const std::unique_ptr<QTextDocument> doc = printDocument(text);
        QCOMPARE(doc->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere, anywhere);
        // Without a long run the mode must be exactly word boundary or anywhere, not just anything
        // other than anywhere.
        if (!anywhere)
            QCOMPARE(doc->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The printed document holds the text in the text box's form, so printing and editing see
        // the same characters.
        QCOMPARE(doc->toRawText(), TextBox::toDocument(text));
        QPlainTextEdit edit;
        // The box chooses its editor's wrap mode by the same rule, checked on the same text.
        TextBox box(&edit);
        box.setText(text);
        QCOMPARE(edit.wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
    }

    // A long run prints whole, every character in its place.
    void printLongRunToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        TestEnv env;
        // 700 000 characters with no blank, the same size as the slow picture row above.
        const QString run = QString(70'000, QLatin1Char('A')) + QStringLiteral("abcdefghij").repeated(63'000);
        const QString text = printedText(env, QStringLiteral("<img src=\"data:image/png;base64,") + run + QStringLiteral("\">"));
        // The PDF must hold real content, not an empty page.
        QVERIFY(QFileInfo(env.file(QStringLiteral("out.pdf"))).size() > 10'000);
        // The one blank in the input is the one after `<img`, so the expected joined text reads
        // `<imgsrc`.
        QCOMPARE(joinedLines(text), QStringLiteral("<imgsrc=\"data:image/png;base64,") + run + QStringLiteral("\">"));
    }

    void editMsg_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("lastAnswer");
        // An answer of 0 queues nothing, so the dialog falls back to its default. The rows show
        // that default is "No" for message 1 and "Cancel" for the others.
        QTest::newRow("1 yes") << 1 << int(AnswerYes) << "Save File No 1" << "File has not been saved - \r\nSave File ??" << 307 << "Yes";
        QTest::newRow("1 default no") << 1 << 0 << "Save File No 1" << "File has not been saved - \r\nSave File ??" << 307 << "No";
        QTest::newRow("1 cancel") << 1 << int(AnswerCancel) << "Save File No 1" << "File has not been saved - \r\nSave File ??" << 307 << "Cancel";
        QTest::newRow("22") << 22 << 0 << "Path Error No 22" << "No Base Folder / Directory\r\r Selected " << 272 << "Cancel";
        QTest::newRow("23 ok") << 23 << int(AnswerOk) << "Path Error No 23" << "Folder / Directory Incorrect\r\rProceed without Path" << 273 << "Cancel";
        QTest::newRow("24") << 24 << 0 << "Browser Error No 24" << "The File needs to be Saved\r\rBefore Viewing in Browser" << 272 << "Cancel";
        QTest::newRow("25") << 25 << 0 << "File Open Error No 25" << "A File needs to be Opened First\r\rBefore Adding Data" << 272 << "Cancel";
        QTest::newRow("26") << 26 << 0 << "Path Error No 26" << "Folder / Directory Incorrect" << 272 << "Cancel";
    }
    void editMsg()
    {
        QFETCH(int, number);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QString, lastAnswer);
        ScriptedDialogs d;
        // Only a non-zero answer is scripted. Otherwise ScriptedDialogs has no answer to give.
        if (answer)
            d.messageAnswers.push_back(answer);
        Shared s;
        s.dialogs = &d;
        s.EditMsgNo = qint16(number);
        // EditMsg picks its title, text and style from EditMsgNo and stores the reply in
        // LastAnswer.
        EditMsg(s);
        // Exactly one message box per call, recorded by the scripted dialogs.
        QCOMPARE(d.asked.size(), 1);
        QCOMPARE(d.asked[0].title, title);
        QCOMPARE(d.asked[0].text, text);
        QCOMPARE(d.asked[0].style, style);
        QCOMPARE(s.LastAnswer, lastAnswer);
    }
    // Random edits of a large text agree with the same edits of a plain string, and every
    // version compares equal exactly when its characters are.
    void docTextFollowsEdits()
    {
        // A fixed seed keeps the 600 edits the same on every run.
        QRandomGenerator rng(7);
        QString model;
        for (int i = 0; i < 20000; ++i)
            model.append(QChar(u'a' + rng.bounded(26)));
        DocText text(model);
        QVector<QPair<DocText, QString>> versions;
        for (int step = 0; step < 600; ++step) {
            // The position may equal the size, so inserting at the very end is covered.
            const qsizetype pos = rng.bounded(int(model.size() + 1));
            // About one step in four removes up to 2 999 characters, often past the end. The model
            // clamps the count with qMin, and the length check shows replaced must clamp the same
            // way.
            const qsizetype removed = rng.bounded(4) == 0 ? rng.bounded(3000) : rng.bounded(3);
            QString inserted;
            const int count = rng.bounded(4) == 0 ? rng.bounded(700) : rng.bounded(2);
            for (int k = 0; k < count; ++k)
                inserted.append(QChar(u'a' + rng.bounded(3)));
            text = text.replaced(pos, removed, inserted);
            model.replace(pos, qMin(removed, model.size() - pos), inserted);
            QCOMPARE(text.length(), model.size());
            // Steps 0, 50, …, 550 keep twelve versions for the pairwise checks below.
            if (step % 50 == 0) {
                QCOMPARE(text.toString(), model);
                versions.append({text, model});
            }
        }
        QCOMPARE(text.toString(), model);
        for (const auto &a : versions) {
            for (const auto &b : versions) {
                // Every pair, each version with itself included, must compare equal exactly when
                // the plain strings do.
                QCOMPARE(a.first == b.first, a.second == b.second);
                const DocText::Difference d = a.first.differenceTo(b.first);
                QCOMPARE((QList<qsizetype>{d.start, d.removed, d.inserted}), plainDifference(a.second, b.second));
            }
            // A text built fresh from the same characters shares no pieces with the edited one,
            // yet must still compare equal.
            QVERIFY(a.first == DocText(a.second));
        }
        // Typing at one place keeps the pieces few.
        DocText typed(model);
        // Each insert lands right after the previous one at 5000 + k. Two thousand of them must
        // add fewer than ten pieces.
        const int before = typed.pieceCount();
        for (int k = 0; k < 2000; ++k)
            typed = typed.replaced(5000 + k, 0, QStringLiteral("x"));
        QVERIFY(typed.pieceCount() < before + 10);
        QVERIFY(typed != text);
        // Equality is case-sensitive.
        QCOMPARE(DocText(QStringLiteral("Ab")) == DocText(QStringLiteral("ab")), false);
    }

    void docTextDifference_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QList<qsizetype>>("difference");   // start, removed, inserted
        // Over three slices.
        const QString digits = QStringLiteral("0123456789").repeated(20'000);
        QTest::newRow("one key") << digits << 70'000 << 0 << "x" << QList<qsizetype>{70'000, 0, 1};
        QTest::newRow("one key at a slice's end") << digits << 65'536 << 0 << "x" << QList<qsizetype>{65'536, 0, 1};
        QTest::newRow("across slices") << digits << 65'530 << 10 << "abc" << QList<qsizetype>{65'530, 10, 3};
        QTest::newRow("first character") << digits << 0 << 1 << "y" << QList<qsizetype>{0, 1, 1};
        QTest::newRow("last character") << digits << 199'999 << 1 << "y" << QList<qsizetype>{199'999, 1, 1};
        QTest::newRow("most of the text") << digits << 10 << 150'000 << "new" << QList<qsizetype>{10, 150'000, 3};
        // Position 100 already holds "01234", so nothing changes and the expected difference is
        // {length, 0, 0}.
        QTest::newRow("same characters put back") << digits << 100 << 5 << "01234" << QList<qsizetype>{200'000, 0, 0};
        // The common start and end do not overlap where the inserted characters repeat their
        // neighbours.
        QTest::newRow("repeat inserted") << digits << 100 << 0 << "0123456789" << QList<qsizetype>{200'000, 0, 10};
        // A character outside the BMP is two halves, and the difference never parts them, though
        // only one half differs: U+1F600 and U+1F601 or U+1F400 share the high half, U+1F600
        // and U+1F200 the low one.
        const QString grin = QStringLiteral("\U0001F600"), beam = QStringLiteral("\U0001F601");
        // Per the rows, U+1F400 shares grin's high half and U+1F200 shares its low half.
        const QString ox = QStringLiteral("\U0001F400"), hoka = QStringLiteral("\U0001F200");
        QString across = digits;
        // The high half lands at 65 535 and the low half at 65 536, on the two sides of the slice
        // boundary.
        across.replace(65'535, 2, grin);   // its halves in two slices
        QString inside = digits;
        inside.replace(70'000, 2, grin);
        // Only the low half differs, yet the difference covers the whole pair: two removed and two
        // inserted.
        QTest::newRow("low half at a slice's end") << across << 65'535 << 2 << beam << QList<qsizetype>{65'535, 2, 2};
        QTest::newRow("high half at a slice's end") << across << 65'535 << 2 << hoka << QList<qsizetype>{65'535, 2, 2};
        QTest::newRow("low half in a slice") << inside << 70'000 << 2 << ox << QList<qsizetype>{70'000, 2, 2};
        QTest::newRow("high half in a slice") << inside << 70'000 << 2 << hoka << QList<qsizetype>{70'000, 2, 2};
        QTest::newRow("low half first") << grin + "ab" << 0 << 2 << beam << QList<qsizetype>{0, 2, 2};
        QTest::newRow("high half first") << grin + "ab" << 0 << 2 << hoka << QList<qsizetype>{0, 2, 2};
        QTest::newRow("low half last") << "ab" + grin << 2 << 2 << beam << QList<qsizetype>{2, 2, 2};
        QTest::newRow("high half last") << "ab" + grin << 2 << 2 << hoka << QList<qsizetype>{2, 2, 2};
        // Halves in common on both sides of the edit.
        QTest::newRow("pair put before its like") << grin << 0 << 0 << beam << QList<qsizetype>{0, 0, 2};
        // Removing beam leaves "x" plus grin. The shared halves of beam and grin must not pull the
        // start into the middle of a pair.
        QTest::newRow("pair taken from before its like") << "x" + beam + grin << 1 << 2 << "" << QList<qsizetype>{1, 2, 0};
        // An unchanged text ending in an unpaired high half still reports no difference, with
        // start at length 3.
        QTest::newRow("same text ending in a lone high half") << QStringLiteral("ab") + QChar(0xD83D) << 0 << 0 << "" << QList<qsizetype>{3, 0, 0};
        QTest::newRow("all differ") << "abc" << 0 << 3 << "xyz" << QList<qsizetype>{0, 3, 3};
        // Empty texts on either side: start is 0, and the counts are just the other text's length.
        QTest::newRow("from empty") << "" << 0 << 0 << "abc" << QList<qsizetype>{0, 0, 3};
        QTest::newRow("to empty") << "abc" << 0 << 3 << "" << QList<qsizetype>{0, 3, 0};
        QTest::newRow("both empty") << "" << 0 << 0 << "" << QList<qsizetype>{0, 0, 0};
    }
    // Where a text and one made from it by an edit part, both ways round, whether the two share
    // their slices or not; the difference and the other text's characters in it give the other.
    void docTextDifference()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QList<qsizetype>, difference);
        const DocText a(text);
        const DocText edited = a.replaced(pos, removed, inserted);
        const QString expected = edited.toString();
        // Building the string from its raw characters gives a separate buffer, so `apart` shares
        // no slices with `a` while holding the same characters as `edited`.
        const DocText apart(QString(expected.constData(), expected.size()));   // a buffer of its own
        for (const DocText *b : {&edited, &apart}) {
            const DocText::Difference d = a.differenceTo(*b);
            QCOMPARE((QList<qsizetype>{d.start, d.removed, d.inserted}), difference);
            // The reverse difference has the same start with removed and inserted swapped.
            const DocText::Difference back = b->differenceTo(a);
            QCOMPARE((QList<qsizetype>{back.start, back.removed, back.inserted}),
                     (QList<qsizetype>{difference[0], difference[2], difference[1]}));
            // Replacing d.removed characters at d.start in the original with d.inserted characters
            // taken from b must rebuild b's text exactly.
            QCOMPARE(QString(text).replace(d.start, d.removed, b->mid(d.start, d.inserted)), expected);
        }
    }

    void docTextSharesWhatItDoesNotChange()
    {
        // Five million characters. Each of the 20 edits inserts one "y", keeping 21 versions
        // alive.
        const QString big(5'000'000, QLatin1Char('x'));
        DocText t(big);
        QVector<DocText> kept{t};
        for (int i = 0; i < 20; ++i) {
            t = t.replaced(i * 1000, 0, QStringLiteral("y"));
            kept.append(t);
        }
        // bytesHeld counts storage shared by the given texts only once. The bound is 5 000 000 × 2
        // bytes × 1.2 = 12 MB, where 21 separate copies would need about 210 MB.
        QVector<const DocText *> all;
        for (const DocText &k : kept)
            all.append(&k);
        // One copy of the characters and the small slice lists.
        QVERIFY(DocText::bytesHeld(all) < qsizetype(big.size()) * 2 * 12 / 10);
    }

    void undoHistorySlots()
    {
        UndoHistory h;
        QCOMPARE(h.UndoIdx(), 0);
        // SaveUndo refuses an entry equal to the current one, here the empty start entry at slot
        // 0.
        QVERIFY(!h.SaveUndo(DocText()));            // equal to the empty start entry
        for (int i = 1; i <= 19; ++i)
            QVERIFY(h.SaveUndo(DocText(QString::number(i))));
        // Nineteen saves fill slots 1–19, so the history holds 20 slots.
        QCOMPARE(h.UndoIdx(), 19);
        QVERIFY(h.slot(0).isEmpty());
        // When full, saving drops slot 0 and shifts the rest down, so the index stays at 19.
        QVERIFY(h.SaveUndo(DocText(QStringLiteral("20"))));   // drops the start entry
        QCOMPARE(h.UndoIdx(), 19);
        QCOMPARE(h.slot(0).toString(), QStringLiteral("1"));
        QCOMPARE(h.slot(19).toString(), QStringLiteral("20"));
        // Slots past the last one read as empty texts.
        QVERIFY(h.slot(20).isEmpty() && h.slot(21).isEmpty());
        QVERIFY(!h.stepForward());
        QVERIFY(h.stepBack());
        // After one step back the index is 18, and saving writes to slot 19, replacing the entry
        // that could have been stepped forward to.
        QVERIFY(h.SaveUndo(DocText(QStringLiteral("new"))));  // overwrites slot 19
        QCOMPARE(h.slot(19).toString(), QStringLiteral("new"));
        // Nineteen steps back reach slot 0, and a further step is refused.
        for (int i = 0; i < 19; ++i)
            QVERIFY(h.stepBack());
        QVERIFY(!h.stepBack());
        QCOMPARE(h.UndoIdx(), 0);
    }

    void tagTableUnknownCodes()
    {
        // Unknown codes give empty tags instead of failing. 28 and 33 are unknown as both pair and
        // single codes.
        for (qint16 code : {0, 9, 10, 11, 27, 28, 29, 33}) {
            QVERIFY(TagTable::pair(code).opening.isEmpty());
            QVERIFY(TagTable::pair(code).closing.isEmpty());
        }
        for (qint16 code : {1, 8, 28, 33})
            QVERIFY(TagTable::single(code).isEmpty());
    }

    void getFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nested") << "/web/site/index.htm" << "/web/site";
        // A file at the root gives an empty folder, not the separator itself.
        QTest::newRow("root") << "/index.htm" << "";
        // The search for the separator starts before the last character, so a trailing separator
        // is skipped and the parent folder is returned.
        QTest::newRow("last char not looked at") << "/web/site/" << "/web";
        QTest::newRow("none") << "index.htm" << "";
        QTest::newRow("empty") << "" << "";
    }
    void getFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(DocumentFile::GetFolder(path, QLatin1Char('/')), folder);
        // The same rows must hold with backslash separators, passed as the separator argument.
        QString windows = path;
        windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QString expected = folder;
        expected.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QCOMPARE(DocumentFile::GetFolder(windows, QLatin1Char('\\')), expected);
    }

    void readKeepsTheFileForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("asRead");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<bool>("finalBreak");
        // asRead drops exactly one final break. text also drops leading blanks on the first line
        // and blanks after the last break, as the blank rows show.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << "a\r\nb" << "a\r\nb" << "\r\n" << true;
        QTest::newRow("two at the end") << QByteArray("a\r\n\r\n") << "a\r\n" << "a\r\n" << "\r\n" << true;
        QTest::newRow("lf only") << QByteArray("a\nb\n") << "a\nb" << "a\nb" << "\n" << true;
        QTest::newRow("cr only") << QByteArray("a\rb\r") << "a\rb" << "a\rb" << "\r" << true;
        // With mixed breaks the form records the CR LF at the end rather than the earlier LF,
        // while the text keeps the LF as it was.
        QTest::newRow("mixed") << QByteArray("a\nb\r\n") << "a\nb" << "a\nb" << "\r\n" << true;
        // Without any break, the form defaults to CR LF with no final break. An empty file does
        // the same.
        QTest::newRow("none") << QByteArray("a") << "a" << "a" << "\r\n" << false;
        QTest::newRow("blanks before the break stay") << QByteArray(" a \r\n") << " a " << "a " << "\r\n" << true;
        QTest::newRow("blanks after the break go") << QByteArray("a\n  ") << "a\n  " << "a" << "\n" << true;
        QTest::newRow("empty") << QByteArray() << "" << "" << "\r\n" << false;
    }
    void readKeepsTheFileForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, asRead);
        QFETCH(QString, text);
        QFETCH(QString, lineBreak);
        QFETCH(bool, finalBreak);
        TestEnv env;
        writeAll(env.file("f.htm"), bytes);
        // read opens the file itself and reports success in ok alongside both forms of the text.
        const DocumentFile::ReadResult r = DocumentFile::read(env.file("f.htm"));
        QVERIFY(r.ok);
        // In the text box's form: each line break one paragraph separator.
        QCOMPARE(r.asRead, TextBox::toDocument(asRead));
        QCOMPARE(r.text, TextBox::toDocument(text));
        QCOMPARE(r.form.lineBreak, lineBreak);
        QCOMPARE(r.form.finalBreak, finalBreak);
    }

    void writeIsWholeOrNothing()
    {
        TestEnv env;
        const QString path = env.file("w.htm");
        QString error;
        DocumentFile::FileForm form;
        // The default form writes é as the single byte E9 and ends the file with CR LF.
        QVERIFY(DocumentFile::write(path, DocText(QStringLiteral("caf\u00e9")), form, &error));
        QCOMPARE(readAll(path), QByteArray("caf\xe9\r\n"));
        form.encoding = AnsiCodec::Encoding::Utf8;
        form.lineBreak = QStringLiteral("\n");
        // In the text's form U+2029 marks a line break. It is written as the form's break, here
        // LF, and UTF-8 turns é into two bytes.
        QVERIFY(DocumentFile::write(path, DocText(QStringLiteral("caf\u00e9\u2029x")), form, &error));
        QCOMPARE(readAll(path), QByteArray("caf\xc3\xa9\nx\n"));
        // Owner read-only permission makes the write fail with that message, and the file's
        // earlier bytes remain untouched.
        QFile::setPermissions(path, QFile::ReadOwner);
        QVERIFY(!DocumentFile::write(path, DocText(QStringLiteral("x")), form, &error));
        QCOMPARE(error, QStringLiteral("The file is read-only."));
        QCOMPARE(readAll(path), QByteArray("caf\xc3\xa9\nx\n"));
        // A missing parent folder fails too. Only the return value is checked here.
        QVERIFY(!DocumentFile::write(env.file("no/such.htm"), DocText(QStringLiteral("x")), form, &error));
        // The test environment's own folder stands as a path that is a folder.
        QVERIFY(!DocumentFile::write(env.path(), DocText(QStringLiteral("x")), form, &error));
        QCOMPARE(error, QStringLiteral("It is a folder, not a file."));
    }
};

// Printing needs a GUI application for its fonts.
QTEST_MAIN(TestEditorRules)
#include "tst_editorrules.moc"

#include "ColorText.h"
#include "CommandText.h"
#include "EditMsg.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "TestEnv.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestEditorRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void padHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("html");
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
        PadHex(s);
        QCOMPARE(s.ColorHex, html);
    }

    void colorValueHex()
    {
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
        const QString open = QStringLiteral("<font  face=\"Times New Roman\" Size=\"10\" Color=\"#000000\">");
        QTest::newRow("preset, black") << false << false << false << false << "word" << open + "word</font>";
        QTest::newRow("nothing selected") << false << false << false << false << "" << open + "</font>";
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
        QCOMPARE(CommandText::formEnd(QString()), QStringLiteral("\r\n</body>\r\n</html>"));
        QCOMPARE(CommandText::formEnd(QStringLiteral("sel")), QStringLiteral("\r\nsel</body>\r\n</html>"));
    }

    // What is printed can be read back from the PDF.
    void printToPdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        TestEnv env;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env.file(QStringLiteral("out.pdf")));
        printPlainText(&printer, QStringLiteral("<p>first line</p>\r\nsecond line"));
        QProcess p;
        p.start(pdftotext, {env.file(QStringLiteral("out.pdf")), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(10000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("<p>first line</p>")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("second line")));
    }

    void editMsg_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("lastAnswer");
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
        if (answer)
            d.messageAnswers.push_back(answer);
        Shared s;
        s.dialogs = &d;
        s.EditMsgNo = qint16(number);
        EditMsg(s);
        QCOMPARE(d.asked.size(), 1);
        QCOMPARE(d.asked[0].title, title);
        QCOMPARE(d.asked[0].text, text);
        QCOMPARE(d.asked[0].style, style);
        QCOMPARE(s.LastAnswer, lastAnswer);
    }
};

// Printing needs a GUI application for its fonts.
QTEST_MAIN(TestEditorRules)
#include "tst_editorrules.moc"

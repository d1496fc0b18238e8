/*
 * Tests the message layer in three parts: how a message title is built from a base and a number,
 * how ShowMessage turns a message number into one dialog call and a stored answer, and how dialog
 * answers map to the words the program keeps. ShowMessage is driven through ScriptedDialogs, which
 * records each question asked and answers from a queue, so no window appears.
 */
#include "Messages.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "TestEnv.h"

#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // The number follows " No" with a blank before it when it is zero or more, and its minus sign
    // in place of that blank when it is negative: 4 gives " No 4" but -3 gives " No-3". The base
    // is never trimmed.
    void titles_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("browser error 1") << "Browser Error" << 1 << "Browser Error No 1";
        QTest::newRow("base ending in a blank") << "Browser Error " << 4 << "Browser Error  No 4";
        QTest::newRow("no entry") << "" << 9 << " No 9";
        QTest::newRow("zero") << "X" << 0 << "X No 0";
        QTest::newRow("negative") << "X" << -3 << "X No-3";
    }
    void titles()
    {
        QFETCH(QString, base);
        QFETCH(int, number);
        QFETCH(QString, title);
        QCOMPARE(Messages::title(base, qint16(number)), title);
    }

    void showMessage_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("answer");     // 0: take the default button
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("lastAnswer");
        QTest::newRow("1 OK") << 1 << 0 << "Browser Error No 1" << "No Default Browser Selected " << 272 << "Yes";
        QTest::newRow("3 default is Cancel") << 3 << 0 << "Browser Check No 3" << "Are You Sure This Is A Web Browser" << 289 << "No";
        QTest::newRow("3 OK") << 3 << int(AnswerOk) << "Browser Check No 3" << "Are You Sure This Is A Web Browser" << 289 << "Yes";
        QTest::newRow("5") << 5 << 0 << "Form Error No 5" << "Form data has not been Fully Entered" << 304 << "Yes";
        // A number with no table entry still shows one box, titled from an empty base, with empty
        // text and style 0.
        QTest::newRow("9 has no entry") << 9 << 0 << " No 9" << "" << 0 << "Yes";
    }
    void showMessage()
    {
        QFETCH(int, number);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QString, lastAnswer);
        ScriptedDialogs d;
        // Only a non-zero answer is queued. With none queued the scripted box takes its default
        // button, so message 3, whose default is Cancel, stores "No".
        if (answer)
            d.messageAnswers.push_back(answer);
        Shared s;
        s.dialogs = &d;
        s.MessageNo = qint16(number);
        ShowMessage(s);
        QCOMPARE(d.asked.size(), 1);
        QCOMPARE(d.asked[0].title, title);
        QCOMPARE(d.asked[0].text, text);
        QCOMPARE(d.asked[0].style, style);
        QCOMPARE(s.LastAnswer, lastAnswer);
        // ShowMessage leaves MessageNo set to the number it showed.
        QCOMPARE(s.MessageNo, std::optional<qint16>(qint16(number)));
    }

    void answerMappings()
    {
        QCOMPARE(Messages::okAnswer(AnswerOk), QStringLiteral("Yes"));
        QCOMPARE(Messages::okAnswer(AnswerCancel), QStringLiteral("No"));
        QCOMPARE(Messages::yesNoCancelAnswer(AnswerYes), QStringLiteral("Yes"));
        QCOMPARE(Messages::yesNoCancelAnswer(AnswerNo), QStringLiteral("No"));
        QCOMPARE(Messages::yesNoCancelAnswer(AnswerCancel), QStringLiteral("Cancel"));
        // AnswerOk is neither yes nor no, so the three-way mapping gives "Cancel".
        QCOMPARE(Messages::yesNoCancelAnswer(AnswerOk), QStringLiteral("Cancel"));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"

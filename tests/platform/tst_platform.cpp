#include "AnsiCodec.h"
#include "Dialogs.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "TestEnv.h"

#include <QFile>
#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void codecRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii") << QByteArray("<p>plain</p>\r\n") << false;
        QTest::newRow("cp1252 pound and euro") << QByteArray("UK\xA3 5 \x80 \x93q\x94") << false;
        QTest::newRow("cp1252 undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << false;
        QTest::newRow("utf8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << true;
        QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBFhi \xC3\xA9") << true;
        QTest::newRow("invalid utf8") << QByteArray("a\xC3(b\xFF") << false;
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QTest::newRow("every byte") << all << false;
    }

    // Whatever a file holds is written back byte for byte.
    void codecRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        AnsiCodec::Encoding used;
        const QString text = AnsiCodec::decode(bytes, &used);
        QCOMPARE(used == AnsiCodec::Encoding::Utf8, utf8);
        QCOMPARE(AnsiCodec::encode(text, used), bytes);
    }

    void codecWritesCp1252WhenItFits()
    {
        QCOMPARE(AnsiCodec::encode(QStringLiteral("UK\u00A3 ")), QByteArray("UK\xA3 "));
        QCOMPARE(AnsiCodec::encode(QStringLiteral("\u20AC")), QByteArray("\x80"));
        // A character beyond Windows-1252 makes the whole text UTF-8.
        QCOMPARE(AnsiCodec::encode(QStringLiteral("\u00A3 \u4E2D")), QByteArray("\xC2\xA3 \xE4\xB8\xAD"));
        QCOMPARE(AnsiCodec::encodeCp1252Lossy(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    }

    void fileFilter_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("two") << "HTML (*.htm)|*.htm;*.html|All Files|*.*"
                             << "HTML (*.htm) (*.htm *.html);;All Files (*)";
        QTest::newRow("empty") << "" << "";
    }
    void fileFilter()
    {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        QCOMPARE(toQtFileFilter(vb), qt);
    }

    // The scripted dialogs add the default extension where Qt's file dialog does.
    void defaultExt_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("result");
        QTest::newRow("no extension") << "/site/order" << "htm" << "/site/order.htm";
        QTest::newRow("blank in the name") << "/site/my order" << "htm" << "/site/my order.htm";
        QTest::newRow("dot in a folder only") << "/site.d/order" << "htm" << "/site.d/order.htm";
        QTest::newRow("relative") << "order" << "htm" << "order.htm";
        QTest::newRow("own extension") << "/site/order.txt" << "htm" << "/site/order.txt";
        QTest::newRow("other case") << "/site/order.HTML" << "htm" << "/site/order.HTML";
        QTest::newRow("trailing dot") << "/site/order." << "htm" << "/site/order.";
        QTest::newRow("leading dot") << "/site/.order" << "htm" << "/site/.order";
        QTest::newRow("cancelled") << "" << "htm" << "";
        QTest::newRow("none asked") << "/site/order" << "" << "/site/order";
    }
    void defaultExt()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, ext);
        QFETCH(QString, result);
        QCOMPARE(withDefaultExt(chosen, ext), result);
        ScriptedDialogs d;
        FileRequest request;
        request.defaultExt = ext;
        d.fileAnswers = {chosen, chosen};
        QCOMPARE(d.saveFile(nullptr, request), result);
        QCOMPARE(d.openFile(nullptr, request), result);
        QCOMPARE(d.asked.first().defaultExt, ext);
    }

    // A folder is never given an extension.
    void defaultExtLeavesFolders()
    {
        TestEnv env;
        QCOMPARE(withDefaultExt(env.path(), QStringLiteral("htm")), env.path());
    }

    void messageStyleDefaults_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("272 OK") << 272 << int(AnswerOk);
        QTest::newRow("273 Cancel default") << 273 << int(AnswerCancel);
        QTest::newRow("289 Cancel default") << 289 << int(AnswerCancel);
        QTest::newRow("304 OK") << 304 << int(AnswerOk);
        QTest::newRow("307 No default") << 307 << int(AnswerNo);
        QTest::newRow("35 Yes default") << 35 << int(AnswerYes);
        QTest::newRow("0 OK") << 0 << int(AnswerOk);
    }
    void messageStyleDefaults()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(defaultAnswerForStyle(style), answer);
        ScriptedDialogs d;
        QCOMPARE(d.messageBox(nullptr, QStringLiteral("t"), style, QStringLiteral("x")), answer);
    }

    void startProgramWithoutShell()
    {
        TestEnv env;
        // A script that records its arguments: one argument, blanks and quotes kept as they are.
        const QString script = env.file(QStringLiteral("rec.sh"));
        const QString out = env.file(QStringLiteral("args.txt"));
        QVERIFY(writeAll(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8()));
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        QVERIFY(Platform::startProgram(script, QStringLiteral("  File://a b\"; touch x")));
        for (int i = 0; i < 100 && readAll(out).isEmpty(); ++i)
            QTest::qWait(20);
        QCOMPARE(readAll(out), QByteArray("1\nFile://a b\"; touch x\n"));
        QVERIFY(!QFile::exists(env.file(QStringLiteral("x"))));

        QString error;
        QVERIFY(!Platform::startProgram(env.file(QStringLiteral("gone")), QStringLiteral("x"), &error));
        QVERIFY(error.contains(QStringLiteral("gone")));
    }

    void programFilesListsExecutables()
    {
        TestEnv env;
        QVERIFY(writeAll(env.file(QStringLiteral("browser")), "x"));
        QVERIFY(writeAll(env.file(QStringLiteral("notes.txt")), "x"));
        QVERIFY(writeAll(env.file(QStringLiteral(".hidden")), "x"));
        for (const char *n : {"browser", ".hidden"})
            QFile::setPermissions(env.file(QLatin1String(n)), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Platform::programFiles(env.path()), QStringList{QStringLiteral("browser")});
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"

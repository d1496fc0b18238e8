/*
 * Checks the platform helpers without a window: byte-to-text reading and writing in AnsiCodec,
 * trimming of blanks, conversion of file filters, default extensions, typed save names, default
 * answers of message styles, starting a program without a shell, and listing executable files. The
 * dialog checks use ScriptedDialogs, which answer from a list instead of showing anything, so they
 * can run headless.
 */
#include "AnsiCodec.h"
#include "Blanks.h"
#include "Dialogs.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <iterator>

// Lets the encoding enum be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(AnsiCodec::Encoding)

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    // Each row holds a file's bytes and the encoding decode must detect for them.
    void codecRoundTrip_data()
    {
        using E = AnsiCodec::Encoding;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<E>("encoding");
        QTest::newRow("ascii") << QByteArray("<p>plain</p>\r\n") << E::Cp1252;
        QTest::newRow("cp1252 pound and euro") << QByteArray("UK\xA3 5 \x80 \x93q\x94") << E::Cp1252;
        QTest::newRow("cp1252 undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D") << E::Cp1252;
        QTest::newRow("utf8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << E::Utf8;
        QTest::newRow("utf8 with mark") << QByteArray("\xEF\xBB\xBFhi \xC3\xA9") << E::Utf8WithMark;
        QTest::newRow("utf8 two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << E::Utf8WithMark;
        QTest::newRow("invalid utf8") << QByteArray("a\xC3(b\xFF") << E::Cp1252;
        QTest::newRow("utf16le") << QByteArray("\xFF\xFEh\0i\0\xAC\x20", 8) << E::Utf16LE;
        QTest::newRow("utf16be") << QByteArray("\xFE\xFF\0h\0i", 6) << E::Utf16BE;
        QTest::newRow("utf16 lone surrogate") << QByteArray("\xFF\xFE\x00\xD8\x41\0", 6) << E::Utf16LE;
        // Three bytes cannot be UTF-16 units, so even with a leading FF FE the file is read as
        // Windows-1252.
        QTest::newRow("odd length is no utf16") << QByteArray("\xFF\xFEh", 3) << E::Cp1252;
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        // All 256 byte values, in order, must read as Windows-1252 and come back unchanged.
        QTest::newRow("every byte") << all << E::Cp1252;
    }

    // Whatever a file holds is written back byte for byte.
    void codecRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(AnsiCodec::Encoding, encoding);
        AnsiCodec::Encoding used;
        const QString text = AnsiCodec::decode(bytes, &used);
        QCOMPARE(used, encoding);
        // Writing with the detected encoding must reproduce every byte, including a mark and bytes
        // with no character behind them.
        QCOMPARE(AnsiCodec::encode(text, used), bytes);
    }

    // Each row gives a text and the bytes encode picks for it when no encoding is named:
    // Windows-1252 while the text fits and reads back the same, UTF-8 otherwise.
    void codecWritesWhatReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("fits") << QStringLiteral("UK\u00A3 caf\u00E9") << QByteArray("UK\xA3 caf\xE9");
        QTest::newRow("euro") << QStringLiteral("\u20AC") << QByteArray("\x80");
        QTest::newRow("beyond cp1252") << QStringLiteral("\u00A3 \u4E2D") << QByteArray("\xC2\xA3 \xE4\xB8\xAD");
        // Windows-1252 bytes that happen to be UTF-8 would read back as other characters.
        QTest::newRow("DF 85") << QStringLiteral("Gru\u00DF\u2026") << QByteArray("Gru\xC3\x9F\xE2\x80\xA6");
        QTest::newRow("DF 92") << QStringLiteral("/home/Stra\u00DF\u2019s/browser")
                               << QByteArray("/home/Stra\xC3\x9F\xE2\x80\x99s/browser");
        // Two characters whose Windows-1252 bytes form valid UTF-8 are written as UTF-8, so
        // reading them back gives the same two characters.
        QTest::newRow("C3 A9") << QStringLiteral("\u00C3\u00A9") << QByteArray("\xC3\x83\xC2\xA9");
        // Windows-1252 bytes that begin like a UTF-16 byte-order mark would read back as UTF-16.
        QTest::newRow("FF FE") << QStringLiteral("\u00FF\u00FEab") << QByteArray("\xC3\xBF\xC3\xBE" "ab");
        QTest::newRow("FE FF") << QStringLiteral("\u00FE\u00FFab") << QByteArray("\xC3\xBE\xC3\xBF" "ab");
        // An odd number of bytes is never read as UTF-16, so such a file keeps its bytes.
        QTest::newRow("FF FE odd length") << QStringLiteral("\u00FF\u00FEa") << QByteArray("\xFF\xFE" "a");
        // A single FF not followed by FE cannot start a UTF-16 mark, so the Windows-1252 byte is
        // kept.
        QTest::newRow("FF alone") << QStringLiteral("\u00FFab") << QByteArray("\xFF" "ab");
        // Characters whose Windows-1252 bytes equal the UTF-8 mark are written as UTF-8, so
        // reading does not drop them as a mark.
        QTest::newRow("EF BB BF") << QStringLiteral("\u00EF\u00BB\u00BFab") << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF" "ab");
        // Reading drops one mark, so a text that begins with U+FEFF is written after one.
        QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFFab") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab");
        QTest::newRow("U+FEFF alone") << QStringLiteral("\uFEFF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF");
        QTest::newRow("U+FEFF inside") << QStringLiteral("a\uFEFF") << QByteArray("a\xEF\xBB\xBF");
    }
    void codecWritesWhatReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        QCOMPARE(AnsiCodec::decode(bytes), text);
        // A character Windows-1252 cannot hold becomes a question mark in the lossy form, one byte
        // for one character.
        QCOMPARE(AnsiCodec::encodeCp1252Lossy(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
        // A byte-order mark belongs to the encoding, not to the text.
        QCOMPARE(AnsiCodec::decode("\xEF\xBB\xBFhi"), QStringLiteral("hi"));
        QCOMPARE(AnsiCodec::decode(QByteArray("\xFE\xFF\0h", 4)), QStringLiteral("h"));
    }

    // Thousands of short texts, rich in the bytes that UTF-8 also uses and often beginning like
    // a byte-order mark, written in every encoding a document can have: each reads back as it was.
    void codecFuzz()
    {
        using E = AnsiCodec::Encoding;
        // Windows-1252 is listed three times, so about three in seven texts are written in it,
        // where the misleading byte runs arise.
        const E encodings[] = {E::Cp1252, E::Cp1252, E::Cp1252, E::Utf8, E::Utf8WithMark, E::Utf16LE, E::Utf16BE};
        // The fixed seed draws the same texts on every run, so a failure repeats.
        QRandomGenerator rng(1252);
        // The bytes from 0x80 up that matter most here, read as Windows-1252 characters.
        const QString high = AnsiCodec::decodeCp1252(QByteArray::fromHex(
            "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"
            "bbbfc2c3c5ced0d5dfe0e2e9eff0f4f8feff"));
        const QString starts[] = {QStringLiteral("\u00FF"), QStringLiteral("\u00FE"), QStringLiteral("\u00EF"),
                                  QStringLiteral("\uFEFF"), QStringLiteral("\u00EF\u00BB\u00BF")};
        int asUtf8 = 0;
        int markLike = 0;
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Half of the rounds begin with a start that may look like a mark once written.
            if (rng.bounded(2) == 0)
                text = starts[rng.bounded(int(std::size(starts)))];
            const int length = rng.bounded(8);
            for (int i = 0; i < length; ++i) {
                // Pick 0 adds a printable ASCII character (0x20 to 0x7E), pick 1 any character of
                // the upper half of Windows-1252, picks 2 and 3 one from high.
                const int pick = rng.bounded(4);
                text += pick == 0 ? QChar(char16_t(0x20 + rng.bounded(0x5F)))
                      : pick == 1 ? AnsiCodec::decodeCp1252(QByteArray(1, char(0x80 + rng.bounded(0x80)))).at(0)
                                  : high.at(rng.bounded(int(high.size())));
            }
            // With no start and a length of zero there is nothing to write.
            if (text.isEmpty())
                continue;
            const E encoding = encodings[rng.bounded(int(std::size(encodings)))];
            const QByteArray bytes = AnsiCodec::encode(text, encoding);
            if (encoding == E::Cp1252) {
                // Windows-1252 gives one byte per character, so more bytes than characters means
                // encode wrote UTF-8 instead.
                asUtf8 += bytes.size() > text.size();
                markLike += bytes.startsWith("\xC3\xBF\xC3\xBE") || bytes.startsWith("\xC3\xBE\xC3\xBF")
                         || bytes.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF");
            }
            // The failure message shows the text as UTF-8 hex and the encoding as a number, enough
            // to rebuild the case.
            QVERIFY2(AnsiCodec::decode(bytes) == text,
                     qPrintable(QStringLiteral("%1 as %2").arg(QString::fromLatin1(text.toUtf8().toHex(' '))).arg(int(encoding))));
        }
        // The draw does reach the texts whose Windows-1252 bytes are UTF-8 or begin like a mark.
        QVERIFY(asUtf8 > 100);
        QVERIFY(markLike > 100);
    }

    // Only code 32 is removed: tabs and no-break spaces stay, and trimTrailingBlanks leaves the
    // start alone.
    void blanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("trailingTrimmed");
        QTest::newRow("both ends") << "  \ta b\t  " << "\ta b\t" << "  \ta b\t";
        QTest::newRow("none") << "a b" << "a b" << "a b";
        QTest::newRow("only blanks") << "   " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("no-break space stays") << "\u00A0x\u00A0 " << "\u00A0x\u00A0" << "\u00A0x\u00A0";
    }
    // Only blanks (code 32) go: names and paths are compared without them.
    void blanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QFETCH(QString, trailingTrimmed);
        QCOMPARE(trimBlanks(text), trimmed);
        QCOMPARE(trimTrailingBlanks(text), trailingTrimmed);
    }

    // The filter given as description and pattern pairs split by bars becomes Qt's form: patterns
    // in brackets after the description, pairs joined by double semicolons.
    void fileFilter_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        // Here *.htm;*.html becomes (*.htm *.html), and *.* becomes * alone.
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
        // An extension counts only in the last part of the path: a dot in a folder name does not,
        // while a trailing or leading dot in the file name leaves the name as typed.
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
    // withDefaultExt is checked on its own, then through ScriptedDialogs for both save and open,
    // which must also record the request they were asked with.
    void defaultExt()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, ext);
        QFETCH(QString, result);
        QCOMPARE(withDefaultExt(chosen, ext), result);
        ScriptedDialogs d;
        FileRequest request;
        request.defaultExt = ext;
        // One answer for each of the two calls below.
        d.fileAnswers = {chosen, chosen};
        QCOMPARE(d.saveFile(nullptr, request), result);
        QCOMPARE(d.openFile(nullptr, request), result);
        QCOMPARE(d.asked.first().defaultExt, ext);
    }

    // A folder is never given an extension.
    void defaultExtLeavesFolders()
    {
        // The test folder exists and has no extension, yet it is returned as it is.
        TestEnv env;
        QCOMPARE(withDefaultExt(env.path(), QStringLiteral("htm")), env.path());
    }

    // A name typed with quotes is the file's name, unless the text is only quoted names.
    void typedSaveName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("file");
        QTest::newRow("quoted word inside") << "my \"best\" page.htm" << "htm" << "/site/my \"best\" page.htm";
        QTest::newRow("one quote") << "a\"b.htm" << "htm" << "/site/a\"b.htm";
        QTest::newRow("quote left open") << "my \"best page" << "htm" << "/site/my \"best page.htm";
        QTest::newRow("quote alone") << "\"" << "htm" << "/site/\".htm";
        QTest::newRow("quoted word at the end") << "say \"hi\"" << "htm" << "/site/say \"hi\".htm";
        // The slash inside quotes still separates folders, so the name lands under a folder of the
        // start folder.
        QTest::newRow("quoted folder") << "the \"web/shop\" order.htm" << "htm" << "/site/the \"web/shop\" order.htm";
        QTest::newRow("no extension asked") << "my \"best\" page" << "" << "/site/my \"best\" page";
        QTest::newRow("whole name quoted") << "\"page.htm\"" << "htm" << "/site/page.htm";
        QTest::newRow("whole name quoted, no extension") << "\"my page\"" << "htm" << "/site/my page.htm";
        // Blanks around a list are ignored; only the first quoted name is kept, with the default
        // extension added.
        QTest::newRow("list, blanks around") << " \"a\"  \"b\" " << "htm" << "/site/a.htm";
        // An absolute name ignores the start folder.
        QTest::newRow("absolute") << "/pages/my \"best\".htm" << "htm" << "/pages/my \"best\".htm";
        QTest::newRow("empty quoted name") << "\"\"" << "htm" << "";
        // A quoted name that holds only blanks names no file, so the result is empty.
        QTest::newRow("blank quoted name") << "\"  \"" << "htm" << "";
        QTest::newRow("no quote") << "plain" << "htm" << "/site/plain.htm";
    }
    void typedSaveName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ext);
        QFETCH(QString, file);
        QCOMPARE(::typedSaveName(typed, QStringLiteral("/site"), ext), file);
    }

    // A name starting with a tilde is placed in the home folder, not in the start folder.
    void typedSaveNameInHome()
    {
        QCOMPARE(::typedSaveName(QStringLiteral("~/my \"best\".htm"), QStringLiteral("/site"), QStringLiteral("htm")),
                 QDir::homePath() + QStringLiteral("/my \"best\".htm"));
    }

    // Each row pairs a style number with the answer that a dialog of that style gives by default.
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
        // A ScriptedDialogs given no answers returns that same default.
        QCOMPARE(d.messageBox(nullptr, QStringLiteral("t"), style, QStringLiteral("x")), answer);
    }

    // The argument has leading blanks, a quote and a semicolon: the script must see one argument
    // with the leading blanks gone, and no command after the semicolon may run.
    void startProgramWithoutShell()
    {
        TestEnv env;
        // A script that records its arguments: one argument, blanks and quotes kept as they are.
        const QString script = env.file(QStringLiteral("rec.sh"));
        const QString out = env.file(QStringLiteral("args.txt"));
        QVERIFY(writeAll(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8()));
        // The script is run directly, so it needs the owner's execute bit.
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        QVERIFY(Platform::startProgram(script, QStringLiteral("  File://a b\"; touch x")));
        // The program starts without being waited for, so the output is polled up to 100 times 20
        // ms, two seconds in all.
        for (int i = 0; i < 100 && readAll(out).isEmpty(); ++i)
            QTest::qWait(20);
        QCOMPARE(readAll(out), QByteArray("1\nFile://a b\"; touch x\n"));
        // No file x means the text after the semicolon was never run as a command.
        QVERIFY(!QFile::exists(env.file(QStringLiteral("x"))));

        QString error;
        // A program that does not exist fails to start, and the error names it.
        QVERIFY(!Platform::startProgram(env.file(QStringLiteral("gone")), QStringLiteral("x"), &error));
        QVERIFY(error.contains(QStringLiteral("gone")));
    }

    // Only the executable file is listed: the text file lacks the execute bit, and a hidden file
    // is left out even when executable.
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

// The tests need no widgets, so the application runs without a GUI.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"

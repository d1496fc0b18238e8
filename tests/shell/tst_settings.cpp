#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "Shared.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT
private:
    struct Fixture {
        TestEnv env;
        ScriptedDialogs dialogs;
        Shared shared;
        Fixture() { shared.dialogs = &dialogs; }
        QString stateFile() const { return env.file(QStringLiteral("fmas.ddb")); }
        QString settingsFile() const { return env.file(QStringLiteral("fmas2.ddb")); }
    };

    static QByteArray settingsBytes(const QByteArray &path, qint16 valid)
    {
        QByteArray b = path.leftJustified(1150, ' ');
        b.append(QByteArray(4600, '\0'));
        b.append(char(valid & 0xFF));
        b.append(char((valid >> 8) & 0xFF));
        return b;
    }

private slots:
    void initTestCase() { initTestProcess(); }

    void firstStartCreatesEmptyFiles()
    {
        Fixture f;
        ReadSettings(f.shared);
        QVERIFY(QFile::exists(f.stateFile()));
        QVERIFY(QFile::exists(f.settingsFile()));
        QCOMPARE(QFile(f.stateFile()).size(), 0);
        QCOMPARE(QFile(f.settingsFile()).size(), 0);
        QCOMPARE(f.shared.DefaultBrowser, QString());
    }

    // The worked example: a 17-character path on a first start.
    void writeLaysOutBothRecords()
    {
        Fixture f;
        ReadSettings(f.shared);
        f.shared.DefaultBrowser = QStringLiteral("C:\\Web\\browse.exe");
        QVERIFY(WriteSettings(f.shared));

        const QByteArray s = readAll(f.settingsFile());
        QCOMPARE(s.size(), 5752);
        QCOMPARE(s.left(17), QByteArray("C:\\Web\\browse.exe"));
        QCOMPARE(s.mid(17, 1150 - 17), QByteArray(1133, ' '));
        QCOMPARE(s.mid(1150, 4600), QByteArray(4600, '\0'));
        QCOMPARE(s.mid(5750), QByteArray("\x01\x00", 2));
        QCOMPARE(readAll(f.stateFile()), QByteArray(8, '\0'));

        Fixture again;
        QVERIFY(writeAll(again.settingsFile(), s));
        ReadSettings(again.shared);
        QCOMPARE(again.shared.DefaultBrowser, QStringLiteral("C:\\Web\\browse.exe"));
    }

    void stateWordCarriedAndWord0Cleared()
    {
        Fixture f;
        QVERIFY(writeAll(f.stateFile(), QByteArray("\x05\x00\x34\x12\xAA\xBB\xCC\xDD", 8)));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.StateWord, qint16(0x1234));
        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/firefox");
        QVERIFY(WriteSettings(f.shared));
        QCOMPARE(readAll(f.stateFile()), QByteArray("\x00\x00\x34\x12\xAA\xBB\xCC\xDD", 8));
    }

    void readBadFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("browser");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("short") << QByteArray("/usr/bin/fire") << QString();
        QTest::newRow("valid, all blanks") << settingsBytes("", 1) << QString();
        QTest::newRow("valid 0") << settingsBytes("/usr/bin/firefox", 0) << QString();
        QTest::newRow("valid 2") << settingsBytes("/usr/bin/firefox", 2) << QString();
        QTest::newRow("blanks around") << settingsBytes("   /usr/bin/firefox", 1) << QStringLiteral("/usr/bin/firefox");
        QTest::newRow("longer than a record") << settingsBytes("/usr/bin/x", 1) + QByteArray("tail") << QStringLiteral("/usr/bin/x");
        QTest::newRow("bytes that are not text") << settingsBytes("/opt/\xE9\x80\x01", 1) << QStringLiteral("/opt/\u00E9\u20AC\u0001");
    }
    void readBadFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, browser);
        Fixture f;
        QVERIFY(writeAll(f.settingsFile(), contents));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, browser);
    }

    // Spare slots and bytes beyond the first record are written back as read.
    void writeKeepsWhatItDoesNotOwn()
    {
        Fixture f;
        QByteArray original = settingsBytes("/old", 1);
        original.replace(1150, 5, "slot2");
        original.replace(4600, 5, "slot5");
        original.append("TAIL");
        QVERIFY(writeAll(f.settingsFile(), original));
        ReadSettings(f.shared);
        f.shared.DefaultBrowser = QStringLiteral("/new/browser");
        QVERIFY(WriteSettings(f.shared));
        const QByteArray s = readAll(f.settingsFile());
        QCOMPARE(s.size(), 5756);
        QVERIFY(s.startsWith("/new/browser   "));
        QCOMPARE(s.mid(1150, 5), QByteArray("slot2"));
        QCOMPARE(s.mid(4600, 5), QByteArray("slot5"));
        QCOMPARE(s.right(4), QByteArray("TAIL"));
    }

    // The path comes back as it was chosen: one byte a character where Windows-1252 has
    // them all, UTF-8 where it lacks one.
    void pathSurvivesNextStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252") << QStringLiteral("/opt/caf\u00E9/web") << QByteArray("/opt/caf\xE9/web");
        QTest::newRow("beyond Windows-1252")
            << QStringLiteral("/home/\u0411\u0440/web") << QByteArray("/home/\xD0\x91\xD1\x80/web");
    }
    void pathSurvivesNextStart()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        Fixture f;
        ReadSettings(f.shared);
        f.shared.DefaultBrowser = path;
        QVERIFY(WriteSettings(f.shared));
        const QByteArray s = readAll(f.settingsFile());
        QCOMPARE(s.size(), 5752);
        QCOMPARE(s.left(bytes.size()), bytes);
        QCOMPARE(s.mid(bytes.size(), 1150 - bytes.size()), QByteArray(1150 - bytes.size(), ' '));
        QCOMPARE(s.mid(5750), QByteArray("\x01\x00", 2));
        Shared next;
        next.dialogs = &f.dialogs;
        ReadSettings(next);
        QCOMPARE(next.DefaultBrowser, path);
    }

    void longPathIsCut()
    {
        Fixture f;
        ReadSettings(f.shared);
        f.shared.DefaultBrowser = QString(1200, QLatin1Char('a'));
        QVERIFY(WriteSettings(f.shared));
        const QByteArray s = readAll(f.settingsFile());
        QCOMPARE(s.size(), 5752);
        QCOMPARE(s.left(1150), QByteArray(1150, 'a'));
        QCOMPARE(s.mid(1150, 1), QByteArray(1, '\0'));

        // A long UTF-8 path is cut between characters, never inside one.
        const QString kept = QLatin1Char('a') + QString(574, QChar(0x0411)); // 1149 bytes
        f.shared.DefaultBrowser = kept + QString(100, QChar(0x0411));
        QVERIFY(WriteSettings(f.shared));
        const QByteArray u = readAll(f.settingsFile());
        QCOMPARE(u.size(), 5752);
        QCOMPARE(u.left(1150), kept.toUtf8() + ' ');
        Shared next;
        next.dialogs = &f.dialogs;
        ReadSettings(next);
        QCOMPARE(next.DefaultBrowser, kept);
    }

    // A program folder where the files cannot be made: they go to the per-user folder and
    // the setting survives the next start.
    void programFolderUnusable()
    {
        Fixture f;
        QVERIFY(QDir(f.env.path()).mkdir(QStringLiteral("fmas.ddb")));
        QVERIFY(QDir(f.env.path()).mkdir(QStringLiteral("fmas2.ddb")));
        ReadSettings(f.shared);
        QVERIFY(f.shared.SettingsFolder != f.env.path());
        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/b");
        QVERIFY(WriteSettings(f.shared));
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/b"));
        Shared next;
        next.dialogs = &f.dialogs;
        ReadSettings(next);
        QCOMPARE(next.DefaultBrowser, QStringLiteral("/usr/bin/b"));
        QFile::remove(f.shared.SettingsFolder + QStringLiteral("/fmas.ddb"));
        QFile::remove(f.shared.SettingsFolder + QStringLiteral("/fmas2.ddb"));
    }

    // Settings that cannot be written anywhere stay in memory.
    void unwritableEverywhere()
    {
        Fixture f;
        ReadSettings(f.shared);
        // Folders where files can't be made: a path under a regular file.
        QVERIFY(writeAll(f.env.file(QStringLiteral("plain")), "x"));
        f.shared.SettingsFolder = f.env.file(QStringLiteral("plain"));
        qputenv("XDG_DATA_HOME", f.env.file(QStringLiteral("plain/sub")).toUtf8());
        QStandardPaths::setTestModeEnabled(false);
        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/b");
        const bool written = WriteSettings(f.shared);
        QStandardPaths::setTestModeEnabled(true);
        qunsetenv("XDG_DATA_HOME");
        QVERIFY(!written);
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/b"));
    }

    void runBrowser()
    {
        Fixture f;
        f.shared.BrowseFile = QStringLiteral(" File:///tmp/order.htm");
        RunBrowser(f.shared);
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Browser Error No 1|No Default Browser Selected ")});
        QCOMPARE(f.shared.LastAnswer, QStringLiteral("Yes"));

        // A browser that has gone since it was chosen: a message, and the program goes on.
        f.dialogs.asked.clear();
        f.shared.DefaultBrowser = f.env.file(QStringLiteral("gone/browser"));
        RunBrowser(f.shared);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.dialogs.asked.first().text.contains(QStringLiteral("gone/browser")));

        // A real program gets the page as its one argument, leading blanks removed.
        const QString script = f.env.file(QStringLiteral("browser.sh"));
        const QString out = f.env.file(QStringLiteral("arg.txt"));
        QVERIFY(writeAll(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1'\n").arg(out).toUtf8()));
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        f.shared.DefaultBrowser = script;
        f.dialogs.asked.clear();
        RunBrowser(f.shared);
        for (int i = 0; i < 100 && readAll(out).isEmpty(); ++i)
            QTest::qWait(20);
        QCOMPARE(readAll(out), QByteArray("File:///tmp/order.htm"));
        QCOMPARE(f.dialogs.asked.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"

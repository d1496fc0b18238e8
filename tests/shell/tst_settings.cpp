#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "Shared.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString settingsIn(const QString &folder) { return folder + QStringLiteral("/fmas2.ddb"); }
QString stateIn(const QString &folder) { return folder + QStringLiteral("/fmas.ddb"); }

// Dates a file's last write.
bool setWritten(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

bool setMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// What one run of the settings probe saw: the browser start-up read and, when it was asked to
// set one, the folder it was written in ("" when nowhere).
struct ProbeRun {
    bool finished = false;
    QString read;
    QString written;
};

// Starts the probe on the two folders, as the nobody user when the tests run as root and
// asOtherUser is set, so that file permissions bite. Ten seconds at most: start-up must not block.
ProbeRun probe(const QString &home, const QString &spare, const QString &browser = QString(), bool asOtherUser = false)
{
    QProcess p;
    if (asOtherUser)
        runAsAnotherUser(p);
    QStringList args{home, spare};
    if (!browser.isEmpty())
        args << browser;
    p.start(QStringLiteral(SETTINGS_PROBE), args);
    ProbeRun run;
    run.finished = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("read:")))
            run.read = line.mid(5);
        else if (line.startsWith(QLatin1String("written:")))
            run.written = line.mid(8);
    }
    return run;
}

// Three runs of the probe: start-up, Set Browser with "/usr/bin/new", and the next start-up.
struct ProbeStarts {
    bool finished = false; // all three ended in time
    QString first;         // the browser the first start read
    QString written;       // where Set Browser saved it
    QString next;          // the browser the next start read
};

ProbeStarts probeSaveAndRestart(const QString &home, const QString &spare, bool asOtherUser)
{
    const ProbeRun start = probe(home, spare, QString(), asOtherUser);
    const ProbeRun set = probe(home, spare, QStringLiteral("/usr/bin/new"), asOtherUser);
    const ProbeRun next = probe(home, spare, QString(), asOtherUser);
    return {start.finished && set.finished && next.finished, start.read, set.written, next.read};
}

} // namespace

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

    // Set Browser's save, then the next start: where the record went ("" when nowhere) and
    // which browser the next start reads.
    static QPair<QString, QString> saveAndRestart(Shared &shared, const QString &browser)
    {
        shared.DefaultBrowser = browser;
        const QString folder = WriteSettings(shared) ? shared.SettingsFolder : QString();
        Shared next;
        ReadSettings(next);
        return {folder, next.DefaultBrowser};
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
        // Its Windows-1252 bytes DF 92 would read back as UTF-8: another path.
        QTest::newRow("Windows-1252 that looks like UTF-8")
            << QStringLiteral("/home/Stra\u00DF\u2019s/browser") << QByteArray("/home/Stra\xC3\x9F\xE2\x80\x99s/browser");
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
        QCOMPARE(f.shared.DefaultBrowser, QString());
        QCOMPARE(saveAndRestart(f.shared, QStringLiteral("/usr/bin/b")),
                 qMakePair(f.env.userDataPath(), QStringLiteral("/usr/bin/b")));
        QVERIFY(QFileInfo(f.settingsFile()).isDir());
    }

    // Settings that cannot be written anywhere stay in memory.
    void unwritableEverywhere()
    {
        Fixture f;
        // Folders where files can't be made: paths under a regular file.
        QVERIFY(writeAll(f.env.file(QStringLiteral("plain")), "x"));
        Platform::setProgramFolder(f.env.file(QStringLiteral("plain/program")));
        Platform::setUserDataFolder(f.env.file(QStringLiteral("plain/user")));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, QString());
        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/b");
        QVERIFY(!WriteSettings(f.shared));
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/b"));
    }

    void fullDiskKeepsTheRecords_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("spareFull"); // the per-user folder is on the full disk too
        for (const char *disk : {"tmpfs", "ext4", "ext2"}) {
            QTest::addRow("%s, per-user folder elsewhere", disk) << QString::fromLatin1(disk) << false;
            QTest::addRow("%s, per-user folder full too", disk) << QString::fromLatin1(disk) << true;
        }
    }
    // The program folder on a full disk: its records keep every byte and the setting goes to
    // the per-user folder, where the next start finds it. With no room there either, no file is
    // left there, each file is named with the reason, and the setting stays in memory.
    void fullDiskKeepsTheRecords()
    {
        QFETCH(QString, disk);
        QFETCH(bool, spareFull);
        Fixture f;
        SmallDisk small(f.env, disk);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QString home = small.path() + QStringLiteral("/program");
        const QString spare = spareFull ? small.path() + QStringLiteral("/user") : f.env.userDataPath();
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(spare));
        Platform::setProgramFolder(home);
        Platform::setUserDataFolder(spare);
        const QByteArray state("\0\0\x07\0\0\0\0\0", 8);
        const QByteArray settings = settingsBytes("/usr/bin/old", 1);
        QVERIFY(writeAll(stateIn(home), state));
        QVERIFY(writeAll(settingsIn(home), settings));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/old"));
        QVERIFY(small.fillLeaving(0));

        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/new");
        QString failure;
        const bool written = WriteSettings(f.shared, &failure);
        QCOMPARE(readAll(stateIn(home)), state);
        QCOMPARE(readAll(settingsIn(home)), settings);
        if (spareFull) {
            QVERIFY(!written);
            QCOMPARE(failure, stateIn(home) + QStringLiteral(": No space left on device\r\n") + stateIn(spare)
                                  + QStringLiteral(": No space left on device"));
            QCOMPARE(QDir(spare).entryList(QDir::Files | QDir::Hidden), QStringList());
            QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/new"));
            return;
        }
        QVERIFY(written);
        QCOMPARE(f.shared.SettingsFolder, spare);
        Shared next;
        ReadSettings(next);
        QCOMPARE(next.DefaultBrowser, QStringLiteral("/usr/bin/new"));
    }

    // Start-up takes the newest valid record of the program folder and the per-user folder,
    // the program folder's at equal times. Valid -1: an empty file; -2: no file at all.
    void newestValidRecordWins_data()
    {
        QTest::addColumn<QString>("homePath");
        QTest::addColumn<int>("homeValid");
        QTest::addColumn<int>("homeAge"); // seconds before now
        QTest::addColumn<QString>("sparePath");
        QTest::addColumn<int>("spareValid");
        QTest::addColumn<int>("spareAge");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<bool>("fromSpare");
        const QString h = QStringLiteral("/usr/bin/home");
        const QString s = QStringLiteral("/usr/bin/spare");
        QTest::newRow("program folder only") << h << 1 << 100 << s << -2 << 0 << h << false;
        QTest::newRow("per-user folder only") << h << -1 << 10 << s << 1 << 100 << s << true;
        QTest::newRow("per-user newer") << h << 1 << 100 << s << 1 << 10 << s << true;
        QTest::newRow("program folder newer") << h << 1 << 10 << s << 1 << 100 << h << false;
        QTest::newRow("equal times") << h << 1 << 50 << s << 1 << 50 << h << false;
        QTest::newRow("newer per-user record not valid") << h << 1 << 100 << s << 0 << 10 << h << false;
        QTest::newRow("newer program record not valid") << h << 2 << 10 << s << 1 << 100 << s << true;
        QTest::newRow("neither valid") << h << 0 << 100 << s << 0 << 10 << QString() << false;
    }
    void newestValidRecordWins()
    {
        QFETCH(QString, homePath);
        QFETCH(int, homeValid);
        QFETCH(int, homeAge);
        QFETCH(QString, sparePath);
        QFETCH(int, spareValid);
        QFETCH(int, spareAge);
        QFETCH(QString, browser);
        QFETCH(bool, fromSpare);
        Fixture f;
        const QString spare = f.env.userDataPath();
        const QDateTime now = QDateTime::currentDateTime();
        const auto place = [&](const QString &folder, const QString &path, int valid, int age) {
            if (valid == -2)
                return;
            QVERIFY(writeAll(stateIn(folder), QByteArray("\0\0\x07\0\0\0\0\0", 8)));
            QVERIFY(writeAll(settingsIn(folder), valid == -1 ? QByteArray() : settingsBytes(path.toLatin1(), qint16(valid))));
            QVERIFY(setWritten(settingsIn(folder), now.addSecs(-age)));
        };
        place(f.env.path(), homePath, homeValid, homeAge);
        place(spare, sparePath, spareValid, spareAge);
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, browser);
        QCOMPARE(f.shared.SettingsFolder, fromSpare ? spare : f.env.path());
    }

    // Set Browser meets read-only files in the program folder: the record goes to the per-user
    // folder, and the next start finds it there, also once the files are writable again; the
    // next write goes home and wins from then on.
    void fallbackFoundNextStart_data()
    {
        QTest::addColumn<QString>("before"); // the program folder's browser; "": a first start
        QTest::newRow("first start") << QString();
        QTest::newRow("older browser") << QStringLiteral("/usr/bin/old");
    }
    void fallbackFoundNextStart()
    {
        QFETCH(QString, before);
        Fixture f;
        if (!before.isEmpty())
            QVERIFY(writeAll(f.settingsFile(), settingsBytes(before.toLatin1(), 1)));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, before);
        for (const QString &file : {f.stateFile(), f.settingsFile()})
            QVERIFY(setMode(file, 0444));
        const QByteArray home = readAll(f.settingsFile());

        QCOMPARE(saveAndRestart(f.shared, QStringLiteral("/usr/bin/new")),
                 qMakePair(f.env.userDataPath(), QStringLiteral("/usr/bin/new")));
        QCOMPARE(readAll(f.settingsFile()), home);

        for (const QString &file : {f.stateFile(), f.settingsFile()})
            QVERIFY(setMode(file, 0644));
        Shared writable;
        ReadSettings(writable);
        QCOMPARE(writable.DefaultBrowser, QStringLiteral("/usr/bin/new"));
        QCOMPARE(saveAndRestart(writable, QStringLiteral("/usr/bin/newer")),
                 qMakePair(f.env.path(), QStringLiteral("/usr/bin/newer")));
    }

    // The per-user folder may name the program folder itself in another spelling: it is one
    // folder, written once. Taken for a second folder, the record would be dated a second ahead
    // of its writing, to win over itself.
    void perUserFolderSpeltAsProgramFolder_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("trailing separator") << "trailing separator";
        QTest::newRow("dot folder") << "dot folder";
        QTest::newRow("symbolic link") << "symbolic link";
    }
    void perUserFolderSpeltAsProgramFolder()
    {
        QFETCH(QString, spelling);
        Fixture f;
        const QString home = f.env.path();
        QString spare;
        if (spelling == QLatin1String("trailing separator")) {
            spare = home + QLatin1Char('/');
        } else if (spelling == QLatin1String("dot folder")) {
            const QFileInfo info(home);
            spare = info.path() + QStringLiteral("/./") + info.fileName();
        } else {
            spare = f.env.userDataPath() + QStringLiteral("/link");
            QVERIFY(QFile::link(home, spare));
        }
        Platform::setUserDataFolder(spare);
        ReadSettings(f.shared);
        f.shared.DefaultBrowser = QStringLiteral("/usr/bin/b");
        QVERIFY(WriteSettings(f.shared));
        QCOMPARE(f.shared.SettingsFolder, home);
        const QString after = f.env.file(QStringLiteral("written after"));
        QVERIFY(writeAll(after, "x"));
        QVERIFY(QFileInfo(settingsIn(home)).lastModified() <= QFileInfo(after).lastModified());
        Shared next;
        ReadSettings(next);
        QCOMPARE(next.DefaultBrowser, QStringLiteral("/usr/bin/b"));
    }

    // A clock set back since the other folder's file was written dates that file ahead of
    // the record written now; the record written now still wins at the next start.
    void clockSetBack_data()
    {
        QTest::addColumn<bool>("spareAhead"); // else the program folder's file is ahead
        QTest::newRow("write at home, per-user file ahead") << true;
        QTest::newRow("write per-user, program folder file ahead") << false;
    }
    void clockSetBack()
    {
        QFETCH(bool, spareAhead);
        Fixture f;
        const QString spare = f.env.userDataPath();
        QVERIFY(writeAll(settingsIn(f.env.path()), settingsBytes("/usr/bin/home", 1)));
        QVERIFY(writeAll(settingsIn(spare), settingsBytes("/usr/bin/spare", 1)));
        QVERIFY(setWritten(settingsIn(spareAhead ? spare : f.env.path()), QDateTime::currentDateTime().addDays(1)));
        if (!spareAhead) // so that the write has to go to the per-user folder
            QVERIFY(setMode(settingsIn(f.env.path()), 0444));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, spareAhead ? QStringLiteral("/usr/bin/spare") : QStringLiteral("/usr/bin/home"));
        QCOMPARE(saveAndRestart(f.shared, QStringLiteral("/usr/bin/new")),
                 qMakePair(spareAhead ? f.env.path() : spare, QStringLiteral("/usr/bin/new")));
    }

    // The files, or the whole program folder, vanish after start-up: Set Browser still saves
    // where the next start finds it.
    void vanishedAfterStart_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("files gone") << false;
        QTest::newRow("program folder gone") << true;
    }
    void vanishedAfterStart()
    {
        QFETCH(bool, folderGone);
        Fixture f;
        const QString home = f.env.file(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(home));
        Platform::setProgramFolder(home);
        QVERIFY(writeAll(settingsIn(home), settingsBytes("/usr/bin/old", 1)));
        ReadSettings(f.shared);
        QCOMPARE(f.shared.DefaultBrowser, QStringLiteral("/usr/bin/old"));
        if (folderGone) {
            QVERIFY(QDir(home).removeRecursively());
        } else {
            QVERIFY(QFile::remove(settingsIn(home)));
            QVERIFY(QFile::remove(stateIn(home)));
        }
        QCOMPARE(saveAndRestart(f.shared, QStringLiteral("/usr/bin/new")),
                 qMakePair(folderGone ? f.env.userDataPath() : home, QStringLiteral("/usr/bin/new")));
    }

    // A settings file that is not a regular file is one that cannot be opened: start-up does
    // not block, the per-user folder serves, Set Browser saves there and the odd file is left
    // as it was. Run in a process of its own, so that a start that blocks fails the test.
    void oddFileNeverBlocks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe as settings file") << "fmas2.ddb" << "named pipe";
        QTest::newRow("named pipe as state file") << "fmas.ddb" << "named pipe";
        QTest::newRow("device") << "fmas2.ddb" << "device";
        QTest::newRow("folder") << "fmas2.ddb" << "folder";
        QTest::newRow("symlink loop") << "fmas2.ddb" << "symlink loop";
        QTest::newRow("3 GB sparse file") << "fmas2.ddb" << "sparse 3 GB";
        QTest::newRow("link to a file that vanished") << "fmas2.ddb" << "dangling link";
    }
    void oddFileNeverBlocks()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        TestEnv env;
        const QString home = env.file(QStringLiteral("program"));
        const QString spare = env.file(QStringLiteral("user"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(spare));
        QVERIFY(writeAll(settingsIn(spare), settingsBytes("/usr/bin/old", 1)));
        const QString odd = home + QLatin1Char('/') + name;
        const QByteArray oddName = QFile::encodeName(odd);
        if (kind == QLatin1String("dangling link")) {
            QVERIFY(writeAll(env.file(QStringLiteral("target")), settingsBytes("/usr/bin/gone", 1)));
            QVERIFY(QFile::link(env.file(QStringLiteral("target")), odd));
            QVERIFY(QFile::remove(env.file(QStringLiteral("target"))));
        } else {
            makeBadFile(env, kind, QStringLiteral("program/") + name);
        }
        struct stat before {};
        QCOMPARE(::lstat(oddName.constData(), &before), 0);

        const ProbeStarts runs = probeSaveAndRestart(home, spare, false);
        QVERIFY2(runs.finished, "start-up blocked or failed");
        QCOMPARE(runs.first, QStringLiteral("/usr/bin/old"));
        QCOMPARE(runs.written, spare);
        QCOMPARE(runs.next, QStringLiteral("/usr/bin/new"));

        struct stat after {};
        QCOMPARE(::lstat(oddName.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    // Cases where a permission must bite run as another user (root ignores permissions).
    void permissionsBite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first"); // the browser the first start finds
        QTest::newRow("program folder not writable") << "folder" << "";
        QTest::newRow("settings file not readable") << "unreadable" << "/usr/bin/old";
        QTest::newRow("read-only files in a read-only folder") << "readonly" << "/usr/bin/home";
    }
    void permissionsBite()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        TestEnv env;
        const QString home = env.file(QStringLiteral("program"));
        const QString spare = env.file(QStringLiteral("user"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(spare));
        const QDateTime now = QDateTime::currentDateTime();
        if (kind != QLatin1String("folder")) {
            QVERIFY(writeAll(stateIn(home), QByteArray(8, '\0')));
            QVERIFY(writeAll(settingsIn(home), settingsBytes("/usr/bin/home", 1)));
            QVERIFY(writeAll(settingsIn(spare), settingsBytes("/usr/bin/old", 1)));
            QVERIFY(setWritten(settingsIn(spare), now.addSecs(-100)));
        }
        const auto restore = qScopeGuard([&] {
            setMode(home, 0755);
            setMode(settingsIn(home), 0644);
            setMode(stateIn(home), 0644);
        });
        QVERIFY(setMode(env.path(), 0755));
        QVERIFY(setMode(spare, 0777));
        if (QFileInfo::exists(settingsIn(spare)))
            QVERIFY(setMode(settingsIn(spare), 0666));
        if (kind == QLatin1String("unreadable"))
            QVERIFY(setMode(settingsIn(home), 0));
        if (kind == QLatin1String("readonly")) {
            QVERIFY(setMode(settingsIn(home), 0444));
            QVERIFY(setMode(stateIn(home), 0444));
        }
        QVERIFY(setMode(home, 0555));

        const ProbeStarts runs = probeSaveAndRestart(home, spare, true);
        QVERIFY2(runs.finished, "start-up blocked or failed");
        QCOMPARE(runs.first, first);
        QCOMPARE(runs.written, spare);
        QCOMPARE(runs.next, QStringLiteral("/usr/bin/new"));
        if (kind == QLatin1String("folder"))
            QVERIFY(!QFileInfo::exists(settingsIn(home)));
        if (kind == QLatin1String("readonly"))
            QCOMPARE(readAll(settingsIn(home)), settingsBytes("/usr/bin/home", 1));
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

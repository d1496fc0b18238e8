#include "TestEnv.h"
#include "WholeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the file tool; as root it runs as "nobody", so that file permissions bite.
QString runFileTool(const QStringList &args, int *exitCode)
{
    QProcess p;
    runAsAnotherUser(p);
    p.start(QStringLiteral(FILETOOL), args);
    p.waitForFinished(10000);
    *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void readRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (const auto &k : badFileKinds())
            QTest::newRow(qPrintable(k.first)) << k.first << k.second;
    }
    // Nothing blocks and nothing aborts: each is refused at once with its reason.
    void readRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestEnv env;
        const QString path = makeBadFile(env, kind, QStringLiteral("bad.htm"));
        QElapsedTimer clock;
        clock.start();
        QByteArray bytes("old");
        QString error;
        QVERIFY(!WholeFile::read(path, &bytes, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(bytes, QByteArray("old"));
        QVERIFY(clock.elapsed() < 2000);
    }

    void readTakesAFileWithinTheLimit()
    {
        TestEnv env;
        const QString path = env.file(QStringLiteral("f.htm"));
        QVERIFY(writeAll(path, QByteArray(100, 'x')));
        QByteArray bytes;
        QString error;
        QVERIFY(WholeFile::read(path, &bytes, &error, 100));
        QCOMPARE(bytes, QByteArray(100, 'x'));
        QVERIFY(!WholeFile::read(path, &bytes, &error, 99));
        QVERIFY(error.contains(QStringLiteral("larger than")));
        QVERIFY(WholeFile::read(env.file(QStringLiteral("link")), &bytes, &error) == false);
        QVERIFY(QFile::link(path, env.file(QStringLiteral("link"))));
        QVERIFY(WholeFile::read(env.file(QStringLiteral("link")), &bytes, &error));
        QCOMPARE(bytes.size(), 100);
    }

    void writeRefusesWhatIsNotAWritableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only" << "The file is read-only.";
        QTest::newRow("named pipe") << "named pipe" << "It is a named pipe, not a file.";
        QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
        QTest::newRow("device") << "device" << "It is a device, not a file.";
        QTest::newRow("folder gone") << "gone" << "No such file or directory";
    }
    void writeRefusesWhatIsNotAWritableFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestEnv env;
        QString path = env.file(QStringLiteral("page.htm"));
        if (kind == QLatin1String("read-only")) {
            QVERIFY(writeAll(path, "old"));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        } else if (kind == QLatin1String("gone")) {
            path = env.file(QStringLiteral("gone/page.htm"));
        } else {
            makeBadFile(env, kind, QStringLiteral("page.htm"));
        }
        const QFileInfo before(path);
        QString error;
        QVERIFY(!WholeFile::write(path, "new", &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        if (kind == QLatin1String("read-only"))
            QCOMPARE(readAll(path), QByteArray("old"));
        if (kind == QLatin1String("named pipe"))
            QVERIFY(!QFileInfo(path).isFile());
    }

    // A web root owned by another user: the file may be written, its folder not.
    void writableFileInAForbiddenFolderIsWrittenInPlace()
    {
        TestEnv env;
        const bool root = ::geteuid() == 0;
        const QString site = env.file(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(site));
        const QString page = site + QLatin1String("/page.htm");
        QVERIFY(writeAll(page, "old page\r\n"));
        if (root) {
            // The tool runs as nobody: it can reach and write the file, not the folder.
            QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(site).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(page).constData(), 0666) == 0);
        } else {
            QVERIFY(::chmod(QFile::encodeName(site).constData(), 0555) == 0);
        }
        int code = -1;
        const QString out = runFileTool({QStringLiteral("write"), page, QStringLiteral("new page")}, &code);
        ::chmod(QFile::encodeName(site).constData(), 0755);
        QCOMPARE(out, QStringLiteral("ok "));
        QCOMPARE(code, 0);
        QCOMPARE(readAll(page), QByteArray("new page"));
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});

        // A file of the same folder that the user may not write stays refused.
        const QString other = site + QLatin1String("/other.htm");
        QVERIFY(writeAll(other, "theirs"));
        QVERIFY(::chmod(QFile::encodeName(other).constData(), root ? 0644 : 0444) == 0);
        if (!root)
            QVERIFY(::chmod(QFile::encodeName(site).constData(), 0555) == 0);
        runFileTool({QStringLiteral("write"), other, QStringLiteral("mine")}, &code);
        ::chmod(QFile::encodeName(site).constData(), 0755);
        QCOMPARE(code, 1);
        QCOMPARE(readAll(other), QByteArray("theirs"));
    }

    void fullDiskSaysSo_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a little more than is free") << 100 * 1024 << false;
        QTest::newRow("much more than is free") << 1024 * 1024 << false;
        QTest::newRow("in place, a little more than is free") << 100 * 1024 << true;
        QTest::newRow("in place, much more than is free") << 300 * 1024 << true;
    }
    // A full disk says so and leaves the old file whole, also where the file is written in
    // place because its folder belongs to someone else; a save that fits still works there.
    void fullDiskSaysSo()
    {
        QFETCH(int, size);
        QFETCH(bool, inPlace);
        TestEnv env;
        const QString disk = env.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        if (::geteuid() != 0
            || QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=64k,mode=0755"), QStringLiteral("tmpfs"), disk}) != 0)
            QSKIP("a small disk could not be mounted here (mounting needs root)");
        const QString site = disk + QLatin1String("/site");
        QVERIFY(QDir().mkpath(site));
        const QString page = site + QLatin1String("/page.htm");
        QVERIFY(writeAll(page, "old page"));
        bool written = false;
        QString error;
        if (inPlace) {
            // Written as another user, who may write the file but not its folder.
            QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(page).constData(), 0666) == 0);
            int code = -1;
            error = runFileTool({QStringLiteral("fill"), page, QString::number(size)}, &code);
            written = code == 0;
        } else {
            written = WholeFile::write(page, QByteArray(size, 'x'), &error);
        }
        const QByteArray after = readAll(page);
        const QStringList left = QDir(site).entryList(QDir::Files | QDir::Hidden);
        QString small;
        QByteArray afterSmall;
        if (inPlace) {
            int code = -1;
            small = runFileTool({QStringLiteral("write"), page, QStringLiteral("new")}, &code);
            afterSmall = readAll(page);
        }
        QProcess::execute(QStringLiteral("umount"), {disk});
        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("No space left on device"));
        QCOMPARE(after, QByteArray("old page"));
        QCOMPARE(left, QStringList{QStringLiteral("page.htm")});
        if (inPlace) {
            QCOMPARE(small, QStringLiteral("ok "));
            QCOMPARE(afterSmall, QByteArray("new"));
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"

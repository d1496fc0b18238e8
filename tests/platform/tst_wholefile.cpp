#include "SmallDisk.h"
#include "TestEnv.h"
#include "WholeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Runs the file tool; as root it runs as "nobody", so that file permissions bite, also in the
// group "users" where asked. *crashed tells whether it was killed rather than exiting.
QString runFileTool(const QStringList &args, int *exitCode, bool *crashed = nullptr, bool inGroupUsers = false)
{
    QProcess p;
    runAsAnotherUser(p, inGroupUsers);
    p.start(QStringLiteral(FILETOOL), args);
    p.waitForFinished(10000);
    *exitCode = p.exitCode();
    if (crashed)
        *crashed = p.exitStatus() == QProcess::CrashExit;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Saves "new page" over page, as root in this process, or else through the file tool (with
// options before its command) as "nobody", in the group users where asked. Says what happened
// as the tool does: "ok " or the reason.
QString saveNewPage(const QString &page, bool asRoot, const QStringList &options = {}, bool inGroupUsers = false)
{
    if (asRoot) {
        QString error;
        return WholeFile::write(page, "new page", &error) ? QStringLiteral("ok ") : error;
    }
    int code = -1;
    return runFileTool(options + QStringList{QStringLiteral("write"), page, QStringLiteral("new page")}, &code, nullptr, inGroupUsers);
}

// When a file was last modified, in nanoseconds; -1 where it cannot be seen.
qint64 modifiedAt(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec
                                                                  : -1;
}

// Bytes of disk a file holds, room reserved beyond its end included; -1 where it cannot be seen.
qint64 bytesHeld(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

// A file's owner, group and mode ("65534:100 640"), and the inode that tells whether a save
// replaced it; an empty owner where the file cannot be seen.
struct Ownership {
    QString owners;
    ino_t inode = 0;
};
Ownership ownershipOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8), st.st_ino};
}

// The ACL entries of a file as getfacl lists them, by number; empty where getfacl cannot run.
QString aclOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), QStringLiteral("--numeric"), QStringLiteral("--absolute-names"), path});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The value of a file's extended attribute; a null array where it has none.
QByteArray attributeOf(const QString &path, const char *name)
{
    QByteArray value(4096, Qt::Uninitialized);
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return n < 0 ? QByteArray() : value.left(n);
}

bool setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// A page "site/page.htm" that the file tool may write in a folder it may not: the tool writes
// it in place. The folder is opened again when this goes, so that the test's folder can go.
class LockedFolderPage {
public:
    LockedFolderPage(const TestEnv &env, const QByteArray &bytes)
        : site_(env.file(QStringLiteral("site")))
        , page_(site_ + QLatin1String("/page.htm"))
    {
        // As root the folder is root's and the tool runs as nobody; as another user, the
        // folder is closed to its owner.
        ok_ = QDir().mkpath(site_) && writeAll(page_, bytes) && ::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0
            && ::chmod(QFile::encodeName(page_).constData(), 0666) == 0
            && ::chmod(QFile::encodeName(site_).constData(), ::geteuid() == 0 ? 0755 : 0555) == 0;
    }
    ~LockedFolderPage() { ::chmod(QFile::encodeName(site_).constData(), 0755); }
    LockedFolderPage(const LockedFolderPage &) = delete;
    LockedFolderPage &operator=(const LockedFolderPage &) = delete;

    // Empty where the page could not be made.
    QString page() const { return ok_ ? page_ : QString(); }
    QStringList files() const { return QDir(site_).entryList(QDir::Files | QDir::Hidden); }

private:
    QString site_;
    QString page_;
    bool ok_ = false;
};

const QString unchanged = QStringLiteral("The file is unchanged.");
// A save in place refused because the disk cannot hold it.
const QString fullDiskUnchanged = QStringLiteral("No space left on device. ") + unchanged;
const QString overwritten = QStringLiteral("The file was being written in place: part or all of its old text has been overwritten.");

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
        // A disk mounted read-only (a damaged one the system remounted so).
        QTest::newRow("file on a read-only disk") << "read-only disk" << "The disk is read-only.";
        QTest::newRow("new file on a read-only disk") << "new on a read-only disk" << "The disk is read-only.";
    }
    void writeRefusesWhatIsNotAWritableFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestEnv env;
        QString path = env.file(QStringLiteral("page.htm"));
        std::unique_ptr<SmallDisk> small;
        if (kind == QLatin1String("read-only")) {
            QVERIFY(writeAll(path, "old"));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        } else if (kind == QLatin1String("gone")) {
            path = env.file(QStringLiteral("gone/page.htm"));
        } else if (kind.endsWith(QLatin1String("read-only disk"))) {
            small = std::make_unique<SmallDisk>(env, QStringLiteral("tmpfs"));
            if (!small->mounted())
                QSKIP(qPrintable(small->why()));
            path = small->page("old");
            QVERIFY(!path.isEmpty());
            if (kind.startsWith(QLatin1String("new")))
                path = QFileInfo(path).path() + QLatin1String("/new.htm");
            QVERIFY(small->remountReadOnly());
        } else {
            makeBadFile(env, kind, QStringLiteral("page.htm"));
        }
        const QFileInfo before(path);
        QString error;
        QVERIFY(!WholeFile::write(path, "new", &error));
        QCOMPARE(error, reason);
        if (kind == QLatin1String("read-only") || kind == QLatin1String("read-only disk"))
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

    void saveKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<bool>("asRoot"); // else as "nobody", a member of the group "users"
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<uint>("folderGroup");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uint>("pageOwner");
        QTest::addColumn<uint>("pageGroup");
        QTest::addColumn<uint>("pageMode");
        QTest::addColumn<bool>("inPlace");
        const uint root = 0;
        const uint nobody = 65534;
        const uint other = 4321; // a user of no name, neither root nor nobody
        const uint users = groupUsers();
        // A page shared through a group: a new file would be the saver's, in their group.
        QTest::newRow("group folder 2775, the group's page") << false << root << users << 02775u << root << users << 0664u << true;
        QTest::newRow("group folder 775, the group's page") << false << root << users << 0775u << root << users << 0664u << true;
        // A sticky folder lets nobody but the owner replace a file.
        QTest::newRow("sticky folder, root's page") << false << root << root << 01777u << root << root << 0666u << true;
        QTest::newRow("sticky folder, another user's page") << false << root << root << 01777u << other << other << 0666u << true;
        QTest::newRow("open folder, another user's page") << false << root << root << 0777u << other << users << 0666u << true;
        // The new file can be given only a group the saver is in.
        QTest::newRow("own page of a group not joined") << false << root << root << 0777u << nobody << root << 0664u << true;
        // A user's own pages stay replaced in one step.
        QTest::newRow("own page") << false << root << root << 0777u << nobody << nobody << 0640u << false;
        QTest::newRow("own page in a sticky folder") << false << root << root << 01777u << nobody << nobody << 0600u << false;
        QTest::newRow("own page of the group users") << false << root << root << 0777u << nobody << users << 0664u << false;
        // Root gives the new file whatever the old one had.
        QTest::newRow("root, the group's page") << true << root << users << 0775u << root << users << 0664u << false;
        QTest::newRow("root, another user's page") << true << root << root << 0755u << other << users << 0640u << false;
        QTest::newRow("root, a page only its group may write") << true << root << root << 0755u << other << users << 0460u << false;
    }
    // A save leaves the page its owner, group and mode, so that the others who could write it
    // still can: where a new file cannot be given them, the page is written in place (its inode
    // stays); root's saves, and a user's saves of their own pages, replace it in one step.
    void saveKeepsOwnerGroupAndMode()
    {
        QFETCH(bool, asRoot);
        QFETCH(uint, folderOwner);
        QFETCH(uint, folderGroup);
        QFETCH(uint, folderMode);
        QFETCH(uint, pageOwner);
        QFETCH(uint, pageGroup);
        QFETCH(uint, pageMode);
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("files of other users can be made only as root");
        TestEnv env;
        QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
        const QString site = env.file(QStringLiteral("site"));
        const QString page = site + QLatin1String("/page.htm");
        const QByteArray siteName = QFile::encodeName(site);
        const QByteArray pageName = QFile::encodeName(page);
        QVERIFY(QDir().mkpath(site));
        QVERIFY(writeAll(page, numberedLines(6002)));
        QVERIFY(::chown(pageName.constData(), pageOwner, pageGroup) == 0);
        QVERIFY(::chmod(pageName.constData(), pageMode) == 0);
        QVERIFY(::chown(siteName.constData(), folderOwner, folderGroup) == 0);
        QVERIFY(::chmod(siteName.constData(), folderMode) == 0);
        const Ownership before = ownershipOf(page);

        QCOMPARE(saveNewPage(page, asRoot, {}, true), QStringLiteral("ok "));
        QCOMPARE(readAll(page), QByteArray("new page"));
        const Ownership after = ownershipOf(page);
        QCOMPARE(after.owners, before.owners);
        QCOMPARE(after.inode == before.inode, inPlace);
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
    }

    void saveKeepsTheAttributes_data()
    {
        QTest::addColumn<bool>("asRoot"); // else as "nobody", saving their own page in their own folder
        QTest::addColumn<QString>("pageAcl"); // entries setfacl adds to the page
        QTest::addColumn<QString>("folderAcl"); // the folder's default entries, given to new files
        QTest::addColumn<QByteArray>("userNote"); // user.note, which the page's owner may set
        QTest::addColumn<QByteArray>("securityNote"); // security.note, which only root may set
        QTest::addColumn<QString>("option"); // for the file tool
        QTest::addColumn<bool>("inPlace");
        const QByteArray none;
        QTest::newRow("an ACL with a named user") << false << "u:4242:rw" << "" << none << none << "" << false;
        QTest::newRow("a user attribute") << false << "" << "" << QByteArray("hello") << none << "" << false;
        QTest::newRow("an ACL and a user attribute") << false << "u:4242:rw" << "" << QByteArray("hello") << none << "" << false;
        QTest::newRow("an attribute only root may set") << false << "" << "" << none << QByteArray("root's") << "" << true;
        QTest::newRow("an ACL and an attribute only root may set")
            << false << "u:4242:rw" << "" << QByteArray("hello") << QByteArray("root's") << "" << true;
        // A new file in a folder with a default ACL is given the folder's entries.
        QTest::newRow("a folder's default ACL, none on the page") << false << "" << "u:4242:rwx" << none << none << "" << false;
        QTest::newRow("a folder's default ACL, another on the page") << false << "u:4343:r" << "u:4242:rwx" << none << none << "" << false;
        QTest::newRow("a disk without attributes") << false << "" << "" << none << none << "--attributes=none" << false;
        QTest::newRow("root, another user's page with an ACL and a user attribute")
            << true << "u:4242:rw" << "" << QByteArray("hello") << none << "" << false;
    }
    // A save leaves the page every extended attribute it had, its ACL among them, and no other:
    // the same users may read and write it afterwards, and the ACL's mask is not widened to the
    // mode's group bits. Where the new file cannot be given one (an attribute only root may set),
    // the page is written in place, which keeps them all.
    void saveKeepsTheAttributes()
    {
        QFETCH(bool, asRoot);
        QFETCH(QString, pageAcl);
        QFETCH(QString, folderAcl);
        QFETCH(QByteArray, userNote);
        QFETCH(QByteArray, securityNote);
        QFETCH(QString, option);
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("files of other users, and attributes only root may set, can be made only as root");
        TestEnv env;
        const QString site = env.file(QStringLiteral("site"));
        const QString page = site + QLatin1String("/page.htm");
        QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
        QVERIFY(QDir().mkpath(site));
        QVERIFY(writeAll(page, numberedLines(6002)));
        const uint owner = asRoot ? 4321 : 65534;
        QVERIFY(::chown(QFile::encodeName(page).constData(), owner, asRoot ? groupUsers() : 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(page).constData(), 0640) == 0);
        QVERIFY(::chown(QFile::encodeName(site).constData(), asRoot ? 0 : owner, asRoot ? 0 : 65534) == 0);
        if (aclOf(page).isEmpty())
            QSKIP("getfacl (acl) is not installed");
        if (!pageAcl.isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), pageAcl, page}), 0);
        if (!folderAcl.isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"), folderAcl, site}), 0);
        if (!userNote.isNull() && !setAttribute(page, "user.note", userNote))
            QSKIP("this disk takes no user attributes");
        if (!securityNote.isNull())
            QVERIFY(setAttribute(page, "security.note", securityNote));
        const QString acl = aclOf(page);
        const Ownership before = ownershipOf(page);

        QCOMPARE(saveNewPage(page, asRoot, option.isEmpty() ? QStringList() : QStringList{option}), QStringLiteral("ok "));
        QCOMPARE(readAll(page), QByteArray("new page"));
        QCOMPARE(aclOf(page), acl);
        QCOMPARE(attributeOf(page, "user.note"), userNote);
        QCOMPARE(attributeOf(page, "security.note"), securityNote);
        const Ownership after = ownershipOf(page);
        QCOMPARE(after.owners, before.owners);
        QCOMPARE(after.inode == before.inode, inPlace);
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
    }

    void saveThroughALink_data()
    {
        QTest::addColumn<QString>("link"); // "home/link.htm" leads to it
        QTest::addColumn<QString>("target"); // where the last link leads, from home/
        QTest::addColumn<bool>("folderLocked"); // the tool may not make files in site/
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("link to a page in a locked folder") << "link" << "../site/page.htm" << true << "ok " << true;
        QTest::newRow("link to a link to a page in a locked folder") << "link to a link" << "../site/page.htm" << true << "ok " << true;
        QTest::newRow("link to a page in a writable folder") << "link" << "../site/page.htm" << false << "ok " << false;
        QTest::newRow("link to a link to a page in a writable folder") << "link to a link" << "../site/page.htm" << false << "ok " << false;
        // A link that leads nowhere: the save makes the file it names, where it may.
        QTest::newRow("dangling link into a writable folder") << "link" << "../site/new.htm" << false << "ok " << false;
        QTest::newRow("dangling link into a locked folder") << "link" << "../site/new.htm" << true << "Permission denied" << false;
    }
    // A save through a link writes the file the link leads to and leaves the link a link. The
    // new file would be made beside that file, so its folder decides whether the save replaces
    // the file or writes it in place.
    void saveThroughALink()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(bool, folderLocked);
        QFETCH(QString, said);
        QFETCH(bool, inPlace);
        TestEnv env;
        const bool root = ::geteuid() == 0;
        const QString site = env.file(QStringLiteral("site"));
        const QString home = env.file(QStringLiteral("home"));
        const QString page = site + QLatin1String("/page.htm");
        const QString linked = QDir::cleanPath(home + QLatin1Char('/') + target);
        QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
        QVERIFY(QDir().mkpath(site) && QDir().mkpath(home));
        QVERIFY(writeAll(page, "old page\r\n"));
        QVERIFY(QFile::link(target, home + QLatin1String("/link.htm")));
        QString saved = home + QLatin1String("/link.htm");
        if (link == QLatin1String("link to a link")) {
            QVERIFY(QFile::link(QStringLiteral("link.htm"), home + QLatin1String("/link2.htm")));
            saved = home + QLatin1String("/link2.htm");
        }
        if (root) {
            // The tool runs as nobody: its own page, its own home, and a folder of its own or root's.
            QVERIFY(::chown(QFile::encodeName(page).constData(), 65534, 65534) == 0);
            QVERIFY(::chown(QFile::encodeName(home).constData(), 65534, 65534) == 0);
            if (!folderLocked)
                QVERIFY(::chown(QFile::encodeName(site).constData(), 65534, 65534) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(site).constData(), folderLocked && !root ? 0555 : 0755) == 0);
        const Ownership before = ownershipOf(page);
        const QString leadsTo = QFileInfo(saved).symLinkTarget();
        int code = -1;
        const QString out = runFileTool({QStringLiteral("write"), saved, QStringLiteral("new page")}, &code);
        ::chmod(QFile::encodeName(site).constData(), 0755);
        QCOMPARE(out, said);
        QCOMPARE(QFileInfo(home + QLatin1String("/link.htm")).symLinkTarget(), linked);
        QCOMPARE(QFileInfo(saved).symLinkTarget(), leadsTo);
        const QStringList pages = linked == page ? QStringList{QStringLiteral("page.htm")}
                                                 : QStringList{QStringLiteral("new.htm"), QStringLiteral("page.htm")};
        if (said != QLatin1String("ok ")) {
            QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
            return;
        }
        QCOMPARE(readAll(linked), QByteArray("new page"));
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), pages);
        if (linked == page)
            QCOMPARE(ownershipOf(page).inode == before.inode, inPlace);
    }

    void fullDiskSaysSo_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("keptForRoot");
        for (const char *disk : {"tmpfs", "ext4", "ext2", "btrfs", "xfs"}) {
            const QString d = QLatin1String(disk);
            QTest::addRow("%s, a little more than is free", disk) << d << 100 * 1024 << false << 0;
            QTest::addRow("%s, much more than is free", disk) << d << 1024 * 1024 << false << 0;
            QTest::addRow("%s, in place, a little more than is free", disk) << d << 100 * 1024 << true << 0;
            QTest::addRow("%s, in place, much more than is free", disk) << d << 1024 * 1024 << true << 0;
        }
        // Root fills the disk: others have no room left, root still has. The save runs as
        // another user and must see the free space that user has.
        for (const char *disk : {"ext4", "ext2"}) {
            const QString d = QLatin1String(disk);
            QTest::addRow("%s, half kept for root, in place, a little more than others have", disk) << d << 100 * 1024 << true << 50;
            QTest::addRow("%s, half kept for root, in place, much more than others have", disk) << d << 1024 * 1024 << true << 50;
        }
    }
    // A full disk says so and leaves the old file whole, in its bytes and its length, also
    // where the file is written in place because its folder belongs to someone else; a save
    // that fits still works there. Real file systems differ: ext4 keeps what a failed
    // reservation took, ext2 cannot reserve at all, btrfs writes every block anew. A save the
    // reported free space cannot hold is refused before the file is touched: even its time
    // stays, and the message says the file is unchanged.
    void fullDiskSaysSo()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(bool, inPlace);
        QFETCH(int, keptForRoot);
        TestEnv env;
        SmallDisk small(env, disk, keptForRoot);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        // The page first: xfs cannot make a file on a nearly full disk.
        const QString page = small.page("old page\r\n");
        QVERIFY(!page.isEmpty());
        QVERIFY(small.fillLeaving(64 * 1024));
        if (keptForRoot > 0)
            QVERIFY2(small.freeForRoot() > size, qPrintable(QString::number(small.freeForRoot())));
        QString error;
        bool written = false;
        if (inPlace) {
            int code = -1;
            error = runFileTool({QStringLiteral("fill"), page, QString::number(size)}, &code);
            written = code == 0;
        } else {
            written = WholeFile::write(page, QByteArray(size, 'x'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, inPlace ? fullDiskUnchanged : QStringLiteral("No space left on device"));
        QCOMPARE(QFileInfo(page).size(), 10);
        QCOMPARE(readAll(page), QByteArray("old page\r\n"));
        QCOMPARE(QDir(QFileInfo(page).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
        QCOMPARE(modifiedAt(page), SmallDisk::pageTime);
        if (inPlace) {
            int code = -1;
            QCOMPARE(runFileTool({QStringLiteral("write"), page, QStringLiteral("new")}, &code), QStringLiteral("ok "));
            QCOMPARE(readAll(page), QByteArray("new"));
        }
    }

    void copyOnWriteDiskRefusesUpFront_data()
    {
        // "simulated": the file tool's disk reports 64 KB free and is full once 64 KB are
        // written, as btrfs is; for where no btrfs can be mounted.
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        for (const char *disk : {"btrfs", "simulated"}) {
            const QString d = QLatin1String(disk);
            QTest::addRow("%s, 1 MiB over a page of 1 MiB", disk) << d << 1024 * 1024 << false;
            QTest::addRow("%s, 512 KiB over a page of 1 MiB", disk) << d << 512 * 1024 << false;
            QTest::addRow("%s, 16 KiB over a page of 1 MiB", disk) << d << 16 * 1024 << true;
        }
    }
    // A copy-on-write disk writes every block it overwrites anew, so overwriting a page in
    // place needs free room for the whole new text, also where the page does not grow: on a
    // disk with 64 KB free, a save of another user's page of 1 MiB is refused before a byte of
    // it changes (its time too), where it would otherwise stop after 64 KB with the page half
    // new, half old. A text the free room holds is written.
    void copyOnWriteDiskRefusesUpFront()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(bool, fits);
        TestEnv env;
        const QByteArray old = numberedLines(1024 * 1024);
        std::unique_ptr<SmallDisk> small;
        std::unique_ptr<LockedFolderPage> locked;
        QString page;
        QStringList args;
        if (disk == QLatin1String("simulated")) {
            locked = std::make_unique<LockedFolderPage>(env, old);
            page = locked->page();
            args = QStringList{QStringLiteral("--free=65536"), QStringLiteral("--write-fails-after=65536")};
        } else {
            small = std::make_unique<SmallDisk>(env, disk);
            if (!small->mounted())
                QSKIP(qPrintable(small->why()));
            page = small->page(old);
            QVERIFY(small->fillLeaving(64 * 1024));
        }
        QVERIFY(!page.isEmpty());
        const qint64 time = modifiedAt(page);
        int code = -1;
        const QString said = runFileTool(args + QStringList{QStringLiteral("fill"), page, QString::number(size)}, &code);
        if (fits) {
            QCOMPARE(said, QStringLiteral("ok "));
            QCOMPARE(readAll(page), QByteArray(size, 'x'));
            return;
        }
        QCOMPARE(said, fullDiskUnchanged);
        QCOMPARE(code, 1);
        QCOMPARE(readAll(page), old);
        QCOMPARE(modifiedAt(page), time);
    }

    void smallTextOnAFullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("way");
        // Around the 16 KB a buffered file holds back until it is closed.
        for (const char *disk : {"tmpfs", "ext4", "ext2"}) {
            for (int size : {1, 16'383, 16'384, 16'385}) {
                QTest::addRow("%s, %d bytes over the page", disk, size) << QString::fromLatin1(disk) << size << "replace";
                QTest::addRow("%s, %d bytes to a new file", disk, size) << QString::fromLatin1(disk) << size << "new";
                QTest::addRow("%s, %d bytes in place", disk, size) << QString::fromLatin1(disk) << size << "in place";
                QTest::addRow("%s, %d bytes in a sticky folder", disk, size) << QString::fromLatin1(disk) << size << "sticky";
            }
        }
    }
    // A disk with no byte free: a save of any size that needs new blocks says so, leaves every
    // byte of the old page and leaves no new file behind. In place, also where another user's
    // page could be replaced by a new file that then would not keep its owner (a sticky
    // folder), even a text that would fit in the page's own blocks is refused before a byte
    // changes: the disk reports no room for it, and a copy-on-write disk would need that room.
    void smallTextOnAFullDisk()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(QString, way);
        TestEnv env;
        SmallDisk small(env, disk);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QByteArray old = numberedLines(6002);
        const QString page = small.page(old);
        QVERIFY(!page.isEmpty());
        if (way == QLatin1String("sticky"))
            QVERIFY(::chmod(QFile::encodeName(QFileInfo(page).path()).constData(), 01777) == 0);
        QVERIFY(small.fillLeaving(0));
        const QString target = way == QLatin1String("new") ? QFileInfo(page).path() + QLatin1String("/new.htm") : page;
        const QByteArray text(size, 'x');
        const bool inPlace = way == QLatin1String("in place") || way == QLatin1String("sticky");
        QString error;
        bool written = false;
        if (inPlace) {
            int code = -1;
            error = runFileTool({QStringLiteral("fill"), target, QString::number(size)}, &code);
            written = code == 0;
        } else {
            written = WholeFile::write(target, text, &error);
        }
        QCOMPARE(error, inPlace ? fullDiskUnchanged : QStringLiteral("No space left on device"));
        QVERIFY(!written);
        QCOMPARE(readAll(page), old);
        QCOMPARE(QDir(QFileInfo(page).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
    }

    void replacingSaveWaitsForTheDisk_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("said");
        QTest::newRow("the wait fails") << "--sync=fail" << "Input/output error";
        QTest::newRow("the wait is interrupted") << "--sync=interrupted" << "ok ";
    }
    // A network disk or a quota may report that the bytes did not fit only when the save waits
    // for the disk: a replacing save then leaves the old file as it was. A wait that a signal
    // interrupts is waited again.
    void replacingSaveWaitsForTheDisk()
    {
        QFETCH(QString, option);
        QFETCH(QString, said);
        TestEnv env;
        const QString site = env.file(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(site));
        const QString page = site + QLatin1String("/page.htm");
        const QByteArray old = numberedLines(6002);
        QVERIFY(writeAll(page, old));
        QVERIFY(::chmod(QFile::encodeName(env.path()).constData(), 0755) == 0);
        if (::geteuid() == 0) {
            // The tool's own page in its own folder.
            QVERIFY(::chown(QFile::encodeName(site).constData(), 65534, 65534) == 0);
            QVERIFY(::chown(QFile::encodeName(page).constData(), 65534, 65534) == 0);
        }
        const Ownership before = ownershipOf(page);
        int code = -1;
        const QString out = runFileTool({option, QStringLiteral("write"), page, QStringLiteral("new page")}, &code);
        QCOMPARE(out, said);
        const bool saved = said == QLatin1String("ok ");
        QCOMPARE(code, saved ? 0 : 1);
        QCOMPARE(readAll(page), saved ? QByteArray("new page") : old);
        QCOMPARE(ownershipOf(page).inode == before.inode, !saved);
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
    }

    void inPlaceSaveSaysWhatBecameOfTheFile_data()
    {
        QTest::addColumn<QString>("option"); // for the file tool: how the disk misbehaves
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("newBytes"); // how many bytes the file begins with of the new text; -1: all
        const QString full = QStringLiteral("No space left on device. ");
        const QString failed = QStringLiteral("Input/output error. ");
        QTest::newRow("full at the first old byte") << "--write-fails-after=0" << 20'000 << 20'000 << full + unchanged << 0;
        QTest::newRow("full at the first old byte of a shorter text") << "--write-fails-after=0" << 20'000 << 10'000 << full + unchanged << 0;
        QTest::newRow("full after the growth, at the first old byte") << "--write-fails-after=10000" << 20'000 << 30'000 << full + unchanged << 0;
        QTest::newRow("full after 4096 old bytes") << "--write-fails-after=4096" << 20'000 << 20'000 << full + overwritten << 4096;
        QTest::newRow("full after 4096 old bytes of a shorter text") << "--write-fails-after=4096" << 20'000 << 10'000 << full + overwritten << 4096;
        QTest::newRow("the wait for the disk fails") << "--sync=fail" << 20'000 << 20'000 << failed + overwritten << -1;
        QTest::newRow("the wait for the disk fails, the old file empty") << "--sync=fail" << 0 << 10'000 << failed + unchanged << 0;
        QTest::newRow("the wait for the disk is interrupted") << "--sync=interrupted" << 20'000 << 20'000 << "ok " << -1;
        // A FUSE driver of FAT disks refuses to cut a file to the length it has.
        for (const auto &[from, to] : {std::pair{20'000, 20'000}, {20'000, 30'000}, {30'000, 10'000}})
            QTest::addRow("a disk that cuts no file to its own length, %d bytes over %d", to, from)
                << "--same-length-cut=refused" << from << to << "ok " << -1;
    }
    // A failed save in place says, after the reason, whether the file is unchanged (nothing
    // of the old text was overwritten: what was written beyond its end is taken back) or part
    // of its old text was overwritten; and that is what the file then holds.
    void inPlaceSaveSaysWhatBecameOfTheFile()
    {
        QFETCH(QString, option);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, said);
        QFETCH(int, newBytes);
        TestEnv env;
        const QByteArray old = numberedLines(from);
        LockedFolderPage locked(env, old);
        const QString page = locked.page();
        QVERIFY(!page.isEmpty());
        const Ownership before = ownershipOf(page);
        int code = -1;
        const QString out = runFileTool({option, QStringLiteral("fill"), page, QString::number(to)}, &code);
        QCOMPARE(out, said);
        QCOMPARE(code, said == QLatin1String("ok ") ? 0 : 1);
        const QByteArray text(to, 'x');
        QCOMPARE(readAll(page), newBytes < 0 ? text : text.left(newBytes) + old.mid(newBytes));
        QCOMPARE(ownershipOf(page).inode, before.inode);
        QCOMPARE(locked.files(), QStringList{QStringLiteral("page.htm")});
    }

    void inPlaceSaveThatFits_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const char *disk : {"tmpfs", "ext4", "ext2", "btrfs", "xfs"}) {
            QTest::addRow("%s, grows", disk) << QString::fromLatin1(disk) << 20'000 << 30'000;
            QTest::addRow("%s, shrinks", disk) << QString::fromLatin1(disk) << 30'000 << 10'000;
        }
    }
    // Where the disk cannot reserve room (ext2, NFS, FUSE), a save that fits is written all the
    // same, and the file holds exactly the new bytes.
    void inPlaceSaveThatFits()
    {
        QFETCH(QString, disk);
        QFETCH(int, from);
        QFETCH(int, to);
        TestEnv env;
        SmallDisk small(env, disk);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QString page = small.page(QByteArray(from, 'o'));
        QVERIFY(!page.isEmpty());
        int code = -1;
        QCOMPARE(runFileTool({QStringLiteral("fill"), page, QString::number(to)}, &code), QStringLiteral("ok "));
        QCOMPARE(code, 0);
        QCOMPARE(readAll(page), QByteArray(to, 'x'));
    }

    // A disk may report more free space than it can give (btrfs until what was written is
    // committed, a network disk). On a disk that cannot reserve, the growth is written first,
    // so the old text is not yet touched when the disk fills: it stays whole, and what was
    // written beyond its end is taken back.
    void growthCutShortKeepsTheOldFile()
    {
        TestEnv env;
        SmallDisk small(env, QStringLiteral("ext2"));
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        QVERIFY(small.fillLeaving(64 * 1024));
        const QByteArray old(12 * 1024, 'o');
        const QString page = small.page(old);
        QVERIFY(!page.isEmpty());
        const qint64 held = bytesHeld(page);
        int code = -1;
        const QString error = runFileTool({QStringLiteral("--free=1073741824"), QStringLiteral("fill"), page,
                                           QString::number(old.size() + small.available() + 1024)},
                                          &code);
        QCOMPARE(code, 1);
        QCOMPARE(error, fullDiskUnchanged);
        QCOMPARE(readAll(page), old);
        QCOMPARE(bytesHeld(page), held);
    }

    void saveStoppedAtItsFirstWrite_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("killed");
        for (const char *disk : {"ext4", "tmpfs"}) {
            QTest::addRow("%s, killed", disk) << QString::fromLatin1(disk) << true;
            QTest::addRow("%s, the write fails", disk) << QString::fromLatin1(disk) << false;
        }
    }
    // Room is reserved on disks that can, yet until the growth is written the file keeps its
    // old length and bytes: a web server reading the page meanwhile, or after a crash, serves
    // the old page, not the old page followed by NULs. A write that fails there also gives
    // back the room taken beyond the old end.
    void saveStoppedAtItsFirstWrite()
    {
        QFETCH(QString, disk);
        QFETCH(bool, killed);
        TestEnv env;
        SmallDisk small(env, disk);
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QByteArray old(20'000, 'o');
        const QString page = small.page(old);
        QVERIFY(!page.isEmpty());
        const qint64 heldBefore = bytesHeld(page);
        int code = -1;
        bool crashed = false;
        const QString error = runFileTool({killed ? QStringLiteral("--first-write=die") : QStringLiteral("--first-write=fail"),
                                           QStringLiteral("fill"), page, QStringLiteral("30000")},
                                          &code, &crashed);
        QCOMPARE(crashed, killed);
        QCOMPARE(QFileInfo(page).size(), old.size());
        QCOMPARE(readAll(page), old);
        if (killed) {
            // The reservation was made before the write: the room stays taken.
            QVERIFY2(bytesHeld(page) >= 30'000, qPrintable(QString::number(bytesHeld(page))));
        } else {
            QCOMPARE(code, 1);
            QCOMPARE(error, QStringLiteral("Input/output error. ") + unchanged);
            QCOMPARE(bytesHeld(page), heldBefore);
        }
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"

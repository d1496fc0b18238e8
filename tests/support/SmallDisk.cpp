#include "SmallDisk.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallDisk::SmallDisk(const TestEnv &env, const QString &kind, int keptForRoot)
    : path_(env.file(QStringLiteral("disk")))
    , home_(env.path())
{
    QDir().mkpath(path_);
    if (::geteuid() != 0) {
        why_ = QStringLiteral("a small disk could not be mounted here (mounting needs root)");
        return;
    }
    QStringList mount;
    if (kind == QLatin1String("tmpfs")) {
        mount = {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k,mode=0755"),
                 QStringLiteral("tmpfs"), path_};
    } else {
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.") + kind,
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const bool ext = kind.startsWith(QLatin1String("ext"));
        if (mkfs.isEmpty()) {
            const QString package = ext ? QStringLiteral("e2fsprogs") : kind == QLatin1String("btrfs") ? QStringLiteral("btrfs-progs") : QStringLiteral("xfsprogs");
            why_ = QStringLiteral("mkfs.%1 (%2) is not installed").arg(kind, package);
            return;
        }
        // The smallest each file system makes: btrfs wants 114 MB, xfs more than 300 MB. The
        // image is sparse, so only what is written takes room.
        const qint64 size = kind == QLatin1String("btrfs") ? 128 : kind == QLatin1String("xfs") ? 320 : 8;
        const QString image = env.file(kind + QLatin1String(".img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size * 1024 * 1024)) {
            why_ = QStringLiteral("the disk image %1 could not be made: %2").arg(image, file.errorString());
            return;
        }
        file.close();
        // Unless asked, no blocks are kept for root, who writes some of the pages: every
        // writer then sees one free space. Blocks of 1 KB: ext2 then needs an indirect
        // block after the twelfth. btrfs and xfs keep no blocks for root.
        const QStringList options = ext ? QStringList{QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                                                      QString::number(keptForRoot), QStringLiteral("-b"), QStringLiteral("1024")}
                                        : QStringList{QStringLiteral("-q"), QStringLiteral("-f")};
        if (QProcess::execute(mkfs, options + QStringList{image}) != 0) {
            why_ = QStringLiteral("mkfs.%1 failed").arg(kind);
            return;
        }
        mount = {QStringLiteral("-o"), QStringLiteral("loop"), image, path_};
    }
    mounted_ = QProcess::execute(QStringLiteral("mount"), mount) == 0;
    if (!mounted_) {
        why_ = QStringLiteral("a %1 disk could not be mounted here").arg(kind);
        return;
    }
    // Another user writes the pages: the way to them must be open.
    ::chmod(QFile::encodeName(env.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path_).constData(), 0755);
}

SmallDisk::~SmallDisk()
{
    if (!mounted_)
        return;
    // A window under test may have made a folder of the disk current, which keeps it busy.
    if (QDir::currentPath().startsWith(path_))
        QDir::setCurrent(home_);
    if (QProcess::execute(QStringLiteral("umount"), {path_}) != 0)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("--lazy"), path_});
}

qint64 SmallDisk::available() const
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(path_).constData(), &disk) == 0 ? qint64(disk.f_bavail) * qint64(disk.f_frsize) : -1;
}

qint64 SmallDisk::freeForRoot() const
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(path_).constData(), &disk) == 0 ? qint64(disk.f_bfree) * qint64(disk.f_frsize) : -1;
}

bool SmallDisk::fillLeaving(qint64 bytes)
{
    QFile filler(path_ + QLatin1String("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const int fd = filler.handle();
    const qint64 chunk = 64 * 1024;
    const QByteArray zeros(chunk, '\0');
    // Far from the end, the room is taken without writing it where the disk can (a 320 MB xfs).
    for (qint64 left = available() - bytes; left > 16 * chunk; left = available() - bytes) {
        const qint64 take = (left - 8 * chunk) / chunk * chunk;
        if (::fallocate(fd, 0, off_t(filler.size()), off_t(take)) != 0)
            break;
        ::syncfs(fd);
    }
    // btrfs tells its free space only once what was written is committed to the disk.
    for (qint64 left = available() - bytes; left > 0; left = available() - bytes) {
        const qint64 take = qMin(chunk, left);
        if (filler.write(zeros.constData(), take) != take) {
            // The disk's own bookkeeping (an indirect block) took the rest: as full as it gets.
            return bytes == 0;
        }
        ::syncfs(fd);
    }
    return true;
}

bool SmallDisk::remountReadOnly()
{
    return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), path_}) == 0;
}

QString SmallDisk::page(const QByteArray &bytes) const
{
    const QString site = path_ + QLatin1String("/site");
    const QString page = site + QLatin1String("/page.htm");
    const struct timespec times[2] = {{pageTime / 1'000'000'000, 0}, {pageTime / 1'000'000'000, 0}};
    if (!QDir().mkpath(site) || !writeAll(page, bytes) || ::chmod(QFile::encodeName(site).constData(), 0755) != 0
        || ::chmod(QFile::encodeName(page).constData(), 0666) != 0
        || ::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), times, 0) != 0)
        return QString();
    return page;
}

// Reads or writes one file through the program's file layer and says what happened, so that a
// test can do it as another user: root ignores file permissions.
//   filetool write PATH TEXT    filetool fill PATH SIZE (SIZE bytes of 'x')    filetool read PATH
// Options before the command make the disk misbehave as some disks do:
//   --first-write=die|fail    a save stops at its first write to the file, before a byte is
//                             written: the tool kills itself as a crash would, or the write
//                             fails with an I/O error;
//   --write-fails-after=N     the writes to the file take N bytes in all, then fail with a full
//                             disk, as a copy-on-write disk does that runs out of new blocks;
//   --free=N                  the disk reports N bytes free, for root and for others;
//   --sync=fail|interrupted   every wait for the disk fails with an I/O error, as a network disk
//                             or a quota may report a full disk only there; or the first wait is
//                             interrupted by a signal;
//   --same-length-cut=refused cutting a file to the length it has fails (EPERM), as a FUSE
//                             driver of FAT disks does;
//   --attributes=none         listing extended attributes fails (ENOTSUP), as on a FAT disk.
#include "WholeFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace {

enum class FirstWrite { Writes, Dies, Fails };
FirstWrite firstWrite = FirstWrite::Writes;
qint64 bytesBeforeFull = -1; // -1: no limit
qint64 reportedFree = -1;    // -1: as the disk says
enum class Sync { Works, Fails, Interrupted };
Sync syncs = Sync::Works;
bool sameLengthCutRefused = false;
bool noAttributes = false;

} // namespace

// The file layer's calls named below come here: the tool is linked with --wrap for each.
extern "C" {

ssize_t __real_pwrite(int fd, const void *data, size_t size, off_t offset);
ssize_t __wrap_pwrite(int fd, const void *data, size_t size, off_t offset)
{
    switch (std::exchange(firstWrite, FirstWrite::Writes)) {
    case FirstWrite::Dies:
        ::kill(::getpid(), SIGKILL);
        break;
    case FirstWrite::Fails:
        errno = EIO;
        return -1;
    case FirstWrite::Writes:
        break;
    }
    if (bytesBeforeFull < 0)
        return __real_pwrite(fd, data, size, offset);
    if (bytesBeforeFull == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = __real_pwrite(fd, data, size_t(qMin<qint64>(qint64(size), bytesBeforeFull)), offset);
    if (n > 0)
        bytesBeforeFull -= n;
    return n;
}

int __real_fstatvfs(int fd, struct statvfs *disk);
int __wrap_fstatvfs(int fd, struct statvfs *disk)
{
    const int result = __real_fstatvfs(fd, disk);
    if (result == 0 && reportedFree >= 0 && disk->f_frsize > 0)
        disk->f_bavail = disk->f_bfree = fsblkcnt_t(reportedFree / qint64(disk->f_frsize));
    return result;
}

int __real_fsync(int fd);
int __wrap_fsync(int fd)
{
    switch (syncs) {
    case Sync::Works:
        break;
    case Sync::Fails:
        errno = EIO;
        return -1;
    case Sync::Interrupted:
        syncs = Sync::Works;
        errno = EINTR;
        return -1;
    }
    return __real_fsync(fd);
}

int __real_ftruncate(int fd, off_t length);
int __wrap_ftruncate(int fd, off_t length)
{
    struct stat st;
    if (sameLengthCutRefused && ::fstat(fd, &st) == 0 && st.st_size == length) {
        errno = EPERM;
        return -1;
    }
    return __real_ftruncate(fd, length);
}

ssize_t __real_listxattr(const char *path, char *list, size_t size);
ssize_t __wrap_listxattr(const char *path, char *list, size_t size)
{
    if (!noAttributes)
        return __real_listxattr(path, list, size);
    errno = ENOTSUP;
    return -1;
}

ssize_t __real_flistxattr(int fd, char *list, size_t size);
ssize_t __wrap_flistxattr(int fd, char *list, size_t size)
{
    if (!noAttributes)
        return __real_flistxattr(fd, list, size);
    errno = ENOTSUP;
    return -1;
}

} // extern "C"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    bool known = true;
    while (known && args.size() > 1 && args[1].startsWith(QLatin1String("--"))) {
        const QString option = args.takeAt(1);
        const QString value = option.section(QLatin1Char('='), 1);
        if (option == QLatin1String("--first-write=die"))
            firstWrite = FirstWrite::Dies;
        else if (option == QLatin1String("--first-write=fail"))
            firstWrite = FirstWrite::Fails;
        else if (option.startsWith(QLatin1String("--write-fails-after=")))
            bytesBeforeFull = value.toLongLong(&known);
        else if (option.startsWith(QLatin1String("--free=")))
            reportedFree = value.toLongLong(&known);
        else if (option == QLatin1String("--sync=fail"))
            syncs = Sync::Fails;
        else if (option == QLatin1String("--sync=interrupted"))
            syncs = Sync::Interrupted;
        else if (option == QLatin1String("--same-length-cut=refused"))
            sameLengthCutRefused = true;
        else if (option == QLatin1String("--attributes=none"))
            noAttributes = true;
        else
            known = false;
    }
    QString error;
    bool ok = false;
    if (known && args.size() == 4 && args[1] == QLatin1String("write")) {
        ok = WholeFile::write(args[2], args[3].toUtf8(), &error);
    } else if (known && args.size() == 4 && args[1] == QLatin1String("fill")) {
        ok = WholeFile::write(args[2], QByteArray(args[3].toInt(), 'x'), &error);
    } else if (known && args.size() == 3 && args[1] == QLatin1String("read")) {
        QByteArray bytes;
        ok = WholeFile::read(args[2], &bytes, &error);
        if (ok)
            error = QString::fromUtf8(bytes);
    } else {
        error = QStringLiteral("usage: filetool [options] write PATH TEXT | fill PATH SIZE | read PATH (options: see filetool.cpp)");
    }
    std::fputs(qPrintable(ok ? QStringLiteral("ok ") + error : error), stdout);
    return ok ? 0 : 1;
}

#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WholeFile", text);
}

// The reason a save failed, followed by what became of the file, as sentences.
QString followedBy(const QString &reason, const QString &outcome)
{
    if (outcome.isEmpty())
        return reason;
    return reason + (reason.endsWith(QLatin1Char('.')) ? QLatin1String(" ") : QLatin1String(". ")) + outcome;
}

// What a failed save in place says when no old byte was changed.
QString unchanged()
{
    return tr("The file is unchanged.");
}

// What a failed save in place says once it has overwritten old bytes.
QString overwritten()
{
    return tr("The file was being written in place: part or all of its old text has been overwritten.");
}

QString readOnlyDisk()
{
    return tr("The disk is read-only.");
}

QString tooLarge(qint64 maxSize)
{
    return tr("The file is larger than %1 MB, more than this program opens.").arg(maxSize / (1024 * 1024));
}

#ifdef Q_OS_UNIX
QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Why something of this mode is not read or written as a file; empty for a regular file.
QString notAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return tr("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return tr("It is a named pipe, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("It is a device, not a file.");
    if (S_ISSOCK(mode))
        return tr("It is a socket, not a file.");
    return tr("It is not a regular file.");
}

// Opens path as a regular file without waiting: opening a named pipe would wait for its other
// end. Returns the descriptor with *st filled in, or -1 with *error saying why.
int openRegular(const QString &path, int flags, struct stat *st, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = systemError(errno);
        return -1;
    }
    const QString refused = ::fstat(fd, st) == 0 ? notAFile(st->st_mode) : systemError(errno);
    if (!refused.isEmpty()) {
        *error = refused;
        ::close(fd);
        return -1;
    }
    return fd;
}

// Hands an open descriptor to file, which closes it from then on; closes it itself on failure.
bool adopt(QFile &file, int fd, QIODevice::OpenMode mode, QString *error)
{
    if (file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    *error = file.errorString();
    ::close(fd);
    return false;
}
#else
QString notAFile(const QFileInfo &info)
{
    if (info.isFile())
        return QString();
    return info.isDir() ? tr("It is a folder, not a file.") : tr("It is not a regular file.");
}

QString refusal(const QFileInfo &info, qint64 maxSize)
{
    if (!info.exists())
        return tr("The file does not exist.");
    const QString kind = notAFile(info);
    return !kind.isEmpty() ? kind : info.size() > maxSize ? tooLarge(maxSize) : QString();
}
#endif

// Reads everything from an open file whose size was expected; a file that grew meanwhile is
// read on, within the limit.
bool readOpen(QFile &file, qint64 expected, qint64 maxSize, QByteArray *bytes, QString *error)
{
    try {
        // One byte more than expected: the read that finds the end then needs no larger buffer,
        // whose growth would copy the whole file once more.
        QByteArray out(qsizetype(qMin(expected + 1, maxSize + 1)), Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            if (got == out.size()) {
                if (got >= maxSize + 1) {
                    *error = tooLarge(maxSize);
                    return false;
                }
                out.resize(qsizetype(qMin(maxSize + 1, qMax<qint64>(got * 2, got + 65536))));
            }
            const qint64 n = file.read(out.data() + got, out.size() - got);
            if (n < 0) {
                *error = file.errorString();
                return false;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (got > maxSize) {
            *error = tooLarge(maxSize);
            return false;
        }
        out.truncate(qsizetype(got));
        *bytes = std::move(out);
        return true;
    } catch (const std::bad_alloc &) {
        *error = WholeFile::notEnoughMemory();
        return false;
    }
}

// Writes all of bytes; a short write hides its reason, so the rest is written until the
// system's error comes out.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *error = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

// The file a save of path replaces: path itself, or where its links lead, as QSaveFile follows
// them; a link that leads nowhere names the file the save makes.
QString savedFile(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

#ifdef Q_OS_UNIX
bool onReadOnlyDisk(const QString &path)
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(path).constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY);
}

// Writes len bytes at offset; a short write is continued until the system's error comes out.
// *written counts the bytes that reached the file, also where it fails.
bool writeAt(int fd, const char *data, qint64 len, qint64 offset, qint64 *written, QString *error)
{
    *written = 0;
    while (len > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(len), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = systemError(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        len -= n;
        offset += n;
        *written += n;
    }
    return true;
}

// Whether the free space the disk reports for this user can hold the whole new file, not only
// its growth: a copy-on-write disk (btrfs) puts every block it overwrites in a new place, and a
// reservation promises nothing for those. Root may use the blocks the disk keeps back for it;
// nobody else may. Where the free space cannot be read the answer is yes: the reservation, or
// the growth written first, still finds a full disk before the old bytes are touched.
bool roomReported(int fd, qint64 newSize)
{
    struct statvfs disk;
    if (::fstatvfs(fd, &disk) != 0 || disk.f_frsize == 0)
        return true;
    const qint64 unit = qint64(disk.f_frsize);
    const qint64 needed = (newSize + unit - 1) / unit * unit;
    const qint64 free = qint64(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * unit;
    return needed <= free;
}

// Makes sure the disk holds room for a file of newSize bytes before a byte of it changes.
// The free space the disk reports must hold the whole file (where it cannot be read, the save
// goes on), and is asked first: a save refused there leaves the file untouched, its time too,
// while asking the file system to reserve can stamp the file's time even where it then cannot
// (ext2 under Linux's ext4 driver). Then, where the file system can, the kernel reserves the
// room beyond the file's end while the file keeps its length: until the growth is written, a
// reader sees the old file, not one followed by NUL bytes. The C library's emulation of that
// would write into the file, so it is never used. Where the file system cannot (ext2, NFS,
// many FUSE mounts), the free space reported is all there is to go by.
bool reserve(int fd, qint64 newSize, QString *error)
{
    if (newSize == 0)
        return true;
    if (!roomReported(fd, newSize)) {
        *error = systemError(ENOSPC);
        return false;
    }
#ifdef Q_OS_LINUX
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(newSize));
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        *error = systemError(errno);
        return false;
    }
#endif
    return true;
}

// Takes back what a save stopped before the old bytes changed has added: the growth written
// and the room reserved beyond the old end. Reserved room leaves the length as it is, so the
// blocks held tell; cutting the file to its own length frees them. Returns what became of
// the file.
QString cutBack(int fd, const struct stat &before)
{
    struct stat now;
    const bool longer = ::fstat(fd, &now) != 0 || now.st_size != before.st_size;
    if (!longer && now.st_blocks <= before.st_blocks)
        return unchanged();
    if (::ftruncate(fd, off_t(before.st_size)) == 0 || !longer)
        return unchanged();
    return tr("The old text is whole, but part of the new text may follow it.");
}

// Waits until what was written to fd is on the disk. A network disk or a quota may find only
// here that the bytes do not fit. A file system that cannot sync at all (EINVAL) has no more to say.
bool syncToDisk(int fd, QString *error)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL)
        return true;
    *error = systemError(errno);
    return false;
}

#ifdef Q_OS_LINUX
// Reads a list of attribute names, or an attribute's value, through get: a call of the
// listxattr or getxattr kind that fills a buffer of the size given and answers with the
// length, or with the length alone for no buffer. Asks again where it grew meanwhile.
template <typename Get>
bool attributeBytes(Get get, QByteArray *bytes)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        bytes->resize(qsizetype(size));
        const ssize_t got = size == 0 ? 0 : get(bytes->data(), size_t(size));
        if (got >= 0) {
            bytes->resize(qsizetype(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The names of the attributes that list holds; a disk without attributes holds none.
template <typename List>
bool attributeNames(List list, QList<QByteArray> *names)
{
    QByteArray bytes;
    if (!attributeBytes(list, &bytes)) {
        if (errno != ENOTSUP)
            return false;
        bytes.clear();
    }
    *names = bytes.split('\0');
    names->removeAll(QByteArray());
    return true;
}

// Gives the new file fd the extended attributes of the old file at oldPath, its ACL
// (system.posix_acl_access) among them, and no others, so that the same users may do the
// same with it; false where it cannot. An attribute the new file already holds with the same
// value is left as it is: a security label is usually the folder's, the same for both files.
// One that the folder gave the new file and the old file lacks (a default ACL) is taken away.
// Attributes only root may see (trusted.*) are not listed to others and cannot be kept by them.
bool takeAttributes(int fd, const QByteArray &oldPath)
{
    const char *old = oldPath.constData();
    QList<QByteArray> oldNames;
    QList<QByteArray> newNames;
    if (!attributeNames([&](char *b, size_t n) { return ::listxattr(old, b, n); }, &oldNames)
        || !attributeNames([&](char *b, size_t n) { return ::flistxattr(fd, b, n); }, &newNames))
        return false;
    for (const QByteArray &name : std::as_const(newNames)) {
        if (!oldNames.contains(name) && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    for (const QByteArray &name : std::as_const(oldNames)) {
        QByteArray value;
        if (!attributeBytes([&](char *b, size_t n) { return ::getxattr(old, name.constData(), b, n); }, &value)) {
            if (errno == ENODATA)
                continue;
            return false;
        }
        QByteArray held;
        if (newNames.contains(name)
            && attributeBytes([&](char *b, size_t n) { return ::fgetxattr(fd, name.constData(), b, n); }, &held)
            && held == value)
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}
#endif

// Gives the new file fd what decides who may do what with the old file at oldPath: its owner,
// group, mode and extended attributes; false where it cannot have them all. Only root may
// give a file to another owner, and a user may give it only a group of their own. A change of
// owner clears the set-id bits, so the mode is set after it; and the attributes last, so that
// the ACL is set as it was (a mode set after it would set the ACL's mask to the group's bits).
bool takeWhoMayDoWhat(int fd, const struct stat &old, const QString &oldPath)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        && (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fstat(fd, &now) != 0))
        return false;
    const mode_t mode = old.st_mode & 07777;
    if ((now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return false;
#ifdef Q_OS_LINUX
    if (!takeAttributes(fd, QFile::encodeName(oldPath)))
        return false;
#else
    Q_UNUSED(oldPath);
#endif
    // A disk may take a change without making it (a network disk mapping owners).
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == mode;
}

// Whether a new file made by this user can take the place of the old file as it is: only root
// can give the new file the old one's owner. (A sticky folder, as /tmp, would not even let the
// file of another user be replaced.)
bool mayReplace(const struct stat &old)
{
    return ::geteuid() == 0 || ::geteuid() == old.st_uid;
}

// Overwrites an existing file with bytes, in three stages:
//  1. room for the new length is reserved (see reserve());
//  2. what goes beyond the old length is written after the old end;
//  3. the old bytes are overwritten, a shorter file is cut to its new length, and it is synced.
// A failure before an old byte changed cuts the file back: it keeps its old bytes and length,
// and the message says the file is unchanged. A crash in stage 1 leaves the old file as it
// was, perhaps with room still reserved beyond its end; a crash in stage 2 leaves the old text
// whole, followed by part of the new. Only stage 3 touches the old bytes: a failure or a crash
// there can leave part old, part new, and the message says the old text was overwritten.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    struct stat st;
    const int fd = openRegular(path, O_WRONLY, &st, error);
    if (fd < 0)
        return false;
    const qint64 oldSize = st.st_size;
    const qint64 newSize = bytes.size();
    const qint64 kept = qMin(oldSize, newSize);
    QString failure;
    bool touched = false;
    const bool saved = [&] {
        qint64 written = 0;
        if (!reserve(fd, newSize, &failure) || !writeAt(fd, bytes.constData() + kept, newSize - kept, kept, &written, &failure))
            return false;
        const bool overwrote = writeAt(fd, bytes.constData(), kept, 0, &written, &failure);
        touched = written > 0;
        if (!overwrote)
            return false;
        // Only a shorter file is cut: a FUSE driver of FAT disks refuses to cut a file to the
        // length it has.
        if (newSize < oldSize) {
            if (::ftruncate(fd, off_t(newSize)) != 0) {
                failure = systemError(errno);
                return false;
            }
            touched = true;
        }
        return syncToDisk(fd, &failure);
    }();
    if (!saved) {
        *error = followedBy(failure, touched ? overwritten() : cutBack(fd, st));
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *error = followedBy(systemError(errno), overwritten());
        return false;
    }
    return true;
}
#else
bool onReadOnlyDisk(const QString &)
{
    return false;
}

// Overwrites an existing file with bytes; the file is made its new length first where it grows.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    if (bytes.size() > file.size() && !file.resize(bytes.size())) {
        *error = file.errorString();
        return false;
    }
    QString failure;
    if (!writeAll(file, bytes, &failure) || !file.resize(bytes.size()) || !file.flush()) {
        *error = followedBy(failure.isEmpty() ? file.errorString() : failure, overwritten());
        return false;
    }
    return true;
}
#endif

#ifdef Q_OS_UNIX
using FileStatus = struct stat;
#else
struct FileStatus {
};
#endif

// How a save that replaces the file ended.
enum class Replaced { Done, Failed, WriteInPlace };

// Writes bytes to a new file that then takes the place of path in one step, so that a failure
// leaves the old file as it was. The new file is made beside the file that path names (where
// its links lead) and takes what decides who may do what with the old file (old, where there is
// one). Where it cannot, or that folder lets no new file be made, nothing changes and the
// answer is WriteInPlace: the file is to be written in place. *error is set only where the
// answer is Failed.
Replaced replace(const QString &path, const QByteArray &bytes, const FileStatus *old, QString *error)
{
    const QString target = savedFile(path);
    // Unbuffered, so that every write reaches the new file, or fails, before commit(): Qt's
    // commit() would put a file whose buffered bytes could not be written in the old one's place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString folder = QFileInfo(target).absolutePath();
        if (onReadOnlyDisk(folder)) {
            *error = readOnlyDisk();
            return Replaced::Failed;
        }
        if (old && !QFileInfo(folder).isWritable())
            return Replaced::WriteInPlace;
        *error = file.errorString();
        return Replaced::Failed;
    }
    if (!writeAll(file, bytes, error)) {
        file.cancelWriting();
        return Replaced::Failed;
    }
#ifdef Q_OS_UNIX
    if (old && !takeWhoMayDoWhat(file.handle(), *old, target)) {
        file.cancelWriting();
        return Replaced::WriteInPlace;
    }
    if (!syncToDisk(file.handle(), error)) {
        file.cancelWriting();
        return Replaced::Failed;
    }
#endif
    if (!file.commit()) {
        *error = file.errorString();
        return Replaced::Failed;
    }
    return Replaced::Done;
}

} // namespace

namespace WholeFile {

QString notEnoughMemory()
{
    return tr("There is not enough memory to hold the whole file.");
}

bool read(const QString &path, QByteArray *bytes, QString *error, qint64 maxSize)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QFile file;
#ifdef Q_OS_UNIX
    struct stat st;
    const int fd = openRegular(path, O_RDONLY, &st, error);
    if (fd < 0)
        return false;
    if (st.st_size > maxSize) {
        *error = tooLarge(maxSize);
        ::close(fd);
        return false;
    }
    if (!adopt(file, fd, QIODevice::ReadOnly, error))
        return false;
    const qint64 expected = st.st_size;
#else
    const QString reason = refusal(QFileInfo(path), maxSize);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    const qint64 expected = file.size();
#endif
    return readOpen(file, expected, maxSize, bytes, error);
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QFileInfo info(path);
    FileStatus old{};
    const FileStatus *existing = nullptr;
    if (info.exists()) {
#ifdef Q_OS_UNIX
        const bool known = ::stat(QFile::encodeName(path).constData(), &old) == 0;
        const QString kind = known ? notAFile(old.st_mode) : QString();
        existing = known ? &old : nullptr;
#else
        const QString kind = notAFile(info);
        existing = &old;
#endif
        if (!kind.isEmpty()) {
            *error = kind;
            return false;
        }
        // A file without any write permission is read-only, also for a user who could
        // override that; a disk mounted read-only makes every file so.
        const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!info.isWritable() || !(info.permissions() & writeBits)) {
            *error = onReadOnlyDisk(path) ? readOnlyDisk() : tr("The file is read-only.");
            return false;
        }
    }
#ifdef Q_OS_UNIX
    if (existing && !mayReplace(*existing))
        return writeInPlace(path, bytes, error);
#endif
    switch (replace(path, bytes, existing, error)) {
    case Replaced::Done:
        return true;
    case Replaced::Failed:
        break;
    case Replaced::WriteInPlace:
        return writeInPlace(path, bytes, error);
    }
    return false;
}

} // namespace WholeFile

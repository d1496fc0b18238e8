// Reads or writes one file through the program's file layer and says what happened, so that a
// test can do it as another user: root ignores file permissions.
//   filetool write PATH TEXT    filetool fill PATH SIZE (SIZE bytes of 'x')    filetool read PATH
// Options before the command: --first-write=die or --first-write=fail stops a save at its first
// write to the file, before a byte is written: the tool kills itself as a crash would, or the
// write fails with an I/O error. --sync=fail makes every wait for the disk fail with an I/O
// error, as a network disk or a quota may report a full disk only there.
#include "WholeFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

enum class FirstWrite { Writes, Dies, Fails };
FirstWrite firstWrite = FirstWrite::Writes;
bool syncFails = false;

} // namespace

// The file layer's writes come here (the tool is linked with --wrap=pwrite).
extern "C" ssize_t __real_pwrite(int fd, const void *data, size_t size, off_t offset);
extern "C" ssize_t __wrap_pwrite(int fd, const void *data, size_t size, off_t offset)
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
    return __real_pwrite(fd, data, size, offset);
}

// The file layer's waits for the disk come here (the tool is linked with --wrap=fsync).
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd)
{
    if (!syncFails)
        return __real_fsync(fd);
    errno = EIO;
    return -1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    bool known = true;
    while (known && args.size() > 1 && args[1].startsWith(QLatin1String("--"))) {
        const QString option = args.takeAt(1);
        if (option == QLatin1String("--first-write=die"))
            firstWrite = FirstWrite::Dies;
        else if (option == QLatin1String("--first-write=fail"))
            firstWrite = FirstWrite::Fails;
        else if (option == QLatin1String("--sync=fail"))
            syncFails = true;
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
        error = QStringLiteral("usage: filetool [--first-write=die|fail] [--sync=fail] write PATH TEXT | fill PATH SIZE | read PATH");
    }
    std::fputs(qPrintable(ok ? QStringLiteral("ok ") + error : error), stdout);
    return ok ? 0 : 1;
}

/*
 * Gives each test its own temporary program and user-data folders and puts back the previous
 * current folder afterwards. It also has helpers to read and write whole files, make numbered
 * text, make objects that are not regular files, and start a child process as the user "nobody".
 */
#include "TestEnv.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <grp.h>
#include <unistd.h>

TestEnv::TestEnv()
    : dir_(std::make_unique<QTemporaryDir>())
    , userData_(std::make_unique<QTemporaryDir>())
    , previous_(QDir::currentPath())
{
    QDir::setCurrent(dir_->path());
    Platform::setProgramFolder(dir_->path());
    Platform::setUserDataFolder(userData_->path());
}

TestEnv::~TestEnv()
{
    // Runs before the members delete the temporary folders, so the process is never left in a
    // removed folder.
    QDir::setCurrent(previous_);
    Platform::setProgramFolder(QString());
    Platform::setUserDataFolder(QString());
}

void initTestProcess()
{
    QLocale::setDefault(QLocale::c());
    QStandardPaths::setTestModeEnabled(true);
    Platform::installFontSubstitutes();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // False when the file cannot be opened or the write is short.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray numberedLines(int size)
{
    QByteArray text;
    for (int line = 1; text.size() < size; ++line)
        text += "line " + QByteArray::number(line) + "\r\n";
    text.truncate(size);
    return text;
}

QString makeBadFile(const TestEnv &env, const QString &kind, const QString &name)
{
    const QString path = env.file(name);
    if (kind == QLatin1String("named pipe")) {
        ::mkfifo(QFile::encodeName(path).constData(), 0644);
    } else if (kind == QLatin1String("device")) {
        // A device node of our own where we may make one, so that a program that wrongly
        // replaces it harms nothing; else a link to the system's, which we may not replace.
        if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == QLatin1String("folder")) {
        QDir().mkpath(path);
    } else if (kind == QLatin1String("symlink loop")) {
        // Each link names the other, so resolving either one never ends.
        QFile::link(path + QLatin1String(".other"), path);
        QFile::link(path, path + QLatin1String(".other"));
    } else if (kind == QLatin1String("sparse 3 GB")) {
        // resize sets the length without writing the data, so the file takes little room on a file
        // system with sparse files. The kind "vanished" has no branch, so nothing is made at its
        // path.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.resize(3LL * 1024 * 1024 * 1024);
    }
    return path;
}

QList<QPair<QString, QString>> badFileKinds()
{
    return {{QStringLiteral("named pipe"), QStringLiteral("It is a named pipe, not a file.")},
            {QStringLiteral("device"), QStringLiteral("It is a device, not a file.")},
            {QStringLiteral("folder"), QStringLiteral("It is a folder, not a file.")},
            {QStringLiteral("symlink loop"), QStringLiteral("symbolic links")},
            {QStringLiteral("sparse 3 GB"), QStringLiteral("larger than 512 MB")},
            {QStringLiteral("vanished"), QStringLiteral("No such file")}};
}

unsigned groupUsers()
{
    const struct group *users = ::getgrnam("users");
    // 100 when the system has no group "users".
    return users ? users->gr_gid : 100;
}

void runAsAnotherUser(QProcess &p, bool inGroupUsers)
{
    // A process that is not root gets no modifier, and its child runs as the current user.
    if (::geteuid() != 0)
        return;
    // Looked up here: the child may only make system calls.
    const gid_t groups[] = {gid_t(groupUsers())};
    // A count of 0 drops every supplementary group, and 1 keeps only "users".
    const size_t joined = inGroupUsers ? 1 : 0;
    p.setChildProcessModifier([groups, joined] {
        // setgroups and setgid need root, so they come before setuid gives it up. On any failure
        // the child exits with 97 instead of running its program as root.
        if (::setgroups(joined, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(97);
    });
}

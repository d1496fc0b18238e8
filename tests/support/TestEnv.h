#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Every test runs in a folder of its own, which is both the current folder and the program
// folder, with a per-user data folder of its own beside it, so nothing leaks between tests or
// into the checkout or the user's home.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString path() const { return dir_->path(); }
    QString file(const QString &name) const { return dir_->filePath(name); }
    QString userDataPath() const { return userData_->path(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> userData_;
    QString previous_;
};

// Once per test executable: C locale, test paths.
void initTestProcess();

// Whole contents of a file ("" when it cannot be read).
QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &bytes);
// Text of exactly size bytes in numbered lines, so that a byte lost or moved shows.
QByteArray numberedLines(int size);

// Something at a path that is not a regular file the program may read: "named pipe", "device",
// "folder", "symlink loop", "sparse 3 GB" or "vanished". Made under env as name; returns its path.
QString makeBadFile(const TestEnv &env, const QString &kind, const QString &name);
// The kinds above, each with a piece of the reason the program gives for it.
QList<QPair<QString, QString>> badFileKinds();

class QProcess;
// Makes p start its program as the user "nobody" when the tests run as root, so that file
// permissions bite (root ignores them); as any other user it changes nothing. With
// inGroupUsers, "nobody" is also a member of the group "users", as a user who shares files
// with others through a group.
void runAsAnotherUser(QProcess &p, bool inGroupUsers = false);
// The id of the group "users" (100 on Debian).
unsigned groupUsers();

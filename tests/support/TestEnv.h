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

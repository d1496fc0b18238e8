#include "TestEnv.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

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
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

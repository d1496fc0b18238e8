#include "PageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace PageFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

LogoCopy copyLogo(const QString &source, const QString &destination, QString *error)
{
    // Never over an existing file (nor anything else of that name).
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return LogoCopy::AlreadyThere;
    QFile in(source);
    if (!in.copy(destination)) {
        if (error)
            *error = in.errorString();
        return LogoCopy::Failed;
    }
    return LogoCopy::Copied;
}

} // namespace PageFile

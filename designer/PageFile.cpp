#include "PageFile.h"

#include "WholeFile.h"

#include <QFileInfo>

namespace PageFile {

QString browserArgument(const QString &pagePath)
{
    QString path = pagePath;
    path.replace(QLatin1Char('%'), QLatin1String("%25")); // first: the escapes below hold a "%"
    path.replace(QLatin1Char('#'), QLatin1String("%23"));
    path.replace(QLatin1Char('?'), QLatin1String("%3F"));
    return QLatin1String(" File://") + path;
}

LogoCopy copyLogo(const QString &source, const QString &destination, QString *error)
{
    // Never over an existing file (nor anything else of that name).
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return LogoCopy::AlreadyThere;
    // Read whole, so that only a regular file is copied: a named pipe would block.
    QByteArray bytes;
    if (!WholeFile::read(source, &bytes, error) || !WholeFile::write(destination, bytes, error))
        return LogoCopy::Failed;
    return LogoCopy::Copied;
}

} // namespace PageFile

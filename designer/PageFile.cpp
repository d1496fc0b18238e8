#include "PageFile.h"

#include <QFile>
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
    QFile in(source);
    if (!in.copy(destination)) {
        if (error)
            *error = in.errorString();
        return LogoCopy::Failed;
    }
    return LogoCopy::Copied;
}

} // namespace PageFile

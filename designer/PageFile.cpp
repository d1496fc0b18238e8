#include "PageFile.h"

#include <QFile>
#include <QFileInfo>

namespace PageFile {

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

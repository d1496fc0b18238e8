#include "RelPath.h"

#include "Platform.h"
#include "Shared.h"

namespace RelPathRule {

QStringList split(const QString &basePath, QChar separator)
{
    QStringList list = basePath.split(separator);
    list.removeLast(); // the text after the last separator
    return list;
}

QString make(const QStringList &workList, const QString &targetPath, QChar separator)
{
    // Whole folder names are compared from the start: the common leading folders are
    // dropped, each remaining folder of the base is one step up, the rest of the target follows.
    const QStringList target = targetPath.split(separator);
    const qsizetype folders = target.size() - 1; // the last part is the file name
    qsizetype common = 0;
    while (common < workList.size() && common < folders
           && workList.at(common).trimmed() == target.at(common).trimmed())
        ++common;
    if (common == 0)
        return QString();
    QString rel = QStringLiteral("../").repeated(workList.size() - common);
    rel += target.mid(common).join(separator);
    return rel;
}

QString slash(const QString &relPath, QChar separator)
{
    QString out = relPath;
    out.replace(separator, QLatin1Char('/'));
    return out;
}

QString logoName(const QString &path)
{
    const qsizetype p = path.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? path : path.mid(p + 1);
}

} // namespace RelPathRule

void SplitPathList(const Shared &shared, QStringList &workList)
{
    workList = RelPathRule::split(shared.BasePath, Platform::separator());
}

void MakeRelPath(Shared &shared, const QStringList &workList)
{
    shared.RelPath = RelPathRule::make(workList, shared.TargetPath, Platform::separator());
}

void SlashPath(Shared &shared)
{
    shared.RelPath = RelPathRule::slash(shared.RelPath, Platform::separator());
}

void GetLogoName(Shared &shared, const QString &path)
{
    shared.LogoFileName = RelPathRule::logoName(path);
}

QString ComputeRelPath(Shared &shared, QStringList &workList)
{
    SplitPathList(shared, workList);
    MakeRelPath(shared, workList);
    SlashPath(shared);
    return shared.RelPath;
}

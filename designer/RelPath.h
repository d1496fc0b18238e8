#pragma once

#include <QString>
#include <QStringList>

struct Shared;

// Relative links from a base folder (BasePath, ending with the separator) to a file
// (TargetPath), with "../" steps and forward slashes.

// Fills the work list with the folder names of BasePath; the text after its last separator is
// not taken.
void SplitPathList(const Shared &shared, QStringList &workList);
// Sets RelPath from the work list and TargetPath (separators still native).
void MakeRelPath(Shared &shared, const QStringList &workList);
// Turns the separators of RelPath into forward slashes.
void SlashPath(Shared &shared);
// Sets LogoFileName to the name after the last "/" of path (the whole path when it has none).
void GetLogoName(Shared &shared, const QString &path);

// The three steps in order; returns RelPath.
QString ComputeRelPath(Shared &shared, QStringList &workList);

namespace RelPathRule {
QStringList split(const QString &basePath, QChar separator);
// Empty when the target shares no leading folder with the base.
QString make(const QStringList &workList, const QString &targetPath, QChar separator);
// Separators become "/"; where "/" already separates, a backslash belongs to a name and stays.
QString slash(const QString &relPath, QChar separator = QLatin1Char('\\'));
QString logoName(const QString &path);
} // namespace RelPathRule

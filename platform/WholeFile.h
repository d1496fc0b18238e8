#pragma once

#include <QByteArray>
#include <QString>

// Files written whole, and texts trimmed the way names and paths are compared.
namespace WholeFile {

// Writes bytes as the whole new content of path in one step: on failure the old file stays
// as it was and *error names the reason.
bool write(const QString &path, const QByteArray &bytes, QString *error);

} // namespace WholeFile

// The text without the blanks (code 32) at its start and end; tabs and other white space stay.
QString trimBlanks(const QString &text);

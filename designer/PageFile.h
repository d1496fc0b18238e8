#pragma once

#include <QByteArray>
#include <QString>

// Writing the page and copying its logo beside it.
namespace PageFile {

// Writes bytes as the whole new content of path, atomically: on failure the old file stays
// as it was and *error names the reason.
bool write(const QString &path, const QByteArray &bytes, QString *error);

enum class LogoCopy { Copied, AlreadyThere, Failed };
// Copies source to destination unless something of that name is already there.
LogoCopy copyLogo(const QString &source, const QString &destination, QString *error);

} // namespace PageFile

#pragma once

#include <QByteArray>
#include <QString>

// Writing the page and copying its logo beside it.
namespace PageFile {

enum class LogoCopy { Copied, AlreadyThere, Failed };
// Copies source to destination unless something of that name is already there.
LogoCopy copyLogo(const QString &source, const QString &destination, QString *error);

} // namespace PageFile

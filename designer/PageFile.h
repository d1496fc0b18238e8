#pragma once

#include <QByteArray>
#include <QString>

// Writing the page, copying its logo beside it, and opening it in the browser.
namespace PageFile {

// The browser's argument for the page: " File://" and the page's path. A browser reads it as a
// URL, so the characters that change a URL's meaning ("%", "#", "?") are percent-encoded;
// every other character, blanks included, stays as it is.
QString browserArgument(const QString &pagePath);

enum class LogoCopy { Copied, AlreadyThere, Failed };
// Copies source to destination unless something of that name is already there.
LogoCopy copyLogo(const QString &source, const QString &destination, QString *error);

} // namespace PageFile

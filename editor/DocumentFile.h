#pragma once

#include "AnsiCodec.h"

#include <QString>

// Reading and writing the editor's documents, and the rules on their names.
namespace DocumentFile {

inline const QString WebAndTextFilter =
    QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt");
inline const QString WebFilter = QStringLiteral("Webfiles (*.htm;html)|*.htm;*.html");

struct ReadResult {
    bool ok = false;
    QString text;                   // line breaks as in the file
    AnsiCodec::Encoding encoding = AnsiCodec::Encoding::Cp1252;
    QString error;                  // why it could not be read
};

// Reads a whole document. The one line break at the end that writing adds is dropped, so a
// file that is opened and saved again stays as it was.
ReadResult read(const QString &path);

// The name without its trailing blanks.
QString trimTrailingBlanks(const QString &name);

// Writes text and one CR LF, replacing the file in one step: a write that fails leaves the
// old file whole. A read-only file is not replaced. On failure returns false and sets *error.
bool write(const QString &path, const QString &text, AnsiCodec::Encoding encoding, QString *error);

// The folder part of a document path: everything before the last separator that is not the
// path's last character; empty when there is none.
QString GetFolder(const QString &docFolder, QChar separator);

} // namespace DocumentFile

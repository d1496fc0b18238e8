#pragma once

#include "AnsiCodec.h"
#include "DocText.h"

#include <QString>

// Reading and writing the editor's documents, and the rules on their names.
namespace DocumentFile {

inline const QString WebAndTextFilter =
    QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt");
inline const QString WebFilter = QStringLiteral("Webfiles (*.htm;html)|*.htm;*.html");

// How a document's file is laid out, kept so that the document is written back the same way.
// A new document is written in Windows-1252 (UTF-8 when a character needs it) with CR LF.
struct FileForm {
    AnsiCodec::Encoding encoding = AnsiCodec::Encoding::Cp1252;
    QString lineBreak = QStringLiteral("\r\n"); // "\r\n", "\n" or "\r"
    bool finalBreak = true;                     // the file ends with a line break
};

// Texts in the text box's form: every line break is one paragraph separator (U+2029).
struct ReadResult {
    bool ok = false;
    QString asRead;   // the text as the file holds it, without its one final line break
    QString text;     // asRead with the blanks at both ends removed (the same when there are none)
    FileForm form;
    QString error;    // why it could not be read
};

// Reads a whole document. The one line break at the end, which writing adds, is dropped after
// the blanks are trimmed, so a file that is opened and saved again stays as it was.
ReadResult read(const QString &path);

// The file's bytes for a text in the text box's form: in the form's encoding, each line break
// written as the form's, with the final line break when the form has one.
QByteArray bytes(const DocText &text, const FileForm &form);

// Writes the text as bytes() gives it, replacing the file in one step where the folder allows:
// a write that fails leaves the old file whole. A read-only file and anything but a regular
// file are not replaced. On failure returns false and sets *error.
bool write(const QString &path, const DocText &text, const FileForm &form, QString *error);

// The folder part of a document path: everything before the last separator that is not the
// path's last character; empty when there is none.
QString GetFolder(const QString &docFolder, QChar separator);

} // namespace DocumentFile

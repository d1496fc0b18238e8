#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

// The one text codec for pages, documents and settings records.
// Writing: Windows-1252 when every character fits and the bytes cannot be taken for UTF-8 or
// UTF-16 (an even number of bytes after a UTF-16 byte-order mark), else UTF-8; a text that
// begins with U+FEFF gets a mark first. Reading: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252 byte for byte (the five bytes Windows-1252 leaves undefined map to the C1
// controls of the same value).
// So no byte is lost on a read-then-write round trip, and every text reads back as written.
// A file that starts with a UTF-16 byte-order mark is read as UTF-16 and written back so.
// A byte-order mark is part of the encoding, not of the text: it is taken off when reading and
// put back when writing, so that nothing typed can land before it.
namespace AnsiCodec {

enum class Encoding { Cp1252, Utf8, Utf8WithMark, Utf16LE, Utf16BE };

// True when every character has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

// Windows-1252 if it fits and reads back the same, else UTF-8. A document passes the encoding
// it was read in, so that it is written back the way it came: UTF-8 stays UTF-8 (with its
// byte-order mark if it had one), and UTF-16 stays UTF-16 with its mark.
QByteArray encode(const QString &text, Encoding preferred = Encoding::Cp1252);

// The same for a text given in pieces, each paragraph separator (U+2029) written as the
// characters of paragraphBreak when that is not empty. Copies no piece.
QByteArray encode(const QVector<QStringView> &pieces, Encoding preferred, QStringView paragraphBreak);

// UTF-16 after its byte-order mark, valid UTF-8 (with any non-ASCII byte) as UTF-8, anything
// else as Windows-1252. *used tells which, and whether a byte-order mark was taken off.
QString decode(const QByteArray &bytes, Encoding *used = nullptr);

// Windows-1252 only; characters without a byte become '?'. For fixed one-byte-a-character records.
QByteArray encodeCp1252Lossy(const QString &text);
QString decodeCp1252(const QByteArray &bytes);

// One character to its Windows-1252 byte; returns false when it has none.
bool toCp1252Byte(QChar c, char *out);

} // namespace AnsiCodec

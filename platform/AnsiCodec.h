#pragma once

#include <QByteArray>
#include <QString>

// The one text codec for pages, documents and settings records.
// Writing: Windows-1252 when every character fits, else UTF-8.
// Reading: UTF-8 when the bytes are valid UTF-8, else Windows-1252 byte for byte
// (the five bytes Windows-1252 leaves undefined map to the C1 controls of the same value),
// so no byte is ever lost on a read-then-write round trip.
namespace AnsiCodec {

enum class Encoding { Cp1252, Utf8 };

// True when every character has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

// Windows-1252 if it fits, else UTF-8. A document read as UTF-8 passes Utf8 so that it is
// written back the way it came.
QByteArray encode(const QString &text, Encoding preferred = Encoding::Cp1252);

// Valid UTF-8 (with any non-ASCII byte) is read as UTF-8, anything else as Windows-1252.
// A leading byte-order mark is kept as U+FEFF so that it is written back.
QString decode(const QByteArray &bytes, Encoding *used = nullptr);

// Windows-1252 only; characters without a byte become '?'. For fixed one-byte-a-character records.
QByteArray encodeCp1252Lossy(const QString &text);
QString decodeCp1252(const QByteArray &bytes);

// One character to its Windows-1252 byte; returns false when it has none.
bool toCp1252Byte(QChar c, char *out);

} // namespace AnsiCodec

#include "SettingsRecords.h"

#include "AnsiCodec.h"

#include <QtEndian>

namespace {

QByteArray padded(const QByteArray &bytes, int size)
{
    QByteArray out = bytes.left(size);
    if (out.size() < size)
        out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

} // namespace

QByteArray StateRecord::toBytes() const
{
    QByteArray out(Size, '\0');
    qToLittleEndian<qint16>(Word0, out.data());
    qToLittleEndian<qint16>(Word1, out.data() + 2);
    std::copy(Spare.begin(), Spare.end(), out.data() + 4);
    return out;
}

StateRecord StateRecord::fromBytes(const QByteArray &bytes)
{
    const QByteArray b = padded(bytes, Size);
    StateRecord r;
    r.Word0 = qFromLittleEndian<qint16>(b.constData());
    r.Word1 = qFromLittleEndian<qint16>(b.constData() + 2);
    std::copy(b.constData() + 4, b.constData() + 8, r.Spare.begin());
    return r;
}

QString SettingsRecord::fitField(const QString &text)
{
    QString out = text.left(FieldSize);
    if (out.size() < FieldSize)
        out.append(QString(FieldSize - out.size(), QLatin1Char(' ')));
    return out;
}

namespace {

// The browser's path in its field: Windows-1252 when it fits, else UTF-8 (so that no
// character of the path is lost), blank-padded or cut on a character boundary.
QByteArray pathField(const QString &text)
{
    QByteArray out = AnsiCodec::encode(text);
    if (out.size() > SettingsRecord::FieldSize) {
        qsizetype cut = SettingsRecord::FieldSize;
        // A UTF-8 continuation byte would split a character.
        while (cut > 0 && (static_cast<unsigned char>(out.at(cut)) & 0xC0) == 0x80)
            --cut;
        out.truncate(cut);
    }
    if (out.size() < SettingsRecord::FieldSize)
        out.append(QByteArray(SettingsRecord::FieldSize - out.size(), ' '));
    return out;
}

} // namespace

QByteArray SettingsRecord::toBytes() const
{
    QByteArray out;
    out.reserve(Size);
    out.append(pathField(Fields[0]));
    // The spare fields go back byte for byte as they were read.
    for (int i = 1; i < FieldCount; ++i)
        out.append(padded(AnsiCodec::encodeCp1252Lossy(Fields[i]), FieldSize));
    char word[2];
    qToLittleEndian<qint16>(Valid, word);
    out.append(word, 2);
    return out;
}

SettingsRecord SettingsRecord::fromBytes(const QByteArray &bytes)
{
    const QByteArray b = padded(bytes, Size);
    SettingsRecord r;
    r.Fields[0] = AnsiCodec::decode(b.left(FieldSize));
    for (int i = 1; i < FieldCount; ++i)
        r.Fields[i] = AnsiCodec::decodeCp1252(b.mid(i * FieldSize, FieldSize));
    r.Valid = qFromLittleEndian<qint16>(b.constData() + FieldCount * FieldSize);
    return r;
}

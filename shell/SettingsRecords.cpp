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

QByteArray SettingsRecord::toBytes() const
{
    QByteArray out;
    out.reserve(Size);
    for (const QString &field : Fields)
        out.append(padded(AnsiCodec::encodeCp1252Lossy(field), FieldSize));
    char word[2];
    qToLittleEndian<qint16>(Valid, word);
    out.append(word, 2);
    return out;
}

SettingsRecord SettingsRecord::fromBytes(const QByteArray &bytes)
{
    const QByteArray b = padded(bytes, Size);
    SettingsRecord r;
    for (int i = 0; i < FieldCount; ++i)
        r.Fields[i] = AnsiCodec::decodeCp1252(b.mid(i * FieldSize, FieldSize));
    r.Valid = qFromLittleEndian<qint16>(b.constData() + FieldCount * FieldSize);
    return r;
}

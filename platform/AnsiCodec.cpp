#include "AnsiCodec.h"

#include <QStringDecoder>

namespace {

// 0x80..0x9F of Windows-1252; the undefined five map to the C1 control of the same value.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace AnsiCodec {

bool toCp1252Byte(QChar c, char *out)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        *out = static_cast<char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) {
            *out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool fitsCp1252(const QString &text)
{
    char b;
    for (QChar c : text) {
        if (!toCp1252Byte(c, &b))
            return false;
    }
    return true;
}

QByteArray encodeCp1252Lossy(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *p = out.data();
    for (QChar c : text) {
        if (!toCp1252Byte(c, p))
            *p = '?';
        ++p;
    }
    return out;
}

QByteArray encode(const QString &text, Encoding preferred)
{
    if (preferred == Encoding::Utf8)
        return text.toUtf8();
    // Fast path: plain ASCII is the same in both encodings.
    QByteArray out;
    out.resize(text.size());
    char *p = out.data();
    for (QChar c : text) {
        if (!toCp1252Byte(c, p))
            return text.toUtf8();
        ++p;
    }
    return out;
}

QString decodeCp1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decode(const QByteArray &bytes, Encoding *used)
{
    if (used)
        *used = Encoding::Cp1252;
    bool ascii = true;
    for (char ch : bytes) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (used)
            *used = Encoding::Utf8;
        return text;
    }
    return decodeCp1252(bytes);
}

} // namespace AnsiCodec

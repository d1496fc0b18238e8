#include "AnsiCodec.h"

#include <QStringDecoder>
#include <QtEndian>

#include <cstring>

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

namespace {

// A quick structural look: lead bytes followed by the right number of continuation bytes.
// It may pass what the decoder refuses, never the other way round, so that typical
// Windows-1252 text is turned away at its first non-ASCII byte without a full decode.
bool mayBeUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (b < 0x80)
            continue;
        int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || end - p < more)
            return false;
        for (; more > 0; --more) {
            if ((*p++ & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

bool hasHighByte(const QByteArray &bytes)
{
    for (char ch : bytes) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            return true;
    }
    return false;
}

QString decodeUtf8(const QByteArray &bytes, bool *ok)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    *ok = !utf8.hasError();
    return text;
}

// Calls put for every character of the pieces, with each paragraph separator replaced by the
// characters of paragraphBreak when that is not empty.
template<typename Put>
void eachChar(const QVector<QStringView> &pieces, QStringView paragraphBreak, Put put)
{
    for (QStringView piece : pieces) {
        for (QChar c : piece) {
            if (c == QChar::ParagraphSeparator && !paragraphBreak.isEmpty()) {
                for (QChar b : paragraphBreak)
                    put(b);
            } else {
                put(c);
            }
        }
    }
}

qsizetype maxLength(const QVector<QStringView> &pieces, QStringView paragraphBreak)
{
    qsizetype n = 0;
    for (QStringView piece : pieces)
        n += piece.size();
    return n * qMax<qsizetype>(1, paragraphBreak.size());
}

// The byte-order mark first, then every code unit as it is.
QByteArray encodeUtf16(const QVector<QStringView> &pieces, QStringView paragraphBreak, bool littleEndian)
{
    QByteArray out((maxLength(pieces, paragraphBreak) + 1) * 2, Qt::Uninitialized);
    char *p = out.data();
    auto put = [&](QChar c) {
        if (littleEndian)
            qToLittleEndian<quint16>(c.unicode(), p);
        else
            qToBigEndian<quint16>(c.unicode(), p);
        p += 2;
    };
    put(QChar(0xFEFF));
    eachChar(pieces, paragraphBreak, put);
    out.truncate(p - out.constData());
    return out;
}

bool startsWithMark(const QVector<QStringView> &pieces)
{
    for (QStringView piece : pieces) {
        if (!piece.isEmpty())
            return piece.front() == QChar(0xFEFF);
    }
    return false;
}

// A text that begins with U+FEFF gets a byte-order mark before it, since reading drops one.
QByteArray encodeUtf8(const QVector<QStringView> &pieces, QStringView paragraphBreak, bool mark)
{
    mark = mark || startsWithMark(pieces);
    QByteArray utf8;
    if (pieces.size() == 1 && paragraphBreak.isEmpty()) {
        utf8 = pieces.first().toUtf8();
    } else {
        QString joined;
        joined.reserve(maxLength(pieces, paragraphBreak));
        eachChar(pieces, paragraphBreak, [&](QChar c) { joined.append(c); });
        utf8 = joined.toUtf8();
    }
    return mark ? "\xEF\xBB\xBF" + utf8 : utf8;
}

// The code units after the byte-order mark.
QString decodeUtf16(const QByteArray &bytes, bool littleEndian)
{
    QString out(bytes.size() / 2 - 1, Qt::Uninitialized);
    const char *p = bytes.constData() + 2;
    for (QChar &c : out) {
        c = QChar(littleEndian ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p));
        p += 2;
    }
    return out;
}

// An even number of bytes after a UTF-16 byte-order mark.
bool looksLikeUtf16(const QByteArray &bytes)
{
    return bytes.size() % 2 == 0 && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"));
}

// True when the bytes decode as UTF-8 without an error.
bool isUtf8(const QByteArray &bytes)
{
    if (!mayBeUtf8(bytes))
        return false;
    bool ok = false;
    decodeUtf8(bytes, &ok);
    return ok;
}

} // namespace

QByteArray encode(const QVector<QStringView> &pieces, Encoding preferred, QStringView paragraphBreak)
{
    switch (preferred) {
    case Encoding::Utf8:
        return encodeUtf8(pieces, paragraphBreak, false);
    case Encoding::Utf8WithMark:
        return encodeUtf8(pieces, paragraphBreak, true);
    case Encoding::Utf16LE:
        return encodeUtf16(pieces, paragraphBreak, true);
    case Encoding::Utf16BE:
        return encodeUtf16(pieces, paragraphBreak, false);
    case Encoding::Cp1252:
        break;
    }
    // The common case in one tight pass: plain ASCII goes straight through.
    QByteArray out(maxLength(pieces, paragraphBreak), Qt::Uninitialized);
    char *p = out.data();
    unsigned char seen = 0;
    for (QStringView piece : pieces) {
        const char16_t *s = piece.utf16();
        const char16_t *end = s + piece.size();
        while (s < end) {
            // Four ASCII characters at a time while they last.
            while (end - s >= 4) {
                quint64 four;
                std::memcpy(&four, s, sizeof four);
                if (four & Q_UINT64_C(0xFF80FF80FF80FF80))
                    break;
                p[0] = char(s[0]);
                p[1] = char(s[1]);
                p[2] = char(s[2]);
                p[3] = char(s[3]);
                p += 4;
                s += 4;
            }
            if (s == end)
                break;
            const char16_t u = *s++;
            if (u < 0x80) {
                *p++ = char(u);
            } else if (u == QChar::ParagraphSeparator && !paragraphBreak.isEmpty()) {
                for (QChar b : paragraphBreak)
                    *p++ = char(b.unicode());
            } else if (toCp1252Byte(QChar(u), p)) {
                seen |= static_cast<unsigned char>(*p++);
            } else {
                return encodeUtf8(pieces, paragraphBreak, false);
            }
        }
    }
    out.truncate(p - out.constData());
    // Windows-1252 bytes that would be read as UTF-16 or as UTF-8 would read back as other
    // characters.
    if ((seen & 0x80) && (looksLikeUtf16(out) || isUtf8(out)))
        return encodeUtf8(pieces, paragraphBreak, false);
    return out;
}

QByteArray encode(const QString &text, Encoding preferred)
{
    return encode(QVector<QStringView>{text}, preferred, {});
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
    Encoding found = Encoding::Cp1252;
    QString text;
    if (looksLikeUtf16(bytes)) {
        const bool littleEndian = bytes.startsWith("\xFF\xFE");
        found = littleEndian ? Encoding::Utf16LE : Encoding::Utf16BE;
        text = decodeUtf16(bytes, littleEndian);
    } else if (!hasHighByte(bytes)) {
        text = QString::fromLatin1(bytes);
    } else {
        bool ok = false;
        if (mayBeUtf8(bytes))
            text = decodeUtf8(bytes, &ok);
        if (!ok) {
            text = decodeCp1252(bytes);
        } else if (bytes.startsWith("\xEF\xBB\xBF")) {
            found = Encoding::Utf8WithMark;
            text.remove(0, 1);
        } else {
            found = Encoding::Utf8;
        }
    }
    if (used)
        *used = found;
    return text;
}

} // namespace AnsiCodec

/*
 * Converts a colour value held as hexadecimal text, with red in the low byte, into the HTML form
 * "#RRGGBB", and packs a QColor into that value.
 */
#include "ColorText.h"

#include "Shared.h"

QString padHex(const QString &colorHex)
{
    bool ok = false;
    // Text that is not hexadecimal gives 0, so "#000000". "FF" gives 0xFF, which becomes "#FF0000"
    // because the low byte (red) is written first.
    const quint32 value = colorHex.toUInt(&ok, 16);
    auto two = [](quint32 v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + two(value) + two(value >> 8) + two(value >> 16);
}

void PadHex(Shared &shared)
{
    shared.ColorHex = padHex(shared.ColorHex);
}

QString colorValueHex(const QColor &color)
{
    const quint32 value = quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
    return QString::number(value, 16).toUpper();
}

#pragma once

#include <QColor>
#include <QString>

struct Shared;

// ColorHex holds a colour value in hexadecimal (red in the low byte); PadHex rewrites it as
// the HTML colour "#RRGGBB".
void PadHex(Shared &shared);
QString padHex(const QString &colorHex);

// The colour value's hexadecimal text as the colour dialog's value gives it: upper case, no
// leading zeros ("FF" for pure red, "0" for black).
QString colorValueHex(const QColor &color);

#pragma once

#include <QString>
#include <QStringView>

// Blanks (code 32) at the ends of names, paths and texts; tabs and other white space stay.

// Where a text's blanks end and begin again: [start, end) holds the text without them.
struct BlankBounds {
    qsizetype start = 0;
    qsizetype end = 0;
};
BlankBounds blankBounds(QStringView text);

// The text without the blanks at its start and end.
QString trimBlanks(const QString &text);
// The text without the blanks at its end.
QString trimTrailingBlanks(const QString &text);

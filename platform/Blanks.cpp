/*
 * Both trims rely on blankBounds and hand back the input unchanged when there is nothing to cut.
 */
#include "Blanks.h"

BlankBounds blankBounds(QStringView text)
{
    BlankBounds b;
    b.end = text.size();
    // The end is found first, so an all-blank text gives start = end = 0 and trims to empty.
    while (b.end > 0 && text.at(b.end - 1) == QLatin1Char(' '))
        --b.end;
    while (b.start < b.end && text.at(b.start) == QLatin1Char(' '))
        ++b.start;
    return b;
}

QString trimBlanks(const QString &text)
{
    const BlankBounds b = blankBounds(text);
    if (b.start == 0 && b.end == text.size())
        return text;
    return text.mid(b.start, b.end - b.start);
}

QString trimTrailingBlanks(const QString &text)
{
    const qsizetype end = blankBounds(text).end;
    return end == text.size() ? text : text.left(end);
}

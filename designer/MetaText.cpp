/*
 * Cleans head text in two character passes, each building a new string reserved near the input's
 * size.
 */
#include "MetaText.h"

QString testitSpace(const QString &workText)
{
    QString out;
    out.reserve(workText.size());
    for (qsizetype i = 0; i < workText.size(); ++i) {
        const QChar c = workText.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair yields one blank: the CR is dropped because an LF follows, and the LF
            // becomes the blank; "a\r\nb" gives "a b", and "a\n\nb" gives "a b" too.
            const bool lfNext = i + 1 < workText.size() && workText.at(i + 1) == QLatin1Char('\n');
            if (!lfNext)
                out.append(QLatin1Char(' '));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString testitComma(const QString &workText)
{
    QString out;
    out.reserve(workText.size() + 8);
    for (qsizetype i = 0; i < workText.size(); ++i) {
        const QChar c = workText.at(i);
        out.append(c);
        // "a,b, c" gives "a, b, c"; a comma at the very end also gets a blank.
        if (c == QLatin1Char(',') && !(i + 1 < workText.size() && workText.at(i + 1) == QLatin1Char(' ')))
            out.append(QLatin1Char(' '));
    }
    return out;
}

QString CleanMetaText(const QString &text)
{
    return testitComma(testitSpace(text));
}

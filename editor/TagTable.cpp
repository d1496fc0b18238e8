/*
 * Maps numeric tag codes to the text the editor inserts. pair gives the opening and closing halves
 * of a wrapping tag, and single gives one standalone piece. Any code a function does not list
 * gives empty strings.
 */
#include "TagTable.h"

#include <QHash>

namespace TagTable {

Pair pair(qint16 code)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString q = QStringLiteral("\"");
    // Block tags keep their line breaks inside the pair.
    auto block = [&](const char *name) {
        const QString n = QLatin1String(name);
        return Pair{QLatin1Char('<') + n + QLatin1Char('>') + crlf, crlf + QStringLiteral("</") + n + QLatin1Char('>')};
    };
    auto inline_ = [](const char *name) {
        const QString n = QLatin1String(name);
        return Pair{QLatin1Char('<') + n + QLatin1Char('>'), QStringLiteral("</") + n + QLatin1Char('>')};
    };
    switch (code) {
    case 1: return inline_("b");
    case 2: return inline_("i");
    case 3: return block("table");
    case 4: return inline_("tr");
    case 5: return inline_("td");
    case 6: return inline_("th");
    case 7: return inline_("center");
    case 8: return block("p");
    case 12: return inline_("u");
    case 13: return inline_("h1");
    case 14: return inline_("h2");
    case 15: return inline_("h3");
    // Comment markers have no tag name, so neither helper can build them.
    case 16: return Pair{QStringLiteral("<!--"), QStringLiteral("-->")};
    case 17: return block("pre");
    case 18: return inline_("sup");
    case 19: return inline_("sub");
    // The size value is quoted, giving <font size="+1"> and </font>.
    case 20: return Pair{QStringLiteral("<font size=") + q + QStringLiteral("+1") + q + QLatin1Char('>'), QStringLiteral("</font>")};
    case 21: return Pair{QStringLiteral("<font size=") + q + QStringLiteral("-1") + q + QLatin1Char('>'), QStringLiteral("</font>")};
    case 22: return inline_("caption");
    case 23: return block("ol");
    case 24: return block("ul");
    case 25: return block("menu");
    case 26: return block("blockquote");
    // Codes 9 to 11 and every other unlisted code land here, so callers see both halves empty.
    default: return {};
    }
}

QString single(qint16 code)
{
    switch (code) {
    case 29: return QStringLiteral("<br>");
    case 30: return QStringLiteral("<hr>");
    case 31: return QStringLiteral("&nbsp;");
    case 32: return QStringLiteral("<LI>");
    default: return {};
    }
}

} // namespace TagTable

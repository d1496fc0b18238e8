/*
 * Builds the HTML the editor dialogs insert: a page head with meta tags and body attributes, a
 * full template page or a head before the selection, a mail link and an image tag. Path helpers
 * add a trailing separator or turn an image path into a source relative to a base folder. Every
 * attribute value is wrapped in double quotes by one helper.
 */
#include "DialogRules.h"

#include "RelPath.h"

#include <utility>

namespace {
const QString Q = QStringLiteral("\"");
const QString CrLf = QStringLiteral("\r\n");

// Joins the name and the quoted value with no space between them, so "<img src=" and a.gif give
// <img src="a.gif".
QString attribute(const QString &name, const QString &value)
{
    return name + Q + value + Q;
}
} // namespace

namespace DialogRules {

// Takes the fields by reference because an empty description or keywords field is replaced by a
// placeholder the caller then sees.
QString pageHead(PageHeadFields &f)
{
    QString head = QStringLiteral("<html><head>") + CrLf;
    head += f.title.isEmpty() ? QStringLiteral("<title>Blank Template</title>")
                              : QStringLiteral("<title>") + f.title + QStringLiteral("</title>");
    if (f.description.isEmpty())
        f.description = QStringLiteral("No Description ?");
    head += CrLf + metaTag(QStringLiteral("description"), f.description);
    if (f.keywords.isEmpty())
        f.keywords = QStringLiteral("No Keywords ?");
    head += CrLf + metaTag(QStringLiteral("keywords"), f.keywords);
    head += CrLf + QStringLiteral("</head>") + CrLf + QStringLiteral("<body ");

    // The blank after "<body " serves the background colour; every later attribute brings
    // its own, so without a colour two blanks stand before the next one.
    const std::pair<const char *, const QString *> attributes[] = {
        {"bgcolor = ", &f.bgColor}, {" background=", &f.bgImage}, {" text=", &f.textColor},
        {" link=", &f.linkColor},   {" alink=", &f.alinkColor},   {" vlink=", &f.vlinkColor},
    };
    for (const auto &[name, value] : attributes) {
        if (!value->isEmpty())
            head += attribute(QLatin1String(name), *value);
    }
    return head;
}

QString templatePage(const QString &head)
{
    // Closes the open body tag and leaves three line breaks of empty body before the closing tags.
    // A blank follows the page.
    return head + QStringLiteral(">") + CrLf + CrLf + CrLf + QStringLiteral("</body></html> ");
}

QString headBody(const QString &head, const QString &selection)
{
    // The selection follows the closed body tag, and one blank follows the selection.
    return head + QStringLiteral(">") + CrLf + selection + QStringLiteral(" ");
}

QString metaTag(const QString &kind, const QString &content)
{
    return QStringLiteral("<meta name=") + Q + kind + Q + attribute(QStringLiteral(" content="), content)
           + QStringLiteral(">");
}

QString mailLink(const QString &address, const QString &selection)
{
    return attribute(QStringLiteral("<a href="), QStringLiteral("mailto:") + address) + QStringLiteral(">")
           + selection + QStringLiteral("</a>");
}

QString withSeparator(const QString &path, QChar separator)
{
    return path.endsWith(separator) ? path : path + separator;
}

QString imageTargetPath(const QString &folder, const QString &fileName, QChar separator)
{
    QString p = folder;
    if (p.endsWith(separator))
        p.chop(1);
    return p + separator + fileName + separator;
}

QString imageSource(const QString &basePath, const QString &targetPath, QChar separator)
{
    const QStringList work = RelPathRule::split(withSeparator(basePath, separator), separator);
    QString rel = RelPathRule::slash(RelPathRule::make(work, targetPath, separator), separator);
    // A trailing '/' is dropped from the result, so the trailing separator imageTargetPath adds
    // does not reach the src value.
    if (rel.endsWith(QLatin1Char('/')))
        rel.chop(1);
    return rel;
}

QString imgTag(const QString &src)
{
    return attribute(QStringLiteral("<img src="), src) + QStringLiteral(">");
}

} // namespace DialogRules

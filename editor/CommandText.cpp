/*
 * Builds the HTML snippets the editor's commands put around a selection, and prints plain text.
 * printDocument lays the text out in a QTextDocument, and printPlainText then sizes that document
 * to the printer's page with a 2 cm margin before printing it.
 */
#include "CommandText.h"

#include "ColorText.h"
#include "LongRunLayout.h"
#include "TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>

namespace CommandText {

QString pointSize(double size)
{
    // The 'g' format with 15 digits drops trailing zeros, so 10.0 becomes "10" and 10.5 stays
    // "10.5".
    return QString::number(size, 'g', 15);
}

QString fontWizard(const FontChoice &font, const QString &selection)
{
    const QChar q = QLatin1Char('"');
    const QString face = QLatin1String(" face=") + q + font.face + q;
    const QString size = QLatin1String(" Size=") + q + pointSize(font.size) + q;
    // colorValueHex packs red into the low byte and padHex reads it back the same way, so pure red
    // comes out as "#FF0000".
    const QString color = QLatin1String(" Color=") + q + padHex(colorValueHex(font.color)) + q;
    QString body = selection;
    // Each wrap goes outside the one before it, so u ends up innermost, then i, then strike inside
    // the font tag; bold wraps the whole font tag.
    if (font.underline)
        body = QLatin1String("<u>") + body + QLatin1String("</u>");
    if (font.italic)
        body = QLatin1String("<i>") + body + QLatin1String("</i>");
    if (font.strikeout)
        body = QLatin1String("<strike>") + body + QLatin1String("</strike>");
    QString text = QLatin1String("<font ") + face + size + color + QLatin1Char('>') + body + QLatin1String("</font>");
    if (font.bold)
        text = QLatin1String("<b>") + text + QLatin1String("</b>");
    return text;
}

QString hyperlink(const QString &relPath, const QString &selection)
{
    return QLatin1String("<a href=\"") + relPath + QLatin1String("\">") + selection + QLatin1String("</a>");
}

QString formEnd(const QString &selection)
{
    return QLatin1String("\r\n") + selection + QLatin1String("</body>\r\n</html>");
}

} // namespace CommandText

std::unique_ptr<QTextDocument> printDocument(const QString &text)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    doc->setDefaultFont(font);
    // Word wrapping a long run without a blank takes time that grows with its square.
    if (LongRunLayout::hasRun(text)) {
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAnywhere);
        doc->setDefaultTextOption(option);
    }
    doc->setPlainText(TextBox::toDocument(text));
    return doc;
}

void printPlainText(QPrinter *printer, const QString &text)
{
    const std::unique_ptr<QTextDocument> doc = printDocument(text);
    // Laid out on the printer's own page: a document without a page size is printed with a
    // page number at the foot of each page, which is not the user's text.
    doc->documentLayout()->setPaintDevice(printer);
    doc->setPageSize(QSizeF(printer->width(), printer->height()));
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    // Logical dots per inch divided by 2.54 gives dots per centimetre. At 600 dpi that is about
    // 236, so the margin is about 472 dots.
    const qreal cm = printer->logicalDpiX() / 2.54;
    frame.setMargin(2 * cm);
    doc->rootFrame()->setFrameFormat(frame);
    doc->print(printer);
}

/*
 * Builds an HTML order-form page from OrderFormSettings, first as a list of lines, then as encoded
 * bytes. lines() copies the settings, fills a default title and description, and has the writers
 * append the head, the form tag with its fixed hidden fields, the user's hidden fields, the form
 * body and the closing tags to one list in that order, so the page's structure follows the call
 * order. bytes() joins the entries with CR LF and encodes the whole text through AnsiCodec.
 * Attribute values taken from the settings are quote-escaped; text placed between tags goes in as
 * it stands.
 */
#include "OrderPage.h"

#include "AnsiCodec.h"

namespace {

// The double quote that wraps every attribute value on the page.
const QChar Q = QLatin1Char('"');

// Wraps without escaping; every call passes text fixed in this file, such as field names and
// sizes.
QString quoted(const QString &s)
{
    return Q + s + Q;
}

// An attribute value holding the user's text: a quote in it would end the value early.
QString quotedUserText(const QString &s)
{
    QString escaped = s;
    // A value such as 5" box becomes "5&quot; box", so it stays inside the attribute.
    escaped.replace(Q, QLatin1String("&quot;"));
    return quoted(escaped);
}

// <opening>"name" SIZE="size" MAXLENGTH="max"<closing>
QString inputCell(const char *opening, const QString &name, const char *size, const char *maxLength,
                  const char *closing)
{
    // inputCell("<td><input name=", "state", "10", "30", "></td>") gives <td><input name="state"
    // SIZE="10" MAXLENGTH="30"></td>.
    return QLatin1String(opening) + quoted(name) + QLatin1String(" SIZE=") + quoted(QLatin1String(size))
           + QLatin1String(" MAXLENGTH=") + quoted(QLatin1String(maxLength)) + QLatin1String(closing);
}

// <opening>"4" name="name" cols="width"<closing>
QString textAreaCell(const char *opening, const char *name, const char *width, const char *closing)
{
    // The row count is fixed at 4; textAreaCell("<tr><td><textarea rows=", "Comments", "45", ...)
    // gives <textarea rows="4" name="Comments" cols="45">.
    return QLatin1String(opening) + quoted(QStringLiteral("4")) + QLatin1String(" name=") + quoted(QLatin1String(name))
           + QLatin1String(" cols=") + quoted(QLatin1String(width)) + QLatin1String(closing);
}

QString hiddenField(const QString &name, const QString &value)
{
    // hiddenField("subject", "Widget order") gives <input type="hidden" name="subject"
    // value="Widget order">; both name and value are escaped.
    return QLatin1String("<input type=") + quoted(QStringLiteral("hidden")) + QLatin1String(" name=")
           + quotedUserText(name) + QLatin1String(" value=") + quotedUserText(value) + QLatin1Char('>');
}

QString option(const char *value, const char *shown)
{
    // The submitted value and the shown label can differ, as with value MasterCard shown as Master
    // Card.
    return QLatin1String("<option value=") + quoted(QLatin1String(value)) + QLatin1Char('>') + QLatin1String(shown)
           + QLatin1String("</option>");
}

void writeHead(const OrderFormSettings &s, QStringList &out)
{
    // The title is inserted between tags unescaped, while the description and keywords below sit
    // in attribute values and are escaped.
    out << QLatin1String("<html><head><title>") + s.pageTitle + QLatin1String("</title>");
    out << QLatin1String("<meta name=") + quoted(QStringLiteral("description")) + QLatin1String(" content=")
               + quotedUserText(s.pageDesc) + QLatin1Char('>');
    out << QLatin1String("<meta name=") + quoted(QStringLiteral("keywords")) + QLatin1String(" content=")
               + quotedUserText(s.keywords) + QLatin1Char('>');
    out << QStringLiteral("</head>");
    out << QStringLiteral("<body background=indtextb.jpg>");
    if (s.headLogo) {
        // With the logo saved alongside the form, the page refers to logoFileName; otherwise it
        // refers to logoPath.
        const QString logo = s.saveLogoWithForm ? s.logoFileName : s.logoPath;
        out << QLatin1String("<center><img src=") + quotedUserText(logo) + QLatin1String("></center>");
    }
    // Empty header and sub-header texts add no entry. Text with a CR LF inside, as in "Widgets
    // Galore\r\nSpring sale", keeps it within one entry, so the file can have more lines than the
    // list has entries.
    if (!s.headerText.isEmpty())
        out << QLatin1String("<center><h1>") + s.headerText + QLatin1String("</h1></center>");
    if (!s.subHeaderText.isEmpty())
        out << QLatin1String("<center><table><th align=left><pre>") + s.subHeaderText
                   + QLatin1String("</pre></th></table></center>");
    // The pricing table appears only when pricing is on; the pricing text row inside it is skipped
    // when that text is empty.
    if (s.pricing) {
        out << QStringLiteral("<center><table width=80%>");
        if (!s.pricingText.isEmpty())
            out << QLatin1String("<td width=100% align=center><pre>") + s.pricingText + QLatin1String("</pre></td>");
        QString currency;
        // The prefix ends with a blank before the price: UK with price 12.50 gives "UK£ 12.50",
        // and Other uses otherCurrency plus a blank.
        switch (s.currency) {
        case OrderFormSettings::Currency::US: currency = QStringLiteral("US$ "); break;
        case OrderFormSettings::Currency::AUS: currency = QStringLiteral("Aus$ "); break;
        case OrderFormSettings::Currency::UK: currency = QStringLiteral("UK\u00A3 "); break;
        case OrderFormSettings::Currency::Other: currency = s.otherCurrency + QLatin1Char(' '); break;
        }
        // The font tag opened here is closed by the next entry.
        out << QLatin1String("<tr><th><font size=6 color=ff0000>") + currency + s.price;
        out << QStringLiteral("</font></th></tr>");
        out << QStringLiteral("</table></center>");
    }
    if (!s.descriptiveText.isEmpty())
        out << QLatin1String("<center><table width=80%><tr><td align=center><pre>") + s.descriptiveText
                   + QLatin1String("</pre></td></tr></table></center>");
}

void writeFormTag(const OrderFormSettings &s, QStringList &out)
{
    // Method, action and form name all come from the settings and so are escaped.
    out << QLatin1String("<form method=") + quotedUserText(s.method) + QLatin1String(" action=")
               + quotedUserText(s.action) + QLatin1String(" name=") + quotedUserText(s.formName) + QLatin1Char('>');
    out << hiddenField(QStringLiteral("subject"), s.subject);
    // emailOption names this field "email" and the body's reply field "reply-to"; without it they
    // are "recipient" and "email", so only one of the two is ever named "email".
    out << hiddenField(s.emailOption ? QStringLiteral("email") : QStringLiteral("recipient"), s.recipient);
    // Either name carries s.redirect as its value; thanksOption chooses only the field name.
    out << hiddenField(s.thanksOption ? QStringLiteral("thanks") : QStringLiteral("redirect"), s.redirect);
}

void writeHiddenFields(const OrderFormSettings &s, QStringList &out)
{
    // The user's fields go out in stored order, each escaped, one entry per field, duplicates
    // included.
    for (const auto &field : s.hiddenFields)
        out << hiddenField(field.first, field.second);
}

void writeFormBody(const OrderFormSettings &s, QStringList &out)
{
    // This table stays open through the personal-detail sections and is closed by the entry after
    // them.
    out << QStringLiteral("<center><table>");
    // Each section below is a single entry holding its headings and input cells, so a section is
    // added or dropped as a whole.
    if (s.nameEmail)
        out << QLatin1String("<tr><th colspan=4><font size=5>Personal Details</font></th></tr>"
                             "<tr><th align=left>Name:</th>"
                             "<th align=left colspan=3>Email Address:</th>")
                   + inputCell("<tr><td><input name=", QStringLiteral("name"), "22", "30", "></td>")
                   + inputCell("<td colspan=3><input name=",
                               s.emailOption ? QStringLiteral("reply-to") : QStringLiteral("email"), "26", "30",
                               "></td>");
    if (s.streetAddress) {
        out << QLatin1String("<tr><th align=left colspan=4>Address:</th></tr>")
                   + inputCell("<tr><td colspan=4><input name=", QStringLiteral("address"), "53", "53", "></td></tr>");
        out << QLatin1String("<tr><th align=left>Suburb/Town/City:</th>"
                             "<th align=left>State:</th>"
                             "<th align=left>Country:</th>"
                             "<th align=left>Post Code / Zip:</th>")
                   + inputCell("<tr><td><input name=", QStringLiteral("suburb"), "20", "30", "></td>")
                   + inputCell("<td><input name=", QStringLiteral("state"), "10", "30", "></td>")
                   + inputCell("<td><input name=", QStringLiteral("country"), "9", "30", "></td>")
                   + inputCell("<td><input name=", QStringLiteral("PostCode"), "7", "30", "></td>");
    }
    if (s.teleFax)
        out << QLatin1String("<tr><th align=left colspan=2>Telephone:</th>"
                             "<th align=left colspan=2>Fax:</th></tr>")
                   + inputCell("<tr><td colspan=2><input name=", QStringLiteral("Telephone"), "26", "30", "></td>")
                   + inputCell("<td colspan=2><input name=", QStringLiteral("Fax"), "26", "30", "></td>");
    if (s.postalAddress)
        out << QLatin1String("<tr><td colspan=4>&nbsp;</td></tr>"
                             "<tr><th align=left colspan=3>Postal Address:</th>"
                             "<th align=left colspan=1>Post Code / Zip:</th></tr>")
                   + textAreaCell("<tr><td colspan=3><textarea rows=", "PostalAddress", "42", "></textarea></td>")
                   + inputCell("<td colspan=1 valign=top><input name=", QStringLiteral("PostCode"), "7", "10",
                               "></td>");
    out << QStringLiteral("</td></table>");
    // Only the ticked card types become options; with none ticked the select list has no options.
    if (s.creditCards) {
        out << QLatin1String("<p><br></p> <hr width=80% size=4>"
                             "<table>"
                             "<tr><th width=100% colspan=3><font size=5><strong>Credit Card Details</strong></font></th></tr>"
                             "<th align=left>Card Number:</th>"
                             "<th align=left colspan=2>Expiry Date:</th>")
                   + inputCell("<tr><td><input name=", QStringLiteral("CardNumber"), "26", "30", "></td>")
                   + inputCell("<td colspan=2><input name=", QStringLiteral("ExpiryDate"), "18", "18", "></td></tr>");
        QString options;
        if (s.amex)
            options += option("Amex", "Amex");
        if (s.bankcard)
            options += option("Bankcard", "Bankcard");
        if (s.masterCard)
            options += option("MasterCard", "Master Card");
        if (s.visa)
            options += option("Visa", "Visa");
        out << QLatin1String("<th align=left>Card Holders Name:</th>"
                             "<th>Card Type:</th>")
                   + inputCell("<tr><td><input name=", QStringLiteral("CardHolder"), "26", "30", "></td>")
                   + QLatin1String("<td align=center><select name=") + quoted(QStringLiteral("Payment_Type"))
                   + QLatin1String("size=1 type=") + quoted(QStringLiteral("text")) + QLatin1Char('>') + options
                   + QLatin1String("</select></td></tr>") + QLatin1String("</table>");
    }
    // Delivery address and comments each get their own table with a four-row text area.
    if (s.deliveryAddress)
        out << QLatin1String("<p><br></p> <hr width=80% size=4><p><br></p> "
                             "<table>"
                             "<tr><th align=left>Delivery Address:</th></tr>")
                   + textAreaCell("<tr><td><textarea rows=", "DeliveryAddress", "45", "></textarea></td></tr>")
                   + QLatin1String("</table>");
    if (s.comments)
        out << QLatin1String("<p>&nbsp;</p>"
                             "<table>"
                             "<tr><th align=left>Comments:</th></tr>")
                   + textAreaCell("<tr><td><textarea rows=", "Comments", "45", "></textarea></td></tr>")
                   + QLatin1String("</table>");
    out << QStringLiteral("<P><br></p><hr width=80% size=4><table>");
    // An empty caption falls back to Submit.
    const QString caption = s.submitCaption.isEmpty() ? QStringLiteral("Submit") : s.submitCaption;
    out << QLatin1String("<tr><td align=right><input TYPE=") + quoted(QStringLiteral("submit")) + QLatin1String(" Value=")
               + quotedUserText(caption) + QLatin1String("></td>");
    // The reset button, captioned Clear, is added only when resetButton is set.
    if (s.resetButton)
        out << QLatin1String("<td><input TYPE=") + quoted(QStringLiteral("reset")) + QLatin1String(" Value=")
                   + quoted(QStringLiteral("Clear")) + QLatin1String("></td></tr>");
    out << QStringLiteral("</table></center><p>&nbsp;</p>");
}

// Closes the form opened in writeFormTag and the body and html opened in writeHead, so it must
// come last.
void writeFormEnd(QStringList &out)
{
    out << QStringLiteral("</form>");
    out << QStringLiteral("</body></html>");
}

} // namespace

namespace OrderPage {

// Only empty fields are replaced; a title the user typed is kept.
void fillPageDefaults(OrderFormSettings &settings)
{
    if (settings.pageTitle.isEmpty())
        settings.pageTitle = QStringLiteral("Form Page");
    if (settings.pageDesc.isEmpty())
        settings.pageDesc = QStringLiteral("Form Page");
}

// A negative or out-of-range index, such as no selection, gives "Post"; with items {"Post",
// "Get"}, index 1 gives "Get" and index 2 gives "Post".
QString methodOf(const QStringList &items, int selectedIndex)
{
    if (selectedIndex < 0 || selectedIndex >= items.size())
        return QStringLiteral("Post");
    return items.at(selectedIndex);
}

QStringList lines(const OrderFormSettings &settings)
{
    // The defaults go into a copy, so the caller's settings keep their empty title and
    // description.
    OrderFormSettings s = settings;
    fillPageDefaults(s);
    QStringList out;
    // The capacity is a guess: one entry per hidden field plus room for the fixed entries.
    out.reserve(40 + s.hiddenFields.size());
    writeHead(s, out);
    writeFormTag(s, out);
    writeHiddenFields(s, out);
    writeFormBody(s, out);
    writeFormEnd(out);
    return out;
}

QByteArray bytes(const QStringList &lines)
{
    // A first pass sums each line's length plus 2 for its CR LF, so the text is allocated once;
    // lines "ab" and "c" need 4 + 3 = 7.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        // Every entry, the last one too, ends with CR LF.
        text += QLatin1String("\r\n");
    }
    // The joined text is turned into bytes by AnsiCodec::encode.
    return AnsiCodec::encode(text);
}

} // namespace OrderPage

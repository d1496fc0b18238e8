#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Everything the order-form page is made from, gathered from the designer's controls.
struct OrderFormSettings {
    enum class Currency { US, AUS, UK, Other };

    // Head and header
    QString pageTitle;          // empty: "Form Page"
    QString pageDesc;           // empty: "Form Page"
    QString keywords;
    bool headLogo = false;
    bool saveLogoWithForm = false; // "Save Logo File with Form" shown and ticked
    QString logoPath;           // the logo box's text
    QString logoFileName;       // the logo's bare file name
    QString headerText;
    QString subHeaderText;
    QString descriptiveText;
    bool pricing = false;
    QString pricingText;
    Currency currency = Currency::US;
    QString otherCurrency;
    QString price;

    // Form tag and fixed hidden fields
    QString method = QStringLiteral("Post");
    QString action = QStringLiteral("/cgi-bin/");
    QString formName;
    QString subject;
    QString recipient;
    QString redirect = QStringLiteral("http://");
    bool emailOption = false;   // "Email" instead of "Recipient"
    bool thanksOption = false;  // "Thanks" instead of "Redirect"

    // Further hidden fields, name and value
    QList<QPair<QString, QString>> hiddenFields;

    // Field groups, cards and buttons
    bool nameEmail = true;
    bool streetAddress = false;
    bool teleFax = false;
    bool postalAddress = false;
    bool creditCards = false;
    bool deliveryAddress = false;
    bool comments = true;
    bool resetButton = true;
    bool amex = false;
    bool bankcard = false;
    bool masterCard = false;
    bool visa = false;
    QString submitCaption = QStringLiteral("Submit"); // empty: "Submit"
};

namespace OrderPage {

// An empty title or description becomes "Form Page"; blanks count as text.
void fillPageDefaults(OrderFormSettings &settings);

// The method of the form: the selected item of the method list, or "Post" when none is.
QString methodOf(const QStringList &items, int selectedIndex);

// The page, one entry per write; an entry may hold the user's own line breaks. The user's
// texts go in as typed, except that a quote inside an attribute value is written "&quot;".
QStringList lines(const OrderFormSettings &settings);

// The file's bytes: every line followed by CR LF, through the program's codec.
QByteArray bytes(const QStringList &lines);

} // namespace OrderPage

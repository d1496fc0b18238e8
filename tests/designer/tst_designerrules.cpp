/*
 * Checks the order-page rules without a GUI: relative links from a base folder to a target file
 * and the logo name taken from them, cleaning of meta text, choosing a folder through scripted
 * dialogs, the lines and bytes of the order page, whole-file writes, the browser argument for a
 * page, and copying the logo. Data functions feed rows that each check reads through QFETCH. The
 * rules are called directly or through a Shared object, which every test that needs one makes for
 * itself, so no state passes from test to test.
 */
#include "AnsiCodec.h"
#include "FolderChooser.h"
#include "OrderPage.h"
#include "PageFile.h"
#include "MetaText.h"
#include "Platform.h"
#include "RelPath.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "TestEnv.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using S = OrderFormSettings;
// Puts a text into one box of the settings.
using SetText = void (*)(OrderFormSettings &, const QString &);
// addColumn and QFETCH need the function pointer type registered; the captureless lambdas in the
// rows convert to it.
Q_DECLARE_METATYPE(SetText)

class TestDesignerRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTestProcess(); }

    void relativePath_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("logo");
        // Base and target share every folder, so the link is the bare file name and the logo name
        // equals it.
        QTest::newRow("same folder") << "C:\\Web\\Site\\" << "C:\\Web\\Site\\logo.gif" << "logo.gif" << "logo.gif";
        QTest::newRow("subfolder") << "C:\\Web\\Site\\" << "C:\\Web\\Site\\images\\logo.gif" << "images/logo.gif" << "logo.gif";
        // C: and Web are shared; Site is left over in the base, giving one ../ before
        // Other/pic.gif.
        QTest::newRow("sibling") << "C:\\Web\\Site\\" << "C:\\Web\\Other\\pic.gif" << "../Other/pic.gif" << "pic.gif";
        // Only C: is shared, so Web and Site each add one ../ before Stock/pic.gif.
        QTest::newRow("two up") << "C:\\Web\\Site\\" << "C:\\Stock\\pic.gif" << "../../Stock/pic.gif" << "pic.gif";
        // The first elements differ, so there is no common root and both the link and the logo
        // name are empty.
        QTest::newRow("another drive") << "C:\\Web\\Site\\" << "D:\\pic.gif" << "" << "";
        QTest::newRow("drive root") << "C:\\" << "C:\\logo.gif" << "logo.gif" << "logo.gif";
        // Without a trailing backslash Site counts as a file name: the work list is C: and Web, so
        // the target lies under Site.
        QTest::newRow("base without trailing separator") << "C:\\Web\\Site" << "C:\\Web\\Site\\logo.gif" << "Site/logo.gif" << "logo.gif";
        // Names are compared with case: web and Web differ, so the link leaves web and enters Web.
        QTest::newRow("case matters") << "C:\\web\\" << "C:\\Web\\pic.gif" << "../Web/pic.gif" << "pic.gif";
        // Whole names only: Site is not the start of Sites.
        QTest::newRow("Site vs Sites") << "C:\\Web\\Site\\" << "C:\\Web\\Sites\\pic.gif" << "../Sites/pic.gif" << "pic.gif";
        // A name met twice does not stop the walk early.
        QTest::newRow("repeated folder name") << "C:\\a\\b\\a\\" << "C:\\a\\b\\a\\x.gif" << "x.gif" << "x.gif";
        // Base C:, a, b shares only C: and a with the target; b adds one ../, then x/a/b/p.gif
        // follows, although a and b turn up again deeper in the target.
        QTest::newRow("repeated name, deeper target") << "C:\\a\\b\\" << "C:\\a\\x\\a\\b\\p.gif" << "../x/a/b/p.gif" << "p.gif";
        // An empty target gives an empty link and an empty logo name.
        QTest::newRow("empty target") << "C:\\Web\\" << "" << "" << "";
        // A network base splits into two empty elements, srv and share; all four match the target,
        // leaving img/p.gif.
        QTest::newRow("network path") << "\\\\srv\\share\\" << "\\\\srv\\share\\img\\p.gif" << "img/p.gif" << "p.gif";
    }
    void relativePath()
    {
        QFETCH(QString, base);
        QFETCH(QString, target);
        QFETCH(QString, rel);
        QFETCH(QString, logo);
        // The path is split at backslashes and slash turns make's result to forward slashes, so
        // these rows do not depend on this machine's separator.
        const QStringList work = RelPathRule::split(base, QLatin1Char('\\'));
        const QString result = RelPathRule::slash(RelPathRule::make(work, target, QLatin1Char('\\')));
        QCOMPARE(result, rel);
        QCOMPARE(RelPathRule::logoName(result), logo);
        // Again with the same inputs: nothing of the first run is kept.
        QCOMPARE(RelPathRule::slash(RelPathRule::make(RelPathRule::split(base, QLatin1Char('\\')), target, QLatin1Char('\\'))), rel);
    }

    void workListHoldsFolders()
    {
        // The trailing backslash adds no empty element; each folder is one entry.
        QCOMPARE(RelPathRule::split(QStringLiteral("C:\\Web\\Site\\"), QLatin1Char('\\')),
                 (QStringList{QStringLiteral("C:"), QStringLiteral("Web"), QStringLiteral("Site")}));
        // A leading double backslash keeps its two empty elements ahead of s, while the trailing
        // one adds none.
        QCOMPARE(RelPathRule::split(QStringLiteral("\\\\s\\"), QLatin1Char('\\')),
                 (QStringList{QString(), QString(), QStringLiteral("s")}));
    }

    void logoName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("in a folder") << "images/logo.gif" << "logo.gif";
        QTest::newRow("bare") << "logo.gif" << "logo.gif";
        // A path ending in a slash has no file part, so the logo name is empty.
        QTest::newRow("folder only") << "images/" << "";
    }
    void logoName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        Shared s;
        // GetLogoName writes its result into the shared LogoFileName rather than returning it.
        GetLogoName(s, path);
        QCOMPARE(s.LogoFileName, name);
    }

    // Through the shared variables with this machine's separator; a failed run empties RelPath.
    void sharedSteps()
    {
        Shared s;
        // The work list starts with a stale entry that ComputeRelPath must discard before it fills
        // the list again.
        QStringList work{QStringLiteral("stale")};
        const QString sep = Platform::separator();
        // Base web, site and target web, img share web; site adds one ../, and the blank in a
        // b.gif is kept.
        s.BasePath = sep + QStringLiteral("web") + sep + QStringLiteral("site") + sep;
        s.TargetPath = sep + QStringLiteral("web") + sep + QStringLiteral("img") + sep + QStringLiteral("a b.gif");
        QCOMPARE(ComputeRelPath(s, work), QStringLiteral("../img/a b.gif"));
        QVERIFY(!work.contains(QStringLiteral("stale")));
        s.TargetPath = QStringLiteral("elsewhere.gif");
        // A bare name shares no folder with the base, so the result is empty and RelPath is
        // emptied too, not left at its previous value.
        QCOMPARE(ComputeRelPath(s, work), QString());
        QCOMPARE(s.RelPath, QString());
    }

    // Where "/" separates folders, a backslash is part of a name and stays in the link.
    void backslashInNameStays()
    {
        // The test only means something where a backslash is an ordinary character in names.
        if (Platform::separator() != QLatin1Char('/'))
            QSKIP("a backslash separates folders here");
        Shared s;
        QStringList work;
        s.BasePath = QStringLiteral("/web/site/");
        s.TargetPath = QStringLiteral("/web/site/img\\x/a\\b.gif");
        // With the path split only at /, img\x is one folder name and a\b.gif one file name, so
        // both reach the link unchanged.
        QCOMPARE(ComputeRelPath(s, work), QStringLiteral("img\\x/a\\b.gif"));
        GetLogoName(s, s.RelPath);
        // The logo name is what follows the last slash, backslash included.
        QCOMPARE(s.LogoFileName, QStringLiteral("a\\b.gif"));
        s.TargetPath = QStringLiteral("/web/a\\b.gif");
        // Only web is shared; site adds one ../ in front of the file name, which keeps its
        // backslash.
        QCOMPARE(ComputeRelPath(s, work), QStringLiteral("../a\\b.gif"));
    }

    void cleanUp_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("spaced");
        QTest::addColumn<QString>("cleaned");
        // A CR LF pair becomes one blank, and so does LF LF; two CRs, LF then CR, or two CR LF
        // pairs each give two blanks.
        QTest::newRow("CR LF") << "a\r\nb" << "a b" << "a b";
        QTest::newRow("LF LF") << "a\n\nb" << "a b" << "a b";
        QTest::newRow("CR CR") << "a\r\rb" << "a  b" << "a  b";
        QTest::newRow("LF CR") << "a\n\rb" << "a  b" << "a  b";
        QTest::newRow("CR LF CR LF") << "a\r\n\r\nb" << "a  b" << "a  b";
        // Once the break is a blank, the comma already has a blank after it, so the comma step
        // adds none.
        QTest::newRow("comma at line end") << "a,\r\nb" << "a, b" << "a, b";
        // Only the comma step changes these: a comma not followed by a blank gets one, and a tab
        // does not count as a blank.
        QTest::newRow("comma") << "a,b" << "a,b" << "a, b";
        QTest::newRow("two commas") << "a,,b" << "a,,b" << "a, , b";
        QTest::newRow("comma tab") << "a,\tb" << "a,\tb" << "a, \tb";
        // A comma at the very end also gets a blank after it.
        QTest::newRow("comma at end") << "a," << "a," << "a, ";
        QTest::newRow("break at end") << "a\r\n" << "a " << "a ";
        QTest::newRow("lone CR at end") << "a\r" << "a " << "a ";
        // Blanks already present, leading and trailing included, are left as they are.
        QTest::newRow("blanks kept") << "  a  b  " << "  a  b  " << "  a  b  ";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("keywords") << "sport,golf" << "sport,golf" << "sport, golf";
    }
    void cleanUp()
    {
        QFETCH(QString, in);
        QFETCH(QString, spaced);
        QFETCH(QString, cleaned);
        // testitSpace handles line breaks and testitComma commas; CleanMetaText must equal the two
        // in that order, and running it again on its own result changes nothing.
        QCOMPARE(testitSpace(in), spaced);
        QCOMPARE(testitComma(testitSpace(in)), cleaned);
        QCOMPARE(CleanMetaText(in), cleaned);
        QCOMPARE(CleanMetaText(cleaned), cleaned);
    }

    void pickFolder_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        const QString sep = Platform::separator();
        // A chosen folder gets this machine's separator appended.
        QTest::newRow("folder gets a separator") << "/tmp/web" << "/tmp/web" + sep;
        // The root already ends with a separator, so no second one is added.
        QTest::newRow("root keeps one") << "/" << "/";
        // A cancelled choice stays empty, with no separator added.
        QTest::newRow("cancelled") << "" << "";
    }
    void pickFolder()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        ScriptedDialogs d;
        // The scripted dialogs answer the single folder question with the row's text and record
        // what was asked.
        d.folderAnswers.push_back(chosen);
        QCOMPARE(PickFolder(d, nullptr, QStringLiteral("Set the Project Folder...")), result);
        QCOMPARE(d.asked.size(), 1);
        QCOMPARE(d.asked[0].kind, QStringLiteral("folder"));
        QCOMPARE(d.asked[0].title, QStringLiteral("Set the Project Folder..."));
    }
    // The currency line: each option its text, one blank, then the price as typed.
    void pricingLine_data()
    {
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("line");
        const QString open = QStringLiteral("<tr><th><font size=6 color=ff0000>");
        // The currency text, one blank, then the price exactly as typed, after the fixed opening
        // markup.
        QTest::newRow("US") << int(OrderFormSettings::Currency::US) << "" << "9.99" << open + "US$ 9.99";
        QTest::newRow("AUS") << int(OrderFormSettings::Currency::AUS) << "" << "5" << open + "Aus$ 5";
        // With no price the currency text and its blank are still written.
        QTest::newRow("UK, no price") << int(OrderFormSettings::Currency::UK) << "" << "" << open + QString::fromUtf8("UK£ ");
        QTest::newRow("other") << int(OrderFormSettings::Currency::Other) << "NZ$" << "12.50" << open + "NZ$ 12.50";
        // The other currency with no name leaves just the blank before the price.
        QTest::newRow("other, no name") << int(OrderFormSettings::Currency::Other) << "" << "3" << open + " 3";
    }
    void pricingLine()
    {
        QFETCH(int, currency);
        QFETCH(QString, other);
        QFETCH(QString, price);
        QFETCH(QString, line);
        OrderFormSettings s;
        s.pricing = true;
        s.currency = OrderFormSettings::Currency(currency);
        s.otherCurrency = other;
        s.price = price;
        const QStringList page = OrderPage::lines(s);
        // With no pricing text set, the currency line comes right after this table opening,
        // followed by the closing tags checked below.
        const qsizetype at = page.indexOf(QStringLiteral("<center><table width=80%>"));
        QVERIFY(at > 0);
        // No pricing text: the currency line follows the table at once.
        QCOMPARE(page.at(at + 1), line);
        QCOMPARE(page.at(at + 2), QStringLiteral("</font></th></tr>"));
        QCOMPARE(page.at(at + 3), QStringLiteral("</table></center>"));
    }

    void defaultsAndCaption()
    {
        OrderFormSettings s;
        // A title of one blank counts as text and is written, not replaced.
        s.pageTitle = QStringLiteral(" ");   // blanks are text
        s.submitCaption.clear();
        s.keywords.clear();
        const QStringList page = OrderPage::lines(s);
        QCOMPARE(page.at(0), QStringLiteral("<html><head><title> </title>"));
        // The description, never set, reads Form Page.
        QCOMPARE(page.at(1), QStringLiteral("<meta name=\"description\" content=\"Form Page\">"));
        // Cleared keywords give an empty content attribute.
        QCOMPARE(page.at(2), QStringLiteral("<meta name=\"keywords\" content=\"\">"));
        // An empty submit caption falls back to Submit.
        QVERIFY(page.contains(QStringLiteral("<tr><td align=right><input TYPE=\"submit\" Value=\"Submit\"></td>")));
    }

    // A quote in an attribute value would end it early: there it is written &quot;. Element
    // texts, and everything else in an attribute, stay as typed.
    void userTextInAttributesAndElements_data()
    {
        QTest::addColumn<SetText>("set");
        QTest::addColumn<QString>("line");
        const QString hidden = QStringLiteral("<input type=\"hidden\" name=");
        // As typed: Order "A" & <b>
        const QString esc = QStringLiteral("Order &quot;A&quot; & <b>");
        // The same text as it must appear in element content, quotes included.
        const QString raw = QStringLiteral("Order \"A\" & <b>");
        QTest::newRow("description") << SetText([](S &s, const QString &t) { s.pageDesc = t; })
                                     << "<meta name=\"description\" content=\"" + esc + "\">";
        QTest::newRow("keywords") << SetText([](S &s, const QString &t) { s.keywords = t; })
                                  << "<meta name=\"keywords\" content=\"" + esc + "\">";
        QTest::newRow("logo path") << SetText([](S &s, const QString &t) {
            s.headLogo = true;
            s.logoPath = t;
        }) << "<center><img src=\"" + esc + "\"></center>";
        // With the logo saved with the form, the image source is the logo file name, not logoPath.
        QTest::newRow("logo file name") << SetText([](S &s, const QString &t) {
            s.headLogo = true;
            s.saveLogoWithForm = true;
            s.logoPath = QStringLiteral("img/x.gif");
            s.logoFileName = t;
        }) << "<center><img src=\"" + esc + "\"></center>";
        // Form attributes not set keep their defaults: method Post, action /cgi-bin/ and an empty
        // name.
        QTest::newRow("method") << SetText([](S &s, const QString &t) { s.method = t; })
                                << "<form method=\"" + esc + "\" action=\"/cgi-bin/\" name=\"\">";
        QTest::newRow("action") << SetText([](S &s, const QString &t) { s.action = t; })
                                << "<form method=\"Post\" action=\"" + esc + "\" name=\"\">";
        QTest::newRow("form name") << SetText([](S &s, const QString &t) { s.formName = t; })
                                   << "<form method=\"Post\" action=\"/cgi-bin/\" name=\"" + esc + "\">";
        QTest::newRow("subject") << SetText([](S &s, const QString &t) { s.subject = t; })
                                 << hidden + "\"subject\" value=\"" + esc + "\">";
        QTest::newRow("recipient") << SetText([](S &s, const QString &t) { s.recipient = t; })
                                   << hidden + "\"recipient\" value=\"" + esc + "\">";
        QTest::newRow("redirect") << SetText([](S &s, const QString &t) { s.redirect = t; })
                                  << hidden + "\"redirect\" value=\"" + esc + "\">";
        // Both the name and the value of a hidden field are attribute values, so both have their
        // quotes escaped.
        QTest::newRow("hidden name") << SetText([](S &s, const QString &t) { s.hiddenFields = {{t, QStringLiteral("v")}}; })
                                     << hidden + "\"" + esc + "\" value=\"v\">";
        QTest::newRow("hidden value") << SetText([](S &s, const QString &t) { s.hiddenFields = {{QStringLiteral("n"), t}}; })
                                      << hidden + "\"n\" value=\"" + esc + "\">";
        QTest::newRow("submit caption") << SetText([](S &s, const QString &t) { s.submitCaption = t; })
                                        << "<tr><td align=right><input TYPE=\"submit\" Value=\"" + esc + "\"></td>";
        // Element texts such as the title keep quotes, ampersand and angle brackets exactly as
        // typed.
        QTest::newRow("title") << SetText([](S &s, const QString &t) { s.pageTitle = t; })
                               << "<html><head><title>" + raw + "</title>";
        QTest::newRow("header") << SetText([](S &s, const QString &t) { s.headerText = t; })
                                << "<center><h1>" + raw + "</h1></center>";
        QTest::newRow("sub-header") << SetText([](S &s, const QString &t) { s.subHeaderText = t; })
                                    << "<center><table><th align=left><pre>" + raw + "</pre></th></table></center>";
        QTest::newRow("descriptive") << SetText([](S &s, const QString &t) { s.descriptiveText = t; })
                                     << "<center><table width=80%><tr><td align=center><pre>" + raw
                                            + "</pre></td></tr></table></center>";
        QTest::newRow("pricing text") << SetText([](S &s, const QString &t) {
            s.pricing = true;
            s.pricingText = t;
        }) << "<td width=100% align=center><pre>" + raw + "</pre></td>";
        // The other currency's name is element content and stays raw, followed by one blank and
        // the price 5.
        QTest::newRow("other currency") << SetText([](S &s, const QString &t) {
            s.pricing = true;
            s.currency = OrderFormSettings::Currency::Other;
            s.otherCurrency = t;
            s.price = QStringLiteral("5");
        }) << "<tr><th><font size=6 color=ff0000>" + raw + " 5";
        // The currency not being set, the price follows US$ and a blank.
        QTest::newRow("price") << SetText([](S &s, const QString &t) {
            s.pricing = true;
            s.price = t;
        }) << "<tr><th><font size=6 color=ff0000>US$ " + raw;
    }
    void userTextInAttributesAndElements()
    {
        QFETCH(SetText, set);
        QFETCH(QString, line);
        OrderFormSettings s;
        set(s, QStringLiteral("Order \"A\" & <b>"));
        const QStringList page = OrderPage::lines(s);
        QVERIFY2(page.contains(line), qPrintable(page.join(QLatin1Char('\n'))));
        // The text shows up in that line only.
        for (const QString &other : page) {
            // Any other line holding the quoted A, escaped or raw, means the text reached a second
            // place in the page.
            if (other != line)
                QVERIFY2(!other.contains(QLatin1String("A&quot;")) && !other.contains(QLatin1String("\"A\"")),
                         qPrintable(other));
        }
    }

    void methodOf_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("method");
        // Nothing selected, index -1, falls back to Post; other indexes take the list's entry.
        QTest::newRow("nothing selected") << -1 << "Post";
        QTest::newRow("Get") << 0 << "Get";
        QTest::newRow("Post") << 1 << "Post";
    }
    void methodOf()
    {
        QFETCH(int, index);
        QFETCH(QString, method);
        QCOMPARE(OrderPage::methodOf({QStringLiteral("Get"), QStringLiteral("Post")}, index), method);
    }

    // Card options keep their order whatever is ticked; no card ticked: an empty list.
    void cardOptions_data()
    {
        QTest::addColumn<bool>("amex");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("visa");
        QTest::addColumn<QString>("options");
        QTest::newRow("none") << false << false << false << false << "";
        // Amex comes before Visa whatever flags are set, with nothing between the options.
        QTest::newRow("visa and amex") << true << false << false << true
                                       << "<option value=\"Amex\">Amex</option><option value=\"Visa\">Visa</option>";
        // Master Card's value has no blank, while its shown text has one.
        QTest::newRow("master only") << false << false << true << false
                                     << "<option value=\"MasterCard\">Master Card</option>";
    }
    void cardOptions()
    {
        QFETCH(bool, amex);
        QFETCH(bool, bank);
        QFETCH(bool, master);
        QFETCH(bool, visa);
        QFETCH(QString, options);
        OrderFormSettings s;
        s.creditCards = true;
        s.amex = amex;
        s.bankcard = bank;
        s.masterCard = master;
        s.visa = visa;
        // The whole select element, opening tag, options and closing tag, must appear within one
        // line of the page.
        const QString select = QStringLiteral("<select name=\"Payment_Type\"size=1 type=\"text\">") + options
                               + QStringLiteral("</select>");
        bool found = false;
        for (const QString &line : OrderPage::lines(s))
            found = found || line.contains(select);
        QVERIFY(found);
    }

    // User texts go in unchanged: markup, line breaks, names with blanks, characters
    // beyond Windows-1252 (the page is then UTF-8 as a whole).
    void hostileTextsWrittenUnchanged()
    {
        OrderFormSettings s;
        // Each part gets a different kind of text: markup with a CR LF in the header, a blank and
        // angle brackets in a hidden field, and characters beyond Windows-1252 in the subject.
        s.headerText = QStringLiteral("<b>\"Big\"</b>\r\nsale");
        s.hiddenFields = {{QStringLiteral("my field"), QStringLiteral("a<c>")}};
        s.subject = QString::fromUtf8("Ωmega → order");
        s.pricing = true;
        s.currency = OrderFormSettings::Currency::UK;
        const QByteArray bytes = OrderPage::bytes(OrderPage::lines(s));
        AnsiCodec::Encoding used;
        const QString back = AnsiCodec::decode(bytes, &used);
        // A single character beyond Windows-1252 makes the whole page UTF-8, so the pound sign is
        // written in UTF-8 as well.
        QCOMPARE(used, AnsiCodec::Encoding::Utf8);
        QVERIFY(back.contains(QStringLiteral("<center><h1><b>\"Big\"</b>\r\nsale</h1></center>\r\n")));
        QVERIFY(back.contains(QStringLiteral("<input type=\"hidden\" name=\"my field\" value=\"a<c>\">\r\n")));
        QVERIFY(back.contains(QString::fromUtf8("value=\"Ωmega → order\">")));
        QVERIFY(back.contains(QString::fromUtf8("UK£ \r\n")));
        // Every line, the last one included, ends with CR LF.
        QVERIFY(bytes.endsWith("</form>\r\n</body></html>\r\n"));
    }

    void poundIsOneByte()
    {
        OrderFormSettings s;
        s.pricing = true;
        s.currency = OrderFormSettings::Currency::UK;
        s.price = QStringLiteral("4");
        const QByteArray bytes = OrderPage::bytes(OrderPage::lines(s));
        // With only Windows-1252 characters the page is single-byte: the pound sign is one byte
        // right after UK, and its two-byte UTF-8 form never appears.
        QVERIFY(bytes.contains(QByteArray("color=ff0000>UK\xA3 4\r\n")));
        QVERIFY(!bytes.contains(QByteArray("\xC2\xA3")));
    }

    void thousandHiddenFieldsInOrder()
    {
        OrderFormSettings s;
        for (int i = 0; i < 1000; ++i)
            s.hiddenFields.append({QStringLiteral("f%1").arg(i), QString::number(i)});
        const QStringList page = OrderPage::lines(s);
        const qsizetype first = page.indexOf(QStringLiteral("<input type=\"hidden\" name=\"f0\" value=\"0\">"));
        QVERIFY(first > 0);
        // Field 999 lies exactly 999 lines after field 0, so every field has its own line, in the
        // order it was added.
        QCOMPARE(page.at(first + 999), QStringLiteral("<input type=\"hidden\" name=\"f999\" value=\"999\">"));
        // The line after the last hidden field opens the next table, so no field was lost or
        // added.
        QCOMPARE(page.at(first + 1000), QStringLiteral("<center><table>"));
    }

    // A write that fails leaves the old page whole and says why.
    void failedWriteKeepsOldFile()
    {
        TestEnv env;
        // A name so long that no temporary file can be made beside it.
        const QString path = env.file(QString(250, QLatin1Char('p')));
        // An old page is written first so that the failed write has something to keep.
        QVERIFY(writeAll(path, "old page\r\n"));
        QString error;
        // The write must fail, give a reason and leave the old page's bytes untouched.
        QVERIFY(!WholeFile::write(path, "new page\r\n", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("old page\r\n"));

        error.clear();
        // A file in a folder that does not exist cannot be written, and the reason is given.
        QVERIFY(!WholeFile::write(env.file(QStringLiteral("missing/page.htm")), "x", &error));
        QVERIFY(!error.isEmpty());

        QVERIFY(WholeFile::write(env.file(QStringLiteral("page.htm")), "one\r\n", &error));
        // A second successful write replaces the first page completely.
        QVERIFY(WholeFile::write(env.file(QStringLiteral("page.htm")), "two\r\n", &error));
        QCOMPARE(readAll(env.file(QStringLiteral("page.htm"))), QByteArray("two\r\n"));
        // Hidden files are listed too, so exactly two files must remain, the long-named one and
        // page.htm; a leftover temporary would make three.
        QCOMPARE(QDir(env.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
    }

    // Only what would change the URL's meaning is encoded; ordinary names keep their bytes.
    void browserArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << "/web/order.htm" << " File:///web/order.htm";
        QTest::newRow("Windows path") << "C:\\Pages\\order.htm" << " File://C:\\Pages\\order.htm";
        QTest::newRow("blank") << "/my site/order form.htm" << " File:///my site/order form.htm";
        QTest::newRow("#") << "/web/order#2.htm" << " File:///web/order%232.htm";
        // Only #, % and ? are percent-encoded, as %23, %25 and %3F.
        QTest::newRow("%") << "/web/100%.htm" << " File:///web/100%25.htm";
        QTest::newRow("?") << "/web/why?.htm" << " File:///web/why%3F.htm";
        // The % of a typed %23 is encoded like any other, giving %2523, so the name reaches the
        // browser as typed.
        QTest::newRow("%23 typed") << "/web/a%23b.htm" << " File:///web/a%2523b.htm";
        QTest::newRow("all three in a folder") << "/a#b/c?d/e%f.htm" << " File:///a%23b/c%3Fd/e%25f.htm";
        // Characters beyond ASCII stay as they are, not percent-encoded.
        QTest::newRow("non-ASCII") << QString::fromUtf8("/web/Bestellung für Öl.htm")
                                   << QString::fromUtf8(" File:///web/Bestellung für Öl.htm");
    }
    void browserArgument()
    {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        QCOMPARE(PageFile::browserArgument(path), argument);
    }

    void logoCopy()
    {
        TestEnv env;
        QVERIFY(QDir().mkpath(env.file(QStringLiteral("img"))));
        QVERIFY(writeAll(env.file(QStringLiteral("img/logo.gif")), "GIF89a-new"));
        QString error;
        // The logo is copied beside the page with its bytes unchanged.
        QCOMPARE(PageFile::copyLogo(QStringLiteral("img/logo.gif"), env.file(QStringLiteral("logo.gif")), &error),
                 PageFile::LogoCopy::Copied);
        QCOMPARE(readAll(env.file(QStringLiteral("logo.gif"))), QByteArray("GIF89a-new"));
        QVERIFY(writeAll(env.file(QStringLiteral("logo.gif")), "mine"));
        // A file already at the destination is left alone and reported as AlreadyThere, not
        // overwritten.
        QCOMPARE(PageFile::copyLogo(QStringLiteral("img/logo.gif"), env.file(QStringLiteral("logo.gif")), &error),
                 PageFile::LogoCopy::AlreadyThere);
        QCOMPARE(readAll(env.file(QStringLiteral("logo.gif"))), QByteArray("mine"));
        // A missing source fails, gives a reason and makes no destination file.
        QCOMPARE(PageFile::copyLogo(QStringLiteral("nowhere/logo.gif"), env.file(QStringLiteral("b.gif")), &error),
                 PageFile::LogoCopy::Failed);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(env.file(QStringLiteral("b.gif"))));
        // Only a regular file is copied: a named pipe is refused at once.
        const QString pipe = makeBadFile(env, QStringLiteral("named pipe"), QStringLiteral("img/pipe.gif"));
        QCOMPARE(PageFile::copyLogo(pipe, env.file(QStringLiteral("c.gif")), &error), PageFile::LogoCopy::Failed);
        // The refusal names what the source is instead of reading from it.
        QCOMPARE(error, QStringLiteral("It is a named pipe, not a file."));
        QVERIFY(!QFile::exists(env.file(QStringLiteral("c.gif"))));
    }
};

// Runs the tests under a core application with no GUI, as none of these checks shows a window.
QTEST_GUILESS_MAIN(TestDesignerRules)
#include "tst_designerrules.moc"

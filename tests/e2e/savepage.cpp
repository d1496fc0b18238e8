// Saves an order-form page through the designer's own save command, with every field group,
// pricing, a logo, three extra hidden fields and all four card types, and writes the hidden
// fields it set up to expected.json for the browser test. With --view-browser it saves the page
// again under --view-name and runs the View command with that browser; with --shots it also
// grabs the five tabs of the designer.
#include "DesignerWindows.h"
#include "MainFrame.h"
#include "OrdwrightF.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "Switcher.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The application object has to exist before the parser processes it and before any widget is
    // built below.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Project folder for the page."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("action"), QStringLiteral("The form's action."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("method"), QStringLiteral("Get or Post."), QStringLiteral("method"), QStringLiteral("Post")});
    parser.addOption({QStringLiteral("shots"), QStringLiteral("Folder for pictures of the tabs."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("view-browser"), QStringLiteral("Browser program for the View command."), QStringLiteral("program")});
    parser.addOption({QStringLiteral("view-name"), QStringLiteral("Name the page is saved again under before View."), QStringLiteral("name")});
    parser.process(app);
    QTextStream err(stderr);
    const QString out = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    // mkpath makes the project folder and its images subfolder in one call. Exit code 2 marks a
    // setup failure, while 1 is kept for steps the designer got wrong.
    if (out.isEmpty() || !QDir().mkpath(out + QStringLiteral("/images"))) {
        err << "cannot make " << out << "\n";
        return 2;
    }
    // The current folder and the program folder both point at the project folder before the
    // designer is created.
    QDir::setCurrent(out);
    Platform::setProgramFolder(out);

    // A logo to choose with the designer's Browse.
    QImage logo(240, 60, QImage::Format_RGB32);
    // The logo is a 240 by 60 JPEG with centred bold text. It is saved under images/ so that
    // Browse has a real file to pick.
    logo.fill(QColor(0x1f, 0x3f, 0x6f));
    {
        QPainter p(&logo);
        p.setPen(QColor(0xf4, 0xf1, 0xe6));
        QFont f = p.font();
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Widgets Ltd"));
    }
    if (!logo.save(out + QStringLiteral("/images/logo.jpg"), "JPEG")) {
        err << "cannot write the logo\n";
        return 2;
    }

    // File dialogs are answered from dialogs.fileAnswers, queued before each command that asks.
    // EndProgram is replaced by an empty lambda.
    ScriptedDialogs dialogs;
    Shared shared;
    shared.dialogs = &dialogs;
    shared.EndProgram = [] {};
    // The designer windows must be registered before SwitchWindow opens the window named by
    // ToWindow. loadedAs returns null if no OrdwrightF was loaded, and the run then stops with 2.
    Switcher switcher(shared);
    registerDesignerWindows(switcher);
    MDIForm1 frame(shared);
    frame.resize(1000, 720);
    frame.show();
    shared.ToWindow = WinDesigner;
    switcher.SwitchWindow();
    auto *d = switcher.loadedAs<OrdwrightF>(WinDesigner);
    if (!d)
        return 2;

    const bool get = parser.value(QStringLiteral("method")) == QLatin1String("Get");
    // Index 0 of the Post box is Get and index 1 is Post.
    d->Post->setCurrentIndex(get ? 0 : 1);
    d->FormAction->setText(parser.value(QStringLiteral("action")));
    // Quotes in attribute values must reach the browser whole.
    d->WebFormName->setText(QStringLiteral("Order \"Form\""));
    // The subject holds quotes, an ampersand, angle brackets and a pound sign. It ends in get or
    // post, so the two runs save different subjects.
    d->FormSubject->setText(QString::fromUtf8("Widget order \"A\" & <b> \u00a3 %1").arg(get ? QStringLiteral("get") : QStringLiteral("post")));
    d->RecipientAdd->setText(QStringLiteral("sales@example.com"));
    d->FormRedirect->setText(QStringLiteral("http://example.com/thanks.html"));
    // One run with the recipient/redirect names, the other with email/thanks.
    d->FormOption1[get ? 1 : 0]->setChecked(true);
    d->setText(d->FormPageTitle, QStringLiteral("Widget Order"));
    d->setText(d->FormPageDesc, QStringLiteral("Order \"fine\" widgets online"));
    d->setText(d->FormKeywords, QStringLiteral("widgets,order,online"));
    const QList<QPair<QString, QString>> extra{{QStringLiteral("order \"ref\""), QStringLiteral("web \"42\"")},
                                               {QStringLiteral("Source"), QStringLiteral("designer & co")},
                                               {QStringLiteral("campaign"), QStringLiteral("spring")}};
    // Each name and value is typed in before FormCommand1_Click adds them as a hidden field. This
    // happens three times, once for each pair in extra.
    for (const auto &field : extra) {
        d->HiddenName->setText(field.first);
        d->HiddenValue->setText(field.second);
        d->FormCommand1_Click();
    }
    d->FormCommand5_Click(); // every field group and all four cards
    // The logo path is queued first, so the file dialog that Logofind5_Click opens returns it.
    dialogs.fileAnswers.push_back(out + QStringLiteral("/images/logo.jpg"));
    d->Logofind5_Click();
    d->setText(d->FormText9, QStringLiteral("Widgets Galore"));
    d->setText(d->FormText10, QStringLiteral("Fine widgets since 1999"));
    d->setText(d->FormText11, QStringLiteral("Fill in the form and press Send Order."));
    d->FormPricing->setChecked(true);
    d->FormOption7->setChecked(true);
    d->FormText16->setText(QStringLiteral("NZ$"));
    d->FormText12->setText(QStringLiteral("12.50"));
    d->setText(d->FormText13, QStringLiteral("Per box of ten"));
    d->ButtonText7->setText(QStringLiteral("Send \"Order\""));

    // The queued path answers the save dialog of Command3_Click below.
    dialogs.fileAnswers.push_back(out + QStringLiteral("/order.htm"));
    d->FormSSTab1->setCurrentIndex(4);
    // Every message the designer shows means a step went wrong.
    const auto saidNothing = [&] {
        if (dialogs.messages().isEmpty())
            return true;
        err << "the designer said: " << dialogs.messages().join(QLatin1String("; ")) << "\n";
        return false;
    };
    d->Command3_Click();
    if (!saidNothing())
        return 1;
    // The save must leave order.htm and a copy of the logo in the project folder itself, not in
    // images/.
    if (!QFile::exists(out + QStringLiteral("/order.htm")) || !QFile::exists(out + QStringLiteral("/logo.jpg"))) {
        err << "page or logo missing\n";
        return 1;
    }

    // The values are read back from the widgets after saving, so expected.json holds what the
    // fields held at save time.
    QJsonObject hidden;
    hidden.insert(QStringLiteral("subject"), d->FormSubject->text());
    hidden.insert(get ? QStringLiteral("email") : QStringLiteral("recipient"), d->RecipientAdd->text());
    hidden.insert(get ? QStringLiteral("thanks") : QStringLiteral("redirect"), d->FormRedirect->text());
    // Each extra name becomes a JSON key as it stands, the quoted name included.
    for (const auto &field : extra)
        hidden.insert(field.first, field.second);
    QJsonObject manifest;
    manifest.insert(QStringLiteral("method"), get ? QStringLiteral("GET") : QStringLiteral("POST"));
    manifest.insert(QStringLiteral("hidden"), hidden);
    manifest.insert(QStringLiteral("formName"), d->WebFormName->text());
    manifest.insert(QStringLiteral("description"), d->text(d->FormPageDesc));
    manifest.insert(QStringLiteral("caption"), d->ButtonText7->text());
    // The list is fixed: the four card types FormCommand5_Click turns on.
    manifest.insert(QStringLiteral("cards"), QJsonArray{QStringLiteral("Amex"), QStringLiteral("Bankcard"),
                                                        QStringLiteral("MasterCard"), QStringLiteral("Visa")});
    QFile json(out + QStringLiteral("/expected.json"));
    if (!json.open(QIODevice::WriteOnly) || json.write(QJsonDocument(manifest).toJson()) < 0)
        return 2;

    // The designer's own View command on the page saved again under a name a URL could misread.
    if (parser.isSet(QStringLiteral("view-browser"))) {
        // The name from --view-name answers the save dialog, so the page is saved a second time
        // under that name. DefaultBrowser is set before Command2_Click runs View with it.
        dialogs.fileAnswers.push_back(out + QLatin1Char('/') + parser.value(QStringLiteral("view-name")));
        d->Command3_Click();
        shared.DefaultBrowser = parser.value(QStringLiteral("view-browser"));
        d->Command2_Click();
        if (!saidNothing())
            return 1;
    }

    if (parser.isSet(QStringLiteral("shots"))) {
        const QString shots = parser.value(QStringLiteral("shots"));
        QDir().mkpath(shots);
        // Tabs 0 to 4 are grabbed one at a time into tab0.png to tab4.png.
        for (int tab = 0; tab < 5; ++tab) {
            d->FormSSTab1->setCurrentIndex(tab);
            // Pending events are handled so the newly chosen tab is drawn before the frame is
            // grabbed.
            QCoreApplication::processEvents();
            frame.grab().save(QStringLiteral("%1/tab%2.png").arg(shots).arg(tab));
        }
    }
    return 0;
}

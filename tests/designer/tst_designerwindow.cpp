#include "DesignerWindows.h"
#include "FileDialogDriver.h"
#include "FrameFixture.h"
#include "MainFrame.h"
#include "OrdwrightF.h"
#include "Platform.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "SmallDisk.h"
#include "Switcher.h"
#include "TestEnv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

// Stands in for the editor: can refuse to close, as its save question's Cancel does.
class EditorStandIn final : public QMainWindow {
public:
    explicit EditorStandIn(bool *refuse)
        : refuse_(refuse)
    {
        setObjectName(QStringLiteral("Editor1"));
        setCentralWidget(new QWidget(this));
    }

protected:
    // Reads the flag at the moment of closing: an ignored event leaves the window open, which the
    // exit test treats as the editor's save question being cancelled, so the program must not end.
    void closeEvent(QCloseEvent *e) override
    {
        if (*refuse_)
            e->ignore();
        else
            e->accept();
    }

private:
    // Not owned; it points at the fixture's editorRefuses.
    bool *refuse_;
};

// Each test that needs the designer builds one of these on the stack, so every test starts from a
// freshly loaded designer and an empty record of questions and dialogs.
struct Fixture : FrameFixture {
    bool editorRefuses = false;
    // Codes of the recording dialogs in the order they were opened; a test compares this list to
    // see which dialog a command opened and that nothing else was switched to.
    QList<qint16> dialogsShown;

    // As at start-up: the designer loads into the frame, then the frame is shown.
    Fixture()
        : FrameFixture(false)
    {
        registerDesignerWindows(switcher);
        switcher.registerWindow(WinEditor, Switcher::Kind::Child,
                                [this](Shared &) { return new EditorStandIn(&editorRefuses); });
        // Browser setup, calculator and about are registered as closing dialogs whose only work
        // here is to record their code, so no real dialog window has to be dealt with.
        for (qint16 code : {qint16(WinBrowserSet), qint16(WinCalculator), qint16(WinAbout)})
            registerClosingDialog(code, [this, code](Shared &) { dialogsShown << code; });
        // Setting ToWindow and then calling SwitchWindow is how a window is loaded into the frame;
        // the designer is loaded before the frame is shown, matching start-up order.
        shared.ToWindow = WinDesigner;
        switcher.SwitchWindow();
        frame->show();
    }

    // Gives null once the switcher has put another window in the designer's place, which tests use
    // to tell that the designer was left.
    OrdwrightF *designer() const { return switcher.loadedAs<OrdwrightF>(WinDesigner); }

    // The four boxes the save command insists on.
    void fillRequired(OrdwrightF *d)
    {
        // All four boxes are non-empty and the action is not the bare default folder, so the save
        // check passes; saveCheck shows each of these failing on its own.
        d->WebFormName->setText(QStringLiteral("Order"));
        d->RecipientAdd->setText(QStringLiteral("sales@example.com"));
        d->FormSubject->setText(QStringLiteral("Order"));
        d->FormAction->setText(QStringLiteral("/cgi-bin/formmail.pl"));
    }
    void save(OrdwrightF *d, const QString &file)
    {
        // The answer is queued before the click because the save dialog is asked during
        // Command3_Click; an empty answer acts as Cancel, as cancelledSaveAndView relies on.
        dialogs.fileAnswers.push_back(file);
        d->Command3_Click();
    }
    // "File Saved as" and FormFileName ("shown|file") while each message is up.
    QStringList pagesAtMessages;
    void watchPagesAtMessages(OrdwrightF *d)
    {
        // Installs a hook the scripted dialogs run while each question is up, so a test can see
        // what the designer showed during a failure message rather than only after it.
        dialogs.whileAsked = [this, d](const ScriptedDialogs::Asked &a) {
            // File dialogs are skipped; only messages are recorded, each as FormText8 and
            // FormFileName joined by a bar, for example "|" when nothing has been saved yet.
            if (a.kind == QLatin1String("message"))
                pagesAtMessages << d->FormText8->text() + QLatin1Char('|') + shared.FormFileName;
        };
    }
    // The frame's menu bar as the user sees it.
    QStringList menuBarTexts() const
    {
        QStringList out;
        // Hidden actions are left out, so a menu the designer hides counts as absent, the same as
        // the user sees it.
        for (QAction *a : frame->menuBar()->actions()) {
            if (a->isVisible())
                out << a->text();
        }
        return out;
    }
    QStringList menuTexts(QMenu *menu) const
    {
        QStringList out;
        for (QAction *a : menu->actions()) {
            // Separators are written as "-" so the expected lists show where they fall.
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return out;
    }
};

// The real open and save dialogs; every other question is answered by the scripted ones.
class RealFileDialogs final : public Dialogs {
public:
    // Holds a reference to the fixture's scripted dialogs, so the fixture must outlive this
    // object, as it does in realSaveDialogQuotedName where both live in the test's scope.
    explicit RealFileDialogs(ScriptedDialogs &scripted)
        : scripted_(scripted)
    {
    }
    int messageBox(QWidget *parent, const QString &text, int style, const QString &title) override
    {
        // Messages still go to the scripted side, so a failure message is recorded in asked and
        // runs whileAsked instead of waiting for someone to answer it.
        return scripted_.messageBox(parent, text, style, title);
    }
    // Only opening and saving files go through real Qt dialogs, which the test then drives by
    // typing into them.
    QString openFile(QWidget *parent, const FileRequest &request) override { return real_.openFile(parent, request); }
    QString saveFile(QWidget *parent, const FileRequest &request) override { return real_.saveFile(parent, request); }
    QString browseFolder(QWidget *parent, const QString &title) override
    {
        return scripted_.browseFolder(parent, title);
    }
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) override
    {
        return scripted_.pickColor(parent, initial);
    }
    std::optional<FontChoice> pickFont(QWidget *parent, const FontChoice &initial) override
    {
        return scripted_.pickFont(parent, initial);
    }
    bool printerSetup(QWidget *parent, QPrinter *printer) override { return scripted_.printerSetup(parent, printer); }
    bool printDialog(QWidget *parent, QPrinter *printer, bool hasSelection, bool *selectionOnly) override
    {
        return scripted_.printDialog(parent, printer, hasSelection, selectionOnly);
    }

private:
    ScriptedDialogs &scripted_;
    // Default-built here; it supplies the real open and save dialogs for the two calls routed to
    // it.
    RealDialogs real_;
};

QByteArray expected(const char *name)
{
    // Reference pages sit in the test data folder given at build time; the caller checks the
    // result is not empty before comparing, so an empty reference cannot pass as a match.
    return readAll(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
}

} // namespace

class TestDesignerWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test slot.
    void initTestCase() { initTestProcess(); }

    // Checks the designer as first loaded: caption, tabs, default box texts, which boxes start
    // ticked, which panels start hidden, the toolbar and the menus.
    void initialState()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        QVERIFY(d);
        // The caption ends with the current folder in native separators; projectFolder shows it
        // change when the project folder is set.
        QCOMPARE(f.frame->windowTitle(),
                 QStringLiteral("Quillmark Bindery - Brindlewick - Path = ") + QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(f.shared.ToWindow, WindowCode(WinDesigner));
        QCOMPARE(d->FormSSTab1->currentIndex(), 0);
        QCOMPARE(d->FormSSTab1->count(), 5);
        const QStringList tabs{"Actions", "Hidden Fields", "Standard Fields", "Logos Etc", "Save File"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d->FormSSTab1->tabText(i), tabs.at(i));
        // The method box shows "Post" with no item selected; methodBox shows the page then still
        // gets "Post".
        QCOMPARE(d->Post->currentText(), QStringLiteral("Post"));
        QCOMPARE(d->Post->currentIndex(), -1);
        QCOMPARE(d->FormAction->text(), QStringLiteral("/cgi-bin/"));
        QCOMPARE(d->FormRedirect->text(), QStringLiteral("http://"));
        QCOMPARE(d->ButtonText7->text(), QStringLiteral("Submit"));
        // Index 0 of each of the two option arrays starts chosen; pairedNameOptions shows the two
        // arrays move together.
        QVERIFY(d->FormOption1[0]->isChecked() && d->FormOption2[0]->isChecked());
        QVERIFY(d->FormOption4->isChecked());
        QVERIFY(d->NameEmailAdd->isChecked() && d->FormComments->isChecked() && d->FormReset->isChecked());
        for (QCheckBox *b : {d->StreetAdd, d->TeleFax, d->PostalAdd, d->DeliveryAdd, d->FormsCcards, d->FormsVisa,
                             d->FormsAmex, d->FormsBcard, d->FormsMcard, d->FormHeadLogo, d->FormPricing})
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        // A doubled ampersand is how Qt shows a literal "&" in a button's text instead of marking
        // a shortcut letter.
        QCOMPARE(d->NameEmailAdd->text(), QStringLiteral("Name && Email Address"));
        // Save-logo starts ticked but hidden; it only appears once a logo path is chosen, as
        // logoCopiedBesidePage shows.
        QVERIFY(d->FormSaveLogo->isChecked() && d->FormSaveLogo->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{d->Picture24, d->FormFrame4, d->FormsPicture20,
                                                           d->FormsPicture21, d->Picture1, d->List1, d->FormCommand3,
                                                           d->FormDrive1, d->FormDir1, d->FormFile1})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // "File Saved as" is disabled and empty until a save succeeds; later tests use it to see
        // which page the designer is on.
        QVERIFY(!d->FormText8->isEnabled());
        QVERIFY(d->FormText8->text().isEmpty());

        // Toolbar: keys, tool tips, separators.
        QStringList keys, tips;
        // Buttons are named by the key held in their data, the same keys the tests pass to
        // toolbarButton; separators become "-".
        for (QAction *a : d->Toolbar1->actions()) {
            keys << (a->isSeparator() ? QStringLiteral("-") : a->data().toString());
            tips << a->toolTip();
        }
        // Seven entries with separators at positions 3 and 5, so the tool tips checked below sit
        // at 0, 4 and 6.
        QCOMPARE(keys, (QStringList{"Tagloom1", "Edit1", "Calc1", "-", "Brows1", "-", "Help1"}));
        QCOMPARE(tips.at(0), QStringLiteral("Tagloomer"));
        QCOMPARE(tips.at(4), QStringLiteral("View in Web Browser"));
        QCOMPARE(tips.at(6), QStringLiteral("Ordwright Help"));

        // Menus as the frame shows them: no Options menu, hidden items left out.
        QCOMPARE(f.menuBarTexts(), (QStringList{"File", "Other Tools", "Help"}));
        // The File menu shows only its visible items, so hidden entries between these are left
        // out.
        QCOMPARE(f.menuTexts(d->File), (QStringList{"Set Default Browser", "-", "Exit Quillmarks Bindery"}));
        QCOMPARE(f.menuTexts(d->toolsf1), (QStringList{"HTML Editor", "Calculator"}));
        QCOMPARE(f.menuTexts(d->Help0), (QStringList{"About Quillmarks Tools", "Help Index"}));
        // F5 is the editor's shortcut and F1 the help index's; shortcutKeys presses both.
        QCOMPARE(d->Scrivlet1->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(d->Help2->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // Hidden items cannot be reached by their keys; F5 opens the editor.
    void shortcutKeys()
    {
        // Shortcut keys only reach the frame's actions once it really is the active window, hence
        // the wait before any key is sent.
        Fixture f;
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        // F6 and F7 are keys of hidden items; pressing them must neither ask anything nor switch
        // window.
        QTest::keyClick(f.frame, Qt::Key_F6);
        QTest::keyClick(f.frame, Qt::Key_F7);
        QCoreApplication::processEvents();
        QVERIFY(f.designer());
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);
        QCOMPARE(f.shared.ToWindow, WindowCode(WinDesigner));
        // F1 is Help Index: with no help file beside the program it says so.
        QTest::keyClick(f.frame, Qt::Key_F1);
        // With no help file next to the program, F1 gives a single message naming the missing
        // file.
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.dialogs.asked.last().text.contains(QStringLiteral("Ordwrghts.chm")));
        QTest::keyClick(f.frame, Qt::Key_F5);
        QCoreApplication::processEvents();
        // The switch to the editor may finish only after events run, so this polls until the
        // editor is loaded.
        QTRY_VERIFY(f.switcher.loaded(WinEditor));
        // Loading the editor takes the designer out of the frame.
        QVERIFY(!f.designer());
    }

    // The frame shows the designer's menus whichever window holds the focus: its own, a
    // dialog of the program's, or another program's.
    void menusWhileTheFrameIsNotActive_data()
    {
        // dialogOpen puts a modal dialog of the program's over the frame; programActive false
        // simulates focus leaving the application altogether.
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("programActive");
        QTest::newRow("a dialog open") << true << true;
        QTest::newRow("another program active") << false << false;
        QTest::newRow("a dialog open, another program active") << true << false;
    }
    void menusWhileTheFrameIsNotActive()
    {
        QFETCH(bool, dialogOpen);
        QFETCH(bool, programActive);
        Fixture f;
        const QStringList designerMenus{"File", "Other Tools", "Help"};
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        QCOMPARE(f.menuBarTexts(), designerMenus);
        // Parented to the frame and created in every row, but only shown when the row asks for it.
        QDialog dialog(f.frame);
        if (dialogOpen) {
            dialog.setModal(true);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
        }
        if (!programActive) {
            // Offscreen there is no other program: leave no window active, and say what a
            // window system says when the focus goes to another program.
            QApplication::setActiveWindow(nullptr);
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QCoreApplication::sendEvent(qApp, &deactivate);
            QVERIFY(!QApplication::activeWindow());
        }
        QCoreApplication::processEvents();
        // Whatever has the focus, the menu bar must still show the designer's three menus.
        QCOMPARE(f.menuBarTexts(), designerMenus);
        // Back to the frame: the menus must still be the same after focus returns.
        dialog.hide();
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        QCOMPARE(f.menuBarTexts(), designerMenus);
    }

    // The editor and back: every entry starts afresh.
    void editorAndBackStartsAfresh()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // Entries are changed before leaving so that the return can show they were not kept.
        d->FormAction->setText(QStringLiteral("/x"));
        d->FormSSTab1->setCurrentIndex(3);
        d->FormCommand5_Click();
        // The toolbar's Edit button loads the editor in the designer's place and records the
        // designer in FromWindow.
        d->Toolbar1_ButtonClick(d->toolbarButton(QStringLiteral("Edit1")));
        QCoreApplication::processEvents();
        QVERIFY(f.switcher.loaded(WinEditor));
        QVERIFY(!f.designer());
        QCOMPARE(f.shared.FromWindow, WindowCode(WinDesigner));
        // Overwriting the caption proves that the caption checked after returning was set again on
        // entry.
        f.frame->setWindowTitle(QStringLiteral("editor"));
        // Sets the shared record as the editor would when handing back, then switches.
        f.shared.FromWindow = WinEditor;
        f.shared.ToWindow = WinDesigner;
        f.switcher.SwitchWindow();
        d = f.designer();
        QVERIFY(d);
        // Action text, tab and standard-field ticks are back at their start-up values.
        QCOMPARE(d->FormAction->text(), QStringLiteral("/cgi-bin/"));
        QCOMPARE(d->FormSSTab1->currentIndex(), 0);
        QVERIFY(!d->StreetAdd->isChecked());
        QVERIFY(f.frame->windowTitle().startsWith(QStringLiteral("Quillmark Bindery - Brindlewick - Path = ")));
    }

    // Dialogs opened over the designer leave its entries alone.
    void dialogsKeepEntries()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        d->WebFormName->setText(QStringLiteral("kept"));
        f.shared.FromWindow = WinEditor;
        // The menu's calculator leaves FromWindow as it stood, while the toolbar's button below
        // sets it to the designer; the two paths differ on purpose in what this test expects.
        d->calc1_Click(); // leaves FromWindow as it was
        QCOMPARE(f.shared.FromWindow, WindowCode(WinEditor));
        d->Toolbar1_ButtonClick(d->toolbarButton(QStringLiteral("Calc1")));
        QCOMPARE(f.shared.FromWindow, WindowCode(WinDesigner));
        d->About1_Click();
        d->defb_Click();
        // Calculator twice (menu, then toolbar), then About, then browser setup, in call order.
        QCOMPARE(f.dialogsShown, (QList<qint16>{WinCalculator, WinCalculator, WinAbout, WinBrowserSet}));
        // The same designer object is still loaded, so none of these dialogs reloaded it.
        QCOMPARE(f.designer(), d);
        QCOMPARE(d->WebFormName->text(), QStringLiteral("kept"));
    }

    void expectedPages_data()
    {
        // setup picks a case of the switch in expectedPages; file names the reference page it must
        // match byte for byte.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("setup");
        QTest::newRow("initial values") << "initial.htm" << 0;
        QTest::newRow("everything, other currency, logo") << "everything.htm" << 1;
        QTest::newRow("email, thanks, UK without price") << "email_thanks_uk.htm" << 2;
        QTest::newRow("two-line header and title") << "two_lines.htm" << 3;
        QTest::newRow("quotes in attribute values") << "quotes.htm" << 4;
    }
    void expectedPages()
    {
        QFETCH(QString, file);
        QFETCH(int, setup);
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        switch (setup) {
        case 1: {
            // The logo lives in a subfolder so that the save has to copy it next to the page,
            // checked after the second save.
            QVERIFY(QDir().mkpath(QStringLiteral("images")));
            QVERIFY(writeAll(QStringLiteral("images/logo.gif"), "GIF89a"));
            f.dialogs.fileAnswers.push_back(QDir::current().absoluteFilePath(QStringLiteral("images/logo.gif")));
            d->Logofind5_Click();
            // Title, description, keywords and header text are set through the designer's own
            // setText, as the tests always do for these boxes.
            d->setText(d->FormPageTitle, QStringLiteral("Widget Order"));
            d->setText(d->FormPageDesc, QStringLiteral("Order widgets"));
            d->setText(d->FormKeywords, QStringLiteral("widgets,order"));
            d->setText(d->FormText9, QStringLiteral("Widgets Galore"));
            d->setText(d->FormText10, QStringLiteral("Fine widgets"));
            d->setText(d->FormText11, QStringLiteral("Order below."));
            d->FormPricing->setChecked(true);
            d->setText(d->FormText13, QStringLiteral("Per box"));
            // The "other" currency is chosen, so the page takes its currency symbol from the typed
            // box.
            d->FormOption7->setChecked(true);
            d->FormText16->setText(QStringLiteral("NZ$"));
            d->FormText12->setText(QStringLiteral("12.50"));
            d->FormAction->setText(QStringLiteral("http://example.com/cgi-bin/formmail.pl"));
            d->FormSubject->setText(QStringLiteral("Widget order"));
            d->FormRedirect->setText(QStringLiteral("http://example.com/thanks.html"));
            // Each pair is typed into the name and value boxes and added, giving two hidden fields
            // in this order.
            for (const auto &[n, v] : {std::pair{"ref", "web"}, std::pair{"Source", "designer"}}) {
                d->HiddenName->setText(QLatin1String(n));
                d->HiddenValue->setText(QLatin1String(v));
                d->FormCommand1_Click();
            }
            // Ticks every standard field so the page carries them all.
            d->FormCommand5_Click();
            d->ButtonText7->setText(QStringLiteral("Send Order"));
            break;
        }
        case 2:
            // Second choice of the paired name options, with pricing in the currency of
            // FormOption6.
            d->FormOption1[1]->setChecked(true);
            d->FormPricing->setChecked(true);
            d->FormOption6->setChecked(true);
            break;
        case 3:
            // Line breaks inside the title and header; after saving, the title box must hold no
            // line break.
            d->setText(d->FormPageTitle, QStringLiteral("Widget\r\nOrder Form"));
            d->setText(d->FormText9, QStringLiteral("Summer Sale\r\nAll widgets"));
            break;
        case 4:
            // Quotes in every box that ends up in an attribute value, and in two that do not.
            d->setText(d->FormPageTitle, QStringLiteral("Order \"A\" & <b>"));
            d->setText(d->FormPageDesc, QStringLiteral("Say \"hi\""));
            d->setText(d->FormKeywords, QStringLiteral("quote \"marks\""));
            d->FormText14->setText(QStringLiteral("pics/\"top\".jpg"));
            d->FormHeadLogo->setChecked(true);
            d->setText(d->FormText9, QStringLiteral("<b>\"Big\"</b> sale"));
            d->Post->setCurrentIndex(0);
            d->FormAction->setText(QStringLiteral("/cgi-bin/fm.pl?to=\"x\""));
            d->WebFormName->setText(QStringLiteral("Order \"A\""));
            d->FormSubject->setText(QStringLiteral("Order \"A\" & <b>"));
            d->RecipientAdd->setText(QStringLiteral("\"Sales\" <sales@example.com>"));
            d->FormRedirect->setText(QStringLiteral("http://example.com/?\"t\""));
            d->HiddenName->setText(QStringLiteral("my \"field\""));
            d->HiddenValue->setText(QStringLiteral("a \"b\" c"));
            d->FormCommand1_Click();
            d->ButtonText7->setText(QStringLiteral("Send \"it\""));
            break;
        default:
            break;
        }
        // An absolute path in the current folder; the scripted save dialog answers with it as it
        // stands.
        const QString page = QDir::current().absoluteFilePath(QStringLiteral("order.htm"));
        f.save(d, page);
        // No message means the save check passed and the write succeeded.
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);
        const QByteArray want = expected(qPrintable(file));
        QVERIFY(!want.isEmpty());
        QCOMPARE(readAll(page), want);
        // After a good save, both the box and the shared record hold the page's native path.
        QCOMPARE(d->FormText8->text(), QDir::toNativeSeparators(page));
        QCOMPARE(f.shared.FormFileName, QDir::toNativeSeparators(page));

        // The boxes show what went into the page; saving again changes nothing.
        const QString title = d->text(d->FormPageTitle);
        QVERIFY(!title.contains(QLatin1Char('\n')));
        QCOMPARE(d->text(d->FormPageDesc).isEmpty(), false);
        // Keywords are only typed in setups 1 and 4; in every other row the save must leave the
        // box empty.
        if (setup != 1 && setup != 4)
            QCOMPARE(d->text(d->FormKeywords), QString());
        // A second save from the written-back boxes must give the same title and the very same
        // bytes.
        f.save(d, page);
        QCOMPARE(d->text(d->FormPageTitle), title);
        QCOMPARE(readAll(page), want);
        // The page was saved into the current folder, so the copied logo is found there by its
        // bare name.
        if (setup == 1)
            QCOMPARE(readAll(QStringLiteral("logo.gif")), QByteArray("GIF89a"));
    }

    // The page reads the method box's selected item only; typing into the box leaves none
    // selected, so the page then has "Post" whatever the box shows.
    void methodBox_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("method");
        QTest::newRow("Get picked") << 0 << "" << false << "Get" << 0 << "Get";
        QTest::newRow("Get, then Post typed over it") << 0 << "Post" << false << "Post" << -1 << "Post";
        QTest::newRow("Post, then Get typed over it") << 1 << "Get" << false << "Get" << -1 << "Post";
        QTest::newRow("Get, then a letter added") << 0 << "Gets" << false << "Gets" << -1 << "Post";
        QTest::newRow("Post, then other text typed") << 1 << "put" << false << "put" << -1 << "Post";
        // No completion: a completed "Get" would look chosen.
        QTest::newRow("Post, then G typed") << 1 << "G" << false << "G" << -1 << "Post";
        // Enter takes the item whose text was typed, so box and page agree again.
        QTest::newRow("Post, then Get and Enter") << 1 << "Get" << true << "Get" << 0 << "Get";
    }
    void methodBox()
    {
        // Each row picks an item from the list, may type over it and may press Enter, then checks
        // what the box shows, what is selected and which method the page gets.
        QFETCH(int, picked);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(int, selected);
        QFETCH(QString, method);
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        // Typing needs the focus in the box's line edit, and focus is where inline completion
        // would act if it were on.
        d->Post->setFocus(); // as typing needs, and inline completion with it
        QVERIFY(d->Post->lineEdit()->hasFocus());
        // Picking from the open list with Return sets the selected item as a user would.
        d->Post->showPopup();
        d->Post->view()->setCurrentIndex(d->Post->model()->index(picked, 0));
        QTest::keyClick(d->Post->view(), Qt::Key_Return); // picked from the list
        QCOMPARE(d->Post->currentIndex(), picked);
        if (!typed.isEmpty()) {
            QLineEdit *field = d->Post->lineEdit();
            // Text that extends what is shown is typed at the end; anything else replaces it. For
            // example, Get picked and "Gets" wanted types only "s", while Post picked and "G"
            // wanted selects all and types "G".
            if (typed.startsWith(d->Post->currentText())) {
                field->end(false);
                QTest::keyClicks(field, typed.mid(d->Post->currentText().size()));
            } else {
                field->selectAll();
                QTest::keyClicks(field, typed);
            }
        }
        if (enter)
            QTest::keyClick(d->Post->lineEdit(), Qt::Key_Return);
        QCOMPARE(d->Post->currentText(), shown);
        QCOMPARE(d->Post->currentIndex(), selected);
        // Typed text is never added to the list, which keeps its two items.
        QCOMPARE(d->Post->count(), 2); // nothing typed joins the list
        f.save(d, QDir::current().absoluteFilePath(QStringLiteral("m.htm")));
        // The page is checked for the form tag's method at the start of a CRLF line.
        QVERIFY(readAll(QStringLiteral("m.htm")).contains("\r\n<form method=\"" + method.toLatin1() + "\" action="));
    }

    void saveCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("passes");
        // The rows show the check's rules: any non-empty name, recipient and subject pass, even a
        // single blank; an action equal to "/cgi-bin/" after trimming blanks fails; upper case and
        // a leading tab are not counted as that action; and an empty action passes.
        QTest::newRow("all filled") << "n" << "r" << "s" << "/cgi-bin/fm.pl" << true;
        QTest::newRow("no name") << "" << "r" << "s" << "/cgi-bin/fm.pl" << false;
        QTest::newRow("no recipient") << "n" << "" << "s" << "/cgi-bin/fm.pl" << false;
        QTest::newRow("no subject") << "n" << "r" << "" << "/cgi-bin/fm.pl" << false;
        QTest::newRow("bare action") << "n" << "r" << "s" << "/cgi-bin/" << false;
        QTest::newRow("bare action in blanks") << "n" << "r" << "s" << "  /cgi-bin/ " << false;
        QTest::newRow("capitals pass") << "n" << "r" << "s" << "/CGI-BIN/" << true;
        QTest::newRow("empty action passes") << "n" << "r" << "s" << "" << true;
        QTest::newRow("blanks pass") << " " << " " << " " << "x" << true;
        QTest::newRow("tab is not a blank") << "n" << "r" << "s" << "\t/cgi-bin/" << true;
    }
    void saveCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        QFETCH(QString, action);
        QFETCH(bool, passes);
        Fixture f;
        OrdwrightF *d = f.designer();
        d->WebFormName->setText(name);
        d->RecipientAdd->setText(recipient);
        d->FormSubject->setText(subject);
        d->FormAction->setText(action);
        f.save(d, QDir::current().absoluteFilePath(QStringLiteral("p.htm")));
        // The save dialog is asked only when the check passes; a failed check asks nothing and
        // writes nothing.
        QCOMPARE(f.dialogs.count(QStringLiteral("save")), passes ? 1 : 0);
        QCOMPARE(QFile::exists(QStringLiteral("p.htm")), passes);
        if (!passes) {
            // A failed check gives exactly this one message and nothing else.
            QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Form Error No 5|Form data has not been Fully Entered")});
            // The title box stays empty, showing the save wrote nothing back into the boxes.
            QCOMPARE(d->text(d->FormPageTitle), QString()); // nothing touched
            return;
        }
        const ScriptedDialogs::Asked &asked = f.dialogs.asked.first();
        // The dialog's title, its filter in description|pattern| form, and that it is not asked to
        // confirm replacing a file.
        QCOMPARE(asked.title, QStringLiteral("Save File..."));
        QCOMPARE(asked.filter, QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|"));
        QVERIFY(!asked.confirmOverwrite);
    }

    // The real save dialog takes an existing page without asking, and adds ".htm" to a name
    // typed without an extension.
    void realSaveDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("existing page replaced") << "old.htm" << "old.htm";
        QTest::newRow("name without extension") << "fresh" << "fresh.htm";
    }
    void realSaveDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Fixture f;
        // The real dialogs replace the scripted ones for this test, so the save dialog is a real
        // QFileDialog.
        RealDialogs real;
        f.shared.dialogs = &real;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        const QString page = QDir::current().absoluteFilePath(written);
        // An existing old.htm gives the replace row a page already on disk to write over.
        QVERIFY(writeAll(QStringLiteral("old.htm"), "old page\r\n"));
        bool asksFirst = true;
        bool seen = false;
        // A zero-delay timer first runs inside the modal dialog's own event loop, so this code
        // sees the save dialog while it is open.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            // A dialog that would ask before replacing is turned down, because accepting would
            // then wait on a second question; asksFirst then fails the test.
            asksFirst = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            if (asksFirst) {
                dialog->reject(); // accepting would wait on the question
                return;
            }
            dialog->selectFile(typed);
            // Accepting through its slot is what the Save button does.
            QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
        });
        // If a modal window is still open after ten seconds it is closed, so a stuck dialog fails
        // the test instead of hanging it.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        watchdog.start(10000);
        d->Command3_Click();
        QVERIFY(seen);
        QVERIFY(!asksFirst);
        QCOMPARE(d->FormText8->text(), QDir::toNativeSeparators(page));
        // The page starts with the default title, which the save fills in when the title box is
        // empty.
        QVERIFY(readAll(page).startsWith("<html><head><title>Form Page</title>\r\n"));
        // The name without an extension must not be written as typed.
        QVERIFY(!QFile::exists(QStringLiteral("fresh")));
    }

    // A page name without an extension gets ".htm"; any extension is kept.
    void pageNameExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "order" << "order.htm";
        QTest::newRow("blank, none") << "my order" << "my order.htm";
        QTest::newRow(".html") << "order.html" << "order.html";
        QTest::newRow("another") << "order.txt" << "order.txt";
    }
    void pageNameExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        // The scripted dialog returns the name exactly as typed, so any extension added here comes
        // from the designer, not from the dialog.
        f.save(d, QDir::current().absoluteFilePath(typed));
        // The dialog is also told "htm" as its default extension.
        QCOMPARE(f.dialogs.asked.first().defaultExt, QStringLiteral("htm"));
        const QString page = QDir::current().absoluteFilePath(written);
        QVERIFY(readAll(page).startsWith("<html>"));
        // Exactly one matching file exists, so nothing was also written under the name as typed;
        // "my order" keeps its blank.
        QCOMPARE(QDir::current().entryList({QStringLiteral("*order*")}, QDir::Files), QStringList{written});
        QCOMPARE(d->FormText8->text(), QDir::toNativeSeparators(page));
    }

    // The save dialog offers the last page; a cancel writes nothing and forgets the page.
    void cancelledSaveAndView()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        QVERIFY(QDir().mkpath(QStringLiteral("site")));
        const QString page = QDir::current().absoluteFilePath(QStringLiteral("site/a.htm"));
        const QString start = QDir::currentPath();
        f.save(d, page);
        // A successful save makes the page's folder current, which is why the folder is set back
        // at the end.
        QCOMPARE(QDir::currentPath(), QFileInfo(page).absolutePath()); // the page's folder is current
        // An empty answer cancels the second save.
        f.save(d, QString());
        // The dialog was offered the page saved last, in native separators.
        QCOMPARE(f.dialogs.asked.at(1).fileName, QDir::toNativeSeparators(page));
        // Cancelling clears "File Saved as", so the designer no longer counts the page as saved.
        QVERIFY(d->FormText8->text().isEmpty());
        // Viewing with no saved page gives exactly this message and opens nothing.
        d->Command2_Click();
        QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("Browser Error  No 4|File has not been saved")});
        QCOMPARE(f.dialogs.asked.last().style, 272);
        QCOMPARE(f.shared.LastAnswer, QStringLiteral("Yes"));
        QDir::setCurrent(start);
    }

    // No browser set: the browser dialog opens and nothing starts.
    void viewWithoutBrowser()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        const QString page = QDir::current().absoluteFilePath(QStringLiteral("v.htm"));
        f.save(d, page);
        // FromWindow is preset to another window so the test can show the view command overwrites
        // it.
        f.shared.FromWindow = WinEditor;
        // With no default browser set, the view command opens the browser setup dialog instead of
        // starting anything.
        d->Toolbar1_ButtonClick(d->toolbarButton(QStringLiteral("Brows1")));
        QCOMPARE(f.dialogsShown, QList<qint16>{WinBrowserSet});
        QCOMPARE(f.shared.FromWindow, WindowCode(WinBrowserSet));
        QCOMPARE(f.shared.WorkFolder, Platform::programFolder());
        QCOMPARE(f.shared.BrowseFile, QStringLiteral(" File://") + QDir::toNativeSeparators(page));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);
    }

    // With a browser set it gets the page as one argument, with no shell between; what would
    // change the URL's meaning is percent-encoded.
    void viewStartsBrowser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inUrl");
        QTest::newRow("blank, quote, semicolon") << "my site/o'rder;x.htm" << "my site/o'rder;x.htm";
        QTest::newRow("# % ?") << "my site/order#2 100%?.htm" << "my site/order%232 100%25%3F.htm";
    }
    void viewStartsBrowser()
    {
        QFETCH(QString, name);
        QFETCH(QString, inUrl);
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        // The page goes into a folder with a blank in its name, so the blank reaches the browser's
        // argument.
        QVERIFY(QDir().mkpath(QStringLiteral("my site")));
        const QString base = QDir::currentPath() + QLatin1Char('/');
        const QString page = base + name;
        f.save(d, page);
        QVERIFY(QFile::exists(page));
        const QString browser = f.env.file(QStringLiteral("browser.sh"));
        const QString out = f.env.file(QStringLiteral("argument.txt"));
        QVERIFY(writeAll(browser, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8()));
        // Without the owner's execute bit the script could not be started as a browser.
        QFile(browser).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        f.shared.DefaultBrowser = browser;
        d->Command2_Click();
        // The browser runs as a separate process, so the test polls up to five seconds for its
        // output.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(out).size() > 0, 5000);
        QCOMPARE(QString::fromUtf8(readAll(out)), QStringLiteral("1|File://") + base + inUrl);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);
        QVERIFY(f.dialogsShown.isEmpty());

        // A browser path that does not exist gives one message and leaves the designer loaded.
        f.shared.DefaultBrowser = f.env.file(QStringLiteral("no-such-browser"));
        d->Command2_Click();
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.designer());
    }

    // A page that cannot be written: a message naming it; the old page stays whole, and the
    // designer goes on showing, offering and viewing the page saved before, if any.
    void failedWrite()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        // writeAll can create this name, so the old page is really there to be kept whole; the
        // save to the same name is still expected to fail.
        const QString page = QDir::current().absoluteFilePath(QString(246, QLatin1Char('q')) + QStringLiteral(".htm"));
        QVERIFY(writeAll(page, "old\r\n"));
        f.save(d, page);
        // The old contents are untouched by the failed save.
        QCOMPARE(readAll(page), QByteArray("old\r\n"));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.dialogs.asked.last().text.contains(page));
        // The message comes with the normal cursor, and no wait cursor is left behind.
        QVERIFY(!f.dialogs.asked.last().busyCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // A failed first save records no page anywhere.
        QVERIFY(d->FormText8->text().isEmpty());
        QVERIFY(f.shared.FormFileName.isEmpty());
        d->Command2_Click();
        QCOMPARE(f.dialogs.messages().last(), QStringLiteral("Browser Error  No 4|File has not been saved"));
        QVERIFY(f.dialogsShown.isEmpty());

        const QString saved = QDir::current().absoluteFilePath(QStringLiteral("p.htm"));
        const QString missing = QDir::current().absoluteFilePath(QStringLiteral("no/such/folder/p.htm"));
        f.save(d, saved);
        // The next save dialog is offered no name, since the failed one was never recorded.
        QCOMPARE(f.dialogs.asked.last().fileName, QString()); // the failed name is not offered
        // Still two messages, so the save of p.htm succeeded without a new one.
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 2);
        // A path through missing folders fails in the same way and keeps p.htm as the page.
        f.save(d, missing);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 3);
        QVERIFY(f.dialogs.asked.last().text.contains(missing));
        QVERIFY(!f.dialogs.asked.last().busyCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(d->FormText8->text(), saved);
        QCOMPARE(f.shared.FormFileName, saved);
        d->Command2_Click();
        // Viewing after the failure still uses the page saved before.
        QCOMPARE(f.shared.BrowseFile, QStringLiteral(" File://") + saved);
        // An empty answer cancels, so the designer forgets the page after the dialog has offered
        // it.
        f.save(d, QString());
        QCOMPARE(f.dialogs.asked.last().kind, QStringLiteral("save"));
        QCOMPARE(f.dialogs.asked.last().fileName, saved);

        // The hidden writing step on its own reports the same way.
        d->FormText8->setText(missing);
        QVERIFY(!d->FormCommand3_Click());
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 4);
        QVERIFY(f.designer());
    }

    void fullDiskKeepsTheOldPage_data()
    {
        QTest::addColumn<QString>("disk");
        // Each row asks SmallDisk for a small disk of that file system type.
        for (const char *disk : {"tmpfs", "ext4", "ext2"})
            QTest::newRow(disk) << QString::fromLatin1(disk);
    }
    // A page saved again once its disk has filled: the message names the page and the reason,
    // the page keeps every byte of the last save, and the designer goes on with it.
    void fullDiskKeepsTheOldPage()
    {
        QFETCH(QString, disk);
        Fixture f;
        SmallDisk small(f.env, disk);
        // Rows whose disk cannot be mounted are skipped, giving the reason SmallDisk reports.
        if (!small.mounted())
            QSKIP(qPrintable(small.why()));
        const QString page = small.page("an older page");
        QVERIFY(!page.isEmpty());
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        f.save(d, page);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);
        const QByteArray old = readAll(page);
        QVERIFY(old.startsWith("<html><head><title>Form Page</title>"));
        // The disk is filled to the last byte after the first save, so only the second save runs
        // out of space.
        QVERIFY(small.fillLeaving(0));

        d->setText(d->FormPageTitle, QStringLiteral("Second"));
        f.save(d, page);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        const QString message = f.dialogs.asked.last().text;
        // The message names both the page and the system's reason for the failure.
        QVERIFY2(message.contains(page) && message.contains(QStringLiteral("No space left on device")), qPrintable(message));
        // The page still holds every byte of the first save.
        QCOMPARE(readAll(page), old);
        // Hidden files are listed too, so a file left behind by the failed write would show up
        // here.
        QCOMPARE(QDir(QFileInfo(page).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
        // The designer stays on the page it saved before.
        QCOMPARE(d->FormText8->text(), page);
        QCOMPARE(f.shared.FormFileName, page);
    }

    // Whichever way a page fails to be written, "File Saved as", FormFileName and the name the
    // save dialog offers next stay on the page saved before (or empty), also while the message
    // about the failure is up.
    void failedWriteNeverShown_data()
    {
        QTest::addColumn<QString>("failing"); // in the test folder; "folder": a folder of that name
        QTest::addColumn<bool>("savedBefore");
        // Four ways a name can fail to be written, each run with and without an earlier good save.
        const QList<QPair<const char *, QString>> ways{
            {"missing folder", QStringLiteral("no/such/folder/p.htm")},
            {"quoted name with a slash", QStringLiteral("the \"web/shop\" order.htm")},
            {"name too long", QString(300, QLatin1Char('q')) + QStringLiteral(".htm")},
            {"a folder", QStringLiteral("folder")},
        };
        for (const auto &way : ways) {
            QTest::addRow("%s, first save", way.first) << way.second << false;
            QTest::addRow("%s, after a save", way.first) << way.second << true;
        }
    }
    void failedWriteNeverShown()
    {
        QFETCH(QString, failing);
        QFETCH(bool, savedBefore);
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        const QString base = QDir::currentPath();
        // The "folder" row gets its path from makeBadFile; every other name is resolved against
        // the starting folder.
        failing = failing == QLatin1String("folder") ? makeBadFile(f.env, failing, QStringLiteral("page.htm"))
                                                     : QDir(base).absoluteFilePath(failing);
        // Empty when nothing was saved before, so the expected shown values are then empty too.
        const QString saved = savedBefore ? QDir(base).absoluteFilePath(QStringLiteral("saved.htm")) : QString();
        if (savedBefore)
            f.save(d, saved);
        QCOMPARE(d->FormText8->text(), saved);
        f.watchPagesAtMessages(d);
        f.save(d, failing);
        // Exactly one message came up, and while it was up both values already held the earlier
        // page; with no earlier save the entry is just "|".
        QCOMPARE(f.pagesAtMessages, QStringList{saved + QLatin1Char('|') + saved});
        // The message names the name that failed.
        QVERIFY(f.dialogs.asked.last().text.contains(failing));
        QCOMPARE(d->FormText8->text(), saved);
        QCOMPARE(f.shared.FormFileName, saved);
        f.save(d, QString());
        // The next save dialog is offered the earlier page, or nothing.
        QCOMPARE(f.dialogs.asked.last().fileName, saved);
        // A successful earlier save moved the current folder, so it is set back.
        QDir::setCurrent(base);
    }

    // Through the real save dialog: a page name typed with quotes is the page's name, is
    // offered again as it is, and a quoted name that cannot be written leaves the page before.
    void realSaveDialogQuotedName()
    {
        Fixture f;
        // Real file dialogs with scripted messages, so a failure message is recorded instead of
        // blocking.
        RealFileDialogs dialogs(f.dialogs);
        f.shared.dialogs = &dialogs;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        // An existing best.htm lets the test show that the quoted part of the typed name is not
        // taken as a file of its own.
        QVERIFY(writeAll(QStringLiteral("best.htm"), "another page"));
        const QString page = QDir::current().absoluteFilePath(QStringLiteral("my \"best\" page.htm"));
        // The quotes are typed into the real dialog; it must have shown, taken the focus and
        // closed again.
        FileDialogSeen seen = typeIntoFileDialog({QStringLiteral("my \"best\" page.htm")}, [d] { d->Command3_Click(); });
        QVERIFY(seen.shown && seen.focused && !seen.stayedOpen);
        QCOMPARE(d->FormText8->text(), page);
        QVERIFY(readAll(page).startsWith("<html><head><title>Form Page</title>"));

        d->setText(d->FormPageTitle, QStringLiteral("Second"));
        // Nothing is typed, so the dialog is accepted with the name it offers, which must be the
        // quoted name as saved.
        seen = typeIntoFileDialog({QString()}, [d] { d->Command3_Click(); });
        QVERIFY(seen.shown && !seen.stayedOpen);
        QCOMPARE(d->FormText8->text(), page);
        QVERIFY(readAll(page).startsWith("<html><head><title>Second</title>"));
        QCOMPARE(readAll(QStringLiteral("best.htm")), QByteArray("another page"));
        // Only the two pages exist: best.htm was not written over and no extra file appeared.
        QCOMPARE(QDir::current().entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("best.htm"), QStringLiteral("my \"best\" page.htm")}));

        // From here every message records what the designer showed while it was up.
        f.watchPagesAtMessages(d);
        const QString failing = QDir::current().absoluteFilePath(QStringLiteral("the \"web/shop\" order.htm"));
        seen = typeIntoFileDialog({QStringLiteral("the \"web/shop\" order.htm")}, [d] { d->Command3_Click(); });
        QVERIFY(seen.shown && !seen.stayedOpen);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.dialogs.asked.last().text.contains(failing));
        // While the failure message was up the designer still showed the quoted page saved before.
        QCOMPARE(f.pagesAtMessages, QStringList{page + QLatin1Char('|') + page});
        QCOMPARE(d->FormText8->text(), page);
    }

    // The logo is copied once, never over a file already there; one that cannot be copied
    // leaves the page written and says so.
    void logoCopiedBesidePage()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        f.fillRequired(d);
        const QString base = QDir::currentPath();
        QVERIFY(QDir().mkpath(QStringLiteral("images")));
        QVERIFY(writeAll(QStringLiteral("images/logo.gif"), "GIF89a-1"));
        f.dialogs.fileAnswers.push_back(QDir::current().absoluteFilePath(QStringLiteral("images/logo.gif")));
        // Browsing for a logo fills the path relative to the current folder, records its bare file
        // name and base path, and ticks the header-logo box.
        d->Logofind5_Click();
        const ScriptedDialogs::Asked &asked = f.dialogs.asked.last();
        QCOMPARE(asked.title, QStringLiteral("Browse for Logo source..."));
        QCOMPARE(asked.filter, QStringLiteral("Image Files (*.gif;*.jpg)|*.gif;*.jpg|"));
        QCOMPARE(d->FormText14->text(), QStringLiteral("images/logo.gif"));
        QCOMPARE(f.shared.LogoFileName, QStringLiteral("logo.gif"));
        QCOMPARE(f.shared.BasePath, QDir::toNativeSeparators(base) + Platform::separator());
        QVERIFY(d->FormHeadLogo->isChecked());
        // Save-logo and its picture become visible, with save-logo ticked.
        QVERIFY(!d->FormSaveLogo->isHidden() && d->FormSaveLogo->isChecked() && !d->FormsPicture20->isHidden());
        // Browsing for the logo leaves the current folder alone.
        QCOMPARE(QDir::currentPath(), base);

        f.save(d, QDir::current().absoluteFilePath(QStringLiteral("page.htm")));
        // The save copies the logo next to the page and the page names it by its bare name.
        QCOMPARE(readAll(QStringLiteral("logo.gif")), QByteArray("GIF89a-1"));
        QVERIFY(readAll(QStringLiteral("page.htm")).contains("<center><img src=\"logo.gif\"></center>\r\n"));
        // Changing the source and saving again keeps the first copy, since an existing file is
        // never copied over.
        QVERIFY(writeAll(QStringLiteral("images/logo.gif"), "GIF89a-2"));
        f.save(d, QDir::current().absoluteFilePath(QStringLiteral("page.htm")));
        QCOMPARE(readAll(QStringLiteral("logo.gif")), QByteArray("GIF89a-1"));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 0);

        // Saved into another folder, the relative source is not found from there.
        QVERIFY(QDir().mkpath(QStringLiteral("other")));
        // Saving into "other" makes that folder current, so the relative logo path is looked for
        // from there and not found; the page is still written.
        f.save(d, QDir(base).absoluteFilePath(QStringLiteral("other/page.htm")));
        QVERIFY(QFile::exists(QDir(base).absoluteFilePath(QStringLiteral("other/page.htm"))));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        // The single message names the relative path that could not be copied.
        QVERIFY(f.dialogs.asked.last().text.contains(QStringLiteral("images/logo.gif")));

        // Without "Save Logo File with Form" the page names the path in the box.
        QDir::setCurrent(base);
        d->FormSaveLogo->setChecked(false);
        f.save(d, QDir(base).absoluteFilePath(QStringLiteral("page2.htm")));
        // With save-logo unticked, the page names the path from the box instead of a copy.
        QVERIFY(readAll(QStringLiteral("page2.htm")).contains("<center><img src=\"images/logo.gif\"></center>\r\n"));
    }

    void logoBoxes()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // No path: the box will not stay ticked.
        d->FormHeadLogo->setChecked(true);
        QVERIFY(!d->FormHeadLogo->isChecked());
        // A typed path with the box ticked: the page names it.
        d->FormText14->setText(QStringLiteral("pics/top.jpg"));
        d->FormHeadLogo->setChecked(true);
        QVERIFY(d->FormHeadLogo->isChecked());
        QCOMPARE(d->gatherSettings().headLogo, true);
        QCOMPARE(d->gatherSettings().saveLogoWithForm, false);
        // Unticking clears the path and hides the save option.
        d->FormHeadLogo->setChecked(false);
        QVERIFY(d->FormText14->text().isEmpty());
        QVERIFY(d->FormSaveLogo->isHidden() && !d->FormSaveLogo->isChecked() && d->FormsPicture20->isHidden());

        // Browse, then Browse and Cancel: the logo is gone again.
        QVERIFY(writeAll(QStringLiteral("a.gif"), "GIF"));
        f.dialogs.fileAnswers.push_back(QDir::current().absoluteFilePath(QStringLiteral("a.gif")));
        d->Logofind5_Click();
        QCOMPARE(d->FormText14->text(), QStringLiteral("a.gif"));
        // No answer is queued this time, so the scripted dialog cancels, and a cancelled browse
        // removes the logo.
        d->Logofind5_Click(); // the scripted dialog is cancelled
        QVERIFY(d->FormText14->text().isEmpty());
        QVERIFY(!d->FormHeadLogo->isChecked());
        QVERIFY(d->FormSaveLogo->isHidden() && d->FormsPicture20->isHidden());
        // Unlike unticking the header-logo box, a cancelled browse leaves save-logo's tick as it
        // was.
        QVERIFY(d->FormSaveLogo->isChecked()); // its tick is left alone
    }

    void standardFields()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // Ticks every check box on the designer except header logo, pricing and save-logo, and
        // shows the address and card panels.
        d->FormCommand5_Click();
        for (QCheckBox *b : d->findChildren<QCheckBox *>()) {
            if (b != d->FormHeadLogo && b != d->FormPricing && b != d->FormSaveLogo)
                QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
        }
        QVERIFY(!d->Picture24->isHidden() && !d->FormFrame4->isHidden());
        d->ButtonText7->setText(QStringLiteral("Go"));
        // Unticks the standard fields and hides both panels, leaving the button text alone.
        d->FormCommand7_Click();
        QVERIFY(d->Picture24->isHidden() && d->FormFrame4->isHidden());
        QVERIFY(!d->NameEmailAdd->isChecked() && !d->FormsVisa->isChecked());
        // Ticks everything again, then Command1_Click puts back only the three start-up ticks.
        d->FormCommand5_Click();
        d->Command1_Click();
        QStringList ticked;
        for (QCheckBox *b : d->findChildren<QCheckBox *>()) {
            if (b->isChecked() && b != d->FormSaveLogo)
                ticked << b->objectName();
        }
        ticked.sort();
        QCOMPARE(ticked, (QStringList{"FormComments", "FormReset", "NameEmailAdd"}));
        QCOMPARE(d->ButtonText7->text(), QStringLiteral("Go"));
        // The card boxes keep their ticks while the panel is hidden.
        d->FormsVisa->setChecked(true);
        d->FormsCcards->setChecked(true);
        d->FormsCcards->setChecked(false);
        QVERIFY(d->FormsVisa->isChecked() && d->Picture24->isHidden());
    }

    void pricingAndCurrencies()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // Ticking pricing shows the price panel and its boxes, with the symbol label for the
        // default currency.
        d->FormPricing->setChecked(true);
        for (QWidget *w : std::initializer_list<QWidget *>{d->FormsPicture21, d->Frame3, d->FormText12, d->FormLabel15,
                                                           d->FormLabel11, d->FormText13})
            QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
        QVERIFY(d->FormLabel16->isHidden() && d->FormText16->isHidden());
        QCOMPARE(d->FormLabel15->text(), QStringLiteral("US$"));
        d->FormOption5->setChecked(true);
        // The symbol label keeps two leading blanks for this currency.
        QCOMPARE(d->FormLabel15->text(), QStringLiteral("  A$"));
        // This currency uses its own label, so the first label is hidden.
        d->FormOption6->setChecked(true);
        QVERIFY(d->FormLabel15->isHidden() && !d->FormLabel16->isHidden());
        QCOMPARE(d->FormLabel16->text(), QString::fromUtf8("UK£"));
        // The other-currency option shows a text box for the symbol in place of both labels.
        d->FormOption7->setChecked(true);
        QVERIFY(d->FormLabel15->isHidden() && d->FormLabel16->isHidden() && !d->FormText16->isHidden());
        d->FormText16->setText(QStringLiteral("NZ$"));
        d->FormText12->setText(QStringLiteral("3"));
        // Unticking pricing hides the panel and the other-currency box.
        d->FormPricing->setChecked(false);
        QVERIFY(d->FormsPicture21->isHidden() && d->FormText16->isHidden() && d->Frame3->isHidden());
        // Ticking again brings back the default currency and its label, but the typed price and
        // symbol are kept.
        d->FormPricing->setChecked(true);
        QVERIFY(d->FormOption4->isChecked());
        QCOMPARE(d->FormLabel15->text(), QStringLiteral("US$"));
        QVERIFY(d->FormText16->isHidden());
        QCOMPARE(d->FormText16->text(), QStringLiteral("NZ$"));
        QCOMPARE(d->FormText12->text(), QStringLiteral("3"));
    }

    void pairedNameOptions()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // Choosing an item in either option array chooses the same index in the other.
        d->FormOption1[1]->setChecked(true);
        QVERIFY(d->FormOption2[1]->isChecked());
        d->FormOption2[0]->setChecked(true);
        QVERIFY(d->FormOption1[1]->isChecked());
        d->FormOption1[0]->setChecked(true);
        QVERIFY(d->FormOption2[0]->isChecked());
    }

    void hiddenFieldsRowForRow()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        d->HiddenName->setText(QStringLiteral("only a name"));
        // A row needs both a name and a value: half a row adds nothing and keeps what was typed.
        d->FormCommand1_Click();
        QCOMPARE(d->FormList1->count(), 0);
        QCOMPARE(d->HiddenName->text(), QStringLiteral("only a name"));
        d->HiddenName->clear();
        d->HiddenValue->setText(QStringLiteral("only a value"));
        d->FormCommand1_Click();
        QCOMPARE(d->FormList2->count(), 0);
        QCOMPARE(d->HiddenValue->text(), QStringLiteral("only a value"));

        // Full rows are added and both boxes cleared after each add.
        for (const char *n : {"a", "b c", "d"}) {
            d->HiddenName->setText(QLatin1String(n));
            d->HiddenValue->setText(QLatin1String(n) + QStringLiteral("-value"));
            d->FormCommand1_Click();
        }
        QVERIFY(d->HiddenName->text().isEmpty() && d->HiddenValue->text().isEmpty());
        QCOMPARE(d->FormList1->count(), 3);
        // Nothing selected: delete does nothing.
        d->FormCommand2_Click();
        QCOMPARE(d->FormList1->count(), 3);
        // A click on a value selects its name.
        QTest::mouseClick(d->FormList2->viewport(), Qt::LeftButton, {},
                          d->FormList2->visualItemRect(d->FormList2->item(1)).center());
        QCOMPARE(d->FormList1->currentRow(), 1);
        // Deleting removes the row from both lists, so the settings pair the remaining names and
        // values correctly, and neither list is left with a selection.
        d->FormCommand2_Click();
        QCOMPARE(d->gatherSettings().hiddenFields,
                 (QList<QPair<QString, QString>>{{"a", "a-value"}, {"d", "d-value"}}));
        QCOMPARE(d->FormList1->currentRow(), -1);
        QCOMPARE(d->FormList2->currentRow(), -1);
        QVERIFY(d->FormList1->selectedItems().isEmpty() && d->FormList2->selectedItems().isEmpty());
    }

    void resetKeepsWhatItShould()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // A page is saved first so the test can show that reset forgets it.
        f.fillRequired(d);
        f.save(d, QDir::current().absoluteFilePath(QStringLiteral("r.htm")));
        QVERIFY(writeAll(QStringLiteral("l.gif"), "GIF"));
        f.dialogs.fileAnswers.push_back(QDir::current().absoluteFilePath(QStringLiteral("l.gif")));
        d->Logofind5_Click();
        d->setText(d->FormPageTitle, QStringLiteral("T"));
        d->setText(d->FormPageDesc, QStringLiteral("D"));
        d->setText(d->FormKeywords, QStringLiteral("K"));
        d->HiddenName->setText(QStringLiteral("hn"));
        d->HiddenValue->setText(QStringLiteral("hv"));
        d->ButtonText7->setText(QStringLiteral("Send"));
        d->setText(d->FormText9, QStringLiteral("h"));
        d->FormPricing->setChecked(true);
        d->FormOption6->setChecked(true);
        d->FormText12->setText(QStringLiteral("1"));
        d->FormCommand5_Click();
        d->Post->setCurrentIndex(0);
        d->FormOption1[1]->setChecked(true);
        d->FormList1->addItem(QStringLiteral("x"));
        d->FormList2->addItem(QStringLiteral("y"));
        d->FormRedirect->setText(QStringLiteral("http://x"));
        d->FormSSTab1->setCurrentIndex(4);
        const QString logoName = f.shared.LogoFileName;

        // Reset keeps the page's title, description and keywords, the hidden-field boxes, the
        // button text, the current tab and the logo file name; it clears or restores to start-up
        // everything else shown below.
        d->Command4_Click();
        QVERIFY(d->FormText8->text().isEmpty());
        QCOMPARE(d->text(d->FormPageTitle), QStringLiteral("T"));
        QCOMPARE(d->text(d->FormPageDesc), QStringLiteral("D"));
        QCOMPARE(d->text(d->FormKeywords), QStringLiteral("K"));
        QCOMPARE(d->HiddenName->text(), QStringLiteral("hn"));
        QCOMPARE(d->HiddenValue->text(), QStringLiteral("hv"));
        QCOMPARE(d->ButtonText7->text(), QStringLiteral("Send"));
        QCOMPARE(d->FormSSTab1->currentIndex(), 4);
        QCOMPARE(f.shared.LogoFileName, logoName);
        // The logo picture stays visible though the logo itself is cleared.
        QVERIFY(!d->FormsPicture20->isHidden()); // stays shown, now empty
        QVERIFY(d->FormSaveLogo->isHidden() && !d->FormSaveLogo->isChecked());
        QVERIFY(!d->FormHeadLogo->isChecked() && d->FormText14->text().isEmpty());
        QVERIFY(d->text(d->FormText9).isEmpty() && d->FormText12->text().isEmpty());
        QVERIFY(!d->FormPricing->isChecked() && d->FormsPicture21->isHidden());
        QVERIFY(d->FormOption4->isChecked());
        QVERIFY(d->FormLabel15->isHidden() && d->FormLabel16->isHidden());
        QCOMPARE(d->FormLabel15->text(), QStringLiteral("US$"));
        QCOMPARE(d->FormList1->count(), 0);
        QCOMPARE(d->FormList2->count(), 0);
        QCOMPARE(d->FormRedirect->text(), QStringLiteral("http://"));
        QCOMPARE(d->FormAction->text(), QStringLiteral("/cgi-bin/"));
        QVERIFY(d->WebFormName->text().isEmpty() && d->RecipientAdd->text().isEmpty() && d->FormSubject->text().isEmpty());
        // The method returns to the second item, which gathers as "Post".
        QCOMPARE(d->Post->currentIndex(), 1);
        QCOMPARE(d->gatherSettings().method, QStringLiteral("Post"));
        QVERIFY(d->FormOption1[0]->isChecked() && d->FormOption2[0]->isChecked());
        QVERIFY(d->NameEmailAdd->isChecked() && !d->StreetAdd->isChecked() && d->Picture24->isHidden());
        // After reset, viewing reports that the page has not been saved.
        d->Command2_Click();
        QCOMPARE(f.dialogs.messages().last(), QStringLiteral("Browser Error  No 4|File has not been saved"));
    }

    void projectFolder()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        QVERIFY(QDir().mkpath(QStringLiteral("web")));
        const QString web = QDir::current().absoluteFilePath(QStringLiteral("web"));
        f.dialogs.folderAnswers.push_back(web);
        // Asks for a folder with the designer as the dialog's parent, makes the answer current and
        // puts it in the caption with a trailing separator.
        d->FormsCommand6_Click();
        QCOMPARE(f.dialogs.asked.last().title, QStringLiteral("Set the Project Folder..."));
        QCOMPARE(f.dialogs.asked.last().parent, d);
        QCOMPARE(QDir::currentPath(), web);
        const QString caption = QStringLiteral("Quillmark Bindery - Brindlewick - Path = ") + QDir::toNativeSeparators(web)
                                + Platform::separator();
        QCOMPARE(f.frame->windowTitle(), caption);
        // No answer is queued, so the browse is cancelled and folder and caption stay.
        d->FormsCommand6_Click(); // cancelled
        QCOMPARE(QDir::currentPath(), web);
        QCOMPARE(f.frame->windowTitle(), caption);
        // A folder that does not exist gives one message and changes nothing.
        f.dialogs.folderAnswers.push_back(QDir::current().absoluteFilePath(QStringLiteral("gone")));
        d->SetProjectFolder();
        QCOMPARE(QDir::currentPath(), web);
        QCOMPARE(f.frame->windowTitle(), caption);
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
    }

    void exitWithEditor_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("editor closes") << false;
        QTest::newRow("save question cancelled") << true;
    }
    void exitWithEditor()
    {
        QFETCH(bool, refuse);
        Fixture f;
        // Loads the editor first and then the designer, so the editor stays loaded behind it.
        f.shared.ToWindow = WinEditor; // loaded behind the designer
        f.switcher.SwitchWindow();
        f.shared.ToWindow = WinDesigner;
        f.switcher.SwitchWindow();
        QVERIFY(f.switcher.loaded(WinEditor) && f.designer());
        f.editorRefuses = refuse;
        // Exiting has to close the editor too; if the editor refuses, the program must not end and
        // both windows stay loaded.
        f.designer()->ExitF_Click();
        QCoreApplication::processEvents();
        // ended counts how many times the program ended.
        QCOMPARE(f.ended, refuse ? 0 : 1);
        QCOMPARE(f.switcher.loaded(WinEditor) != nullptr, refuse);
        QCOMPARE(f.designer() != nullptr, refuse);
    }

    void helpWithoutFileSaysSo()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // The toolbar's help button behaves like F1 when no help file is found: one message naming
        // the file, designer still loaded.
        d->Toolbar1_ButtonClick(d->toolbarButton(QStringLiteral("Help1")));
        QCOMPARE(f.dialogs.count(QStringLiteral("message")), 1);
        QVERIFY(f.dialogs.asked.last().text.contains(QStringLiteral("Ordwrghts.chm")));
        QVERIFY(f.designer());
    }

    // The build puts a real compiled help file beside the program.
    void helpFileBuilt()
    {
        // The path comes from the build; the file is checked by its leading bytes and by three
        // page names found inside it.
        const QByteArray chm = readAll(QStringLiteral(ORDWRGHT_HELP_FILE));
        QVERIFY2(chm.startsWith("ITSF"), ORDWRGHT_HELP_FILE);
        for (const char *page : {"/index.html", "/actions.html", "/save.html"})
            QVERIFY2(chm.contains(page), page);
    }

    void tabCommands()
    {
        Fixture f;
        OrdwrightF *d = f.designer();
        // Each tab command selects the tab one below its number, so Opt5 selects index 4 and Opt2
        // index 1.
        d->Opt5_Click();
        QCOMPARE(d->FormSSTab1->currentIndex(), 4);
        d->Opt2_Click();
        QCOMPARE(d->FormSSTab1->currentIndex(), 1);
        // The menu holding these commands is hidden, matching the missing Options menu in
        // initialState.
        QVERIFY(!d->Opt0->menuAction()->isVisible());
    }
};

// Creates the application object and runs every private slot of the test class in order.
QTEST_MAIN(TestDesignerWindow)
#include "tst_designerwindow.moc"

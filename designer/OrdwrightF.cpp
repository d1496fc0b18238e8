/*
 * Builds and drives the designer window where the user fills in an order-form web page across five
 * tabs, then saves it, previews it in a browser or moves to other program windows. A save runs
 * Command3_Click or FormCommand3_Click into writePage, which sets shared_.FormFileName, cleans the
 * meta boxes and calls MakeFormPage. MakeFormPage turns the controls into an OrderFormSettings
 * through gatherSettings and writes OrderPage's bytes with WholeFile. writePage then copies the
 * logo into the current folder when asked to. Window switches go through shared_.ToWindow and
 * FromWindow plus the switcher. Many handlers react to toggled signals, so setChecked calls made
 * here run them as well.
 */
#include "OrdwrightF.h"

#include "Blanks.h"
#include "BusyCursor.h"
#include "Dialogs.h"
#include "FolderChooser.h"
#include "FormMessage.h"
#include "MdiFrame.h"
#include "MetaText.h"
#include "PageFile.h"
#include "Platform.h"
#include "RelPath.h"
#include "Settings.h"
#include "Shared.h"
#include "Switcher.h"
#include "TextBox.h"
#include "TileBackground.h"
#include "Twips.h"
#include "WholeFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

const char *const CaptionPrefix = "Quillmark Bindery - Brindlewick - Path = ";

const char *const StyleSheet = R"(
QLabel[heading="true"] { font-weight: bold; color: #1f3f6f; }
QFrame[panel="true"] { background: #ebe6d6; border: 1px solid #a39b82; border-radius: 3px; }
QGroupBox { background: transparent; border: 1px solid #b8b09a; border-radius: 3px; margin-top: 8px; font-weight: bold; color: #1f3f6f; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QPushButton { border-image: url(:/pictures/button_face.gif); border: 0; color: #1f3f6f; font-weight: bold; padding: 0; }
QPushButton[wide="true"] { border-image: url(:/pictures/button_face_wide.gif); }
QPushButton:pressed { padding-top: 2px; padding-left: 2px; color: #0f2f5f; }
QPushButton:focus { color: #7a1010; }
QFrame#Picture31 { background: #cfc8b4; border: 1px solid #7d7560; }
QFrame#Picture29 { background: transparent; border: 0; }
QLineEdit, QPlainTextEdit, QComboBox, QListWidget { background: #ffffff; }
QLineEdit:disabled { background: #f2efe6; color: #303030; }
)";

} // namespace

OrdwrightF::OrdwrightF(Shared &shared, QWidget *parent)
    : QMainWindow(parent)
    , shared_(shared)
{
    // The FormOption arrays and boxes_ below must be filled before connectControls runs, because
    // it connects FormOption1[i] and the handlers read the boxes through text() and setText().
    setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/designer.png")));
    setStyleSheet(QLatin1String(StyleSheet));
    // Fixed single border, no control box; the frame shows it maximised.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    // Sizes are given in twips and converted for each axis, so the layout follows the screen's
    // resolution.
    Picture31->resize(Twips::toPixelsX(7800), Twips::toPixelsY(5730));
    resize(Twips::toPixelsX(10905), Twips::toPixelsY(7530));

    FormOption1[0] = FormOption1_0;
    FormOption1[1] = FormOption1_1;
    FormOption2[0] = FormOption2_0;
    FormOption2[1] = FormOption2_1;
    // Only these seven boxes get a TextBox, so text() and setText() may be called with them alone:
    // boxes_.value returns null for any other box.
    for (QPlainTextEdit *box : {FormPageTitle, FormPageDesc, FormKeywords, FormText9, FormText10, FormText11, FormText13})
        boxes_.insert(box, new TextBox(box));

    // The method box shows "Post" with no item selected.
    Post->setCurrentIndex(-1);
    Post->setEditText(QStringLiteral("Post"));
    // The page reads only the selected item, so no completion either: a completed text would
    // look chosen without being so.
    Post->setCompleter(nullptr);
    // The designer opens on the first tab, and the menu entry Opt0 is never shown.
    FormSSTab1->setCurrentIndex(0);
    Opt0->menuAction()->setVisible(false);

    // The drive, folder and file views all start at the folder that is current when the window is
    // built.
    const QString here = Platform::currentFolder();
    FormDrive1->setDrive(here);
    FormDir1->setPath(here);
    FormFile1->setPath(here);

    buildToolbar();
    connectControls();
    centralWidget()->installEventFilter(this);
    if (shared_.frame) {
        // The designer lives in an MDI sub-window, so activation is seen through the frame's area:
        // Form_Activate runs only when the activated sub-window holds this window.
        connect(shared_.frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            if (sub && sub->widget() == this)
                Form_Activate();
        });
    }
    // Form_Load runs last, after the controls and signals are ready.
    Form_Load();
}

void OrdwrightF::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    Toolbar1->setFixedHeight(Twips::toPixelsY(420));
    Toolbar1->setIconSize(QSize(22, 22));
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    struct Button {
        const char *key;
        const char *tip;
        const char *picture;
    };
    // An entry with a null key becomes a separator. The key is stored as the action's data, and
    // both Toolbar1_ButtonClick and toolbarButton look actions up by it.
    const Button buttons[] = {
        {"Tagloom1", "Tagloomer", "tool_tagloom.png"},
        {"Edit1", "HTML Editor", "tool_edit.png"},
        {"Calc1", "Calculator", "tool_calc.png"},
        {nullptr, nullptr, nullptr},
        {"Brows1", "View in Web Browser", "tool_browse.bmp"},
        {nullptr, nullptr, nullptr},
        {"Help1", "Ordwright Help", "tool_help.bmp"},
    };
    for (const Button &b : buttons) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        // Buttons show only an icon from the resource folder, with empty text, so the tooltip is
        // the only label.
        QAction *a = Toolbar1->addAction(QIcon(QStringLiteral(":/pictures/") + QLatin1String(b.picture)), QString());
        a->setData(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this, &OrdwrightF::Toolbar1_ButtonClick);
}

void OrdwrightF::connectControls()
{
    connect(defb, &QAction::triggered, this, &OrdwrightF::defb_Click);
    connect(ExitF, &QAction::triggered, this, &OrdwrightF::ExitF_Click);
    connect(Exit1b, &QAction::triggered, this, &OrdwrightF::Exit1b_Click);
    connect(Scrivlet1, &QAction::triggered, this, &OrdwrightF::Scrivlet1_Click);
    connect(calc1, &QAction::triggered, this, &OrdwrightF::calc1_Click);
    connect(About1, &QAction::triggered, this, &OrdwrightF::About1_Click);
    connect(Help2, &QAction::triggered, this, &OrdwrightF::Help2_Click);
    connect(Opt1, &QAction::triggered, this, &OrdwrightF::Opt1_Click);
    connect(Opt2, &QAction::triggered, this, &OrdwrightF::Opt2_Click);
    connect(Opt3, &QAction::triggered, this, &OrdwrightF::Opt3_Click);
    connect(Opt4, &QAction::triggered, this, &OrdwrightF::Opt4_Click);
    connect(Opt5, &QAction::triggered, this, &OrdwrightF::Opt5_Click);

    connect(FormsCommand6, &QPushButton::clicked, this, &OrdwrightF::FormsCommand6_Click);
    connect(Command3, &QPushButton::clicked, this, &OrdwrightF::Command3_Click);
    connect(FormCommand3, &QPushButton::clicked, this, &OrdwrightF::FormCommand3_Click);
    connect(Command2, &QPushButton::clicked, this, &OrdwrightF::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &OrdwrightF::Command4_Click);
    connect(FormCommand1, &QPushButton::clicked, this, &OrdwrightF::FormCommand1_Click);
    connect(FormCommand2, &QPushButton::clicked, this, &OrdwrightF::FormCommand2_Click);
    connect(FormCommand5, &QPushButton::clicked, this, &OrdwrightF::FormCommand5_Click);
    connect(FormCommand7, &QPushButton::clicked, this, &OrdwrightF::FormCommand7_Click);
    connect(Command1, &QPushButton::clicked, this, &OrdwrightF::Command1_Click);
    connect(Logofind5, &QPushButton::clicked, this, &OrdwrightF::Logofind5_Click);

    // A tick or a selection set by a command runs the handler as a click does.
    connect(FormsCcards, &QCheckBox::toggled, this, &OrdwrightF::FormsCcards_Click);
    connect(FormPricing, &QCheckBox::toggled, this, &OrdwrightF::FormPricing_Click);
    connect(FormHeadLogo, &QCheckBox::toggled, this, &OrdwrightF::FormHeadLogo_Click);
    // toggled fires for the button being switched off as well, so each handler runs only for the
    // one that turns on.
    const auto onSelect = [this](QRadioButton *option, void (OrdwrightF::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(FormOption4, &OrdwrightF::FormOption4_Click);
    onSelect(FormOption5, &OrdwrightF::FormOption5_Click);
    onSelect(FormOption6, &OrdwrightF::FormOption6_Click);
    onSelect(FormOption7, &OrdwrightF::FormOption7_Click);
    // Selecting either email option selects the matching thanks option through FormOption1_Click.
    for (int i = 0; i < 2; ++i) {
        connect(FormOption1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                FormOption1_Click(i);
        });
    }
    // Typing into the method box leaves no item selected, as the page reads only the selection.
    connect(Post->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
        // With no item selected there is nothing to undo, and typing goes on as usual.
        if (Post->currentIndex() < 0)
            return;
        // The cursor position is kept so that the user's caret does not jump when the text is put
        // back.
        const int cursor = Post->lineEdit()->cursorPosition();
        Post->setCurrentIndex(-1); // empties the edit field
        Post->setEditText(typed);
        Post->lineEdit()->setCursorPosition(cursor);
    });
    // The two lists hold hidden-field names and values row by row, and these handlers keep their
    // current rows the same.
    connect(FormList1, &QListWidget::currentRowChanged, this, &OrdwrightF::FormList1_Click);
    connect(FormList2, &QListWidget::currentRowChanged, this, &OrdwrightF::FormList2_Click);
}

QString OrdwrightF::text(QPlainTextEdit *box) const
{
    return boxes_.value(box)->text();
}

void OrdwrightF::setText(QPlainTextEdit *box, const QString &text)
{
    boxes_.value(box)->setText(text);
}

QAction *OrdwrightF::toolbarButton(const QString &key) const
{
    // Gives back the first action whose stored key matches, or null when none does; separators
    // carry no key.
    for (QAction *a : Toolbar1->actions()) {
        if (a->data().toString() == key)
            return a;
    }
    return nullptr;
}

// ---- Load, activate, unload, paint

void OrdwrightF::Form_Load()
{
    // The caption shows the project folder after the fixed prefix, as SetProjectFolder also does
    // when the folder changes.
    setFrameCaption(QLatin1String(CaptionPrefix) + Platform::currentFolder());
    shared_.ToWindow = WinDesigner;
}

void OrdwrightF::Form_Activate()
{
    // A repaint makes the event filter tile the background again.
    centralWidget()->update();
}

void OrdwrightF::Form_Unload()
{
}

void OrdwrightF::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

bool OrdwrightF::eventFilter(QObject *watched, QEvent *event)
{
    // Each paint of the central widget is tiled first, then handed on to the base class filter
    // instead of being consumed here.
    if (watched == centralWidget() && event->type() == QEvent::Paint)
        TileBackground(centralWidget(), TileBoxes::Standard);
    return QMainWindow::eventFilter(watched, event);
}

void OrdwrightF::setFrameCaption(const QString &caption)
{
    // Without a frame the caption is dropped.
    if (shared_.frame)
        shared_.frame->setWindowTitle(caption);
}

void OrdwrightF::showProblem(const QString &text)
{
    shared_.dialogs->messageBox(this, text, 48, QStringLiteral("Quillmarks Bindery"));
}

// ---- Toolbar and menus

void OrdwrightF::switchTo(qint16 code)
{
    // The target is recorded in shared_.ToWindow before the switcher runs, so the switcher reads
    // it. With no switcher only the code is set.
    shared_.ToWindow = code;
    if (shared_.switcher)
        shared_.switcher->SwitchWindow();
}

void OrdwrightF::Toolbar1_ButtonClick(QAction *button)
{
    // FromWindow is set before any branch, so each target window can tell that the request came
    // from the designer.
    shared_.FromWindow = WinDesigner;
    const QString key = button->data().toString();
    if (key == QLatin1String("Tagloom1"))
        switchTo(WinTagloomer);
    if (key == QLatin1String("Edit1"))
        switchTo(WinEditor);
    if (key == QLatin1String("Calc1"))
        switchTo(WinCalculator);
    // The browse button does exactly what the preview button does.
    if (key == QLatin1String("Brows1"))
        Command2_Click();
    if (key == QLatin1String("Help1"))
        ShowHelp(shared_);
}

void OrdwrightF::defb_Click()
{
    shared_.FromWindow = WinDesigner;
    switchTo(WinBrowserSet);
}

void OrdwrightF::Exit1b_Click()
{
    shared_.FromWindow = WinDesigner;
    switchTo(WinTagloomer);
}

void OrdwrightF::Scrivlet1_Click()
{
    shared_.FromWindow = WinDesigner;
    switchTo(WinEditor);
}

void OrdwrightF::calc1_Click()
{
    switchTo(WinCalculator);
}

void OrdwrightF::About1_Click()
{
    shared_.FromWindow = WinDesigner;
    switchTo(WinAbout);
}

void OrdwrightF::Help2_Click()
{
    ShowHelp(shared_);
}

void OrdwrightF::ExitF_Click()
{
    // The editor goes first: a Cancel at its save question keeps the program running.
    if (shared_.switcher) {
        // unload returning false means the editor refused to close, and the designer then stays
        // open.
        if (!shared_.switcher->unload(WinEditor))
            return;
        hide();
        // The designer is hidden before it is unloaded, so it does not stay on screen while the
        // unload goes on.
        shared_.switcher->unload(WinDesigner);
    }
    if (shared_.EndProgram)
        shared_.EndProgram();
}

// The five options pick the tabs 0 to 4 in order.
void OrdwrightF::Opt1_Click() { FormSSTab1->setCurrentIndex(0); }
void OrdwrightF::Opt2_Click() { FormSSTab1->setCurrentIndex(1); }
void OrdwrightF::Opt3_Click() { FormSSTab1->setCurrentIndex(2); }
void OrdwrightF::Opt4_Click() { FormSSTab1->setCurrentIndex(3); }
void OrdwrightF::Opt5_Click() { FormSSTab1->setCurrentIndex(4); }

// ---- Project folder

void OrdwrightF::FormsCommand6_Click()
{
    SetProjectFolder();
}

void OrdwrightF::SetProjectFolder()
{
    // An empty result means the user cancelled, and nothing changes.
    const QString folder = PickFolder(*shared_.dialogs, this, QStringLiteral("Set the Project Folder..."));
    if (folder.isEmpty())
        return;
    // The drive is made current first, so that the folder change that follows acts on that drive.
    Platform::setCurrentDrive(Platform::driveOf(folder));
    // On failure the drive, folder and caption views are not refreshed, so they keep showing the
    // old state.
    if (!Platform::setCurrentFolder(folder)) {
        showProblem(tr("The folder %1 cannot be made the project folder.").arg(folder));
        return;
    }
    FormDrive1->refresh();
    FormDir1->refresh();
    setFrameCaption(QLatin1String(CaptionPrefix) + folder);
}

// ---- Saving and previewing

void OrdwrightF::Command3_Click()
{
    // A page needs a form name, a recipient and a subject, and an action other than the bare
    // "/cgi-bin/" default after trimBlanks. Any miss shows shared message 5 and opens no dialog.
    if (WebFormName->text().isEmpty() || RecipientAdd->text().isEmpty() || FormSubject->text().isEmpty()
        || trimBlanks(FormAction->text()) == QLatin1String("/cgi-bin/")) {
        shared_.MessageNo = 5;
        ShowMessage(shared_);
        return;
    }
    FileRequest request;
    request.title = QStringLiteral("Save File...");
    request.filter = QStringLiteral("Web Files (*.htm;*.html)|*.htm;*.html|");
    request.confirmOverwrite = false; // saving again over the same page is the usual round
    request.defaultExt = QStringLiteral("htm"); // a browser shows a page without one as plain text
    // A page already named in FormText8 seeds the dialog, and otherwise the name from the last
    // successful save does.
    if (!FormText8->text().isEmpty())
        dialog2FileName_ = FormText8->text();
    request.fileName = dialog2FileName_;
    const QString chosen = QDir::toNativeSeparators(shared_.dialogs->saveFile(this, request));
    // A cancel forgets both names, so the next save starts with an empty file name.
    if (chosen.isEmpty()) {
        dialog2FileName_.clear();
        FormText8->clear();
    } else {
        // The save dialog leaves the page's folder current.
        Platform::setCurrentFolder(QFileInfo(chosen).absolutePath());
        // The folder is made current first because writePage builds the logo's destination from
        // the current folder. For example, saving C:\site\order.htm with the logo name logo.gif
        // puts the copy at C:\site\logo.gif.
        if (writePage(chosen))
            dialog2FileName_ = chosen;
    }
    // The file list is refreshed in every case, so a newly written page shows up.
    FormFile1->refresh();
}

bool OrdwrightF::FormCommand3_Click()
{
    // Writes again to the name in FormText8 without a dialog and without Command3_Click's field
    // checks.
    return writePage(FormText8->text());
}

bool OrdwrightF::writePage(const QString &file)
{
    // MakeFormPage writes to shared_.FormFileName, so the target goes there first, and the old
    // value is kept so a failed write can put it back.
    const QString previousFile = shared_.FormFileName;
    shared_.FormFileName = file;
    // The logo's destination folder is taken before MakeFormPage runs, from whatever folder is
    // current, with a separator added when missing.
    QString target = Platform::currentFolder();
    if (!target.endsWith(Platform::separator()))
        target += Platform::separator();
    // The meta boxes are cleaned in place before gathering, so the page and the boxes hold the
    // same cleaned text.
    for (QPlainTextEdit *box : {FormPageTitle, FormPageDesc, FormKeywords})
        setText(box, CleanMetaText(text(box)));

    QString error;
    if (!MakeFormPage(&error)) {
        // Put back before the message, so that nothing ever shows a page that is not there.
        shared_.FormFileName = previousFile;
        showProblem(tr("The page %1 could not be written: %2").arg(file, error));
        return false; // no page, so no logo beside it
    }
    // FormText8 names the page only after a successful write, and Command2_Click previews that
    // name.
    FormText8->setText(file);

    // The logo is copied only when the save-logo box is visible and ticked and both a source and a
    // logo file name exist. Every early return still reports success because the page itself was
    // written.
    if (FormSaveLogo->isHidden() || !FormSaveLogo->isChecked())
        return true;
    const QString source = FormText14->text();
    if (source.isEmpty() || shared_.LogoFileName.isEmpty())
        return true;
    const QString destination = target + shared_.LogoFileName;
    const PageFile::LogoCopy copied = whileBusy([&] { return PageFile::copyLogo(source, destination, &error); });
    // A copy failure is reported but does not fail the save. Any other copy result passes
    // silently.
    if (copied == PageFile::LogoCopy::Failed)
        showProblem(tr("The page was saved, but the logo %1 could not be copied to %2: %3")
                        .arg(source, destination, error));
    return true;
}

bool OrdwrightF::MakeFormPage(QString *error)
{
    OrderFormSettings settings = gatherSettings();
    OrderPage::fillPageDefaults(settings);
    // The defaults are written back to the boxes only when they differ, so an empty title box
    // shows "Form Page" after saving, which matches the page.
    if (text(FormPageTitle) != settings.pageTitle)
        setText(FormPageTitle, settings.pageTitle);
    if (text(FormPageDesc) != settings.pageDesc)
        setText(FormPageDesc, settings.pageDesc);
    // The write runs inside whileBusy, and an error text from WholeFile::write goes back through
    // error to writePage's message.
    return whileBusy(
        [&] { return WholeFile::write(shared_.FormFileName, OrderPage::bytes(OrderPage::lines(settings)), error); });
}

OrderFormSettings OrdwrightF::gatherSettings() const
{
    OrderFormSettings s;
    s.pageTitle = text(FormPageTitle);
    s.pageDesc = text(FormPageDesc);
    s.keywords = text(FormKeywords);
    s.headLogo = FormHeadLogo->isChecked();
    s.saveLogoWithForm = !FormSaveLogo->isHidden() && FormSaveLogo->isChecked();
    s.logoPath = FormText14->text();
    s.logoFileName = shared_.LogoFileName;
    s.headerText = text(FormText9);
    s.subHeaderText = text(FormText10);
    s.descriptiveText = text(FormText11);
    s.pricing = FormPricing->isChecked();
    s.pricingText = text(FormText13);
    // When none of the first three currency options is ticked, the page uses the other-currency
    // text.
    if (FormOption4->isChecked())
        s.currency = OrderFormSettings::Currency::US;
    else if (FormOption5->isChecked())
        s.currency = OrderFormSettings::Currency::AUS;
    else if (FormOption6->isChecked())
        s.currency = OrderFormSettings::Currency::UK;
    else
        s.currency = OrderFormSettings::Currency::Other;
    s.otherCurrency = FormText16->text();
    s.price = FormText12->text();

    QStringList items;
    // Only the list's items and the selected index reach methodOf. Text typed into the box is
    // never used, and with no selection the page gets "Post".
    for (int i = 0; i < Post->count(); ++i)
        items << Post->itemText(i);
    s.method = OrderPage::methodOf(items, Post->currentIndex());
    s.action = FormAction->text();
    s.formName = WebFormName->text();
    s.subject = FormSubject->text();
    s.recipient = RecipientAdd->text();
    s.redirect = FormRedirect->text();
    s.emailOption = FormOption1[1]->isChecked();
    s.thanksOption = FormOption2[1]->isChecked();

    // Rows are paired by index. A missing value row gives an empty value, although
    // FormCommand1_Click always adds a name and a value together.
    for (int i = 0; i < FormList1->count(); ++i)
        s.hiddenFields.append({FormList1->item(i)->text(),
                               FormList2->item(i) ? FormList2->item(i)->text() : QString()});

    s.nameEmail = NameEmailAdd->isChecked();
    s.streetAddress = StreetAdd->isChecked();
    s.teleFax = TeleFax->isChecked();
    s.postalAddress = PostalAdd->isChecked();
    s.creditCards = FormsCcards->isChecked();
    s.deliveryAddress = DeliveryAdd->isChecked();
    s.comments = FormComments->isChecked();
    s.resetButton = FormReset->isChecked();
    s.amex = FormsAmex->isChecked();
    s.bankcard = FormsBcard->isChecked();
    s.masterCard = FormsMcard->isChecked();
    s.visa = FormsVisa->isChecked();
    s.submitCaption = ButtonText7->text();
    return s;
}

void OrdwrightF::Command2_Click()
{
    // With no page named there is nothing to preview, and shared message 4 is shown instead.
    if (FormText8->text().isEmpty()) {
        shared_.MessageNo = 4;
        FormMessage(shared_);
        return;
    }
    shared_.WorkFolder = Platform::currentFolder();
    // The current folder and the argument built from FormText8 are stored for RunBrowser to use.
    shared_.BrowseFile = PageFile::browserArgument(FormText8->text());
    // With no default browser set, the user is sent to the browser settings, with the program
    // folder as the work folder.
    if (shared_.DefaultBrowser.isEmpty()) {
        shared_.WorkFolder = Platform::programFolder();
        shared_.FromWindow = WinBrowserSet;
        switchTo(WinBrowserSet);
        return;
    }
    RunBrowser(shared_);
}

// ---- Hidden fields

void OrdwrightF::FormCommand1_Click()
{
    // Both parts are required, so the two lists always grow together and stay row-aligned.
    if (HiddenName->text().isEmpty() || HiddenValue->text().isEmpty())
        return;
    FormList1->addItem(HiddenName->text());
    FormList2->addItem(HiddenValue->text());
    HiddenName->clear();
    HiddenValue->clear();
}

void OrdwrightF::FormCommand2_Click()
{
    const int row = FormList1->currentRow();
    // A row that is current but not selected is not removed, so only a visible selection can be
    // deleted.
    if (row < 0 || !FormList1->item(row)->isSelected())
        return;
    // Signals are blocked while rows go, because removing a row from FormList1 moves its current
    // row. The sync handlers would then move FormList2 before its own row was taken out.
    const QSignalBlocker b1(FormList1);
    const QSignalBlocker b2(FormList2);
    delete FormList1->takeItem(row);
    delete FormList2->takeItem(row);
    // Afterwards neither list has a current row or a selection, so a second press removes nothing.
    for (QListWidget *list : {FormList1, FormList2}) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

void OrdwrightF::FormList1_Click()
{
    const int row = FormList1->currentRow();
    // Each handler sets the other list's row only when it differs. The setCurrentRow call fires
    // the other handler, which then finds the rows equal and stops, so the two never loop.
    if (FormList2->currentRow() != row)
        FormList2->setCurrentRow(row);
}

void OrdwrightF::FormList2_Click()
{
    const int row = FormList2->currentRow();
    if (FormList1->currentRow() != row)
        FormList1->setCurrentRow(row);
}

// ---- Standard fields and cards

QList<QCheckBox *> OrdwrightF::standardBoxes() const
{
    // These are the twelve boxes that FormCommand5_Click, FormCommand7_Click and Command1_Click
    // set together.
    return {NameEmailAdd, StreetAdd, PostalAdd, FormsCcards, DeliveryAdd, FormReset,
            FormComments, TeleFax, FormsVisa, FormsAmex, FormsBcard, FormsMcard};
}

void OrdwrightF::FormCommand5_Click()
{
    // Ticking FormsCcards here fires its toggled handler, so the card panel is shown as well.
    for (QCheckBox *box : standardBoxes())
        box->setChecked(true);
}

void OrdwrightF::FormCommand7_Click()
{
    for (QCheckBox *box : standardBoxes())
        box->setChecked(false);
}

void OrdwrightF::Command1_Click()
{
    FormCommand7_Click();
    // Leaves only name and email, reset and comments ticked, the same three that OrderFormSettings
    // ticks by default.
    NameEmailAdd->setChecked(true);
    FormReset->setChecked(true);
    FormComments->setChecked(true);
}

void OrdwrightF::FormsCcards_Click()
{
    const bool on = FormsCcards->isChecked();
    // The card pictures and the card frame are visible exactly while credit cards are ticked.
    Picture24->setVisible(on);
    FormFrame4->setVisible(on);
}

// ---- Pricing

void OrdwrightF::FormPricing_Click()
{
    if (!FormPricing->isChecked()) {
        // Turning pricing off hides all eight pricing widgets, including both the UK label and the
        // other-currency box.
        for (QWidget *w : std::initializer_list<QWidget *>{Frame3, FormText12, FormLabel15, FormLabel16, FormLabel11,
                                                           FormText13, FormText16, FormsPicture21})
            w->hide();
        return;
    }
    // Turning pricing on shows only the widgets for the US choice. The UK label and the
    // other-currency box are left to the option handlers.
    for (QWidget *w : std::initializer_list<QWidget *>{FormsPicture21, Frame3, FormText12, FormLabel15, FormLabel11,
                                                       FormText13})
        w->show();
    // Pricing always starts on US dollars. If FormOption4 was already ticked no toggle fires, and
    // FormLabel15 keeps its last text, already shown by the loop above.
    FormOption4->setChecked(true);
}

void OrdwrightF::FormOption4_Click()
{
    // Each currency option shows one of three things and hides the other two: the symbol label
    // with US$ or A$, the UK label, or the other-currency box.
    FormLabel15->setText(QStringLiteral("US$"));
    FormLabel15->show();
    FormLabel16->hide();
    FormText16->hide();
}

void OrdwrightF::FormOption5_Click()
{
    FormLabel15->setText(QStringLiteral("  A$"));
    FormLabel15->show();
    FormLabel16->hide();
    FormText16->hide();
}

void OrdwrightF::FormOption6_Click()
{
    FormLabel15->hide();
    FormLabel16->show();
    FormText16->hide();
}

void OrdwrightF::FormOption7_Click()
{
    FormLabel15->hide();
    FormLabel16->hide();
    FormText16->show();
}

void OrdwrightF::FormOption1_Click(int index)
{
    // Keeps the two radio groups in step: the second email option selects the second thanks
    // option, and the first selects the first.
    FormOption2[index == 1 ? 1 : 0]->setChecked(true);
}

// ---- Header logo

void OrdwrightF::Logofind5_Click()
{
    // The current folder is recorded before the dialog. It serves as the base for the relative
    // path and is made current again at the end, whatever folder the dialog visits.
    shared_.BasePath = Platform::currentFolder();
    FileRequest request;
    request.title = QStringLiteral("Browse for Logo source...");
    request.filter = QStringLiteral("Image Files (*.gif;*.jpg)|*.gif;*.jpg|");
    const QString chosen = QDir::toNativeSeparators(shared_.dialogs->openFile(this, request));
    FormText14->setText(chosen);
    // A cancel removes the logo entirely. Unticking the head-logo box here runs
    // FormHeadLogo_Click, which finds the path empty and leaves it unticked.
    if (chosen.isEmpty()) {
        FormSaveLogo->hide();
        FormHeadLogo->setChecked(false);
        FormText14->clear();
        FormsPicture20->hide();
        return;
    }
    // FormText14 already holds the path when the head-logo box is ticked, so FormHeadLogo_Click,
    // which unticks it when the path is empty, keeps it ticked.
    FormSaveLogo->show();
    FormSaveLogo->setChecked(true);
    FormHeadLogo->setChecked(true);
    FormsPicture20->show();
    // BasePath gets a trailing separator before ComputeRelPath uses it together with TargetPath.
    if (!shared_.BasePath.endsWith(Platform::separator()))
        shared_.BasePath += Platform::separator();
    shared_.TargetPath = chosen;
    QStringList workList;
    ComputeRelPath(shared_, workList);
    List1->clear();
    List1->addItems(workList);
    // GetLogoName is given shared_.RelPath, and the box then shows that relative form instead of
    // the full path. writePage later copies from that text.
    GetLogoName(shared_, shared_.RelPath);
    FormText14->setText(shared_.RelPath);
    Platform::setCurrentDrive(Platform::driveOf(shared_.BasePath));
    Platform::setCurrentFolder(shared_.BasePath);
}

void OrdwrightF::FormHeadLogo_Click()
{
    // The box cannot be ticked while no logo path is set: the handler unticks it again at once.
    if (FormText14->text().isEmpty()) {
        FormHeadLogo->setChecked(false);
        return;
    }
    // Unticking drops the logo completely: its path, the preview picture and the save-logo option.
    if (!FormHeadLogo->isChecked()) {
        FormsPicture20->hide();
        FormText14->clear();
        FormSaveLogo->setChecked(false);
        FormSaveLogo->hide();
    }
}

// ---- Reset

void OrdwrightF::Command4_Click()
{
    FormText8->clear();
    // FormCommand7_Click and Command1_Click leave the standard boxes at their three defaults.
    FormCommand7_Click();
    Command1_Click();
    for (QLineEdit *box : {FormText12, FormText14, FormText16})
        box->clear();
    for (QPlainTextEdit *box : {FormText9, FormText10, FormText11, FormText13})
        setText(box, QString());
    // Turning pricing off fires its handler, which hides the pricing widgets when pricing was on.
    FormPricing->setChecked(false);
    // FormOption4 is ticked before FormLabel15 is hidden below, because FormOption4_Click shows
    // that label.
    FormOption4->setChecked(true);
    FormSaveLogo->setChecked(false);
    FormSaveLogo->hide();
    FormHeadLogo->setChecked(false);
    FormList1->clear();
    FormList2->clear();
    FormRedirect->setText(QStringLiteral("http://"));
    FormSubject->clear();
    RecipientAdd->clear();
    WebFormName->clear();
    FormAction->setText(QStringLiteral("/cgi-bin/"));
    Post->setCurrentIndex(1);
    // Ticking the first email option fires FormOption1_Click, which ticks the first thanks option
    // too; the next line covers the case where no toggle fires.
    FormOption1[0]->setChecked(true);
    FormOption2[0]->setChecked(true);
    FormLabel15->setText(QStringLiteral("US$"));
    FormLabel15->hide();
    FormLabel16->hide();
}

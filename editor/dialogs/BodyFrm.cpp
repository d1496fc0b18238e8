/*
 * Builds the page head/body dialog and turns its fields into HTML for the editor. The constructor
 * styles the buttons and wires each one to a slot. The browse buttons change the current folder
 * and fill a relative background path. The colour buttons fill hex fields through the shared
 * ColorHex and PadHex. ok_Click cleans the title, description and keywords, builds the head with
 * DialogRules, then either replaces the document with a template page or wraps the selection.
 * NewPageMode is cleared on cancel, after a completed OK and whenever the dialog reports finished.
 */
#include "BodyFrm.h"
#include "ui_BodyFrm.h"

#include "ColorText.h"
#include "DialogRules.h"
#include "Dialogs.h"
#include "DocumentTarget.h"
#include "EditMsg.h"
#include "FolderChooser.h"
#include "MdiFrame.h"
#include "MetaText.h"
#include "Platform.h"
#include "RelPath.h"
#include "Shared.h"
#include "TextBox.h"
#include "TiledDialog.h"

#include <QDir>
#include <QPixmap>

BodyFrm::BodyFrm(Shared &shared, QWidget *parent)
    : EditorDialog(shared, TileBoxes::Small, parent)
    , ui(std::make_unique<Ui::BodyFrm>())
{
    // The boxes show the window's font. Set before the controls are built: panels with a style
    // sheet of their own do not pass a later change of font on to what they hold.
    setFont(TiledDialog::formFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui->setupUi(this);
    description_ = new TextBox(ui->Text9);
    keywords_ = new TextBox(ui->Text10);
    setControlBox(true);
    setIcon(QString());
    const QString small = QStringLiteral("bold 8.25pt \"MS Sans Serif\", \"Liberation Sans\"");
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui->Command1), static_cast<QAbstractButton *>(ui->Command2)})
        setFace(b, QStringLiteral(":/pictures/body_browse.jpg"), small);
    for (QAbstractButton *b : {ui->Command3, ui->Command4, ui->Command5, ui->Command6, ui->Command7})
        setFace(b, QStringLiteral(":/pictures/body_color.jpg"), small);
    setFace(ui->ok, QStringLiteral(":/pictures/body_button.gif"), small);
    setFace(ui->cancel, QStringLiteral(":/pictures/body_button.gif"), QStringLiteral("bold 9.75pt \"MS Sans Serif\", \"Liberation Sans\""));
    ui->Image5->setPixmap(QPixmap(QStringLiteral(":/pictures/body_panel.jpg")));
    ui->Picture1->setPixmap(tilePicture());
    finishLayout(false);

    connect(ui->Command2, &QPushButton::clicked, this, &BodyFrm::Command2_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &BodyFrm::Command1_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &BodyFrm::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &BodyFrm::Command4_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &BodyFrm::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &BodyFrm::Command6_Click);
    connect(ui->Command7, &QPushButton::clicked, this, &BodyFrm::Command7_Click);
    connect(ui->ok, &QPushButton::clicked, this, &BodyFrm::ok_Click);
    connect(ui->cancel, &QPushButton::clicked, this, &BodyFrm::cancel_Click);
    // Form_Unload clears NewPageMode whenever the dialog finishes, however it was closed.
    connect(this, &QDialog::finished, this, &BodyFrm::Form_Unload);
    // Runs after the wiring, so the title field has focus when the dialog opens.
    Form_Load();
}

BodyFrm::~BodyFrm() = default;

void BodyFrm::Form_Load()
{
    ui->Text2->setFocus();
}

void BodyFrm::Form_Unload()
{
    shared_.NewPageMode = false;
}

void BodyFrm::Command2_Click()
{
    // The folder that is current before browsing is kept in ProjFolder, so a failed switch below
    // can restore it.
    shared_.ProjFolder = Platform::currentFolder();
    const QString folder = PickFolder(*shared_.dialogs, this, QStringLiteral("Browse for Destination..."));
    if (folder.isEmpty())
        return;
    // Both the drive and the folder must change for the choice to count. Otherwise message 26 is
    // shown, the old drive and folder come back, and the field reads Error.
    if (Platform::setCurrentDrive(Platform::driveOf(folder)) && Platform::setCurrentFolder(folder)) {
        ui->Text3->setText(folder);
        return;
    }
    shared_.EditMsgNo = 26;
    EditMsg(shared_);
    Platform::setCurrentDrive(Platform::driveOf(shared_.ProjFolder));
    Platform::setCurrentFolder(shared_.ProjFolder);
    ui->Text3->setText(QStringLiteral("Error"));
}

bool BodyFrm::baseFolderMissing()
{
    if (!ui->Text3->text().isEmpty())
        return false;
    shared_.EditMsgNo = 22;
    EditMsg(shared_);
    ui->Text3->setFocus();
    return true;
}

void BodyFrm::Command1_Click()
{
    if (baseFolderMissing())
        return;
    FileRequest request;
    request.startFolder = Platform::currentFolder();
    request.filter = QStringLiteral("Graphic Files (*.gif;jpg)|*.gif;*.jpg");
    // The base is the current folder, which a base-folder browse has made the chosen one.
    shared_.BasePath = DialogRules::withSeparator(Platform::currentFolder(), Platform::separator());
    const QString chosen = shared_.dialogs->openFile(this, request);
    // A cancelled file dialog leaves TargetPath empty rather than holding an earlier choice.
    shared_.TargetPath = chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
    // The base folder is made current before ComputeRelPath runs. Drive and folder are set again
    // afterwards, so the process ends in the base folder whatever the file dialog changed.
    Platform::setCurrentFolder(shared_.BasePath);
    QStringList workList;
    ui->Text1->setText(ComputeRelPath(shared_, workList));
    Platform::setCurrentDrive(Platform::driveOf(shared_.BasePath));
    Platform::setCurrentFolder(shared_.BasePath);
}

void BodyFrm::chooseColor(QLineEdit *field)
{
    const std::optional<QColor> chosen = shared_.dialogs->pickColor(this, dialogColor_);
    // A cancelled colour dialog leaves the field as it was.
    if (!chosen)
        return;
    dialogColor_ = *chosen;
    // colorValueHex turns the colour into hex text, and PadHex then adjusts the shared ColorHex in
    // place before it is copied to the field.
    shared_.ColorHex = colorValueHex(*chosen);
    PadHex(shared_);
    field->setText(shared_.ColorHex);
}

void BodyFrm::Command3_Click() { chooseColor(ui->Text4); }
void BodyFrm::Command4_Click() { chooseColor(ui->Text5); }
void BodyFrm::Command5_Click() { chooseColor(ui->Text6); }
void BodyFrm::Command6_Click() { chooseColor(ui->Text7); }
void BodyFrm::Command7_Click() { chooseColor(ui->Text8); }

void BodyFrm::BodyTestitSpace() { workText_ = testitSpace(workText_); }
void BodyFrm::BodyTestitComma() { workText_ = testitComma(workText_); }

// Passes the text through workText_, the member both helpers edit, with the space clean-up first
// and the comma clean-up second.
QString BodyFrm::cleaned(const QString &text)
{
    workText_ = text;
    BodyTestitSpace();
    BodyTestitComma();
    return workText_;
}

void BodyFrm::ok_Click()
{
    if (baseFolderMissing())
        return;
    // The base folder becomes current on its own drive; the current drive stays.
    if (!Platform::setCurrentFolder(ui->Text3->text())) {
        shared_.EditMsgNo = 23;
        EditMsg(shared_);
        return;
    }
    if (shared_.frame)
        shared_.frame->setWindowTitle(QStringLiteral("Quillmarks Bindery - Scrivlet - path = ") + ui->Text3->text());
    DocumentTarget *target = editor();
    // With no editor the head is still built but nowhere receives it; the dialog still closes.
    if (target)
        target->showDocument();

    // Each cleaned text is written back, so the fields show what goes into the head.
    ui->Text2->setText(cleaned(ui->Text2->text()));
    description_->setText(cleaned(description_->text()));
    keywords_->setText(cleaned(keywords_->text()));

    PageHeadFields fields;
    fields.title = ui->Text2->text();
    fields.description = description_->text();
    fields.keywords = keywords_->text();
    fields.bgColor = ui->Text4->text();
    fields.bgImage = ui->Text1->text();
    fields.textColor = ui->Text5->text();
    fields.linkColor = ui->Text6->text();
    fields.vlinkColor = ui->Text7->text();
    fields.alinkColor = ui->Text8->text();
    // pageHead puts placeholder text into an empty description or keywords field, and copying them
    // back shows those placeholders in the boxes.
    const QString head = DialogRules::pageHead(fields);
    description_->setText(fields.description);
    keywords_->setText(fields.keywords);

    if (target) {
        TextBox *text = target->documentText();
        // In NewPageMode the whole document becomes a template page. Otherwise the head and the
        // body tag replace the selection, which follows them.
        if (shared_.NewPageMode)
            target->replaceWithNewPage(DialogRules::templatePage(head));
        else
            text->replaceSelection(DialogRules::headBody(head, text->selText()));
    }
    shared_.NewPageMode = false;
    unloadToEditor();
}

void BodyFrm::cancel_Click()
{
    shared_.NewPageMode = false;
    unloadToEditor();
}

/*
 * The mail-link dialog. On OK, a non-empty address is stored in the shared LogoFileName and turned
 * into a mailto link, with the editor's current selection as the link text; the link then replaces
 * that selection. Both buttons then close the dialog and hand the focus back to the document.
 */
#include "EmailAdd1.h"
#include "ui_EmailAdd1.h"

#include "DialogRules.h"
#include "DocumentTarget.h"
#include "Shared.h"
#include "TextBox.h"

#include <QPixmap>

EmailAdd1::EmailAdd1(Shared &shared, QWidget *parent)
    : EditorDialog(shared, TileBoxes::Small, parent)
    , ui(std::make_unique<Ui::EmailAdd1>())
{
    ui->setupUi(this);
    setControlBox(false);
    setIcon(QStringLiteral(":/pictures/mail_icon.png"));
    setStyleSheet(QStringLiteral("EmailAdd1 { background-color: #C0C0C0; }"));
    setFace(ui->Command1, QStringLiteral(":/pictures/button_face.gif"), QStringLiteral("bold 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    setFace(ui->Command2, QStringLiteral(":/pictures/button_face.gif"),
            QStringLiteral("bold italic 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    ui->Image5->setPixmap(QPixmap(QStringLiteral(":/pictures/mail_banner.bmp")));
    ui->Picture1->setPixmap(tilePicture());
    finishLayout(false);

    connect(ui->Command1, &QPushButton::clicked, this, &EmailAdd1::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &EmailAdd1::Command2_Click);
    // Form_Load runs last, once the form is built and the buttons are connected, and puts the
    // focus on OK.
    Form_Load();
}

EmailAdd1::~EmailAdd1() = default;

void EmailAdd1::Form_Load()
{
    ui->Command1->setFocus();
    update();
}

void EmailAdd1::Command1_Click()
{
    // The address is used as typed: blanks, quotes and all.
    const QString address = ui->Text1->text();
    // An empty address inserts nothing and leaves LogoFileName as it was.
    if (!address.isEmpty()) {
        shared_.LogoFileName = address;
        if (DocumentTarget *target = editor()) {
            TextBox *text = target->documentText();
            const QString link = DialogRules::mailLink(shared_.LogoFileName, text->selText());
            // The snapshot comes before the replacement, so undo brings back the text with its
            // selection.
            target->takeUndoSnapshot();
            text->replaceSelection(link);
        }
    }
    unloadToEditor();
}

void EmailAdd1::Command2_Click()
{
    unloadToEditor();
}

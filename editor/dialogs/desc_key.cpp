/*
 * The description/keywords dialog. Form_Load titles the frame and window from the shared MetaKind,
 * and shows the three labels only for keywords. On OK, Text1 is cleaned through its TextBox
 * wrapper, first by testitSpace and then by testitComma. The result is wrapped in a meta tag named
 * by MetaKind, which replaces the editor's selection after an undo snapshot. Both buttons close
 * the dialog and return the focus to the document.
 */
#include "desc_key.h"
#include "ui_desc_key.h"

#include "DialogRules.h"
#include "DocumentTarget.h"
#include "MetaText.h"
#include "Shared.h"
#include "TextBox.h"

#include <QPixmap>

desc_key::desc_key(Shared &shared, QWidget *parent)
    : EditorDialog(shared, TileBoxes::Small, parent)
    , ui(std::make_unique<Ui::desc_key>())
{
    ui->setupUi(this);
    // Every read and write of Text1 goes through text_, so the clean-up and the tag see its CR LF
    // line breaks.
    text_ = new TextBox(ui->Text1);
    setControlBox(true);
    setIcon(QString());
    setFace(ui->Command1, QStringLiteral(":/pictures/button_face.gif"), QStringLiteral("bold 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    setFace(ui->Command2, QStringLiteral(":/pictures/button_face.gif"),
            QStringLiteral("bold italic 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    ui->Image5->setPixmap(QPixmap(QStringLiteral(":/pictures/meta_banner.bmp")));
    ui->Picture1->setPixmap(tilePicture());
    // Hidden by default; Form_Load shows them only in keyword mode.
    ui->Label1->hide();
    ui->Label2->hide();
    ui->Label3->hide();
    // Resizing only shows more or less of the background.
    finishLayout(true);

    connect(ui->Command1, &QPushButton::clicked, this, &desc_key::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &desc_key::Command2_Click);
    Form_Load();
}

desc_key::~desc_key() = default;

void desc_key::Form_Load()
{
    // A MetaKind that is neither value leaves the titles the form was built with.
    if (shared_.MetaKind == QLatin1String("description")) {
        ui->Frame1->setTitle(QStringLiteral("Enter Page Description"));
        setWindowTitle(QStringLiteral("Enter Page Description"));
    }
    if (shared_.MetaKind == QLatin1String("keyword")) {
        ui->Frame1->setTitle(QStringLiteral("Enter Keywords"));
        setWindowTitle(QStringLiteral("Enter Keywords"));
        ui->Label1->show();
        ui->Label2->show();
        ui->Label3->show();
    }
    // Cancel takes the focus, so Enter or Space on opening inserts nothing.
    ui->Command2->setFocus();
    update();
}

void desc_key::testitSpace() { text_->setText(::testitSpace(text_->text())); }
void desc_key::testitComma() { text_->setText(::testitComma(text_->text())); }

void desc_key::Command1_Click()
{
    // Blanks or line breaks alone count as text: the test comes before the clean-up.
    if (text_->length() > 0) {
        testitSpace();
        // The comma step works on the text the space step left behind.
        testitComma();
        const QString tag = DialogRules::metaTag(shared_.MetaKind, text_->text());
        if (DocumentTarget *target = editor()) {
            // The snapshot precedes the replacement, so undo restores the selection.
            target->takeUndoSnapshot();
            target->documentText()->replaceSelection(tag);
        }
    }
    unloadToEditor();
}

void desc_key::Command2_Click()
{
    unloadToEditor();
}

/*
 * The image dialog keeps three lists in step. A drive change moves the folder list to that drive.
 * A folder change makes that folder the process's current one and points the file list at it.
 * Selecting a file copies its name to Text1 and previews it. OK builds a target path from the
 * folder list and Text1, makes it relative to the shared BasePath and puts an img tag in place of
 * the editor's selection. Both buttons reset the current folder before closing, and OK writes
 * LogoFileName, TargetPath, RelPath and BasePath into the shared state.
 */
#include "OpenImage.h"
#include "ui_OpenImage.h"

#include "DialogRules.h"
#include "DocumentTarget.h"
#include "Platform.h"
#include "Shared.h"
#include "TextBox.h"
#include "WholeFile.h"

#include <QDir>
#include <QPixmap>

OpenImage::OpenImage(Shared &shared, QWidget *parent)
    : EditorDialog(shared, TileBoxes::Small, parent)
    , ui(std::make_unique<Ui::OpenImage>())
{
    ui->setupUi(this);
    setControlBox(false);
    setIcon(QStringLiteral(":/pictures/image_icon.png"));
    setFace(ui->Command1, QStringLiteral(":/pictures/image_button.jpg"), QStringLiteral("bold 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    setFace(ui->Command2, QStringLiteral(":/pictures/image_button.jpg"),
            QStringLiteral("bold italic 8.25pt \"MS Sans Serif\", \"Liberation Sans\""));
    ui->Picture3->setPixmap(QPixmap(QStringLiteral(":/pictures/image_name.jpg")));
    ui->Image5->setPixmap(QPixmap(QStringLiteral(":/pictures/image_strip.gif")));
    ui->Picture2->setPixmap(tilePicture());
    finishLayout(false);

    // The lists start on the current drive and folder.
    ui->Drive1->refresh();
    ui->Dir1->setPath(Platform::currentFolder());
    ui->File1->setPath(Platform::currentFolder());

    connect(ui->Drive1, &DriveListBox::Change, this, &OpenImage::Drive1_Change);
    connect(ui->Dir1, &DirListBox::Change, this, &OpenImage::Dir1_Change);
    connect(ui->File1, &QListWidget::itemSelectionChanged, this, &OpenImage::File1_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &OpenImage::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &OpenImage::Command2_Click);
    // Form_Load then moves the current folder to WorkFolder, while the folder and file lists keep
    // showing the folder read above.
    Form_Load();
}

OpenImage::~OpenImage() = default;

void OpenImage::Form_Load()
{
    Platform::setCurrentFolder(shared_.WorkFolder);
    ui->File1->setPattern(QString::fromLatin1(DialogRules::AllPictures));
    ui->Drive1->setFocus();
}

void OpenImage::Drive1_Change()
{
    ui->File1->setPattern(QString::fromLatin1(DialogRules::AllPictures));
    const QString before = Platform::currentFolder();
    const QString drive = ui->Drive1->drive();
    // The folder current on that drive; for another drive its root stands in.
    const QString folder = Platform::driveOf(before) == drive ? before : Platform::rootOfDrive(drive);
    // A drive that is not ready or cannot be read: back to where we were, quietly.
    if (!Platform::driveReadable(drive) || !ui->Dir1->setPath(folder)
        || !(Platform::setCurrentDrive(drive) && Platform::setCurrentFolder(ui->Dir1->path()))) {
        ui->Dir1->refresh();
        Platform::setCurrentDrive(Platform::driveOf(before));
        Platform::setCurrentFolder(before);
    }
}

void OpenImage::Dir1_Change()
{
    // After a folder change only .jpg and .gif files are listed, and the preview from the previous
    // folder is cleared.
    ui->File1->setPattern(QString::fromLatin1(DialogRules::WebPictures));
    ui->Picture1->clear();
    Platform::setCurrentFolder(ui->Dir1->path());
    ui->Dir1->refresh();
    // The folder list is re-read first, then the file list follows its path, so the files shown
    // belong to the folder just chosen.
    ui->File1->setPath(ui->Dir1->path());
}

void OpenImage::File1_Click()
{
    const QListWidgetItem *item = ui->File1->currentItem();
    // The signal also fires when the selection is lost; only a current item that is still selected
    // is taken.
    if (!item || !item->isSelected())
        return;
    ui->Text1->clear();
    ui->Text1->setText(item->text());
    shared_.LogoFileName = ui->Text1->text();
    // A picture that cannot be read leaves the preview as it was; only a regular file is
    // read, so that a named pipe cannot block the dialog.
    QByteArray bytes;
    QPixmap picture;
    if (WholeFile::read(QDir(ui->File1->path()).filePath(item->text()), &bytes, nullptr)
        && picture.loadFromData(bytes))
        ui->Picture1->setPixmap(picture);
}

void OpenImage::Command1_Click()
{
    const QChar sep = Platform::separator();
    // Done before the empty check, because the drive and folder reset at the end uses BasePath
    // either way.
    shared_.BasePath = DialogRules::withSeparator(shared_.BasePath, sep);
    if (!ui->Text1->text().isEmpty()) {
        shared_.LogoFileName = ui->Text1->text();
        shared_.TargetPath = DialogRules::imageTargetPath(ui->Dir1->path(), shared_.LogoFileName, sep);
        Platform::setCurrentFolder(shared_.BasePath);
        shared_.RelPath = DialogRules::imageSource(shared_.BasePath, shared_.TargetPath, sep);
        imgTag_ = DialogRules::imgTag(shared_.RelPath);
        if (DocumentTarget *target = editor()) {
            // The snapshot is taken before the replacement, so undo restores the selection.
            target->takeUndoSnapshot();
            target->documentText()->replaceSelection(imgTag_);
        }
    }
    // Whether or not a tag was inserted, the process returns to the project folder and its drive.
    Platform::setCurrentDrive(Platform::driveOf(shared_.BasePath));
    Platform::setCurrentFolder(shared_.BasePath);
    unloadToEditor();
}

void OpenImage::Command2_Click()
{
    // The work folder on its own drive; the current drive stays.
    Platform::setCurrentFolder(shared_.WorkFolder);
    unloadToEditor();
}

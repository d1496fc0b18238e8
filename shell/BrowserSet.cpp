/*
 * Lets the user pick a browser program by drive, folder and file list, and stores the choice in
 * Shared and in the settings. Load remembers the current folder and moves to a start folder.
 * Changing the drive or folder moves Platform's current folder too, and the list of programs is
 * always read from that current folder. Set Browser checks the name, asks before taking one that
 * is not a known browser, saves it, then leaves through Exit's handler, which puts the remembered
 * drive and folder back before unloading.
 */
#include "BrowserSet.h"

#include "Blanks.h"
#include "BusyCursor.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Platform.h"
#include "Settings.h"
#include "Shared.h"

#include <QDir>
#include <QFileInfo>

BrowserSet::BrowserSet(Shared &shared, QWidget *parent)
    : TiledDialog(shared, WinBrowserSet, TileBoxes::Standard, parent)
{
    setupUi(this);
    setClientSizeTwips(7365, 5700);
    Platform::setNoIcon(this);
    // Hidden but still used: its path is what BrowserChoice joins the chosen name to, and
    // Dir1_Change keeps it in step with Dir1.
    File1->hide();
    Picture1->hide();
    for (QFrame *panel : {Picture2, Picture3, Picture4, Picture5, Picture6})
        makePanel(panel);
    const QFont bold = formFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label4, Label5, Label6, Frame1, Frame3, Command1, Command3})
        w->setFont(bold);
    // The frames' bold captions are not for the boxes inside them.
    Text1->setFont(font());
    Text2->setFont(font());
    setTextColor(Frame1, QColor(0x00, 0x00, 0xFF));
    setTextColor(Frame3, QColor(0x00, 0x80, 0x00));
    makeGraphical(Command1);
    makeGraphical(Command3);

    connect(Drive1, &DriveListBox::Change, this, &BrowserSet::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &BrowserSet::Dir1_Change);
    connect(List1, &QListWidget::itemSelectionChanged, this, &BrowserSet::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &BrowserSet::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &BrowserSet::Command3_Click);
    Form_Load();
}

// Falls back in order: a programs folder that is gone, but whose drive root exists, gives that
// root.
QString BrowserSet::startFolder(const QString &programs)
{
    if (QFileInfo(programs).isDir())
        return programs;
    const QString root = Platform::rootOfDrive(Platform::driveOf(programs));
    if (QFileInfo(root).isDir())
        return root;
    return Platform::currentFolder();
}

void BrowserSet::Form_Load()
{
    shared_.ToWindow = WinBrowserSet;
    // Taken before the drive and folder change below, so Exit can return to it.
    savedFolder_ = Platform::currentFolder();
    const QString start = startFolder(Platform::programsFolder());
    // Drive1 follows only if the drive could be made current.
    if (Platform::setCurrentDrive(Platform::driveOf(start)))
        Drive1->setDrive(start);
    // Where Dir1 cannot show the start folder, it shows wherever the current folder ended up.
    if (!Dir1->setPath(start))
        Dir1->setPath(Platform::currentFolder());
    get_The_Dirs_brs();
    Text2->setText(shared_.DefaultBrowser);
}

void BrowserSet::get_The_Dirs_brs()
{
    BusyCursor busy; // /usr/bin holds thousands of programs
    List1->clear();
    List1->addItems(Platform::programFiles(Platform::currentFolder()));
}

void BrowserSet::Dir1_Change()
{
    // Dir1 may take a path that cannot become the current folder; it is put back, and File1 and
    // the list stay as they were.
    if (!Platform::setCurrentFolder(Dir1->path())) {
        // Unreadable after all: back to where we are, quietly.
        Dir1->setPath(Platform::currentFolder());
        return;
    }
    // File1 must follow Dir1, since BrowserChoice joins the chosen name to File1's path.
    File1->setPath(Dir1->path());
    get_The_Dirs_brs();
}

void BrowserSet::Drive1_Change()
{
    // Remembered before the drive changes, so a failed change can go back to it.
    const QString remembered = Platform::currentFolder();
    const QString drive = Drive1->drive();
    // On another drive Dir1 goes to the folder current there.
    const bool ok = Platform::driveReadable(drive) && Platform::setCurrentDrive(drive)
                    && Dir1->setPath(Platform::currentFolder())
                    && Platform::setCurrentFolder(Dir1->path());
    // The chain stops at the first step that fails: a readable drive whose current folder Dir1
    // cannot show has already been made current, and the lines below undo that.
    if (ok) {
        get_The_Dirs_brs();
        return;
    }
    // A drive that is not ready: no message, the previous folder stays.
    Platform::setCurrentDrive(Platform::driveOf(remembered));
    Platform::setCurrentFolder(remembered);
    if (Dir1->path() != remembered)
        Dir1->setPath(remembered);
    else
        Dir1->refresh();
    get_The_Dirs_brs();
}

void BrowserSet::List1_Click()
{
    // The signal also fires when get_The_Dirs_brs clears the list; with nothing selected, Text1
    // keeps the name already there.
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    Text1->setText(selected.first()->text());
}

QString BrowserSet::BrowserChoice() const
{
    const QString name = trimBlanks(Text1->text());
    // An empty name gives an empty string, not the folder alone.
    if (name.isEmpty())
        return QString();
    // A typed full path stands as it is.
    return QDir::toNativeSeparators(QDir(File1->path()).filePath(name));
}

void BrowserSet::Command1_Click()
{
    const QString name = trimBlanks(Text1->text());
    // An empty name shows message 1 and stores nothing.
    if (name.isEmpty()) {
        shared_.MessageNo = 1;
        ShowMessage(shared_);
        return;
    }
    // Only the lower-cased end of the name is checked: "C:\Apps\IEXPLORE.EXE" passes at once,
    // while "firefox" needs the user's Yes to message 3.
    const QString t = name.toLower();
    if (!t.endsWith(QLatin1String("netscape.exe")) && !t.endsWith(QLatin1String("iexplore.exe"))) {
        shared_.MessageNo = 3;
        ShowMessage(shared_);
        if (shared_.LastAnswer != QLatin1String("Yes"))
            return;
    }
    // Stored in Shared before saving, so a failed save still leaves it set for this run, as the
    // message says.
    shared_.DefaultBrowser = BrowserChoice();
    Text2->setText(shared_.DefaultBrowser);
    QString failure;
    if (!WriteSettings(shared_, &failure)) {
        shared_.dialogs->messageBox(this,
                                    tr("The browser setting could not be saved. It stays set until the "
                                       "program ends.")
                                        + QStringLiteral("\r\n") + failure,
                                    48, windowTitle());
    }
    // Leaves through Exit's handler, so the saved drive and folder come back as they do for Exit.
    Command3_Click();
}

void BrowserSet::Command3_Click()
{
    // Drive first, then the folder saved at Load; the close box skips this handler.
    Platform::setCurrentDrive(Platform::driveOf(savedFolder_));
    Platform::setCurrentFolder(savedFolder_);
    unloadSelf();
}

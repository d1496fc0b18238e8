/*
 * Builds the about box from its form, styles its controls, then fills the title and labels from
 * the VersionInfo it was given; OK unloads it. The constructor ends by calling Form_Load, so the
 * texts are in place before the box is first shown.
 */
#include "AboutBox.h"

#include "Shared.h"
#include "Twips.h"

frmAbout::frmAbout(Shared &shared, const VersionInfo &version, QWidget *parent)
    : TiledDialog(shared, WinAbout, TileBoxes::About, parent)
    , version_(version)
{
    setupUi(this);
    setClientSizeTwips(5190, 3915);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/program.png")));
    Picture1->hide();
    makePanel(Picture3);
    makePanel(Picture4);
    makeGraphical(cmdOK);

    cmdOK->setFont(formFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    lblVersion->setFont(formFont(QStringLiteral("MS Sans Serif"), 8.25, true, true));
    setTextColor(lblVersion, QColor(0x00, 0x00, 0xC0));
    lblCopyright->setFont(formFont(QStringLiteral("Arial"), 7.5, true));
    setTextColor(lblCopyright, QColor(0xFF, 0x00, 0x00));
    setTextColor(lblDescription, Qt::black);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    Form_Load();
}

// Fixed rather than stored, with each axis converted on its own, since Twips converts x and y
// separately.
QPoint frmAbout::storedPosition() { return QPoint(Twips::toPixelsX(1350), Twips::toPixelsY(1935)); }

void frmAbout::Form_Load()
{
    // The window title is "About " followed by the build's title: a title "Editor" gives "About
    // Editor".
    setWindowTitle(QStringLiteral("About ") + version_.title);
    lblVersion->setText(version_.versionLine());
    lblCopyright->setText(version_.copyrightLine());
    lblDescription->setText(version_.fileDescription);
}

void frmAbout::cmdOK_Click() { unloadSelf(); }

/*
 * Base for the shell's fixed-size modal windows: the constructor sets a title bar with a system
 * menu and close box only, a backing colour and the form font, and paintEvent covers the client
 * area with the tile pattern of the TileBox given. Subclasses size themselves with
 * setClientSizeTwips and style controls through the static helpers. unloadSelf closes through the
 * switcher when the switcher holds this window, so its record is cleared and the window deleted.
 */
#include "TiledDialog.h"

#include "Shared.h"
#include "Switcher.h"
#include "Twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

// The flags list no minimise or maximise button, and the fixed-size hint stops resizing from the
// border.
TiledDialog::TiledDialog(Shared &shared, qint16 windowCode, const TileBox &tileBox, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , shared_(shared)
    , windowCode_(windowCode)
    , tileBox_(tileBox)
{
    // Drawn under the tiles where a picture leaves a gap.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setFont(formFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QFont TiledDialog::formFont(const QString &family, double points, bool bold, bool italic)
{
    // Windows names reach fonts of this machine through Platform::installFontSubstitutes.
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void TiledDialog::setClientSizeTwips(double width, double height)
{
    // The twips are converted across and down separately, and the fixed size keeps the tile layout
    // and the placed controls in step.
    setFixedSize(Twips::toPixelsX(width), Twips::toPixelsY(height));
}

void TiledDialog::makeGraphical(QPushButton *button)
{
    // Without auto-default a focused button does not become the default, so Enter does not press
    // whichever button has focus.
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/pictures/button_face.gif) 0 0 0 0 stretch stretch;"
        " border: 0; padding: 2px; color: #1a1a1a; }"
        "QPushButton:pressed { border-image: url(:/pictures/button_face_down.gif) 0 0 0 0 stretch stretch;"
        " padding-top: 3px; padding-left: 3px; }"
        "QPushButton:focus { color: #000080; }"));
}

void TiledDialog::makePanel(QFrame *panel)
{
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0xEC, 0xE7, 0xD8));
    panel->setPalette(p);
}

void TiledDialog::setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void TiledDialog::unloadSelf()
{
    // A window the switcher does not hold, or one made apart from it, is just closed.
    if (shared_.switcher && shared_.switcher->loaded(windowCode_) == this)
        shared_.switcher->unload(windowCode_);
    else
        close();
}

void TiledDialog::keyPressEvent(QKeyEvent *event)
{
    // No button of these windows is a cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) {
        // The key is accepted so that QDialog never sees it and does not reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TiledDialog::paintEvent(QPaintEvent *)
{
    // The background is repainted from the TileBox on every paint event; child controls draw over
    // it.
    TileBackground(this, tileBox_);
}

/*
 * Base for the editor's dialogs. The constructor parents each dialog to the main frame unless it
 * is given a parent. A subclass sets its control box, icon and button faces, then calls
 * finishLayout. OK or Cancel end in unloadToEditor, which finishes the dialog and focuses the
 * document reached through the switcher. Escape is swallowed, and a spontaneous close is refused
 * when there is no control box.
 */
#include "EditorDialog.h"

#include "DocumentTarget.h"
#include "MdiFrame.h"
#include "Platform.h"
#include "Shared.h"
#include "Switcher.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QIcon>
#include <QPushButton>

EditorDialog::EditorDialog(Shared &shared, const TileBox &tile, QWidget *parent)
    : QDialog(parent ? parent : shared.frame)
    , shared_(shared)
    , tile_(tile)
{
}

DocumentTarget *EditorDialog::editor() const
{
    if (!shared_.switcher)
        return nullptr;
    // Null also when there is no switcher yet, or when the loaded editor window is not a
    // DocumentTarget.
    return dynamic_cast<DocumentTarget *>(shared_.switcher->loaded(WinEditor));
}

void EditorDialog::unloadToEditor()
{
    done(QDialog::Accepted);
    if (DocumentTarget *target = editor())
        target->focusDocument();
}

void EditorDialog::finishLayout(bool resizable)
{
    if (resizable)
        resize(size());
    else
        setFixedSize(size());
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !resizable);
    // With no default or auto-default button, Enter in a field presses nothing.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void EditorDialog::setControlBox(bool present)
{
    controlBox_ = present;
    // Customised, so that the platform adds no button of its own choosing.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | (windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    if (present)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void EditorDialog::setIcon(const QString &picture)
{
    if (picture.isEmpty())
        Platform::setNoIcon(this);
    else
        setWindowIcon(QIcon(picture));
}

void EditorDialog::setFace(QAbstractButton *button, const QString &picture, const QString &font)
{
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { border-image: url(%1) 0 0 0 0 stretch stretch; border: 0; "
                       "color: #1c1c1c; font: %2; padding: 0 }"
                       "QAbstractButton:hover { color: #000000 }"
                       "QAbstractButton:pressed { padding-top: 2px; padding-left: 2px; color: #1f3f6f }"
                       "QAbstractButton:focus { color: #1f3f6f }")
            .arg(picture, font));
}

void EditorDialog::paintEvent(QPaintEvent *)
{
    TileBackground(this, tile_);
}

void EditorDialog::keyPressEvent(QKeyEvent *event)
{
    // Neither button is the cancel button, so Escape closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EditorDialog::closeEvent(QCloseEvent *event)
{
    // Without a control box only OK and Cancel close the dialog; the program itself may.
    if (!controlBox_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}


#pragma once

#include "TileBackground.h"

#include <QDialog>

class DocumentTarget;
class QAbstractButton;
class QPaintEvent;
class QCloseEvent;
class QKeyEvent;
struct Shared;

// What the editor's four dialogs share: the tiled background, buttons that are neither the
// default nor the cancel button, the way to the editor's document, and unloading with the
// focus given back to the document.
class EditorDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorDialog)
public:
    explicit EditorDialog(Shared &shared, const TileBox &tile, QWidget *parent = nullptr);

protected:
    // The editor window when it is loaded; null otherwise.
    DocumentTarget *editor() const;
    // Closes the dialog (the switcher then unloads it) and gives the document the focus.
    void unloadToEditor();
    // Fixes the client size as the layout gives it; the buttons take no Enter or Escape.
    void finishLayout(bool resizable);
    // The title bar holds the close box and system menu only with a control box, and never a
    // minimise or maximise button. Without a control box the window system cannot close it.
    void setControlBox(bool present);
    // The window's icon; empty for none, so the dialog does not show the main frame's either.
    void setIcon(const QString &picture);
    // A graphical button: the caption drawn over the picture, stretched to the button.
    static void setFace(QAbstractButton *button, const QString &picture, const QString &font);

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    Shared &shared_;

private:
    TileBox tile_;
    bool controlBox_ = true;
};

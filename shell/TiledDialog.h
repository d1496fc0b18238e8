#pragma once

#include "TileBackground.h"

#include <QDialog>
#include <QFont>

struct Shared;
class QFrame;
class QPushButton;

// A modal window of the shell: fixed client size in twips, a close box only, the tiled
// background, and unloading itself through the switcher.
class TiledDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TiledDialog)
public:
    TiledDialog(Shared &shared, qint16 windowCode, const TileBox &tileBox, QWidget *parent = nullptr);

    // Caption drawn over the 153 x 30 button face.
    static void makeGraphical(QPushButton *button);
    // A face of the forms, with its metric stand-in where the face is not installed.
    static QFont formFont(const QString &family, double points, bool bold = false, bool italic = false);
    // A picture-box panel that holds controls over the tiles.
    static void makePanel(QFrame *panel);
    static void setTextColor(QWidget *widget, const QColor &color);

protected:
    void setClientSizeTwips(double width, double height);
    // Closes the window; the switcher forgets and deletes it when it holds it.
    void unloadSelf();
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    Shared &shared_;

private:
    qint16 windowCode_;
    TileBox tileBox_;
};

#pragma once

#include <QPointF>
#include <QVector>

class QPainter;
class QPixmap;
class QWidget;

// The hidden tile box of a window: its outer size in twips, and the window's scale
// (twips per unit across and down; 1 for every window but the about box).
struct TileBox {
    double outerWidth = 1335;
    double outerHeight = 1425;
    double unitX = 1.0;
    double unitY = 1.0;

    // The box's inner size, inside its two-pixel 3-D border.
    double innerWidth() const { return outerWidth - 60; }
    double innerHeight() const { return outerHeight - 60; }
};

namespace TileBoxes {
inline constexpr TileBox Standard{1335, 1425, 1.0, 1.0};   // browser dialog, designer, editor
inline constexpr TileBox About{1335, 1425, 1.0641, 1.4525};
inline constexpr TileBox Calculator{1155, 1200, 1.0, 1.0};
inline constexpr TileBox Small{1020, 1110, 1.0, 1.0};      // the editor's dialogs
} // namespace TileBoxes

// Top-left corners of the copies covering a client area, row by row from the top left, all
// in the window's own units. A tile of zero or negative size gives none.
QVector<QPointF> tileOrigins(double clientWidth, double clientHeight, double tileWidth, double tileHeight);

// The 96 x 96 background tile.
const QPixmap &tilePicture();

// Paints the widget's whole client area with copies of the tile; call from its paint event.
void TileBackground(QWidget *window, const TileBox &box);
void TileBackground(QPainter &painter, const QWidget *window, const TileBox &box);

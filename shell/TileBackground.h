#pragma once

#include <QPointF>
#include <QSize>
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

// Where the copies start along one side of a client area, in the window's own units, and
// after them where the last copy ends. A tile of zero or negative size, or a side of no
// length, gives none.
QVector<double> tileEdges(double clientLength, double tileLength);

// Top-left corners of the copies covering a client area, row by row from the top left, all
// in the window's own units. A tile of zero or negative size gives none.
QVector<QPointF> tileOrigins(double clientWidth, double clientHeight, double tileWidth, double tileHeight);

// The 96 x 96 background tile.
const QPixmap &tilePicture();

// Paints the widget's whole client area with copies of the tile; call from its paint event.
void TileBackground(QWidget *window, const TileBox &box);
void TileBackground(QPainter &painter, const QWidget *window, const TileBox &box);
// Paints a client area of the given pixel size, the window's units being pixelsPerUnitX by
// pixelsPerUnitY pixels. Each copy covers from its own start, rounded to a pixel, to the
// next copy's rounded start, so copies at fractional steps leave no bare line between them.
void TileBackground(QPainter &painter, const QSize &clientPixels, const TileBox &box, double pixelsPerUnitX,
                    double pixelsPerUnitY);

#include "TileBackground.h"

#include "Twips.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

QVector<double> tileEdges(double clientLength, double tileLength)
{
    QVector<double> out;
    // A tile without size would never advance.
    if (!(tileLength > 0))
        return out;
    // Single precision, as the copies have always been placed.
    float at = 0;
    for (; at < clientLength; at += float(tileLength))
        out.append(at);
    if (!out.isEmpty())
        out.append(at);
    return out;
}

QVector<QPointF> tileOrigins(double clientWidth, double clientHeight, double tileWidth, double tileHeight)
{
    const QVector<double> xs = tileEdges(clientWidth, tileWidth);
    const QVector<double> ys = tileEdges(clientHeight, tileHeight);
    QVector<QPointF> out;
    for (qsizetype row = 0; row + 1 < ys.size(); ++row) {
        for (qsizetype column = 0; column + 1 < xs.size(); ++column)
            out.append(QPointF(xs.at(column), ys.at(row)));
    }
    return out;
}

const QPixmap &tilePicture()
{
    static const QPixmap tile(QStringLiteral(":/pictures/tile.bmp"));
    return tile;
}

namespace {

// The tile scaled to one pixel size; a window needs at most four sizes (each side rounds one
// of two ways), and scaling once per size keeps repaints cheap.
const QPixmap &scaledTile(const QSize &size)
{
    static QHash<QPair<int, int>, QPixmap> scaled;
    const auto key = qMakePair(size.width(), size.height());
    auto it = scaled.find(key);
    if (it == scaled.end())
        it = scaled.insert(key, tilePicture().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return *it;
}

// The pixel where each copy starts, and after them where the last one ends.
QVector<int> pixelEdges(const QVector<double> &edges, double pixelsPerUnit)
{
    QVector<int> out;
    out.reserve(edges.size());
    for (double e : edges)
        out.append(qRound(e * pixelsPerUnit));
    return out;
}

} // namespace

void TileBackground(QPainter &painter, const QSize &clientPixels, const TileBox &box, double pixelsPerUnitX,
                    double pixelsPerUnitY)
{
    if (!(pixelsPerUnitX > 0) || !(pixelsPerUnitY > 0))
        return;
    // Work in the window's units, then draw in pixels.
    const QVector<int> xs = pixelEdges(tileEdges(clientPixels.width() / pixelsPerUnitX, box.innerWidth()), pixelsPerUnitX);
    const QVector<int> ys = pixelEdges(tileEdges(clientPixels.height() / pixelsPerUnitY, box.innerHeight()), pixelsPerUnitY);
    for (qsizetype row = 0; row + 1 < ys.size(); ++row) {
        const int height = ys.at(row + 1) - ys.at(row);
        for (qsizetype column = 0; column + 1 < xs.size(); ++column) {
            const int width = xs.at(column + 1) - xs.at(column);
            // A copy smaller than a pixel is covered by its neighbour.
            if (width > 0 && height > 0)
                painter.drawPixmap(xs.at(column), ys.at(row), scaledTile(QSize(width, height)));
        }
    }
}

void TileBackground(QPainter &painter, const QWidget *window, const TileBox &box)
{
    TileBackground(painter, window->size(), box, box.unitX * Twips::dpiX() / 1440.0, box.unitY * Twips::dpiY() / 1440.0);
}

void TileBackground(QWidget *window, const TileBox &box)
{
    QPainter painter(window);
    TileBackground(painter, window, box);
}

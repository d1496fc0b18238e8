#include "TileBackground.h"

#include "Twips.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

QVector<QPointF> tileOrigins(double clientWidth, double clientHeight, double tileWidth, double tileHeight)
{
    QVector<QPointF> out;
    // A tile without size would never advance.
    if (!(tileWidth > 0) || !(tileHeight > 0))
        return out;
    for (float y = 0; y < clientHeight; y += float(tileHeight)) {
        for (float x = 0; x < clientWidth; x += float(tileWidth))
            out.append(QPointF(x, y));
    }
    return out;
}

const QPixmap &tilePicture()
{
    static const QPixmap tile(QStringLiteral(":/pictures/tile.bmp"));
    return tile;
}

void TileBackground(QPainter &painter, const QWidget *window, const TileBox &box)
{
    // Work in the window's units, then draw in pixels.
    const double pxPerUnitX = box.unitX * Twips::dpiX() / 1440.0;
    const double pxPerUnitY = box.unitY * Twips::dpiY() / 1440.0;
    const double w = box.innerWidth();
    const double h = box.innerHeight();
    const double clientW = window->width() / pxPerUnitX;
    const double clientH = window->height() / pxPerUnitY;
    // Scaling once per tile size keeps repaints cheap on a large window.
    static QHash<QPair<int, int>, QPixmap> scaled;
    const QSize size(qMax(1, qRound(w * pxPerUnitX)), qMax(1, qRound(h * pxPerUnitY)));
    const auto key = qMakePair(size.width(), size.height());
    auto it = scaled.find(key);
    if (it == scaled.end())
        it = scaled.insert(key, tilePicture().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (const QPointF &o : tileOrigins(clientW, clientH, w, h))
        painter.drawPixmap(QPointF(o.x() * pxPerUnitX, o.y() * pxPerUnitY), *it);
}

void TileBackground(QWidget *window, const TileBox &box)
{
    QPainter painter(window);
    TileBackground(painter, window, box);
}

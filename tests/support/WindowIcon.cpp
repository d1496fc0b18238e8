/*
 * Reads the icon that a window's native handle carries as a 32x32 ARGB32 image, and finds the
 * first pixel with any opacity, scanning rows from the top.
 */
#include "WindowIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

QImage shownIcon(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // A window with no native handle yet, or with no icon, gives a null image.
    if (!handle || handle->icon().isNull())
        return QImage();
    return handle->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QPoint firstVisiblePixel(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return QPoint(x, y);
    // (-1, -1) when every pixel is fully transparent or the image is empty.
    return QPoint(-1, -1);
}

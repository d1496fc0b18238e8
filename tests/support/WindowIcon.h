#pragma once

#include <QImage>
#include <QPoint>

class QWidget;

// The icon the window system was handed for a shown window, at 32 x 32, as ARGB32; a null
// image when the window has none.
QImage shownIcon(const QWidget *window);

// The first pixel that shows (alpha above 0), or (-1, -1) when the image is wholly clear.
QPoint firstVisiblePixel(const QImage &image);

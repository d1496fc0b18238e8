/*
 * Converts between twips and pixels using the primary screen's logical DPI, or 96 when there is no
 * screen; each conversion asks for the DPI again.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Twips {

double dpiX()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// The result is rounded to the nearest pixel: 1440 twips at 96 DPI give 96 pixels, and 720 twips
// give 48.
int toPixelsX(double twips) { return int(std::lround(twips * dpiX() / 1440.0)); }
int toPixelsY(double twips) { return int(std::lround(twips * dpiY() / 1440.0)); }
double fromPixelsX(double pixels) { return pixels * 1440.0 / dpiX(); }
double fromPixelsY(double pixels) { return pixels * 1440.0 / dpiY(); }

} // namespace Twips

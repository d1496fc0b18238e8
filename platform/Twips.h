#pragma once

class QWidget;

// Layouts and placements are given in twips (1440 to the inch).
namespace Twips {

// Logical DPI of the primary screen (96 when there is none).
double dpiX();
double dpiY();

int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(double pixels);
double fromPixelsY(double pixels);

} // namespace Twips

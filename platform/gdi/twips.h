#pragma once

namespace gdi {

// Geometry in the programs is in twips: 15 to a pixel on this layer's screen. A twips value is
// kept exactly as the program gave it; only drawing turns it into whole pixels.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), as the programs' own rounding does.
int roundHalfEven(double v);

// Whole pixels for a twips value: twips / 15 rounded with halves to even (45 -> 3, 112 -> 7,
// 113 -> 8, 37.5 -> 2, 52.5 -> 4).
int twipsToPixels(double twips);
// Twips for a pixel count (exact: 15 per pixel).
double pixelsToTwips(double pixels);

// Picture sizes are kept in HIMETRIC (hundredths of a millimetre) at 96 pixels to the inch:
// 2540 / 96 HIMETRIC to a pixel, rounded with halves to even.
int pixelsToHimetric(double pixels);
int himetricToPixels(double himetric);
double himetricToTwips(double himetric);

// A font's point size as the height the drawing calls take: -(points x 20 / twips per pixel),
// rounded with halves to even (8 pt -> -11, 12 pt -> -16).
int pointsToFontHeight(double points);

} // namespace gdi

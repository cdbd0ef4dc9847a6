#pragma once

#include <cmath>

namespace forms {

// Geometry is held in twips, exactly as assigned; the screen gets pixels at 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4), as the programs'
// integer conversions do.
inline int roundHalfEven(double v)
{
    // The default floating-point rounding mode is to nearest with ties to even.
    return int(std::nearbyint(v));
}

inline int twipsToPixels(double twips)
{
    return roundHalfEven(twips / kTwipsPerPixel);
}
inline double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

// ScaleMode values.
enum ScaleModeValue : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Twips in one unit of a scale mode (0 for the user scale, which has no fixed size).
inline double twipsPerUnit(int scaleMode)
{
    switch (scaleMode) {
    case vbTwips:
        return 1.0;
    case vbPoints:
        return 20.0;
    case vbPixels:
        return kTwipsPerPixel;
    case vbCharacters:
        return 120.0; // horizontal; a character row is 240
    case vbInches:
        return 1440.0;
    case vbMillimeters:
        return 1440.0 / 25.4;
    case vbCentimeters:
        return 1440.0 / 2.54;
    default:
        return 0.0;
    }
}

} // namespace forms

#include "platform/gdi/twips.h"

#include <cmath>

namespace gdi {

int roundHalfEven(double v)
{
    // The current rounding mode of the thread is to-nearest-even unless someone changed it;
    // do not rely on it and round explicitly.
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return int(f + 1);
    if (diff < 0.5)
        return int(f);
    return (std::fmod(f, 2.0) == 0.0) ? int(f) : int(f + 1);
}

int twipsToPixels(double twips)
{
    return roundHalfEven(twips / kTwipsPerPixel);
}

double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

int pixelsToHimetric(double pixels)
{
    return roundHalfEven(pixels * 2540.0 / 96.0);
}

int himetricToPixels(double himetric)
{
    return roundHalfEven(himetric * 96.0 / 2540.0);
}

double himetricToTwips(double himetric)
{
    return himetric * 1440.0 / 2540.0;
}

int pointsToFontHeight(double points)
{
    return -roundHalfEven(points * 20.0 / kTwipsPerPixel);
}

} // namespace gdi

#pragma once

#include "platform/forms/control.h"
#include "platform/forms/drawing_surface.h"

namespace forms {

// A control host whose scale is its own drawing surface's: the controls in a form, a picture
// box or a user control are placed in its ScaleMode and Scale.
class SurfaceHost : public ControlHost, public DrawingSurface {
public:
    double xToPixels(double x) const override { return surfaceXToPixels(x); }
    double yToPixels(double y) const override { return surfaceYToPixels(y); }
    double widthToPixels(double w) const override { return surfaceWToPixels(w); }
    double heightToPixels(double h) const override { return surfaceHToPixels(h); }
    double pixelsToX(double px) const override { return surfacePixelsToX(px); }
    double pixelsToY(double py) const override { return surfacePixelsToY(py); }
    double pixelsToWidth(double px) const override { return surfacePixelsToW(px); }
    double pixelsToHeight(double py) const override { return surfacePixelsToH(py); }
};

} // namespace forms

#pragma once

// Internal to platform/gdi: a QPainter on a context's image, set up from the context's state
// (clipping, pen, brush, font), for the shapes that are not drawn pixel by pixel.

#include <QPainter>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"

namespace gdi::painter {

class Session {
public:
    explicit Session(DC& dc);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return active_; }
    QPainter* operator->() { return &p_; }
    QPainter& operator*() { return p_; }

    void usePen();   // the context's pen (none for PS_NULL)
    void useBrush(); // the context's brush (none for BS_NULL)
    void useFont();
    QColor color(COLORREF c) const; // as painted on this surface (black/white on one-bit)
    void markDirty(const QRect& r) { dirty_ |= r; }

private:
    DC& dc_;
    QPainter p_;
    bool active_ = false;
    bool mono_ = false;
    QRect dirty_;
};

} // namespace gdi::painter

#pragma once

#include <QWidget>
#include <optional>

#include "platform/forms/constants.h"
#include "platform/forms/control.h"

class QMimeData;

// What controls and forms do alike with their own values and widgets: placing and stacking
// them and taking a drop.
namespace forms::detail {

// Stores a new position; false when it is the one already held (nothing to move).
inline bool assignPosition(double& slot, double v)
{
    if (v == slot)
        return false;
    slot = v;
    return true;
}

// Stores a new size; false when it is the one already held or negative (refused).
inline bool assignSize(double& slot, double v)
{
    return v >= 0 && assignPosition(slot, v);
}

struct MoveChange {
    bool moved = false;
    bool resized = false;
    bool any() const { return moved || resized; }
};

// Move(left, top, width, height) on a rectangle held as four values: an omitted top keeps its
// value, and so does an omitted or negative size.
inline MoveChange applyMove(double& left, double& top, double& width, double& height,
                            double newLeft, std::optional<double> newTop,
                            std::optional<double> newWidth, std::optional<double> newHeight)
{
    const double t = newTop.value_or(top);
    const double w = newWidth && *newWidth >= 0 ? *newWidth : width;
    const double h = newHeight && *newHeight >= 0 ? *newHeight : height;
    const MoveChange change{newLeft != left || t != top, w != width || h != height};
    left = newLeft;
    top = t;
    width = w;
    height = h;
    return change;
}

// ZOrder on a widget: behind its siblings, or (any other position) in front of them.
inline void restack(QWidget* w, int position)
{
    if (!w)
        return;
    if (position == vbSendToBack)
        w->lower();
    else
        w->raise();
}

// Whether a widget takes drops, as OLEDropMode says.
inline void acceptDropsFor(QWidget* w, int oleDropMode)
{
    if (w)
        w->setAcceptDrops(oleDropMode != vbOLEDropNone);
}

// What a drop carries, as OLEDragDrop hands it on: its text, its local files, its addresses
// and whether another program sent it.
DataObject dropData(const QMimeData& md);

} // namespace forms::detail

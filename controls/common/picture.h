#pragma once

#include <QMetaType>

#include "platform/gdi/picture.h"

namespace controls {

// The controls' picture objects are the platform's: a bitmap or an icon shared by its copies,
// Nothing when default-made.
using Picture = gdi::Picture;

inline bool IsIcon(const Picture& p)
{
    return p.Type() == Picture::Icon;
}
inline bool IsBitmap(const Picture& p)
{
    return p.Type() == Picture::Bitmap;
}

} // namespace controls

// Pictures travel in variants (SetButtonValue, saved properties).
Q_DECLARE_METATYPE(gdi::Picture)

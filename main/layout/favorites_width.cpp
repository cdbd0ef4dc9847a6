/*
 * Reduces the favorites file's first line to a checked width and matching splitter place.
 */
#include "main/layout/favorites_width.h"

#include "main/layout/main_window_layout.h"
#include "platform/vb/convert.h"

namespace tavrin {

FavoritesWidth FavoritesWidthFrom(const std::optional<QStringList>& lines)
{
    FavoritesWidth w;
    w.newwidth = kDefaultFavoritesWidth;
    if (!lines || lines->isEmpty())
        return w;
    const auto v = vb::parseNumber(lines->first());
    // The negated comparison also turns away NaN.
    if (!v || !(*v >= kMinFavoritesWidth) || *v > 1e6)
        return w;
    w.newwidth = vb::roundHalfEven(*v);
    // 3045 gives 3045 / 15 + 38 = 241.
    w.holdpos = int(vb::roundHalfEven(w.newwidth / 15 + 38));
    return w;
}

} // namespace tavrin

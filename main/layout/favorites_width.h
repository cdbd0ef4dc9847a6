#pragma once

#include <QStringList>
#include <optional>

namespace tavrin {

// What QvFavWidth.txt gives the favorites area: its width in twips (newwidth) and the splitter's
// place (holdpos).
struct FavoritesWidth {
    double newwidth = 3045;
    int holdpos = 241;
};

// From the file's lines (nullopt: no file): the first line's number when the area can take it,
// else the defaults. A width below the area's least or beyond a million twips is a damaged file.
FavoritesWidth FavoritesWidthFrom(const std::optional<QStringList>& lines);

} // namespace tavrin

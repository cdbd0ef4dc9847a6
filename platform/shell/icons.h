#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace shell {

enum class IconSize { Small = 16, Large = 32 };

// The icon the desktop shows for a file or folder. An icon file (".ico") is its own icon, as
// the site icons saved in the data folder rely on; any other path gets its type's icon from the
// desktop's icon theme, or Qt's generic file/folder icon when no theme has one. A path that does
// not exist gives a null icon, which callers treat as "no icon" (an image list refuses it).
QIcon fileIcon(const QString& path);

// fileIcon as a square image of exactly 16 or 32 pixels (ARGB32, premultiplied). Null when the
// path does not exist or its icon cannot be read.
QImage fileIconImage(const QString& path, IconSize size);

} // namespace shell

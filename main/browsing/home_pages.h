#pragma once

// Which generated picture page a home page may keep.

#include <QString>

#include <optional>

namespace tavrin {

// The file of a picture page the program generated (<data>/Z_JPGQvVIEW_<name>.htm) that a file:
// address names; nothing for any other address or a file outside the data folder.
std::optional<QString> KeptPicturePagePath(const QString& dataFolder, const QString& address);

} // namespace tavrin

#pragma once

#include <QString>
#include <optional>

namespace vb {

// resolveCase of a file about to be read: nullopt when the look-up already learnt that no file
// is there (nothing by that name, or a folder), so that the caller need not try to open it.
std::optional<QString> resolveCaseOfFile(const QString& path);

} // namespace vb

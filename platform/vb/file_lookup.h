#pragma once

#include <QString>
#include <optional>

namespace vb {

// resolveCase of a file about to be read: nullopt when the look-up already learnt that no file
// is there (nothing by that name, or a folder), so that the caller need not try to open it.
std::optional<QString> resolveCaseOfFile(const QString& path);
// The same, telling a folder from nothing at all when it gives nullopt (*folder is true only when
// the look-up learnt that a folder is there).
std::optional<QString> resolveCaseOfFile(const QString& path, bool* folder);

} // namespace vb

#pragma once

// The rules of the tab strip's own commands that need no window.

#include <QString>

#include <optional>

namespace tavrin {

// A dropped text that is empty, or a favorites entry that is a program ("^^") or a folder
// ("Folder>", "Fold>"), is not opened.
bool DropIsRefused(const QString& text);
// The answer to "Enter Number of Web Tabs Desired (1 to 20).": a whole number from 1 to 20 that
// differs from numtabs; nothing for any other answer.
std::optional<int> WantedTabCount(const QString& answer, int numtabs);

} // namespace tavrin

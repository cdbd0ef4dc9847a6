#pragma once

// Marking search words in a page's body HTML.

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The 52 colours of the marks (entries 0 to 50 are used).
QStringList HighlightPalette();
// The html with every occurrence (any case) of each word of searchText outside tags wrapped in
// a coloured mark; one colour (yellow, red text) for a single word or yellowOnly. Nothing when a
// word needs more than 2000 search steps.
std::optional<QString> HighlightWords(const QString& html, const QString& searchText,
                                      bool yellowOnly);

} // namespace tavrin

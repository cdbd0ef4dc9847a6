#pragma once

// Matching typed addresses against what is being typed in an address box.

#include <QString>
#include <QStringList>

namespace tavrin {

// The text an entry must contain: upper case, no "HTTP://", a file address as its local path,
// "%20" as a blank, no control characters.
QString SuggestionKey(const QString& text);
// The non-empty history entries that contain the key of text (any case), in history order; an
// empty key matches every non-empty entry.
QStringList MatchingTypedAddresses(const QStringList& history, const QString& text);
// Text without control characters (CR, LF, TAB and the like): what may enter a stored list.
QString cleanTypedText(const QString& text);

} // namespace tavrin

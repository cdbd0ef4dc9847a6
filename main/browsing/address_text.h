#pragma once

// Turning what the user typed into an address: the completion of "www." and ".com", the URL
// alias lookup, and the stored form of a typed address. Pure text work, no window.

#include <QString>

#include <optional>

namespace tavrin {

// What separates a list entry's title from its address: "title -- address".
inline const QString kTitleSeparator = QStringLiteral(" -- ");

// Removes one leading "http://" in any letter case. An "http://" further inside the text (an
// address carried in a query) is left alone.
QString StripLeadingHttp(const QString& text);

// Completes a typed address (already without its leading "http://"):
//   W            -> "www." W ".com"      (W: no "." and no "/")
//   "www." W     -> the text + ".com"    (any case, as long as no ".com" is in it)
//   W ".com"...  -> "www." + the text    (any case, as long as no "www." is in it)
// anything else with a "." or "/" stays as it is.
QString CompleteAddress(const QString& text);

// The form in which a typed address is stored in the typed-address history and the drop-down
// list: no control characters, no leading "http://" or "HTTP://" (other spellings stay), a
// "file:///" address as its plain local path, "%20" as a blank, no trailing "/".
QString StoredAddressForm(const QString& text);

// The address part of a list entry "title -- address" (the part after the last " -- "); the
// text itself when it has no " -- ".
QString AddressAfterTitle(const QString& text);

// Looks the whole text up in the alias file (lines "alias^address", read until the first empty
// line); the first line whose alias equals the text exactly (case-sensitive) gives its address.
// No file, or no match: nothing.
std::optional<QString> LookUpUrlAlias(const QString& aliasFile, const QString& text);

} // namespace tavrin

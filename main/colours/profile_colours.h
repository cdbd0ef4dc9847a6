#pragma once

// Saving what a window changed of its look into the profile file.

#include <QString>
#include <optional>

#include "platform/win/types.h"

namespace tavrin {

class frmBrowse;

// With no profile it asks whether to create one (Yes opens the profile setup) and writes
// nothing. Otherwise it rewrites Browse<user>.txt whole: line 2 the 21 home pages joined by
// "::", line 4's first field the wallpaper choice (imgwall, when one was made), line 5 the
// element colours and bold flags (26 fields), line 6 the browser text and clock colours and the
// start-up colour scheme. Every other line, and the favorites after the header, stay as they
// were. A file that cannot be read or rewritten is reported and left as it was.
void SaveProfileColors(frmBrowse& f);

// The two colour lines as SaveProfileColors writes them.
QString ProfileColourLine5(frmBrowse& f);
QString ProfileColourLine6(frmBrowse& f);

// A colour as the profile holds it: signed decimal without blanks (system colour 5 is
// "-2147483643").
QString ColourText(win::ColorValue colour);
// The colour such a text holds; nothing for an empty or non-numeric text.
std::optional<win::ColorValue> ColourFromText(const QString& text);

} // namespace tavrin

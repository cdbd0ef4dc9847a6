#pragma once

// The name a user types for a BrowserInBrowser file becomes part of a file name in the data
// folder: it must stay one plain name there.

#include <QString>

namespace tavrin {

// Whether a typed name can name a BrowserInBrowser file: no path separators, no "..", none of
// the characters a file name cannot hold, no control characters, not only blanks and dots.
bool IsUsableBibName(const QString& name);
// <data>/BIB<name>.txt
QString BrowserInBrowserFile(const QString& dataFolder, const QString& name);

} // namespace tavrin

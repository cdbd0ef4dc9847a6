#pragma once

#include <QString>

namespace setup {

// A name the user typed that becomes part of a file name (a new list, a picture-in-picture
// setting): refused when it is empty or holds a path separator, "..", a drive colon or a control
// character, so that nothing is written outside Quorrel's folder.
bool isSafeFileNamePart(const QString& name);

} // namespace setup

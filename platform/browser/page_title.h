#pragma once

#include <QString>

namespace browser {

// The title a page file gives itself, as the engine would show it: the text of its first
// <title> element, entities decoded, white space collapsed and trimmed. Empty when the file
// cannot be read or has no title. Only the head of a large file is read.
QString htmlFileTitle(const QString& path);
// The same for page text already in hand.
QString htmlTitle(const QByteArray& html);

} // namespace browser

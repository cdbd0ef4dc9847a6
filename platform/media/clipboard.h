#pragma once

#include <QString>

namespace media {

// Clipboard.GetText: the clipboard's plain text, empty when it holds none (or there is no
// clipboard, as in a program without a window system).
QString clipboardText();
// Clipboard.SetText: replaces the clipboard's content with the text.
void setClipboardText(const QString& text);
// Clipboard.Clear.
void clearClipboard();

} // namespace media

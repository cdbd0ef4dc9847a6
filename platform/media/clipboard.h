#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace media {

// Clipboard.GetText: the clipboard's plain text, empty when it holds none (or there is no
// clipboard, as in a program without a window system).
QString clipboardText();
// Clipboard.SetText: replaces the clipboard's content with the text.
void setClipboardText(const QString& text);
// Clipboard.Clear.
void clearClipboard();
// Calls done once, the next time the clipboard's content changes (a copy that another part of
// the program or a page makes on a later turn of the event loop). Nothing is called when
// context goes first or there is no clipboard.
void onNextClipboardChange(QObject* context, std::function<void()> done);

} // namespace media

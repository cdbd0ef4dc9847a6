/*
 * Puts text on the clipboard and reads it back, checking that accents, dashes and line breaks
 * survive and that a null string or clearing leaves it empty.
 */
#include "platform/media/clipboard.h"

#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

namespace {

TEST(Clipboard, TextRoundTripAndClear)
{
    const QString text = QStringLiteral("Speak this: caf\u00e9 \u2013 line one\r\nline two");
    media::setClipboardText(text);
    EXPECT_EQ(media::clipboardText(), text);
    media::setClipboardText(QString());
    EXPECT_EQ(media::clipboardText(), QString());
    media::setClipboardText("again");
    media::clearClipboard();
    EXPECT_TRUE(media::clipboardText().isEmpty());
}

} // namespace

#include "platform/forms/caption_widths.h"

#include <QFontMetrics>

namespace forms {

void CaptionWidths::use(const QFont& font)
{
    if (font != font_) {
        widths_.clear();
        font_ = font;
    }
}

int CaptionWidths::width(const QString& caption)
{
    if (caption.isEmpty())
        return 0;
    // Kept small: captions a program sets over and over (a counter, a page title) would
    // otherwise pile up.
    constexpr qsizetype kMostKept = 256;
    auto it = widths_.constFind(caption);
    if (it == widths_.cend()) {
        if (widths_.size() >= kMostKept)
            widths_.clear();
        it = widths_.insert(caption, QFontMetrics(font_).horizontalAdvance(caption));
    }
    return *it;
}

} // namespace forms

#include "platform/browser/page_texts.h"

#include <algorithm>
#include <vector>

namespace browser {

namespace {

// A shorter text costs less than looking it up.
constexpr qsizetype kShortestShared = 64;
// Texts looked at: a window's browsers and the pages they show change a few at a time.
constexpr std::size_t kTextsKept = 16;

std::vector<QString>& recentTexts()
{
    static std::vector<QString> texts;
    return texts;
}

// Held by a browser too, not by the pool alone (a text written in the program, whose data is
// static, counts as held).
bool heldElsewhere(const QString& text)
{
    return text.data_ptr().isShared();
}

} // namespace

QString sharedPageText(const QString& text)
{
    std::vector<QString>& texts = recentTexts();
    // Texts no browser holds any more are let go at every text a browser is given, the short
    // ones too: a page's title comes with every load, where its long texts may not (a browser
    // that does not read them), and a large page's markup would otherwise stay in the pool
    // after the last browser that showed it has moved on.
    std::erase_if(texts, [](const QString& t) { return !heldElsewhere(t); });
    if (text.size() < kShortestShared)
        return text;
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const QString& t) {
        return t.size() == text.size() && (t.constData() == text.constData() || t == text);
    });
    if (found != texts.end()) {
        const QString kept = *found;
        // The newest last: the oldest goes first when the pool is full.
        std::rotate(found, found + 1, texts.end());
        return kept;
    }
    if (texts.size() >= kTextsKept)
        texts.erase(texts.begin());
    texts.push_back(text);
    return text;
}

} // namespace browser

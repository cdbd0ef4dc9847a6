#pragma once

#include "platform/browser/engine.h"

#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>

namespace browser {

// What a lean browser (Engine::setLean) reads of its page, asked for in the page's own world.
// The page can misreport these about itself, and nothing more: it is given no object, channel
// or script of the program's to call.
struct LeanFacts {
    bool valid = false; // false for an answer of any other shape (a page that broke the ask)
    QString title;
    bool quirks = true;
    QString bodyScroll;
    QString bodyZoom;
    bool hasFocus = false;
    ElementBox body;
    ElementBox documentElement;
    // Asked for only at the load's end (leanPageScript's texts); a text of another type is
    // left out.
    std::optional<QString> innerText;
    std::optional<QString> innerHTML;
    // Asked for with kLeanLists only: the page's pictures and its link elements.
    std::optional<QList<ImageFacts>> images;
    std::optional<QList<LinkFacts>> links;
};

// With the texts of leanPageScript: the page's pictures and link elements (as the page script
// lists them), for a browser that reads them by its pages' DocumentComplete.
inline constexpr int kLeanLists = 0x8;

// The script run in the page's world for a lean browser: call (empty, or one of the writes
// WebEngine::runPage names, e.g. "scrollTo(0, 120)", made of the program's numbers and
// JSON-quoted strings only, never of page text) is carried out first, then the facts are
// answered by value. texts (kBodyText, kBodyMarkup) adds the body's text and markup,
// kLeanLists the lists of pictures and links. It leaves
// nothing behind in the page (no globals).
QString leanPageScript(const QString& call, int texts = 0);

// Reads an answer of leanPageScript: types checked, texts and numbers clipped.
LeanFacts leanFactsOf(const QVariant& answer);

// What is still on its way to the page as an answer comes: whether asks were made after the
// answered one, and where the latest scroll asked after it goes (as asked, before the page
// bounds it).
struct LeanPending {
    bool newerAsks = false;
    std::optional<QPoint> scrollTarget;
};

// Takes an answer into the facts (all but the title). The answer to the latest ask is the page
// as it stands. An answer to an earlier one still tells the page's sizes, which only the page
// knows, and is taken so: a program that writes again before every answer has come (a scroll
// step quicker than the page's round trip) would otherwise never learn them. What the writes
// asked since then change stays as they set it: the body's scroll and zoom words, the focus,
// and the scroll position, bounded anew by the page's sizes as the page itself bounds it.
void takeLeanAnswer(const LeanFacts& answer, const LeanPending& pending, PageFacts* facts,
                    bool* quirks);

} // namespace browser

#pragma once

#include "platform/browser/engine.h"

#include <QString>
#include <QVariant>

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
};

// The script run in the page's world for a lean browser: call (empty, or one of the writes
// WebEngine::runPage names, e.g. "scrollTo(0, 120)", made of the program's numbers and
// JSON-quoted strings only, never of page text) is carried out first, then the facts are
// answered by value. It leaves nothing behind in the page (no globals).
QString leanPageScript(const QString& call);

// Reads an answer of leanPageScript: types checked, texts and numbers clipped.
LeanFacts leanFactsOf(const QVariant& answer);

} // namespace browser

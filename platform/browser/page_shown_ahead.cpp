/*
 * Hands the call to a WebEngine; a null or other engine makes it do nothing.
 */
#include "platform/browser/page_shown_ahead.h"

#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"

namespace browser {

void showPageAhead(WebBrowser& browser)
{
    if (auto* engine = dynamic_cast<WebEngine*>(browser.engine()))
        engine->showPageAhead();
}

} // namespace browser

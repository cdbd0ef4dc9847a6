#pragma once

namespace browser {

class WebBrowser;

// ---- a page shown to the engine ahead of its window
// The browser's window, hidden now, is shown on the event loop's next turn with the browser in
// sight (a further window is shown just after its first page is asked for). Said while a
// navigation is being asked for (in its BeforeNavigate2), the engine runs that navigation as for
// a page already on screen: it holds a hidden page's navigation back until the page is shown.
// Nothing is drawn before the browser's view itself is shown, a view still hidden after that turn
// has its page hidden again, and a parked browser's page stays hidden (WebEngine::showPageAhead).
// The test engine takes no notice.
void showPageAhead(WebBrowser& browser);

} // namespace browser

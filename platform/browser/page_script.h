#pragma once

#include <QString>

namespace browser {

// The script put into every top-level document of the real engine, in the application's own
// script world (the page cannot see or change it). It keeps the page facts on our side up to
// date through the web channel object "vbPageBridge", sends the page events back, and offers
// window.__vbPage for our writes. reportMethod: the method index (QMetaObject) of the bridge
// object's report(QString), which the script calls through the channel's transport.
// costlyFacts: the CostlyFacts (engine.h) the script reads and sends; the others it leaves out.
// afterLoad: those of them that the reports of the parsed and the loaded document leave out
// until the page says otherwise (__vbPage.later).
QString pageBridgeScript(int reportMethod, int costlyFacts, int afterLoad = 0);

// The program's writes to a page (scrollTo, scrollBy, setBodyScroll, setBodyZoom, setInnerHTML,
// focus) as the members of a script object: the page script's window.__vbPage offers them, and
// a lean browser's asks (lean_page.h) carry them into the page's own world.
QString pageWriteMembers();

// The small script put into the page's own world: it relays what only that world sees
// (window.open with its features, script errors) to the bridge script through a DOM event.
QString pageHookScript();
// The hook of a lean page that notes window.open's features (Engine::setLeanWindowNotes): a
// console line kLeanOpenNote followed by the JSON array [url, features].
QString pageLeanHookScript();
inline constexpr char kLeanOpenNote[] = "\x01vb-open\x01";

// Name under which the bridge object is registered on the web channel.
inline constexpr const char* kBridgeObjectName = "vbPageBridge";

} // namespace browser

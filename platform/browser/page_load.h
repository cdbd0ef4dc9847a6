#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): what it keeps of the load in progress.

#include <QSet>
#include <QString>

namespace browser {

// The load in progress, from the navigation that asks for it to DocumentComplete. Its routines
// are the engine's own (web_navigation.cpp asks for loads, web_loading.cpp makes the engine's
// reports of them into the control's events), and read and write it on nearly every line: the
// engine holds it as a base, so that they name it as they name the engine's other members.
// Whether a parked browser's load may start at all is the load queue's (load_queue.h).
struct PageLoad {
    bool loading_ = false;
    int loadSerial_ = 0; // tells a load's late reports from a newer load's, or a Stop's
    // A load handed to the engine that it has not yet reported starting: the page is being set
    // up, with a new surface, and may not be discarded meanwhile.
    bool loadAsked_ = false;
    bool countedOnScreen_ = false; // counted in the load queue's on-screen loads
    bool committed_ = false;       // the load's document has come
    // The next main-frame request is one navigate() announced: its BeforeNavigate2 was raised.
    bool ownNavigation_ = false;
    // BeforeNavigate2 refused a navigation of the page's own: the engine still reports a start
    // and an end, which are not a load. Its start heard, the end is swallowed.
    bool refusedLoad_ = false;
    bool swallowing_ = false;
    int pendingFlags_ = 0; // the navigate() flags of the load asked for (navNoHistory)
    // The load's frames: how many were asked for, and those already complete.
    int subframeRequests_ = 0;
    QSet<int> framesDone_;
    // The page script's name for the document shown: its messages about any other are dropped.
    QString docToken_;
    bool tokenPending_ = false; // committed before the page script said hello
    // The page script has sent the facts of its document's load event during this load: the
    // engine's end of the load completes the page at once.
    bool loadFactsSeen_ = false;
    int deferredFacts_ = 0; // the costly facts this document has not reported yet
    bool ending_ = false;   // the engine has reported the end of this load
};

} // namespace browser

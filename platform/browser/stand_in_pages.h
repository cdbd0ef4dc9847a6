#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): pages answered without the engine, and
// the rebuilding of a page that is not live.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace browser {

class WebEngine;

// A page the engine does not hold live, rebuilt when it is needed: one the engine discarded at
// rest (engine_rest.cpp), or an own page answered without it (StandIn). Its load raises no
// event and its new document carries on the old one's handles.
struct Revival {
    bool reviving = false;
    bool awaitHello = false; // the rebuilt document's greeting is to come
    QStringList calls;       // writes waiting for the rebuilt page
};

// A hidden browser's first blank page, and the program's own page in a browser out of sight,
// are answered with the events of a load but without the engine: no page, renderer or drawing
// surface until anything needs the page, which is then loaded for real (revived). A window
// keeps a browser per tab parked out of sight; made live, each would cost a page in the engine
// and a surface the size of the view, for a page nobody sees (stand_in_pages.cpp).
class StandIn {
public:
    explicit StandIn(WebEngine& web) : web_(web) {}
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Answers a hidden browser's first about:blank; false when the address is to be loaded.
    bool answerBlank(const QUrl& target);
    // Answers a browser out of sight whose first page is one of the program's own pages; false
    // when the address is to be loaded.
    bool answerOwnPage(const QUrl& target);
    bool standingIn() const { return !engineUsed && !url.isEmpty(); }
    // The own page answered is loaded for real, as a discarded page is rebuilt: no events, the
    // program's handles hold on to it.
    void revive();
    // Starts the navigation that waited for that page, once it is loaded and has reported.
    void continueAfterRevive();
    // Keeps a write to a page answered without the engine for its loading, when the facts
    // already show all it does; false when the write needs the live page.
    bool keepUntilNeeded(const QString& call);

    // The engine's page has been asked to load something. Until then it has started no renderer
    // process, and the calls that would start one for nothing are not made.
    bool engineUsed = false;
    bool blankStoodIn = false; // answerBlank has answered this browser's first blank page
    bool blankPending = false; // ... or answerOwnPage its own page, and its events are to come
    QUrl url;                  // the own page answered, loaded when it is needed
    // A navigation away from the page answered while it was being loaded for real, started
    // once it is (it becomes the Back entry the navigation makes).
    std::function<void()> afterRevive;
    bool reviving = false; // that page is being loaded for real (revive)
    // A navigation away from the page answered, before anything loaded it, goes ahead at once:
    // loading it first would start a renderer for a page nobody sees and hold the one asked
    // for up until it is done. The page answered (its address as the program knows it) stays
    // in front of the engine's first entry as the Back entry, and is loaded when the user goes
    // back to it (WebEngine::goBack); the page that step left is then the Forward entry.
    QString lead;
    QString trail;

private:
    // The events of a load of address, raised on a later turn without the engine.
    void answerWithoutEngine(const QString& address, const QString& title);

    WebEngine& web_;
};

} // namespace browser

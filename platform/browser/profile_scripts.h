#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): which scripts the pages of a profile get.

#include <QHash>
#include <QSet>

class QObject;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineScriptCollection;

namespace browser {

// The costly facts each browser of a profile reads (CostlyFacts), and those it reads only after
// DocumentComplete shifted by kAfterLoadShift. The profile's page script reads what any of them
// reads (installPageScripts).
inline constexpr int kAfterLoadShift = 8;
QHash<QWebEngineProfile*, QHash<const QObject*, int>>& costlyFactsByProfile();
// The lean browsers of each profile (Engine::setLean): their pages get none of the scripts.
QHash<QWebEngineProfile*, QSet<const QObject*>>& leanBrowsersByProfile();
void wantCostlyFacts(QWebEngineProfile* profile, const QObject* browser, int groups, int afterLoad);

// The property of a profile or page that holds the facts its scripts were made for.
inline constexpr char kInstalledFacts[] = "vbCostlyFacts";
// What the profile's page script leaves for after the load unless its browser says otherwise.
int profileAfterLoad(const QWebEngineProfile* profile);

void removePageScripts(QWebEngineScriptCollection* scripts);
// A lean page's hook (Engine::setLeanWindowNotes), held by the page: put in or taken out.
void setLeanHook(QWebEngineScriptCollection* scripts, bool on);
// Makes the profile's scripts (or its browsers' pages' scripts) read what its browsers read now.
void installPageScripts(QWebEngineProfile* profile);
// Gives a page its own scripts again after a load, should the engine have lost them.
void keepPageScripts(QWebEnginePage* page);
// A renderer of the profile ended before its time (killed, crashed): the engine starts it again
// without the profile's scripts, and gives them to no document of it, of any page, until it
// ends. From then on each of the profile's browsers' pages holds them, as beside a lean browser.
void holdScriptsPerPage(QWebEngineProfile* profile);

} // namespace browser

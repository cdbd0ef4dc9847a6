#pragma once

#include <QString>
#include <QStringList>

// The web engine's own store in Tavrin's data folder: what the engine keeps of the pages it
// showed (its HTTP cache, the sites' local, session and database storage, cookies, and its own
// history, visited-link and site-icon lists). The clean run empties it beside the URL cache.
namespace lindhop {

// The store's file that is kept: the engine's preferences, which hold settings and no visits.
inline const QString EnginePreferencesFile = QStringLiteral("user_prefs.json");

struct EngineStoreClean {
    QStringList kinds;  // what was removed, in words: "HTTP cache", "cookies", ...
    int files = 0;      // files removed
    int notRemoved = 0; // files that could not be removed
    bool inUse = false; // the engine still held the store when the wait was over
};

// How long the clean waits for a Tavrin that is ending (it starts the clean on its way out) to
// let go of the store.
constexpr int kEngineStoreWaitMs = 15000;

// Whether a running engine holds the store: its databases keep a lock on their LOCK files while
// they are open.
bool EngineStoreInUse(const QString& storeFolder);

// Waits up to waitMs for the store to be let go, then removes everything in it but the
// preferences. A store that is still held is emptied all the same (what the engine writes
// later goes to files it can no longer reach by name), and says so. An absent store is nothing
// to do.
EngineStoreClean CleanEngineStore(const QString& storeFolder, int waitMs = kEngineStoreWaitMs);

// "HTTP cache, cookies and site storage (31 files)": the words of a report line; empty when
// nothing was removed.
QString DescribeEngineStoreClean(const EngineStoreClean& clean);

} // namespace lindhop

#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "main/autobrowse/autobrowse_state.h"
#include "main/browsing/browsing_state.h"
#include "main/colours/colours_state.h"
#include "main/core/core_state.h"
#include "main/desktop/desktop_state.h"
#include "main/favorites/favorites_state.h"
#include "main/layout/layout_state.h"
#include "main/profiles/profile_state.h"
#include "main/windows/new_window_state.h"

class QObject;

namespace tavrin {

class frmBrowse;
class frmBrowse4;
class frmbrowse2;
class frmBrowse7;
class frmBrowse1;

// One running Tavrin: the module-wide state of every subsystem and the forms of the process.
// main() makes one; a test makes its own, so nothing is reached through globals.
class TavrinSession {
public:
    TavrinSession();
    ~TavrinSession();
    TavrinSession(const TavrinSession&) = delete;
    TavrinSession& operator=(const TavrinSession&) = delete;

    // ---- module-wide state, one struct per subsystem
    CoreState core;
    browsing::BrowsingState browsing;
    layout::LayoutState layout;
    ProfileState profiles;
    DesktopState desktop;
    AutoBrowseState autobrowse;
    FavoritesState favorites;
    NewWindowState newWindows;
    ColoursState colours;

    // ---- the outside world, replaceable in tests
    // Whether another Tavrin process runs on this data folder (the instance count is shared
    // through files there).
    std::function<bool()> otherInstanceRunning;
    // Called once the splash has started the main window (its load has returned).
    std::function<void(frmBrowse&)> mainWindowStarted;

    // The desktop asks the program to end (SIGTERM, SIGHUP): the main window closes as it does on
    // a close request from the window manager, the shutdown writing and removing its files. A
    // further request while that shutdown runs finishes it at once (main/core/shutdown.cpp).
    void requestEnd();

    // ---- forms of the process
    // Starts Tavrin: the splash window is made and loaded; it hands over to the main window.
    void start();
    // The splash (made when missing); also the About box. The object is kept for the About box
    // once unloaded.
    frmBrowse4& splash();
    // True while the splash window is loaded.
    bool hasSplash() const;
    // Unloads the splash.
    void releaseSplash();
    // While the splash shows its picture for its tick: the main window's design and its tab
    // browsers are made then, unmapped, so that the tick's end only loads the window (as a
    // further window taken from a spare is only loaded). Does nothing once the main window is
    // started, while a profile is being chosen, or without the splash.
    void designMainWindowDuringSplash();
    // The shared selection dialog (made when missing; kept for the next use).
    frmbrowse2& selectionDialog();
    // The History Display and the profile setup window (made when missing).
    frmBrowse7& historyDisplay();
    bool hasHistoryDisplay() const { return history_ != nullptr; }
    frmBrowse1& profileSetup();
    // The first main window (made when missing). "Clearing the text of its Combo2(0)" in the
    // start-up code is this call followed by the load.
    frmBrowse& mainWindow();
    bool hasMainWindow() const { return main_ != nullptr; }
    // A further browser window instance (not yet loaded).
    frmBrowse& newWindow();
    // Every browser window made, the main window first.
    std::vector<frmBrowse*> windows() const;

    // ---- a further window designed ahead (main/core/spare_window.cpp)
    // While on, a further window's design is made when the program has been idle a while after
    // each further window, and the next further window takes it: the request then only loads
    // it. A session leaves it off unless TAVRIN_SPARE_WINDOW=1; the program turns it on.
    void setSpareWindows(bool on);
    // The program's choice: on unless TAVRIN_SPARE_WINDOW is "0".
    static bool spareWindowsWanted();
    bool spareWindowsOn() const { return spareOn_; }
    bool hasSpareWindow() const { return spare_ != nullptr; }
    // The spare itself (tests and measurements), or nullptr.
    frmBrowse* spareWindow() const { return spare_.get(); }
    // Plans the next spare after an idle spell from now (a request; the start-up is watched
    // more closely, from setSpareWindows).
    void planSpareWindow();
    // Makes the spare now, if there is none and the program can make windows.
    void makeSpareWindow();
    // Puts the spare away (what its design read has changed, or the program ends).
    void discardSpareWindow();

private:
    std::unique_ptr<frmBrowse> takeSpareWindow();
    void spareCheck();
    // The start-up's watch: looks every kSpareStartPollMs whether the start-up is over; quietBefore
    // says the last look found it quiet, polls how many looks are left before the idle-spell
    // checks take over.
    void watchStartForSpare(bool quietBefore, int polls);
    QString spareStamp() const;

    // Form objects live as long as the session: a form's window parts may still be finishing
    // their last events after it unloads.
    std::unique_ptr<frmbrowse2> selection_;
    std::unique_ptr<frmBrowse7> history_;
    std::unique_ptr<frmBrowse1> setup_;
    std::unique_ptr<frmBrowse4> splash_;
    std::unique_ptr<frmBrowse> main_;
    std::vector<std::unique_ptr<frmBrowse>> further_;
    std::unique_ptr<frmBrowse> spare_;
    QString spareStamp_;
    bool spareOn_ = false;
    int endRequests_ = 0;
    std::unique_ptr<QObject> spareTimerContext_;
    std::uint64_t sparePlan_ = 0;
};

} // namespace tavrin

#pragma once

// The window variables that only automatic browsing (AutoBrowse, AutoRefresh and the auto web
// switch) uses, held apart from frmBrowse so that the window's class declares only what the
// subsystems share. One object per window, made at its first use and kept as long as the window
// object (across unloads and loads, as the window's own members are): see WindowVariables in
// main/core/window_members.h. Flags are strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vb/clock.h"

namespace tavrin {

class frmBrowse;

struct AutoBrowseWindowVars {
    // ---- AutoBrowse: the running list
    std::array<QString, 101> AutoBrowseEntries; // entry n at index n-1
    std::array<QString, 16> AutoBrowseEffectNames;
    std::array<QString, 11> LegacyAutoBrowseAddresses; // 1..10
    int zz = 0;                                        // entry on show, 1 based
    QString selectablist;                              // list picked in the file dialog, used once
    QString origfile; // the list that was started (the chain comes back to it)
    QString currfile; // the list now running
    QString daisychainfile;
    QString daisybypass; // "x" while the chain reloads a list
    QString deftime, defpicsz, piceffect;
    int wasb = 0;            // 1 = scroll bars off while AutoBrowse runs
    int scrloffset = 0;      // ms added to every scroll step in the special popup
    QString abspec1;         // "x" = this window is the special popup
    QString wasb1;           // "x" = every entry auto-scrolls (special popup)
    QString tmr;             // display time of the entry on show (legacy: the list's interval)
    int tmr1 = 0;            // legacy minute counter; 100 = first tick after a start
    int autocnt = 0;         // legacy list position
    std::int64_t abtmr1 = 0; // due time of the entry on show (monotonic ms)
    vb::TimerId AutoBrowseDueWake = 0; // the wake at the due time after a step check came early
    int PausedTimer10 = 0, PausedTimer3 = 0; // intervals saved by a pause
    QString LastMediaPage;                   // the page last written for a picture or video entry

    // ---- AutoRefresh (refnext/refint of the browsing members are the schedule slots)
    QString tmr22;    // the last interval entered for the second browser
    QString autorsw;  // "x" while AutoRefresh runs in this window
    QString timer6sw; // "x" = the indicator blink restores the indicators once

    // ---- indicators
    int BlinkPhase = 0;
};

// The window's own AutoBrowseWindowVars; made at the first call.
AutoBrowseWindowVars& autoBrowseVars(frmBrowse& f);
const AutoBrowseWindowVars& autoBrowseVars(const frmBrowse& f);

} // namespace tavrin

#pragma once

// The window variables that only the main-window layout uses, held apart from frmBrowse
// so that the window's class declares only what the subsystems share. One object per window, made
// at its first use and kept as long as the window object (across unloads and loads, as the
// window's own members are): see WindowVariables in main/core/window_members.h.
// Flags are strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace shell {
class TrayIcon;
}

namespace tavrin {

class frmBrowse;

struct LayoutWindowVars {
    // ---- the browser rectangle of the last completed layout pass
    double topf = 0, leftf = 0, heightf = 0, widthf = 0;

    // ---- bookkeeping of the layout pass
    QString laststate;    // window state seen by the previous pass ("0", "1", "2"; "" before any)
    QString colorsbacksw; // "x" = this window put the user's system colours back (all minimised)

    // ---- split screen: the recorded geometry of this window of a split pair
    QString fset;     // "x" = wtp, wwd, wht, wlt are recorded
    QString windowsw; // "bypass" while the loop pins the split geometry; "x" = a size was recorded
    double wtp = 0, wwd = 0, wht = 0, wlt = 0;
    QString statesw; // "x" while full screen drops the title bar of a maximised window

    // ---- the location bar: the height the layout reckons with (LocationBarHeight)
    double locationHeight = 310;

    // ---- the favorites area beside the browsers (inner browser rectangle after it)
    double wbtop1 = 0, wbleft1 = 0, wbheight1 = 0, wbwidth1 = 0;

    // ---- full screen: what the entry saved, to give back when it ends
    QString holdtoffsw, holdthinsw; // title bar off and thin edges before full screen
    QString tabpos;                 // the web tabs' placement before total full screen

    // ---- popup-browser window
    QString popsetupsw; // "x" once the popup's one-time set-up has run

    // ---- favorites area and its splitter
    QString mdwn;     // splitter drag: "b" pressed, "x" releasing, "" idle
    double holdx = 0; // press position, then the corrected drag distance (twips)

    // ---- split screen: the window's settings from before the split
    bool holdtoff = true, holdhide = false, holdfull2 = false, holdtbar = false, holdthin = false;
    QString holdmbar1; // "True" / "False": the Menu Bar check

    // ---- the system tray
    QString qvwstate;  // the window state to come back to from the tray ("0", "2")
    QString traytb4sw; // "x" = going to the tray hid the right-hand toolbar
    std::shared_ptr<shell::TrayIcon>
        trayIcon; // this window's notification-area icon while in the tray
};

// The window's own LayoutWindowVars; made at the first call.
LayoutWindowVars& layoutVars(frmBrowse& f);
const LayoutWindowVars& layoutVars(const frmBrowse& f);

} // namespace tavrin

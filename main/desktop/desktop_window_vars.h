#pragma once

// The window variables that only the status area's desktop tools (meter, notices, clock, status
// flags) uses, held apart from frmBrowse so that the window's class declares only what the
// subsystems share. One object per window, made at its first use and kept as long as the window
// object (across unloads and loads, as the window's own members are): see WindowVariables in
// main/core/window_members.h. Flags are strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

class frmBrowse;

struct DesktopWindowVars {
    // ---- the meter
    int CpuSum = 0; // the processor load of the last reading, in percent

    // ---- notices and badges
    int kp = 0; // tick phase of the stop-popup notice
    int RefreshNoticeTicks = 0;
    int BrowseNoticeTicks = 0;
    int SwitchBlinkTicks = 0;

    // ---- the notice slide and the clock
    int NoticeSlideTicks = 0;
    qint64 LastClockSecond = -1; // the second the hands were last drawn for
    int SidePictureIndex = 0;

    // ---- status-flag boxes
    QString byit; // "x" while the click routine re-checks the boxes itself
};

// The window's own DesktopWindowVars; made at the first call.
DesktopWindowVars& desktopVars(frmBrowse& f);
const DesktopWindowVars& desktopVars(const frmBrowse& f);

} // namespace tavrin

#pragma once

// The window variables that only the core (start-up, shutdown and the user-interface loop) uses,
// held apart from frmBrowse so that the window's class declares only what the subsystems share. One
// object per window, made at its first use and kept as long as the window object (across unloads
// and loads, as the window's own members are): see WindowVariables in main/core/window_members.h.
// Flags are strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/form.h"

namespace tavrin {

class frmBrowse;

struct CoreWindowVars {
    // ---- public members other windows and dialogs set
    bool InIDE = false;

    // ---- load and shutdown
    QString colorgot;
    QString vistasw;
    QString holdst;
    // The handle of the shell library the window's initialisation loaded (kept as a flag).
    bool hshell = false;

    // ---- user-interface loop requests and memories
    int ShutdownTicks = 0;
    int TabSwitchDelay = 0;
    int LinksListTicks = 0;
    // The mouse presses the loop had seen at its last look for a click that closes a drop-down
    // list, and whether there was one to close then.
    int LeftPressesSeen = 0;
    int RightPressesSeen = 0;
    bool DropDownPressesSeen = false;
    int PrintPressTicks = 0;
    QString LastTabImage;
    QString LastSearchHost;
    bool LastBlockingOn = false;
    bool LastStopLogging = false;

    // ---- keyboard (main/core/keyboard.cpp)
    std::unique_ptr<forms::Form> keyboardList_;
};

// The window's own CoreWindowVars; made at the first call.
CoreWindowVars& coreVars(frmBrowse& f);
const CoreWindowVars& coreVars(const frmBrowse& f);

} // namespace tavrin

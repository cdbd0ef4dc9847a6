#pragma once

// The window variables that only user profiles, history and website blocking uses, held apart from
// frmBrowse so that the window's class declares only what the subsystems share. One object per
// window, made at its first use and kept as long as the window object (across unloads and loads, as
// the window's own members are): see WindowVariables in main/core/window_members.h. Flags are
// strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

class frmBrowse;

struct ProfileWindowVars {
    // ---- website blocking: the title and address of the last check that got past its early exits
    QString LastBlockTitle;
    QString LastBlockUrl;

    // ---- the profile loader
    QString userpic;     // "d" default pictures on the right, "m" the profile's own
    QString profilethin; // "x" = the profile asked for the thin frame
};

// The window's own ProfileWindowVars; made at the first call.
ProfileWindowVars& profileVars(frmBrowse& f);
const ProfileWindowVars& profileVars(const frmBrowse& f);

} // namespace tavrin

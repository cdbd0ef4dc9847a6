#pragma once

namespace tavrin {

class frmBrowse;

// Carries out the request a colour dialog left in the window's byp and empties byp:
// "x14" recolours from the XP toolbar colour set, "x13" reloads the colour settings in full
// (toolbar colours file, profile save, reset and reload of the profile, layout).
void ReapplySettingsRequest(frmBrowse& f);

} // namespace tavrin

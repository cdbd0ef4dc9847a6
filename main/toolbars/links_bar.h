#pragma once

namespace tavrin {

class frmBrowse;

// Reads the profile's links file into LinkCaptions, LinkTips and LinkUrls (1 to 15) and gives
// each Links-bar button the cached icon of its site, or the built-in link picture of the
// chosen style. Outside toolbar mode the bar stays hidden.
void LoadLinksBar(frmBrowse& f);

} // namespace tavrin

#pragma once

// The page tabs of the favorites area (list, area browser, groups, history, BrowserInBrowser,
// stopped popups, search, programs) and the button bar that mirrors them.

namespace tavrin {

class frmBrowse;

constexpr int kAreaPageCount = 8;
// The tabs' captions, and the button bar's spaced-out short ones.
inline constexpr const char* kAreaPageCaptions[kAreaPageCount] = {
    "Favorites", "Browser", "Groups", "History", "BIB's", "Popup's", "Search", "Programs"};
inline constexpr const char* kAreaPageButtonCaptions[kAreaPageCount] = {
    "F  a    v",    "B   r     w", "G   r     p", "H   s    t",
    "B    i     B", "P   o    p",  "S   r     c", "P   r     g"};

// Click of the area's tab strip: shows the chosen page, unless it is the page shown already,
// the strip is being changed by code, or the window has not navigated yet.
void AreaPageStrip_Click(frmBrowse& f);
// Click of a button of the area's button bar: selects the matching tab; the strip does the work.
void AreaPageBar_Click(frmBrowse& f, int button);
// Gives the bar its eight buttons and connects both; the window's design calls it on every load.
void WireAreaPageStrip(frmBrowse& f);

} // namespace tavrin

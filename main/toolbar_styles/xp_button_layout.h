#pragma once

// The XP-style toolbar buttons ucButton1(0..123), bar by bar: which pane each stands in, its
// caption and tooltip taken from the classic bar it mirrors, its place in the row, where its
// caption stands and how tall its picture is. The colours and the style variant are the
// restyle's; these routines only lay the buttons out.
//
// Panes: Picture6(0) Find 0-6, 72 (arrow 82); Picture6(1) FullScreen 7-14 (arrows 78, 79);
// Picture6(2) BStyle 15-20; Picture6(3) User 21-27 (arrow 76); Picture6(4) Back 28-47, 73
// (arrows 29, 31, 75, 80, 81); Picture3(0) address 48, 105-107 (arrow 74); Picture3(1), or
// Picture3(0) when the address and search bars are combined, search 71, 87 (arrow 85);
// Picture6(8)/(9) favorites area 57-68 (arrows 83, 77); Picture6(15) Links 90-104.
// Templates: ucButton1(0) carries the style members, (28) the back bar's metrics, (57) the
// favorites area's, (90) the Links bar's.
//
// Painting is suspended while a button's members change and allowed for its last change only;
// each routine leaves SuspendButtonPaint as it found it, except LayoutXPButtons and
// StyleFavoritesAreaButtons, which run outside the restyle's suspension and end it.

namespace tavrin {

class frmBrowse;

// Every XP bar from its classic bar, in the order find, full screen, BStyle, Links, address
// (with its Stop, Refresh and Home), search, user, back.
void LayoutXPToolbarButtons(frmBrowse& f);

// The compact strip of full screen without the full toolbars: back-bar buttons, the address
// box, Go, the User buttons, Exit and the progress bar on one row. Does nothing when the
// profile keeps the full toolbars in full screen.
void LayoutXPButtons(frmBrowse& f);

// Places and styles back-bar button n after the one before it in the row.
void ArrangeBackBarButton(frmBrowse& f, int n);

// The address pane's Stop, Refresh and Home buttons right of the Go arrow.
void StyleAddressNavButtons(frmBrowse& f);

// The favorites-area toolbar 57 to 68 with its arrows 83 and 77.
void StyleFavoritesAreaButtons(frmBrowse& f);

// The Links bar from LinkCaptions and LinkTips: one button per named link.
void StyleLinksButtons(frmBrowse& f);

} // namespace tavrin

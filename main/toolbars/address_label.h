#pragma once

namespace tavrin {

class frmBrowse;

// Puts the Address label Label1 back to its normal text ("Address"; the toolbars subsystem adds
// "   Addr" for bold browser text and the picture-button modes), colours it like the location
// line Label2 and shows it unless in toolbar mode. The toolbars subsystem also clears the
// AutoBrowse status buttons of Toolbar1 and Toolbar2 here.
void ResetAddressLabel(frmBrowse& f);

} // namespace tavrin

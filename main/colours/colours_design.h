#pragma once

namespace tavrin {

class frmBrowse;

// The colour items of the window's menus and their Click handlers.
void DesignColours(frmBrowse& f);

} // namespace tavrin

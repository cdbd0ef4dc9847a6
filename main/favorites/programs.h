#pragma once

// Programs to launch in the favorites list: adding and editing them through frmBrowse6.

namespace tavrin {

class frmBrowse;

void AddProgramToLaunch(frmBrowse& f);  // mnuaprog
void EditProgramToLaunch(frmBrowse& f); // mnueprog

} // namespace tavrin

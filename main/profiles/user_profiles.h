#pragma once

#include <QString>

#include "main/profiles/profile_files.h"

namespace tavrin {

class TavrinSession;
class frmBrowse;

// The profile chooser (the selection dialog in profile mode), modal. The chosen name goes to
// RequestedProfile; closing without a choice leaves it as it was. Returns false when the user
// left the start-up question without answering it, which ends the program: the caller must not
// go on starting.
bool ShowProfileChooser(TavrinSession& s);

} // namespace tavrin

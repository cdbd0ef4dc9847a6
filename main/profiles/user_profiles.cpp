/*
 * Shows the selection dialog modally with its mode cleared, then reports whether the program may
 * go on.
 */
#include "main/profiles/user_profiles.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"

namespace tavrin {

bool ShowProfileChooser(TavrinSession& s)
{
    s.core.SelectionDialogMode.clear();
    frmbrowse2& dialog = s.selectionDialog();
    dialog.Show(forms::vbModal);
    return !dialog.endedProgram();
}

} // namespace tavrin

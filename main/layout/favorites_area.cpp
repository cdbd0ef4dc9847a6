// The favorites area: a pane at the left of the browsers with the favorites pages or its own
// browser. The browsers of the tabs move to its right while it is shown.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"

namespace tavrin {

using layout::is;

void ToggleFavoritesArea(frmBrowse& f)
{
    // The pages of the area come with the favorites; until then the area keeps no room and the
    // browsers keep the rectangle of the layout pass.
    if (is(f.passsw, "x")) {
        f.wbleft1 = f.leftf;
        f.wbwidth1 = f.widthf;
        return;
    }
    f.favsw.clear();
    LayoutMainWindow(f);
}

} // namespace tavrin

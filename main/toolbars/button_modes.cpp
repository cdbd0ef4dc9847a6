#include "main/toolbars/button_modes.h"

#include "main/core/frm_browse.h"

namespace tavrin {

void LeaveToolbarMode(frmBrowse& f)
{
    if (f.butsw == QLatin1String("t"))
        f.butsw = QStringLiteral("i");
}

void BuildToolbarBands(frmBrowse&) {}

} // namespace tavrin

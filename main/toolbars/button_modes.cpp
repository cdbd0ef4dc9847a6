#include "main/toolbars/button_modes.h"

#include "main/core/frm_browse.h"

namespace tavrin {

void LeaveToolbarMode(frmBrowse& f)
{
    if (f.butsw == QLatin1String("t"))
        f.butsw = QStringLiteral("i");
}

void BuildToolbarBands(frmBrowse&) {}

void SetImageButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("i");
}

void SetSquareButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("s");
}

void SetToolbarButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("t");
}

} // namespace tavrin

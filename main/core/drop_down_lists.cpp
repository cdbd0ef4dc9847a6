// The window's one custom drop-down list List1(0): what a click on one of its rows does, by the
// list that is open (ddown) or by the address box that owns it.

#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

namespace tavrin {

using namespace browsing;

void frmBrowse::ColorDropDownList()
{
    step([&] {
        forms::ListBox& list = List1(0);
        list.setBackColor(Combo1->BackColor());
        list.setForeColor(Combo1->ForeColor());
    });
}

void frmBrowse::DropDownListClick()
{
    if (ddown.isEmpty() || ddown == QLatin1String("x") || ddown == QLatin1String("y")) {
        if (AddressSuggestionClick())
            return;
    }
    if (is(ddown, "zzoom") || is(ddown, "zzzoom")) {
        ZoomListPick();
        return;
    }
}

} // namespace tavrin

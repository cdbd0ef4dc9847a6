/*
 * Restores Label1's caption and takes Label2's colour; with butsw "t" its visibility stays as it
 * was.
 */
#include "main/toolbars/address_label.h"

#include "main/core/frm_browse.h"

namespace tavrin {

void ResetAddressLabel(frmBrowse& f)
{
    f.Label1->setCaption(QStringLiteral("Address"));
    f.Label1->setForeColor(f.Label2->ForeColor());
    if (f.butsw != QLatin1String("t"))
        f.Label1->setVisible(true);
}

} // namespace tavrin

/*
 * Gives a Quorrel window its caption, outer size and opener's icon; a 5835 x 5475 client area
 * becomes 5955 x 5985.
 */
#include "cycler/setup/quorrel_form.h"

namespace setup {

void setUpQuorrelForm(forms::Form& form, const QString& caption, double clientWidth,
                      double clientHeight, const QImage& ownerIcon)
{
    form.setCaption(caption);
    form.Move(0, 0, clientWidth + 120, clientHeight + 510);
    if (!ownerIcon.isNull())
        form.setIcon(ownerIcon);
}

} // namespace setup

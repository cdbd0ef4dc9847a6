#pragma once

#include <QImage>
#include <QString>

#include "platform/forms/form.h"

// What every Quorrel window shares when it is set up and opened, so that a change to the look
// (the frame allowance, the opener's icon) is made once.
namespace setup {

// The height a menu bar adds to a window, in twips.
constexpr double kMenuBarTwips = 285;

// Called first in a Quorrel window's design(): the caption, the outer size for a client area of
// clientWidth x clientHeight twips (the borders add 120 across, the title bar and borders 510
// down), and the icon of the window that opened it, when one did.
void setUpQuorrelForm(forms::Form& form, const QString& caption, double clientWidth,
                      double clientHeight, const QImage& ownerIcon);

// Opens a Quorrel dialog modally over owner, wearing the owner's icon, and unloads it when its
// own code returned without doing so, so that the next opening starts from a fresh load.
template <class QuorrelDialog> void showQuorrelDialog(QuorrelDialog& form, forms::Form* owner)
{
    if (owner)
        form.ownerIcon = owner->Icon();
    form.Show(forms::vbModal, owner);
    if (form.isLoaded())
        forms::Unload(form);
}

} // namespace setup

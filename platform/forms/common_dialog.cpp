/*
 * Copies the tag and dialog settings of one control onto another.
 */
#include "platform/forms/common_dialog.h"

namespace forms {

void CommonDialog::copyDesignFrom(const ControlBase& other)
{
    ControlBase::copyDesignFrom(other);
    // The casts limit assignment to the dialog settings, so owner and form stay.
    if (const auto* o = dynamic_cast<const CommonDialog*>(&other))
        static_cast<dialogs::CommonDialog&>(*this) = static_cast<const dialogs::CommonDialog&>(*o);
}

} // namespace forms

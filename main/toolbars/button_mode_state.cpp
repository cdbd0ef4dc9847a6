/*
 * Ties button-mode state to its window: the constructor registers the object, the destructor
 * removes it, and lookups use the same registry.
 */
#include "main/toolbars/button_mode_state.h"

#include "main/core/frm_browse.h"
#include "main/core/window_members.h"

namespace tavrin {

ButtonModeState::ButtonModeState(forms::ControlHost& host) : forms::ControlBase(host)
{
    WindowMembers<ButtonModeState>::enter(host, this);
}

ButtonModeState::~ButtonModeState()
{
    WindowMembers<ButtonModeState>::leave(this);
}

ButtonModeState& buttonModeState(frmBrowse& f)
{
    return WindowMembers<ButtonModeState>::of(f, QStringLiteral("ButtonModeState"));
}

forms::Image* immg1(frmBrowse& f, int i)
{
    // Valid indexes are 0 to 10; 11 or -1 gives nullptr.
    if (i < 0 || i > 10)
        return nullptr;
    return buttonModeState(f).immg1[std::size_t(i)];
}

} // namespace tavrin

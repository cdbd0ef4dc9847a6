#include "main/toolbars/button_mode_state.h"

#include <unordered_map>

#include "main/core/frm_browse.h"

namespace tavrin {

namespace {
// Each window's state, found again without searching its controls.
std::unordered_map<const forms::ControlHost*, ButtonModeState*>& registry()
{
    static std::unordered_map<const forms::ControlHost*, ButtonModeState*> r;
    return r;
}
} // namespace

ButtonModeState::ButtonModeState(forms::ControlHost& host) : forms::ControlBase(host)
{
    registry()[&host] = this;
}

ButtonModeState::~ButtonModeState()
{
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it->second == this) {
            registry().erase(it);
            break;
        }
}

ButtonModeState& buttonModeState(frmBrowse& f)
{
    forms::ControlHost& host = f;
    if (auto it = registry().find(&host); it != registry().end())
        return *it->second;
    return f.add<ButtonModeState>(QStringLiteral("ButtonModeState"));
}

forms::Image* immg1(frmBrowse& f, int i)
{
    if (i < 0 || i > 10)
        return nullptr;
    return buttonModeState(f).immg1[std::size_t(i)];
}

} // namespace tavrin

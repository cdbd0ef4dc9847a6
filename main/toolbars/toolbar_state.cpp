#include "main/toolbars/toolbar_state.h"

#include <unordered_map>

#include "main/core/frm_browse.h"

namespace tavrin {

namespace {
// Each window's state, found again without searching its controls.
std::unordered_map<const forms::ControlHost*, ToolbarState*>& registry()
{
    static std::unordered_map<const forms::ControlHost*, ToolbarState*> r;
    return r;
}
} // namespace

ToolbarState::ToolbarState(forms::ControlHost& host) : forms::ControlBase(host)
{
    registry()[&host] = this;
}

ToolbarState::~ToolbarState()
{
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it->second == this) {
            registry().erase(it);
            break;
        }
}

ToolbarState& toolbarState(frmBrowse& f)
{
    forms::ControlHost& host = f;
    if (auto it = registry().find(&host); it != registry().end())
        return *it->second;
    return f.add<ToolbarState>(QStringLiteral("ToolbarState"));
}

} // namespace tavrin

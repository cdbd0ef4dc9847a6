#include "main/toolbar_styles/icon_state.h"

#include <unordered_map>

#include "main/core/frm_browse.h"

namespace tavrin {

namespace {
// Each window's state, found again without searching its controls.
std::unordered_map<const forms::ControlHost*, IconState*>& registry()
{
    static std::unordered_map<const forms::ControlHost*, IconState*> r;
    return r;
}
} // namespace

IconState::IconState(forms::ControlHost& host) : forms::ControlBase(host)
{
    registry()[&host] = this;
}

IconState::~IconState()
{
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it->second == this) {
            registry().erase(it);
            break;
        }
}

IconState& iconState(frmBrowse& f)
{
    forms::ControlHost& host = f;
    if (auto it = registry().find(&host); it != registry().end())
        return *it->second;
    return f.add<IconState>(QStringLiteral("IconState"));
}

IconState& iconSettings(frmBrowse& f)
{
    return iconState(f.mainWindow());
}

} // namespace tavrin

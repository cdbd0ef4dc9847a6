/*
 * Ties each IconState to its window through WindowMembers, entering it on construction and leaving
 * on destruction, while requests for the settings go to the main window's state.
 */
#include "main/toolbar_styles/icon_state.h"

#include "main/core/frm_browse.h"
#include "main/core/window_members.h"

namespace tavrin {

IconState::IconState(forms::ControlHost& host) : forms::ControlBase(host)
{
    WindowMembers<IconState>::enter(host, this);
}

IconState::~IconState()
{
    WindowMembers<IconState>::leave(this);
}

IconState& iconState(frmBrowse& f)
{
    return WindowMembers<IconState>::of(f, QStringLiteral("IconState"));
}

IconState& iconSettings(frmBrowse& f)
{
    return iconState(f.mainWindow());
}

} // namespace tavrin

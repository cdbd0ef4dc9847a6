/*
 * Binds each ToolbarState to its window through WindowMembers: construction enters it, destruction
 * takes it out, and toolbarState finds it by window and type name.
 */
#include "main/toolbars/toolbar_state.h"

#include "main/core/frm_browse.h"
#include "main/core/window_members.h"

namespace tavrin {

ToolbarState::ToolbarState(forms::ControlHost& host) : forms::ControlBase(host)
{
    WindowMembers<ToolbarState>::enter(host, this);
}

ToolbarState::~ToolbarState()
{
    WindowMembers<ToolbarState>::leave(this);
}

ToolbarState& toolbarState(frmBrowse& f)
{
    return WindowMembers<ToolbarState>::of(f, QStringLiteral("ToolbarState"));
}

} // namespace tavrin

// Where the browsing code reaches the web-tab button bar and the XP-style buttons of the window.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/core/frm_browse.h"

namespace tavrin {

controls::McToolBar& frmBrowse::WebTabBar()
{
    if (!tabBarStandIn_) {
        tabBarStandIn_ = &add<controls::McToolBar>(QStringLiteral("McToolBar1"));
        tabBarStandIn_->setVisible(false);
    }
    return *tabBarStandIn_;
}

bool frmBrowse::WebTabBarVisible()
{
    return false;
}

void frmBrowse::SetWebTabBarWidth(double) {}

controls::ucButton* frmBrowse::XPButton(int)
{
    return nullptr;
}

double frmBrowse::XPButtonWidth(int)
{
    return 0;
}

} // namespace tavrin

// Where the browsing code reaches the web-tab button bar McToolBar1(0) and the XP-style buttons
// ucButton1(i) of the window.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/core/frm_browse.h"

namespace tavrin {

controls::McToolBar& frmBrowse::WebTabBar()
{
    if (controls::McToolBar* bar = McToolBar1.find(0))
        return *bar;
    // Before the window's controls exist: a hidden bar of this window keeps the count.
    if (!tabBarStandIn_) {
        tabBarStandIn_ = &add<controls::McToolBar>();
        tabBarStandIn_->setVisible(false);
    }
    return *tabBarStandIn_;
}

bool frmBrowse::WebTabBarVisible()
{
    const controls::McToolBar* bar = McToolBar1.find(0);
    return bar && bar->Visible();
}

void frmBrowse::SetWebTabBarWidth(double twips)
{
    if (controls::McToolBar* bar = McToolBar1.find(0))
        bar->setWidth(twips);
}

controls::ucButton* frmBrowse::XPButton(int i)
{
    return ucButton1.find(i);
}

double frmBrowse::XPButtonWidth(int i)
{
    const controls::ucButton* b = ucButton1.find(i);
    return b ? b->Width() : 0;
}

} // namespace tavrin

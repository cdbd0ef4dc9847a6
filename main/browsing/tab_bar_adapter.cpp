// Where the browsing code reaches the web-tab button bar McToolBar1(0) and the XP-style buttons
// ucButton1(i) of the window.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

void browsing::SetTabButtonValue(controls::McToolBar& bar, int button, int property,
                                 const QVariant& value)
{
    if (button >= 1 && button <= bar.Button_Count()) {
        const QVariant held = bar.GetButtonValue(button, property);
        if (property == 3) {
            // The tab pictures come as images; the bar keeps them premultiplied, and an equal
            // image draws the same icon.
            const QImage image =
                value.typeId() == QMetaType::QImage ? value.value<QImage>() : QImage();
            if (!image.isNull() && held.typeId() == qMetaTypeId<controls::Picture>()) {
                const controls::Picture icon = held.value<controls::Picture>();
                const int kind =
                    image.hasAlphaChannel() ? controls::Picture::Icon : controls::Picture::Bitmap;
                if (icon.Type() == kind &&
                    icon.image() == image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                    return;
            }
        } else if (held.typeId() == value.typeId() && held == value) {
            return;
        }
    }
    bar.SetButtonValue(button, property, value);
}

browsing::TabBarRedrawHold::TabBarRedrawHold(controls::McToolBar& bar) : bar_(bar)
{
    bar_.holdRedraw();
}

browsing::TabBarRedrawHold::~TabBarRedrawHold()
{
    bar_.releaseRedraw();
}

controls::McToolBar& frmBrowse::WebTabBar()
{
    if (controls::McToolBar* bar = McToolBar1.find(0))
        return *bar;
    // Before the window's controls exist: a hidden bar of this window keeps the count.
    if (!browsingVars(*this).tabBarStandIn_) {
        browsingVars(*this).tabBarStandIn_ = &add<controls::McToolBar>();
        browsingVars(*this).tabBarStandIn_->setVisible(false);
    }
    return *browsingVars(*this).tabBarStandIn_;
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

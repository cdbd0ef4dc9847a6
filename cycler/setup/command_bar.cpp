/*
 * Gives a toolbar the common look of a dialog push button and reads its caption back.
 */
#include "cycler/setup/command_bar.h"

#include <QVariant>

#include "controls/toolbar/cycler_toolbar.h"
#include "platform/forms/user_control.h"

namespace setup {

void setupCommandBar(controls::CyclerToolBar& bar, const QString& caption, const QString& toolTip,
                     int buttonsWidth, int buttonsHeight)
{
    // The empty property bag is read first, so that this read cannot replace the values set below.
    bar.ReadProperties(forms::PropertyBag());
    bar.setButtonsMode(5);
    bar.setButtonsGradient(3);
    bar.setHoverColor(0x0080C0FF);
    bar.setTooTipStyle(0);
    // Zero, the default, leaves the bar's own size.
    if (buttonsWidth > 0)
        bar.setButtonsWidth(buttonsWidth);
    if (buttonsHeight > 0)
        bar.setButtonsHeight(buttonsHeight);
    bar.SetButtonValue(1, 1, caption);
    // For button 1, item 1 is the caption, 6 the tooltip and 7 the tooltip icon.
    if (!toolTip.isEmpty())
        bar.SetButtonValue(1, 6, toolTip);
    bar.SetButtonValue(1, 7, 1);
}

QString commandBarCaption(const controls::McToolBar& bar)
{
    return bar.GetButtonValue(1, 1).toString();
}

} // namespace setup

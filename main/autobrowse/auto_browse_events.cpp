// The menu items and timers of automatic browsing, and what their events run.

#include "main/autobrowse/auto_browse.h"

#include "main/autobrowse/frm_browse3.h"
#include "main/core/frm_browse.h"

namespace tavrin {

// Gives the menu items their parent and captions and creates the setup item, which
// AutoBrowseSetupMenu later finds by its name.
void DesignAutoBrowseControls(frmBrowse& f)
{
    auto item = [&](forms::Menu& m, const char* caption) {
        m.setParentMenu(&*f.mnuAutoBrowse);
        m.setCaption(QString::fromUtf8(caption));
    };
    item(*f.mnunext, "&Next Auto Browse Web Site                          PageDown");
    item(*f.mnuprev, "&Prev Auto Browse Web Site                          PageUP");
    item(*f.mnupause, "P&ause Auto Browse                                       Pause");
    // mnusauto(0), the setup window: made here so that the window's class stays as it is.
    forms::Menu& setup = f.add<forms::Menu>(QStringLiteral("mnusauto"));
    setup.setIndex(0);
    item(setup, "&Setup Auto Browse Web Address's List");
    frmBrowse* w = &f;
    // The handler keeps a copy of the window pointer, so the window has to outlive the connection.
    setup.Click.connect([w] { OpenAutoBrowseSetup(*w); });
    // An interval of 0 keeps both timers still until a mode sets one.
    f.Timer8->setInterval(0);
    f.Timer9->setInterval(0);
}

// Searches the window's controls because the setup item is no member of the class. The result is
// null before DesignAutoBrowseControls has run, or when the first control of that name is not a
// menu.
forms::Menu* AutoBrowseSetupMenu(frmBrowse& f)
{
    for (forms::ControlBase* c : f.Controls())
        if (c->Name() == QLatin1String("mnusauto"))
            return dynamic_cast<forms::Menu*>(c);
    return nullptr;
}

void WireAutoBrowseEvents(frmBrowse& f)
{
    frmBrowse* w = &f;
    // ToggleAutoBrowse flips the menu's check mark itself, so the handler must not change it as
    // well.
    f.mnuauto->Click.connect([w] { ToggleAutoBrowse(*w); });
    f.mnunext->Click.connect([w] { NextAutoBrowseSite(*w); });
    f.mnuprev->Click.connect([w] { PreviousAutoBrowseSite(*w); });
    f.mnupause->Click.connect([w] { PauseAutoBrowse(*w); });
    f.mnuautoref->Click.connect([w] { ToggleAutoRefresh(*w); });
    f.mnuautoref1->Click.connect([w] { ToggleAutoRefreshAll(*w); });
    f.mnuaswitch->Click.connect([w] { ToggleAutoWebSwitch(*w); });
    f.Label1->DblClick.connect([w] { AddressLabelDoubleClick(*w); });
    // Connecting a tick starts nothing: ToggleAutoBrowse sets the intervals of Timer3 and Timer6
    // when a list starts.
    f.Timer3->Tick.connect([w] { AutoBrowseStepTick(*w); });
    f.Timer6->Tick.connect([w] { AutoIndicatorTick(*w); });
    f.Timer8->Tick.connect([w] { AutoWebSwitchTick(*w); });
    f.Timer9->Tick.connect([w] { AutoRefreshTick(*w); });
    f.Timer10->Tick.connect([w] { AutoBrowseScrollTick(*w); });
    // A step's page is there (or failed): the window's held repaints go out.
    f.WebBrowser1->DocumentComplete.connect([w](browser::Dispatch d, QString) {
        // A frame inside the page completes with its own dispatch object, so only the top page's
        // completion counts, and only once the browser is no longer busy.
        if (d == w->WebBrowser1->Object() && !w->WebBrowser1->Busy())
            ReleaseAutoBrowseRepaints(*w);
    });
    // The arguments are ignored, so a frame's error also releases the repaints.
    f.WebBrowser1->NavigateError.connect(
        [w](browser::Dispatch, QString, QString, int, bool&) { ReleaseAutoBrowseRepaints(*w); });
}

} // namespace tavrin

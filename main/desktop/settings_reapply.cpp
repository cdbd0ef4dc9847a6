// The colour dialogs change stored colours while the main window is open and leave a request in
// its byp; the loop's next tick re-applies them here: "x13" reloads the whole profile, "x14" only
// the menu-bar and XP toolbar colours.
#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_switch.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

using vb::resumeNext;

void reloadProfile(frmBrowse& f)
{
    f.byp = QStringLiteral("x"); // settings files the load would write are left alone meanwhile
    resumeNext([&] { f.Refresh(); });
    // Whatever fails below, the window is never left frozen.
    RedrawLock lock(f, "tset",
                    {.take = RedrawLock::Take::Seize, .release = RedrawLock::Release::Whatever});

    resumeNext([&] { LoadToolColors(f, QStringLiteral("x")); });
    resumeNext([&] { SaveProfileColors(f); });

    // The reload would set its own tab count and icon set: the window keeps what it has.
    f.navsw = QStringLiteral("x");
    const int tabs = f.numtabs;
    const QString iconSet = f.holdfav1;
    resumeNext([&] { ResetBrowserState(f, QStringLiteral("x")); });
    f.holdfav1 = iconSet;

    f.skipresize = QStringLiteral("b");
    f.skipresize1 = QStringLiteral("x");
    const QString high = f.highsw;
    f.highsw = QStringLiteral("DONT");
    bool thinFrame = false;
    resumeNext([&] { thinFrame = f.mnuframe->Checked(); });

    resumeNext([&] { LoadUserProfile(f); });

    resumeNext([&] { f.mnuframe->setChecked(thinFrame); });
    f.skipresize1.clear();
    resumeNext([&] { f.mnuthfrm->setChecked(true); });
    f.highsw = high;
    f.byp.clear();
    f.skipresize.clear();
    f.SetTabCount(tabs);
    // The load sets the profile's icon set again: the window keeps the one it shows.
    f.holdfav1 = iconSet;

    resumeNext([&] { LayoutMainWindow(f); });
    f.xpsw1.clear();
    f.xpfirst.clear();

    resumeNext([&] { f.LoadFavoritesTree(); });
    f.RedrawFavoritesAreaPage();
    if (!is(f.favsw, "x"))
        resumeNext([&] { f.TreeView1(1).setVisible(false); });
}

void reapplyColours(frmBrowse& f)
{
    const controls::ThemeState& theme = controls::themeState();
    auto saved = [&](int n) -> std::optional<win::ColorValue> {
        if (theme.XpColor[std::size_t(n)].trimmed().isEmpty())
            return std::nullopt;
        return win::ColorValue(theme.xpColour(n));
    };
    if (!is(f.butsw, "t")) {
        // The Kids modes draw their menu bar with labels on a pane.
        const win::ColorValue text = saved(9).value_or(0x80000007);
        for (int i = 0; i <= 12; ++i)
            resumeNext([&] { f.Label7(i).setForeColor(text); });
        std::optional<win::ColorValue> back = saved(1);
        if (!back)
            back =
                f.mnuchange.Exists(0) && f.mnuchange(0).Checked() ? f.colours().holdbc : 0x80000004;
        if (back)
            resumeNext([&] { f.Picture5->setBackColor(*back); });
    } else if (is(f.xpsw, "x")) {
        RedrawLock lock(f, "iel", {.order = RedrawLock::Order::ThawClear});
        f.xpfirst = QStringLiteral("zz"); // a re-apply, not the first styling
        resumeNext([&] { ApplyXPToolbarStyle(f); });
        f.xpfirst.clear();
        if (is(f.fullscr, "x"))
            resumeNext([&] { LayoutXPButtons(f); });
        resumeNext([&] { f.Refresh(); });
    }
    f.byp.clear();
}

} // namespace

void ApplySettingsRequest(frmBrowse& f)
{
    if (is(f.byp, "x13"))
        reloadProfile(f);
    else if (is(f.byp, "x14"))
        reapplyColours(f);
    f.byp.clear();
}

} // namespace tavrin

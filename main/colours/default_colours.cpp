// The default items of the Colors menu: a group of element colours back to the built-in ones.

#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/element_colours.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/colours/tab_bar_colours.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/clock.h"
#include "main/layout/main_window_layout.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// Elements of these menu arrays are made on demand by at() in element_colours.cpp, so an index may
// not exist yet. A missing item has no mark to clear and is skipped, not loaded.
void uncheck(forms::ControlArray<forms::Menu>& a, int i)
{
    if (a.Exists(i))
        a(i).setChecked(false);
}

// The window's start-up colour; the menu colour when it was never taken.
win::ColorValue startColour(const QString& text, win::ColorValue fallback)
{
    bool ok = false;
    // The text is signed decimal, so it is read as 64 bits and cut to 32: "-2147483640" becomes
    // 0x80000008. Empty or unreadable text leaves ok false and gives the fallback.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? win::ColorValue(quint32(v)) : fallback;
}

// Shared by the web-tab bar (index 0, group 1) and the favorites bar (index 1, group 2), so a
// change here alters both defaults. Values have red in the low byte: 0x80C0FF is a light orange.
void defaultTabButtons(controls::McToolBar& bar)
{
    bar.setButtonsBackColor(kLightTabFace);
    bar.setButtonsGradientCol(0xFFFFFF);
    bar.setHoverColor(0x80C0FF);
    bar.setForecolor(0);
}

// Puts back the browser and web-tab colours. The order matters in two places: the XP restyle has
// to read the strip items before they are unchecked, and with all set the restyle waits until the
// stored XP colours are gone.
void group1(frmBrowse& f, bool all)
{
    TavrinSession& s = f.session;
    const win::ColorValue colr = startColour(f.colr, 0x80000004);
    // Same test as windowShowsColours() in element_colours.cpp. The two have to agree, so that the
    // default puts back what a chosen colour had changed.
    const bool showsColours = f.butsw != QLatin1String("t") || f.mnubclr->Checked();
    if (showsColours) {
        f.setBackColor(colr);
        for (forms::Control* c :
             {static_cast<forms::Control*>(&f.Frame1(0)), static_cast<forms::Control*>(&*f.Label1),
              static_cast<forms::Control*>(&*f.Label2)})
            c->setBackColor(f.BackColor());
        f.Label1->setForeColor(0x80000008);
        f.Label2->setForeColor(0x80000008);
        for (int i : f.Label3.indexes())
            f.Label3(i).setForeColor(0x80000008);
        for (int i : f.Label5.indexes())
            f.Label5(i).setForeColor(0x80000008);
    }
    f.Label1->setFontBold(false);
    f.Label2->setFontBold(false);
    for (int i : f.Label3.indexes())
        f.Label3(i).setFontBold(false);
    for (int i : f.Label5.indexes())
        f.Label5(i).setFontBold(false);
    // Wrapped on its own so that a failure on the tab strip loses only this step; otherwise it
    // would end the whole group before the stored colours are reset.
    vb::resumeNext([&] { f.TabStrip1(0).setFontBold(false); });
    if (auto* bar = f.McToolBar1.find(0)) {
        QFont font = bar->Font();
        font.setBold(false);
        bar->setFont(font);
    }
    f.mnuabld->setChecked(false);
    f.colours().mnuabld2->setChecked(false);
    // The text form of 0x80000008, the window text colour that Label2 gets in this function.
    s.profiles.StatusTextColor = QStringLiteral("-2147483640");
    f.StatusBarBackColor = colr;
    f.PageFrameColor = colr;
    // Label2 carries the location text in toolbar mode too, so it is reset even when the rest of
    // the window's colours are left alone.
    if (!showsColours)
        f.Label2->setForeColor(0x80000008);
    // These are the start-up colours; the toolbar-mode branch further down replaces both with the
    // button colours.
    f.colours().holdbc = colr;
    f.colours().holdfc = f.fcolr;
    uncheck(f.mnuchange, 0);
    uncheck(f.mnuchange, 1);
    f.colours().gradcolr = 0;
    f.colours().mnutchange->setChecked(false);
    for (int i = 0; i <= 2; ++i)
        uncheck(f.mnutchange1, i);
    vb::resumeNext([&] {
        f.Picture6(14).setAutoRedraw(true);
        f.Label2->setBackColor(f.StatusBarBackColor);
        f.Picture6(14).setBackColor(f.StatusBarBackColor);
        ColorBottomBarButtons(f);
    });
    f.Frame1(0).setBackColor(f.PageFrameColor);
    f.colours().mnudef1->setChecked(true);
    f.colours().mcstrip.clear();
    f.colours().mcstripgrd.clear();
    // Reads the marks of strip items 3 and 4, so it must stay ahead of the loop that unchecks 3 to
    // 8; after that loop a strip colour alone would no longer cause a restyle. With all set, the
    // restyle is left to the block at the end.
    if (!all && f.butsw == QLatin1String("t") &&
        (XpStyleOn(f) || (f.mnutchange1.Exists(3) && f.mnutchange1(3).Checked()) ||
         (f.mnutchange1.Exists(4) && f.mnutchange1(4).Checked()))) {
        // Button face (system colour 15) and, as text, button text: -2147483630 is 0x80000012,
        // system colour 18. Both are set before the restyle runs.
        f.colours().holdbc = 0x8000000F;
        f.colours().holdfc = QStringLiteral("-2147483630");
        ReapplyXPStyle(f, QStringLiteral("zz"));
    }
    for (int i = 3; i <= 8; ++i)
        uncheck(f.mnutchange1, i);
    f.colours().mcbutcol.clear();
    f.colours().mcbutgrd.clear();
    f.colours().mcbuthvr.clear();
    f.colours().mcbuttxt.clear();
    if (auto* bar = f.McToolBar1.find(0))
        defaultTabButtons(*bar);
    // The favorites bar's button back follows this default only while it has no colour of its own,
    // which the mark on mnuflf(1) tells.
    if (!(f.mnuflf.Exists(1) && f.mnuflf(1).Checked()))
        if (auto* bar = f.McToolBar1.find(1))
            bar->setButtonsBackColor(kLightTabFace);
    // Only the full reset forgets the XP toolbar colours, both in memory and in the current user's
    // file. They are cleared before the restyle below, so that it does not run with the old ones
    // still held.
    if (all) {
        controls::ThemeState& theme = controls::themeState();
        for (QString& c : theme.XpColor)
            c.clear();
        s.core.StartupColorScheme.clear();
        theme.XpColorsLoaded.clear();
        vb::Kill(ToolbarColorsFile(s.core.DataFolder, s.core.CurrentUser));
        if (XpStyleOn(f)) {
            f.setBackColor(colr);
            ReapplyXPStyle(f, QStringLiteral("zz"));
        }
        for (int i : f.Label7.indexes())
            f.Label7(i).setForeColor(0x80000007);
    }
}

// Resets the favorites list, its tab buttons and their marks. The marks go last, so a failing step
// leaves mnudef2 unchecked.
void group2(frmBrowse& f)
{
    settvback(f, 0xFFFFFF);
    settvfore(f, 0);
    // The list keeps two forms of one colour: TreeBackColor is the resolved RGB value,
    // TreeBackColorSetting the system form 0x80000005, window background. Keep them in step.
    f.TreeBackColor = win::TranslateColor(0x80000005);
    f.TreeBackColorSetting = 0x80000005;
    f.TreeForeColor = 0x80000008;
    settvback(f, win::TranslateColor(0x80000005));
    settvfore(f, 0x80000008);
    f.colours().mnuflb->setChecked(false);
    for (int i = 0; i <= 4; ++i)
        uncheck(f.mnuflf, i);
    f.colours().mcfbutcol.clear();
    f.colours().mcfbutgrd.clear();
    f.colours().mcfbuthvr.clear();
    f.colours().mcfbuttxt.clear();
    if (auto* bar = f.McToolBar1.find(1))
        defaultTabButtons(*bar);
    f.colours().mnudef2->setChecked(true);
}

// Bold is reset along with the colours because mnuabld1 belongs to this group and is unchecked
// below.
void group3(frmBrowse& f)
{
    for (forms::ComboBox* box : {&*f.Combo1, &f.Combo2(0)}) {
        box->setBackColor(0x80000005);
        box->setForeColor(0x80000008);
        box->setFontBold(false);
    }
    f.colours().mnuabld1->setChecked(false);
    f.colours().mnucadd->setChecked(false);
    f.colours().mnutadd->setChecked(false);
    f.colours().mnudef3->setChecked(true);
}

void clockGroup(frmBrowse& f)
{
    // The picture is dropped before the colours change, and the face is drawn anew once both are
    // in place.
    f.picClock->setPicture(QImage());
    f.picClock->setBackColor(0x80000005);
    f.picClock->setForeColor(0x80000008);
    f.session.profiles.ClockBackColor = QStringLiteral("-2147483643");
    f.session.profiles.ClockForeColor = QStringLiteral("-2147483640");
    f.colours().mnubclk->setChecked(false);
    f.colours().mnufclk->setChecked(false);
    f.colours().mnudclk->setChecked(true);
    // The marks and texts are already set here, so a failing draw costs only the picture.
    vb::resumeNext([&] { DrawClockFace(f); });
}

// The numbers and the texts below must stay equal: 12632256 is 0xC0C0C0, a light grey, and 255 is
// pure red. Bars that do not exist are skipped.
void progressGroup(frmBrowse& f)
{
    for (int i = 0; i <= 3; ++i)
        if (auto* bar = f.ProgressBar1.find(i)) {
            SetProgressBarBackColor(*bar, 12632256);
            SetProgressBarColor(*bar, 255);
        }
    f.ProgressBackColor = QStringLiteral("12632256");
    f.ProgressBarColor = QStringLiteral("255");
    f.colours().mnucprg->setChecked(false);
    f.colours().mnufprg->setChecked(false);
    f.colours().mnudef4->setChecked(true);
}

} // namespace

void RestoreDefaultColors(frmBrowse& f, int group)
{
    TavrinSession& s = f.session;
    // Read once, before any group runs. While mnudef is checked the group number is ignored;
    // otherwise group 4, for example, runs progressGroup alone.
    const bool all = f.colours().mnudef->Checked();
    const auto inGroup = [&](int g) { return all || group == g; };
    // Held to the end of the function, so the groups' changes fall under one lock. ReapplyXPStyle,
    // called from group 1, takes its own "cc" lock inside this one.
    RedrawLock lock(f, "cc", {.order = RedrawLock::Order::ThawClear});
    // Each group runs with errors ignored; the clock (group 5) comes before the progress bars.
    if (inGroup(1))
        vb::resumeNext([&] { group1(f, all); });
    if (inGroup(2))
        vb::resumeNext([&] { group2(f); });
    if (inGroup(3))
        vb::resumeNext([&] { group3(f); });
    if (inGroup(5))
        vb::resumeNext([&] { clockGroup(f); });
    if (inGroup(4))
        vb::resumeNext([&] { progressGroup(f); });
    if (all && f.mainWindow().mnurand->Checked())
        vb::resumeNext([&] { SystemColorsOff(f); });
    // Saved once, after the groups and the switch-off of random colours, so the profile is written
    // from the final state.
    SaveProfileColors(f);
    s.core.TabStripRecolor = QStringLiteral("x");
    // Tiled last, since the groups above may have changed the back colours.
    if (flagOn(s.layout.WallpaperOn))
        vb::resumeNext([&] { TileFormWallpaper(f); });
}

} // namespace tavrin

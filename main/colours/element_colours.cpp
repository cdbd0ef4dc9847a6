// The element colour commands of the Colors menu.

#include "main/colours/element_colours.h"

#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/clock.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// Keeps a group's marks consistent: as soon as one element has its own colour, the group's default
// item is off. RestoreDefaultColors does the reverse for the whole group.
void checkInsteadOfDefault(forms::Menu& item, forms::Menu& groupDefault)
{
    item.setChecked(true);
    groupDefault.setChecked(false);
}

// Loads a missing item before returning it, so merely reading a mark through this function creates
// the item. uncheck() in default_colours.cpp skips missing ones instead.
forms::Menu& at(forms::ControlArray<forms::Menu>& a, int i)
{
    if (!a.Exists(i))
        a.Load(i);
    return a(i);
}

// Kids modes, or toolbar mode with the wallpaper frame on: the window shows its own colours.
bool windowShowsColours(frmBrowse& f)
{
    return f.butsw != QLatin1String("t") || f.mnubclr->Checked();
}

// Recolours the bar without marking the location item. That lets browserBack() spread its colour
// here while the bar still counts as having none of its own.
void colourLocationBar(frmBrowse& f, win::ColorValue c)
{
    f.Picture6(14).setAutoRedraw(true);
    f.StatusBarBackColor = c;
    f.Picture6(14).setBackColor(c);
    ColorBottomBarButtons(f);
}

// The colour is recorded, marked and saved in every mode, but painted only where the window shows
// its own colours or an XP style is on. In plain toolbar mode with neither, the window's back
// colour stays as it is.
void browserBack(frmBrowse& f, win::ColorValue c)
{
    f.colours().holdbc = c;
    // The location bar and the page frame follow the browser colour until they are given their
    // own: a mark on mnutchange1(1) or (2) shields that part's stored colour here.
    const auto barAndFrame = [&] {
        if (!at(f.mnutchange1, 1).Checked())
            colourLocationBar(f, c);
        if (!at(f.mnutchange1, 2).Checked()) {
            f.PageFrameColor = c;
            f.Frame1(0).setBackColor(c);
        }
    };
    if (windowShowsColours(f)) {
        barAndFrame();
        f.setBackColor(c);
        f.Frame1(0).setBackColor(f.BackColor());
        f.Label1->setBackColor(f.BackColor());
        f.Label2->setBackColor(f.BackColor());
    }
    checkInsteadOfDefault(at(f.mnuchange, 0), *f.colours().mnudef1);
    // Independent of the mode test above, so both branches can run. The second pass then sets the
    // same values again and adds the restyle.
    if (XpStyleOn(f)) {
        barAndFrame();
        f.setBackColor(c);
        ReapplyXPStyle(f, QStringLiteral("zz"));
    }
    SaveProfileColors(f);
    // Picture5 takes the browser colour only outside toolbar mode, and only while XP colour 1 is
    // not set; a set one takes precedence.
    if (f.butsw != QLatin1String("t") && !controls::themeState().xpColourSet(1))
        f.Picture5->setBackColor(f.colours().holdbc);
    if (flagOn(f.session.layout.WallpaperOn))
        TileFormWallpaper(f);
}

void browserText(frmBrowse& f, win::ColorValue c)
{
    f.Label1->setForeColor(c);
    // Label2 shows the location text, which has its own colour in toolbar mode. It follows the
    // browser text only when the window shows its own colours.
    if (windowShowsColours(f))
        f.Label2->setForeColor(c);
    // find() gives null for an index that does not exist, so gaps in the label arrays are passed
    // over.
    for (int i = 0; i <= 10; ++i)
        if (auto* l = f.Label3.find(i))
            l->setForeColor(c);
    for (int i = 0; i <= 4; ++i)
        if (auto* l = f.Label5.find(i))
            l->setForeColor(c);
    // Stored before the save and before the restyle, neither of which is handed the colour. It is
    // kept as decimal text, so pure red is "255".
    f.colours().holdfc = ColourText(c);
    checkInsteadOfDefault(*f.colours().mnutchange, *f.colours().mnudef1);
    SaveProfileColors(f);
    if (XpStyleOn(f))
        ReapplyXPStyle(f, QStringLiteral("x"));
}

// Each tree has its own error scope, so a failure on the first does not keep the second from being
// cleared.
void clearTreeSelections(frmBrowse& f)
{
    for (int i : {0, 1})
        if (auto* t = f.TreeView1.find(i))
            vb::resumeNext([&] { t->setSelectedItem(nullptr); });
}

// One routine for both clock items; back selects which colour, stored text and menu mark are
// changed. The other colour stays as it was.
void clockColour(frmBrowse& f, win::ColorValue c, bool back)
{
    f.picClock->setPicture(QImage());
    if (back) {
        f.picClock->setBackColor(c);
        // The text is taken from the control after the assignment, so the profile holds what the
        // clock reports and not the raw argument.
        f.session.profiles.ClockBackColor = ColourText(f.picClock->BackColor());
        checkInsteadOfDefault(*f.colours().mnubclk, *f.colours().mnudclk);
    } else {
        f.picClock->setForeColor(c);
        f.session.profiles.ClockForeColor = ColourText(f.picClock->ForeColor());
        checkInsteadOfDefault(*f.colours().mnufclk, *f.colours().mnudclk);
    }
    // Errors in drawing stop here, so the chosen colour is still saved.
    vb::resumeNext([&] { DrawClockFace(f); });
    SaveProfileColors(f);
}

// Common path of the tab bar items; the caller names the field, the setter and the marks. For
// FavButtonsHover with 255, mcfbuthvr becomes "255", bar 1 gets setHoverColor(255), mnuflf(3) is
// checked, mnudef2 is unchecked and the profile is saved.
void barColour(frmBrowse& f, int bar, QString& variable, win::ColorValue c, forms::Menu& item,
               forms::Menu& groupDefault, void (controls::McToolBar::*set)(win::ColorValue),
               bool stripColour = false)
{
    // Recorded even when the bar does not exist, so the choice still reaches the save below. It
    // also precedes ApplyTabStripColors, which is not handed the colour.
    variable = ColourText(c);
    if (auto* b = f.McToolBar1.find(bar))
        (b->*set)(c);
    // The strip's own colours also reach the web-tab bar's XP buttons, which draw on it.
    if (stripColour)
        ApplyTabStripColors(f);
    checkInsteadOfDefault(item, groupDefault);
    SaveProfileColors(f);
}

} // namespace

bool XpStyleOn(frmBrowse& f)
{
    // Either source is enough: the mark on mnuxp2 or the window's xpsw flag. Callers should use
    // this function and not test just one of them.
    return f.mnuxp2->Checked() || flagOn(f.xpsw);
}

void ReapplyXPStyle(frmBrowse& f, const QString& first)
{
    RedrawLock lock(f, "cc", {.order = RedrawLock::Order::ThawClear});
    // The window field serves as an argument to ApplyXPToolbarStyle: set just before the call and
    // emptied after it, so that a later restyle does not see this value. Callers here pass "zz"
    // for back and gradient changes and "x" for the text colour.
    f.xpfirst = first;
    ApplyXPToolbarStyle(f);
    f.xpfirst.clear();
}

void ChangeElementColour(frmBrowse& f, ColourItem item)
{
    if (flagOn(f.window2))
        return;
    f.CommonDialog1->CancelError = true;
    f.CommonDialog1->Flags = 2;
    // With CancelError set, a cancelled dialog gives a non-zero result. The return comes before
    // anything is applied, marked or saved.
    if (f.CommonDialog1->ShowColor() != 0)
        return;
    const win::ColorValue c = f.CommonDialog1->Color;
    using McB = controls::McToolBar;
    // The commands other than the favorites list colours end at their first failing step.
    vb::resumeNext([&] {
        // Within a case the order is apply, mark, save. As a failing step ends the command, a
        // colour that could not be applied is neither marked nor saved.
        switch (item) {
        case ColourItem::BrowserBack:
            browserBack(f, c);
            break;
        case ColourItem::Gradient:
            if (XpStyleOn(f)) {
                f.colours().gradcolr = c;
                ReapplyXPStyle(f, QStringLiteral("zz"));
            }
            checkInsteadOfDefault(at(f.mnuchange, 1), *f.colours().mnudef1);
            SaveProfileColors(f);
            break;
        case ColourItem::BrowserText:
            browserText(f, c);
            break;
        case ColourItem::LocationText:
            // The text is stored in any mode but shown at once only in toolbar mode; elsewhere
            // Label2 belongs to the browser text colour.
            f.session.profiles.StatusTextColor = ColourText(c);
            if (f.butsw == QLatin1String("t"))
                f.Label2->setForeColor(c);
            checkInsteadOfDefault(at(f.mnutchange1, 0), *f.colours().mnudef1);
            SaveProfileColors(f);
            break;
        case ColourItem::LocationBack:
            // Unlike colourLocationBar(), this also colours Label2, which lies on the bar and
            // would otherwise keep the old background.
            f.StatusBarBackColor = c;
            f.Label2->setBackColor(c);
            f.Picture6(14).setBackColor(c);
            ColorBottomBarButtons(f);
            // The bar's gradient, when it has one, is painted over the new colour again.
            PaintToolbarGradients(f, QStringLiteral("m"));
            checkInsteadOfDefault(at(f.mnutchange1, 1), *f.colours().mnudef1);
            SaveProfileColors(f);
            break;
        case ColourItem::PageFrame:
            f.PageFrameColor = c;
            f.Frame1(0).setBackColor(c);
            checkInsteadOfDefault(at(f.mnutchange1, 2), *f.colours().mnudef1);
            SaveProfileColors(f);
            // With favsw on, the window is laid out again once the new frame colour is saved.
            if (flagOn(f.favsw))
                LayoutMainWindow(f);
            break;
        case ColourItem::TabStripBack:
            // The last argument is true only for the two strip colours; the button items that
            // follow leave it at false and reach the bar through their setter alone.
            barColour(f, 0, f.colours().mcstrip, c, at(f.mnutchange1, 3), *f.colours().mnudef1,
                      &McB::setBackcolor, true);
            break;
        case ColourItem::TabStripGrad:
            barColour(f, 0, f.colours().mcstripgrd, c, at(f.mnutchange1, 4), *f.colours().mnudef1,
                      &McB::setBackGradientCol, true);
            break;
        case ColourItem::TabButtonsBack:
            barColour(f, 0, f.colours().mcbutcol, c, at(f.mnutchange1, 5), *f.colours().mnudef1,
                      &McB::setButtonsBackColor);
            break;
        case ColourItem::TabButtonsGrad:
            barColour(f, 0, f.colours().mcbutgrd, c, at(f.mnutchange1, 6), *f.colours().mnudef1,
                      &McB::setButtonsGradientCol);
            break;
        case ColourItem::TabButtonsHover:
            barColour(f, 0, f.colours().mcbuthvr, c, at(f.mnutchange1, 7), *f.colours().mnudef1,
                      &McB::setHoverColor);
            break;
        case ColourItem::TabButtonsText:
            barColour(f, 0, f.colours().mcbuttxt, c, at(f.mnutchange1, 8), *f.colours().mnudef1,
                      &McB::setForecolor);
            break;
        case ColourItem::FavListBack:
            // The inner error scope lets the mark, the save and the clearing of the selection go
            // on even if a tree refuses the colour.
            vb::resumeNext([&] { settvback(f, c); });
            // Copied from the window's field and not from c, so the setting matches what the list
            // colour is now held as.
            f.TreeBackColorSetting = f.TreeBackColor;
            checkInsteadOfDefault(*f.colours().mnuflb, *f.colours().mnudef2);
            SaveProfileColors(f);
            clearTreeSelections(f);
            break;
        case ColourItem::FavListText:
            vb::resumeNext([&] { settvfore(f, c); });
            checkInsteadOfDefault(at(f.mnuflf, 0), *f.colours().mnudef2);
            SaveProfileColors(f);
            clearTreeSelections(f);
            break;
        case ColourItem::FavButtonsBack:
            barColour(f, 1, f.colours().mcfbutcol, c, at(f.mnuflf, 1), *f.colours().mnudef2,
                      &McB::setButtonsBackColor);
            break;
        case ColourItem::FavButtonsGrad:
            barColour(f, 1, f.colours().mcfbutgrd, c, at(f.mnuflf, 2), *f.colours().mnudef2,
                      &McB::setButtonsGradientCol);
            break;
        case ColourItem::FavButtonsHover:
            barColour(f, 1, f.colours().mcfbuthvr, c, at(f.mnuflf, 3), *f.colours().mnudef2,
                      &McB::setHoverColor);
            break;
        case ColourItem::FavButtonsText:
            barColour(f, 1, f.colours().mcfbuttxt, c, at(f.mnuflf, 4), *f.colours().mnudef2,
                      &McB::setForecolor);
            break;
        case ColourItem::AddressBack:
            // The address box and the search box share one colour; default group 3 resets the same
            // pair.
            f.Combo1->setBackColor(c);
            f.Combo2(0).setBackColor(c);
            checkInsteadOfDefault(*f.colours().mnucadd, *f.colours().mnudef3);
            SaveProfileColors(f);
            break;
        case ColourItem::AddressText:
            f.Combo1->setForeColor(c);
            f.Combo2(0).setForeColor(c);
            checkInsteadOfDefault(*f.colours().mnutadd, *f.colours().mnudef3);
            SaveProfileColors(f);
            break;
        case ColourItem::ClockBack:
            clockColour(f, c, true);
            break;
        case ColourItem::ClockText:
            clockColour(f, c, false);
            break;
        case ColourItem::ProgressBack:
            for (int i = 0; i <= 3; ++i)
                SetProgressBarBackColor(f.ProgressBar1(i), c);
            // One text stands for all four bars, so they cannot be given different colours.
            f.ProgressBackColor = ColourText(c);
            checkInsteadOfDefault(*f.colours().mnucprg, *f.colours().mnudef4);
            SaveProfileColors(f);
            break;
        case ColourItem::ProgressBar:
            for (int i = 0; i <= 3; ++i)
                SetProgressBarColor(f.ProgressBar1(i), c);
            f.ProgressBarColor = ColourText(c);
            checkInsteadOfDefault(*f.colours().mnufprg, *f.colours().mnudef4);
            SaveProfileColors(f);
            break;
        }
    });
}

} // namespace tavrin

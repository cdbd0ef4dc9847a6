// The restyle of every XP toolbar of a window: each button's gradient, colours, font and style
// variant, the tab strip, the panes and bands, the saved bar colours, the bar layout, the
// dependent bars and the band gradients. Many changes ask for it from inside one another (a
// style change rebuilds icons and bands, whose captions ask again); the guard at the start
// lets such a batch end in a single restyle.

#include <QFont>
#include <QVariant>
#include <initializer_list>

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/saved_bar_colours.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/menu_bar.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/font_info.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

using vb::resumeNext;

bool in(int i, int from, int to)
{
    return i >= from && i <= to;
}

bool onWebTabBar(frmBrowse& f, int i)
{
    return i == 84 || i == 86 || i == 88 || i == 89 ||
           (in(i, 108, 112) && is(f.session.browsing.TabNavButtons, "x"));
}

// Whether a checked gradient item covers button i (the web-tab bar buttons are excluded by
// the caller). The fifteenth Links button 104 goes with the Links bar it stands in.
bool gradientCovers(frmBrowse& f, int i)
{
    auto on = [&](int item) {
        forms::Menu* m = xpStyleState(f).mnugrad1[std::size_t(item)];
        return m && m->Checked();
    };
    if (on(0))
        return true;
    return (on(1) && (in(i, 28, 47) || i == 73 || i == 75 || i == 80 || i == 81)) ||
           (on(2) && (in(i, 7, 14) || i == 78 || i == 79)) ||
           (on(3) && (in(i, 0, 6) || i == 72 || i == 82)) ||
           (on(4) && (in(i, 21, 27) || i == 76)) || (on(5) && in(i, 15, 20)) ||
           (on(6) && in(i, 90, 104)) ||
           (on(9) &&
            (i == 47 || i == 48 || i == 71 || i == 74 || i == 85 || i == 87 || in(i, 105, 107))) ||
           (on(10) && (in(i, 57, 68) || i == 77 || i == 83)) || (on(12) && in(i, 113, 123));
}

// The saved face and text colours of button i's row (0 when it has none).
struct SavedRow {
    int face = 0, text = 0;
};

SavedRow savedRowOf(int i)
{
    if (in(i, 0, 6))
        return {5, 12};
    if (in(i, 7, 14))
        return {4, 11};
    if (in(i, 15, 20))
        return {8, 15};
    if (in(i, 21, 27))
        return {7, 14};
    if (in(i, 28, 47))
        return {3, 10};
    if (i == 48 || in(i, 105, 108))
        return {6, 13};
    if (in(i, 57, 89))
        return {23, 24};
    if (in(i, 90, 104))
        return {25, 26};
    return {};
}

// One button's appearance, each assignment on its own.
void styleButton(frmBrowse& f, int i, bool anyDirection, bool parentColour, const QFont& font)
{
    controls::ucButton* b = f.ucButton1.find(i);
    if (!b)
        return;
    const XpStyleState& s = xpStyleState(f);

    // Gradient.
    resumeNext([&] {
        b->gradsw.clear();
        if (anyDirection && !onWebTabBar(f, i) && gradientCovers(f, i)) {
            b->gradsw = QStringLiteral("x");
            b->graddir = s.graddir;
            b->gradint = s.gradint;
            b->gradcolr = f.colours().gradcolr;
        }
    });

    // Colours: the popup strip's buttons keep theirs.
    if (!in(i, 49, 56)) {
        resumeNext([&] {
            b->buttoncolor = checked(f.mnuchange, 0) ? QVariant(qlonglong(f.colours().holdbc))
                                                     : QVariant(qlonglong(0x8000000F));
        });
        resumeNext([&] {
            b->buttontextcolor = f.colours().mnutchange->Checked() ? QVariant(f.colours().holdfc)
                                                                   : QVariant(QStringLiteral("x"));
        });
        const controls::ThemeState& theme = controls::themeState();
        if (is(theme.XpColorsLoaded, "x")) {
            const SavedRow row = savedRowOf(i);
            if (row.face && !theme.XpColor[std::size_t(row.face)].isEmpty())
                b->buttoncolor = theme.XpColor[std::size_t(row.face)];
            if (row.text && !theme.XpColor[std::size_t(row.text)].isEmpty())
                b->buttontextcolor = theme.XpColor[std::size_t(row.text)];
        }
        resumeNext([&] { b->setUseParentColour(parentColour); });
    }

    // Font, then style variant.
    resumeNext([&] { b->setFont(font); });
    resumeNext([&] { b->xp5 = xp5(f, i); });
}

// Face and text colours copied from a leader to the buttons that stand in its bar.
void copyCompanionColours(frmBrowse& f)
{
    auto copy = [&](int leader, std::initializer_list<int> companions, bool text) {
        for (int c : companions)
            resumeNext([&] {
                controls::ucButton& from = f.ucButton1(leader);
                controls::ucButton& to = f.ucButton1(c);
                to.buttoncolor = from.buttoncolor;
                if (text)
                    to.buttontextcolor = from.buttontextcolor;
            });
    };
    copy(48, {71, 74, 85}, true);
    copy(48, {87}, false); // 87 shows no caption
    copy(0, {72, 82}, true);
    copy(28, {73, 75, 80, 81}, true);
    copy(25, {76}, true);
    copy(7, {78, 79}, true);
}

// The navigation picture pages follow the new look as a repaint only: written again when their
// colour changed, the pane reloaded, but no layout pass, which would also end the batch of
// restyles this one may belong to.
void repaintNavImagePages(frmBrowse& f)
{
    QString& mode = toolbarState(f).ReentryMode;
    const QString keep = mode;
    mode = QStringLiteral("zz");
    resumeNext([&] { WriteNavImagePages(f); });
    mode = keep;
}

// Whether this request restyles now; keeps the held-back count and the owed restyle.
bool passGuard(frmBrowse& f)
{
    XpStyleState& s = xpStyleState(f);
    const bool full = is(f.fullscr, "x");
    if (full && !is(f.fulltool, "x") && !is(f.xpfirst, "zz")) {
        // Reduced full screen: every second request held back owes a restyle for later.
        ++s.HeldBackRestyles;
        if (s.HeldBackRestyles > 1) {
            s.HeldBackRestyles = 0;
            s.xpsw2 = QStringLiteral("x");
        }
        return false;
    }
    if (!full) {
        if (is(s.xpsw2, "x")) {
            s.xpsw2.clear();
            f.xpsw1 = QStringLiteral("x");
            f.xpfirst = QStringLiteral("x");
        }
        s.HeldBackRestyles = 0;
        if (!f.session.core.StartupState.isEmpty())
            return false;
        if (is(f.xpsw, "x") && is(f.xpsw1, "x") && f.xpfirst.isEmpty())
            return false;
    }
    f.xpfirst.clear();
    return !is(f.skipresize1, "z");
}

void colourPanesAndBands(frmBrowse& f)
{
    ToolbarState& t = toolbarState(f);
    // A band the bar does not have (a spacer bar left out: its index is 0) is passed over.
    auto eachBand = [&](std::initializer_list<int> indexes, auto&& apply) {
        for (int index : indexes)
            if (forms::Band* band = BandByIndex(f, index))
                resumeNext([&] { apply(*band); });
    };
    // Every band shows the bar's colour until a saved colour or a gradient gives it its own.
    eachBand({f.addrbar, f.srchbar, f.menubar, f.findbar, f.ToolBar, f.backbar, f.fullbar,
              f.userbar, t.fixdbar, f.linkbar, t.blnkbar, t.bln2bar, t.bln3bar, t.bln4bar,
              t.bln5bar, t.bln6bar},
             [](forms::Band& b) { b.setUseCoolbarColors(true); });

    auto colourPanes = [&](win::ColorValue c) {
        resumeNext([&] { f.CoolBar1->setBackColor(c); });
        resumeNext([&] { f.Picture6(5).setBackColor(c); });
        resumeNext([&] { f.Picture1(1).setBackColor(c); });
        resumeNext([&] { f.Picture1(0).setBackColor(c); });
        resumeNext([&] { f.Picture5->setBackColor(c); });
        for (int i = 0; i <= 7; ++i)
            resumeNext([&] { f.Picture3(i).setBackColor(c); });
        for (int i : {0, 1, 2, 3, 4, 8, 9, 15})
            resumeNext([&] { f.Picture6(i).setBackColor(c); });
    };
    if (checked(f.mnuchange, 0)) {
        resumeNext([&] { f.setBackColor(f.colours().holdbc); });
        colourPanes(f.BackColor());
        return;
    }
    resumeNext([&] { repaintNavImagePages(f); });
    colourPanes(0x8000000F);
    eachBand(
        {f.backbar, f.menubar, f.fullbar, f.userbar, f.ToolBar, f.findbar, t.fixdbar, f.linkbar},
        [](forms::Band& b) { b.setBackColor(0x8000000F); });
    eachBand({f.addrbar}, [&](forms::Band& b) { b.setBackColor(f.Picture3(0).BackColor()); });
    eachBand({f.linkbar}, [&](forms::Band& b) { b.setBackColor(f.Picture6(15).BackColor()); });
    eachBand({f.srchbar, t.blnkbar, t.bln2bar, t.bln3bar, t.bln4bar, t.bln5bar, t.bln6bar},
             [&](forms::Band& b) { b.setBackColor(f.Picture3(1).BackColor()); });
}

} // namespace

void ApplyXPToolbarStyle(frmBrowse& f)
{
    if (!passGuard(f))
        return;
    QString& suspend = controls::themeState().SuspendButtonPaint;

    // Every button's appearance.
    suspend = QStringLiteral("x");
    const bool anyDirection = AnyGradientDirection(f);
    const bool parentColour = UseParentColour(f);
    forms::FontSpec spec;
    spec.Name = f.colours().qvfontname;
    spec.Size = f.colours().qvfontsize;
    spec.Bold = f.colours().qvfontbold;
    spec.Italic = f.colours().qvfontitalic;
    const QFont font = spec.toQFont();
    for (int i = 0; i <= 123; ++i)
        styleButton(f, i, anyDirection, parentColour, font);

    resumeNext([&] { ApplyTabStripColors(f); });
    copyCompanionColours(f);

    suspend = QStringLiteral("x");
    for (int i = 0; i <= 12; ++i)
        if (forms::Label* l = f.Label7.find(i))
            resumeNext([&] { l->setForeColor(0x80000007); });

    colourPanesAndBands(f);
    resumeNext([&] { ApplySavedBarColors(f); });
    f.session.core.TabStripRecolor = QStringLiteral("x");
    if (checked(f.mnuchange, 0) || is(controls::themeState().XpColorsLoaded, "x"))
        resumeNext([&] { repaintNavImagePages(f); });

    resumeNext([&] { LayoutXPToolbarButtons(f); });
    suspend.clear();

    resumeNext([&] { StyleFavoritesAreaButtons(f); });
    resumeNext([&] { f.SetupTabBarButtons(); });
    resumeNext([&] { SetupStatusIndicators(f); });
    for (int n = 1; n <= 20; ++n)
        resumeNext([&] { f.SetBackForwardButtons(n); });
    // Back and Forward draw the generic disabled look again while disabled.
    for (int i : {28, 30})
        resumeNext([&] { f.ucButton1(i).Enabled1 = QStringLiteral("c"); });

    resumeNext([&] { PaintToolbarGradients(f, QString()); });
}

} // namespace tavrin

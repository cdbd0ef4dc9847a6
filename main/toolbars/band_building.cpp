// Building the band bar of toolbar mode: docking, the bars and panes in their bands, the first
// build's layout and factory options, and the fitting of the address and search bars.

#include <QFileInfo>
#include <cmath>

#include "main/colours/wallpaper_clock.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/band_drag.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

// The user name goes straight into the file name: user "2" gives CoolDefault2.txt, and an empty
// name gives CoolDefault.txt. The two functions below build their names the same way.
QString ToolbarPresetFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/CoolDefault") + user + QStringLiteral(".txt");
}

QString ToolbarLayoutFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/Cool") + user + QStringLiteral(".txt");
}

QString ButtonsAcrossMarkerFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/Browse") + user + QStringLiteral(".tx2");
}

forms::Band* BandByIndex(frmBrowse& f, int index)
{
    // Bands count from 1. ReadBandIndexes stores 0 for a key it does not find, so an absent bar
    // comes back as null here, as does an index past the end.
    forms::BandCollection& bands = f.CoolBar1->Bands();
    if (index < 1 || index > bands.Count())
        return nullptr;
    return &bands.Item(index);
}

namespace {

// The same for a step that needs the band: a missing band fails the step (as the bar's own
// collection does for a bad index) instead of touching nothing.
forms::Band& bandAt(frmBrowse& f, int index)
{
    if (forms::Band* b = BandByIndex(f, index))
        return *b;
    // The callers in this file sit inside a step, so the throw ends the rest of that step's work;
    // statements that must still run belong in a step of their own.
    throw vb::Error(9);
}

forms::Band* bandByKey(frmBrowse& f, const char* key)
{
    return f.CoolBar1->Bands().find(QString::fromLatin1(key));
}

double firstButtonWidth(forms::Toolbar& bar)
{
    // The default band widths are multiples of this value. A toolbar without buttons gives 0,
    // which leaves just the constant part of those sums.
    return bar.Buttons().Count() > 0 ? bar.Buttons(1).Width() : 0;
}

double xpWidth(frmBrowse& f, int i)
{
    controls::ucButton* b = f.ucButton1.find(i);
    // A button that does not exist counts as 0, so the width sums for the boxes can name it
    // without a test.
    return b ? b->Width() : 0;
}

// Places the XP buttons of a pane edge to edge, starting right of the box.
void chainXPButtons(frmBrowse& f, double left, std::initializer_list<int> buttons)
{
    // A missing button leaves no gap. Starting at 1000 with widths 300 and 400, the buttons stand
    // at 1000 and 1300 and the next would start at 1700. The left edge is read back after it is
    // set, so the chain follows where the button really stands.
    for (int i : buttons) {
        if (controls::ucButton* b = f.ucButton1.find(i)) {
            b->setLeft(left);
            left = b->Left() + b->Width();
        }
    }
}

// Docking, placement, appearance, containers and visibility.
void dockBars(frmBrowse& f)
{
    // xpsw picks one of two sets of controls for the same bands: the classic toolbars or the XP
    // panes. Containers are settled before visibility, and bandChildren later hands the controls
    // to their bands, so the two functions must agree on which control belongs to which look.
    forms::CoolBar& cool = *f.CoolBar1;
    const bool xp = is(f.xpsw, "x");
    const bool full = is(f.fullscr, "x");
    step([&] {
        // Done just while the pane is still docked; afterwards its size and place come from the
        // menu band.
        if (f.Picture5->Align() != 0) {
            f.Picture5->setContainer(cool);
            f.Picture5->setAlign(0);
        }
    });
    // Placement.
    step([&] {
        // Full screen puts the bar at the top whatever botsw holds: with botsw "x" and fullscr "x"
        // this branch runs and the two below are skipped. The three mnuatop items act as one
        // choice, so a branch that checks one unchecks the other two.
        if (f.botsw.isEmpty() || full) {
            if (cool.Align() != 1)
                cool.setAlign(1);
            setChecked(f.mnuatop, 9, false);
            setChecked(f.mnuatop, 10, false);
            setChecked(f.mnuatop, 11, true);
        }
        if (!full && is(f.botsw, "x")) {
            // Bottom, then no docking: the layout puts it above the location bar.
            if (cool.Align() != 2)
                cool.setAlign(2);
            cool.setAlign(0);
            setChecked(f.mnuatop, 9, true);
            setChecked(f.mnuatop, 10, false);
            setChecked(f.mnuatop, 11, false);
        } else if (!full && is(f.botsw, "z")) {
            // Unlike the "x" placement, this one stays docked at the bottom.
            cool.setAlign(2);
            setChecked(f.mnuatop, 10, true);
            setChecked(f.mnuatop, 9, false);
            setChecked(f.mnuatop, 11, false);
        }
    });
    // Appearance.
    for (forms::Toolbar* t : {&*f.Toolbar1, &*f.Toolbar2, &f.Toolbar8(0), &f.Toolbar8(1),
                              &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
        step([&] { t->setAppearance(0); });
    // Containers.
    if (!xp) {
        for (forms::Toolbar* t :
             {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
            step([&] { t->setContainer(cool); });
        // In the classic look the nesting is box in Toolbar8, Toolbar8 in Picture3, Picture3 in
        // the band bar. The picture pairs 10 and 12 (address) and 11 and 13 (search) travel with
        // their boxes.
        step([&] { f.Combo1->setContainer(f.Toolbar8(0)); });
        step([&] { f.Picture6(10).setContainer(f.Toolbar8(0)); });
        step([&] { f.Picture6(12).setContainer(f.Toolbar8(0)); });
        step([&] { f.Combo2(1).setContainer(f.Toolbar8(1)); });
        step([&] { f.Picture6(11).setContainer(f.Toolbar8(1)); });
        step([&] { f.Picture6(13).setContainer(f.Toolbar8(1)); });
        step([&] { f.Toolbar8(0).setContainer(f.Picture3(0)); });
        step([&] { f.Toolbar8(1).setContainer(f.Picture3(1)); });
        step([&] { f.Picture3(0).setContainer(cool); });
        step([&] { f.Picture3(1).setContainer(cool); });
        for (int i = 2; i <= 7; ++i)
            step([&] { f.Picture3(i).setVisible(false); });
        // The Links bar has no classic toolbar of its own: its pane of link buttons stands in
        // its band in both looks.
        step([&] { f.Picture6(15).setContainer(cool); });
    } else {
        for (int i : {3, 4, 0, 2, 1, 15})
            step([&] { f.Picture6(i).setContainer(cool); });
        // Toolbar8 is hidden further down in this look, so the boxes and their pictures move out
        // of it into the panes.
        step([&] { f.Combo1->setContainer(f.Picture3(0)); });
        step([&] { f.Picture6(10).setContainer(f.Picture3(0)); });
        step([&] { f.Picture6(12).setContainer(f.Picture3(0)); });
        // With item 13 checked the search box shares the address pane, so box and pictures go to
        // Picture3(0); FitAddressAndSearchBoxes then splits that one width between the two boxes.
        forms::PictureBox& searchPane = checked(f.mnutbars, 13) ? f.Picture3(0) : f.Picture3(1);
        step([&] { f.Combo2(1).setContainer(searchPane); });
        step([&] { f.Picture6(11).setContainer(searchPane); });
        step([&] { f.Picture6(13).setContainer(searchPane); });
        step([&] { f.Picture3(0).setContainer(cool); });
        step([&] { f.Picture3(1).setContainer(cool); });
        // Picture3(2) to Picture3(7) back the spacer bands. bandChildren hands them out under the
        // same gradient test, so the two conditions have to stay alike.
        if (anyGradient(f))
            for (int i = 2; i <= 7; ++i)
                step([&] { f.Picture3(i).setContainer(cool); });
    }
    step([&] { f.Picture5->setContainer(cool); });
    // The menu band shows its pane, as a band shows the child it is given. (A profile's load
    // hides the pane, which the Kids modes dock on the form.) Full screen without the menu bar
    // keeps it hidden.
    const bool menuOff = full && (f.mnufull2->Checked() || is(f.hidesw2, "x"));
    // Outside mode "t" the pane's visibility is left as it is.
    if (is(f.butsw, "t"))
        step([&] { f.Picture5->setVisible(checked(f.mnutbars, 1) && !menuOff); });
    // Visibility.
    if (!xp) {
        step([&] { f.Toolbar9->ZOrder(0); });
        for (forms::Toolbar* t : {&*f.Toolbar10, &*f.Toolbar11, &*f.Toolbar1, &*f.Toolbar2})
            step([&] { t->setVisible(true); });
        for (int i : {2, 1, 3, 4})
            step([&] { f.Picture6(i).setVisible(false); });
        step([&] { f.Toolbar8(0).setVisible(checked(f.mnutbars, 9)); });
        step([&] { f.Toolbar8(1).setVisible(true); });
        // A band shows the pane it holds: without this the search band stands empty, its
        // caption alone, in the classic look (the XP look shows it below).
        step(
            [&] { f.Picture3(1).setVisible(checked(f.mnutbars, 10) && !checked(f.mnutbars, 13)); });
        // The Links bar shows while its item is checked, as in the XP look (the View menu
        // said it was on while the classic look hid it).
        if (checked(f.mnutbars, 12)) {
            // The XP restyling colours and places the link buttons in the XP look; here nothing
            // else does: they take the face of the classic bars.
            step([&] { f.Picture6(15).setBackColor(0x8000000F); });
            for (int i = 90; i <= 104; ++i)
                if (controls::ucButton* b = f.ucButton1.find(i))
                    step([&] {
                        // The colour has its top bit set and does not fit a signed 32-bit integer;
                        // as a qlonglong it stays a positive number inside the QVariant.
                        b->buttoncolor = QVariant(qlonglong(0x8000000F));
                        b->buttontextcolor = QVariant(QStringLiteral("x"));
                    });
            step([&] { StyleLinksButtons(f); });
            step([&] { f.Picture6(15).setVisible(true); });
            // A missing links band throws here, so this has its own step, after the pane has been
            // shown.
            step([&] { bandAt(f, f.linkbar).setVisible(true); });
        } else {
            step([&] { f.Picture6(15).setVisible(false); });
        }
    } else {
        step([&] { f.Picture6(0).ZOrder(0); });
        step([&] { f.Picture6(2).setVisible(checked(f.mnutbars, 8)); });
        step([&] { f.Picture6(1).setVisible(checked(f.mnutbars, 5)); });
        step([&] { f.Picture6(3).setVisible(checked(f.mnutbars, 7)); });
        step([&] { f.Picture6(4).setVisible(checked(f.mnutbars, 4)); });
        step([&] { f.Picture3(0).setVisible(checked(f.mnutbars, 9)); });
        step([&] { f.Picture3(1).setVisible(checked(f.mnutbars, 10)); });
        for (forms::Toolbar* t :
             {&*f.Toolbar10, &*f.Toolbar11, &*f.Toolbar1, &f.Toolbar8(0), &f.Toolbar8(1)})
            step([&] { t->setVisible(false); });
        // In full screen the visibility of Toolbar2 is left as it is, even in the XP look.
        if (!full)
            step([&] { f.Toolbar2->setVisible(false); });
        if (checked(f.mnutbars, 12)) {
            step([&] { f.Picture6(15).setVisible(true); });
            step([&] { bandAt(f, f.linkbar).setVisible(true); });
        }
    }
}

// The factory options of a window without a saved layout.
void factoryOptions(frmBrowse& f, const QString& preset)
{
    // Preset "4" differs from the others in three places: it checks mnutrgt 0, checks mnuboff 1 to
    // 6, and enters ToggleBandNames with the item checked.
    const bool p4 = is(preset, "4");
    f.botsw.clear();
    toolbarState(f).mnuthinner->setChecked(false);
    toolbarState(f).mnufullword->setChecked(false);
    for (int i = 0; i <= 5; ++i)
        setChecked(toolbarState(f).mnuielook, i, false);
    f.session.layout.ClockOnTabBar.clear();
    f.session.layout.ClockCorner.clear();
    step([&] {
        // The check is put in a known state before the command runs, because a toggle starts from
        // the state it finds. The same pattern follows for the other toggles, so the factory
        // result does not depend on what was on before.
        f.mnubprs->setChecked(false);
        ToggleButtonsStayPressed(f);
    });
    setChecked(f.mnutrgt, 0, p4);
    setChecked(f.mnutrgt, 1, false);
    setChecked(f.mnutrgt, 2, false);
    for (int i = 3; i <= 5; ++i)
        setChecked(f.mnutrgt, i, true);
    // Entry 0 stays unchecked in every preset; entries 1 to 6 follow preset "4".
    for (int i = 0; i <= 6; ++i)
        setChecked(f.mnuboff, i, p4 && i >= 1);
    f.mnubtop->setChecked(false);
    f.skipresize = QStringLiteral("b");
    step([&] {
        f.mnutflat->setChecked(false);
        ToggleToolbarsFlat(f);
    });
    step([&] {
        f.mnutfb->setChecked(false);
        ToggleToolbarBorders(f);
    });
    step([&] {
        f.mnubclr->setChecked(true);
        ToggleWallpaperFrame(f);
    });
    f.session.colours.FavAddressColorsDiffer.clear();
    f.session.colours.MenuBarLikeToolbars = QStringLiteral("x");
    f.session.colours.KeepWindowColors.clear();
    step([&] {
        toolbarState(f).mnutname->setChecked(!p4 ? false : true);
        ToggleBandNames(f);
    });
    step([&] {
        toolbarState(f).mnutname1->setChecked(false);
        ToggleAddressBandNames(f);
    });
    step([&] {
        setChecked(f.mnulnav, 0, true);
        ToggleLargeNavImage(f, 0);
    });
    // This ends the value set before the toggles, and also the one firstBuild set, so the captions
    // and the rest of a factory build run with skipresize empty.
    f.skipresize.clear();
    step([&] { SetToolbarCaptions(f); });
}

// The band widths of the preset.
void defaultWidths(frmBrowse& f, const QString& preset)
{
    const double screenW = forms::Screen().Width();
    // Extra room for the back band on top of its five buttons.
    const double addend = is(f.session.core.StartupState, "x") ? 150 : 230;
    const double b2 = firstButtonWidth(*f.Toolbar2);
    const double b1 = firstButtonWidth(*f.Toolbar1);
    const double b9 = firstButtonWidth(*f.Toolbar9);
    const double b10 = firstButtonWidth(*f.Toolbar10);
    // A step for each band, so a bar the layout leaves out does not keep the others from getting
    // their widths.
    auto width = [&](int index, double w) { step([&] { bandAt(f, index).setWidth(w); }); };
    width(f.menubar, screenW);
    // Starting widths for the find and tool bands. Preset "4" replaces both below and preset "3"
    // replaces the find width; with the standard rows 100 and 0 stand.
    width(f.findbar, 100);
    width(f.ToolBar, 0);
    step([&] {
        forms::Band& fixd = bandAt(f, toolbarState(f).fixdbar);
        // The band is made normal while its width changes and fixed again afterwards, in the same
        // order ApplyDefaultBands uses when it adds the band.
        fixd.setStyle(forms::cc3BandNormal);
        fixd.setWidth(900);
        fixd.setMinWidth(900);
        fixd.setStyle(forms::cc3BandFixedSize);
    });
    if (is(preset, "4")) {
        // With back buttons 600 wide and an addend of 150 this gives 600 * 5 + 150 + 20 = 3170.
        // For buttons 400 wide on Toolbar1 the full band below gets 400 * 11 - 380 = 4020.
        width(f.backbar, b2 * 5 + addend + 20);
        width(f.fullbar, b1 * 11 - 380);
        width(f.addrbar, 6665);
        width(f.linkbar, screenW);
        width(f.userbar, b1 * 8 + 50);
        width(f.srchbar, 6750);
        width(f.findbar, b9 * 7 - 200);
        width(f.ToolBar, b10 * 7 - 200);
    } else {
        const bool p3 = is(preset, "3");
        width(f.backbar, b2 * 5 + addend);
        width(f.fullbar, screenW);
        width(f.addrbar, screenW);
        width(f.linkbar, screenW);
        // With the standard rows the user band asks for nothing; preset "3" lets it ask for the
        // whole screen width.
        width(f.userbar, p3 ? screenW : 0);
        width(f.srchbar, screenW);
        if (p3) {
            width(f.findbar, b9 * 8);
            width(f.ToolBar, 0);
        }
    }
    // The panes copy the width read back from the band, not the one asked for. fitBand starts from
    // the pane's width, so this has to come before it.
    step([&] { f.Picture3(0).setWidth(bandAt(f, f.addrbar).Width()); });
    step([&] { f.Picture3(1).setWidth(bandAt(f, f.srchbar).Width()); });
}

// The children of the bands.
void bandChildren(frmBrowse& f)
{
    forms::CoolBar& cool = *f.CoolBar1;
    // A bar the layout leaves out has no band (its index is 0): its control stays unplaced.
    auto child = [&](int index, forms::Control& c) {
        if (forms::Band* band = BandByIndex(f, index))
            step([&] { band->setChild(&c); });
    };
    // Each look gives the same band indexes different children. A control added to one branch
    // needs its counterpart in the other, or the band keeps its old child after a change of look.
    if (!is(f.xpsw, "x")) {
        child(f.backbar, *f.Toolbar2);
        child(f.findbar, *f.Toolbar9);
        child(f.userbar, *f.Toolbar1);
        child(f.ToolBar, *f.Toolbar10);
        child(f.fullbar, *f.Toolbar11);
        child(f.linkbar, f.Picture6(15));
        step([&] { bandAt(f, f.linkbar).setVisible(checked(f.mnutbars, 12)); });
    } else {
        step([&] { f.Picture6(15).setContainer(cool); });
        // The classic toolbars give up their bands in the XP look and are parked 500 beyond the
        // screen's width, out of sight. In the loop the two moves of 100 cancel out and the last
        // one sets the resting place.
        const double park = forms::Screen().Width() + 500;
        for (forms::Toolbar* t :
             {&*f.Toolbar11, &*f.Toolbar10, &*f.Toolbar1, &*f.Toolbar9, &*f.Toolbar2}) {
            step([&] {
                t->setLeft(t->Left() - 100);
                t->setLeft(t->Left() + 100);
                t->setLeft(park);
            });
        }
        child(f.backbar, f.Picture6(4));
        child(f.findbar, f.Picture6(0));
        child(f.userbar, f.Picture6(3));
        child(f.ToolBar, f.Picture6(2));
        child(f.fullbar, f.Picture6(1));
        child(f.linkbar, f.Picture6(15));
        // The fit needs the XP pane to stand in its band, so it comes after the children are
        // assigned. While it reports false the flag stays set and the next build that comes
        // through here tries again.
        if (toolbarState(f).NavigationFitPending)
            step([&] { toolbarState(f).NavigationFitPending = !FitNavigationBandToXPRow(f); });
    }
    child(toolbarState(f).fixdbar, f.Picture6(5));
    child(f.addrbar, f.Picture3(0));
    child(f.srchbar, f.Picture3(1));
    if (anyGradient(f)) {
        // The order pairs spacer k with Picture3(2 + k): blnkbar gets Picture3(2) and bln6bar gets
        // Picture3(7). A spacer with index 0 is passed over by child().
        const int spacers[] = {toolbarState(f).blnkbar, toolbarState(f).bln2bar,
                               toolbarState(f).bln3bar, toolbarState(f).bln4bar,
                               toolbarState(f).bln5bar, toolbarState(f).bln6bar};
        for (int k = 0; k < 6; ++k)
            child(spacers[k], f.Picture3(2 + k));
    }
    child(f.menubar, *f.Picture5);
}

// Text on the right of a Go or Search button that says so.
void fitButtonText(frmBrowse& f, int bar, const char* word, int xpButton)
{
    step([&] {
        forms::Toolbar& t = f.Toolbar8(bar);
        // The button's own caption decides: if it contains the word, the text goes to the right of
        // the picture, otherwise below it. The match is case-sensitive.
        const bool right = t.Buttons(2).Caption().contains(QLatin1String(word));
        t.setTextAlignment(right ? forms::tbrTextAlignRight : forms::tbrTextAlignBottom);
    });
    step([&] {
        // The XP twin follows the alignment just set on the classic toolbar: 1 for text at the
        // bottom, 0 for text on the right. With "Search" in the caption, button 71 therefore gets
        // 0.
        if (controls::ucButton* b = f.ucButton1.find(xpButton))
            b->setCaptionPosition(f.Toolbar8(bar).TextAlignment() == forms::tbrTextAlignBottom ? 1
                                                                                               : 0);
    });
}

// The toolbar of the address (search) pane, 480 narrower where the large navigation
// picture reaches into the pane at the end of the first row.
void fitBand(frmBrowse& f, int bandIndex, forms::PictureBox& pane, forms::Toolbar& bar)
{
    step([&] {
        forms::Band* fixd = BandByIndex(f, toolbarState(f).fixdbar);
        forms::Band* self = BandByIndex(f, bandIndex);
        double width = pane.Width();
        // The narrowing can apply when the fixed band stands before this one and mnulnav 0 is
        // checked; otherwise the toolbar takes the pane's full width.
        if (fixd && self && fixd->Position() < self->Position() && checked(f.mnulnav, 0)) {
            // R counts the row breaks up to and including this band, leaving out one made by the
            // fixed band. A band on the bar's second row, behind a back band that opened it, has R
            // = 1; a third row gives 2 and rules the narrowing out.
            int R = self->NewRow() ? 1 : 0;
            int F = 0;
            for (int i = 1; i <= 9; ++i) {
                forms::Band* b = BandByIndex(f, i);
                if (!b)
                    continue;
                if (b->Position() < self->Position() && b->NewRow() && b != fixd)
                    ++R;
                // F becomes the index of the band standing directly after this one. Index and
                // position differ once bands have been moved, so the search goes by position.
                if (F == 0 && b->Position() == self->Position() + 1)
                    F = i;
            }
            if (F == 0)
                F = 1;
            forms::Band* follower = BandByIndex(f, F);
            // F is set to 1 when no follower was found, which counts as the end of the row, as
            // does a follower that opens a new one.
            const bool endsRow = F == 1 || (follower && follower->NewRow());
            forms::PictureBox& nav = f.Picture1(0);
            // The last test asks whether the picture's lower edge reaches below the pane's top. If
            // it does, a pane 6000 wide gets a toolbar of 5520.
            if (R <= 1 && endsRow && nav.Top() + nav.Height() > pane.Top())
                width = pane.Width() - 480;
        }
        bar.setWidth(width);
    });
}

// The height inside the toolbar or pane that holds a control of the address or search band.
double paneHolderHeight(frmBrowse& f, const forms::Control& c)
{
    for (int i : {0, 1}) {
        // Both sides are compared as ControlHost pointers, the type Container() is matched
        // against, so the test is one of identity.
        if (c.Container() == static_cast<forms::ControlHost*>(&f.Toolbar8(i)))
            return f.Toolbar8(i).Height();
        if (c.Container() == static_cast<forms::ControlHost*>(&f.Picture3(i)))
            return f.Picture3(i).Height();
    }
    // In any other holder the control's own height comes back, so the caller's setHeight changes
    // nothing.
    return c.Height();
}

// Sizes, boxes and buttons (every build).
void fitSizes(frmBrowse& f)
{
    // Every route through BuildToolbarBands reaches this function. The steps build on each other:
    // pane heights first, then the bands' minimum heights, then box positions, then box widths,
    // and the small pictures last.
    const bool xp = is(f.xpsw, "x");
    const bool combined = checked(f.mnutbars, 13);
    step([&] { bandAt(f, f.menubar).setMinHeight(280); });
    step([&] {
        forms::Band& fixd = bandAt(f, toolbarState(f).fixdbar);
        fixd.setWidth(900);
        fixd.setMinWidth(900);
        fixd.setMinHeight(325);
    });
    const bool xp56 = checked(toolbarState(f).mnuxp5, 0) || checked(toolbarState(f).mnuxp5, 1);
    auto showPane = [&](int bar, forms::ComboBox& box, int small, int tall) {
        step([&] { box.setVisible(true); });
        step([&] { f.Picture6(small).setVisible(true); });
        step([&] { f.Picture6(tall).setVisible(true); });
        step([&] {
            forms::Toolbar& t = f.Toolbar8(bar);
            // The buttons are refreshed before the height is read, since the pane takes its height
            // from the toolbar. Styles 5 and 6 add 25, so a toolbar 330 high gives a pane of 355.
            t.refreshButtons();
            t.setLeft(0);
            t.setTop(0);
            f.Picture3(bar).setHeight(t.Height() + (xp56 ? 25 : 0));
        });
    };
    if (checked(f.mnutbars, 9))
        showPane(0, *f.Combo1, 10, 12);
    // The search controls are also needed when the search box shares the address pane, even with
    // the search bar's own item unchecked.
    if (checked(f.mnutbars, 10) || combined)
        showPane(1, f.Combo2(1), 11, 13);
    step([&] { bandAt(f, f.addrbar).setMinHeight(f.Picture3(0).Height()); });
    step([&] { bandAt(f, f.srchbar).setMinHeight(f.Picture3(0).Height()); });
    for (int i : {10, 11})
        step([&] {
            f.Picture6(i).setWidth(kBoxPictureWidth);
            f.Picture6(i).setHeight(300);
        });
    // The tall pictures behind the boxes' small pictures fill what holds them, top to foot:
    // taller, they stood past it.
    for (int i : {12, 13})
        step([&] {
            f.Picture6(i).setWidth(kBoxPictureWidth);
            // This relies on showPane having set the pane heights above; run earlier, it would
            // copy the heights of the previous build.
            f.Picture6(i).setHeight(paneHolderHeight(f, f.Picture6(i)));
        });
    // Box placement: centred on its button, and never above the top of what holds it (the box
    // is taller than the button; above the top its frame was cut).
    auto placeBox = [&](int bar, forms::ComboBox& box, int small) {
        step([&] {
            forms::ToolbarButton& combo = f.Toolbar8(bar).Buttons(1);
            box.setLeft(combo.Left() + f.Picture6(small).Width() - 10);
            // With a button at 0 that is 400 high and a box 315 high the top is 200 - 157.5 - 10 =
            // 32.5. With a button 330 high the sum is -2.5 and the box is held at 0.
            box.setTop(std::max(0.0, combo.Top() + combo.Height() / 2 - box.Height() / 2 - 10));
        });
    };
    placeBox(0, *f.Combo1, 10);
    placeBox(1, f.Combo2(1), 11);
    // Called after the boxes are placed, because the XP buttons are chained from a box's left edge
    // plus its width. With the shared pane it also replaces the search box's position just set.
    step([&] { FitAddressAndSearchBoxes(f); });
    forms::ComboBox& search = f.Combo2(1);
    // Small pictures.
    step([&] {
        const double left = f.Toolbar8(0).Buttons(1).Left();
        f.Picture6(10).setLeft(left);
        f.Picture6(12).setLeft(left);
        f.Picture6(12).setTop(0);
        f.Picture6(10).ZOrder(0);
        // The small picture follows the box, so the box's top has to be final by now. With the 5
        // added in the next step it ends 35 below the box's top.
        f.Picture6(10).setTop(f.Combo1->Top() + 30);
    });
    step([&] {
        // In the shared pane FitAddressAndSearchBoxes has already placed picture 11 beside the
        // address buttons, so its left edge must not be set back to the toolbar's first button.
        if (!combined) {
            const double left = f.Toolbar8(1).Buttons(1).Left();
            f.Picture6(11).setLeft(left);
            f.Picture6(13).setLeft(left);
            f.Picture6(13).setTop(0);
            f.Picture6(11).ZOrder(0);
        }
        // Together with the 5 added below, picture 11 ends 35 under the box's top, or 50 in the
        // shared pane.
        f.Picture6(11).setTop(search.Top() + (combined ? 45 : 30));
        f.Picture6(10).setTop(f.Picture6(10).Top() + 5);
        f.Picture6(11).setTop(f.Picture6(11).Top() + 5);
    });
    if (xp) {
        // One button stands for the height of its whole band, for example button 28 for the back
        // band. A button that is missing leaves the band's minimum height as it was.
        const std::pair<int, int> first[] = {{f.findbar, 0},  {f.fullbar, 7},  {f.ToolBar, 15},
                                             {f.userbar, 21}, {f.backbar, 28}, {f.linkbar, 90}};
        for (const auto& [index, button] : first)
            step([&] {
                if (controls::ucButton* b = f.ucButton1.find(button))
                    bandAt(f, index).setMinHeight(b->Height());
            });
        // Spacers the layout does not have carry index 0 and are left out, since bandAt would
        // throw for them. The rest get the same minimum height as the fixed band.
        for (int index :
             {toolbarState(f).blnkbar, toolbarState(f).bln2bar, toolbarState(f).bln3bar,
              toolbarState(f).bln4bar, toolbarState(f).bln5bar, toolbarState(f).bln6bar})
            if (index > 0)
                step([&] { bandAt(f, index).setMinHeight(325); });
    }
    step([&] {
        search.setSelStart(0);
        search.setSelLength(0);
    });
    // Both flags are cleared at the end of the pass, so code that reads them during a build has to
    // run before this point.
    f.xpsw1.clear();
    f.xpfirst.clear();
}

// Sets up the bands for the first time, from the saved layout if there is one and from the factory
// values otherwise. It runs while firstsw2 is empty, "3" or "4" and leaves it at "x".
// ApplyDefaultBands puts one of the starting values back, so calling that again makes the next
// build a first build once more.
void firstBuild(frmBrowse& f)
{
    f.skipresize = QStringLiteral("b");
    const QString data = f.session.core.DataFolder;
    const QString user = f.session.core.CurrentUser;
    QString preset;
    step([&] {
        const QString file = ToolbarPresetFile(data, user);
        if (vb::FileExists(file)) {
            const std::optional<QStringList> lines = vb::readLines(file);
            // A file without lines gives an empty preset, which selects the standard rows. Without
            // the file the bands already on the bar are kept.
            preset = lines && !lines->isEmpty() ? lines->first().trimmed() : QString();
            ApplyDefaultBands(f, preset);
        }
    });
    // Read after the file, because ApplyDefaultBands rewrites firstsw2 from the file's preset.
    // With no file, a "3" set earlier survives to this point and becomes the preset.
    if (is(toolbarState(f).firstsw2, "3") || is(toolbarState(f).firstsw2, "4"))
        preset = toolbarState(f).firstsw2;
    toolbarState(f).firstsw2 = QStringLiteral("x");
    f.coolsw1 = QStringLiteral("x");
    // Needed here as well, since ApplyDefaultBands is skipped when there is no preset file and the
    // indexes would then be unread.
    ReadBandIndexes(f);
    f.mnubtop->setChecked(vb::FileExists(ButtonsAcrossMarkerFile(data, user)));
    // A saved layout takes the place of the factory options and default widths, so this branch
    // returns before them.
    if (vb::FileExists(ToolbarLayoutFile(data, user))) {
        step([&] { RestoreToolbarLayout(f); });
        step([&] { bandAt(f, toolbarState(f).fixdbar).setMinHeight(325); });
        step([&] { SetToolbarCaptions(f); });
        fitSizes(f);
        // The file may turn the XP look on over widths measured on the classic buttons.
        if (is(f.xpsw, "x")) {
            // The buttons are laid out first because the fit measures their row. If it cannot
            // measure yet, the pending flag hands the job to bandChildren in a later build.
            step([&] { LayoutXPToolbarButtons(f); });
            step([&] { toolbarState(f).NavigationFitPending = !FitNavigationBandToXPRow(f); });
        }
        return;
    }
    // The options go first because they set the captions, and defaultWidths then measures the
    // buttons. The band widths in turn must be known before the address and search bars are fitted
    // to their panes.
    factoryOptions(f, preset);
    defaultWidths(f, preset);
    bandChildren(f);
    FitAddressBand(f);
    FitSearchBand(f);
    fitSizes(f);
}

} // namespace

bool anyGradient(frmBrowse& f)
{
    // Entry 4, the intensify option, is left out on purpose of this test: on its own it draws no
    // gradient direction.
    for (int i = 0; i <= 3; ++i)
        if (checked(toolbarState(f).mnugrad, i))
            return true;
    return false;
}

void SplitCombinedWidth(double W, double& A, double& S)
{
    // Three quarters go to the address part and a quarter to the search part, as long as the
    // search part reaches 4100. W = 20000 gives 15000 and 5000. W = 12000 gives 9000 and 3000 at
    // first, and then 7900 and 4100.
    A = roundEven(W * 3 / 4);
    S = roundEven(W / 4);
    if (S < 4100) {
        A = A + S - 4100;
        S = 4100;
    }
    // On a narrow bar the 4100 would leave the address part the smaller one, so the two change
    // places. W = 7000 gives 2900 and 4100 after the first correction and ends as A = 4100, S =
    // 2900.
    if (A < S) {
        S = A;
        A = roundEven(W - S);
    }
}

void ReadBandIndexes(frmBrowse& f)
{
    // The table ties each band key to the variable that holds its index. Indexes shift when bands
    // are added or removed, so this has to run again after such a change.
    const std::pair<const char*, int*> keys[] = {{"menu", &f.menubar},
                                                 {"find", &f.findbar},
                                                 {"tool", &f.ToolBar},
                                                 {"fixd", &toolbarState(f).fixdbar},
                                                 {"back", &f.backbar},
                                                 {"full", &f.fullbar},
                                                 {"addr", &f.addrbar},
                                                 {"user", &f.userbar},
                                                 {"srch", &f.srchbar},
                                                 {"link", &f.linkbar},
                                                 {"blnk", &toolbarState(f).blnkbar},
                                                 {"bln2", &toolbarState(f).bln2bar},
                                                 {"bln3", &toolbarState(f).bln3bar},
                                                 {"bln4", &toolbarState(f).bln4bar},
                                                 {"bln5", &toolbarState(f).bln5bar},
                                                 {"bln6", &toolbarState(f).bln6bar}};
    for (const auto& [key, index] : keys) {
        forms::Band* b = bandByKey(f, key);
        *index = b ? b->Index() : 0;
    }
}

void ApplyDefaultBands(frmBrowse& f, const QString& preset)
{
    // Item 11 is left as it is. Items 2 and 13 are unchecked below, and with 13 off the search box
    // has its own band.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14})
        setChecked(f.mnutbars, i, true);
    f.mnutabs->setChecked(true);
    setChecked(f.mnutbars, 2, false);
    setChecked(f.mnutbars, 13, false);
    // The preset ends with no gradient direction, "All Items" checked.
    for (int i = 0; i <= 4; ++i)
        setChecked(toolbarState(f).mnugrad, i, false);
    XpStyleState& xp = xpStyleState(f);
    for (int i = 0; i <= 13; ++i)
        setChecked(xp.mnugrad1, i, i == 0);
    xp.graddir.clear();
    // The preset rows contain no spacer bands. The old indexes are dropped before the bands go, so
    // none of them can point at a different band meanwhile.
    toolbarState(f).blnkbar = toolbarState(f).bln2bar = toolbarState(f).bln3bar =
        toolbarState(f).bln4bar = toolbarState(f).bln5bar = toolbarState(f).bln6bar = 0;
    toolbarState(f).blnkcnt = 0;
    forms::CoolBar& cool = *f.CoolBar1;
    // Sixteen is the number of keys ReadBandIndexes knows. Removing from the end keeps the lower
    // indexes valid, and the count test lets a bar with fewer bands pass.
    for (int i = 16; i >= 1; --i)
        step([&] {
            if (i <= cool.Bands().Count())
                cool.Bands().Remove(i);
        });
    step([&] { cool.Refresh(); });
    struct Row {
        const char* key;
        bool newRow;
    };
    // A true flag opens a new row. The standard set makes three rows: menu, find, tool and fixd;
    // then back and full; then addr, user, srch and link. The loop below counts on exactly ten
    // entries, in the two other sets as well.
    static const Row standard[] = {
        {"menu", false}, {"find", false}, {"tool", false}, {"fixd", false}, {"back", true},
        {"full", false}, {"addr", true},  {"user", false}, {"srch", false}, {"link", false}};
    static const Row three[] = {{"menu", false}, {"tool", false}, {"fixd", false}, {"back", true},
                                {"full", false}, {"addr", true},  {"find", true},  {"user", false},
                                {"srch", false}, {"link", false}};
    static const Row four[] = {{"menu", false}, {"fixd", false}, {"back", true},  {"full", false},
                               {"find", false}, {"user", true},  {"addr", false}, {"tool", false},
                               {"srch", false}, {"link", false}};
    // Any preset other than "3" or "4", including an empty one, gets the standard rows.
    const Row* rows = is(preset, "3") ? three : is(preset, "4") ? four : standard;
    for (int i = 0; i < 10; ++i) {
        const QString key = QString::fromLatin1(rows[i].key);
        QString caption;
        if (key == QLatin1String("addr"))
            caption = QStringLiteral("Address:");
        else if (key == QLatin1String("srch"))
            caption = QStringLiteral("Search:");
        else if (key == QLatin1String("link"))
            caption = QStringLiteral("Links:");
        step([&] {
            forms::Band& b = cool.Bands().Add(0, key, caption);
            // The first band opens the bar anyway, so its flag is not applied.
            if (i >= 1)
                b.setNewRow(rows[i].newRow);
            if (key == QLatin1String("fixd")) {
                b.setStyle(forms::cc3BandNormal);
                b.setWidth(900);
                b.setMinWidth(900);
                b.setStyle(forms::cc3BandFixedSize);
            }
        });
    }
    // The bands are new, so the indexes stored on the window are read again before anyone uses
    // them.
    ReadBandIndexes(f);
    // The value makes the next BuildToolbarBands run firstBuild and tells it which preset to size
    // for.
    toolbarState(f).firstsw2 = is(preset, "3") || is(preset, "4") ? preset : QString();
}

void FitAddressAndSearchBoxes(frmBrowse& f)
{
    // Gives the boxes the room their buttons leave. Three cases: the classic look, the XP look
    // with separate panes, and the XP look with both boxes in the address pane. The toolbars must
    // already have their final widths, which fitBand sets.
    const bool xp = is(f.xpsw, "x");
    const bool combined = checked(f.mnutbars, 13);
    forms::ComboBox& search = f.Combo2(1);
    if (!xp) {
        auto widths = [&](int bar, forms::ComboBox& box, int small) {
            step([&] {
                forms::Toolbar& t = f.Toolbar8(bar);
                // The first button is a placeholder under the box. On a toolbar 6000 wide with a
                // second button of 900 it gets 5100, and with a small picture of 400 the box gets
                // 4700.
                t.Buttons(1).setWidth(t.Width() - t.Buttons(2).Width());
                box.setWidth(t.Buttons(1).Width() - f.Picture6(small).Width());
            });
        };
        widths(0, *f.Combo1, 10);
        widths(1, search, 11);
    } else if (!combined) {
        step([&] {
            forms::Toolbar& t = f.Toolbar8(0);
            // The widths taken off here and the buttons chained below must be the same list: one
            // missing here would be pushed past the pane's edge, one missing there would leave a
            // hole.
            t.Buttons(1).setWidth(t.Width() - xpWidth(f, 48) - xpWidth(f, 74) - xpWidth(f, 105) -
                                  xpWidth(f, 106) - xpWidth(f, 107));
            f.Combo1->setWidth(t.Buttons(1).Width() - f.Picture6(10).Width());
            chainXPButtons(f, f.Combo1->Left() + f.Combo1->Width() + 10, {48, 74, 105, 106, 107});
        });
        step([&] {
            forms::Toolbar& t = f.Toolbar8(1);
            t.Buttons(1).setWidth(t.Width() - xpWidth(f, 71) - xpWidth(f, 85) - xpWidth(f, 87));
            search.setWidth(t.Buttons(1).Width() - f.Picture6(11).Width());
            chainXPButtons(f, search.Left() + search.Width() + 10, {71, 85, 87});
        });
    } else {
        step([&] {
            double A = 0, S = 0;
            // Both parts come from the width of the address toolbar, as that pane holds both boxes
            // here.
            SplitCombinedWidth(f.Toolbar8(0).Width(), A, S);
            search.setTop(f.Combo1->Top());
            forms::Toolbar& t = f.Toolbar8(0);
            t.Buttons(1).setWidth(A - xpWidth(f, 48) - xpWidth(f, 74) - xpWidth(f, 105) -
                                  xpWidth(f, 106) - xpWidth(f, 107));
            f.Combo1->setWidth(t.Buttons(1).Width() - f.Picture6(10).Width());
            chainXPButtons(f, f.Combo1->Left() + f.Combo1->Width() + 10, {48, 74, 105, 106, 107});
            forms::Toolbar& s = f.Toolbar8(1);
            s.Buttons(1).setWidth(S - xpWidth(f, 71) - xpWidth(f, 85) - xpWidth(f, 87));
            // The 90 covers the gap of 80 before the small picture and the 10 between the box and
            // its first button. The search part therefore ends exactly S to the right of the last
            // address button.
            search.setWidth(s.Buttons(1).Width() - f.Picture6(11).Width() - 90);
            double edge = 0;
            // Button 107 closes the address chain, so its right edge is where the search part
            // starts. The chain above must be placed before this is read.
            if (controls::ucButton* b = f.ucButton1.find(107))
                edge = b->Left() + b->Width();
            search.setLeft(edge + f.Picture6(11).Width() + 80);
            f.Picture6(11).setLeft(edge + 80);
            chainXPButtons(f, search.Left() + search.Width() + 10, {71, 85, 87});
        });
    }
}

void FitAddressBand(frmBrowse& f)
{
    // The text position is settled before the toolbar's width is set from its pane.
    fitButtonText(f, 0, "Go", 48);
    fitBand(f, f.addrbar, f.Picture3(0), f.Toolbar8(0));
}

void KeepPaneBandsUsable(frmBrowse& f)
{
    const bool xp = is(f.xpsw, "x");
    // The factory rows ask for the whole screen for the address band and again for the search
    // and links bands beside it; a row gives up its excess from its right end, which left the
    // search band its caption alone and the links band nothing. Each keeps a box a person can
    // type a search into, and the Links bar its first link.
    step([&] {
        forms::Band* search = BandByIndex(f, f.srchbar);
        if (!search)
            return;
        // The value -1 marks the shared pane, where the search band has no box of its own and its
        // minimum width becomes 0. Otherwise this is the room for the Search button in the classic
        // look, or for its three XP buttons.
        double buttons = 0;
        if (checked(f.mnutbars, 13))
            buttons = -1;
        else if (!xp)
            buttons = f.Toolbar8(1).Buttons(2).WidthWithPicture();
        else
            buttons = xpWidth(f, 71) + xpWidth(f, 85) + xpWidth(f, 87);
        // From the sizes the bar is fitted to, not those it has now: the first build asks for
        // this before it has sized the box's small picture and shown the Search button, and a
        // window's first layout must leave the band where the next one does.
        search->setMinWidth(buttons < 0 ? 0 : buttons + kBoxPictureWidth + kSearchBoxMinWidth);
    });
    step([&] {
        forms::Band* links = BandByIndex(f, f.linkbar);
        // A missing band leaves just this step. In the search step above the same return still
        // lets the links band be handled.
        if (!links)
            return;
        // The pane's own border takes its share of the band too.
        // (Two pixels each side; known before the pane is first shown and measured.)
        const double border = f.Picture6(15).BorderStyle() != 0 ? 60 : 0;
        // With a first link 1200 wide the minimum is 1260, or 1320 when the pane has a border.
        // With the Links bar switched off it drops to 0, so the band claims no room.
        links->setMinWidth(checked(f.mnutbars, 12) ? xpWidth(f, 90) + 60 + border : 0);
    });
}

void FitSearchBand(frmBrowse& f)
{
    fitButtonText(f, 1, "Search", 71);
    // The minimum width has to be on the band before fitBand takes the toolbar's width from the
    // pane.
    KeepPaneBandsUsable(f);
    fitBand(f, f.srchbar, f.Picture3(1), f.Toolbar8(1));
}

void BuildToolbarBands(frmBrowse& f)
{
    // While coolsw is "x" the bands and their children are left alone and just the sizes are
    // fitted again.
    if (!is(f.coolsw, "x")) {
        dockBars(f);
        if (toolbarState(f).firstsw2.isEmpty() || is(toolbarState(f).firstsw2, "3") ||
            is(toolbarState(f).firstsw2, "4")) {
            // firstBuild does its own fitting, including fitSizes, so the function returns here
            // and does not run that pass twice.
            firstBuild(f);
            return;
        }
        // A later build keeps the band widths and hands out the children again, as the look may
        // have changed. The two fits come before fitSizes, which divides the toolbar widths they
        // set.
        bandChildren(f);
        FitAddressBand(f);
        FitSearchBand(f);
    }
    fitSizes(f);
}

} // namespace tavrin

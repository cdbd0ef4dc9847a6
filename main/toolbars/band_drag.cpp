// Band drag re-layout, band captions and the buttons-all-across marker.

#include "main/toolbars/band_drag.h"
#include "main/toolbars/menu_bar.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_mouse.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// Band indexes run from 1 to Count. A stored index of 0, or one past the end, returns here without
// a change, so the callers can pass each band's index without first testing whether the band
// exists.
void setBandCaption(frmBrowse& f, int index, const char* caption)
{
    forms::BandCollection& bands = f.CoolBar1->Bands();
    if (index < 1 || index > bands.Count())
        return;
    bands.Item(index).setCaption(QString::fromLatin1(caption));
}

// The style goes to 1 and straight back to 0, so the stop button ends in style 0 whatever style it
// had before.
void stopButtonStyleNudge(frmBrowse& f)
{
    step([&] {
        forms::ToolbarButton& stop = f.Toolbar2->Buttons(QStringLiteral("stop"));
        stop.setStyle(1);
        stop.setStyle(0);
    });
}

} // namespace

// The check mark is flipped first and then read back, so the captions follow the item's new state.
// An empty caption takes a name away, and one layout at the end serves all five bands.
void ToggleBandNames(frmBrowse& f)
{
    forms::Menu& m = *toolbarState(f).mnutname;
    m.setChecked(!m.Checked());
    const bool on = m.Checked();
    setBandCaption(f, f.backbar, on ? "Nav>>" : "");
    setBandCaption(f, f.fullbar, on ? "Full>>" : "");
    setBandCaption(f, f.findbar, on ? "Fnd>>" : "");
    setBandCaption(f, f.userbar, on ? "Usr>>" : "");
    setBandCaption(f, f.ToolBar, on ? "Bst>>" : "");
    step([&] { LayoutMainWindow(f); });
}

void ToggleAddressBandNames(frmBrowse& f)
{
    forms::Menu& m = *toolbarState(f).mnutname1;
    m.setChecked(!m.Checked());
    const bool on = m.Checked();
    setBandCaption(f, f.addrbar, on ? "Address:" : "");
    setBandCaption(f, f.srchbar, on ? "Search:" : "");
    setBandCaption(f, f.linkbar, on ? "Links:" : "");
    step([&] { LayoutMainWindow(f); });
}

// The marker file exists only while the item is checked: checking writes it, unchecking deletes
// it. Outside butsw mode "t" the choice is just stored, and the window is left as it stands.
void ToggleButtonsAllAcross(frmBrowse& f)
{
    f.mnubtop->setChecked(!f.mnubtop->Checked());
    const QString marker =
        ButtonsAcrossMarkerFile(f.session.core.DataFolder, f.session.core.CurrentUser);
    if (f.mnubtop->Checked())
        vb::writeLines(marker, {QStringLiteral("x")});
    else
        vb::Kill(marker);
    if (!is(f.butsw, "t"))
        return;
    step([&] { LayoutMainWindow(f); });
    stopButtonStyleNudge(f);
    step([&] { SyncXPButtonStates(f); });
}

// Runs on each mouse move of a drag and once more at the drop, so the costly part at the end has
// to do nothing when nothing has changed.
void RefitBandsForDrag(frmBrowse& f)
{
    for (int bar = 0; bar <= 1; ++bar)
        for (int b = 1; b <= 2; ++b)
            step([&] { f.Toolbar8(bar).Buttons(b).setVisible(true); });
    FitAddressBand(f);
    FitSearchBand(f);
    FitAddressAndSearchBoxes(f);
    // The Go and Search XP buttons put their caption where the classic Go bar has its text.
    step([&] {
        controls::ucButton* go = f.ucButton1.find(48);
        controls::ucButton* search = f.ucButton1.find(71);
        if (!go)
            return;
        const int align = f.Toolbar8(0).TextAlignment();
        // -1 means the caption already agrees with the Go bar. With bottom alignment and a caption
        // position of 0, want becomes 1. The next call finds 1 in place and returns, so the layout
        // runs once per change and not with each mouse move.
        int want = -1;
        if (align == forms::tbrTextAlignBottom && go->CaptionPosition() != 1)
            want = 1;
        else if (align == forms::tbrTextAlignRight && go->CaptionPosition() != 0)
            want = 0;
        if (want < 0)
            return;
        go->setCaptionPosition(want);
        if (search)
            search->setCaptionPosition(want);
        LayoutMainWindow(f);
    });
}

void WireBandDragEvents(frmBrowse& f)
{
    forms::CoolBar& cool = *f.CoolBar1;
    // coolsw marks a drag for MouseMove and MouseUp, while coolfirst lets HeightChanged lay out
    // the window. Both last from the press to the release.
    cool.MouseDown.connect([&f](int, int, double, double) {
        f.coolsw = QStringLiteral("x");
        f.coolfirst = QStringLiteral("x");
    });
    cool.HeightChanged.connect([&f](double) {
        if (is(f.coolfirst, "x"))
            step([&] { LayoutMainWindow(f); });
    });
    cool.MouseMove.connect([&f](int, int, double, double) {
        for (int i = 0; i <= 3; ++i)
            step([&] {
                if (forms::Line* l = f.Line2.find(i))
                    l->setVisible(false);
            });
        if (is(f.coolsw, "x"))
            RefitBandsForDrag(f);
        else
            step([&] { TrackToolbarHover(f); });
    });
    // The flags are cleared only after the refit and the new minimum heights, so a height change
    // these cause still counts as part of the drag.
    cool.MouseUp.connect([&f](int button, int shift, double, double) {
        if (is(f.coolsw, "x")) {
            RefitBandsForDrag(f);
            ToolbarState& s = toolbarState(f);
            for (int index : {s.blnkbar, s.bln2bar, s.bln3bar, s.bln4bar, s.bln5bar, s.bln6bar})
                if (index > 0)
                    step([&] { f.CoolBar1->Bands(index).setMinHeight(325); });
            step([&] { PaintToolbarGradients(f, QStringLiteral("m")); });
        }
        f.coolsw.clear();
        f.coolfirst.clear();
        step([&] { TakeToolbarModifiers(f, button, shift); });
        // A drop may have changed the height of the menu band: its captions follow.
        step([&] { CenterMenuLabels(f); });
    });
    toolbarState(f).mnutname->Click.connect([&f] { ToggleBandNames(f); });
    toolbarState(f).mnutname1->Click.connect([&f] { ToggleAddressBandNames(f); });
    f.mnubtop->Click.connect([&f] { ToggleButtonsAllAcross(f); });
}

} // namespace tavrin

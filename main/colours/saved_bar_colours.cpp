/*
 * Carries saved XP colour texts onto the browse window's bars, one group of panes after another.
 * Each non-empty text is parsed and given to its pane, and the band then reads the colour back
 * from that pane, so a pane has to be coloured before its band. An empty text leaves its panes,
 * bands or labels as they are.
 */
#include "main/colours/saved_bar_colours.h"

#include <optional>
#include <vector>

#include "controls/common/theme_state.h"
#include "main/colours/profile_colours.h"
#include "main/core/frm_browse.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// A band shows its own colour: the pane's, read back from the pane.
void bandTakes(frmBrowse& f, int band, const forms::Control* pane)
{
    // A band number below 1 or a missing pane leaves the band alone.
    if (band < 1 || !pane)
        return;
    vb::resumeNext([&] {
        forms::Band& b = f.CoolBar1->Bands(band);
        // While the band uses the coolbar's colours, its own BackColor does not show.
        b.setUseCoolbarColors(false);
        b.setBackColor(pane->BackColor());
    });
}

void paneTakes(forms::Control* pane, std::optional<win::ColorValue> colour)
{
    if (pane && colour)
        vb::resumeNext([&] { pane->setBackColor(*colour); });
}

} // namespace

void ApplySavedBarColors(frmBrowse& f)
{
    const controls::ThemeState& theme = controls::themeState();
    if (theme.XpColorsLoaded != QLatin1String("x"))
        return;
    const auto saved = [&](int n) -> const QString& { return theme.XpColor[std::size_t(n)]; };
    struct Row {
        int colour;
        int pane; // Picture6 index
        int band;
    };
    // The third row, for example, sends XpColor[8] to Picture6(2) and from there to band
    // f.ToolBar.
    const Row rows[] = {{5, 0, f.findbar},
                        {4, 1, f.fullbar},
                        {8, 2, f.ToolBar},
                        {7, 3, f.userbar},
                        {3, 4, f.backbar}};
    for (const Row& r : rows) {
        if (saved(r.colour).isEmpty())
            continue;
        forms::PictureBox* pane = f.Picture6.find(r.pane);
        // A text that gives no colour leaves the pane as it was, yet the band still takes the
        // pane's present colour.
        paneTakes(pane, ColourFromText(saved(r.colour)));
        bandTakes(f, r.band, pane);
    }
    if (!saved(6).isEmpty()) {
        const auto c = ColourFromText(saved(6));
        paneTakes(f.Picture3.find(0), c);
        bandTakes(f, f.addrbar, f.Picture3.find(0));
        // Pane 1 needs its colour before the band loop below reads it back.
        for (int i = 1; i <= 7; ++i)
            paneTakes(f.Picture3.find(i), c);
        // The search band and the spacer bands show the search pane's colour.
        const ToolbarState& t = toolbarState(f);
        for (int band :
             {f.srchbar, t.blnkbar, t.bln2bar, t.bln3bar, t.bln4bar, t.bln5bar, t.bln6bar})
            bandTakes(f, band, f.Picture3.find(1));
    }
    if (!saved(2).isEmpty()) {
        const auto c = ColourFromText(saved(2));
        paneTakes(f.Picture6.find(5), c);
        paneTakes(f.Picture1.find(1), c);
        paneTakes(f.Picture1.find(0), c);
        bandTakes(f, toolbarState(f).fixdbar, f.Picture6.find(5));
    }
    if (!saved(1).isEmpty()) {
        paneTakes(&*f.Picture5, ColourFromText(saved(1)));
        bandTakes(f, f.menubar, &*f.Picture5);
    }
    // Picture6(8) is also where ApplyMcToolBarColors reads the back colour of McToolBar1(1).
    if (!saved(23).isEmpty()) {
        const auto c = ColourFromText(saved(23));
        paneTakes(f.Picture6.find(8), c);
        paneTakes(f.Picture6.find(9), c);
    }
    if (!saved(25).isEmpty()) {
        paneTakes(f.Picture6.find(15), ColourFromText(saved(25)));
        bandTakes(f, f.linkbar, f.Picture6.find(15));
    }
    if (!saved(9).isEmpty())
        if (const auto c = ColourFromText(saved(9)))
            for (int i : f.Label7.indexes())
                f.Label7(i).setForeColor(*c);
}

} // namespace tavrin

/*
 * Recolours the two McToolBar1 strips from the colour settings when TabStripRecolor holds a
 * request, and clears the request at the end, so one request gives one pass. For the first strip a
 * colour chosen as text comes before the window's own colours, and those before the fixed
 * defaults; the second takes its back from a pane. Checked menu items keep a strip's button face
 * or text colour out of the pass.
 */
#include "main/colours/tab_bar_colours.h"

#include <optional>

#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// A colour held as text: empty (not chosen) or not a number gives nothing.
std::optional<win::ColorValue> chosen(const QString& text)
{
    // "0" counts as chosen and gives black; it is failing to parse that means not chosen.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return win::ColorValue(quint32(v));
}

// The automatic face follows the random state: the light face becomes the button face while
// random colours are on, and the button face the light face while they are off.
void followRandomFace(controls::McToolBar& bar, bool random)
{
    // A face that is neither of these two colours matches no branch and stays.
    const win::ColorValue face = bar.ButtonsBackColor();
    if (random && face == kLightTabFace)
        bar.setButtonsBackColor(0x8000000F);
    else if (!random && face == 0x8000000F)
        bar.setButtonsBackColor(kLightTabFace);
}

// Takes the getter and the setter as member pointers, so one comparison serves several properties
// and a setter is not run for a value already in place.
void setIfDiffers(controls::McToolBar& bar, win::ColorValue (controls::McToolBar::*get)() const,
                  void (controls::McToolBar::*set)(win::ColorValue), win::ColorValue v)
{
    if ((bar.*get)() != v)
        (bar.*set)(v);
}

} // namespace

void ApplyMcToolBarColors(frmBrowse& f, const QString& flag)
{
    CoreState& core = f.session.core;
    // Writing the face back to itself runs the setter again on purpose, without setIfDiffers, and
    // happens even when no request is waiting.
    if (flag == QLatin1String("x"))
        for (int i : {0, 1})
            if (auto* bar = f.McToolBar1.find(i))
                bar->setButtonsBackColor(bar->ButtonsBackColor());
    if (core.TabStripRecolor.isEmpty())
        return;
    // The random state is the main window's, even when f is another window.
    const bool random = f.mainWindow().mnurand->Checked();
    const bool browserBack = checkedLoadingForm(f.mnuchange, 0);
    const bool browserText = f.colours().mnutchange->Checked();
    using Bar = controls::McToolBar;

    if (auto* bar = f.McToolBar1.find(0)) {
        vb::resumeNext([&] {
            // The text in mcstripgrd wins, then a non-zero gradcolr, then white. Black can
            // therefore be had through the text "0", while a gradcolr of 0 means none.
            win::ColorValue gradient = 0xFFFFFF;
            if (auto v = chosen(f.colours().mcstripgrd))
                gradient = *v;
            else if (f.colours().gradcolr != 0)
                gradient = f.colours().gradcolr;
            // Without a chosen colour the strip takes the window's back if mnuchange(0) is
            // checked, otherwise the system button face.
            if (auto v = chosen(f.colours().mcstrip))
                setIfDiffers(*bar, &Bar::Backcolor, &Bar::setBackcolor, *v);
            else
                setIfDiffers(*bar, &Bar::Backcolor, &Bar::setBackcolor,
                             browserBack ? f.BackColor() : win::ColorValue(0x8000000F));
            setIfDiffers(*bar, &Bar::BackGradientCol, &Bar::setBackGradientCol, gradient);
            // A checked mnutchange1(5) leaves the button face as it is; item 8 does the same for
            // the text colour below.
            if (!checkedLoadingForm(f.mnutchange1, 5)) {
                if (browserBack)
                    setIfDiffers(*bar, &Bar::ButtonsBackColor, &Bar::setButtonsBackColor,
                                 f.BackColor());
                else
                    followRandomFace(*bar, random);
            }
            if (!checkedLoadingForm(f.mnutchange1, 8) && browserText)
                setIfDiffers(*bar, &Bar::Forecolor, &Bar::setForecolor, f.Label1->ForeColor());
        });
    }
    if (auto* bar = f.McToolBar1.find(1)) {
        vb::resumeNext([&] {
            // The second strip sits on the colour of Picture6(8), so that pane has to be coloured
            // before this pass; without it the button face serves.
            const win::ColorValue pane =
                f.Picture6.Exists(8) ? f.Picture6(8).BackColor() : win::ColorValue(0x8000000F);
            bar->setBackcolor(pane);
            setIfDiffers(*bar, &Bar::BackGradientCol, &Bar::setBackGradientCol,
                         f.colours().gradcolr != 0 ? f.colours().gradcolr : 0xFFFFFF);
            // For this strip mnuflf items 1 and 4 guard the button face and the text colour.
            if (!checkedLoadingForm(f.mnuflf, 1)) {
                if (browserBack)
                    setIfDiffers(*bar, &Bar::ButtonsBackColor, &Bar::setButtonsBackColor, pane);
                else
                    followRandomFace(*bar, random);
            }
            if (!checkedLoadingForm(f.mnuflf, 4) && browserText)
                setIfDiffers(*bar, &Bar::Forecolor, &Bar::setForecolor, f.Label1->ForeColor());
        });
    }
    // Cleared even if a strip was missing, so the request does not wait for it.
    core.TabStripRecolor.clear();
}

} // namespace tavrin

// The text-position commands of the Buttons menu: text on the right, text off and selective
// text, per bar. Each flips its item, has the captions rebuilt and lays the window out again.

#include "main/toolbar_styles/text_position.h"

#include <optional>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

namespace {

// The commands lock the window under their own tag, taken only when free and let go only
// while the tag is still theirs, so a caller's lock outlives the command; they repaint on release.
constexpr RedrawLock::Options kTextCommandLock{.order = RedrawLock::Order::ClearRefreshThaw};

// The middle of `bar` for a control of height h.
double centredTop(const forms::Control& bar, double h)
{
    // Top plus half the bar gives its middle, and half the control is taken off again: a bar at 10
    // with height 40 puts a control of height 20 at 10 + 20 - 10 = 20.
    return bar.Top() + bar.Height() / 2 - h / 2;
}

// Runs in two ways, told apart by rgtsw: a click flips item 0 and ends with a layout, while a
// re-apply works from the check as it stands.
void textOnRightForAll(frmBrowse& f)
{
    ToolbarState& s = toolbarState(f);
    RedrawLock lock(f, "r", kTextCommandLock);
    const bool reapply = is(s.rgtsw, "x");
    if (!reapply)
        flipChecked(f.mnutrgt.find(0));
    const bool compactStrip = is(f.fullscr, "x") && !is(f.fulltool, "x");
    // The check is read after the flip, so this branch runs when text on the right has just been
    // switched on or is being re-applied as on. Icon-only modes and the compact strip are left out
    // because they show no words to make room for.
    if (checked(f.mnutrgt, 0) && !f.mnusmall->Checked() && !f.mnularge->Checked() &&
        !compactStrip) {
        // The placeholder behind the progress bar's place would leave a gap beside the words.
        step([&] { f.Toolbar2->Buttons(35).setVisible(false); });
        if (InToolbarMode(f))
            step([&] { f.Combo1->setTop(centredTop(*f.Toolbar1, f.Combo1->Height())); });
        step([&] {
            forms::ProgressBar& bar = f.ProgressBar1(2);
            bar.setTop(centredTop(*f.Toolbar2, bar.Height()));
        });
    }
    // Captions go before the layout, so that the layout meets bars that already have their new
    // words and text placement.
    step([&] { SetToolbarCaptions(f); });
    if (!reapply)
        step([&] { LayoutMainWindow(f); });
    // The flag serves one run only. Left at "x", it would make the next click re-apply the old
    // check instead of flipping it.
    s.rgtsw.clear();
}

} // namespace

void ToggleTextOnRight(frmBrowse& f, int index)
{
    if (index == 0) {
        textOnRightForAll(f);
        return;
    }
    if (index < 0 || index > 5)
        return;
    const bool locks = index == 1 || index == 4 || index == 5;
    // Declared outside the condition so that a lock taken below lasts through captions and layout
    // to the end of the function. For indexes 2 and 3 it stays empty.
    std::optional<RedrawLock> lock;
    if (locks)
        lock.emplace(f, "tr", kTextCommandLock);
    // The flip must come first because SetToolbarCaptions reads the checks. It joins each bar's
    // item with item 0, so while All Toolbars is checked, flipping a single item leaves the words
    // on the right.
    flipChecked(f.mnutrgt.find(index));
    step([&] { SetToolbarCaptions(f); });
    if (index == 2)
        step([&] { f.Toolbar11->Refresh(); });
    if (InToolbarMode(f))
        step([&] { LayoutMainWindow(f); });
}

// Text off wins over text on right in the caption builder: with both checked, a bar's captions are
// emptied and its text alignment goes back to the bottom.
void ToggleToolbarTextOff(frmBrowse& f, int index)
{
    if (index < 0 || index > 6)
        return;
    std::optional<RedrawLock> lock;
    if (index == 3 || index == 4)
        lock.emplace(f, "a", kTextCommandLock);
    flipChecked(f.mnuboff.find(index));
    step([&] { SetToolbarCaptions(f); });
    if (InToolbarMode(f))
        step([&] { LayoutMainWindow(f); });
}

void ToggleSelectiveText(frmBrowse& f, int index)
{
    const auto& items = toolbarState(f).mnuielook;
    if (index < 0 || index >= int(items.size()))
        return;
    flipChecked(items[std::size_t(index)]);
    // The caption builder ignores these items unless xpsw is "x", so otherwise only the check
    // changes. When they count and the text is on the right, index 1 turns "Forward " into an
    // empty caption but keeps "Back ".
    if (InToolbarMode(f) && is(f.xpsw, "x"))
        step([&] { SetToolbarCaptions(f); });
}

void DesignTextPositionMenus(frmBrowse& f)
{
    // A caption's place in the table is its menu index, which is also what the click handler
    // receives, so reordering a table would put words on the wrong command.
    static const char* const onRight[] = {"Toolbars - Text On &Right (All Toolbars)",
                                          "Toolbars - Text On Right (&Back Toolbar)",
                                          "Toolbars - Text On Right (Fu&llscreen Toolbar)",
                                          "Toolbars - Te&xt On Right (F&ind Toolbar)",
                                          "Toolbars - Text On Right (&User Toolbar)",
                                          "Toolbars - Text On Right (B&Style Toolbar)"};
    static const char* const textOff[] = {
        "Toolbars - Text Off/On (B&ack Toolbar)",   "Toolbars - Text Off/On (Fulls&creen Toolbar)",
        "Toolbars - Text Off/On (F&ind Toolbar)",   "Toolbars - Text Off/On (&User Toolbar)",
        "Toolbars - Text Off/On (BSt&yle Toolbar)", "Toolbars - Text Off/On (Address Toolbar)",
        "Toolbars - Text Off/On (Search Toolbar)"};
    static const char* const selective[] = {
        "Turn On/Off Selective Text(TextRight - All Toolbars)",
        "Turn On/Off Selective Text(TextRight - Back Toolbar)",
        "Turn On/Off Selective Text(TextRight - Fullscreen Toolbar)",
        "Turn On/Off Selective Text(TextRight - Find Toolbar)",
        "Turn On/Off Selective Text(TextRight - User Toolbar)",
        "Turn On/Off Selective Text(TextRight - BStyle Toolbar)"};

    for (int i = 0; i <= 5; ++i) {
        if (forms::Menu* m = f.mnutrgt.find(i)) {
            m->setCaption(QString::fromLatin1(onRight[i]));
            m->Click.connect([&f, i] { ToggleTextOnRight(f, i); });
        }
    }
    for (int i = 0; i <= 6; ++i) {
        if (forms::Menu* m = f.mnuboff.find(i)) {
            m->setCaption(QString::fromLatin1(textOff[i]));
            m->Click.connect([&f, i] { ToggleToolbarTextOff(f, i); });
        }
    }
    const auto& items = toolbarState(f).mnuielook;
    for (int i = 0; i <= 5; ++i) {
        // The list needs at least six places by now, as it is indexed without a size check. An
        // empty place is skipped.
        if (forms::Menu* m = items[std::size_t(i)]) {
            m->setCaption(QString::fromLatin1(selective[i]));
            m->Click.connect([&f, i] { ToggleSelectiveText(f, i); });
        }
    }
}

} // namespace tavrin

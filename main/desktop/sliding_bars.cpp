#include "main/desktop/sliding_bars.h"

#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/button_modes.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

struct Pointer {
    int x = 0, y = 0; // client pixels
    int screenX = 0;  // screen pixels, before the conversion
};

Pointer pointerOf(frmBrowse& f)
{
    win::POINT p{};
    win::GetCursorPos(&p);
    Pointer r;
    r.screenX = p.x;
    win::ScreenToClient(f.hWnd(), &p);
    r.x = p.x;
    r.y = p.y;
    return r;
}

int pixels(double twips)
{
    return int(std::lround(twips / 15));
}

// Maximised, or one of a split screen's two windows.
bool fullSized(frmBrowse& f)
{
    return f.WindowState() == forms::vbMaximized || f.mnu2b->Checked();
}

void removeHoverHighlight(frmBrowse& f)
{
    if (is(f.colorh, "x"))
        vb::resumeNext([&] { ClearButtonHighlights(f); });
    if (!f.imgsw.isEmpty()) {
        vb::resumeNext([&] { RestoreImageButton(f); });
        f.imgsw.clear();
    }
}

} // namespace

void HoverHighlightReset(frmBrowse& f)
{
    if (!fullSized(f) || is(f.highsw, "x"))
        return;
    // Asking for the pointer is a round trip to the display server: only while there is a
    // highlight to take away.
    if (!is(f.colorh, "x") && f.imgsw.isEmpty())
        return;
    const Pointer p = pointerOf(f);
    const int rowLimit = is(f.fullscr, "x") ? 54 : 120;
    if (p.y <= rowLimit)
        return;
    if (!is(f.favsw1, "x") && !is(f.favsw, "x") && p.x > 0) {
        removeHoverHighlight(f);
        return;
    }
    // Beyond the favorites area: its own width when set, else its hover limit.
    if (p.x > (f.holdpos != 0 ? f.holdpos : 165))
        removeHoverHighlight(f);
}

void SlidingToolbarDuty(frmBrowse& f)
{
    // Asking for the pointer is a round trip to the display server: only when its answer can
    // change something (a press to forget, or a sliding bar in sight).
    const bool fixed = checkedLoadingForm(f.mnutbars, 2); // a fixed right toolbar never slides away
    const bool slidIn = !fixed && (f.Toolbar3->Visible() || f.Toolbar4->Visible());
    if (!is(f.msedwn, "z") && !slidIn)
        return;
    const Pointer p = pointerOf(f);
    if (p.x > 10 && is(f.msedwn, "z"))
        f.msedwn.clear();
    if (!slidIn)
        return;
    const win::POINT& in = f.session.desktop.MouseMovePos;
    const double tpp = forms::Screen().TwipsPerPixelX();
    const bool pastRight = p.screenX > (f.Left() + f.Width() + 400) / tpp;
    if (!f.mnutbar->Checked() && (p.x < in.x - 30 || pastRight))
        f.Toolbar4->setVisible(false);
    if (p.x < in.x - 40 || pastRight) {
        f.Toolbar3->setVisible(false);
        f.Toolbar4->setVisible(false);
    }
}

void FullScreenAutoHide(frmBrowse& f)
{
    if (!fullSized(f))
        return;
    if (!f.coolfirst.isEmpty() || !is(f.butsw, "t") || !(is(f.hidesw, "x") || is(f.hidesw2, "x")) ||
        !is(f.fullscr, "x") || !f.coolsw.isEmpty())
        return;
    DesktopState& d = f.session.desktop;
    const Pointer p = pointerOf(f);
    const bool fullTool = is(f.fulltool, "x");
    if (!is(f.cbosw, "x")) {
        const int T = fullTool ? pixels(f.CoolBar1->Height()) + 25
                               : pixels(f.Toolbar2->Height()) + (f.mnufull2->Checked() ? 25 : 40);
        if (p.y > T || p.y < -30) {
            d.SlideSoundPlayed.clear();
            if (fullTool) {
                f.CoolBar1->setAlign(0);
                f.CoolBar1->setLeft(forms::Screen().Width() + 1000);
            }
            f.Picture6(4).setVisible(false);
            f.Toolbar2->setVisible(false);
            f.Combo1->setVisible(false);
            f.ProgressBar1(2).setVisible(false);
            f.Picture1(0).setVisible(false);
        }
    }
    if (p.y < -29 || p.y > 4)
        return;
    if (d.SlideSoundPlayed.isEmpty()) {
        // Only a window of ours that is active plays the slide: not when another program's
        // window has the pointer over this one.
        const win::HWND active = win::GetActiveWindow();
        const layout::LayoutState& ls = f.session.layout;
        if (active != 0 && (active == f.hWnd() || active == win::HWND(ls.SplitTopHwnd) ||
                            active == win::HWND(ls.SplitBottomHwnd)))
            if (!f.session.profiles.SlideSoundPath.isEmpty())
                media::playSound(f.session.profiles.SlideSoundPath);
        d.SlideSoundPlayed = QStringLiteral("x");
    }
    const bool xp = is(f.xpsw, "x");
    if (!fullTool) {
        if (xp) {
            if (checkedLoadingForm(f.mnutbars, 4))
                f.Picture6(4).setVisible(true);
            f.Picture6(4).setTop(f.Toolbar2->Top() + (f.mnutfb->Checked() ? 25 : 0));
        } else {
            f.Toolbar2->setVisible(true);
        }
        f.Combo1->setVisible(true);
        f.ProgressBar1(2).setVisible(true);
        f.Picture1(0).setVisible(true);
        return;
    }
    if (f.CoolBar1->Align() != 0)
        return;
    f.CoolBar1->setAlign(1);
    f.CoolBar1->setLeft(0);
    f.CoolBar1->setVisible(true);
    vb::resumeNext([&] { f.CoolBar1->SetFocus(); });
    f.Combo1->setVisible(true);
    if (!xp)
        f.Toolbar2->setVisible(true);
    else if (checkedLoadingForm(f.mnutbars, 4))
        f.Picture6(4).setVisible(true);
    f.ProgressBar1(2).setVisible(true);
    f.Picture1(0).setVisible(true);
    f.ProgressBar1(2).ZOrder();
    f.Picture1(0).ZOrder();
}

} // namespace tavrin

// Clock instead of pictures, the wallpaper and the wallpaper frame.

#include "main/colours/wallpaper_clock.h"

#include <optional>

#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/clock.h"
#include "main/desktop/options.h"
#include "main/layout/main_window_layout.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// Switching the timer off and on starts its count afresh, so the rest of a long old interval is
// not waited out. Callers then set the lasting interval: 1000 for the clock, 5000 for the
// pictures.
void restartTimer(frmBrowse& f)
{
    forms::Timer& t = f.Timer2(0);
    t.setEnabled(false);
    t.setInterval(10);
    t.setEnabled(true);
}

} // namespace

void ToggleClock(frmBrowse& f)
{
    ProfileState& p = f.session.profiles;
    const bool onTabBar = f.butsw == QLatin1String("t") && flagOn(f.session.layout.ClockOnTabBar);
    // Flipped before anything else, so the tests below see the new state.
    f.mnuclock->setChecked(!f.mnuclock->Checked());
    // Image2 and picClock change places only when this holds; with mnuimoff checked or in "t" mode
    // their visibility is left alone.
    const bool pictures = !f.colours().mnuimoff->Checked() && f.butsw != QLatin1String("t");
    if (!f.mnuclock->Checked()) {
        if (onTabBar)
            return;
        vb::resumeNext([&] {
            f.picClock->setVisible(false);
            if (pictures)
                f.Image2->setVisible(true);
            f.picClock->setPicture(QImage());
            restartTimer(f);
            f.Timer2(0).setInterval(5000);
        });
        return;
    }
    vb::resumeNext([&] {
        if (!onTabBar) {
            f.picClock->setPicture(QImage());
            restartTimer(f);
            // The clock takes exactly the rectangle of the picture it replaces.
            f.picClock->Move(f.Image2->Left(), f.Image2->Top(), f.Image2->Width(),
                             f.Image2->Height());
        }
        // A profile without clock colours takes those of the address box Combo1 and keeps them
        // from then on.
        if (p.ClockBackColor.isEmpty())
            p.ClockBackColor = ColourText(f.Combo1->BackColor());
        if (p.ClockForeColor.isEmpty())
            p.ClockForeColor = ColourText(f.Combo1->ForeColor());
        // -2147483643 is 0x80000005 and, below, -2147483640 is 0x80000008, the system's window and
        // window-text colours. Any other value counts as the user's own and moves the check mark
        // away from mnudclk.
        if (p.ClockBackColor != QLatin1String("-2147483643")) {
            f.colours().mnubclk->setChecked(true);
            f.colours().mnudclk->setChecked(false);
        }
        if (p.ClockForeColor != QLatin1String("-2147483640")) {
            f.colours().mnufclk->setChecked(true);
            f.colours().mnudclk->setChecked(false);
        }
        if (auto v = ColourFromText(p.ClockBackColor))
            f.picClock->setBackColor(*v);
        if (auto v = ColourFromText(p.ClockForeColor))
            f.picClock->setForeColor(*v);
        if (pictures) {
            f.Image2->setVisible(false);
            f.picClock->setVisible(true);
        }
        f.Timer2(0).setInterval(1000);
        // Draws at once, so the face does not stay blank until the first one-second tick.
        DrawClockFace(f);
    });
}

void ChangeWallpaper(frmBrowse& f)
{
    forms::CommonDialog& d = *f.CommonDialog1;
    d.CancelError = false;
    d.Filter = QStringLiteral(
        "All Files (*.*)|*.*|PictureFiles (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif|");
    d.FilterIndex = 2;
    // The dialog object is reused and CancelError is off, so an empty name is the only sign of a
    // cancel; a name left from last time would look like a choice.
    d.FileName.clear();
    d.ShowOpen();
    SetBusyPointer(f);
    const QString path = d.FileName;
    if (!path.isEmpty()) {
        // A file that is not a picture leaves the wallpaper, the redraw and the pointer as they
        // were.
        gdi::Picture picture;
        if (gdi::LoadPicture(path, picture)) {
            layout::LayoutState& ls = f.session.layout;
            ls.WallpaperOn = QStringLiteral("x");
            f.session.profiles.WallpaperOn = QStringLiteral("x");
            f.setAutoRedraw(false);
            f.Image17->setPicture(picture);
            f.imgwall = path;
            // Tiling and layout are guarded separately: an error in the first still lets the
            // second and the saving run.
            vb::resumeNext([&] { TileFormWallpaper(f); });
            vb::resumeNext([&] { LayoutMainWindow(f); });
            SaveProfileColors(f);
        }
    }
    // Reached after a cancel and a failed load too, to undo the busy pointer set above.
    RestoreMousePointer(f);
}

// Sets the layout's flag only and saves nothing, unlike ChangeWallpaper, because the path comes
// from the profile being loaded.
void ApplyProfileWallpaper(frmBrowse& f, const QString& path)
{
    layout::LayoutState& ls = f.session.layout;
    if (path.isEmpty()) {
        ls.WallpaperOn.clear();
        f.setAutoRedraw(true);
        f.setPicture(QImage());
        return;
    }
    gdi::Picture picture;
    if (gdi::LoadPicture(path, picture)) {
        f.Image17->setPicture(picture);
        ls.WallpaperOn = QStringLiteral("x");
        f.setAutoRedraw(false);
    }
    vb::resumeNext([&] { TileFormWallpaper(f); });
}

void ToggleWallpaperFrame(frmBrowse& f)
{
    // Outside "t" mode the check mark still flips, but nothing is redrawn.
    f.mnubclr->setChecked(!f.mnubclr->Checked());
    if (f.butsw != QLatin1String("t"))
        return;
    // Held to the end of the function, so the recolouring, the tiling and the layout all happen
    // under one lock.
    RedrawLock lock(f, "bd", {.order = RedrawLock::Order::ClearRefreshThaw});
    const auto frameButton = [&](bool pressed) {
        if (forms::ToolbarButton* b = f.Toolbar10->Buttons().find(QStringLiteral("frame"))) {
            b->setStyle(pressed ? 1 : 0);
            b->setValue(pressed ? 1 : 0);
        }
    };
    vb::resumeNext([&] {
        if (f.mnubclr->Checked()) {
            f.bclrsw = QStringLiteral("x");
            f.setBackColor(f.colours().holdbc);
            f.Frame1(0).setBackColor(f.BackColor());
            if (f.mnubprs->Checked()) {
                frameButton(true);
                SyncXPButtonStates(f);
            }
            f.Label1->setBackColor(f.colours().holdbc);
            f.Label2->setBackColor(f.colours().holdbc);
            if (auto text = ColourFromText(f.colours().holdfc)) {
                f.Label1->setForeColor(*text);
                f.Label2->setForeColor(*text);
                for (int i : f.Label3.indexes())
                    f.Label3(i).setForeColor(*text);
                for (int i : f.Label5.indexes())
                    f.Label5(i).setForeColor(*text);
            }
            TileFormWallpaper(f);
        } else {
            f.bclrsw.clear();
            f.setAutoRedraw(true);
            f.setPicture(QImage());
            // The back colours stay when mnuchange(0) is checked and xpsw is on. Exists comes
            // first so that an item not loaded is never indexed.
            if (!(f.mnuchange.Exists(0) && f.mnuchange(0).Checked() && flagOn(f.xpsw))) {
                f.setBackColor(0x80000004);
                f.Frame1(0).setBackColor(f.PageFrameColor);
            }
            frameButton(false);
            if (auto text = ColourFromText(f.session.profiles.StatusTextColor))
                f.Label2->setForeColor(*text);
            SyncXPButtonStates(f);
        }
    });
    // Outside the block above, so the layout follows even when an error cut the switch short.
    vb::resumeNext([&] { LayoutMainWindow(f); });
}

} // namespace tavrin

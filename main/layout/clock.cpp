// The analog clock of Toolbar mode, floating over the top-right or bottom-right corner of the
// browser area. Every layout pass colours it and, while it floats, places it again, so it keeps
// its corner when the window changes size.

#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"

namespace tavrin {

namespace {

void colour(frmBrowse& f)
{
    // The clock colours the profile or the Colors menu chose win over the built-in ones: a
    // layout pass must not paint them over, or the next colour save would store the built-in
    // ones in their place.
    const layout::LayoutState& ls = f.session.layout;
    const ProfileState& p = f.session.profiles;
    const QString& back = p.ClockBackColor.isEmpty() ? ls.ClockBackColor : p.ClockBackColor;
    const QString& fore = p.ClockForeColor.isEmpty() ? ls.ClockForeColor : p.ClockForeColor;
    f.picClock->setBackColor(win::ColorValue(back.toLongLong()));
    f.picClock->setForeColor(win::ColorValue(fore.toLongLong()));
}

} // namespace

void PlaceTabBarClock(frmBrowse& f, double TOP, double HEIGHT, double WIDTH, double LEFT)
{
    const layout::LayoutState& ls = f.session.layout;
    forms::PictureBox& clock = *f.picClock;
    clock.setAppearance(1);
    colour(f);
    if (!is(f.butsw, "t") || !is(ls.ClockOnTabBar, "x"))
        return;
    forms::Timer& tick = f.Timer2(0);
    tick.setEnabled(false);
    tick.setInterval(10);
    tick.setEnabled(true);
    tick.setInterval(1000);
    clock.setWidth(1100);
    clock.setHeight(975);
    if (is(ls.ClockCorner, "b"))
        clock.setTop(TOP + 85);
    else if (is(ls.ClockCorner, "a"))
        clock.setTop(TOP + HEIGHT - 975 - 325);
    clock.setLeft(LEFT + WIDTH - 1100 - 325);
    clock.setPicture(QImage());
    clock.setAppearance(0);
    colour(f);
    UpdateClockOrPictures(f, 0);
    clock.setVisible(true);
    clock.ZOrder();
}

} // namespace tavrin

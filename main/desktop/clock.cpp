/*
 * Draws an analog clock in two layers and runs the timer tick that shows it or cycles the side
 * pictures. DrawClockFace stores the marks as the box's picture, so DrawClockHands can clear and
 * redraw the hands alone. The tick first settles whether picClock and Image2 are visible, then
 * updates hands and tooltip, and last moves to the next picture. The last drawn second and the
 * picture index live in the window's DesktopWindowVars.
 */
#include "main/desktop/clock.h"

#include <QDateTime>
#include <cmath>

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "main/colours/colours_members.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/desktop_window_vars.h"
#include "main/desktop/notices.h"
#include "main/layout/layout_util.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/button_modes.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"

namespace tavrin {

namespace {

bool clockOnTabBar(frmBrowse& f)
{
    return is(f.session.layout.ClockOnTabBar, "x");
}

} // namespace

float DialAngle(double position)
{
    // Angles run counter-clockwise from three o'clock: position 15 gives 0, position 0 gives pi/2
    // and position 30 gives -pi/2.
    return float((15.0f - float(position)) * 2.0f * 3.14159265f / 60.0f);
}

std::array<ClockHand, 3> ClockHands(const QTime& t, double W)
{
    // The hour hand moves on between the hours, five dial steps to each: 3:30:00 gives 3.5 * 5 =
    // 17.5. From 12 on the position passes 60, which only adds a full turn.
    const double hourPos = (t.hour() + t.minute() / 60.0 + t.second() / 3600.0) * 5.0;
    const struct {
        double position;
        double length;
        int width;
    } spec[3] = {
        {hourPos, 0.2 * W, 3}, {double(t.minute()), 0.3 * W, 2}, {double(t.second()), 0.3 * W, 1}};
    std::array<ClockHand, 3> hands;
    for (int i = 0; i < 3; ++i) {
        const float a = DialAngle(spec[i].position);
        // The sine is negated because y grows downwards in the box while the angle grows upwards.
        hands[std::size_t(i)] = {spec[i].length * std::cos(a), -spec[i].length * std::sin(a),
                                 spec[i].width};
    }
    return hands;
}

void DrawClockFace(frmBrowse& f)
{
    forms::PictureBox& box = *f.picClock;
    box.setAutoRedraw(true);
    // Cls goes back to the box's picture, so the former face has to be removed first or it would
    // stay under the new one.
    box.setPicture(QImage());
    box.Cls();
    // With a gradient direction and the clock among the gradient items the face lies on a
    // top-to-bottom gradient of its back colour (of the button face while no own clock colour
    // and no random colours are set).
    if (AnyGradientDirection(f) && GradientItemOn(f, 11)) {
        const bool ownColour = f.colours().mnubclk->Checked() || f.mnurand->Checked();
        const win::ColorValue back = ownColour ? box.BackColor() : win::ColorValue(0x8000000F);
        {
            // The inner block ends the surface's life before backingChanged() reports the painted
            // image.
            controls::Surface dc(&box.backingImage());
            controls::PaintGradient(dc, 0, 0, std::trunc(box.Width()), std::trunc(box.Height()),
                                    back, back, 3, true, QStringLiteral("3"), QString(), 0);
        }
        box.backingChanged();
    }
    const double W = box.ScaleWidth();
    const double H = box.ScaleHeight();
    const double cx = W / 2, cy = H / 2;
    box.setDrawWidth(1);
    for (int i = 1; i <= 60; ++i) {
        const float a = DialAngle(i);
        double inner = 0.4 * W;
        // Every fifth mark reaches further in. With W = 100 a plain mark runs from 40 to 45 from
        // the centre, an hour mark from 33 to 45, or from 28 in full screen.
        if (i % 5 == 0)
            inner = is(f.fullscr, "x") ? 0.28 * W : 0.33 * W;
        const double outer = 0.45 * W;
        // The sine needs no negation here: turning the dial upside down swaps mark i with mark 30
        // - i, and both are hour marks or neither is.
        box.Line(cx + outer * std::cos(a), cy + outer * std::sin(a), cx + inner * std::cos(a),
                 cy + inner * std::sin(a), box.ForeColor());
    }
    // The face becomes the background, so clearing for the hands keeps it.
    box.setPicture(box.Image());
    // No real second equals -1, so the next DrawClockHands call draws even within the second it
    // last drew; the new face has wiped the hands.
    desktopVars(f).LastClockSecond = -1;
}

void DrawClockHands(frmBrowse& f)
{
    const QDateTime now = vb::clock().currentDateTime();
    const qint64 second = now.toSecsSinceEpoch();
    if (second == desktopVars(f).LastClockSecond)
        return;
    desktopVars(f).LastClockSecond = second;
    forms::PictureBox& box = *f.picClock;
    box.Cls();
    const double W = box.ScaleWidth();
    const double cx = W / 2, cy = box.ScaleHeight() / 2;
    for (const ClockHand& h : ClockHands(now.time(), W)) {
        box.setDrawWidth(h.width);
        box.Line(cx, cy, cx + h.dx, cy + h.dy, box.ForeColor());
    }
    box.setDrawWidth(1);
}

void SetClockToolTip(frmBrowse& f)
{
    const QDateTime now = vb::clock().currentDateTime();
    const QString tip = QStringLiteral(" ") +
                        vb::Format(now.date(), QStringLiteral("dddd, mmmm dd, yyyy --")) +
                        QStringLiteral(" ") + vb::FormatDateTime(now, 3) + QStringLiteral(" ");
    if (f.picClock->ToolTipText() != tip)
        f.picClock->setToolTipText(tip);
}

void ClockOrPicturesTick(frmBrowse& f)
{
    if (is(f.offsw, "x"))
        return;
    const bool tabBarClock = clockOnTabBar(f);
    if (!tabBarClock && (f.Toolbar2->Visible() || InToolbarMode(f))) {
        f.Image2->setVisible(false);
        f.picClock->setVisible(false);
        return;
    }
    const bool clockChosen = f.mnuclock->Checked();
    // With the clock on the tab bar in toolbar mode, the tick leaves the visibility of both boxes
    // alone.
    if (!(InToolbarMode(f) && tabBarClock)) {
        if (!is(f.fullscr, "x")) {
            if (is(f.imoffsw, "x")) {
                f.Image2->setVisible(false);
                f.picClock->setVisible(false);
            } else if (clockChosen) {
                f.picClock->setVisible(true);
            } else {
                f.Image2->setVisible(true);
            }
        } else if (!is(f.nobutsw, "x")) {
            f.Image2->setVisible(false);
            f.picClock->setVisible(false);
        }
        // Checked again outside the branches so that imoffsw also hides both boxes in full screen,
        // including when nobutsw is on and the branch above changes nothing.
        if (is(f.imoffsw, "x")) {
            f.Image2->setVisible(false);
            f.picClock->setVisible(false);
        }
    }
    if (clockChosen || (InToolbarMode(f) && tabBarClock)) {
        DrawClockHands(f);
        SetClockToolTip(f);
    }
    if (!f.Toolbar2->Visible() && !InToolbarMode(f)) {
        ++desktopVars(f).SidePictureIndex;
        frmBrowse& first = f.mainWindow();
        // The counter is already one ahead, hence the - 1. With PictureCount 3 the ticks show
        // items 0, 1 and 2, then the counter returns to 0. An index without an item keeps the
        // present picture.
        if (forms::Image* pic = first.ipic1.find(desktopVars(f).SidePictureIndex - 1))
            f.Image2->setPicture(pic->Picture());
        if (desktopVars(f).SidePictureIndex >= f.PictureCount)
            desktopVars(f).SidePictureIndex = 0;
    }
}

// Index 0: the clock and side pictures; 1: the notice slide.
void UpdateClockOrPictures(frmBrowse& f, int index)
{
    if (index == 1)
        SlideNoticeTick(f);
    else
        ClockOrPicturesTick(f);
}

} // namespace tavrin

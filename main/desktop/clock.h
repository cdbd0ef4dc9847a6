#pragma once

// The analog clock of the main window (picClock): a face of 60 marks kept as the box's picture
// and three hands drawn once a second, and the tick of Timer2(0) that shows the clock or
// rotates the side pictures of the Kids modes.

#include <QTime>
#include <array>

namespace tavrin {

class frmBrowse;

// The angle, in radians, of a position on a 60-step dial (0 = twelve o'clock, 15 = three),
// computed in single precision.
float DialAngle(double position);

// One hand of the clock: its end point relative to the centre (y grows downwards) and width.
struct ClockHand {
    double dx = 0;
    double dy = 0;
    int width = 1;
};
// Hour, minute and second hands of a box W wide at a time of day.
std::array<ClockHand, 3> ClockHands(const QTime& t, double W);

// Draws the face and keeps it as the box's picture.
void DrawClockFace(frmBrowse& f);
// Draws the hands; nothing when they were already drawn for the current second.
void DrawClockHands(frmBrowse& f);
// The clock's tooltip: date and time, in blanks.
void SetClockToolTip(frmBrowse& f);

// One tick of the clock and side pictures timer.
void ClockOrPicturesTick(frmBrowse& f);

} // namespace tavrin

#pragma once

// The notification box at the bottom right of a browser window and the blinking status badges.
// Other code only raises a flag (a stopped popup, an AutoRefresh reload, the next AutoBrowse
// page, an auto web switch, a script error); the user-interface loop turns it into a notice, and
// the 10 ms slide timer moves the box up, holds it and lets it sink away.

#include <QString>
#include <QStringList>

#include "platform/win/types.h"

namespace tavrin {

class frmBrowse;

// Colours, blue-green-red.
constexpr win::ColorValue kNoticeRed = 255;
constexpr win::ColorValue kNoticeGreen = 65280;
constexpr win::ColorValue kNoticeYellow = 0xFFFF;
constexpr win::ColorValue kNoticeBlue = 0xFF0000;
constexpr win::ColorValue kNoticeWhite = 0xFFFFFF;
constexpr win::ColorValue kNoticeBlack = 0;

// How many ticks of 10 ms the box stands fully shown, and how far it moves per tick.
constexpr int kNoticeHoldTicks = 251;
constexpr double kNoticeSlideStep = 50;

// The rows of the notices.
QStringList StopPopupNoticeRows();
// AutoRefresh: allTabs = "Turn On/Off Auto Refresh For All Web Tabs" is checked; position is
// the tab position of the refreshed browser (21 when no tab shows it).
QStringList AutoRefreshNoticeRows(bool allTabs, int position);
QStringList AutoBrowseNoticeRows();
QStringList ScriptErrorNoticeRows();

// Fills the box, places it just below the window's inner area and starts the slide.
void ShowNoticeBox(frmBrowse& f, win::ColorValue back, win::ColorValue fore,
                   const QStringList& rows, const QString& tip);

// The loop's notice duty: starts, blinks and ends the notices whose flags are set.
void UpdateNotices(frmBrowse& f);

// One 10 ms tick of the slide timer Timer2(1).
void SlideNoticeTick(frmBrowse& f);

} // namespace tavrin

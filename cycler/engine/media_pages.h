#pragma once

#include "controls/lists/media_pages.h"

// Quorrel's picture and video pages: the pages AutoBrowse writes too, with Quorrel's title, and a
// video page that tells the program how its player fares.
namespace quorrel {

using lists::isPictureAddress;
using lists::mediaAttribute;
using lists::mediaBaseName;
using lists::mediaSize;
using lists::picturePageLines;
using lists::transitionLines;

// A video entry: an address with ".MPG", ".WMV", ".MPEG" or ".AVI" anywhere (as lists have always
// named them), or one whose file ends in a format the browser plays itself: ".webm", ".mp4",
// ".m4v", ".ogg" or ".ogv" (any case; a query or fragment after it does not count).
bool isVideoAddress(const QString& address);

// The title of the video page, and what the page adds to it (" - " and the word) once its player
// has its first frame, or once it knows it cannot play the file (it then shows the file's name in
// place of the player). A page without a player says it at once.
inline const char* const kVideoPageTitle = "Play Quorrel Video File";
inline const char* const kVideoShown = "Playing";
inline const char* const kVideoUnplayable = "Cannot Play";
inline const char* const kVideoNoPlayer = "No Player";

QStringList videoPageLines(const QString& address, const QString& size, const QString& effect);

// What a title of the video page reports: nothing yet, the first frame shown (or no player), or a
// file the browser cannot play.
enum class VideoReport { None, Shown, Unplayable };
VideoReport videoReport(const QString& title);

} // namespace quorrel

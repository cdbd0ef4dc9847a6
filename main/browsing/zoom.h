#pragma once

// The text forms of a zoom: the zoom box shows "1 0 0 %", tabzoom keeps "150%" ("" for 100).

#include <QString>

namespace tavrin {

// Each non-blank character among the first four, each followed by a blank, trimmed
// ("105%" -> "1 0 5 %", "1000%" -> "1 0 0 0").
QString ZoomDisplayForm(const QString& text);
// What Enter makes of a typed zoom: up to four characters are put in display form with a "%"
// ("75" -> "7 5 %", "" -> "1 0 0 %"); a longer text stays as typed.
QString ZoomBoxEntry(const QString& typed);
// The value of a zoom box text: its first seven characters without blanks ("1 5 0 %" -> "150%").
QString ZoomValueOf(const QString& boxText);
// One step: "a" adds 5, "s" takes 5 away but never below 10 (10 for a text that is no number);
// any other step leaves the value.
QString SteppedZoom(const QString& value, const QString& zoomstep);
// tabzoom's form: "" for "100%", else the value.
QString StoredZoom(const QString& value);

// The web engine shows pages from 25 to 500 %: a zoom outside is brought to the nearest end, so
// that the box shows what the page shows. A value that is no zoom stays as it is.
constexpr int kLeastZoomPercent = 25;
constexpr int kMostZoomPercent = 500;
QString ShowableZoom(const QString& value);

} // namespace tavrin

#pragma once

#include <QString>
#include <optional>

// The viewer window's proportional layout: each control keeps its rectangle and font size at
// load in its Tag, and every resize scales them by the window's inner size against the size at
// load.
namespace lindhop {

// The smallest outer size of the window, in twips.
constexpr double kMinOuterWidth = 11700;
constexpr double kMinOuterHeight = 6300;

// A control's layout as its Tag keeps it: left, top, width, height in twips and the font size
// for controls that have one. A number missing from the Tag reads as 0.
struct TagLayout {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontSize = 0;
};

// "L T W H F " - each number followed by one blank, the font size left out for a control
// without one. Numbers are written with a "." decimal point whatever the locale, so the Tag
// reads back the same everywhere.
QString layoutTag(double left, double top, double width, double height,
                  std::optional<double> fontSize);
TagLayout parseLayoutTag(const QString& tag);

// The layout for the scale factors xs (inner width / width at load) and ys (inner height /
// height at load); the font scales by the smaller factor.
TagLayout scaledLayout(const TagLayout& atLoad, double xs, double ys);

} // namespace lindhop

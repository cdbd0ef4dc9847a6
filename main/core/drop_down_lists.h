#pragma once

// The lists the window's custom drop-down list List1(0) shows, and where it goes.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tavrin {

// What a list's rows depend on.
struct DropDownContext {
    bool combinedBars = false; // "Combine Address and Search Bars"
    bool groupsPage = false;   // the favorites area shows its groups page
    QString toolbarName;       // first line of ToolName<user>.txt
    QStringList linkNames;     // entries 1..15 of the links bar (index 0 unused)
};

// One list: its open code, rows, size in twips, and where it opens.
struct DropDownSpec {
    enum class Pane { Picture3_0, Picture3_1, Picture6_0, Picture6_1, Picture6_3, Picture6_4 };
    QString open;
    QStringList rows;
    double width = 0;
    double height = 0;
    bool atCursor = false;
    double cursorOffset = 0;
    int anchor = 0; // ucButton1 index of the arrow it opens under
    Pane pane = Pane::Picture3_0;
};

// The list of a request code ("gg", "ss", "ar", "ab", "lb", "fs", "fs1", "fv", "fv1", "rs",
// "ff", "link", "ll"); nothing for any other text.
std::optional<DropDownSpec> DropDownListFor(const QString& request, const DropDownContext& ctx);

// Under a button: leftwards when it would pass the right edge (never left of 10 twips), upwards
// when it would pass the bottom. Returns Left, Top.
std::pair<double, double> PlaceUnderButton(double anchorLeft, double anchorHeight, double paneLeft,
                                           double paneTop, double coolBarTop, double width,
                                           double height, double formWidth, double formHeight);
// At the cursor (twips in the window): above it near the bottom, left of it near the right edge.
std::pair<double, double> PlaceAtCursor(double x, double y, double width, double height,
                                        double formWidth, double formHeight);

} // namespace tavrin

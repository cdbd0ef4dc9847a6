#include "main/colours/swatch_tables.h"

namespace tavrin {

// The swatch tables of the two colour dialogs (generated from the design notes).

// Color Adjust: label and tool tip of swatch n (slot n); the gradient swatches have no label.
const ColourAdjustSwatch kColourAdjustSwatches[23] = {
    {"Scrollbar/Addr Box Text", "Scroll bar color and address box text color"},
    {"Desktop", "Desktop color"},
    {"Active TitleBar Background", "Color of the title bar for the active window"},
    {"Inactive TitleBar Background", "Color of the title bar for the inactive window"},
    {"MenuBar Background", "Menu background color"},
    {"Window Background", "Window background color"},
    {"Window Frame/Location Text", "Window frame color and bottom location line test color"},
    {"MenuBar Text", "Color of text on menus"},
    {"Window Text", "Color of text in windows"},
    {"Active TitleBar Text", "Color of text in caption, size box, and scroll arrow"},
    {"Active Window Border", "Border color of active window"},
    {"Inactive Window Border", "Border color of inactive window"},
    {"App Workspace/Addr Box", "Background color of multiple-document interface (MDI) applications "
                               "and address box background"},
    {"HighLight/Selected Items Bgnd", "Background color of items selected in a control"},
    {"HighLight/Selected Item Text", "Text color of items selected in a control"},
    {"Button/Toolbar Face", "Color of shading on the face of command buttons"},
    {"Button Shadow", "Color of shading on the edge of command buttons"},
    {"Disabled Gray Text", "Grayed (disabled) text"},
    {"Button/Toolbar Text", "Text color on push buttons"},
    {"Inactive TitleBar Text", "Color of text in an inactive caption"},
    {"Button Border HightLight", "Highlight color for 3-D display elements"},
    {nullptr, "Color of the title bar for the active window(Gradient)"},
    {nullptr, "Color of the title bar for the inactive window(Gradient)"},
};

// XP toolbar colour sets: swatch, colour number, row caption, text swatch, reset group.
const ToolbarColourSwatch kToolbarColourSwatches[26] = {
    {0, 1, "MenuBar Background", false, 0},
    {2, 9, "MenuBar Text", true, 0},
    {3, 2, "NavigationBar Background", false, 1},
    {11, 3, "BackBar Background", false, 2},
    {4, 10, "BackBar Text", true, 2},
    {7, 4, "FullScreenBar Background", false, 3},
    {15, 11, "FullScreenBar Text", true, 3},
    {18, 5, "FindBar Background", false, 4},
    {16, 12, "FindBar Text", true, 4},
    {20, 6, "AddressBar Background", false, 5},
    {5, 13, "AddressBar Text", true, 5},
    {8, 7, "UserBar Background", false, 6},
    {6, 14, "UserBar Text", true, 6},
    {13, 8, "BStyleBar Background", false, 7},
    {14, 15, "BStyleBar Text", true, 7},
    {17, 20, "Pressed Button Background (XP Style 1 or 5)", false, 8},
    {1, 16, "Pressed Button Blend Colors (XP Style 2 or 6)", false, 8},
    {9, 17, nullptr, false, 8},
    {19, 21, "Pressed Button Bkgnd/Border (XP Style 3 or 7)", false, 8},
    {21, 22, nullptr, false, 8},
    {10, 18, "Pressed Button Background (XP Style 4 or 8)", false, 8},
    {12, 19, "Pressed Button Text", true, 8},
    {22, 23, "FavoritesBar Background/Text", false, 9},
    {23, 24, nullptr, true, 9},
    {24, 25, "LinksBar Background/Text", false, 10},
    {25, 26, nullptr, true, 10},
};

} // namespace tavrin

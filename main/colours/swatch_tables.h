#pragma once

// The swatches of the two colour dialogs.

namespace tavrin {

struct ColourAdjustSwatch {
    const char* label; // nullptr: the swatch stands beside its title bar, without a label
    const char* tip;
};
// Swatch n of the Color Adjust dialog shows slot n of the managed system colours.
extern const ColourAdjustSwatch kColourAdjustSwatches[23];

struct ToolbarColourSwatch {
    int swatch;          // Picture1 index
    int colour;          // n of XpColorNN
    const char* caption; // row caption; nullptr for the second swatch of a row
    bool text;           // a text swatch (default button text) rather than a back swatch
    int group;           // the "Set Back To Default" box that resets it
};
extern const ToolbarColourSwatch kToolbarColourSwatches[26];

} // namespace tavrin

#pragma once

#include <QString>
#include <array>
#include <functional>

#include "platform/win/types.h"

namespace tavrin {

// Module-wide state of the colour commands: the colour sets kept in memory besides the user's
// own colours (those, OriginalSysColors and OriginalMenuBarColor, are in CoreState because the
// start-up and shutdown restore them), the last random colour parts, the Color Adjust options
// and the name of the scheme in force. One instance, owned by TavrinSession.
struct ColoursState {
    // The set in force while random colours are on (random, adjusted or loaded); slot order.
    std::array<win::ColorValue, 23> WorkingSysColors{};
    // The colours read just before an adjustment, or loaded from a scheme file.
    std::array<win::ColorValue, 23> AdjustSysColors{};
    // The system index of each slot, filled by GenerateRandomSystemColors.
    std::array<int, 23> SysColorIndexes{};
    int RandomRed = 0, RandomGreen = 0, RandomBlue = 0;
    // Options of the Color Adjust dialog ("x" = on); the toolbar layout file keeps them.
    QString FavAddressColorsDiffer;
    QString MenuBarLikeToolbars;
    QString KeepWindowColors;
    // Empty, "None", "Random" or the name of the scheme last loaded or tried.
    QString CurrentColorScheme;

    // The random source: each call a draw uniform in [0, 1). Seeded from the clock at the first
    // capture of a run; a test puts its own sequence here.
    std::function<double()> Rnd;
    bool RandomSeeded = false;
    // Seeds the default source from the clock (once per run; a source set by a test is kept).
    void Randomize();
    double draw();
};

} // namespace tavrin

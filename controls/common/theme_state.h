#pragma once

#include <QString>
#include <array>

namespace controls {

// The program-wide flags and colours that the controls read from the main program: which
// button painting is suspended, the saved XP toolbar colours, the XP look in force and the flags
// of the web-tab bar. One instance per process, owned here and filled by the program's colour
// and toolbar code; the controls only read it. Until that code exists every field keeps its
// empty start value, which is what the controls expect of a fresh program.
struct ThemeState {
    // "x" while a styler changes several members of the XP buttons: they skip their painting.
    QString SuspendButtonPaint;
    // "x" = the saved XP toolbar colours are in force.
    QString XpColorsLoaded;
    // XpColor01 to XpColor26 (index 1 to 26; 0 unused): colour values as text, empty = not set.
    std::array<QString, 27> XpColor;
    // The chosen XP look: empty = off, "0" Blue, "1" Olive green, "2" Silver, "3" System,
    // "4" the Vista grey (no XP-look engine).
    QString XpColorScheme;
    // "x" after web-tab buttons were added or removed; every mouse move over a toolbar control
    // empties it; while "x", mode-7 toolbar buttons show no hot look.
    QString TabButtonsChanged;
    // "x" while web tabs draw their pressed state in the hover colour.
    QString TabsPressedIsHover;
    // The usage meter: "x" = next reading is the processor load, else committed memory.
    QString CpuUsageMode;
    // "x" when the meter could not be opened or failed later.
    QString CpuMeterUnavailable;
    int ProcessorCount = 0;

    // XpColorNN is set when the XP colours are on and its text is not empty.
    bool xpColourSet(int n) const;
    // The colour value of XpColorNN (meaningful only when xpColourSet(n)).
    unsigned xpColour(int n) const;
};

// The process's one instance.
ThemeState& themeState();

// Only schemes "0" to "3" start the XP look; "4" (the Vista grey) and anything else do not.
bool XpLookStarts(const QString& xpColorScheme);
// The engine's colour-scheme number for an XP scheme text ("0" -> 2, "1" -> 3, "2" -> 4,
// "3" -> 1); 0 for any other text, which leaves the engine's scheme as it was.
int XpEngineScheme(const QString& xpColorScheme);

} // namespace controls

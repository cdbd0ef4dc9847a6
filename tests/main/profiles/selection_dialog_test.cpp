// The selection dialog in its colour-scheme modes: what it offers and selects, and what each
// way of leaving it hands back.
#include <gtest/gtest.h>

#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/profiles/frmbrowse2.h"
#include "tests/main/colours/colours_fixture.h"

namespace {

using tavrin_test::ColoursHarness;

// Three schemes of 23 numbers each, 2105376 to 2105398. Their contents are identical, since these
// tests only tell schemes apart by name.
void writeSchemes(ColoursHarness& h)
{
    for (const char* name : {"Dawn", "Dusk", "Noon"}) {
        QStringList lines;
        for (int i = 0; i < 23; ++i)
            lines << QString::number(0x202020 + i);
        vb::writeLines(tavrin::SystemColorSchemeFile(h.d, QString::fromLatin1(name)), lines);
    }
}

// An index below zero means nothing is selected and gives an empty string.
QString selected(tavrin::frmbrowse2& d)
{
    return d.List1->ListIndex() >= 0 ? d.List1->List(d.List1->ListIndex()) : QString();
}

TEST(SelectionDialogColours, StartupModeOffersTheStartupSchemeAndNamesNoneInForce)
{
    ColoursHarness h;
    writeSchemes(h);
    // Two different names, so a mix-up between the startup scheme and the one in force would show.
    h.core().StartupColorScheme = QStringLiteral("Dusk");
    h.colours().CurrentColorScheme = QStringLiteral("Noon");
    QString offered, current;
    // Queued before the click, because the click that opens the modal dialog does not return until
    // the dialog is left. The script must therefore leave it itself, and copies out what it reads
    // while the form is still loaded.
    forms::pushModalScript([&](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        offered = selected(d);
        current = d.Label4->Caption();
        d.Command2->Click.raise();
    });
    h.w().colours().mnurandst->Click.raise();
    EXPECT_EQ(offered, QStringLiteral("Dusk"));
    EXPECT_EQ(current, QStringLiteral("Current=Noon"));
    // Kept: the box was ticked when the dialog was left.
    EXPECT_EQ(h.core().StartupColorScheme, QStringLiteral("Dusk"));

    // No scheme in force: the label says whether the colours are random or the system's.
    for (const bool random : {false, true}) {
        h.colours().CurrentColorScheme.clear();
        h.w().mnurand->setChecked(random);
        // Each opening needs its own script, so one is pushed on every pass.
        forms::pushModalScript([&](forms::Form& form) {
            auto& d = static_cast<tavrin::frmbrowse2&>(form);
            current = d.Label4->Caption();
            d.Command2->Click.raise();
        });
        h.w().colours().mnurandst->Click.raise();
        EXPECT_EQ(current,
                  random ? QStringLiteral("Current=Random") : QStringLiteral("Current=None"));
    }
}

TEST(SelectionDialogColours, TheCloseBoxWithTheBoxUntickedLeavesNoStartupScheme)
{
    ColoursHarness h;
    writeSchemes(h);
    h.core().StartupColorScheme = QStringLiteral("Dawn");
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        // Unticking is the only change made: "Dawn" was set beforehand, so the empty name at the
        // end comes from the cleared box.
        d.Check1->setValue(0);
        forms::Unload(d); // the close box
    });
    h.w().colours().mnurandst->Click.raise();
    EXPECT_EQ(h.core().StartupColorScheme, QString());
}

TEST(SelectionDialogColours, SelectWithNothingChosenKeepsTheDialogOpenAndChangesNothing)
{
    ColoursHarness h;
    writeSchemes(h);
    // A scheme is in force beforehand, so an unwanted change would be noticed.
    h.colours().CurrentColorScheme = QStringLiteral("Noon");
    bool stillOpen = false;
    forms::pushModalScript([&](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        d.List1->setListIndex(-1);
        d.Command1->Click.raise();
        // Read inside the script, straight after the click on Command1; by the time the outer
        // click returns the dialog has been unloaded in any case.
        stillOpen = d.isLoaded();
        EXPECT_EQ(h.core().SelectionDialogMode, QString());
        forms::Unload(d); // then the close box
    });
    h.w().mnurandr->Click.raise();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(h.colours().CurrentColorScheme, QStringLiteral("Noon"));
    // Nothing was recorded as shown either: the click without a selection passes silently.
    EXPECT_TRUE(h.dialogs.shown().isEmpty());
}

} // namespace

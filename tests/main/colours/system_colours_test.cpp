#include <gtest/gtest.h>

#include "main/colours/colour_schemes.h"
#include "main/colours/system_colours.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;
using tavrin_test::paletteDraw;

namespace {

// An even last digit of Int(100 r + 1) chooses a palette colour, an odd one a free colour.
constexpr double kPaletteChoice = 0.01; // 2
constexpr double kFreeChoice = 0.5;     // 51

// Palette indexes per slot (slot 1 is the desktop and draws nothing) that make no pair of the
// twelve checks equal.
const int kDistinct[23] = {0,  -1, 2,  3,  4, 5, 6, 7, 8, 9, 10, 11,
                           12, 13, 14, 15, 0, 1, 2, 1, 4, 5, 6};

void queueSlots(ColoursHarness& h, const int (&palette)[23])
{
    for (int i = 0; i < 3; ++i)
        h.draws.push_back(kPaletteChoice);
    for (int slot = 0; slot < 23; ++slot)
        if (slot != 1)
            h.draws.push_back(paletteDraw(palette[slot]));
}

TEST(SystemColourModel, GeneratedSetKeepsSlotOrderDesktopAndPalette)
{
    ColoursHarness h;
    h.core().OriginalSysColors[1] = 0x123456;
    queueSlots(h, kDistinct);
    tavrin::GenerateRandomSystemColors(*h.session);
    const auto& c = h.colours();
    for (int slot = 0; slot <= 20; ++slot)
        EXPECT_EQ(c.SysColorIndexes[std::size_t(slot)], slot);
    EXPECT_EQ(c.SysColorIndexes[21], 27);
    EXPECT_EQ(c.SysColorIndexes[22], 28);
    EXPECT_EQ(c.WorkingSysColors[1], 0x123456u);
    for (int slot = 0; slot < 23; ++slot)
        if (slot != 1) {
            EXPECT_EQ(c.WorkingSysColors[std::size_t(slot)],
                      tavrin::kRandomPalette[kDistinct[slot]])
                << slot;
        }
    // Int(16 r) picks the colour: 9 is pure red in the blue-green-red order, 12 pure blue.
    EXPECT_EQ(tavrin::kRandomPalette[9], 0xFF0000u);
    EXPECT_EQ(tavrin::kRandomPalette[12], 0x0000FFu);
    EXPECT_TRUE(h.draws.empty());
}

TEST(SystemColourModel, FreeColoursForButtonFaceMenuAndWindow)
{
    ColoursHarness h;
    // Choices for slots 15, 4 and 5, in that order: free, palette, free.
    h.draws = {kFreeChoice, kPaletteChoice, kFreeChoice};
    for (int slot = 0; slot < 23; ++slot) {
        if (slot == 1)
            continue;
        if (slot == 5 || slot == 15) {
            // Red, green, blue of a free colour: Int(r * 255).
            h.draws.push_back(10.0 / 255 + 0.001);
            h.draws.push_back(20.0 / 255 + 0.001);
            h.draws.push_back(double(slot) / 255 + 0.001);
        } else {
            h.draws.push_back(paletteDraw(kDistinct[slot]));
        }
    }
    tavrin::GenerateRandomSystemColors(*h.session);
    const auto& c = h.colours();
    EXPECT_EQ(c.WorkingSysColors[5], 10u | (20u << 8) | (5u << 16));
    EXPECT_EQ(c.WorkingSysColors[15], 10u | (20u << 8) | (15u << 16));
    EXPECT_EQ(c.WorkingSysColors[4], tavrin::kRandomPalette[4]);
    EXPECT_EQ(c.RandomBlue, 15);
}

// The menu-text checks depend on the "MenuBar Background color same as toolbars" option.
TEST(SystemColourModel, MenuTextChecksFollowMenuBarOption)
{
    const struct {
        bool menuLikeBars;
        int slot7;    // palette index slot 7 draws
        bool redrawn; // whether a check gives slot 7 a fresh colour
    } cases[] = {
        {false, 4, true},   // equal to the menu colour: redrawn
        {true, 4, false},   // with the option on the menu colour is not compared
        {false, 15, false}, // equal to the button face: only compared with the option on
        {true, 15, true},
    };
    for (const auto& k : cases) {
        ColoursHarness h({}, false);
        h.colours().MenuBarLikeToolbars = k.menuLikeBars ? QStringLiteral("x") : QString();
        int palette[23];
        std::copy(std::begin(kDistinct), std::end(kDistinct), palette);
        palette[7] = k.slot7;
        queueSlots(h, palette);
        h.draws.push_back(paletteDraw(7)); // the redraw, when there is one
        tavrin::GenerateRandomSystemColors(*h.session);
        EXPECT_EQ(h.colours().WorkingSysColors[7], tavrin::kRandomPalette[k.redrawn ? 7 : k.slot7])
            << k.menuLikeBars << " " << k.slot7;
    }
}

TEST(SystemColourModel, PairStillEqualAfterTwoPassesIsKept)
{
    ColoursHarness h({}, false);
    // Every draw is black, so every redraw is black again.
    for (int i = 0; i < 200; ++i)
        h.draws.push_back(0.0);
    tavrin::GenerateRandomSystemColors(*h.session);
    EXPECT_EQ(h.colours().WorkingSysColors[4], 0u);
    EXPECT_EQ(h.colours().WorkingSysColors[5], 0u);
    EXPECT_EQ(h.colours().WorkingSysColors[7], 0u);
}

struct Applied : ColoursHarness {
    Applied()
    {
        for (int i = 0; i < 23; ++i)
            core().OriginalSysColors[std::size_t(i)] =
                win::GetSysColor(tavrin::kManagedSysColorIndexes[i]);
        core().OriginalMenuBarColor = win::GetSysColor(30);
        core().SysColorsSaved = QStringLiteral("x");
        queueSlots(*this, kDistinct);
        tavrin::GenerateRandomSystemColors(*session);
    }
};

TEST(SystemColourModel, ApplyChangesNothingWhileRandomColoursAreOff)
{
    Applied h;
    const win::ColorValue window = win::GetSysColor(5);
    h.w().ImageList1->setBackColor(1);
    tavrin::ApplyRandomSystemColors(*h.session);
    EXPECT_EQ(win::GetSysColor(5), window);
    // The image lists were still repainted and the change announced.
    EXPECT_EQ(h.w().ImageList1->BackColor(), 0x8000000Fu);
    EXPECT_EQ(h.core().SysColorsApplied, QStringLiteral("x"));
}

TEST(SystemColourModel, ApplyWhileOnSetsMenuBarAndKeepsDesktop)
{
    const struct {
        bool keepWindow;
    } cases[] = {{false}, {true}};
    for (const auto& k : cases) {
        Applied h;
        h.colours().KeepWindowColors = k.keepWindow ? QStringLiteral("x") : QString();
        h.w().mnurand->setChecked(true);
        tavrin::ApplyRandomSystemColors(*h.session);
        const auto& set = h.colours().WorkingSysColors;
        const auto& original = h.core().OriginalSysColors;
        EXPECT_EQ(win::GetSysColor(30), set[4]);
        EXPECT_EQ(win::GetSysColor(1), original[1]);
        EXPECT_EQ(win::GetSysColor(2), set[2]);
        EXPECT_EQ(win::GetSysColor(27), set[21]);
        EXPECT_EQ(win::GetSysColor(28), set[22]);
        for (int i : {17, 8, 5})
            EXPECT_EQ(win::GetSysColor(i),
                      k.keepWindow ? original[std::size_t(i)] : set[std::size_t(i)])
                << i;
        // Another of our programs reads the same table.
        win::resetSysColorCacheForTests();
        EXPECT_EQ(win::GetSysColor(2), set[2]);

        tavrin::RestoreSystemColors(*h.session);
        EXPECT_EQ(win::GetSysColor(2), original[2]);
        EXPECT_EQ(win::GetSysColor(30), h.core().OriginalMenuBarColor);
    }
}

TEST(SystemColourModel, CaptureFileIsWrittenOncePerRun)
{
    ColoursHarness h;
    const QString file = tavrin::OriginalSystemColorsFile(h.d);
    const win::ColorValue before = win::GetSysColor(2);
    tavrin::RandomSystemColors(h.w());
    const auto first = vb::readLines(file);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 24);
    EXPECT_EQ(first->at(2), vb::PrintNumber(qint64(before)));
    EXPECT_NE(win::GetSysColor(2), before);
    tavrin::RandomSystemColors(h.w());
    EXPECT_EQ(vb::readLines(file), first);
}

TEST(SystemColourModel, MinimisingTheLastWindowRestoresAndShowingAgainReapplies)
{
    ColoursHarness h;
    const win::ColorValue user = win::GetSysColor(13);
    tavrin::RandomSystemColors(h.w());
    const win::ColorValue random = h.colours().WorkingSysColors[13];
    ASSERT_EQ(win::GetSysColor(13), random);
    h.w().setWindowState(forms::vbMinimized);
    h.ticks(2);
    EXPECT_EQ(win::GetSysColor(13), user);
    h.w().setWindowState(forms::vbNormal);
    h.ticks(2);
    EXPECT_EQ(win::GetSysColor(13), random);
}

TEST(SystemColourModel, RecolorXPButtonsWithoutXpBarsTouchesOnlyTheTabButtons)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.xpsw.clear();
    for (int i : {27, 84, 86, 88, 89})
        if (auto* b = w.ucButton1.find(i))
            b->setBackColour(0x123456);
    tavrin::RecolorXPButtons(w);
    for (int i : {84, 86, 88, 89}) {
        if (auto* b = w.ucButton1.find(i)) {
            EXPECT_EQ(b->BackColour(), 0x8000000Fu) << i;
        }
    }
    if (auto* b = w.ucButton1.find(27)) {
        EXPECT_EQ(b->BackColour(), 0x123456u);
    }
}

} // namespace

namespace {

// Restoring before any capture would put an all-black set in place: it leaves the colours alone.
TEST(SystemColourModel, RestoreWithoutCaptureChangesNothing)
{
    ColoursHarness h;
    ASSERT_TRUE(h.core().SysColorsSaved.isEmpty());
    const win::ColorValue window = win::GetSysColor(5);
    tavrin::RestoreSystemColors(*h.session);
    EXPECT_EQ(win::GetSysColor(5), window);
}

} // namespace

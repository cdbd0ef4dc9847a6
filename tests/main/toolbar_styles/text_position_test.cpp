/*
 * Checks what the text-on-right, text-off and selective-text menu items do to toolbar captions, to
 * their alignment and to a few control positions. Each test builds its own started window with the
 * caption items unchecked and the captions set, works the items through the toggle functions, F9
 * or a menu click, then reads the bars back. Two strings steer the toggles: with rgtsw at "x",
 * ToggleTextOnRight applies the present check instead of flipping it and leaves rgtsw empty, while
 * locksw has to come out as it went in. Text-on-right item 0 covers the bars together; items 1 to
 * 5 each have a bar of their own.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "main/toolbar_styles/text_position.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

constexpr int KeyF9 = 0x78;

struct TextPosition : Window {
    TextPosition()
    {
        startWithBandsAndNoCaptionItems();
        // A lock already set outlives a caption run, so it is emptied first; otherwise the later
        // checks for an empty locksw would say nothing about the toggles.
        w().locksw.clear();
        tavrin::SetToolbarCaptions(w());
    }
    tavrin::ToolbarState& s() { return tavrin::toolbarState(w()); }
    // Goes through the form's key handler rather than calling the toggle, so the key binding is
    // tested too.
    void f9()
    {
        int key = KeyF9;
        w().Form_KeyDown(key, 0);
    }
    // The order is fixed, so two snapshots can be compared as whole vectors.
    std::vector<int> alignments()
    {
        tavrin::frmBrowse& f = w();
        return {f.Toolbar1->TextAlignment(),   f.Toolbar2->TextAlignment(),
                f.Toolbar8(0).TextAlignment(), f.Toolbar8(1).TextAlignment(),
                f.Toolbar9->TextAlignment(),   f.Toolbar10->TextAlignment(),
                f.Toolbar11->TextAlignment()};
    }
};

TEST(TextPosition, F9TwiceGivesEveryBarItsFormerPlacement)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    // Makes the starting state uneven: the find bar is on the right while the navigation bar is
    // below. A second F9 that merely put every bar's words below would then fail.
    f.mnutrgt(3).setChecked(true); // the find bar's words were already on the right
    tavrin::SetToolbarCaptions(f);
    const std::vector<int> before = t.alignments();
    const QString findWords = f.Toolbar9->Buttons(1).Caption();

    t.f9();
    EXPECT_TRUE(f.mnutrgt(0).Checked());
    // The two Toolbar8 bars are left out because their words stand beside the icon whenever they
    // show any, so F9 makes no difference to them.
    for (forms::Toolbar* bar :
         {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
        EXPECT_EQ(bar->TextAlignment(), forms::tbrTextAlignRight) << qPrintable(bar->Name());
    // The trailing space marks the form used beside the picture; below it the same button reads
    // "Back" without one.
    EXPECT_EQ(f.Toolbar2->Buttons(1).Caption(), QStringLiteral("Back "));
    EXPECT_TRUE(f.locksw.isEmpty());

    t.f9();
    EXPECT_FALSE(f.mnutrgt(0).Checked());
    EXPECT_EQ(t.alignments(), before);
    EXPECT_EQ(f.Toolbar9->Buttons(1).Caption(), findWords);
    EXPECT_EQ(f.Toolbar2->Buttons(1).Caption(), QStringLiteral("Back"));
}

TEST(TextPosition, SmallIconsKeepTheWordsOffWhateverTextOnRightSays)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    f.mnusmall->setChecked(true);
    // Items 1 to 5 are checked here and F9 adds item 0, so every item asks for the right while
    // small icons still win.
    for (int i = 1; i <= 5; ++i)
        tavrin::ToggleTextOnRight(f, i);
    t.f9();
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(f.mnutrgt(i).Checked()) << i;
    for (int a : t.alignments())
        EXPECT_EQ(a, forms::tbrTextAlignBottom);
    EXPECT_TRUE(f.Toolbar2->Buttons(1).Caption().isEmpty());
    EXPECT_TRUE(f.Toolbar10->Buttons(1).Caption().isEmpty());
}

// Re-applied (rgtsw "x") so that no layout pass of its own moves things afterwards.
TEST(TextPosition, AllToolbarsMovesNothingWhereThereAreNoWordsBesideTheIcons)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    struct Case {
        bool compact, smallIcons;
    } const cases[] = {{true, false}, {false, true}};
    // The first case is the compact full-screen strip, with fullscr set and fulltool empty; the
    // second is the normal window with small icons.
    for (const Case& c : cases) {
        f.fullscr = c.compact ? QStringLiteral("x") : QString();
        f.fulltool.clear();
        f.mnusmall->setChecked(c.smallIcons);
        f.mnutrgt(0).setChecked(true);
        // Marker values that a layout change would disturb: where words do stand beside the icons,
        // the same call hides button 35 and centres both controls.
        f.Toolbar2->Buttons(35).setVisible(true);
        f.Combo1->setTop(777);
        f.ProgressBar1(2).setTop(555);
        // Set inside the loop because each call uses it up; without it the second call would flip
        // item 0 off.
        t.s().rgtsw = QStringLiteral("x");
        tavrin::ToggleTextOnRight(f, 0);
        EXPECT_TRUE(f.Toolbar2->Buttons(35).Visible()) << c.compact;
        EXPECT_EQ(f.Combo1->Top(), 777) << c.compact;
        EXPECT_EQ(f.ProgressBar1(2).Top(), 555) << c.compact;
    }
    // The captions still changed in the strip: the find bar's words went to the right.
    EXPECT_EQ(f.Toolbar9->TextAlignment(), forms::tbrTextAlignBottom);
    // Item 0 is still checked from the loop, so only the icon size and the strip change here.
    f.mnusmall->setChecked(false);
    f.fullscr = QStringLiteral("x");
    t.s().rgtsw = QStringLiteral("x");
    tavrin::ToggleTextOnRight(f, 0);
    EXPECT_EQ(f.Toolbar9->TextAlignment(), forms::tbrTextAlignRight);
    EXPECT_TRUE(f.Toolbar2->Buttons(1).Caption().isEmpty());
    f.fullscr.clear();
}

TEST(TextPosition, AllToolbarsCentresTheAddressBoxAndTheProgressBar)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    t.s().rgtsw = QStringLiteral("x"); // no layout pass to move them again
    f.mnutrgt(0).setChecked(true);
    f.Toolbar1->setTop(1000);
    f.Toolbar1->setHeight(600);
    f.Toolbar2->setTop(2000);
    f.Toolbar2->setHeight(400);
    f.Toolbar2->Buttons(35).setVisible(true);
    tavrin::ToggleTextOnRight(f, 0);
    EXPECT_FALSE(f.Toolbar2->Buttons(35).Visible());
    // The middle of Toolbar1 is 1000 + 600 / 2 = 1300, so a box 300 high would get a top of 1150.
    // The progress bar is centred on Toolbar2 instead, around 2200.
    EXPECT_DOUBLE_EQ(f.Combo1->Top(), 1000 + 300 - f.Combo1->Height() / 2);
    EXPECT_DOUBLE_EQ(f.ProgressBar1(2).Top(), 2000 + 200 - f.ProgressBar1(2).Height() / 2);
}

TEST(TextPosition, ReapplyFromTheModeSwitchKeepsTheCheck)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    // Both values are needed: a call that flipped the item, or always checked it, would fail one
    // of them.
    for (bool on : {true, false}) {
        f.mnutrgt(0).setChecked(on);
        t.s().rgtsw = QStringLiteral("x");
        tavrin::ToggleTextOnRight(f, 0);
        EXPECT_EQ(f.mnutrgt(0).Checked(), on);
        EXPECT_TRUE(t.s().rgtsw.isEmpty());
        EXPECT_EQ(f.Toolbar9->TextAlignment(),
                  on ? forms::tbrTextAlignRight : forms::tbrTextAlignBottom);
    }
}

TEST(TextPosition, EachBarsItemMovesItsOwnWords)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    // Pairs each item with its bar; item numbers do not follow the toolbar numbers.
    struct Case {
        int item;
        forms::Toolbar* bar;
    } const cases[] = {{1, &*f.Toolbar2},
                       {2, &*f.Toolbar11},
                       {3, &*f.Toolbar9},
                       {4, &*f.Toolbar1},
                       {5, &*f.Toolbar10}};
    for (const Case& c : cases) {
        tavrin::ToggleTextOnRight(f, c.item);
        EXPECT_TRUE(f.mnutrgt(c.item).Checked()) << c.item;
        EXPECT_EQ(c.bar->TextAlignment(), forms::tbrTextAlignRight) << c.item;
        tavrin::ToggleTextOnRight(f, c.item);
        EXPECT_EQ(c.bar->TextAlignment(), forms::tbrTextAlignBottom) << c.item;
        EXPECT_TRUE(f.locksw.isEmpty()) << c.item;
    }
    // The User item takes the Go button's words along.
    tavrin::ToggleTextOnRight(f, 4);
    // Only the padding differs: three spaces follow Go while the User item is off, two once it is
    // on.
    EXPECT_EQ(f.Toolbar8(0).Buttons(2).Caption(), QStringLiteral(" Go  "));
}

TEST(TextPosition, TextOffFlipsItsItemAndKeepsACallersLock)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    for (int i = 0; i <= 6; ++i) {
        tavrin::ToggleToolbarTextOff(f, i);
        EXPECT_TRUE(f.mnuboff(i).Checked()) << i;
        EXPECT_TRUE(f.locksw.isEmpty()) << i;
    }
    EXPECT_TRUE(f.Toolbar1->Buttons(1).Caption().isEmpty());
    EXPECT_TRUE(f.Toolbar10->Buttons(1).Caption().isEmpty());
    // Stands for a caller that already holds the lock. The second toggles of items 3 and 4 bring
    // the words back but must leave it set.
    f.locksw = QStringLiteral("set");
    tavrin::ToggleToolbarTextOff(f, 3);
    tavrin::ToggleToolbarTextOff(f, 4);
    EXPECT_EQ(f.locksw, QStringLiteral("set"));
    EXPECT_EQ(f.Toolbar1->Buttons(1).Caption(), QStringLiteral("User"));
    EXPECT_EQ(f.Toolbar10->Buttons(1).Caption(), QStringLiteral("BStyle"));
    f.locksw.clear();
}

TEST(TextPosition, SelectiveTextOutsideXPToolbarModeOnlyFlipsItsCheck)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    f.mnutrgt(0).setChecked(true);
    tavrin::SetToolbarCaptions(f);
    // Selective text needs butsw "t" and a set xpsw together; each case misses one of them.
    struct Case {
        const char* butsw;
        const char* xpsw;
    } const cases[] = {{"t", ""}, {"", "x"}, {"s", "x"}};
    for (const Case& c : cases) {
        f.butsw = QString::fromLatin1(c.butsw);
        f.xpsw = QString::fromLatin1(c.xpsw);
        tavrin::ToggleSelectiveText(f, 3);
        EXPECT_TRUE(t.s().mnuielook[3]->Checked()) << c.butsw << c.xpsw;
        // The find bar keeps the words it had.
        EXPECT_EQ(f.Toolbar9->Buttons(2).Caption(), QStringLiteral("Tabs ")) << c.butsw;
        // Flips the item back so that the next case starts unchecked.
        tavrin::ToggleSelectiveText(f, 3);
        EXPECT_FALSE(t.s().mnuielook[3]->Checked());
    }
    f.butsw = QStringLiteral("t");
    f.xpsw.clear();
}

TEST(TextPosition, MenuItemsCarryTheirCommandsAndCaptions)
{
    TextPosition t;
    tavrin::frmBrowse& f = t.w();
    EXPECT_EQ(f.mnutrgt(0).Caption(), QStringLiteral("Toolbars - Text On &Right (All Toolbars)"));
    EXPECT_EQ(f.mnuboff(6).Caption(), QStringLiteral("Toolbars - Text Off/On (Search Toolbar)"));
    EXPECT_EQ(t.s().mnuielook[2]->Caption(),
              QStringLiteral("Turn On/Off Selective Text(TextRight - Fullscreen Toolbar)"));
    // Raising Click instead of calling the toggles proves that each menu item is wired to its
    // command with its own index.
    f.mnuboff(2).Click.raise();
    EXPECT_TRUE(f.mnuboff(2).Checked());
    EXPECT_TRUE(f.Toolbar9->Buttons(1).Caption().isEmpty());
    f.mnutrgt(5).Click.raise();
    EXPECT_EQ(f.Toolbar10->TextAlignment(), forms::tbrTextAlignRight);
    t.s().mnuielook[0]->Click.raise();
    EXPECT_TRUE(t.s().mnuielook[0]->Checked());
}

} // namespace

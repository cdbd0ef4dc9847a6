/*
 * Checks the questions asked of the XP style menu: which style is active, whether buttons use the
 * parent colour, and which variant a button gets. The answers are read from the check marks alone,
 * so the test sets these directly and runs no style command. A second test fixes the menu
 * captions.
 */
#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// Styles 5 to 8 share one array, so style 8 is its entry 3. Other values fall into the default
// branch too, so callers must keep to 1 to 8.
forms::Menu* styleItem(tavrin::frmBrowse& w, int style)
{
    tavrin::XpStyleState& s = tavrin::xpStyleState(w);
    switch (style) {
    case 1:
        return s.mnuxp;
    case 2:
        return &*w.mnuxp2;
    case 3:
        return s.mnuxp3;
    case 4:
        return s.mnuxp4;
    default:
        return tavrin::toolbarState(w).mnuxp5[std::size_t(style - 5)];
    }
}

TEST(XpStyleState, TheCheckedStyleItemDecidesParentColourAndVariant)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    struct Row {
        int style;
        bool parent;
        const char* variant;    // on an ordinary button
        const char* tabButtons; // on the web-tab bar buttons
    } const rows[] = {{1, false, "", ""},   {2, true, "", ""},   {3, false, "", ""},
                      {4, false, "", ""},   {5, false, "x", ""}, {6, true, "x", ""},
                      {7, false, "3", "3"}, {8, false, "4", "4"}};
    EXPECT_EQ(tavrin::ActiveXPStyle(w), 0);
    for (const Row& r : rows) {
        // Sets all eight items on each pass, so that exactly one is checked and the row before
        // leaves nothing behind.
        for (int k = 1; k <= 8; ++k)
            styleItem(w, k)->setChecked(k == r.style);
        EXPECT_EQ(tavrin::ActiveXPStyle(w), r.style);
        EXPECT_EQ(tavrin::UseParentColour(w), r.parent) << r.style;
        EXPECT_EQ(tavrin::xp5(w, 0), QString::fromLatin1(r.variant)) << r.style;
        EXPECT_EQ(tavrin::xp5(w, 123), QString::fromLatin1(r.variant)) << r.style;
        // The tab bar buttons drop the variant "x" of styles 5 and 6 but take "3" and "4" like the
        // others.
        for (int tab : {84, 86, 88, 89, 108, 112})
            EXPECT_EQ(tavrin::xp5(w, tab), QString::fromLatin1(r.tabButtons))
                << r.style << " " << tab;
    }
}

TEST(XpStyleState, TheStyleMenuCarriesTheCaptionsTheUserReads)
{
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();
    // The ampersand makes the style's digit the access key of its menu item.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(styleItem(w, k)->Caption(),
                  QStringLiteral("Turn On/Off XP Style-&%1 Toolbars").arg(k));
    tavrin::ToolbarState& bars = tavrin::toolbarState(w);
    EXPECT_EQ(bars.mnugrad[4]->Caption(), QStringLiteral("Gradient Intensify"));
    EXPECT_EQ(tavrin::xpStyleState(w).mnugrad1[13]->Caption(),
              QStringLiteral("Gradient On/Off Spacer Bars"));
    EXPECT_EQ(bars.mnuthinner->Caption(), QStringLiteral("Make XP Style Buttons Thinner"));
}

} // namespace

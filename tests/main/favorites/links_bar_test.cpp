/*
 * Checks the links bar, first through functions that change a LinkSlots value in memory, then
 * through the window's commands. The slots are a fixed array, so adding a link pushes the later
 * ones back and removing one pulls them forward. The commands test follows one link from the page
 * shown, through a right click on its button, to its removal, and reads the links file after both
 * changes.
 */
#include <gtest/gtest.h>

#include "main/favorites/links_bar_entries.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/forms/constants.h"
#include "tests/main/favorites/favorites_fixture.h"
#include "tests/support/qstring_print.h"

namespace {

using tavrin_test::FavoritesHarness;
using tavrin_test::Page;
using namespace tavrin::favorites;

// Slots are numbered from 1 and the array from 0, so slot k lies at index k - 1: "L4" is s[3].
LinkSlots fullBar()
{
    LinkSlots s;
    for (int k = 1; k <= tavrin::kLinkSlots; ++k)
        s[std::size_t(k - 1)] =
            LinkSlot{QStringLiteral("L%1").arg(k), "t", QStringLiteral("u%1").arg(k)};
    return s;
}

TEST(LinkSlots, AddAfterTheSelectedSlotAndRemove)
{
    LinkSlots s = fullBar();
    // The new link goes behind slot 3, to index 3, and L4 moves on to index 4.
    ASSERT_TRUE(AddLink(s, 3, "New", "http://n/"));
    EXPECT_EQ(s[3].name, "New");
    EXPECT_EQ(s[3].tooltip, "http://n/");
    EXPECT_EQ(s[4].name, "L4");
    EXPECT_EQ(s[14].name, "L14"); // the former slot 15 dropped off

    s = fullBar();
    // Behind slot 14 only the last slot is left, so L15 is the one lost and L14 keeps its place.
    ASSERT_TRUE(AddLink(s, 14, "New", "n"));
    EXPECT_EQ(s[14].name, "New");
    EXPECT_EQ(s[13].name, "L14");

    s = fullBar();
    EXPECT_FALSE(AddLink(s, 0, "New", "n")); // all in use, none selected

    s = LinkSlots{};
    // The placeholder counts as a free slot: the new link replaces it instead of going behind it.
    s[0] = LinkSlot{" No Links Defined", "", ""};
    ASSERT_TRUE(AddLink(s, 0, "First", "f"));
    EXPECT_EQ(s[0].name, "First");

    s = LinkSlots{};
    s[0] = {"A", "a", "a"};
    s[1] = {"B", "b", "b"};
    s[2] = {"C", "c", "c"};
    // The slot number counts from 1, so this removes "A"; the last slot used is emptied after the
    // shift.
    RemoveLink(s, 1);
    EXPECT_EQ(s[0].name, "B");
    EXPECT_EQ(s[1].name, "C");
    EXPECT_TRUE(s[2].empty());
}

TEST(LinkSlots, IconStyleCycle)
{
    EXPECT_EQ(NextLinkIconStyle("", false), "ie1");
    EXPECT_EQ(NextLinkIconStyle("ie1", true), "ie2");
    // A plain "x" steps on just as "ie1" does.
    EXPECT_EQ(NextLinkIconStyle("x", true), "ie2");
    EXPECT_EQ(NextLinkIconStyle("ie3", true), "ie4");
    EXPECT_EQ(NextLinkIconStyle("ie4", true), "");
    EXPECT_FALSE(NextLinkIconStyle("other", true).has_value());
}

TEST(LinksBar, CommandsKeepFifteenLines)
{
    FavoritesHarness h;
    // Both lengths go past the limit: the title of 80 characters is cut to 50 for the suggested
    // name, and the typed name of 60 is cut to 50 for the saved line.
    h.web.addPage(Page("http://a.test/", QString(80, QLatin1Char('T'))));
    h.main().WebBrowser1->Navigate2("http://a.test/");
    h.clock->advance(2000);
    h.dialogs.expectInputBox("Enter a Name (up to 50 characters)", QString(60, QLatin1Char('n')));
    tavrin::AddLinkButton(h.main());
    EXPECT_EQ(h.dialogs.shown().last().defaultText, QString(50, QLatin1Char('T')));
    const QString file = LinksFilePath(h.data(), "Anna");
    QStringList lines = *vb::readLines(file);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QString(50, QLatin1Char('n')) + "^http://a.test/^http://a.test/");
    // An unused slot is still written, as "^^", so that a line's place in the file gives its slot.
    for (int k = 1; k < 15; ++k)
        EXPECT_EQ(lines[k], "^^");
    // The bar shows the new link at once.
    EXPECT_EQ(h.main().ucButton1(90).Caption(), " " + QString(50, QLatin1Char('n')));
    EXPECT_EQ(h.main().ucButton1(90).tooltip, "http://a.test/");

    // The link is chosen as a person chooses it: a right click on its button.
    tavrin::TakeXPButtonModifiers(h.main(), 90, forms::vbRightButton, 0);
    tavrin::RemoveLinkButton(h.main());
    lines = *vb::readLines(file);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], "^^");
    EXPECT_EQ(h.main().ucButton1(90).Caption(), "  No Links Defined");

    const QString style = LinkIconStyleFilePath(h.data());
    for (const char* expected : {"ie1", "ie2", "ie3", "ie4"}) {
        tavrin::CycleLinkIconStyle(h.main());
        EXPECT_EQ(vb::readLines(style)->value(0), expected);
    }
    // The fifth step leads to the empty style, which is kept as the absence of the file.
    tavrin::CycleLinkIconStyle(h.main());
    EXPECT_FALSE(vb::FileExists(style));
}

} // namespace

/*
 * Checks the text file that holds a profile's toolbar colours, in both directions. Saving turns
 * the process-wide theme colours and the window's own colour fields into lines at fixed positions,
 * and adds the system colours while random colours are on. Loading reads the same positions back,
 * with rules for short files and for files without the later parts. Since the theme state outlives
 * a test, the tests that use it hold a ThemeReset.
 */
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/toolbar_colours_file.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

// Clearing in the destructor as well means that a test which stops at a failed ASSERT still leaves
// no colours to the next one.
struct ThemeReset {
    ThemeReset() { clear(); }
    ~ThemeReset() { clear(); }
    static void clear()
    {
        auto& t = controls::themeState();
        for (QString& c : t.XpColor)
            c.clear();
        t.XpColorsLoaded.clear();
    }
};

TEST(ToolbarColoursFile, WritesFiftyFiveLinesAndTheSystemSectionWhileRandomIsOn)
{
    // Declared before the harness, so it is destroyed after it and the last clearing comes when
    // the window is gone.
    ThemeReset reset;
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    auto& theme = controls::themeState();
    theme.XpColor[1] = QStringLiteral("255");
    theme.XpColor[25] = QStringLiteral("7");
    w.colours().holdbc = 12632256;
    w.colours().holdfc = QStringLiteral("0");
    w.colours().mcbutcol = QStringLiteral("65280");
    tavrin::SaveToolbarColors(*h.session);
    const QString file = tavrin::ToolbarColorsFile(h.d, QStringLiteral("Anna"));
    auto lines = vb::readLines(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 55);
    EXPECT_EQ(lines->at(0), QStringLiteral("255"));
    EXPECT_EQ(lines->at(1), QString());
    EXPECT_EQ(lines->at(24), QStringLiteral("LB7"));
    // Colour 26 is empty, but its line still carries the mark, which keeps the later lines at
    // their positions.
    EXPECT_EQ(lines->at(25), QStringLiteral("LT"));
    EXPECT_EQ(lines->at(27), QStringLiteral("0"));
    EXPECT_EQ(lines->at(33), QStringLiteral(" 12632256 "));
    EXPECT_EQ(lines->at(46), QStringLiteral("65280"));

    w.mnurand->Click.raise();
    tavrin::SaveToolbarColors(*h.session);
    lines = vb::readLines(file);
    // 55 lines, the heading and 23 colours make 79. The heading is at 55 and slot 0 at 56, so slot
    // 1 is at 57.
    ASSERT_EQ(lines->size(), 79);
    EXPECT_EQ(lines->at(55), QStringLiteral("System Colors"));
    EXPECT_EQ(lines->at(57), vb::PrintNumber(qint64(h.colours().WorkingSysColors[1])));
}

// Line n holds the number n, so a loaded value tells which line it came from.
QStringList barLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QString::number(n);
    return lines;
}

TEST(ToolbarColoursFile, LoadRules)
{
    ThemeReset reset;
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    auto& theme = controls::themeState();
    const QString file = tavrin::ToolbarColorsFile(h.d, QStringLiteral("Anna"));

    // Fewer than 22 lines: not loaded.
    vb::writeLines(file, barLines(21));
    tavrin::LoadToolColors(w, QString());
    EXPECT_TRUE(theme.XpColorsLoaded.isEmpty());

    // No "LB" line: the links bar takes the address bar's colours; element lines only with
    // byp "x".
    QStringList lines = barLines(24);
    lines << QStringLiteral("25") << QStringLiteral("26") << QStringLiteral(" 255 ") << QString()
          << QStringLiteral(" 1 ") << QStringLiteral(" 2 ");
    vb::writeLines(file, lines);
    w.Label2->setForeColor(0x80000008);
    tavrin::LoadToolColors(w, QString());
    EXPECT_EQ(theme.XpColorsLoaded, QStringLiteral("x"));
    // With no marked lines, colours 25 and 26 repeat colours 6 and 13, not the "25" and "26" the
    // file has there.
    EXPECT_EQ(theme.XpColor[25], QStringLiteral("6"));
    EXPECT_EQ(theme.XpColor[26], QStringLiteral("13"));
    EXPECT_EQ(w.Label2->ForeColor(), 0x80000008u);
    EXPECT_EQ(w.Label7(0).ForeColor(), 9u);

    w.byp = QStringLiteral("x");
    w.colours().mcstrip = QStringLiteral("left over");
    tavrin::LoadToolColors(w, QString());
    w.byp.clear();
    EXPECT_EQ(w.Label2->ForeColor(), 255u);
    EXPECT_EQ(w.colours().holdfc, QStringLiteral("-2147483630"));
    EXPECT_EQ(w.picClock->BackColor(), 1u);
    // The file ends before this colour's line, and a missing line clears the old value.
    EXPECT_TRUE(w.colours().mcstrip.isEmpty());
}

TEST(ToolbarColoursFile, SystemSectionBecomesTheTempSchemeAndItsAbsenceTurnsRandomOff)
{
    ThemeReset reset;
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const QString file = tavrin::ToolbarColorsFile(h.d, QStringLiteral("Anna"));
    QStringList lines = barLines(26);
    lines[24] = QStringLiteral("LB1");
    lines[25] = QStringLiteral("LT2");
    lines << QStringLiteral("System Colors");
    // Every slot gets its own value, so slot 2 must come back as 0x300002.
    for (int i = 0; i < 23; ++i)
        lines << vb::PrintNumber(0x300000 + i);
    vb::writeLines(file, lines);
    tavrin::LoadToolColors(w, QString());
    EXPECT_EQ(controls::themeState().XpColor[25], QStringLiteral("1"));
    EXPECT_EQ(vb::readLines(tavrin::SystemColorsTempFile(h.d))->size(), 23);
    EXPECT_EQ(win::GetSysColor(2), 0x300002u);
    EXPECT_TRUE(w.mnurand->Checked());

    // 45 lines are enough to load, but there is no "System Colors" heading among them.
    vb::writeLines(file, barLines(45));
    tavrin::LoadToolColors(w, QString());
    EXPECT_FALSE(w.mnurand->Checked());
    EXPECT_TRUE(h.core().StartupColorScheme.isEmpty());
}

TEST(ToolbarColoursFile, SetNamesLoseEveryColorBrowserPart)
{
    ColoursHarness h({}, false);
    // The file is empty, so the name can only come from the file name.
    vb::writeLines(tavrin::ToolbarColorSetFile(h.d, QStringLiteral("MyColorBrowserSet")), {});
    EXPECT_EQ(tavrin::ToolbarColorSetNames(h.d), QStringList{QStringLiteral("MySet")});
}

} // namespace

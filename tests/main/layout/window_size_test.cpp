/*
 * Checks how the main window's rectangle passes between QvSize.txt and the screen: read at
 * start-up, fitted to the work area, and written back as the window is laid out. Each test builds
 * a Tavrin, which sets the screen size, puts a size file in the profile folder if it needs one,
 * and only then starts the program, because start-up reads the file. The file lists Top, Left,
 * Height, Width while the expected rectangles list Left, Top, Width, Height, so values change
 * places between the two.
 */
#include <gtest/gtest.h>

#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "tests/main/core/tavrin_fixture.h"
#include "tests/main/layout/layout_window.h"
#include "tests/main/profiles/profile_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

// A 1024 x 768 pixel screen, its work area all of it.
constexpr double kScreenW = 15360, kScreenH = 11520;

using layout_test::ScreenSize;

// The screen is set while the harness is built, before a test starts the program, so start-up
// already measures the size asked for.
struct Tavrin : TavrinHarness {
    ScreenSize screen;
    QString d;
    explicit Tavrin(double w = kScreenW, double h = kScreenH) : screen(w, h)
    {
        // The folder has to exist before the profile or the size file can be written into it.
        d = perUserFolder();
        vb::MkPath(d);
        // The size comes back to a window that starts in the normal state.
        tavrin_test::WriteNormalWindowProfile(d);
    }
    QString sizeFile() const { return d + QStringLiteral("/QvSize.txt"); }
    // The ticks let the program's loop run on after the unload, so that a test then reads the file
    // as closing left it.
    void closeMainWindow()
    {
        forms::Unload(main());
        ticks(27);
    }
    forms::ScreenRect rect()
    {
        return {main().Left(), main().Top(), main().Width(), main().Height()};
    }
};

struct Rect {
    double left, top, width, height;
};

// Compares exactly, with no tolerance: the places and sizes used here are whole twips and must
// come through the text file unchanged.
void expectRect(const forms::ScreenRect& r, const Rect& want)
{
    EXPECT_EQ(r.Left, want.left);
    EXPECT_EQ(r.Top, want.top);
    EXPECT_EQ(r.Width, want.width);
    EXPECT_EQ(r.Height, want.height);
}

// The four lines of a size file as numbers (Top, Left, Height, Width), or an empty list.
QList<double> sizeFileValues(const QString& path)
{
    // Stays empty when the file is missing or does not have four lines, so a comparison with four
    // numbers fails instead of reading past the end.
    QList<double> v;
    const auto lines = vb::readLines(path);
    if (!lines || lines->size() != 4)
        return v;
    for (const QString& l : *lines) {
        // One line that is not a number discards those already read, so a partial list is never
        // returned.
        const auto n = vb::parseNumber(l);
        if (!n)
            return {};
        v << *n;
    }
    return v;
}

struct BadSizeCase {
    const char* name;
    QStringList lines; // Top, Left, Height, Width
    Rect want;         // the window after start-up (Left, Top, Width, Height)
};

// Named in the test's listing by its case, not by its bytes (which differ from run to run).
void PrintTo(const BadSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Centred first-start size on the test screen.
constexpr Rect kFirstStart{(kScreenW - 12280) / 2, (kScreenH - 8860) / 2, 12280, 8860};

// Start-up keeps what it can of a file. In hugeWidth the width is cut to 15360, which leaves only
// 0 for Left, while Top 600 and Height 8000 stand. In farOffScreenPositive the size stands and the
// place is pulled in to 15360 - 9000 = 6360 and 11520 - 7000 = 4520. Sizes of 1 or below 0 become
// 12280 x 8860 with the place kept.
const BadSizeCase kBadSizes[] = {
    {"largest32bit",
     {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2147483647"),
      QStringLiteral("2147483647")},
     {0, 0, kScreenW, kScreenH}},
    {"hexLargest",
     {QStringLiteral("&H7FFFFFFF"), QStringLiteral("&H7FFFFFFF"), QStringLiteral("&H7FFFFFFF"),
      QStringLiteral("&H7FFFFFFF")},
     {0, 0, kScreenW, kScreenH}},
    {"beyondSingle",
     {QStringLiteral("1e308"), QStringLiteral("1e308"), QStringLiteral("1e308"),
      QStringLiteral("1e308")},
     kFirstStart},
    {"hugeWidth",
     {QStringLiteral(" 600 "), QStringLiteral(" 900 "), QStringLiteral(" 8000 "),
      QStringLiteral(" 100000000 ")},
     {0, 600, kScreenW, 8000}},
    {"onePixelTwips",
     {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")},
     {0, 0, 12280, 8860}},
    {"farOffScreen",
     {QStringLiteral("-60000"), QStringLiteral("-60000"), QStringLiteral("7000"),
      QStringLiteral("9000")},
     {0, 0, 9000, 7000}},
    {"farOffScreenPositive",
     {QStringLiteral("60000"), QStringLiteral("60000"), QStringLiteral("7000"),
      QStringLiteral("9000")},
     {kScreenW - 9000, kScreenH - 7000, 9000, 7000}},
    {"negativeSize",
     {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("-60000"),
      QStringLiteral("-60000")},
     {100, 100, 12280, 8860}},
    {"text",
     {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("high"),
      QStringLiteral("wide")},
     kFirstStart},
    // Two good lines move the window, then the start-up falls back to the first-start size.
    {"twoGoodLines",
     {QStringLiteral(" 900 "), QStringLiteral(" 1500 "), QStringLiteral("tall")},
     kFirstStart},
    {"empty", {}, kFirstStart},
};

class BadSizeFile : public ::testing::TestWithParam<BadSizeCase> {};

TEST_P(BadSizeFile, StartsOnScreenAtASaneSizeAndSavesItBack)
{
    const BadSizeCase& c = GetParam();
    Tavrin t;
    vb::writeLines(t.sizeFile(), c.lines);
    t.startAndHandOver();
    expectRect(t.rect(), c.want);
    // Checked apart from the table, so that a mistaken row cannot let a window outside the work
    // area pass.
    const forms::ScreenRect a = forms::Screen().WorkArea();
    const forms::ScreenRect r = t.rect();
    EXPECT_GE(r.Left, a.Left);
    EXPECT_GE(r.Top, a.Top);
    EXPECT_LE(r.Left + r.Width, a.Left + a.Width);
    EXPECT_LE(r.Top + r.Height, a.Top + a.Height);

    t.closeMainWindow();
    // The corrected numbers are saved, not the ones read: hugeWidth ends as 600, 0, 8000, 15360.
    EXPECT_EQ(sizeFileValues(t.sizeFile()),
              (QList<double>{c.want.top, c.want.left, c.want.height, c.want.width}));
}

// The case's name becomes part of the test's name, so gtest needs it unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadSizeFile, ::testing::ValuesIn(kBadSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// With no size file the window stands at (15360 - 12280) / 2 = 1540 from the left and (11520 -
// 8860) / 2 = 1330 from the top.
TEST(WindowSize, FirstStartOnAWideScreenIsTheDefaultSizeCentred)
{
    Tavrin t;
    t.startAndHandOver();
    expectRect(t.rect(), kFirstStart);
}

// This screen is 160 twips narrower than the first-start width, and the width is still not cut
// down to it.
TEST(WindowSize, FirstStartOnAScreen12120WideKeepsTheDesignSize)
{
    Tavrin t(12120, 9000);
    t.startAndHandOver();
    EXPECT_EQ(t.main().Width(), 12280);
    EXPECT_EQ(t.main().Height(), 8860);
}

TEST(WindowSize, AGoodRectangleComesBackAsSaved)
{
    Tavrin t;
    vb::writeLines(t.sizeFile(), {QStringLiteral(" 600 "), QStringLiteral(" 1200 "),
                                  QStringLiteral(" 7005 "), QStringLiteral(" 9000 ")});
    t.startAndHandOver();
    expectRect(t.rect(), {1200, 600, 9000, 7005});
    // The split's end gives the outer width back, so holdwd is the outer Width.
    EXPECT_EQ(t.main().holdwd, 9000);
    EXPECT_EQ(t.main().holdht, 7005);
    EXPECT_EQ(t.main().holdtp, 600);
    EXPECT_EQ(t.main().holdlt, 1200);
}

// Move alone brings the write, without a close. Its Left, Top, Width, Height order is turned into
// the file's, and each number has a space on both sides.
TEST(WindowSize, TheLayoutWritesTheNormalWindowInTheNumberConvention)
{
    Tavrin t;
    t.startAndHandOver();
    t.main().Move(1200, 600, 9000, 7005);
    EXPECT_EQ(*vb::readLines(t.sizeFile()),
              (QStringList{QStringLiteral(" 600 "), QStringLiteral(" 1200 "),
                           QStringLiteral(" 7005 "), QStringLiteral(" 9000 ")}));
}

// The file is shared with the windows of other running copies: a pass that changes nothing here
// still writes the window's place again when another copy wrote its own since.
TEST(WindowSize, TheLastWindowLaidOutWinsOverAnotherCopysWrite)
{
    Tavrin t;
    t.startAndHandOver();
    t.main().Move(1200, 600, 9000, 7005);
    const QStringList mine = *vb::readLines(t.sizeFile());
    ASSERT_TRUE(vb::writeLines(t.sizeFile(), {QStringLiteral(" 10 "), QStringLiteral(" 20 "),
                                              QStringLiteral(" 5000 "), QStringLiteral(" 6000 ")}));
    // The window has not changed since its own write, so a pass that skipped unchanged rectangles
    // would leave the other copy's numbers standing.
    tavrin::LayoutMainWindow(t.main());
    EXPECT_EQ(*vb::readLines(t.sizeFile()), mine);
}

TEST(WindowSize, NotWrittenWhenMaximisedSplitOrAFurtherWindow)
{
    Tavrin t;
    t.startAndHandOver();
    tavrin::frmBrowse& w = t.main();
    // The file is deleted before each state is tried, so finding it afterwards shows that a pass
    // in that state wrote it.
    vb::Kill(t.sizeFile());

    w.setWindowState(forms::vbMaximized);
    EXPECT_FALSE(vb::FileExists(t.sizeFile()));
    w.setWindowState(forms::vbNormal);
    EXPECT_TRUE(vb::FileExists(t.sizeFile()));

    vb::Kill(t.sizeFile());
    w.mnu2b->setChecked(true);
    w.Move(1000, 1000, 9000, 7000);
    EXPECT_FALSE(vb::FileExists(t.sizeFile()));
    w.mnu2b->setChecked(false);

    w.window2 = QStringLiteral("x");
    w.Move(1100, 1000, 9100, 7000);
    EXPECT_FALSE(vb::FileExists(t.sizeFile()));
    w.window2.clear();
    // A Move of the same kind writes the file once both marks are gone, so it was the marks that
    // held the earlier writes back.
    w.Move(1200, 1000, 9200, 7000);
    EXPECT_TRUE(vb::FileExists(t.sizeFile()));
}

TEST(WindowSize, AWindowMovedPartlyOffScreenIsSavedOnScreen)
{
    Tavrin t;
    t.startAndHandOver();
    // Left -3000 is saved as 0. Top 10000 would put the lower edge at 17000, so 11520 - 7000 =
    // 4520 is saved; the size stays.
    t.main().Move(-3000, 10000, 9000, 7000);
    t.closeMainWindow();
    EXPECT_EQ(sizeFileValues(t.sizeFile()), (QList<double>{kScreenH - 7000, 0, 7000, 9000}));
}

} // namespace

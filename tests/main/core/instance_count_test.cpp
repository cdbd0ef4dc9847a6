#include <gtest/gtest.h>

#include "main/colours/system_colours.h"
#include "main/core/instance_count.h"
#include "platform/win/sys_colors.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

QString countIn(const QString& d)
{
    const auto lines = vb::readLines(tavrin::InstanceCountFile(d));
    return lines && !lines->isEmpty() ? lines->first() : QStringLiteral("<none>");
}

struct Processes {
    TavrinHarness h;
    QString d;
    Processes()
    {
        d = h.env.path(QStringLiteral("data"));
        vb::MkPath(d);
    }
    std::unique_ptr<tavrin::TavrinSession> process(bool othersRunning)
    {
        auto s = std::make_unique<tavrin::TavrinSession>();
        s->core.DataFolder = d;
        s->otherInstanceRunning = [othersRunning] { return othersRunning; };
        return s;
    }
};

TEST(InstanceCount, TwoProcessesCountOneTwoOneThenTheFilesGo)
{
    Processes p;
    vb::writeLines(tavrin::InstanceCountFile(p.d), {QStringLiteral("7")});
    auto first = p.process(false);
    tavrin::CountInstanceAndLoadColors(*first);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));

    auto second = p.process(true);
    tavrin::CountInstanceAndLoadColors(*second);
    EXPECT_EQ(countIn(p.d), QStringLiteral("2"));

    // A colour change in one of them saved the originals.
    tavrin::SaveOriginalSystemColors(*second);
    ASSERT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    tavrin::CountInstanceOut(second->core);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    EXPECT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    tavrin::CountInstanceOut(first->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));
}

TEST(InstanceCount, OddCountFiles)
{
    const struct {
        const char* before; // nullptr = no file
        bool others;
        const char* after;
    } cases[] = {
        {nullptr, true, "1"}, {"", true, "1"},     {" 3 ", true, "4"},
        {"abc", true, "abc"}, {"abc", false, "1"}, {nullptr, false, "1"},
    };
    for (const auto& c : cases) {
        Processes p;
        if (c.before)
            vb::writeLines(tavrin::InstanceCountFile(p.d), {QString::fromLatin1(c.before)});
        auto s = p.process(c.others);
        tavrin::CountInstanceAndLoadColors(*s);
        EXPECT_EQ(countIn(p.d), QString::fromLatin1(c.after)) << (c.before ? c.before : "<none>");
    }
}

TEST(InstanceCount, CountOutWithoutAFileLeavesMinusOne)
{
    Processes p;
    auto s = p.process(false);
    tavrin::CountInstanceOut(s->core);
    EXPECT_EQ(countIn(p.d), QStringLiteral("-1"));
}

TEST(InstanceCount, LeftoverColourFileIsRestoredWhenAlone)
{
    Processes p;
    // Colours saved by an earlier run that did not put them back, and a screen that now shows
    // other colours.
    QStringList lines;
    for (int i = 0; i < 23; ++i)
        lines << QStringLiteral(" %1 ").arg(0x010101 * (i + 1));
    lines << QStringLiteral(" 12345 ");
    vb::writeLines(tavrin::OriginalSystemColorsFile(p.d), lines);
    const int menuBar = tavrin::kMenuBarColorIndex;
    const win::ColorValue other = 0x00FF00;
    win::SetSysColors(1, &menuBar, &other);

    auto s = p.process(false);
    tavrin::CountInstanceAndLoadColors(*s);
    EXPECT_EQ(s->core.SysColorsSaved, QStringLiteral("x"));
    EXPECT_EQ(win::GetSysColor(0), 0x010101u);
    EXPECT_EQ(win::GetSysColor(27), 0x010101u * 22);
    EXPECT_EQ(win::GetSysColor(28), 0x010101u * 23);
    EXPECT_EQ(win::GetSysColor(menuBar), 12345u);
}

TEST(InstanceCount, ColoursAreOnlyLoadedWhileAnotherProcessRuns)
{
    Processes p;
    QStringList lines;
    for (int i = 0; i < 24; ++i)
        lines << QStringLiteral("255");
    vb::writeLines(tavrin::OriginalSystemColorsFile(p.d), lines);
    const win::ColorValue before = win::GetSysColor(5);
    auto s = p.process(true);
    tavrin::CountInstanceAndLoadColors(*s);
    EXPECT_EQ(s->core.SysColorsSaved, QStringLiteral("x"));
    EXPECT_EQ(s->core.OriginalSysColors[5], 255u);
    EXPECT_EQ(win::GetSysColor(5), before);
}

TEST(InstanceCount, NoColourFileChangesNoColour)
{
    Processes p;
    const win::ColorValue before = win::GetSysColor(5);
    auto s = p.process(false);
    tavrin::CountInstanceAndLoadColors(*s);
    EXPECT_EQ(s->core.SysColorsSaved, QString());
    EXPECT_EQ(win::GetSysColor(5), before);
}

} // namespace

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "main/colours/system_colours.h"
#include "main/core/instance_count.h"
#include "platform/win/sys_colors.h"
#include "tests/main/core/tavrin_fixture.h"
#include "tests/support/event_wait.h"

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
    // This user's Tavrin processes as the process list would show them.
    int running = 99999;
    Processes()
    {
        d = h.env.path(QStringLiteral("data"));
        vb::MkPath(d);
        tavrin::setRunningInstancesForTesting([this] { return running; });
    }
    ~Processes() { tavrin::setRunningInstancesForTesting({}); }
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
    p.running = 1;
    auto first = p.process(false);
    tavrin::CountInstanceAndLoadColors(*first);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));

    p.running = 2;
    auto second = p.process(true);
    tavrin::CountInstanceAndLoadColors(*second);
    EXPECT_EQ(countIn(p.d), QStringLiteral("2"));

    // A colour change in one of them saved the originals.
    tavrin::SaveOriginalSystemColors(*second);
    ASSERT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    tavrin::CountInstanceOut(second->core);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    EXPECT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    p.running = 1;
    tavrin::CountInstanceOut(first->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));
}

// A killed process never counted itself out: the count is never written higher than the
// processes that run, so the next start and end mend it, and the last one still takes the
// files with it.
TEST(InstanceCount, AKilledProcessesStepMendsItself)
{
    Processes p;
    p.running = 1;
    auto a = p.process(false);
    tavrin::CountInstanceAndLoadColors(*a);
    p.running = 2;
    auto b = p.process(true);
    tavrin::CountInstanceAndLoadColors(*b);
    tavrin::SaveOriginalSystemColors(*b);
    ASSERT_EQ(countIn(p.d), QStringLiteral("2"));

    // b is killed: the file still says 2 while only a runs. c starts beside a.
    auto c = p.process(true);
    tavrin::CountInstanceAndLoadColors(*c);
    EXPECT_EQ(countIn(p.d), QStringLiteral("2"));
    tavrin::CountInstanceOut(a->core);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    p.running = 1;
    tavrin::CountInstanceOut(c->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    // Killed while it was the only one: the next process to end alone takes the files.
    vb::writeLines(tavrin::InstanceCountFile(p.d), {QStringLiteral("5")});
    auto d = p.process(true);
    tavrin::CountInstanceOut(d->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
}

// A start does not wait for the count's step: it is written behind, while another process
// holds the count's lock, and is in the file once that lets go. Counting out waits for it, so
// that this process's step in never lands after its step out.
TEST(InstanceCount, AStepWrittenBehindWaitsForNothingAndComesBeforeTheStepOut)
{
    Processes p;
    vb::writeLines(tavrin::InstanceCountFile(p.d), {QStringLiteral("1")});
    p.running = 2;
    for (const bool waitFirst : {true, false}) {
        SCOPED_TRACE(waitFirst ? "waited for" : "counted out at once");
        auto s = p.process(true);
        auto other = std::make_unique<QLockFile>(p.d + QStringLiteral("/BrowseInstance.lck"));
        ASSERT_TRUE(other->tryLock(0));
        QElapsedTimer held;
        held.start();
        tavrin::CountInstanceAndLoadColors(*s, tavrin::CountWrite::Behind);
        EXPECT_LT(held.elapsed(), 2000) << "the start waited for the count's lock";
        EXPECT_EQ(countIn(p.d), QStringLiteral("1")) << "written before the lock let go";
        other.reset();
        if (waitFirst) {
            tavrin::WaitForInstanceCount();
            EXPECT_EQ(countIn(p.d), QStringLiteral("2"));
        }
        tavrin::CountInstanceOut(s->core);
        EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    }
}

// A count that is not a small whole number counts as 0: text, negative and fractional numbers,
// and numbers too big to be a count (which would wrap around) alike.
TEST(InstanceCount, OddCountFiles)
{
    const struct {
        const char* before; // nullptr = no file
        bool others;
        const char* after;
    } cases[] = {
        {nullptr, true, "1"},     {"", true, "1"},
        {" 3 ", true, "4"},       {"abc", true, "1"},
        {"abc", false, "1"},      {nullptr, false, "1"},
        {"-1", true, "1"},        {"2.5", true, "1"},
        {"1e308", true, "1"},     {"9223372036854775807", true, "1"},
        {"99999", true, "99999"}, {"7", false, "1"},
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

// Counting out never goes below 0: a count that is missing or not a count ends with the files
// gone, as after the last process.
TEST(InstanceCount, CountOutNeverGoesBelowZero)
{
    const struct {
        const char* before; // nullptr = no file
        const char* after;  // nullptr = no file
    } cases[] = {
        {nullptr, nullptr}, {"", nullptr},
        {"0", nullptr},     {"-5", nullptr},
        {"1", nullptr},     {"1e308", nullptr},
        {"abc", nullptr},   {"3", "2"},
        {" 2 ", "1"},       {"9223372036854775807", nullptr},
    };
    for (const auto& c : cases) {
        Processes p;
        if (c.before)
            vb::writeLines(tavrin::InstanceCountFile(p.d), {QString::fromLatin1(c.before)});
        auto s = p.process(true);
        s->core.DataFolder = p.d;
        tavrin::CountInstanceOut(s->core);
        EXPECT_EQ(countIn(p.d), QString::fromLatin1(c.after ? c.after : "<none>"))
            << (c.before ? c.before : "<none>");
    }
}

// The other process of the test below: counts in and out `rounds` times once the start file
// appears; skipped when run on its own.
TEST(InstanceCountSecondProcess, CountsInAndOut)
{
    const QString folder = qEnvironmentVariable("TAVRIN_INSTANCE_COUNT_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a process of TwoProcessesCountingAtOnceEndWithNoFile";
    while (!QFile::exists(folder + QStringLiteral("/go")))
        QThread::msleep(1);
    for (int round = 0; round < 50; ++round) {
        ASSERT_GE(tavrin::CountInstanceIn(folder, 2), 1);
        ASSERT_GE(tavrin::CountInstanceOut(folder, 1), 0);
    }
}

// Two processes counting in and out at the same moments, 50 rounds each: no step is lost, so
// the count ends at no file (and no lock file is left).
TEST(InstanceCount, TwoProcessesCountingAtOnceEndWithNoFile)
{
    Processes p;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 2; ++i) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("TAVRIN_INSTANCE_COUNT_FOLDER"), p.d);
        child->setProcessEnvironment(pe);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=InstanceCountSecondProcess.CountsInAndOut")});
        ASSERT_TRUE(child->waitForStarted(10000));
        children.push_back(std::move(child));
    }
    // Both wait for this file, so that their rounds overlap.
    ASSERT_TRUE(vb::writeText(p.d + QStringLiteral("/go"), QString()));
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d))) << countIn(p.d).toStdString();
    EXPECT_EQ(vb::DirList(p.d + QStringLiteral("/"), vb::vbNormal | vb::vbHidden),
              QStringList{QStringLiteral("go")});
}

// The other process of the tests below: a Tavrin marked as running on the data folder that
// TAVRIN_INSTANCE_MARK_FOLDER names, until it is killed; skipped when run on its own.
TEST(InstanceCountSecondProcess, RunsOnAFolderUntilKilled)
{
    const QString folder = qEnvironmentVariable("TAVRIN_INSTANCE_MARK_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a process of the data folder tests";
    ASSERT_TRUE(shell::holdRunningMark(folder, QStringLiteral("BrowseInstance-")));
    // Killed by the test; ends by itself should the test be gone.
    for (int i = 0; i < 600; ++i)
        QThread::msleep(100);
}

// Another Tavrin process, the same program as this one, running on a data folder.
class TavrinOn {
public:
    explicit TavrinOn(const QString& folder) : folder_(folder)
    {
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("TAVRIN_INSTANCE_MARK_FOLDER"), folder);
        child_.setProcessEnvironment(pe);
        child_.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=InstanceCountSecondProcess.RunsOnAFolderUntilKilled")});
        started_ = child_.waitForStarted(10000) &&
                   test_support::waitUntil([this] { return QFile::exists(mark()); });
    }
    ~TavrinOn() { kill(); }
    bool started() const { return started_; }
    QString mark() const
    {
        return folder_ + QStringLiteral("/BrowseInstance-%1.lck").arg(child_.processId());
    }
    void kill()
    {
        if (child_.state() == QProcess::NotRunning)
            return;
        child_.kill();
        child_.waitForFinished(10000);
    }

private:
    QString folder_;
    QProcess child_;
    bool started_ = false;
};

// The same user's Tavrin on another data folder is no instance of this one: the last process
// of this folder still takes the count and the saved colours with it, and a count left by a
// killed run here is dropped at the start.
TEST(InstanceCount, ATavrinOnAnotherDataFolderIsNotCounted)
{
    Processes p;
    tavrin::setRunningInstancesForTesting({});
    const QString other = p.h.env.path(QStringLiteral("other-data"));
    vb::MkPath(other);
    TavrinOn elsewhere(other);
    ASSERT_TRUE(elsewhere.started());
    vb::writeLines(tavrin::InstanceCountFile(p.d), {QStringLiteral("1")});

    auto s = std::make_unique<tavrin::TavrinSession>();
    s->core.DataFolder = p.d;
    EXPECT_EQ(tavrin::RunningInstances(p.d), 1);
    tavrin::CountInstanceAndLoadColors(*s);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    EXPECT_EQ(tavrin::RunningInstances(p.d), 1);
    tavrin::SaveOriginalSystemColors(*s);
    ASSERT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    tavrin::CountInstanceOut(s->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));
    // Nothing of this process stays in the folder; the other folder's Tavrin still counts there.
    EXPECT_EQ(vb::DirList(p.d + QStringLiteral("/"), vb::vbNormal | vb::vbHidden), QStringList());
    EXPECT_EQ(tavrin::RunningInstances(other), 2);
}

// A Tavrin on the same data folder counts while it runs; once killed, its mark goes with the
// next count and the next process alone takes the files.
TEST(InstanceCount, ATavrinOnThisDataFolderCountsUntilItIsKilled)
{
    Processes p;
    tavrin::setRunningInstancesForTesting({});
    TavrinOn here(p.d);
    ASSERT_TRUE(here.started());
    vb::writeLines(tavrin::InstanceCountFile(p.d), {QStringLiteral("1")}); // its own step

    auto s = std::make_unique<tavrin::TavrinSession>();
    s->core.DataFolder = p.d;
    tavrin::CountInstanceAndLoadColors(*s);
    EXPECT_EQ(countIn(p.d), QStringLiteral("2"));
    EXPECT_EQ(tavrin::RunningInstances(p.d), 2);
    tavrin::SaveOriginalSystemColors(*s);
    tavrin::CountInstanceOut(s->core);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    EXPECT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));

    here.kill();
    auto next = std::make_unique<tavrin::TavrinSession>();
    next->core.DataFolder = p.d;
    tavrin::CountInstanceAndLoadColors(*next);
    EXPECT_EQ(countIn(p.d), QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(here.mark()));
    tavrin::CountInstanceOut(next->core);
    EXPECT_FALSE(vb::FileExists(tavrin::InstanceCountFile(p.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::OriginalSystemColorsFile(p.d)));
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

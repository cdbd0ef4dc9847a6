/*
 * Tests a table of system colours that programs share through a file, from the Win32-style calls
 * to the Qt palette built from it. A second process, the peer, plays the other program: it sets or
 * reads a colour, or waits and reports a change. A read may answer from an in-process cache, so
 * the tests control what makes it look at the file again: a cache reset, a step of the virtual
 * clock, or a signal from the folder watcher. Later tests damage, remove or replace the file and
 * its folder, and expect reads to fall back to the defaults.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QProcess>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using namespace win;

// A ColorValue is 0x00BBGGRR while QColor takes red first, so the channels are unpacked one by
// one: 0x405060 becomes QColor(0x60, 0x50, 0x40).
QColor qcolor(ColorValue c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The colour cache belongs to the whole process, so it is reset on both sides of each test;
// otherwise one test's colours could answer the reads of the next.
class SysColors : public ::testing::Test {
protected:
    void SetUp() override { resetSysColorCacheForTests(); }
    void TearDown() override { resetSysColorCacheForTests(); }

    // Runs the peer program to its end and returns what it printed.
    QString peer(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(SYSCOLOR_PEER), args);
        // This blocks without running the application's event loop, so no watcher event of this
        // program is handled while the peer runs. Several tests below depend on that.
        EXPECT_TRUE(p.waitForFinished(30000));
        // The peer ends with 1 when its set is refused and with 3 on arguments it doesn't know.
        // EXPECT is used because ASSERT can't return from a function that has a result.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both cache resets run
    // while it is in place.
    test_support::TempEnv env;
};

TEST_F(SysColors, StartsWithTheDesktopDefaults)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(51, 153, 255));
    EXPECT_EQ(GetSysColor(COLOR_MENUBAR), RGB(240, 240, 240));
    for (int i = 0; i < kSysColorCount; ++i)
        EXPECT_EQ(GetSysColor(i), defaultSysColor(i)) << i;
    // An index just outside the table reads as 0. That is also black, so the result alone doesn't
    // tell a bad index from a black entry.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
}

TEST_F(SysColors, SetsSeveralAtOnceAndRefusesABadIndexWithoutChangingAnything)
{
    const int idx[] = {COLOR_MENU, COLOR_WINDOW, COLOR_MENUBAR};
    const ColorValue val[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    ASSERT_TRUE(SetSysColors(3, idx, val));
    EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(4, 5, 6));
    EXPECT_EQ(GetSysColor(COLOR_MENUBAR), RGB(7, 8, 9));

    // The good index comes first on purpose: if entries were stored while being checked, the menu
    // colour would already be 9, 9, 9 when 31 is refused.
    const int bad[] = {COLOR_MENU, 31};
    const ColorValue other[] = {RGB(9, 9, 9), RGB(9, 9, 9)};
    EXPECT_FALSE(SetSysColors(2, bad, other));
    EXPECT_FALSE(SetSysColors(0, idx, val));
    EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(1, 2, 3));
}

TEST_F(SysColors, TranslatesSystemColourReferencesAndLeavesOtherValuesAlone)
{
    const int idx = COLOR_BTNFACE;
    const ColorValue face = RGB(0xCF, 0xCF, 0xCF);
    ASSERT_TRUE(SetSysColors(1, &idx, &face));

    ColorValue out = 123;
    // The high bit marks a reference to a system colour and the low part is its index: 0x8000000F
    // is entry 15, the button face.
    EXPECT_EQ(OleTranslateColor(0x8000000F, 0, &out), S_OK);
    EXPECT_EQ(out, face);
    EXPECT_EQ(OleTranslateColor(RGB(10, 20, 30), 0, &out), S_OK);
    EXPECT_EQ(out, RGB(10, 20, 30));
    // A marker value shows that a refused reference (0x40 is 64, past the table) leaves the output
    // untouched.
    out = 77;
    EXPECT_EQ(OleTranslateColor(0x80000040, 0, &out), E_INVALIDARG);
    EXPECT_EQ(out, 77u);

    // This form returns the colour itself and has no error code, so the bad reference below comes
    // back as 0. Entry 5 is the window colour, still at its default because only the button face
    // was set.
    EXPECT_EQ(TranslateColor(0x80000005), RGB(255, 255, 255));
    EXPECT_EQ(TranslateColor(0x00123456), 0x00123456u);
    EXPECT_EQ(TranslateColor(0x80000040), 0u);
}

TEST_F(SysColors, AChangeReachesThePaletteAndTheListeners)
{
    QSignalSpy spy(sysColorEvents(), &SysColorEvents::changed);
    startSysColorSync();
    const int idx[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_HIGHLIGHT, COLOR_INFOBK, COLOR_GRAYTEXT};
    const ColorValue val[] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200),
                              RGB(250, 250, 0), RGB(1, 1, 1)};
    ASSERT_TRUE(SetSysColors(5, idx, val));
    // At least one signal is required; the exact number for one call is left open.
    EXPECT_GE(spy.count(), 1);
    const QPalette p = QApplication::palette();
    // The button face feeds both the Button and the Window role, while the window colour goes to
    // Base, the background of text fields.
    EXPECT_EQ(p.color(QPalette::Button), qcolor(val[0]));
    EXPECT_EQ(p.color(QPalette::Window), qcolor(val[0]));
    EXPECT_EQ(p.color(QPalette::Base), qcolor(val[1]));
    EXPECT_EQ(p.color(QPalette::Highlight), qcolor(val[2]));
    EXPECT_EQ(p.color(QPalette::ToolTipBase), qcolor(val[3]));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), qcolor(val[4]));
}

TEST_F(SysColors, TheTableIsSharedWithAnotherProgramBothWays)
{
    // Another program changes a colour: we read it without waiting for any event.
    peer({"set", "15", "0xDFDFDF"});
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xDFDFDFu);
    // No event has been handled since the peer ran, so the palette must be up to date without one.
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(0xDF, 0xDF, 0xDF));

    // We change one: the other program reads it, and sees the colour it set kept too.
    const int idx = COLOR_MENU;
    const ColorValue v = RGB(0x12, 0x34, 0x56);
    ASSERT_TRUE(SetSysColors(1, &idx, &v));
    // RGB puts red in the lowest byte, so 0x12, 0x34, 0x56 is the number 0x563412, which the peer
    // prints in hex.
    EXPECT_EQ(peer({"get", "4"}), QStringLiteral("563412"));
    EXPECT_EQ(peer({"get", "15"}), QStringLiteral("DFDFDF"));
}

TEST_F(SysColors, ARunningProgramRepaintsWhenAnotherChangesTheTable)
{
    QProcess watcher;
    watcher.start(QStringLiteral(SYSCOLOR_PEER), {"watch"});
    // The peer prints its ready line after it has connected to the change signal. Changing the
    // table earlier could go unnoticed and leave it waiting.
    ASSERT_TRUE(watcher.waitForReadyRead(30000));
    const QString ready = QString::fromUtf8(watcher.readLine()).trimmed();
    EXPECT_EQ(ready, QStringLiteral("ready #f0f0f0"));

    const int idx = COLOR_BTNFACE;
    const ColorValue v = RGB(0x20, 0x40, 0x60);
    ASSERT_TRUE(SetSysColors(1, &idx, &v));

    // The peer gives up by itself after 20 s with exit code 2, so this longer limit lets that code
    // show in the check below.
    ASSERT_TRUE(watcher.waitForFinished(30000));
    EXPECT_EQ(watcher.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(watcher.readAll()).trimmed(), QStringLiteral("changed #204060"));
}

TEST_F(SysColors, WhileFollowedAChangeElsewhereIsSeenOnceTheWatcherReportsOrTimeMovesOn)
{
    vb::ScopedVirtualClock clock;
    startSysColorSync();
    // This read fills the cache at the current virtual time, so the peer's change below has a
    // recent look to get past.
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), defaultSysColor(COLOR_BTNFACE));

    // No event handled, but some milliseconds later: the read looks at the table again.
    peer({"set", "15", "0x102030"});
    clock->advance(10);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x102030u);

    // No time passes, but the folder watcher reports the change: the next read has it.
    QSignalSpy spy(sysColorEvents(), &SysColorEvents::changed);
    peer({"set", "15", "0x405060"});
    // Waiting runs the event loop, which lets the watcher's report in, while the virtual clock
    // stands still. A fresh value at the next read therefore can't come from time having passed.
    ASSERT_TRUE(spy.wait(20000));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x405060u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Button),
              QColor(0x60, 0x50, 0x40)); // 0x00BBGGRR
}

TEST_F(SysColors, ADamagedTableReadsAsDefaultsAndIsRewritten)
{
    const int idx = COLOR_BTNFACE;
    const ColorValue v = RGB(1, 1, 1);
    ASSERT_TRUE(SetSysColors(1, &idx, &v));
    const QString path = sysColorFilePath();
    // Four kinds of damage: a wrong header, an empty file, a good header with the table cut off
    // after one entry, and a good header followed by plenty of bytes that form no entries.
    for (const QByteArray& junk :
         {QByteArray("garbage\n"), QByteArray(), QByteArray("TavrinSystemColors 1\n0 C8C8C8\n"),
          QByteArray("TavrinSystemColors 1\n") + QByteArray(31 * 10, 'z')}) {
        // Without the reset the read could answer from the cache and never meet the damaged file.
        resetSysColorCacheForTests();
        ASSERT_TRUE(test_support::writeFile(path, junk));
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), defaultSysColor(COLOR_BTNFACE)) << junk.constData();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.startsWith("TavrinSystemColors 1\n0 C8C8C8\n")) << text.constData();
        // The cut-off sample already begins with the text checked above, so only a later entry
        // proves that the whole table was written again. F0F0F0 is the default 240, 240, 240.
        EXPECT_TRUE(text.contains("\n15 F0F0F0\n"));
    }
}

TEST_F(SysColors, ARemovedRuntimeFolderIsMadeAgainForTheNextChange)
{
    const int idx[] = {COLOR_BTNFACE};
    const ColorValue first[] = {RGB(1, 2, 3)};
    ASSERT_TRUE(SetSysColors(1, idx, first));
    // The session's runtime folder goes away (logout cleaning, a new session).
    ASSERT_TRUE(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    // A runtime folder is meant to be open to its owner only, and mkpath alone leaves the
    // permissions to the umask.
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ColorValue second[] = {RGB(4, 5, 6)};
    EXPECT_TRUE(SetSysColors(1, idx, second));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(4, 5, 6));
}

TEST_F(SysColors, EachReadAfterTheTrustedMomentSeesTheTableAndItsFolderAsTheyAreNow)
{
    // A read vouches for the table's folder by finding the table in it; every change below
    // (made by another program, with no event handled in between) must still show at the
    // next read once the last look is no longer trusted.
    vb::ScopedVirtualClock clock;
    const QString folder = QFileInfo(sysColorFilePath()).absolutePath();
    const ColorValue plain = defaultSysColor(COLOR_BTNFACE);
    struct Step {
        const char* what;
        std::function<void()> change;
        ColorValue expected;
    };
    // The steps run in order and each starts from what the one before left on disk, so they can't
    // be reordered or dropped singly.
    const Step steps[] = {
        {"set by another program",
         [&] {
             peer({"set", "15", "0x102030"});
         },
         0x102030u},
        {"nothing changed", [] {}, 0x102030u},
        {"table removed", [&] { ASSERT_TRUE(QFile::remove(sysColorFilePath())); }, plain},
        {"set again",
         [&] {
             peer({"set", "15", "0x203040"});
         },
         0x203040u},
        {"folder removed with the table", [&] { ASSERT_TRUE(QDir(folder).removeRecursively()); },
         plain},
        {"set into the folder made again",
         [&] {
             peer({"set", "15", "0x304050"});
         },
         0x304050u},
        {"folder replaced by another holding a table",
         [&] {
             // The replacement is built beside the folder and renamed into place, so the path
             // stays the same while the folder behind it is another one. Anything still tied to
             // the old folder would miss the peer's next change.
             const QString other = folder + QStringLiteral(".new");
             ASSERT_TRUE(QDir().mkpath(other));
             ASSERT_TRUE(QFile::copy(sysColorFilePath(), other + QStringLiteral("/syscolors.txt")));
             ASSERT_TRUE(QDir(folder).removeRecursively());
             ASSERT_TRUE(QDir().rename(other, folder));
             peer({"set", "15", "0x405060"});
         },
         0x405060u},
        {"folder removed, a file of its name left",
         [&] {
             ASSERT_TRUE(QDir(folder).removeRecursively());
             ASSERT_TRUE(test_support::writeFile(folder, "not a folder"));
         },
         plain},
    };
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), plain);
    for (const Step& step : steps) {
        // An ASSERT that fails inside a change leaves only that lambda; the loop goes on and the
        // reads below still run.
        step.change();
        clock->advance(10);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), step.expected) << step.what;
        // No step sets the window colour, so it must keep its default however the table was lost
        // or replaced.
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), defaultSysColor(COLOR_WINDOW)) << step.what;
    }
    // The last step leaves a plain file where the folder belongs, which would stop the folder from
    // being made again.
    QFile::remove(folder);
}

TEST(SysColorPalette, MapsTheTableToQtRoles)
{
    ColorValue t[kSysColorCount];
    // Each entry gets a colour of its own, for example 15, 30, 45 for entry 15, so a role fed from
    // the wrong entry shows up as a wrong colour.
    for (int i = 0; i < kSysColorCount; ++i)
        t[i] = RGB(i, i * 2, i * 3);
    const QPalette p = paletteForSysColors(t);
    EXPECT_EQ(p.color(QPalette::ButtonText), qcolor(t[COLOR_BTNTEXT]));
    EXPECT_EQ(p.color(QPalette::WindowText), qcolor(t[COLOR_WINDOWTEXT]));
    EXPECT_EQ(p.color(QPalette::HighlightedText), qcolor(t[COLOR_HIGHLIGHTTEXT]));
    EXPECT_EQ(p.color(QPalette::ToolTipText), qcolor(t[COLOR_INFOTEXT]));
    EXPECT_EQ(p.color(QPalette::Light), qcolor(t[COLOR_3DHILIGHT]));
    EXPECT_EQ(p.color(QPalette::Shadow), qcolor(t[COLOR_3DDKSHADOW]));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), qcolor(t[COLOR_GRAYTEXT]));
}

} // namespace

/*
 * Clicks the option menus of a running window and compares the item's check mark, the session's
 * value and the settings file that keeps it. Where a restart matters, the window is unloaded, the
 * closing finished and a new session started, so a choice that comes back must have been saved.
 * Message boxes and launched programs go through the fixture, which records them for the tests to
 * count. An expected message box or a script for a modal window has to be queued before the click
 * that opens it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "main/desktop/options.h"
#include "main/favorites/favorites_pages.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

// A file that cannot be read gives the single line "<missing>", so a failed comparison tells an
// absent file from an empty one.
QStringList linesOf(const QString& path)
{
    return vb::readLines(path).value_or(QStringList{QStringLiteral("<missing>")});
}

TEST(OpenOptions, CheckingAnItemWritesAllSevenLinesAndTheNextStartReadsThem)
{
    AnnaRunning a;
    a.w().mnus2(4).Click.raise();
    EXPECT_TRUE(a.w().mnus2(4).Checked());
    EXPECT_EQ(linesOf(a.file("OpenOption")),
              (QStringList{"False", "False", "True", "False", "False", "False", "False"}));
    a.w().mnus2(8).Click.raise();
    EXPECT_EQ(linesOf(a.file("OpenOption")),
              (QStringList{"False", "False", "True", "False", "False", "False", "True"}));

    // Closed and started again: the checks come back from the file.
    forms::Unload(a.w());
    // The old session has to be fully ended before a new one is made; otherwise the checks read
    // below could come from the session still running instead of from the file.
    a.finishClosing();
    ASSERT_TRUE(a.ended());
    a.newSession();
    a.startAndHandOver();
    EXPECT_FALSE(a.w().mnus2(2).Checked());
    EXPECT_TRUE(a.w().mnus2(4).Checked());
    EXPECT_TRUE(a.w().mnus2(8).Checked());
}

// Item 0 takes a check mark but has no line in the file, and items 1 and 9 are separators, so
// after all three clicks the file must still not exist.
TEST(OpenOptions, TheFirstItemAndTheSeparatorsWriteNothing)
{
    AnnaRunning a;
    a.w().mnus2(0).Click.raise();
    EXPECT_TRUE(a.w().mnus2(0).Checked());
    a.w().mnus2(1).Click.raise();
    a.w().mnus2(9).Click.raise();
    EXPECT_FALSE(vb::FileExists(a.file("OpenOption")));
}

// A settings file that cannot be written (a read-only file, a folder in its place, as a
// read-only data folder gives): one message for the run, the checks hold, nothing crashes.
TEST(OpenOptions, AnUnwritableSettingsFileIsToldOnceAndTheChecksHold)
{
    AnnaRunning a;
    vb::writeLines(a.file("OpenOption"), {QStringLiteral("old")});
    vb::SetAttr(a.file("OpenOption"), vb::vbReadOnly);
    // A folder with the marker file's name makes that write fail too, in a different way from the
    // read-only file above.
    vb::MkPath(a.file("ZoomAll"));
    a.dialogs.expectMsgBox(QStringLiteral("could not save a setting"), dialogs::vbOK);
    a.w().mnus2(3).Click.raise();
    a.w().mnus2(5).Click.raise();  // no second message
    a.w().mnusnd(1).Click.raise(); // nor for a marker file
    EXPECT_TRUE(a.w().mnus2(3).Checked());
    EXPECT_TRUE(a.w().mnus2(5).Checked());
    EXPECT_TRUE(a.w().mnusnd(1).Checked());
    EXPECT_EQ(*vb::readLines(a.file("OpenOption")), QStringList{QStringLiteral("old")});
    EXPECT_EQ(a.dialogs.pending(), 0);
    // Three writes fail, two to OpenOption and one to ZoomAll, yet only one message is shown: the
    // limit covers the whole run and not each file.
    EXPECT_EQ(a.dialogs.shown().size(), 1);
    // Makes the file writable again, so that the read-only mark does not outlast the test.
    vb::SetAttr(a.file("OpenOption"), vb::vbNormal);
}

// Five paths are set but only four are switched off; the popup stop sound must keep its path
// throughout. The second click has to bring back the very values the first one emptied.
TEST(MiscOptions, SoundsOffThenOnRestoresTheFourPaths)
{
    AnnaRunning a;
    tavrin::TavrinSession& s = *a.session;
    s.browsing.ClickSoundPath = QStringLiteral("/s/click.wav");
    s.browsing.GoSoundPath = QStringLiteral("/s/go.wav");
    s.profiles.AutoSoundPath = QStringLiteral("/s/auto.wav");
    s.profiles.SlideSoundPath = QStringLiteral("/s/slide.wav");
    s.profiles.PopupStopSoundPath = QStringLiteral("/s/stop.wav");
    a.w().mnusnd(0).Click.raise();
    EXPECT_EQ(s.profiles.SoundsOff, QStringLiteral("x"));
    EXPECT_EQ(s.browsing.ClickSoundPath, QString());
    EXPECT_EQ(s.browsing.GoSoundPath, QString());
    EXPECT_EQ(s.profiles.AutoSoundPath, QString());
    EXPECT_EQ(s.profiles.SlideSoundPath, QString());
    EXPECT_EQ(s.profiles.PopupStopSoundPath, QStringLiteral("/s/stop.wav"));
    a.w().mnusnd(0).Click.raise();
    EXPECT_EQ(s.profiles.SoundsOff, QString());
    EXPECT_EQ(s.browsing.ClickSoundPath, QStringLiteral("/s/click.wav"));
    EXPECT_EQ(s.browsing.GoSoundPath, QStringLiteral("/s/go.wav"));
    EXPECT_EQ(s.profiles.AutoSoundPath, QStringLiteral("/s/auto.wav"));
    EXPECT_EQ(s.profiles.SlideSoundPath, QStringLiteral("/s/slide.wav"));
}

// The file's presence is the setting: checking an item writes one line and unchecking it deletes
// the file. Each case clicks twice, so it leaves its item unchecked for what follows.
TEST(MiscOptions, MarkerFilesFollowTheirChecks)
{
    AnnaRunning a;
    struct Case {
        int index;
        const char* word;
        const char* line;
    };
    for (const Case c : {Case{1, "ZoomAll", "zoomall"}, Case{2, "DetectAutoResize", "detect"},
                         Case{4, "FavBold", "detect"}}) {
        SCOPED_TRACE(c.word);
        a.w().mnusnd(c.index).Click.raise();
        EXPECT_EQ(linesOf(a.file(c.word)), QStringList{QString::fromLatin1(c.line)});
        a.w().mnusnd(c.index).Click.raise();
        EXPECT_FALSE(vb::FileExists(a.file(c.word)));
    }
    // The loop left item 2 unchecked, so this click checks it. That sets PopupResizeDetectOff to
    // "x" and also empties a resizesw that was already set.
    a.w().resizesw = QStringLiteral("x");
    a.w().mnusnd(2).Click.raise();
    EXPECT_EQ(a.session->profiles.PopupResizeDetectOff, QStringLiteral("x"));
    EXPECT_EQ(a.w().resizesw, QString());
}

// The groups and programs pages build their trees from the files, so switching bold folder
// names while one of them is shown draws that page again in the new look.
TEST(MiscOptions, BoldFolderNamesRedrawTheShownGroupsPage)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    forms::TabStrip& strip = w.TabStrip1(1);
    // Page 8 has to exist before it can be selected, so tabs are added until the strip has eight.
    while (strip.Tabs().Count() < 8)
        strip.Tabs().Add(0, QString(), QStringLiteral("Page"));
    for (int page : {3, 8}) {
        SCOPED_TRACE(page);
        strip.Tabs(page).setSelected(true);
        // Builds the tree for the page just selected, so that its root node exists and its
        // boldness can be read before the click.
        tavrin::RedrawFavoritesAreaPage(w);
        const QString root = page == 3 ? QStringLiteral("Groups") : QStringLiteral("Programs");
        ASSERT_TRUE(w.TreeView1(1).Nodes().Exists(root));
        // Kept as a plain bool, and the node is looked up by key again after each click, because a
        // redraw rebuilds the tree and a node held from before could be gone.
        const bool before = w.TreeView1(1).Nodes(root).Bold();
        w.mnusnd(4).Click.raise();
        ASSERT_TRUE(w.TreeView1(1).Nodes().Exists(root));
        EXPECT_NE(w.TreeView1(1).Nodes(root).Bold(), before);
        w.mnusnd(4).Click.raise();
        EXPECT_EQ(w.TreeView1(1).Nodes(root).Bold(), before);
    }
}

// Each click moves the style on by one and saves it to Favic: 1, 2, 3, 4, 5, then 1 again. Style 1
// is the unchecked state, so the item is checked for 2 to 5 and loses its mark when the cycle
// closes.
TEST(MiscOptions, FolderIconCyclesOneToFiveAndBackUnchecked)
{
    AnnaRunning a;
    tavrin::TavrinSession& s = *a.session;
    ASSERT_EQ(s.profiles.FolderIconStyle, QStringLiteral("1"));
    for (const char* want : {"2", "3", "4", "5"}) {
        a.w().mnusnd(3).Click.raise();
        EXPECT_EQ(s.profiles.FolderIconStyle, QString::fromLatin1(want));
        EXPECT_TRUE(a.w().mnusnd(3).Checked());
        EXPECT_EQ(linesOf(a.file("Favic")), QStringList{QString::fromLatin1(want)});
    }
    a.w().mnusnd(3).Click.raise();
    EXPECT_EQ(s.profiles.FolderIconStyle, QStringLiteral("1"));
    EXPECT_FALSE(a.w().mnusnd(3).Checked());
    // A style outside 1..5 stays as it is.
    s.profiles.FolderIconStyle = QStringLiteral("9");
    a.w().mnusnd(3).Click.raise();
    EXPECT_EQ(s.profiles.FolderIconStyle, QStringLiteral("9"));
}

// Follows three targets through the same menu item: the .com address loads in the current tab and
// starts no program, the mailto address is handed to the desktop as an Open call, and "!" does
// neither, so the count of calls stays at 1.
TEST(Email, TargetWithDotComOpensInTheTabOthersGoToTheDesktop)
{
    AnnaRunning a;
    a.session->profiles.EmailTarget = QStringLiteral("http://mail.example.com/");
    a.w().mnuemail->Click.raise();
    a.clock->advance(500);
    EXPECT_EQ(a.w().TabBrowser(a.w().websw)->LocationURL(),
              QStringLiteral("http://mail.example.com/"));
    EXPECT_TRUE(a.processes.calls().empty());

    a.session->profiles.EmailTarget = QStringLiteral("mailto:anna@example.org");
    a.w().mnuemail->Click.raise();
    // Stops the test here if nothing was launched, since the next lines index the first call.
    ASSERT_EQ(a.processes.calls().size(), 1u);
    EXPECT_EQ(a.processes.calls()[0].kind, shell::ProcessRecorder::Kind::Open);
    EXPECT_EQ(a.processes.calls()[0].program, QStringLiteral("mailto:anna@example.org"));

    a.session->profiles.EmailTarget = QStringLiteral("!");
    a.w().mnuemail->Click.raise();
    EXPECT_EQ(a.processes.calls().size(), 1u);
}

} // namespace

#include "main/desktop/internet_options.h"
#include "platform/browser/web_runtime.h"

namespace {

// Runs the options window three ways: accepted, cancelled, and followed by a restart. The engine's
// options are compared as one value, so a change to an option nobody touched would show up as
// well.
TEST(InternetOptions, TheWindowKeepsTheEngineSettingsAndTheNextStartAppliesThem)
{
    AnnaRunning a;
    EXPECT_EQ(browser::engineOptions(a.d), browser::EngineOptions{});
    // Queued before the menu click because the click opens the window modally, and the script is
    // what works its controls and closes it. The cast relies on this click opening
    // frmInternetOptions and no other form.
    forms::pushModalScript([](forms::Form& f) {
        auto& o = static_cast<tavrin::frmInternetOptions&>(f);
        EXPECT_EQ(o.Check1(0).Value(), forms::vbChecked);
        o.Check1(0).setValue(forms::vbUnchecked);
        o.Check1(2).setValue(forms::vbUnchecked);
        o.Command1->Click.raise();
    });
    a.w().mnuiopt(0).Click.raise();
    browser::EngineOptions want;
    // Boxes 0 and 2 were cleared above, and they correspond to scripts and cookies; the other
    // options keep their defaults.
    want.scripts = false;
    want.cookies = false;
    EXPECT_EQ(browser::engineOptions(a.d), want);

    // Cancel changes nothing.
    forms::pushModalScript([](forms::Form& f) {
        auto& o = static_cast<tavrin::frmInternetOptions&>(f);
        EXPECT_EQ(o.Check1(0).Value(), forms::vbUnchecked);
        // Clears a box that was not touched before, so that Cancel has a real change to discard.
        o.Check1(1).setValue(forms::vbUnchecked);
        o.Command2->Click.raise();
    });
    a.w().mnuiopt(0).Click.raise();
    EXPECT_EQ(browser::engineOptions(a.d), want);

    // Through a close and a start: the saved choices are applied again.
    forms::Unload(a.w());
    a.finishClosing();
    // Puts the engine back to its defaults between the two sessions. Without this the comparison
    // after the start would pass on values left over from before, even if nothing had been saved
    // or applied.
    browser::setEngineOptions(a.d, {});
    a.newSession();
    a.startAndHandOver();
    EXPECT_EQ(browser::engineOptions(a.d), want);
    browser::setEngineOptions(a.d, {});
}

} // namespace

#include "main/desktop/options.h"
#include "platform/forms/screen.h"

namespace {

// Pointer 99 goes with the custom icon, 11 is the busy pointer and 0 is what remains once the
// alternate pointer is off. Each change has to reach the window, its trees and the screen object,
// so the values are read from more than one of them.
TEST(Pointers, AlternatePointerTakesTheProfilesButtonIconAndBusyAndRestoreFollowIt)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    w.Command3->setMouseIcon(icon);
    // A value within 1 to 6 lets the click take over an icon; with 3, the window ends up with the
    // one just given to Command3.
    w.iconcolr = QStringLiteral("3");
    w.mnufarw->Click.raise();
    EXPECT_TRUE(w.mnufarw->Checked());
    EXPECT_EQ(w.MouseIcon(), icon);
    EXPECT_EQ(w.MousePointer(), 99);
    EXPECT_EQ(w.TreeView1(0).MousePointer(), 99);
    EXPECT_EQ(forms::Screen().MousePointer(), 99);
    tavrin::SetBusyPointer(w);
    EXPECT_EQ(forms::Screen().MousePointer(), 11);
    EXPECT_EQ(w.TreeView1(1).MousePointer(), 11);
    // Restoring returns to 99 and not to 0, because the alternate pointer is still checked while
    // the busy one is shown.
    tavrin::RestoreMousePointer(w);
    EXPECT_EQ(forms::Screen().MousePointer(), 99);
    w.mnufarw->Click.raise();
    EXPECT_EQ(w.MousePointer(), 0);
    EXPECT_EQ(forms::Screen().MousePointer(), 0);
    // A colour outside 1..6 leaves the icon as it is.
    w.iconcolr = QStringLiteral("9");
    tavrin::SetAlternatePointerIcon(w);
    EXPECT_EQ(w.MouseIcon(), icon);
}

} // namespace

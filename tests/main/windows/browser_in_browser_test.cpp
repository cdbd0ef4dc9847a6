/*
 * Saves popup windows under a name and opens them again from the saved file, checking both the
 * file's lines and the window that results. Each Bib test starts with a main window and one popup
 * from SetUp. Dialog answers are queued before BrowserInBrowser is called, in the order it asks.
 * To reopen a window, a test sets shft, byp and favneww on the main window, calls
 * OpenNewBrowserWindow, clears shft and byp again, and advances the harness clock so that the
 * delayed set-up is done before the checks.
 */
#include <QDir>

#include "main/windows/bib_name.h"
#include "main/windows/popup_window_vars.h"
#include "main/windows/window_chrome.h"
#include "platform/forms/screen.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

// The same prompt comes back after a refused name or a declined replacement, so a test queues it
// once for each round.
const QString kPrompt = QStringLiteral("Enter a Name for this BrowserInBrowser.");

TEST(BibName, OnlyPlainNamesAreUsable)
{
    // A name made only of blanks counts as no name. A dot is refused only as "..", so "a.b"
    // passes, while slashes, wildcards and control characters fail wherever they stand.
    const std::pair<const char*, bool> cases[] = {
        {"weather", true},  {"My page 2", true}, {"", false},          {"   ", false},
        {"../evil", false}, {"a/b", false},      {"a\\b", false},      {"x:y", false},
        {"what?", false},   {"a*b", false},      {"a<b>", false},      {"pipe|", false},
        {"quote\"", false}, {"..", false},       {"tab\there", false}, {"a.b", true},
    };
    for (const auto& [name, usable] : cases)
        EXPECT_EQ(tavrin::IsUsableBibName(QString::fromLatin1(name)), usable) << name;
    EXPECT_FALSE(tavrin::IsUsableBibName(QStringLiteral("line\nbreak")));
}

struct Bib : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* popup = nullptr;
    void SetUp() override
    {
        // Item 5 chooses the popup browser; without it the request below would open a full window.
        h.main().mnus2(5).setChecked(true);
        h.openFrom(h.main());
        // The count comes first, so that last() is known to be the popup and not the main window.
        ASSERT_EQ(h.windows().size(), 2u);
        popup = &h.last();
    }
    // Takes the path from the program's own function, so the tests read and write the very file
    // that a save or a reopening uses.
    QString file(const QString& name) { return tavrin::BrowserInBrowserFile(h.data(), name); }
};

TEST_F(Bib, SavedWindowComesBackWithItsSixteenLines)
{
    tavrin::frmBrowse& p = *popup;
    p.Combo1->setText(QStringLiteral("http://pop.test/"));
    p.t5hide.clear();
    p.toffsw.clear();
    p.scrlsw = QStringLiteral("no");
    p.tabzoom(1) = QStringLiteral("100%");
    p.popwin.clear();
    p.refint(1) = QStringLiteral("30s");
    p.Move(1500, 1200, 6000, 4500);
    h.dialogs.expectInputBox(kPrompt, QStringLiteral("weather"))
        .expectMsgBox(QStringLiteral("Name entered in 'BIB' folder"), dialogs::vbOK);
    p.BrowserInBrowser();
    const QStringList lines = vb::readLines(file(QStringLiteral("weather"))).value();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], "http://pop.test/");
    EXPECT_EQ(lines[6], "no");
    EXPECT_EQ(lines[7], "30s");
    // The blanks around the number are part of the saved form.
    EXPECT_EQ(lines[8], " 1200 ");
    EXPECT_EQ(lines[9], " 1500 ");
    EXPECT_EQ(lines[10], " 4500 ");
    EXPECT_EQ(lines[11], " 6000 ");
    EXPECT_EQ(lines[14], "100%");
    EXPECT_EQ(lines[15], "");
    // A successful save leaves this mark on the main window; the failed save further down leaves
    // byp empty.
    EXPECT_EQ(h.main().byp, "loadfav");

    // Opened again as a BrowserInBrowser popup.
    tavrin::frmBrowse& m = h.main();
    // The request travels in fields, not arguments: shft says what kind of opening it is and byp
    // names the file. Both are cleared after the call so that they cannot steer a later one.
    m.shft = QStringLiteral("bib");
    m.byp = QStringLiteral("BIBweather.txt");
    m.favneww = lines[0];
    m.OpenNewBrowserWindow();
    m.shft.clear();
    m.byp.clear();
    h.clock->advance(3000);
    // The main window, the popup that was saved and the reopened one.
    ASSERT_EQ(h.windows().size(), 3u);
    tavrin::frmBrowse& r = h.last();
    EXPECT_EQ(r.bibwin, "x");
    EXPECT_EQ(r.Top(), 1200);
    EXPECT_EQ(r.Left(), 1500);
    EXPECT_EQ(r.Width(), 6000);
    EXPECT_EQ(r.scrlsw, "no");
    // The saved "100%" is shown with a blank between its characters.
    EXPECT_EQ(r.Combo2(2).Text(), "1 0 0 %");
    EXPECT_EQ(popupVars(r).fitwidthsw, "x");
    EXPECT_TRUE(r.oldway.isEmpty()); // both stages ran
    EXPECT_GT(r.refnext(1), 0);      // AutoRefresh at the saved interval, without a question
    EXPECT_TRUE(r.byp.isEmpty());
    EXPECT_TRUE(r.Visible());
}

TEST_F(Bib, AWindowSavedOffScreenComesBackInside)
{
    const forms::ScreenObject& s = forms::Screen();
    // Written by hand in the saved order. The top is 1000 above the screen's lower edge with a
    // height of 3000, so the window would reach 2000 below it; with a width of 4000 it would also
    // reach 3000 past the right edge.
    vb::writeLines(file(QStringLiteral("far")),
                   {QStringLiteral("http://pop.test/"), QString(), QStringLiteral("True"),
                    QString(), QStringLiteral(" 0 "), QStringLiteral(" 0 "), QString(), QString(),
                    vb::PrintNumber(s.Height() - 1000), vb::PrintNumber(s.Width() - 1000),
                    QStringLiteral(" 3000 "), QStringLiteral(" 4000 "), QStringLiteral("True"),
                    QStringLiteral("False"), QString(), QStringLiteral("x")});
    tavrin::frmBrowse& m = h.main();
    m.shft = QStringLiteral("bib");
    m.byp = QStringLiteral("BIBfar.txt");
    m.favneww = QStringLiteral("http://pop.test/");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    m.byp.clear();
    h.clock->advance(3000);
    tavrin::frmBrowse& r = h.last();
    // The window keeps its size and is moved until its lower edge is 700 above the screen's, and
    // its right edge 450 inside.
    EXPECT_EQ(r.Top(), s.Height() - 3000 - 700);
    EXPECT_EQ(r.Left(), s.Width() - 4000 - 450);
}

TEST_F(Bib, ABadNameIsRefusedAndAnExistingFileIsOnlyReplacedWhenTheUserSaysSo)
{
    tavrin::frmBrowse& p = *popup;
    // One line long, so its length tells it from a fresh save, which has sixteen.
    vb::writeLines(file(QStringLiteral("kept")), {QStringLiteral("old")});
    // One call goes through three rounds: a refused name, a declined replacement, and the cancel
    // that ends it.
    h.dialogs.expectInputBox(kPrompt, QStringLiteral("../evil"))
        .expectMsgBox(QStringLiteral("cannot hold"), dialogs::vbOK)
        .expectInputBox(kPrompt, QStringLiteral("kept"))
        .expectMsgBox(QStringLiteral("Do you want to replace it?"), dialogs::vbNo)
        .expectInputBoxCancel(kPrompt);
    p.BrowserInBrowser();
    // Both places are checked where the name could lead if it were joined to the folder unchecked,
    // with and without the "BIB" prefix.
    EXPECT_FALSE(vb::FileExists(h.data() + QStringLiteral("/BIB../evil.txt")));
    EXPECT_FALSE(vb::FileExists(h.data() + QStringLiteral("/evil.txt")));
    EXPECT_EQ(vb::readLines(file(QStringLiteral("kept"))).value(), QStringList{"old"});

    h.dialogs.expectInputBox(kPrompt, QStringLiteral("kept"))
        .expectMsgBox(QStringLiteral("Do you want to replace it?"), dialogs::vbYes)
        .expectMsgBox(QStringLiteral("Name entered in 'BIB' folder"), dialogs::vbOK);
    p.BrowserInBrowser();
    EXPECT_EQ(vb::readLines(file(QStringLiteral("kept"))).value().size(), 16);
}

// A save that cannot write its file says so, and reports no entry in the favorites.
TEST_F(Bib, ASaveThatCannotWriteSaysSoAndEntersNothing)
{
    tavrin::frmBrowse& p = *popup;
    // A folder where the file would go: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("blocked"))));
    // popwin is filled and byp emptied beforehand, so that a change to either one must come from
    // this save.
    p.popwin = QStringLiteral("x");
    h.main().byp.clear();
    // Only one input box is queued: a failed write ends the call and does not ask for another
    // name.
    h.dialogs.expectInputBox(kPrompt, QStringLiteral("blocked"))
        .expectMsgBox(QStringLiteral("could not be saved - nothing was entered"), dialogs::vbOK);
    p.BrowserInBrowser();
    EXPECT_EQ(p.popwin, "x");
    EXPECT_TRUE(h.main().byp.isEmpty());
}

// A file that cannot be read leaves the window as the popup set-up made it: shown, and not
// switched to always on top as a file without its fourteenth line would be.
TEST_F(Bib, AFileThatCannotBeReadLeavesThePopupAsItWasAndShowsIt)
{
    tavrin::frmBrowse& m = h.main();
    m.shft = QStringLiteral("bib");
    // No test step writes this file, so the reopening finds nothing to read.
    m.byp = QStringLiteral("BIBgone.txt");
    m.favneww = QStringLiteral("http://pop.test/");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    m.byp.clear();
    h.clock->advance(3000);
    tavrin::frmBrowse& r = h.last();
    // Rules out that last() is still the main window, which would pass the checks below without
    // any popup.
    ASSERT_NE(&r, &m);
    EXPECT_TRUE(r.Visible());
    EXPECT_FALSE(r.mnuatop(17).Checked());
    EXPECT_TRUE(r.oldway.isEmpty()); // both stages ran
}

} // namespace

namespace {

TEST_F(Bib, AWindowSavedWithEveryBarOffComesBackWithAllBarsOffAndShiftBackRestoresThem)
{
    vb::writeLines(file(QStringLiteral("bare")),
                   {QStringLiteral("http://pop.test/"), QStringLiteral("x"),
                    QStringLiteral("False"), QStringLiteral("x"), QStringLiteral(" 0 "),
                    QStringLiteral(" 0 "), QStringLiteral("no"), QString(),
                    QStringLiteral(" 1000 "), QStringLiteral(" 1000 "), QStringLiteral(" 4000 "),
                    QStringLiteral(" 5000 "), QStringLiteral("True"), QStringLiteral("False"),
                    QString(), QStringLiteral("x")});
    tavrin::frmBrowse& m = h.main();
    m.shft = QStringLiteral("bib");
    m.byp = QStringLiteral("BIBbare.txt");
    m.favneww = QStringLiteral("http://pop.test/");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    m.byp.clear();
    h.clock->advance(3000);
    tavrin::frmBrowse& r = h.last();
    EXPECT_EQ(tavrin::chromeOf(r).alloff, "x");
    // With shft set, the back command brings the bars back.
    r.shft = QStringLiteral("x");
    r.PopupToolbarCommand(QStringLiteral("back"), 0);
    EXPECT_TRUE(tavrin::chromeOf(r).alloff.isEmpty());
    EXPECT_TRUE(r.t5hide.isEmpty());
    EXPECT_EQ(r.stbr, "x");
    // The file said "no", so bringing the bars back turns this on and does not return to the saved
    // value.
    EXPECT_EQ(r.scrlsw, "yes");
}

} // namespace

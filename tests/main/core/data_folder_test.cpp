/*
 * Checks which folder the program keeps its data in and what a first start puts there.
 * ApplyDataFolderRule picks the per-user folder or the program folder and copies the second into
 * the first when the profile list is there. The DataFolder tests exercise that choice and the file
 * modes, while the FirstLoad tests make the per-user folder beforehand and run a whole start in
 * it. The answer is kept for the session, so a test that wants it worked out again calls
 * newSession() first.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "main/core/data_folder.h"
#include "platform/forms/screen.h"
#include "tests/main/core/tavrin_fixture.h"
#include "tests/support/file_modes.h"

using tavrin_test::TavrinHarness;

namespace {

TEST(DataFolder, ExistingPerUserFolderIsUsedAsItIs)
{
    TavrinHarness h;
    vb::MkPath(h.perUserFolder());
    // This list would set off a copy if the per-user folder were missing, so its absence from that
    // folder below shows that nothing was copied.
    h.writeProgramFile(QStringLiteral("BrowseProfiles.txt"), {QStringLiteral("N")});
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.perUserFolder());
    EXPECT_FALSE(vb::FileExists(h.perUserFolder() + QStringLiteral("/BrowseProfiles.txt")));
}

TEST(DataFolder, FirstStartCopiesTheProgramFolderWhenItHoldsTheProfileList)
{
    TavrinHarness h;
    h.writeProgramFile(QStringLiteral("BrowseProfiles.txt"), {QStringLiteral("Anna^x")});
    vb::MkPath(h.programFolder + QStringLiteral("/sounds"));
    // A file in a subfolder shows that the copy takes the whole tree and not just the top level.
    h.writeProgramFile(QStringLiteral("sounds/START.WAV"), {QStringLiteral("RIFF")});
    // The programs that share the folder stay where they are.
    h.writeProgramFile(QStringLiteral("lindhop"), {QStringLiteral("#!/bin/sh")});
    QFile(h.programFolder + QStringLiteral("/lindhop"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.perUserFolder());
    EXPECT_FALSE(vb::FileExists(h.perUserFolder() + QStringLiteral("/lindhop")));
    EXPECT_TRUE(vb::FileExists(h.perUserFolder() + QStringLiteral("/BrowseProfiles.txt")));
    EXPECT_TRUE(vb::FileExists(h.perUserFolder() + QStringLiteral("/sounds/START.WAV")));
    EXPECT_TRUE(h.dialogs.prompts().isEmpty());

    // A second start finds the folder and copies nothing.
    h.writeProgramFile(QStringLiteral("later.txt"), {QStringLiteral("x")});
    // Without a new session the answer already settled would come back without a look at the disk,
    // and the check for later.txt would prove nothing.
    h.newSession();
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.perUserFolder());
    EXPECT_FALSE(vb::FileExists(h.perUserFolder() + QStringLiteral("/later.txt")));
}

TEST(DataFolder, WithoutTheProfileListTheProgramFolderIsTheDataFolder)
{
    TavrinHarness h;
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.programFolder);
    // Choosing the program folder must not create the per-user one, because the next start would
    // find it and use it.
    EXPECT_FALSE(vb::FolderExists(h.perUserFolder()));
}

TEST(DataFolder, SettledOncePerProcess)
{
    TavrinHarness h;
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.programFolder);
    // Something of the process (the browsers' storage, say) makes the per-user folder later.
    vb::MkPath(h.perUserFolder());
    // The folder now exists, but switching to it in the middle of a run would split the data
    // between two places. Only the new session below picks it up.
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.programFolder);
    h.newSession();
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.perUserFolder());
}

TEST(DataFolder, AFailedCopyFallsBackToTheProgramFolderAndTellsOnce)
{
    TavrinHarness h;
    h.writeProgramFile(QStringLiteral("BrowseProfiles.txt"), {QStringLiteral("Anna^x")});
    // The per-user folder cannot be made: its parent is a file.
    const QString blocker = h.env.path(QStringLiteral("blocked"));
    vb::writeText(blocker, QStringLiteral("not a folder"));
    // The per-user folder is looked for under APPDATA, so with a plain file there no folder can be
    // made below it.
    h.env.set("APPDATA", blocker);
    h.dialogs.expectMsgBox(QStringLiteral("could not copy"), dialogs::vbOK);
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.programFolder);
    EXPECT_EQ(h.dialogs.prompts().size(), 1);
    // The main window's load applies the rule again: no second message.
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), h.programFolder);
    EXPECT_EQ(h.dialogs.prompts().size(), 1);
    EXPECT_FALSE(vb::FolderExists(blocker + QStringLiteral("/Tavrin.copying")));
}

TEST(DataFolder, SiteIconFolderHasNoDoubledSeparatorAtTheRoot)
{
    EXPECT_EQ(tavrin::SiteIconFolderFor(QStringLiteral("/home/a/Tavrin")),
              QStringLiteral("/home/a/Tavrin/WebSiteIcons/"));
    // The root already ends in a separator, so adding another would give "//WebSiteIcons/".
    EXPECT_EQ(tavrin::SiteIconFolderFor(QStringLiteral("/")), QStringLiteral("/WebSiteIcons/"));
}

TEST(FirstLoad, MakesTheFirstLoadFilesOfAFullWindow)
{
    TavrinHarness h;
    // With the folder in place the start uses it as it is, so the files checked below come from
    // the start and not from a copy.
    vb::MkPath(h.perUserFolder());
    const QString d = h.perUserFolder();
    vb::writeLines(d + QStringLiteral("/Qvaddr.txt"), {QStringLiteral("www.a.test")});
    h.startAndHandOver();
    ASSERT_TRUE(h.main().isLoaded());
    EXPECT_TRUE(vb::FolderExists(d + QStringLiteral("/WebSiteIcons")));
    EXPECT_EQ(h.session->core.SiteIconFolder, d + QStringLiteral("/WebSiteIcons/"));
    ASSERT_TRUE(vb::FileExists(d + QStringLiteral("/BrowseHist.txt")));
    // The history starts empty and hidden, so both its length and its hidden bit are checked.
    EXPECT_EQ(vb::FileLen(d + QStringLiteral("/BrowseHist.txt")), 0);
    EXPECT_TRUE(*vb::GetAttr(d + QStringLiteral("/BrowseHist.txt")) & vb::vbHidden);
    EXPECT_TRUE(vb::FileExists(d + QStringLiteral("/StopPop.txt")));
    const auto combo = vb::readLines(d + QStringLiteral("/comboaddr.txt"));
    ASSERT_TRUE(combo);
    // The typed addresses of Qvaddr.txt become the first content of the drop-down file.
    EXPECT_EQ(*combo, QStringList{QStringLiteral("www.a.test")});
    // The start page and the block page are written; every home page is the start page.
    EXPECT_TRUE(vb::FileExists(d + QStringLiteral("/Browsehtm.htm")));
    EXPECT_TRUE(vb::FileExists(d + QStringLiteral("/webblock.htm")));
    for (const QString& home : h.session->browsing.HomePages)
        EXPECT_EQ(home, d + QStringLiteral("/Browsehtm.htm"));
}

TEST(FirstLoad, ExistingHistoryAndAddressFilesAreKept)
{
    TavrinHarness h;
    vb::MkPath(h.perUserFolder());
    const QString d = h.perUserFolder();
    vb::writeLines(d + QStringLiteral("/BrowseHist.txt"), {QStringLiteral("old line")});
    vb::writeLines(d + QStringLiteral("/comboaddr.txt"), {QStringLiteral("kept")});
    // The typed address differs from the one in comboaddr.txt, so the check at the end would
    // notice if the start built that file anew.
    vb::writeLines(d + QStringLiteral("/Qvaddr.txt"), {QStringLiteral("other")});
    h.startAndHandOver();
    EXPECT_EQ(*vb::readLines(d + QStringLiteral("/BrowseHist.txt")),
              QStringList{QStringLiteral("old line")});
    EXPECT_EQ(*vb::readLines(d + QStringLiteral("/comboaddr.txt")),
              QStringList{QStringLiteral("kept")});
}

TEST(FirstLoad, MissingTypedAddressFileLeavesNoDropDownFile)
{
    TavrinHarness h;
    vb::MkPath(h.perUserFolder());
    h.startAndHandOver();
    // With no typed addresses to take over, no file is made, not even an empty one.
    EXPECT_FALSE(vb::FileExists(h.perUserFolder() + QStringLiteral("/comboaddr.txt")));
}

TEST(FirstLoad, CommandLineOpensInTabOneWithoutQuotes)
{
    TavrinHarness h;
    vb::MkPath(h.perUserFolder());
    // The space in the name is what makes quotes matter: the path has to reach the browser whole
    // and without them.
    const QString page = h.env.path(QStringLiteral("my page.htm"));
    vb::writeLines(page, {QStringLiteral("<html><title>Mine</title><body>x</body></html>")});
    // Has to be in place before the start, which reads the command line.
    shell::ScopedCommandLine cmd{{page}};
    h.startAndHandOver();
    // The page loads on the harness's clock, so its title is there only after time has been moved
    // on.
    h.clock->advance(500);
    EXPECT_EQ(h.main().WebBrowser1->LocationName(), QStringLiteral("Mine"));
    // The command line is used up once its page has been opened.
    EXPECT_EQ(h.session->core.StartCommandLine, QString());
}

TEST(FirstLoad, TheMainWindowIsShownWithTheTabBrowsersParkedOffScreen)
{
    TavrinHarness h;
    vb::MkPath(h.perUserFolder());
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(h.session->core.OpenWindowCount, 1);
    EXPECT_EQ(h.session->core.StartupState, QString());
    EXPECT_TRUE(w.KeyPreview());
    const double offScreen = forms::Screen().Width() + 5000;
    // Tab 1 has WebBrowser1 and the further tabs use WebBrowser9 from index 2. Browsers that have
    // not been made are skipped, and those that have must start at or beyond the right edge of the
    // screen.
    for (int n = 2; n <= 20; ++n) {
        if (auto* b = w.WebBrowser9.find(n)) {
            EXPECT_GE(b->Left(), forms::Screen().Width()) << n;
        }
    }
    EXPECT_LT(w.WebBrowser1->Left(), offScreen);
    // The page area lies below the address bar.
    EXPECT_GT(w.WebBrowser1->Top(), w.Combo1->Top() + w.Combo1->Height() - 1);
}

// What Tavrin keeps is the user's alone: after a first start and close (the program folder
// copied, the start's own files written, the size saved at exit) every folder is 700 and every
// file 600, with the umask most users have.
TEST(DataFolder, FirstStartAndCloseLeaveEveryFilePrivate)
{
    // This umask gives new files 644 and new folders 755, so they end up private only if the
    // program sets the modes itself. It comes before the harness so that the harness's own files
    // are made under it too.
    test_support::ScopedUmask usual(022);
    TavrinHarness h;
    h.writeProgramFile(QStringLiteral("BrowseProfiles.txt"), {QStringLiteral("N")});
    vb::MkPath(h.programFolder + QStringLiteral("/pictures"));
    h.writeProgramFile(QStringLiteral("pictures/home.gif"), {QStringLiteral("GIF89a")});
    for (const char* name : {"BrowseProfiles.txt", "pictures/home.gif"})
        QFile::setPermissions(h.programFolder + QLatin1Char('/') + QLatin1String(name),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The start copies the two files just set to 644, and the copies must not keep that mode.
    h.startAndHandOver();
    ASSERT_EQ(h.data(), h.perUserFolder());
    EXPECT_TRUE(vb::FileExists(h.data() + QStringLiteral("/BrowseHist.txt")));
    // The window starts maximised (no profile); restored, it has a size to write at close.
    h.main().setWindowState(forms::vbNormal);
    forms::Unload(h.main());
    // The size is written while the window closes, which takes these ticks.
    h.ticks(27);
    EXPECT_TRUE(vb::FileExists(h.data() + QStringLiteral("/QvSize.txt")));
    // Lists what others could still reach in the folder, so an empty list means that every entry
    // passed and a failure names the ones that did not.
    EXPECT_EQ(test_support::notPrivate(h.perUserFolder()), QStringList());
}

// Files that earlier versions left readable by all are repaired at the next start.
TEST(DataFolder, StartRepairsTheModesOfExistingFiles)
{
    test_support::ScopedUmask usual(022);
    TavrinHarness h;
    const QString d = h.perUserFolder();
    ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("/WebSiteIcons")));
    for (const char* name : {"BrowseHist.txt", "Qvaddr.txt", "WebSiteIcons/a.ico"})
        vb::writeText(d + QLatin1Char('/') + QLatin1String(name), QStringLiteral("x"));
    // Read and write for the owner and read for the rest, which is 644. Adding the three execute
    // bits below makes the folder 755.
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char* name : {"BrowseHist.txt", "Qvaddr.txt", "WebSiteIcons/a.ico"})
        QFile::setPermissions(d + QLatin1Char('/') + QLatin1String(name), readable);
    QFile::setPermissions(d, readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                 QFileDevice::ExeOther);
    // Makes sure the files really are readable by others first; otherwise the last check would
    // pass without any repair.
    ASSERT_NE(test_support::notPrivate(d), QStringList());
    // The rule alone does the repair, with no window loaded, and it has to reach the icon in the
    // subfolder too.
    EXPECT_EQ(tavrin::ApplyDataFolderRule(h.session->core), d);
    EXPECT_EQ(test_support::notPrivate(d), QStringList());
}

} // namespace

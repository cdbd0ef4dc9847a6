/*
 * Tests the import of favorites from shortcut folders and bookmark pages, from parsing one text up
 * to the commands that a person runs. The parsers get literal text; the folder tests build trees
 * of .url files under a temporary folder and compare the lines that ImportLinesFrom gives. A
 * folder gives "Folder>path", an entry gives "title^address", with "^Fold>path" added when it sits
 * in a folder. The later tests run the commands on a started profile, with the answers to the
 * dialogs queued before the command that asks for them.
 */
#include <gtest/gtest.h>

#include "controls/misc/registry.h"
#include "main/favorites/bookmarks_html.h"
#include "main/favorites/favorites_find.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/import_commands.h"
#include "main/profiles/frm_browse1.h"
#include "platform/forms/screen.h"
#include "tests/main/favorites/favorites_fixture.h"
#include "tests/support/qstring_print.h"

namespace {

using tavrin_test::FavoritesHarness;
using namespace tavrin::favorites;

// Makes the folders above the file first, so a test can name a deep path without building the tree
// itself.
void shortcut(const QString& path, const QStringList& lines)
{
    vb::MkPath(QFileInfo(path).absolutePath());
    vb::writeLines(path, lines);
}

// The section line is needed: a URL key under [InternetShortcut] gives the address, while the same
// key under [Other] gives none.
void url(const QString& path, const QString& address)
{
    shortcut(path, {"[InternetShortcut]", "URL=" + address});
}

TEST(ShortcutFiles, TheSectionsUrlKeyGivesTheAddress)
{
    EXPECT_EQ(UrlFromShortcutText("[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n"
                                  "[InternetShortcut]\r\nIDList=\r\nURL=http://a.test/x\r\n"),
              "http://a.test/x");
    // BASEURL stands first and also ends in "URL=", yet the address from the [InternetShortcut]
    // section wins.
    EXPECT_EQ(UrlFromShortcutText("[DEFAULT]\r\nBASEURL=http://b.test/\r\n[InternetShortcut]\r\n"
                                  "URL=http://c.test/\r\n"),
              "http://c.test/");
    // With no [InternetShortcut] section, the BASEURL of [DEFAULT] serves as the address.
    EXPECT_EQ(UrlFromShortcutText("[DEFAULT]\r\nBASEURL=http://b.test/\r\n"), "http://b.test/");
    // No address is an empty optional, not an empty string, so the caller can tell the two apart.
    EXPECT_FALSE(UrlFromShortcutText("[Other]\r\nURL=http://x/\r\njunk").has_value());
}

TEST(BookmarksHtml, NestedFoldersEntitiesAndCarets)
{
    // The page writes its attribute values in three ways: in double quotes, in single quotes and
    // bare. Of the five links the last has no HREF and gives no bookmark, hence four results.
    const QString html = R"(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file. -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><A HREF="http://top.test/" ADD_DATE="1">Top &amp; more</A>
    <DT><H3 ADD_DATE="2">News</H3>
    <DL><p>
        <DT><A HREF='http://n.test/?a=1&amp;b=2'>Daily ^^calc^^</A>
        <DD>A description
        <DT><H3>Local</H3>
        <DL><p>
            <DT><A HREF=http://local.test/>Local one</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="http://after.test/">After</A>
    <DT><A>No address</A>
</DL><p>
)";
    const QList<Bookmark> b = ParseBookmarksHtml(html);
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0].title, "Top & more");
    EXPECT_TRUE(b[0].folders.isEmpty());
    EXPECT_EQ(b[1].address, "http://n.test/?a=1&b=2");
    EXPECT_EQ(b[1].folders, QStringList{"News"});
    EXPECT_EQ(b[2].folders, (QStringList{"News", "Local"}));
    EXPECT_EQ(b[3].title, "After");
    // "After" follows the close of News, so its path must be empty again; a parser that did not
    // step out of a folder at its end would report News here.
    EXPECT_TRUE(b[3].folders.isEmpty());

    test_support::TempEnv env;
    const QString file = env.path("bookmarks.html");
    vb::writeText(file, html);
    int count = 0;
    const QStringList lines = ImportLinesFrom(file, QString(), &count);
    // The count is of entries; the two folder lines are not in it.
    EXPECT_EQ(count, 4);
    // Folder lines come first, outer before inner, then the entries in page order. A caret
    // separates the fields of a line, so each caret in a title becomes a space: "Daily ^^calc^^"
    // ends up with three spaces before "calc", one of them its own, and two after it.
    EXPECT_EQ(
        lines,
        (QStringList{"Folder>News", "Folder>News\\Local", "Top & more^http://top.test/",
                     "Daily   calc  ^http://n.test/?a=1&b=2^Fold>News",
                     "Local one^http://local.test/^Fold>News\\Local", "After^http://after.test/"}));
}

TEST(ShortcutFolders, WalkRules)
{
    test_support::TempEnv env;
    const QString fav = env.path("Favorites");
    url(fav + "/News Site.url", "http://news.test/");
    url(fav + "/Links/Daily/d.url", "http://daily.test/"); // Links has no shortcut of its own
    url(fav + "/A/a.url", "http://a.test/");
    url(fav + "/A/B/C/c.url", "http://c.test/"); // A\B has none
    shortcut(fav + "/A/broken.url", {"[InternetShortcut]"});
    int count = 0;
    // The path ends in a slash here and has none in the next call; both forms work.
    const QStringList lines = ImportLinesFrom(fav + "/", QString(), &count);
    EXPECT_EQ(count, 3);
    // Three of the five files come in. broken.url has no address, and d.url stays out because
    // nothing under Links is taken. c.url is taken although A\B holds no shortcut either, and its
    // folder line names the whole path at once, with no line for A\B.
    EXPECT_EQ(lines, (QStringList{"Folder>A", "Folder>A\\B\\C", "News Site^http://news.test/",
                                  "a^http://a.test/^Fold>A", "c^http://c.test/^Fold>A\\B\\C"}));
    // With a receiving folder.
    const QStringList into = ImportLinesFrom(fav, "IE", &count);
    // The receiving folder goes in front of every path, so the top-level entry, which had no
    // folder before, now lies in IE, and IE gets a folder line of its own.
    EXPECT_TRUE(into.contains("News Site^http://news.test/^Fold>IE"));
    EXPECT_TRUE(into.contains("Folder>IE\\A"));
    EXPECT_TRUE(into.contains("a^http://a.test/^Fold>IE\\A"));
    EXPECT_TRUE(into.contains("Folder>IE"));
    // Twice: entries twice, folder lines once.
    const QStringList twice = MergeImportedLines(MergeImportedLines({}, into), into);
    EXPECT_EQ(twice.count("Folder>IE\\A"), 1);
    EXPECT_EQ(twice.count("a^http://a.test/^Fold>IE\\A"), 2);
}

// Shortcut names, bookmark titles, folder names and addresses come from the files: their folder
// markers are broken, so every entry lands in the folder it was found in, and no line becomes a
// folder line of its own.
TEST(ShortcutFolders, NamesFromTheFilesNeverMakeFolderLines)
{
    test_support::TempEnv env;
    const QString fav = env.path("Favorites");
    url(fav + "/News/Fold>Secret.url", "http://s.test/?x=Folder>Injected");
    url(fav + "/Folder>Phantom/p.url", "http://p.test/");
    int count = 0;
    // In a name the marker is broken by a space before the ">", so "Fold>Secret" becomes "Fold
    // >Secret"; in the address the ">" becomes %3E. The whole markers left in these lines are
    // those that the import wrote itself.
    EXPECT_EQ(ImportLinesFrom(fav, QString(), &count),
              (QStringList{"Folder>Folder >Phantom", "Folder>News",
                           "p^http://p.test/^Fold>Folder >Phantom",
                           "Fold >Secret^http://s.test/?x=Folder%3EInjected^Fold>News"}));

    // Here the ">" is written as an entity, so the marker appears only after decoding; breaking it
    // before that step would miss it.
    const QString file = env.path("bookmarks.html");
    vb::writeText(file, "<DL><p><DT><H3>Fold&gt;Deep</H3><DL><p>"
                        "<DT><A HREF=\"http://b.test/\">Folder&gt;Injected</A></DL><p></DL><p>");
    EXPECT_EQ(ImportLinesFrom(file, "IE", &count),
              (QStringList{"Folder>IE\\Fold >Deep",
                           "Folder >Injected^http://b.test/^Fold>IE\\Fold >Deep"}));
}

TEST(ShortcutFolders, ImportIntoAProfileKeepsItsHeader)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    // Taken before the import, because the command changes the profile's file and the header lines
    // in it must come out the same.
    const QStringList header = h.header();
    const QString fav = h.env.path("Favorites");
    url(fav + "/News/n.url", "http://n.test/");
    url(fav + "/top.url", "http://t.test/");
    tavrin::frmBrowse1& setup = h.session->profileSetup();
    forms::Load(setup);
    // The profile is looked up by name, so the test does not depend on its place in the list.
    for (int i = 0; i < setup.List1->ListCount(); ++i)
        if (setup.List1->List(i) == "Anna")
            setup.List1->setListIndex(i);
    setup.Text15->setText(QString());
    // The command asks for the path, then for the receiving folder, and then reports; the answers
    // are queued in that order. The 2 in the report counts the entries and leaves out the folder
    // lines.
    h.dialogs.expectInputBox("Enter Path and Folder", fav);
    h.dialogs.expectInputBox("Enter a Folder name", "IE");
    h.dialogs.expectMsgBox("2 Favorites have been loaded.", dialogs::vbOK);
    tavrin::ImportIEFavoritesIntoProfile(setup);
    // The new folder lines go ahead of the profile's own entry and the new entries go after it,
    // those of the receiving folder before those of its subfolder.
    EXPECT_EQ(h.lines(),
              (QStringList{"Folder>IE", "Folder>IE\\News", "Mine^http://mine.test/",
                           "top^http://t.test/^Fold>IE", "n^http://n.test/^Fold>IE\\News"}));
    EXPECT_EQ(h.header(), header);
    forms::Unload(setup);
}

TEST(ShortcutFolders, ShownInsteadOfTheProfilesList)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    const QString fav = h.env.path("Favorites");
    url(fav + "/Sub/s.url", "http://s.test/");
    url(fav + "/t.url", "http://t.test/");
    // With this value set the command takes the folder from the registry, so no answer for a
    // folder chooser is queued here.
    controls::WriteRegistryValue(
        win::HKEY_CURRENT_USER,
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites", fav);
    tavrin::OpenOtherFavorites(h.main(), 1);
    EXPECT_TRUE(h.has("http://t.test/"));
    // A node's key is the entry's line without its title: the address, then the folder part if
    // there is one.
    EXPECT_TRUE(h.has("http://s.test/^Fold>Sub"));
    EXPECT_FALSE(h.has("http://mine.test/"));
    // The imported lines are kept in a file of their own under the data folder, which is how the
    // profile's file can stay as it was.
    EXPECT_TRUE(vb::FileExists(FavoritesImportFile(h.data())));
    // The profile's own list is untouched.
    EXPECT_EQ(h.lines(), QStringList{"Mine^http://mine.test/"});
}

// Answers every message box after noting the pointers shown over the screen and the window.
class PointerWitness : public dialogs::Provider {
public:
    explicit PointerWitness(forms::Form& w) : w_(w) {}
    // The value -1 stands until a message box comes, so a command that shows none fails the
    // pointer checks.
    int screenPointer = -1, windowPointer = -1;
    // The command is waiting for this answer, so the pointers read here are the ones it set for
    // the time of its work.
    int msgBox(const dialogs::MsgBoxRequest&) override
    {
        screenPointer = forms::Screen().MousePointer();
        windowPointer = w_.MousePointer();
        return dialogs::vbOK;
    }
    // The other dialogs get a default result and leave the noted pointers alone.
    dialogs::InputBoxResult inputBox(const dialogs::InputBoxRequest&) override { return {}; }
    dialogs::FileDialogResult fileDialog(const dialogs::FileDialogRequest&) override { return {}; }
    dialogs::ColorDialogResult colorDialog(const dialogs::ColorDialogRequest&) override
    {
        return {};
    }
    dialogs::FontDialogResult fontDialog(const dialogs::FontDialogRequest&) override { return {}; }
    dialogs::PrintDialogResult printDialog(const dialogs::PrintDialogRequest&) override
    {
        return {};
    }
    dialogs::PageSetupResult pageSetupDialog(const dialogs::PageSetupRequest&) override
    {
        return {};
    }

private:
    // Held by reference, so the window must outlive the witness; the test makes the witness inside
    // its loop and the harness outside it.
    forms::Form& w_;
};

TEST(ShortcutFolders, OpenIEFavoritesAsksForTheFolderOnceAndAgainWhenChosenWhileShown)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    const QString fav = h.env.path("Favorites");
    const QString other = h.env.path("Other");
    url(fav + "/t.url", "http://t.test/");
    url(other + "/o.url", "http://o.test/");
    // The steps below count on a start with no folder known, as a known one would be read without
    // asking.
    ASSERT_TRUE(SystemFavoritesSource().isEmpty());

    // Nothing set and the chooser cancelled: the profile's list stays.
    h.dialogs.expectFileOpenCancel("Choose the folder");
    tavrin::OpenOtherFavorites(h.main(), 1);
    EXPECT_TRUE(h.main().iefavsw.isEmpty());
    EXPECT_TRUE(h.has("http://mine.test/"));

    h.dialogs.expectFileOpen(fav, "Choose the folder");
    tavrin::OpenOtherFavorites(h.main(), 1);
    // The style is masked, so other flags may be set beside the folder one.
    EXPECT_EQ(h.dialogs.shown().last().style & dialogs::cdlOFNPickFolder,
              dialogs::cdlOFNPickFolder);
    EXPECT_EQ(SystemFavoritesSource(), fav);
    EXPECT_TRUE(h.has("http://t.test/"));
    EXPECT_FALSE(h.has("http://mine.test/"));

    // Every later load reads the folder kept, without asking.
    tavrin::LoadFavoritesTree(h.main());
    EXPECT_TRUE(h.has("http://t.test/"));

    // Chosen again while shown: the chooser starts at the folder kept and takes another.
    h.dialogs.expectFileOpen(other, "Choose the folder");
    tavrin::OpenOtherFavorites(h.main(), 1);
    EXPECT_EQ(h.dialogs.shown().last().initDir, fav);
    EXPECT_TRUE(h.has("http://o.test/"));
    EXPECT_FALSE(h.has("http://t.test/"));
    // ... and cancelling it keeps the folder shown.
    h.dialogs.expectFileOpenCancel("Choose the folder");
    tavrin::OpenOtherFavorites(h.main(), 1);
    EXPECT_EQ(SystemFavoritesSource(), other);
    EXPECT_TRUE(h.has("http://o.test/"));
}

TEST(ShortcutFolders, TheHourglassCoversTheWindowAndTheChosenPointerComesBack)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    const QString empty = h.env.path("Empty");
    vb::MkPath(empty);
    // The folder exists but holds no shortcut, which makes the command show its message box; that
    // is the moment at which the witness reads the pointers.
    SetSystemFavoritesSource(empty);
    // mnufarw decides which pointer comes back: the custom one when checked, the default one when
    // not. Both are run, because a command that put back a fixed pointer would still pass one of
    // them.
    for (const bool alternate : {true, false}) {
        SCOPED_TRACE(alternate);
        h.main().mnufarw->setChecked(alternate);
        PointerWitness witness(h.main());
        dialogs::Provider* before = dialogs::setProvider(&witness);
        tavrin::OpenOtherFavorites(h.main(), 1); // "No favorites found in specified directory"
        // The former provider goes back before the pass ends, since the witness is destroyed there
        // and the pointer to it would be left dangling.
        dialogs::setProvider(before);
        EXPECT_EQ(witness.screenPointer, forms::vbHourglass);
        EXPECT_EQ(witness.windowPointer, forms::vbHourglass);
        const int chosen = alternate ? forms::vbCustom : forms::vbDefault;
        EXPECT_EQ(forms::Screen().MousePointer(), chosen);
        EXPECT_EQ(h.main().MousePointer(), chosen);
    }
    // Opening and closing every folder gives the chosen pointer back as well.
    h.main().mnufarw->setChecked(true);
    tavrin::ExpandCollapseFolders(h.main(), false);
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbCustom);
    EXPECT_EQ(h.main().MousePointer(), forms::vbCustom);
}

} // namespace

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "main/core/session.h"
#include "main/desktop/image_viewer.h"
#include "main/favorites/favorite_edits.h"
#include "main/favorites/favorites_design.h"
#include "main/favorites/favorites_find.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/frm_browse6.h"
#include "main/favorites/import_commands.h"
#include "main/favorites/programs.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/text_file.h"
#include "tests/main/favorites/favorites_fixture.h"
#include "tests/support/qstring_print.h"

namespace {

using tavrin_test::FavoritesHarness;
using tavrin_test::Page;

// The folder dialog answers with a folder (or "<None>").
void chooseFolder(const QString& folder)
{
    forms::pushModalScript([folder](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == folder)
                d.List1->setListIndex(i);
        d.Command1_Click();
    });
}

void showPage(FavoritesHarness& h, const QString& url, const QString& title)
{
    h.web.addPage(Page(url, title));
    h.main().WebBrowser1->Navigate2(url);
    h.clock->advance(2000);
}

TEST(FavoriteCommands, AddFavoriteAppendsAndShowsItBoldRed)
{
    FavoritesHarness h({"Old^http://old.test/"});
    const QStringList header = h.header();
    showPage(h, "http://a.test/", "A page");
    h.dialogs.expectInputBox("NAME for this favorite", "My A");
    tavrin::AddFavorite(h.main());
    EXPECT_EQ(h.lines(), (QStringList{"Old^http://old.test/", "My A^http://a.test/"}));
    ASSERT_TRUE(h.has("http://a.test/"));
    EXPECT_TRUE(h.node("http://a.test/").Bold());
    EXPECT_EQ(h.node("http://a.test/").ForeColor(), 255u);
    EXPECT_EQ(h.tree().SelectedItem(), &h.node("http://a.test/"));

    // The same page again adds nothing; for a folder it says why.
    h.dialogs.expectInputBoxCancel("NAME");
    tavrin::AddFavorite(h.main());
    h.main().shft = "x";
    h.dialogs.expectInputBoxCancel("NAME");
    h.dialogs.expectMsgBox("Favorite already exists", dialogs::vbOK);
    tavrin::AddFavorite(h.main());
    EXPECT_EQ(h.main().shft, "");
    EXPECT_EQ(h.lines().size(), 2);
    EXPECT_EQ(h.header(), header);
}

TEST(FavoriteCommands, CancelledNameKeepsTheTitleAndAPageTitleNeverMakesAProgram)
{
    FavoritesHarness h;
    showPage(h, "http://calc.test/", "x^^calc^^");
    h.dialogs.expectInputBoxCancel("NAME");
    tavrin::AddFavorite(h.main());
    ASSERT_EQ(h.lines(), (QStringList{"x  calc^http://calc.test/"}));
    // After a reload it is still a favorite, and a click navigates to it.
    tavrin::LoadFavoritesTree(h.main());
    ASSERT_TRUE(h.has("http://calc.test/"));
    EXPECT_EQ(tavrin::favorites::TypeOf(h.node("http://calc.test/")),
              tavrin::favorites::NodeType::Favorite);
    showPage(h, "http://other.test/", "Other");
    h.select("http://calc.test/");
    tavrin::FavoritesTreeNodeClick(h.main(), 0);
    h.clock->advance(2000);
    EXPECT_TRUE(h.processes.calls().empty());
    EXPECT_EQ(h.main().TabBrowser(h.main().websw)->LocationURL(), "http://calc.test/");
}

// Titles and addresses are the pages' own text: none of them may turn its line into a folder
// line, a program line or an entry of another folder. Each favorite stands where it was added
// (the top level) after Tavrin is closed and started again; a name the person types keeps ">".
TEST(FavoriteCommands, PageTextNeverMovesAFavoriteOrMakesAFolder)
{
    FavoritesHarness h({"Folder>Music", "Song^http://song.test/^Fold>Music"});
    const struct {
        const char* address;
        const char* title;
        const char* typed; // nullptr: the name prompt is cancelled and the title is kept
        const char* key;
        const char* text;
    } cases[] = {
        {"http://fold.test/", "Fold>Secret", nullptr, "http://fold.test/", "Fold >Secret"},
        {"http://folder.test/", "Folder>Injected", nullptr, "http://folder.test/",
         "Folder >Injected"},
        {"http://music.test/", "Here^Fold>Music", nullptr, "http://music.test/",
         "Here Fold >Music"},
        {"http://prog.test/", "x^^calc^^Fold>Music", nullptr, "http://prog.test/",
         "x  calc  Fold >Music"},
        {"http://gt.test/", "A > B", nullptr, "http://gt.test/", "A > B"},
        {"http://typed.test/", "Typed", "Mine > yours", "http://typed.test/", "Mine > yours"},
    };
    for (const auto& c : cases) {
        showPage(h, c.address, c.title);
        if (c.typed) {
            h.dialogs.expectInputBox("NAME for this favorite", c.typed);
        } else {
            h.dialogs.expectInputBoxCancel("NAME");
        }
        tavrin::AddFavorite(h.main());
    }
    const QStringList written = h.lines();

    // Closed with its close box, then started again from the file.
    EXPECT_FALSE(forms::Unload(h.main(), forms::vbFormControlMenu));
    h.ticks(40);
    h.newSession();
    h.start();

    for (const auto& c : cases) {
        ASSERT_TRUE(h.has(c.key)) << c.title << "\n" << written.join("\n").toStdString();
        forms::Node& n = h.node(c.key);
        EXPECT_EQ(n.Text(), c.text);
        EXPECT_EQ(tavrin::favorites::TypeOf(n), tavrin::favorites::NodeType::Favorite) << c.title;
        EXPECT_TRUE(n.Parent() == nullptr || !n.Parent()->Key().startsWith("Folder>"))
            << c.title << " lies in " << n.Parent()->Key().toStdString();
    }
    // The one real folder still holds its one favorite, and no other folder came about.
    EXPECT_EQ(h.node("Folder>Music").Children(), 1);
    for (int i = 1; i <= h.tree().Nodes().Count(); ++i) {
        const QString key = h.tree().Nodes(i).Key();
        if (key.startsWith("Folder>")) {
            EXPECT_TRUE(key == "Folder>Music" || key == "Folder>BIB") << key.toStdString();
        }
    }
}

// A picture page the program generated in its data folder is kept by dropping its "Z_" (which
// marks it for deletion at exit). A page of the same name anywhere else is an ordinary page.
TEST(FavoriteCommands, OnlyTheProgramsOwnPicturePageIsKeptByRenaming)
{
    FavoritesHarness h;
    const QString data = h.main().session.core.DataFolder;
    auto write = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
    };
    const QString own = data + "/Z_JPGQvVIEW_cat.htm";
    ASSERT_TRUE(write(own));
    showPage(h, QUrl::fromLocalFile(own).toString(), "Z_JPGQvVIEW_cat.htm");
    tavrin::AddFavorite(h.main());
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(QFile::exists(data + "/JPGQvVIEW_cat.htm"));

    QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + "/Z_JPGQvVIEW_dog.htm";
    ASSERT_TRUE(write(other));
    showPage(h, QUrl::fromLocalFile(other).toString(), "Z_JPGQvVIEW_dog.htm");
    h.dialogs.expectInputBoxCancel("NAME");
    tavrin::AddFavorite(h.main());
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(elsewhere.path() + "/JPGQvVIEW_dog.htm"));
}

// The same picture kept as a favorite a second time: the page is kept again (the clean-up at
// exit would delete it under its generated name) and the favorite names the kept page.
TEST(FavoriteCommands, APicturePageKeptAsAFavoriteAgainIsKeptAgain)
{
    FavoritesHarness h;
    const QString data = h.main().session.core.DataFolder;
    QTemporaryDir pictures;
    const QString picture = pictures.path() + "/cat.jpg";
    ASSERT_TRUE(vb::writeText(picture, QStringLiteral("a cat")));
    const QString kept = data + "/JPGQvVIEW_cat.htm";
    for (int time = 1; time <= 2; ++time) {
        const QString page = tavrin::WriteImageViewPage(h.main().session, picture);
        ASSERT_FALSE(page.isEmpty());
        showPage(h, QUrl::fromLocalFile(page).toString(), QFileInfo(page).fileName());
        tavrin::AddFavorite(h.main());
        EXPECT_FALSE(QFile::exists(page)) << time;
        EXPECT_TRUE(QFile::exists(kept)) << time;
    }
    EXPECT_TRUE(h.lines().contains("JPGQvVIEW_cat.htm^" + QUrl::fromLocalFile(kept).toString()))
        << h.lines().join('\n').toStdString();
}

TEST(FavoriteCommands, RemoveTakesEveryMatchingLine)
{
    FavoritesHarness h({"Twice^http://t.test/", "Keep^http://k.test/", " Twice ^http://t.test/  ",
                        "Twice^http://t.test/^Fold>A", "Folder>A"});
    const QStringList header = h.header();
    h.select("http://t.test/");
    h.dialogs.expectMsgBox("Remove selected Favorite 'Twice'", dialogs::vbYes);
    tavrin::RemoveFavorite(h.main());
    EXPECT_EQ(h.lines(),
              (QStringList{"Keep^http://k.test/", "Twice^http://t.test/^Fold>A", "Folder>A"}));
    EXPECT_FALSE(h.has("http://t.test/"));
    EXPECT_EQ(h.header(), header);
}

TEST(FavoriteCommands, WithoutAProfileNothingIsRenamedOrRemoved)
{
    FavoritesHarness h({"Keep^http://k.test/"});
    h.session->profiles.FavoritesUser = "Anna"; // another user's list shown, no profile loaded
    h.session->core.CurrentUser.clear();
    h.select("http://k.test/");
    tavrin::RemoveFavorite(h.main()); // no question asked
    tavrin::RenameFavorite(h.main());
    EXPECT_EQ(h.lines(), QStringList{"Keep^http://k.test/"});
    EXPECT_TRUE(h.has("http://k.test/"));
}

TEST(FavoriteCommands, AddingWhileTheOtherBrowsersFavoritesShowWritesAShortcutThere)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    const QString fav = h.env.path("Favorites");
    vb::MkPath(fav);
    tavrin::favorites::SetSystemFavoritesSource(fav);
    h.dialogs.expectMsgBox("No favorites found", dialogs::vbOK);
    tavrin::OpenOtherFavorites(h.main(), 1);
    // The page title cannot lead the shortcut out of the folder, nor replace one there.
    for (int i = 0; i < 2; ++i) {
        showPage(h, "http://a.test/x", "../A/page: one");
        tavrin::AddFavorite(h.main()); // no name prompt in this mode
    }
    EXPECT_EQ(vb::DirList(fav + "/*.url"), (QStringList{"A page one (2).url", "A page one.url"}));
    EXPECT_EQ(tavrin::favorites::ReadUrlFile(fav + "/A page one.url"), "http://a.test/x");
    EXPECT_TRUE(h.has("http://a.test/x"));
    // The profile's own list is untouched.
    EXPECT_EQ(h.lines(), QStringList{"Mine^http://mine.test/"});

    // A bookmarks file takes no shortcut: the user is told.
    const QString html = h.env.path("bookmarks.html");
    vb::writeText(html, "<DL><DT><A HREF=\"http://b.test/\">B</A></DL>");
    tavrin::favorites::SetSystemFavoritesSource(html);
    tavrin::LoadFavoritesTree(h.main());
    h.dialogs.expectMsgBox("Favorite NOT added", dialogs::vbOK);
    tavrin::AddFavorite(h.main());
    EXPECT_TRUE(h.has("http://b.test/"));
}

TEST(FavoriteCommands, RenameFavoriteAndFolder)
{
    FavoritesHarness h({"Folder>A", "Folder>AX", "Folder>A\\C", "Folder>Workshop",
                        "t1^http://h/A^Fold>A", "t2^u2^Fold>A\\C", "t3^u3^Fold>AX",
                        "t4^u4^Fold>Workshop", "Title ^http://r.test/"});
    const QStringList header = h.header();
    h.select("http://r.test/");
    h.dialogs.expectInputBox("new name for selected Favorite", "Renamed");
    tavrin::RenameFavorite(h.main());
    EXPECT_EQ(h.node("http://r.test/").Text(), "Renamed");
    EXPECT_TRUE(h.lines().contains("Renamed^http://r.test/"));

    h.select("Folder>A");
    h.dialogs.expectInputBox("new name for selected Folder", "B");
    tavrin::RenameFavorite(h.main());
    EXPECT_EQ(h.lines(), (QStringList{"Folder>B", "Folder>AX", "Folder>B\\C", "Folder>Workshop",
                                      "t1^http://h/A^Fold>B", "t2^u2^Fold>B\\C", "t3^u3^Fold>AX",
                                      "t4^u4^Fold>Workshop", "Renamed^http://r.test/"}));
    EXPECT_TRUE(h.has("Folder>B\\C"));
    EXPECT_TRUE(h.has("u2^Fold>B\\C"));
    EXPECT_EQ(h.header(), header);
}

TEST(FavoriteCommands, CopyAndMoveFavoritesAndPrograms)
{
    FavoritesHarness h({"Folder>A", "Folder>T", "title^address", "name^^p^^d^^nor^^"});
    h.select("address");
    chooseFolder("A");
    tavrin::CopyFavoriteToFolder(h.main());
    EXPECT_EQ(h.lines(), (QStringList{"Folder>A", "Folder>T", "title^address",
                                      "title^address^Fold>A", "name^^p^^d^^nor^^"}));
    EXPECT_TRUE(h.has("address"));
    EXPECT_TRUE(h.has("address^Fold>A"));

    h.select("p^^d^^nor^^");
    chooseFolder("T");
    tavrin::MoveFavoriteToFolder(h.main());
    EXPECT_EQ(h.lines().last(), "name^^p^^d^^nor^^Fold>T");
    EXPECT_FALSE(h.has("p^^d^^nor^^"));
    ASSERT_TRUE(h.has("p^^d^^nor^^Fold>T"));
    EXPECT_EQ(h.node("p^^d^^nor^^Fold>T").Parent()->Key(), "Folder>T");

    h.select("p^^d^^nor^^Fold>T");
    chooseFolder("<None>");
    tavrin::MoveFavoriteToFolder(h.main());
    EXPECT_EQ(h.lines().last(), "name^^p^^d^^nor^^");
    EXPECT_TRUE(h.has("p^^d^^nor^^"));

    // Leaving the dialog without a choice changes nothing.
    const QStringList before = h.lines();
    h.select("address");
    forms::pushModalScript(
        [](forms::Form& form) { static_cast<tavrin::frmbrowse2&>(form).Command2_Click(); });
    tavrin::CopyFavoriteToFolder(h.main());
    EXPECT_EQ(h.lines(), before);
}

// After a move or a removal no row of the tree is chosen: the row that took the removed one's
// place is not selected, so Enter or a click on Open does not start it.
TEST(FavoriteCommands, AfterAMoveOrARemovalNoRowIsSelected)
{
    FavoritesHarness h(
        {"Folder>A", "one^http://one.test/", "two^^p^^d^^nor^^", "three^http://three.test/"});
    forms::TreeView& tree = h.main().TreeView1(0);
    h.select("http://one.test/");
    chooseFolder("A");
    tavrin::MoveFavoriteToFolder(h.main());
    ASSERT_TRUE(h.has("http://one.test/^Fold>A"));
    EXPECT_EQ(tree.SelectedItem(), nullptr) << tree.SelectedItem()->Key().toStdString();

    h.select("http://three.test/");
    h.dialogs.expectMsgBox("Remove selected Favorite 'three'", dialogs::vbYes);
    tavrin::RemoveFavorite(h.main());
    ASSERT_FALSE(h.has("http://three.test/"));
    EXPECT_EQ(tree.SelectedItem(), nullptr) << tree.SelectedItem()->Key().toStdString();
}

// Find opens folders by name: every folder named as the match's opens, and so does every folder
// named as one above those, so a folder of that name elsewhere shows its match too.
TEST(FavoriteCommands, FindOpensEveryFolderOfTheMatchsFoldersNames)
{
    FavoritesHarness h({"Folder>Home", "Folder>Home\\Pets", "Folder>Work", "Folder>Work\\Pets",
                        "Folder>Other", "cat^http://cat.test/^Fold>Home\\Pets",
                        "dog^http://dog.test/^Fold>Work\\Pets", "x^http://x.test/^Fold>Other"});
    h.dialogs.expectInputBox("Enter a Keyword", "CAT");
    tavrin::FindFavorites(h.main());
    EXPECT_EQ(h.dialogs.pending(), 0);
    EXPECT_EQ(h.node("http://cat.test/^Fold>Home\\Pets").ForeColor(), forms::vbRed);
    for (const char* folder :
         {"Folder>Home\\Pets", "Folder>Work\\Pets", "Folder>Home", "Folder>Work"})
        EXPECT_TRUE(h.node(QString::fromLatin1(folder)).Expanded()) << folder;
    EXPECT_FALSE(h.node("Folder>Other").Expanded());
}

TEST(FavoriteCommands, TheFolderChoiceSaysWhatItIsForAndSitsBesideTheList)
{
    FavoritesHarness h({"Folder>A", "title^address"});
    tavrin::frmBrowse& w = h.main();
    w.setBackColor(0x336699);
    w.Label2->setBackColor(0x112233);
    w.Label2->setForeColor(0x00CCFF);
    h.select("address");
    QStringList captions;
    double width = 0, listWidth = 0, left = 0;
    win::ColorValue frame = 0, noteBack = 0, noteText = 0;
    forms::pushModalScript([&](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        captions = {d.Label1->Caption(), d.Label2->Caption(), d.Label3->Caption(),
                    d.Command1->ToolTipText()};
        width = d.Width();
        listWidth = d.List1->Width();
        left = d.Left();
        frame = d.Frame1->BackColor();
        noteBack = d.Label3->BackColor();
        noteText = d.Label3->ForeColor();
        d.Command2_Click();
    });
    tavrin::CopyFavoriteToFolder(w);
    EXPECT_EQ(captions,
              (QStringList{"     Folder Selection", "Folders",
                           "Select a Folder To Contain the Favorite", "Click to select folder"}));
    EXPECT_EQ(width, 4275 + 3300);
    EXPECT_EQ(listWidth, 2535 + 3300);
    const forms::TreeView& tree = h.tree();
    const double right = tree.Left() + tree.Width();
    EXPECT_EQ(left, right > w.Width() / 2 ? w.Left() + w.Width() / 2 : w.Left() + right + 200);
    EXPECT_EQ(frame, 0x336699u);
    EXPECT_EQ(noteBack, 0x112233u);
    EXPECT_EQ(noteText, 0x00CCFFu);
    // Exit chose nothing: the list is unchanged.
    EXPECT_EQ(h.lines(), (QStringList{"Folder>A", "title^address"}));
}

TEST(FavoriteCommands, CreateAndRemoveFolders)
{
    FavoritesHarness h({}, false);
    h.start();
    const QStringList header = h.header();
    h.dialogs.expectInputBox("Enter name for Folder", "Work");
    tavrin::CreateFolderOrGroup(h.main());
    ASSERT_EQ(vb::readLines(h.file())->size(), 52);
    EXPECT_EQ(vb::readLines(h.file())->at(51), "Folder>Work");
    EXPECT_TRUE(h.has("Folder>Work"));

    tavrin::favorites::WriteFavoriteLines(
        h.file(), {"Folder>Work", "Folder>Work\\Daily", "Folder>Workshop", "a^1^Fold>Work",
                   "b^2^Fold>Work\\Daily", "c^3^Fold>Workshop", "d^4"});
    tavrin::LoadFavoritesTree(h.main());
    // Inside a folder's favorite: the new folder goes into that folder.
    h.select("2^Fold>Work\\Daily");
    h.dialogs.expectInputBox("Enter name for Folder", "News");
    tavrin::CreateFolderOrGroup(h.main());
    EXPECT_EQ(h.lines().first(), "Folder>Work\\Daily\\News");
    EXPECT_TRUE(h.has("Folder>Work\\Daily\\News"));
    // An existing folder: nothing changes, nothing is said.
    h.select("Folder>Work");
    h.dialogs.expectInputBox("Enter name for Folder", "Daily");
    tavrin::CreateFolderOrGroup(h.main());
    EXPECT_EQ(h.lines().size(), 8);

    h.select("Folder>Work");
    h.dialogs.expectMsgBox("Remove selected Folder 'Work'", dialogs::vbYes);
    tavrin::RemoveFolderOrGroup(h.main());
    EXPECT_EQ(h.lines(), (QStringList{"Folder>Workshop", "c^3^Fold>Workshop", "d^4"}));
    EXPECT_FALSE(h.has("Folder>Work"));
    EXPECT_TRUE(h.has("Folder>Workshop"));
    EXPECT_EQ(h.header(), header);
}

TEST(FavoriteOpening, TargetsOfAClick)
{
    FavoritesHarness h({"Site^http://s.test/", "Other^http://o.test/"});
    h.web.addPage(Page("http://s.test/", "S"));
    h.web.addPage(Page("http://o.test/", "O"));
    tavrin::frmBrowse& w = h.main();
    const int tabsBefore = w.numtabs;

    // Ctrl: a popup browser window of its own; the request is used up and the window's own
    // tabs stay as they were.
    h.select("http://s.test/");
    w.shft = "p";
    const auto windowsBefore = h.session->windows().size();
    tavrin::OpenFavoriteNode(w);
    EXPECT_EQ(w.shft, "");
    EXPECT_EQ(w.favneww, "");
    h.clock->advance(2000);
    ASSERT_EQ(h.session->windows().size(), windowsBefore + 1);
    tavrin::frmBrowse& popup = *h.session->windows().back();
    EXPECT_EQ(popup.WebBrowser1->LocationURL(), "http://s.test/");
    EXPECT_EQ(w.numtabs, tabsBefore);

    // The slider on side "1": the favorites-area browser.
    w.dirsw = "1";
    h.select("http://o.test/");
    tavrin::OpenFavoriteNode(w);
    h.clock->advance(2000);
    EXPECT_EQ(w.WebBrowser2->LocationURL(), "http://o.test/");
    EXPECT_EQ(w.srchsw, "b");

    // The explicit "current tab" command ignores the side.
    h.select("http://s.test/");
    w.mnuopecur(0).Click.raise();
    h.clock->advance(2000);
    EXPECT_EQ(w.TabBrowser(w.websw)->LocationURL(), "http://s.test/");
    EXPECT_FALSE(w.mnuopecur(0).Checked());
}

TEST(FavoriteOpening, FoldersAndRootsOpenNothing)
{
    FavoritesHarness h({"Folder>History", "Wiki^http://w.test/wiki/History^Fold>History"});
    h.web.addPage(Page("http://w.test/wiki/History", "History"));
    tavrin::frmBrowse& w = h.main();
    for (const char* key : {"Folders", "Z\\", "Folder>History"}) {
        h.select(key);
        tavrin::OpenFavoriteNode(w);
    }
    // A favorite whose address holds such a word still opens: the node's kind decides.
    h.select("http://w.test/wiki/History^Fold>History");
    tavrin::OpenFavoriteNode(w);
    h.clock->advance(2000);
    EXPECT_EQ(w.TabBrowser(w.websw)->LocationURL(), "http://w.test/wiki/History");
}

TEST(FavoriteOpening, AddressMacros)
{
    using tavrin::favorites::ExpandAddressMacros;
    EXPECT_EQ(ExpandAddressMacros("APPPATH/help.htm", "Help", "/data"), "/data/help.htm");
    EXPECT_EQ(ExpandAddressMacros("http://x/APPPATH", "X", "/d"), "http://x//d");
    EXPECT_EQ(ExpandAddressMacros("http://ignored/", "Desktop", "/d"),
              tavrin::favorites::DesktopFolder());
    EXPECT_EQ(ExpandAddressMacros("http://ignored/", "desktop", "/d"), "http://ignored/");
}

TEST(FavoriteOpening, ProgramsStartWithAnArgumentVectorAndTheirWindowState)
{
    FavoritesHarness h({}, false);
    const QString dir = h.env.path("My Tools/My.App");
    vb::MkPath(dir);
    const QString exe = dir + "/run";
    vb::writeLines(exe, {"#!/bin/sh"});
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    tavrin::favorites::WriteFavoriteLines(h.file(), {});
    tavrin::favorites::AppendFavoriteLine(h.file(),
                                          "Max^^" + exe + " -n \"two words\"^^" + dir + "^^max^^");
    tavrin::favorites::AppendFavoriteLine(h.file(), "Min^^\"" + exe + "\"^^/no/such/folder^^min^^");
    tavrin::favorites::AppendFavoriteLine(h.file(), "Nor^^" + exe + "^^" + dir + "^^nor^^");
    tavrin::favorites::AppendFavoriteLine(h.file(), "None^^" + exe + "^^" + dir + "^^^^");
    h.start();
    struct Case {
        QString key;
        shell::WindowStyle style;
        QStringList args;
        QString folder;
    } cases[] = {
        {exe + " -n \"two words\"^^" + dir + "^^max^^",
         shell::WindowStyle::Maximized,
         {"-n", "two words"},
         dir},
        {"\"" + exe + "\"^^/no/such/folder^^min^^", shell::WindowStyle::Minimized, {}, ""},
        {exe + "^^" + dir + "^^nor^^", shell::WindowStyle::Normal, {}, dir},
    };
    for (const Case& c : cases) {
        h.processes.clear();
        ASSERT_TRUE(h.has(c.key)) << c.key.toStdString();
        h.select(c.key);
        tavrin::OpenFavoriteNode(h.main());
        ASSERT_EQ(h.processes.calls().size(), 1u) << c.key.toStdString();
        const auto& call = h.processes.calls()[0];
        EXPECT_EQ(call.kind, shell::ProcessRecorder::Kind::Start);
        EXPECT_EQ(call.program, exe);
        EXPECT_EQ(call.arguments, c.args);
        EXPECT_EQ(call.style, c.style);
        EXPECT_EQ(call.workingFolder, c.folder);
    }
    // A state other than the three starts nothing.
    h.processes.clear();
    h.select(exe + "^^" + dir + "^^^^");
    tavrin::OpenFavoriteNode(h.main());
    EXPECT_TRUE(h.processes.calls().empty());
}

TEST(ProgramEntries, AddEditAndRefuseADuplicate)
{
    FavoritesHarness h({"Folder>Tools", "Ed^^/bin/ed^^/bin^^nor^^Fold>Tools"});
    tavrin::frmBrowse& w = h.main();
    auto fill = [](const QString& name, const QString& file, const QString& start, int state) {
        forms::pushModalScript([=](forms::Form& form) {
            auto& d = static_cast<tavrin::frmBrowse6&>(form);
            if (d.Text1->Enabled())
                d.Text1->setText(name);
            d.Text2->setText(file);
            d.Text3->setText(start);
            (state == 2 ? d.Option2 : state == 3 ? d.Option3 : d.Option1)->setValue(true);
            d.AddProgramToFavorites();
        });
    };
    fill("Ed", "/usr/bin/ed -p", "/usr/bin", 1);
    tavrin::AddProgramToLaunch(w);
    EXPECT_EQ(h.lines().last(), "Ed^^/usr/bin/ed -p^^/usr/bin^^nor^^");
    EXPECT_TRUE(h.has("/usr/bin/ed -p^^/usr/bin^^nor^^"));

    // The same name at the top level again: nothing is written.
    fill("Ed", "/bin/other", "/bin", 1);
    tavrin::AddProgramToLaunch(w);
    EXPECT_EQ(h.lines().size(), 3);

    // Editing keeps name and folder, and the line moves to the end.
    h.select("/bin/ed^^/bin^^nor^^Fold>Tools");
    fill("", "/bin/ed", "/bin", 3);
    tavrin::EditProgramToLaunch(w);
    EXPECT_EQ(h.lines(), (QStringList{"Folder>Tools", "Ed^^/usr/bin/ed -p^^/usr/bin^^nor^^",
                                      "Ed^^/bin/ed^^/bin^^max^^Fold>Tools"}));
    EXPECT_FALSE(h.has("/bin/ed^^/bin^^nor^^Fold>Tools"));
    ASSERT_TRUE(h.has("/bin/ed^^/bin^^max^^Fold>Tools"));
    EXPECT_EQ(h.node("/bin/ed^^/bin^^max^^Fold>Tools").Parent()->Key(), "Folder>Tools");
}

TEST(ProgramEntries, TheDialogTakesTheMainWindowsColours)
{
    FavoritesHarness h;
    tavrin::frmBrowse& w = h.main();
    w.setBackColor(0x336699);
    w.Label2->setForeColor(0x00CCFF);
    std::vector<std::pair<QString, std::pair<win::ColorValue, win::ColorValue>>> seen;
    forms::pushModalScript([&](forms::Form& form) {
        auto& d = static_cast<tavrin::frmBrowse6&>(form);
        seen = {{"dialog", {d.BackColor(), d.ForeColor()}},
                {"Label1", {d.Label1->BackColor(), d.Label1->ForeColor()}},
                {"Frame1", {d.Frame1->BackColor(), d.Frame1->ForeColor()}},
                {"Option1", {d.Option1->BackColor(), d.Option1->ForeColor()}},
                {"Option2", {d.Option2->BackColor(), d.Option2->ForeColor()}},
                {"Option3", {d.Option3->BackColor(), d.Option3->ForeColor()}}};
        forms::Unload(d);
    });
    tavrin::AddProgramToLaunch(w);
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [name, colours] : seen) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(colours.first, 0x336699u);
        EXPECT_EQ(colours.second, 0x00CCFFu);
    }
}

TEST(FavoritesContextMenu, ItemsByPageAndSource)
{
    FavoritesHarness h({"Site^http://s.test/"});
    tavrin::frmBrowse& w = h.main();
    tavrin::PrepareFavoritesContextMenu(w, 0);
    EXPECT_TRUE(w.mnurenam->Visible());
    EXPECT_FALSE(w.mnulaunch->Visible());
    EXPECT_FALSE(w.mnudshh4(1).Visible());
    w.iefavsw = "x";
    tavrin::PrepareFavoritesContextMenu(w, 0);
    EXPECT_TRUE(w.mnudshh4(1).Visible());
    EXPECT_FALSE(w.mnurenam->Visible());
    EXPECT_TRUE(w.mnuofav(0).Visible());
}

// The pointer over the list: the user's pointer comes back, the sliding right-hand toolbar and
// the buttons' hover colours go.
TEST(FavoritesContextMenu, MovingOverTheListTidiesTheWindow)
{
    FavoritesHarness h({"Site^http://s.test/"});
    tavrin::frmBrowse& w = h.main();
    w.mnufarw->setChecked(true);
    w.setMousePointer(forms::vbDefault);
    forms::Screen().setMousePointer(forms::vbDefault);
    w.Toolbar4->setVisible(true);
    w.colorh = QStringLiteral("x");
    tavrin::FavoritesTreeMouseMove(w, 0, 0, 0);
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbCustom);
    EXPECT_FALSE(w.Toolbar4->Visible());
    EXPECT_NE(w.colorh, QStringLiteral("x"));

    // A busy window keeps its hourglass; a right-hand bar the user keeps stays.
    w.setMousePointer(forms::vbHourglass);
    forms::Screen().setMousePointer(forms::vbHourglass);
    w.mnutbars(2).setChecked(true);
    w.Toolbar4->setVisible(true);
    tavrin::FavoritesTreeMouseMove(w, 0, 0, 0);
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbHourglass);
    EXPECT_TRUE(w.Toolbar4->Visible());
    forms::Screen().setMousePointer(forms::vbDefault);
}

} // namespace

namespace {

TEST(FavoritesDrag, AFavoriteDraggedOutOfTheTreeOpensWhereItIsDropped)
{
    FavoritesHarness h({"Site^http://s.test/", "Other^http://o.test/"});
    h.web.addPage(Page("http://s.test/", "S"));
    h.web.addPage(Page("http://o.test/", "O"));
    tavrin::frmBrowse& w = h.main();
    for (int i = 0; i <= 1; ++i)
        EXPECT_EQ(w.TreeView1(i).OLEDragMode(), forms::vbOLEDragAutomatic);

    // Onto the frame round the page: a new tab in the background shows it. The drop carries
    // the node's caption; the address comes from the selected node.
    const int tabs = w.numtabs;
    h.select("http://o.test/");
    forms::DataObject caption;
    caption.setText("Other");
    int allowed = 3;
    w.TreeView1(0).OLEStartDrag.raise(caption, allowed);
    EXPECT_EQ(w.dragitem, "treeview");
    int effect = 1;
    w.Frame1(0).OLEDragDrop.raise(caption, effect, 1, 0, 0.0, 0.0);
    w.TreeView1(0).OLECompleteDrag.raise(1);
    EXPECT_EQ(w.dragsw, "x");
    h.clock->advance(2000);
    ASSERT_EQ(w.numtabs, tabs + 1);
    EXPECT_EQ(w.TabBrowser(w.tabmap[std::size_t(w.numtabs)])->LocationURL(), "http://o.test/");
    // The loop forgets the drag once it has ended.
    h.ticks(3);
    EXPECT_TRUE(w.dragitem.isEmpty());
    EXPECT_TRUE(w.dragsw.isEmpty());

    // Onto the address box: the current tab opens it and the box keeps what was typed.
    h.select("http://s.test/");
    w.Combo1->setText("typed");
    w.TreeView1(0).OLEStartDrag.raise(caption, allowed);
    w.Combo1->OLEDragDrop.raise(caption, effect, 1, 0, 0.0, 0.0);
    EXPECT_EQ(w.Combo1->Text(), "typed"); // not the caption: the page's address comes later
    h.clock->advance(2000);
    EXPECT_EQ(w.TabBrowser(w.websw)->LocationURL(), "http://s.test/");
}

} // namespace

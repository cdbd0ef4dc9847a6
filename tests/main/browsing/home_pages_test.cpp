// Home pages: "Make Current Web Page Your Home Page" and "Set Home Page Back To Nothing" keep
// their choice in the profile, and the next start opens it.

#include <gtest/gtest.h>

#include <QUrl>

#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/desktop/image_viewer.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::Page;

// A harness each test creates as a local and starts itself, so it can add pages or leave the
// profile out. The checks read the profile from disk, and restart() shows what a new session makes
// of it.
struct HomePages : tavrin_test::ProfileHarness {
    HomePages()
    {
        web.addPage(Page(QStringLiteral("http://one.test/"), QStringLiteral("One")));
        web.addPage(Page(QStringLiteral("http://two.test/"), QStringLiteral("Two")));
        web.addPage(Page(QStringLiteral("http://three.test/"), QStringLiteral("Three")));
    }
    // line2 holds the home pages, joined by "::": by default entry 0 is one.test and entry 1 is
    // three.test.
    void startAnna(const QString& line2 = QStringLiteral("http://one.test/::http://three.test/"))
    {
        writeList({QStringLiteral("Anna^x")});
        writeProfile(QStringLiteral("Anna"),
                     {{2, line2}, {51, options(QStringLiteral("B1,!4&&2"))}},
                     {QStringLiteral("Fav^http://fav.test/")});
        startAndHandOver();
        clock->advance(1000);
    }
    QStringList profile()
    {
        // Read anew at each call; a failed read gives an empty list, and value(1) on that is an
        // empty string, not an access out of range.
        return vb::readLines(tavrin::UserProfileFile(d, QStringLiteral("Anna")))
            .value_or(QStringList());
    }
    // Entry 0 belongs to tab 1 and entry 1 to tab 2; entry 20 is the second browser of the split
    // screen.
    QStringList savedHomePages() { return tavrin::SplitHomePages(profile().value(1)); }
    // Selects the tab first, because the home page commands act on the current one. tabmap turns
    // the position on the strip into the number of the browser behind it.
    void show(int position, const QString& url)
    {
        main().TabStrip1(0).Tabs(position).setSelected(true);
        ticks(8);
        main().TabBrowser(main().tabmap[std::size_t(position)])->Navigate2(url);
        clock->advance(1000);
    }
    // The ticks let the timed steps of closing run before a new session takes over.
    void close()
    {
        forms::Unload(main());
        ticks(27);
    }
    // The old session ends before the new one is made, so what a test sees afterwards has come
    // through the files.
    void restart()
    {
        close();
        newSession();
        startAndHandOver();
        clock->advance(1000);
    }
};

TEST(HomePages, TheHomePageSetForATabIsKeptInTheProfileAndOpensAtTheNextStart)
{
    HomePages h;
    h.startAnna();
    // Taken after the start, so that anything the start itself writes does not count as a change.
    const QStringList before = h.profile();
    h.show(2, QStringLiteral("http://two.test/"));
    h.main().mnuhom->Click.raise();
    // Read before the window closes: the command has to save at once, not at exit.
    const QStringList saved = h.savedHomePages();
    EXPECT_EQ(saved[0], "http://one.test/");
    EXPECT_EQ(saved[1], "http://two.test/");
    // Every other line of the profile, the favorites included, stays as it was (lines 5 and 6,
    // the window's colours, are written from the window as every profile save does).
    const QStringList after = h.profile();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        if (i != 1 && i != 4 && i != 5) {
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    // The session's own copy of the line has to agree with the one on disk.
    EXPECT_EQ(h.session->profiles.HomePagesLine, h.profile().value(1));

    h.restart();
    EXPECT_EQ(h.session->browsing.HomePages[1], "http://two.test/");
    EXPECT_TRUE(h.shownUrls().contains("http://two.test/"));
    EXPECT_FALSE(h.shownUrls().contains("http://three.test/"));
}

TEST(HomePages, SetBackToNothingStoresTheStartPageAndHomeShowsIt)
{
    HomePages h;
    h.startAnna();
    // Tab 1 shows two.test when the command runs, so storing the current page by mistake would be
    // noticed.
    h.show(1, QStringLiteral("http://two.test/"));
    h.main().mnuhom1->Click.raise();
    EXPECT_TRUE(h.main().temp10.isEmpty());
    const QString startPage = tavrin::StartPageFile(h.data());
    // The entry holds the start page's plain path, not an empty text.
    EXPECT_EQ(h.savedHomePages()[0], startPage);
    EXPECT_EQ(h.savedHomePages()[1], "http://three.test/");

    h.restart();
    EXPECT_EQ(h.session->browsing.HomePages[0], startPage);
    // The browser reports a file URL, which is turned into a path before the two are compared.
    EXPECT_EQ(QUrl(h.main().WebBrowser1->LocationURL()).toLocalFile(), startPage);
}

TEST(HomePages, InSplitScreenAnsweringOneChangesOnlyTheSecondBrowsersEntry)
{
    HomePages h;
    h.startAnna();
    tavrin::frmBrowse& f = h.main();
    f.srchsw = QStringLiteral("b");
    f.favsw = QStringLiteral("x");
    f.WebBrowser2->Navigate2(QStringLiteral("http://two.test/"));
    h.clock->advance(1000);
    // Queued before the click, since the question is answered while raise() runs. The answer 1
    // stands for WebBrowser2, whose entry 20 comes after entries 0 to 19 of the tabs.
    h.dialogs.expectInputBox(QStringLiteral("Enter 1 for left, 2 for right."), QStringLiteral("1"));
    f.mnuhom->Click.raise();
    const QStringList saved = h.savedHomePages();
    EXPECT_EQ(saved[0], "http://one.test/");
    EXPECT_EQ(saved[1], "http://three.test/");
    EXPECT_EQ(saved[20], "http://two.test/");

    // Any other answer changes nothing.
    h.show(1, QStringLiteral("http://two.test/"));
    h.dialogs.expectInputBox(QStringLiteral("Enter 1 for left"), QStringLiteral("3"));
    f.mnuhom->Click.raise();
    // Tab 1 shows two.test by now, so one.test here proves that nothing was stored.
    EXPECT_EQ(h.savedHomePages()[0], "http://one.test/");
    // Shows that the question was really asked; a command that did nothing would pass the check
    // above.
    EXPECT_EQ(h.dialogs.pending(), 0);
}

TEST(HomePages, AGeneratedPicturePageIsKeptUnderItsNewNameAndOpensAfterARestart)
{
    HomePages h;
    h.startAnna();
    const QString generated = h.data() + QStringLiteral("/Z_JPGQvVIEW_cat.htm");
    ASSERT_TRUE(vb::writeLines(generated, {"<html><head><title>Z_JPGQvVIEW_cat.htm</title></head>"
                                           "<body>cat</body></html>"}));
    h.show(1, QUrl::fromLocalFile(generated).toString());
    h.main().mnuhom->Click.raise();
    // The kept name is the generated one without its "Z_".
    const QString kept = h.data() + QStringLiteral("/JPGQvVIEW_cat.htm");
    // The page is moved, not copied: the old name is gone and the new one is there.
    EXPECT_FALSE(vb::FileExists(generated));
    EXPECT_TRUE(vb::FileExists(kept));
    // A kept page is stored as a file URL, unlike the start page.
    EXPECT_EQ(h.savedHomePages()[0], QUrl::fromLocalFile(kept).toString());

    h.restart(); // the clean-up at exit removes generated pages only
    EXPECT_TRUE(vb::FileExists(kept));
    EXPECT_EQ(QUrl(h.main().WebBrowser1->LocationURL()).toLocalFile(), kept);
}

// The same picture opened and made the home page a second time: its generated page must again
// be kept, not left under the name the clean-up at exit deletes. A picture of the same name
// from another folder gets a kept page of its own and leaves the first one's alone.
TEST(HomePages, APicturePageMadeTheHomePageAgainIsKeptEachTime)
{
    HomePages h;
    h.startAnna();
    const QString pictures = h.env.path(QStringLiteral("Pictures"));
    const QString other = h.env.path(QStringLiteral("Other"));
    vb::MkPath(pictures);
    vb::MkPath(other);
    ASSERT_TRUE(vb::writeText(pictures + "/cat.jpg", QStringLiteral("a cat")));
    ASSERT_TRUE(vb::writeText(other + "/cat.jpg", QStringLiteral("another cat")));
    // Refers to the running session, which restart() replaces; s and makeHome are used only before
    // that.
    tavrin::TavrinSession& s = h.main().session;
    auto makeHome = [&](int position, const QString& picture) {
        // Writes the generated page anew on each call; the menu command then has to move it to its
        // kept name.
        const QString page = tavrin::WriteImageViewPage(s, picture);
        h.show(position, QUrl::fromLocalFile(page).toString());
        h.main().mnuhom->Click.raise();
    };
    const QString kept = h.data() + QStringLiteral("/JPGQvVIEW_cat.htm");
    const QString generated = h.data() + QStringLiteral("/Z_JPGQvVIEW_cat.htm");
    makeHome(1, pictures + "/cat.jpg");
    s.core.ImageViewSizeIndex = 0; // the second time at another size
    makeHome(1, pictures + "/cat.jpg");
    EXPECT_FALSE(vb::FileExists(generated));
    EXPECT_EQ(h.savedHomePages()[0], QUrl::fromLocalFile(kept).toString());
    // 400 by 300 is the size of the second round, so the kept page was replaced and not left as
    // the first round made it.
    EXPECT_TRUE(vb::readText(kept).value_or(QString()).contains("width=400 height=300"));

    makeHome(2, other + "/cat.jpg");
    // The plain name is taken by a page for a different picture, so this one gets a number.
    const QString second = h.data() + QStringLiteral("/JPGQvVIEW_cat (2).htm");
    EXPECT_EQ(h.savedHomePages()[1], QUrl::fromLocalFile(second).toString());
    // The page holds the picture's address percent-encoded, hence toEncoded(). The folder in it
    // tells the two cats apart.
    EXPECT_TRUE(vb::readText(kept).value_or(QString()).contains(
        QUrl::fromLocalFile(pictures + "/cat.jpg").toEncoded()));
    EXPECT_TRUE(vb::readText(second).value_or(QString()).contains(
        QUrl::fromLocalFile(other + "/cat.jpg").toEncoded()));

    h.restart(); // the clean-up at exit removes generated pages only
    EXPECT_TRUE(vb::FileExists(kept));
    EXPECT_TRUE(vb::FileExists(second));
    EXPECT_EQ(QUrl(h.main().WebBrowser1->LocationURL()).toLocalFile(), kept);
}

TEST(HomePages, APageTitleOrAFileOutsideTheDataFolderRenamesNothing)
{
    HomePages h;
    h.startAnna();
    // A web page titled like a generated page.
    h.web.addPage(Page(QStringLiteral("http://evil.test/"), QStringLiteral("Z_JPGQvVIEW_x.htm")));
    // Gives a rename that went by the title alone a real file to hit.
    ASSERT_TRUE(vb::writeLines(h.data() + "/Z_JPGQvVIEW_x.htm", {"<html>x</html>"}));
    h.show(1, QStringLiteral("http://evil.test/"));
    h.main().mnuhom->Click.raise();
    EXPECT_TRUE(vb::FileExists(h.data() + "/Z_JPGQvVIEW_x.htm"));
    EXPECT_EQ(h.savedHomePages()[0], "http://evil.test/");

    // A file of that name elsewhere.
    const QString elsewhere = h.env.path(QStringLiteral("Z_JPGQvVIEW_y.htm"));
    // Here the name fits but the folder does not.
    ASSERT_TRUE(vb::writeLines(elsewhere, {"<html>y</html>"}));
    h.show(1, QUrl::fromLocalFile(elsewhere).toString());
    h.main().mnuhom->Click.raise();
    EXPECT_TRUE(vb::FileExists(elsewhere));
    EXPECT_EQ(h.savedHomePages()[0], QUrl::fromLocalFile(elsewhere).toString());
}

TEST(HomePages, WithoutAProfileTheQuestionIsAskedAndTheHomePageLastsUntilTheEnd)
{
    HomePages h;
    h.web.addPage(Page(QStringLiteral("http://two.test/"), QStringLiteral("Two")));
    h.startAndHandOver();
    h.clock->advance(1000);
    h.show(1, QStringLiteral("http://two.test/"));
    // No profile was written before the start, so the command has to ask first.
    h.dialogs.expectMsgBox(QStringLiteral("Cannot save color changes until user profile created. "
                                          "Do you want to create a user profile now?"),
                           dialogs::vbNo);
    h.main().mnuhom->Click.raise();
    EXPECT_EQ(h.dialogs.pending(), 0);
    // After the No the session still takes the page, in memory only.
    EXPECT_EQ(h.session->browsing.HomePages[0], "http://two.test/");
    EXPECT_FALSE(vb::FileExists(tavrin::UserProfileFile(h.d, QString())));
}

TEST(HomePages, AProfileThatCannotBeRewrittenIsReportedAndKept)
{
    HomePages h;
    h.startAnna();
    const QStringList before = h.profile();
    // The file is replaced by a rename; a folder in the way of the temporary file stops it.
    h.show(1, QStringLiteral("http://two.test/"));
    const QString file = tavrin::UserProfileFile(h.d, QStringLiteral("Anna"));
    // The file has to go first, as a folder cannot be made where it stands. The save then meets a
    // folder at the profile's own path.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(vb::MkPath(file));
    h.dialogs.expectMsgBox(QStringLiteral("user profile could not be"), dialogs::vbOK);
    h.main().mnuhom->Click.raise();
    EXPECT_EQ(h.dialogs.pending(), 0);
    // The failed save must leave what stands at that path alone.
    EXPECT_TRUE(vb::FolderExists(file));
}

} // namespace

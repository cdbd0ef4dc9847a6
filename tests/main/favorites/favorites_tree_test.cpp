#include <gtest/gtest.h>

#include "main/favorites/favorite_edits.h"
#include "platform/browser/fake_engine.h"

#include "tests/main/favorites/favorites_fixture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/test_files.h"

namespace {

using tavrin_test::FavoritesHarness;

TEST(FavoritesTree, FoldersEntriesAndBuiltInNodes)
{
    FavoritesHarness h({"Folder>A\\B\\C", "News^http://news.test/", "Deep^http://d.test/^Fold>A\\B",
                        "Lost^http://lost.test/^Fold>Nowhere", "Again^http://news.test/",
                        "Editor^^/usr/bin/ed -n^^/tmp^^min^^Fold>A", "Folder>1\\2\\3\\4\\5\\6\\7",
                        ""});
    forms::TreeView& t = h.tree();
    ASSERT_TRUE(h.has("Folders"));
    EXPECT_EQ(h.node("Folders").Text(), " Folders");
    EXPECT_TRUE(h.has("Z\\"));
    // Three folder nodes from one line, the "0>" sort prefix gone.
    for (const char* key : {"Folder>A", "Folder>A\\B", "Folder>A\\B\\C"})
        ASSERT_TRUE(h.has(key)) << key;
    EXPECT_EQ(h.node("Folder>A").Text(), "A");
    EXPECT_EQ(h.node("Folder>A\\B\\C").Text(), "C");
    EXPECT_EQ(h.node("Folder>A\\B\\C").Parent()->Key(), "Folder>A\\B");
    // Six levels at most.
    EXPECT_TRUE(h.has("Folder>1\\2\\3\\4\\5\\6"));
    EXPECT_FALSE(h.has("Folder>1\\2\\3\\4\\5\\6\\7"));
    // Favorites by their entry keys; the first of two equal keys wins.
    ASSERT_TRUE(h.has("http://news.test/"));
    EXPECT_EQ(h.node("http://news.test/").Text(), "News");
    EXPECT_EQ(h.node("http://d.test/^Fold>A\\B").Parent()->Key(), "Folder>A\\B");
    EXPECT_FALSE(h.has("http://lost.test/^Fold>Nowhere"));
    ASSERT_TRUE(h.has("/usr/bin/ed -n^^/tmp^^min^^Fold>A"));
    EXPECT_EQ(h.node("/usr/bin/ed -n^^/tmp^^min^^Fold>A").Text(), "Editor");
    // The built-in programs.
    const QString d = h.data();
    EXPECT_TRUE(h.has(d + "/Quorrel.exe^^" + d + "^^nor^^"));
    EXPECT_TRUE(h.has(d + "/Lindhop.exe^^" + d + "^^nor^^"));
    EXPECT_TRUE(h.has(d + "/Zentrope.exe^^" + d + "^^nor^^"));
    EXPECT_TRUE(t.Enabled());
    EXPECT_FALSE(h.has("Folder>BIB"));
}

TEST(FavoritesTree, FoldersStayAheadOfTheFavoritesOnceTheirSortPrefixIsGone)
{
    FavoritesHarness h({"Folder>News", "Folder>News\\Zeta", "Alpha^http://a.test/^Fold>News",
                        "Beta^http://b.test/^Fold>News", "Folder>News\\Mid"});
    forms::Node& news = h.node("Folder>News");
    QStringList order;
    for (forms::Node* n = news.Child(); n; n = n->Next())
        order << n->Text();
    EXPECT_EQ(order, (QStringList{"Mid", "Zeta", "Alpha", "Beta"}));
}

TEST(FavoritesTree, BrowserInBrowserEntries)
{
    FavoritesHarness h({}, false);
    vb::writeLines(h.d + "/BIBNews.txt", {"http://news.test/"});
    vb::writeLines(h.d + "/BIB.txt", {"http://x.test/"});
    h.start();
    ASSERT_TRUE(h.has("Folder>BIB"));
    const QString key = "BrowserInBrowser - BIBNews.txt^Fold>BIB";
    ASSERT_TRUE(h.has(key));
    EXPECT_EQ(h.node(key).Text(), "News");
    EXPECT_EQ(h.node(key).Parent()->Key(), "Folder>BIB");
    // A file that leaves no name gives no entry.
    EXPECT_EQ(h.node("Folder>BIB").Children(), 1);
}

TEST(FavoritesTree, AnotherUsersListIsShownAndEdited)
{
    FavoritesHarness h({"Mine^http://mine.test/"}, false);
    h.writeProfile("Bob", {}, {"Bobs^http://bob.test/"});
    h.start();
    EXPECT_TRUE(h.has("http://mine.test/"));
    h.session->profiles.FavoritesUser = "Bob";
    tavrin::LoadFavoritesTree(h.main());
    EXPECT_TRUE(h.has("http://bob.test/"));
    EXPECT_FALSE(h.has("http://mine.test/"));
    EXPECT_EQ(tavrin::favorites::FavoritesFilePath(*h.session),
              tavrin::UserProfileFile(h.d, "Bob"));
}

TEST(FavoritesTree, MissingFileLeavesTheTreeEmptyAndDisabled)
{
    FavoritesHarness h({"Mine^http://mine.test/"});
    QFile::remove(h.file());
    tavrin::LoadFavoritesTree(h.main());
    EXPECT_EQ(h.tree().Nodes().Count(), 0);
    EXPECT_FALSE(h.tree().Enabled());
}

// A list longer than the tree shows is refused with a message, once, and never shortened: the
// commands still add to the file as it is.
TEST(FavoritesTree, AListTooLongToShowIsRefusedAndKept)
{
    QStringList many;
    for (int i = 0; i <= tavrin::kMostFavoritesShown; ++i)
        many << QStringLiteral("Page %1^http://p%1.test/").arg(i);
    FavoritesHarness h(many, false);
    const QByteArray before = test_support::fileBytes(h.file());
    h.dialogs.expectMsgBox(QStringLiteral("holds %1 entries, more than the %2")
                               .arg(many.size())
                               .arg(tavrin::kMostFavoritesShown),
                           dialogs::vbOK);
    h.start();
    EXPECT_FALSE(h.has("http://p0.test/"));
    EXPECT_TRUE(h.has("Folders"));

    h.web.addPage(tavrin_test::Page("http://new.test/", "New"));
    h.main().WebBrowser1->Navigate2("http://new.test/");
    h.clock->advance(2000);
    h.dialogs.expectInputBoxCancel("NAME");
    tavrin::AddFavorite(h.main());
    tavrin::LoadFavoritesTree(h.main()); // told once only
    EXPECT_TRUE(test_support::fileBytes(h.file()).startsWith(before));
    EXPECT_EQ(h.lines().size(), many.size() + 1);
    EXPECT_EQ(h.lines().last(), "New^http://new.test/");
}

// A long list goes in a batch at a time: the load returns after the first with the tree still
// disabled, and the window's next turns bring in the rest. Reading the list again meanwhile
// starts over, and no entry comes twice.
TEST(FavoritesTree, ALongListFillsInBatches)
{
    QStringList many{"Folder>Music"};
    const int count = tavrin::kFavoritesFillBatch + 500;
    for (int i = 1; i < count; ++i)
        many << (i % 2 ? QStringLiteral("Page %1^http://p%1.test/")
                       : QStringLiteral("Song %1^http://s%1.test/^Fold>Music"))
                    .arg(i);
    FavoritesHarness h(many, false);
    h.startAndHandOver();
    h.ticks(2);

    tavrin::LoadFavoritesTree(h.main());
    EXPECT_FALSE(h.tree().Enabled());
    EXPECT_TRUE(h.has("http://p1.test/"));
    EXPECT_FALSE(h.has(QStringLiteral("http://p%1.test/").arg(count - 1)));
    tavrin::LoadFavoritesTree(h.main()); // read again before the first fill is done
    h.clock->advance(1);

    EXPECT_TRUE(h.tree().Enabled());
    EXPECT_EQ(h.node("Folder>Music").Text(), "Music");
    EXPECT_EQ(h.node("Folder>Music").Children(), (count - 1) / 2);
    EXPECT_TRUE(h.has(QStringLiteral("http://p%1.test/").arg(count - 1)));
    EXPECT_TRUE(h.has(h.data() + "/Lindhop.exe^^" + h.data() + "^^nor^^"));
    // Folders, the placeholder, every line and the three built-in programs, each once.
    EXPECT_EQ(h.tree().Nodes().Count(), 1 + 1 + count + 3);
}

// A close during the fill of a long list ends the fill: the hidden window, its end a few ticks
// away, adds no more of the list.
TEST(FavoritesTree, ACloseDuringALongFillEndsIt)
{
    QStringList many;
    for (int i = 0; i < 3 * tavrin::kFavoritesFillBatch; ++i)
        many << QStringLiteral("Page %1^http://p%1.test/").arg(i);
    FavoritesHarness h(many, false);
    h.startAndHandOver();
    h.ticks(2);
    tavrin::LoadFavoritesTree(h.main());
    const int filled = h.tree().Nodes().Count();
    ASSERT_LT(filled, many.size());

    forms::Unload(h.main(), forms::vbFormControlMenu);
    ASSERT_FALSE(h.main().Visible());
    h.clock->advance(1);
    EXPECT_EQ(h.tree().Nodes().Count(), filled);
    EXPECT_FALSE(h.has(QStringLiteral("http://p%1.test/").arg(many.size() - 1)));
}

} // namespace

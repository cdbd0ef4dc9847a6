// The URL Alias page of the profile setup window: urlalias.txt as the page lists, adds and
// removes its lines, and what Go makes of them.

#include <gtest/gtest.h>

#include "main/browsing/url_aliases.h"
#include "main/profiles/frm_browse1.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

struct AliasPage : tavrin_test::ProfileHarness {
    tavrin::frmBrowse1* page = nullptr;
    AliasPage() { startAndHandOver(); }
    QString file() const { return d + QStringLiteral("/urlalias.txt"); }
    QStringList lines() { return vb::readLines(file()).value_or(QStringList{"<none>"}); }
    tavrin::frmBrowse1& open()
    {
        page = &session->profileSetup();
        forms::Load(*page);
        page->SSTab1->Tabs(6).setSelected(true);
        return *page;
    }
    // The list as shown: "alias -> address" from top to bottom.
    QStringList shown()
    {
        QStringList out;
        auto& items = page->ListView1->ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            out << items.Item(i).Text() + " -> " + items.Item(i).SubItems(1);
        return out;
    }
    void add(const QString& alias, const QString& address)
    {
        page->Text28(0).setText(alias);
        page->Text28(1).setText(address);
        page->Command30->Click.raise();
    }
    void pick(const QString& alias)
    {
        auto& items = page->ListView1->ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == alias) {
                items.Item(i).setSelected(true);
                page->ListView1->ItemClick.raise(items.Item(i));
                return;
            }
        ADD_FAILURE() << "no alias " << alias.toStdString();
    }
    // What Go in the address box navigates for a typed text.
    QString go(const QString& typed)
    {
        tavrin::frmBrowse& f = main();
        f.Combo1->setText(typed);
        f.GoToAddress();
        clock->advance(500);
        return f.Text1(0).Text();
    }
};

TEST(UrlAliasPage, ListsTheFileSortedWithNothingSelected)
{
    AliasPage w;
    ASSERT_TRUE(vb::writeLines(w.file(), {"zeta^z.example.org", "alpha^a.example.org", "23^n.org",
                                          "", "hidden^after.the.gap"}));
    tavrin::frmBrowse1& s = w.open();
    EXPECT_TRUE(s.Page(5).Visible());
    EXPECT_EQ(s.ListView1->ColumnHeaders(1).Text(), "Alias");
    EXPECT_EQ(s.ListView1->ColumnHeaders(2).Text(), "URL");
    EXPECT_EQ(s.Command30->Caption(), "Add");
    EXPECT_EQ(s.Command32->Caption(), "Remove");
    // An alias that is a number is listed too; the empty line ends the list.
    EXPECT_EQ(w.shown(),
              (QStringList{"23 -> n.org", "alpha -> a.example.org", "zeta -> z.example.org"}));
    EXPECT_EQ(s.ListView1->SelectedItem(), nullptr);

    s.SSTab1->Tabs(1).setSelected(true);
    EXPECT_FALSE(s.Page(5).Visible());
}

TEST(UrlAliasPage, AddNeedsBothBoxesAndAppendsInTheOrderAdded)
{
    AliasPage w;
    tavrin::frmBrowse1& s = w.open();
    w.add("news", "");
    w.add("", "news.example.org");
    EXPECT_FALSE(vb::FileExists(w.file())); // nothing written, boxes kept
    EXPECT_EQ(s.Text28(1).Text(), "news.example.org");

    w.add("news", "news.example.org/today");
    w.add("mail", "mail.example.org");
    EXPECT_EQ(w.lines(), (QStringList{"news^news.example.org/today", "mail^mail.example.org"}));
    EXPECT_TRUE(s.Text28(0).Text().isEmpty());
    EXPECT_TRUE(s.Text28(1).Text().isEmpty());
    EXPECT_EQ(w.shown(),
              (QStringList{"mail -> mail.example.org", "news -> news.example.org/today"}));
    EXPECT_EQ(w.go("news"), "news.example.org/today");
}

TEST(UrlAliasPage, LineBreaksTypedIntoTheBoxesCannotAddLinesOfTheirOwn)
{
    AliasPage w;
    w.open();
    w.add("a\r\nevil", "x.org\nevil^y.org");
    ASSERT_EQ(w.lines().size(), 1);
    EXPECT_EQ(w.lines().first(), "aevil^x.orgevil^y.org");
}

TEST(UrlAliasPage, AClickFillsTheBoxesAndRemoveTakesEveryLineOfThatAlias)
{
    AliasPage w;
    ASSERT_TRUE(vb::writeLines(w.file(), {"go^first.org", "keep^k.org", "go^first.org"}));
    tavrin::frmBrowse1& s = w.open();
    // Two lines of one alias: Go takes the first.
    EXPECT_EQ(w.go("go"), "first.org");
    w.pick("go");
    EXPECT_EQ(s.Text28(0).Text(), "go");
    EXPECT_EQ(s.Text28(1).Text(), "first.org");
    s.Command32->Click.raise();
    EXPECT_EQ(w.lines(), QStringList{"keep^k.org"});
    EXPECT_EQ(w.shown(), QStringList{"keep -> k.org"});
    EXPECT_TRUE(s.Text28(0).Text().isEmpty());
    EXPECT_TRUE(s.Text28(1).Text().isEmpty());

    // Nothing selected: Remove does nothing.
    s.Command32->Click.raise();
    EXPECT_EQ(w.lines(), QStringList{"keep^k.org"});
}

TEST(UrlAliasPage, AnAddressWithACaretIsUsedUpToItAndCanStillBeRemoved)
{
    AliasPage w;
    ASSERT_TRUE(vb::writeLines(w.file(), {"odd^a.org/x^y", "ok^b.org"}));
    tavrin::frmBrowse1& s = w.open();
    EXPECT_EQ(w.go("odd"), "a.org/x");
    w.pick("odd");
    EXPECT_EQ(s.Text28(1).Text(), "a.org/x");
    s.Command32->Click.raise();
    EXPECT_EQ(w.lines(), QStringList{"ok^b.org"});
}

TEST(UrlAliasPage, AliasesAreCaseSensitive)
{
    AliasPage w;
    w.open();
    w.add("docs", "docs.example.org");
    EXPECT_EQ(w.go("docs"), "docs.example.org");
    EXPECT_EQ(w.go("DOCS"), "www.DOCS.com");
}

TEST(UrlAliasPage, AFileThatCannotBeWrittenIsReportedAndKept)
{
    AliasPage w;
    tavrin::frmBrowse1& s = w.open();
    // A folder where the file should be: nothing can be appended to or replace it.
    ASSERT_TRUE(vb::MkPath(w.file()));
    w.dialogs.expectMsgBox(QStringLiteral("could not be saved"), dialogs::vbOK);
    w.add("a", "b.org");
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_TRUE(vb::FolderExists(w.file()));
    EXPECT_EQ(s.Text28(0).Text(), "a"); // what was typed stays to try again
}

TEST(UrlAliasPage, RemoveStartsFromTheFileAsItIsNow)
{
    AliasPage w;
    // Leftovers of an interrupted earlier removal never come back.
    ASSERT_TRUE(vb::writeLines(w.d + "/Newurlalias.txt", {"stale^old.org"}));
    ASSERT_TRUE(vb::writeLines(w.file(), {"a^a.org", "b^b.org"}));
    w.open();
    w.pick("a");
    w.page->Command32->Click.raise();
    EXPECT_EQ(w.lines(), QStringList{"b^b.org"});
}

} // namespace

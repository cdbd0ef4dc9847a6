// Web search, search-word highlighting, URL aliases and zoom: the file rules and the window's
// commands on the test engine.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QUrl>

#include "tests/support/qstring_print.h"

#include "main/browsing/home_pages.h"
#include "main/browsing/search_highlight.h"
#include "main/browsing/url_aliases.h"
#include "main/browsing/web_search.h"
#include "main/browsing/zoom.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/test_files.h"

using namespace browsing_test;

namespace {

// ---- search address and engine files ------------------------------------------------------------

TEST(SearchAddress, WordsAreJoinedByPlusAndEncoded)
{
    const QString p = "https://s.test/?q=";
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"a  b", "https://s.test/?q=a+b"},
        {" a", "https://s.test/?q=+a"},
        {"a ", "https://s.test/?q=a"},
        {"a&b c", "https://s.test/?q=a%26b+c"},
        {"x#y+z=1", "https://s.test/?q=x%23y%2Bz%3D1"},
        {"\xc3\xbc", "https://s.test/?q=%C3%BC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavrin::SearchAddress(p, QString::fromUtf8(c.text)), QString(c.address))
            << c.text;
}

TEST(SearchEngines, TheDefaultIsTheLastMarkedLine)
{
    const QStringList lines{"Google^www.google.com", "Yahoo^www.yahoo.com^<==", "no engine",
                            "Mine^http://a^b.test^<=="};
    const tavrin::SearchEngine e = tavrin::DefaultSearchEngine(lines);
    EXPECT_TRUE(e.found);
    EXPECT_EQ(e.name, "Mine");
    EXPECT_EQ(e.home, "b.test");
    EXPECT_FALSE(tavrin::DefaultSearchEngine({"Google^www.google.com"}).found);

    // Marking an engine named on two lines marks both; the later one is then the default.
    const QStringList marked =
        tavrin::MarkDefaultEngine({"A^a.test^<==", "B^b1.test", "no engine", "B^b2.test"}, "B");
    EXPECT_EQ(marked, (QStringList{"A^a.test", "B^b1.test^<==", "no engine", "B^b2.test^<=="}));
    EXPECT_EQ(tavrin::DefaultSearchEngine(marked).home, "b2.test");
    // A mark that taking out another one joins ("^<^<====") goes too, and a line whose only "^"
    // is its mark is still its engine's: the engine marked is the default.
    const QStringList damaged = tavrin::MarkDefaultEngine({"C^^<^<====", "D^<==", "E^e.test"}, "D");
    EXPECT_EQ(damaged, (QStringList{"C^", "D^<==", "E^e.test"}));
    EXPECT_EQ(tavrin::DefaultSearchEngine(damaged).name, "D");
    // A mark inside the engine's line stays where it is: taken out, it would join the name to
    // the rest of the line.
    const QStringList inside = tavrin::MarkDefaultEngine({"G^<==g^g.test", "H^h.test^<=="}, "G");
    EXPECT_EQ(inside, (QStringList{"G^<==g^g.test", "H^h.test"}));
    EXPECT_EQ(tavrin::DefaultSearchEngine(inside).name, "G");

    const QStringList prefixes{"A^p1", "B^p2", "A^p3^x"};
    EXPECT_EQ(tavrin::QueryPrefixOf(prefixes, "A"), "p3^x"); // last line, after the first "^"
    EXPECT_EQ(tavrin::PromptPrefixOf(prefixes, "A"), "p1");
    EXPECT_EQ(tavrin::SetQueryPrefix(prefixes, "A", "q"), (QStringList{"A^q", "B^p2", "A^q"}));
    EXPECT_EQ(tavrin::SetQueryPrefix(prefixes, "C", "q").last(), "C^q");
    EXPECT_EQ(tavrin::RemoveEngine(prefixes, "A"), QStringList{"B^p2"});
}

TEST(SearchEngines, BuiltInPrefixesByTheHomeAddress)
{
    EXPECT_TRUE(tavrin::BuiltInQueryPrefix("www.google.com").contains("google"));
    EXPECT_TRUE(tavrin::BuiltInQueryPrefix("www.yahoo-google.test").contains("yahoo"));
    EXPECT_TRUE(tavrin::BuiltInQueryPrefix("www.nothing.test").isEmpty());
}

TEST(SearchEngines, ResultClicksThatLeaveTheEngine)
{
    const QString prefix = "https://s.test/find?q=";
    EXPECT_FALSE(tavrin::LeavesSearchEngine("https://s.test/find?q=next&page=2", prefix));
    EXPECT_FALSE(tavrin::LeavesSearchEngine("https%3A%2F%2Fs.test%2Ffind%3Fq%3Dx", prefix));
    EXPECT_TRUE(tavrin::LeavesSearchEngine("https://result.test/", prefix));
}

// ---- highlighting
// ---------------------------------------------------------------------------------

TEST(Highlight, MarksWordsOutsideTagsKeepingTheirCase)
{
    const QString html = "<a href=\"cat.htm\" title=\"Cat\">A Cat and a catalogue</a>";
    const auto one = tavrin::HighlightWords(html, "cat", false);
    ASSERT_TRUE(one);
    const QString mark = "<FONT style=\"BACKGROUND-COLOR: FFFF00\"color=\"red\"><B><i>";
    EXPECT_EQ(*one, "<a href=\"cat.htm\" title=\"Cat\">A " + mark + "Cat</FONT></B></i> and a " +
                        mark + "cat</FONT></B></i>alogue</a>");

    const auto two = tavrin::HighlightWords("one two", "one two", false);
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->contains("BACKGROUND-COLOR: FFFF00\"color=\"black\""));
    EXPECT_TRUE(two->contains("BACKGROUND-COLOR: 33FFCC\"color=\"black\""));
    const auto yellow = tavrin::HighlightWords("one two", "one two", true);
    EXPECT_FALSE(yellow->contains("33FFCC"));

    // A word only inside tags is not marked.
    EXPECT_EQ(*tavrin::HighlightWords("<img alt=\"zebra\">", "zebra", false),
              "<img alt=\"zebra\">");
    // The step limit.
    EXPECT_FALSE(tavrin::HighlightWords(QString(2100, 'a'), "a", false));
    EXPECT_EQ(tavrin::HighlightPalette().size(), 52);
}

// ---- aliases
// ----------------------------------------------------------------------------------------

TEST(UrlAliases, AddAndRemoveKeepTheFileWhole)
{
    test_support::TempEnv env;
    const QString d = env.path("data");
    ASSERT_TRUE(vb::MkPath(d));
    // A leftover of an interrupted earlier removal never comes back.
    ASSERT_TRUE(vb::writeLines(d + "/Newurlalias.txt", {"stale^stale.test"}));
    EXPECT_TRUE(tavrin::AddUrlAlias(d, "news", "news.test"));
    EXPECT_TRUE(tavrin::AddUrlAlias(d, "news", "news.test"));
    EXPECT_TRUE(tavrin::AddUrlAlias(d, "ma\r\nil^x", "mail.test\n"));
    EXPECT_FALSE(tavrin::AddUrlAlias(d, "", "x.test"));
    EXPECT_EQ(*vb::readLines(d + "/urlalias.txt"),
              (QStringList{"news^news.test", "news^news.test", "mailx^mail.test"}));
    EXPECT_TRUE(tavrin::RemoveUrlAlias(d, "news", "news.test"));
    EXPECT_EQ(*vb::readLines(d + "/urlalias.txt"), QStringList{"mailx^mail.test"});
    const auto list = tavrin::ReadUrlAliases(d);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].first, "mailx");
    EXPECT_EQ(list[0].second, "mail.test");
}

// An alias added to a file whose reading stops early (an empty line) or whose last line has no
// ending is still found: it goes before the empty line, on a line of its own, and the rest of the
// file stays.
TEST(UrlAliases, AnAddedAliasIsFoundWhateverTheFileEndsWith)
{
    test_support::TempEnv env;
    const QString d = env.path("data");
    ASSERT_TRUE(vb::MkPath(d));
    struct Case {
        const char* name;
        QByteArray before;
        QStringList after;
    };
    const Case cases[] = {
        {"an empty line",
         "a^a.test\r\n\r\nnote^kept.test\r\n",
         {"a^a.test", "new^new.test", "", "note^kept.test"}},
        {"no last line ending", "a^a.test", {"a^a.test", "new^new.test"}},
        {"an empty file", "", {"new^new.test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test_support::writeFile(d + "/urlalias.txt", c.before));
        EXPECT_TRUE(tavrin::AddUrlAlias(d, "new", "new.test"));
        EXPECT_EQ(*vb::readLines(d + "/urlalias.txt"), c.after);
        const auto list = tavrin::ReadUrlAliases(d);
        ASSERT_FALSE(list.isEmpty());
        EXPECT_EQ(list.last(), std::make_pair(QString("new"), QString("new.test")));
    }
}

// ---- zoom texts
// -----------------------------------------------------------------------------------

TEST(ZoomText, DisplayAndSteps)
{
    EXPECT_EQ(tavrin::ZoomBoxEntry("75"), "7 5 %");
    EXPECT_EQ(tavrin::ZoomBoxEntry("95%"), "9 5 %");
    EXPECT_EQ(tavrin::ZoomBoxEntry(""), "1 0 0 %");
    EXPECT_EQ(tavrin::ZoomBoxEntry("1 5 0 %"), "1 5 0 %");
    EXPECT_EQ(tavrin::ZoomValueOf("1 5 0 %"), "150%");
    EXPECT_EQ(tavrin::SteppedZoom("10%", "s"), "10%");
    EXPECT_EQ(tavrin::SteppedZoom("12%", "s"), "10%");
    EXPECT_EQ(tavrin::SteppedZoom("abc", "s"), "10%");
    EXPECT_EQ(tavrin::SteppedZoom("100%", "a"), "105%");
    EXPECT_EQ(tavrin::SteppedZoom("1000", "a"), "1005%");
    EXPECT_EQ(tavrin::ZoomDisplayForm("1005%"), "1 0 0 5");
    EXPECT_EQ(tavrin::StoredZoom("100%"), "");
    EXPECT_EQ(tavrin::StoredZoom("150%"), "150%");
}

// ---- the window's search and zoom
// ---------------------------------------------------------------------

class SearchWindow : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        ASSERT_TRUE(
            vb::writeLines(data + "/BrowseSearch.txt", {"Echo^echo.test^<==", "Other^other.test"}));
        ASSERT_TRUE(vb::writeLines(data + "/BrowseSearch1.txt", {"Echo^http://echo.test/find?q="}));
        session->core.StartupDone = "x";
    }
    QString lastNavigate(int n)
    {
        const QStringList calls = engineOf(n)->calls();
        for (qsizetype i = calls.size() - 1; i >= 0; --i)
            if (calls[i].startsWith("Navigate "))
                return calls[i].section(' ', 1, 1);
        return QString();
    }
    dialogs::ScriptedDialogs dialogs;
};

TEST_F(SearchWindow, SearchGoesToTheDefaultEnginesPrefixEncoded)
{
    f->Combo2(1).setText("a&b  c");
    f->DoWebSearch();
    EXPECT_EQ(lastNavigate(1), "http://echo.test/find?q=a%26b+c");
    EXPECT_EQ(session->core.SearchEngineName, "Echo");
    // The same search twice is listed once; the hint never.
    f->DoWebSearch();
    EXPECT_EQ(f->Combo2(1).ListCount(), 1);
    f->Combo2(1).setText("Enter Search Here");
    f->DoWebSearch();
    EXPECT_EQ(lastNavigate(1), "echo.test");
    EXPECT_EQ(f->Combo2(1).ListCount(), 1);
}

// The search bar's drop-down menu: the current tab, a new tab, the favorites area's browser;
// and the search button with Shift, which also searches in the area's browser.
TEST_F(SearchWindow, TheSearchBarsMenuAndShiftOnItsButtonChooseWhereTheSearchOpens)
{
    const QString wanted = "http://echo.test/find?q=fox";
    f->Combo2(1).setText("fox");
    f->Toolbar8_ButtonMenuClick(1, 1);
    EXPECT_EQ(lastNavigate(1), wanted);
    EXPECT_EQ(f->websw, 1);
    settle(); // the first tab now shows a page: a new tab is another one

    f->Toolbar8_ButtonMenuClick(1, 2);
    EXPECT_NE(f->websw, 1);
    EXPECT_EQ(lastNavigate(f->websw), wanted);
    EXPECT_TRUE(f->shft.isEmpty());
    // Twenty tabs showing pages: no new tab, and the current one keeps its page.
    while (f->numtabs < 20)
        f->AddRemoveWebTab(0);
    for (int p = 1; p <= 20; ++p)
        f->TabBrowser(f->tabmap[std::size_t(p)])->Navigate2("http://a.test/");
    settle();
    dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
    f->Toolbar8_ButtonMenuClick(1, 2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(lastNavigate(f->websw), "http://a.test/");
    // The same entry of the search bar's drop-down list.
    forms::ListBox& list = f->List1(0);
    f->holdsw = "x";
    list.Clear();
    for (int i = 0; i < 5; ++i)
        list.AddItem(QString::number(i));
    list.setListIndex(1);
    f->holdsw.clear();
    f->ddown = "s";
    dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
    f->DropDownListClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(lastNavigate(f->websw), "http://a.test/");

    for (bool viaButton : {false, true}) {
        SCOPED_TRACE(viaButton ? "button with Shift" : "menu item 3");
        f->WebBrowser2->Navigate2("http://before.test/");
        settle();
        f->launchsw.clear();
        if (viaButton) {
            f->shft = "x"; // what the bar's MouseUp leaves for Shift
            f->Toolbar8_ButtonClick(1, "search");
        } else {
            f->Toolbar8_ButtonMenuClick(1, 3);
        }
        const QStringList calls =
            static_cast<browser::FakeEngine*>(f->WebBrowser2->engine())->calls();
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_TRUE(calls.last().startsWith("Navigate " + wanted + " "))
            << calls.last().toStdString();
        EXPECT_EQ(f->launchsw, "z");
        EXPECT_TRUE(f->shft.isEmpty());
    }
}

// The highlight command marks the words of the search box in the current page; the same
// command on the same page with the same words puts the page back.
TEST_F(SearchWindow, HighlightingTwiceWithTheSameWordsPutsThePageBack)
{
    browser::FakePage p = page("http://text.test/", "Text");
    p.html = "<p>The quick <a href=\"fox.htm\">fox</a></p>";
    web.addPage(p);
    f->WebBrowser1->Navigate2("http://text.test/");
    settle();
    f->Combo2(1).setText("fox");
    f->HighlightSearchWords();
    const QString marked = f->WebBrowser1->Document().innerHTML();
    EXPECT_EQ(marked.count("<FONT style="), 1) << marked.toStdString();
    f->HighlightSearchWords();
    EXPECT_EQ(f->WebBrowser1->Document().innerHTML(), p.html)
        << "address box: " << f->Combo1->Text().toStdString();
}

TEST_F(SearchWindow, AMissingEngineFileSearchesWithTheBuiltInEngine)
{
    vb::Kill(data + "/BrowseSearch.txt");
    f->Combo2(1).setText("x");
    f->DoWebSearch();
    EXPECT_TRUE(lastNavigate(1).startsWith("https://www.google.com/search?q=x"));
}

// The Search menu holds the three search commands.
TEST_F(SearchWindow, TheSearchMenuSearchesChangesAndAddsEngines)
{
    auto item = [&](const char* name) -> forms::Menu* {
        for (forms::ControlBase* c : f->Controls())
            if (auto* m = dynamic_cast<forms::Menu*>(c); m && m->Name() == QLatin1String(name))
                return m;
        return nullptr;
    };
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"mnusearch1", "&Search The Web"},
                 {"mnusearch2", "&Change Default Search Engine"},
                 {"mnusearch3", "Add New Search Engine(Web Site) To List"}};
    for (const auto& i : items) {
        forms::Menu* m = item(i.name);
        ASSERT_NE(m, nullptr) << i.name;
        EXPECT_EQ(m->Caption(), i.caption);
        ASSERT_NE(m->ParentMenu(), nullptr);
        EXPECT_EQ(m->ParentMenu()->Caption(), "&Search");
    }
    item("mnusearch1")->Click.raise();
    EXPECT_EQ(lastNavigate(1), "echo.test");
    dialogs.expectInputBoxCancel("Enter a Name For New Search Engine");
    item("mnusearch3")->Click.raise();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SearchWindow, AddingAnEngineAsksNameAndAddress)
{
    dialogs.expectInputBox("Enter a Name For New Search Engine", "New\r\nOne");
    dialogs.expectInputBox("Enter a Web Address For New Search Engine", "new.test");
    dialogs.expectMsgBox("Search Engine added.", dialogs::vbOK);
    f->AddSearchEngine();
    EXPECT_EQ(vb::readLines(data + "/BrowseSearch.txt")->last(), "NewOne^new.test");
}

TEST_F(SearchWindow, TheEngineDialogWritesTheDefaultsAndChangesTheDefaultEngine)
{
    vb::Kill(data + "/BrowseSearch.txt");
    vb::Kill(data + "/BrowseSearch1.txt");
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        EXPECT_EQ(d.List1->ListCount(), 9);
        // Written anew: Yahoo carries the default mark, Google is the engine offered.
        EXPECT_EQ(d.List1->List(d.List1->ListIndex()), "Google");
        EXPECT_EQ(d.Command3->Caption(), "Remove");
        // The engines' list keeps its hint under the pointer.
        const QString hint = d.List1->ToolTipText();
        EXPECT_TRUE(hint.startsWith("DoubleClick Selection")) << hint.toStdString();
        d.List1->MouseMove.raise(0, 0, 300.0, 30.0);
        EXPECT_EQ(d.List1->ToolTipText(), hint);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == "Google")
                d.List1->setListIndex(i);
        d.Command1->Click.raise();
    });
    f->ChangeDefaultSearchEngine();
    EXPECT_EQ(forms::pendingModalScripts(), 0u);
    const QStringList engines = vb::readLines(data + "/BrowseSearch.txt").value_or(QStringList());
    EXPECT_EQ(engines.size(), 9);
    EXPECT_EQ(tavrin::DefaultSearchEngine(engines).name, "Google");
    EXPECT_EQ(engines.filter("^<==").size(), 1);
    EXPECT_EQ(vb::readLines(data + "/BrowseSearch1.txt").value_or(QStringList()).size(), 9);
    EXPECT_EQ(session->core.SelectionDialogMode, QString());

    // A double click edits the query prefix of the selected engine.
    dialogs.expectInputBox("This is used for the toolbar search function.", "https://g.test/?q=");
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == "Google")
                d.List1->setListIndex(i);
        d.List1->DblClick.raise();
        d.Command2->Click.raise();
    });
    f->ChangeDefaultSearchEngine();
    EXPECT_EQ(tavrin::QueryPrefixOf(*vb::readLines(data + "/BrowseSearch1.txt"), "Google"),
              "https://g.test/?q=");
    EXPECT_EQ(tavrin::DefaultSearchEngine(*vb::readLines(data + "/BrowseSearch.txt")).name,
              "Google");
}

TEST_F(SearchWindow, ZoomKeysAndTheBox)
{
    f->ZoomKey("s", false);
    EXPECT_EQ(f->Combo2(2).Text(), "9 5 %");
    EXPECT_EQ(f->tabzoom(1), "95%");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 95);
    f->ZoomKey(QString(), true);
    EXPECT_EQ(f->Combo2(2).Text(), "1 0 0 %");
    EXPECT_EQ(f->tabzoom(1), "");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 100);

    f->Combo2(2).setText("75");
    int k = 13;
    f->Combo2(2).KeyPress.raise(k);
    EXPECT_EQ(f->Combo2(2).Text(), "7 5 %");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 75);

    // The engine shows 25 to 500 %: the box and the tab keep what the page shows.
    f->Combo2(2).setText("3 2 %");
    f->ZoomKey("s", false);
    EXPECT_EQ(f->tabzoom(1), "27%");
    f->ZoomKey("s", false);
    EXPECT_EQ(f->tabzoom(1), "25%");
    EXPECT_EQ(f->Combo2(2).Text(), "2 5 %");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 25);
    f->Combo2(2).setText("5 %");
    f->ApplyCombo2Choice(2);
    EXPECT_EQ(f->Combo2(2).Text(), "2 5 %");
    EXPECT_EQ(f->tabzoom(1), "25%");
    f->Combo2(2).setText("4 9 8 %");
    f->ZoomKey("a", false);
    EXPECT_EQ(f->Combo2(2).Text(), "5 0 0 %");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 500);

    // For all tabs: every entry takes the value.
    f->mnusnd(1).setChecked(true);
    f->Combo2(2).setText("1 5 0 %");
    f->ApplyCombo2Choice(2);
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(f->tabzoom(n), "150%") << n;
}

// The zoom box's own drop arrow lists the zooms a page can show; a pick applies it. Its list
// was empty, so the arrow opened nothing.
TEST_F(SearchWindow, TheZoomBoxsOwnListOffersTheZoomsAndAPickAppliesIt)
{
    forms::ComboBox& box = f->Combo2(2);
    ASSERT_EQ(box.ListCount(), (tavrin::kMostZoomPercent - tavrin::kLeastZoomPercent) / 5 + 1);
    EXPECT_EQ(box.List(0), "2 5 %");
    EXPECT_EQ(box.List(box.ListCount() - 1), "5 0 0 %");
    EXPECT_EQ(box.Text(), "1 0 0 %");
    auto* combo = qobject_cast<QComboBox*>(box.widget());
    ASSERT_NE(combo, nullptr);
    const int pick = combo->findText(QStringLiteral("1 5 0 %"));
    ASSERT_GE(pick, 0);
    // As the list's own pick: the index changes, then the pick is announced.
    combo->setCurrentIndex(pick);
    emit combo->activated(pick);
    EXPECT_EQ(box.Text(), "1 5 0 %");
    EXPECT_EQ(f->tabzoom(1), "150%");
    EXPECT_EQ(engineOf(1)->opticalZoom(), 150);
    // The keys still step from the picked zoom, and the box keeps its list.
    f->ZoomKey("a", false);
    EXPECT_EQ(box.Text(), "1 5 5 %");
    EXPECT_EQ(box.ListCount(), 96);
}

TEST_F(SearchWindow, TheZoomListSelectsTheCurrentZoom)
{
    f->Combo2(2).setText("1 5 0 %");
    f->ShowZoomList();
    forms::ListBox& list = f->List1(0);
    EXPECT_EQ(list.ListCount(), 100);
    EXPECT_EQ(list.List(0), "   5 %");
    EXPECT_EQ(list.List(99), "   5 0 0 %");
    EXPECT_EQ(list.List(list.ListIndex()), "   1 5 0 %");
    EXPECT_EQ(f->ddown, "zzoom");
    f->holdsw = "x";
    list.setListIndex(19); // 100 %
    f->holdsw.clear();
    f->DropDownListClick();
    EXPECT_EQ(f->Combo2(2).Text(), "1 0 0 %");
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(f->ddown, "");
}

TEST(HomePages, OnlyTheProgramsOwnPicturePagesAreKept)
{
    test_support::TempEnv env;
    const QString d = env.path("data");
    ASSERT_TRUE(vb::MkPath(d));
    ASSERT_TRUE(vb::writeText(d + "/Z_JPGQvVIEW_cat.htm", "<html>"));
    const QString url = QUrl::fromLocalFile(d + "/Z_JPGQvVIEW_cat.htm").toString();
    EXPECT_EQ(tavrin::KeptPicturePagePath(d, url), QString(d + "/Z_JPGQvVIEW_cat.htm"));
    // Another folder, another name, or a web address: nothing is renamed.
    EXPECT_FALSE(tavrin::KeptPicturePagePath(
        d, QUrl::fromLocalFile(env.path("Z_JPGQvVIEW_x.htm")).toString()));
    EXPECT_FALSE(tavrin::KeptPicturePagePath(d, QUrl::fromLocalFile(d + "/notes.htm").toString()));
    EXPECT_FALSE(tavrin::KeptPicturePagePath(d, "http://a.test/Z_JPGQvVIEW_cat.htm"));
}

TEST_F(SearchWindow, AHomePageIsTheCurrentTabsPageAndBackToTheStartPage)
{
    f->Combo1->setText("http://a.test/");
    int k = 13;
    f->Combo1->KeyPress.raise(k);
    settle();
    // Without a profile each change asks whether to create one; No keeps it until the end.
    dialogs.expectMsgBox("Cannot save color changes", dialogs::vbNo);
    dialogs.expectMsgBox("Cannot save color changes", dialogs::vbNo);
    f->SetHomePage();
    EXPECT_TRUE(session->browsing.HomePages[0].contains("a.test"));
    f->ResetHomePage();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(session->browsing.HomePages[0].endsWith("Browsehtm.htm"));
}

} // namespace

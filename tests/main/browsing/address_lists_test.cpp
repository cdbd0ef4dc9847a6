// The typed-address history (Qvaddr.txt) and the address boxes' drop-down list (comboaddr.txt):
// loading at start, saving at exit, the storage rule and the list upkeep.

#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/qstring_print.h"

#include <QRegularExpression>

#include "main/browsing/address_lists.h"
#include "main/browsing/address_suggestions.h"
#include "main/browsing/address_text.h"
#include "main/profiles/frmbrowse2.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

QStringList listOf(forms::ListBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}

QStringList listOf(forms::ComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}

// A Tavrin started and closed the way a user does it, over the files a test leaves in its data
// folder.
struct Tavrin : TavrinHarness {
    QString d = perUserFolder();
    Tavrin()
    {
        vb::MkPath(d);
        web.addPage(browsing_page(QStringLiteral("http://www.three.test")));
    }
    static browser::FakePage browsing_page(const QString& url)
    {
        browser::FakePage p;
        p.url = url;
        p.title = QStringLiteral("Page");
        return p;
    }
    void type(const QString& text)
    {
        main().Combo1->setText(text);
        int key = 13;
        main().Combo1->KeyPress.raise(key);
        clock->advance(1000);
    }
    void close()
    {
        forms::Unload(main(), forms::vbFormControlMenu);
        ticks(27);
    }
    QStringList file(const char* name)
    {
        return vb::readLines(d + QLatin1Char('/') + QLatin1String(name)).value_or(QStringList{"?"});
    }
};

TEST(TypedAddressFile, KeepsEveryEntryThroughAStartAndAClose)
{
    Tavrin t;
    ASSERT_TRUE(vb::writeLines(t.d + "/Qvaddr.txt", {"www.one.test", "www.two.test"}));
    t.startAndHandOver();
    EXPECT_EQ(listOf(t.main().List1(1)), (QStringList{"www.one.test", "www.two.test"}));
    t.type(QStringLiteral("www.three.test"));
    t.close();
    EXPECT_EQ(t.file("Qvaddr.txt"),
              (QStringList{"www.one.test", "www.two.test", "www.three.test"}));

    // A run in which nothing is typed keeps the file as it was, empty entries included.
    ASSERT_TRUE(vb::writeLines(t.d + "/Qvaddr.txt", {"a.test", "", "b.test"}));
    t.newSession();
    t.startAndHandOver();
    t.close();
    EXPECT_EQ(t.file("Qvaddr.txt"), (QStringList{"a.test", "", "b.test"}));
}

TEST(TypedAddressFile, AFirstStartCopiesItToTheDropDownList)
{
    Tavrin t;
    ASSERT_TRUE(vb::writeLines(t.d + "/Qvaddr.txt", {"www.one.test", "www.two.test"}));
    t.startAndHandOver();
    EXPECT_EQ(listOf(*t.main().Combo1), (QStringList{"www.one.test", "www.two.test"}));
    EXPECT_EQ(listOf(t.main().Combo2(0)), (QStringList{"www.one.test", "www.two.test"}));
    t.type(QStringLiteral("www.TWO.test"));
    // Moved to the top in its new spelling; the typed history already has it.
    EXPECT_EQ(t.file("comboaddr.txt"), (QStringList{"www.TWO.test", "www.one.test"}));
    EXPECT_EQ(listOf(*t.main().Combo1), (QStringList{"www.TWO.test", "www.one.test"}));
    EXPECT_EQ(listOf(t.main().List1(1)), (QStringList{"www.one.test", "www.two.test"}));
    t.close();
    EXPECT_EQ(t.file("Qvaddr.txt"), (QStringList{"www.one.test", "www.two.test"}));
}

// A drop-down list that cannot be saved is told once a run; the boxes keep the address.
TEST(TypedAddressFile, ADropDownListThatCannotBeSavedIsToldOnce)
{
    Tavrin t;
    t.startAndHandOver();
    // A folder where the file would go: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(t.d + "/comboaddr.txt"));
    t.dialogs.expectMsgBox(QStringLiteral("could not save the address list"), dialogs::vbOK);
    t.type(QStringLiteral("www.one.test"));
    t.type(QStringLiteral("www.two.test"));
    EXPECT_EQ(listOf(*t.main().Combo1).value(0), "www.two.test");
    t.close();
}

TEST(DropDownList, AddingMovesToTheTopAndRemovingIgnoresCase)
{
    const QStringList lines{"b.test", "A.TEST", "c.test", "a.test"};
    EXPECT_EQ(tavrin::DropDownListAfterAdding(lines, "a.Test"),
              (QStringList{"a.Test", "b.test", "c.test"}));
    EXPECT_EQ(tavrin::DropDownListAfterAdding({}, "a.test"), QStringList{"a.test"});
    EXPECT_EQ(tavrin::DropDownListAfterRemoving(lines, "a.test"),
              (QStringList{"b.test", "c.test"}));
}

TEST(StorageRule, TheFormAnAddressIsKeptIn)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"http://host/", "host"},
        {"HTTP://host/page/", "host/page"},
        {"Http://host/", "Http://host"}, // only the two usual spellings go
        {"file:///home/u/My%20Pages/a.htm", "/home/u/My Pages/a.htm"},
        {"a.org/?u=http://b.org/", "a.org/?u=http://b.org"},
        {"www.a.test\r\n", "www.a.test"},
        {"www.\ta.test", "www.a.test"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(tavrin::StoredAddressForm(typed), QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST(Suggestions, MatchTheTypedTextAnywhereInAnyCase)
{
    const QStringList history{"www.alpha.test", "", "news.beta.test/alpha", "/home/u/a b.htm",
                              "gamma.test"};
    EXPECT_EQ(
        tavrin::MatchingTypedAddresses(history, ""),
        (QStringList{"www.alpha.test", "news.beta.test/alpha", "/home/u/a b.htm", "gamma.test"}));
    EXPECT_EQ(tavrin::MatchingTypedAddresses(history, "ALPHA"),
              (QStringList{"www.alpha.test", "news.beta.test/alpha"}));
    EXPECT_EQ(tavrin::MatchingTypedAddresses(history, "Http://www.al"),
              QStringList{"www.alpha.test"});
    EXPECT_EQ(tavrin::MatchingTypedAddresses(history, "file:///home/u/a%20b"),
              QStringList{"/home/u/a b.htm"});
    EXPECT_TRUE(tavrin::MatchingTypedAddresses(history, "delta").isEmpty());
}

// A loaded main window with typed addresses and a drop-down list on disk.
class AddressLists : public browsing_test::BrowsingWindow {
protected:
    void SetUp() override
    {
        data = shell::dataFolder(QStringLiteral("Tavrin"));
        ASSERT_TRUE(vb::MkPath(data));
        ASSERT_TRUE(vb::writeLines(data + "/Qvaddr.txt", {"", "www.gone.test", "gone.test",
                                                          "www.gone.test/page", "www.kept.test"}));
        ASSERT_TRUE(vb::writeLines(data + "/comboaddr.txt",
                                   {"www.kept.test", "www.gone.test", "gone.test"}));
        BrowsingWindow::SetUp();
        // The window's load reads only the drop-down list; the typed history is the main
        // window's and comes with the start (as it does for the program).
        f->LoadAddressLists(QString());
        web.addPage(missing("http://www.gone.test", 404));
        web.addPage(missing("http://www.moved.test", 410));
        web.addPage(missing("http://www.kept.test", 500));
    }
    static browser::FakePage missing(const QString& url, int status)
    {
        browser::FakePage p = browsing_test::page(url, QString());
        p.errorStatus = status;
        return p;
    }
    void go(const QString& text)
    {
        f->Combo1->setText(text);
        int k = 13;
        f->Combo1->KeyPress.raise(k);
        settle();
    }
    QStringList history() { return listOf(f->List1(1)); }
    QStringList dropDown()
    {
        return vb::readLines(data + "/comboaddr.txt").value_or(QStringList{"?"});
    }
};

TEST_F(AddressLists, A404OnATypedAddressRemovesThatEntryOnly)
{
    go("www.gone.test");
    // Not the empty entry, not the host alone, not a longer address of the same site.
    EXPECT_EQ(history(), (QStringList{"", "gone.test", "www.gone.test/page", "www.kept.test"}));
    EXPECT_EQ(dropDown(), (QStringList{"www.kept.test", "gone.test"}));
    EXPECT_EQ(listOf(*f->Combo1), (QStringList{"www.kept.test", "gone.test"}));
    // What the box shows stays.
    EXPECT_TRUE(f->Combo1->Text().contains("www.gone.test"));
}

TEST_F(AddressLists, OtherFailuresRemoveNothing)
{
    const QStringList before = history();
    go("www.kept.test");    // 500
    go("www.unknown.test"); // the name cannot be looked up (a negative code)
    EXPECT_EQ(history(), before + QStringList{"www.unknown.test"});
    EXPECT_EQ(dropDown().first(), "www.unknown.test");

    // A frame's 404 and a 404 in a tab in the background.
    const QStringList now = history();
    bool cancel = false;
    browser::Dispatch frame = f->WebBrowser1->Object();
    frame.frame = 1;
    f->Combo1->setText("www.gone.test");
    f->WebBrowser1->NavigateError.raise(frame, "http://www.gone.test/", "inner", 404, cancel);
    f->BrowserNavigateError(2, f->WebBrowser1->Object(), "http://www.gone.test/", QString(), 404);
    EXPECT_EQ(history(), now);

    // 410 is gone for good as well.
    go("www.moved.test");
    EXPECT_FALSE(history().contains("www.moved.test"));
}

TEST_F(AddressLists, TheMaintenanceDialogRemovesAndSortsTheHistory)
{
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        EXPECT_EQ(d.Label1->Caption(), "                   AddressBar List");
        EXPECT_EQ(d.Command1->Caption(), "Remove Selection");
        EXPECT_EQ(d.Command3->Caption(), "Remove All");
        EXPECT_TRUE(d.Command3->Visible());
        EXPECT_EQ(listOf(*d.List1), (QStringList{"", "gone.test", "www.gone.test",
                                                 "www.gone.test/page", "www.kept.test"}));
        // The entry under the pointer becomes the list's tooltip, not while a button is held.
        double rowOne = -1;
        for (double y = 0; y < 3000 && rowOne < 0; y += 15)
            if (d.List1->ItemFromPoint(300, y) == 1)
                rowOne = y;
        ASSERT_GE(rowOne, 0);
        d.List1->MouseMove.raise(0, 0, 300.0, rowOne);
        EXPECT_EQ(d.List1->ToolTipText(), "gone.test");
        d.List1->setToolTipText(QString());
        d.List1->MouseMove.raise(1, 0, 300.0, rowOne);
        EXPECT_TRUE(d.List1->ToolTipText().isEmpty());
        d.List1->setListIndex(2); // www.gone.test
        d.Command1->Click.raise();
        d.Command2->Click.raise();
    });
    f->Combo1->setText("typed.test");
    f->Toolbar8_ButtonMenuClick(0, 6);
    EXPECT_EQ(forms::pendingModalScripts(), 0u);
    EXPECT_EQ(history(), (QStringList{"", "gone.test", "www.gone.test/page", "www.kept.test"}));
    EXPECT_EQ(dropDown(), (QStringList{"www.kept.test", "gone.test"}));
    EXPECT_EQ(listOf(*f->Combo1), (QStringList{"www.kept.test", "gone.test"}));
    EXPECT_EQ(f->Combo1->Text(), "typed.test");
    EXPECT_EQ(session->core.SelectionDialogMode, QString());

    // New addresses go behind the sorted ones.
    go("www.alpha.test");
    EXPECT_EQ(history().last(), "www.alpha.test");
}

TEST_F(AddressLists, RemoveAllEmptiesBothLists)
{
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        d.Command3->Click.raise();
        EXPECT_EQ(d.List1->ListCount(), 0);
        d.Command2->Click.raise();
    });
    f->MaintainAddressList();
    EXPECT_FALSE(vb::FileExists(data + "/comboaddr.txt"));
    EXPECT_EQ(f->Combo1->ListCount(), 0);
    // The dialog's list was emptied, and the history follows the dialog.
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(AddressLists, TypedAddressesAreKeptOnceAndNotForDropsOrWhileLoggingIsOff)
{
    go("www.Kept.test");
    EXPECT_EQ(history()
                  .filter(QRegularExpression("^www.kept.test$",
                                             QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1);
    EXPECT_EQ(dropDown().first(), "www.Kept.test");

    f->mnusthist->setChecked(true);
    go("www.quiet.test");
    EXPECT_FALSE(history().contains("www.quiet.test"));
    EXPECT_NE(dropDown().first(), "www.quiet.test");
    f->mnusthist->setChecked(false);

    f->lbyp = "cd"; // a drop on the address box
    go("www.dropped.test");
    EXPECT_FALSE(history().contains("www.dropped.test"));
    EXPECT_EQ(dropDown().first(), "www.dropped.test");
}

TEST_F(AddressLists, SuggestionsFollowTheTypingAndTheArrowsOpenWithoutCompletion)
{
    f->List1(1).AddItem("news");
    f->Combo1->GotFocus.raise();
    ASSERT_EQ(f->cbosw, "x");
    forms::ListBox& list = f->List1(0);

    f->Combo1->setText("GONE");
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(listOf(list), (QStringList{"www.gone.test", "gone.test", "www.gone.test/page"}));
    EXPECT_TRUE(list.ToolTipText().startsWith("RightClick selection to just put it"));

    f->Combo1->setText("http://www.k");
    EXPECT_EQ(listOf(list), QStringList{"www.kept.test"});

    f->Combo1->setText("x");
    f->Combo1->setText(""); // an empty box lists every entry but the empty one
    EXPECT_EQ(list.ListCount(), 5);

    f->Combo1->setText("new");
    EXPECT_EQ(listOf(list), QStringList{"news"});
    int down = 40;
    f->KeyDown.raise(down, 0); // the window's key preview marks the arrow walk
    f->Combo1->KeyDown.raise(down, 0);
    EXPECT_EQ(f->Combo1->Text(), "news");
    EXPECT_EQ(f->checksw, "x");
    int enter = 13;
    f->Combo1->KeyPress.raise(enter);
    settle();
    // Opened as it stands: no "www." and ".com" added.
    EXPECT_EQ(f->Text1(0).Text(), "news");
    EXPECT_FALSE(list.Visible());
    // The box's own list is whole again.
    EXPECT_GE(f->Combo1->ListCount(), 3);
}

} // namespace

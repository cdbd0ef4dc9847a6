// Drags out of the address boxes and drops onto them, the search box, the tabs and the frame
// round the page.

#include "main/browsing/browsing_window_vars.h"
#include "platform/vb/activity.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace browsing_test;

namespace {

class Drags : public BrowsingWindow {
protected:
    forms::DataObject text(const QString& t)
    {
        forms::DataObject d;
        d.setText(t);
        return d;
    }
    void dropOn(forms::Control& c, const QString& t, double x = 0)
    {
        forms::DataObject d = text(t);
        int effect = 1;
        c.OLEDragDrop.raise(d, effect, 1, 0, x, 0.0);
        vb::noteActivity(); // as the drop's own input would
        settle();
    }
    // A drag out of a box: its start, and its end once the text has landed somewhere.
    void startDrag(forms::ComboBox& box)
    {
        forms::DataObject d = text(box.SelText());
        int allowed = 3;
        box.OLEStartDrag.raise(d, allowed);
    }
    void endDrag(forms::ComboBox& box)
    {
        box.OLECompleteDrag.raise(1);
        vb::noteActivity(); // as the mouse release that ends a real drag would
    }
    QString shownIn(int position)
    {
        return f->TabBrowser(f->tabmap[std::size_t(position)])->LocationURL();
    }
    bool historyHas(const QString& entry)
    {
        forms::ListBox& h = f->List1(1);
        for (int i = 0; i < h.ListCount(); ++i)
            if (h.List(i) == entry)
                return true;
        return false;
    }
};

TEST_F(Drags, ALinkDroppedOnTheAddressBoxIsCompletedAndKeptInTheListButNotInTheHistory)
{
    clickTab(2);
    settle();
    dropOn(*f->Combo1, "example");
    EXPECT_EQ(f->Text1(0).Text(), "www.example.com");
    // Opened once: the tab's own drop step finds no text of its own to open again.
    const QStringList navigations = engineOf(f->tabmap[2])->calls().filter("Navigate ");
    EXPECT_EQ(navigations.filter("www.example.com").size(), 1);
    EXPECT_TRUE(navigations.last().startsWith("Navigate www.example.com"));
    EXPECT_FALSE(historyHas("www.example.com"));
    EXPECT_TRUE(
        vb::readLines(data + "/comboaddr.txt").value_or(QStringList()).contains("www.example.com"));
    EXPECT_TRUE(f->lbyp.isEmpty());
    EXPECT_EQ(f->dropwebsw, 0);
    EXPECT_TRUE(browsingVars(*f).noswitch.isEmpty());
}

TEST_F(Drags, AFavoriteDroppedOnTheAddressBoxOpensWithoutChangingTheBox)
{
    forms::TreeView& tree = f->TreeView1(0);
    forms::Node& fav = tree.Nodes().Add(QString(), forms::tvwLast, "http://b.test/", "Bravo");
    tree.setSelectedItem(&fav);
    f->Combo1->setText("what I typed");
    f->dragitem = "treeview";
    forms::DataObject none;
    int effect = 1;
    f->Combo1->OLEDragDrop.raise(none, effect, 1, 0, 0.0, 0.0);
    EXPECT_EQ(f->Combo1->Text(), "what I typed");
    settle();
    EXPECT_EQ(shownIn(f->SelectedTabPosition()), "http://b.test/");
    EXPECT_TRUE(f->dragitem.isEmpty());
}

TEST_F(Drags, TheSecondAddressBoxDraggedOntoATabOpensItsAddressThere)
{
    f->Combo2(0).setText("Bravo -- http://b.test/");
    f->Combo2(0).setSelStart(0);
    f->Combo2(0).setSelLength(int(f->Combo2(0).Text().size()));
    startDrag(f->Combo2(0));
    EXPECT_EQ(f->dragitem, "combo2(0)");
    // The drop lands on the second tab button of the tab bar.
    const int width = f->McToolBar1(0).ButtonsWidth();
    ASSERT_GT(width, 0);
    forms::DataObject dropped = text("what the drag carries");
    f->WebTabBar_OLEDragDrop(dropped, 1.5 * width);
    settle();
    endDrag(f->Combo2(0));
    EXPECT_EQ(shownIn(2), "http://b.test/");
    EXPECT_EQ(f->dragsw, "x");
}

TEST_F(Drags, OnlyADropFromOutsideSearchesAndTheEndOfADragForgetsItsSource)
{
    const int tabs = f->numtabs;
    const QString searchBox = f->Combo2(1).Text();
    f->Combo1->setText("http://a.test/");
    startDrag(*f->Combo1);
    EXPECT_EQ(f->dragitem, "combo1");
    dropOn(f->Combo2(1), "from the box");
    EXPECT_EQ(f->numtabs, tabs); // ignored
    EXPECT_EQ(f->Combo2(1).Text(), searchBox);
    endDrag(*f->Combo1);
    EXPECT_EQ(f->dragsw, "x");
    settle(200); // the user-interface loop clears the drag
    EXPECT_TRUE(f->dragitem.isEmpty());
    EXPECT_TRUE(f->dragsw.isEmpty());

    // Now from outside: a new tab searches for it.
    dropOn(f->Combo2(1), "kittens");
    EXPECT_EQ(f->numtabs, tabs + 1);
    EXPECT_EQ(f->Combo2(1).Text(), "kittens");
    EXPECT_TRUE(
        f->TabBrowser(f->tabmap[std::size_t(f->numtabs)])->LocationURL().contains("kittens"));
}

TEST_F(Drags, TheZoomBoxTakesNoDrop)
{
    const QString zoom = f->Combo2(2).Text();
    dropOn(f->Combo2(2), "300");
    EXPECT_EQ(f->Combo2(2).Text(), zoom);
}

TEST_F(Drags, TheSecondAddressBoxOpensADropInTheSecondBrowser)
{
    dropOn(f->Combo2(0), "http://a.test/");
    EXPECT_EQ(f->WebBrowser2->LocationURL(), "http://a.test/");
    EXPECT_TRUE(browsingVars(*f).dragdata.isEmpty());
    EXPECT_EQ(f->dropwebsw, 0);
}

TEST_F(Drags, APickedAddressCanBeDraggedButTypedTextCannot)
{
    f->Combo1->GotFocus.raise();
    EXPECT_EQ(f->Combo1->OLEDragMode(), forms::vbOLEDragManual);
    f->Combo1->AddItem("http://a.test/");
    f->Combo1->setListIndex(0); // a pick from the box's own list
    settle();
    EXPECT_EQ(f->Combo1->OLEDragMode(), forms::vbOLEDragAutomatic);
    f->Combo1->GotFocus.raise();
    EXPECT_EQ(f->Combo1->OLEDragMode(), forms::vbOLEDragManual);
}

TEST_F(Drags, ALinkDroppedOnTheFrameRoundThePageOpensInANewTabInTheBackground)
{
    const int tabs = f->numtabs;
    const int current = f->SelectedTabPosition();
    dropOn(f->Frame1(0), "http://b.test/");
    EXPECT_EQ(f->numtabs, tabs + 1);
    EXPECT_EQ(f->SelectedTabPosition(), current);
    EXPECT_EQ(shownIn(f->numtabs), "http://b.test/");
    EXPECT_TRUE(browsingVars(*f).noswitch.isEmpty());
}

// A drop beyond the last tab button or on the frame adds its tab at the end even when new tabs
// go next to the current one, and only that new tab loads the link: no tab showing a page loses
// it.
TEST_F(Drags, ADropThatAddsATabLoadsOnlyTheNewTabWhenNewTabsGoNextToTheCurrentOne)
{
    f->mnus2(7).setChecked(true);
    f->TabBrowser(f->tabmap[std::size_t(f->numtabs)])->Navigate2("http://a.test/");
    settle();
    for (bool onFrame : {true, false}) {
        SCOPED_TRACE(onFrame ? "frame" : "beyond the last button");
        const int tabs = f->numtabs;
        const QString lastBefore = shownIn(tabs);
        if (onFrame) {
            dropOn(f->Frame1(0), "http://b.test/");
        } else {
            forms::DataObject dropped = text("http://b.test/");
            f->WebTabBar_OLEDragDrop(dropped, (tabs + 0.5) * f->McToolBar1(0).ButtonsWidth());
            settle();
        }
        ASSERT_EQ(f->numtabs, tabs + 1);
        EXPECT_EQ(shownIn(tabs).toStdString(), lastBefore.toStdString());
        EXPECT_EQ(shownIn(tabs + 1).toStdString(), "http://b.test/");
        EXPECT_EQ(f->SelectedTabPosition(), 1);
    }
}

// With twenty tabs a drop that would add one adds none, says so, and leaves every open tab's page
// alone.
TEST_F(Drags, ADropThatWouldAddATwentyFirstTabLoadsNothing)
{
    while (f->numtabs < 20)
        f->AddRemoveWebTab(0);
    f->TabBrowser(f->tabmap[20])->Navigate2("http://a.test/");
    settle();
    for (bool onFrame : {true, false}) {
        SCOPED_TRACE(onFrame ? "frame" : "beyond the last button");
        dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
        if (onFrame) {
            dropOn(f->Frame1(0), "http://b.test/");
        } else {
            forms::DataObject dropped = text("http://b.test/");
            f->WebTabBar_OLEDragDrop(dropped, 20.5 * f->McToolBar1(0).ButtonsWidth());
            settle();
        }
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(f->numtabs, 20);
        EXPECT_EQ(shownIn(20).toStdString(), "http://a.test/");
        EXPECT_TRUE(f->dragitem.isEmpty());
        EXPECT_TRUE(browsingVars(*f).dragdata.isEmpty());
        EXPECT_TRUE(browsingVars(*f).noswitch.isEmpty());
    }
    // Dropped on the search box: no search replaces the current tab's page either.
    clickTab(20);
    settle();
    dialogs.expectMsgBox("Twenty Web Tabs are open already.", dialogs::vbOK);
    dropOn(f->Combo2(1), "fox");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f->numtabs, 20);
    EXPECT_EQ(shownIn(20).toStdString(), "http://a.test/");
}

} // namespace

namespace {

// A drag as the window system hands it over: the text, the addresses it carries and whether
// another program started it.
forms::DataObject dragged(const QString& text, const QList<QUrl>& urls = {},
                          bool fromOtherProgram = false)
{
    forms::DataObject d;
    d.setText(text);
    d.setUrls(urls);
    d.setFromOtherProgram(fromOtherProgram);
    return d;
}

} // namespace

TEST_F(Drags, ALinkDraggedFromAPageOpensItsAddressNotItsCaption)
{
    const int width = f->McToolBar1(0).ButtonsWidth();
    ASSERT_GT(width, 0);
    const QList<QUrl> link{QUrl("http://b.test/")};
    forms::DataObject onBar = dragged("Link to page 5", link);
    f->WebTabBar_OLEDragDrop(onBar, 1.5 * width);
    settle();
    EXPECT_EQ(shownIn(2), "http://b.test/");

    forms::DataObject onStrip = dragged("Link to page 5", link);
    f->dropwebsw = 1;
    f->WebTabStrip_OLEDragDrop(0, &onStrip);
    f->dropwebsw = 0;
    settle();
    EXPECT_EQ(shownIn(1), "http://b.test/");

    const int tabs = f->numtabs;
    forms::DataObject onFrame = dragged("Link to page 5", link);
    f->PageFrame_OLEDragDrop(onFrame);
    settle();
    ASSERT_EQ(f->numtabs, tabs + 1);
    EXPECT_EQ(shownIn(f->numtabs), "http://b.test/");
}

TEST_F(Drags, ALocalFileOpensOnlyFromAFileAnotherProgramDragged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("mine.html");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<html><title>Mine</title></html>");
    }
    const QUrl fileUrl = QUrl::fromLocalFile(file);
    const int width = f->McToolBar1(0).ButtonsWidth();
    ASSERT_GT(width, 0);
    const struct {
        const char* what;
        forms::DataObject data;
        bool opens;
    } drops[] = {
        {"a text naming a file", dragged("file:///etc/passwd"), false},
        {"a text naming a file, upper case", dragged("  FILE:///etc/passwd"), false},
        {"a text with a path", dragged("/etc/passwd"), false},
        {"a page's link to a file", dragged("passwd", {QUrl("file:///etc/passwd")}), false},
        {"a text naming a file from another program", dragged("file:///etc/passwd", {}, true),
         false},
        {"a file from a file manager", dragged(file, {fileUrl}, true), true},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.what);
        const int tabs = f->numtabs;
        const qsizetype before = engineOf(f->tabmap[2])->calls().size();
        forms::DataObject onBar = d.data;
        f->WebTabBar_OLEDragDrop(onBar, 1.5 * width);
        forms::DataObject onFrame = d.data;
        f->PageFrame_OLEDragDrop(onFrame);
        settle();
        const QStringList calls = engineOf(f->tabmap[2])->calls().mid(before);
        if (d.opens) {
            EXPECT_EQ(calls.filter("Navigate ").size(), 1) << calls.join('\n').toStdString();
            EXPECT_EQ(f->numtabs, tabs + 1);
            EXPECT_EQ(shownIn(f->numtabs), fileUrl.toString());
        } else {
            EXPECT_TRUE(calls.filter("Navigate ").isEmpty()) << calls.join('\n').toStdString();
            EXPECT_EQ(f->numtabs, tabs); // and no empty tab for it
        }
    }
}

/*
 * Exercises the tree view control through its node collection and checks the result on three
 * sides: the nodes' own answers, the rows of the underlying QTreeWidget, and the events raised.
 * Small forms supply the trees, and helpers flatten a tree into string lists, so that one
 * comparison covers order, depth and looks. Two orders are kept apart throughout: the place of a
 * row in the tree, and a node's index, which follows the order of adding. The last test makes the
 * same calls on a tree without a widget and on one with it, then expects both to look and answer
 * alike.
 */
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

// A form with two trees in one control array. Most tests use only tree 0, which gets a known size
// (4000 by 5000) that the hit tests rely on; tree 1 is there to show that keys belong to one tree
// and not to the array.
class TreeForm : public Form {
public:
    ControlArray<TreeView> TreeView1{this, "TreeView1"};
    Ctl<ImageList> ImageList1{this, "ImageList1"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        TreeView1.Load(0);
        TreeView1(0).Move(0, 0, 4000, 5000);
        TreeView1.Load(1);
    }
};

// The texts of the tree as shown, depth-first, children indented by "-".
QStringList shown(TreeView& tv)
{
    QStringList out;
    // A std::function and not an auto lambda, because the walk has to call itself by name.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int depth) {
        // The prefix and the text are joined before they go into the list, so each node is one
        // entry. A top node has depth 0 and no prefix; a grandchild B1a has depth 2 and reads
        // "--B1a".
        out << QString(depth, QLatin1Char('-')) + it->text(0);
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i), depth + 1);
    };
    for (int i = 0; i < tv.tree()->topLevelItemCount(); ++i)
        walk(tv.tree()->topLevelItem(i), 0);
    return out;
}

// The keys by index, which runs from 1 to Count inclusive. Compare with shown(), which gives the
// texts by place in the tree: a node inserted in front of others comes early there but late here.
QStringList indexOrder(TreeView& tv)
{
    QStringList out;
    for (int i = 1; i <= tv.Nodes().Count(); ++i)
        out << tv.Nodes(i).Key();
    return out;
}

} // namespace

TEST(TreeViewControl, DuplicateKeyFailsAndLeavesTheTreeUnchanged)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    tv.Nodes().Add("", tvwLast, "d1", "Monday");
    tv.Nodes().Add("d1", tvwChild, "u1", "example.com");
    const QStringList before = shown(tv);

    // Under another parent, as a top node, and with another text: all refused alike.
    for (const QString& parent : {QString("d1"), QString()}) {
        try {
            tv.Nodes().Add(parent, tvwChild, "u1", "example.com again");
            // Reached only if Add returned normally. FAIL leaves the test function without
            // throwing, so the handler below can't mistake it for the expected error.
            FAIL() << "duplicate key accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), 35602);
            EXPECT_STREQ(e.what(), "Key is not unique in collection");
        }
    }
    // Still the two nodes from the start: neither refused Add may leave a half-made node in the
    // collection, a row in the widget, or a changed text on the existing u1.
    EXPECT_EQ(tv.Nodes().Count(), 2);
    EXPECT_EQ(shown(tv), before);
    EXPECT_EQ(tv.Nodes("u1").Text(), "example.com");

    // A missing parent and a numeric key fail the same way, without a trace.
    try {
        tv.Nodes().Add("nope", tvwChild, "u2", "x");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 35601);
    }
    // A key made up of digits is refused even though it is passed as a string and its parent
    // exists.
    EXPECT_THROW(tv.Nodes().Add("d1", tvwChild, "42", "x"), Error);
    EXPECT_EQ(tv.Nodes().Count(), 2);
    EXPECT_EQ(shown(tv), before);

    // The other tree of the array has keys of its own.
    EXPECT_NO_THROW(f.TreeView1(1).Nodes().Add("", tvwLast, "u1", "other"));

    // An error raised inside a handler is trapped there and the form carries on.
    int handled = 0;
    // Connected on the array, so the handler also gets the index of the tree. The duplicate key
    // makes Add throw before the counter is reached, so handled stays 0.
    f.TreeView1.NodeClick.connect([&](int, Node&) {
        tv.Nodes().Add("", tvwLast, "d1", "dup");
        ++handled;
    });
    // Stderr is captured and dropped, so nothing written there while the error is trapped ends up
    // in the test's output. The checks after it run only because raise() does not pass the error
    // on.
    testing::internal::CaptureStderr();
    tv.NodeClick.raise(tv.Nodes(1));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(tv.Nodes().Count(), 2);
}

TEST(TreeViewControl, RelativeAndChildInsertionOrder)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    NodeCollection& n = tv.Nodes();
    n.Add("", tvwLast, "b", "B");
    // With tvwFirst, tvwLast, tvwNext and tvwPrevious the first argument names a sibling; with
    // tvwChild it names the parent. The top row grows as B, then A B, then A B D, then A B C D,
    // then _ A B C D.
    n.Add("b", tvwFirst, "a", "A");    // first among b's siblings
    n.Add("b", tvwLast, "d", "D");     // last among them
    n.Add("b", tvwNext, "c", "C");     // right after b
    n.Add("a", tvwPrevious, "_", "_"); // right before a
    n.Add("b", tvwChild, "b2", "B2");
    // The relative b2 is itself a child, so b1 becomes a child of b too, ahead of b2. b3 is then
    // added with tvwChild and goes behind both.
    n.Add("b2", tvwPrevious, "b1", "B1");
    n.Add("b", tvwChild, "b3", "B3");
    n.Add("b1", tvwChild, "b1a", "B1a");
    EXPECT_EQ(shown(tv), (QStringList{"_", "A", "B", "-B1", "--B1a", "-B2", "-B3", "C", "D"}));
    // Nodes(i) follows the order of adding.
    EXPECT_EQ(indexOrder(tv), (QStringList{"b", "a", "d", "c", "_", "b2", "b1", "b3", "b1a"}));

    Node& b1a = n("b1a");
    EXPECT_EQ(b1a.Parent()->Key(), "b1");
    EXPECT_EQ(b1a.Root()->Key(), "b");
    // The path is built from the texts and not the keys, from the top node down, with a backslash
    // as the separator until another is set.
    EXPECT_EQ(b1a.FullPath(), "B\\B1\\B1a");
    EXPECT_EQ(n("b").Child()->Key(), "b1");
    EXPECT_EQ(n("b").Children(), 3);
    EXPECT_EQ(n("b1").Next()->Key(), "b2");
    EXPECT_EQ(n("b1").Previous(), nullptr);
    EXPECT_EQ(n("b3").Next(), nullptr);
    EXPECT_EQ(n("c").FirstSibling()->Key(), "_");
    EXPECT_EQ(n("c").LastSibling()->Key(), "d");

    // Removing a node takes its children along and renumbers the rest.
    n.Remove("b1");
    EXPECT_FALSE(n.Exists("b1a"));
    // Nine nodes less b1 and its child b1a. b3 had index 8, right behind b1 at 7, so it moves up
    // to 7, as checked below.
    EXPECT_EQ(n.Count(), 7);
    EXPECT_EQ(indexOrder(tv), (QStringList{"b", "a", "d", "c", "_", "b2", "b3"}));
    EXPECT_EQ(n("b3").Index(), 7);
    n.Add("", tvwLast, "b1a", "again"); // the key is free again
    n.Clear();
    EXPECT_EQ(n.Count(), 0);
    EXPECT_EQ(tv.tree()->topLevelItemCount(), 0);
}

TEST(TreeViewControl, SortedTreesAndNodesKeepTextOrder)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    NodeCollection& n = tv.Nodes();
    n.Add("", tvwLast, "z", "zeta");
    n.Add("", tvwLast, "a", "Alpha");
    n.Add("z", tvwChild, "z2", "two");
    n.Add("z", tvwChild, "z1", "One");
    n("z").setExpanded(true);
    // Sorting the tree orders the top nodes only. The children of z keep the order they were added
    // in, "two" before "One", until z itself is set sorted.
    tv.setSorted(true);
    EXPECT_EQ(shown(tv), (QStringList{"Alpha", "zeta", "-two", "-One"}));
    // Taking the top nodes out and back keeps an open node open.
    EXPECT_TRUE(n("z").Expanded());
    EXPECT_TRUE(tv.tree()->topLevelItem(1)->isExpanded());
    n.Add("", tvwFirst, "m", "middle"); // a sorted parent puts it in text order
    EXPECT_EQ(shown(tv), (QStringList{"Alpha", "middle", "zeta", "-two", "-One"}));

    n("z").setSorted(true);
    n.Add("z", tvwChild, "z0", "one"); // same text, other case: after the existing one
    EXPECT_EQ(shown(tv), (QStringList{"Alpha", "middle", "zeta", "-One", "-one", "-two"}));
    n("z0").setSelected(true);
    // A changed text keeps the node's place until the next sort (the favorites list takes its
    // folders' sort prefix off this way).
    n("z0").setText("Aaa");
    EXPECT_EQ(shown(tv), (QStringList{"Alpha", "middle", "zeta", "-One", "-Aaa", "-two"}));
    // Turning sorting off and on again forces a new sort, which is what finally moves the renamed
    // "Aaa" ahead of "One".
    n("z").setSorted(false);
    n("z").setSorted(true); // moves to the front and stays selected
    EXPECT_EQ(n("z").Child()->Key(), "z0");
    // Compares addresses: the sort must keep the same Node object and its selection, not put a
    // copy in its place.
    EXPECT_EQ(tv.SelectedItem(), &n("z0"));
}

// A long list filled into one sorted folder: each node finds its place by halves, so the work
// of the fill grows with the nodes times their logarithm, not with their square.
TEST(TreeViewControl, SortedAddsFindTheirPlaceByHalves)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    NodeCollection& n = tv.Nodes();
    n.Add("", tvwLast, "folder", "Folder");
    n("folder").setSorted(true);
    constexpr int kCount = 8192; // 2^13
    for (int i = 0; i < kCount; ++i) {
        // Every number once, in a scattered order; every text twice over, in two cases.
        const int k = int((i * 2654435761u) % kCount);
        // The multiplier is odd and 8192 is a power of two, so k takes each value from 0 to 8191
        // once, even where the unsigned product wraps. k is odd just when i is, so the two nodes
        // sharing k / 2 differ in case. For i = 1, k is 6577 and the text is "page 03288". The
        // zero padding makes text order the same as number order.
        n.Add("folder", tvwChild, QString("k%1").arg(i),
              QString(i % 2 ? "page %1" : "Page %1").arg(k / 2, 5, 10, QChar('0')));
    }
    // Halving among at most 8191 siblings takes up to 13 comparisons, so 15 per node leaves a
    // little room: 122880 in all. Looking one by one would need millions.
    EXPECT_LE(tv.sortedAddComparisons(), quint64(kCount) * 15);
    QStringList texts;
    QTreeWidgetItem* folder = tv.tree()->topLevelItem(0);
    for (int i = 0; i < folder->childCount(); ++i)
        texts << folder->child(i)->text(0);
    // Neighbours may be equal, since every text is there twice when case is ignored. The assertion
    // stops at the first pair out of order and doesn't report thousands.
    for (int i = 1; i < texts.size(); ++i)
        ASSERT_LE(QString::compare(texts[i - 1], texts[i], Qt::CaseInsensitive), 0) << i;
    EXPECT_EQ(texts.size(), kCount);
}

// Once a changed text may have broken the order, a sorted add looks one by one again and puts
// the node where it always did: before the first node whose text comes after it.
TEST(TreeViewControl, ASortedAddAfterAChangedTextPlacesAsBefore)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    NodeCollection& n = tv.Nodes();
    n.Add("", tvwLast, "f", "Folder");
    n("f").setSorted(true);
    for (const char* text : {"0>Mid", "0>Zeta", "Alpha", "Beta"})
        n.Add("f", tvwChild, text, text);
    // The two renamed nodes keep their places, so the children now read Mid, Zeta, Alpha, Beta,
    // which is no longer in text order.
    n("0>Mid").setText("Mid");
    n("0>Zeta").setText("Zeta");
    // The first text that comes after Gamma is Mid, at the very front, so Gamma goes there. A
    // search by halves would look at Alpha and Beta and end up behind them. No text comes after
    // Zulu, so that one goes last.
    n.Add("f", tvwChild, "Gamma", "Gamma");
    n.Add("f", tvwChild, "Zulu", "Zulu");
    EXPECT_EQ(shown(tv),
              (QStringList{"Folder", "-Gamma", "-Mid", "-Zeta", "-Alpha", "-Beta", "-Zulu"}));
    // Sorting again brings the order back, and with it the search by halves.
    n("f").setSorted(false);
    n("f").setSorted(true);
    const quint64 before = tv.sortedAddComparisons();
    n.Add("f", tvwChild, "Kilo", "Kilo");
    EXPECT_EQ(shown(tv), (QStringList{"Folder", "-Alpha", "-Beta", "-Gamma", "-Kilo", "-Mid",
                                      "-Zeta", "-Zulu"}));
    // Six siblings need at most three comparisons by halves. Looking one by one would take four,
    // Alpha, Beta, Gamma and Mid, before Kilo found its place, so the limit tells the two searches
    // apart.
    EXPECT_LE(tv.sortedAddComparisons() - before, 3u);
}

TEST(TreeViewControl, ExpandCollapseSelectionAndClicks)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    NodeCollection& n = tv.Nodes();
    n.Add("", tvwLast, "p", "Parent");
    n.Add("p", tvwChild, "c1", "Child one");
    n.Add("p", tvwChild, "c2", "Child two");
    QStringList events;
    tv.Expand.connect([&](Node& x) { events << "expand " + x.Key(); });
    tv.Collapse.connect([&](Node& x) { events << "collapse " + x.Key(); });
    tv.NodeClick.connect([&](Node& x) { events << "nodeclick " + x.Key(); });
    tv.Click.connect([&] { events << "click"; });

    EXPECT_FALSE(n("c2").Visible());
    // Bringing c2 into view has to open its parent, and that is where the single "expand p" in the
    // list below comes from.
    EXPECT_TRUE(n("c2").EnsureVisible());
    EXPECT_TRUE(n("p").Expanded());
    EXPECT_TRUE(tv.tree()->topLevelItem(0)->isExpanded());
    n("p").setExpanded(true); // no change, no event
    n("p").setExpanded(false);
    EXPECT_EQ(events, (QStringList{"expand p", "collapse p"}));
    events.clear();

    // Selecting by code raises no NodeClick; Nothing clears the selection.
    n("c1").setSelected(true);
    EXPECT_EQ(tv.SelectedItem(), &n("c1"));
    EXPECT_TRUE(n("c1").Selected());
    tv.setSelectedItem(nullptr);
    EXPECT_EQ(tv.SelectedItem(), nullptr);
    // The list was cleared before the selection was set and taken away by code, so an event from
    // either step would show here.
    EXPECT_TRUE(events.isEmpty());

    // A user's click on a node: NodeClick, then Click.
    f.Show();
    // The parent was closed above. It has to be open, in a shown window, for c2 to have a row that
    // can be clicked; the list is cleared afterwards to drop the expand event this raises.
    n("p").setExpanded(true);
    events.clear();
    // Item views take their mouse input on the viewport, and visualItemRect answers in the
    // viewport's coordinates, so the click is sent there and not to the tree widget.
    QWidget* vp = tv.tree()->viewport();
    const QRect r = tv.tree()->visualItemRect(tv.tree()->topLevelItem(0)->child(1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    EXPECT_EQ(events, (QStringList{"nodeclick c2", "click"}));
    EXPECT_EQ(tv.SelectedItem(), &n("c2"));

    // HitTest finds the node under its text only, in twips.
    const double y = (r.center().y() + vp->y()) * 15.0;
    // The row's rectangle is relative to the viewport, while HitTest counts from the control's
    // corner, so the viewport's offset is added before the pixels are turned into twips at 15 to
    // the pixel.
    const double x = (r.left() + vp->x() + 5) * 15.0;
    EXPECT_EQ(tv.HitTest(x, y), &n("c2"));
    // The same row but near the right edge of the 4000 wide tree, past the end of the text. The
    // next check is near the bottom of its 5000 height, below the last row.
    EXPECT_EQ(tv.HitTest(3900, y), nullptr);
    EXPECT_EQ(tv.HitTest(x, 4900), nullptr);
}

TEST(TreeViewControl, NodeLooksAndImages)
{
    vb::ScopedVirtualClock clock;
    TreeForm f;
    TreeView& tv = f.TreeView1(0);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    f.ImageList1->Add("fold", red);
    tv.setImageList(&*f.ImageList1);
    Node& a = tv.Nodes().Add("", tvwLast, "a", "A", "fold");
    EXPECT_FALSE(a.Image().isNull());
    EXPECT_FALSE(tv.tree()->topLevelItem(0)->icon(0).isNull());
    a.setBold(true);
    // Colours hold red in the lowest byte, so 0x0000FF is pure red and must reach Qt as
    // QColor(255, 0, 0).
    a.setForeColor(0x0000FF);
    a.setBackColor(0xFFFFFF);
    EXPECT_TRUE(tv.tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(tv.tree()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(a.ForeColor(), 0x0000FFu);
    Node& b = tv.Nodes().Add("", tvwLast, "b", "B");
    // A node given no colour of its own answers with the tree's.
    EXPECT_EQ(b.ForeColor(), tv.ForeColor());
    // Indentation is set in twips, and Qt's is in pixels: 300 / 15 = 20.
    tv.setIndentation(300);
    EXPECT_EQ(tv.tree()->indentation(), 20);
    tv.setPathSeparator("/");
    Node& c = tv.Nodes().Add("b", tvwChild, "c", "C");
    EXPECT_EQ(c.FullPath(), "B/C");
}

namespace {

// A tree the design leaves hidden, and room for one loaded later.
class HiddenTreeForm : public Form {
public:
    ControlArray<TreeView> Trees{this, "Trees"};
    Ctl<ImageList> Pictures{this, "Pictures"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Trees.Load(0);
        Trees(0).setVisible(false);
    }
};

// What a tree answers: every node in the order added, with its relations and looks.
QStringList treeAnswers(TreeView& tv)
{
    QStringList out;
    Node* sel = tv.SelectedItem();
    out << QString("count %1 selected %2").arg(tv.Nodes().Count()).arg(sel ? sel->Key() : "-");
    for (int i = 1; i <= tv.Nodes().Count(); ++i) {
        Node& n = tv.Nodes(i);
        // A relation that isn't there is written as "-", so missing parents and siblings are
        // compared like any others.
        auto key = [](const Node* x) { return x ? x->Key() : QString("-"); };
        // The eight strings are filled in by one call, which doesn't look for markers inside the
        // inserted texts, so a node text containing a percent sign can't upset the line. The
        // second half is a string of its own and counts its markers from %1 again.
        out << QString("%1 '%2' parent %3 child %4 next %5 prev %6 first %7 last %8 kids %9")
                       .arg(n.Key(), n.Text(), key(n.Parent()), key(n.Child()), key(n.Next()),
                            key(n.Previous()), key(n.FirstSibling()), key(n.LastSibling()))
                       .arg(n.Children()) +
                   QString(" open %1 shown %2 bold %3 selected %4 path %5")
                       .arg(n.Expanded())
                       .arg(n.Visible())
                       .arg(n.Bold())
                       .arg(n.Selected())
                       .arg(n.FullPath());
    }
    return out;
}

// What a tree's widget shows: its rows depth-first with their open, selected and current marks
// and looks, and the widget's own settings.
QStringList treeWidgetState(TreeView& tv)
{
    QTreeWidget* t = tv.tree();
    // A tree without a widget gives one readable line, so a comparison fails with text and the
    // walk never follows a null pointer.
    if (!t)
        return {"no widget"};
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int depth) {
        // Selected and current are written separately because Qt keeps them apart: an item can be
        // current without being selected.
        out << QString(depth, QLatin1Char('-')) + it->text(0) +
                   QString(" open %1 selected %2 current %3 bold %4 fore %5 back %6 icon %7")
                       .arg(it->isExpanded())
                       .arg(it->isSelected())
                       .arg(t->currentItem() == it)
                       .arg(it->font(0).bold())
                       .arg(it->foreground(0).color().name())
                       .arg(it->background(0).color().name())
                       .arg(it->icon(0).isNull() ? "none" : "set");
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i), depth + 1);
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        walk(t->topLevelItem(i), 0);
    // The rows are painted on the viewport, so its palette is the one read for the base and text
    // colours.
    const QPalette rows = t->viewport()->palette();
    out << QString("indent %1 decorated %2 icons %3x%4 scrolled %5 focus %6 enabled %7 tip '%8'")
               .arg(t->indentation())
               .arg(t->rootIsDecorated())
               .arg(t->iconSize().width())
               .arg(t->iconSize().height())
               .arg(t->verticalScrollBar()->value())
               .arg(int(t->focusPolicy()))
               .arg(t->isEnabled())
               .arg(t->toolTip());
    out << QString("geometry %1,%2 %3x%4 base %5 text %6 font %7")
               .arg(t->x())
               .arg(t->y())
               .arg(t->width())
               .arg(t->height())
               .arg(rows.color(QPalette::Base).name())
               .arg(rows.color(QPalette::Text).name())
               .arg(t->font().toString());
    return out;
}

} // namespace

// Each case runs the same calls on two hidden trees of one form: "late", hidden by the design and
// so without a widget, and "made", which has its widget from the start. Their answers and events
// are compared while both are hidden; then each is shown and the widgets' state and pictures are
// compared as well.
TEST(TreeViewControl, AHiddenTreeOfTheDesignShowsWhatWasSetMeanwhileAsOneMadeWithItsWidget)
{
    struct Case {
        const char* what;
        std::function<void(TreeView&, ImageList&)> set;
        bool makesWidget; // asks what only the widget knows before it is shown
    };
    // Uses all five relations. The result is a with a1, a15 and a2 under it, then b with b1 and
    // b11 nested below, then c.
    auto family = [](TreeView& tv) {
        NodeCollection& n = tv.Nodes();
        n.Add("", tvwLast, "b", "Bravo");
        n.Add("", tvwFirst, "a", "Alpha");
        n.Add("a", tvwChild, "a2", "Alpha two");
        n.Add("a2", tvwPrevious, "a1", "Alpha one");
        n.Add("a1", tvwNext, "a15", "Alpha one and a half");
        n.Add("b", tvwChild, "b1", "Bravo one");
        n.Add("b1", tvwChild, "b11", "Bravo one one");
        n.Add("b", tvwNext, "c", "Charlie");
    };
    const std::vector<Case> cases = {
        {"nodes added by every relation", [&](TreeView& tv, ImageList&) { family(tv); }, false},
        {"opened and closed, a node selected under a closed one",
         [&](TreeView& tv, ImageList&) {
             family(tv);
             tv.Nodes("a").setExpanded(true);
             tv.Nodes("b").setExpanded(true);
             tv.Nodes("b1").setExpanded(true);
             // b is closed while b1 inside it has been set open, so the b11 selected next lies
             // under a closed ancestor.
             tv.Nodes("b").setExpanded(false);
             tv.Nodes("b11").setSelected(true);
             tv.Nodes("a1").setText("Alpha first");
         },
         false},
        {"sorted as a tree and under a node, the selection kept",
         [&](TreeView& tv, ImageList&) {
             NodeCollection& n = tv.Nodes();
             n.Add("", tvwLast, "z", "zulu");
             n.Add("", tvwLast, "y", "Yankee");
             n.Add("z", tvwChild, "z2", "two");
             n.Add("z", tvwChild, "z1", "one");
             n("z2").setSelected(true);
             tv.setSorted(true);
             // Added last, but the tree is sorted by now, so x-ray goes ahead of Yankee and zulu.
             // In the same way "naught" goes ahead of "one" and "two" below.
             n.Add("", tvwLast, "x", "x-ray");
             n("z").setSorted(true);
             n("z").setExpanded(true);
             n.Add("z", tvwChild, "z0", "naught");
         },
         false},
        {"a selection cleared, one node removed, another chosen",
         [&](TreeView& tv, ImageList&) {
             family(tv);
             tv.Nodes("a2").setSelected(true);
             tv.setSelectedItem(nullptr);
             tv.Nodes().Remove("a");
             tv.Nodes("c").setSelected(true);
         },
         false},
        {"the selected node removed",
         [&](TreeView& tv, ImageList&) {
             family(tv);
             tv.Nodes("b1").setSelected(true);
             // Takes the selected b1 away along with its parent, so the selection is lost without
             // being cleared by a call.
             tv.Nodes().Remove("b");
         },
         true},
        {"cleared and filled again",
         [&](TreeView& tv, ImageList&) {
             family(tv);
             tv.Nodes("c").setSelected(true);
             tv.Nodes().Clear();
             tv.Nodes().Add("", tvwLast, "n", "New");
         },
         false},
        {"brought into view while hidden",
         [&](TreeView& tv, ImageList&) {
             for (int i = 0; i < 30; ++i)
                 tv.Nodes().Add("", tvwLast, QString("k%1").arg(i), QString("node %1").arg(i));
             tv.Nodes().Add("k25", tvwChild, "deep", "deep");
             // The node is a child of k25 near the end of thirty rows, more than a 3000 twip (200
             // pixel) high tree can show at once. Both opening the parent and the scroll position
             // matter, and the widget state includes the scroll value.
             tv.Nodes("deep").EnsureVisible();
         },
         true},
        {"pictures, bold and coloured nodes, lines, indentation",
         [&](TreeView& tv, ImageList& pictures) {
             QImage red(16, 16, QImage::Format_ARGB32);
             red.fill(Qt::red);
             QImage blue(16, 16, QImage::Format_ARGB32);
             blue.fill(Qt::blue);
             pictures.Add("closed", red);
             pictures.Add("open", blue);
             tv.setImageList(&pictures);
             family(tv);
             tv.Nodes("a").setImage("closed");
             tv.Nodes("a").setExpandedImage("open");
             tv.Nodes("a").setExpanded(true);
             tv.Nodes("b").setBold(true);
             tv.Nodes("b").setForeColor(0x0000FF);
             tv.Nodes("c").setBackColor(0x00FFFF);
             tv.setIndentation(300);
             tv.setLineStyle(tvwRootLines);
             tv.setStyle(tvwTextOnly);
         },
         false},
        {"in its own colours and font, disabled, with a tip, out of the tab order",
         [&](TreeView& tv, ImageList&) {
             family(tv);
             tv.setBackColor(0x00FFFF);
             tv.setForeColor(0xFF0000);
             tv.setFontName("Courier New");
             tv.setFontSize(12);
             tv.setEnabled(false);
             tv.setToolTipText("tip");
             tv.setTabStop(false);
             tv.Move(300, 450, 3000, 2400);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        HiddenTreeForm f;
        // Runs the design without showing the form, so tree 0 is there, hidden, and has not needed
        // a widget yet.
        Load(f);
        TreeView& late = f.Trees(0);
        EXPECT_EQ(late.tree(), nullptr);
        f.Trees.Load(1); // loaded after the design: its widget is made at once
        TreeView& made = f.Trees(1);
        ASSERT_NE(made.tree(), nullptr);
        // Hidden as well, so that the two trees differ only in whether a widget exists while the
        // case's calls are made.
        made.setVisible(false);
        QStringList events[2];
        int k = 0;
        for (TreeView* tv : {&late, &made}) {
            QStringList& e = events[k++];
            // Both get the same place and size, since geometry is part of the compared state. The
            // handlers are connected before the case runs so that events raised by its calls are
            // recorded.
            tv->Move(600, 600, 4000, 3000);
            tv->Expand.connect([&e](Node& n) { e << "expand " + n.Key(); });
            tv->Collapse.connect([&e](Node& n) { e << "collapse " + n.Key(); });
            tv->NodeClick.connect([&e](Node& n) { e << "nodeclick " + n.Key(); });
            tv->Click.connect([&e] { e << "click"; });
            c.set(*tv, *f.Pictures);
        }
        // Checked before the answers are read, so that only the case's own calls can have made the
        // widget.
        EXPECT_EQ(late.tree() != nullptr, c.makesWidget);
        // Compared as std::string because GoogleTest prints those readably and shows multi-line
        // differences line by line.
        EXPECT_EQ(treeAnswers(late).join('\n').toStdString(),
                  treeAnswers(made).join('\n').toStdString());
        EXPECT_EQ(events[0], events[1]);

        f.Show();
        made.setVisible(true);
        // The two trees lie in the same place, so one is shown at a time: this one is drawn and
        // hidden again before the late one appears.
        const QImage want = made.tree()->grab().toImage();
        made.setVisible(false);
        late.setVisible(true);
        ASSERT_NE(late.tree(), nullptr);
        EXPECT_EQ(treeWidgetState(late).join('\n').toStdString(),
                  treeWidgetState(made).join('\n').toStdString());
        EXPECT_EQ(late.tree()->grab().toImage(), want);
        // One node at most is selected in either (sorting once left a second row selected).
        EXPECT_LE(made.tree()->selectedItems().size(), 1);
        EXPECT_EQ(treeAnswers(late).join('\n').toStdString(),
                  treeAnswers(made).join('\n').toStdString());
        // Compared a second time because the late tree's widget may only have been built on
        // showing: putting stored open and selected nodes into it must not raise Expand, NodeClick
        // or Click.
        EXPECT_EQ(events[0], events[1]);
    }
}

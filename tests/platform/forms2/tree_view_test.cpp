#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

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
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int depth) {
        out << QString(depth, QLatin1Char('-')) + it->text(0);
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i), depth + 1);
    };
    for (int i = 0; i < tv.tree()->topLevelItemCount(); ++i)
        walk(tv.tree()->topLevelItem(i), 0);
    return out;
}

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
            FAIL() << "duplicate key accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), 35602);
            EXPECT_STREQ(e.what(), "Key is not unique in collection");
        }
    }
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
    EXPECT_THROW(tv.Nodes().Add("d1", tvwChild, "42", "x"), Error);
    EXPECT_EQ(tv.Nodes().Count(), 2);
    EXPECT_EQ(shown(tv), before);

    // The other tree of the array has keys of its own.
    EXPECT_NO_THROW(f.TreeView1(1).Nodes().Add("", tvwLast, "u1", "other"));

    // An error raised inside a handler is trapped there and the form carries on.
    int handled = 0;
    f.TreeView1.NodeClick.connect([&](int, Node&) {
        tv.Nodes().Add("", tvwLast, "d1", "dup");
        ++handled;
    });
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
    n.Add("b", tvwFirst, "a", "A");    // first among b's siblings
    n.Add("b", tvwLast, "d", "D");     // last among them
    n.Add("b", tvwNext, "c", "C");     // right after b
    n.Add("a", tvwPrevious, "_", "_"); // right before a
    n.Add("b", tvwChild, "b2", "B2");
    n.Add("b2", tvwPrevious, "b1", "B1");
    n.Add("b", tvwChild, "b3", "B3");
    n.Add("b1", tvwChild, "b1a", "B1a");
    EXPECT_EQ(shown(tv), (QStringList{"_", "A", "B", "-B1", "--B1a", "-B2", "-B3", "C", "D"}));
    // Nodes(i) follows the order of adding.
    EXPECT_EQ(indexOrder(tv), (QStringList{"b", "a", "d", "c", "_", "b2", "b1", "b3", "b1a"}));

    Node& b1a = n("b1a");
    EXPECT_EQ(b1a.Parent()->Key(), "b1");
    EXPECT_EQ(b1a.Root()->Key(), "b");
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
    n("z").setSorted(false);
    n("z").setSorted(true); // moves to the front and stays selected
    EXPECT_EQ(n("z").Child()->Key(), "z0");
    EXPECT_EQ(tv.SelectedItem(), &n("z0"));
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
    EXPECT_TRUE(events.isEmpty());

    // A user's click on a node: NodeClick, then Click.
    f.Show();
    n("p").setExpanded(true);
    events.clear();
    QWidget* vp = tv.tree()->viewport();
    const QRect r = tv.tree()->visualItemRect(tv.tree()->topLevelItem(0)->child(1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    EXPECT_EQ(events, (QStringList{"nodeclick c2", "click"}));
    EXPECT_EQ(tv.SelectedItem(), &n("c2"));

    // HitTest finds the node under its text only, in twips.
    const double y = (r.center().y() + vp->y()) * 15.0;
    const double x = (r.left() + vp->x() + 5) * 15.0;
    EXPECT_EQ(tv.HitTest(x, y), &n("c2"));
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
    a.setForeColor(0x0000FF);
    a.setBackColor(0xFFFFFF);
    EXPECT_TRUE(tv.tree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(tv.tree()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(a.ForeColor(), 0x0000FFu);
    Node& b = tv.Nodes().Add("", tvwLast, "b", "B");
    EXPECT_EQ(b.ForeColor(), tv.ForeColor());
    tv.setIndentation(300);
    EXPECT_EQ(tv.tree()->indentation(), 20);
    tv.setPathSeparator("/");
    Node& c = tv.Nodes().Add("b", tvwChild, "c", "C");
    EXPECT_EQ(c.FullPath(), "B/C");
}

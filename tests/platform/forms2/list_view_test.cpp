#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/forms/collection_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

class ListForm : public Form {
public:
    Ctl<ListView> ListView1{this, "ListView1"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        ListView1->Move(0, 0, 8000, 5000);
        ListView1->ColumnHeaders().Add(0, "t", "Title", 3000);
        ListView1->ColumnHeaders().Add(0, "u", "Address", 3000);
        ListView1->ColumnHeaders().Add(0, "n", "Visits", 1000, lvwColumnRight);
        // What the programs do on a header click: the same column flips the order, another
        // column sorts ascending by it.
        ListView1->ColumnClick.connect([this](ColumnHeader& c) {
            ListView& lv = *ListView1;
            if (lv.Sorted() && lv.SortKey() == c.Index() - 1)
                lv.setSortOrder(lv.SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
            else {
                lv.setSortKey(c.Index() - 1);
                lv.setSortOrder(lvwAscending);
            }
            lv.setSorted(true);
        });
    }
};

QStringList keys(ListView& lv)
{
    QStringList out;
    for (int i = 1; i <= lv.ListItems().Count(); ++i)
        out << lv.ListItems(i).Key();
    return out;
}

QStringList shownColumn(ListView& lv, int col)
{
    QStringList out;
    const QAbstractItemModel* m = lv.tree()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, col).data().toString();
    return out;
}

void fill(ListView& lv)
{
    struct Row {
        const char* key;
        const char* title;
        const char* url;
        const char* visits;
    };
    const Row rows[] = {{"k1", "beta", "http://b/", "2"},
                        {"k2", "Alpha", "http://c/", "1"},
                        {"k3", "alpha", "http://a/", "3"},
                        {"k4", "Gamma", "http://a/", "1"}};
    for (const Row& r : rows) {
        ListItem& it = lv.ListItems().Add(0, r.key, r.title);
        it.setSubItems(1, r.url);
        it.setSubItems(2, r.visits);
    }
}

} // namespace

TEST(ListViewControl, SubItemsKeysAndTags)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    fill(lv);
    EXPECT_EQ(lv.ListItems().Count(), 4);
    EXPECT_EQ(lv.ListItems("k3").SubItems(1), "http://a/");
    EXPECT_EQ(lv.ListItems(2).Text(), "Alpha");
    EXPECT_EQ(lv.ListItems("k1").SubItems(7), ""); // never set
    EXPECT_THROW(lv.ListItems("k1").SubItems(0), Error);
    lv.ListItems("k1").setTag("42");
    EXPECT_EQ(lv.ListItems(1).Tag(), "42");
    EXPECT_EQ(shownColumn(lv, 1),
              (QStringList{"http://b/", "http://c/", "http://a/", "http://a/"}));
    EXPECT_EQ(lv.tree()->model()->headerData(2, Qt::Horizontal).toString(), "Visits");
    EXPECT_EQ(lv.tree()->columnWidth(0), 200);

    // A taken key fails and adds nothing.
    EXPECT_THROW(lv.ListItems().Add(0, "k2", "again"), Error);
    EXPECT_EQ(lv.ListItems().Count(), 4);

    // A sub-item's own colour; the row's colour elsewhere.
    lv.ListItems("k4").setSubItemForeColor(1, 0x0000FF);
    EXPECT_EQ(lv.tree()->model()->index(3, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));

    lv.ListItems().Remove("k2");
    EXPECT_EQ(keys(lv), (QStringList{"k1", "k3", "k4"}));
    EXPECT_EQ(lv.ListItems("k4").Index(), 3);
    lv.ListItems().Clear();
    EXPECT_EQ(lv.tree()->model()->rowCount(), 0);
    EXPECT_EQ(lv.SelectedItem(), nullptr);
}

TEST(ListViewControl, HeaderClicksFlipTheSameColumnAndSortAnotherAscending)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    fill(lv);
    f.Show();
    QHeaderView* header = lv.tree()->header();
    auto clickHeader = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };

    // Sorting by text is case-insensitive and stable: "Alpha" before "alpha" as added.
    clickHeader(0);
    EXPECT_TRUE(lv.Sorted());
    EXPECT_EQ(keys(lv), (QStringList{"k2", "k3", "k1", "k4"}));
    EXPECT_EQ(shownColumn(lv, 0), (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
    clickHeader(0); // same column: descending
    EXPECT_EQ(lv.SortOrder(), lvwDescending);
    EXPECT_EQ(keys(lv), (QStringList{"k4", "k1", "k2", "k3"}));
    clickHeader(1); // another column: ascending by it, equal addresses keep their order
    EXPECT_EQ(lv.SortKey(), 1);
    EXPECT_EQ(lv.SortOrder(), lvwAscending);
    EXPECT_EQ(keys(lv), (QStringList{"k4", "k3", "k1", "k2"}));
    clickHeader(1);
    EXPECT_EQ(keys(lv), (QStringList{"k2", "k1", "k4", "k3"}));

    // New rows go to their place while sorted; Index follows the shown order.
    ListItem& added = lv.ListItems().Add(0, "k5", "zzz");
    added.setSubItems(1, "http://bb/");
    EXPECT_EQ(keys(lv), (QStringList{"k2", "k5", "k1", "k4", "k3"}));
    EXPECT_EQ(added.Index(), 2);
    EXPECT_EQ(shownColumn(lv, 0).at(1), "zzz");
}

TEST(ListViewControl, ItemClickSelectionAndHitTest)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    fill(lv);
    QStringList events;
    lv.ItemClick.connect([&](ListItem& it) { events << "item " + it.Key(); });
    lv.Click.connect([&] { events << "click"; });
    f.Show();

    // Selection by code raises nothing; Nothing clears it.
    lv.ListItems("k3").setSelected(true);
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems("k3"));
    EXPECT_TRUE(lv.ListItems("k3").Selected());
    lv.setSelectedItem(nullptr);
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    EXPECT_TRUE(events.isEmpty());

    QWidget* vp = lv.tree()->viewport();
    const QRect r = lv.tree()->visualRect(lv.tree()->model()->index(1, 0));
    QTest::mouseClick(vp, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(events, (QStringList{"item k2", "click"}));
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems("k2"));
    EXPECT_FALSE(lv.ListItems("k3").Selected());

    const double x = (vp->x() + r.center().x()) * 15.0, y = (vp->y() + r.center().y()) * 15.0;
    EXPECT_EQ(lv.HitTest(x, y), &lv.ListItems("k2"));
    EXPECT_EQ(lv.HitTest(x, 4900), nullptr);

    // Multi-select keeps earlier rows selected when code selects more.
    lv.setMultiSelect(true);
    lv.ListItems("k4").setSelected(true);
    EXPECT_TRUE(lv.ListItems("k2").Selected());
    EXPECT_TRUE(lv.ListItems("k4").Selected());
}

TEST(ListViewControl, ResortingKeepsTheCurrentRowAndEverySelectedRow)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    fill(lv);
    f.Show();
    lv.setMultiSelect(true);
    lv.ListItems("k1").setSelected(true);
    lv.ListItems("k4").setSelected(true);
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems("k4"));

    lv.setSortKey(1);
    lv.setSorted(true);
    EXPECT_EQ(keys(lv), (QStringList{"k3", "k4", "k1", "k2"}));
    lv.setSortOrder(lvwDescending);
    EXPECT_EQ(keys(lv), (QStringList{"k2", "k1", "k3", "k4"}));
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems("k4"));
    for (const char* key : {"k1", "k2", "k3", "k4"}) {
        SCOPED_TRACE(key);
        const bool selected = QString(key) == "k1" || QString(key) == "k4";
        EXPECT_EQ(lv.ListItems(key).Selected(), selected);
    }
}

TEST(ListViewControl, GridLinesKeepTheSelectedRowHighlighted)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    lv.setFullRowSelect(true);
    for (const char* text : {"One", "Two", "Three"})
        lv.ListItems().Add(0, "", text).setSubItems(1, "http://x/");
    f.Show();
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid lines" : "no grid lines");
        lv.setGridLines(grid);
        lv.ListItems(2).setSelected(true);
        QTreeView* t = lv.tree();
        const QImage shown = t->viewport()->grab().toImage();
        const QRect row = t->visualRect(t->model()->index(1, 0));
        const QRect other = t->visualRect(t->model()->index(0, 0));
        // A point past the text of the first column: the selected row shows a colour of its own
        // there, the others the view's ground.
        const QPoint inRow(row.left() + 150, row.center().y());
        const QPoint inOther(other.left() + 150, other.center().y());
        const qreal dpr = shown.devicePixelRatio();
        EXPECT_NE(shown.pixelColor(inRow * dpr), shown.pixelColor(inOther * dpr));
        EXPECT_EQ(shown.pixelColor(inOther * dpr), t->viewport()->palette().color(QPalette::Base));
    }
    Unload(f);
    clock->processDue();
}

// Rows added at the end reach the tree in batches; whatever is done in between (an insert in the
// middle, a removal, a sort, a clear) must leave the tree and the collection in the same order.
// The sort compares the first code units of plain ASCII keys as numbers and the rest only when
// they agree: keys alike in their first 24 units, equal keys, keys that differ in case or in
// trailing nul characters, and keys that are not plain ASCII keep the order a stable
// case-insensitive sort gives, either way round.
TEST(ListViewControl, SortingMatchesAStableCaseInsensitiveSort)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    const QString same24 = QStringLiteral("2026-01-05  10:11:12 ABC");
    const QStringList texts{same24 + "z",
                            same24 + "a",
                            same24,
                            same24.toLower(),
                            same24 + "A",
                            "2026-01-05  10:11:12",
                            "2026-01-05  10:11:12",
                            QString("ab") + QChar(0),
                            "ab",
                            QString("AB") + QChar(0) + QChar(0),
                            "Émile",
                            "émile",
                            "emile",
                            "",
                            "[x]",
                            "_u",
                            "ZETA",
                            "zeta",
                            same24 + QStringLiteral("é"),
                            same24 + "b"};
    for (int i = 0; i < texts.size(); ++i)
        lv.ListItems().Add(0, QString("k%1").arg(i), texts[i]);
    for (const int order : {lvwAscending, lvwDescending}) {
        SCOPED_TRACE(order);
        lv.setSorted(false);
        lv.setSortOrder(order);
        lv.setSorted(true);
        QStringList expected = texts;
        std::stable_sort(expected.begin(), expected.end(),
                         [order](const QString& a, const QString& b) {
                             const int c = QString::compare(a, b, Qt::CaseInsensitive);
                             return order == lvwDescending ? c > 0 : c < 0;
                         });
        QStringList sorted;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            sorted << lv.ListItems(i).Text();
        EXPECT_EQ(sorted, expected);
        // Equal texts keep the order they were added in.
        EXPECT_LT(lv.ListItems("k5").Index(), lv.ListItems("k6").Index());
    }
}

TEST(ListViewControl, RowsAddedInTurnAgreeWithTheTreeAfterEveryChange)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ListView& lv = *f.ListView1;
    auto add = [&lv](const QString& key, const QString& title, int index = 0) {
        lv.ListItems().Add(index, key, title).setSubItems(1, "u-" + key);
    };
    auto agree = [&lv] {
        QStringList fromRows;
        for (int i = 1; i <= lv.ListItems().Count(); ++i)
            fromRows << lv.ListItems(i).Text();
        return fromRows == shownColumn(lv, 0) ? QString() : fromRows.join(',');
    };

    add("a", "one");
    add("b", "two");
    add("c", "three", 2); // before "two"
    EXPECT_EQ(shownColumn(lv, 0), (QStringList{"one", "three", "two"}));
    add("d", "four");
    lv.ListItems().Remove("d"); // removed before it was ever shown
    add("e", "five");
    EXPECT_EQ(agree(), "");
    EXPECT_EQ(shownColumn(lv, 1), (QStringList{"u-a", "u-c", "u-b", "u-e"}));
    EXPECT_FALSE(lv.ListItems("e").Selected());
    QCoreApplication::processEvents();
    EXPECT_EQ(agree(), "");

    // Sorting: ASCII titles compared case-blind, mixed with titles that are not plain ASCII,
    // in the same order as a case-insensitive compare of every pair.
    lv.ListItems().Clear();
    EXPECT_EQ(lv.tree()->model()->rowCount(), 0);
    const QStringList titles{"beta", "[x]", "Émile", "alpha", "ZETA", "émile", "Alpha", "_u", "ä"};
    for (int i = 0; i < titles.size(); ++i)
        add(QString("k%1").arg(i), titles[i]);
    lv.setSortKey(0);
    lv.setSorted(true);
    QStringList expected = titles;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(shownColumn(lv, 0), expected);
    EXPECT_EQ(agree(), "");

    // A sorted view puts a new row in its place at once.
    add("n", "b");
    EXPECT_EQ(lv.ListItems("n").Index(), int(expected.indexOf("beta")) + 1); // just before "beta"
    EXPECT_EQ(agree(), "");
}

TEST(CollectionKeys, NumbersAreRefusedAsKeysAndTextIsNot)
{
    // A key that reads as a number would be taken for an index; everything else is text,
    // however long and however many digits it starts with.
    const struct {
        const char* key;
        bool numeric;
    } cases[] = {{"42", true},
                 {" 42 ", true},
                 {"-3.5", true},
                 {"1e5", true},
                 {"+.5E-2", true},
                 {"inf", true},
                 {"-inf", true},
                 {"INF", true},
                 {"nan", true},
                 {"NaN", true},
                 {"s1", false},
                 {"k33334", false},
                 {"info", false},
                 {"", false},
                 {"a42", false},
                 {"42a", false},
                 {"12:00", false},
                 {"1-2-3", false},
                 {"12026-01-03  10:00:00    Kid  Cartoons -- http://toons.test/", false},
                 {"infinite loop", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isNumericKey(QString::fromLatin1(c.key)), c.numeric) << c.key;
}

TEST(ListItems, ARowAddedWithItsSubItemsIsTheSameAsOneFilledCellByCell)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    Load(f);
    ListView& lv = *f.ListView1;
    lv.ListItems().AddRow("a", "Alpha", {"http://a.test/", "3", "hidden"});
    ListItem& b = lv.ListItems().Add(0, "b", "Bravo");
    b.setSubItems(1, "http://b.test/");
    b.setSubItems(2, "5");
    b.setSubItems(3, "hidden");
    EXPECT_EQ(keys(lv), (QStringList{"a", "b"}));
    for (int col = 0; col <= 2; ++col) {
        const QStringList shown = shownColumn(lv, col);
        EXPECT_EQ(shown[0].isEmpty(), shown[1].isEmpty()) << col;
    }
    EXPECT_EQ(shownColumn(lv, 1), (QStringList{"http://a.test/", "http://b.test/"}));
    EXPECT_EQ(lv.ListItems(1).SubItems(3), "hidden");
    // A sorted view puts the added row in its place.
    lv.setSortKey(2);
    lv.setSorted(true);
    lv.ListItems().AddRow("c", "Charlie", {"http://c.test/", "4", ""});
    EXPECT_EQ(keys(lv), (QStringList{"a", "c", "b"}));
    // Its key is checked like any other.
    EXPECT_THROW(lv.ListItems().AddRow("a", "Again", {}), forms::Error);
    EXPECT_THROW(lv.ListItems().AddRow("7", "Seven", {}), forms::Error);
    EXPECT_EQ(lv.ListItems().Count(), 3);
}

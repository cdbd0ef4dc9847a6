// Filling the list controls the way the history windows do: a report list of 10,000 rows with
// three sub-items, unsorted and kept sorted, and a tree of 5,000 addresses under 50 days.
// Keys are checked on every add, so these also measure the key lookups.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/clock.h"

namespace {

class ListsForm : public forms::Form {
public:
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};
    forms::Ctl<forms::TreeView> TreeView1{this, "TreeView1"};

protected:
    void design() override
    {
        Move(0, 0, 12000, 9000);
        ListView1->Move(0, 0, 6000, 9000);
        TreeView1->Move(6000, 0, 6000, 9000);
        for (const char* c : {"url", "lastaccesstime", "expired time", "hitrate"})
            ListView1->ColumnHeaders().Add(0, QString(), QString::fromLatin1(c), 1500);
    }
};

void fillList(forms::ListView& lv, int rows)
{
    for (int i = 0; i < rows; ++i) {
        // Scrambled so that a sorted list inserts all over the place.
        const int n = (i * 7919) % rows;
        forms::ListItem& it = lv.ListItems().Add(0, QStringLiteral("k%1").arg(i),
                                                 QStringLiteral("http://site%1.example/").arg(n));
        it.setSubItems(1, QStringLiteral("2024-01-%1").arg(n % 28 + 1));
        it.setSubItems(2, QStringLiteral("2024-02-%1").arg(n % 28 + 1));
        it.setSubItems(3, QString::number(n % 97));
    }
}

void BM_ListViewFill(benchmark::State& state)
{
    vb::ScopedVirtualClock clock;
    ListsForm f;
    forms::ListView& lv = *f.ListView1;
    lv.setSorted(state.range(1) != 0);
    for (auto _ : state) {
        lv.ListItems().Clear();
        fillList(lv, int(state.range(0)));
    }
    state.counters["rows"] = double(lv.ListItems().Count());
}
BENCHMARK(BM_ListViewFill)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

void BM_ListViewResortByColumn(benchmark::State& state)
{
    vb::ScopedVirtualClock clock;
    ListsForm f;
    forms::ListView& lv = *f.ListView1;
    fillList(lv, 10000);
    lv.setSorted(true);
    int key = 0;
    for (auto _ : state)
        lv.setSortKey(++key % 4);
}
BENCHMARK(BM_ListViewResortByColumn)->Unit(benchmark::kMillisecond);

void BM_TreeViewFill(benchmark::State& state)
{
    vb::ScopedVirtualClock clock;
    ListsForm f;
    forms::TreeView& tv = *f.TreeView1;
    for (auto _ : state) {
        tv.Nodes().Clear();
        for (int d = 0; d < 50; ++d)
            tv.Nodes().Add(QString(), forms::tvwLast, QStringLiteral("d%1").arg(d),
                           QStringLiteral("Day %1").arg(d));
        for (int i = 0; i < 5000; ++i)
            tv.Nodes().Add(QStringLiteral("d%1").arg(i % 50), forms::tvwChild,
                           QStringLiteral("u%1").arg(i), QStringLiteral("site%1").arg(i));
    }
    state.counters["nodes"] = double(tv.Nodes().Count());
}
BENCHMARK(BM_TreeViewFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}

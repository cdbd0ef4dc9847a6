// Goals: a favorites list of 5,000 entries in 200 folders read and its tree built in under
// 150 ms; one favorite added to that list, the file's rewrite included, in under 30 ms. Tavrin
// runs in a throw-away home on the offscreen platform, with the test web engine and the virtual
// clock, so that only the favorites code is measured.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_tree.h"
#include "main/profiles/profile_files.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace {

QStringList bigList()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Folder>Group %1\\Sub %2").arg(i / 10).arg(i);
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("Page number %1^http://site%2.test/path/%1^Fold>Group %3\\Sub %4")
                     .arg(i)
                     .arg(i % 700)
                     .arg((i % 200) / 10)
                     .arg(i % 200);
    return lines;
}

// A Tavrin started on a profile holding the big list.
struct Home {
    QTemporaryDir dir;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    std::unique_ptr<browser::ScopedEngineFactory> engines;
    std::unique_ptr<shell::ScopedProgramFolder> program;
    std::unique_ptr<tavrin::TavrinSession> session;
    QString file;

    Home()
    {
        qunsetenv("APPDATA");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        vb::MkPath(dir.filePath(QStringLiteral("program")));
        program =
            std::make_unique<shell::ScopedProgramFolder>(dir.filePath(QStringLiteral("program")));
        engines = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::FakeEngine>(&web); });
        const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
        vb::MkPath(data);
        QStringList header;
        for (int n = 1; n <= 50; ++n)
            header << QStringLiteral("!");
        header << tavrin::DefaultProfileOptionsLine();
        file = tavrin::UserProfileFile(data, QStringLiteral("B"));
        vb::writeLines(file, header + bigList());
        vb::writeLines(tavrin::ProfileListFile(data), {QStringLiteral("B^x")});
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        clock->advance(250);
    }
};

void BM_LoadFiveThousandFavorites(benchmark::State& state)
{
    Home home;
    tavrin::frmBrowse& w = home.session->mainWindow();
    for (auto _ : state) {
        tavrin::LoadFavoritesTree(w);
        if (w.TreeView1(0).Nodes().Count() < 5000)
            state.SkipWithError("the tree did not show the list");
    }
}
BENCHMARK(BM_LoadFiveThousandFavorites)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddOneFavorite(benchmark::State& state)
{
    Home home;
    int i = 0;
    for (auto _ : state) {
        // The append of Add Favorite, then the rewrite that a rename of it makes.
        const QString line = QStringLiteral("New %1^http://new%1.test/").arg(++i);
        tavrin::favorites::AppendFavoriteLine(home.file, line);
        tavrin::favorites::FavoritesRewrite(home.file, [](const QString& l, QStringList& out) {
            out << tavrin::favorites::NormalisedLine(l);
        });
    }
}
BENCHMARK(BM_AddOneFavorite)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}

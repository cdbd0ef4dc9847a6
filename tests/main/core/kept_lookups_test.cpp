// Look-ups of files by name kept while the file and its folder stand unchanged, and the search
// engine pane of further windows that uses them.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>
#include <ctime>
#include <functional>

#include "main/core/kept_lookups.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/windows/windows_fixture.h"
#include "tests/support/temp_env.h"

namespace {

qint64 nowMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Lets the file system's clock move past every change made so far, so that a look-up taken
// next sees them all as settled and keeps its answer. Change times may be finer than that
// clock (and so ahead of it): it must pass the precise time of now.
void waitPastChanges()
{
    const qint64 last = nowMs(CLOCK_REALTIME);
    while (nowMs(CLOCK_REALTIME_COARSE) <= last)
        QThread::msleep(1);
}

// Rewrites a file in place (same inode), as an editor that does not replace the file would.
void rewriteInPlace(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(text), text.size());
    ASSERT_TRUE(f.resize(text.size()));
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(text), text.size());
}

TEST(KeptFileLookup, AnswersAsAFreshLookUpAfterEachChangeOfTheFileOrItsFolder)
{
    test_support::TempEnv temp;
    const QString folder = temp.root() + QStringLiteral("/Lists");
    const QString path = folder + QStringLiteral("/List.txt");
    const QString otherCase = folder + QStringLiteral("/list.TXT");
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Step {
        const char* what;
        std::function<void()> change;
        bool kept; // the answer before still holds
    };
    const Step steps[] = {
        {"nothing there yet", [] {}, false},
        {"nothing changed", [] {}, true},
        {"the file written", [&] { writeFile(path, "first"); }, false},
        {"nothing changed", [] {}, true},
        {"rewritten in place, same size", [&] { rewriteInPlace(path, "FIRST"); }, false},
        {"replaced whole", [&] { ASSERT_TRUE(vb::writeLines(path, {QStringLiteral("x")})); },
         false},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, false},
        {"nothing changed", [] {}, true},
        {"there under another case", [&] { writeFile(otherCase, "other"); }, false},
        {"nothing changed", [] {}, true},
        {"that one rewritten in place", [&] { rewriteInPlace(otherCase, "OTHER"); }, false},
        {"that one removed, a folder of the name made",
         [&] {
             ASSERT_TRUE(QFile::remove(otherCase));
             ASSERT_TRUE(QDir().mkdir(path));
         },
         false},
        {"nothing changed", [] {}, true},
        {"the folder of the name removed", [&] { ASSERT_TRUE(QDir().rmdir(path)); }, false},
        {"the whole folder removed", [&] { ASSERT_TRUE(QDir(folder).removeRecursively()); }, false},
        // Without its folder a look-up goes further up the path: nothing is kept.
        {"nothing changed, no folder", [] {}, false},
        {"the folder and file made again",
         [&] {
             ASSERT_TRUE(QDir().mkpath(folder));
             writeFile(path, "again");
         },
         false},
        {"nothing changed", [] {}, true},
    };

    tavrin::KeptFileLookup lookup;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each change comes right after the look-up before, in the same step of the file
        // system's clock as its stamp at times; the look-up waits until the clock has moved
        // on, so that what it finds is settled and kept.
        s.change();
        waitPastChanges();
        EXPECT_EQ(lookup.refresh(path, 0), s.kept);
        EXPECT_EQ(lookup.found(), vb::resolveCase(path));
        EXPECT_EQ(lookup.fileExists(), vb::FileExists(path));
    }
}

TEST(KeptFileLookup, KeepsNothingChangedWithinTheSettlingTime)
{
    test_support::TempEnv temp;
    const QString path = temp.root() + QStringLiteral("/List.txt");
    writeFile(path, "first");
    tavrin::KeptFileLookup lookup;
    EXPECT_FALSE(lookup.refresh(path, 60 * 60 * 1000));
    waitPastChanges();
    // Changed within the last hour: looked up again each time.
    EXPECT_FALSE(lookup.refresh(path, 60 * 60 * 1000));
    EXPECT_TRUE(lookup.fileExists());
}

// Each further window shows, at its first tick, the default engine of the engine list and its
// site icon as the files are then, whether the window before read them a moment ago or not.
TEST(SearchPane, AFurtherWindowShowsTheEngineAndIconOfTheFilesAsTheyAreThen)
{
    windows_test::WindowsHarness h;
    struct NoSettling {
        NoSettling() : held(tavrin::KeptLookupSettleMs()) { tavrin::KeptLookupSettleMs() = 0; }
        ~NoSettling() { tavrin::KeptLookupSettleMs() = held; }
        qint64 held;
    } noSettling;
    tavrin::frmBrowse& first = h.main();
    const QString list = h.data() + QStringLiteral("/BrowseSearch.txt");
    const QString icons = h.session->core.SiteIconFolder;
    const QString yahooIcon = icons + QStringLiteral("www_yahoo.ico");
    const QString bingoIcon = icons + QStringLiteral("www_bingo.ico");
    ASSERT_TRUE(QDir().mkpath(icons));
    // Two lists of one size: the second rewrites the first in place.
    const QByteArray yahooFirst = "Yahoo^http://www.yahoo.com^<==\nBingo^http://www.bingo.com\n";
    const QByteArray bingoFirst = "Yahoo^http://www.yahoo.com\nBingo^http://www.bingo.com^<==\n";
    ASSERT_EQ(yahooFirst.size(), bingoFirst.size());
    auto saveIcon = [](const QString& path) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 40));
        ASSERT_TRUE(picture.save(path, "ICO"));
    };

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* engine;
        const char* iconKey; // the picture the pane shows
    };
    const Step steps[] = {
        {"no list: the fixed engine", [] {}, "Google", "a34"},
        {"a list naming Yahoo", [&] { writeFile(list, yahooFirst); }, "Yahoo", "a34"},
        {"Yahoo's icon saved", [&] { saveIcon(yahooIcon); }, "Yahoo", "www_yahoo.ico"},
        {"nothing changed", [] {}, "Yahoo", "www_yahoo.ico"},
        {"the list rewritten in place naming Bingo", [&] { rewriteInPlace(list, bingoFirst); },
         "Bingo", "a34"},
        {"Bingo's icon saved", [&] { saveIcon(bingoIcon); }, "Bingo", "www_bingo.ico"},
        {"Bingo's icon removed", [&] { ASSERT_TRUE(QFile::remove(bingoIcon)); }, "Bingo", "a34"},
        {"the list replaced whole naming Yahoo",
         [&] {
             ASSERT_TRUE(vb::writeLines(list, {QStringLiteral("Yahoo^http://www.yahoo.com^<==")}));
         },
         "Yahoo", "www_yahoo.ico"},
        {"nothing changed", [] {}, "Yahoo", "www_yahoo.ico"},
    };

    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        waitPastChanges();
        // The list no longer naming an engine leaves the one shown: start each window afresh.
        h.session->core.SearchEngineHost.clear();
        h.openFrom(first);
        tavrin::frmBrowse& w = h.last();
        ASSERT_NE(&w, &first);
        EXPECT_EQ(h.session->core.SearchEngineName, QString::fromLatin1(s.engine));
        EXPECT_EQ(w.Picture6(11).ToolTipText(), QStringLiteral("Current Search Engine = ") +
                                                    QString::fromLatin1(s.engine) +
                                                    QStringLiteral(" -- Click to change Search "
                                                                   "Engine"));
        const QImage shown = w.Picture6(11).Picture();
        EXPECT_FALSE(shown.isNull());
        const gdi::ListImage* expected =
            first.ImageList1->ListImages().Item(QString::fromLatin1(s.iconKey));
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(shown, expected->picture().image());
        EXPECT_EQ(w.LastSearchHost, h.session->core.SearchEngineHost);
    }
}

} // namespace

namespace {

// A further window's load looks for optional files of the data folder (the grayer button face's
// marker, the address list and the old list it is copied from) as they are then.
TEST(WindowLoad, AFurtherWindowFindsTheOptionalFilesAsTheyAreThen)
{
    windows_test::WindowsHarness h;
    struct NoSettling {
        NoSettling() : held(tavrin::KeptLookupSettleMs()) { tavrin::KeptLookupSettleMs() = 0; }
        ~NoSettling() { tavrin::KeptLookupSettleMs() = held; }
        qint64 held;
    } noSettling;
    tavrin::frmBrowse& first = h.main();
    const QString marker = h.data() + QStringLiteral("/VistaDefault.txt");
    const QString oldList = h.data() + QStringLiteral("/Qvaddr.txt");
    const QString list = h.data() + QStringLiteral("/comboaddr.txt");
    QFile::remove(list);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool grayer;     // the window's grayer face menu item is checked
        bool listCopied; // comboaddr.txt holds the old list afterwards
    };
    const Step steps[] = {
        {"nothing there", [] {}, false, false},
        {"nothing changed", [] {}, false, false},
        {"the marker saved", [&] { writeFile(marker, ""); }, true, false},
        {"nothing changed", [] {}, true, false},
        {"the old list saved", [&] { writeFile(oldList, "http://old.test/\n"); }, true, true},
        {"the marker and the copy removed",
         [&] {
             ASSERT_TRUE(QFile::remove(marker));
             ASSERT_TRUE(QFile::remove(list));
         },
         false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        waitPastChanges();
        h.openFrom(first);
        tavrin::frmBrowse& w = h.last();
        ASSERT_NE(&w, &first);
        EXPECT_EQ(w.mnuwinxp1(4).Checked(), s.grayer);
        EXPECT_EQ(vb::readText(list).value_or(QString()),
                  s.listCopied ? QStringLiteral("http://old.test/\n") : QString());
    }
}

} // namespace

// The optional files a further window looks for (the search engine pane's list and icon, the
// load's markers and address lists): each window sees them as they are when it opens.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>

#include "main/core/core_window_vars.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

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

// Each further window shows, at its first tick, the default engine of the engine list and its
// site icon as the files are then, whether the window before read them a moment ago or not.
TEST(SearchPane, AFurtherWindowShowsTheEngineAndIconOfTheFilesAsTheyAreThen)
{
    windows_test::WindowsHarness h;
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
        EXPECT_EQ(coreVars(w).LastSearchHost, h.session->core.SearchEngineHost);
    }
}

} // namespace

namespace {

// A further window's load looks for optional files of the data folder (the grayer button face's
// marker, the address list and the old list it is copied from) as they are then.
TEST(WindowLoad, AFurtherWindowFindsTheOptionalFilesAsTheyAreThen)
{
    windows_test::WindowsHarness h;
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
        h.openFrom(first);
        tavrin::frmBrowse& w = h.last();
        ASSERT_NE(&w, &first);
        EXPECT_EQ(w.mnuwinxp1(4).Checked(), s.grayer);
        EXPECT_EQ(vb::readText(list).value_or(QString()),
                  s.listCopied ? QStringLiteral("http://old.test/\n") : QString());
    }
}

} // namespace

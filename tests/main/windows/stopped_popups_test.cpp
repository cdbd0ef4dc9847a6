/*
 * Checks what becomes of a popup that is refused: its navigation is cancelled, a line goes into
 * the stopped popups file, and the page that lists them, when showing, gains a node. Each test
 * starts a fresh harness and switches stopping on in SetUp. Popups come either from a page that
 * asks for one, through openFrom, or straight into the navigation handler, through navigate8. The
 * results are read back from the file and the tree.
 */
#include <QRegularExpression>

#include "main/profiles/history_tree.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::kOpener;
using windows_test::kPopup;
using windows_test::WindowsHarness;

// The line of a stopped popup: date, two blanks, time, four blanks, profile, two blanks, the
// address, " -- ", the address. The time is only checked for its form.
void expectLine(const QString& line, const QString& user, const QString& address)
{
    EXPECT_EQ(line.left(10), vb::Now().date().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(line.mid(10, 2), QStringLiteral("  "));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(line.mid(12, 8))
                    .hasMatch())
        << line.toStdString();
    // Ten characters of date, two blanks and eight of time put the rest at offset 20; comparing
    // all of it also catches anything trailing.
    EXPECT_EQ(line.mid(20), QStringLiteral("    ") + user + QStringLiteral("  ") + address +
                                QStringLiteral(" -- ") + address);
}

struct StoppedPopups : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    void SetUp() override { m.ToggleStopPopups(); }
    // cancel starts out false, so a true result can only come from the handler.
    bool navigate8(const QString& url)
    {
        bool cancel = false;
        m.WebBrowser8_BeforeNavigate2(url, cancel);
        return cancel;
    }
};

TEST_F(StoppedPopups, AStoppedPopupIsLoggedOnceAndNeverLoaded)
{
    const int before = h.stopped().size();
    h.openFrom(m);
    const QStringList lines = h.stopped();
    ASSERT_EQ(lines.size(), before + 1);
    expectLine(lines.last(), h.session->core.CurrentUser, QString::fromLatin1(kPopup));
    EXPECT_FALSE(m.WebBrowser8->LocationURL().startsWith(kPopup));
    EXPECT_TRUE(m.WebBrowser1->LocationURL().startsWith(kOpener));
    // Two popups of one address on one day are two lines.
    h.openFrom(m);
    EXPECT_EQ(h.stopped().size(), before + 2);
}

TEST_F(StoppedPopups, BlankPagesAndStoppedLoggingWriteNothing)
{
    const int before = h.stopped().size();
    EXPECT_FALSE(navigate8(QStringLiteral("about:blank")));
    EXPECT_FALSE(navigate8(QStringLiteral("res://shdoclc.dll/navcancl.htm")));
    EXPECT_EQ(h.stopped().size(), before);

    m.mnusthist->setChecked(true);
    EXPECT_TRUE(navigate8(QStringLiteral("http://quiet.test/"))); // still cancelled
    EXPECT_EQ(h.stopped().size(), before);
}

TEST_F(StoppedPopups, ControlCharactersInAnAddressBecomeBlanks)
{
    const int before = h.stopped().size();
    EXPECT_TRUE(navigate8(QStringLiteral("http://evil.test/a\r\n2020-01-01  00:00:00    x\tb")));
    const QStringList lines = h.stopped();
    ASSERT_EQ(lines.size(), before + 1);
    // Carriage return, line feed and tab each turn into one blank, so "a\r\n2020" reads "a  2020"
    // and the address stays on a single log line.
    EXPECT_TRUE(
        lines.last().endsWith(QStringLiteral("http://evil.test/a  2020-01-01  00:00:00    x b")));
}

TEST_F(StoppedPopups, ThePopupsPageShowingGetsTheAddressUnderItsDayOnce)
{
    forms::TabStrip& strip = m.TabStrip1(1);
    // The page is selected by position below, so the strip needs its eight tabs. The count is
    // checked before each addition, and a strip that already has eight gets none.
    for (const char* c :
         {"Favorites", "Browser", "Groups", "History", "Search", "Popup's", "Tools", "Links"})
        if (strip.Tabs().Count() < 8)
            strip.Tabs().Add(0, QString(), QString::fromLatin1(c));
    // Emptied before the page is selected, so that no earlier line has put nodes in the tree.
    vb::writeText(tavrin::StoppedPopupFile(h.data()), QString());
    strip.Tabs(tavrin::kStoppedPopupsPage).setSelected(true);
    forms::TreeView& tree = m.TreeView1(1);
    ASSERT_TRUE(tree.Visible());

    const QString day = tavrin::HistoryDay(vb::Now().date());
    const QString dayKey = QStringLiteral("Date>") + day;
    const double width = tree.Width(), height = tree.Height();
    EXPECT_TRUE(navigate8(QStringLiteral("http://www.ads.com/x")));
    EXPECT_TRUE(tree.Nodes().Exists(dayKey + QStringLiteral("ads")));
    const QString key = day + QStringLiteral("^http://www.ads.com/x");
    ASSERT_TRUE(tree.Nodes().Exists(key));
    EXPECT_EQ(tree.Nodes(key).Parent()->Key(), dayKey + QStringLiteral("ads"));
    EXPECT_TRUE(tree.Enabled());
    EXPECT_EQ(tree.Width(), width);
    EXPECT_EQ(tree.Height(), height);

    // An address without "//" goes straight under the day.
    EXPECT_TRUE(navigate8(QStringLiteral("javascript:void(0)")));
    ASSERT_TRUE(tree.Nodes().Exists(day + QStringLiteral("^javascript:void(0)")));
    EXPECT_EQ(tree.Nodes(day + QStringLiteral("^javascript:void(0)")).Parent()->Key(), dayKey);

    // Built again from the file, the page holds the same nodes: one key form for both.
    const int count = tree.Nodes().Count();
    EXPECT_TRUE(navigate8(QStringLiteral("http://www.ads.com/x")));
    EXPECT_EQ(tree.Nodes().Count(), count);
    // Leaving the page and coming back rebuilds the tree from the file, where the repeated address
    // must again yield one node.
    strip.Tabs(1).setSelected(true);
    strip.Tabs(tavrin::kStoppedPopupsPage).setSelected(true);
    EXPECT_EQ(m.TreeView1(1).Nodes().Count(), count);
}

} // namespace

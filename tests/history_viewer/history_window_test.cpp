/*
 * Drives the history window through its controls and checks its rows, labels, layout, dialogs and
 * cache. The fixture fills a small cache; open() then builds and loads the form on it, and the
 * tests set options or raise events and read the results through rows(), row() and navigations().
 * The fake engine records the navigations, and the scripted dialogs answer message boxes in the
 * order queued. Time is virtual, so loads complete when the clock is advanced. TearDown unloads
 * the form and fails the test if a dialog was left over or came unasked.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "controls/common/theme_state.h"
#include "controls/xp_look/chosen_look.h"
#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/engine.h"
#include "history_viewer/history_window.h"
#include "history_viewer/window_layout.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/screen.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/datetime.h"
#include "platform/vb/text_file.h"
#include "tests/history_viewer/viewer_fixtures.h"
#include "tests/support/layout_check.h"
#include "tests/support/tavrin_looks.h"
#include "tests/support/temp_env.h"

using lindhop::Form1;
using viewer_test::entry;
using viewer_test::ScopedTimeZone;

namespace {

// Builds a UTC moment in January 2026, so at(5, 8) is 08:00 on the fixture's today.
QDateTime at(int day, int h, int mi = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, mi), Qt::UTC);
}

// The window on a cache of its own, with the test engine in its browser, scripted dialogs and a
// virtual clock on Monday 5 January 2026. The process time zone is UTC, so stored times are
// local times.
class HistoryWindow : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The zone is set before the clock's
    // local time is made, and the form, declared last, goes before the cache, dialogs and engine
    // factory it uses.
    ScopedTimeZone tz{"UTC0"};
    test_support::TempEnv env;
    // Fixes the date and weekday texts the tests compare, such as "1/5/2026" and "Monday".
    vb::ScopedRuntimeLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    vb::ScopedVirtualClock clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    browser::FakeWeb web;
    // Borrowed pointer to the engine made last. It is null until a form creates its browser, so
    // navigations() must not be called before open().
    browser::FakeEngine* engine = nullptr;
    browser::ScopedEngineFactory factory{[this] {
        auto e = std::make_unique<browser::FakeEngine>(&web);
        // The pointer is taken before the return hands ownership to the caller.
        engine = e.get();
        return e;
    }};
    dialogs::ScriptedDialogs dialogs;
    std::unique_ptr<net::UrlCache> cache;
    std::unique_ptr<Form1> form;

    void SetUp() override
    {
        // Gives nine entries, as the two visits to b.test share one. The order matters: row keys
        // follow it, so a.test is "s1" and b.test "s2".
        cache = std::make_unique<net::UrlCache>(env.path("cache/urlcache.sqlite"));
        ASSERT_TRUE(cache->isOpen());
        ASSERT_TRUE(cache->recordVisit("u", "https://a.test/", "A", at(5, 8)));
        // The picture and the local file are visits of today too, but the history list must leave
        // them out.
        ASSERT_TRUE(cache->recordVisit("u", "https://a.test/pic.gif", "", at(5, 8)));
        ASSERT_TRUE(cache->recordVisit("u", "file:///home/u/x.html", "", at(5, 8)));
        ASSERT_TRUE(cache->recordVisit("u", "http://b.test/", "B", at(5, 7)));
        // The second visit raises the hit count to 2 and moves the last access to 07:30; the
        // expiry still counts from 07:00.
        ASSERT_TRUE(cache->recordVisit("u", "http://b.test/", "B", at(5, 7, 30)));
        ASSERT_TRUE(cache->recordVisit("u", "https://old.test/", "", at(4, 12)));
        ASSERT_TRUE(cache->storePageCopy("https://a.test/", "<p>a</p>", "", at(5, 8)));
        ASSERT_TRUE(cache->storePageCopy("https://c.test/style.css", "p{}", "", at(5, 6)));
        ASSERT_TRUE(cache->storeCookie("u", "a.test/", "id=1\n", at(5, 6)));
        // Without the normal bit 0x1 this entry is on no list, and a delete-all must leave it.
        ASSERT_TRUE(cache->upsert(entry("kept:no-normal-bit", 0x200000, at(5, 8))));
    }

    void TearDown() override
    {
        // Unloading comes before the dialog checks, so a dialog raised by the unload is caught as
        // well.
        if (form)
            forms::Unload(*form);
        form.reset();
        EXPECT_EQ(dialogs.pending(), 0) << "answers queued for dialogs that never came";
        EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join("; ");
    }

    // Builds and loads a new form, replacing the last one. A test that opens a second window must
    // unload the first itself. EXPECT is used because ASSERT needs a function returning void.
    Form1& open()
    {
        form = std::make_unique<Form1>(*cache);
        EXPECT_TRUE(forms::Load(*form));
        clock->advance(100); // about:blank completes
        return *form;
    }

    // The row texts in the order shown.
    QStringList rows()
    {
        QStringList out;
        forms::ListItemCollection& items = form->ListView1->ListItems();
        // List items are numbered from 1, so the loop includes Count().
        for (int i = 1; i <= items.Count(); ++i)
            out << items.Item(i).Text();
        return out;
    }

    // Finds the first row with this text. It throws if there is none, which fails the test at once
    // instead of handing out an empty reference.
    forms::ListItem& row(const QString& text)
    {
        forms::ListItemCollection& items = form->ListView1->ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == text)
                return items.Item(i);
        throw std::runtime_error("no such row");
    }

    // Reads the addresses out of the engine's call log. Each line is split at spaces and the first
    // and last fields are dropped, so the address in the middle remains.
    QStringList navigations() const
    {
        QStringList out;
        for (const QString& c : engine->calls())
            if (c.startsWith("Navigate "))
                out << c.section(' ', 1, -2);
        return out;
    }

    // Raises the header event directly, without a mouse. The index counts from 1, while SortKey
    // and intSortColumn count from 0: clickHeader(2) sorts by column 1.
    void clickHeader(int index)
    {
        form->ListView1->ColumnClick.raise(form->ListView1->ColumnHeaders(index));
    }
};

} // namespace

TEST_F(HistoryWindow, LoadShowsTodaysHistory)
{
    Form1& f = open();
    EXPECT_EQ(f.Caption(), "Internet History,Temp Files, Cookies Viewer");
    // Today and the 30 days before it: 30 days back from 5 January is 6 December.
    ASSERT_EQ(f.cmbday->ListCount(), 31);
    EXPECT_EQ(f.cmbday->List(0), "1/5/2026");
    EXPECT_EQ(f.cmbday->List(30), "12/6/2025");
    EXPECT_EQ(f.cmbday->ListIndex(), 0);
    EXPECT_EQ(f.Label1->Caption(), "Monday");
    EXPECT_TRUE(f.Option1->Value());
    EXPECT_FALSE(f.Option2->Value() || f.Option3->Value());

    // Sorted by the last access, ascending: b.test (07:30) before a.test (08:00).
    EXPECT_EQ(rows(), QStringList({"Visited: u@http://b.test/", "Visited: u@https://a.test/"}));
    EXPECT_EQ(f.nlabel->Caption(), "2");
    forms::ListItem& b = row("Visited: u@http://b.test/");
    EXPECT_EQ(b.Key(), "s2") << "keys follow the cache's order";
    EXPECT_EQ(b.SubItems(1), "2026/01/05 07:30:00");
    EXPECT_EQ(b.SubItems(2), "2026/01/25 07:00:00") << "expires 20 days after the first visit";
    EXPECT_EQ(b.SubItems(3), "2");

    // Column 1 counted from 0 is ColumnHeaders(2), which carries the arrow. Icon 1 stands for
    // ascending and icon 2 for descending; the other headers have none.
    EXPECT_EQ(f.intSortColumn, 1);
    EXPECT_TRUE(f.ListView1->Sorted());
    EXPECT_EQ(f.ListView1->SortKey(), 1);
    EXPECT_EQ(f.ListView1->SortOrder(), forms::lvwAscending);
    EXPECT_EQ(f.ListView1->ColumnHeaders(2).Icon(), QVariant(1));
    EXPECT_FALSE(f.ListView1->ColumnHeaders(1).Icon().isValid());
    EXPECT_EQ(f.ListView1->ColumnHeaderIcons(), &*f.ImageList1);

    EXPECT_EQ(navigations(), QStringList({"about:blank"}));
    EXPECT_TRUE(f.w1->Offline());
    EXPECT_GT(f.lngFormWidth, 0);
    EXPECT_GT(f.lngFormHeight, 0);
    // The tag holds left, top, width and height at design size, then a font size where the control
    // has one. Only the first four numbers are compared for the label.
    EXPECT_TRUE(f.Label3->Tag().startsWith("3720 120 1575 255 ")) << f.Label3->Tag();
    EXPECT_EQ(f.w1->Tag(), "0 3410 11535 3520 ");
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
}

TEST_F(HistoryWindow, EachKindAndDay)
{
    Form1& f = open();
    // Setting an option refills the list by itself. The rows are ordered by last access: c.test at
    // 06:00, a.test at 08:00.
    f.Option2->setValue(true);
    EXPECT_EQ(rows(), QStringList({"https://c.test/style.css", "https://a.test/"}));
    EXPECT_EQ(f.nlabel->Caption(), "2");

    f.Option3->setValue(true);
    ASSERT_EQ(rows(), QStringList({"Cookie:u@a.test/"}));
    net::UrlCacheEntry cookie;
    ASSERT_TRUE(cache->find("Cookie:u@a.test/", &cookie));
    // The row's tag carries the path of the cookie's stored file, which is what a preview of it
    // opens.
    EXPECT_EQ(row("Cookie:u@a.test/").Tag(), cookie.localFileName);

    f.Option1->setValue(true);
    f.cmbday->setListIndex(1);
    EXPECT_EQ(f.Label1->Caption(), "Sunday");
    EXPECT_EQ(rows(), QStringList({"Visited: u@https://old.test/"}));
    EXPECT_EQ(f.nlabel->Caption(), "1");
}

TEST_F(HistoryWindow, TextThatIsNotADateEmptiesTheList)
{
    Form1& f = open();
    f.cmbday->setText("soon");
    EXPECT_EQ(f.Label1->Caption(), "");
    EXPECT_EQ(rows().size(), 2) << "typing does not refill the list";
    // Choosing a kind refills the list from the text as it stands. Two page copies are dated
    // today, but a text that is no date gives no rows.
    f.Option2->setValue(true);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(f.nlabel->Caption(), "0");
    f.cmbday->setText("1/4/2026");
    EXPECT_EQ(f.Label1->Caption(), "Sunday");
}

TEST_F(HistoryWindow, SortingFlipsAndSurvivesARefresh)
{
    Form1& f = open();
    clickHeader(2); // the sort column again: descending
    EXPECT_EQ(f.ListView1->SortOrder(), forms::lvwDescending);
    EXPECT_EQ(f.ListView1->ColumnHeaders(2).Icon(), QVariant(2));
    EXPECT_EQ(rows(), QStringList({"Visited: u@https://a.test/", "Visited: u@http://b.test/"}));

    clickHeader(1); // another column: ascending
    EXPECT_EQ(f.intSortColumn, 0);
    // Checked apart from the rows, because both columns sort ascending to the same order here: by
    // text "http:" comes before "https", and by time 07:30 before 08:00.
    EXPECT_EQ(f.ListView1->SortKey(), 0);
    EXPECT_EQ(f.ListView1->SortOrder(), forms::lvwAscending);
    EXPECT_EQ(f.ListView1->ColumnHeaders(1).Icon(), QVariant(1));
    EXPECT_FALSE(f.ListView1->ColumnHeaders(2).Icon().isValid());
    EXPECT_EQ(rows(), QStringList({"Visited: u@http://b.test/", "Visited: u@https://a.test/"}));

    clickHeader(1);
    EXPECT_EQ(f.ListView1->SortOrder(), forms::lvwDescending);
    EXPECT_EQ(rows(), QStringList({"Visited: u@https://a.test/", "Visited: u@http://b.test/"}));

    // A refresh keeps the column and the direction.
    f.Option2->setValue(true);
    // Going to the other kind and back fills the list twice, so the rows can be compared with
    // those before.
    f.Option1->setValue(true);
    EXPECT_EQ(f.intSortColumn, 0);
    EXPECT_EQ(f.ListView1->SortOrder(), forms::lvwDescending);
    EXPECT_EQ(f.ListView1->ColumnHeaders(1).Icon(), QVariant(2));
    EXPECT_EQ(rows(), QStringList({"Visited: u@https://a.test/", "Visited: u@http://b.test/"}));
}

TEST_F(HistoryWindow, DeleteSelectedAsksFirst)
{
    Form1& f = open();
    f.ListView1->setSelectedItem(&row("Visited: u@http://b.test/"));

    // Answering No must leave both the entry and the selection: the next click on Command2 works
    // on the same row without selecting it again.
    dialogs.expectMsgBox("Selected Internet History item will be deleted", dialogs::vbNo);
    f.Command2->Click.raise();
    EXPECT_TRUE(cache->find("Visited: u@http://b.test/"));
    EXPECT_EQ(rows().size(), 2);

    // Answers are used in the order queued: the question first, then the notice that follows a
    // successful deletion.
    dialogs.expectMsgBox("Selected Internet History item will be deleted", dialogs::vbYes)
        .expectMsgBox("Item is deleted", dialogs::vbOK);
    f.Command2->Click.raise();
    EXPECT_FALSE(cache->find("Visited: u@http://b.test/"));
    EXPECT_EQ(rows(), QStringList({"Visited: u@https://a.test/"}));
    EXPECT_EQ(f.nlabel->Caption(), "1");
    // The refused question counts too, so index 0 is the first question and index 2 the notice.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].title, "Warning");
    EXPECT_EQ(dialogs.shown()[0].style, dialogs::vbYesNo);
    EXPECT_EQ(dialogs.shown()[2].style, dialogs::vbOKOnly);
}

TEST_F(HistoryWindow, FailedDeletionLeavesTheListAsItWas)
{
    Form1& f = open();
    f.ListView1->setSelectedItem(&row("Visited: u@https://a.test/"));
    ASSERT_TRUE(cache->deleteEntry("Visited: u@https://a.test/")); // gone behind its back
    // Only the question is queued. A notice of success would be unexpected, and TearDown would
    // report it.
    dialogs.expectMsgBox("Selected Internet History item will be deleted", dialogs::vbYes);
    f.Command2->Click.raise();
    EXPECT_EQ(rows().size(), 2) << "no message, no refill";
}

TEST_F(HistoryWindow, WithoutASelectedRowDeleteAndPreviewDoNothing)
{
    Form1& f = open();
    f.ListView1->setSelectedItem(nullptr);
    f.Command2->Click.raise(); // no dialog expected: a dialog would be reported
    f.ListView1->Click.raise();
    clock->advance(100);
    EXPECT_EQ(navigations(), QStringList({"about:blank"}));
    // Five history entries, two page copies, one cookie and the entry without the normal bit.
    EXPECT_EQ(cache->count(), 9);
}

TEST_F(HistoryWindow, DeleteAllDeletesEveryEntryAndKeepsTheCount)
{
    Form1& f = open();
    dialogs.expectMsgBox("All Internet History items will be deleted", dialogs::vbNo);
    f.Command1->Click.raise();
    EXPECT_EQ(cache->count(), 9);

    // One answer is enough: unlike a single deletion, this one shows no notice afterwards.
    dialogs.expectMsgBox("All Internet History items will be deleted", dialogs::vbYes);
    f.Command1->Click.raise();
    // History, temporary files and cookies alike: only the entry without the normal bit stays.
    EXPECT_EQ(cache->count(), 1);
    EXPECT_TRUE(cache->find("kept:no-normal-bit"));
    EXPECT_TRUE(rows().isEmpty());
    // The label still shows the number from the load, although the rows are gone.
    EXPECT_EQ(f.nlabel->Caption(), "2");
    // The mode must be cleared again, because a later walk for a mere refresh would otherwise
    // delete what it reads.
    EXPECT_TRUE(f.listing().CacheDeleteMode.isEmpty());
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
}

TEST_F(HistoryWindow, ClickPreviewsTheEntryOffline)
{
    Form1& f = open();
    net::UrlCacheEntry cookie;
    ASSERT_TRUE(cache->find("Cookie:u@a.test/", &cookie));
    struct Case {
        forms::OptionButton* option;
        QString row;
        QString target;
    };
    // What is opened depends on the kind: a history row loses its "Visited: u@" prefix, a
    // temporary file is opened by its address, and a cookie, whose name is no address, by its
    // stored file.
    const Case cases[] = {
        {&*f.Option1, "Visited: u@https://a.test/", "https://a.test/"},
        {&*f.Option2, "https://c.test/style.css", "https://c.test/style.css"},
        {&*f.Option3, "Cookie:u@a.test/", cookie.localFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        c.option->setValue(true);
        // Switched off each time, so every click has to turn it on again.
        f.w1->setOffline(false);
        f.ListView1->setSelectedItem(&row(c.row));
        f.ListView1->Click.raise();
        EXPECT_TRUE(f.w1->Offline());
        ASSERT_FALSE(navigations().isEmpty());
        // A local path may be recorded as it is or as a file address; both are accepted.
        EXPECT_TRUE(navigations().last() == c.target ||
                    navigations().last() == "file://" + c.target)
            << navigations().last().toStdString();
        clock->advance(100);
    }
}

TEST_F(HistoryWindow, ResizeKeepsProportionsAndTheSmallestSize)
{
    Form1& f = open();
    f.Show();
    const double width0 = f.Width(), height0 = f.Height();
    f.setWidth(5000);
    EXPECT_DOUBLE_EQ(f.Width(), lindhop::kMinOuterWidth);
    f.setHeight(3000);
    EXPECT_DOUBLE_EQ(f.Height(), lindhop::kMinOuterHeight);

    f.Move(f.Left(), f.Top(), width0 * 2, height0 * 1.5);
    // Scales are ratios of inner sizes. The frame does not grow with the window, so doubling the
    // outer width more than doubles the inner one: with a frame of 150, 11700 outside is 11550
    // inside, and 23400 is 23250, a factor of 2.01.
    const double xs = f.ScaleWidth() / f.lngFormWidth;
    const double ys = f.ScaleHeight() / f.lngFormHeight;
    EXPECT_GT(xs, 2.0);
    EXPECT_GT(ys, 1.5);
    EXPECT_NEAR(f.ListView1->Width(), 11535 * xs, 1);
    EXPECT_NEAR(f.ListView1->Top(), 720 * ys, 1);
    EXPECT_NEAR(f.w1->Height(), 3520 * ys, 1);
    const double font0 = lindhop::parseLayoutTag(f.Label2->Tag()).fontSize;
    // The font follows the smaller scale, here the vertical one, so that text does not outgrow its
    // control in either direction. The tolerance leaves room for rounding to a font size.
    EXPECT_NEAR(f.Label2->FontSize(), font0 * std::min(xs, ys), 0.3);
    // The day box is not scaled from its own tag: it stands a fixed 300 right of Option3, whose
    // width has changed.
    EXPECT_DOUBLE_EQ(f.cmbday->Left(), f.Option3->Left() + f.Option3->Width() + 300);
    EXPECT_DOUBLE_EQ(f.cmbday->Top(), f.Option3->Top());
    EXPECT_DOUBLE_EQ(f.Label1->Top(), f.Option3->Top());
    EXPECT_DOUBLE_EQ(f.nlabel->Top(), f.Option3->Top());
    EXPECT_TRUE(f.ListView1->Visible());
    EXPECT_TRUE(f.w1->Visible());
}

// The layout's base is the inner size the controls were placed for, although the load runs
// before the window manager has framed the window: the controls fill the inner area at every
// size, with no strip left empty below the preview.
TEST_F(HistoryWindow, LayoutBaseIsTheInnerSizeAtLoad)
{
    Form1& f = open();
    EXPECT_EQ(f.lngFormWidth, 11550);
    EXPECT_EQ(f.lngFormHeight, 6945);
    f.Show();
    f.Move(f.Left(), f.Top(), f.Width() + 600, f.Height() + 450);
    const double xs = f.ScaleWidth() / f.lngFormWidth;
    const double ys = f.ScaleHeight() / f.lngFormHeight;
    // At design size the lower edge is 3410 + 3520 = 6930 of 6945, which leaves 15. That remainder
    // grows with the scale, so up to 20 scaled units are allowed.
    EXPECT_NEAR(f.w1->Top() + f.w1->Height(), (3410 + 3520) * ys, 1);
    EXPECT_NEAR(f.w1->Top() + f.w1->Height(), f.ScaleHeight(), 20 * ys);
    EXPECT_NEAR(f.ListView1->Left() + f.ListView1->Width(), f.ScaleWidth(), 20 * xs);
}

// The day box names local days: 23:30 UTC on the 4th is already the 5th nine hours east.
TEST_F(HistoryWindow, DaysAreLocalDays)
{
    // In this notation the sign is reversed: "UTC-9" lies nine hours east. It must be set before
    // open(), which fills the list by local day.
    ScopedTimeZone east("UTC-9");
    ASSERT_TRUE(cache->recordVisit("u", "https://east.test/", "", at(4, 23, 30)));
    Form1& f = open();
    EXPECT_TRUE(rows().contains("Visited: u@https://east.test/"));
    EXPECT_EQ(row("Visited: u@https://east.test/").SubItems(1), "2026/01/05 08:30:00");
    f.cmbday->setListIndex(1);
    EXPECT_FALSE(rows().contains("Visited: u@https://east.test/"));
}

// A real click on a row selects it and previews it, as the user does it.
TEST_F(HistoryWindow, MouseClickOnARowPreviewsIt)
{
    Form1& f = open();
    // Shown first, as the click needs a row with a real position in the view.
    f.Show();
    QTreeView* tree = f.ListView1->tree();
    ASSERT_NE(tree, nullptr);
    const QAbstractItemModel* rows = tree->model();
    QModelIndex item;
    for (int i = 0; i < rows->rowCount(); ++i)
        if (rows->index(i, 0).data().toString() == "Visited: u@http://b.test/")
            item = rows->index(i, 0);
    ASSERT_TRUE(item.isValid());
    // Brings the row into view, so the centre of its rectangle is a point the click can hit.
    tree->scrollTo(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item).center());
    ASSERT_NE(f.ListView1->SelectedItem(), nullptr);
    EXPECT_EQ(f.ListView1->SelectedItem()->Text(), "Visited: u@http://b.test/");
    ASSERT_FALSE(navigations().isEmpty());
    EXPECT_EQ(navigations().last(), "http://b.test/");
}

TEST_F(HistoryWindow, WearsTheXpLookThatTavrinsStartupProfileChose)
{
    const QString tavrin = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(QDir().mkpath(tavrin));
    vb::writeLines(tavrin + "/BrowseProfiles.txt", {"Anna^x"});
    // The choice in the file is not the scheme number: choice 2 gives scheme 4, while choice 4
    // further down starts no engine at all.
    vb::writeLines(tavrin + "/QvWinXPAnna.txt", {"2"});
    const QString saved = controls::themeState().XpColorScheme;
    controls::xp::FollowTavrinXpLook(); // as the program starts

    Form1& f = open();
    EXPECT_TRUE(f.WindowsXPC1.EngineStarted);
    EXPECT_EQ(f.WindowsXPC1.ColorScheme, 4); // Silver
    EXPECT_EQ(controls::xp::WindowScheme(f.hWnd()), 4);
    // Kinds are gathered in a set, so the test does not depend on how many controls of a kind
    // there are.
    std::set<controls::xp::Kind> kinds;
    for (int i = 0; i < f.WindowsXPC1.engineCount(); ++i)
        kinds.insert(f.WindowsXPC1.engine(i).kind());
    EXPECT_TRUE(kinds.count(controls::xp::Kind::OptionButton));
    EXPECT_TRUE(kinds.count(controls::xp::Kind::ComboBox));
    EXPECT_FALSE(kinds.count(controls::xp::Kind::ListView));
    // Unloading stops the look's engine while the form object still exists, so the flag can be
    // read before reset().
    forms::Unload(f);
    EXPECT_FALSE(f.WindowsXPC1.EngineStarted);
    form.reset();

    // With the Vista grey chosen the window stays as it is.
    vb::writeLines(tavrin + "/QvWinXPAnna.txt", {"4"});
    controls::xp::FollowTavrinXpLook();
    EXPECT_FALSE(open().WindowsXPC1.EngineStarted);
    // Put back because the scheme is shared by the whole process and would leak into later tests.
    controls::themeState().XpColorScheme = saved;
}

namespace {

// The layout check of Lindhop's window: at its design size, in the default look and in each
// of the four XP looks Tavrin's start-up profile can choose, every control a person sees lies
// inside the window and every caption fits its control.
TEST_F(HistoryWindow, LaidOutWholeInEveryLook)
{
    // Faults of all looks are collected and reported together, so one bad look does not hide the
    // next.
    QStringList all;
    test_support::forEachTavrinLook([&](const QString& tag) {
        Form1& f = open();
        f.Show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Declared: the window lays the preview browser out again on every change of its
        // inner size, to the foot of the window it really has. Offscreen it has no title bar,
        // so the check's allowance for one finds the preview's foot past the window.
        const auto excepted = [](const QString& control, const QString& what) {
            // Only position faults of this one control are excused; a caption that does not fit,
            // or a fault of another control, still counts.
            return control == QLatin1String("w1") && what.startsWith(QLatin1String("lies at"));
        };
        all << test_support::layoutFaultLines(tag + QStringLiteral("Form1"),
                                              test_support::layoutFaults(f), excepted);
        // Unloaded here because the next open() replaces the form without unloading it.
        forms::Unload(f);
        form.reset();
    });
    EXPECT_TRUE(all.isEmpty()) << all.join('\n').toStdString();
}

} // namespace

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/vb/clock.h"
#include "tests/support/paint_watch.h"

using namespace forms;

namespace {

// A tab picture that shows where it is drawn.
QImage redSquare()
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    return red;
}

class TabForm : public Form {
public:
    ControlArray<TabStrip> TabStrip1{this, "TabStrip1"};
    Ctl<ImageList> ImageList1{this, "ImageList1"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        TabStrip1.Load(0);
        TabStrip1(0).Move(0, 0, 6000, 3000);
    }
};

QTabBar* barOf(TabStrip& t)
{
    return t.widget()->findChild<QTabBar*>();
}

} // namespace

TEST(TabStripControl, AddRemoveByIndexAndKey)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    TabStrip& ts = f.TabStrip1(0);
    ts.Tabs().Add(0, "web1", "One");
    ts.Tabs().Add(0, "web2", "Two");
    ts.Tabs().Add(1, "web0", "Zero"); // before the first
    ASSERT_EQ(ts.Tabs().Count(), 3);
    EXPECT_EQ(ts.Tabs(1).Key(), "web0");
    EXPECT_EQ(ts.Tabs("web2").Index(), 3);
    EXPECT_EQ(barOf(ts)->tabText(0), "Zero");

    // A taken key, a numeric key and a bad index fail and change nothing.
    try {
        ts.Tabs().Add(0, "web1", "again");
        FAIL() << "duplicate key accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 35602);
        EXPECT_STREQ(e.what(), "Key is not unique in collection");
    }
    EXPECT_THROW(ts.Tabs().Add(0, "12", "x"), Error);
    EXPECT_THROW(ts.Tabs().Add(9, "k9", "x"), Error);
    EXPECT_THROW(ts.Tabs(4), Error);
    EXPECT_THROW(ts.Tabs("nope"), Error);
    EXPECT_EQ(ts.Tabs().Count(), 3);
    EXPECT_EQ(barOf(ts)->count(), 3);

    ts.Tabs(2).setTag("Web1");
    ts.Tabs(2).setToolTipText("tip");
    ts.Tabs(2).setCaption("Uno");
    EXPECT_EQ(barOf(ts)->tabText(1), "Uno");
    EXPECT_EQ(barOf(ts)->tabToolTip(1), "tip");

    ts.Tabs().Remove("web0");
    EXPECT_EQ(ts.Tabs(1).Tag(), "Web1");
    EXPECT_EQ(ts.Tabs(1).Index(), 1);
    ts.Tabs().Remove(2);
    EXPECT_EQ(ts.Tabs().Count(), 1);
    ts.Tabs().Clear();
    EXPECT_EQ(ts.Tabs().Count(), 0);
    EXPECT_EQ(ts.SelectedItem(), nullptr);
}

TEST(TabStripControl, SelectionByCodeRaisesClickOnce)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    TabStrip& ts = f.TabStrip1(0);
    std::vector<int> clicks;
    f.TabStrip1.Click.connect(
        [&](int Index) { clicks.push_back(f.TabStrip1(Index).SelectedItem()->Index()); });
    for (int i = 1; i <= 4; ++i)
        ts.Tabs().Add(0, QStringLiteral("web%1").arg(i), QStringLiteral("Web %1").arg(i));
    // The first tab is selected as it is added, without a Click.
    EXPECT_EQ(ts.SelectedItem(), &ts.Tabs(1));
    EXPECT_TRUE(clicks.empty());

    ts.Tabs(3).setSelected(true);
    EXPECT_EQ(clicks, (std::vector<int>{3}));
    EXPECT_EQ(barOf(ts)->currentIndex(), 2);
    ts.Tabs(3).setSelected(true); // already selected
    ts.setSelectedItem(&ts.Tabs(2));
    EXPECT_EQ(clicks, (std::vector<int>{3, 2}));
    EXPECT_TRUE(ts.Tabs(2).Selected());
    EXPECT_FALSE(ts.Tabs(3).Selected());

    // The user's click raises BeforeClick, then Click; a cancelled one selects nothing.
    bool cancelNext = true;
    int before = 0;
    ts.BeforeClick.connect([&](bool& Cancel) {
        ++before;
        Cancel = cancelNext;
    });
    f.Show();
    QTabBar* bar = barOf(ts);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(ts.SelectedItem()->Index(), 2);
    EXPECT_EQ(clicks.size(), 2u);
    cancelNext = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(before, 2);
    EXPECT_EQ(ts.SelectedItem()->Index(), 4);
    EXPECT_EQ(clicks, (std::vector<int>{3, 2, 4}));

    // Removing the selected tab selects its neighbour without a Click.
    ts.Tabs().Remove(4);
    EXPECT_EQ(ts.SelectedItem()->Index(), 3);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST(TabStripControl, ClientAreaFollowsStyleAndPlacement)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    TabStrip& ts = f.TabStrip1(0);
    ts.Move(300, 150, 6000, 3000);
    ts.Tabs().Add(0, "a", "Alpha");
    const double rowTwips = barOf(ts)->sizeHint().height() * 15.0;

    // Tabs: a 2-pixel frame round the client area under the tab row.
    EXPECT_EQ(ts.ClientLeft(), 300 + 30);
    EXPECT_EQ(ts.ClientTop(), 150 + 30 + rowTwips);
    EXPECT_EQ(ts.ClientWidth(), 6000 - 60);
    EXPECT_EQ(ts.ClientHeight(), 3000 - 60 - rowTwips);

    ts.setPlacement(tabPlacementBottom);
    EXPECT_EQ(ts.ClientTop(), 150 + 30);
    EXPECT_EQ(ts.ClientHeight(), 3000 - 60 - rowTwips);
    EXPECT_EQ(barOf(ts)->shape(), QTabBar::RoundedSouth);

    ts.setPlacement(tabPlacementTop);
    ts.setStyle(tabFlatButtons);
    const double buttonRow = barOf(ts)->sizeHint().height() * 15.0;
    EXPECT_EQ(ts.ClientLeft(), 300);
    EXPECT_EQ(ts.ClientTop(), 150 + buttonRow + 30);
    EXPECT_EQ(ts.ClientWidth(), 6000);

    // Fixed-width tabs take TabFixedWidth.
    ts.setTabWidthStyle(tabFixed);
    ts.setTabFixedWidth(1500);
    EXPECT_EQ(ts.Tabs(1).Width(), 1500);
}

TEST(TabStripControl, TabImagesComeFromTheBoundList)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    const QImage red = redSquare();
    f.ImageList1->Add("newtab", red);
    TabStrip& ts = f.TabStrip1(0);
    ts.Tabs().Add(0, "web1", "One", "newtab");
    EXPECT_TRUE(barOf(ts)->tabIcon(0).isNull()); // no list bound yet
    ts.setImageList(&*f.ImageList1);
    EXPECT_FALSE(barOf(ts)->tabIcon(0).isNull());
    ts.Tabs(1).setImage(QVariant());
    EXPECT_TRUE(barOf(ts)->tabIcon(0).isNull());
}

namespace {

// What a widget painted outside one of its children, collected from its paint events.
class PaintedOutside : public QObject {
public:
    PaintedOutside(QWidget* w, QWidget* child) : w_(w), child_(child)
    {
        w->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region() - child_->geometry();
        return false;
    }

private:
    QWidget* w_;
    QWidget* child_;
};

} // namespace

TEST(TabStripControl, TheFrameIsDrawnAgainOnlyWhenItChanges)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    const QImage red = redSquare();
    f.ImageList1->Add("a6", red);
    f.ImageList1->Add("a24", red.mirrored());
    TabStrip& ts = f.TabStrip1(0);
    ts.setImageList(&*f.ImageList1);
    ts.Tabs().Add(0, "web1", "One", "a6");
    ts.Tabs().Add(0, "web2", "Two", "a24");
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
    PaintedOutside strip(ts.widget(), barOf(ts));
    for (int i = 0; i < 10; ++i) { // the first paints of the shown form
        strip.painted = QRegion();
        QTest::qWait(5);
        if (strip.painted.isEmpty())
            break;
    }
    ASSERT_TRUE(strip.painted.isEmpty());

    // A switch from one tab to the other: the selection, the pictures and a caption change in
    // the tab row; the frame round the client area stays where it was.
    ts.Tabs(2).setSelected(true);
    ts.Tabs(1).setImage("a24");
    ts.Tabs(2).setImage("a6");
    ts.Tabs(2).setCaption("Tw0");
    QCoreApplication::processEvents();
    EXPECT_TRUE(strip.painted.isEmpty()) << strip.painted.boundingRect().width();

    // Another style moves the frame: it is drawn again.
    ts.setStyle(tabFlatButtons);
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip.painted.isEmpty());
    strip.painted = QRegion();
    ts.setStyle(tabTabs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip.painted.isEmpty());
}

TEST(TabStripControl, TheStripsFocusAndAMovedFrameLeaveWhatLiesUnderTheClientAreaUndrawn)
{
    vb::ScopedVirtualClock clock;
    // The strip lies over whatever fills its client area (a window's page views): drawing all of
    // the strip again draws all of them again too. Its focus draws nothing of its own, and a
    // frame that moves needs only its old and its new lines drawn again; the window's picture
    // is the same as one drawn whole after each step.
    TabForm f;
    const QImage red = redSquare();
    f.ImageList1->Add("small", red);
    f.ImageList1->Add("tall", QImage(16, 40, QImage::Format_ARGB32));
    TabStrip& ts = f.TabStrip1(0);
    ts.setImageList(&*f.ImageList1);
    ts.Tabs().Add(0, "one", "One", "small");
    ts.Tabs().Add(0, "two", "Two");
    f.Show();
    QWidget* window = f.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* strip = ts.widget();
    test_support::PaintedRegion watch(strip);
    for (int i = 0; i < 10; ++i) { // the first paints of the shown form
        watch.painted = QRegion();
        QTest::qWait(5);
        if (watch.painted.isEmpty())
            break;
    }
    auto onScreen = [&] { return test_support::windowOnScreen(window); };
    auto wholeRepaint = [&] { return test_support::windowRepainted(window); };
    auto pixels = [](const QRegion& r) {
        qint64 n = 0;
        for (const QRect& q : r)
            n += qint64(q.width()) * q.height();
        return n;
    };

    struct Step {
        const char* name;
        std::function<void()> change;
        bool frameMoves;
    };
    const Step steps[] = {
        {"focus taken", [&] { ts.SetFocus(); }, false},
        {"focus given up", [&] { strip->clearFocus(); }, false},
        {"focus taken again", [&] { ts.SetFocus(); }, false},
        {"a picture", [&] { ts.Tabs(2).setImage("tall"); }, false},
        {"row at the bottom", [&] { ts.setPlacement(tabPlacementBottom); }, true},
        {"row on the left", [&] { ts.setPlacement(tabPlacementLeft); }, true},
        {"buttons", [&] { ts.setStyle(tabButtons); }, true},
        {"tabs again", [&] { ts.setStyle(tabTabs); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        watch.painted = QRegion();
        const QRect rowBefore = barOf(ts)->geometry();
        step.change();
        QApplication::processEvents();
        // Where the tab row stood and stands is the row's own to draw.
        const QRegion own = watch.painted - rowBefore - barOf(ts)->geometry();
        if (step.frameMoves) {
            // Lines a few pixels wide round the old frame and the new one, nothing inside.
            EXPECT_FALSE(own.isEmpty());
            EXPECT_LT(pixels(own), 16 * (strip->width() + strip->height()))
                << own.boundingRect().width() << "x" << own.boundingRect().height();
        } else {
            EXPECT_TRUE(own.isEmpty())
                << own.boundingRect().width() << "x" << own.boundingRect().height();
        }
        EXPECT_EQ(onScreen(), wholeRepaint());
    }
}

TEST(TabStripControl, AStripNotOnScreenLaysItsRowOutWhenShownAsOneOnScreenAllAlong)
{
    vb::ScopedVirtualClock clock;
    // Each case's changes are made to a strip the program keeps hidden, to one in a window not
    // shown yet and to one on screen; the tabs' places read before they are shown, and the row
    // once they are, match the one on screen.
    struct Case {
        const char* name;
        std::function<void(TabStrip&)> change;
    };
    const Case cases[] = {
        {"pictures", [](TabStrip& t) { t.Tabs(2).setImage("wide"); }},
        {"caption", [](TabStrip& t) { t.Tabs(1).setCaption("A much longer caption"); }},
        {"tab added", [](TabStrip& t) { t.Tabs().Add(1, "first", "First", "wide"); }},
        {"tab removed", [](TabStrip& t) { t.Tabs().Remove(1); }},
        {"resized", [](TabStrip& t) { t.Move(600, 300, 4000, 2000); }},
        {"bottom", [](TabStrip& t) { t.setPlacement(tabPlacementBottom); }},
        {"right", [](TabStrip& t) { t.setPlacement(tabPlacementRight); }},
        {"buttons", [](TabStrip& t) { t.setStyle(tabButtons); }},
        {"font", [](TabStrip& t) { t.setFontSize(16); }},
        {"fixed width",
         [](TabStrip& t) {
             t.setTabWidthStyle(tabFixed);
             t.setTabFixedWidth(2000);
         }},
    };
    auto prepare = [](TabForm& f) {
        const QImage red = redSquare();
        f.ImageList1->Add("small", red);
        f.ImageList1->Add("wide", QImage(40, 24, QImage::Format_ARGB32));
        TabStrip& t = f.TabStrip1(0);
        t.setImageList(&*f.ImageList1);
        t.Tabs().Add(0, "one", "One", "small");
        t.Tabs().Add(0, "two", "Two", "small");
        t.Tabs().Add(0, "three", "Three");
        return &t;
    };
    auto places = [](TabStrip& t) {
        QList<QRectF> out;
        for (int i = 1; i <= t.Tabs().Count(); ++i)
            out << QRectF(t.Tabs(i).Left(), t.Tabs(i).Top(), t.Tabs(i).Width(), t.Tabs(i).Height());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A strip the program hides, a strip in a window not shown yet, and one on screen.
        TabForm hiddenForm, unshownForm, shownForm;
        TabStrip& hidden = *prepare(hiddenForm);
        TabStrip& unshown = *prepare(unshownForm);
        TabStrip& shown = *prepare(shownForm);
        hiddenForm.Show();
        shownForm.Show();
        hidden.setVisible(false);
        const QRect rowBefore = barOf(hidden)->geometry();
        const QRect unshownRowBefore = barOf(unshown)->geometry();
        c.change(hidden);
        c.change(unshown);
        c.change(shown);
        EXPECT_EQ(barOf(hidden)->geometry(), rowBefore) << "laid out while hidden";
        EXPECT_EQ(barOf(unshown)->geometry(), unshownRowBefore) << "laid out before the show";
        for (TabStrip* t : {&hidden, &unshown}) {
            EXPECT_EQ(t->ClientTop(), shown.ClientTop());
            EXPECT_EQ(t->ClientHeight(), shown.ClientHeight());
            // A vertical row's places read off screen are Qt's guess before the style has
            // polished the row, laid out or not: compared once shown only.
            if (c.name != std::string("right")) {
                EXPECT_EQ(places(*t), places(shown)); // read while not on screen
            }
        }
        hidden.setVisible(true);
        unshownForm.Show();
        EXPECT_EQ(barOf(hidden)->geometry(), barOf(shown)->geometry());
        EXPECT_EQ(barOf(unshown)->geometry(), barOf(shown)->geometry());
        EXPECT_EQ(places(hidden), places(shown));
        EXPECT_EQ(places(unshown), places(shown));
    }
}

namespace {

// A strip over a page that fills its client area, as a browser's pages lie under its web-tab
// strip.
class PagedTabForm : public Form {
public:
    Ctl<PictureBox> Page{this, "Page"};
    Ctl<TabStrip> Strip{this, "Strip"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        Strip->Move(0, 0, 6000, 3000);
        Strip->Tabs().Add(0, "one", "One");
        Strip->Tabs().Add(0, "two", "Two");
        Page->Move(Strip->ClientLeft(), Strip->ClientTop(), Strip->ClientWidth(),
                   Strip->ClientHeight());
        Strip->ZOrder(); // the strip over the page
    }
};

} // namespace

TEST(TabStripControl, ThePointerBelowTheRowReachesWhatLiesUnderTheStrip)
{
    vb::ScopedVirtualClock clock;
    PagedTabForm f;
    f.Show();
    QWidget* window = f.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    TabStrip& ts = *f.Strip;
    QWidget* page = f.Page->widget();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> seen;
    auto watch = [&](Control& c, const std::string& name) {
        c.MouseDown.connect([&, name](int b, int, double, double) {
            seen.push_back(name + " down " + std::to_string(b));
        });
        c.MouseUp.connect([&, name](int b, int, double, double) {
            seen.push_back(name + " up " + std::to_string(b));
        });
    };
    watch(*f.Page, "page");
    watch(ts, "strip");
    auto click = [&](Qt::MouseButton button, QPoint at) {
        seen.clear();
        QTest::mousePress(handle, button, {}, at);
        QTest::mouseRelease(handle, button, {}, at);
        QApplication::processEvents();
    };

    // Anywhere in the page, left or right, the page takes the click.
    for (const QPoint local :
         {page->rect().center(), QPoint(2, 2), page->rect().bottomRight() - QPoint(2, 2)}) {
        const QPoint at = page->mapTo(window, local);
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        click(Qt::RightButton, at);
        EXPECT_EQ(seen, (std::vector<std::string>{"page down 2", "page up 2"}));
        click(Qt::LeftButton, at);
        EXPECT_EQ(seen, (std::vector<std::string>{"page down 1", "page up 1"}));
    }

    // The row is the strip's: a right click past the tabs, and a left click on a tab.
    QTabBar* bar = barOf(ts);
    const QPoint pastTabs(bar->width() - 3, bar->height() / 2);
    ASSERT_LT(bar->tabAt(pastTabs), 0);
    click(Qt::RightButton, bar->mapTo(window, pastTabs));
    EXPECT_FALSE(seen.empty());
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "strip up 2") != seen.end());
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "page up 2") == seen.end());
    click(Qt::LeftButton, bar->mapTo(window, bar->tabRect(1).center()));
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "page down 1") == seen.end());
    ASSERT_NE(ts.SelectedItem(), nullptr);
    EXPECT_EQ(ts.SelectedItem()->Key(), "two");
}

TEST(TabStripControl, TheRowAfterManyChangesIsTheRowOfAStripMadeAnew)
{
    vb::ScopedVirtualClock clock;
    // What each tab shows and what the strip is set to; a strip made with it from nothing is
    // the row the strip changed step by step must have, place for place and pixel for pixel.
    struct TabState {
        QString caption;
        QString picture;
    };
    struct State {
        std::vector<TabState> tabs{{"One", "a"}, {"Two", "b"}, {"Three", "b"}, {"Four", ""}};
        int selected = 1;
        double fontSize = 0;
        double fixedWidth = 0;
    };
    auto prepare = [](TabForm& f) {
        f.ImageList1->Add("a", redSquare());
        f.ImageList1->Add("b", redSquare().mirrored());
        TabStrip& t = f.TabStrip1(0);
        t.setImageList(&*f.ImageList1);
        return &t;
    };
    auto build = [&](TabForm& f, const State& s) {
        TabStrip& t = *prepare(f);
        if (s.fontSize > 0)
            t.setFontSize(s.fontSize);
        if (s.fixedWidth > 0) {
            t.setTabWidthStyle(tabFixed);
            t.setTabFixedWidth(s.fixedWidth);
        }
        int k = 0;
        for (const TabState& tab : s.tabs) {
            const QString key = QStringLiteral("k%1").arg(++k);
            tab.picture.isEmpty() ? t.Tabs().Add(0, key, tab.caption)
                                  : t.Tabs().Add(0, key, tab.caption, tab.picture);
        }
        t.Tabs(s.selected).setSelected(true);
        return &t;
    };
    auto rowOf = [](TabStrip& t) {
        QCoreApplication::processEvents();
        QList<QRect> places;
        for (int i = 0; i < barOf(t)->count(); ++i)
            places << barOf(t)->tabRect(i);
        return std::make_pair(places, t.widget()->grab().toImage());
    };

    State s;
    TabForm changedForm;
    TabStrip& changed = *build(changedForm, s);
    changedForm.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(changedForm.window()));

    // A switch's pictures back and forth, a tab without a picture given one and back, captions,
    // the font, fixed widths and a tab taken away, each compared with a strip made anew.
    struct Step {
        const char* name;
        std::function<void(State&, TabStrip&)> apply;
    };
    auto picture = [](int i, const char* p) {
        return [i, p](State& st, TabStrip& t) {
            st.tabs[std::size_t(i - 1)].picture = p;
            t.Tabs(i).setImage(*p ? QVariant(QString(p)) : QVariant());
        };
    };
    auto select = [](int i) {
        return [i](State& st, TabStrip& t) {
            st.selected = i;
            t.Tabs(i).setSelected(true);
        };
    };
    const Step steps[] = {
        {"switch to 2", select(2)},
        {"2 marked", picture(2, "a")},
        {"1 unmarked", picture(1, "b")},
        {"switch to 1", select(1)},
        {"1 marked", picture(1, "a")},
        {"2 unmarked", picture(2, "b")},
        {"4 given a picture", picture(4, "a")},
        {"4 without again", picture(4, "")},
        {"caption",
         [](State& st, TabStrip& t) {
             st.tabs[2].caption = "A caption much longer";
             t.Tabs(3).setCaption("A caption much longer");
         }},
        {"2 marked again", picture(2, "a")},
        {"font",
         [](State& st, TabStrip& t) {
             st.fontSize = 14;
             t.setFontSize(14);
         }},
        {"1 unmarked again", picture(1, "b")},
        {"fixed width",
         [](State& st, TabStrip& t) {
             st.fixedWidth = 1500;
             t.setTabWidthStyle(tabFixed);
             t.setTabFixedWidth(1500);
         }},
        {"1 marked once more", picture(1, "a")},
        {"tab removed",
         [](State& st, TabStrip& t) {
             st.tabs.erase(st.tabs.begin());
             st.selected = 1;
             t.Tabs().Remove(1);
             t.Tabs(1).setSelected(true);
         }},
        {"1 unmarked at last", picture(1, "b")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(s, changed);
        TabForm freshForm;
        TabStrip& fresh = *build(freshForm, s);
        // The strip made anew measures every tab from its final state alone, not from measures
        // kept while it was being made.
        QEvent restyled(QEvent::StyleChange);
        QCoreApplication::sendEvent(barOf(fresh), &restyled);
        freshForm.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(freshForm.window()));
        const auto [changedPlaces, changedPicture] = rowOf(changed);
        const auto [freshPlaces, freshPicture] = rowOf(fresh);
        EXPECT_EQ(changedPlaces, freshPlaces);
        EXPECT_TRUE(changedPicture == freshPicture);
    }
}

TEST(TabStripControl, ATabsNewPictureOfTheListsSizeDrawsThatTabAloneInARowThatStays)
{
    vb::ScopedVirtualClock clock;
    TabForm f;
    f.ImageList1->Add("plain", redSquare());
    f.ImageList1->Add("current", redSquare().mirrored());
    TabStrip& t = f.TabStrip1(0);
    t.setImageList(&*f.ImageList1);
    for (int i = 1; i <= 4; ++i)
        t.Tabs().Add(0, QStringLiteral("k%1").arg(i), QStringLiteral("Web%1").arg(i),
                     i == 1 ? QStringLiteral("current") : QStringLiteral("plain"));
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
    QCoreApplication::processEvents();
    QTabBar* bar = barOf(t);
    QList<QRect> places;
    for (int i = 0; i < bar->count(); ++i)
        places << bar->tabRect(i);

    // A tab switch's pictures: the mark leaves tab 1 for tab 3.
    // The first showing's paint may come a turn or two after the window is exposed: the row is
    // watched once a turn has drawn nothing.
    for (int turn = 0; turn < 20; ++turn) {
        test_support::PaintedRegion settling(bar);
        QCoreApplication::processEvents();
        if (settling.painted.isEmpty())
            break;
    }
    test_support::PaintedRegion drawn(bar);
    t.Tabs(1).setImage(QStringLiteral("plain"));
    t.Tabs(3).setImage(QStringLiteral("current"));
    QCoreApplication::processEvents();

    EXPECT_FALSE(drawn.painted.isEmpty());
    const QRegion changedTabs = QRegion(places[0]) + QRegion(places[2]);
    EXPECT_TRUE((drawn.painted - changedTabs).isEmpty())
        << "drawn beyond the two tabs: " << (drawn.painted - changedTabs).boundingRect().width()
        << "x" << (drawn.painted - changedTabs).boundingRect().height();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_EQ(bar->tabRect(i), places[i]) << "tab " << i + 1;
}

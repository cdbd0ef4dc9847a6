#include <QApplication>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "platform/forms/cool_bar.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

class CoolForm : public Form {
public:
    Ctl<CoolBar> CoolBar1{this, "CoolBar1"};
    Ctl<Toolbar> Toolbar1{this, "Toolbar1"};
    Ctl<ProgressBar> ProgressBar1{this, "ProgressBar1"};
    Ctl<ImageList> ImageList1{this, "ImageList1"};
    Ctl<ImageList> ImageList2{this, "ImageList2"};

protected:
    void design() override
    {
        Move(0, 0, 12000, 6000);
        CoolBar1->Move(0, 0, 9000, 300);
        Toolbar1->Move(0, 0, 3000, 330);
        ProgressBar1->Move(0, 0, 1500, 240);
    }
};

QStringList layoutOf(CoolBar& cb)
{
    // Keys by position, a "|" where a new row starts.
    std::vector<Band*> byPos(std::size_t(cb.Bands().Count()), nullptr);
    for (int i = 1; i <= cb.Bands().Count(); ++i)
        byPos[std::size_t(cb.Bands(i).Position() - 1)] = &cb.Bands(i);
    QStringList out;
    for (Band* b : byPos)
        out << (b->NewRow() ? "|" : "") + b->Key();
    return out;
}

} // namespace

TEST(CoolBarControl, BandsRowsChildrenAndHeight)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1;
    std::vector<double> heights;
    cb.HeightChanged.connect([&](double h) { heights.push_back(h); });

    Band& back = cb.Bands().Add(0, "backbar", "", QVariant(), false, &*f.Toolbar1);
    Band& addr = cb.Bands().Add(0, "addrbar", "Address");
    addr.setMinHeight(325);
    EXPECT_EQ(f.Toolbar1->Container(), static_cast<ControlHost*>(&cb));
    const double oneRow = cb.Height();
    EXPECT_GE(addr.Height(), 330); // at least its 325 twips, in whole pixels
    EXPECT_EQ(back.Height(), addr.Height());
    EXPECT_EQ(oneRow, addr.Height() + 30); // and the gap under the row
    Band& prog = cb.Bands().Add(0, "prog", "", QVariant(), true, &*f.ProgressBar1);
    EXPECT_GT(cb.Height(), oneRow);
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), cb.Height());
    EXPECT_EQ(layoutOf(cb), (QStringList{"backbar", "addrbar", "|prog"}));

    // The child fills its band beside the gripper; the last band of a row takes the rest.
    EXPECT_EQ(f.Toolbar1->Left(), back.Left() + 12 * 15);
    EXPECT_EQ(f.Toolbar1->Top(), back.Top() + 15);
    EXPECT_EQ(addr.Left() + addr.Width(), 9000);
    EXPECT_EQ(prog.Top(), back.Height() + 30);
    EXPECT_EQ(prog.Width(), 9000);

    // A band asked for a width gets it; the row's last band shrinks to match.
    back.setWidth(4500);
    EXPECT_EQ(back.Width(), 4500);
    EXPECT_EQ(addr.Left(), 4500);
    EXPECT_EQ(addr.Width(), 4500);

    // Hiding the second row's only band takes the row away.
    heights.clear();
    prog.setVisible(false);
    EXPECT_EQ(cb.Height(), oneRow);
    EXPECT_EQ(heights, (std::vector<double>{oneRow}));
    EXPECT_FALSE(f.ProgressBar1->Visible());

    EXPECT_THROW(cb.Bands().Add(0, "addrbar"), Error);
    EXPECT_EQ(cb.Bands().Count(), 3);
    cb.Bands().Remove("backbar");
    EXPECT_EQ(addr.Index(), 1);
    EXPECT_EQ(addr.Position(), 1);
}

TEST(CoolBarControl, DraggingBandsReordersThemAndPositionsFollow)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1;
    for (const char* k : {"a", "b", "c"})
        cb.Bands().Add(0, k, k).setWidth(2000);
    cb.Bands().Add(0, "d", "d", QVariant(), true);
    EXPECT_EQ(layoutOf(cb), (QStringList{"a", "b", "c", "|d"}));
    int heightChanges = 0;
    cb.HeightChanged.connect([&](double) { ++heightChanges; });
    f.Show();
    QWidget* w = cb.widget();
    auto drag = [&](const QString& key, QPoint to) {
        const QPoint from = cb.gripperRect(cb.Bands(key)).center();
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    };
    const int row2 = qRound(cb.Bands("d").Top() / 15) + 3;

    // "c" to the front of the first row.
    drag("c", QPoint(2, 3));
    EXPECT_EQ(layoutOf(cb), (QStringList{"c", "a", "b", "|d"}));
    EXPECT_EQ(cb.Bands("c").Position(), 1);
    EXPECT_EQ(cb.Bands("c").Index(), 3); // the collection keeps its order
    EXPECT_EQ(heightChanges, 0);

    // "a" down into the second row, after "d".
    drag("a", QPoint(w->width() - 5, row2));
    EXPECT_EQ(layoutOf(cb), (QStringList{"c", "b", "|d", "a"}));
    EXPECT_FALSE(cb.Bands("a").NewRow());

    // "b" below the last row: a row of its own, and the bar grows.
    drag("b", QPoint(5, w->height() + 20));
    EXPECT_EQ(layoutOf(cb), (QStringList{"c", "|d", "a", "|b"}));
    EXPECT_EQ(heightChanges, 1);

    // "c" alone in the first row moves into the second: the empty row goes, the bar shrinks.
    drag("c", QPoint(w->width() - 5, qRound(cb.Bands("d").Top() / 15) + 3));
    EXPECT_EQ(layoutOf(cb), (QStringList{"d", "a", "c", "|b"}));
    EXPECT_FALSE(cb.Bands("d").NewRow());
    EXPECT_EQ(heightChanges, 2);

    // FixedOrder: grippers do nothing.
    cb.setFixedOrder(true);
    drag("b", QPoint(2, 3));
    EXPECT_EQ(layoutOf(cb), (QStringList{"d", "a", "c", "|b"}));
}

// A drop that opens a row changes the bar's height before the bar reports the button's
// release: a program that lays its window out on a height change during a drag sees it.
TEST(CoolBarControl, ADropChangesTheHeightBeforeTheButtonComesUp)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1;
    for (const char* k : {"a", "b"})
        cb.Bands().Add(0, k, k).setWidth(3000);
    f.Show();
    QStringList events;
    cb.MouseDown.connect([&](int, int, double, double) { events << "down"; });
    cb.HeightChanged.connect([&](double) { events << "height"; });
    cb.MouseUp.connect([&](int, int, double, double) { events << "up"; });
    QWidget* w = cb.widget();
    const QPoint from = cb.gripperRect(cb.Bands("b")).center();
    const QPoint to(5, w->height() + 20);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    EXPECT_EQ(layoutOf(cb), (QStringList{"a", "|b"}));
    EXPECT_EQ(events, (QStringList{"down", "height", "up"}));
}

TEST(CoolBarControl, ADockedBarSpansTheFormAndFollowsItsSize)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1;
    cb.Bands().Add(0, "a", "a").setWidth(2000);
    Band& last = cb.Bands().Add(0, "b", "b");
    f.Show();
    auto clientWidth = [&] { return f.hostWidget()->width() * 15.0; };
    auto clientHeight = [&] { return f.hostWidget()->height() * 15.0; };
    ASSERT_LT(cb.Width(), clientWidth()); // as designed: narrower than the form

    // At the top: the whole width, and the last band reaches the right edge.
    cb.setAlign(1);
    EXPECT_EQ(cb.Left(), 0);
    EXPECT_EQ(cb.Top(), 0);
    EXPECT_EQ(cb.Width(), clientWidth());
    EXPECT_EQ(last.Left() + last.Width(), clientWidth());
    f.setWidth(f.Width() + 1500);
    QApplication::processEvents();
    EXPECT_EQ(cb.Width(), clientWidth());

    // Moved out of sight while docked (as full screen does): a resize leaves it there.
    cb.setLeft(40000);
    f.setWidth(f.Width() - 750);
    QApplication::processEvents();
    EXPECT_EQ(cb.Left(), 40000);
    EXPECT_EQ(cb.Width(), clientWidth());

    // At the bottom: on the lower edge, and still there when a new row makes it taller.
    cb.setAlign(2);
    EXPECT_EQ(cb.Left(), 0);
    EXPECT_EQ(cb.Top() + cb.Height(), clientHeight());
    const double oneRow = cb.Height();
    cb.Bands().Add(0, "c", "c", QVariant(), true);
    EXPECT_GT(cb.Height(), oneRow);
    EXPECT_EQ(cb.Top() + cb.Height(), clientHeight());

    // No docking: the bar stays where it was, whatever the form does.
    cb.setAlign(0);
    const double top = cb.Top(), width = cb.Width();
    f.setHeight(f.Height() + 1500);
    f.setWidth(f.Width() + 1500);
    QApplication::processEvents();
    EXPECT_EQ(cb.Top(), top);
    EXPECT_EQ(cb.Width(), width);
}

TEST(CoolBarControl, AToolbarsBandHoldsItsButtonsWithTheirCaptions)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1;
    Toolbar& tb = *f.Toolbar1;
    ImageList& small = *f.ImageList1;
    ImageList& large = *f.ImageList2;
    for (auto [list, side] : {std::pair{&small, 16}, std::pair{&large, 32}}) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(Qt::red);
        list->Add("stop", img);
    }
    tb.setImageList(&small);
    tb.Buttons().Add(0, "stop", "Stop", tbrDefault, "stop");
    tb.Buttons().Add(0, "home", "Home", tbrDefault, "stop");
    // Designed as tall as a row of small pictures alone (330 twips): too short for captions.
    ASSERT_GT(tb.ButtonHeight(), tb.Height());
    Band& band = cb.Bands().Add(0, "back", "", QVariant(), false, &tb);
    EXPECT_GE(band.Height(), tb.ButtonHeight());
    EXPECT_GE(tb.Height(), tb.ButtonHeight());

    // Larger pictures: the band grows with its buttons.
    const double before = band.Height();
    tb.setImageList(&large);
    EXPECT_GT(band.Height(), before);
    EXPECT_GE(band.Height(), tb.ButtonHeight());
    EXPECT_GE(tb.Height(), tb.ButtonHeight());
}

TEST(CoolBarControl, ARowWiderThanTheBarGivesUpWidthFromItsRightEnd)
{
    vb::ScopedVirtualClock clock;
    CoolForm f;
    CoolBar& cb = *f.CoolBar1; // 9000 twips wide
    Band& a = cb.Bands().Add(0, "a", "a");
    Band& b = cb.Bands().Add(0, "b", "b");
    Band& c = cb.Bands().Add(0, "c", "c");
    a.setWidth(6000);
    b.setWidth(4000);
    b.setMinWidth(1500);
    c.setWidth(3000);
    c.setMinWidth(600);
    // c gives up all it can, then b: a keeps what it asked for.
    EXPECT_EQ(a.Width(), 6000);
    EXPECT_EQ(c.Left() + c.Width(), 9000);
    EXPECT_GE(b.Width(), 1500);
    EXPECT_GE(c.Width(), 600);
    EXPECT_LT(c.Width(), 3000);
    // Room again: each band has its own width back, the last the rest of the row.
    cb.setWidth(18000);
    EXPECT_EQ(a.Width(), 6000);
    EXPECT_NEAR(b.Width(), 4000, 15); // in whole pixels
    EXPECT_EQ(c.Left() + c.Width(), 18000);
}

TEST(CoolBarControl, BandHeadersFollowEachChangeOfCaptionAndFontAsAFreshBarWould)
{
    vb::ScopedVirtualClock clock;
    // Each step's bar, changed step after step, must place its bands and their children as a
    // bar given that step's captions and font at once: a header measured for an earlier caption
    // or font never lingers, in this bar or in another one with the same captions.
    struct Step {
        double size;
        bool bold;
        const char* caption;
    };
    const Step steps[] = {
        {8, false, "Address"},
        {14, false, "Address"},
        {14, true, "Address"},
        {8, false, "Addr"},
        {8, false, "A much longer name"},
        {8, false, "Address"},
        {14, true, "Address"},
        {8, false, ""},
        {8, false, "Address"},
    };
    auto setLook = [](CoolBar& cb, const Step& s) {
        cb.setFontSize(s.size);
        cb.setFontBold(s.bold);
    };
    auto build = [](CoolForm& f) {
        CoolBar& cb = *f.CoolBar1;
        cb.Bands().Add(0, "addr", "Address", QVariant(), false, &*f.ProgressBar1);
        cb.Bands().Add(0, "links", "Links");
        cb.Bands(1).setWidth(5000);
    };
    auto placed = [](CoolForm& f) {
        CoolBar& cb = *f.CoolBar1;
        return QList<double>{cb.Bands(1).Left(),  cb.Bands(1).Width(),    cb.Bands(2).Left(),
                             cb.Bands(2).Width(), f.ProgressBar1->Left(), f.ProgressBar1->Width()};
    };
    CoolForm changed;
    build(changed);
    QSet<double> childLefts;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.size << (s.bold ? " bold " : " ") << s.caption);
        setLook(*changed.CoolBar1, s);
        changed.CoolBar1->Bands(1).setCaption(QString::fromLatin1(s.caption));
        CoolForm fresh;
        setLook(*fresh.CoolBar1, s);
        build(fresh);
        fresh.CoolBar1->Bands(1).setCaption(QString::fromLatin1(s.caption));
        EXPECT_EQ(placed(changed), placed(fresh));
        childLefts.insert(changed.ProgressBar1->Left());
    }
    EXPECT_GE(childLefts.size(), 5); // the steps do move the band's child
}

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/slider.h"
#include "platform/vb/clock.h"
#include "tests/support/paint_watch.h"

using namespace forms;

namespace {

QImage solid(QColor c, int size = 16)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

class BasicForm : public Form {
public:
    Ctl<ImageList> ImageList1{this, "ImageList1"};
    Ctl<ProgressBar> ProgressBar1{this, "ProgressBar1"};
    Ctl<Slider> Slider1{this, "Slider1"};
    Ctl<VScrollBar> VScroll1{this, "VScroll1"};
    ControlArray<ProgressBar> Bars{this, "Bars"};
    ControlArray<Slider> Sliders{this, "Sliders"};

protected:
    void design() override
    {
        Move(0, 0, 6000, 4000);
        ProgressBar1->Move(120, 120, 3000, 300);
        Slider1->Move(120, 600, 3000, 450);
        Bars.Load(0);
        Sliders.Load(2);
    }
};

// A bar alone on its form: nothing else drawn anywhere near it.
class ProgressBarForm : public Form {
public:
    Ctl<ProgressBar> ProgressBar1{this, "ProgressBar1"};

protected:
    void design() override
    {
        Move(0, 0, 4000, 1500);
        ProgressBar1->Move(120, 120, 3000, 300);
    }
};

} // namespace

TEST(ImageListControl, FirstAddOfAKeyWinsAndLookupsByKeyAndIndex)
{
    vb::ScopedVirtualClock clock;
    BasicForm f;
    ImageList& il = *f.ImageList1;
    ASSERT_TRUE(il.Add("a1", solid(Qt::red)));
    int error = 0;
    EXPECT_EQ(il.Add("a1", solid(Qt::blue), &error), nullptr);
    EXPECT_EQ(error, gdi::kKeyNotUnique);
    EXPECT_EQ(il.ListImages().Count(), 1);
    EXPECT_EQ(il.imageFor("a1").pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(il.imageFor(1).pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(il.ImageWidth(), 16);
    EXPECT_TRUE(il.imageFor("missing").isNull());
    EXPECT_TRUE(il.imageFor(QVariant()).isNull());
    EXPECT_TRUE(il.imageFor(2).isNull());
    // The size is fixed while images are held.
    EXPECT_FALSE(il.setImageWidth(32));
    il.ListImages().Clear();
    EXPECT_TRUE(il.setImageWidth(32));
}

TEST(ImageListControl, BindingTurnsNullWhenTheListGoes)
{
    vb::ScopedVirtualClock clock;
    ImageListBinding binding;
    {
        BasicForm f;
        f.ImageList1->Add("x", solid(Qt::green));
        binding.set(&*f.ImageList1);
        EXPECT_EQ(binding.get(), f.ImageList1.peek());
        EXPECT_FALSE(binding.image("x").isNull());
        Unload(f);
        clock->processDue();
        EXPECT_EQ(binding.get(), nullptr);
    }
    EXPECT_TRUE(binding.image("x").isNull());
}

TEST(ProgressBarControl, OutOfRangeValuesAreRefusedAndChangeNothing)
{
    vb::ScopedVirtualClock clock;
    BasicForm f;
    ProgressBar& b = *f.ProgressBar1;
    EXPECT_TRUE(b.setMax(200));
    EXPECT_TRUE(b.setValue(150.5));
    struct Case {
        double value;
        bool accepted;
        double after;
    };
    const Case cases[] = {{-1, false, 150.5}, {200.01, false, 150.5},   {200, true, 200},
                          {0, true, 0},       {std::nan(""), false, 0}, {73.25, true, 73.25}};
    for (const Case& c : cases) {
        EXPECT_EQ(b.setValue(c.value), c.accepted) << c.value;
        EXPECT_EQ(b.Value(), c.after) << c.value;
    }
    // Min must stay below Max; a narrower range pulls the value in.
    EXPECT_FALSE(b.setMin(200));
    EXPECT_EQ(b.Min(), 0);
    EXPECT_TRUE(b.setMax(50));
    EXPECT_EQ(b.Value(), 50);
}

TEST(ProgressBarControl, ColourMessagesReachTheBarByHandle)
{
    vb::ScopedVirtualClock clock;
    BasicForm f;
    ProgressBar& b = *f.ProgressBar1;
    EXPECT_TRUE(SetProgressBarColor(b.hWnd(), 0x0000FF));
    EXPECT_TRUE(SetProgressBarBackColor(b.hWnd(), 0x00FF00));
    EXPECT_EQ(b.BarColor(), 0x0000FFu);
    EXPECT_EQ(b.BarBackColor(), 0x00FF00u);
    EXPECT_FALSE(SetProgressBarColor(f.Slider1->hWnd(), 0));
    EXPECT_FALSE(SetProgressBarColor(0, 0));
    EXPECT_EQ(ProgressBar::fromHandle(f.Bars(0).hWnd()), &f.Bars(0));

    // The bar is drawn in its colours: left part bar colour, right part back colour.
    b.setScrolling(ccScrollingSmooth);
    b.setAppearance(0);
    b.setValue(50);
    const QImage shot = b.widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, shot.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() / 2), QColor(0, 255, 0));
}

TEST(ProgressBarControl, ARangeOrValueThatFillsTheSamePixelsDrawsNothingAndTheScreenShowsEveryFill)
{
    vb::ScopedVirtualClock clock;
    // A bar drawn again fills the same pixels again, and draws again whatever lies over it. A new
    // range or value is drawn when the filled part moves by a pixel, not otherwise; the screen
    // shows the same as a whole repaint after every step.
    ProgressBarForm f;
    ProgressBar& b = *f.ProgressBar1; // 200 x 20 pixels, 198 inside its 3-D frame
    b.setBarColor(0x0000FF);
    f.Show();
    QWidget* window = f.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* bar = b.widget();
    test_support::PaintedRegion watch(bar);
    for (int i = 0; i < 10; ++i) { // the first paints of the shown form
        watch.painted = QRegion();
        QTest::qWait(5);
        if (watch.painted.isEmpty())
            break;
    }
    struct Step {
        const char* name;
        std::function<void()> change;
        bool drawn;
    };
    const Step steps[] = {
        {"a new maximum while empty", [&] { b.setMax(10000); }, false},
        {"a value under half a pixel", [&] { b.setValue(20); }, false},
        {"half full", [&] { b.setValue(5000); }, true},
        {"a value within the same pixel", [&] { b.setValue(5020); }, false},
        {"a new minimum within the same pixel", [&] { b.setMin(10); }, false},
        {"a maximum that halves the fill", [&] { b.setMax(20000); }, true},
        {"a value left past a lower maximum", [&] { b.setMax(4000); }, true},
        {"a lower maximum still full", [&] { b.setMax(3000); }, false},
        {"upright, smooth",
         [&] {
             b.setOrientation(ccOrientationVertical);
             b.setScrolling(ccScrollingSmooth);
             b.setValue(1000);
         },
         true},
        {"a value within the same pixel upright", [&] { b.setValue(1001); }, false},
        {"empty", [&] { b.setValue(10); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        watch.painted = QRegion();
        step.change();
        QApplication::processEvents();
        EXPECT_EQ(!watch.painted.isEmpty(), step.drawn);
        EXPECT_EQ(test_support::windowOnScreen(window), test_support::windowRepainted(window));
    }
}

TEST(SliderControl, ChangeOnCodeAndRefusedValues)
{
    vb::ScopedVirtualClock clock;
    BasicForm f;
    Slider& s = *f.Slider1;
    int changes = 0, scrolls = 0;
    s.Change.connect([&] { ++changes; });
    s.Scroll.connect([&] { ++scrolls; });
    EXPECT_TRUE(s.setValue(4));
    EXPECT_TRUE(s.setValue(4)); // unchanged: no second Change
    EXPECT_FALSE(s.setValue(11));
    EXPECT_EQ(s.Value(), 4);
    EXPECT_EQ(changes, 1);
    s.setTickFrequency(2);
    EXPECT_EQ(s.TickFrequency(), 2);
    EXPECT_TRUE(s.setMax(3)); // value pulled in: a change
    EXPECT_EQ(s.Value(), 3);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(scrolls, 0);

    int indexed = -1;
    f.Sliders.Change.connect([&](int Index) { indexed = Index; });
    f.Sliders(2).setValue(1);
    EXPECT_EQ(indexed, 2);
}

// A scroll bar may run backwards (Min above Max); a slider may not. Both keep Value between the
// two bounds, refuse a value outside them, and raise Change once for each real move.
TEST(ScrollBarControl, BackwardsRangesClampingAndRefusedValues)
{
    vb::ScopedVirtualClock clock;
    BasicForm f;
    ScrollBar& b = *f.VScroll1;
    int changes = 0;
    b.Change.connect([&] { ++changes; });
    b.setMax(100);
    EXPECT_TRUE(b.setValue(60));
    EXPECT_FALSE(b.setValue(101));
    EXPECT_FALSE(b.setValue(-1));
    EXPECT_EQ(changes, 1);
    b.setMin(200); // backwards: 200 down to 100, and 60 moves to the nearer end
    EXPECT_EQ(b.Value(), 100);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(b.setValue(150));
    EXPECT_FALSE(b.setValue(99));
    b.setMax(150); // still inside: no Change
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(b.Value(), 150);

    Slider& s = *f.Slider1;
    EXPECT_FALSE(s.setMin(11)); // above Max: refused
    EXPECT_EQ(s.Min(), 0);
    EXPECT_TRUE(s.setValue(2));
    EXPECT_TRUE(s.setMin(5));
    EXPECT_EQ(s.Value(), 5);
}

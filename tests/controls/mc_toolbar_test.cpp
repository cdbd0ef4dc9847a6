#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/common/colour_helpers.h"
#include "controls/common/control_error.h"
#include "controls/common/property_bag.h"
#include "controls/common/surface.h"
#include "controls/common/theme_state.h"
#include "controls/toolbar/mc_toolbar.h"
#include "controls/toolbar/toolbar_drawing.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"
#include "tests/controls/host_form.h"
#include "tests/controls/mouse_events.h"
#include "tests/support/temp_env.h"

using namespace controls;
using controls_test::HostForm;
using controls_test::send;

namespace {

// A bar as a form loads it at run time: saved properties read (none here), no button current.
struct Bar {
    explicit Bar(int width, int buttons)
    {
        bar.Move(0, 0, width * 15, 40 * 15);
        bar.ReadProperties(PropertyBag());
        bar.setButton_Count(buttons);
        for (int n = 1; n <= buttons; ++n)
            bar.SetButtonValue(n, 1, QString());
    }
    ~Bar() = default;
    test_support::TempEnv env;
    HostForm form;
    McToolBar bar{form};
};

} // namespace

TEST(McToolBarLayout, FiveButtonsThreePerRowWithBorder)
{
    Bar b(200, 5);
    b.bar.setBorderStyle(1);
    EXPECT_EQ(b.bar.pixelHeight(), 71);
    const QPoint expected[] = {{2, 5}, {34, 5}, {66, 5}, {2, 37}, {34, 37}};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(b.bar.button(n).Left, expected[n - 1].x()) << n;
        EXPECT_EQ(b.bar.button(n).Top, expected[n - 1].y()) << n;
    }
    // Mode 6 turns the border on; without one the same bar is 64 high.
    b.bar.setBorderStyle(0);
    EXPECT_EQ(b.bar.pixelHeight(), 64);
    b.bar.setButtonsMode(6);
    EXPECT_EQ(b.bar.BorderStyle(), 1);
    EXPECT_EQ(b.bar.pixelHeight(), 71);
}

TEST(McToolBarLayout, SeparatorsTakeTheirOwnWidth)
{
    Bar b(200, 3);
    b.bar.setButtonsPerRow(20);
    b.bar.SetButtonValue(2, 0, 1);
    b.bar.Resize();
    EXPECT_EQ(b.bar.button(1).Left, 0);
    EXPECT_EQ(b.bar.button(2).Left, 32);
    EXPECT_EQ(b.bar.button(3).Left, 42);
}

TEST(McToolBarLayout, ButtonsThatDoNotFitGoToTheChevronList)
{
    Bar b(200, 8);
    b.bar.setButtonsPerRow(20);
    b.bar.setShowChevron(true);
    b.bar.Resize();
    EXPECT_EQ(b.bar.chevronSet(), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(b.bar.chevronLeft(), 188);
    ASSERT_NE(b.bar.picChevron(), nullptr);
    EXPECT_EQ(b.bar.picChevron()->size(), QSize(100, 39));
    const QPoint expected[] = {{2, 5}, {34, 5}, {66, 5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.bar.button(6 + i).InChevron);
        EXPECT_EQ(QPoint(b.bar.button(6 + i).Left, b.bar.button(6 + i).Top), expected[i]);
    }
    EXPECT_FALSE(b.bar.button(5).InChevron);
}

TEST(McToolBarLayout, DesignerShowsEveryButtonOnTheBar)
{
    test_support::TempEnv env;
    HostForm form;
    McToolBar bar(form, false);
    bar.Move(0, 0, 200 * 15, 40 * 15);
    bar.ReadProperties(PropertyBag());
    bar.setButton_Count(8);
    bar.setButtonsPerRow(20);
    bar.setShowChevron(true);
    bar.Resize();
    EXPECT_TRUE(bar.chevronSet().empty());
    EXPECT_EQ(bar.chevronLeft(), -1);
    EXPECT_EQ(bar.Button_Index(), 8);
}

TEST(McToolBarLayout, ZeroRowLengthOrWidthDoesNotDivide)
{
    Bar b(200, 5);
    const int before = b.bar.pixelHeight();
    b.bar.setButtonsPerRow(0);
    EXPECT_EQ(b.bar.pixelHeight(), before);
    EXPECT_EQ(b.bar.button(5).Left, 128); // one row
    b.bar.setButtonsPerRow_Chev(0);
    b.bar.setButtonsWidth(0);
    send(b.bar.picMain(), QEvent::MouseMove, {5, 5});
    b.bar.setButtonsHeight(0);
    SUCCEED();
}

TEST(McToolBarButtons, CountIndexInsertMoveAndRemove)
{
    Bar b(200, 3);
    for (int n = 1; n <= 3; ++n)
        b.bar.SetButtonValue(n, 1, QString(QChar('A' + n - 1)));
    auto captions = [&] {
        QString s;
        for (int n = 1; n <= b.bar.Button_Count(); ++n)
            s += b.bar.GetButtonValue(n, 1).toString();
        return s;
    };
    b.bar.InsertButtonTo(1, 3);
    EXPECT_EQ(captions(), "BCA");
    b.bar.InsertButtonTo(3, 1);
    EXPECT_EQ(captions(), "ABC");
    b.bar.MoveButtonTo(1, 3);
    EXPECT_EQ(captions(), "CBA");
    try {
        b.bar.MoveButtonTo(0, 2);
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 33);
        EXPECT_EQ(e.description(), "Index out or range!!");
    }
    // The action properties work on the current button.
    b.bar.setButton_Index(1);
    b.bar.setButtonInsertTo(3);
    EXPECT_EQ(captions(), "BAC");
    EXPECT_EQ(b.bar.Button_Index(), 3);
    EXPECT_EQ(b.bar.ButtonInsertTo(), -1);
    b.bar.setButtonRemove(1);
    EXPECT_EQ(captions(), "BA");
    EXPECT_EQ(b.bar.Button_Index(), 2);
    // Remove out of range, or the last button, changes nothing.
    b.bar.RemoveButton(0);
    b.bar.RemoveButton(2);
    b.bar.RemoveButton(1);
    EXPECT_EQ(captions(), "B");
    // Count: ignored below 1 or unchanged; growing keeps the old buttons, makes the last current.
    b.bar.setButton_Count(0);
    b.bar.setButton_Count(-2);
    EXPECT_EQ(b.bar.Button_Count(), 1);
    b.bar.setButton_Count(4);
    EXPECT_EQ(captions(), "BBBB");
    EXPECT_EQ(b.bar.Button_Index(), 4);
    EXPECT_EQ(b.bar.GetButtonValue(4, 7).toInt(), 1);
    EXPECT_THROW(b.bar.setButton_Index(5), ControlError);
    EXPECT_THROW(b.bar.GetButtonValue(9, 1), ControlError);
    EXPECT_FALSE(b.bar.GetButtonValue(1, 42).isValid());
}

TEST(McToolBarButtons, SavedPropertiesRoundTripAndMissingTooltipIconReadsZero)
{
    test_support::TempEnv env;
    HostForm form;
    McToolBar bar(form);
    bar.Move(0, 0, 200 * 15, 40 * 15);
    bar.InitProperties();
    EXPECT_EQ(bar.ButtonToolTipIcon(), 1);
    PropertyBag bag;
    bar.WriteProperties(bag);
    // A new control's tooltip icon 1 differs from the saved default 0, so it is written.
    EXPECT_TRUE(bag.contains("ButtonToolTipIcon1"));
    PropertyBag saved;
    McToolBar loaded(form);
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.GetButtonValue(1, 7).toInt(), 0);
    EXPECT_EQ(loaded.TooTipStyle(), 2);
    EXPECT_EQ(loaded.Button_Index(), -1);
    // Round trip.
    loaded.setButton_Count(2);
    loaded.SetButtonValue(2, 1, "Apply");
    QImage pixels(8, 8, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    loaded.SetButtonValue(2, 3, QVariant::fromValue(Picture::fromImage(pixels, Picture::Icon)));
    loaded.setButtonsMode(5);
    PropertyBag again;
    loaded.WriteProperties(again);
    McToolBar copy(form);
    copy.ReadProperties(again);
    EXPECT_EQ(copy.Button_Count(), 2);
    EXPECT_EQ(copy.GetButtonValue(2, 1).toString(), "Apply");
    EXPECT_FALSE(copy.GetButtonValue(2, 3).value<Picture>().isNothing());
    EXPECT_TRUE(copy.GetButtonValue(1, 3).value<Picture>().isNothing());
    EXPECT_EQ(copy.ButtonsMode(), 5);
    EXPECT_EQ(copy.HoverColor(), 8438015u);
}

TEST(McToolBarEvents, FirstMoveRaisesHoverAndMouseMoveBeforeMouseEnter)
{
    Bar b(200, 5);
    std::vector<std::string> log;
    b.bar.MouseEnter.connect([&] { log.push_back("MouseEnter"); });
    b.bar.Hover.connect([&](int i) { log.push_back("Hover" + std::to_string(i)); });
    b.bar.MouseMove.connect(
        [&](int i, int, int, float, float) { log.push_back("MouseMove" + std::to_string(i)); });
    send(b.bar.picMain(), QEvent::MouseMove, {80, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Hover3", "MouseMove3", "MouseEnter"}));
    log.clear();
    // Moving within the button: MouseMove only; onto another button: Hover once.
    send(b.bar.picMain(), QEvent::MouseMove, {81, 11});
    send(b.bar.picMain(), QEvent::MouseMove, {40, 11});
    EXPECT_EQ(log, (std::vector<std::string>{"MouseMove3", "Hover2", "MouseMove2"}));
    EXPECT_EQ(b.bar.Button_Index(), 2);
}

TEST(McToolBarEvents, DisabledButtonsAndSeparatorsAreNeverHot)
{
    Bar b(200, 5);
    b.bar.SetButtonValue(2, 2, false);
    b.bar.SetButtonValue(3, 0, 1);
    b.bar.Resize();
    int hovers = 0, moves = 0;
    b.bar.Hover.connect([&](int) { ++hovers; });
    b.bar.MouseMove.connect([&](int, int, int, float, float) { ++moves; });
    send(b.bar.picMain(), QEvent::MouseMove, {40, 10}); // disabled button 2
    send(b.bar.picMain(), QEvent::MouseMove, {68, 10}); // separator 3 (64..74)
    EXPECT_EQ(hovers, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(b.bar.Button_Index(), -1);
}

TEST(McToolBarEvents, PressAndReleaseInAGapRaiseMouseUpMinusOneAndNoClick)
{
    Bar b(200, 5);
    std::vector<std::string> log;
    b.bar.MouseUp.connect(
        [&](int i, int, int, float, float) { log.push_back("MouseUp" + std::to_string(i)); });
    b.bar.MouseDown.connect(
        [&](int i, int, int, float, float) { log.push_back("MouseDown" + std::to_string(i)); });
    b.bar.Click.connect([&](int i) { log.push_back("Click" + std::to_string(i)); });
    send(b.bar.picMain(), QEvent::MouseMove, {80, 45});
    send(b.bar.picMain(), QEvent::MouseButtonPress, {80, 45}, Qt::LeftButton);
    send(b.bar.picMain(), QEvent::MouseButtonRelease, {80, 45}, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseUp-1"}));
    // On a button: down, up, click in that order.
    log.clear();
    send(b.bar.picMain(), QEvent::MouseMove, {10, 10});
    send(b.bar.picMain(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(b.bar.picMain(), QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown1", "MouseUp1", "Click1"}));
}

TEST(McToolBarEvents, TooltipAppearsAfterFiveTicksAndLeaveResets)
{
    vb::ScopedVirtualClock clock;
    Bar b(200, 5);
    b.bar.SetButtonValue(3, 6, "Three");
    int leaves = 0;
    b.bar.MouseLeave.connect([&] { ++leaves; });
    send(b.bar.picMain(), QEvent::MouseMove, {80, 10});
    clock->advance(4);
    EXPECT_EQ(b.bar.picMain()->toolTip(), "");
    clock->advance(1);
    EXPECT_EQ(b.bar.picMain()->toolTip(), "Three");
    // Nothing polls once the tooltip is up.
    const std::size_t pending = clock->pendingCount();
    clock->advance(50);
    EXPECT_EQ(clock->pendingCount(), pending);
    // A button without a tooltip keeps the previous text.
    send(b.bar.picMain(), QEvent::MouseMove, {40, 10});
    clock->advance(5);
    EXPECT_EQ(b.bar.picMain()->toolTip(), "Three");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b.bar.picMain(), &leave);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(b.bar.Button_Index(), -1);
    EXPECT_EQ(b.bar.picMain()->toolTip(), QString::fromLatin1(McToolBar::kDropHint));
}

TEST(McToolBarDrawing, ModeZeroFrameShowsOnlyWhenHot)
{
    Bar b(200, 5);
    b.bar.setButtonsMode(0);
    const QImage& img = b.bar.picMain()->image;
    const win::ColorValue back = TranslateColor(0x8000000F);
    const win::ColorValue light = MixColors(0x8000000F, 0xFFFFFF, 128);
    const win::ColorValue dark = MixColors(0x8000000F, 0x000000, 128);
    EXPECT_EQ(Surface::fromQRgb(img.pixel(40, 0)), back);
    send(b.bar.picMain(), QEvent::MouseMove, {40, 10});
    EXPECT_EQ(Surface::fromQRgb(b.bar.picMain()->image.pixel(40, 0)), light);
    EXPECT_EQ(Surface::fromQRgb(b.bar.picMain()->image.pixel(63, 10)), dark);
    // Pressed: sunken, the light and dark sides change places.
    send(b.bar.picMain(), QEvent::MouseButtonPress, {40, 10}, Qt::LeftButton);
    EXPECT_EQ(Surface::fromQRgb(b.bar.picMain()->image.pixel(40, 0)), dark);
    EXPECT_EQ(Surface::fromQRgb(b.bar.picMain()->image.pixel(63, 10)), light);
}

TEST(McToolBarDrawing, HoverBoxOfModeFour)
{
    Bar b(200, 5);
    b.bar.setButtonsMode(4);
    send(b.bar.picMain(), QEvent::MouseMove, {40, 10});
    const QImage& img = b.bar.picMain()->image;
    // Rectangle (33, 1)-(62, 30) without its right and bottom edge: pen on the edge, light brush
    // inside.
    EXPECT_EQ(Surface::fromQRgb(img.pixel(33, 1)), MixColors(0xFF8080, 0, 128));
    EXPECT_EQ(Surface::fromQRgb(img.pixel(40, 15)), MixColors(0xFF8080, 0xFFFFFF, 128));
    EXPECT_EQ(Surface::fromQRgb(img.pixel(61, 15)), MixColors(0xFF8080, 0, 128));
    EXPECT_EQ(Surface::fromQRgb(img.pixel(62, 15)), TranslateColor(0x8000000F));
}

TEST(ToolbarDrawing, RampMixAndCaptionWrap)
{
    QImage img(5, 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    Surface dc(&img);
    RenderGradient(dc, 0, 0, 5, 1, 0x000000, 0x0000FF, 1);
    const int reds[] = {0, 63, 127, 191, 255};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(qRed(img.pixel(x, 0)), reds[x]);
    // Directions 2 and 4 are the fills' business: RenderGradient paints nothing for them.
    img.fill(Qt::white);
    RenderGradient(dc, 0, 0, 5, 1, 0x000000, 0x0000FF, 2);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));

    EXPECT_EQ(MixColors(0x0000FF, 0xFFFFFF, 128), 0x7F7FFFu);

    const QFontMetrics fm(QApplication::font());
    const int width = fm.horizontalAdvance("Update U");
    EXPECT_EQ(WrapCaption("Update User", width, fm), (QStringList{"Update", "User"}));
    EXPECT_EQ(WrapCaption("Exit", 200, fm), (QStringList{"Exit"}));
    EXPECT_EQ(WrapCaption("Up\r\ndate", 200, fm), (QStringList{"Update"}));
}

TEST(ToolbarDrawing, ButtonGradientFills)
{
    test_support::TempEnv env;
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    Surface dc(&img);
    // Type 0 paints nothing, equal colours fill solid.
    FillButtonGradient(dc, 0, 0, 10, 10, 0x0000FF, 0x00FF00, 0);
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
    FillButtonGradient(dc, 0, 0, 10, 10, 0x0000FF, 0x0000FF, 3);
    EXPECT_EQ(dc.pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(dc.pixel(9, 9), 0x0000FFu);
    // Otherwise from c2 to the lightened button face.
    FillButtonGradient(dc, 0, 0, 10, 10, 0x0000FF, 0x00FF00, 3);
    EXPECT_EQ(dc.pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(dc.pixel(0, 9), TranslateColor(BlendColors(0x8000000F, 0xFFFFFF, 200)));
    // The back fill goes from c2 to c1.
    FillBackGradient(dc, 0, 0, 10, 10, 0x0000FF, 0x00FF00, 3);
    EXPECT_EQ(dc.pixel(0, 9), 0x0000FFu);
}

TEST(ToolbarDrawing, GreyScaleAndTiling)
{
    QImage src(10, 2, QImage::Format_RGB32);
    src.fill(qRgb(30, 60, 90));
    auto bitmap = Picture::fromImage(src, Picture::Bitmap);
    QImage img(12, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    Surface dc(&img);
    EXPECT_TRUE(PaintGrayScale(dc, bitmap, 1, 1, -1, -1));
    EXPECT_EQ(img.pixel(1, 1), qRgb(60, 60, 60));
    EXPECT_EQ(img.pixel(10, 2), qRgb(60, 60, 60)); // last pixel of the last row too
    EXPECT_EQ(img.pixel(11, 1), qRgb(0, 0, 0));
    // Tiling takes bitmaps only.
    img.fill(Qt::black);
    QImage icon(2, 2, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    TileBackground(Picture::fromImage(icon, Picture::Icon), dc, 0, 0, 12, 4);
    EXPECT_EQ(img.pixel(5, 2), qRgb(0, 0, 0));
    TileBackground(bitmap, dc, 0, 0, 12, 4);
    EXPECT_EQ(img.pixel(11, 3), qRgb(30, 60, 90));

    // A disabled button's picture in one grey: a bitmap's white is paper, an icon's clear
    // pixels too. Pictures keep premultiplied pixels: each is converted once for all its rows.
    struct Case {
        QImage::Format format;
        Picture::Kind type;
        QRgb paper, ink;
    };
    for (const Case& c :
         {Case{QImage::Format_RGB32, Picture::Bitmap, qRgb(255, 255, 255), qRgb(10, 20, 30)},
          Case{QImage::Format_ARGB32_Premultiplied, Picture::Icon, qRgba(0, 0, 0, 0),
               qRgba(200, 0, 0, 255)}}) {
        QImage pic(6, 3, c.format);
        pic.fill(c.paper);
        pic.setPixel(2, 1, c.ink);
        pic.setPixel(5, 2, c.ink);
        img.fill(Qt::black);
        DrawMonoImage(dc, Picture::fromImage(pic, c.type), 1, 0, 6, 3);
        EXPECT_EQ(img.pixel(3, 1), qRgb(128, 128, 128));
        EXPECT_EQ(img.pixel(6, 2), qRgb(128, 128, 128)); // the last row read too
        EXPECT_EQ(img.pixel(2, 1), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
    }
}

TEST(McToolBarEvents, ChevronButtonOpensTheListAndABarButtonClosesIt)
{
    Bar b(200, 8);
    b.bar.setButtonsPerRow(20);
    b.bar.setShowChevron(true);
    for (int n = 1; n <= 8; ++n)
        b.bar.SetButtonValue(n, 1, QString::number(n));
    b.bar.Resize();
    ASSERT_EQ(b.bar.chevronSet().size(), 3u);
    send(b.bar.picMain(), QEvent::MouseMove, {194, 20});
    EXPECT_EQ(b.bar.Button_Index(), 0);
    send(b.bar.picMain(), QEvent::MouseButtonPress, {194, 20}, Qt::LeftButton);
    EXPECT_TRUE(b.bar.chevronVisible());
    // The list's right edge stands at the bar's right edge, one pixel below it.
    const QPoint barBottomRight =
        b.bar.widget()->mapToGlobal(QPoint(b.bar.pixelWidth(), b.bar.pixelHeight()));
    EXPECT_EQ(b.bar.picChevron()->geometry().right() + 1, barBottomRight.x());
    EXPECT_EQ(b.bar.picChevron()->y(), barBottomRight.y() + 1);
    // Moving over the list makes its buttons hot (the button argument is 999); a click there is
    // the click of that button.
    std::vector<int> clicks, moveButtons;
    b.bar.Click.connect([&](int i) { clicks.push_back(i); });
    b.bar.MouseMove.connect(
        [&](int, int button, int, float, float) { moveButtons.push_back(button); });
    send(b.bar.picChevron(), QEvent::MouseMove, {40, 20});
    EXPECT_EQ(b.bar.Button_Index(), 7);
    EXPECT_EQ(moveButtons, (std::vector<int>{999}));
    send(b.bar.picChevron(), QEvent::MouseButtonPress, {40, 20}, Qt::LeftButton);
    send(b.bar.picChevron(), QEvent::MouseButtonRelease, {40, 20}, Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<int>{7}));
    // Back onto a bar button: the list closes.
    send(b.bar.picMain(), QEvent::MouseMove, {10, 10});
    EXPECT_FALSE(b.bar.chevronVisible());
    EXPECT_EQ(b.bar.Button_Index(), 1);
}

TEST(McToolBarEvents, DoubleClickKeepsThePressedLookUntilRelease)
{
    Bar b(200, 3);
    std::vector<std::string> log;
    b.bar.DblClick.connect([&](int i) { log.push_back("DblClick" + std::to_string(i)); });
    b.bar.Click.connect([&](int i) { log.push_back("Click" + std::to_string(i)); });
    send(b.bar.picMain(), QEvent::MouseMove, {10, 10});
    send(b.bar.picMain(), QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
    send(b.bar.picMain(), QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"DblClick1"}));
}

// Removing the hot button (the last one) never leaves the hot index past the buttons: the
// timer's tooltip step reads the button it names.
TEST(McToolBarButtons, RemovingTheHotLastButtonKeepsTheIndexInRange)
{
    Bar b(200, 5);
    b.bar.SetButtonValue(5, 3, QStringLiteral("Fifth"));
    send(b.bar.picMain(), QEvent::MouseMove, {10, 10});
    send(b.bar.picMain(), QEvent::MouseMove, {45, 50}); // button 5, second row
    ASSERT_EQ(b.bar.Button_Index(), 5);
    b.bar.RemoveButton(5);
    EXPECT_EQ(b.bar.Button_Count(), 4);
    EXPECT_GE(b.bar.Button_Index(), -1);
    EXPECT_LE(b.bar.Button_Index(), b.bar.Button_Count());
    // The tooltip timer runs out with the pointer still inside.
    for (int tick = 0; tick < 5; ++tick)
        b.bar.WindowProc(win::handleOf(b.bar.picMain()), WM_TIMER, 1, 0);
    EXPECT_NE(b.bar.picMain()->toolTip(), QStringLiteral("Fifth"));
}

// A colour that cannot be translated counts as black, as the toolbar translates colours.
TEST(McToolBarDrawing, UntranslatableColourMixesAsBlack)
{
    const win::ColorValue invalid = 0x7F000000; // neither a plain nor a system colour
    EXPECT_EQ(MixColors(invalid, 0xFFFFFF, 255), 0u);
    EXPECT_EQ(MixColors(0xFFFFFF, invalid, 0), 0u);
    EXPECT_EQ(MixColors(invalid, 0xFFFFFF, 128), 0x7F7F7Fu);
    EXPECT_EQ(MixColors(0x800000FF, 0x0000FF, 255), 0u); // no system colour 255
}

// A value the button has already leaves the bar as drawn; while the bar is held (holds nest)
// changes wait, and the bar is drawn once when the last hold ends.
TEST(McToolBarButtons, AnUnchangedValueIsNotDrawnAgainAndAHeldBarDrawsOnceAtTheEnd)
{
    Bar b(200, 3);
    const controls::ToolbarBox* box = b.bar.picMain();
    ASSERT_TRUE(box);
    b.bar.SetButtonValue(1, 1, QStringLiteral("One"));
    const QImage drawn = box->image;
    const qint64 key = box->image.cacheKey();
    b.bar.SetButtonValue(1, 1, QStringLiteral("One"));
    EXPECT_EQ(box->image.cacheKey(), key);
    b.bar.holdRedraw();
    b.bar.holdRedraw();
    b.bar.SetButtonValue(1, 1, QStringLiteral("Two"));
    b.bar.SetButtonValue(2, 1, QStringLiteral("Three"));
    EXPECT_EQ(box->image.cacheKey(), key) << "held";
    b.bar.releaseRedraw();
    EXPECT_EQ(box->image.cacheKey(), key) << "one hold left";
    b.bar.releaseRedraw();
    EXPECT_NE(box->image, drawn) << "drawn once the holds end";
    EXPECT_EQ(b.bar.button(1).Caption, QStringLiteral("Two"));
}

namespace {

// Draws the whole bar again (its background too), as the bar does for a colour change.
QImage drawnWhole(McToolBar& bar)
{
    bar.setBackcolor(bar.Backcolor());
    return bar.picMain()->image.copy();
}

QImage square(int size, QRgb colour)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

} // namespace

// A tab switch releases one button and presses another; a hover lights one. Only the cells of
// the buttons whose look changed are drawn again, and the bar then looks exactly as if it had
// been drawn whole, in every mode and frame.
TEST(McToolBarDrawing, OnlyChangedButtonsAreDrawnAgainAndTheBarLooksAsIfDrawnWhole)
{
    for (int mode = 0; mode <= 7; ++mode) {
        for (int border = 0; border <= 2; ++border) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", border " + std::to_string(border));
            Bar b(420, 6);
            b.bar.setButtonsMode(mode);
            b.bar.setBorderStyle(border);
            b.bar.setButtonsPerRow(6);
            b.bar.setButtonsWidth(64);
            b.bar.setButtonsHeight(24);
            const Picture icon = Picture::fromImage(square(16, qRgb(200, 30, 30)), Picture::Icon);
            for (int n = 1; n <= 6; ++n) {
                b.bar.SetButtonValue(n, 1, QStringLiteral("Web") + QString::number(n));
                if (n != 4) {
                    b.bar.SetButtonValue(n, 3, QVariant::fromValue(icon));
                    b.bar.SetButtonValue(n, 4, 2);
                }
            }
            b.bar.SetButtonValue(4, 0, 1); // a separator among the tabs
            b.bar.SetButtonValue(1, 5, true);
            // The pointer rests on button 1 (a new count leaves the last button hot).
            send(b.bar.picMain(), QEvent::MouseMove, QPoint(b.bar.button(1).Left + 5, 10));
            drawnWhole(b.bar);

            // A mark in button 6's cell, which no step below changes: a whole redraw would
            // paint over it.
            const QPoint mark(b.bar.button(6).Left + 3, b.bar.button(6).Top + 3);
            b.bar.picMain()->image.setPixel(mark, qRgb(1, 2, 3));
            const std::vector<std::function<void()>> steps{
                [&] {
                    McToolBar& bar = b.bar;
                    bar.holdRedraw();
                    bar.SetButtonValue(1, 5, false);
                    bar.SetButtonValue(2, 5, true);
                    bar.releaseRedraw();
                },
                [&] { b.bar.SetButtonValue(3, 1, QStringLiteral("Page")); },
                [&] { b.bar.SetButtonValue(5, 2, false); },
                [&] {
                    send(b.bar.picMain(), QEvent::MouseMove,
                         QPoint(b.bar.button(3).Left + 5, b.bar.button(3).Top + 5));
                },
                [&] {
                    send(b.bar.picMain(), QEvent::MouseMove,
                         QPoint(b.bar.button(5).Left + 5, b.bar.button(5).Top + 5));
                },
            };
            for (std::size_t i = 0; i < steps.size(); ++i) {
                steps[i]();
                const QImage partial = b.bar.picMain()->image.copy();
                EXPECT_EQ(partial.pixel(mark), qRgb(1, 2, 3)) << "step " << i;
                QImage whole = drawnWhole(b.bar);
                whole.setPixel(mark, qRgb(1, 2, 3));
                EXPECT_EQ(partial, whole) << "step " << i;
                b.bar.picMain()->image.setPixel(mark, qRgb(1, 2, 3));
            }
        }
    }
}

// Tab switches back and forth turn the same few looks of two buttons (hot, pressed, the current
// tab's picture made anew each time, let up) again and again; a cell in a look the bar drew
// before may be put back as it was drawn. The bar must look at every step exactly as a bar drawn
// whole, and a look that differs only in its picture's pixels is drawn anew.
TEST(McToolBarDrawing, LooksComingBackLookAsIfDrawnWhole)
{
    for (int mode : {3, 5, 7}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Bar tested(420, 4);
        Bar reference(420, 4);
        for (Bar* b : {&tested, &reference}) {
            b->bar.setButtonsMode(mode);
            b->bar.setButtonsPerRow(4);
            b->bar.setButtonsWidth(64);
            b->bar.setButtonsHeight(24);
            for (int n = 1; n <= 4; ++n) {
                b->bar.SetButtonValue(n, 1, QStringLiteral("Web") + QString::number(n));
                b->bar.SetButtonValue(n, 4, 2);
            }
            b->bar.SetButtonValue(1, 5, true);
            drawnWhole(b->bar);
        }
        // The pictures come as images (a fresh picture each time), as the tab bar's do.
        const QImage plain = square(16, qRgb(30, 30, 200));
        const QImage current = square(16, qRgb(200, 30, 30));
        const QImage other = square(16, qRgb(30, 200, 30));
        auto both = [&](const std::function<void(McToolBar&)>& step) {
            step(tested.bar);
            step(reference.bar);
        };
        auto hover = [&](int n) {
            both([n](McToolBar& bar) {
                send(bar.picMain(), QEvent::MouseMove,
                     QPoint(bar.button(n).Left + 5, bar.button(n).Top + 5));
            });
        };
        auto switchTo = [&](int from, int to, const QImage& mark) {
            both([&](McToolBar& bar) {
                bar.holdRedraw();
                bar.SetButtonValue(from, 5, false);
                bar.SetButtonValue(to, 5, true);
                bar.SetButtonValue(from, 3, plain);
                bar.SetButtonValue(to, 3, mark);
                bar.releaseRedraw();
            });
        };
        int at = 1;
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("switch " + std::to_string(i));
            const int to = at == 1 ? 2 : 1;
            hover(to);
            // Every third switch marks the tab with another picture: the same look but for its
            // pixels.
            switchTo(at, to, i % 3 == 2 ? other : current);
            at = to;
            EXPECT_EQ(tested.bar.picMain()->image, drawnWhole(reference.bar));
            hover(at == 1 ? 2 : 1);
            EXPECT_EQ(tested.bar.picMain()->image, drawnWhole(reference.bar)) << "hover";
        }
    }
}

// A hidden bar is not drawn: what changes while it is hidden is drawn once, when it is shown, and
// the bar then looks exactly as one that was visible all along.
TEST(McToolBarDrawing, AHiddenBarIsDrawnWhenShownAsOneVisibleAllAlong)
{
    struct Case {
        const char* what;
        std::function<void(McToolBar&)> change;
    };
    const Case cases[] = {
        {"nothing", [](McToolBar&) {}},
        {"captions",
         [](McToolBar& bar) {
             bar.SetButtonValue(1, 1, QStringLiteral("Home"));
             bar.SetButtonValue(3, 1, QStringLiteral("Page"));
         }},
        {"a pressed button", [](McToolBar& bar) { bar.SetButtonValue(2, 5, true); }},
        {"more buttons", [](McToolBar& bar) { bar.setButton_Count(7); }},
        {"colours",
         [](McToolBar& bar) {
             bar.setBackcolor(0x3060A0);
             bar.setButtonsBackColor(0x20C020);
         }},
        {"mode and border",
         [](McToolBar& bar) {
             bar.setButtonsMode(5);
             bar.setBorderStyle(2);
         }},
        {"a new width", [](McToolBar& bar) { bar.Move(0, 0, 260 * 15, 40 * 15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar visible(200, 4);
        Bar hidden(200, 4);
        for (Bar* b : {&visible, &hidden})
            for (int n = 1; n <= 4; ++n)
                b->bar.SetButtonValue(n, 1, QStringLiteral("Tab") + QString::number(n));
        hidden.bar.setVisible(false);
        const qint64 before = hidden.bar.picMain()->image.cacheKey();
        c.change(visible.bar);
        c.change(hidden.bar);
        EXPECT_EQ(hidden.bar.picMain()->image.cacheKey(), before) << "drawn while hidden";
        hidden.bar.setVisible(true);
        EXPECT_EQ(hidden.bar.picMain()->image, visible.bar.picMain()->image);
        // Shown, it draws at once again, in part as in whole.
        for (Bar* b : {&visible, &hidden})
            b->bar.SetButtonValue(1, 1, QStringLiteral("Again"));
        EXPECT_EQ(hidden.bar.picMain()->image, visible.bar.picMain()->image) << "after the show";
    }
}

// The bar draws into its own picture; a copy a caller took of it stays as it was, whether the bar
// then draws a few buttons again or the whole bar.
TEST(McToolBarDrawing, APictureTakenFromTheBarStaysAsItWasWhenTheBarDrawsAgain)
{
    Bar b(300, 3);
    for (int n = 1; n <= 3; ++n)
        b.bar.SetButtonValue(n, 1, QStringLiteral("T") + QString::number(n));
    drawnWhole(b.bar);
    const QImage first = b.bar.picMain()->image;
    const QImage firstCopy = first.copy();
    b.bar.SetButtonValue(2, 1, QStringLiteral("Changed"));
    EXPECT_EQ(first, firstCopy) << "a few buttons";
    EXPECT_NE(b.bar.picMain()->image, first);
    const QImage second = b.bar.picMain()->image;
    const QImage secondCopy = second.copy();
    b.bar.setBackcolor(0x4080C0);
    EXPECT_EQ(second, secondCopy) << "the whole bar";
    EXPECT_NE(b.bar.picMain()->image, second);
}

// A picture larger than its button draws over its neighbours: then the whole bar is drawn, so
// nothing of the neighbours is lost.
TEST(McToolBarDrawing, AButtonDrawingOutsideItsCellHasTheWholeBarDrawn)
{
    Bar b(300, 3);
    b.bar.setButtonsPerRow(3);
    b.bar.setButtonsWidth(40);
    b.bar.setButtonsHeight(24);
    for (int n = 1; n <= 3; ++n)
        b.bar.SetButtonValue(n, 1, QStringLiteral("T") + QString::number(n));
    drawnWhole(b.bar);
    const Picture big = Picture::fromImage(square(60, qRgb(10, 200, 10)), Picture::Icon);
    b.bar.SetButtonValue(2, 3, QVariant::fromValue(big));
    const QImage withBig = b.bar.picMain()->image.copy();
    EXPECT_EQ(withBig, drawnWhole(b.bar));
    // Back to no picture: the green left in both neighbours' cells goes too.
    b.bar.SetButtonValue(2, 3, QVariant());
    const QImage after = b.bar.picMain()->image.copy();
    EXPECT_EQ(after, drawnWhole(b.bar));
    EXPECT_NE(after.pixel(b.bar.button(1).Left + 38, 12), qRgb(10, 200, 10));
}

// A click on a button lets it up, and the click's owner usually changes the buttons again (a tab
// switch presses the clicked tab and lets the other up): nothing is drawn between the release
// and the click, and once the click is handled the bar looks as if drawn whole, also when the
// click changed nothing.
TEST(McToolBarDrawing, AClickIsDrawnOnceAfterItsOwnerHandledIt)
{
    for (const bool switches : {true, false}) {
        SCOPED_TRACE(switches ? "the click presses the button" : "the click changes nothing");
        Bar b(420, 4);
        b.bar.setButtonsPerRow(4);
        b.bar.setButtonsWidth(64);
        b.bar.setButtonsHeight(24);
        for (int n = 1; n <= 4; ++n)
            b.bar.SetButtonValue(n, 1, QStringLiteral("Web") + QString::number(n));
        b.bar.SetButtonValue(1, 5, true);
        const QPoint on2(b.bar.button(2).Left + 5, b.bar.button(2).Top + 5);
        send(b.bar.picMain(), QEvent::MouseMove, on2);
        send(b.bar.picMain(), QEvent::MouseButtonPress, on2, Qt::LeftButton);
        const qint64 pressed = b.bar.picMain()->image.cacheKey();
        qint64 atClick = 0;
        int clicks = 0;
        b.bar.Click.connect([&](int i) {
            ++clicks;
            atClick = b.bar.picMain()->image.cacheKey();
            if (!switches)
                return;
            b.bar.holdRedraw();
            b.bar.SetButtonValue(1, 5, false);
            b.bar.SetButtonValue(i, 5, true);
            b.bar.releaseRedraw();
        });
        send(b.bar.picMain(), QEvent::MouseButtonRelease, on2, Qt::LeftButton);
        ASSERT_EQ(clicks, 1);
        EXPECT_EQ(atClick, pressed) << "the release drew the bar before the click";
        const QImage after = b.bar.picMain()->image.copy();
        EXPECT_EQ(after, drawnWhole(b.bar));
    }
}

// Caption lines are measured once per text and width; another font measures them again.
TEST(McToolBarDrawing, CaptionsFollowAChangedFont)
{
    Bar b(420, 3);
    b.bar.setButtonsPerRow(3);
    b.bar.setButtonsWidth(60);
    b.bar.setButtonsHeight(40);
    for (int n = 1; n <= 3; ++n)
        b.bar.SetButtonValue(n, 1, QStringLiteral("Some page title"));
    const QImage small = b.bar.picMain()->image.copy();
    QFont big = b.bar.Font();
    big.setPointSize(big.pointSize() + 6);
    b.bar.setFont(big);
    const QImage bigDrawn = b.bar.picMain()->image.copy();
    EXPECT_NE(bigDrawn, small);

    Bar fresh(420, 3);
    fresh.bar.setFont(big);
    fresh.bar.setButtonsPerRow(3);
    fresh.bar.setButtonsWidth(60);
    fresh.bar.setButtonsHeight(40);
    for (int n = 1; n <= 3; ++n)
        fresh.bar.SetButtonValue(n, 1, QStringLiteral("Some page title"));
    EXPECT_EQ(bigDrawn, fresh.bar.picMain()->image);
}

// A press with no move before it (a click right after a drop onto the bar, whose drag took the
// moves, or after the program chose a button by code) presses the button under the pointer,
// not the one last chosen.
TEST(McToolBarEvents, APressWithNoMoveBeforeItClicksTheButtonUnderThePointer)
{
    Bar b(200, 5);
    b.bar.setButton_Index(5);
    std::vector<std::string> log;
    b.bar.MouseDown.connect(
        [&](int i, int, int, float, float) { log.push_back("MouseDown" + std::to_string(i)); });
    b.bar.Click.connect([&](int i) { log.push_back("Click" + std::to_string(i)); });
    send(b.bar.picMain(), QEvent::MouseButtonPress, {40, 10}, Qt::LeftButton);
    send(b.bar.picMain(), QEvent::MouseButtonRelease, {40, 10}, Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown2", "Click2"}));
}

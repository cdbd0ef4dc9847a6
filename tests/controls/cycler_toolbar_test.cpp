/*
 * Drives a CyclerToolBar with hand-made Qt mouse, focus, move and resize events and checks its
 * tracking, tooltips, chevron list and painting. CommandBar builds a run-time bar on a host form;
 * move, press and leave then send events straight to its widgets, so handlers have finished when
 * the call returns. Tooltip tests count time in ticks of a virtual clock, which is declared before
 * the bar it times and so outlives it. Drawing tests redraw the bar and compare its image with a
 * reference picture or with single pixels.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/colour_helpers.h"
#include "controls/common/property_bag.h"
#include "controls/common/surface.h"
#include "controls/toolbar/button_tooltip.h"
#include "controls/toolbar/cycler_bar_drawing.h"
#include "controls/toolbar/cycler_toolbar.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"
#include "tests/controls/host_form.h"
#include "tests/controls/mouse_events.h"
#include "tests/support/temp_env.h"

using namespace controls;
using controls_test::HostForm;
using controls_test::leave;

namespace {

// A command bar as Quorrel's windows set it up: one button, mode 5, balloon tooltips.
struct CommandBar {
    explicit CommandBar(int buttons = 1)
    {
        // Geometry is in twips at 15 to the pixel, so the bar is 200 by 40 pixels; the event
        // positions below are in pixels.
        bar.Move(0, 0, 200 * 15, 40 * 15);
        // An empty bag leaves the bar at its defaults. Reading properties is also the step at
        // which a run-time bar starts listening to its windows, so a test that changes the
        // tracking switch must do so before this.
        bar.ReadProperties(PropertyBag());
        bar.setButtonsMode(5);
        bar.setButton_Count(buttons);
        bar.setTooTipStyle(0);
        for (int n = 1; n <= buttons; ++n)
            bar.SetButtonValue(n, 1, QStringLiteral("Save"));
        // The second argument picks the field: 1 is the caption, which becomes the tooltip's
        // title, 6 the tooltip text and 7 its icon. Only the first button gets a tooltip, however
        // many there are.
        bar.SetButtonValue(1, 6, QStringLiteral("Keeps the list"));
        bar.SetButtonValue(1, 7, 1);
    }
    // Members are built in this order and destroyed in reverse: the bar refers to the form, so it
    // has to come after it and go before it.
    test_support::TempEnv env;
    HostForm form;
    CyclerToolBar bar{form};
};

// No button is held, so the bar sees a hover and not a drag. The position is in the widget's own
// pixels, and the global one is derived from it.
void move(QWidget* w, QPoint at)
{
    QMouseEvent ev(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Sends only the button going down. A test that needs the release sends it itself, and one that
// leaves it out keeps the bar in its pressed state.
void press(QWidget* w, QPoint at)
{
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// The switch is static and so shared by all bars; the destructor turns it on again even when a
// failed ASSERT returns early. Declare this before the bar, so that the bar is built and destroyed
// with the switch off.
struct NoMouseLeave {
    NoMouseLeave() { CyclerToolBar::setMouseLeaveAvailable(false); }
    ~NoMouseLeave() { CyclerToolBar::setMouseLeaveAvailable(true); }
};

} // namespace

TEST(CyclerToolBarTracking, ListensToItsFourWindowsOnlyAtRunTime)
{
    CommandBar b;
    EXPECT_TRUE(b.bar.trackingAvailable());
    const std::vector<HWND> expected{b.bar.chevronWindow(), win::handleOf(b.bar.picMain()),
                                     b.bar.controlWindow(), b.bar.parentWindow()};
    // Vectors compare element by element, so this fixes the order of the four windows as well as
    // their number.
    EXPECT_EQ(b.bar.subclassedWindows(), expected);
    EXPECT_EQ(win::widgetOf(b.bar.parentWindow()), b.bar.widget()->window());
    // No drop events in this revision.
    EXPECT_FALSE(b.bar.picMain()->acceptDrops());

    // At design time nothing is listened to and no tooltip ever shows.
    test_support::TempEnv env;
    HostForm form;
    vb::ScopedVirtualClock clock;
    // The second argument set to false makes this a design-time bar; CommandBar's bar leaves it
    // out and runs as at run time.
    CyclerToolBar designer(form, false);
    designer.ReadProperties(PropertyBag());
    designer.SetButtonValue(1, 6, QStringLiteral("tip"));
    EXPECT_TRUE(designer.subclassedWindows().empty());
    move(designer.picMain(), {5, 5});
    // Twenty ticks are four times the five after which a run-time bar shows its tooltip, so a late
    // tooltip would be caught too.
    clock->advance(20);
    EXPECT_EQ(designer.tooltipWindow(), nullptr);
}

TEST(CyclerToolBarTracking, WithoutMouseLeaveNoticesNothingIsListenedToButClicksWork)
{
    NoMouseLeave off;
    vb::ScopedVirtualClock clock;
    CommandBar b;
    EXPECT_FALSE(b.bar.trackingAvailable());
    EXPECT_TRUE(b.bar.subclassedWindows().empty());
    int enters = 0, clicks = 0;
    b.bar.MouseEnter.connect([&] { ++enters; });
    b.bar.Click.connect([&](int) { ++clicks; });
    move(b.bar.picMain(), {10, 10});
    clock->advance(20);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    EXPECT_EQ(b.bar.Button_Index(), 1); // the hover highlighting still works
    press(b.bar.picMain(), {10, 10});
    // The held buttons are given as none because a release event describes the state after the
    // button has gone up.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b.bar.picMain(), &up);
    EXPECT_EQ(clicks, 1);
}

TEST(CyclerToolBarTooltip, ShowsAfterFiveRestingTicksWithCaptionAsTitle)
{
    vb::ScopedVirtualClock clock;
    CommandBar b;
    // Colours hold red in the lowest byte, then green, then blue: 0x0000FF is therefore
    // QColor(255, 0, 0), and 0xE1F2F2 has red F2, green F2 and blue E1.
    b.bar.setToolTipForeCol(0x0000FF);   // red
    b.bar.setToolTipBackCol(0x80000018); // the system's tooltip colour, resolved first
    std::vector<std::string> log;
    b.bar.MouseEnter.connect([&] { log.push_back("MouseEnter"); });
    b.bar.Hover.connect([&](int i) { log.push_back("Hover" + std::to_string(i)); });
    move(b.bar.picMain(), {10, 10});
    // The bar's own hover handling runs ahead of the listener.
    EXPECT_EQ(log, (std::vector<std::string>{"Hover1", "MouseEnter"}));
    EXPECT_TRUE(b.bar.mouseInside());
    // Four ticks are one short of the limit; the single tick after them brings the tooltip up.
    clock->advance(4);
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    clock->advance(1);
    ButtonTooltip* tip = b.bar.tooltipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), "Keeps the list");
    EXPECT_EQ(tip->title(), "Save");
    EXPECT_EQ(tip->icon(), ButtonTooltip::Information);
    EXPECT_TRUE(tip->balloon());
    EXPECT_EQ(tip->textColour(), QColor(255, 0, 0));
    const win::ColorValue back = TranslateColor(0x80000018);
    EXPECT_EQ(tip->backgroundColour(),
              QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
    EXPECT_EQ(tip->tool(), b.bar.picMain());
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    // The hover timer is gone once the tip is up.
    const std::size_t pending = clock->pendingCount();
    clock->advance(50);
    // The count is compared with its own earlier value and not with zero, so other timers that
    // happen to be pending do not disturb the check.
    EXPECT_EQ(clock->pendingCount(), pending);
    EXPECT_EQ(b.bar.tooltipWindow(), tip);

    // The same coordinates again change nothing; one pixel hides it and counts again.
    move(b.bar.picMain(), {10, 10});
    EXPECT_EQ(b.bar.tooltipWindow(), tip);
    move(b.bar.picMain(), {11, 10});
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    EXPECT_EQ(b.bar.hoverTicks(), 0);
    EXPECT_EQ(log.size(), 2u); // no second MouseEnter
    // Moving on without a pause never shows it.
    for (int x = 12; x < 30; ++x) {
        // Three ticks pass before each of the 18 moves, 54 in all, but every move to a new
        // position starts the count again at zero, so it never gets past three. The five
        // undisturbed ticks after the loop then show the tooltip.
        clock->advance(3);
        move(b.bar.picMain(), {x, 10});
        EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    }
    clock->advance(5);
    EXPECT_NE(b.bar.tooltipWindow(), nullptr);
}

TEST(CyclerToolBarTooltip, StyleOneIsRectangularAndAnEmptyCaptionHasNoTitle)
{
    vb::ScopedVirtualClock clock;
    CommandBar b;
    b.bar.setTooTipStyle(1);
    b.bar.SetButtonValue(1, 1, QString());
    b.bar.SetButtonValue(1, 7, 3);
    move(b.bar.picMain(), {10, 10});
    clock->advance(5);
    ASSERT_NE(b.bar.tooltipWindow(), nullptr);
    EXPECT_FALSE(b.bar.tooltipWindow()->balloon());
    EXPECT_EQ(b.bar.tooltipWindow()->title(), "");
    EXPECT_EQ(b.bar.tooltipWindow()->icon(), ButtonTooltip::Error);

    // A button without tooltip text shows none; neither does a rest off every button.
    b.bar.SetButtonValue(1, 6, QString());
    // The move to a new pixel takes down the tooltip still showing from above and starts a new
    // count, so the check is about the empty text and not the old window.
    move(b.bar.picMain(), {12, 10});
    clock->advance(5);
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    b.bar.SetButtonValue(1, 6, QStringLiteral("back"));
    // The text is put back first, so the position is the only reason left for no tooltip: x 150
    // lies to the right of the bar's single button.
    move(b.bar.picMain(), {150, 10});
    clock->advance(5);
    EXPECT_EQ(b.bar.Button_Index(), -1);
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
}

TEST(CyclerToolBarTracking, LeaveClearsTheHotButtonAndTheNextMoveEntersAgain)
{
    vb::ScopedVirtualClock clock;
    CommandBar b;
    int enters = 0, leaves = 0;
    b.bar.MouseEnter.connect([&] { ++enters; });
    b.bar.MouseLeave.connect([&] { ++leaves; });
    move(b.bar.picMain(), {10, 10});
    clock->advance(5);
    ASSERT_NE(b.bar.tooltipWindow(), nullptr);
    // The leave arrives while the button is still down; it must clear the hot button and the
    // tooltip all the same.
    press(b.bar.picMain(), {10, 10});
    leave(b.bar.picMain());
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(b.bar.mouseInside());
    EXPECT_EQ(b.bar.Button_Index(), -1);
    EXPECT_EQ(b.bar.tooltipWindow(), nullptr);
    // A second leave without a notice requested is not reported.
    leave(b.bar.picMain());
    EXPECT_EQ(leaves, 1);
    move(b.bar.picMain(), {20, 10});
    // After a leave the next move counts as a new entry and requests the leave notice again, which
    // is why the leave that follows is reported.
    EXPECT_EQ(enters, 2);
    leave(b.bar.picMain());
    EXPECT_EQ(leaves, 2);
}

TEST(CyclerToolBarTracking, FormMovesSizeChangesAndLostFocusCloseTheChevronList)
{
    CommandBar b(8);
    // Twenty per row keeps all eight buttons in one row, which is too long for 200 pixels; the
    // buttons that do not fit go into the chevron set.
    b.bar.setButtonsPerRow(20);
    b.bar.setShowChevron(true);
    b.bar.Resize();
    ASSERT_FALSE(b.bar.chevronSet().empty());
    QWidget* formWindow = b.bar.widget()->window();
    // Each event below closes the list, so it is opened afresh before the next. The point is 6
    // pixels in from the right edge of the 200 pixel bar, on the chevron.
    auto open = [&] {
        move(b.bar.picMain(), {194, 20});
        press(b.bar.picMain(), {194, 20});
        ASSERT_TRUE(b.bar.chevronVisible());
    };
    open();
    // The event is only sent, the window does not really move. It goes to the form's top-level
    // window, which the bar listens to; the lost focus further down goes to the bar's own picture
    // instead.
    QMoveEvent moved(QPoint(5, 5), QPoint(0, 0));
    QApplication::sendEvent(formWindow, &moved);
    EXPECT_FALSE(b.bar.chevronVisible());
    open();
    QResizeEvent sized(QSize(300, 300), formWindow->size());
    QApplication::sendEvent(formWindow, &sized);
    EXPECT_FALSE(b.bar.chevronVisible());
    open();
    QFocusEvent lost(QEvent::FocusOut);
    QApplication::sendEvent(b.bar.picMain(), &lost);
    EXPECT_FALSE(b.bar.chevronVisible());

    // A leave of the bar while the pointer is over the open list still reports the leave; the
    // next move over the list enters again and asks the list for its leave notice.
    open();
    // Connected after the list is open, so the entry made by opening it is not counted.
    int enters = 0, leaves = 0;
    b.bar.MouseEnter.connect([&] { ++enters; });
    b.bar.MouseLeave.connect([&] { ++leaves; });
    leave(b.bar.picMain());
    EXPECT_EQ(leaves, 1);
    move(b.bar.picChevron(), {40, 20});
    EXPECT_EQ(enters, 1);
    leave(b.bar.picChevron());
    EXPECT_EQ(leaves, 2);
}

TEST(CyclerToolBarTracking, BarsOnOneFormEndInAnyOrderAndTheFormKeepsWorking)
{
    for (const bool firstEndsFirst : {true, false}) {
        test_support::TempEnv env;
        HostForm form;
        auto a = std::make_unique<CyclerToolBar>(form);
        QWidget* formWindow = a->widget()->window();
        const HWND formHwnd = win::registerWindow(formWindow);
        // Taken after the first bar is built but before it reads its properties, since that is
        // when the form's procedure is replaced. Read any later, it would no longer be the form's
        // own.
        const WNDPROC original = GetWindowProc(formHwnd);
        a->ReadProperties(PropertyBag());
        ASSERT_EQ(a->parentWindow(), formHwnd);
        ASSERT_NE(GetWindowProc(formHwnd), original);
        auto b = std::make_unique<CyclerToolBar>(form);
        b->ReadProperties(PropertyBag());
        auto c = std::make_unique<CyclerToolBar>(form);
        c->ReadProperties(PropertyBag());
        ASSERT_EQ(b->parentWindow(), formHwnd);
        // The first round ends the oldest and the newest bar and keeps the middle one; the second
        // ends the middle and the oldest and keeps the newest. Either way the survivor must still
        // get the form's events.
        if (firstEndsFirst) {
            a.reset();
            c.reset();
        } else {
            b.reset();
            a.reset();
        }
        CyclerToolBar& left = firstEndsFirst ? *b : *c;
        left.setButtonsPerRow(1);
        left.setButton_Count(4);
        left.setShowChevron(true);
        // A bar 40 pixels wide with one button per row has no room for four buttons, so some must
        // go to the chevron list.
        left.Move(0, 0, 40 * 15, 40 * 15);
        left.Resize();
        ASSERT_FALSE(left.chevronSet().empty());
        // Measured back from the right and bottom edges, so the point stays on the chevron
        // whatever size the layout gives the bar.
        move(left.picMain(), {left.pixelWidth() - 6, left.pixelHeight() - 5});
        press(left.picMain(), {left.pixelWidth() - 6, left.pixelHeight() - 5});
        ASSERT_TRUE(left.chevronVisible());
        QMoveEvent moved(QPoint(9, 9), QPoint(0, 0));
        QApplication::sendEvent(formWindow, &moved);
        EXPECT_FALSE(left.chevronVisible());
        // Once the last bar has gone, the form has its own procedure again.
        if (firstEndsFirst)
            b.reset();
        else
            c.reset();
        EXPECT_EQ(GetWindowProc(formHwnd), original);
        QApplication::sendEvent(formWindow, &moved); // reaches no bar that has gone
    }
}

TEST(CyclerToolBarDrawing, ModeSevenKeepsTheColours)
{
    CommandBar b;
    EXPECT_EQ(b.bar.ButtonsBackColor(), 0xE1F2F2u);
    b.bar.setButtonsMode(6);
    EXPECT_EQ(b.bar.ButtonsBackColor(), 0x80000004u);
    EXPECT_EQ(b.bar.HoverColor(), 0x800000u);
    // Mode 7 has no colour preset, so the colours and the border style that mode 6 has just set
    // must all still be there.
    b.bar.setButtonsMode(7);
    EXPECT_EQ(b.bar.ButtonsMode(), 7);
    EXPECT_EQ(b.bar.ButtonsBackColor(), 0x80000004u);
    EXPECT_EQ(b.bar.HoverColor(), 0x800000u);
    EXPECT_EQ(b.bar.BorderStyle(), 1);
}

namespace {

// The bar's drawing of its first button, and the same rectangle of a blank image in the bar's
// background colour with `paint` drawn on it.
struct ButtonPicture {
    QImage drawn;
    QImage expected;
};

template <typename Paint> ButtonPicture firstButton(CyclerToolBar& bar, Paint paint)
{
    bar.Redraw();
    const QImage& image = bar.picMain()->image;
    const ToolBarButton& b = bar.button(1);
    const QRect r(b.Left, b.Top, bar.ButtonsWidth(), bar.ButtonsHeight());
    // The reference is as large as the whole bar, so paint can use the button's own coordinates
    // and both pictures are cut with the same rectangle.
    QImage expected(image.size(), QImage::Format_RGB32);
    {
        Surface dc(&expected);
        dc.fill(TranslateColor(bar.Backcolor()));
        paint(dc, b.Left, b.Top);
    }
    return {image.copy(r), expected.copy(r)};
}

} // namespace

TEST(CyclerToolBarDrawing, ModeFiveButtonsShowTheRoundedFaceInEachState)
{
    CommandBar b;
    b.bar.SetButtonValue(1, 1, QString()); // no caption over the face
    const RoundedFaceColours preset;
    // The face is given by its last pixel, not its size, hence one less than the button's width
    // and height.
    const int w = b.bar.ButtonsWidth() - 1, h = b.bar.ButtonsHeight() - 1;
    struct Case {
        const char* name;
        bool hot;
        bool pressed;
    };
    // The cases share one bar and build on each other: the pressed case relies on the hover before
    // it, and the first needs a bar no mouse has touched. Keep them in this order.
    for (const Case& c : {Case{"at rest", false, false}, Case{"hovered", true, false},
                          Case{"pressed while hovered", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.hot)
            move(b.bar.picMain(), {b.bar.button(1).Left + 5, b.bar.button(1).Top + 5});
        if (c.pressed)
            press(b.bar.picMain(), {b.bar.button(1).Left + 5, b.bar.button(1).Top + 5});
        const ButtonPicture p = firstButton(b.bar, [&](Surface& dc, int x, int y) {
            DrawRoundedFace(dc, preset, preset.buttonsBackColor, x, y, w, h, c.hot, c.pressed);
        });
        EXPECT_EQ(p.drawn, p.expected);
        if (!c.hot) {
            // The inside runs from white at the top to the bar's own button colour at the
            // bottom, with no light mix of the button face.
            EXPECT_EQ(Surface::fromQRgb(p.drawn.pixel(w / 2, 2)), 0xFFFFFFu);
            // The mask keeps the upper half of each channel, so the row may be slightly lighter
            // than the end colour: 0xE1F2F2 and 0xE3F3F3 both give 0xE0F0F0.
            EXPECT_EQ(Surface::fromQRgb(p.drawn.pixel(w / 2, h - 3)) & 0xF0F0F0, 0xE0F0F0u);
        }
    }
}

TEST(CyclerToolBarDrawing, AButtonHoveredAgainAfterTheMouseLeftWhilePressedIsNotDrawnPressed)
{
    CommandBar b;
    b.bar.SetButtonValue(1, 1, QString());
    const RoundedFaceColours preset;
    const int w = b.bar.ButtonsWidth() - 1, h = b.bar.ButtonsHeight() - 1;
    const QPoint on{b.bar.button(1).Left + 5, b.bar.button(1).Top + 5};
    move(b.bar.picMain(), on);
    press(b.bar.picMain(), on);
    leave(b.bar.picMain()); // the release went elsewhere
    // One pixel aside, so the move cannot pass for a repeat of the last position.
    move(b.bar.picMain(), on + QPoint(1, 0));
    const ButtonPicture p = firstButton(b.bar, [&](Surface& dc, int x, int y) {
        DrawRoundedFace(dc, preset, preset.buttonsBackColor, x, y, w, h, true, false);
    });
    EXPECT_EQ(p.drawn, p.expected);
}

TEST(CyclerToolBarDrawing, FramesAndBackgroundUseExactlyTheirTwoColours)
{
    CommandBar b;
    b.bar.SetButtonValue(1, 1, QString());
    b.bar.setButtonsMode(3); // a raised frame with the buttons' gradient inside
    b.bar.setButtonsBackColor(0x0000FF);
    b.bar.setButtonsGradientCol(0xFF0000);
    b.bar.setButtonsGradient(1);
    b.bar.setBackGradient(3);
    b.bar.setBackcolor(0x00FF00);
    b.bar.setBackGradientCol(0x000080);
    b.bar.Redraw();
    const QImage& image = b.bar.picMain()->image;
    auto at = [&](int x, int y) { return Surface::fromQRgb(image.pixel(x, y)); };
    auto red = [](win::ColorValue c) { return int(c & 0xFF); };
    auto green = [](win::ColorValue c) { return int((c >> 8) & 0xFF); };
    auto blue = [](win::ColorValue c) { return int((c >> 16) & 0xFF); };
    // Background, top to bottom, right of the button (inside the bar's frame): from the second
    // colour (dark red) to the first (green), with no blue, which a mix with the button face
    // would bring.
    const int edge = image.width() - 5;
    // Starts below any real value so that the first row passes; after that green may stay level
    // between rows, as rounding can make neighbours equal, but never fall.
    int lastGreen = -1;
    for (int row = 3; row < image.height() - 3; ++row) {
        EXPECT_EQ(blue(at(edge, row)), 0) << row;
        EXPECT_GE(green(at(edge, row)), lastGreen) << row;
        lastGreen = green(at(edge, row));
    }
    // The limits at both ends show that the gradient runs nearly its full range; a single flat
    // colour would pass the loop above.
    EXPECT_LT(green(at(edge, 3)), 0x30);
    EXPECT_GT(green(at(edge, image.height() - 4)), 0xD0);
    // Inside the frame, left to right: from ButtonsGradientCol (blue) to ButtonsBackColor (red);
    // every pixel a mix of those two alone, with no green.
    const ToolBarButton& btn = b.bar.button(1);
    const int y = btn.Top + b.bar.ButtonsHeight() / 2;
    EXPECT_EQ(at(btn.Left + 2, y), 0xFF0000u);
    // This is the last column the loop below visits, just inside the frame on the right.
    const win::ColorValue right = at(btn.Left + b.bar.ButtonsWidth() - 4, y);
    EXPECT_GT(red(right), 0xD0);
    EXPECT_LT(blue(right), 0x30);
    for (int x = btn.Left + 2; x < btn.Left + b.bar.ButtonsWidth() - 3; ++x)
        EXPECT_EQ(green(at(x, y)), 0) << x;
}

TEST(CyclerToolBarDrawing, ModeSevenDrawsNoFace)
{
    CommandBar b;
    b.bar.SetButtonValue(1, 1, QString());
    b.bar.setButtonsMode(7);
    move(b.bar.picMain(), {b.bar.button(1).Left + 5, b.bar.button(1).Top + 5});
    // Nothing is painted on the reference, so the hovered button must show the bar's plain
    // background.
    const ButtonPicture p = firstButton(b.bar, [](Surface&, int, int) {});
    EXPECT_EQ(p.drawn, p.expected);
}

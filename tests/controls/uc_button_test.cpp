#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "controls/button/uc_button.h"
#include "controls/common/colour_helpers.h"
#include "controls/common/property_bag.h"
#include "controls/common/surface.h"
#include "controls/common/theme_state.h"
#include "controls/subclass/subclass.h"
#include "controls/subclass/window_procedures.h"
#include "platform/forms/control_array.h"
#include "platform/win/window_handles.h"
#include "tests/controls/host_form.h"
#include "tests/controls/mouse_events.h"
#include "tests/support/temp_env.h"

using namespace controls;
using controls_test::HostForm;
using controls_test::leave;
using controls_test::send;

namespace {

win::ColorValue buttonPixel(const ucButton& b, int x, int y)
{
    return Surface::fromQRgb(b.image().pixel(x, y));
}

// Puts the program-wide theme flags back after a test that changed them.
struct ThemeGuard {
    ThemeState saved = themeState();
    ~ThemeGuard() { themeState() = saved; }
};

Picture redSquare()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    return Picture::fromImage(img, Picture::Bitmap);
}

// A form whose design makes its XP buttons as a browser window's does: each read from an empty
// bag, the first left visible, the others hidden.
class ButtonsForm : public forms::Form {
public:
    forms::ControlArray<ucButton> Btn{this, "Btn"};

protected:
    void design() override
    {
        Move(0, 0, 640 * 15, 480 * 15);
        forms::PropertyBag defaults;
        for (int i = 0; i <= 3; ++i) {
            Btn.Load(i);
            Btn(i).loadProperties(&defaults);
            Btn(i).Move(300.0 * i, 0);
            Btn(i).setVisible(i == 0);
        }
    }
};

} // namespace

TEST(ucButtonMetrics, PixelRoundingHalvesToEven)
{
    const std::pair<double, int> cases[] = {{45, 3}, {50, 3}, {55, 4}, {60, 4}, {65, 4}, {90, 6}};
    for (auto [twips, pixels] : cases)
        EXPECT_EQ(ucButton::px(twips), pixels) << twips;
}

TEST(ucButtonMetrics, ClassicAndOfficeSizesOfAPictureButton)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.Redraw(5);
    EXPECT_EQ(b.widthTwips(), 16 * 15 + 180);
    EXPECT_EQ(b.heightTwips(), 16 * 15 + 90);
    b.setOfficeXPStyle(true);
    EXPECT_EQ(b.widthTwips(), 16 * 15 + 105);
    EXPECT_EQ(b.heightTwips(), 16 * 15 + 20);
    // ImageHeight 22 takes the XP metrics without the Office look.
    b.setOfficeXPStyle(false);
    b.setImageHeight(22);
    EXPECT_EQ(b.widthTwips(), 22 * 15 + 105);
    // A caption to the right widens the button by its width.
    b.setImageHeight(16);
    b.setCaption("Go");
    const double lw = QFontMetrics(b.Font()).horizontalAdvance("Go") * 15.0;
    EXPECT_EQ(b.widthTwips(), 16 * 15 + 120 + 45 + lw);
    EXPECT_EQ(b.heightTwips(), 16 * 15 + 190 - 100);
    EXPECT_EQ(b.captionLabel()->text(), "Go");
}

TEST(ucButtonMetrics, PictureOnlyDropDownKeepsItsPreviousHeight)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.setButtonStyle(2);
    const double first = b.heightTwips();
    EXPECT_GT(first, 0);
    b.saveheight = 600.0;
    b.Redraw(5);
    EXPECT_EQ(b.heightTwips(), 600.0);
    EXPECT_TRUE(b.arrowLabel()->isVisibleTo(b.widget()));
}

TEST(ucButtonStates, ReleaseAfterTheLeaveNoticePaintsTheNormalFace)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x00FF00;
    b.Redraw(5);
    const QPoint mid(b.pixelWidth() / 2, b.pixelHeight() / 2);
    EXPECT_EQ(buttonPixel(b, mid.x(), mid.y()), 0x00FF00u);
    send(b.widget(), QEvent::MouseMove, mid);
    EXPECT_EQ(b.CurrentState(), 1);
    EXPECT_TRUE(b.MouseTracked());
    EXPECT_NE(buttonPixel(b, mid.x(), mid.y()), 0x00FF00u); // the hot gradient
    send(b.widget(), QEvent::MouseButtonPress, mid, Qt::LeftButton);
    EXPECT_EQ(b.CurrentState(), 2);
    leave(b.widget());
    EXPECT_EQ(b.CurrentState(), 0);
    send(b.widget(), QEvent::MouseButtonRelease, QPoint(-5, -5), Qt::LeftButton);
    EXPECT_EQ(b.CurrentState(), 0);
    EXPECT_FALSE(b.MouseTracked());
    EXPECT_EQ(buttonPixel(b, mid.x(), mid.y()), 0x00FF00u);

    // Released while still inside: back to hot, then the click paints it normal.
    int clicks = 0;
    b.Click.connect([&] { ++clicks; });
    send(b.widget(), QEvent::MouseMove, mid);
    send(b.widget(), QEvent::MouseButtonPress, mid, Qt::LeftButton);
    send(b.widget(), QEvent::MouseButtonRelease, mid, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.CurrentState(), 0);
    EXPECT_FALSE(b.MouseTracked());
}

TEST(ucButtonStates, SuspendedPaintingRepaintsNothing)
{
    test_support::TempEnv env;
    ThemeGuard guard;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.Redraw(5);
    const int paints = b.paintCount();
    const double w = b.widthTwips(), h = b.heightTwips();
    themeState().SuspendButtonPaint = "x";
    b.setCaption("Longer caption");
    b.setImageHeight(32);
    b.setEnabled(false);
    EXPECT_EQ(b.paintCount(), paints);
    EXPECT_EQ(b.widthTwips(), w);
    EXPECT_EQ(b.heightTwips(), h);
    themeState().SuspendButtonPaint.clear();
    b.Redraw(5);
    EXPECT_GT(b.widthTwips(), w);
}

TEST(ucButtonStates, DisabledPictureIsDrawnInColourWhenEnabled1IsD)
{
    test_support::TempEnv env;
    for (const char* enabled1 : {"", "c", "d"}) {
        HostForm form;
        ucButton b(form);
        b.buttoncolor = 0xFFFFFF;
        b.Enabled1 = enabled1;
        b.setButtonPicture(redSquare());
        b.setEnabled(false);
        EXPECT_EQ(b.CurrentState(), 4);
        // Classic picture button: the picture stands at (px(90), px(50)) = (6, 3).
        const bool colour = QString(enabled1) == "d";
        EXPECT_EQ(buttonPixel(b, 6 + 8, 3 + 8) == 0x0000FFu, colour) << "Enabled1 " << enabled1;
        // Disabled again: nothing repainted.
        const int paints = b.paintCount();
        b.setEnabled(false);
        EXPECT_EQ(b.paintCount(), paints);
    }
}

TEST(ucButtonStates, MouseEventsReachTheHostWhileDisabledButNoClick)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.setEnabled(false);
    int downs = 0, ups = 0, clicks = 0;
    b.MouseDown.connect([&](int, int, float, float) { ++downs; });
    b.MouseUp.connect([&](int, int, float, float) { ++ups; });
    b.Click.connect([&] { ++clicks; });
    send(b.widget(), QEvent::MouseMove, {3, 3});
    send(b.widget(), QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
    send(b.widget(), QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.CurrentState(), 4);
}

TEST(ucButtonStates, CheckedOfficeLookAndCaptionColours)
{
    test_support::TempEnv env;
    ThemeGuard guard;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.setOfficeXPStyle(true);
    b.setButtonStyle(1);
    b.setChecked(true);
    const win::ColorValue fill = BlendColors(0x80000014, 0x8000000F, 110);
    EXPECT_EQ(buttonPixel(b, b.pixelWidth() / 2, b.pixelHeight() / 2), fill);
    // The saved XP colours replace the fill when they are in force.
    themeState().XpColorsLoaded = "x";
    themeState().XpColor[18] = "255";
    b.Redraw(5);
    EXPECT_EQ(buttonPixel(b, b.pixelWidth() / 2, b.pixelHeight() / 2), 0x0000FFu);
    // XpColor19 gives the caption of a pressed-in button its colour.
    themeState().XpColor[19] = "65280";
    b.buttontextcolor = "x";
    b.setCaption("On");
    EXPECT_EQ(b.captionColour(), 0x00FF00u);
}

// A caption and an arrow that come after the button's first redraws show as if they had been
// there from the start: the font set before, the caption colour, the tooltip, the caption under
// the arrow.
TEST(ucButtonStates, ACaptionAndArrowAddedLaterShowLikeThoseSetAtOnce)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0x8000000F;
    b.buttontextcolor = 0x0000FF;
    b.tooltip = "Tip";
    QFont bold = b.Font();
    bold.setBold(true);
    b.setFont(bold);
    b.setButtonStyle(2);
    QLabel* arrow = b.arrowLabel();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisibleTo(b.widget()));
    b.setCaption("Go");
    QLabel* caption = b.captionLabel();
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisibleTo(b.widget()));
    EXPECT_TRUE(arrow->isVisibleTo(b.widget()));
    EXPECT_EQ(caption->text(), "Go");
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->toolTip(), "Tip");
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
    const QObjectList& children = b.widget()->children();
    EXPECT_LT(children.indexOf(caption), children.indexOf(arrow));
    // Without the caption and the arrow again, both go out of sight.
    b.setCaption("");
    b.setButtonStyle(0);
    EXPECT_FALSE(caption->isVisibleTo(b.widget()));
    EXPECT_FALSE(arrow->isVisibleTo(b.widget()));
}

TEST(ucButtonPersistence, DefaultsStoreNothingAndReloadIdentically)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    PropertyBag bag;
    b.WriteProperties(bag);
    EXPECT_EQ(bag.keys().size(), 0);
    b.setCaption("Links");
    b.setOfficeXPStyle(true);
    b.setHiColourDisplay(false);
    b.setButtonPicture(redSquare());
    b.WriteProperties(bag);
    ucButton copy(form);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Caption(), "Links");
    EXPECT_TRUE(copy.OfficeXPStyle());
    EXPECT_FALSE(copy.HiColourDisplay());
    EXPECT_EQ(copy.ForeColour(), 0x80000007u);
    EXPECT_FALSE(copy.ButtonPicture().isNothing());
}

// A click on the caption or the arrow is one click of the button: one Click, one MouseUp (in
// the caption label's coordinates; none for the arrow) and no MouseDown, while the looks still
// follow the press. A check-style button whose host toggles it on Click ends toggled.
TEST(ucButtonInput, OneClickOnALabelIsOneClick)
{
    test_support::TempEnv env;
    for (const bool onArrow : {false, true}) {
        HostForm form;
        ucButton b(form);
        b.buttoncolor = 0x8000000F;
        b.setCaption("Go");
        b.setButtonStyle(onArrow ? 2 : 1);
        int downs = 0, clicks = 0;
        std::vector<std::pair<float, float>> ups;
        b.MouseDown.connect([&](int, int, float, float) { ++downs; });
        b.MouseUp.connect([&](int, int, float x, float y) { ups.emplace_back(x, y); });
        b.Click.connect([&] {
            ++clicks;
            b.setChecked(!b.Checked());
        });
        QLabel* label = onArrow ? b.arrowLabel() : b.captionLabel();
        const QPoint inLabel(2, 3);
        send(label, QEvent::MouseMove, inLabel);
        send(label, QEvent::MouseButtonPress, inLabel, Qt::LeftButton);
        EXPECT_EQ(b.CurrentState(), 2) << "onArrow " << onArrow;
        send(label, QEvent::MouseButtonRelease, inLabel, Qt::LeftButton);
        EXPECT_EQ(downs, 0) << "onArrow " << onArrow;
        EXPECT_EQ(clicks, 1) << "onArrow " << onArrow;
        EXPECT_TRUE(b.Checked()) << "onArrow " << onArrow;
        if (onArrow) {
            EXPECT_TRUE(ups.empty());
        } else {
            ASSERT_EQ(ups.size(), 1u);
            EXPECT_EQ(ups[0], std::make_pair(30.0f, 45.0f));
        }
        // The surface itself still raises its own events once each.
        ups.clear();
        send(b.widget(), QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
        send(b.widget(), QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton);
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups.size(), 1u);
        EXPECT_EQ(clicks, 2);
    }
}

// A property set while the button is disabled is painted at once, in the disabled look.
TEST(ucButtonStates, PropertySetWhileDisabledIsShown)
{
    test_support::TempEnv env;
    HostForm form;
    ucButton b(form);
    b.buttoncolor = 0xFFFFFF;
    b.Enabled1 = "d";
    b.setEnabled(false);
    ASSERT_EQ(b.CurrentState(), 4);
    int paints = b.paintCount();
    // Classic picture button: the picture stands at (px(90), px(50)) = (6, 3).
    b.setButtonPicture(redSquare());
    EXPECT_GT(b.paintCount(), paints);
    EXPECT_EQ(buttonPixel(b, 6 + 8, 3 + 8), 0x0000FFu);
    const double width = b.widthTwips();
    paints = b.paintCount();
    b.setCaption("A longer caption");
    EXPECT_GT(b.paintCount(), paints);
    EXPECT_GT(b.widthTwips(), width);
    EXPECT_EQ(b.captionLabel()->text(), "A longer caption");
    EXPECT_EQ(b.CurrentState(), 4);
    // Disabled again: still nothing to repaint.
    paints = b.paintCount();
    b.setEnabled(false);
    EXPECT_EQ(b.paintCount(), paints);
}

// A hidden button keeps no drawn picture; shown, or asked for its picture, it shows what a
// button visible all along shows after the same changes.
TEST(ucButtonStates, AHiddenButtonDrawsItsPictureWhenShownAsOneVisibleAllAlong)
{
    test_support::TempEnv env;
    ThemeGuard guard;
    struct Case {
        const char* what;
        std::function<void(ucButton&)> change;
    };
    const std::vector<Case> cases = {
        {"a picture", [](ucButton& b) { b.setButtonPicture(redSquare()); }},
        {"a caption to the right in the Office look",
         [](ucButton& b) {
             b.setOfficeXPStyle(true);
             b.setCaption("Go");
         }},
        {"disabled with a picture",
         [](ucButton& b) {
             b.setButtonPicture(redSquare());
             b.setEnabled(false);
         }},
        {"hot",
         [](ucButton& b) {
             b.setButtonPicture(redSquare());
             b.Redraw(1);
         }},
        {"checked, caption below",
         [](ucButton& b) {
             b.setButtonStyle(1);
             b.setChecked(true);
             b.setCaptionPosition(1);
             b.setCaption("Below");
         }},
        {"a drop-down arrow with a gradient face",
         [](ucButton& b) {
             b.gradsw = "x";
             b.setButtonStyle(2);
         }},
    };
    for (const Case& c : cases) {
        HostForm form;
        ucButton shown(form), hidden(form);
        for (ucButton* b : {&shown, &hidden}) {
            b->buttoncolor = 0xC0E0FF;
            b->Redraw(5);
        }
        hidden.setVisible(false);
        EXPECT_FALSE(hidden.holdsPicture()) << c.what;
        c.change(shown);
        c.change(hidden);
        EXPECT_FALSE(hidden.holdsPicture()) << c.what;
        // What the bars place a button by is there while it is hidden.
        EXPECT_EQ(hidden.widthTwips(), shown.widthTwips()) << c.what;
        EXPECT_EQ(hidden.heightTwips(), shown.heightTwips()) << c.what;
        EXPECT_EQ(hidden.CurrentState(), shown.CurrentState()) << c.what;
        EXPECT_EQ(hidden.captionColour(), shown.captionColour()) << c.what;
        EXPECT_EQ(hidden.captionLabel() != nullptr, shown.captionLabel() != nullptr) << c.what;
        EXPECT_EQ(hidden.arrowLabel() != nullptr, shown.arrowLabel() != nullptr) << c.what;

        hidden.setVisible(true);
        EXPECT_TRUE(hidden.holdsPicture()) << c.what;
        EXPECT_EQ(hidden.image(), shown.image()) << c.what;
        EXPECT_EQ(hidden.CurrentState(), shown.CurrentState()) << c.what;

        // Hidden again, it lets its picture go; asked for it, it draws it.
        hidden.setVisible(false);
        EXPECT_FALSE(hidden.holdsPicture()) << c.what;
        EXPECT_EQ(hidden.image(), shown.image()) << c.what;
    }
}

// A button the design leaves hidden has no widget until it is shown (or its handle is asked
// for); what is set meanwhile is kept, and once shown it looks and answers the mouse as a button
// made shown.
TEST(ucButtonStates, AButtonTheDesignLeavesHiddenGetsItsWidgetWhenShownAndActsAsOneMadeShown)
{
    test_support::TempEnv env;
    ThemeGuard guard;
    ButtonsForm f;
    forms::Load(f);
    EXPECT_NE(f.Btn(0).widget(), nullptr) << "left visible by the design";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(f.Btn(i).widget(), nullptr) << i;

    HostForm host;
    ucButton made(host);
    ucButton& late = f.Btn(1);
    for (ucButton* b : {&made, &late}) {
        b->buttoncolor = 0xC0E0FF;
        b->setButtonPicture(redSquare());
        b->Move(300, 0);
        b->Redraw(5);
    }
    EXPECT_EQ(late.widget(), nullptr);
    EXPECT_EQ(late.widthTwips(), made.widthTwips());
    EXPECT_EQ(late.heightTwips(), made.heightTwips());

    f.Show();
    late.setVisible(true);
    QWidget* w = late.widget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), f.hostWidget());
    EXPECT_EQ(w->geometry(), made.widget()->geometry());
    EXPECT_EQ(w->focusPolicy(), made.widget()->focusPolicy());
    EXPECT_EQ(win::widgetOf(late.hWnd()), w);
    EXPECT_EQ(late.image(), made.image());

    // Its window messages reach it: the hot look, then one click.
    EXPECT_EQ(ListenerCount(late.hWnd(), WM_MOUSEMOVE), 1);
    int clicks = 0;
    late.Click.connect([&] { ++clicks; });
    const QPoint mid(late.pixelWidth() / 2, late.pixelHeight() / 2);
    send(w, QEvent::MouseMove, mid);
    EXPECT_EQ(late.CurrentState(), 1);
    send(w, QEvent::MouseButtonPress, mid, Qt::LeftButton);
    EXPECT_EQ(late.CurrentState(), 2);
    send(w, QEvent::MouseButtonRelease, mid, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A caption needs its label on the widget: the hidden button gets its widget, still hidden.
    ucButton& captioned = f.Btn(2);
    captioned.setCaption("Go");
    ASSERT_NE(captioned.widget(), nullptr);
    EXPECT_TRUE(captioned.widget()->isHidden());
    ASSERT_NE(captioned.captionLabel(), nullptr);
    EXPECT_EQ(captioned.captionLabel()->parentWidget(), captioned.widget());

    // Asked for its handle, a hidden button gets its widget and listens to its messages.
    ucButton& handled = f.Btn(3);
    const HWND h = handled.hWnd();
    ASSERT_NE(handled.widget(), nullptr);
    EXPECT_TRUE(handled.widget()->isHidden());
    EXPECT_EQ(ListenerCount(h, WM_LBUTTONUP), 1);
    EXPECT_EQ(handled.hWnd(), h);
}

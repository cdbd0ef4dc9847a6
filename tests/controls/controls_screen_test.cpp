/*
 * Shows a form full of toolbars and buttons, puts some of them into hot and pressed looks with
 * made-up mouse events, and compares pixels of a grab of the window. The form builds its controls
 * in design(), and the test then reaches them by their control array index. The grab is also saved
 * as controls.png in the screenshot folder. A virtual clock is in force from before the form is
 * made until after it is unloaded.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/button/uc_button.h"
#include "controls/common/property_bag.h"
#include "controls/toolbar/mc_toolbar.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/vb/clock.h"
#include "tests/support/temp_env.h"

using namespace controls;

namespace {

Picture circleIcon(QColor colour, int size = 16)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker());
    // At 16 pixels the circle is 13 wide from 1 to 14, which leaves the outline room inside the
    // image and the corners transparent.
    p.drawEllipse(1, 1, size - 3, size - 3);
    return Picture::fromImage(img, Picture::Icon);
}

// Delivers the event straight to the widget and returns when it is handled; the real pointer
// neither moves nor matters.
void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    // Qt's held buttons describe the state after the event: a press includes its own button, a
    // release no longer does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                   : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent ev(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

struct State {
    const char* caption;
    bool office;
    int style;
    bool checked;
    bool enabled;
};
// A row's position is the button's index in ucButton1, and the test relies on it: 1, 2 and 7
// receive mouse events and 0 moves into the picture box. The table cannot express hot or pressed,
// so those rows match the plain ones until the events arrive. Add new states at the end.
const State kStates[] = {{"Normal", false, 0, false, true},    {"Hot", false, 0, false, true},
                         {"Pressed", false, 0, false, true},   {"Checked", false, 1, true, true},
                         {"Disabled", false, 0, false, false}, {"Menu", false, 2, false, true},
                         {"Office", true, 0, false, true},     {"Office hot", true, 0, false, true},
                         {"Office on", true, 1, true, true}};

// A window with a toolbar in each of the eight styles (one button hot, one pressed) and a row
// of XP-style buttons in their states, all ordinary controls of the form; the last button of
// the row sits in a picture box.
class frmControls : public forms::Form {
public:
    forms::ControlArray<forms::Label> Label1{this, "Label1"};
    forms::ControlArray<McToolBar> McToolBar1{this, "McToolBar1"};
    forms::ControlArray<ucButton> ucButton1{this, "ucButton1"};
    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};

protected:
    void design() override
    {
        setCaption("Controls");
        // Positions and sizes are in twips, 15 to the pixel, so the form is 660 x 600 pixels.
        Move(0, 0, 660 * 15, 600 * 15);
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta};
        for (int mode = 0; mode < 8; ++mode) {
            // Rows are 52 pixels apart. The last starts at 8 + 7 * 52 = 372 and ends at 412, clear
            // of the button row at 440.
            const double top = (8 + mode * 52) * 15;
            Label1.Load(mode);
            Label1(mode).setCaption(QString("ButtonsMode %1").arg(mode));
            Label1(mode).Move(8 * 15, top, 110 * 15, 40 * 15);
            McToolBar1.Load(mode);
            McToolBar& bar = McToolBar1(mode);
            bar.Move(120 * 15, top, 500 * 15, 40 * 15);
            // Loaded before the setters below, so that loading cannot undo what they set. Nothing
            // here puts a value into the bag.
            bar.loadProperties(&saved_);
            bar.setButtonsPerRow(20);
            bar.setButtonsWidth(64);
            bar.setButtonsHeight(44);
            bar.setButtonsMode(mode);
            bar.setButton_Count(6);
            for (int n = 1; n <= 6; ++n) {
                bar.SetButtonValue(n, 1, n == 4 ? QString() : QString("Tab %1").arg(n));
                // Five colours for six buttons: the sixth wraps round to red.
                bar.SetButtonValue(n, 3, QVariant::fromValue(circleIcon(colours[(n - 1) % 5])));
                bar.SetButtonValue(n, 4, n == 2 ? 2 : 0);
            }
            bar.SetButtonValue(4, 0, 1); // a separator
            bar.SetButtonValue(6, 2, false);
            bar.SetButtonValue(3, 5, true); // latched pressed
            bar.Resize();
        }
        double x = 8 * 15;
        int i = 0;
        for (const State& s : kStates) {
            ucButton1.Load(i);
            ucButton& b = ucButton1(i);
            b.buttoncolor = 0x8000000F;
            b.Move(x, 440 * 15);
            b.setButtonPicture(circleIcon(Qt::blue));
            b.setCaptionPosition(1);
            b.setOfficeXPStyle(s.office);
            b.setButtonStyle(s.style);
            b.setChecked(s.checked);
            b.setCaption(s.caption);
            b.setEnabled(s.enabled);
            b.setToolTipText(s.caption);
            // Read after the setters, so the step follows the width the button really has, plus a
            // gap of 6 pixels.
            x += b.Width() + 6 * 15;
            ++i;
        }
        Picture1->Move(8 * 15, 510 * 15, 200 * 15, 70 * 15);
        Picture1->setBackColor(0xE0E0E0);
        ucButton1(0).setContainer(*Picture1);
        // Moved only after the change of container, because the position now counts from the
        // picture box's corner.
        ucButton1(0).Move(10 * 15, 5 * 15);
    }

private:
    PropertyBag saved_;
};

} // namespace

TEST(ControlsOnScreen, ToolbarStylesAndButtonStatesOnAForm)
{
    test_support::TempEnv env;
    // Declared before the form and so destroyed after it; the form never outlives the clock.
    vb::ScopedVirtualClock clock;
    frmControls f;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
    // Hot and pressed looks, as the pointer makes them.
    for (int mode = 0; mode < 8; ++mode)
        send(f.McToolBar1(mode).picMain(), QEvent::MouseMove, {32 + 64, 20});
    // The toolbar moves above go to x = 32 + 64 = 96, the middle of the second 64-pixel button.
    send(f.ucButton1(1).widget(), QEvent::MouseMove, {5, 5});
    send(f.ucButton1(2).widget(), QEvent::MouseMove, {5, 5});
    send(f.ucButton1(2).widget(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    send(f.ucButton1(7).widget(), QEvent::MouseMove, {5, 5});
    // Handling one event can queue others, such as repaints, so several rounds run before the
    // grab.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    // Taken while button 2 is still held down; its release is sent only after the pixel checks.
    const QImage shot = f.window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    // QImage::save does not create missing folders.
    QDir().mkpath(dir);
    const QString file = dir + "/controls.png";
    ASSERT_TRUE(shot.save(file));
    EXPECT_TRUE(QFile::exists(file));
    // The toolbar rows and the buttons are drawn, not blank.
    const qreal ratio = shot.devicePixelRatio();
    auto pixelAt = [&](QWidget* w, QPoint p) {
        // Widget positions are logical and the grab is in device pixels: at a ratio of 2, (32, 12)
        // is read at (64, 24).
        return shot.pixel(w->mapTo(f.window(), p) * ratio);
    };
    QWidget* firstBar = f.McToolBar1(0).widget();
    // Six buttons of 64 pixels end at 384, so x = 490 is bare bar.
    EXPECT_NE(pixelAt(firstBar, {32, 12}), pixelAt(firstBar, {490, 20})); // an icon, the bar
    // The button moved into the picture box shows there, in the button's face colour.
    ucButton& inBox = f.ucButton1(0);
    EXPECT_EQ(inBox.Container(), static_cast<forms::ControlHost*>(&*f.Picture1));
    // The window's pixel must equal the one in the button's own image, taken near the left edge at
    // half height.
    EXPECT_EQ(pixelAt(inBox.widget(), {2, inBox.pixelHeight() / 2}),
              inBox.image().pixel(2, inBox.pixelHeight() / 2));
    send(f.ucButton1(2).widget(), QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    forms::Unload(f);
    // Runs what is still due after unloading, while the form object and the clock both exist.
    clock->processDue();
}

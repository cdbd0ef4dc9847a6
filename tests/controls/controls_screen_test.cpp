#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls/button/uc_button.h"
#include "controls/common/property_bag.h"
#include "controls/toolbar/mc_toolbar.h"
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
    p.drawEllipse(1, 1, size - 3, size - 3);
    return Picture::fromImage(img, Picture::Icon);
}

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                   : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent ev(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

// A window with a toolbar in each of the eight styles (one button hot, one pressed) and a row
// of XP-style buttons in their states; the picture is kept in the build's screenshots folder.
TEST(ControlsOnScreen, ToolbarStylesAndButtonStates)
{
    test_support::TempEnv env;
    QWidget window;
    window.setWindowTitle("Controls");
    window.resize(640, 560);
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta};
    std::vector<McToolBar*> bars;
    for (int mode = 0; mode < 8; ++mode) {
        auto* caption = new QLabel(QString("ButtonsMode %1").arg(mode), &window);
        caption->setGeometry(8, 8 + mode * 52, 110, 40);
        auto* bar = new McToolBar(&window);
        bar->setGeometry(120, 8 + mode * 52, 500, 40);
        bar->ReadProperties(PropertyBag());
        bar->setButtonsPerRow(20);
        bar->setButtonsWidth(64);
        bar->setButtonsHeight(44);
        bar->setButtonsMode(mode);
        bar->setButton_Count(6);
        for (int n = 1; n <= 6; ++n) {
            bar->SetButtonValue(n, 1, n == 4 ? QString() : QString("Tab %1").arg(n));
            bar->SetButtonValue(n, 3, QVariant::fromValue(circleIcon(colours[(n - 1) % 5])));
            bar->SetButtonValue(n, 4, n == 2 ? 2 : 0);
        }
        bar->SetButtonValue(4, 0, 1); // a separator
        bar->SetButtonValue(6, 2, false);
        bar->SetButtonValue(3, 5, true); // latched pressed
        bar->Resize();
        bars.push_back(bar);
    }
    struct State {
        const char* caption;
        bool office;
        int style;
        bool checked;
        bool enabled;
    };
    const State states[] = {
        {"Normal", false, 0, false, true},    {"Hot", false, 0, false, true},
        {"Pressed", false, 0, false, true},   {"Checked", false, 1, true, true},
        {"Disabled", false, 0, false, false}, {"Menu", false, 2, false, true},
        {"Office", true, 0, false, true},     {"Office hot", true, 0, false, true},
        {"Office on", true, 1, true, true}};
    std::vector<ucButton*> buttons;
    int x = 8;
    for (const State& s : states) {
        auto* b = new ucButton(&window);
        b->buttoncolor = 0x8000000F;
        b->move(x, 440);
        b->setButtonPicture(circleIcon(Qt::blue));
        b->setCaptionPosition(1);
        b->setOfficeXPStyle(s.office);
        b->setButtonStyle(s.style);
        b->setChecked(s.checked);
        b->setCaption(s.caption);
        b->setEnabled(s.enabled);
        x += b->width() + 6;
        buttons.push_back(b);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Hot and pressed looks, as the pointer makes them.
    for (McToolBar* bar : bars)
        send(bar->picMain(), QEvent::MouseMove, {32 + 64, 20});
    send(buttons[1], QEvent::MouseMove, {5, 5});
    send(buttons[2], QEvent::MouseMove, {5, 5});
    send(buttons[2], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    send(buttons[7], QEvent::MouseMove, {5, 5});
    QTest::qWait(100);

    const QImage shot = window.grab().toImage();
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString file = dir + "/controls.png";
    ASSERT_TRUE(shot.save(file));
    EXPECT_TRUE(QFile::exists(file));
    // The toolbar rows and the buttons are drawn, not blank.
    EXPECT_NE(shot.pixel(120 + 96, 8 + 20), shot.pixel(120 + 490, 8 + 20));
    send(buttons[2], QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
}

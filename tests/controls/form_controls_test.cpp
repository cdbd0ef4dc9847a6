// McToolBar and ucButton as ordinary controls of a form: arrays loaded at run time, indexed
// events, twips geometry, containers and the property bag.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "controls/button/uc_button.h"
#include "controls/common/property_bag.h"
#include "controls/toolbar/mc_toolbar.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"
#include "tests/controls/mouse_events.h"
#include "tests/support/temp_env.h"

using namespace controls;
using controls_test::send;

namespace {

void click(QWidget* w, QPoint at)
{
    send(w, QEvent::MouseMove, at);
    send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

class frmButtons : public forms::Form {
public:
    forms::ControlArray<McToolBar> McToolBar1{this, "McToolBar1"};
    forms::ControlArray<ucButton> ucButton1{this, "ucButton1"};
    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    std::vector<std::string> log;

protected:
    void design() override
    {
        Move(0, 0, 640 * 15, 480 * 15);
        // Design-time elements: the tab bar and the first XP button.
        McToolBar1.Load(0);
        McToolBar1(0).Move(1500, 300, 200 * 15, 600);
        PropertyBag bar;
        bar.WriteProperty("Button_Count", 5, 1);
        for (int n = 1; n <= 5; ++n)
            bar.WriteProperty(QString("ButtonCaption%1").arg(n), QString(), QString("B"));
        McToolBar1(0).loadProperties(&bar);
        ucButton1.Load(8);
        PropertyBag button;
        button.WriteProperty("Caption", QString("Eight"), QString());
        button.WriteProperty("ImageHeight", 22, 16);
        ucButton1(8).buttoncolor = 0x8000000F;
        ucButton1(8).loadProperties(&button);
        ucButton1(8).Move(150, 4500);
        Picture1->Move(6000, 3000, 3000, 1500);
        Frame1->Move(300, 6000, 3000, 900);
        McToolBar1.Click.connect([this](int Index, int ButtonIndex) {
            log.push_back("bar" + std::to_string(Index) + ":" + std::to_string(ButtonIndex));
        });
        McToolBar1.Hover.connect([this](int Index, int ButtonIndex) {
            log.push_back("hover" + std::to_string(Index) + ":" + std::to_string(ButtonIndex));
        });
        ucButton1.Click.connect(
            [this](int Index) { log.push_back("button" + std::to_string(Index)); });
        ucButton1.MouseDown.connect([this](int Index, int Button, int, float, float) {
            log.push_back("down" + std::to_string(Index) + "/" + std::to_string(Button));
        });
    }
};

struct FormTest : ::testing::Test {
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    frmButtons f;
    ~FormTest() override
    {
        forms::Unload(f);
        clock->processDue();
    }
};

} // namespace

TEST_F(FormTest, ButtonArrayLoadsElementsAtRunTimeAndClicksReachTheArrayWithTheIndex)
{
    ASSERT_TRUE(f.ucButton1.Load(36));
    ASSERT_TRUE(f.ucButton1.Load(113));
    EXPECT_FALSE(f.ucButton1.Load(36));
    EXPECT_EQ(f.ucButton1.indexes(), (std::vector<int>{8, 36, 113}));
    // A run-time element copies the saved settings of the first one and starts hidden.
    EXPECT_EQ(f.ucButton1(113).Caption(), "Eight");
    EXPECT_EQ(f.ucButton1(113).ImageHeight(), 22);
    EXPECT_FALSE(f.ucButton1(113).Visible());
    EXPECT_TRUE(f.ucButton1(8).Visible());
    for (int i : {36, 113}) {
        ucButton& b = f.ucButton1(i);
        b.buttoncolor = 0x8000000F;
        b.Move(150 + i * 300, 4500);
        b.setVisible(true);
        b.setCaption(QString("B%1").arg(i));
    }
    f.Show();
    f.log.clear();
    for (int i : {113, 8, 36})
        click(f.ucButton1(i).widget(), {3, 3});
    EXPECT_EQ(f.log, (std::vector<std::string>{"down113/1", "button113", "down8/1", "button8",
                                               "down36/1", "button36"}));
    // Each element is its own window, found again through its handle.
    for (int i : {8, 36, 113}) {
        const win::HWND h = f.ucButton1(i).hWnd();
        EXPECT_NE(h, 0);
        EXPECT_EQ(f.ucButton1(i).hwnd(), h);
        EXPECT_EQ(win::widgetOf(h), f.ucButton1(i).widget());
    }
    // A run-time element unloads; the design-time one stays.
    EXPECT_TRUE(f.ucButton1.Unload(113));
    EXPECT_FALSE(f.ucButton1.Unload(8));
    EXPECT_FALSE(f.ucButton1.Exists(113));
    clock->processDue();
    f.log.clear();
    click(f.ucButton1(36).widget(), {3, 3});
    EXPECT_EQ(f.log, (std::vector<std::string>{"down36/1", "button36"}));
}

TEST_F(FormTest, ButtonGeometryIsTwipsOfItsContainerAndItsSizeFollowsItsLook)
{
    ucButton& b = f.ucButton1(8);
    EXPECT_EQ(b.Left(), 150);
    EXPECT_EQ(b.Top(), 4500);
    EXPECT_EQ(b.pixelLeft(), 10);
    EXPECT_EQ(b.pixelTop(), 300);
    // The button sets its own size on every redraw; Width and Height are whole pixels in twips.
    EXPECT_EQ(b.pixelWidth(), ucButton::px(b.widthTwips()));
    EXPECT_EQ(b.pixelHeight(), ucButton::px(b.heightTwips()));
    EXPECT_EQ(b.Width(), b.pixelWidth() * 15);
    EXPECT_EQ(b.widget()->size(), QSize(b.pixelWidth(), b.pixelHeight()));
    EXPECT_EQ(b.image().size(), b.widget()->size());
    const double before = b.Width();
    b.setCaption("A much longer caption");
    EXPECT_GT(b.Width(), before);
    EXPECT_EQ(b.widget()->width(), b.pixelWidth());
    // Common properties of a form control.
    b.setToolTipText("Back");
    b.setTag("nav");
    EXPECT_EQ(b.widget()->toolTip(), "Back");
    EXPECT_EQ(b.Tag(), "nav");
    b.setVisible(false);
    EXPECT_TRUE(b.widget()->isHidden());
    b.setVisible(true);
    EXPECT_FALSE(b.widget()->isHidden());
}

TEST_F(FormTest, ButtonMovesIntoAPictureBoxAndAFrameAndBack)
{
    ucButton& b = f.ucButton1(8);
    f.Show();
    b.setContainer(*f.Picture1);
    EXPECT_EQ(b.Container(), static_cast<forms::ControlHost*>(&*f.Picture1));
    EXPECT_EQ(b.widget()->parentWidget(), f.Picture1->hostWidget());
    // Left and Top stay as they were, now in the picture box's scale.
    b.Move(300, 150);
    EXPECT_EQ(b.widget()->pos(), QPoint(20, 10));
    EXPECT_TRUE(b.widget()->isVisible());
    f.log.clear();
    click(b.widget(), {3, 3});
    EXPECT_EQ(f.log, (std::vector<std::string>{"down8/1", "button8"}));
    // Its look still sizes it in its new container.
    b.setCaption("In the box");
    EXPECT_EQ(b.widget()->size(), QSize(b.pixelWidth(), b.pixelHeight()));

    b.setContainer(*f.Frame1);
    EXPECT_EQ(b.widget()->parentWidget(), f.Frame1->hostWidget());
    b.setContainer(f);
    EXPECT_EQ(b.widget()->parentWidget(), f.hostWidget());
    EXPECT_EQ(b.widget()->pos(), QPoint(20, 10));
}

TEST_F(FormTest, ToolBarOnAFormInTwipsWithIndexedClickAndHover)
{
    McToolBar& bar = f.McToolBar1(0);
    // Place and width from the form (twips); the height follows the bar's two rows of 32.
    EXPECT_EQ(bar.pixelLeft(), 100);
    EXPECT_EQ(bar.pixelTop(), 20);
    EXPECT_EQ(bar.pixelWidth(), 200);
    EXPECT_EQ(bar.pixelHeight(), 64);
    EXPECT_EQ(bar.Height(), 64 * 15);
    EXPECT_EQ(bar.widget()->geometry(), QRect(100, 20, 200, 64));
    EXPECT_EQ(bar.picMain()->size(), QSize(200, 64));
    EXPECT_EQ(bar.Button_Index(), -1); // read at run time: no button current
    EXPECT_EQ(bar.button(4).Left, 0);
    EXPECT_EQ(bar.button(4).Top, 32);

    f.Show();
    f.log.clear();
    click(bar.picMain(), {40, 10});  // button 2
    click(bar.picMain(), {10, 40});  // button 4
    click(bar.picMain(), {150, 50}); // a gap: no click
    EXPECT_EQ(f.log, (std::vector<std::string>{"hover0:2", "bar0:2", "hover0:4", "bar0:4"}));

    // A wider bar lays its buttons out in one row when there is room.
    bar.setButtonsPerRow(5);
    bar.setWidth(300 * 15);
    EXPECT_EQ(bar.pixelHeight(), 32);
    EXPECT_EQ(bar.picMain()->size(), QSize(300, 32));
    EXPECT_EQ(bar.button(5).Left, 128);

    // A second bar loaded at run time copies the saved settings of the first.
    ASSERT_TRUE(f.McToolBar1.Load(1));
    McToolBar& favorites = f.McToolBar1(1);
    EXPECT_EQ(favorites.Button_Count(), 5);
    EXPECT_EQ(favorites.ButtonsPerRow(), 5);
    EXPECT_FALSE(favorites.Visible());
    favorites.Move(1500, 3000, 300 * 15);
    favorites.setVisible(true);
    f.log.clear();
    click(favorites.picMain(), {100, 10});
    EXPECT_EQ(f.log, (std::vector<std::string>{"hover1:4", "bar1:4"}));
}

TEST_F(FormTest, FocusOnlyBySetFocusAndZOrderStacksTheControls)
{
    ucButton& b = f.ucButton1(8);
    McToolBar& bar = f.McToolBar1(0);
    EXPECT_EQ(b.widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bar.widget()->focusPolicy(), Qt::NoFocus);
    f.Show();
    QApplication::setActiveWindow(f.window());
    int gotFocus = 0;
    b.GotFocus.connect([&] { ++gotFocus; });
    b.SetFocus();
    EXPECT_TRUE(b.widget()->hasFocus());
    EXPECT_EQ(gotFocus, 1);

    // Put the button over the bar, then behind it (Qt stacks later siblings on top).
    b.Move(bar.Left(), bar.Top());
    QWidget* client = b.widget()->parentWidget();
    ASSERT_EQ(client, bar.widget()->parentWidget());
    auto above = [client](QWidget* a, QWidget* c) {
        return client->children().indexOf(a) > client->children().indexOf(c);
    };
    b.ZOrder(forms::vbBringToFront);
    EXPECT_TRUE(above(b.widget(), bar.widget()));
    b.ZOrder(forms::vbSendToBack);
    EXPECT_TRUE(above(bar.widget(), b.widget()));
    bar.ZOrder(forms::vbSendToBack);
    EXPECT_TRUE(above(b.widget(), bar.widget()));
}

TEST_F(FormTest, SettingsGoThroughTheUserControlPropertyBag)
{
    ucButton& b = f.ucButton1(8);
    b.setOfficeXPStyle(true);
    const forms::PropertyBag saved = b.saveProperties();
    EXPECT_EQ(saved.ReadProperty("Caption").toString(), "Eight");
    EXPECT_TRUE(saved.ReadProperty("OfficeXPStyle").toBool());
    EXPECT_FALSE(saved.contains("Font")); // the form's font is the default
    ASSERT_TRUE(f.ucButton1.Load(9));
    EXPECT_TRUE(f.ucButton1(9).OfficeXPStyle());

    McToolBar& bar = f.McToolBar1(0);
    bar.setButtonsMode(5);
    const forms::PropertyBag barSaved = bar.saveProperties();
    EXPECT_EQ(barSaved.ReadProperty("ButtonsMode").toInt(), 5);
    EXPECT_EQ(barSaved.ReadProperty("Button_Count").toInt(), 5);
    // A fresh start (no bag) gives one button and the record defaults.
    bar.loadProperties(nullptr);
    EXPECT_EQ(bar.Button_Count(), 1);
    EXPECT_EQ(bar.ButtonsMode(), 3);
    bar.loadProperties(&barSaved);
    EXPECT_EQ(bar.Button_Count(), 5);
    EXPECT_EQ(bar.ButtonsMode(), 5);
}

TEST_F(FormTest, UnloadingTheFormClosesTheChevronListAndLoadingAgainStartsAfresh)
{
    McToolBar& bar = f.McToolBar1(0);
    bar.setButtonsPerRow(20);
    bar.setShowChevron(true);
    bar.setButton_Count(8);
    bar.Resize();
    f.Show();
    ASSERT_EQ(bar.chevronSet().size(), 3u);
    send(bar.picMain(), QEvent::MouseMove, {194, 20});
    send(bar.picMain(), QEvent::MouseButtonPress, {194, 20}, Qt::LeftButton);
    ASSERT_TRUE(bar.chevronVisible());
    QWidget* list = bar.picChevron();
    EXPECT_TRUE(list->isVisible());
    forms::Unload(f);
    EXPECT_FALSE(list->isVisible());
    clock->processDue();
    EXPECT_EQ(f.McToolBar1(0).Button_Count(), 5); // loaded again by design()
    EXPECT_EQ(f.ucButton1.indexes(), (std::vector<int>{8}));
}

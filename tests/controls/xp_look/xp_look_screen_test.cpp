// A form of standard controls in the XP look, shown on screen in each of the four schemes, with a
// message box over it; the pictures are kept with the build's screenshots.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/list_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/slider.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/gdi/colors.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;

namespace {

// One form with the standard controls side by side, some of them disabled, checked or filled, so
// that a single picture per scheme shows those states too.
class frmSetupLike : public forms::Form {
public:
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};
    forms::Ctl<forms::CheckBox> Check2{this, "Check2"};
    forms::Ctl<forms::OptionButton> Option1{this, "Option1"};
    forms::Ctl<forms::OptionButton> Option2{this, "Option2"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::ListBox> List1{this, "List1"};
    forms::Ctl<forms::ProgressBar> ProgressBar1{this, "ProgressBar1"};
    forms::Ctl<forms::Slider> Slider1{this, "Slider1"};
    forms::Ctl<forms::StatusBar> StatusBar1{this, "StatusBar1"};
    forms::Ctl<forms::TabStrip> TabStrip1{this, "TabStrip1"};

protected:
    void design() override
    {
        // Positions and sizes are in twips, 15 to a pixel at 96 dpi, so the form is 420 by 330
        // pixels.
        Move(0, 0, 420 * 15, 330 * 15);
        setCaption(QStringLiteral("Profile setup"));
        Frame1->Move(150, 150, 190 * 15, 120 * 15);
        Frame1->setCaption(QStringLiteral("Options"));
        // The four choices start 350 twips apart and are 255 high. The last ends at 1805, inside
        // the frame, whose lower edge is at 1950.
        Check1->Move(300, 500, 150 * 15, 17 * 15);
        Check1->setCaption(QStringLiteral("Keep history"));
        Check1->setValue(1);
        Check2->Move(300, 850, 150 * 15, 17 * 15);
        Check2->setCaption(QStringLiteral("Disabled choice"));
        Check2->setEnabled(false);
        Option1->Move(300, 1200, 150 * 15, 17 * 15);
        Option1->setCaption(QStringLiteral("Small icons"));
        Option1->setValue(true);
        Option2->Move(300, 1550, 150 * 15, 17 * 15);
        Option2->setCaption(QStringLiteral("Large icons"));
        Combo1->Move(3150, 150, 180 * 15, 21 * 15);
        Combo1->AddItem(QStringLiteral("Blue"));
        Combo1->AddItem(QStringLiteral("Olive green"));
        Combo1->setListIndex(0);
        Text1->Move(3150, 600, 180 * 15, 21 * 15);
        Text1->setText(QStringLiteral("Profile 1"));
        List1->Move(3150, 1050, 180 * 15, 60 * 15);
        List1->AddItem(QStringLiteral("Home page"));
        List1->AddItem(QStringLiteral("Search page"));
        ProgressBar1->Move(150, 2100, 190 * 15, 18 * 15);
        ProgressBar1->setValue(60);
        Slider1->Move(3150, 2100, 180 * 15, 30 * 15);
        Command1->Move(3150, 2850, 80 * 15, 25 * 15);
        Command1->setCaption(QStringLiteral("OK"));
        Command2->Move(4500, 2850, 80 * 15, 25 * 15);
        Command2->setCaption(QStringLiteral("Cancel"));
        Command2->setEnabled(false);
        TabStrip1->Move(150, 2550, 190 * 15, 90 * 15);
        TabStrip1->Tabs().Add(1, QString(), QStringLiteral("General"));
        TabStrip1->Tabs().Add(2, QString(), QStringLiteral("Icons"));
        // The bar is 330 twips high and ends at 300 * 15 = 4500, which leaves the form's last 30
        // pixels free. Its top at 4170 clears the tab strip, which ends at 3900.
        StatusBar1->Move(0, 300 * 15 - 330, 420 * 15, 330);
        StatusBar1->Panels().Add(1, QString(), QStringLiteral("Ready"));
    }
};

} // namespace

// Each pass builds a new form, themes it, saves its picture, does the same for a message box and
// takes everything down again, so no scheme inherits widgets from the one before. A failed ASSERT
// leaves the whole test, including the schemes still to come.
TEST(XpLookOnScreen, TheSetupFormAndAMessageBoxInEachScheme)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const std::pair<int, const char*> schemes[] = {
        {2, "blue"}, {3, "olive_green"}, {4, "silver"}, {1, "system"}};
    for (const auto& [scheme, name] : schemes) {
        SCOPED_TRACE(name);
        frmSetupLike f;
        // Declared after the form, so it is destroyed before the form it was given. The scheme is
        // set before InitSubClassing, so the controls are themed with it from the start.
        WindowsXPC xpc(f);
        xpc.ColorScheme = scheme;
        f.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
        xpc.InitSubClassing();
        // Repaints are queued as events; several rounds let them run, together with the events
        // they post themselves, before the picture is taken.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        const QImage shot = f.window()->grab().toImage();
        ASSERT_TRUE(shot.save(dir + QStringLiteral("/xp_look_form_%1.png").arg(name)));
        // The grabbed image is in device pixels and widget positions are in logical ones. At a
        // ratio of 2, the point (10, 20) of the window is pixel (20, 40) of the image.
        const qreal ratio = shot.devicePixelRatio();
        auto pixelAt = [&](QWidget* w, QPoint p) {
            return gdi::colorOfPixel(shot.pixel(w->mapTo(f.window(), p) * ratio));
        };
        QWidget* ok = f.Command1->widget();
        // The middle of the left edge is on the button's border, away from its corners. The values
        // are COLORREFs, so 0x733C00 is red 0, green 0x3C, blue 0x73. Only olive green differs;
        // the system scheme expects the same border as blue.
        EXPECT_EQ(pixelAt(ok, {0, ok->height() / 2}), scheme == 3 ? 0x066237u : 0x733C00u);
        QWidget* bar = f.ProgressBar1->widget();
        // The progress bar's border has the same grey in all four schemes.
        EXPECT_EQ(pixelAt(bar, {0, bar->height() / 2}), 0x686868u);

        {
            QMessageBox box(f.window());
            box.setWindowTitle(QStringLiteral("Tavrin"));
            box.setText(QStringLiteral("Save the changes to this profile?"));
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // The box is built here directly, so the test itself announces it to the dialog hook.
            // That comes after the buttons are set and before the box is shown, and the engines
            // are counted at once.
            dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &box);
            EXPECT_GE(DialogEngineCount(&box), 2);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            for (int i = 0; i < 10; ++i)
                QApplication::processEvents();
            const QImage boxShot = box.grab().toImage();
            ASSERT_TRUE(
                boxShot.save(dir + QStringLiteral("/xp_look_message_box_%1.png").arg(name)));
            // Without a name, findChild returns whichever push button it meets first. Either one
            // serves, as only the border colour is compared.
            QPushButton* yes = box.findChild<QPushButton*>();
            ASSERT_NE(yes, nullptr);
            const QImage yesShot = yes->grab().toImage();
            // Both coordinates come from the image itself, so no scaling by the pixel ratio is
            // needed here.
            EXPECT_EQ(gdi::colorOfPixel(yesShot.pixel(0, yesShot.height() / 2)),
                      scheme == 3 ? 0x066237u : 0x733C00u);
            box.hide();
        } // the box goes before the form that owns it
        // The theming ends while the controls still exist, then the form is unloaded, and last the
        // virtual clock runs what is due while f is still in scope.
        xpc.EndVorEVASubClassing();
        forms::Unload(f);
        clock->processDue();
    }
}

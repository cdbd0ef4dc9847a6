// Tavrin's profile setup window and a message box over it, on screen in each of the four XP
// looks as a profile stores them; the pictures are kept with the build's screenshots.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/box_painters.h"
#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/functions.h"
#include "main/colours/xp_look.h"
#include "main/profiles/frm_browse1.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/forms/command_button.h"
#include "platform/forms/text_box.h"
#include "platform/gdi/colors.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

void settle()
{
    // Handling an event can queue more, such as a repaint after a layout, so one pass is not
    // enough. The fixed number of passes ends even if events keep coming.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

// The first shown, enabled control of a kind on the window's current page.
template <class T> T* shownControl(forms::Form& f, int minWidth)
{
    // Takes the first match in the order of Controls(). isVisible() is false when a parent is
    // hidden, which leaves out the controls of other pages. The result is null when nothing fits,
    // so callers check it first.
    for (forms::ControlBase* c : f.Controls())
        if (auto* t = dynamic_cast<T*>(c))
            if (QWidget* w = t->widget(); w && w->isVisible() && w->isEnabled() &&
                                          w->width() >= minWidth && w->height() >= 15)
                return t;
    return nullptr;
}

} // namespace

TEST(XpLookOnTavrinsScreen, TheSetupWindowAndAMessageBoxInEachStoredLook)
{
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString saved = controls::themeState().XpColorScheme;
    struct Look {
        const char* stored;
        const char* name;
        int scheme;
        // In blue-green-red order: 0x733C00 is blue 0x73, green 0x3C and red 0, and 0x066237 is
        // mostly green.
        unsigned buttonBorder;
    };
    const Look looks[] = {{"0", "blue", 2, 0x733C00},
                          {"1", "olive_green", 3, 0x066237},
                          {"2", "silver", 4, 0x733C00},
                          {"3", "system", 1, 0x733C00}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // The previous round left its scheme in the process-wide state. It is cleared so that this
        // start has to read the file written below.
        controls::themeState().XpColorScheme.clear();
        tavrin_test::ProfileHarness h;
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"));
        vb::writeLines(tavrin::XpLookSchemeFile(h.d, QStringLiteral("Anna")),
                       {QString::fromLatin1(look.stored)});
        h.startAndHandOver();

        tavrin::frmBrowse1& setup = h.session->profileSetup();
        forms::Load(setup);
        ASSERT_TRUE(setup.WindowsXPC1.EngineStarted);
        EXPECT_EQ(setup.WindowsXPC1.ColorScheme, look.scheme);
        // Selecting the profile before the window is shown puts its data on the page that is
        // photographed.
        setup.SelectProfile(QStringLiteral("Anna"));
        setup.Show();
        QWidget* window = setup.hostWidget()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
        const QImage shot = window->grab().toImage();
        EXPECT_TRUE(shot.save(
            dir + QStringLiteral("/tavrin_xp_look_setup_%1.png").arg(QLatin1String(look.name))));
        // On a scaled display the picture has more pixels than the window has units. With a ratio
        // of 2 the window point (10, 20) is pixel (20, 40), so mapped points are multiplied.
        const qreal ratio = shot.devicePixelRatio();
        auto pixelAt = [&](QWidget* w, QPoint p) {
            return gdi::colorOfPixel(shot.pixel(w->mapTo(window, p) * ratio));
        };

        // A push button's rim: the scheme's dark border down its left side.
        forms::CommandButton* button = shownControl<forms::CommandButton>(setup, 40);
        ASSERT_NE(button, nullptr);
        QWidget* bw = button->widget();
        // Halfway down the left edge, well away from the corners.
        EXPECT_EQ(pixelAt(bw, {0, bw->height() / 2}), look.buttonBorder);
        // A text box: one pixel of the scheme's border colour lightened by 95.
        forms::TextBox* text = shownControl<forms::TextBox>(setup, 40);
        ASSERT_NE(text, nullptr);
        QWidget* tw = text->widget();
        EXPECT_EQ(pixelAt(tw, {tw->width() / 2, 0}),
                  controls::xp::BlendToWhite(controls::xp::BorderBase(look.scheme), 95));

        {
            // The box is a child of the setup window. The inner block destroys it before that
            // window is unloaded.
            QMessageBox box(window);
            box.setWindowTitle(QStringLiteral("Tavrin"));
            box.setText(QStringLiteral("Update this profile?"));
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // This box is made directly and not through the dialogs layer, so the test announces
            // it itself. It does so before show(), so the look is in place when the box is first
            // painted.
            dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &box);
            EXPECT_GE(controls::xp::DialogEngineCount(&box), 2);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            settle();
            const QImage boxShot = box.grab().toImage();
            EXPECT_TRUE(boxShot.save(dir + QStringLiteral("/tavrin_xp_look_message_box_%1.png")
                                               .arg(QLatin1String(look.name))));
            // Either button will do, since both have the same rim.
            QPushButton* yes = box.findChild<QPushButton*>();
            ASSERT_NE(yes, nullptr);
            // The button is grabbed alone, so its left edge is column 0 and the picture's own
            // height already counts real pixels. No mapping or ratio is needed here.
            const QImage yesShot = yes->grab().toImage();
            EXPECT_EQ(gdi::colorOfPixel(yesShot.pixel(0, yesShot.height() / 2)), look.buttonBorder);
            box.hide();
        }
        forms::Unload(setup);
        EXPECT_FALSE(setup.WindowsXPC1.EngineStarted);
    }
    controls::themeState().XpColorScheme = saved;
}

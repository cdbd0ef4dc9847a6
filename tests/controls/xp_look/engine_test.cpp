// The XP look on a form: which controls get engines, hover and press from the pointer, the
// painted result, the stored switches and the dialogs shown over the form.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/engine.h"
#include "controls/xp_look/windows_xpc.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_view.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/gdi/colors.h"
#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_handles.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;
using controls::PropertyBag;

namespace {

// One control for each look the tests probe, placed so that none covers another. Command1, Check1
// and both combo boxes are counted or driven by name, so a second button or a third combo box here
// would upset the engine counts expected below.
class frmThemed : public forms::Form {
public:
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::ComboBox> Combo2{this, "Combo2"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::ProgressBar> ProgressBar1{this, "ProgressBar1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::TabStrip> TabStrip1{this, "TabStrip1"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    // The tests leave the slider's value alone, so its thumb rests at the minimum end; the slider
    // test relies on the far right end being clear of it.
    forms::Ctl<forms::Slider> Slider1{this, "Slider1"};

protected:
    // Builds the controls' geometry and content. Extents are written as a size times 15, so the
    // button's 80 * 15 by 25 * 15 is 80 by 25 in the pixels the grabbed images are measured in.
    void design() override
    {
        Move(0, 0, 400 * 15, 300 * 15);
        Command1->Move(150, 150, 80 * 15, 25 * 15);
        Command1->setCaption(QStringLiteral("OK"));
        Check1->Move(150, 900, 120 * 15, 17 * 15);
        Check1->setCaption(QStringLiteral("Check"));
        Combo1->Move(150, 1500, 120 * 15, 21 * 15);
        Combo1->AddItem(QStringLiteral("one"));
        Combo1->AddItem(QStringLiteral("two"));
        Combo2->Move(2400, 1500, 120 * 15, 21 * 15);
        Text1->Move(150, 2100, 120 * 15, 21 * 15);
        ProgressBar1->Move(150, 2700, 105 * 15, 20 * 15);
        Label1->Move(150, 3300, 100 * 15, 15 * 15);
        Frame1->Move(3000, 2100, 100 * 15, 60 * 15);
        Frame1->setCaption(QStringLiteral("Options"));
        // Taking the border off Frame2 is what sets it apart from Frame1: a frame without a border
        // is expected to get no engine.
        Frame2->Move(150, 3600, 60 * 15, 30 * 15);
        Frame2->setBorderStyle(0);
        Slider1->Move(3000, 150, 150 * 15, 30 * 15);
        TabStrip1->Move(3000, 3300, 200 * 15, 80 * 15);
        // The strip's items are added as 1 and 2, while the QTabBar inside it and the engine's
        // currentItem() count from 0, so "Two" is tab 1 in the pointer test.
        TabStrip1->Tabs().Add(1, QString(), QStringLiteral("One"));
        TabStrip1->Tabs().Add(2, QString(), QStringLiteral("Two"));
    }
};

// Owns the form for each test. A test's WindowsXPC is a local of the test body, so it is destroyed
// before this fixture and never outlives the form it was given. Members go in reverse order, the
// form first, then the clock, then the environment.
struct XpLook : ::testing::Test {
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    frmThemed f;
    // Unloads the form while the virtual clock still exists, then runs whatever has fallen due on
    // that clock, so nothing the unload queued is left for the members' own destruction.
    ~XpLook() override
    {
        forms::Unload(f);
        clock->processDue();
    }
    // Counts the engines of one kind that are attached at this moment. An engine that is held but
    // not attached is skipped here although engineCount() would still include it, which is why
    // some tests check both numbers.
    int enginesOf(const WindowsXPC& x, Kind k) const
    {
        int n = 0;
        for (int i = 0; i < x.engineCount(); ++i)
            if (x.engine(i).attached() && x.engine(i).kind() == k)
                ++n;
        return n;
    }
    // Finds the engine by window handle and returns the first match, or null when that window has
    // none. The pointer refers to an engine held by x, so it must not be used after the
    // subclassing ends.
    const cVorEVAEngine* engineOn(const WindowsXPC& x, win::HWND h) const
    {
        for (int i = 0; i < x.engineCount(); ++i)
            if (x.engine(i).window() == h)
                return &x.engine(i);
        return nullptr;
    }
};

// Delivers the event straight to the widget and returns once it is handled. The real cursor does
// not move, so hover seen by a test comes from these events and not from where the pointer happens
// to be.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(w, &e);
}

// Undoes enter(). Like the others it is synchronous, so a test can check the engine's state on the
// next line.
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Sends either half of a click, chosen by type. Qt reports the buttons still held after the event,
// so a press carries the left button and a release carries none.
void press(QWidget* w, QEvent::Type type)
{
    const QPointF at(3, 3);
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(XpLook, TheMainWindowsStoredSwitchesThemeOnlyItsComboBoxes)
{
    WindowsXPC xpc(f);
    PropertyBag stored;
    for (const char* name :
         {"TextControl", "ListBoxControl", "PictureControl", "FrameControl", "ButtonControl",
          "CheckControl", "OptionControl", "DriveListBoxControl", "DirListBoxControl",
          "FileListBoxControl", "ListViewControl", "ImageComboControl", "SliderControl",
          "ProgressBarControl", "StatusBarControl", "TabStripControl"})
        stored.WriteProperty(QLatin1String(name), false, true);
    xpc.ReadProperties(stored);
    EXPECT_TRUE(xpc.ComboBoxControl);
    EXPECT_TRUE(xpc.Common_Dialog); // stored forms read the default, True
    // Must come before the start, because the switches decide which engines are made. With it off
    // no MessageBoxOwner engine appears in the counts below.
    xpc.MsgBox_InputBox = false;    // as the main window does before it starts
    f.Show();
    ASSERT_TRUE(StartXpLookOnLoad(xpc, QStringLiteral("0")));
    EXPECT_EQ(xpc.ColorScheme, 2);
    EXPECT_EQ(enginesOf(xpc, Kind::ComboBox), 2);
    EXPECT_EQ(enginesOf(xpc, Kind::Button), 0);
    EXPECT_EQ(enginesOf(xpc, Kind::TextBox), 0);
    EXPECT_EQ(enginesOf(xpc, Kind::DialogOwner), 1);
    EXPECT_EQ(enginesOf(xpc, Kind::MessageBoxOwner), 0);
    // Two combo boxes and one owner of common dialogs make three, so no other kind slipped in
    // unnoticed.
    EXPECT_EQ(xpc.engineCount(), 3);
    // A second start while it runs does nothing.
    EXPECT_FALSE(StartXpLookOnLoad(xpc, QStringLiteral("0")));
    EXPECT_EQ(xpc.engineCount(), 3);
}

// With each switch stored as off, starting makes no engine and EngineStarted stays False. A second
// control with its initial switches then starts on the same form and is stopped twice.
TEST_F(XpLook, NoSwitchNoEngineAndStoppingTwiceIsHarmless)
{
    WindowsXPC xpc(f);
    PropertyBag stored;
    for (const char* name :
         {"TextControl", "ListBoxControl", "PictureControl", "FrameControl", "ButtonControl",
          "CheckControl", "OptionControl", "ComboBoxControl", "DriveListBoxControl",
          "DirListBoxControl", "FileListBoxControl", "ListViewControl", "ImageComboControl",
          "SliderControl", "ProgressBarControl", "StatusBarControl", "TabStripControl",
          "MsgBox_InputBox", "Common_Dialog"})
        stored.WriteProperty(QLatin1String(name), false, true);
    xpc.ReadProperties(stored);
    // Set after ReadProperties, which would otherwise replace it with the stored or default
    // scheme. The number must reach the window even though no engine is there to use it.
    xpc.ColorScheme = 4;
    xpc.InitSubClassing();
    EXPECT_EQ(xpc.engineCount(), 0);
    EXPECT_FALSE(xpc.EngineStarted);
    EXPECT_EQ(WindowScheme(f.hWnd()), 4); // the scheme is left on the window all the same

    // This control reads no property bag, so it runs with the switches it was constructed with.
    WindowsXPC all(f);
    all.InitSubClassing();
    EXPECT_TRUE(all.EngineStarted);
    // The label has no window of its own: no engine.
    EXPECT_EQ(engineOn(all, f.Label1->hWnd()), nullptr);
    all.EndVorEVASubClassing();
    EXPECT_FALSE(all.EngineStarted);
    EXPECT_EQ(all.engineCount(), 0);
    // Stopping with no engines left must leave the state as it was, so callers need not check
    // EngineStarted first.
    all.EndVorEVASubClassing();
    EXPECT_FALSE(all.EngineStarted);
}

// The text chosen for the run is not the engine's scheme number. "0" gives 2, "1" gives 3, "2"
// gives 4 and "3" gives 1; other text starts nothing.
TEST_F(XpLook, OnlySchemesZeroToThreeStartAndEachMapsToItsEngineScheme)
{
    for (auto [text, scheme] :
         {std::pair{"0", 2}, std::pair{"1", 3}, std::pair{"2", 4}, std::pair{"3", 1}}) {
        WindowsXPC xpc(f);
        EXPECT_TRUE(StartXpLookOnLoad(xpc, QLatin1String(text)));
        EXPECT_EQ(xpc.ColorScheme, scheme);
        // Stops the look before the control goes, so the next scheme begins on a form with no
        // engines from this one.
        StopXpLookOnUnload(xpc);
        EXPECT_FALSE(xpc.EngineStarted);
    }
    // Empty text, a number just past the range and a word are refused by the return value, and no
    // engine may be left behind by the refusal.
    for (const char* text : {"", "4", "x"}) {
        WindowsXPC xpc(f);
        EXPECT_FALSE(StartXpLookOnLoad(xpc, QLatin1String(text)));
        EXPECT_EQ(xpc.engineCount(), 0);
    }
    // A form stored as started never starts again.
    WindowsXPC stored(f);
    PropertyBag bag;
    // True differs from the default False given here, so it really lands in the bag.
    // ReadProperties then marks the control as started without any engine existing, and the start
    // sees that mark and returns False.
    bag.WriteProperty(QStringLiteral("EngineStarted"), true, false);
    stored.ReadProperties(bag);
    EXPECT_FALSE(StartXpLookOnLoad(stored, QStringLiteral("0")));
}

TEST_F(XpLook, StoredPropertiesKeepOnlyWhatDiffersFromTheDefaults)
{
    WindowsXPC xpc(f);
    xpc.FrameControl = false;
    xpc.ColorScheme = 3;
    PropertyBag bag;
    xpc.WriteProperties(bag);
    // Asked for in lower case on purpose: the bag finds names without regard to case.
    EXPECT_TRUE(bag.contains(QStringLiteral("framecontrol")));
    EXPECT_FALSE(bag.contains(QStringLiteral("TextControl")));
    EXPECT_FALSE(bag.contains(QStringLiteral("EngineStarted")));
    EXPECT_TRUE(bag.contains(QStringLiteral("Common_Dialog"))); // False is not its default
    // Reading into a fresh control proves the round trip: a name found in the bag gives its stored
    // value, and one left out, such as TextControl, gives its default.
    WindowsXPC back(f);
    back.ReadProperties(bag);
    EXPECT_EQ(back.ColorScheme, 3);
    EXPECT_FALSE(back.FrameControl);
    EXPECT_TRUE(back.TextControl);
    EXPECT_FALSE(back.Common_Dialog);
}

// Walks one button through hot, pressed, released and normal, then disabled and enabled again, and
// last checks that the engine still lets the widget have its clicks.
TEST_F(XpLook, HoverAndPressComeFromTheEnterLeaveAndButtonEvents)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    const cVorEVAEngine* button = engineOn(xpc, f.Command1->hWnd());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind(), Kind::Button);
    QWidget* w = f.Command1->widget();
    enter(w);
    EXPECT_TRUE(button->over());
    EXPECT_EQ(button->state(), StateHot);
    press(w, QEvent::MouseButtonPress);
    EXPECT_EQ(button->state(), StatePressed);
    press(w, QEvent::MouseButtonRelease);
    // Released is a state of its own: the pointer is still over the button, yet it does not go
    // straight back to hot. Only the leave brings it to normal.
    EXPECT_EQ(button->state(), StateReleased);
    leave(w);
    EXPECT_FALSE(button->over());
    EXPECT_EQ(button->state(), StateNormal);
    // Nothing polls while the pointer rests over a control.
    const std::size_t timersBefore = clock->pendingCount();
    enter(w);
    EXPECT_EQ(clock->pendingCount(), timersBefore);
    leave(w);
    // Disabling shows the disabled state; enabling brings normal back.
    f.Command1->setEnabled(false);
    EXPECT_EQ(button->state(), StateDisabled);
    f.Command1->setEnabled(true);
    EXPECT_EQ(button->state(), StateNormal);
    // The button still clicks through the engine.
    int clicks = 0;
    // Connected only now, so the press and release sent earlier in the test are not counted and
    // one more pair must give exactly 1.
    f.Command1->Click.connect([&clicks] { ++clicks; });
    press(w, QEvent::MouseButtonPress);
    press(w, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
}

// The leave event comes while the list is open, and the combo box must not take it as the end of
// the press. It is remembered all the same: once the list closes the state is normal, not hot.
TEST_F(XpLook, AComboBoxStaysPressedWhileItsListIsOpen)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    const cVorEVAEngine* combo = engineOn(xpc, f.Combo1->hWnd());
    ASSERT_NE(combo, nullptr);
    auto* box = qobject_cast<QComboBox*>(f.Combo1->widget());
    ASSERT_NE(box, nullptr);
    enter(box);
    EXPECT_EQ(combo->state(), StateHot);
    press(box, QEvent::MouseButtonPress);
    // Opened by a direct call, so the test does not depend on how the style reacts to the mouse
    // press.
    box->showPopup();
    leave(box); // the open list takes the pointer
    EXPECT_EQ(combo->state(), StatePressed);
    box->hidePopup();
    EXPECT_EQ(combo->state(), StateNormal);
    EXPECT_FALSE(combo->over());
}

// Colours here are COLORREF values, blue in the high byte and red in the low one: 0x733C00 is red
// 0x00, green 0x3C, blue 0x73. Schemes 1, 2 and 4 share that border, and scheme 3 has 0x066237,
// red 0x37, green 0x62, blue 0x06.
TEST_F(XpLook, APaintedButtonShowsTheSchemesBorderAndTheFormKeepsItsOtherPixels)
{
    for (auto [scheme, border] : {std::pair{2, 0x733C00u}, std::pair{3, 0x066237u},
                                  std::pair{4, 0x733C00u}, std::pair{1, 0x733C00u}}) {
        SCOPED_TRACE(scheme);
        WindowsXPC xpc(f);
        xpc.ColorScheme = scheme;
        f.Show();
        // The scheme has to be set before this call, which puts it on the window for the painting
        // that follows.
        xpc.InitSubClassing();
        const QImage img = f.Command1->widget()->grab().toImage();
        const int H = img.height();
        // The middle of the left edge lies on the straight border, and (1, 1) on the corner, where
        // the border cuts inwards.
        EXPECT_EQ(gdi::colorOfPixel(img.pixel(0, H / 2)), border);
        EXPECT_EQ(gdi::colorOfPixel(img.pixel(1, 1)), border);
        // The themed face under the caption: darker towards the bottom.
        const gdi::COLORREF top = gdi::colorOfPixel(img.pixel(6, 4));
        const gdi::COLORREF bottom = gdi::colorOfPixel(img.pixel(6, H - 5));
        // Only the low byte, red, is compared. Scheme 4 is left out because this test does not
        // expect its face to darken in the same way.
        if (scheme != 4) {
            EXPECT_GT(top & 0xFF, bottom & 0xFF);
        }
        const QImage frame = f.Frame1->widget()->grab().toImage();
        // The frame's edge follows the system colour and the progress bar's edge is one fixed
        // grey, so both expectations stay the same through the four schemes.
        EXPECT_EQ(gdi::colorOfPixel(frame.pixel(0, frame.height() / 2)),
                  win::GetSysColor(win::COLOR_ACTIVEBORDER));
        const QImage bar = f.ProgressBar1->widget()->grab().toImage();
        EXPECT_EQ(gdi::colorOfPixel(bar.pixel(0, bar.height() / 2)), 0x686868u);
        // Frees the windows before the next pass attaches a new control to the same form.
        xpc.EndVorEVASubClassing();
    }
}

TEST_F(XpLook, MessageBoxesOverTheFormAreThemedOnceInTheFormsScheme)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    // A form whose window carries no scheme gives its message boxes Blue.
    SetWindowScheme(f.hWnd(), 0);
    QMessageBox box(win::widgetOf(f.hWnd()));
    box.setText(QStringLiteral("Hello"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Goes through the dialog notice, as a real box does, instead of calling ThemeDialog directly.
    // That proves the look is listening as well as able to theme.
    dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &box);
    const int made = DialogEngineCount(&box);
    // At least one engine for each of the two buttons. The exact number is kept in made and not
    // fixed here, since other parts of the box may be themed too.
    EXPECT_GE(made, 2);
    // Themed once: a second notice adds nothing.
    EXPECT_EQ(ThemeDialog(dialogs::BuiltDialog::MessageBox, &box), 0);
    EXPECT_EQ(DialogEngineCount(&box), made);
    for (QPushButton* b : box.findChildren<QPushButton*>()) {
        const QImage img = b->grab().toImage();
        EXPECT_EQ(gdi::colorOfPixel(img.pixel(0, img.height() / 2)), 0x733C00u);
    }
    // A common dialog is themed only when the form asks for it (Common_Dialog is off here).
    QMessageBox other(win::widgetOf(f.hWnd()));
    // The kind passed in decides which switch is consulted, not the widget's class, so a message
    // box serves to stand for a file dialog.
    EXPECT_EQ(ThemeDialog(dialogs::BuiltDialog::File, &other), 0);
    // A box over a form that does not theme its message boxes stays as it is.
    xpc.EndVorEVASubClassing();
    QMessageBox plain(win::widgetOf(f.hWnd()));
    plain.setStandardButtons(QMessageBox::Ok);
    EXPECT_EQ(ThemeDialog(dialogs::BuiltDialog::MessageBox, &plain), 0);
}

// The box is never given a scheme. It has only the form as its parent, so the olive border on its
// button can come only from the scheme on the form's window.
TEST_F(XpLook, TheOliveSchemeReachesTheMessageBoxThroughTheForm)
{
    WindowsXPC xpc(f);
    xpc.ColorScheme = 3;
    f.Show();
    xpc.InitSubClassing();
    QMessageBox box(win::widgetOf(f.hWnd()));
    box.setStandardButtons(QMessageBox::Ok);
    ASSERT_GE(ThemeDialog(dialogs::BuiltDialog::MessageBox, &box), 1);
    QPushButton* ok = box.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    const QImage img = ok->grab().toImage();
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(0, img.height() / 2)), 0x066237u);
}

namespace {

// The dialog's colour grids are private Qt classes, so they can be found only by a class name
// containing "Well". Taking the largest area picks the basic colours over the smaller custom ones.
// Returns null when there is none, which the caller asserts against.
QWidget* largestWell(QWidget* dialog)
{
    QWidget* best = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (QLatin1String(w->metaObject()->className()).contains(QLatin1String("Well")) &&
            (!best || w->height() * w->width() > best->height() * best->width()))
            best = w;
    return best;
}

// Sends a full keystroke to the widget itself, so the grid needs neither the focus nor an active
// window.
void key(QWidget* w, Qt::Key k)
{
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

} // namespace

// Cells are numbered from 1 along the rows, eight to a row: row * 8 + column + 1. The start, row 5
// and column 0, is 5 * 8 + 0 + 1 = 41. An arrow at an edge must leave the number alone, with no
// wrapping to the next row.
TEST_F(XpLook, TheColourDialogFramesItsCellsAndTheArrowsStayInTheGrid)
{
    WindowsXPC xpc(f);
    // A control constructed without a stored look has this off, and it must be on before the
    // engines are made, or the colour dialog would stay plain.
    xpc.Common_Dialog = true;
    f.Show();
    xpc.InitSubClassing();
    QColorDialog dlg(win::widgetOf(f.hWnd()));
    // A native dialog would have no Qt child widgets, and so no grid to find, frame or send keys
    // to.
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    dialogs::notifyDialogCreated(dialogs::BuiltDialog::Color, &dlg);
    EXPECT_GE(DialogEngineCount(&dlg), 2);
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{41, 41})); // the first cell of the last row
    QWidget* grid = largestWell(&dlg);
    ASSERT_NE(grid, nullptr);
    key(grid, Qt::Key_Left); // column 0
    key(grid, Qt::Key_Down); // row 5
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{41, 41}));
    key(grid, Qt::Key_Right);
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{42, 42}));
    key(grid, Qt::Key_Up);
    // Up takes one whole row off: 42 - 8 = 34, which is row 4, column 1.
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{34, 34}));
    // From 34 four presses reach the top by way of 26, 18 and 10 to 2; the other four must change
    // nothing.
    for (int i = 0; i < 8; ++i)
        key(grid, Qt::Key_Up);
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{2, 2})); // stops in row 0
    // Six presses go from 2 to 8, the end of row 0, and the last two must not run on to cell 9 in
    // the next row.
    for (int i = 0; i < 8; ++i)
        key(grid, Qt::Key_Right);
    EXPECT_EQ(ColorGridCells(&dlg), (std::pair{8, 8})); // and in column 7
    // The chosen cell wears the Blue frame with its pale ring.
    dlg.resize(dlg.sizeHint());
    const QImage img = grid->grab().toImage();
    const int pw = grid->width() / 8;
    // Column 7 starts at 7 * pw. One pixel in from its left and top is the frame, and one more
    // step along the diagonal is the ring, the same blue blended towards white.
    const QPoint corner(7 * pw + 1, 1);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(corner)), 0xC56A31u);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(corner + QPoint(1, 1))), BlendToWhite(0xC56A31, 190));
    // Themed once.
    EXPECT_EQ(ThemeDialog(dialogs::BuiltDialog::Color, &dlg), 0);
}

// On a desktop the buttons of a dialog carry the style's icon (a tick for Yes, a cross for No)
// beside their caption. A themed face must show both as the plain button does: laid out with
// the picture above the caption, the caption fell below the button's foot and only the icons
// were left.
TEST_F(XpLook, AThemedMessageBoxButtonShowsItsCaptionBesideItsIcon)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    for (const auto& [buttons, name] :
         {std::pair{QMessageBox::Yes | QMessageBox::No, "Yes/No"},
          std::pair{QMessageBox::Ok | QMessageBox::Cancel, "OK/Cancel"}}) {
        SCOPED_TRACE(name);
        QMessageBox box(win::widgetOf(f.hWnd()));
        box.setText(QStringLiteral("Update this profile?"));
        box.setStandardButtons(buttons);
        for (QAbstractButton* b : box.buttons()) {
            const QStyle::StandardPixmap icon =
                box.buttonRole(b) == QMessageBox::YesRole      ? QStyle::SP_DialogYesButton
                : box.buttonRole(b) == QMessageBox::NoRole     ? QStyle::SP_DialogNoButton
                : box.buttonRole(b) == QMessageBox::AcceptRole ? QStyle::SP_DialogOkButton
                                                               : QStyle::SP_DialogCancelButton;
            // Set by hand so that the buttons have icons whatever the style would give them by
            // itself. It comes before theming and before the size hint is read, so both allow for
            // the picture.
            b->setIcon(b->style()->standardIcon(icon, nullptr, b));
        }
        box.ensurePolished();
        box.adjustSize();
        ASSERT_GE(ThemeDialog(dialogs::BuiltDialog::MessageBox, &box), 2);
        const QRgb face = gdi::pixelOf(win::GetSysColor(win::COLOR_BTNFACE));
        for (QAbstractButton* b : box.buttons()) {
            SCOPED_TRACE(b->text().toStdString());
            // At its size hint the button has room for icon and caption together, and the
            // reference image below takes the same size, so the two can be compared pixel for
            // pixel.
            b->resize(b->sizeHint());
            // The plain button's caption and icon, drawn by the style on the face colour.
            QImage plain(b->size(), QImage::Format_ARGB32_Premultiplied);
            plain.fill(QColor::fromRgb(face));
            {
                QPainter p(&plain);
                QStyleOptionButton opt;
                // Fills in the widget's general state only. Caption, icon and icon size belong to
                // the button's own option and have to be copied one by one.
                opt.initFrom(b);
                opt.text = b->text();
                opt.icon = b->icon();
                opt.iconSize = b->iconSize();
                b->style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, b);
            }
            // Brought to the reference's format so that pixel() gives comparable values in both
            // images.
            const QImage themed = b->grab().toImage().convertToFormat(plain.format());
            // A pixel counts as shown when the themed button has it within a pixel of its
            // place (the icon's scaling may round a pixel either way).
            const auto near = [](QRgb a, QRgb b) {
                return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
                       std::abs(qBlue(a) - qBlue(b)) <= 24;
            };
            int drawn = 0, lost = 0;
            // Leaving out three pixels on each side keeps the themed border out of the comparison.
            // It also keeps the search in range: the lowest coordinate looked at is 3 - 1 = 2.
            for (int y = 3; y < plain.height() - 3; ++y)
                for (int x = 3; x < plain.width() - 3; ++x) {
                    const QRgb want = plain.pixel(x, y);
                    // A pixel close to the face colour belongs to the background and says nothing
                    // about the caption or the icon.
                    if (near(want, face))
                        continue;
                    ++drawn;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy)
                        for (int dx = -1; dx <= 1 && !found; ++dx)
                            found = near(themed.pixel(x + dx, y + dy), want);
                    lost += found ? 0 : 1;
                }
            // Guards the next check, which would pass without meaning if the reference had drawn
            // nothing.
            EXPECT_GT(drawn, 0);
            // Up to a twentieth may be missing, rounded down: of 399 drawn pixels, 19 may be lost.
            // A missing caption would cost far more than that.
            EXPECT_LE(lost, drawn / 20)
                << lost << " of the " << drawn
                << " pixels of the caption and icon are not where the plain "
                   "button draws them";
        }
    }
}

// The inner box has the outer box as its parent, not the form, and must still be themed. Its
// engines are counted apart, so neither its creation nor its end may change those of the outer
// box.
TEST_F(XpLook, NestedMessageBoxesKeepTheirOwnEngines)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    QMessageBox outer(win::widgetOf(f.hWnd()));
    outer.setStandardButtons(QMessageBox::Ok);
    dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &outer);
    const int outerEngines = DialogEngineCount(&outer);
    EXPECT_GE(outerEngines, 1);
    {
        auto* inner = new QMessageBox(&outer);
        inner->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, inner);
        EXPECT_GE(DialogEngineCount(inner), 2);
        EXPECT_EQ(DialogEngineCount(&outer), outerEngines);
        // Deleted while the outer box is alive, which also takes it off the outer box's list of
        // children, so it is not deleted a second time.
        delete inner;
    }
    // The outer box's buttons are still themed after the inner one went.
    QPushButton* ok = outer.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    const QImage img = ok->grab().toImage();
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(0, img.height() / 2)), 0x733C00u);
}

TEST_F(XpLook, ATabStripFollowsThePointerAndComesBackCleanWhenItLeaves)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    QTabBar* bar = f.TabStrip1->widget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The engine sits on the QTabBar inside the control, the window that gets the pointer events,
    // so looking it up by the strip's own handle would not serve here.
    const cVorEVAEngine* tabs = engineOn(xpc, win::handleOf(bar));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->kind(), Kind::TabStrip);
    // With no pointer over the bar the current item is the selected tab, here the first.
    EXPECT_EQ(tabs->currentItem(), 0);
    enter(bar);
    const QPoint overTwo = bar->tabRect(1).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(overTwo), bar->mapToGlobal(QPointF(overTwo)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_EQ(tabs->currentItem(), 1);
    // The item left behind is kept as the last one, so the engine knows both tabs whose look a
    // move changes.
    EXPECT_EQ(tabs->lastItem(), 0);
    leave(bar);
    // Leaving puts both back to the selected tab; the hover itself never selected "Two".
    EXPECT_EQ(tabs->currentItem(), 0);
    EXPECT_EQ(tabs->lastItem(), 0);
    // The selected tab is drawn hot and standing out; the other tab plain.
    const QImage img = bar->grab().toImage();
    const QRect one = bar->tabRect(0);
    const QRect two = bar->tabRect(1);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(one.center().x(), one.top())), 0x288BE6u);
    // Read two rows below the tab's top, because a tab that is not selected is drawn lower than
    // the one standing out.
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(two.center().x(), two.top() + 2)), 0xB4A791u);
    // The body under the tabs is white with the XP border.
    const QImage body = f.TabStrip1->widget()->grab().toImage();
    EXPECT_EQ(gdi::colorOfPixel(body.pixel(body.width() / 2, body.height() / 2)), 0xFFFFFFu);
    EXPECT_EQ(gdi::colorOfPixel(body.pixel(body.width() - 1, body.height() / 2)), 0xD0E0E3u);
}

// Two exceptions to the general rule: a kind that is switched on but gets no engine because the
// frame has no border, and a control that is hot over one part of itself only.
TEST_F(XpLook, ABorderlessFrameStaysPlainAndASliderLightsOnlyOverItsThumb)
{
    WindowsXPC xpc(f);
    f.Show();
    xpc.InitSubClassing();
    EXPECT_EQ(engineOn(xpc, f.Frame2->hWnd()), nullptr);
    const cVorEVAEngine* slider = engineOn(xpc, f.Slider1->hWnd());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->kind(), Kind::Slider);
    auto* s = qobject_cast<QSlider*>(f.Slider1->widget());
    ASSERT_NE(s, nullptr);
    QStyleOptionSlider opt;
    // Copies the general widget state only. Without the orientation, range and position set below,
    // the style would work out the thumb for a default slider and the rectangle would miss the
    // real one.
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    const QRect thumb =
        s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    auto moveTo = [s](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), s->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
    };
    enter(s);
    moveTo(QPoint(s->width() - 3, s->height() / 2));
    // The pointer is inside the control but off the thumb, so entering alone must not light it.
    EXPECT_EQ(slider->state(), StateNormal);
    moveTo(thumb.center());
    EXPECT_EQ(slider->state(), StateHot);
    EXPECT_TRUE(slider->over());
    moveTo(QPoint(s->width() - 3, s->height() / 2));
    EXPECT_EQ(slider->state(), StateNormal);
    leave(s);
    EXPECT_FALSE(slider->over());
}

TEST_F(XpLook, EachFormIsStoredWithItsOwnSwitches)
{
    // Kinds in the order: text, list, picture, frame, button, check, option, combo, drive, dir,
    // file, list view, image combo, slider, progress, status, tab strip ('x' = themed).
    const std::pair<StoredLook, const char*> looks[] = {
        {StoredLook::MainWindow, ".......x........."},
        {StoredLook::ProfileSetup, "xxx.xxxxxxxx....."},
        {StoredLook::ColorAdjust, "xx..xxxxxxx...x.."},
        {StoredLook::Dialog, "xx..xxxxxxx......"},
    };
    for (const auto& [look, expected] : looks) {
        SCOPED_TRACE(expected);
        // The look passed to the constructor sets the switches; no property bag is read. Unlike a
        // control made without one, each of these looks has Common_Dialog on.
        WindowsXPC xpc(f, look);
        QString got;
        // Must keep the order of the kinds given above, as each switch adds one character. For
        // ColorAdjust the lone x at place 15 is the progress bar, the fifteenth switch here.
        for (bool on : {xpc.TextControl, xpc.ListBoxControl, xpc.PictureControl, xpc.FrameControl,
                        xpc.ButtonControl, xpc.CheckControl, xpc.OptionControl, xpc.ComboBoxControl,
                        xpc.DriveListBoxControl, xpc.DirListBoxControl, xpc.FileListBoxControl,
                        xpc.ListViewControl, xpc.ImageComboControl, xpc.SliderControl,
                        xpc.ProgressBarControl, xpc.StatusBarControl, xpc.TabStripControl})
            got += on ? QLatin1Char('x') : QLatin1Char('.');
        EXPECT_EQ(got, QLatin1String(expected));
        EXPECT_EQ(xpc.ColorScheme, 2);
        EXPECT_TRUE(xpc.MsgBox_InputBox);
        EXPECT_TRUE(xpc.Common_Dialog);
        EXPECT_FALSE(xpc.EngineStarted);
    }
}

// A control given a stored look starts and stops by the form's own Load and Unload, with no call
// from the test. The chosen scheme is shared state, so the value found at the start is put back at
// the end.
TEST_F(XpLook, ADialogsLookFollowsItsLoadsAndUnloads)
{
    controls::ThemeState& theme = controls::themeState();
    const QString saved = theme.XpColorScheme;
    // Begins from an unloaded form, so that each Load below is a real one and raises its event.
    forms::Unload(f);
    {
        WindowsXPC xpc(f, StoredLook::Dialog);
        // No look chosen for the run: loading starts nothing.
        theme.XpColorScheme.clear();
        forms::Load(f);
        EXPECT_FALSE(xpc.EngineStarted);
        forms::Unload(f);

        // An unload the form refuses keeps the look; the next one ends it.
        bool refuse = true;
        // The handler captures a local by reference, so it has to be disconnected before the block
        // ends; the fixture unloads the form once more later.
        const auto refusal = f.Unload.connect([&refuse](bool& Cancel) { Cancel = refuse; });
        theme.XpColorScheme = QStringLiteral("2");
        forms::Load(f);
        ASSERT_TRUE(xpc.EngineStarted);
        EXPECT_EQ(xpc.ColorScheme, 4);
        EXPECT_EQ(enginesOf(xpc, Kind::Button), 1);
        // The Dialog look has frames switched off, so Frame1 stays plain although it has a border.
        EXPECT_EQ(enginesOf(xpc, Kind::Frame), 0);
        const int engines = xpc.engineCount();
        EXPECT_FALSE(forms::Unload(f));
        // The look may end only once the unload goes through; stopping at the request would leave
        // an open form without its engines.
        EXPECT_TRUE(xpc.EngineStarted);
        refuse = false;
        EXPECT_TRUE(forms::Unload(f));
        EXPECT_FALSE(xpc.EngineStarted);
        // Loaded again: one fresh set of engines.
        forms::Load(f);
        EXPECT_TRUE(xpc.EngineStarted);
        EXPECT_EQ(enginesOf(xpc, Kind::Button), 1);
        // An equal count shows that the second load neither added to the old engines nor lost any.
        EXPECT_EQ(xpc.engineCount(), engines);
        f.Unload.disconnect(refusal);
        forms::Unload(f);
    }
    // The control let go of the form's events as it went.
    forms::Load(f);
    theme.XpColorScheme = saved;
}

namespace {

// A form of its own for the list view, with two columns of different width, so that the engine
// counts on frmThemed are not affected.
class frmList : public forms::Form {
public:
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};

protected:
    void design() override
    {
        Move(0, 0, 400 * 15, 200 * 15);
        ListView1->Move(150, 150, 300 * 15, 150 * 15);
        ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("Name"), 100 * 15);
        ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("Address"), 150 * 15);
    }
};

} // namespace

TEST_F(XpLook, AListViewsHeaderFollowsThePointerAndIsPaintedInTheXpLook)
{
    frmList list;
    // Declared after the form, so it is destroyed first. This form is not the fixture's, and the
    // test has to unload it itself at the end.
    WindowsXPC xpc(list);
    list.Show();
    xpc.InitSubClassing();
    QHeaderView* header = list.ListView1->tree()->header();
    // A header takes its mouse events and paints on its viewport, so that is the window the engine
    // is attached to, not the header or the list.
    QWidget* items = header->viewport();
    const cVorEVAEngine* engine = engineOn(xpc, win::handleOf(items));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->kind(), Kind::ListView);
    // -1 means that no column is under the pointer; otherwise the value is the column's index from
    // 0.
    EXPECT_EQ(engine->hotHeader(), -1);

    const int second = header->sectionViewportPosition(1);
    auto moveTo = [items](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), items->mapToGlobal(QPointF(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(items, &e);
    };
    enter(items);
    // Ten pixels past the second column's left edge, well inside it and away from the divider.
    moveTo(QPoint(second + 10, 5));
    EXPECT_EQ(engine->hotHeader(), 1);
    EXPECT_EQ(engine->state(), StateHot);
    // The hot item: white, with the orange lines along its bottom; the other item is the
    // 3D face with the shaded bottom rows.
    QImage img = items->grab().toImage();
    const int B = items->height();
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(second + 20, 1)), 0xFFFFFFu);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(second + 20, B - 3)), 0x00A9F8u);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(second + 20, B - 1)), 0x1FB3F8u);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(20, 1)), win::GetSysColor(win::COLOR_BTNFACE));
    // Each column's divider: grey text colour, then white.
    const int firstRight = header->sectionSize(0);
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(firstRight - 3, 4)),
              win::GetSysColor(win::COLOR_GRAYTEXT));
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(firstRight - 2, 4)), 0xFFFFFFu);

    // Goes from one column to the other with no leave between them, so the engine must follow the
    // move itself.
    moveTo(QPoint(10, 5));
    EXPECT_EQ(engine->hotHeader(), 0);
    leave(items);
    EXPECT_EQ(engine->hotHeader(), -1);
    EXPECT_EQ(engine->state(), StateNormal);
    // Grabbed afresh, since the first image still shows the hot column; both columns must be back
    // to the plain face.
    img = items->grab().toImage();
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(20, 1)), win::GetSysColor(win::COLOR_BTNFACE));
    EXPECT_EQ(gdi::colorOfPixel(img.pixel(second + 20, 1)), win::GetSysColor(win::COLOR_BTNFACE));
    forms::Unload(list);
}

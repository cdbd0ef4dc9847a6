/*
 * Drives a main window through its picture-button panel, its square-button panel and the loading
 * of the busy animation, and compares positions, visibility, captions and colours with exact
 * values. The tests build their own window through Kids, or through Square, which adds a fixed
 * width and the square mode. Menu commands are raised on the menu objects, while the hover,
 * placement and animation functions are called directly, so no real pointer is involved. What
 * carries over from one call to the next sits in the window: check marks and string flags such as
 * fullscr, imoffsw and colorh, set with "x" and cleared to empty.
 */
#include <gtest/gtest.h>

#include "main/colours/colours_members.h"
#include "main/core/session.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/nav_picture.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// The common starting point: a started window with the menu bar hidden, the right-hand pictures on
// and the images switch off. The expected coordinates below hold only from this state.
struct Kids : Window {
    Kids()
    {
        start();
        w().mnutbars(1).setChecked(false); // the menu bar hidden
        // An "x" here means the right-hand pictures are off. They take room from the button row,
        // so a leftover flag would change the step between buttons.
        w().imoffsw.clear();
        // Every start turns the images switch on; the rows are checked without it first.
        tavrin::buttonModeState(w()).mnuisw->setChecked(false);
    }
    // Sizes are in twips. Position and height stay fixed, so the width alone decides the spacing
    // of a row.
    void width(double wd) { w().Move(600, 600, wd, 8000); }
    // Raises the menu item's Click instead of setting its check mark, so the handler behind it
    // runs.
    void imageMode() { w().mnubut->Click.raise(); }
    void squareMode() { w().mnusquare->Click.raise(); }
};

// With the right-hand pictures on, eleven buttons share the row: the last one, k = 10, starts at
// 340 + 9170 = 9510.
TEST(PicturePanel, A12000WideWindowStepsTheFirstRowBy917FromLeft340)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.width(12000);
    t.imageMode();
    ASSERT_FALSE(w.Picture5->Visible());
    // Control indexes in their order on screen, which is not numeric: imgdef(5) stands third, at
    // 340 + 2 * 917 = 2174.
    const int order[] = {0, 1, 5, 3, 2, 10, 6, 4, 9, 15, 7};
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(w.imgdef(order[k]).Left(), 340 + 917 * k) << order[k];
        EXPECT_EQ(w.imgdef(order[k]).Top(), 760) << order[k];
        EXPECT_EQ(w.imgdef(order[k]).Width(), 495) << order[k];
    }
    // The captions stand under their pictures, by their own offsets.
    EXPECT_EQ(w.Label3(0).Left(), 340 + 75);
    // Each caption has its own offset from its picture: the first starts 75 to the right of it,
    // the second 50 to the left, at 1207.
    EXPECT_EQ(w.Label3(1).Left(), 340 + 917 - 50);
    EXPECT_EQ(w.Label3(1).Caption(), QStringLiteral("Foward"));
    EXPECT_EQ(w.Label3(5).Caption(), QStringLiteral("FullScreen"));
    EXPECT_EQ(w.Label3(0).Top(), 1250);
    EXPECT_TRUE(w.Label3(0).Visible());
    EXPECT_EQ(w.Label5(4).Caption(), QStringLiteral("   Go"));
    // The address row: User, Menu, AutoRefresh, AutoBrowse by the address step.
    EXPECT_EQ(w.imgdef(11).Left(), 340);
    EXPECT_EQ(w.imgdef(11).Top(), 50);
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Address"));
}

TEST(PicturePanel, CaptionsOffRaiseTheRowsAndEmptyTheAddressLabel)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.width(10000);
    t.imageMode();
    // Both tops are read before the click, because the click moves the rows. The checks are
    // relative: 90 up for the buttons, 30 up for the address row.
    const double firstRow = w.imgdef(0).Top();
    const double addressRow = w.imgdef(11).Top();
    w.mnuitxt->Click.raise();
    EXPECT_TRUE(w.mnuitxt->Checked());
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(w.Label3(i).Visible()) << i;
    EXPECT_TRUE(w.Label1->Caption().isEmpty());
    EXPECT_EQ(w.imgdef(0).Top(), firstRow - 90);
    EXPECT_EQ(w.imgdef(11).Top(), addressRow - 30);
    // On again: the captions come back.
    w.mnuitxt->Click.raise();
    EXPECT_TRUE(w.Label3(0).Visible());
    EXPECT_EQ(w.imgdef(0).Top(), firstRow);
}

// With the switch off the address row is at 50 and the buttons at 760; turning it on exchanges the
// two tops.
TEST(PicturePanel, ImagesSwitchPutsTheAddressRowOnTop)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.width(10000);
    t.imageMode();
    ASSERT_LT(w.imgdef(11).Top(), w.imgdef(0).Top());
    tavrin::ButtonModeState& s = tavrin::buttonModeState(w);
    s.mnuisw->Click.raise();
    EXPECT_TRUE(s.mnuisw->Checked());
    EXPECT_EQ(w.imgdef(0).Top(), 50);
    EXPECT_EQ(w.imgdef(11).Top(), 760);
    EXPECT_EQ(w.Combo1->Top(), 900);
}

TEST(PicturePanel, InsetPicturesAreLargerWithABorder)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.width(10000);
    t.imageMode();
    w.mnubins->Click.raise();
    EXPECT_EQ(w.imgdef(0).Width(), 525);
    EXPECT_EQ(w.imgdef(0).BorderStyle(), 1);
    // The border also reaches the substitute pictures, even though the window is not in full
    // screen here.
    EXPECT_EQ(tavrin::immg1(w, 3)->BorderStyle(), 1);
    w.mnubins->Click.raise();
    EXPECT_EQ(w.imgdef(0).Width(), 495);
    EXPECT_EQ(w.imgdef(0).BorderStyle(), 0);
}

TEST(PicturePanel, FullScreenIsOneRowWithTheSmallSubstitutesAndNoCaptions)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.imageMode();
    w.fullscr = QStringLiteral("x");
    // The panel is already in image mode, so the test sets the rebuild flag along with fullscr
    // before it calls the mode function itself.
    w.session.newWindows.ImagePanelRebuild = QStringLiteral("x");
    tavrin::SetImageButtonMode(w);
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(w.Label3(i).Visible()) << i;
    // Substitute n takes the place of imgdef(10 + n): number 3, for example, is shown while
    // imgdef(13) is hidden.
    for (int sub = 1; sub <= 4; ++sub) {
        EXPECT_TRUE(tavrin::immg1(w, sub)->Visible()) << sub;
        EXPECT_FALSE(w.imgdef(10 + sub).Visible()) << sub;
    }
    EXPECT_EQ(w.imgdef(0).Left(), 275);
    EXPECT_EQ(w.imgdef(0).Top(), 10);
    EXPECT_EQ(w.imgdef(1).Top(), w.imgdef(0).Top());
}

TEST(PicturePanel, PicturesOnRightOffHidesThemAndGivesTheRowMoreRoom)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.width(12000);
    t.imageMode();
    w.colours().mnuimoff->Click.raise();
    EXPECT_EQ(w.imoffsw, QStringLiteral("x"));
    EXPECT_FALSE(w.Image2->Visible());
    EXPECT_FALSE(w.picClock->Visible());
    // (12000 - 340) / 11 = 1060.
    EXPECT_EQ(w.imgdef(1).Left() - w.imgdef(0).Left(), 1060);
    w.colours().mnuimoff->Click.raise();
    EXPECT_TRUE(w.imoffsw.isEmpty());
    EXPECT_TRUE(w.Image2->Visible());
}

TEST(BusyAnimation, OneAnimatedPictureGoesOnTheNavigationPagesAndTheKidsPictureCyclesSeven)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    tavrin::LoadPictureSlideshow(w, QStringLiteral("250;busy.gif;"));
    const QString path = t.data() + QStringLiteral("/busy.gif");
    EXPECT_EQ(w.gifname, path);
    EXPECT_EQ(w.AnimationFrameCount, 7);
    // For an animated picture the leading 250 reaches neither timer; they get 100 and 150. With
    // still frames, as in the next test, both take the number from the string.
    EXPECT_EQ(w.Timer1->Interval(), 100);
    EXPECT_EQ(w.Timer7->Interval(), 150);
    EXPECT_EQ(w.ipic2(3).Picture(), w.ipic3(1).Picture());
    const auto small = vb::readLines(t.data() + QStringLiteral("/Browsehtm1.htm"));
    // The optional must hold a value before it is dereferenced below. A file that is too short
    // still fails cleanly, since value(2) gives an empty string when there is no third line.
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->value(2), QStringLiteral("<img src='%1'   width=22 height=22  /></td>")
                                   .arg(tavrin::NavImageSource(t.data(), path)));
}

TEST(BusyAnimation, FramesLoadUpToTheFirstEmptyFieldAndAnEmptyStringKeepsThem)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    // Two solid colours let a single pixel tell which file a frame came from.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString a = t.data() + QStringLiteral("/a.png"), b = t.data() + QStringLiteral("/b.png");
    ASSERT_TRUE(red.save(a));
    ASSERT_TRUE(blue.save(b));
    // The fields are an interval and then file names. The empty field after the second name ends
    // the list, so the last %1 is not loaded and the count is 2, not 3.
    tavrin::LoadPictureSlideshow(w, QStringLiteral("120;%1;%2;;%1;").arg(a, b));
    EXPECT_EQ(w.AnimationFrameCount, 2);
    EXPECT_EQ(w.Timer1->Interval(), 120);
    EXPECT_EQ(w.Timer7->Interval(), 120);
    EXPECT_TRUE(w.gifname.isEmpty());
    EXPECT_EQ(w.ipic2(1).Picture().pixelColor(0, 0), QColor(Qt::blue));

    // An empty string is no request to clear: count, interval and pictures all stay as the
    // previous load left them.
    tavrin::LoadPictureSlideshow(w, QString());
    EXPECT_EQ(w.AnimationFrameCount, 2);
    EXPECT_EQ(w.Timer1->Interval(), 120);
    EXPECT_EQ(w.ipic2(1).Picture().pixelColor(0, 0), QColor(Qt::blue));

    // A picture that cannot be loaded ends the load there.
    tavrin::LoadPictureSlideshow(w, QStringLiteral("90;%1;/no/such.png;%2;").arg(a, b));
    // The second name fails, so only the first frame counts and the valid third name is not
    // reached.
    EXPECT_EQ(w.AnimationFrameCount, 1);
}

// ---- Square panel

struct Square : Kids {
    // The width is set before the mode, so the square panel is first built at 10000.
    Square()
    {
        width(10000);
        squareMode();
    }
    void hover(int n) { tavrin::SquareButtonMouseMove(w(), n); }
};

// One highlight exists at a time: hovering button 6 first gives button 2 its colour back. colorh
// is "x" while a highlight is on, and ClearButtonHighlights empties it.
TEST(SquarePanel, HoverWhitensOneButtonAndMovingOnRestoresTheFirst)
{
    Square t;
    tavrin::frmBrowse& w = t.w();
    const win::ColorValue saved2 = w.Command2->BackColor();
    EXPECT_EQ(saved2, 0xFF0000u);
    t.hover(2);
    EXPECT_EQ(w.Command2->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(w.colorh, QStringLiteral("x"));
    t.hover(6);
    EXPECT_EQ(w.Command2->BackColor(), saved2);
    EXPECT_EQ(w.Command6->BackColor(), 0xFFFFFFu);
    tavrin::ClearButtonHighlights(w);
    EXPECT_EQ(w.Command6->BackColor(), 0x8080FFu);
    EXPECT_TRUE(w.colorh.isEmpty());
}

TEST(SquarePanel, HoveringTheSecondPrintButtonWhitensBoth)
{
    Square t;
    tavrin::frmBrowse& w = t.w();
    t.hover(14);
    EXPECT_EQ(w.Command13->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(w.Command14->BackColor(), 0xFFFFFFu);
    // The first Print button shares the flag: nothing changes.
    t.hover(13);
    EXPECT_EQ(w.Command13->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(w.Command14->BackColor(), 0xFFFFFFu);
}

TEST(SquarePanel, EndingAHighlightUsesTheProfilesChoiceOfColours)
{
    const struct {
        const char* mode;
        win::ColorValue command3; // after the highlight ends
        win::ColorValue command14;
    } cases[] = {
        {"", 0x00FF00, 0x00FFFF},      // the design colours
        {"x", 0x123456, 0x654321},     // the profile's colours 9 and 10
        {"w", 0x8000000F, 0x8000000F}, // Windows colours for all twelve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new window for each case, so no highlight or colour from the previous mode remains.
        Square t;
        tavrin::frmBrowse& w = t.w();
        tavrin::ProfileState& p = w.session.profiles;
        p.ProfileButtonColorsMode = QString::fromLatin1(c.mode);
        // Profile colours are stored as decimal text, and their index is not the button's number:
        // entry 9 belongs to Command3, entry 10 to both Print buttons.
        p.ProfileButtonColor[9] = QString::number(0x123456);
        p.ProfileButtonColor[10] = QString::number(0x654321);
        t.hover(3);
        // Moving on to button 14 ends the highlight of button 3, so the table checks both ways of
        // restoring a colour: by the next hover and by the explicit clear.
        t.hover(14);
        EXPECT_EQ(w.Command3->BackColor(), c.command3);
        tavrin::ClearButtonHighlights(w);
        EXPECT_EQ(w.Command14->BackColor(), c.command14);
        EXPECT_EQ(w.Command13->BackColor(), c.command14);
    }
}

TEST(SquarePanel, AColourThatIsNotANumberLeavesOnlyThatButton)
{
    Square t;
    tavrin::frmBrowse& w = t.w();
    w.session.profiles.ProfileButtonColorsMode = QStringLiteral("x");
    w.session.profiles.ProfileButtonColor[1] = QStringLiteral("red");
    w.session.profiles.ProfileButtonColor[2] = QString::number(0x010203);
    t.hover(1);
    tavrin::ClearButtonHighlights(w);
    EXPECT_EQ(w.Command1->BackColor(), 0xFFFFFFu);
    // Command2 was not hovered, yet it takes its profile colour: the clear goes on to other
    // buttons after the unreadable entry, and still empties the flag.
    EXPECT_EQ(w.Command2->BackColor(), 0x010203u);
    EXPECT_TRUE(w.colorh.isEmpty());
}

TEST(SquarePanel, FullScreenShowsFiveButtonsAndTheSubstitutesOfTheOthers)
{
    // Starts from Kids rather than Square because fullscr has to be set before the square mode
    // command runs.
    Kids t;
    tavrin::frmBrowse& w = t.w();
    w.fullscr = QStringLiteral("x");
    // What the command itself leaves, before any layout pass.
    w.skipresize = QStringLiteral("b");
    t.squareMode();
    w.skipresize.clear();
    for (forms::CommandButton* b :
         {&*w.Command1, &*w.Command2, &*w.Command3, &*w.Command8, &*w.Command12})
        EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
    for (forms::CommandButton* b :
         {&*w.Command4, &*w.Command5, &*w.Command6, &*w.Command7, &*w.Command11, &*w.Command13})
        EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
    for (int sub = 7; sub <= 10; ++sub)
        EXPECT_TRUE(tavrin::immg1(w, sub)->Visible()) << sub;
}

TEST(SquarePanel, NarrowWindowsKeepTheTopsOfFavoritesAndSplitScreen)
{
    Square t;
    tavrin::frmBrowse& w = t.w();
    t.width(10000);
    // Marker values, set after the resize, so that only the direct call to PlaceSquareButtons
    // could overwrite them. At 10000 they survive while other buttons are placed; at 10441 they
    // become 620 and 1020.
    w.Command8->setTop(1234);
    w.Command11->setTop(2345);
    tavrin::PlaceSquareButtons(w);
    EXPECT_EQ(w.Command8->Top(), 1234);
    EXPECT_EQ(w.Command11->Top(), 2345);
    EXPECT_EQ(w.Command1->Top(), 120);
    EXPECT_EQ(w.Command5->Top(), 840);
    t.width(10441);
    tavrin::PlaceSquareButtons(w);
    EXPECT_EQ(w.Command8->Top(), 620);
    EXPECT_EQ(w.Command11->Top(), 1020);
}

TEST(SquarePanel, HoverStartsNoTimer)
{
    Square t;
    tavrin::frmBrowse& w = t.w();
    // Lists timers that can fire: enabled and with an interval other than zero. The index is added
    // to the name to tell members of a control array apart.
    auto runningTimers = [&] {
        QStringList on;
        for (forms::ControlBase* c : w.Controls())
            if (auto* tm = dynamic_cast<forms::Timer*>(c); tm && tm->Enabled() && tm->Interval())
                on << tm->Name() + QString::number(tm->Index());
        return on;
    };
    const QStringList before = runningTimers();
    t.hover(2);
    t.hover(14);
    tavrin::ClearButtonHighlights(w);
    EXPECT_EQ(runningTimers(), before);
}

TEST(SquarePanel, TheAddressLabelIsResetForTheMode)
{
    Kids t;
    tavrin::frmBrowse& w = t.w();
    t.imageMode();
    w.mnuitxt->setChecked(true);
    // Gives the toolbar button some text first, so that its emptying by the reset can be seen.
    w.Toolbar2->Buttons(35).setCaption(QStringLiteral("AB"));
    tavrin::ResetAddressLabel(w);
    EXPECT_TRUE(w.Label1->Caption().isEmpty());
    EXPECT_TRUE(w.Toolbar2->Buttons(35).Caption().isEmpty());
    w.mnuitxt->setChecked(false);
    // With captions on again, this check mark selects the short "   Addr" text, and the label
    // takes its colour from Label2.
    w.mnuabld->setChecked(true);
    tavrin::ResetAddressLabel(w);
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("   Addr"));
    EXPECT_TRUE(w.Label1->Visible());
    EXPECT_EQ(w.Label1->ForeColor(), w.Label2->ForeColor());
}

} // namespace

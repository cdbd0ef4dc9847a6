// The View options (tab styles, scroll bars, find, stop popups), the location line and the
// progress bars used as buttons.

#include "main/browsing/browsing_window_vars.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/shell/process.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_drag.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

namespace {

// Drives the browsing window's view commands by raising control events or calling its functions,
// then checks the results in control state, session fields, marker files and the fake engines'
// call logs. The window f, the fake web, the scripted dialogs and the engines come from the base
// fixture. A dialog's answer has to be queued before the action that asks for it, and pending() at
// 0 shows that the queued ones were used up. Many tests set the window's string flags by hand,
// mostly with "x" for on and an empty string for off, to stand for a mode.
class ViewOptions : public BrowsingWindow {
protected:
    // Handlers get the local k instead of the caller's value, and k is returned as they left it.
    // In shift, 2 is Ctrl.
    int press(int key, int shift = 0)
    {
        int k = key;
        f->KeyDown.raise(k, shift);
        return k;
    }
    // Takes the engine's number, not a tab position. A log entry "Find fox" loses its first five
    // characters and gives "fox". The log is not cleared here, so the list holds every search
    // since the engine's calls were last cleared.
    QStringList findCalls(int n)
    {
        QStringList out;
        for (const QString& c : engineOf(n)->calls())
            if (c.startsWith("Find "))
                out << c.mid(5);
        return out;
    }
    // position is the place on the tab strip, and tabmap turns it into the number of the browser
    // behind it. The first settle() lets the tab switch finish before the navigation starts.
    void open(int position, const QString& url)
    {
        clickTab(position);
        settle();
        f->TabBrowser(f->tabmap[std::size_t(position)])->Navigate2(url);
        settle();
    }
};

TEST_F(ViewOptions, CtrlFAsksForTheWordsAndFindsThemInTheCurrentTab)
{
    browser::FakePage p = page("http://text.test/", "Text");
    p.text = "The quick brown fox";
    web.addPage(p);
    open(2, "http://text.test/");
    // The answer is queued first because the key press itself brings up the question.
    dialogs.expectInputBox("Find what:", "fox");
    press('F', 2);
    EXPECT_EQ(findCalls(2), QStringList{"fox"});
    EXPECT_EQ(browsingVars(*f).findwords, "fox");
    // Cancelling finds nothing.
    dialogs.expectInputBoxCancel("Find what:");
    f->mnufind(0).Click.raise();
    // The log still holds the first search, so one entry means that cancelling added none; another
    // search would have given two.
    EXPECT_EQ(findCalls(2), QStringList{"fox"});
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ViewOptions, FindWithAnOfficeDocumentShownAsksNothingAndSendsNothing)
{
    web.addPage(page("http://docs.test/report.doc", "Report"));
    open(1, "http://docs.test/report.doc");
    f->mnufind(0).Click.raise(); // no dialog expected
    EXPECT_TRUE(findCalls(1).isEmpty());
    EXPECT_EQ(f->setfocsw, "x");
}

TEST_F(ViewOptions, FindInSplitScreenAsksWhichBrowser)
{
    browser::FakePage p = page("http://side.test/", "Side");
    p.text = "side words";
    web.addPage(p);
    f->WebBrowser2->Navigate2("http://side.test/");
    settle();
    // Together these two flags stand for the split screen, in which FindOnPage asks for the side
    // before it asks for the words.
    f->srchsw = "b";
    f->favsw = "x";
    dialogs.expectInputBox("Open in Browser on Left or Right??", "1");
    dialogs.expectInputBox("Find what:", "words");
    f->FindOnPage();
    // Answer "1" leads to WebBrowser2. It is reached through its own engine pointer, and the cast
    // gives access to the fake's call log.
    EXPECT_TRUE(static_cast<browser::FakeEngine*>(f->WebBrowser2->engine())
                    ->calls()
                    .contains("Find words"));
    // Any answer but 1 or 2 ends it.
    dialogs.expectInputBox("Open in Browser on Left or Right??", "left");
    // Only the question about the side is queued this time, so there is no scripted answer for a
    // further question about the words.
    f->FindOnPage();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ViewOptions, FindWithShiftOnTheButtonStartsTheScreenEnlarger)
{
    // The recorder has to exist before FindOnPage runs, or the program start would not be in its
    // list.
    shell::ProcessRecorder processes;
    f->shft = "x";
    f->FindOnPage();
    // This must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(processes.calls().size(), 1u);
    EXPECT_TRUE(processes.calls().front().program.endsWith("/Zentrope.exe"));
    EXPECT_TRUE(findCalls(1).isEmpty());
}

TEST_F(ViewOptions, IconsOnlyOnAndOffRestoresTheCaptionsAndKeepsTheSelectedPage)
{
    forms::TabStrip& strip = f->TabStrip1(1);
    // The array counts from 0 and the strip's pages from 1, so page t belongs to captions[t - 1].
    // The order here is therefore part of what the test checks.
    const char* captions[] = {"Favorites", "Browser", "Groups", "History",
                              "BIB's",     "Popup's", "Search", "Programs"};
    // The favorites area's pages as its own code makes them.
    if (strip.Tabs().Count() == 0)
        for (const char* c : captions)
            strip.Tabs().Add(0, QString(), c);
    ASSERT_EQ(strip.Tabs().Count(), 8);
    f->tabsw = "x";
    // A page other than the first is selected, so that a strip falling back to page 1 would show
    // up at the end.
    strip.Tabs(3).setSelected(true);
    f->mnubackr(2).Click.raise();
    EXPECT_TRUE(f->mnubackr(2).Checked());
    for (int t = 1; t <= 8; ++t)
        EXPECT_TRUE(strip.Tabs(t).Caption().isEmpty()) << t;
    // The file exists just while the option is on: the first click creates it and the second
    // removes it.
    EXPECT_TRUE(vb::FileExists(data + "/favtext.txt"));
    f->mnubackr(2).Click.raise();
    EXPECT_FALSE(f->mnubackr(2).Checked());
    for (int t = 1; t <= 8; ++t)
        EXPECT_EQ(strip.Tabs(t).Caption(), captions[t - 1]) << t;
    EXPECT_EQ(strip.SelectedItem()->Index(), 3);
    EXPECT_FALSE(vb::FileExists(data + "/favtext.txt"));
    EXPECT_EQ(f->tabsw, "x");
}

// The session field and the file have to change together: "x" with the file present, then empty
// with the file gone.
TEST_F(ViewOptions, PressedColourIsHoverColourIsKeptPerProfile)
{
    f->mnubackr(6).Click.raise();
    EXPECT_EQ(session->profiles.TabsPressedIsHover, "x");
    EXPECT_TRUE(vb::FileExists(data + "/Tabspressed.txt"));
    f->mnubackr(6).Click.raise();
    EXPECT_TRUE(session->profiles.TabsPressedIsHover.isEmpty());
    EXPECT_FALSE(vb::FileExists(data + "/Tabspressed.txt"));
}

TEST_F(ViewOptions, ATabWhoseScrollBarsAreOffKeepsThemOffOnTheNextPage)
{
    open(1, "http://a.test/");
    f->ToggleScrollBars(QString());
    EXPECT_EQ(f->tabscrollbars(1), "no");
    EXPECT_EQ(engineOf(1)->facts().bodyScroll, "no");
    f->WebBrowser1->Navigate2("http://b.test/");
    settle();
    // The toggle acted on a.test, and this is another page, so the tab's recorded "no" has to
    // reach each page it loads.
    EXPECT_EQ(engineOf(1)->facts().bodyScroll, "no");
}

TEST_F(ViewOptions, RemovingTheWallpaperWithoutAProfileAsksToCreateOne)
{
    // Set by hand so there is a wallpaper to remove. Answering No to the profile question still
    // turns it off for the session.
    session->layout.WallpaperOn = "x";
    dialogs.expectMsgBox("Cannot save color changes until user profile created.", dialogs::vbNo);
    f->mnubackr(0).Click.raise();
    EXPECT_TRUE(session->layout.WallpaperOn.isEmpty());
    EXPECT_EQ(f->imgwall, "!"); // kept for the next save
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---- the location line and the progress bars

TEST_F(ViewOptions, HoveringTheTabsLeavesTheLineAloneWhileTheTabLoadsButTheLineItselfUpdates)
{
    web.addPage(page("http://slow.test/", "Slow", 5000));
    open(1, "http://a.test/");
    f->WebBrowser1->Navigate2("http://slow.test/");
    // 100 ms into a load of 5000 ms leaves the tab busy, which the two hover checks depend on.
    settle(100);
    ASSERT_TRUE(f->tabbusy(1));
    // A marker text that no handler writes: if it is still there after the hover, the line was not
    // touched.
    f->Label2->setCaption("before");
    f->TabStrip1(0).MouseMove.raise(0, 0, 10.0, 10.0);
    EXPECT_EQ(f->Label2->Caption(), "before");
    f->Label2->MouseMove.raise(0, 0, 10.0, 10.0);
    EXPECT_TRUE(f->Label2->Caption().startsWith("Location: "));
    EXPECT_EQ(f->Label2->ToolTipText(), f->Label2->Caption());
}

TEST_F(ViewOptions, HoveringTheTabsPutsAwayTheAreaShownByHovering)
{
    f->favsw1 = "x";
    f->TreeView1(0).setVisible(true);
    f->TabStrip1(1).setVisible(true);
    f->TabStrip1(0).MouseMove.raise(0, 0, 10.0, 10.0);
    EXPECT_TRUE(f->favsw1.isEmpty());
    EXPECT_FALSE(f->TreeView1(0).Visible());
    EXPECT_FALSE(f->TabStrip1(1).Visible());
    // The second browser is parked to the right of the screen instead of being checked for
    // visibility: on a screen 12000 wide its Left must be at least 17000.
    EXPECT_GE(f->WebBrowser2->Left(), forms::Screen().Width() + 5000);
}

TEST_F(ViewOptions, HoveringTheTabsEndsButtonHighlightsAndTheLineEndsOnlyTheColours)
{
    const struct {
        const char* over;
        const char* highsw;
        bool pictureBack; // the enlarged Kids picture returns to its size
    } cases[] = {
        {"tabs", "", true},
        {"tabs", "x", false}, // a profile load holds the window as it is
        {"line", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.over) + "/" + c.highsw);
        // Read before the hover, because the highlight turns the button white and the original
        // colour could no longer be compared.
        const win::ColorValue saved = f->Command2->BackColor();
        tavrin::SquareButtonMouseMove(*f, 2);
        // These two make sure a highlight is really on; without one, the checks that it ended
        // would prove nothing.
        ASSERT_EQ(f->colorh, "x");
        ASSERT_EQ(f->Command2->BackColor(), 0xFFFFFFu);
        // The enlarged picture reaches 20 units further out on each side. Going back gives Left
        // 980 + 20 = 1000 and Width 535 - 40 = 495. The "3" in imgsw names the enlarged imgdef.
        f->imgdef(3).Move(980, 580, 535, 535);
        f->imgsw = "3";
        f->highsw = QString::fromLatin1(c.highsw);
        if (QString::fromLatin1(c.over) == "tabs")
            f->TabStrip1(0).MouseMove.raise(0, 0, 10.0, 10.0);
        else
            f->Label2->MouseMove.raise(0, 0, 10.0, 10.0);
        // The colours go back in all three cases; only the picture depends on where the pointer is
        // and on highsw.
        EXPECT_TRUE(f->colorh.isEmpty());
        EXPECT_EQ(f->Command2->BackColor(), saved);
        EXPECT_EQ(f->imgsw.isEmpty(), c.pictureBack);
        EXPECT_EQ(f->imgdef(3).Left(), c.pictureBack ? 1000 : 980);
        EXPECT_EQ(f->imgdef(3).Width(), c.pictureBack ? 495 : 535);
        // The next pass calls SquareButtonMouseMove before it sets highsw, so an "x" left over
        // from the second case would still be on during that call.
        f->highsw.clear();
    }
}

TEST_F(ViewOptions, TheLocationLineMovesAWindowWithoutTitleBarOnly)
{
    // The counting is switched by a free function, not by the fixture, so the test turns it off
    // again itself.
    win::countDragsForTests(true);
    f->setWindowState(forms::vbNormal);
    const struct {
        const char* toffsw;
        int button;
        int drags;
    } cases[] = {{"", forms::vbLeftButton, 0},
                 {"x", forms::vbRightButton, 0},
                 {"x", forms::vbLeftButton, 1}};
    for (const auto& c : cases) {
        f->toffsw = QString::fromLatin1(c.toffsw);
        // The counter keeps running from case to case, so only the difference tells what this one
        // move did.
        const int before = win::dragsStartedForTests();
        f->Label2->MouseMove.raise(c.button, 0, 10.0, 10.0);
        EXPECT_EQ(win::dragsStartedForTests() - before, c.drags) << c.toffsw << c.button;
    }
    // Over a Go bar the pointer belongs to the bar.
    tavrin::toolbarState(*f).movesw = "8";
    // toffsw is still "x" from the last case and the left button is down, which started a drag
    // above. Only movesw can hold it back now.
    const int before = win::dragsStartedForTests();
    f->Label2->MouseMove.raise(forms::vbLeftButton, 0, 10.0, 10.0);
    EXPECT_EQ(win::dragsStartedForTests(), before);
    tavrin::toolbarState(*f).movesw.clear();
    f->toffsw.clear();
    win::countDragsForTests(false);
}

TEST_F(ViewOptions, HoveringTheTabsBringsBackTheAlternatePointerUnlessBusy)
{
    // 99 is the alternate pointer. A form pointer of 11 means busy, and then the screen and Label6
    // stay at 0 even with the option on.
    const struct {
        bool alternate;
        int formPointer;
        int expected;
    } cases[] = {{true, 0, 99}, {true, 11, 0}, {false, 0, 0}};
    for (const auto& c : cases) {
        f->mnufarw->setChecked(c.alternate);
        f->setMousePointer(c.formPointer);
        // Both are reset for each case, since the first one leaves 99 behind and the second
        // expects 0.
        forms::Screen().setMousePointer(0);
        f->Label6->setMousePointer(0);
        f->TabStrip1(0).MouseMove.raise(0, 0, 10.0, 10.0);
        EXPECT_EQ(forms::Screen().MousePointer(), c.expected) << c.alternate << c.formPointer;
        EXPECT_EQ(f->Label6->MousePointer(), c.expected) << c.alternate << c.formPointer;
    }
    // The location line itself leaves the pointer alone.
    f->mnufarw->setChecked(true);
    // These are the settings of the first case, which gave 99 over the tabs, so the 0 below comes
    // from hovering the line instead.
    f->setMousePointer(0);
    forms::Screen().setMousePointer(0);
    f->Label2->MouseMove.raise(0, 0, 10.0, 10.0);
    EXPECT_EQ(forms::Screen().MousePointer(), 0);
    f->mnufarw->setChecked(false);
}

TEST_F(ViewOptions, TheProgressBarsGoToTheNextTabAndShiftMovesTheClockInToolbarMode)
{
    const int n = f->numtabs;
    // Starting on the last tab makes the first click on a bar wrap around to tab 1.
    clickTab(n);
    settle();
    f->ProgressBar1(0).Click.raise();
    EXPECT_EQ(selected(), 1); // after the last comes the first
    f->ProgressBar1(1).Click.raise();
    EXPECT_EQ(selected(), 2);
    // Shift outside Toolbar mode: a plain click.
    f->butsw = "s";
    // Click carries no button or shift state, so the Shift has to arrive with the MouseUp raised
    // before it.
    f->ProgressBar1(2).MouseUp.raise(1, 1, 0.0, 0.0);
    f->ProgressBar1(2).Click.raise();
    EXPECT_EQ(selected(), 3);
    // In Toolbar mode the clock goes top right, bottom right, off.
    f->butsw = "t";
    tavrin::BuildToolbarBands(*f); // the first build, with its factory options, comes first
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        f->ProgressBar1(2).MouseUp.raise(1, 1, 0.0, 0.0);
        f->ProgressBar1(2).Click.raise();
        // Joins the on flag and the corner: "x/a" is on at the top right, "x/b" on at the bottom
        // right, and a lone "/" means both are empty.
        seen << session->layout.ClockOnTabBar + "/" + session->layout.ClockCorner;
    }
    EXPECT_EQ(seen, (QStringList{"x/a", "x/b", "/"}));
    // Still the tab reached before Toolbar mode, so the three Shift clicks moved the clock and did
    // not step the tabs.
    EXPECT_EQ(selected(), 3);
}

TEST_F(ViewOptions, StylingTheTabsDoesNothingInAPopupAndEndsFlatWithTheTabButtons)
{
    forms::TabStrip& strip = f->TabStrip1(0);
    f->mnubackr(4).setChecked(false);
    for (int i = 0; i < 3; ++i) {
        f->Label2->Click.raise();
        EXPECT_EQ(strip.Style(), 2) << i;
    }
    f->offsw = "x";
    // Style 0 differs from the 2 that each click above ended on, so a click that still worked in a
    // popup would be noticed.
    strip.setStyle(0);
    f->Label2->Click.raise();
    EXPECT_EQ(strip.Style(), 0);
}

// The pictures that double as shortcuts: the busy pictures and the menu-bar indicator step the
// web tabs' place with a click sound, the location line's picture steps the tab style.
TEST_F(ViewOptions, ThePicturesStepTheWebTabsPlaceAndTheLocationPictureTheirStyle)
{
    f->browsingState().ClickSoundPath = env.path("click.wav");
    forms::Control* pictures[] = {&*f->Image1, &*f->Image2, &*f->Image3, &f->Picture1(0),
                                  &f->Picture1(1)};
    for (forms::Control* picture : pictures) {
        // Every picture starts with the tabs off, so each makes the same step: on, at placement 0,
        // with one more sound played.
        f->mnutabs->setChecked(false);
        const std::size_t sounds0 = sounds.plays().size();
        picture->Click.raise();
        EXPECT_TRUE(f->mnutabs->Checked()) << picture->Name().toStdString();
        EXPECT_EQ(f->TabStrip1(0).Placement(), 0);
        EXPECT_EQ(sounds.plays().size(), sounds0 + 1);
    }
    f->mnubackr(4).setChecked(true); // the classic strip: the style steps 0, 1, 2
    f->TabStrip1(0).setStyle(0);
    f->Image19->Click.raise();
    EXPECT_EQ(f->TabStrip1(0).Style(), 1);
}

TEST_F(ViewOptions, APlacementStepWhileSettingsAreReappliedTurnsTheTabsOnWithoutMovingThem)
{
    forms::TabStrip& strip = f->TabStrip1(0);
    f->mnutabs->setChecked(false);
    strip.setPlacement(1);
    // This value of byp stands for settings being reapplied. The step may then turn the tabs on,
    // but placement 1 has to stay.
    f->byp = "x13";
    f->CycleWebTabsPlacement();
    EXPECT_TRUE(f->mnutabs->Checked());
    EXPECT_EQ(strip.Placement(), 1);
    f->CycleWebTabsPlacement(); // bottom does not turn off meanwhile
    EXPECT_TRUE(f->mnutabs->Checked());
    f->byp.clear();
}

// "Stop New or Popup Windows Always" presses its buttons (with "Stay Pressed" on) and their XP
// twin, and releases all of them when it goes off.
TEST_F(ViewOptions, StopPopupsAlwaysPressesItsButtonsAndTheirXPTwin)
{
    tavrin::ToggleXPStyle1(*f);
    ASSERT_EQ(f->xpsw, "x");
    f->mnubprs->setChecked(true);
    // Starting from off makes the first toggle the "on" pass and the second the "off" pass;
    // starting from on would swap them.
    f->mnus1->setChecked(false);
    // The button is looked up first because the loop uses ucButton1(22) directly.
    ASSERT_NE(f->ucButton1.find(22), nullptr);
    for (bool on : {true, false}) {
        f->ToggleStopPopups();
        EXPECT_EQ(f->session.core.StopPopupsAlways, on ? "x" : "");
        EXPECT_EQ(f->Toolbar1->Buttons(QStringLiteral("spop")).Value(),
                  on ? forms::tbrPressed : forms::tbrUnpressed);
        EXPECT_EQ(f->ucButton1(22).Checked(), on) << on;
    }
}

// Leaving the old web-tabs style brings back the tab bar with its buttons in the bars' colours.
TEST_F(ViewOptions, LeavingTheOldWebTabsStyleColoursTheTabBarsButtons)
{
    f->mnubackr(4).setChecked(true);
    ASSERT_NE(f->ucButton1.find(84), nullptr);
    // Cleared beforehand, so the "x" at the end can only have been set by SetTabStyleOptions.
    f->ucButton1(84).gradsw.clear();
    f->SetTabStyleOptions(4);
    EXPECT_FALSE(f->mnubackr(4).Checked());
    EXPECT_TRUE(f->McToolBar1(0).Visible());
    EXPECT_EQ(f->ucButton1(84).gradsw, "x");
}

// With "Toolbar Buttons Stay Pressed" on, the web-tabs buttons show the tabs' state, and in the
// XP look so do their twins on the XP strip.
TEST_F(ViewOptions, ThePlacementStepPressesTheWebTabsButtonsAndTheirXPTwins)
{
    tavrin::ToggleXPStyle1(*f);
    ASSERT_EQ(f->xpsw, "x");
    f->mnubprs->setChecked(true);
    f->mnutabs->setChecked(false);
    for (bool on : {true, false}) {
        // One step is not always enough, as the tabs pass through their placements before they go
        // off, so the loop steps until the wanted state is reached. It needs byp empty: with "x13"
        // a step from the bottom placement leaves the tabs on.
        do
            f->CycleWebTabsPlacement();
        while (f->mnutabs->Checked() != on);
        EXPECT_EQ(f->Toolbar2->Buttons(QStringLiteral("webtb")).Value(),
                  on ? forms::tbrPressed : forms::tbrUnpressed)
            << on;
        // The web-tabs command has two twins on the XP strip, and both have to follow the toolbar
        // button.
        for (int twin : {1, 44}) {
            ASSERT_NE(f->ucButton1.find(twin), nullptr) << twin;
            EXPECT_EQ(f->ucButton1(twin).Checked(), on) << twin << " " << on;
        }
    }
}

} // namespace

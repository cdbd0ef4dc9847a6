// Tab captions and widths, the tab-bar buttons, and the faults of adding, removing and rebuilding
// tabs.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/colours/colours_members.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/screen.h"
#include "platform/gdi/picture.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

namespace {

std::vector<int> mapOf(tavrin::frmBrowse& f)
{
    std::vector<int> m;
    for (int p = 1; p <= f.numtabs; ++p)
        m.push_back(f.tabmap[std::size_t(p)]);
    return m;
}

} // namespace

using TabBar = BrowsingWindow;

TEST_F(TabBar, CaptionsAreCutToTheTabWithTwoDots)
{
    forms::TabStrip& strip = f->TabStrip1(0);
    f->McToolBar1(0).setVisible(false);
    strip.setStyle(forms::tabTabs);
    forms::PictureBox& measure = f->Picture1(0);
    measure.setFont(strip.Font());
    auto width = [&](const QString& s) { return measure.TextWidth(s); };
    const QString W200(200, QLatin1Char('W'));

    struct Case {
        const char* what;
        QString title;
        double limit; // the strip's TabFixedWidth less 425
        QString caption;
    };
    const Case cases[] = {
        {"narrow title whole", "Short", width("Short") + 100, "Short"},
        {"cut where the prefix reaches the limit", "WWWWWWWW", width("WWWWW") - 1, "WWW.."},
        {"first 100 fit: 98 and dots", W200, width(W200.left(100)) + 1, W200.left(98) + ".."},
        {"two characters reach it", "WWWWW", width("WW"), "W."},
        {"one character reaches it", "WWWWW", width("W"), "W"},
    };
    for (const Case& c : cases) {
        strip.setTabFixedWidth(c.limit + 425);
        strip.Tabs(3).setTag(c.title);
        f->FitWebTabCaption(3);
        EXPECT_EQ(caption(3), c.caption) << c.what;
        EXPECT_EQ(f->WebTabBar().GetButtonValue(3, 1).toString(), c.caption) << c.what;
    }
}

// The fitting sets the bar's caption a character at a time, with the bar's drawing held: the bar
// shows the fitted caption once it is done, and draws on at once after it.
TEST_F(TabBar, AFittedCaptionIsDrawnAndTheBarDrawsOnAfterIt)
{
    controls::McToolBar& bar = f->WebTabBar();
    ASSERT_TRUE(f->WebTabBarVisible());
    const controls::ToolbarBox* box = bar.picMain();
    ASSERT_TRUE(box);
    ASSERT_GT(box->width(), 0);
    const QImage before = box->image;
    f->TabStrip1(0).Tabs(2).setTag(QString(200, QLatin1Char('W')));
    f->FitWebTabCaption(2);
    const QString fitted = bar.GetButtonValue(2, 1).toString();
    EXPECT_TRUE(fitted.endsWith("..")) << fitted.toStdString();
    EXPECT_LT(fitted.size(), 200);
    EXPECT_NE(box->image, before) << "the fitted caption is drawn";
    const QImage fittedDrawn = box->image;
    bar.SetButtonValue(2, 1, QStringLiteral("Short"));
    EXPECT_NE(box->image, fittedDrawn) << "the bar is not left held";
}

TEST_F(TabBar, TabWidthsForEachStyleAndCount)
{
    forms::TabStrip& strip = f->TabStrip1(0);
    strip.setPlacement(forms::tabPlacementTop);
    const double width = 15000;
    const double d = std::nearbyint(5 * f->XPButtonWidth(84));
    struct Case {
        int style;
        int tabs;
        double length;
    };
    const double r = width - d;
    const Case cases[] = {
        {forms::tabTabs, 1, 3600},
        {forms::tabTabs, 5, r / 5},
        {forms::tabTabs, 6, r / 6},
        {forms::tabTabs, 20, width / 20 - 64},
        {forms::tabButtons, 1, 3600},
        {forms::tabButtons, 5, r / 5 - 40},
        {forms::tabButtons, 6, r / 6 - 40},
        {forms::tabButtons, 20, width / 20 - 114},
        {forms::tabFlatButtons, 1, 3600},
        {forms::tabFlatButtons, 5, r / 5 - 140},
        {forms::tabFlatButtons, 6, r / 6 - 140},
        {forms::tabFlatButtons, 20, width / 20 - 215},
    };
    for (const Case& c : cases) {
        strip.setStyle(c.style);
        f->numtabs = c.tabs;
        f->SizeWebTabs(width);
        EXPECT_EQ(strip.TabFixedWidth(), std::nearbyint(c.length))
            << "style " << c.style << ", " << c.tabs << " tabs";
        EXPECT_EQ(strip.TabWidthStyle(), forms::tabFixed);
    }

    // Side placement: 2500 each while they fit into the strip's height.
    strip.setPlacement(forms::tabPlacementRight);
    strip.setStyle(forms::tabTabs);
    strip.setHeight(9000);
    f->numtabs = 3;
    f->SizeWebTabs(width);
    EXPECT_EQ(strip.TabFixedWidth(), 2500);
    f->numtabs = 5;
    f->SizeWebTabs(width);
    EXPECT_EQ(strip.TabFixedWidth(), std::nearbyint((9000 - d) / 5));
}

TEST_F(TabBar, InsertsThenARebuildKeepTheCountAndKeyTabsByPosition)
{
    f->mnus2(7).setChecked(true);
    f->AddRemoveWebTab(0); // after tab 1: browser 7 at position 2
    clickTab(3);
    f->AddRemoveWebTab(0); // after tab 3: browser 8 at position 4
    ASSERT_EQ(tabCount(), 8);
    ASSERT_EQ(key(2), "web7");
    f->RebuildWebTabs();
    EXPECT_EQ(tabCount(), 8);
    EXPECT_EQ(f->WebTabBar().Button_Count(), 8);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(key(p), "web" + QString::number(p)) << p;
    EXPECT_EQ(mapOf(*f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(caption(8), "Web8");
}

// Every button of the tab bar draws its picture left of its caption (alignment 2): the ones
// the window starts with, the ones a rebuild makes and the ones an add makes.
TEST_F(TabBar, EveryButtonShowsItsPictureLeftOfItsCaption)
{
    const auto alignments = [&] {
        std::vector<int> a;
        controls::McToolBar& bar = f->WebTabBar();
        for (int p = 1; p <= bar.Button_Count(); ++p)
            a.push_back(bar.GetButtonValue(p, 4).toInt());
        return a;
    };
    ASSERT_GT(f->numtabs, 1);
    EXPECT_EQ(alignments(), std::vector<int>(std::size_t(f->numtabs), 2)) << "at the start";
    f->numtabs = 9;
    f->RebuildWebTabs();
    EXPECT_EQ(alignments(), std::vector<int>(9, 2)) << "rebuilt";
    f->AddRemoveWebTab(0);
    EXPECT_EQ(alignments(), std::vector<int>(10, 2)) << "added";
}

TEST_F(TabBar, WithTwentyTabsAnAddChangesNothingAndSaysSo)
{
    f->numtabs = 20;
    f->RebuildWebTabs();
    f->verthorz = "v"; // tiled: the add takes the redraw lock
    f->numtabs1 = 5;
    dialogs.expectMsgBox("Twenty Web Tabs", dialogs::vbOK);
    f->AddRemoveWebTab(1);
    EXPECT_EQ(f->numtabs, 20);
    EXPECT_EQ(tabCount(), 20);
    EXPECT_EQ(f->numtabs1, 0); // no existing tab is handed on
    EXPECT_TRUE(f->locksw.isEmpty());
    EXPECT_TRUE(f->vertbyp.isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
    f->verthorz.clear();
}

TEST_F(TabBar, ARemovedPopupTabsBrowserIsMadeAgainOffScreen)
{
    clickTab(3);
    f->poptab(3) = "x";
    browser::Engine* before = f->WebBrowser9(3).engine();
    f->shft = "x";
    f->AddRemoveWebTab(0);
    f->shft.clear();
    EXPECT_NE(f->WebBrowser9(3).engine(), before);
    EXPECT_EQ(f->WebBrowser9(3).Left(), forms::Screen().Width() + 5000);
    EXPECT_EQ(f->WebBrowser9(3).Width(), f->WebBrowser1->Width());
    EXPECT_TRUE(f->poptab(3).isEmpty());
    EXPECT_EQ(f->websw, 2);
}

TEST_F(TabBar, TheTabBarButtonsAreSetUpPlacedAndWork)
{
    f->SetupTabBarButtons();
    forms::TabStrip& strip = f->TabStrip1(0);
    strip.setPlacement(forms::tabPlacementTop);
    strip.setVisible(true);
    f->ArrangeTabBarButtons();
    const int indices[] = {88, 89, 84, 86};
    const char* tips[] = {"Create a New Web Tab", "Remove Selected Web Tab",
                          "Turn On/Off Tile Web Browsers Vertically",
                          "Turn On/Off Tile Web Browsers Horizontally"};
    for (int k = 0; k < 4; ++k) {
        controls::ucButton& b = f->ucButton1(indices[k]);
        EXPECT_TRUE(b.Visible()) << indices[k];
        EXPECT_EQ(b.ToolTipText(), tips[k]);
        EXPECT_FALSE(b.ButtonPicture().isNothing()) << indices[k];
        EXPECT_EQ(b.Top(), strip.Top());
    }
    const double w86 = f->XPButtonWidth(86);
    EXPECT_EQ(f->ucButton1(86).Left(), strip.Left() + strip.Width() - w86);
    EXPECT_EQ(f->ucButton1(88).Left(), strip.Left() + strip.Width() - 4 * w86);
    // The navigation buttons only with the profile's choice.
    EXPECT_FALSE(f->ucButton1(108).Visible());

    f->ucButton1(88).Click.raise();
    EXPECT_EQ(f->numtabs, 7);
    f->ucButton1(89).Click.raise();
    EXPECT_EQ(f->numtabs, 6);
    f->ucButton1(84).Click.raise();
    EXPECT_EQ(f->verthorz, "v");
    EXPECT_TRUE(f->ucButton1(84).Checked());
    EXPECT_FALSE(f->ucButton1(86).Checked());
    f->ucButton1(84).Click.raise();
    EXPECT_TRUE(f->verthorz.isEmpty());
    EXPECT_FALSE(f->ucButton1(84).Checked());

    // With the navigation buttons on, they show between the tabs and the new-tab button.
    f->browsingState().TabNavButtons = "x";
    f->SetupTabBarButtons();
    f->ArrangeTabBarButtons();
    EXPECT_TRUE(f->ucButton1(108).Visible());
    EXPECT_EQ(f->ucButton1(108).ToolTipText(), "Back");
    EXPECT_EQ(f->ucButton1(108).Left(), strip.Left() + strip.Width() - 9 * w86);

    // A hidden strip hides them all.
    strip.setVisible(false);
    f->ArrangeTabBarButtons();
    for (int i : {84, 86, 88, 89, 108, 109, 110, 111, 112})
        EXPECT_FALSE(f->ucButton1(i).Visible()) << i;
}

TEST_F(TabBar, TheSetUpPutsTheStripsColoursBackOnTheTabBarButtons)
{
    f->colours().mcstrip = QStringLiteral("255");
    for (int i : {84, 86, 88, 89})
        f->ucButton1(i).buttoncolor = QVariant(qulonglong(0x8000000Fu));
    f->SetupTabBarButtons();
    for (int i : {84, 86, 88, 89})
        EXPECT_EQ(f->ucButton1(i).buttoncolor.toLongLong(), 255) << i;
    EXPECT_EQ(f->McToolBar1(0).Backcolor(), 255u);
}

// In full screen in the toolbar mode with the strip on top, the buttons raised over the strip
// leave the clock picture and the progress bar in front of them.
TEST_F(TabBar, InFullScreenToolbarModeTheClockAndProgressStayInFrontOfTheButtons)
{
    f->Show();
    f->SetupTabBarButtons();
    forms::TabStrip& strip = f->TabStrip1(0);
    strip.setPlacement(forms::tabPlacementTop);
    strip.setVisible(true);
    f->butsw = "t";
    f->fullscr = "x";
    f->ArrangeTabBarButtons();
    QWidget* button = f->ucButton1(86).widget();
    ASSERT_NE(button, nullptr);
    for (forms::Control* c : {static_cast<forms::Control*>(&f->Picture1(0)),
                              static_cast<forms::Control*>(&f->ProgressBar1(2))}) {
        QWidget* w = c->widget();
        ASSERT_NE(w, nullptr);
        if (w->parentWidget() != button->parentWidget())
            continue; // stacked in another container: nothing to compare
        const QObjectList order = w->parentWidget()->children();
        EXPECT_GT(order.indexOf(w), order.indexOf(button)) << c->Name().toStdString();
    }
    f->fullscr.clear();
    f->butsw.clear();
}

// A switch marks the current tab's button with "a6" and every other tab's with "a24": each the
// image list's picture, whichever tab was current before.
TEST_F(TabBar, ASwitchShowsTheImageListsPicturesOnTheButtons)
{
    ASSERT_GE(f->numtabs, 3);
    auto premultiplied = [](const QImage& i) {
        return i.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage current =
        premultiplied(f->mainWindow().ImageList1->imageFor(QStringLiteral("a6")));
    const QImage other = premultiplied(f->mainWindow().ImageList1->imageFor(QStringLiteral("a24")));
    ASSERT_NE(current, other);
    for (const int p : {2, 3, 1, 3}) {
        clickTab(p);
        ASSERT_EQ(selected(), p);
        for (int q = 1; q <= f->numtabs; ++q) {
            const QImage shown =
                premultiplied(f->WebTabBar().GetButtonValue(q, 3).value<gdi::Picture>().image());
            EXPECT_EQ(shown, q == p ? current : other) << "tab " << q << " after a switch to " << p;
        }
    }
}

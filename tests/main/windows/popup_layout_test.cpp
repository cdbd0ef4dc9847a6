// The popup window's own layout: its height from the browser, the bars and the frame, the clamps
// to the screen, the one-time set-up (controls, fonts, pictures, the XP look) and keeping the
// window on the screen.

#include "main/colours/colours_members.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/layout/popup_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/forms/screen.h"
#include "tests/main/windows/windows_fixture.h"
#include "tests/support/tavrin_looks.h"

namespace {

using windows_test::WindowsHarness;

TEST(PopupHeight, OneRowPerCombinationOfLocationBarAndToolbar)
{
    // browser 3000, location bar 310, toolbar 400
    const struct {
        bool locationBar, toolbarHidden, sizingFrame, titleOff;
        double height;
    } rows[] = {
        {true, false, false, false, 3000 + 310 + 400 + 350},
        {false, false, false, false, 3000 + 400 + 425},
        {true, true, false, false, 3000 + 310 + 375},
        {false, true, false, false, 3000 + 450},
        {true, false, true, false, 3000 + 310 + 400 + 350 + 25},
        {false, true, true, true, 3000 + 450 + 25 - 310},
    };
    for (const auto& r : rows)
        EXPECT_EQ(tavrin::PopupFormHeight(3000, 310, 400, r.locationBar, r.toolbarHidden,
                                          r.sizingFrame, r.titleOff),
                  r.height)
            << r.locationBar << r.toolbarHidden << r.sizingFrame << r.titleOff;
}

struct PopupLayout : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* w = nullptr;

    void SetUp() override
    {
        h.main().mnus2(5).setChecked(true);
        h.openFrom(h.main());
        ASSERT_EQ(h.windows().size(), 2u);
        w = &h.last();
        ASSERT_EQ(w->offsw, "x");
        ASSERT_EQ(w->window2, "x");
    }
    void layout() { tavrin::LayoutMainWindow(*w); }
    // The page's own size requests are the fitter's (tested with it); here the layout alone.
    void pageSizesItsWindow()
    {
        w->resizesw = "x";
        w->handsized = "x";
    }
};

TEST_F(PopupLayout, APageThatSizesItselfIsClampedToTheScreen)
{
    const forms::ScreenObject& screen = forms::Screen();
    pageSizesItsWindow();
    w->WebBrowser1->setWidth(screen.Width() + 2000);
    w->WebBrowser1->setHeight(screen.Height() + 2000);
    layout();
    // The browser is clamped to the screen less 600 twips and the window built round it: its
    // inside is the browser, 190 twips of margins and the sizing frame's 25.
    EXPECT_EQ(w->WebBrowser1->Width(), screen.Width() - 600);
    // (the window's inside is whole pixels: within one pixel of that)
    EXPECT_NEAR(w->ScaleWidth(), screen.Width() - 600 + 190 + (w->resbl ? 25 : 0), 15);
    EXPECT_LE(w->WebBrowser1->Height(), screen.Height() - 1700);
    EXPECT_LE(w->Width(), screen.Width());
    EXPECT_LE(w->Height(), screen.Height());
    EXPECT_GE(w->Left(), 0);
    EXPECT_GE(w->Top(), 0);
}

TEST_F(PopupLayout, APageTallerThanTheScreenGivesOneWindowWithinIt)
{
    // Built round the page the window would be taller than the screen; held to the screen's
    // height less 950 twips, it must not start a pass that builds it again.
    const forms::ScreenObject& screen = forms::Screen();
    pageSizesItsWindow();
    w->stbr = "x";
    w->WebBrowser1->setWidth(5000);
    w->WebBrowser1->setHeight(screen.Height() + 2000);
    layout();
    EXPECT_LE(w->Height(), screen.Height());
    EXPECT_LE(w->WebBrowser1->Height(), screen.Height() - 1700);
    const double height = w->Height();
    layout();
    EXPECT_NEAR(w->Height(), height, 15); // whole pixels
}

TEST_F(PopupLayout, APageSizedPopupKeepsItsSizeOverRepeatedPasses)
{
    pageSizesItsWindow();
    w->WebBrowser1->setWidth(6000);
    w->WebBrowser1->setHeight(4000);
    layout();
    const double width = w->Width(), height = w->Height();
    for (int pass = 0; pass < 3; ++pass)
        layout();
    EXPECT_EQ(w->WebBrowser1->Width(), 6000);
    EXPECT_EQ(w->WebBrowser1->Height(), 4000);
    EXPECT_EQ(w->Width(), width);
    EXPECT_EQ(w->Height(), height);
}

TEST_F(PopupLayout, APopupDraggedPartlyOffTheScreenComesBackToLeftOrTopZero)
{
    const forms::ScreenObject& screen = forms::Screen();
    w->resizesw.clear();
    w->Move(screen.Width() - 1000, 600, 6000, 4000);
    layout();
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 600);
    w->Move(600, screen.Height() - 1000, 6000, 4000);
    layout();
    EXPECT_EQ(w->Top(), 0);
    EXPECT_EQ(w->Left(), 600);
}

TEST_F(PopupLayout, AMaximisedPopupWithoutSizingFrameReturnsToNormal)
{
    w->resbl = false;
    w->setWindowState(forms::vbMaximized);
    layout();
    EXPECT_EQ(w->WindowState(), forms::vbNormal);
}

TEST_F(PopupLayout, TheSetUpKeepsOnlyThePopupsControlsInTheMainWindowsFonts)
{
    // Done at the popup's first layout; the main window's look is what it copies. A page's
    // popup comes up with the location bar, a sizing frame and a maximise button.
    EXPECT_EQ(layoutVars(*w).popsetupsw, "x");
    EXPECT_EQ(w->stbr, "x");
    EXPECT_TRUE(w->resbl);
    EXPECT_TRUE(w->MaxButton());
    EXPECT_TRUE(w->Label2->Visible());
    EXPECT_TRUE(w->WebBrowser1->Visible());
    EXPECT_TRUE(w->Combo1->Visible());
    EXPECT_TRUE(w->ProgressBar1(3).Visible());
    for (forms::Control* gone :
         {static_cast<forms::Control*>(&*w->Toolbar2), static_cast<forms::Control*>(&*w->Label1),
          static_cast<forms::Control*>(&w->TabStrip1(0)),
          static_cast<forms::Control*>(&w->TreeView1(0)),
          static_cast<forms::Control*>(&*w->Command3)})
        EXPECT_FALSE(gone->Visible()) << gone->Name().toStdString();
    EXPECT_EQ(w->Combo1->FontName(), h.main().colours().qvfontname);
    EXPECT_EQ(w->Combo1->FontSize(), h.main().Combo1->FontSize());
    EXPECT_EQ(w->Label2->FontName(), h.main().colours().qvfontname);
    EXPECT_EQ(w->Label2->FontBold(), h.main().Label2->FontBold());
    EXPECT_FALSE(w->Combo1->TabStop());
    EXPECT_GE(w->Combo1->DroppedWidth(), 390);
    EXPECT_TRUE(w->KeyPreview());
    // The address box lies on the toolbar, right of the sixth button.
    EXPECT_EQ(w->Combo1->Container(), static_cast<forms::ControlHost*>(&*w->Toolbar5));
}

TEST_F(PopupLayout, TheToolbarsPicturesComeFromTheMainWindowsSet)
{
    tavrin::frmBrowse& m = h.main();
    const struct {
        int mainIconHeight;
        const char* set;
        bool ownList; // the popup's own list holds copies
    } cases[] = {{16, "d7", true}, {16, "", true}, {32, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainIconHeight << " " << c.set);
        m.ImageList2(0).ListImages().Clear();
        m.ImageList2(0).setImageWidth(c.mainIconHeight);
        m.ImageList2(0).setImageHeight(c.mainIconHeight);
        QImage red(c.mainIconHeight, c.mainIconHeight, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage blue = red;
        blue.fill(Qt::blue);
        m.ImageList2(0).Add(QStringLiteral("back"), red);
        m.ImageList2(3).ListImages().Clear();
        m.ImageList2(3).setImageWidth(16);
        m.ImageList2(3).setImageHeight(16);
        m.ImageList2(3).Add(QStringLiteral("back1"), blue.scaled(16, 16));
        m.holdfav1 = QString::fromLatin1(c.set);
        tavrin::SetPopupToolbarIcons(*w);
        forms::ImageList* used = w->Toolbar5->imageList();
        ASSERT_NE(used, nullptr);
        if (!c.ownList) {
            EXPECT_EQ(used, &*m.ImageList1);
            continue;
        }
        EXPECT_EQ(used, &w->ImageList2(0));
        EXPECT_EQ(used->ImageHeight(), 16);
        const QImage left = used->imageFor(QStringLiteral("left"));
        ASSERT_FALSE(left.isNull());
        EXPECT_EQ(QColor(left.pixel(4, 4)),
                  QString::fromLatin1(c.set) == "d7" ? QColor(Qt::blue) : QColor(Qt::red));
        EXPECT_EQ(w->Toolbar5->Buttons(2).Image().toString(), "left");
        EXPECT_EQ(w->Toolbar5->Buttons(6).Image().toString(), "a62");
    }
}

TEST_F(PopupLayout, ANarrowPopupKeepsAUsableAddressBox)
{
    // The picture buttons are as wide as their pictures, not as the hidden design button's
    // caption; the address box keeps at least 100 pixels, taken from the progress bar first.
    const double tpp = forms::Screen().TwipsPerPixelX();
    const struct {
        int pixels;
        bool progressShrinks;
    } rows[] = {{800, false}, {430, false}, {300, true}};
    w->resizesw.clear();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pixels);
        w->Move(600, 600, r.pixels * tpp, 4000);
        layout();
        forms::Toolbar& bar = *w->Toolbar5;
        EXPECT_LE(bar.Buttons(2).Width(), 40 * tpp);
        EXPECT_GE(w->Combo1->Width(), 100 * tpp);
        // The address box starts right of the sixth button and the Go button follows it (the
        // box lies 25 twips right of its placeholder, under two pixels).
        EXPECT_GE(w->Combo1->Left(), bar.Buttons(6).Left() + bar.Buttons(6).Width());
        EXPECT_NEAR(bar.Buttons(8).Left(), w->Combo1->Left() + w->Combo1->Width(), 2 * tpp);
        if (!r.progressShrinks) {
            // With room enough the box takes what the buttons and the bar leave, as ever.
            const double expected =
                std::round(w->ScaleWidth() - bar.Buttons(8).Width() - 800 - w->Combo1->Left() -
                           bar.Buttons(11).Width() - bar.Buttons(12).Width() - 75);
            EXPECT_EQ(w->Combo1->Width(), expected);
        }
    }
}

// A popup's location line (its status bar, on), on the form or on the XP strip the main window's
// XP look gives it, lies whole inside the popup down to its foot, in every look and at heights
// that do and do not come to whole pixels; the popup's height still counts the line's own 310.
TEST(PopupLocationLineLayout, LiesWholeInsideThePopupDownToItsFoot)
{
    test_support::forEachTavrinLook([](const QString& look) {
        for (const bool xp : {false, true}) {
            WindowsHarness h;
            if (xp)
                tavrin::ToggleXPStyle1(h.main());
            h.main().mnus2(5).setChecked(true);
            h.openFrom(h.main());
            ASSERT_EQ(h.windows().size(), 2u);
            tavrin::frmBrowse& w = h.last();
            ASSERT_EQ(w.offsw, "x");
            w.stbr = "x";
            for (const double height : {6000.0, 5507.0}) {
                const std::string where = look.toStdString() + (xp ? "XP strip" : "classic") +
                                          " at " + std::to_string(int(height));
                w.Move(600, 600, 8000, height);
                tavrin::LayoutMainWindow(w);
                QWidget* client = w.hostWidget();
                QWidget* line = w.Label2->widget();
                ASSERT_TRUE(client && line && line->isVisibleTo(client)) << where;
                const QRect r(line->mapTo(client, QPoint(0, 0)), line->size());
                EXPECT_TRUE(client->rect().contains(r))
                    << where << ": the line at " << r.y() << "+" << r.height()
                    << " is cut by the popup's foot at " << client->height();
                EXPECT_GE(r.height(), line->fontMetrics().height()) << where;
                QWidget* holder = line->parentWidget();
                if (holder == client) {
                    EXPECT_EQ(r.bottom() + 1, client->height()) << where;
                } else {
                    // On the strip: the line ends at the foot of the strip's inside, and the
                    // strip at the popup's foot.
                    const QRect inStrip(line->pos(), line->size());
                    EXPECT_GE(inStrip.top(), 0) << where;
                    EXPECT_EQ(inStrip.bottom() + 1, holder->height()) << where;
                    QWidget* strip = w.Picture6(14).widget();
                    const QRect onPopup(strip->mapTo(client, QPoint(0, 0)), strip->size());
                    EXPECT_EQ(onPopup.bottom() + 1, client->height()) << where;
                }
                EXPECT_EQ(tavrin::LocationBarHeight(w), 310) << where;
            }
        }
    });
}

} // namespace

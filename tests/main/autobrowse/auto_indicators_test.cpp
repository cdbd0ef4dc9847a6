// The indicators of AutoBrowse and AutoRefresh: the blinking address label, the tab icons and
// the clean-up once AutoRefresh has ended.

#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

class AutoIndicators : public BrowsingWindow {
protected:
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        session->desktop.startIconDownload = [](const QString&, const QString&,
                                                tavrin::DesktopState::IconDone done) {
            done(false);
            return std::function<void()>();
        };
    }
    void startList()
    {
        const QString path = data + "/BrowseAutoI.txt";
        ASSERT_TRUE(
            vb::writeLines(path, {"Delay1^0^0^10^100^1^^^None", "http://a.test/^5^0^^0^"}).ok);
        autoBrowseVars(*f).selectablist = path;
        ToggleAutoBrowse(*f);
        ASSERT_TRUE(f->mnuauto->Checked());
    }
    // The label's caption at the next two ticks of the blink.
    std::pair<QString, QString> blink()
    {
        autoBrowseVars(*f).BlinkPhase = 0;
        AutoIndicatorTick(*f);
        const QString shown = f->Label1->Caption();
        AutoIndicatorTick(*f);
        return {shown, f->Label1->Caption()};
    }
};

} // namespace

TEST_F(AutoIndicators, TheLabelBlinksTheModeTextWithAndWithoutBold)
{
    startList();
    f->mnuabld->setChecked(false);
    EXPECT_EQ(blink(), std::make_pair(QString("AutoBrs"), QString()));
    f->mnuabld->setChecked(true);
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->Caption(), "AutoBr");
    EXPECT_EQ(f->Label1->BackColor(), 0x000000FFu);
    EXPECT_EQ(f->Label1->ForeColor(), 0x00FFFFFFu);

    // Both modes: the shared text.
    autoBrowseVars(*f).autorsw = "x";
    EXPECT_EQ(blink().first, "Abs-Arf");
}

TEST_F(AutoIndicators, ARedWindowBlinksTheLabelBlack)
{
    startList();
    f->setBackColor(0x000000FF);
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->BackColor(), 0x00000000u);
}

TEST_F(AutoIndicators, ATabWithoutAModeDoesNotBlink)
{
    startList();
    clickTab(2);
    f->Label1->setCaption("Address");
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Label1->Caption(), "Address");
}

TEST_F(AutoIndicators, TabIconsFollowTheIconSetAndSiteIconsStay)
{
    f->holdfav1 = "d9";
    startList();
    EXPECT_EQ(f->TabPicture(1), "a15");

    autoBrowseVars(*f).autorsw = "x";
    f->refnext(2) = vb::clock().nowMs() + 60000;
    f->refnext(4) = vb::clock().nowMs() + 60000;
    f->refnext(3) = vb::clock().nowMs() + 60000;
    f->SetTabPicture(3, "site3"); // a site icon
    f->holdfav1 = "d2";
    SetAutoIndicatorIcons(*f, 0);
    EXPECT_EQ(f->TabPicture(2), "autor");
    EXPECT_EQ(f->TabPicture(4), "autor");
    EXPECT_EQ(f->TabPicture(3), "site3");

    // The clean-up after AutoRefresh ended puts the plain icons back; AutoBrowse keeps tab 1.
    f->refnext(2) = f->refnext(3) = f->refnext(4) = 0;
    autoBrowseVars(*f).timer6sw = "x";
    // The clean-up waits for the tick that hides the blinking label.
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_EQ(autoBrowseVars(*f).timer6sw, "x");
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->TabPicture(2), "a24");
    EXPECT_EQ(f->TabPicture(4), "a24");
    EXPECT_EQ(f->TabPicture(1), "autob");
    EXPECT_TRUE(autoBrowseVars(*f).autorsw.isEmpty());
    EXPECT_TRUE(autoBrowseVars(*f).timer6sw.isEmpty());
    EXPECT_EQ(f->Timer6->Interval(), 400); // AutoBrowse still runs
}

TEST_F(AutoIndicators, TheCleanUpWithoutAutoBrowseStopsTheBlink)
{
    f->Timer6->setInterval(400);
    autoBrowseVars(*f).autorsw = "x";
    autoBrowseVars(*f).timer6sw = "x";
    f->mnuabld->setChecked(true);
    AutoIndicatorTick(*f);
    EXPECT_EQ(f->Timer6->Interval(), 0);
    EXPECT_EQ(f->Label1->Caption(), "   Addr");
}

namespace {

// Toolbar mode with a still busy picture: a red first frame and a navigation picture of 23 x 22
// pixels in a green box.
struct NavPicture {
    explicit NavPicture(frmBrowse& f) : f(f)
    {
        f.butsw = "t";
        f.gifname.clear();
        QImage frame(32, 32, QImage::Format_RGB32);
        frame.fill(Qt::red);
        f.ipic2(0).setPicture(frame);
        f.Picture1(0).setBackColor(0x00FF00);
        f.Picture1(0).Move(0, 0, 345, 330);
    }
    // The colour at a pixel of the navigation picture, or "none" when it holds no picture.
    QString at(int x, int y) const
    {
        const QImage p = f.Picture1(0).Picture();
        if (p.isNull())
            return "none";
        return QColor(p.pixel(x, y)).name();
    }
    frmBrowse& f;
};

} // namespace

TEST_F(AutoIndicators, ToolbarModeBlinksTheNavigationPicture)
{
    startList();
    NavPicture nav(*f);
    struct Case {
        const char* name;
        bool large;
        QString lnavsw;
        QString rightColumn; // the picture's last column once shown
    };
    for (const Case& c : {Case{"small: 20 twips short of the right edge", false, "", "#00ff00"},
                          Case{"large: the whole picture", true, "", "#ff0000"},
                          Case{"large but drawn small", true, "x", "#00ff00"}}) {
        SCOPED_TRACE(c.name);
        f->mnulnav(0).setChecked(c.large);
        f->lnavsw = c.lnavsw;
        autoBrowseVars(*f).BlinkPhase = 0;
        AutoIndicatorTick(*f);
        ASSERT_EQ(f->Picture1(0).Picture().size(), QSize(23, 22));
        EXPECT_EQ(nav.at(0, 0), "#ff0000");
        EXPECT_EQ(nav.at(21, 21), "#ff0000");
        EXPECT_EQ(nav.at(22, 10), c.rightColumn);
        EXPECT_TRUE(f->Picture1(0).Visible());
        // The label does not blink in toolbar mode.
        EXPECT_FALSE(f->Label1->Visible());
        AutoIndicatorTick(*f);
        EXPECT_EQ(nav.at(0, 0), "none");
    }

    // An animated busy picture: its pane is hidden and shown instead.
    f->gifname = "busy.gif";
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_TRUE(f->Picture1(0).Visible());
    AutoIndicatorTick(*f);
    EXPECT_FALSE(f->Picture1(0).Visible());
}

TEST_F(AutoIndicators, AHiddenFullScreenToolbarTakesTheNavigationPictureAlong)
{
    startList();
    NavPicture nav(*f);
    f->fullscr = "x";
    f->fulltool.clear();
    f->hidesw = "x";
    f->xpsw.clear();
    f->Toolbar2->setVisible(false);
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_FALSE(f->Picture1(0).Visible());
    // With the toolbar showing again the picture shows with it.
    f->Toolbar2->setVisible(true);
    autoBrowseVars(*f).BlinkPhase = 0;
    AutoIndicatorTick(*f);
    EXPECT_TRUE(f->Picture1(0).Visible());
}

TEST_F(AutoIndicators, InFullScreenTheIndicatorButtonBlinksOrOnlyItsEnabledState)
{
    startList();
    f->fullscr = "x";
    forms::ToolbarButton& b = f->Toolbar2->Buttons(35);
    for (const QString& flicker : {QString(), QString("x")}) {
        SCOPED_TRACE(flicker.toStdString());
        f->flicksw = flicker;
        b.setVisible(true);
        b.setEnabled(true);
        autoBrowseVars(*f).BlinkPhase = 0;
        AutoIndicatorTick(*f);
        EXPECT_TRUE(b.Visible());
        EXPECT_TRUE(b.Enabled());
        AutoIndicatorTick(*f);
        EXPECT_EQ(b.Visible(), flicker == "x");
        EXPECT_EQ(b.Enabled(), flicker != "x");
    }
}

// Connects the browsing handlers of a window's controls. The form's design() calls it on every
// load, after the controls are made.

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_pacing.h"
#include "main/favorites/area_page_strip.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

void frmBrowse::wireBrowsingEvents()
{
    browsingVars(*this).tabBarStandIn_ = nullptr; // the controls of the previous load are gone
    // The first web tab exists from the start: key "web1", caption "WebBrowser 1", at position
    // A window whose tabs are not rebuilt after its load (the split screen's bottom window)
    // found its first tab nowhere, and its caption never followed its page.
    tabmap[1] = 1;
    step([&] {
        forms::TabStrip& strip = TabStrip1(0);
        if (!strip.Tabs().find(QStringLiteral("web1"))) {
            forms::Tab& t =
                strip.Tabs().Add(1, QStringLiteral("web1"), QStringLiteral("WebBrowser 1"));
            t.setTag(t.Caption());
            t.setToolTipText(t.Caption());
        }
        strip.Click.connect([this] { WebTabStrip_Click(); });
    });
    step([&] {
        controls::McToolBar& bar = WebTabBar();
        bar.setButton_Count(1);
        bar.SetButtonValue(1, 1, QStringLiteral("WebBrowser 1"));
        // The picture left of the caption, as on every tab button. Only the start's first
        // selection of a tab set it again, which a further window never runs: its first tab
        // drew the picture centred over its caption.
        bar.SetButtonValue(1, 4, 2);
        bar.Click.connect([this](int ButtonIndex) { WebTabBar_Click(ButtonIndex); });
    });

    WireAreaPageStrip(*this);
    wireTabBrowser(1);
    wirePageSinks();

    // The second browser's status, progress, title and Back/Forward state.
    WebBrowser2->StatusTextChange.connect([this](QString t) { TabStatusTextChange(0, t); });
    WebBrowser2->TitleChange.connect([this](QString t) { TabTitleChange(0, t); });
    WebBrowser2->ProgressChange.connect([this](int p, int m) { TabProgressChange(0, p, m); });
    WebBrowser2->CommandStateChange.connect(
        [this](int c, bool e) { TabCommandStateChange(0, c, e); });

    // Busy animation, progress and the load watchdog.
    LoadBuiltInBusyFrames();
    Timer1->Tick.connect([this] { Timer1_Timer(); });
    PaceBusyAnimation(*this);

    // Navigation buttons and the Back and Forward menus.
    Command1->Click.connect([this] { GoBack(); });
    Command2->Click.connect([this] { GoForward(); });
    Command5->Click.connect([this] { GoHome(); });
    Command5->MouseDown.connect(
        [this](int Button, int Shift, double, double) { Command5_MouseDown(Button, Shift); });
    Command6->Click.connect([this] { RefreshCurrentTab(); });
    Command7->Click.connect([this] { StopCurrentTab(); });
    Toolbar2->ButtonDropDown.connect(
        [this](forms::ToolbarButton& b) { Toolbar2_ButtonDropDown(b.Index()); });
    Toolbar2->ButtonMenuClick.connect(
        [this](forms::ButtonMenu& m) { Toolbar2_ButtonMenuClick(m.Parent().Index(), m.Index()); });

    Command3->Click.connect([this] { GoToAddress(); });
    Command3->MouseDown.connect(
        [this](int Button, int Shift, double, double) { Command3_MouseDown(Button, Shift); });
    Combo1->KeyPress.connect([this](int& KeyAscii) { EnterAddressBox(KeyAscii); });
    // Shift+Enter goes without completion: remember whether Shift alone was down. Ctrl+Enter
    // is the key code 10 of the address box; the desktop gives it no character of its own, so
    // it is taken here, at the key-down. The second address box does the same.
    Combo1->KeyDown.connect([this](int& KeyCode, int Shift) {
        browsingVars(*this).cbshift = Shift == 1 ? QStringLiteral("x") : QString();
        if (KeyCode == 13 && Shift == 2) {
            KeyCode = 0;
            EnterAddressBox(10);
        }
    });
    step([&] {
        forms::ComboBox& box = Combo2(0);
        box.KeyPress.connect([this](int& KeyAscii) { Combo2_KeyPress(0, KeyAscii); });
        box.KeyDown.connect([this](int& KeyCode, int Shift) {
            browsingVars(*this).cbshift = Shift == 1 ? QStringLiteral("x") : QString();
            if (KeyCode == 13 && Shift == 2) {
                KeyCode = 0;
                Combo2_KeyPress(0, 10);
            }
        });
    });
    for (int i = 0; i <= 1; ++i)
        step([&] { mnuopeu(i).Click.connect([this, i] { OpenUrlPrompt(i); }); });
    wireAddressEvents();
}

} // namespace tavrin

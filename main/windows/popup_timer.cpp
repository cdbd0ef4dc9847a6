// Timer7 keeps a popup window in order on every tick: the caption follows the page, the window
// is fitted to its page, the menus mirror the shared stop setting, and the Go button flashes
// while the page loads. In a main window it only serves the second browser while it shows.

#include "controls/button/uc_button.h"
#include "main/colours/loop_colours.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/page_visits.h"
#include "main/windows/popup_window_vars.h"
#include "main/windows/window_chrome.h"
#include "platform/forms/screen.h"
#include "platform/vb/clock.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

struct LoadState {
    int readyState = -1; // -1 = could not be read
    bool busy = false;
};

LoadState loadState(browser::WebBrowser& b)
{
    LoadState s;
    step([&] { s.readyState = b.ReadyState(); });
    step([&] { s.busy = b.Busy(); });
    return s;
}

// A load that neither goes on nor ends: not complete and idle, or complete and still busy.
bool stalled(const LoadState& s)
{
    return (s.readyState != 4 && !s.busy) || (s.readyState == 4 && s.busy);
}

} // namespace

void frmBrowse::PopupTimerTick()
{
    if (WindowState() == forms::vbMinimized)
        return;
    listclicksw.clear();
    if (!offsw.isEmpty()) {
        setf.clear();

        // A page that asked for a fixed window keeps it: a maximise button that came back goes
        // again, with the sizing frame.
        if (!resbl) {
            step([&] {
                if (MaxButton()) {
                    setMaxButton(false);
                    if (BorderStyle() == forms::vbSizable)
                        setBorderStyle(forms::vbFixedSingle);
                }
            });
        }

        // Caption: the page's title before the program's name.
        step([&] {
            const int at = capt.lastIndexOf(QLatin1String("Tavrin"));
            const QString tail = at >= 0 ? capt.mid(at) : QString();
            if (websw == 1)
                capt = GetBrowserTitle(1) + QStringLiteral(" - ") + tail;
            capt.remove(QStringLiteral("Browsehtm.htm - "));
            if (Caption() == capt)
                return;
            if (is(toffsw, "x"))
                chromeOf(*this).captret = win::SetWindowText(hWnd(), capt) ? 1 : 0;
            else
                setCaption(capt);
        });

        const LoadState tab1 = loadState(*WebBrowser1);
        if (tab1.readyState == 4 || tab1.readyState < 0)
            scrollsw.clear();
        // The load time-out runs on the monotonic clock: a clock change never ends a load.
        step([&] {
            if (stalled(tab1) && tabdone(1).isEmpty() && tabdeadline(1) != 0 &&
                vb::clock().nowMs() > tabdeadline(1) && ProgressBar1(3).Value() == 0)
                tabdone(1) = QStringLiteral("x");
        });
        if ((tab1.readyState == 4 || tab1.readyState < 0) && !tab1.busy &&
            is(popupVars(*this).fitrequest, "x")) {
            popupVars(*this).fitrequest.clear();
            if (resizesw.isEmpty())
                NudgeBrowserWidth(&*WebBrowser1);
        }
        HookPageSinks(1, false);
        if (session.profiles.PopupResizeDetectOff.isEmpty())
            PopupFittingStep();
        if (is(handsized, "x") && ++popupVars(*this).FitHoldTicks > 10) {
            handsized.clear();
            popupVars(*this).FitHoldTicks = 0;
        }

        // The drop-down arrow's text takes the main window's button text colour.
        step([&] {
            controls::ucButton* arrow = XPButton(74);
            controls::ucButton* source = mainWindow().XPButton(48);
            if (arrow && source)
                arrow->buttontextcolor = source->buttontextcolor;
        });

        PopupRecolourDuty(*this);
        PopupAddressBoxColours(*this);

        // Menu mirrors of the shared stop settings.
        step([&] { mnus1->setChecked(is(core().StopPopupsAlways, "x")); });
        step([&] { mnus2(0).setChecked(mainWindow().mnus2(0).Checked()); });

        if (is(t5hide, "x"))
            AutoHidePopupToolbar(*this);

        // The Go button as the loading indicator.
        const bool finished = (tab1.readyState == 4 && !tab1.busy) || !tabdone(1).isEmpty();
        // The XP Go button lives in the XP strip: with the classic toolbar it has no place and,
        // shown, would stand over the toolbar's first button.
        controls::ucButton* go = is(xpsw, "x") ? XPButton(54) : nullptr;
        if (finished) {
            if (popupVars(*this).PopupLoadDone.isEmpty()) {
                popupVars(*this).PopupLoadDone = QStringLiteral("x");
                step([&] { Combo1->setText(WebBrowser1->LocationURL()); });
            }
            step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(true); });
            if (go)
                step([&] { go->setVisible(true); });
            if (tab1.readyState == 4)
                step([&] { ProgressBar1(3).setValue(0); });
            step([&] {
                if (Label2->Visible())
                    Image19->setVisible(true);
            });
        } else {
            step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(false); });
            if (go)
                step([&] { go->setVisible(false); });
            popupVars(*this).PopupLoadDone.clear();
            if (is(popupVars(*this).PopupBlink, "x")) {
                popupVars(*this).PopupBlink.clear();
                step([&] { Image19->setVisible(false); });
            } else {
                popupVars(*this).PopupBlink = QStringLiteral("x");
                step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(true); });
                if (go)
                    step([&] { go->setVisible(true); });
                step([&] {
                    if (Label2->Visible())
                        Image19->setVisible(true);
                });
            }
        }
        return;
    }
    if (is(srchsw, "b"))
        SecondBrowserTimerDuties();
}

void AutoHidePopupToolbar(frmBrowse& f)
{
    auto hideBars = [&f] {
        step([&] { f.Toolbar5->setVisible(false); });
        step([&] { f.Picture6(7).setVisible(false); });
        step([&] { f.Combo1->setVisible(false); });
        step([&] { f.ProgressBar1(3).setVisible(false); });
    };
    win::POINT cursor{};
    if (!win::GetCursorPos(&cursor))
        return;
    const forms::ScreenObject& screen = forms::Screen();
    const double left = f.Left() / screen.TwipsPerPixelX();
    const double right = (f.Left() + f.Width()) / screen.TwipsPerPixelX();
    if (cursor.x < left || cursor.x > right) {
        hideBars();
        return;
    }
    win::POINT client = cursor;
    if (!win::ScreenToClient(f.hWnd(), &client))
        return;
    bool listOpen = false;
    step([&] { listOpen = f.List1(0).Visible(); });
    // The address box in use or the drop-down list open keep the toolbar.
    if (!is(f.cbosw, "x") && (client.y < -15 || client.y > 36) && !listOpen)
        hideBars();
    if (client.y >= -14 && client.y <= 1) {
        if (is(f.xpsw, "x"))
            step([&] { f.Picture6(7).setVisible(true); });
        else
            step([&] { f.Toolbar5->setVisible(true); });
        step([&] { f.Combo1->setVisible(true); });
        step([&] { f.ProgressBar1(3).setVisible(true); });
        step([&] { f.Toolbar5->ZOrder(forms::vbBringToFront); });
        step([&] { f.ProgressBar1(3).ZOrder(forms::vbBringToFront); });
    }
}

void frmBrowse::SecondBrowserTimerDuties()
{
    const LoadState b2 = loadState(*WebBrowser2);
    if (b2.readyState == 4 || b2.readyState < 0)
        scrollsw.clear();
    step([&] {
        if (stalled(b2) && popupVars(*this).Nav2Deadline != 0 &&
            vb::clock().nowMs() > popupVars(*this).Nav2Deadline && stopsw5.isEmpty() &&
            ProgressBar1(3).Value() == 0)
            stopsw5 = QStringLiteral("x");
    });
    const bool finished = (b2.readyState == 4 && !b2.busy) || !stopsw5.isEmpty();
    controls::ucButton* go = is(xpsw, "x") ? XPButton(63) : nullptr; // as the popup's Go
    if (finished) {
        if (popupVars(*this).PopupLoadDone.isEmpty()) {
            popupVars(*this).PopupLoadDone = QStringLiteral("x");
            const QString keep = srchsw;
            srchsw = QStringLiteral("2");
            step([&] { LogVisitedPage(*this); });
            srchsw = keep;
            step([&] { Combo2(0).setText(WebBrowser2->LocationURL()); });
        }
        step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(true); });
        if (go)
            step([&] { go->setVisible(true); });
        if (b2.readyState == 4)
            step([&] { ProgressBar1(3).setValue(0); });
    } else {
        step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(false); });
        if (go)
            step([&] { go->setVisible(false); });
        popupVars(*this).PopupLoadDone.clear();
        if (is(popupVars(*this).PopupBlink, "x")) {
            popupVars(*this).PopupBlink.clear();
        } else {
            popupVars(*this).PopupBlink = QStringLiteral("x");
            step([&] { Toolbar5->Buttons(QStringLiteral("go")).setEnabled(true); });
            if (go)
                step([&] { go->setVisible(true); });
        }
    }
}

} // namespace tavrin

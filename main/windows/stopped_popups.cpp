// The hidden browser WebBrowser8 receives every stopped popup. What the popup tries to load
// arrives here as a navigation: the address goes into StopPop.txt (and onto the favorites
// area's "Popup's" page while it shows) and the navigation is cancelled, so the page is never
// loaded. The sink never keeps a page: its other events stop it.

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/history_tree.h"
#include "main/profiles/page_visits.h"
#include "main/windows/window_chrome.h"
#include "platform/vb/datetime.h"
#include "platform/win/window_calls.h"

namespace tavrin {

void frmBrowse::WebBrowser8_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    // The window's own blank page and the engine's information pages are not popups.
    if (URL == QLatin1String("about:blank") || URL.contains(QLatin1String("shdoclc.dll")))
        return;
    const QString date = vb::Now().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!StopLoggingChecked()) {
        step([&] { LogStoppedPopup(core().DataFolder, core().CurrentUser, URL); });
        step([&] {
            if (!StoppedPopupsPageShowing(*this))
                return;
            forms::TreeView& tree = TreeView1(1);
            const double width = tree.Width();
            const double height = tree.Height();
            win::LockWindowUpdate(hWnd());
            step([&] {
                tree.setWidth(Width() - (Width() - ScaleWidth()));
                tree.setHeight(height / 2);
            });
            AddStoppedPopupToTree(*this, date, LogText(URL));
            step([&] {
                tree.Refresh();
                tree.setWidth(width);
                tree.setHeight(height);
            });
            win::LockWindowUpdate(0);
        });
    }
    Cancel = true;
}

void frmBrowse::wireWindowEvents()
{
    WebBrowser1->NewWindow2.connect(
        [this](browser::Dispatch& ppDisp, bool&) { WebBrowser1_NewWindow2(ppDisp); });
    WebBrowser2->NewWindow2.connect(
        [this](browser::Dispatch& ppDisp, bool&) { WebBrowser2_NewWindow2(ppDisp); });
    WebBrowser8->NewWindow2.connect(
        [this](browser::Dispatch& ppDisp, bool&) { WebBrowser8_NewWindow2(ppDisp); });
    WebBrowser8->BeforeNavigate2.connect(
        [this](browser::Dispatch, QString URL, int, QString, QByteArray, QString, bool& Cancel) {
            WebBrowser8_BeforeNavigate2(URL, Cancel);
        });
    // The sinks are bound by the page-sink wiring; the hidden browser then drops what it got.
    auto dropPage = [this] {
        step([&] { WebBrowser8->Stop(); });
        step([&] { WebBrowser8->Quit(); });
    };
    WebBrowser8->DownloadBegin.connect(dropPage);
    WebBrowser8->NavigateComplete2.connect([dropPage](browser::Dispatch, QString) { dropPage(); });
    WebBrowser8->DocumentComplete.connect(
        [this](browser::Dispatch, QString) { step([&] { WebBrowser8->Quit(); }); });
    wireWindowRequests();
    Timer7->Tick.connect([this] { PopupTimerTick(); });
    Toolbar5->ButtonMenuClick.connect([this](forms::ButtonMenu& m) {
        QString key;
        step([&] { key = m.Key(); });
        Toolbar5_ButtonMenuClick(key);
    });
    ResetChrome(*this);
    WirePopupToolbar(*this);
    WireSecondBrowser(*this);
    mnuopen->Click.connect([this] { OpenNewBrowserWindow(); });
    mnuopen1->Click.connect([this] { OpenNewPopupBrowser(); });
}

void frmBrowse::designWindowControls()
{
    mnuopen1->setParentMenu(&*mnufile);
    mnuopen1->setCaption(QStringLiteral("Open New Popup &Browser"));
}

} // namespace tavrin

// The start page of a further window's parked tab browsers. The window is set up and shown for
// the page it was opened on; the browsers of its other tabs get the start page afterwards, one
// at a time with a short pause between, so that neither their loads nor the program's handling
// of their events stands between the request and that page, and the window's timers and input
// are served meanwhile.

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/windows/new_window_state.h"
#include "main/windows/popup_window_vars.h"
#include "platform/vb/clock.h"

namespace tavrin {

// Whether browser n's event comes from the start page a further window gives its parked tabs in
// the background (start_page_fill.cpp): the person sees another page, which keeps the location
// line. A tab the person has brought up, or one that has gone on to another page, speaks again.
bool QuietStartPageFill(frmBrowse& f, int n, browser::WebBrowser& b)
{
    std::vector<int>& quiet = popupVars(f).StartPagesFilledQuietly;
    const auto it = std::find(quiet.begin(), quiet.end(), n);
    if (it == quiet.end())
        return false;
    QString address;
    step([&] { address = b.LocationURL(); });
    const bool startPage =
        address.isEmpty() ||
        QUrl(address).fileName().compare(QFileInfo(StartPageFile(f.core().DataFolder)).fileName(),
                                         Qt::CaseInsensitive) == 0;
    if (n == f.websw || !startPage) {
        quiet.erase(it);
        return false;
    }
    return true;
}

void frmBrowse::FillParkedStartPages()
{
    // A window closed before its start pages came (the lower window of a split closes at once):
    // touching it would load it again, half-built, as a window of its own.
    if (!isLoaded())
        return;
    if (popupVars(*this).StartPageFillRunning || popupVars(*this).StartPagesToFill.empty())
        return;
    popupVars(*this).StartPageFillRunning = true;
    vb::callLater(kStartPageFillStepMs, hostWidget(), [this] { FillNextParkedStartPage(); });
}

void frmBrowse::FillNextParkedStartPage()
{
    // A window on its way out, or closed meanwhile, loads nothing more.
    if (is(loadsw, "end") || is(loadsw, "endd") || !isLoaded())
        popupVars(*this).StartPagesToFill.clear();
    if (popupVars(*this).StartPagesToFill.empty()) {
        popupVars(*this).StartPageFillRunning = false;
        return;
    }
    // A tab brought into sight meanwhile comes first.
    auto next = std::find_if(popupVars(*this).StartPagesToFill.begin(),
                             popupVars(*this).StartPagesToFill.end(),
                             [this](int n) { return IsTabOnScreen(n); });
    if (next == popupVars(*this).StartPagesToFill.end())
        next = popupVars(*this).StartPagesToFill.begin();
    const int n = *next;
    popupVars(*this).StartPagesToFill.erase(next);
    if (browser::WebBrowser* b = WebBrowser9.find(n)) {
        bool untouched = false;
        step([&] { untouched = b->LocationURL().isEmpty() && !b->Busy(); });
        if (untouched) {
            skipsound = QStringLiteral("x");
            popupVars(*this).StartPagesFilledQuietly.push_back(n);
            step([&] { b->Navigate2(StartPageFile(core().DataFolder)); });
        }
    }
    // The navigation's handlers may have closed the window.
    if (!isLoaded()) {
        popupVars(*this).StartPagesToFill.clear();
        popupVars(*this).StartPageFillRunning = false;
        return;
    }
    vb::callLater(kStartPageFillStepMs, hostWidget(), [this] { FillNextParkedStartPage(); });
}

} // namespace tavrin

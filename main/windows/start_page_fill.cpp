// The start page of a further window's parked tab browsers. The window is set up and shown for
// the page it was opened on; the browsers of its other tabs get the start page afterwards, one
// at a time with a short pause between, so that neither their loads nor the program's handling
// of their events stands between the request and that page, and the window's timers and input
// are served meanwhile.

#include <algorithm>

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/windows/new_window_state.h"
#include "main/windows/popup_window_vars.h"
#include "platform/vb/clock.h"

namespace tavrin {

void frmBrowse::FillParkedStartPages()
{
    if (popupVars(*this).StartPageFillRunning || popupVars(*this).StartPagesToFill.empty())
        return;
    popupVars(*this).StartPageFillRunning = true;
    vb::callLater(kStartPageFillStepMs, hostWidget(), [this] { FillNextParkedStartPage(); });
}

void frmBrowse::FillNextParkedStartPage()
{
    // A window on its way out loads nothing more.
    if (is(loadsw, "end") || is(loadsw, "endd"))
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
            step([&] { b->Navigate2(StartPageFile(core().DataFolder)); });
        }
    }
    vb::callLater(kStartPageFillStepMs, hostWidget(), [this] { FillNextParkedStartPage(); });
}

} // namespace tavrin

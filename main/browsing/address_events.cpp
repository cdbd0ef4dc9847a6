// Connects the handlers of the address lists, the address boxes' suggestions, the search, the
// zoom and their menus. wireBrowsingEvents() runs it on every load of the window.

#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

namespace tavrin {

using namespace browsing;

void frmBrowse::wireAddressEvents()
{
    step([&] {
        WebBrowser2->NavigateError.connect(
            [this](browser::Dispatch d, QString URL, QString Frame, int StatusCode, bool&) {
                BrowserNavigateError(0, d, URL, Frame, StatusCode);
            });
    });
    wireAddressBoxEvents();
    step([&] {
        Combo2(2).KeyPress.connect([this](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                ZoomBoxEnter();
            }
        });
    });
}

} // namespace tavrin

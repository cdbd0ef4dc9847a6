#pragma once

#include <QString>

namespace tavrin {

// Module-wide state of automatic browsing, shared by the windows of one Tavrin.
struct AutoBrowseState {
    // "x" = the next popup window starts AutoBrowse as the special popup (set by the toolbar
    // request, read and cleared by the start).
    QString AutoBrowseFromButton;
    // The interval text last accepted for all tabs (a legacy list's interval too).
    QString AutoRefreshInterval;
};

} // namespace tavrin

#pragma once

// Module-wide state of Tavrin's web tabs and navigation, shared by every browser window of the
// process (one BrowsingState per TavrinSession), and the per-browser table type the windows use
// for their own tab state.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace controls {
class McToolBar;
class ucButton;
} // namespace controls

namespace tavrin::browsing {

// Browser numbers: 1 = WebBrowser1, 2..20 = WebBrowser9(n); 0 = the second browser in the
// tables that have an entry for it.
constexpr int kMaxTabs = 20;
constexpr int kHomePageCount = 21; // tab positions 1..20 use entries 0..19, WebBrowser2 entry 20

// Number of the hidden popup sink WebBrowser8 where a routine takes a browser number.
constexpr int kHiddenPopupSink = 21;

// Offset that parks a tab browser off screen: Left = Screen.Width + kOffScreenLeft (twips).
constexpr double kOffScreenLeft = 5000;

// One value per browser number 0..20. Reading or writing outside that range does nothing
// (reads give the empty value), the way every routine here treats a bad index as a skipped
// step.
template <class T> class PerBrowser {
public:
    T& operator()(int n)
    {
        if (n < 0 || n > kMaxTabs) {
            scratch_ = T{};
            return scratch_;
        }
        return values_[std::size_t(n)];
    }
    const T& operator()(int n) const
    {
        static const T empty{};
        if (n < 0 || n > kMaxTabs)
            return empty;
        return values_[std::size_t(n)];
    }
    void fill(const T& v) { values_.fill(v); }

private:
    std::array<T, kMaxTabs + 1> values_{};
    T scratch_{};
};

// A tab's Back or Forward list: entries 0..10, "title^;^url", newest first.
using TabHistoryList = std::array<QString, 11>;

// The module-wide variables of the browsing subsystem, under their own names.
struct BrowsingState {
    // Home page of tab position p is entry p - 1; entry 20 belongs to WebBrowser2. All start as
    // the start page; the profile loader replaces them.
    std::array<QString, kHomePageCount> HomePages;

    // Sounds played by navigation (empty = none); the profile loader sets them.
    QString GoSoundPath;
    QString ClickSoundPath;

    // "x" = never complete a typed address (profile marker NoAlter<user>.txt).
    QString NoAddressCompletion;
    // True once the user was told that the address boxes' list could not be saved (once a run).
    bool AddressListFailureTold = false;
    // Address chosen in History Display, served by Go; the user-interface loop clears it.
    QString HistoryGoUrl;
    // "x" while the home pages of a new start are not to be navigated again.
    QString SuppressHomeNavigation;
    // "x" after tab buttons were added or removed (the tab bar repaints and clears it).
    QString TabButtonsChanged;
    // "x" = tab switches take no redraw lock.
    QString NoRedrawLock;
    // "x" = the browsers run silent (no dialogs of their own).
    QString SilentBrowsers;
    // "x" = the browser control zooms by itself (ours does); empty = zoom through body style.
    QString IE7OrLater = QStringLiteral("x");
    // "x" = navigation buttons on the tab bar.
    QString TabNavButtons;
    // Tab count of the active profile, handed to new windows.
    int ProfileTabCount = 0;
    // The most recent visits logged in this process ("title -- address", newest last, at most
    // 50), so that a page shown again is not logged again.
    QStringList RecentVisits;
};

// File of the URL aliases: <data>/urlalias.txt.
QString UrlAliasFile(const QString& dataFolder);
// Start page path inside the data folder: <data>/Browsehtm.htm.
QString StartPagePath(const QString& dataFolder);

} // namespace tavrin::browsing

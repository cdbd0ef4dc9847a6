/*
 * Stacks a browser window's parts from top to bottom, in twips: the address row, the web tab
 * strip, the page area and the location bar. A running y carries each part's lower edge to the
 * next, and the page gets what is left above the location bar. At start-up the pass first restores
 * the saved or default window size, so the inner size is measured only after that.
 */
#include "main/layout/main_window_layout.h"

#include <algorithm>

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

constexpr double kMargin = 60;
constexpr double kAddressBarHeight = 375;
constexpr double kTabStripHeight = 375;
constexpr double kStatusHeight = 310;

// Tab 1 is a control of its own and the later tabs are elements of an array; the caller must
// expect nullptr for a tab without a browser.
browser::WebBrowser* browserOf(frmBrowse& f, int n)
{
    if (n == 1)
        return &*f.WebBrowser1;
    if (n >= 2 && n <= browsing::kMaxTabs)
        return f.WebBrowser9.find(n);
    return nullptr;
}

// Places the tab browsers: the current one in the page area, the others where they are (off
// screen, Left = Screen.Width + 5000).
void placeBrowsers(frmBrowse& f, double left, double top, double width, double height)
{
    const double offScreen = forms::Screen().Width() + browsing::kOffScreenLeft;
    for (int n = 1; n <= browsing::kMaxTabs; ++n) {
        browser::WebBrowser* b = browserOf(f, n);
        if (!b)
            continue;
        // A websw below 1 counts as tab 1.
        const bool current = n == std::max(1, f.websw);
        if (current)
            b->Move(left, top, width, height);
        else
            b->Move(b->Left() < forms::Screen().Width() ? offScreen : b->Left(), top, width,
                    height);
    }
}

} // namespace

QString WindowSizeFile(const QString& dataFolder, bool popup)
{
    return dataFolder +
           (popup ? QStringLiteral("/QvSizePopup.txt") : QStringLiteral("/QvSize.txt"));
}

void RestoreWindowSize(frmBrowse& f)
{
    if (f.bibwin == QLatin1String("x") || f.resizesw == QLatin1String("x"))
        return;
    const bool popup = f.popwin == QLatin1String("x");
    const auto lines = vb::readLines(WindowSizeFile(f.core().DataFolder, popup));
    if (lines && lines->size() >= 4) {
        bool ok = true;
        double v[4];
        for (int i = 0; i < 4; ++i) {
            const auto n = vb::parseNumber(lines->at(i).trimmed());
            ok = ok && n.has_value();
            v[i] = n.value_or(0);
        }
        // Top, Left, Height, Width; a size that cannot be a window is ignored.
        if (ok && v[2] > 0 && v[3] > 0) {
            // Move takes Left, Top, Width, Height, hence the crossed indices.
            f.Move(v[1], v[0], v[3], v[2]);
            return;
        }
    }
    // Reached when the file gives no usable size; outside start-up the window then stays as it is.
    if (f.core().StartupState == QLatin1String("x") && forms::Screen().Width() > 12120) {
        const double w = 12280, h = 8860;
        f.Move((forms::Screen().Width() - w) / 2, (forms::Screen().Height() - h) / 2, w, h);
    }
}

void LayoutMainWindow(frmBrowse& f)
{
    if (f.skipresize1 == QLatin1String("x"))
        return;
    if (f.skipresize == QLatin1String("b"))
        return;
    CoreState& core = f.core();
    if (core.StartupState == QLatin1String("x")) {
        f.nores = QStringLiteral("x");
        RestoreWindowSize(f);
        f.nores.clear();
        // Cleared only after RestoreWindowSize, which tests it before giving the default size;
        // later passes then skip this block.
        core.StartupState.clear();
        if (!core.StartupColorScheme.isEmpty()) {
            core.StartupColorScheme += QStringLiteral("LOAD_LOAD");
            RestoreSavedSystemColors(f.session);
        }
    }
    if (f.WindowState() == 1)
        return;

    const double W = std::max(0.0, f.ScaleWidth());
    const double H = std::max(0.0, f.ScaleHeight());

    // Address bar: label, box and Go button.
    double y = kMargin;
    f.Label1->Move(kMargin, y + 60, 800, kAddressBarHeight - 60);
    f.Label1->setVisible(true);
    const double goWidth = 700;
    const double boxLeft = kMargin + 860;
    // With W = 12000 the box is 12000 - 920 - 700 - 120 = 10260 wide and ends at 11180, 60 before
    // the button at 11240. Below W = 2340 the minimum of 600 applies.
    f.Combo1->Move(boxLeft, y, std::max(600.0, W - boxLeft - goWidth - 2 * kMargin));
    f.Combo1->setVisible(true);
    f.Command3->Move(W - goWidth - kMargin, y, goWidth, kAddressBarHeight);
    f.Command3->setVisible(true);
    y += kAddressBarHeight + kMargin;

    // Web tabs.
    f.TabStrip1(0).Move(0, y, W, kTabStripHeight);
    f.TabStrip1(0).setVisible(true);
    y += kTabStripHeight;

    // Bottom location line and the page area between.
    f.Label2->Move(0, std::max(y, H - kStatusHeight), W, kStatusHeight);
    f.Label2->setVisible(true);
    const double pageHeight = std::max(0.0, H - kStatusHeight - y);
    f.currentBrowserWidth = W;
    placeBrowsers(f, 0, y, W, pageHeight);
    // The tabs share the strip's length and their captions are refitted to it.
    f.RefreshWebTabCaptions();
    f.ArrangeTabBarButtons();
}

void ToggleFullScreen(frmBrowse& f)
{
    // Any state other than maximised (2), minimised included, becomes maximised.
    f.setWindowState(f.WindowState() == 2 ? 0 : 2);
}

void PressFullScreenButton(frmBrowse& f)
{
    ToggleFullScreen(f);
}

void SetupStatusIndicators(frmBrowse& f)
{
    for (int i = 113; i <= 123; ++i)
        if (controls::ucButton* b = f.ucButton1.find(i))
            b->setVisible(false);
}

void ArrangeStatusIndicators(frmBrowse&) {}

} // namespace tavrin

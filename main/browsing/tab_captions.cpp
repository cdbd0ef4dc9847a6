// Page titles of the tab browsers and the captions and widths of the web tabs.

#include <cmath>

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

namespace tavrin {

using browsing::kMaxTabs;
using browsing::TabBarRedrawHold;

namespace {

QString titleOf(browser::WebBrowser* b)
{
    if (!b)
        return QString();
    QString title;
    step([&] {
        if (browser::Document d = b->Document(); !d.isNull())
            title = d.title();
    });
    title.remove(QLatin1Char('#'));
    title = title.trimmed();
    if (!title.isEmpty())
        return title;
    QString name;
    step([&] { name = b->LocationName(); });
    return name.remove(QLatin1Char('#'));
}

} // namespace

QString frmBrowse::GetBrowserTitle(int n)
{
    if (n == 1)
        return titleOf(&*WebBrowser1);
    if (n == 0)
        return titleOf(&*WebBrowser2);
    return QString();
}

QString frmBrowse::GetTabTitle(int n)
{
    if (n < 2 || n > kMaxTabs)
        return QString();
    return titleOf(WebBrowser9.find(n));
}

void frmBrowse::FitWebTabCaption(int n)
{
    int p = 0;
    for (int k = 1; k <= std::min(numtabs, kMaxTabs); ++k)
        if (tabmap[std::size_t(k)] == n)
            p = k;
    if (p == 0)
        return;
    // Any failure ends the fitting, leaving the caption as far as it got.
    vb::resumeNext([&] {
        forms::TabStrip& strip = TabStrip1(0);
        forms::Tab& tab = strip.Tabs(p);
        controls::McToolBar& bar = WebTabBar();
        // The fitting below sets the bar's caption a character at a time: the bar is drawn
        // once, with the caption that fits, when it is done (or has failed).
        const TabBarRedrawHold heldBar(bar);
        const QString tag = tab.Tag();
        tab.setCaption(tag);
        bar.SetButtonValue(p, 1, tag);

        forms::PictureBox& measure = Picture1(0);
        measure.setFont(strip.Font());
        double limit = strip.TabFixedWidth() - (strip.Style() == forms::tabFlatButtons ? 385 : 425);
        if (WebTabBarVisible())
            limit = bar.ButtonsWidth() * 15.0 - 575;
        if (measure.TextWidth(tag) <= limit)
            return;

        QString caption;
        for (int i = 0; i < 100 && measure.TextWidth(caption) < limit; ++i) {
            caption = tag.left(caption.size() + 1);
            bar.SetButtonValue(p, 1, caption);
        }
        if (caption.size() >= 2) {
            caption = caption.left(caption.size() - 2) + QStringLiteral("..");
            if (caption == QLatin1String(".."))
                caption = tag.left(1) + QStringLiteral(".");
        }
        tab.setCaption(caption);
        bar.SetButtonValue(p, 1, caption);
    });
}

void frmBrowse::SizeWebTabs(double width)
{
    step([&] {
        forms::TabStrip& strip = TabStrip1(0);
        // Room for the tab-bar buttons at the end of the strip.
        const bool nav = is(browsingState().TabNavButtons, "x");
        const double d = roundEven((nav ? 10 : 5) * XPButtonWidth(84));
        const int count = std::max(1, std::min(numtabs, kMaxTabs));
        const double c = nav && count == kMaxTabs ? 90 : 0;
        const bool twenty = count == kMaxTabs;
        const int style = strip.Style();
        const bool flat = style == forms::tabFlatButtons;
        auto setLength = [&](double length) {
            strip.setTabFixedWidth(roundEven(std::max(1.0, length)));
        };

        const int placement = strip.Placement();
        if (placement == forms::tabPlacementLeft || placement == forms::tabPlacementRight) {
            // Side placements: the tabs stand one above the other.
            const double h = strip.Height();
            bool done = false;
            if (count < 6) {
                setLength(2500);
                done = count * 2500.0 <= h;
            }
            if (!done) {
                if (style == forms::tabTabs)
                    setLength(twenty ? h / count - 70 : (h - d) / count);
                else if (twenty)
                    setLength(h / count - (c + (flat ? 215 : 112)));
                else
                    setLength((h - d) / count - (flat ? 130 : 30));
            }
        } else {
            strip.setTabWidthStyle(forms::tabFixed);
            strip.setMultiRow(false);
            const double r = width - d;
            bool done = false;
            if (count < 6) {
                setLength(3600);
                done = count * 3600.0 <= r;
            }
            if (!done) {
                if (style == forms::tabTabs)
                    setLength(twenty ? width / count - 64 - c : r / count);
                else if (twenty)
                    setLength(width / count - (c + (flat ? 215 : 114)));
                else
                    setLength(r / count - (flat ? 140 : 40));
            }
        }

        // The button bar of the newer tab style.
        controls::McToolBar& bar = WebTabBar();
        SetWebTabBarWidth(strip.Width());
        // The tab-bar buttons stand in the last slots of the bar: nine with the navigation
        // buttons, else the four of the first slots and one slot's gap, as the strip keeps.
        const double buttonRoom = strip.Width() - 100 - (nav ? 9 : 5) * XPButtonWidth(84);
        const int a = int(roundEven(buttonRoom / 15 / count));
        if (count > 5 || bar.ButtonsWidth() * 15.0 * count > buttonRoom)
            bar.setButtonsWidth(std::max(1, a));
        else
            bar.setButtonsWidth(int(roundEven(strip.TabFixedWidth() / 14.4)));
    });
}

void frmBrowse::RefreshWebTabCaptions()
{
    step([&] { SizeWebTabs(roundEven(WebBrowser1->Width())); });
    for (int n = 1; n <= kMaxTabs; ++n)
        FitWebTabCaption(n);
}

} // namespace tavrin

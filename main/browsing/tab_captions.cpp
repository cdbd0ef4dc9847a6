// Page titles of the tab browsers and the captions and widths of the web tabs.

#include <cmath>

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

namespace tavrin {

using namespace browsing;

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

double roundHalfEven(double v)
{
    return std::nearbyint(v);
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
        double d = 0;
        d = roundHalfEven(5 * XPButtonWidth(84));
        const int count = std::max(1, numtabs);
        if (strip.Placement() == forms::tabPlacementTop ||
            strip.Placement() == forms::tabPlacementBottom) {
            strip.setTabWidthStyle(forms::tabFixed);
            strip.setMultiRow(false);
            const double r = width - d;
            double length = 3600;
            if (count >= 6 || count * 3600.0 > r) {
                if (strip.Style() == forms::tabTabs)
                    length = r / count;
                else
                    length = r / count - (strip.Style() == forms::tabFlatButtons ? 140 : 40);
            }
            strip.setTabFixedWidth(roundHalfEven(std::max(1.0, length)));
        }
        controls::McToolBar& bar = WebTabBar();
        SetWebTabBarWidth(strip.Width());
        const double buttonRoom = strip.Width() - 100 - 9 * XPButtonWidth(84);
        const int a = int(roundHalfEven(buttonRoom / 15 / count));
        if (count > 5 || bar.ButtonsWidth() * 15.0 * count > buttonRoom)
            bar.setButtonsWidth(std::max(1, a));
        else
            bar.setButtonsWidth(int(roundHalfEven(strip.TabFixedWidth() / 14.4)));
    });
}

void frmBrowse::RefreshWebTabCaptions()
{
    step([&] { SizeWebTabs(roundHalfEven(WebBrowser1->Width())); });
    for (int n = 1; n <= kMaxTabs; ++n)
        FitWebTabCaption(n);
}

} // namespace tavrin

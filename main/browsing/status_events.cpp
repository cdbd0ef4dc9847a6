// The status text, progress and title events of the tab browsers (n = 1..20) and of the second
// browser (n = 0): the status line Label2, the progress bars and the tab titles.

#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"
#include "main/profiles/web_blocking.h"
#include "main/windows/popup_window_vars.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

using browsing::kMaxTabs;

namespace {

bool idleText(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("Done");
}

// Max first, then Value, on each bar: a bar refuses a maximum of 0 or a progress of -1 and keeps
// what it had.
void showProgress(forms::ProgressBar& bar, int progress, int progressMax)
{
    bar.setMax(progressMax);
    bar.setValue(progress);
}

} // namespace

browser::WebBrowser* frmBrowse::BrowserOf(int n)
{
    return n == 0 ? &*WebBrowser2 : TabBrowser(n);
}

QString frmBrowse::LocationText(int n)
{
    QString title = n <= 1 ? GetBrowserTitle(n) : GetTabTitle(n);
    QString address;
    step([&] {
        if (browser::WebBrowser* b = BrowserOf(n))
            address = b->LocationURL();
    });
    return QStringLiteral("Location: ") + title + QStringLiteral("  --  ") + address;
}

bool frmBrowse::StatusLineBelongsToSecondBrowser() const
{
    return is(favsw1, "x") && is(srchsw, "b");
}

void frmBrowse::TabStatusTextChange(int n, const QString& Text)
{
    browser::WebBrowser* b = BrowserOf(n);
    if (!b)
        return;
    if (n >= 1 && StatusLineBelongsToSecondBrowser())
        return;
    if (n >= 2 && QuietStartPageFill(*this, n, *b))
        return;
    // The load's last word ("Done", or nothing) puts the page's title and address back, whether
    // or not the browser is the current tab.
    SetStatusLine(idleText(Text) ? LocationText(n) : QStringLiteral("Status: ") + Text);

    // The name of a file being downloaded stands in for the title in the blocking check.
    step([&] {
        if (b->Busy() && Text.contains(QLatin1String("Downloading")))
            CheckWebsiteBlocked(*this, n, Text, b->LocationURL(), QString());
    });
}

void frmBrowse::TabProgressChange(int n, int Progress, int ProgressMax)
{
    if (n == 0) {
        step([&] { showProgress(ProgressBar1(3), Progress, ProgressMax); });
        return;
    }
    if (n < 1 || n > kMaxTabs)
        return;
    browsingVars(*this).tabpmax(n) = ProgressMax;
    browsingVars(*this).tabprog(n) = Progress;
    if (n == websw) {
        for (int i = 0; i <= 2; ++i)
            step([&] { ProgressBar1(i).setMax(ProgressMax); });
        for (int i = 0; i <= 2; ++i)
            step([&] { ProgressBar1(i).setValue(Progress); });
    }
    if (n == 1 && is(offsw, "x"))
        step([&] { showProgress(ProgressBar1(3), Progress, ProgressMax); });
}

void frmBrowse::TabTitleChange(int n, const QString& Text)
{
    browser::WebBrowser* b = BrowserOf(n);
    if (!b)
        return;
    if (n >= 1 && StatusLineBelongsToSecondBrowser())
        return;
    if (n <= 1) {
        SetStatusLine(idleText(Text) ? LocationText(n) : QStringLiteral("Status: ") + Text);
    } else if (!QuietStartPageFill(*this, n, *b)) {
        bool busy = false;
        step([&] { busy = b->Busy(); });
        SetStatusLine((busy ? QStringLiteral("Status: ") : QStringLiteral("Link: ")) + Text);
        if (idleText(Text))
            SetStatusLine(LocationText(n));
    }
    if (n >= 1)
        TabTitleStep(n);
}

} // namespace tavrin

// The web tab model: browsers and browser numbers, the tab map, the per-browser state, and
// adding, reusing and removing tabs.

#include <QHash>
#include <QImage>

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/clock.h"

namespace tavrin {

using browsing::isFreshTag;
using browsing::kMaxTabs;
using browsing::kOffScreenLeft;
using browsing::kTabPicture;
using browsing::num;
using browsing::SetTabButtonValue;
using browsing::StartPagePath;
using browsing::TabHistoryList;

namespace {

// The pictures of the open TabPictureLookups scopes, by key, as the tab bar keeps them
// (premultiplied: the bar compares and stores them in that form, so a picture converted once
// compares and is taken as it stands).
int g_lookupScopes = 0;
QHash<QString, QImage>& lookedUpPictures()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

template <typename Make> QImage tabPicture(const QString& key, Make make)
{
    if (g_lookupScopes == 0)
        return make();
    QHash<QString, QImage>& pictures = lookedUpPictures();
    if (const auto it = pictures.constFind(key); it != pictures.cend())
        return it.value();
    QImage picture = make();
    if (picture.hasAlphaChannel())
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pictures.insert(key, picture);
    return picture;
}

int roundTwips(double v)
{
    return int(std::nearbyint(v)); // halves to even, as the runtime rounds
}

} // namespace

QString browsing::TabNumberPictureKey(int position)
{
    static const char* const keys[] = {"tenn",  "onen", "twon",   "threen", "fourn",
                                       "fiven", "sixn", "sevenn", "eightn", "ninen"};
    if (position < 1 || position > kMaxTabs)
        return QString();
    return QString::fromLatin1(keys[position % 10]);
}

QString browsing::ZoomBoxText(const QString& tabzoom)
{
    QString out;
    for (QChar c : tabzoom.left(4)) {
        if (c == QLatin1Char(' '))
            continue;
        out += c;
        out += QLatin1Char(' ');
    }
    out.chop(1);
    return out.isEmpty() ? QStringLiteral("1 0 0 %") : out;
}

browser::WebBrowser* frmBrowse::TabBrowser(int n)
{
    if (n == 1)
        return &*WebBrowser1;
    if (n >= 2 && n <= kMaxTabs)
        return WebBrowser9.find(n);
    return nullptr;
}

forms::Tab* frmBrowse::WebTabOf(int n)
{
    return TabStrip1(0).Tabs().find(QStringLiteral("web") + num(n));
}

void frmBrowse::FindTabPosition(int browserNumber)
{
    for (int p = 1; p <= std::min(numtabs, kMaxTabs); ++p)
        if (tabmap[std::size_t(p)] == browserNumber)
            websw1 = p;
}

int frmBrowse::LowestFreeBrowser(int countBeforeAdd) const
{
    const int count = std::min(countBeforeAdd, kMaxTabs);
    for (int j = 1; j <= count; ++j) {
        bool held = false;
        for (int p = 1; p <= count && !held; ++p)
            held = tabmap[std::size_t(p)] == j;
        if (!held)
            return j;
    }
    return count + 1;
}

void frmBrowse::ClearBrowserState(int n)
{
    if (n < 1 || n > kMaxTabs)
        return;
    // A browser number that is freed or handed to another tab keeps nothing of its old tab.
    browsingVars(*this).backlist(n) = TabHistoryList{};
    browsingVars(*this).fwdlist(n) = TabHistoryList{};
    tabstep(n).clear();
    browsingVars(*this).LastRecordedTitle(n).clear();
    browsingVars(*this).LastRecordedUrl(n).clear();
    tabicon(n).clear();
    browsingVars(*this).hilighturl(n).clear();
    tabnavurl(n).clear();
    poptab(n).clear();
    tabnudge(n).clear();
    browsingVars(*this).backen(n) = false;
    browsingVars(*this).fwden(n) = false;
    browsingVars(*this).tabpmax(n) = 0;
    browsingVars(*this).tabprog(n) = 0;
}

bool frmBrowse::IsTabOnScreen(int n)
{
    browser::WebBrowser* b = TabBrowser(n);
    return b && b->Left() < forms::Screen().Width();
}

void frmBrowse::ParkTabBrowser(int n)
{
    if (browser::WebBrowser* b = TabBrowser(n))
        b->setLeft(forms::Screen().Width() + kOffScreenLeft);
}

void frmBrowse::LoadTabBrowsers()
{
    // A second run of the window's load finds them loaded and changes nothing.
    if (WebBrowser9.Exists(1))
        return;
    for (int n = 1; n <= kMaxTabs; ++n) {
        if (!WebBrowser9.Load(n))
            return;
        browser::WebBrowser& b = WebBrowser9(n);
        b.setTabStop(false);
        b.setVisible(true);
        b.Move(forms::Screen().Width() + kOffScreenLeft, WebBrowser1->Top(), WebBrowser1->Width(),
               WebBrowser1->Height());
        b.ZOrder(0);
        if (n >= 2)
            wireTabBrowser(n);
    }
    WebBrowser9(1).setVisible(false);
}

void frmBrowse::RecreateTabBrowser(int n, double top, double width, double height)
{
    if (n < 2 || n > kMaxTabs)
        return;
    step([&] { WebBrowser9.Unload(n); });
    if (!WebBrowser9.Load(n))
        return;
    browser::WebBrowser& b = WebBrowser9(n);
    b.setTabStop(false);
    wireTabBrowser(n);
    b.Navigate2(StartPagePath(core().DataFolder));
    b.Move(forms::Screen().Width() + kOffScreenLeft, top, width, height);
    b.ZOrder(0);
    b.setVisible(true);
}

QString frmBrowse::TabPicture(int position)
{
    // No tab there (the strip is being built again, as in a profile switch): no picture.
    if (position < 1 || position > TabStrip1(0).Tabs().Count())
        return QString();
    QString key;
    step([&] { key = TabStrip1(0).Tabs(position).Image().toString(); });
    return key;
}

browsing::TabPictureLookups::TabPictureLookups()
{
    ++g_lookupScopes;
}

browsing::TabPictureLookups::~TabPictureLookups()
{
    if (--g_lookupScopes == 0)
        lookedUpPictures().clear();
}

void frmBrowse::SetTabPicture(int position, const QString& key)
{
    // A tab that already shows the picture is left alone: setting it again lays the strip out.
    step([&] {
        forms::Tab& tab = TabStrip1(0).Tabs(position);
        if (tab.Image().toString() != key)
            tab.setImage(key);
    });
    step([&] {
        const QImage picture =
            tabPicture(key, [&] { return mainWindow().ImageList1->imageFor(key); });
        SetTabButtonValue(WebTabBar(), position, 3, picture);
    });
}

int frmBrowse::SelectedTabPosition()
{
    int p = 0;
    step([&] {
        if (forms::Tab* t = TabStrip1(0).SelectedItem())
            p = t->Index();
    });
    return p;
}

void frmBrowse::SetFreshTabCaption(int position)
{
    step([&] {
        forms::Tab& t = TabStrip1(0).Tabs(position);
        if (!isFreshTag(t.Tag()))
            return;
        const QString caption = QStringLiteral("Web") + num(position);
        t.setCaption(caption);
        t.setToolTipText(caption);
        t.setTag(caption);
        WebTabBar().SetButtonValue(position, 1, caption);
        WebTabBar().SetButtonValue(position, 6, caption);
    });
}

void frmBrowse::SetUpNewTab(int position)
{
    step([&] {
        forms::Tab& t = TabStrip1(0).Tabs(position);
        t.setImage(kTabPicture);
        t.setToolTipText(t.Caption());
        t.setTag(t.Caption());
        controls::McToolBar& bar = WebTabBar();
        bar.SetButtonValue(position, 3, mainWindow().ImageList1->imageFor(kTabPicture));
        bar.SetButtonValue(position, 1, t.Caption());
        bar.SetButtonValue(position, 6, t.ToolTipText());
        bar.SetButtonValue(position, 4, 2);
    });
}

void frmBrowse::AddRemoveWebTab(int p)
{
    CoreState& c = core();
    const bool tiled = !verthorz.isEmpty();

    // Common start.
    double top1 = 0, width1 = 0, height1 = 0;
    step([&] {
        top1 = roundTwips(WebBrowser1->Top());
        width1 = roundTwips(WebBrowser1->Width());
        height1 = roundTwips(WebBrowser1->Height());
    });
    // The lock of tiled browsers is let go by the common end, not by every way out (a bulk
    // add leaves it to its caller), and then whatever holds it.
    if (tiled)
        RedrawLock::hold(*this, "nt", browsing::kTiledTabsLock);
    vertbyp = QStringLiteral("x");

    auto commonEnd = [&] {
        if (!verthorz.isEmpty()) {
            vb::DoEvents();
            RedrawLock::Options end = browsing::kTiledTabsLock;
            end.release = RedrawLock::Release::Whatever;
            RedrawLock::letGo(*this, "nt", end);
        }
        vertbyp.clear();
    };
    auto switchTo = [&](int from, int to) {
        RedrawLock mark(*this, "zzx", browsing::kSwitchMark);
        SwitchWebTab(from, to);
    };

    const bool adding = (p == 0 || p == 1) && !is(shft, "x") && !is(shft, "xx");
    if (adding) {
        // Reuse of a fresh tab.
        if (is(opensw, "x")) {
            opensw.clear();
            for (int q = 1; q <= numtabs; ++q) {
                QString tag;
                bool found = false;
                step([&] {
                    tag = TabStrip1(0).Tabs(q).Tag();
                    found = isFreshTag(tag);
                });
                if (!found)
                    continue;
                if (!is(browsingVars(*this).noswitch, "x")) {
                    const int selected = SelectedTabPosition();
                    if (selected != q)
                        switchTo(selected, q);
                }
                numtabs1 = tabmap[std::size_t(q)];
                commonEnd();
                return;
            }
        }

        const int selected = SelectedTabPosition();
        bool nextToCurrent = false;
        step([&] { nextToCurrent = mnus2(7).Checked(); });
        nextToCurrent = p == 0 && (nextToCurrent || is(nexttabsw, "x"));

        if (nextToCurrent) {
            const int q = selected + 1;
            if (numtabs >= kMaxTabs) {
                RefuseTwentyFirstTab();
                commonEnd();
                return;
            }
            const int before = numtabs;
            numtabs = numtabs + 1;
            browsingState().TabButtonsChanged = QStringLiteral("x");
            step([&] { WebTabBar().setButton_Count(numtabs); });
            const int n = LowestFreeBrowser(before);
            PrepareReusedBrowser(n, top1, width1, height1);
            for (int k = numtabs; k >= q + 1; --k)
                tabmap[std::size_t(k)] = tabmap[std::size_t(k - 1)];
            step([&] {
                TabStrip1(0).Tabs().Add(q, QStringLiteral("web") + num(n),
                                        QStringLiteral("Web") + num(q));
            });
            step([&] { WebTabBar().InsertButtonTo(numtabs, q); });
            for (int k = q + 1; k <= numtabs; ++k)
                SetFreshTabCaption(k);
            SetUpNewTab(q);
            tabmap[std::size_t(q)] = n;
            RefreshWebTabCaptions();
            if (!is(browsingVars(*this).noswitch, "x"))
                switchTo(selected, q);
            numtabs1 = n;
            if (!verthorz.isEmpty())
                LayoutMainWindow(*this);
            nexttabsw.clear();
            commonEnd();
            return;
        }

        // Add at the end.
        const int q = numtabs + 1;
        if (q > kMaxTabs) {
            RefuseTwentyFirstTab();
            commonEnd();
            return;
        }
        const int before = numtabs;
        numtabs = q;
        browsingState().TabButtonsChanged = QStringLiteral("x");
        const int n = LowestFreeBrowser(before);
        PrepareReusedBrowser(n, top1, width1, height1);
        step([&] {
            TabStrip1(0).Tabs().Add(q, QStringLiteral("web") + num(n),
                                    QStringLiteral("Web") + num(q));
        });
        step([&] { WebTabBar().setButton_Count(numtabs); });
        SetUpNewTab(q);
        tabmap[std::size_t(q)] = n;
        if (is(shft, "zz"))
            return; // bulk add: the caller finishes
        RefreshWebTabCaptions();
        if (!is(browsingVars(*this).noswitch, "x")) {
            switchTo(selected, q);
            numtabs1 = n;
        }
        if (!verthorz.isEmpty())
            LayoutMainWindow(*this);
        commonEnd();
        return;
    }

    // Remove.
    int r = 0;
    if (is(shft, "xx")) {
        r = numtabs;
    } else if (p != 0) {
        // Only a tab that really shows browser p is removed; a browser without a tab removes
        // nothing (rather than whatever position was looked up last).
        const int previous = websw1;
        websw1 = 0;
        FindTabPosition(p);
        r = websw1;
        if (r == 0)
            websw1 = previous;
    } else {
        r = SelectedTabPosition();
    }
    if (r <= 1 || r > numtabs) {
        commonEnd();
        return;
    }
    step([&] { TabStrip1(0).Tabs().Remove(r); });
    step([&] { WebTabBar().RemoveButton(r); });
    const int i = tabmap[std::size_t(r)];
    numtabs = numtabs - 1;
    step([&] { WebTabBar().setButton_Count(numtabs); });
    browsingState().TabButtonsChanged = QStringLiteral("x");

    if (!is(shft, "xx")) {
        RefreshWebTabCaptions();
        switchTo(r, r - 1);
    }
    for (int k = r; k <= kMaxTabs - 1; ++k) {
        tabmap[std::size_t(k)] = tabmap[std::size_t(k + 1)];
        if (k <= numtabs)
            SetFreshTabCaption(k);
    }
    tabmap[std::size_t(kMaxTabs)] = 0;

    bool zoomAll = false;
    step([&] { zoomAll = mnusnd(1).Checked(); });
    refnext(i) = 0;
    tabscrollx(i) = 0;
    tabscrolly(i) = 0;
    scrollpend(i).clear();
    if (!zoomAll)
        tabzoom(i).clear();

    // The freed browser is made anew, so that the next tab that gets its number starts without
    // the closed tab's pages in its back and forward history.
    if (p == 0 || !WebBrowser9.Exists(i))
        RecreateTabBrowser(i, top1, width1, height1);
    ClearBrowserState(i);

    // Blank the freed browser.
    if (browser::WebBrowser* b = TabBrowser(i)) {
        step([&] {
            if (p != 0)
                b->Navigate2(StartPagePath(c.DataFolder));
        });
        step([&] {
            if (browser::Document d = b->Document(); !d.isNull())
                d.parentWindow().scrollTo(0, 0);
        });
        step([&] { b->Quit(); });
        step([&] { b->setRegisterAsBrowser(false); });
        step([&] {
            if (!zoomAll)
                b->ExecWB(63, 2, 100);
        });
    }
    step([&] { SizeWebTabs(WebBrowser1->Width()); });

    if (!is(shft, "xx")) {
        if (!verthorz.isEmpty())
            LayoutMainWindow(*this);
        step([&] { Refresh(); });
        commonEnd();
    }
}

bool frmBrowse::AddWebTabIfRoom(int p)
{
    // A fresh tab taken again leaves the count as it was but names its browser; a refusal
    // names none and adds nothing.
    const int before = numtabs;
    numtabs1 = 0;
    AddRemoveWebTab(p);
    return numtabs != before || numtabs1 != 0;
}

void frmBrowse::RefuseTwentyFirstTab()
{
    // No existing tab's browser is named: a request that hands numtabs1 on must not take over
    // a tab the user has open.
    numtabs1 = 0;
    if (is(shft, "zz"))
        return; // a bulk caller counts its own tabs
    dialogs::MsgBox(QStringLiteral("Twenty Web Tabs are open already. Remove a Web Tab to open "
                                   "another one."),
                    dialogs::vbOKOnly | dialogs::vbInformation, QStringLiteral("Tavrin"));
}

void frmBrowse::PrepareReusedBrowser(int n, double top, double width, double height)
{
    if (n < 2 || n > kMaxTabs)
        return;
    // A number that comes back into use starts clean; a browser whose control still holds
    // another tab's pages is made anew.
    ClearBrowserState(n);
    browser::WebBrowser* b = TabBrowser(n);
    bool hasHistory = !b;
    step([&] {
        if (b && b->engine())
            hasHistory = b->engine()->canGoBack() || b->engine()->canGoForward();
    });
    if (hasHistory)
        RecreateTabBrowser(n, top, width, height);
}

} // namespace tavrin

#include "main/desktop/site_icons.h"

#include <algorithm>

#include <QFile>
#include <QImageReader>
#include <QUrl>

#include "controls/common/colour_helpers.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/icon_fetcher.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace tavrin {

namespace {

// The host part of an address (third piece between "/"), or empty.
QString hostPart(const QString& address)
{
    const QStringList pieces = address.split(QLatin1Char('/'));
    return pieces.size() >= 3 ? pieces[2] : QString();
}

// A fetched file is kept only when it is a picture: an error page answered with success, or a
// redirection to a page, must not become the tab's icon.
bool isPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.peek(4);
    if (head.size() == 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0)
        return true; // the icon format, whose reader may not be installed
    file.close();
    QImageReader reader(path);
    return reader.canRead();
}

void startNext(TavrinSession& s);
void takeStored(TavrinSession& s, const DesktopState::IconFetch& fetch);

void finish(TavrinSession& s, int id, bool ok)
{
    DesktopState& d = s.desktop;
    auto it = d.runningIconFetches.find(id);
    if (it == d.runningIconFetches.end())
        return; // already given up
    DesktopState::IconFetch fetch = std::move(it->second);
    d.runningIconFetches.erase(it);
    const QString target = s.core.SiteIconFolder + fetch.name;
    const QString part = target + QStringLiteral(".download");
    bool stored = false;
    if (ok && isPicture(part)) {
        QFile::remove(target);
        stored = QFile::rename(part, target);
    }
    QFile::remove(part);
    if (stored) {
        takeStored(s, fetch);
    } else if (!fetch.addresses.isEmpty()) {
        // The next address of the same request (the site's /favicon.ico after a page's link).
        d.waitingIconFetches.push_front(std::move(fetch));
    } else {
        d.missingIconsUntil[fetch.name] = vb::clock().nowMs() + kMissingIconRetryMs;
    }
    startNext(s);
}

bool iconRunning(const DesktopState& d, const QString& name)
{
    return std::any_of(d.runningIconFetches.begin(), d.runningIconFetches.end(),
                       [&](const auto& r) { return r.second.name == name; });
}

bool iconMissing(DesktopState& d, const QString& name)
{
    auto it = d.missingIconsUntil.find(name);
    if (it == d.missingIconsUntil.end())
        return false;
    if (vb::clock().nowMs() < it->second)
        return true;
    d.missingIconsUntil.erase(it);
    return false;
}

// A request whose icon another request of the same name stored meanwhile: the tab takes the
// file without a fetch.
void takeStored(TavrinSession& s, const DesktopState::IconFetch& fetch)
{
    const std::size_t slot = std::size_t(fetch.tab - 1);
    if (slot < s.core.IconReadyTab.size()) {
        s.core.IconReadyHwnd[slot] = fetch.hwnd;
        s.core.IconReadyFile[slot] = fetch.name;
        s.core.IconReadyTab[slot] = fetch.tab;
    }
}

void startNext(TavrinSession& s)
{
    DesktopState& d = s.desktop;
    while (int(d.runningIconFetches.size()) < kMaxIconFetches) {
        // The first waiting request whose icon is not being fetched already: one of the same
        // name waits for that fetch's outcome.
        auto next = std::find_if(d.waitingIconFetches.begin(), d.waitingIconFetches.end(),
                                 [&](const auto& w) { return !iconRunning(d, w.name); });
        if (next == d.waitingIconFetches.end())
            break;
        DesktopState::IconFetch fetch = std::move(*next);
        d.waitingIconFetches.erase(next);
        if (fetch.addresses.isEmpty() || iconMissing(d, fetch.name))
            continue;
        if (QFile::exists(s.core.SiteIconFolder + fetch.name)) {
            takeStored(s, fetch);
            continue;
        }
        const QString url = fetch.addresses.takeFirst();
        const int id = d.nextIconFetchId++;
        const QString part = s.core.SiteIconFolder + fetch.name + QStringLiteral(".download");
        d.runningIconFetches[id] = std::move(fetch);
        TavrinSession* session = &s;
        std::function<void()> stop;
        vb::resumeNext([&] {
            DesktopState::IconDone done = [session, id](bool ok) { finish(*session, id, ok); };
            // A page's own icon link is downloaded as it is; the site's /favicon.ico is first
            // loaded in a hidden fetcher window that checks it is an icon.
            if (url != SiteIconAddress(url))
                stop = d.startIconDownload(url, part, std::move(done));
            else if (d.startIconFetcher)
                stop = d.startIconFetcher(url, part, std::move(done));
            else
                stop = StartIconFetcherWindow(s, url, part, std::move(done));
        });
        auto it = d.runningIconFetches.find(id);
        if (it == d.runningIconFetches.end())
            continue;
        it->second.stop = stop;
        // A fetch with no answer in time is given up, so that it cannot hold its place for ever.
        vb::callLater(kIconFetchTimeoutMs, d.iconFetchContext.get(), [session, id] {
            DesktopState& ds = session->desktop;
            auto f = ds.runningIconFetches.find(id);
            if (f == ds.runningIconFetches.end())
                return;
            f->second.addresses.clear();
            if (f->second.stop)
                f->second.stop();
            finish(*session, id, false);
        });
    }
}

} // namespace

QString SiteIconFileName(const QString& address)
{
    const QStringList pieces = address.split(QLatin1Char('/'));
    if (pieces.size() < 3)
        return QString();
    const QString& host = pieces[2];
    const int dot = host.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    // Position (from 1) of the host's last "." in the whole address.
    const int p = dot + 1 + pieces[0].size() + 2;
    QString name = address;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name = name.left(p - 1) + QStringLiteral(".ico");
    name.remove(QStringLiteral("http://"));
    return name;
}

QString SiteIconAddress(const QString& address)
{
    const QString host = hostPart(address);
    if (!host.contains(QLatin1Char('.')))
        return QString();
    return address.section(QLatin1Char('/'), 0, 0) + QStringLiteral("//") + host +
           QStringLiteral("/favicon.ico");
}

void RequestSiteIcon(TavrinSession& s, int tab, win::HWND hwnd, const QString& name,
                     const QStringList& addresses)
{
    if (name.isEmpty() || addresses.isEmpty())
        return;
    DesktopState& d = s.desktop;
    if (iconMissing(d, name))
        return;
    // The same tab asking again for an icon already on its way (a load's NavigateComplete2 and
    // DocumentComplete both ask while the tab shows its default picture): one fetch serves.
    const auto sameRequest = [&](const DesktopState::IconFetch& f) {
        return f.tab == tab && f.hwnd == hwnd && f.name == name;
    };
    if (std::any_of(d.waitingIconFetches.begin(), d.waitingIconFetches.end(), sameRequest) ||
        std::any_of(d.runningIconFetches.begin(), d.runningIconFetches.end(),
                    [&](const auto& r) { return sameRequest(r.second); }))
        return;
    d.waitingIconFetches.push_back({tab, hwnd, name, addresses, {}});
    startNext(s);
}

int RunningIconFetches(const TavrinSession& s)
{
    return int(s.desktop.runningIconFetches.size());
}

int WaitingIconFetches(const TavrinSession& s)
{
    return int(s.desktop.waitingIconFetches.size());
}

// The tab's icon: its default picture, the cached site icon, or a fetch whose result the loop
// puts on the tab later.
void frmBrowse::SetTabSiteIcon(int n, const QString& mode)
{
    forms::Tab* tab = TabStrip1(0).Tabs().find(QStringLiteral("web") + QString::number(n));
    if (!tab)
        return;
    auto onDefault = [tab] {
        const QString key = tab->Image().toString();
        return key == QLatin1String("a6") || key == QLatin1String("a24");
    };
    if (mode == QLatin1String("x") && !onDefault())
        return;
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    const QString A = b->LocationURL();
    QString iconAddress = SiteIconAddress(A);
    const bool hasIcon = !iconAddress.isEmpty();
    if (!hasIcon)
        iconAddress = A;
    if (mode.isEmpty() && iconAddress == tabicon(n))
        return;
    tabicon(n) = iconAddress;
    // Through SetTabPicture: the tab bar's button shows the same picture as the strip's tab.
    const int position = tab->Index();
    vb::resumeNext([&] {
        SetTabPicture(position, n == websw ? QStringLiteral("a6") : QStringLiteral("a24"));
    });
    if (Timer6->Interval() != 0)
        vb::resumeNext([&] { SetAutoIndicatorIcons(n); });
    if (!hasIcon) {
        backforsw.clear();
        return;
    }
    if (!mnuicon->Checked())
        return;
    const QString name = SiteIconFileName(A);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return; // another scheme than the plain web's: no valid cache name
    gdi::ImageList& list = mainWindow().ImageList1->ListImages();
    if (backforsw == QLatin1String("x")) {
        if (list.Exists(name))
            vb::resumeNext([&] { SetTabPicture(position, name); });
        backforsw.clear();
        return;
    }
    const QString path = session.core.SiteIconFolder + name;
    if (vb::FileExists(path)) {
        vb::resumeNext([&] {
            if (!list.Exists(name))
                list.Add(name, controls::GetFileIconPicture(path, 1));
            SetTabPicture(position, name);
        });
        return;
    }
    if (mnusthist->Checked())
        return;
    // The first icon the page names in its links, resolved against the page's own address,
    // then the site's /favicon.ico.
    QStringList addresses;
    vb::resumeNext([&] {
        const browser::Document doc = b->Document();
        const QUrl base(doc.url().isEmpty() ? A : doc.url());
        for (const browser::LinkFacts& link : doc.links()) {
            if (link.rel.toLower() != QLatin1String("shortcut icon") || link.href.isEmpty())
                continue;
            const QUrl url = base.resolved(QUrl(link.href));
            if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
                addresses << url.toString();
                break;
            }
        }
    });
    addresses << iconAddress;
    RequestSiteIcon(session, n, hWnd(), name, addresses);
}

} // namespace tavrin

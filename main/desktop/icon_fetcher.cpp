#include "main/desktop/icon_fetcher.h"

#include "main/core/session.h"
#include "main/desktop/site_icons.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

namespace tavrin {

frmBrowse10::frmBrowse10(TavrinSession& s, QString url, QString path, DesktopState::IconDone done)
    : session(s), url_(std::move(url)), path_(std::move(path)), done_(std::move(done))
{
    forms::Load(*this); // its load starts the fetch
}

void frmBrowse10::design()
{
    setCaption(QStringLiteral("Form1"));
    setShowInTaskbar(false);
    Move(0, 0, 4800, 3600);
    WBIco->Move(0, 0, 4800, 3600);
    WBIco->BeforeNavigate2.connect([this](browser::Dispatch, QString URL, int, QString, QByteArray,
                                          QString,
                                          bool& Cancel) { WBIco_BeforeNavigate2(URL, Cancel); });
    WBIco->NewWindow2.connect(
        [this](browser::Dispatch&, bool& Cancel) { WBIco_NewWindow2(Cancel); });
    WBIco->DocumentComplete.connect(
        [this](browser::Dispatch d, QString) { WBIco_DocumentComplete(d); });
    // A page that answers with an error ends the fetch at once rather than at the time limit.
    WBIco->NavigateError.connect([this](browser::Dispatch d, QString, QString, int, bool&) {
        if (d == WBIco->Object() && !downloading_) {
            report(false);
            unloadSoon();
        }
    });
    Load.connect([this] { Form_Load(); });
}

void frmBrowse10::Form_Load()
{
    bool started = false;
    vb::resumeNext([&] {
        Text1->setText(url_);
        WBIco->setSilent(true); // no dialog boxes from a window nobody sees
        const QString url = Text1->Text();
        if (url.isEmpty())
            return;
        WBIco->Navigate2(url);
        started = true;
    });
    if (!started) {
        report(false);
        unloadSoon();
    }
}

void frmBrowse10::WBIco_BeforeNavigate2(const QString& URL, bool& Cancel)
{
    // Only the requested address is ever loaded: a redirection to an error or a home page
    // would otherwise be taken for the icon.
    const QString wanted = Text1->Text();
    if (!wanted.isEmpty() && URL != wanted)
        Cancel = true;
}

void frmBrowse10::WBIco_NewWindow2(bool& Cancel)
{
    vb::resumeNext([&] { WBIco->setSilent(true); });
    Cancel = true;
    report(false);
    unloadSoon();
}

void frmBrowse10::WBIco_DocumentComplete(const browser::Dispatch& pDisp)
{
    if (pDisp == WBIco->Object()) {
        bool taken = false;
        vb::resumeNext([&] { taken = TakeIcon(); });
        if (!taken)
            report(false);
        unloadSoon();
    }
    if (++DocumentCompletes >= 2) {
        if (!downloading_)
            report(false);
        unloadSoon();
    }
}

bool frmBrowse10::TakeIcon()
{
    if (downloading_ || reported())
        return downloading_;
    const QString address = Text1->Text();
    const QList<browser::ImageFacts> images = WBIco->Document().images();
    if (images.isEmpty() || SiteIconFileName(address).isEmpty())
        return false;
    // The browser shows an icon it loaded directly as a page of that one picture; an error page
    // or any other page fails here.
    const QString src = images.first().src;
    if (src.section(QLatin1Char('/'), -1).toUpper() != QLatin1String("FAVICON.ICO"))
        return false;
    downloading_ = true;
    DesktopState::IconDone done = std::move(done_);
    done_ = nullptr;
    stopDownload_ = session.desktop.startIconDownload(src, path_, std::move(done));
    return true;
}

void frmBrowse10::report(bool ok)
{
    if (!done_)
        return;
    DesktopState::IconDone done = std::move(done_);
    done_ = nullptr;
    // Never from inside the caller's own call: the outcome comes from the loop.
    vb::callLater(0, session.desktop.iconFetchContext.get(), [done, ok] { done(ok); });
}

void frmBrowse10::unloadSoon()
{
    // The window goes once its browser has finished raising the event in hand (unless the
    // fetch was given up meanwhile and the window is gone already).
    frmBrowse10* self = this;
    std::weak_ptr<int> alive = life_;
    vb::callLater(0, session.desktop.iconFetchContext.get(), [self, alive] {
        if (!alive.expired() && self->isLoaded())
            forms::Unload(*self);
    });
}

void frmBrowse10::stop()
{
    if (stopDownload_)
        stopDownload_();
    stopDownload_ = nullptr;
    done_ = nullptr;
    if (isLoaded())
        vb::resumeNext([&] { forms::Unload(*this); });
}

std::function<void()> StartIconFetcherWindow(TavrinSession& s, const QString& url,
                                             const QString& path, DesktopState::IconDone done)
{
    DesktopState& d = s.desktop;
    const int id = d.nextIconFetcherWindow++;
    // The window object stays until the fetch is over: its download may outlive the window.
    auto forget = [&d, id] {
        vb::callLater(0, d.iconFetchContext.get(), [&d, id] { d.iconFetcherWindows.erase(id); });
    };
    auto finished = [forget, done = std::move(done)](bool ok) {
        forget();
        done(ok);
    };
    d.iconFetcherWindows[id] = std::make_unique<frmBrowse10>(s, url, path, std::move(finished));
    return [&d, id, forget] {
        auto it = d.iconFetcherWindows.find(id);
        if (it == d.iconFetcherWindows.end())
            return;
        it->second->stop();
        forget();
    };
}

} // namespace tavrin

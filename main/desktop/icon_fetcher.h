#pragma once

// frmBrowse10, the hidden site-icon fetcher: a window that is never shown loads a site's
// /favicon.ico in a browser of its own. When the browser shows it as a picture page (a page of
// one image named favicon.ico) the icon is downloaded into the cache; an error page, a
// redirection or a new window ends the fetch with nothing stored. Each fetch reports its outcome
// once and unloads its window.

#include <functional>
#include <memory>

#include "main/desktop/desktop_state.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse10 : public forms::Form {
public:
    // Loads url and, when it is an icon, downloads it to path; done gets the outcome once.
    frmBrowse10(TavrinSession& session, QString url, QString path, DesktopState::IconDone done);

    TavrinSession& session;
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<browser::WebBrowser> WBIco{this, "WBIco"};
    int DocumentCompletes = 0;

    // Ends the fetch (nothing stored unless the download already reported) and unloads.
    void stop();
    // True once the outcome was reported.
    bool reported() const { return !done_; }

protected:
    void design() override;

private:
    void Form_Load();
    void WBIco_BeforeNavigate2(const QString& URL, bool& Cancel);
    void WBIco_NewWindow2(bool& Cancel);
    void WBIco_DocumentComplete(const browser::Dispatch& pDisp);
    // The icon of the loaded page, when it is one: true once its download has started.
    bool TakeIcon();
    void report(bool ok);
    void unloadSoon();

    QString url_;
    QString path_;
    DesktopState::IconDone done_;
    std::function<void()> stopDownload_;
    bool downloading_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // gone with the window object
};

// Starts a fetcher window for url (the default of DesktopState::startIconFetcher).
std::function<void()> StartIconFetcherWindow(TavrinSession& s, const QString& url,
                                             const QString& path, DesktopState::IconDone done);

} // namespace tavrin

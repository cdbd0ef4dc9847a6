#pragma once

// A started Tavrin (splash hand-over included) on the test engine, with a page that asks for a
// new window once it has loaded, and helpers to see the windows the process has.

#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/page_visits.h"
#include "platform/vb/datetime.h"
#include "tests/main/profiles/profile_fixture.h"

namespace windows_test {

constexpr const char* kOpener = "http://opener.test/";
constexpr const char* kPopup = "http://pop.test/";

struct WindowsHarness : tavrin_test::ProfileHarness {
    WindowsHarness()
    {
        web.addPage(
            tavrin_test::Page(QStringLiteral("http://plain.test/"), QStringLiteral("Plain")));
        web.addPage(tavrin_test::Page(QString::fromLatin1(kPopup), QStringLiteral("Popup page")));
        browser::FakePage opener =
            tavrin_test::Page(QString::fromLatin1(kOpener), QStringLiteral("Opener"));
        opener.popupUrl = QString::fromLatin1(kPopup);
        web.addPage(opener);
        startAndHandOver();
        clock->advance(2000);
    }

    // Loads the page that asks for a new window in browser n of window w and lets it finish.
    void openFrom(tavrin::frmBrowse& w, int n = 1)
    {
        w.TabBrowser(n)->Navigate2(QString::fromLatin1(kOpener));
        clock->advance(3000);
    }
    std::vector<tavrin::frmBrowse*> windows() { return session->windows(); }
    tavrin::frmBrowse& last() { return *windows().back(); }
    QStringList stopped()
    {
        return vb::readLines(tavrin::StoppedPopupFile(data())).value_or(QStringList());
    }
    // The tab positions whose browser shows an address beginning with url.
    QList<int> tabsShowing(tavrin::frmBrowse& w, const QString& url)
    {
        QList<int> found;
        for (int p = 1; p <= w.numtabs; ++p) {
            browser::WebBrowser* b = w.TabBrowser(w.tabmap[std::size_t(p)]);
            if (b && b->LocationURL().startsWith(url))
                found << p;
        }
        return found;
    }
};

} // namespace windows_test

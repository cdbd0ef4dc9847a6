#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/vb/clock.h"
#include "tests/platform/browser/event_log.h"

#include <gtest/gtest.h>

using namespace browser;

namespace {

class BrowserForm : public forms::Form {
public:
    forms::Ctl<WebBrowser> WebBrowser1{this, "WebBrowser1"};
    forms::ControlArray<WebBrowser> WebBrowser9{this, "WebBrowser9"};

protected:
    void design() override
    {
        setCaption("Browser");
        Move(0, 0, 9000, 7000);
        WebBrowser1->Move(0, 0, 9000, 6000);
        WebBrowser9.Load(0);
        WebBrowser9(0).Move(0, 0, 3000, 3000);
    }
};

class WebBrowserTest : public ::testing::Test {
protected:
    WebBrowserTest()
    {
        FakePage a;
        a.url = "http://a.test/";
        a.title = "Page A";
        a.text = "Alpha";
        web.addPage(a);
        FakePage pop;
        pop.url = "http://opener.test/";
        pop.popupUrl = "http://a.test/";
        pop.popupFeatures = "width=300,height=200";
        web.addPage(pop);
    }
    ~WebBrowserTest() override { forms::Unload(form); }
    vb::ScopedVirtualClock clock;
    FakeWeb web;
    ScopedEngineFactory factory{[this] { return std::make_unique<FakeEngine>(&web); }};
    BrowserForm form;

    FakeEngine& fake(WebBrowser& b) { return *static_cast<FakeEngine*>(b.engine()); }
};

TEST_F(WebBrowserTest, EventsReachTheFormUnderTheirNames)
{
    WebBrowser& b = *form.WebBrowser1;
    QStringList seen;
    Dispatch completed;
    b.BeforeNavigate2.connect(
        [&](Dispatch d, QString url, int flags, QString, QByteArray, QString, bool& cancel) {
            seen << QStringLiteral("BeforeNavigate2 %1 %2").arg(url).arg(flags);
            EXPECT_TRUE(d == b.Object());
            cancel = false;
        });
    b.DownloadBegin.connect([&] { seen << "DownloadBegin"; });
    b.NavigateComplete2.connect([&](Dispatch, QString url) { seen << "NavigateComplete2 " + url; });
    b.DownloadComplete.connect([&] { seen << "DownloadComplete"; });
    b.DocumentComplete.connect([&](Dispatch d, QString url) {
        seen << "DocumentComplete " + url;
        completed = d;
        // Read from inside the handler, as the programs do.
        EXPECT_FALSE(b.Busy());
        EXPECT_EQ(b.ReadyState(), READYSTATE_COMPLETE);
    });
    b.TitleChange.connect([&](QString t) { seen << "TitleChange " + t; });
    b.Navigate2("http://a.test/", navNoHistory);
    clock->advance(1000);
    EXPECT_EQ(seen, (QStringList{"BeforeNavigate2 http://a.test/ 2", "DownloadBegin",
                                 "NavigateComplete2 http://a.test/", "TitleChange Page A",
                                 "DownloadComplete", "DocumentComplete http://a.test/"}));
    EXPECT_TRUE(completed == b.Object());
    EXPECT_FALSE(completed == form.WebBrowser9(0).Object());
    EXPECT_EQ(b.LocationURL(), "http://a.test/");
    EXPECT_EQ(b.LocationName(), "Page A");
    EXPECT_EQ(b.Document().innerText(), "Alpha");
}

TEST_F(WebBrowserTest, CancelInBeforeNavigate2StopsTheLoad)
{
    WebBrowser& b = *form.WebBrowser1;
    int completes = 0;
    b.BeforeNavigate2.connect(
        [](Dispatch, QString, int, QString, QByteArray, QString, bool& cancel) { cancel = true; });
    b.DocumentComplete.connect([&](Dispatch, QString) { ++completes; });
    b.Navigate("http://a.test/");
    clock->advance(1000);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(b.LocationURL(), "");
    EXPECT_TRUE(b.Document().isNull());
}

TEST_F(WebBrowserTest, NewWindow2HandingBackAnotherBrowserLoadsThePageThere)
{
    ASSERT_TRUE(form.WebBrowser9.Load(1));
    WebBrowser& tab = form.WebBrowser9(1);
    WebBrowser& b = *form.WebBrowser1;
    int widthAsked = 0;
    tab.WindowSetWidth.connect([&](int w) { widthAsked = w; });
    b.NewWindow2.connect([&](Dispatch& ppDisp, bool&) {
        tab.setRegisterAsBrowser(true);
        ppDisp = tab.Object();
    });
    int newWindow3 = 0;
    b.NewWindow3.connect([&](Dispatch&, bool&, int, QString, QString) { ++newWindow3; });
    b.Navigate2("http://opener.test/");
    clock->advance(2000);
    EXPECT_EQ(tab.LocationURL(), "http://a.test/");
    EXPECT_EQ(widthAsked, 300);
    EXPECT_EQ(newWindow3, 0); // NewWindow2 already answered
    EXPECT_EQ(b.LocationURL(), "http://opener.test/");
}

TEST_F(WebBrowserTest, NewWindow3AndCancel)
{
    WebBrowser& b = *form.WebBrowser1;
    QString asked;
    b.NewWindow3.connect([&](Dispatch&, bool& cancel, int, QString context, QString url) {
        asked = url + " from " + context;
        cancel = true;
    });
    b.Navigate2("http://opener.test/");
    clock->advance(2000);
    EXPECT_EQ(asked, "http://a.test/ from http://opener.test/");
    EXPECT_TRUE(fake(b).calls().contains("Popup blocked http://a.test/"));
}

TEST_F(WebBrowserTest, MethodsReachTheEngine)
{
    WebBrowser& b = *form.WebBrowser1;
    b.setSilent(true);
    EXPECT_TRUE(b.Silent());
    b.Navigate2("http://a.test/");
    clock->advance(1000);
    b.Refresh2(3);
    b.Stop();
    b.GoHome();
    clock->advance(1000);
    EXPECT_EQ(b.LocationURL(), "about:blank");
    QVariant out;
    b.ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, QVariant(), &out);
    EXPECT_EQ(out.toInt(), kTextSizeMedium);
    b.ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, 125);
    b.ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(b.QueryStatusWB(OLECMDID_COPY), OLECMDF_SUPPORTED | OLECMDF_ENABLED);
    try {
        b.ExecWB(9999, 0);
        ADD_FAILURE() << "no error for an unknown command";
    } catch (const forms::Error& e) {
        EXPECT_EQ(e.Number(), kCommandNotSupported);
    }
    b.Quit(); // ignored
    EXPECT_EQ(fake(b).calls(), (QStringList{"Silent 1", "Navigate http://a.test/ 0", "Refresh 3",
                                            "Stop", "Navigate about:blank 0", "ExecWB 19 2",
                                            "ExecWB 63 2", "ExecWB 6 0", "ExecWB 9999 0"}));
    EXPECT_EQ(fake(b).opticalZoom(), 125);
}

TEST_F(WebBrowserTest, ControlArrayElementsHaveEnginesOfTheirOwn)
{
    ASSERT_TRUE(form.WebBrowser9.Load(2));
    EXPECT_FALSE(form.WebBrowser9.Load(2)); // a second Load changes nothing
    WebBrowser& t2 = form.WebBrowser9(2);
    t2.Navigate2("http://a.test/");
    clock->advance(1000);
    EXPECT_EQ(t2.LocationURL(), "http://a.test/");
    EXPECT_EQ(form.WebBrowser9(0).LocationURL(), "");
    EXPECT_FALSE(t2.Object() == form.WebBrowser9(0).Object());
    // Unloaded and loaded again: a fresh browser.
    ASSERT_TRUE(form.WebBrowser9.Unload(2));
    ASSERT_TRUE(form.WebBrowser9.Load(2));
    EXPECT_EQ(form.WebBrowser9(2).LocationURL(), "");
}

// The form unloaded while its browser loads a page (from one of its handlers, as a window closes
// itself from its timer): what the engine reports of that load later reaches none of the form's
// handlers (a handler run would touch the form and load it again).
TEST_F(WebBrowserTest, AnUnloadedFormsBrowserRaisesNothingOfALoadUnderWay)
{
    WebBrowser& b = *form.WebBrowser1;
    QStringList seen;
    b.NavigateComplete2.connect([&](Dispatch, QString url) {
        seen << "NavigateComplete2 " + url;
        forms::Unload(form);
    });
    b.CommandStateChange.connect([&](int, bool) { seen << "CommandStateChange"; });
    b.TitleChange.connect([&](QString t) { seen << "TitleChange " + t; });
    b.DocumentComplete.connect([&](Dispatch, QString url) { seen << "DocumentComplete " + url; });
    b.Navigate2("http://a.test/");
    clock->advance(1000);
    EXPECT_EQ(seen, QStringList{"NavigateComplete2 http://a.test/"});
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(WebBrowserTest, NavigateErrorCarriesTheStatus)
{
    WebBrowser& b = *form.WebBrowser1;
    int status = 0;
    b.NavigateError.connect([&](Dispatch, QString, QString, int code, bool&) { status = code; });
    b.Navigate("http://nowhere.test/");
    clock->advance(1000);
    EXPECT_EQ(status, INET_E_RESOURCE_NOT_FOUND);
    b.Navigate("http://bad host/");
    clock->advance(1000);
    EXPECT_EQ(status, INET_E_INVALID_URL);
}

} // namespace

// How Quorrel's window answers its browser's events: the status line, popups, the scroll timer
// on a page's completion, progress, script errors and load errors; and the address box.
#include "tests/cycler/quorrel_fixture.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/constants.h"

namespace {

const char kDelayLine[] = "Delay1^100^^^^None\r\n";

} // namespace

class BrowserEvents : public QuorrelTest {
protected:
    void start()
    {
        form->mnustart->Click.raise();
        clock->advance(150);
    }
    // A page opened by hand while cycling is stopped.
    void openByHand(const QString& url)
    {
        form->WebBrowser1->Navigate2(url);
        clock->advance(500);
        ASSERT_EQ(shown(), url);
    }
};

TEST_F(BrowserEvents, StatusLineShowsTheTextOrTheTitleAndAddressAndStoppedOnTheBlankPage)
{
    browser::FakePage p;
    p.url = "http://a.test/";
    p.title = "Page A";
    web.addPage(p);
    open();
    ASSERT_TRUE(form->engine.stopped());
    openByHand("http://a.test/");
    const struct {
        QString text, caption;
    } cases[] = {
        {"http://a.test/link.htm", "http://a.test/link.htm"},
        {"Opening page", "Opening page"},
        {"Done", "Page A  --  http://a.test/"},
        {"", "Page A  --  http://a.test/"},
    };
    for (const auto& c : cases) {
        form->WebBrowser1->StatusTextChange.raise(c.text);
        EXPECT_EQ(form->Label1->Caption(), c.caption) << c.text.toStdString();
    }
    // The browser shows the blank page after a stop: whatever the text, the line says so.
    openByHand("about:blank");
    for (const QString& text : {QString("Done"), QString(), QString("http://a.test/x")}) {
        form->WebBrowser1->StatusTextChange.raise(text);
        EXPECT_EQ(form->Label1->Caption(), "Quorrel Stopped") << text.toStdString();
    }
    // Hovering a link reaches the line through the browser's own event.
    openByHand("http://a.test/");
    engine->hoverLink("http://a.test/next.htm");
    EXPECT_EQ(form->Label1->Caption(), "http://a.test/next.htm");
    engine->hoverLink("");
    EXPECT_EQ(form->Label1->Caption(), "Page A  --  http://a.test/");
}

// A status too long for the line stays on its one line, cut at the right end: wrapped at its
// blanks, its first line ended early and the rest went below the line's foot, out of sight.
TEST_F(BrowserEvents, ALongStatusStaysOnTheStatusLinesOneLine)
{
    browser::FakePage p;
    p.url = "http://a.test/";
    p.title = "Page A";
    web.addPage(p);
    open();
    openByHand("http://a.test/");
    QString text = QStringLiteral("Waiting for");
    while (QFontMetrics(form->Label1->widget()->font()).horizontalAdvance(text) <
           2 * form->Label1->widget()->width())
        text += QStringLiteral(" http://a.test/some/page.htm");
    form->WebBrowser1->StatusTextChange.raise(text);
    ASSERT_EQ(form->Label1->Caption(), text);
    EXPECT_FALSE(form->Label1->wrapsCaption());
    EXPECT_FALSE(qobject_cast<QLabel*>(form->Label1->widget())->wordWrap());
}

TEST_F(BrowserEvents, PopupsAreRefusedOnlyWhileTheOptionAsksForIt)
{
    browser::FakePage p;
    p.url = "http://opener.test/";
    p.title = "Opener";
    p.popupUrl = "http://popup.test/";
    web.addPage(p);
    page("http://popup.test/");
    open();
    // A first start without options: the item is checked, but popups are refused only once
    // cycling starts or the item is chosen.
    ASSERT_TRUE(form->mnuspop->Checked());
    ASSERT_TRUE(form->st.spopsw.isEmpty());
    openByHand("http://opener.test/");
    // Not cancelled: the request goes on as the browser control handles it by default.
    EXPECT_TRUE(engine->calls().filter("Popup blocked").isEmpty());
    EXPECT_NE(form->Label1->Caption(), "Popup Has Been Blocked");

    form->mnuspop->Click.raise();
    form->mnuspop->Click.raise();
    ASSERT_EQ(form->st.spopsw, "x");
    openByHand("about:blank");
    openByHand("http://opener.test/");
    EXPECT_EQ(engine->calls().filter("Popup blocked"),
              QStringList{"Popup blocked http://popup.test/"});
    EXPECT_EQ(form->Label1->Caption(), "Popup Has Been Blocked");
}

TEST_F(BrowserEvents, AutoScrollTimerStartsOnlyWithTheTopLevelCompletion)
{
    browser::FakePage p;
    p.url = "http://framed.test/";
    p.title = "Framed";
    p.size = QSize(800, 3000);
    p.frames = QStringList{"http://f1.test/", "http://f2.test/"};
    web.addPage(p);
    page("http://f1.test/");
    page("http://f2.test/");
    write("QuorrelDefault.txt", QByteArray(kDelayLine) + "http://framed.test/^60^1^10^0^\r\n");
    open();
    // What the scroll timer looked like at each completion, after the window's handler ran.
    QStringList seen;
    form->WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (url == "about:blank")
            return;
        const bool top = d == form->WebBrowser1->Object();
        seen << QString("%1 %2 %3 %4")
                    .arg(top ? "top" : "frame")
                    .arg(form->Timer1->Enabled() ? "on" : "off")
                    .arg(form->Timer1->Interval())
                    .arg(form->st.scrollsw.isEmpty() ? "-" : form->st.scrollsw);
    });
    start();
    clock->advance(500);
    ASSERT_EQ(shown(), "http://framed.test/");
    EXPECT_EQ(seen, QStringList({"frame off 0 x", "frame off 0 x",
                                 QString("top on %1 -").arg(form->st.scrollspeed)}))
        << seen.join(", ").toStdString();
}

TEST_F(BrowserEvents, ForceScrollTakesTheListDelayWhileCyclingAndIsLeftAloneWhilePaused)
{
    page("http://long.test/", 3000);
    write("QuorrelDefault.txt", QByteArray(kDelayLine) + "http://long.test/^60^0^10^1^\r\n");
    open();
    // A mark put into the address box after the load's DownloadComplete, which shows the
    // address: only DocumentComplete can have replaced it.
    form->WebBrowser1->DownloadComplete.connect([&] { form->Text1->setText("mark"); });
    start();
    clock->advance(500);
    ASSERT_EQ(shown(), "http://long.test/");
    EXPECT_EQ(form->st.scrollsw, "bypass");
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1000); // the list's delay, 1 s
    EXPECT_EQ(form->Text1->Text(), "mark");    // that completion left the address box alone

    form->engine.TogglePause();
    ASSERT_TRUE(form->engine.paused());
    const bool enabled = form->Timer1->Enabled();
    const int interval = form->Timer1->Interval();
    form->WebBrowser1->Refresh();
    clock->advance(500);
    EXPECT_EQ(form->Text1->Text(), "http://long.test/");
    EXPECT_EQ(form->Timer1->Enabled(), enabled);
    EXPECT_EQ(form->Timer1->Interval(), interval);
    EXPECT_EQ(form->st.scrollsw, "bypass");
}

TEST_F(BrowserEvents, ProgressScriptErrorsAndLoadErrors)
{
    browser::FakePage bad;
    bad.url = "http://missing.test/";
    bad.errorStatus = 404;
    web.addPage(bad);
    browser::FakePage err;
    err.url = "http://err.test/";
    err.scriptError = "boom";
    web.addPage(err);
    write("QuorrelDefault.txt", QByteArray(kDelayLine) + "http://missing.test/^2s^0^^0^\r\n"
                                                         "http://err.test/^2s^0^^0^\r\n");
    open();
    QList<double> values;
    form->WebBrowser1->ProgressChange.connect(
        [&](int, int) { values << form->ProgressBar1->Value(); });
    start();
    clock->advance(500);
    // A failed load changes nothing: cycling goes on to the next entry when its time is up.
    EXPECT_EQ(shown(), "http://missing.test/");
    EXPECT_TRUE(form->engine.running());
    clock->advance(1500);
    EXPECT_EQ(shown(), "http://err.test/");
    // The bar followed the load; the -1 at its end was refused and the bar kept its value.
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(form->ProgressBar1->Max(), 10000); // the engines' scale
    EXPECT_GE(form->ProgressBar1->Value(), 0);
    // A script error of the page is marked handled: no message box.
    EXPECT_TRUE(engine->raiseScriptError("boom again", "http://err.test/", 3));
}

TEST_F(BrowserEvents, AddressBoxSelectsOnTheFirstClickAndOpensTheTextAsTyped)
{
    page("http://intranet");
    open();
    ASSERT_TRUE(form->engine.stopped());
    form->Text1->setText("http://somewhere.test/page");
    const int all = static_cast<int>(form->Text1->Text().size());

    form->Text1->GotFocus.raise();
    EXPECT_EQ(form->st.gotf, "x");
    form->Text1->setSelStart(3);
    form->Text1->Click.raise(); // the first click selects everything
    EXPECT_EQ(form->Text1->SelStart(), 0);
    EXPECT_EQ(form->Text1->SelLength(), all);
    EXPECT_TRUE(form->st.gotf.isEmpty());
    form->Text1->setSelStart(5);
    form->Text1->Click.raise(); // a later click places the caret
    EXPECT_EQ(form->Text1->SelStart(), 5);
    EXPECT_EQ(form->Text1->SelLength(), 0);
    form->Text1->MouseDown.raise(forms::vbRightButton, 0, 0.0, 0.0); // right button: all
    EXPECT_EQ(form->Text1->SelStart(), 0);
    EXPECT_EQ(form->Text1->SelLength(), all);
    form->Text1->GotFocus.raise();
    form->Text1->LostFocus.raise();
    EXPECT_TRUE(form->st.gotf.isEmpty());

    // Enter opens the text as typed: no "www." or ".com" is added.
    form->Text1->setText("intranet");
    int key = 13;
    form->Text1->KeyPress.raise(key);
    EXPECT_EQ(key, 13); // the key press is not cancelled
    clock->advance(500);
    EXPECT_EQ(shown(), "http://intranet");
    EXPECT_TRUE(engine->calls().filter("www.intranet").isEmpty());
    // Other keys only edit.
    const int navigations = engine->calls().filter("Navigate ").size();
    key = 'a';
    form->Text1->KeyPress.raise(key);
    clock->advance(500);
    EXPECT_EQ(engine->calls().filter("Navigate ").size(), navigations);
}

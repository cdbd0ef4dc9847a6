// The switch from one entry to the next never shows a blank page: the engine's view is painted
// here as a real engine paints (white from the start of a load until the page completes, then the
// page), and what the window shows over the browser is grabbed at every step of the switch.
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QUrl>
#include <QWidget>

#include "tests/cycler/quorrel_fixture.h"
#include "tests/support/event_count.h"

#include "platform/forms/snapshot.h"

namespace {

// The colour each test page paints in.
QColor colourOf(const QString& url)
{
    if (url.contains("a.test"))
        return QColor(200, 30, 30);
    if (url.contains("b.test"))
        return QColor(30, 30, 200);
    if (url.contains("JPGQUORVIEW"))
        return QColor(30, 160, 30);
    return QColor(Qt::white);
}

} // namespace

class EntrySwitch : public QuorrelTest {
protected:
    QWidget* view() { return engine->widget(); }
    void paintView(const QColor& c)
    {
        QPalette p = view()->palette();
        p.setColor(QPalette::Window, c);
        view()->setPalette(p);
        view()->setAutoFillBackground(true);
    }
    // Makes the view behave as a real engine's: blank as soon as a load starts, the page's
    // colour from DocumentComplete on.
    void paintLikeAnEngine()
    {
        form->WebBrowser1->BeforeNavigate2.connect([this](browser::Dispatch, QString, int, QString,
                                                          QByteArray, QString,
                                                          bool&) { paintView(Qt::white); });
        form->WebBrowser1->DocumentComplete.connect(
            [this](browser::Dispatch, QString url) { paintView(colourOf(url)); });
    }
    // What the window shows at the middle of the browser's area.
    QColor onScreen()
    {
        const QImage frame = forms::grabControl(*form->Frame1);
        const int x = form->WebBrowser1->pixelLeft() + form->WebBrowser1->pixelWidth() / 2;
        const int y = form->WebBrowser1->pixelTop() + form->WebBrowser1->pixelHeight() / 2;
        return QColor(frame.pixel(x, y));
    }
    void start()
    {
        form->mnustart->Click.raise();
        clock->advance(150);
    }
    // Cycling shown on screen over two plain pages of 2 s each, the first one up.
    void cycleTwoPages()
    {
        browser::FakePage a;
        a.url = "http://a.test/";
        web.addPage(a);
        browser::FakePage b = a;
        b.url = "http://b.test/";
        web.addPage(b);
        write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                    "http://b.test/^2s^0^^0^\r\n");
        open();
        form->Show();
        start();
        clock->advance(1000);
    }
};

TEST_F(EntrySwitch, NoBlankFrameFromAPageToAPictureAndBack)
{
    browser::FakePage a;
    a.url = "http://a.test/";
    a.loadMs = 300;
    web.addPage(a);
    browser::FakePage b = a;
    b.url = "http://b.test/";
    web.addPage(b);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "/pics/beach.jpg^2s^0^^0^\r\nhttp://b.test/^2s^0^^0^\r\n");
    open();
    form->Show();
    paintLikeAnEngine();
    start();
    clock->advance(1000);
    ASSERT_EQ(shown(), "http://a.test/");
    ASSERT_EQ(onScreen(), colourOf("http://a.test/"));
    ASSERT_FALSE(form->pageHeld());

    // Every 10 ms across two switches: never white, and the colours come in the list's order.
    QList<QColor> seen;
    bool held = false;
    for (int t = 0; t < 4500; t += 10) {
        clock->advance(10);
        const QColor c = onScreen();
        ASSERT_NE(c, QColor(Qt::white))
            << "blank frame at " << t << " ms, showing " << shown().toStdString();
        if (seen.isEmpty() || seen.last() != c)
            seen << c;
        held = held || form->pageHeld();
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(seen, (QList<QColor>{colourOf("http://a.test/"), colourOf("JPGQUORVIEW"),
                                   colourOf("http://b.test/")}));
    // Once the entry has painted, the browser shows again and no picture is kept.
    EXPECT_FALSE(form->pageHeld());
}

TEST_F(EntrySwitch, HoldEndsAtAStopAndWhenAnEntryNeverCompletes)
{
    browser::FakePage a;
    a.url = "http://a.test/";
    web.addPage(a);
    browser::FakePage stalls;
    stalls.url = "http://b.test/";
    stalls.stalls = true;
    web.addPage(stalls);
    stalls.url = "http://c.test/";
    web.addPage(stalls);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "http://b.test/^60s^0^^0^\r\nhttp://c.test/^60s^0^^0^\r\n");
    open();
    form->Show();
    paintLikeAnEngine();
    start();
    clock->advance(2500);
    ASSERT_EQ(form->st.zz, 2);
    EXPECT_TRUE(form->pageHeld());
    // The old page is not kept over pages that never complete, even when a step comes while
    // it is held: the longest hold counts from its start.
    clock->advance(5000);
    form->engine.NextEntry();
    clock->advance(50);
    ASSERT_EQ(form->st.zz, 3);
    EXPECT_TRUE(form->pageHeld());
    clock->advance(quorrel::frmQuorrel1::kMaxHoldMs - 5000);
    EXPECT_FALSE(form->pageHeld());

    form->engine.PreviousEntry();
    clock->advance(50);
    EXPECT_TRUE(form->pageHeld());
    form->engine.StopCycling();
    EXPECT_FALSE(form->pageHeld());
}

TEST_F(EntrySwitch, TheWindowRepaintsOnceTheEngineHasCommittedTheNextEntry)
{
    // Painted in the very moment an entry is sent, the held picture and the new captions held
    // up the engine's steps of the load on the same thread. They are painted once the engine has
    // committed the next document (the page shown stays until then), or kRepaintsHeldMs later
    // should it never come.
    cycleTwoPages();
    ASSERT_EQ(shown(), "http://a.test/");
    test_support::WindowPaintCount paints(form->window());
    QCoreApplication::processEvents();
    bool refuse = false;
    form->WebBrowser1->BeforeNavigate2.connect([&](browser::Dispatch, QString, int, QString,
                                                   QByteArray, QString,
                                                   bool& Cancel) { Cancel = Cancel || refuse; });

    for (const bool loadStarts : {true, false}) {
        SCOPED_TRACE(loadStarts);
        refuse = !loadStarts;
        const QString before = shown();
        form->engine.NextEntry(); // grabs the page shown: its one paint is not the window's
        paints.reset();
        ASSERT_TRUE(form->pageHeld());
        EXPECT_TRUE(form->repaintsHeld());
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count(), 0);
        if (loadStarts) {
            // Held while the engine loads, up to the commit of the next document.
            for (int ms = 0; shown() == before && ms < quorrel::frmQuorrel1::kRepaintsHeldMs;
                 ++ms) {
                ASSERT_TRUE(form->repaintsHeld()) << ms;
                clock->advance(1);
            }
            ASSERT_NE(shown(), before);
        } else {
            clock->advance(quorrel::frmQuorrel1::kRepaintsHeldMs - 1);
            EXPECT_TRUE(form->repaintsHeld());
            clock->advance(1);
        }
        EXPECT_FALSE(form->repaintsHeld());
        QCoreApplication::processEvents();
        EXPECT_GT(paints.count(), 0);
        clock->advance(quorrel::frmQuorrel1::kMaxHoldMs);
    }
}

TEST_F(EntrySwitch, AWindowClosedWhileItsRepaintsAreHeldGoesCleanly)
{
    cycleTwoPages();
    form->engine.NextEntry();
    ASSERT_TRUE(form->repaintsHeld());
    QCoreApplication::processEvents();
    form.reset();
    clock->advance(quorrel::frmQuorrel1::kRepaintsHeldMs + 10);
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST_F(EntrySwitch, AVideoEntryShowsOnceItsPlayerHasAFrameAndAFileItCannotPlayIsPassedOver)
{
    // A video page completes long before its player has a picture; its player's own events,
    // reported through the page's title, let the picture of the entry before go.
    browser::FakePage a;
    a.url = "http://a.test/";
    web.addPage(a);
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "/vids/clip.webm^20s^0^^0^2\r\n/vids/old clip.wmv^20s^0^^0^\r\n");
    open();
    form->Show();
    EXPECT_TRUE(engine->mediaPlaysUnprompted()) << "nobody is there to start a video";
    start();
    clock->advance(2500);
    ASSERT_EQ(form->st.zz, 2);
    ASSERT_TRUE(shown().endsWith("/Z_MPGQUORVIEW_clip.htm")) << shown().toStdString();
    EXPECT_EQ(form->WebBrowser1->ReadyState(), browser::READYSTATE_COMPLETE);
    clock->advance(2000);
    EXPECT_TRUE(form->pageHeld()) << "the player has no picture yet";
    // Another page's title does not speak for the entry.
    form->WebBrowser1->Navigate2("http://a.test/");
    clock->advance(150);
    ASSERT_EQ(shown(), "http://a.test/");
    form->WebBrowser1->TitleChange.raise("Play Quorrel Video File - Playing");
    clock->advance(quorrel::frmQuorrel1::kHoldSettleMs);
    EXPECT_TRUE(form->pageHeld());
    form->WebBrowser1->GoBack();
    clock->advance(150);
    ASSERT_TRUE(shown().endsWith("/Z_MPGQUORVIEW_clip.htm")) << shown().toStdString();
    form->WebBrowser1->TitleChange.raise("Play Quorrel Video File - Playing");
    clock->advance(quorrel::frmQuorrel1::kHoldSettleMs);
    EXPECT_FALSE(form->pageHeld());
    // The video ends by its display time, not before.
    clock->advance(20000 - 4500 - quorrel::frmQuorrel1::kHoldSettleMs - 1000);
    EXPECT_EQ(form->st.zz, 2);
    clock->advance(3000);
    ASSERT_EQ(form->st.zz, 3);

    // A file the browser cannot play: its name shows, the status line says so, and the list
    // goes on after a few seconds instead of the entry's 20.
    ASSERT_EQ(QUrl(shown()).fileName(), "Z_MPGQUORVIEW_old clip.htm") << shown().toStdString();
    clock->advance(500);
    form->WebBrowser1->TitleChange.raise("Play Quorrel Video File - Cannot Play");
    EXPECT_EQ(form->Label1->Caption(), "Cannot play video old clip.wmv - skipped");
    clock->advance(quorrel::frmQuorrel1::kHoldSettleMs);
    EXPECT_FALSE(form->pageHeld());
    clock->advance(quorrel::frmQuorrel1::kUnplayableShowSeconds * 1000 + 1000);
    EXPECT_EQ(form->st.zz, 1);
    EXPECT_EQ(shown(), "http://a.test/");
}

TEST_F(EntrySwitch, APictureWithATransitionFadesInOverTheTransitionsLength)
{
    // The page's own transition lines do nothing in this engine: the window fades from the
    // entry before into the new one over the same second instead, without a blank frame.
    browser::FakePage a;
    a.url = "http://a.test/";
    web.addPage(a);
    write("QuorrelDefault.txt", "Delay1^100^^^^Fade\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "/pics/beach.jpg^20s^0^^0^\r\n");
    open();
    form->Show();
    paintLikeAnEngine();
    start();
    clock->advance(1000);
    ASSERT_EQ(onScreen(), colourOf("http://a.test/"));
    while (form->st.zz < 2)
        clock->advance(10);
    ASSERT_EQ(form->entryFadeMs, quorrel::frmQuorrel1::kTransitionMs);
    // Held until the picture page has completed and painted, then fading.
    clock->advance(100 + quorrel::frmQuorrel1::kHoldSettleMs + 50);
    ASSERT_TRUE(form->fading());
    const QColor from = colourOf("http://a.test/"), to = colourOf("JPGQUORVIEW");
    QColor before = from;
    for (int ms = 0; ms < 900; ms += 100) {
        clock->advance(100);
        const QColor c = onScreen();
        ASSERT_TRUE(form->pageHeld()) << ms;
        // Each colour channel moves from the old entry's towards the new one's.
        EXPECT_LE(std::abs(c.green() - to.green()), std::abs(before.green() - to.green())) << ms;
        EXPECT_NE(c, QColor(Qt::white)) << ms;
        before = c;
    }
    EXPECT_NE(before, from);
    clock->advance(200);
    EXPECT_FALSE(form->pageHeld());
    EXPECT_EQ(onScreen(), to);

    // Without a transition the new entry shows as soon as it has painted.
    write("QuorrelDefault.txt", "Delay1^100^^^^None\r\nhttp://a.test/^2s^0^^0^\r\n"
                                "/pics/beach.jpg^20s^0^^0^\r\n");
    form->engine.StopCycling();
    start();
    while (form->st.zz < 2)
        clock->advance(10);
    EXPECT_EQ(form->entryFadeMs, 0);
    clock->advance(100 + quorrel::frmQuorrel1::kHoldSettleMs + 50);
    EXPECT_FALSE(form->pageHeld());
}

// Tavrin's address box, search and zoom on the real web engine: a suggestion picked from a
// partial address, a search whose words must arrive at the engine as typed, and Ctrl+plus.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include <QDir>
#include <QImage>
#include <QUrl>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 60000);
}

// Members are destroyed in reverse order: the session goes first, then the engine factory it was
// started under, and env last, after everything that was built on top of it.
struct RealTavrin {
    test_support::TempEnv env;
    QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    std::unique_ptr<browser::ScopedEngineFactory> factory;
    std::unique_ptr<tavrin::TavrinSession> session;

    // Only the folder and the factory are set up here; the session waits for start(), so a test
    // can first write the files that Tavrin is to find in its data folder.
    RealTavrin()
    {
        vb::MkPath(data);
        // A local copy, so that the lambda holds the path itself and not a pointer to this object.
        const QString d = data;
        factory = std::make_unique<browser::ScopedEngineFactory>(
            [d] { return std::make_unique<browser::WebEngine>(browser::profileFor(d)); });
    }
    // The window belongs to the session, so the reference is good only while this object lives.
    // The waits use EXPECT because gtest's ASSERT macros need a function that returns void; a
    // timeout is therefore recorded and the code still goes on.
    tavrin::frmBrowse& start()
    {
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        EXPECT_TRUE(waitFor([&] { return session->hasMainWindow() && !session->hasSplash(); }));
        tavrin::frmBrowse& f = session->mainWindow();
        EXPECT_TRUE(waitFor([&] { return !f.tabbusy(1) && !f.WebBrowser1->Busy(); }));
        return f;
    }
    // A local page with a coloured body and a script that shows its own query.
    QString writePage(const QString& name, const QString& title, const QString& colour)
    {
        // Returns the plain path, not a URL. Opened without a query the page keeps its title;
        // opened with "?q=x" its title becomes "Q?q=x", so a test can read the query back through
        // LocationName().
        const QString path = env.path(name);
        vb::writeLines(
            path, {"<html><head><title>" + title + "</title></head>",
                   "<body style='background:" + colour + "; color:white; font:32px sans-serif'>",
                   "<h1 id='q'>" + title + "</h1>",
                   "<script>if (location.search) { document.title = 'Q' + "
                   "location.search; document.getElementById('q').textContent = "
                   "location.search; }</script>",
                   "</body></html>"});
        return path;
    }
    static void saveShot(tavrin::frmBrowse& f, const QString& name)
    {
        const QImage shot = f.hostWidget()->window()->grab().toImage();
        const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + "/" + name));
    }
};

} // namespace

TEST(AddressBoxOnTheRealEngine, APartialAddressListsSuggestionsAndThePickedOneOpens)
{
    RealTavrin t;
    const QString green = t.writePage("green page.htm", "Green", "#2a6");
    const QString blue = t.writePage("blue page.htm", "Blue", "#26a");
    // Two typed addresses from an earlier run, stored as local paths.
    ASSERT_TRUE(vb::writeLines(t.data + "/Qvaddr.txt", {green, blue}));
    tavrin::frmBrowse& f = t.start();
    ASSERT_GE(f.List1(1).ListCount(), 2);

    f.Combo1->GotFocus.raise();
    // "blue pa" stands in the middle of the stored path, not at its start, and only the blue
    // page's file name has it, hence one entry.
    f.Combo1->setText("blue pa"); // as typed: the list follows every change
    forms::ListBox& list = f.List1(0);
    ASSERT_TRUE(list.Visible());
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), blue);
    // The list is on screen under the box: keep a picture of it.
    test_support::waitUntil([] { return false; }, 300);
    RealTavrin::saveShot(f, "tavrin_address_suggestions.png");

    // 40 is the Down key. It is raised on the window first and then on the box, both sharing one
    // variable, so a handler that changes the key code affects the next.
    int down = 40;
    f.KeyDown.raise(down, 0);
    f.Combo1->KeyDown.raise(down, 0);
    EXPECT_EQ(f.Combo1->Text(), blue);
    int enter = 13;
    f.Combo1->KeyPress.raise(enter);
    ASSERT_TRUE(waitFor([&] { return f.WebBrowser1->LocationName() == QLatin1String("Blue"); }))
        << f.WebBrowser1->LocationURL().toStdString();
    // Compared as a local path because the URL form encodes the blank in the file name.
    EXPECT_EQ(QUrl(f.WebBrowser1->LocationURL()).toLocalFile(), blue);
    EXPECT_FALSE(list.Visible());
}

TEST(AddressBoxOnTheRealEngine, SearchWordsArriveAtTheEngineAsTyped)
{
    RealTavrin t;
    const QString engine = t.writePage("search.htm", "Search", "#a62");
    const QString prefix = QUrl::fromLocalFile(engine).toString() + "?q=";
    // Both files name the engine "Echo": this one marks it as the default with "<==", the next
    // gives the prefix that the words are appended to.
    ASSERT_TRUE(vb::writeLines(t.data + "/BrowseSearch.txt",
                               {"Echo^" + QUrl::fromLocalFile(engine).toString() + "^<=="}));
    ASSERT_TRUE(vb::writeLines(t.data + "/BrowseSearch1.txt", {"Echo^" + prefix}));
    tavrin::frmBrowse& f = t.start();

    f.Combo2(1).setText("a&b c");
    int enter = 13;
    f.Combo2(1).KeyDown.raise(enter, 0);
    browser::WebBrowser* b = f.TabBrowser(f.websw);
    // The page shows the query it was given: "&" encoded, the blank a "+", nothing split off.
    ASSERT_TRUE(waitFor([&] { return b->LocationName().startsWith("Q?"); }))
        << b->LocationURL().toStdString();
    // "a&b c" becomes "a%26b+c"; a bare "&" would have ended the q value after "a".
    EXPECT_EQ(b->LocationName(), "Q?q=a%26b+c");
    EXPECT_EQ(QUrl(b->LocationURL()).query(QUrl::FullyEncoded), "q=a%26b+c");
}

TEST(AddressBoxOnTheRealEngine, CtrlPlusZoomsThePage)
{
    RealTavrin t;
    tavrin::frmBrowse& f = t.start();
    // The cast holds because the factory in RealTavrin makes WebEngine objects.
    auto* engine = static_cast<browser::WebEngine*>(f.WebBrowser1->engine());
    ASSERT_DOUBLE_EQ(engine->page()->zoomFactor(), 1.0);
    int plus = 187;
    // 187 is the plus key and 2 the Ctrl mask. The key code goes in by reference and comes back as
    // 0, which marks the key as used up.
    f.KeyDown.raise(plus, 2);
    EXPECT_EQ(plus, 0);
    // One step adds 5 to 100; the box shows the digits spaced out, while the engine takes the
    // factor 1.05.
    EXPECT_EQ(f.Combo2(2).Text(), "1 0 5 %");
    EXPECT_NEAR(engine->page()->zoomFactor(), 1.05, 1e-9);
    int zero = '0';
    f.KeyDown.raise(zero, 2);
    EXPECT_NEAR(engine->page()->zoomFactor(), 1.0, 1e-9);
}

// New windows on the real web engine: a local page that calls window.open under each popup
// setting, a popup that sizes itself, Shift+Go opening a second window, and a picture of a popup
// window with its toolbar; a further window's page shown to the engine from its load.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include "main/browsing/browsing_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/page_visits.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/form.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_count.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 60000);
}

using test_support::AppEventHook;

QString writePage(test_support::TempEnv& env, const QString& name, const QString& title,
                  const QString& body)
{
    const QString path = env.path(name);
    vb::writeLines(path, {"<html><head><title>" + title + "</title></head>",
                          "<body style='background:#26a; color:white; font:24px sans-serif'>", body,
                          "</body></html>"});
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

struct RealWindows : ::testing::Test {
    test_support::TempEnv env;
    QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    std::unique_ptr<browser::ScopedEngineFactory> factory;
    std::unique_ptr<tavrin::TavrinSession> session;
    QString popup, opener;
    tavrin::frmBrowse* f = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(vb::MkPath(data));
        factory = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
        popup = writePage(env, "popup.htm", "Popup Page",
                          "<h1>Popup</h1><div style='width:400px;height:300px'></div>");
        opener = writePage(env, "opener.htm", "Opener Page",
                           "<h1>Opener</h1><script>window.open('" + popup +
                               "', '', 'width=420,height=320,toolbar=yes');</script>");
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        ASSERT_TRUE(waitFor([&] { return session->hasMainWindow() && !session->hasSplash(); }));
        f = &session->mainWindow();
        ASSERT_TRUE(waitFor([&] { return !f->tabbusy(1) && !f->WebBrowser1->Busy(); }));
    }
    void TearDown() override { session.reset(); }

    static bool showsPopupPage(browser::WebBrowser* b)
    {
        return b && b->LocationName() == "Popup Page" &&
               b->Document().innerText().trimmed() == "Popup";
    }

    tavrin::frmBrowse* showing(const QString& url)
    {
        for (tavrin::frmBrowse* w : session->windows())
            if (w != f && w->isLoaded() && w->WebBrowser1->LocationURL() == url &&
                w->WebBrowser1->ReadyState() == 4)
                return w;
        return nullptr;
    }
};

TEST_F(RealWindows, AStoppedPopupIsLoggedAndNotOpened)
{
    f->ToggleStopPopups();
    f->WebBrowser1->Navigate2(opener);
    ASSERT_TRUE(waitFor([&] {
        const auto lines = vb::readLines(tavrin::StoppedPopupFile(data));
        return lines && !lines->isEmpty() && lines->last().endsWith(" -- " + popup);
    }));
    EXPECT_EQ(session->windows().size(), 1u);
}

TEST_F(RealWindows, APopupInATabAndInAWindowOfItsOwn)
{
    f->mnus2(6).setChecked(true);
    const int tabs = f->numtabs;
    f->WebBrowser1->Navigate2(opener);
    ASSERT_TRUE(waitFor([&] {
        browser::WebBrowser* b = f->TabBrowser(f->numtabs1);
        return f->numtabs == tabs + 1 && b && b->LocationURL() == popup;
    }));
    // The tab shows the page itself, not the engine's refusal to read the file.
    EXPECT_TRUE(waitFor([&] { return showsPopupPage(f->TabBrowser(f->numtabs1)); }));

    f->mnus2(6).setChecked(false);
    f->mnus2(5).setChecked(true);
    f->WebBrowser1->Navigate2(opener + "?again");
    tavrin::frmBrowse* w = nullptr;
    ASSERT_TRUE(waitFor([&] { return (w = showing(popup)) != nullptr; }));
    EXPECT_EQ(w->offsw, "x");
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(waitFor([&] { return showsPopupPage(&w->WebBrowser1.get()); }))
        << w->WebBrowser1->Document().innerText().toStdString();
    // The page asked for its size: the window follows it, within the screen.
    EXPECT_TRUE(waitFor([&] { return w->Width() >= 420 * 15 && w->Width() < 700 * 15; }));

    // A picture of the popup window with its toolbar, once the page has been painted.
    QElapsedTimer painted;
    painted.start();
    waitFor([&] { return painted.elapsed() > 1500; });
    EXPECT_TRUE(w->Toolbar5->Visible());
    QImage shot;
    ASSERT_TRUE(waitFor([&] {
        shot = w->hostWidget()->grab().toImage();
        return !shot.isNull() && shot.width() > 100;
    }));
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/tavrin_popup_window.png"));
}

TEST_F(RealWindows, ShiftGoOpensASecondWindow)
{
    f->Combo1->setText(popup);
    f->Command3->MouseDown.raise(1, 1, 0.0, 0.0);
    f->Command3->Click.raise();
    tavrin::frmBrowse* w = nullptr;
    ASSERT_TRUE(waitFor([&] { return (w = showing(popup)) != nullptr; }));
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->window2, "x");
    EXPECT_TRUE(waitFor([&] { return showsPopupPage(&w->WebBrowser1.get()); }));

    // Coming to the new window, the keys go into its page, not to the first control of the
    // form that takes focus (the meter's check box).
    w->hostWidget()->window()->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w->hostWidget()->window(); }));
    QWidget* view = w->WebBrowser1->engine()->widget();
    EXPECT_TRUE(waitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == view || view->isAncestorOf(focus));
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "no focus");
    // A hidden meter may not have made its widget: then it has no focus either.
    const QWidget* meter = w->Check1(9).widget();
    EXPECT_FALSE(meter && meter->hasFocus());
}

// A further window is shown on the loop's turn after its page is asked for. Its page is told it
// is shown from that load on, as the page of a window already on screen is: the engine holds a
// hidden page's navigation back until the page is shown. Its parked tabs' pages never are, no
// surface of the page draws before the window is shown, and the page of a window closed before
// its show is hidden again.
TEST_F(RealWindows, AFurtherWindowsPageIsShownToTheEngineFromItsLoadItsParkedTabsAreNot)
{
    auto pageOf = [](browser::WebBrowser* b) -> QWebEnginePage* {
        auto* e = b ? dynamic_cast<browser::WebEngine*>(b->engine()) : nullptr;
        return e ? e->page() : nullptr;
    };
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed before its show" : "left open");
        const int before = int(session->windows().size());
        QSet<QQuickWindow*> earlier; // the first window's scenes
        for (QWindow* win : QGuiApplication::allWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(win))
                earlier.insert(quick);
        f->favneww = popup + (closed ? "?closed" : "");
        f->shft = QStringLiteral("o");
        f->OpenNewBrowserWindow();
        f->shft.clear();
        ASSERT_EQ(int(session->windows().size()), before + 1);
        tavrin::frmBrowse* w = session->windows().back();
        ASSERT_FALSE(w->Visible());
        ASSERT_TRUE(w->tabbusy(1)); // its page asked for
        QPointer<QWebEnginePage> page = pageOf(&w->WebBrowser1.get());
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        std::vector<QPointer<QWebEnginePage>> parked;
        for (int n = 2; n <= tavrin::browsing::kMaxTabs; ++n)
            if (QWebEnginePage* p = pageOf(w->WebBrowser9.find(n)))
                parked.emplace_back(p);
        ASSERT_FALSE(parked.empty());
        auto anyParkedShown = [&] {
            for (const QPointer<QWebEnginePage>& p : parked)
                if (p && p->isVisible())
                    return true;
            return false;
        };
        EXPECT_FALSE(anyParkedShown());

        // Every scene of a surface made since the request that synchronises (the first step of
        // drawing it) while the window is hidden; scenes are watched from their first event on.
        QPointer<QWidget> window = w->hostWidget()->window();
        int drawnHidden = 0;
        QObject counting; // goes before the count it writes to
        AppEventHook hook([&](QObject* o, QEvent*) {
            if (!o->inherits("QQuickWidget"))
                return;
            for (QWindow* win : QGuiApplication::allWindows()) {
                auto* quick = qobject_cast<QQuickWindow*>(win);
                if (!quick || earlier.contains(quick))
                    continue;
                earlier.insert(quick);
                QObject::connect(
                    quick, &QQuickWindow::beforeSynchronizing, &counting,
                    [&drawnHidden, window] {
                        if (!window || !window->isVisible())
                            ++drawnHidden;
                    },
                    Qt::DirectConnection);
            }
        });

        if (closed) {
            forms::Unload(*w);
            test_support::runEventsFor(500);
            EXPECT_FALSE(w->Visible());
            EXPECT_TRUE(!page || !page->isVisible());
        } else {
            ASSERT_TRUE(waitFor([&] { return showing(popup) == w; }));
            EXPECT_TRUE(w->Visible());
            EXPECT_TRUE(page && page->isVisible());
            EXPECT_TRUE(waitFor([&] { return showsPopupPage(&w->WebBrowser1.get()); }));
        }
        EXPECT_FALSE(anyParkedShown());
        EXPECT_EQ(drawnHidden, 0);
    }
}

} // namespace

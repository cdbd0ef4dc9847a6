// Tavrin's start on the real web engine: tab 1's page is drawn once its view has its final size.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "tests/support/event_count.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"

#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What a drawing surface heard while it was on screen: a resize, or a paint at its size.
struct SurfaceEvent {
    const QObject* view; // the surface's parent
    QSize size;
    bool paint;
};

} // namespace

// The window is laid out hidden as it starts, shown, and laid out again at the size it was shown
// at. Tab 1's view, whose page was asked for before all that, takes its final size once: its
// surface, which draws the page at once at every size it is given on screen, is never given a
// size in between, and the first page completes in the view of that size.
TEST(StartUpOnTheRealEngine, Tab1sFirstPageIsDrawnOnScreenOnlyAtItsViewsFinalSize)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });

    std::vector<SurfaceEvent> seen;
    test_support::AppEventHook hook([&](QObject* o, QEvent* e) {
        if ((e->type() != QEvent::Resize && e->type() != QEvent::Paint) ||
            !o->inherits("QQuickWidget") || !static_cast<QWidget*>(o)->isVisible())
            return;
        const bool paint = e->type() == QEvent::Paint;
        seen.push_back(
            {o->parent(),
             paint ? static_cast<QWidget*>(o)->size() : static_cast<QResizeEvent*>(e)->size(),
             paint});
    });

    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    QSize atComplete;
    session.mainWindowStarted = [&atComplete](tavrin::frmBrowse& w) {
        w.WebBrowser1->DocumentComplete.connect([&atComplete, &w](browser::Dispatch d, QString) {
            if (d == w.WebBrowser1->Object() && !atComplete.isValid())
                atComplete = w.WebBrowser1->widget()->size();
        });
    };
    session.start();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return session.hasMainWindow() && !session.hasSplash(); }, 60000));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return atComplete.isValid() && !f.tabbusy(1) && !f.WebBrowser1->Busy(); }, 60000));
    test_support::runEventsFor(500);

    const QWidget* view = f.WebBrowser1->widget();
    const QSize settled = view->size();
    EXPECT_EQ(atComplete, settled);
    int paints = 0;
    for (const SurfaceEvent& s : seen) {
        if (s.view != view)
            continue;
        paints += s.paint;
        EXPECT_EQ(s.size, settled)
            << (s.paint ? "painted at " : "resized to ") << s.size.width() << "x" << s.size.height()
            << ", settled at " << settled.width() << "x" << settled.height();
    }
    EXPECT_GT(paints, 0);
}

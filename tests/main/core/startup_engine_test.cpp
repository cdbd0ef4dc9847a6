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

#include <QElapsedTimer>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What a drawing surface heard while it was on screen: a resize, or a paint at its size.
struct SurfaceEvent {
    const QObject* view; // the surface's parent
    QSize size;
    bool paint;
    qint64 ms; // since the start
};

std::string sizeText(QSize s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The surfaces' story of one view, for a failure message: what came when, and when the page
// completed.
std::string trailOf(const std::vector<SurfaceEvent>& seen, const QObject* view, qint64 completeMs)
{
    std::string trail = "page completed at " + std::to_string(completeMs) + " ms; the surface:";
    for (const SurfaceEvent& s : seen)
        if (s.view == view)
            trail += std::string(" ") + (s.paint ? "paint " : "resize ") + sizeText(s.size) +
                     " at " + std::to_string(s.ms) + " ms,";
    return trail;
}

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
    QElapsedTimer since;
    since.start();
    test_support::AppEventHook hook([&](QObject* o, QEvent* e) {
        if ((e->type() != QEvent::Resize && e->type() != QEvent::Paint) ||
            !o->inherits("QQuickWidget") || !static_cast<QWidget*>(o)->isVisible())
            return;
        const bool paint = e->type() == QEvent::Paint;
        seen.push_back(
            {o->parent(),
             paint ? static_cast<QWidget*>(o)->size() : static_cast<QResizeEvent*>(e)->size(),
             paint, since.elapsed()});
    });

    int loopTicks = 0; // turns of the main window's loop; outlives the session that raises them
    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    QSize atComplete;
    qint64 completeMs = -1;
    std::size_t seenAtComplete = 0;
    session.mainWindowStarted = [&](tavrin::frmBrowse& w) {
        w.Timer4->Tick.connect([&loopTicks] { ++loopTicks; });
        w.WebBrowser1->DocumentComplete.connect([&, &w = w](browser::Dispatch d, QString) {
            if (d == w.WebBrowser1->Object() && !atComplete.isValid()) {
                atComplete = w.WebBrowser1->widget()->size();
                completeMs = since.elapsed();
                seenAtComplete = seen.size();
            }
        });
    };
    session.start();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return session.hasMainWindow() && !session.hasSplash(); }, 60000));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return atComplete.isValid() && !f.tabbusy(1) && !f.WebBrowser1->Busy(); }, 60000));
    // The completed page drawn on screen: a loaded machine may draw it well after the load ends.
    const QWidget* view = f.WebBrowser1->widget();
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
            return std::any_of(seen.begin() + std::ptrdiff_t(seenAtComplete), seen.end(),
                               [view](const SurfaceEvent& s) { return s.view == view && s.paint; });
        },
        60000))
        << trailOf(seen, view, completeMs);
    // What the start leaves to the window's loop (a flag, a request) is done on its next turns:
    // the view is watched while the loop goes round seven times more, half a second on a quiet
    // machine and as much longer as a loaded one stretches it.
    const int ticksAtDraw = loopTicks;
    ASSERT_TRUE(test_support::waitUntil([&] { return loopTicks >= ticksAtDraw + 7; }, 60000));

    const QSize settled = view->size();
    EXPECT_EQ(atComplete, settled) << trailOf(seen, view, completeMs);
    std::string otherSizes;
    for (const SurfaceEvent& s : seen)
        if (s.view == view && s.size != settled)
            otherSizes += std::string(s.paint ? "painted at " : "resized to ") + sizeText(s.size) +
                          " at " + std::to_string(s.ms) + " ms; ";
    EXPECT_EQ(otherSizes, "") << "settled at " << sizeText(settled) << "; "
                              << trailOf(seen, view, completeMs);
}

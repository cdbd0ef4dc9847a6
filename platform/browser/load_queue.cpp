// The order in which browsers' loads start: on-screen ones first, parked ones after them
// (load_queue.h). Kept apart from the engine, whose browsers share the one queue.
#include "platform/browser/load_queue.h"

#include "platform/vb/clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace browser {

namespace {

// The longest a parked or hidden browser's load waits for the on-screen ones.
constexpr int kMaxHoldMs = 1500;
// How long the held loads wait once the last on-screen load is over. A request that follows a
// page at once (a further window asked for as the page completes) makes its own on-screen load
// within this, and the held loads then wait for it as well: started at once, a hidden own page
// (the busy picture's) started a renderer process of its own beside that window's build, some
// 200 ms of processor time taken from the window on a two-core machine.
constexpr int kReleaseQuietMs = 300;

} // namespace

void LoadQueue::release()
{
    ++round;
    timerSet = false;
    auto starts = std::move(held);
    held.clear();
    for (auto& [owner, start] : starts)
        if (owner)
            start();
}

void LoadQueue::hold(QObject* owner, std::function<void()> start)
{
    std::erase_if(held, [owner](const auto& h) { return h.first == owner || !h.first; });
    held.emplace_back(owner, std::move(start));
    if (!timerSet) {
        timerSet = true;
        QTimer::singleShot(kMaxHoldMs, QCoreApplication::instance(), [this, r = round] {
            if (r == round)
                release();
        });
    }
}

void LoadQueue::drop(QObject* owner)
{
    std::erase_if(held, [owner](const auto& h) { return h.first == owner; });
}

void LoadQueue::startNow(QObject* owner)
{
    auto it =
        std::find_if(held.begin(), held.end(), [owner](const auto& h) { return h.first == owner; });
    if (it == held.end())
        return;
    std::function<void()> start = std::move(it->second);
    held.erase(it);
    start();
}

void LoadQueue::onScreenEnded()
{
    if (onScreenLoads > 0 && --onScreenLoads == 0 && !held.empty())
        releaseLater();
}

void LoadQueue::releaseLater()
{
    vb::callLater(kReleaseQuietMs, QCoreApplication::instance(), [this, r = round] {
        if (r == round && onScreenLoads == 0)
            release();
    });
}

LoadQueue& loadQueue()
{
    static LoadQueue q;
    return q;
}

} // namespace browser

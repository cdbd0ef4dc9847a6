#include "main/core/loop_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "platform/forms/timer.h"
#include "platform/vb/activity.h"

namespace tavrin {

namespace {

struct Pacer {
    forms::Timer* timer = nullptr;
    PaceSettings settings;
    std::function<bool()> pending;
    std::uint64_t seenSerial = 0;
    int quietTicks = 0;
    bool resting = false;
    int restedFrom = 0; // the Interval the owner had set when the timer went to rest

    Pacer() = default;
    Pacer(const Pacer&) = delete;
    Pacer& operator=(const Pacer&) = delete;
    ~Pacer() { vb::setQuietTimer(timer, false); }
};

// The tick handler of a paced timer owns its pacer, so a pacer goes with its timer.
std::vector<std::weak_ptr<Pacer>>& pacers()
{
    static std::vector<std::weak_ptr<Pacer>> all;
    return all;
}

// The owner stopped the timer (or set another interval) while it rested: it is the owner's again.
bool ownerTookOver(const Pacer& p)
{
    const int expected = p.settings.restIntervalMs;
    return !p.timer->Enabled() || p.timer->Interval() != expected;
}

void wake(Pacer& p)
{
    if (!p.resting)
        return;
    p.resting = false;
    p.quietTicks = 0;
    p.seenSerial = vb::activitySerial();
    if (ownerTookOver(p))
        return;
    // Restarting the count: the next tick falls one full interval from now.
    p.timer->setInterval(p.restedFrom);
}

void rest(Pacer& p)
{
    const int interval = p.timer->Interval();
    if (!p.timer->Enabled() || interval <= 0)
        return;
    p.restedFrom = interval;
    p.resting = true;
    // A rest interval of 0 stops the ticks: Interval then reads 0 until the timer wakes.
    p.timer->setInterval(p.settings.restIntervalMs);
}

void onActivity()
{
    std::vector<std::weak_ptr<Pacer>>& all = pacers();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const std::weak_ptr<Pacer>& w) { return w.expired(); }),
              all.end());
    // Waking only sets an interval: no tick runs, and no pacer comes or goes meanwhile.
    for (const std::weak_ptr<Pacer>& w : all)
        if (std::shared_ptr<Pacer> p = w.lock(); p && p->resting)
            wake(*p);
}

void afterTick(Pacer& p)
{
    if (p.resting) {
        if (ownerTookOver(p)) {
            p.resting = false;
            p.quietTicks = 0;
        } else if (p.pending && p.pending()) {
            wake(p);
        }
        return;
    }
    const std::uint64_t serial = vb::activitySerial();
    if (serial != p.seenSerial) {
        p.seenSerial = serial;
        p.quietTicks = 0;
        return;
    }
    if (++p.quietTicks < p.settings.graceTicks)
        return;
    if (p.pending && p.pending())
        return;
    rest(p);
}

// Input and window changes: what a person does reaches the loops through these.
class InputWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
        case QEvent::WindowStateChange:
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            vb::noteActivity();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            // A window moved or sized from outside; the program's own layout moves widgets.
            if (watched->isWindowType())
                vb::noteActivity();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void PaceTimer(forms::Timer& t, PaceSettings settings, std::function<bool()> pending)
{
    auto p = std::make_shared<Pacer>();
    p->timer = &t;
    p->settings = settings;
    p->pending = std::move(pending);
    p->seenSerial = vb::activitySerial();
    pacers().push_back(p);
    vb::setQuietTimer(&t, true);
    vb::setActivityListener(onActivity);
    t.Tick.connect([p] { afterTick(*p); });
}

bool TimerResting(const forms::Timer& t)
{
    for (const std::weak_ptr<Pacer>& w : pacers())
        if (std::shared_ptr<Pacer> p = w.lock(); p && p->timer == &t)
            return p->resting;
    return false;
}

bool UiLoopHasWork(frmBrowse& f)
{
    // An unloaded window has nothing left to do; asking its controls would load it again.
    if (!f.isLoaded())
        return false;
    auto set = [](const QString& s) { return !s.isEmpty(); };
    const CoreState& core = f.session.core;
    if (set(f.ddown) || f.wsw1 != 0 || is(f.loadsw, "end") || is(f.loadsw, "endd") ||
        is(f.byp, "x13") || is(f.byp, "x14") || is(f.byp, "loadfav") || is(f.unldsw, "z") ||
        is(f.actsw, "x") || is(f.fixsw, "x") || is(f.printsw, "x") || is(f.dragsw, "x") ||
        set(f.msedwn) || set(f.meterdetail))
        return true;
    // Notices and blinking badges in progress.
    if (set(f.abar) || set(f.qlsv) || set(f.aws) || set(f.scer) || set(f.killpop1) ||
        f.PopupNoticeTicks != 0 || f.RefreshNoticePhase != 0 || f.BrowseNoticePhase != 0 ||
        f.SwitchBlinkPhase != 0)
        return true;
    // Requests shared by the windows of the process.
    if (set(core.NewWindowFrontState) || is(core.BringOpenerToFront, "x") ||
        is(core.SysColorsApplied, "x") || set(core.XpButtonRecolorRequest) ||
        is(core.MenuBarRepaintRequest, "x") || is(core.HistoryFormMailbox, "x") ||
        is(core.SplitStateSync, "x") || is(core.SplitStateSync, "m") ||
        is(core.SplitCloseRequest, "x") || is(core.SplitEndedNotice, "e"))
        return true;
    // Requests that name a window keep only that window's loop going.
    const win::HWND self = f.hWnd();
    if (set(f.session.browsing.HistoryGoUrl) &&
        (core.HistoryOpenerHwnd == self || core.HistoryOpenerHwnd == 0))
        return true;
    for (std::size_t slot = 0; slot < core.IconReadyTab.size(); ++slot)
        if (core.IconReadyTab[slot] != 0 && core.IconReadyHwnd[slot] == self)
            return true;
    // The split windows follow each other on every tick.
    if (f.mnu2b->Checked())
        return true;
    for (int n = 1; n <= browsing::kMaxTabs; ++n)
        if (is(f.tabstep(n), "g"))
            return true;
    return false;
}

void PaceUiLoop(frmBrowse& f)
{
    WatchInputActivity();
    // The loop's resting ticks keep the meter's readings about a second apart.
    PaceSettings settings;
    settings.restIntervalMs = 1100;
    PaceTimer(*f.Timer4, settings, [&f] { return UiLoopHasWork(f); });
    // The popup-window timer: in a window that is no popup it only serves the second browser
    // while that shows; otherwise it rests like the loop (its owner's interval comes back at
    // the next activity).
    PaceSettings popupSettings;
    popupSettings.graceTicks = 3;
    popupSettings.restIntervalMs = 60000;
    PaceTimer(*f.Timer7, popupSettings, [&f] {
        return f.isLoaded() && (!f.offsw.isEmpty() || f.srchsw == QLatin1String("b"));
    });
    // The clock hands' tick draws the hands and changes nothing the loop looks for.
    const void* clockTick = &f.Timer2(0);
    vb::setQuietTimer(clockTick, true);
    QObject::connect(f.hostWidget(), &QObject::destroyed,
                     [clockTick] { vb::setQuietTimer(clockTick, false); });
}

void WatchInputActivity()
{
    static QPointer<InputWatch> watch;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new InputWatch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace tavrin

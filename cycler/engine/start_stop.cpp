// Starting and stopping the cycle: which list runs, reading it into the engine's tables, and
// switching the window between manual browsing and unattended cycling.
#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "cycler/engine/box_title.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/engine/cycle_window.h"
#include "cycler/engine/cycler_files.h"
#include "platform/browser/engine.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/timer.h"
#include "platform/win/window_calls.h"

namespace quorrel {

namespace {

const QString kNotSetup =
    QStringLiteral("Web Address's Not Setup - Click Setup to Setup Quorrel Address Lists");

// Reads a play-list into the tables. Only the first line can be the header (an address that
// happens to contain "Delay" is an entry); a header field that the line lacks keeps its value.
// Returns false when the list cannot be opened.
bool loadPlayList(CyclerState& s, const QString& path, QString* why)
{
    // Quorrel's lists are in its own layout wherever they are kept, its own folder included.
    // A FIFO, a device or an oversized file named as the next list is refused at once: the
    // cycle goes on, and the reason shows where a list that cannot be read shows.
    QString refused;
    const auto list = lists::readList(path, lists::HeaderLayout::Companion, &refused);
    if (!list) {
        if (why)
            *why = !refused.isEmpty()             ? QStringLiteral("refused (") + refused + u')'
                   : lists::readPointerFile(path) ? QStringLiteral("cannot be read")
                                                  : QStringLiteral("not found");
        return false;
    }
    if (list->hasHeader) {
        const lists::ListHeader& h = list->header;
        s.delaytime = h.delay + QStringLiteral("000");
        if (h.has(lists::HeaderField::DefaultTime))
            s.deftime = h.defaultTime;
        if (h.has(lists::HeaderField::DefaultSize))
            s.defpicsz = h.defaultSize;
        if (h.has(lists::HeaderField::DaisyChain))
            s.daisychainfile = h.daisyChain;
        if (h.has(lists::HeaderField::Effect))
            s.piceffect = h.effect;
    }
    int counter = 0;
    for (const QString& line : list->entryLines) {
        ++counter;
        if (counter <= EntrySlots)
            s.entrylist[std::size_t(counter - 1)] = lists::caretForm(line);
    }
    s.autocnt = static_cast<std::int16_t>(std::min(counter, 32767));
    s.alreadystarted = QStringLiteral("x");
    return true;
}

} // namespace

void CycleEngine::StartCycling(bool chain)
{
    CyclerState& s = st;

    const QStringList& effects = lists::transitionEffectNames();
    for (int i = 0; i < 16; ++i)
        s.effectnames[std::size_t(i)] = effects[i];

    if (!chain) {
        // A pause keeps the start item checked, so it is told apart first.
        if (paused()) {
            dialogs::MsgBox(QStringLiteral("Must Un-Pause 1st"), dialogs::vbOKOnly, kBoxTitle);
            return;
        }
        if (running())
            return;
        // Hold the screen saver back while cycling; the stop gives it back.
        holdWhileCycling(true);
        w_.startItem().setChecked(true);
        w_.stopItem().setChecked(false);
        if (w_.scrollItem().Checked()) {
            w_.setPageScroll(QStringLiteral("no"));
            s.scrlsw = QStringLiteral("no");
        }
        if (w_.stopPopupsItem().Checked())
            s.spopsw = QStringLiteral("x");
        w_.RefreshToolbarState();
        w_.pageBrowser().setSilent(true);
        w_.setManualBrowsing(false);
        w_.statusCaption().setCaption(QStringLiteral("Starting Quorrel"));
        w_.statusCaption().Refresh();
        w_.busyTimer().setInterval(150);
        wakeBusyBlink();
    }

    for (QString& e : s.entrylist)
        e.clear();

    QString path;
    if (!chain) {
        const QString startup = StartupPlayListsFile(w_.cycleFolder());
        if (const auto queue = lists::readStartupQueue(startup)) {
            s.numlists = 0;
            for (const QString& p : *queue)
                s.startlists[std::size_t(s.numlists++)] = p;
        }
        QString pointer;
        bool pointerFailed = false;
        if (!vb::FileExists(startup) && vb::FileExists(DefaultPlayListFile(w_.cycleFolder()))) {
            const auto line = lists::readPointerFile(DefaultPlayListFile(w_.cycleFolder()));
            pointer = line.value_or(QString());
            // A pointer file that exists but names nothing is a list that is not set up.
            pointerFailed = pointer.isEmpty();
        }
        if (!s.startlists[0].isEmpty() && s.numlists > 0)
            path = s.startlists[0];
        else if (!pointer.isEmpty())
            path = pointer;
        else
            path = DefaultPlayList(w_.cycleFolder());
        if (pointerFailed) {
            StopCycling();
            dialogs::MsgBox(kNotSetup, dialogs::vbOKOnly, kBoxTitle);
            return;
        }
        s.origfile = path;
        s.currentplaylist = path;
    } else {
        path = s.daisychainfile;
        s.currentplaylist = path;
    }
    s.capt = QStringLiteral("Quorrel             *** AUTO BROWSE ON ***    List = ") + path;
    if (!w_.cycleForm().Caption().isEmpty())
        w_.cycleForm().setCaption(s.capt);

    s.daisychainfile.clear();
    QString why;
    if (!loadPlayList(s, path, &why)) {
        if (s.alreadystarted.isEmpty()) {
            StopCycling();
            dialogs::MsgBox(kNotSetup, dialogs::vbOKOnly, kBoxTitle);
            return;
        }
        // A chained or queued list that failed: ShowEntry finds nothing to show and tries the
        // same list again later.
        s.daisychainfile = path;
        s.autocnt = 0;
        s.loadfailure = why;
        return;
    }
    s.loadfailure.clear();
    s.retrydelay = 0;

    if (!chain) {
        s.zz = 0;
        ShowEntry();
    }
}

void CycleEngine::StopCycling()
{
    CyclerState& s = st;
    if (stopped())
        return;
    w_.startItem().setChecked(false);
    w_.stopItem().setChecked(true);
    w_.pauseItem().setChecked(false);
    w_.entryTimer().setEnabled(false);
    w_.entryTimer().setInterval(0);
    w_.scrollTimer().setEnabled(false);
    w_.scrollTimer().setInterval(0);
    w_.busyTimer().setInterval(0);
    w_.busyPicture().setVisible(true);
    w_.entryProgress().setValue(0);
    w_.releaseHeldPage();
    w_.clearVideoEntry();
    w_.pageBrowser().Stop();
    w_.pageBrowser().Navigate2(QStringLiteral("about:blank"));
    w_.statusCaption().setCaption(QStringLiteral("Quorrel Stopped"));
    w_.positionCaption().setCaption(QString());
    w_.setPageScroll(QStringLiteral("yes"));
    s.scrlsw = QStringLiteral("yes");
    s.capt = QStringLiteral("Quorrel");
    s.capt1.clear();
    w_.showCaption();
    w_.RefreshToolbarState();
    w_.pageBrowser().setSilent(false);
    w_.setManualBrowsing(true);
    s.daisychainfile.clear();
    s.origfile.clear();
    s.alreadystarted.clear();
    s.loadfailure.clear();
    s.retrydelay = 0;
    // A pause that a stop ended must not restart its timers at the next resume.
    s.savedint1 = 0;
    s.savedint2 = 0;
    holdWhileCycling(false);
}

void CycleEngine::holdWhileCycling(bool hold)
{
    if (hold == screenSaverHeld_)
        return;
    screenSaverHeld_ = hold;
    if (hold) {
        screenSaverWasActive_ = win::screenSaverActive();
        win::setScreenSaverActive(false);
        memoryKeep_ = new browser::FreedMemoryKeep(w_.cycleForm().hostWidget());
    } else {
        win::setScreenSaverActive(screenSaverWasActive_);
        delete memoryKeep_;
    }
}

} // namespace quorrel

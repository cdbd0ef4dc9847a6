// Starting and stopping the cycle: which list runs, reading it into the engine's tables, and
// switching the window between manual browsing and unattended cycling.
#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "cycler/engine/box_title.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/engine/cycler_files.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/dialogs.h"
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
        w_.mnustart->setChecked(true);
        w_.mnustop->setChecked(false);
        if (w_.mnuscr->Checked()) {
            w_.setPageScroll(QStringLiteral("no"));
            s.scrlsw = QStringLiteral("no");
        }
        if (w_.mnuspop->Checked())
            s.spopsw = QStringLiteral("x");
        w_.RefreshToolbarState();
        w_.WebBrowser1->setSilent(true);
        w_.setManualBrowsing(false);
        w_.Label1->setCaption(QStringLiteral("Starting Quorrel"));
        w_.Label1->Refresh();
        w_.Timer3->setInterval(150);
        wakeBusyBlink();
    }

    for (QString& e : s.entrylist)
        e.clear();

    QString path;
    if (!chain) {
        const QString startup = StartupPlayListsFile(w_.AppPath);
        if (const auto queue = lists::readStartupQueue(startup)) {
            s.numlists = 0;
            for (const QString& p : *queue)
                s.startlists[std::size_t(s.numlists++)] = p;
        }
        QString pointer;
        bool pointerFailed = false;
        if (!vb::FileExists(startup) && vb::FileExists(DefaultPlayListFile(w_.AppPath))) {
            const auto line = lists::readPointerFile(DefaultPlayListFile(w_.AppPath));
            pointer = line.value_or(QString());
            // A pointer file that exists but names nothing is a list that is not set up.
            pointerFailed = pointer.isEmpty();
        }
        if (!s.startlists[0].isEmpty() && s.numlists > 0)
            path = s.startlists[0];
        else if (!pointer.isEmpty())
            path = pointer;
        else
            path = DefaultPlayList(w_.AppPath);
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
    if (!w_.Caption().isEmpty())
        w_.setCaption(s.capt);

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
    w_.mnustart->setChecked(false);
    w_.mnustop->setChecked(true);
    w_.mnupause->setChecked(false);
    w_.Timer2->setEnabled(false);
    w_.Timer2->setInterval(0);
    w_.Timer1->setEnabled(false);
    w_.Timer1->setInterval(0);
    w_.Timer3->setInterval(0);
    w_.Image1->setVisible(true);
    w_.ProgressBar1->setValue(0);
    w_.releaseHeldPage();
    w_.clearVideoEntry();
    w_.WebBrowser1->Stop();
    w_.WebBrowser1->Navigate2(QStringLiteral("about:blank"));
    w_.Label1->setCaption(QStringLiteral("Quorrel Stopped"));
    w_.Label2->setCaption(QString());
    w_.setPageScroll(QStringLiteral("yes"));
    s.scrlsw = QStringLiteral("yes");
    s.capt = QStringLiteral("Quorrel");
    s.capt1.clear();
    w_.showCaption();
    w_.RefreshToolbarState();
    w_.WebBrowser1->setSilent(false);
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
        memoryKeep_ = new browser::FreedMemoryKeep(w_.hostWidget());
    } else {
        win::setScreenSaverActive(screenSaverWasActive_);
        delete memoryKeep_;
    }
}

} // namespace quorrel

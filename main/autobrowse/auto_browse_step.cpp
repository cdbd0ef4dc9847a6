// Stepping through a running AutoBrowse list: the next entry with its due time, bare site names
// completed, pictures and videos wrapped in a generated page, the auto-scroll of long pages, the
// legacy lists' interval count, Next, Previous and Pause, and the chain to the next list.

#include "main/autobrowse/auto_browse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>
#include <QUrl>
#include <QWebEnginePage>

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/profiles/web_blocking.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/repaint_hold.h"
#include "platform/media/sound.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

void message(frmBrowse& f, const char* text)
{
    dialogs::MsgBox(QString::fromLatin1(text), dialogs::vbOKOnly, f.session.profiles.ProfileTitle);
}

bool minimised(frmBrowse& f)
{
    return f.WindowState() == forms::vbMinimized;
}

// An entry's scroll speed in ms a pixel: a text that is no number, or no number an interval
// can hold, gives no step (0).
int scrollStepMs(const QString& speed)
{
    const double v = vb::Val(speed);
    return v >= 0 && v <= std::numeric_limits<int>::max() ? int(v) : 0;
}

// A timer interval of 0 would stop the timer for good: the shortest step is 1 ms.
int atLeastOne(int ms)
{
    return std::max(ms, 1);
}

// The AutoBrowse sound, the badge flash and the tab icon: a new entry is announced.
void announce(frmBrowse& f)
{
    media::playSound(f.session.profiles.AutoSoundPath);
    f.skipsound = QStringLiteral("x");
    f.qlsv = QStringLiteral("x");
    SetAutoIndicatorIcons(f, 0);
}

QString fileNameOf(const QString& path)
{
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1);
}

} // namespace

bool AutoBrowsePaused(frmBrowse& f)
{
    return f.mnupause->Checked();
}

std::int64_t DisplayTimeSeconds(const QString& displayTime)
{
    const QString up = displayTime.toUpper();
    const qsizetype s = up.indexOf(QLatin1Char('S'));
    if (s >= 0)
        return static_cast<std::int64_t>(vb::Val(up.left(s)));
    // Minutes may carry a fraction: "1.5" is a minute and a half.
    return static_cast<std::int64_t>(std::llround(vb::Val(up) * 60.0));
}

QString CompleteSiteAddress(const QString& address)
{
    const QString u = address.toUpper();
    const bool dot = address.contains(QLatin1Char('.'));
    const bool slash = address.contains(QLatin1Char('/'));
    const qsizetype www = u.indexOf(QLatin1String("WWW."));
    const qsizetype com = u.indexOf(QLatin1String(".COM"));
    if (!dot && !slash && com < 0 && www < 0)
        return QStringLiteral("www.") + address + QStringLiteral(".com");
    if (www >= 0) {
        const QString after = u.mid(www + 4);
        if (!after.contains(QLatin1Char('.')) && !after.contains(QLatin1Char('/')) && com < 0)
            return address + QStringLiteral(".com");
        return address;
    }
    if (com >= 0) {
        const QString before = u.left(com);
        if (!before.contains(QLatin1Char('.')) && !before.contains(QLatin1Char('/')))
            return QStringLiteral("www.") + address;
    }
    return address;
}

QString AutoBrowseMediaSource(frmBrowse& f, const QString& address)
{
    // The page comes through the data folder's own scheme, which reaches no file outside the
    // folder: a local picture or film is shared with the folder's pages under a name of its own
    // (as the image viewer does), or the page would show a broken picture or a player that never
    // plays. Anything else is named as the list names it.
    QString local;
    if (address.startsWith(QLatin1Char('/')))
        local = address;
    else if (const QUrl url(address); url.isLocalFile())
        local = url.toLocalFile();
    if (local.isEmpty())
        return address;
    const QString& folder = f.session.core.DataFolder;
    const QString shared = lists::isVideoAddress(address)
                               ? browser::shareOwnPageVideo(folder, local)
                               : browser::shareOwnPagePicture(folder, local);
    return shared.isEmpty() ? address : shared;
}

QString WriteAutoBrowseMediaPage(frmBrowse& f, const QString& address, const QString& size)
{
    const bool video = lists::isVideoAddress(address);
    if (!video && !lists::isPictureAddress(address))
        return address;
    const QString sz = size.isEmpty() ? autoBrowseVars(f).defpicsz : size;
    QString effect = autoBrowseVars(f).piceffect;
    if (effect == QLatin1String("Random Effects")) {
        const int k = static_cast<int>(vb::Int(16.0 * vb::Rnd()));
        effect = autoBrowseVars(f).AutoBrowseEffectNames[std::size_t(std::clamp(k, 0, 15))];
    }
    if (!video && effect != QLatin1String("None") && !effect.isEmpty())
        f.byp = QStringLiteral("x");
    const QString page =
        f.session.core.DataFolder +
        (video ? QStringLiteral("/Z_MPGAUTOQvVIEW_") : QStringLiteral("/Z_JPGAUTOQvVIEW_")) +
        lists::mediaBaseName(address) + QStringLiteral(".htm");
    const QStringList lines =
        video ? lists::videoPageLines(AutoBrowseMediaSource(f, address), sz, effect,
                                      QStringLiteral("Play AutoBrowse Video File"))
              : lists::picturePageLines(AutoBrowseMediaSource(f, address), sz, effect);
    lists::writeMediaPage(page, lines); // a page that cannot be written is still navigated to
    autoBrowseVars(f).LastMediaPage = page;
    return page;
}

void AdvanceAutoBrowseList(frmBrowse& f)
{
    // The end of the list: the chain, or the list that was started.
    ++autoBrowseVars(f).zz;
    const auto entryAt = [&](int n) -> QString {
        if (n < 1 || n > static_cast<int>(autoBrowseVars(f).AutoBrowseEntries.size()))
            return QString();
        return autoBrowseVars(f).AutoBrowseEntries[std::size_t(n - 1)];
    };
    if (entryAt(autoBrowseVars(f).zz).isEmpty()) {
        autoBrowseVars(f).daisybypass = QStringLiteral("x");
        if (autoBrowseVars(f).daisychainfile.isEmpty())
            autoBrowseVars(f).daisychainfile = autoBrowseVars(f).origfile;
        ToggleAutoBrowse(f);
        autoBrowseVars(f).daisybypass.clear();
        autoBrowseVars(f).zz = 1;
        if (!f.mnuauto->Checked() || f.autonbr == 0)
            return;
    }

    HoldAutoBrowseRepaints(f);

    // The entry and its display time.
    const lists::ListEntry e = lists::ListEntry::parse(entryAt(autoBrowseVars(f).zz));
    QString displayTime = e.displayTime.isEmpty() ? autoBrowseVars(f).deftime : e.displayTime;
    autoBrowseVars(f).tmr = displayTime;

    // The timers stop while the entry is set up.
    autoBrowseVars(f).tmr1 = 0;
    step([&] {
        f.Timer10->setInterval(0);
        f.Timer10->setEnabled(false);
        f.Timer3->setEnabled(false);
    });

    // The due time, on the monotonic clock so that a change of the system time or of
    // daylight saving does not cut or stretch the entry.
    autoBrowseVars(f).abtmr1 = vb::clock().nowMs() + DisplayTimeSeconds(displayTime) * 1000;

    // No scroll state yet.
    f.wsc1.clear();
    f.wsc2.clear();

    bool autoScroll = e.autoScrollOn();
    const bool forceScroll = e.forceScrollOn();
    // The caption (and, for short entries, the announcement) of a page that does not scroll
    // to its end.
    if (!autoScroll || forceScroll) {
        f.oldway = QStringLiteral("xx");
        AutoBrowseStepTick(f);
        f.oldway = QStringLiteral("n");
    }

    // A fresh scroll state.
    f.wscrollsw.clear();
    f.wscrollsw1.clear();
    f.wscrollcheck.clear();
    f.scrolly = 0;
    f.scrollStallCount = 0;

    // The special popup scrolls every entry.
    QString speed = e.scrollSpeed;
    if (is(autoBrowseVars(f).wasb1, "x") && !autoScroll) {
        autoScroll = true;
        speed = QStringLiteral("25");
    }

    int stepInterval = 0;
    if (autoScroll && !forceScroll) {
        // Scrolling to the bottom, announced in the caption.
        stepInterval = scrollStepMs(speed);
        f.wscrollsw = QStringLiteral("x");
        f.wsc1 = QStringLiteral("z");
        announce(f);
        f.capt = f.session.profiles.ProfileTitle +
                 (f.offsw.isEmpty()
                      ? QStringLiteral("    *** Auto Browse On Web1 - Scroll To Bottom ***")
                      : QStringLiteral("    *** Auto Browse On  - Scroll To Bottom ***"));
        ShowSavedCaption(f);
    }
    if (forceScroll) {
        // Forced scrolling, without the caption.
        stepInterval = scrollStepMs(speed);
        f.wscrollsw = QStringLiteral("bypass");
        f.wsc1 = QStringLiteral("x");
    }
    // A blank speed gives no step: the scroll timer stays still and the page unscrolled.
    f.X = int(std::clamp<qint64>(qint64(stepInterval) + autoBrowseVars(f).scrloffset, 0,
                                 std::numeric_limits<int>::max()));

    // The address, or the page written for a picture or video.
    QString target = CompleteSiteAddress(e.address);
    // The generated page names the file as the list does: on this system a local path keeps
    // its "/" separators (the page turns it into a file address).
    if (lists::isVideoAddress(e.address) || lists::isPictureAddress(e.address))
        target = WriteAutoBrowseMediaPage(f, e.address, e.size);

    // The step check, once a second.
    step([&] {
        f.Timer3->setInterval(1000);
        f.Timer3->setEnabled(true);
    });

    // The entry's number and the list's name in the caption.
    f.capt += QStringLiteral("  #") + QString::number(autoBrowseVars(f).zz) +
              QStringLiteral(" of ") + QString::number(f.autonbr) + QStringLiteral("   List=") +
              fileNameOf(autoBrowseVars(f).currfile);
    ShowSavedCaption(f);

    // The AutoRefresh caption of a main window.
    if (f.offsw.isEmpty())
        UpdateAutoRefreshCaption(f, f.websw);

    // The page is loaded.
    step([&] { f.ahwnd = win::GetActiveWindow(); });
    f.skipsound = QStringLiteral("x");
    HoldAutoBrowseRenderer(f, target);
    KeepAutoBrowseFreedMemory(f);
    ReadAutoBrowsePageFactsAfterCompletion(f);
    step([&] { f.WebBrowser1->Navigate2(target); });
    step([&] { f.setKeyPreview(true); });
}

namespace {

constexpr char kRendererHold[] = "AutoBrowse renderer hold ";
constexpr char kMemoryKeep[] = "AutoBrowse freed memory keep";
constexpr char kRepaintHold[] = "AutoBrowse repaint hold";

} // namespace

void HoldAutoBrowseRenderer(frmBrowse& f, const QString& target)
{
    auto* web = dynamic_cast<browser::WebEngine*>(f.WebBrowser1->engine());
    if (!web || !web->page())
        return;
    const QUrl url =
        target.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(target) : QUrl(target);
    if (!url.isLocalFile())
        return; // a web site's renderer is the engine's business, as in any browser
    const QString& folder = f.session.core.DataFolder;
    QUrl held;
    if (browser::isOwnPageFile(url)) {
        // The own pages' site, held on the start page: a small page that is always there and,
        // unlike a video page, plays nothing.
        held = browser::ownPageAddress(QUrl::fromLocalFile(StartPageFile(folder)), folder);
        if (!held.isValid() || !QFileInfo::exists(StartPageFile(folder)))
            return;
    } else {
        // The local pages' site, held on the list itself: plain text, no script.
        held = QFileInfo::exists(autoBrowseVars(f).currfile)
                   ? QUrl::fromLocalFile(autoBrowseVars(f).currfile)
                   : url;
    }
    const QString name = QLatin1String(kRendererHold) + browser::SiteRendererHold::siteOf(held);
    if (web->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* hold = new browser::SiteRendererHold(web->page()->profile(), held, web);
    hold->setObjectName(name);
}

void ReleaseAutoBrowseRenderers(frmBrowse& f)
{
    auto* web = dynamic_cast<browser::WebEngine*>(f.WebBrowser1->engine());
    if (!web)
        return;
    for (QObject* o : web->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
        if (o->objectName().startsWith(QLatin1String(kRendererHold)))
            delete o;
}

void KeepAutoBrowseFreedMemory(frmBrowse& f)
{
    QWidget* host = f.hostWidget();
    if (!host || host->findChild<QObject*>(QLatin1String(kMemoryKeep), Qt::FindDirectChildrenOnly))
        return;
    (new browser::FreedMemoryKeep(host))->setObjectName(QLatin1String(kMemoryKeep));
}

void ReleaseAutoBrowseFreedMemory(frmBrowse& f)
{
    if (QWidget* host = f.hostWidget())
        delete host->findChild<QObject*>(QLatin1String(kMemoryKeep), Qt::FindDirectChildrenOnly);
}

namespace {

// The top-level widget, whose repaints paint every control of the window.
QWidget* topLevelOf(frmBrowse& f)
{
    return f.window() ? f.window()->window() : nullptr;
}

} // namespace

void HoldAutoBrowseRepaints(frmBrowse& f)
{
    QWidget* window = topLevelOf(f);
    if (!window ||
        window->findChild<QObject*>(QLatin1String(kRepaintHold), Qt::FindDirectChildrenOnly))
        return;
    auto* hold = new forms::RepaintHold(window);
    hold->setObjectName(QLatin1String(kRepaintHold));
    // A page that takes longer (a slow site, a step that was refused) shows the window's
    // changes after this at the latest.
    vb::callLater(kAutoBrowseRepaintsHeldMs, hold, [&f] { ReleaseAutoBrowseRepaints(f); });
}

void ReleaseAutoBrowseRepaints(frmBrowse& f)
{
    QWidget* window = topLevelOf(f);
    if (!window)
        return;
    if (auto* hold = static_cast<forms::RepaintHold*>(
            window->findChild<QObject*>(QLatin1String(kRepaintHold), Qt::FindDirectChildrenOnly))) {
        hold->letGo();
        delete hold;
    }
}

int AutoBrowsePageFactsAtCompletion(const frmBrowse& f)
{
    // A popup is laid out to its page at completion (its boxes) and looks in the markup for a
    // page that resizes itself; website blocking's content levels look for their keywords in
    // the markup. Tab 1 of the main window reads its page's boxes only as the page scrolls (the
    // scroll brings them), and the auto-scroll begins a display time after the load. A kept
    // scroll position restored at completion goes to the page as it is; the page scrolls there.
    int groups = IsPopupWindow(f) ? browser::kBoxesAtLoad : 0;
    const TavrinSession& s = f.session;
    const ProfileState& p = s.profiles;
    const bool blockingReadsContent = s.core.WebBlockingOn &&
                                      (is(p.BlockLevel2, "x") || is(p.BlockLevel3, "x")) &&
                                      !UsableKeywords(p.BlockedKeywords).isEmpty();
    if (IsPopupWindow(f) || blockingReadsContent)
        groups |= browser::kBodyMarkup;
    return groups;
}

void ReadAutoBrowsePageFactsAfterCompletion(frmBrowse& f)
{
    if (browser::Engine* e = f.WebBrowser1->engine()) {
        const int atCompletion = AutoBrowsePageFactsAtCompletion(f);
        e->setCostlyFactsAtCompletion(atCompletion);
        // Lean as every tab is: what a popup and website blocking's content levels read at
        // completion the page answers by value by its DocumentComplete; with nothing read
        // then, the load ends with the engine's end of it.
        e->setLean(true);
    }
}

void ReadAllPageFactsAtCompletion(frmBrowse& f)
{
    if (browser::Engine* e = f.WebBrowser1->engine()) {
        // Lean as every tab is (its load's facts come by value by DocumentComplete).
        e->setLean(true);
        e->setCostlyFactsAtCompletion(browser::kAllCostlyFacts);
        // Said again, what the browser reads goes to its profile's page script at once: the
        // other browsers' pages have everything in their load's reports again from now on, not
        // only from this browser's next navigation.
        e->setCostlyFacts(e->costlyFacts());
    }
}

void WakeAtAutoBrowseDueTime(frmBrowse& f, std::int64_t left)
{
    // The step check runs once a second, and the system moves such a timer by up to a twentieth
    // of its interval either way to save wake-ups (to a 100 ms boundary, and the moves add up
    // from one check to the next). A check that finds the due time before the next check is sure
    // to come wakes the step at the due time itself: a check that came early would otherwise keep
    // the entry up a whole second longer, and one that comes late would step up to 100 ms late.
    const int interval = f.Timer3->Interval();
    if (left <= 0 || left > interval + interval / 10)
        return;
    if (autoBrowseVars(f).AutoBrowseDueWake != 0)
        vb::clock().cancel(autoBrowseVars(f).AutoBrowseDueWake);
    autoBrowseVars(f).AutoBrowseDueWake =
        vb::callLater(static_cast<int>(left), f.hostWidget(), [&f, due = autoBrowseVars(f).abtmr1] {
            autoBrowseVars(f).AutoBrowseDueWake = 0;
            // Stopped, paused or stepped meanwhile: the next check decides as it always did. A
            // window closed meanwhile is not touched (that would load it again).
            if (!f.isLoaded() || autoBrowseVars(f).abtmr1 != due || !f.mnuauto->Checked() ||
                !f.Timer3->Enabled())
                return;
            AutoBrowseStepTick(f);
        });
}

void AutoBrowseStepTick(frmBrowse& f)
{
    // A minimised window waits.
    if (minimised(f))
        return;
    // A popup that also refreshes notes which window is in front.
    if (IsPopupWindow(f) && is(autoBrowseVars(f).autorsw, "x"))
        step([&] { f.ahwnd = win::GetActiveWindow(); });

    // Settings changed meanwhile (website blocking turned on) count from the next page on,
    // whoever loads it.
    if (f.mnuauto->Checked())
        ReadAutoBrowsePageFactsAfterCompletion(f);

    // A list with a header: the due time, not while a page scrolls to its end.
    if (is(f.oldway, "n")) {
        const bool scrolling =
            !f.wscrollsw1.isEmpty() && ((!is(f.wsc1, "x") && !is(f.wsc1, "z")) || is(f.wsc2, "x"));
        if (scrolling)
            return;
        const std::int64_t now = vb::clock().nowMs();
        if (now >= autoBrowseVars(f).abtmr1) {
            AdvanceAutoBrowseList(f);
            return;
        }
        WakeAtAutoBrowseDueTime(f, autoBrowseVars(f).abtmr1 - now);
        return;
    }

    // A legacy list, or the caption step of an entry.
    if (f.autonbr == 0) {
        step([&] { f.Timer3->setInterval(0); });
        return;
    }
    const bool captionStep = is(f.oldway, "xx");
    const QString up = autoBrowseVars(f).tmr.toUpper();
    const qsizetype s = up.indexOf(QLatin1Char('S'));
    const bool seconds = s >= 0;
    const QString number = seconds ? up.left(s) : autoBrowseVars(f).tmr;
    if (f.mnuauto->Checked()) {
        f.capt = f.session.profiles.ProfileTitle + QStringLiteral("    *** Auto Browse On ") +
                 (IsPopupWindow(f) ? QString() : QStringLiteral("Web1")) + QStringLiteral(" - ") +
                 number + QLatin1Char(' ') +
                 (seconds ? QStringLiteral("Second") : QStringLiteral("Minute")) +
                 QStringLiteral(" Interval ***");
        if (!is(f.wsc1, "z"))
            ShowSavedCaption(f);
    }

    // Legacy counting.
    bool goOn = false;
    if (autoBrowseVars(f).tmr1 == 100) {
        autoBrowseVars(f).autocnt = 0;
        autoBrowseVars(f).tmr1 = 0;
        goOn = true;
    } else if (seconds) {
        goOn = true;
    } else {
        ++autoBrowseVars(f).tmr1;
        if (autoBrowseVars(f).tmr1 >= vb::Val(autoBrowseVars(f).tmr)) {
            autoBrowseVars(f).tmr1 = 0;
            goOn = true;
        }
    }
    if (captionStep) {
        // The caption step announces a short entry; it never moves a legacy position.
        autoBrowseVars(f).tmr1 = 0;
        if (goOn)
            announce(f);
        return;
    }
    if (!goOn)
        return;
    ++autoBrowseVars(f).autocnt;
    if (autoBrowseVars(f).autocnt > f.autonbr)
        autoBrowseVars(f).autocnt = 1;
    announce(f);
    if (is(autoBrowseVars(f).autorsw, "x"))
        return;
    QString& address =
        autoBrowseVars(f)
            .LegacyAutoBrowseAddresses[std::size_t(std::clamp(autoBrowseVars(f).autocnt, 1, 10))];
    address = CompleteSiteAddress(address);
    HoldAutoBrowseRepaints(f);
    ReadAutoBrowsePageFactsAfterCompletion(f);
    step([&] { f.WebBrowser1->Navigate2(address); });
}

void AutoBrowseScrollTick(frmBrowse& f)
{
    if (minimised(f))
        return;
    if (!is(f.wscrollsw, "bypass")) {
        if (is(f.wscrollsw1, "end")) {
            f.wscrollsw1.clear();
            step([&] { f.WebBrowser1->Stop(); });
            step([&] {
                f.Timer3->setInterval(0);
                f.Timer3->setEnabled(false);
            });
            AdvanceAutoBrowseList(f);
            return;
        }
        if (f.wscrollcheck.isEmpty() && !is(f.wscrollsw1, "x")) {
            // The start pause at the top of the page.
            step([&] { f.WebBrowser1->Document().parentWindow().scrollTo(0, 0); });
            step([&] { f.Timer10->setInterval(atLeastOne(f.delaytime)); });
            f.wscrollcheck = QStringLiteral("x");
            return;
        }
        if (f.wscrollcheck.isEmpty() && is(f.wscrollsw1, "x")) {
            // The end was reached: the pause at the bottom, then the next entry.
            f.wscrollsw1 = QStringLiteral("end");
            step([&] { f.Timer10->setInterval(atLeastOne(f.delaytime)); });
            f.wscrollcheck.clear();
            f.scrolly = 0;
            return;
        }
    }
    f.wscrollcheck.clear();
    f.scrollycheck = QStringLiteral("x");
    step([&] { f.objWind1_onscroll(); });
    f.scrollycheck.clear();
    step([&] { f.WebBrowser1->Document().parentWindow().scrollBy(0, 1); });
    step([&] { f.Timer10->setInterval(f.X); });
}

namespace {

// Next and Previous: the list moves on at once from `back` entries before the next one.
void stepNow(frmBrowse& f, int back)
{
    if (!f.mnuauto->Checked()) {
        message(f, "Must Start AutoBrowse 1st");
        return;
    }
    if (AutoBrowsePaused(f)) {
        message(f, "Must Un-Pause 1st");
        return;
    }
    step([&] { f.WebBrowser1->Stop(); });
    autoBrowseVars(f).zz -= back;
    step([&] {
        f.Timer3->setInterval(0);
        f.Timer3->setEnabled(false);
    });
    AdvanceAutoBrowseList(f);
}

} // namespace

void NextAutoBrowseSite(frmBrowse& f)
{
    stepNow(f, 0);
}

void PreviousAutoBrowseSite(frmBrowse& f)
{
    stepNow(f, 2);
}

void PauseAutoBrowse(frmBrowse& f)
{
    if (!f.mnuauto->Checked()) {
        message(f, "Must Start Auto Browse 1st");
        return;
    }
    f.mnupause->setChecked(!f.mnupause->Checked());
    if (f.mnupause->Checked()) {
        if (f.Timer10->Enabled())
            autoBrowseVars(f).PausedTimer10 = f.Timer10->Interval();
        if (f.Timer3->Enabled())
            autoBrowseVars(f).PausedTimer3 = f.Timer3->Interval();
        f.Timer10->setEnabled(false);
        f.Timer3->setEnabled(false);
        f.capt += QStringLiteral("   *** PAUSED ***");
    } else {
        if (autoBrowseVars(f).PausedTimer10 > 0) {
            f.Timer10->setInterval(autoBrowseVars(f).PausedTimer10);
            f.Timer10->setEnabled(true);
        }
        if (autoBrowseVars(f).PausedTimer3 > 0) {
            f.Timer3->setInterval(autoBrowseVars(f).PausedTimer3);
            f.Timer3->setEnabled(true);
        }
        autoBrowseVars(f).PausedTimer10 = 0;
        autoBrowseVars(f).PausedTimer3 = 0;
        f.capt.remove(QStringLiteral("*** PAUSED ***"));
    }
    ShowSavedCaption(f);
}

} // namespace tavrin

// Showing an entry: the end of a list (chained list, startup queue, or the same list again), the
// entry's due time and scroll mode, the captions, the generated pages of pictures and videos, and
// the navigation.
#include <QStringList>
#include <algorithm>

#include "controls/lists/autobrowse_list.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/engine/cycle_window.h"
#include "cycler/engine/cycler_files.h"
#include "cycler/engine/entry_timing.h"
#include "cycler/engine/media_pages.h"
#include "platform/browser/engine.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/timer.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

namespace quorrel {

namespace {

// The longest wait between two tries of a list that cannot be opened or holds no entry.
constexpr int kMaxRetrySeconds = 60;

QDateTime now()
{
    return vb::clock().currentDateTime();
}

// A numeric field of an entry; text that is no number counts as 0.
std::int16_t fieldNumber(const QString& field)
{
    return static_cast<std::int16_t>(vb::tryCInt(field).value_or(0));
}

} // namespace

QString CycleEngine::drawEffect()
{
    if (st.piceffect != QLatin1String("Random Effects"))
        return st.piceffect;
    const int k = static_cast<int>(vb::Int(16.0 * vb::Rnd() + 1.0));
    return st.effectnames[std::size_t(std::clamp(k, 1, 16) - 1)];
}

void CycleEngine::writeMediaPage(QString& address, const QString& size, bool video)
{
    const QString sz = size.isEmpty() ? st.defpicsz : size;
    const QString base = mediaBaseName(address);
    const QString page =
        video ? VideoPagePath(w_.cycleFolder(), base) : PicturePagePath(w_.cycleFolder(), base);
    const QString effect = drawEffect();
    const QStringList lines =
        video ? videoPageLines(address, sz, effect) : picturePageLines(address, sz, effect);
    lists::writeMediaPage(page, lines); // a page that cannot be written is still navigated to
    // The page's transition does nothing in this engine: the window fades into it instead.
    if (!transitionLines(effect).isEmpty())
        w_.setEntryFadeMs(CycleWindow::kTransitionMs);
    address = page;
}

// After a list could not be loaded (or held nothing to show): the old page stays, the reason
// goes to the position text, and the next try waits twice as long as the last, up to a minute.
bool CycleEngine::tryChainedListLater()
{
    CyclerState& s = st;
    const bool failed = !s.loadfailure.isEmpty();
    if (!failed && !s.entrylist[0].isEmpty())
        return false;
    s.retrydelay = s.retrydelay == 0 ? 1 : std::min(s.retrydelay * 2, kMaxRetrySeconds);
    const QString why = failed ? s.loadfailure : QStringLiteral("has no entries");
    // The failed list stays named, so that the next try loads the same one.
    if (!failed)
        s.daisychainfile = s.currentplaylist;
    w_.positionCaption().setCaption(
        QStringLiteral("List %1, retry in %2 s").arg(why).arg(s.retrydelay));
    w_.statusCaption().setCaption(QStringLiteral("List ") + s.currentplaylist +
                                  QStringLiteral(" ") + why +
                                  QStringLiteral(" - next try in %1 s").arg(s.retrydelay));
    s.zz = 0;
    s.tmr1 = now().addSecs(s.retrydelay);
    w_.scrollTimer().setEnabled(false);
    w_.scrollTimer().setInterval(0);
    w_.entryTimer().setInterval(1000);
    w_.entryTimer().setEnabled(true);
    return true;
}

void CycleEngine::ShowEntry()
{
    CyclerState& s = st;
    s.zz = static_cast<std::int16_t>(s.zz + 1);

    // End of the list.
    const int slot = s.zz - 1;
    if (slot < 0 || slot >= EntrySlots || s.entrylist[std::size_t(slot)].isEmpty()) {
        if (s.daisychainfile.isEmpty()) {
            if (s.numlists > 0) {
                s.listpos = static_cast<std::int16_t>(s.listpos + 1);
                if (s.listpos + 1 > s.numlists) {
                    s.daisychainfile = s.startlists[0];
                    s.listpos = 0;
                } else {
                    s.daisychainfile = s.startlists[std::size_t(s.listpos)];
                }
            } else {
                s.daisychainfile = s.origfile;
            }
        }
        StartCycling(true);
        if (tryChainedListLater())
            return;
        s.retrydelay = 0;
        s.zz = 1;
    }

    // The entry's fields.
    const lists::ListEntry e = lists::ListEntry::parse(s.entrylist[std::size_t(s.zz - 1)]);
    QString address = e.address;
    QString time = e.displayTime;
    const std::int16_t autoScroll = fieldNumber(e.autoScroll);
    const std::int16_t speed = fieldNumber(e.scrollSpeed);
    const std::int16_t force = fieldNumber(e.forceScroll);
    const QString size = e.size;

    // No time of its own: the list's default.
    if (time.isEmpty())
        time = s.deftime;

    // Due time.
    s.tmr1 = QDateTime();
    w_.scrollTimer().setInterval(0);
    w_.scrollTimer().setEnabled(false);
    s.timersec.clear();
    const DueTime due = dueTimeFor(time, now());
    s.tmr1 = due.due;

    // The clock that counts the entry's time down.
    w_.entryTimer().setInterval(1000);
    w_.entryTimer().setEnabled(true);

    // Reset the scroll machine.
    s.scrollsw.clear();
    s.scrollsw1.clear();
    s.scrollstep.clear();
    s.capt1.clear();
    s.scrolly = 0;

    // Scrolling to the bottom, or for the entry's whole time.
    if (autoScroll == 1) {
        s.scrollspeed = speed;
        s.scrollsw = QStringLiteral("x");
        if (force != 1)
            s.capt1 = QStringLiteral("      Scroll To Bottom");
    }
    if (force == 1) {
        s.scrollspeed = speed;
        s.scrollsw = QStringLiteral("bypass");
        s.capt1 = QStringLiteral("      Scroll To Time");
    }

    // The entry's number and the caption.
    w_.positionCaption().setCaption(QString::number(s.zz) + QStringLiteral(" of ") +
                                    QString::number(s.autocnt));
    if (!(autoScroll == 1 && force != 1))
        s.capt1 += intervalCaption(time, due.secs);
    w_.showCaption();

    // Pictures and videos go into a generated page.
    w_.clearVideoEntry();
    w_.setEntryFadeMs(0);
    if (isVideoAddress(address)) {
        const QString file = address;
        writeMediaPage(address, size, true);
        w_.videoEntryShown(file, address);
    }
    if (isPictureAddress(address))
        writeMediaPage(address, size, false);

    // The page shown stays on screen until the new entry can paint.
    w_.holdShownPage();
    w_.pageBrowser().Navigate2(address);
}

} // namespace quorrel

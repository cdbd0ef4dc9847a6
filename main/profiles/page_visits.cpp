/*
 * Builds the lines of the history and stopped-popup logs and decides whether a page that has
 * finished loading deserves one. Every line goes through HistoryLine, which stamps the time and
 * cleans each part with LogText before it is appended. LogVisitedPage first discards unsuitable
 * pages, then checks the session's list of recent visits, and only then writes to the file and, if
 * the history page is showing, adds to its tree.
 */
#include "main/profiles/page_visits.h"

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/history_tree.h"
#include "main/profiles/web_blocking.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
constexpr int kRecentVisits = 50;
}

QString HistoryFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseHist.txt");
}

QString StoppedPopupFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/StopPop.txt");
}

QString LogText(const QString& text)
{
    QString out = text;
    // Each character is replaced in place, so the length stays the same: a carriage return and
    // line feed become two blanks.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

QString HistoryLine(const QString& user, const QString& title, const QString& address)
{
    // The clock is read once, so date and time cannot fall on either side of midnight.
    const QDateTime now = vb::Now();
    return vb::Format(now, QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") +
           vb::Format(now, QStringLiteral("HH:mm:ss")) + QStringLiteral("    ") + LogText(user) +
           QStringLiteral("  ") + LogText(title) + QStringLiteral(" -- ") + LogText(address);
}

void AppendHistoryLine(const QString& dataFolder, const QString& user, const QString& title,
                       const QString& address)
{
    vb::appendLine(HistoryFile(dataFolder), HistoryLine(user, title, address));
}

void LogStoppedPopup(const QString& dataFolder, const QString& user, const QString& address)
{
    vb::appendLine(StoppedPopupFile(dataFolder), HistoryLine(user, address, address));
}

void LogVisitedPage(frmBrowse& f)
{
    if (f.unl1 == QLatin1String("x"))
        return;
    // A page that completes after a Refresh was logged when it was first visited; its title may
    // have changed since, so the repeat memory would not catch it.
    if (f.refsw == QLatin1String("x")) {
        // The mark is used up here, so it suppresses one completion and the next page is logged
        // normally.
        f.refsw.clear();
        return;
    }
    const bool second = f.srchsw == QLatin1String("2");
    browser::WebBrowser* b = second ? &*f.WebBrowser2 : f.TabBrowser(f.websw1);
    if (!b)
        return;
    QString title;
    QString address;
    try {
        title =
            second || f.websw1 == 1 ? f.GetBrowserTitle(second ? 0 : 1) : f.GetTabTitle(f.websw1);
        address = b->LocationURL();
    } catch (...) {
        // If title or address cannot be read, the visit is neither remembered nor written.
        vb::recordSwallowedException(std::current_exception());
        return;
    }
    if (title.isEmpty() || title == QLatin1String(" "))
        return;
    const QString d = f.core().DataFolder;
    if (address == QLatin1String("about:blank") || IsProgramPage(d, address))
        return;

    const QDateTime now = vb::Now();
    const QString visit = LogText(title) + QStringLiteral(" -- ") + LogText(address);
    QStringList& recent = f.session.profiles.RecentVisits;
    for (const QString& entry : recent) {
        // The text after the second double blank: title, " -- ", address.
        const int first = entry.indexOf(QLatin1String("  "));
        // A ten-character date puts the first double blank at 10 and an eight-character time puts
        // the second at 20, so the visit starts at 22. Double blanks inside a title do no harm, as
        // the search stops at the second.
        const int second = first < 0 ? -1 : entry.indexOf(QLatin1String("  "), first + 2);
        if (second >= 0 && entry.mid(second + 2) == visit)
            return;
    }
    // Newest first, so trimming from the end drops the oldest. A repeat returned above without
    // moving its entry forward.
    recent.prepend(vb::Format(now, QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") +
                   vb::Format(now, QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + visit);
    while (recent.size() > kRecentVisits)
        recent.removeLast();

    // Tested after the list is updated, so a page visited while logging is off stays unwritten on
    // a repeat until its entry drops out.
    if (title == QLatin1String("Desktop") || f.mnusthist->Checked())
        return;
    AppendHistoryLine(d, f.core().CurrentUser, title, address);
    if (HistoryPageShowing(f))
        AddVisitToHistoryTree(f, vb::Format(now, QStringLiteral("yyyy-MM-dd")), LogText(title),
                              LogText(address));
}

} // namespace tavrin

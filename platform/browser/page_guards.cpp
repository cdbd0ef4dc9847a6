/*
 * Keeps two process-wide tables in function-local statics: request rules keyed by cleaned absolute
 * folder path, and the times of recent windows opened without a gesture. The per-document window
 * check tests its own limits before the shared rate, which records a time when it allows a window,
 * so a stopped document uses none of the shared allowance. The local-file checks hold no state.
 */
#include "platform/browser/page_guards.h"

#include "platform/browser/engine.h"
#include "platform/browser/own_pages.h"

#include <QDir>
#include <QHash>
#include <deque>

namespace browser {

namespace {

QString folderKey(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QHash<QString, RequestRule>& rules()
{
    static QHash<QString, RequestRule> all;
    return all;
}

std::deque<qint64>& scriptWindowTimes()
{
    static std::deque<qint64> times;
    return times;
}

} // namespace

void setRequestRule(const QString& dataFolder, RequestRule rule)
{
    // A rule without refuses is removed even if refused is set, so a rule found later can be
    // called unchecked.
    if (!rule.refuses)
        rules().remove(folderKey(dataFolder));
    else
        rules().insert(folderKey(dataFolder), std::move(rule));
}

// The pointer reaches into the table: use it before the next setRequestRule, which may move or
// remove the entry.
const RequestRule* requestRule(const QString& dataFolder)
{
    // An empty folder would resolve to the current directory and could match its rule.
    if (dataFolder.isEmpty() || rules().isEmpty())
        return nullptr;
    const auto it = rules().constFind(folderKey(dataFolder));
    return it == rules().cend() ? nullptr : &*it;
}

bool namesLocalFile(const QString& address)
{
    QString normalized;
    return normalizeAddress(address, &normalized) && QUrl(normalized).isLocalFile();
}

bool pageMayOpen(const QUrl& page, const QUrl& target)
{
    if (!target.isLocalFile())
        return true;
    return page.isLocalFile() ||
           page.scheme().compare(QLatin1String(kOwnPageScheme), Qt::CaseInsensitive) == 0;
}

bool mayOpenScriptWindow(qint64 msNow)
{
    std::deque<qint64>& times = scriptWindowTimes();
    // With times 0, 400 and 800, a call at 999 is refused; at 1000 the 0 expires and the call
    // passes.
    while (!times.empty() && (msNow - times.front() >= 1000 || msNow < times.front()))
        times.pop_front();
    if (int(times.size()) >= kScriptWindowsPerSecond)
        return false;
    times.push_back(msNow);
    return true;
}

bool mayOpenScriptWindow(ScriptWindowCount& document, qint64 msNow)
{
    if (document.refused > 0 || document.opened >= kScriptWindowsPerDocument ||
        !mayOpenScriptWindow(msNow)) {
        // Even a refusal by the shared rate latches, since refused then stays above zero.
        ++document.refused;
        return false;
    }
    ++document.opened;
    return true;
}

void resetScriptWindowCount()
{
    scriptWindowTimes().clear();
}

QString refusedWindowsText(int count)
{
    return count == 1
               ? QStringLiteral("1 window the page opened on its own was refused")
               : QStringLiteral("%1 windows the page opened on its own were refused").arg(count);
}

} // namespace browser

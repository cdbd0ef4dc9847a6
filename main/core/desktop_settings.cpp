#include "main/core/desktop_settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "main/core/session.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

void SetErrorReporting(const QString&) {}

void SetOfficeDocsInBrowser(TavrinSession& s, const QString& mode)
{
    if (mode == QLatin1String("Old"))
        s.core.OfficeFlagsChanged.clear();
}

QString ScreenSaverRecordFile(const TavrinSession& s)
{
    return s.core.DataFolder + QStringLiteral("/ScreenSaverHeld.txt");
}

void ShowScreenSaver(TavrinSession& s, bool show)
{
    if (show) {
        if (s.core.ScreenSaverDisabledByTavrin) {
            win::setScreenSaverActive(true);
            s.core.ScreenSaverDisabledByTavrin = false;
            vb::resumeNext([&] { vb::Kill(ScreenSaverRecordFile(s)); });
        }
        return;
    }
    if (win::screenSaverActive()) {
        // The record says what to put back should Tavrin end without its shutdown.
        vb::writeLines(
            ScreenSaverRecordFile(s),
            {QStringLiteral("active"), QString::number(QCoreApplication::applicationPid())});
        win::setScreenSaverActive(false);
        s.core.ScreenSaverDisabledByTavrin = true;
    }
}

void RestoreHeldDesktopSettings(TavrinSession& s)
{
    const QString record = ScreenSaverRecordFile(s);
    if (!vb::FileExists(record))
        return;
    // A run that ended without its shutdown held the screen saver off: let it run again. A
    // record whose process still runs belongs to a Tavrin that is holding it now.
    const auto lines = vb::readLines(record);
    const QString pid = lines && lines->size() > 1 ? lines->at(1).trimmed() : QString();
    if (!pid.isEmpty() && pid != QString::number(QCoreApplication::applicationPid()) &&
        QFileInfo::exists(QStringLiteral("/proc/") + pid))
        return;
    if (lines && !lines->isEmpty() && lines->first().trimmed() == QLatin1String("active"))
        win::setScreenSaverActive(true);
    vb::resumeNext([&] { vb::Kill(record); });
}

} // namespace tavrin

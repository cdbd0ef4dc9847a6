/*
 * Switches a few system settings to what the program wants while it runs and gives them back
 * afterwards. Fault reporting and the Office BrowserFlags keep their first-read values in session
 * state, with a mark for each that stops a later call from saving the program's own value as the
 * user's. The screen saver hold is also recorded in a file in the data folder, so core.DataFolder
 * has to be settled before it is used. RestoreHeldDesktopSettings reads that file to undo a hold
 * left by a run that ended early.
 */
#include "main/core/desktop_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "controls/misc/registry.h"
#include "main/core/session.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

const QString kErrorReportingKey = QStringLiteral("SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting");
const QString kScriptKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

// Returns a reference, so the same choice of slot serves both saving and giving back. A progtype
// other than the two named here, such as "PowerPoint.Show", falls to the third slot.
std::int32_t& savedBrowserFlags(DesktopState& d)
{
    if (d.progtype == QLatin1String("Word.Document"))
        return d.m_savedBrowserFlags1;
    if (d.progtype == QLatin1String("Excel.Sheet"))
        return d.m_savedBrowserFlags2;
    return d.m_savedBrowserFlags3;
}

// A stored value as a whole number; nothing when it is absent or not a number.
std::optional<qint64> wholeNumberSetting(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    // Text is accepted with blanks around it: " 1 " gives 1, while "abc" or an absent value (empty
    // text) fails the conversion and gives nothing.
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

void SetErrorReporting(TavrinSession& s, const QString& mode)
{
    DesktopState& d = s.desktop;
    vb::resumeNext([&] {
        const QVariant v = controls::ReadRegistryValue(win::HKEY_LOCAL_MACHINE, kErrorReportingKey,
                                                       QStringLiteral("DoReport"));
        // Only a stored 1 is switched off. A stored 0 or an absent value is saved as 0, and the
        // restoring step below then has nothing to do.
        if (!d.ErrorReportingFirstDone) {
            const auto n = wholeNumberSetting(v);
            d.SavedDoReport = n ? std::int16_t(*n) : std::int16_t(0);
            if (n && *n == 1)
                controls::WriteRegistryValue(win::HKEY_LOCAL_MACHINE, kErrorReportingKey,
                                             QStringLiteral("DoReport"), QStringLiteral("0"));
        }
    });
    // From here on the saved value is frozen, so the 0 written by this run is not read back as the
    // user's own setting.
    d.ErrorReportingFirstDone = true;
    // Put back only what this run changed: a value that was off stays off.
    if (mode == QLatin1String("x") && d.SavedDoReport == 1)
        vb::resumeNext([&] {
            controls::WriteRegistryValue(win::HKEY_LOCAL_MACHINE, kErrorReportingKey,
                                         QStringLiteral("DoReport"), QStringLiteral("1"));
        });
}

void SetBrowserFlags(TavrinSession& s, std::int32_t value)
{
    DesktopState& d = s.desktop;
    // CurVer names the installed version's own type, for example "Word.Document.8" for
    // "Word.Document"; the flags are read and written under that name.
    const QString cur =
        controls::ReadRegistryValue(win::HKEY_CLASSES_ROOT, d.progtype + QStringLiteral("\\CurVer"),
                                    QString())
            .toString();
    if (cur.isEmpty())
        return; // that application is not installed
    const auto found = wholeNumberSetting(
        controls::ReadRegistryValue(win::HKEY_CLASSES_ROOT, cur, QStringLiteral("BrowserFlags")));
    // An absent value counts as 0, so a request for 0 then ends below without writing anything.
    const std::int32_t flags = found ? std::int32_t(*found) : 0;
    // Only the values found before the first change of the run are the ones to give back.
    if (s.core.OfficeFlagsChanged.isEmpty())
        savedBrowserFlags(d) = flags;
    if (flags == value)
        return;
    controls::WriteRegistryValue(win::HKEY_CLASSES_ROOT, cur, QStringLiteral("BrowserFlags"),
                                 value);
    controls::WriteRegistryValue(win::HKEY_LOCAL_MACHINE,
                                 QStringLiteral("SOFTWARE\\Classes\\") + cur,
                                 QStringLiteral("BrowserFlags"), value);
}

void SetOfficeDocsInBrowser(TavrinSession& s, const QString& mode)
{
    const bool on = mode == QLatin1String("On");
    if (!on && mode != QLatin1String("Old"))
        return;
    DesktopState& d = s.desktop;
    const char* const types[3] = {"Word.Document", "Excel.Sheet", "PowerPoint.Show"};
    // progtype is how SetBrowserFlags and savedBrowserFlags learn the document type, so it must be
    // set before either is called.
    for (int i = 0; i < 3; ++i) {
        d.progtype = QString::fromLatin1(types[i]);
        const std::int32_t value = on ? 0 : savedBrowserFlags(d);
        vb::resumeNext([&] { SetBrowserFlags(s, value); });
    }
    // Set after the loop, not inside it: with the mark set earlier, the second and third types
    // would be changed without their old values having been saved.
    s.core.OfficeFlagsChanged = QStringLiteral("x");
}

void ForceScriptDebuggerOff(TavrinSession& s)
{
    // Asked on every meter reading: the settings store is read only when the profile asks.
    if (s.profiles.ScriptDebuggerFix != QLatin1String("x"))
        return;
    vb::resumeNext([&] {
        const QString v = controls::ReadRegistryValue(win::HKEY_CURRENT_USER, kScriptKey,
                                                      QStringLiteral("Disable Script Debugger"))
                              .toString();
        // Only an explicit "no" is acted on. Once "yes" is written, later calls stop here until
        // something sets "no" again.
        if (v != QLatin1String("no"))
            return;
        controls::WriteRegistryValue(win::HKEY_CURRENT_USER, kScriptKey,
                                     QStringLiteral("Disable Script Debugger"),
                                     QStringLiteral("yes"));
        controls::WriteRegistryValue(win::HKEY_CURRENT_USER, kScriptKey,
                                     QStringLiteral("DisableScriptDebuggerIE"),
                                     QStringLiteral("yes"));
        controls::WriteRegistryValue(win::HKEY_CURRENT_USER, kScriptKey,
                                     QStringLiteral("Error Dlg Displayed On Every Error"),
                                     QStringLiteral("no"));
    });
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
    // A second hold finds the screen saver already off and changes nothing, so the mark and the
    // record of the first hold stay valid.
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
    // With the lines "active" and "4321", the record is left alone while /proc/4321 exists. Once
    // that process is gone, or when the number is this process's own, the record is a leftover:
    // the screen saver is switched on and the file removed.
    if (!pid.isEmpty() && pid != QString::number(QCoreApplication::applicationPid()) &&
        QFileInfo::exists(QStringLiteral("/proc/") + pid))
        return;
    if (lines && !lines->isEmpty() && lines->first().trimmed() == QLatin1String("active"))
        win::setScreenSaverActive(true);
    vb::resumeNext([&] { vb::Kill(record); });
}

} // namespace tavrin

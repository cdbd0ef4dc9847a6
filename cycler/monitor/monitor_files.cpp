#include "cycler/monitor/monitor_files.h"

#include "cycler/monitor/monitor_settings.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"
#include "platform/win/settings.h"

namespace monitor {

QString StatusFolderFile(const QString& folder)
{
    return folder + QStringLiteral("/QuorrelMonitor.ini");
}

QString readStatusFolderLine(const QString& folder)
{
    const auto lines = vb::readLines(StatusFolderFile(folder));
    // A failed read and a file without lines both give an empty string, which
    // configuredStatusFolder takes as the sign to use the site default.
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

vb::FileResult writeStatusFolderLine(const QString& folder, const QString& answer)
{
    return vb::writeLines(StatusFolderFile(folder), {answer});
}

QString siteDefaultStatusFolder()
{
    const QString prefix =
        win::GetSetting(kMonitorSettingsApp, kMonitorSettingsSection, QStringLiteral("SitePrefix"));
    const QString share = win::GetSetting(kMonitorSettingsApp, kMonitorSettingsSection,
                                          QStringLiteral("SiteStatusFolder"));
    // Both settings are needed. An empty prefix would otherwise match every machine, since each
    // string contains the empty one.
    if (prefix.isEmpty() || share.isEmpty())
        return QString();
    // The prefix may stand anywhere in the name and case does not count: "lab" matches
    // "WESTLAB07".
    return machineName().toUpper().contains(prefix.toUpper()) ? share : QString();
}

void setSiteDefaults(const QString& prefix, const QString& folder)
{
    win::SaveSetting(kMonitorSettingsApp, kMonitorSettingsSection, QStringLiteral("SitePrefix"),
                     prefix);
    win::SaveSetting(kMonitorSettingsApp, kMonitorSettingsSection,
                     QStringLiteral("SiteStatusFolder"), folder);
}

QString configuredStatusFolder(const QString& folder)
{
    const QString line = readStatusFolderLine(folder);
    return line.isEmpty() ? siteDefaultStatusFolder() : line;
}

QString withoutTrailingSeparator(const QString& path)
{
    // An empty path passes through unchanged, and "/" alone becomes empty.
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path.left(path.size() - 1);
    return path;
}

QString loadStatloc(const QString& folder)
{
    return withoutTrailingSeparator(configuredStatusFolder(folder));
}

QString machineName()
{
    return shell::Environ(QStringLiteral("COMPUTERNAME"));
}

QString MachineStatusFile(const QString& statloc, const QString& machine)
{
    return statloc + QStringLiteral("/Quorrel") + machine + QStringLiteral(".mn");
}

QString MachineCommandFile(const QString& statloc, const QString& machine)
{
    return statloc + QStringLiteral("/Quorrel") + machine + QStringLiteral(".ms");
}

QString machineFromStatusFileName(const QString& fileName)
{
    QString rest = fileName;
    // 7 is the length of "Quorrel". "quorrelPC1.mn" gives "PC1"; a name without the prefix or
    // without a dot keeps that part whole.
    if (rest.startsWith(QStringLiteral("Quorrel"), Qt::CaseInsensitive))
        rest = rest.mid(7);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    return dot < 0 ? rest : rest.left(dot);
}

} // namespace monitor

/*
 * Answers where a program keeps its files, what it is called, which version it is and how it was
 * started, from the environment, QCoreApplication and build macros. The program folder and the
 * argument list each have an optional override that wins over QCoreApplication while it is set;
 * the scoped classes set it and put the earlier state back when they end. The overrides are plain
 * statics without a lock, so they belong in code that no other thread runs beside.
 */
#include "platform/shell/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>

#include <optional>

#include "platform/vb/private_files.h"

#ifndef SUITE_VERSION_MAJOR
// Without version macros from the build, appVersionText() gives "0.0.0".
#define SUITE_VERSION_MAJOR 0
#endif
#ifndef SUITE_VERSION_MINOR
#define SUITE_VERSION_MINOR 0
#endif
#ifndef SUITE_VERSION_REVISION
#define SUITE_VERSION_REVISION 0
#endif

namespace shell {

namespace {

// An empty optional means no override, which differs from an override that holds an empty text.
std::optional<QString>& programFolderOverride()
{
    static std::optional<QString> value;
    return value;
}

std::optional<QStringList>& commandLineOverride()
{
    static std::optional<QStringList> value;
    return value;
}

QString withoutTrailingSlash(QString path)
{
    // The size check keeps the root folder: "/" stays "/", while "/data//" becomes "/data".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

} // namespace

QString dataFolder(const QString& name)
{
    const QString appData = qEnvironmentVariable("APPDATA");
    QString base = appData.isEmpty()
                       ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       : appData;
    base = withoutTrailingSlash(base);
    if (name.isEmpty())
        return base;
    return base + QLatin1Char('/') + name;
}

QString ensureDataFolder(const QString& name)
{
    const QString folder = dataFolder(name);
    // A folder that already exists is returned as it is; makePrivatePath runs only when there is
    // none.
    if (QFileInfo(folder).isDir() || vb::makePrivatePath(folder))
        return folder;
    return QString();
}

QString programFolder()
{
    if (programFolderOverride())
        return *programFolderOverride();
    return withoutTrailingSlash(QCoreApplication::applicationDirPath());
}

QString exeName()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

AppVersion appVersion()
{
    return AppVersion{SUITE_VERSION_MAJOR, SUITE_VERSION_MINOR, SUITE_VERSION_REVISION};
}

QString appVersionText()
{
    const AppVersion v = appVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString joinCommandLine(const QStringList& arguments)
{
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString& a : arguments) {
        // The list {"a b", "", "c"} becomes "a b" "" c, so an empty argument keeps its place.
        const bool needsQuotes =
            a.isEmpty() || a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('\t'));
        parts << (needsQuotes ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    }
    return parts.join(QLatin1Char(' '));
}

QString commandLine()
{
    if (commandLineOverride())
        return joinCommandLine(*commandLineOverride());
    QStringList args = QCoreApplication::arguments();
    // The first entry is the program itself. The list is empty when there is no application
    // object, and removeFirst() must not run on an empty list.
    if (!args.isEmpty())
        args.removeFirst();
    return joinCommandLine(args);
}

QString Environ(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The exact name goes first because Linux can hold "Path" and "PATH" side by side. A variable
    // that is set but empty counts as found and ends the search here.
    if (env.contains(name))
        return env.value(name);
    const QStringList keys = env.keys();
    for (const QString& key : keys) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return env.value(key);
    }
    // Names the programs read that a Linux session does not set under that name.
    if (name.compare(QLatin1String("USERNAME"), Qt::CaseInsensitive) == 0) {
        // Unlike the lookup above, an empty USER is passed over so that LOGNAME gets its turn.
        for (const char* alt : {"USER", "LOGNAME"}) {
            const QString v = qEnvironmentVariable(alt);
            if (!v.isEmpty())
                return v;
        }
        return QString();
    }
    if (name.compare(QLatin1String("COMPUTERNAME"), Qt::CaseInsensitive) == 0)
        return QSysInfo::machineHostName();
    return QString();
}

// value_or() turns "no override" into an empty text, so hadPrevious_ keeps the two apart for the
// destructor. Nested objects must end in reverse order of their making, or an outdated folder
// comes back.
ScopedProgramFolder::ScopedProgramFolder(const QString& folder)
    : previous_(programFolderOverride().value_or(QString())),
      hadPrevious_(programFolderOverride().has_value())
{
    programFolderOverride() = withoutTrailingSlash(folder);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    if (hadPrevious_)
        programFolderOverride() = previous_;
    else
        programFolderOverride().reset();
}

ScopedCommandLine::ScopedCommandLine(const QStringList& argumentsAfterProgram)
    : previous_(commandLineOverride().value_or(QStringList())),
      hadPrevious_(commandLineOverride().has_value())
{
    // Stored without a program name, which is why commandLine() drops no first entry from an
    // override.
    commandLineOverride() = argumentsAfterProgram;
}

ScopedCommandLine::~ScopedCommandLine()
{
    if (hadPrevious_)
        commandLineOverride() = previous_;
    else
        commandLineOverride().reset();
}

} // namespace shell

#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The folder where a program keeps its own files: APPDATA + "/" + name when APPDATA is set
// (so a user who points APPDATA somewhere gets the familiar layout), otherwise the XDG data home
// + "/" + name. Tavrin passes "Tavrin"; Lindhop cleans Tavrin's folder, so it passes "Tavrin"
// as well; Quorrel keeps its files in its own folder under its own name. No trailing "/". The
// folder is not created.
QString dataFolder(const QString& name = QStringLiteral("Tavrin"));

// dataFolder(name), created when missing (private to the user). Returns the path, or an empty text
// when the folder does not exist and cannot be made.
QString ensureDataFolder(const QString& name = QStringLiteral("Tavrin"));

// App.Path: the folder of the running executable, without a trailing "/". When run from the
// build that is build/bin, which holds the build's copy of the shipped files.
QString programFolder();

// App.EXEName: the executable's file name without folder (and without an ".exe" ending).
QString exeName();

// App.Major, App.Minor, App.Revision: the project version.
struct AppVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
AppVersion appVersion();
// "major.minor.revision", as the splash and the status files show it.
QString appVersionText();

// Command$: the command line after the program name as one text. Arguments are joined with a
// blank; an argument that holds a blank or is empty is put in double quotes, as it was typed
// on the command line that handed it over.
QString commandLine();
// The same rule applied to any argument list.
QString joinCommandLine(const QStringList& arguments);

// Environ$(name), under its runtime name (a lower-case "environ" would meet the C library's
// global of that name). The lookup ignores case, as the programs' names ("systemroot", "APPDATA")
// expect. USERNAME and COMPUTERNAME, which Linux does not set, are answered from USER/LOGNAME
// and the host name. An unknown name gives an empty text.
QString Environ(const QString& name);

// Test overrides, each for the life of the object: the program folder and the arguments that
// commandLine() reports.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    QString previous_;
    bool hadPrevious_;
};

class ScopedCommandLine {
public:
    explicit ScopedCommandLine(const QStringList& argumentsAfterProgram);
    ~ScopedCommandLine();
    ScopedCommandLine(const ScopedCommandLine&) = delete;
    ScopedCommandLine& operator=(const ScopedCommandLine&) = delete;

private:
    QStringList previous_;
    bool hadPrevious_;
};

} // namespace shell

#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/support/desktop.h"

namespace e2e {

// A throw-away home: HOME and the XDG folders point into a fresh folder, as for a new user.
// It outlives the programs started in it, so that a second start finds what the first kept.
class Home {
public:
    Home();
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    // A program's data folder: where Tavrin and Lindhop keep their files.
    QString dataFolder(const QString& name = QStringLiteral("Tavrin")) const;
    QProcessEnvironment environment() const;

private:
    QTemporaryDir dir_;
};

// One real program started from outside, as a person starts it, on the test desktop.
class App {
public:
    App(const QString& program, const Home& home, const QStringList& args = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    // The program's windows that the window manager shows.
    QList<WindowId> windows() const;
    // Waits for one of its windows whose title matches; 0 when none comes in time.
    WindowId waitForWindow(const QRegularExpression& title,
                           std::chrono::milliseconds timeout = 30s);
    // Waits for the program to end by itself; false when it does not.
    bool waitForExit(std::chrono::milliseconds timeout = 30s);
    int exitCode() const { return process_.exitCode(); }
    // How it ended, for a failure message: "exit code N" or the signal that ended it.
    QString ending() const;
    // What the program wrote on its outputs (for a failure message).
    QString output() const;
    // Where each of its threads stands now, as a debugger reads them (for a failure message: a
    // window that will not close may mean a program that no longer answers). Empty where no
    // debugger is installed.
    QString stacks() const;

private:
    QString logFile_;
    QProcess process_;
};

// The program as this build made it, or its namesake in the folder E2E_PROGRAMS names.
QString builtProgram(const QString& asBuilt);
// The programs as built.
QString tavrinProgram();
QString lindhopProgram();

} // namespace e2e

#pragma once

#include <QDir>
#include <memory>

#include "main/core/frm_browse.h"
#include "main/core/frm_browse4.h"
#include "main/core/session.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/form.h"
#include "platform/media/sound.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/activity.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/temp_env.h"

namespace tavrin_test {

// One Tavrin in a temporary home: its own program folder and data folder, the virtual clock,
// the test web engine, scripted dialogs, and recorders for started programs and sounds.
struct TavrinHarness {
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    browser::ScopedEngineFactory engines{
        [this] { return std::make_unique<browser::FakeEngine>(&web); }};
    dialogs::ScriptedDialogs dialogs;
    shell::ProcessRecorder processes;
    media::SoundRecorder sounds;
    QString programFolder = env.path(QStringLiteral("program"));
    shell::ScopedProgramFolder program{programFolder};
    shell::ScopedCommandLine commandLine{QStringList()};
    std::unique_ptr<tavrin::TavrinSession> session;

    TavrinHarness()
    {
        vb::MkPath(programFolder);
        newSession();
    }
    ~TavrinHarness()
    {
        forms::clearModalScripts();
        session.reset();
        clock->advance(1);
    }

    // A fresh process (the files stay).
    void newSession(bool othersRunning = false)
    {
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [othersRunning] { return othersRunning; };
    }

    // The per-user data folder the rule looks at.
    QString perUserFolder() const { return shell::dataFolder(QStringLiteral("Tavrin")); }
    QString data() const { return session->core.DataFolder; }

    void writeProgramFile(const QString& name, const QStringList& lines)
    {
        vb::writeLines(programFolder + QLatin1Char('/') + name, lines);
    }

    tavrin::frmBrowse& main() { return session->mainWindow(); }

    // Starts Tavrin and lets the splash hand over on its first tick.
    void startAndHandOver()
    {
        session->start();
        clock->advance(250);
    }

    // Ticks of the 75 ms loop. The test stands for whatever set the flags it looks at, so the
    // loop is kept awake, as the events that set them would have kept it.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            vb::noteActivity();
            clock->advance(75);
        }
    }
};

} // namespace tavrin_test

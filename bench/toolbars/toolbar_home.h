#pragma once

// Tavrin started in a throw-away home on the offscreen platform, with the test web engine and
// the virtual clock, in Toolbar mode with its bands built: what the toolbar benchmarks measure
// on.

#include <QTemporaryDir>
#include <memory>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/browser/fake_engine.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"

namespace bench_toolbars {

struct Home {
    QTemporaryDir dir;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    std::unique_ptr<browser::ScopedEngineFactory> engines;
    std::unique_ptr<shell::ScopedProgramFolder> program;
    std::unique_ptr<tavrin::TavrinSession> session;

    Home()
    {
        qunsetenv("APPDATA");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        vb::MkPath(dir.filePath(QStringLiteral("program")));
        program =
            std::make_unique<shell::ScopedProgramFolder>(dir.filePath(QStringLiteral("program")));
        engines = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::FakeEngine>(&web); });
        vb::MkPath(shell::dataFolder(QStringLiteral("Tavrin")));
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        clock->advance(250);
        tavrin::frmBrowse& w = session->mainWindow();
        w.butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w);
        clock->advance(1000);
    }
    tavrin::frmBrowse& w() { return session->mainWindow(); }
};

} // namespace bench_toolbars

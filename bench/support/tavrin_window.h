#pragma once

// A Tavrin main window for the in-process benchmarks: a throw-away home that the data and
// configuration folders point into, the virtual clock, the test web engine, and the session that
// makes the window. A benchmark seeds the data folder between construction and start() or load().

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/fake_engine.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"

#include <QTemporaryDir>
#include <memory>

namespace bench_support {

struct TavrinWindow {
    QTemporaryDir home;
    vb::ScopedVirtualClock clock;
    browser::FakeWeb web;
    std::unique_ptr<browser::ScopedEngineFactory> engines;
    std::unique_ptr<tavrin::TavrinSession> session;
    tavrin::frmBrowse* f = nullptr;
    QString dataFolder; // Tavrin's, made already

    // ownRuntimeDir: XDG_RUNTIME_DIR into the home as well (for what keeps files there).
    explicit TavrinWindow(bool ownRuntimeDir = false)
    {
        qunsetenv("APPDATA");
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        if (ownRuntimeDir) {
            qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("run")).toUtf8());
            vb::MkPath(home.filePath(QStringLiteral("run")));
        }
        dataFolder = shell::dataFolder(QStringLiteral("Tavrin"));
        vb::MkPath(dataFolder);
        engines = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::FakeEngine>(&web); });
    }

    // The program's own start (profiles, home pages, tabs), then 2 s of the clock for it.
    void start()
    {
        makeSession();
        session->start();
        clock->advance(2000);
        f = &session->mainWindow();
    }

    // The main window alone, loaded as a form, then 1 s of the clock.
    void load()
    {
        makeSession();
        f = &session->mainWindow();
        forms::Load(*f);
        clock->advance(1000);
    }

private:
    void makeSession()
    {
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
    }
};

// A window made on first use and dropped by dropWindow() before the application object goes,
// which the window needs.
template <class W> std::unique_ptr<W>& windowHolder()
{
    static std::unique_ptr<W> w;
    return w;
}

template <class W> W& lateWindow()
{
    if (!windowHolder<W>())
        windowHolder<W>() = std::make_unique<W>();
    return *windowHolder<W>();
}

template <class W> void dropWindow()
{
    windowHolder<W>().reset();
}

} // namespace bench_support

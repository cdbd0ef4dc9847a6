#pragma once

// What the Tavrin sides of the scenario benchmarks (bench_tavrin_tabs_host,
// bench_tavrin_windows_host) share: Tavrin's session started as the program starts it
// (main/main.cpp), on the real engine, and the wait until its first window is up with every tab
// loaded.

#include "bench/support/view_timing.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"

#include <cstdio>
#include <memory>

namespace benchmain {

// The engine factory the program installs, then the session's start.
inline void startTavrinSession(tavrin::TavrinSession& session)
{
    browser::setEngineFactory([&session] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(session.core.DataFolder));
    });
    session.start();
    // As the program: spare windows unless TAVRIN_SPARE_WINDOW=0.
    session.setSpareWindows(tavrin::TavrinSession::spareWindowsWanted());
}

// Waits until the splash is gone and the main window's tabs are all loaded; on time-out prints
// "failed start" for the runner and returns false.
inline bool waitForTavrinUp(tavrin::TavrinSession& session, int timeoutMs)
{
    bench_support::WaitLoop up;
    if (!up.run(
            [&] {
                if (!session.hasMainWindow() || session.hasSplash())
                    return false;
                tavrin::frmBrowse& f = session.mainWindow();
                for (int p = 1; p <= f.numtabs; ++p) {
                    browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(p)]);
                    if (!b || b->Busy() || f.tabbusy(f.tabmap[std::size_t(p)]))
                        return false;
                }
                return f.numtabs > 0;
            },
            timeoutMs)) {
        std::printf("failed start\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

} // namespace benchmain

#pragma once

// The process-wide state of the status area's desktop tools: the processor and memory meter's
// counters and the running site-icon fetchers. One instance, owned by TavrinSession. The sources
// of the meter's figures can be replaced in tests.

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "controls/misc/cpu_usage.h"
#include "platform/media/meter.h"
#include "platform/media/speech.h"
#include "platform/win/types.h"
#include "platform/win/window_calls.h"

namespace tavrin {

class frmBrowse10;

struct DesktopState {
    DesktopState();
    ~DesktopState();
    DesktopState(const DesktopState&) = delete;
    DesktopState& operator=(const DesktopState&) = delete;

    // ---- the meter
    // Makes the counters the meter opens at its first reading (the system's own by default).
    std::function<std::unique_ptr<controls::UsageCounters>()> makeUsageCounters;
    // The memory status; empty when the call fails.
    std::function<std::optional<media::MemoryStatus>()> memoryStatus;
    // The counter object; made at the first meter tick of any window.
    std::unique_ptr<controls::clsCPUUsage> cpuUsage;

    // ---- options
    // The four sound paths while sounds are switched off (click, go, AutoBrowse, slide).
    std::array<QString, 4> SavedSoundPaths;
    // True once the user was told that a settings file could not be written (told once a run).
    bool SettingsWriteFailureTold = false;
    // True once the user was told that minimising stays on the taskbar for want of a tray.
    bool NoTrayTold = false;

    // ---- settings held while running (kept in the settings store: fault reports, the Office
    // document types and the page script debugger)
    bool ErrorReportingFirstDone = false;
    std::int16_t SavedDoReport = 0;        // DoReport as the first call found it
    std::int32_t m_savedBrowserFlags1 = 0; // Word.Document
    std::int32_t m_savedBrowserFlags2 = 0; // Excel.Sheet
    std::int32_t m_savedBrowserFlags3 = 0; // PowerPoint.Show
    QString progtype;                      // the document type being worked on

    // ---- sliding bars
    // Where the pointer was (client pixels) when the mouse-move handler slid a bar in.
    win::POINT MouseMovePos{};
    // "x" once the slide sound played for the current showing of the full-screen toolbars.
    QString SlideSoundPlayed;

    // ---- reading aloud: each window's voice (keyed by the window)
    std::map<const void*, std::unique_ptr<media::Speaker>> voices;

    // ---- site-icon fetches
    // Starts fetching an address into a file; calls done once with the outcome (never from
    // inside the call) and returns what stops it. The network's own by default.
    using IconDone = std::function<void(bool ok)>;
    using IconStart = std::function<std::function<void()>(const QString& url, const QString& path,
                                                          IconDone done)>;
    IconStart startIconDownload;
    // The same for a site's /favicon.ico, which is loaded in a hidden fetcher window first, so
    // that only an address the browser shows as an icon is stored (its download goes through
    // startIconDownload). Empty: the fetcher window of main/desktop/icon_fetcher.h.
    IconStart startIconFetcher;
    std::map<int, std::unique_ptr<frmBrowse10>> iconFetcherWindows;
    int nextIconFetcherWindow = 1;
    struct IconFetch {
        int tab = 0;
        win::HWND hwnd = 0;
        QString name;
        QStringList addresses;
        std::function<void()> stop;
    };
    std::map<int, IconFetch> runningIconFetches;
    std::deque<IconFetch> waitingIconFetches;
    int nextIconFetchId = 1;
    // Icon file names whose every address failed, with the time (clock ms) until which they are
    // not asked for again: a site without an icon would otherwise be fetched at every load.
    std::map<QString, std::int64_t> missingIconsUntil;
    // Owns the fetches' timers and answers: they end with the session.
    std::unique_ptr<QObject> iconFetchContext = std::make_unique<QObject>();
};

} // namespace tavrin

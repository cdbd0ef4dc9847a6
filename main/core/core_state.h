#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/win/types.h"

namespace tavrin {

// The process-wide state of the main window core: start-up, shutdown, the data folder and the
// requests that the windows' user-interface loops share. One instance, owned by TavrinSession.
// Flag strings keep the program's convention: "x" on, "" off, other letters for states.
// SuspendButtonPaint lives in controls::themeState(), which the XP buttons read; HomePages,
// HistoryGoUrl, SuppressHomeNavigation, NoRedrawLock and TabButtonsChanged in
// browsing::BrowsingState.
struct CoreState {
    // ---- start-up
    // "x" once the splash has finished; the splash reads the profile list only while empty.
    QString StartupDone;
    // "x" once the splash has started the main window.
    QString MainWindowStarted;
    // "zz" profile chooser open under the splash, "z" main window being started by the splash,
    // "x" first layout pending, empty afterwards.
    QString StartupState;
    // Empty until the first window of the process has counted instances and read the command
    // line.
    QString FirstStartDone;
    // "x" = the instance being loaded was asked for by the new-window code.
    QString NewWindowPending;
    // "x" = the instance being loaded is to be unloaded at once.
    QString NewInstanceUnload;
    // The button-face system colour in force when the splash object was made.
    win::ColorValue OriginalButtonFace = 0;
    // Profile chosen in the chooser; empty = the profile marked as the start-up one.
    QString RequestedProfile;
    // Mode of the shared selection dialog: "" profiles, "pw" password, "ab", "s", "l".
    QString SelectionDialogMode;
    // Image-viewer size index; 2 once the profile list's first line was read.
    int ImageViewSizeIndex = 0;
    QString ImageViewSwapped;
    // The command line (quotes removed), kept from the first load until tab 1 opens it.
    QString StartCommandLine;
    // Saved colour scheme to apply at start-up; "LOAD_LOAD" appended when it is applied.
    QString StartupColorScheme;

    // ---- files
    // The folder every Tavrin file is built on ("/" separators, no trailing "/").
    QString DataFolder;
    // DataFolder + "/WebSiteIcons/".
    QString SiteIconFolder;
    // The active profile's name; names the per-profile files.
    QString CurrentUser;
    // "x" once the user was told that the data folder could not be made and the program folder
    // is used instead (told once per process).
    QString DataFolderFallbackTold;

    // ---- windows and shutdown
    // Number of further browser windows open (the main window counts 1 from its start-up).
    int OpenWindowCount = 0;
    // Handle of the window in its deferred close.
    win::HWND ClosingHwnd = 0;
    // Handles of windows kept always on top (slots 0-5; only 0-4 are ever filled).
    std::array<win::HWND, 6> TopmostHwnds{};
    QString SplitCloseRequest;
    QString SplitEndedNotice;
    QString SplitStateSync;
    win::HWND HistoryOpenerHwnd = 0;
    QString HistoryFormMailbox;
    QString OfficeFlagsChanged;

    // ---- system colours (saved originals shared by the running processes)
    std::array<win::ColorValue, 23> OriginalSysColors{};
    win::ColorValue OriginalMenuBarColor = 0;
    QString SysColorsSaved;
    QString SysColorsApplied;
    QString XpButtonRecolorRequest;
    QString MenuBarRepaintRequest;
    QString PopupRecolorRequest;

    // ---- shared settings that every window's loop follows
    QString StopPopupsAlways;
    // "x" while the user has the system screen saver disabled through Tavrin.
    QString ScreenSaverDisabled;
    // True once Tavrin itself turned the screen saver off: only then does the final shutdown
    // pass turn it on again.
    bool ScreenSaverDisabledByTavrin = false;
    bool WebBlockingOn = false;
    QString NewWindowFrontState;
    QString BringOpenerToFront;
    win::HWND OpenerHwnd = 0;
    QString TabStripRecolor;
    QString IconSetRefresh;

    // ---- search engine shown on the search pane
    QString SearchEngineHost;
    QString SearchEngineName;

    // ---- site-icon results posted by the fetcher (slot = tab - 1)
    std::array<int, 20> IconReadyTab{};
    std::array<QString, 20> IconReadyFile{};
    std::array<win::HWND, 20> IconReadyHwnd{};
};

} // namespace tavrin

#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace tavrin {

// Module-wide state of user profiles, history and website blocking that the other subsystems
// read. The profile loader fills it; without a profile it keeps the "no profile" values.
struct ProfileState {
    // ---- the active profile
    // The caption the active profile gives the window: "Tavrin - <title>", or "Tavrin".
    QString ProfileTitle = QStringLiteral("Tavrin");
    // Line 2 of the profile as read, leading blanks removed.
    QString HomePagesLine;
    // The pieces of the last home-page line split at "::" (emptied at the start of every load,
    // so that one profile's home pages never count toward another's tab count).
    QStringList HomePageEntries;
    // Sounds of the profile other than the ones navigation plays (those are in BrowsingState).
    QString AutoSoundPath;
    QString SlideSoundPath;
    QString PopupStopSoundPath;
    // "x" when the user had switched sounds off before the load.
    QString SoundsOff;
    // "x" = the profile shows a wallpaper.
    QString WallpaperOn;
    // The wallpaper picture file of the profile (path rule applied), empty for none.
    QString WallpaperFile;
    // Line 7: a web address or a program, "!" for none.
    QString EmailTarget;
    QString StatusTextColor;
    QString ClockBackColor;
    QString ClockForeColor;
    // Square command buttons: "x" own colours, "w" Windows colours, empty default.
    QString ProfileButtonColorsMode;
    std::array<QString, 12> ProfileButtonColor; // 1..11
    // "x" = dialogs draw their button bars in the button-face colour.
    QString ButtonFaceColors;
    // Web tabs of the profile (line 51, positions 47 and 48).
    bool ProfileTabsOn = false;
    int ProfileTabStyle = 0;
    int ProfileTabPlacement = 0;
    // Options of line 51 that only the loader sets.
    QString ScriptDebuggerFix;
    QString NewWindowMaximized;
    QString FavoritesSiteIcons;
    QString CompactSplitScreen;
    QString FavoritesUser;
    // Marker files.
    QString ForcePopupResizable;
    QString TabsPressedIsHover;
    QString PopupResizeDetectOff;
    QString FolderIconStyle = QStringLiteral("1");
    QString XpColorScheme;
    // The profile's own icon-set file names for the toolbars ("d8"/"d9"): command -> small,
    // large.
    QStringList IconSetSmall;
    QStringList IconSetLarge;

    // ---- website blocking (QvaddrBK.hst; WebBlockingOn is in CoreState)
    QStringList BlockedKeywords;
    QString BlockLevel2;
    QString BlockLevel3;

    // ---- history log: the 50 most recent visits, newest first
    // ("yyyy-MM-dd  HH:mm:ss  title -- address").
    QStringList RecentVisits;

    // "x" once the setup window changed the Favorites button's picture: the favorites list is
    // rebuilt when the window closes.
    QString FavoriteIconsChanged;

    // ---- History Display
    QString HistoryFormOpen;
};

} // namespace tavrin

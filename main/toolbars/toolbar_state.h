#pragma once

// The toolbar state of one browser window: the band bar's index variables beyond the standing
// ones the window holds, the first-build state, the button-mode memories, the Links bar's lists
// and the menus the bars answer to. It lives as a windowless member of the window, made by the
// window's design and gone with it.

#include <QString>
#include <array>

#include "platform/forms/control.h"
#include "platform/forms/menu.h"
#include "platform/win/types.h"

namespace tavrin {

class frmBrowse;

class ToolbarState : public forms::ControlBase {
public:
    explicit ToolbarState(forms::ControlHost& host);
    ~ToolbarState() override;

    // ---- band bar: index of the band with each key (0 = no such band)
    int fixdbar = 0, blnkbar = 0, bln2bar = 0, bln3bar = 0, bln4bar = 0, bln5bar = 0, bln6bar = 0;
    int blnkcnt = 0; // spacer bands present (0 to 6)
    // "" / "3" / "4": the first build of the bands is still due (with the preset last applied);
    // "x": done.
    QString firstsw2;
    // True while a start that turned the XP look on from the layout file still owes the
    // navigation band its fit to the XP row: the file hands the band the classic bar, and the
    // XP pane takes its place only when the bands get their children again.
    bool NavigationFitPending = false;
    QString toolsw1; // "x" while the right bar's tool button cycles the saved layouts
    QString movesw;  // "8" while the pointer moves over an address or search Go bar
    // Set by a routine around its call of another handler of this window, which then skips its
    // own side effects ("byp": a saved layout is being applied, no layout pass per bar).
    QString ReentryMode;

    // ---- button modes
    QString nobutsw1; // "x" = the next SetImageButtonMode applies the panel as mnubut says
    QString rgtsw;    // "x" while the text-on-right command is re-applied by a mode switch
    // "x" = the thin frame in the Kids modes (profile), and saved on with the toolbar layout.
    QString ProfileThinFrameFlag, ThinFrameFlag;

    // ---- saved layouts
    // The tool key's place in the cycle of layouts: 0 at start, 1001 to 1003 after a factory
    // layout, else the index of the saved layout applied last (LayoutCycleFile).
    int LayoutCycleStep = 0;
    QString LayoutCycleFile;
    // The name of the layout last read from or written to the name file.
    QString CurrentToolbarName;

    // ---- the Links bar (1 to 15; element 0 unused)
    std::array<QString, 16> LinkCaptions, LinkTips, LinkUrls;

    // ---- the drop-down list menus and the XP buttons
    // A forced entry of the open list ("a4".."a9", "f3".."f9"): the View menu runs that entry
    // whatever the list's selection is.
    QString listind;
    QString KeyNavFlag; // "x" while the arrow keys move the list's selection: no click is taken
    int ddmenu = 0;     // the history list shown: 1 back, 2 forward
    QString bypasssw; // "x" = the Click after a right-button mouse-up of an XP button does nothing
    int LinkMenuButton = 0; // the Links-bar button (90..104) whose link menu was asked for; 0 = bar

    // ---- menus the bars read and answer to (made by the window's design)
    forms::Menu* mnupopup = nullptr; // the full menu of a right click
    forms::Menu* mnuthinner = nullptr;
    forms::Menu* mnufullword = nullptr;
    std::array<forms::Menu*, 6> mnuielook{};
    forms::Menu* mnutname = nullptr;
    forms::Menu* mnutname1 = nullptr;
    // 0 to 3 the gradient directions, 4 Gradient Intensify, 5 the gradient items' submenu.
    std::array<forms::Menu*, 6> mnugrad{};
    // XP styles 5 to 8.
    std::array<forms::Menu*, 4> mnuxp5{};
    forms::Menu* mnucools = nullptr;
    forms::Menu* mnucoolr = nullptr;
    forms::Menu* mnubar = nullptr;
};

// The toolbar state of a window; made on first use.
ToolbarState& toolbarState(frmBrowse& f);

} // namespace tavrin

// Members of frmBrowse that belong to the colours and appearance, held apart from the window's
// class so that only the files that use them are rebuilt when they change. The window makes them
// right after its own members (the menus register with it in the same order as before) and
// reaches them through frmBrowse::colours(). The routines that use them are in main/colours/*.cpp.
//
// Colours held as text are signed decimal; empty = not chosen.

#pragma once

#include <QString>

#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/win/types.h"

namespace tavrin {

struct ColoursMembers {
    explicit ColoursMembers(forms::ControlHost* window) : host(window) {}
    ColoursMembers(const ColoursMembers&) = delete;
    ColoursMembers& operator=(const ColoursMembers&) = delete;

    // The window the menus below belong to.
    forms::ControlHost* host;

    // ---- browser colours chosen in toolbar mode
    win::ColorValue holdbc = 0; // browser back colour
    QString holdfc;             // browser text colour
    // Gradient colour of the XP toolbars; 0 = not chosen.
    win::ColorValue gradcolr = 0;
    // ---- web-tab bar: strip back and gradient, buttons back, gradient, hover and text
    QString mcstrip, mcstripgrd, mcbutcol, mcbutgrd, mcbuthvr, mcbuttxt;
    // ---- favorites-tab bar: buttons back, gradient, hover and text
    QString mcfbutcol, mcfbutgrd, mcfbuthvr, mcfbuttxt;
    // ---- the profile's fonts: toolbars, then favorites
    QString qvfontname = QStringLiteral("Tahoma");
    int qvfontsize = 8;
    bool qvfontbold = false, qvfontitalic = false;
    QString qvfontname1 = QStringLiteral("MS Sans Serif");
    int qvfontsize1 = 8;
    bool qvfontbold1 = false, qvfontitalic1 = false;

    // ---- Colors menu
    forms::Ctl<forms::Menu> mnurands{host, "mnurands"};
    forms::Ctl<forms::Menu> mnuranda{host, "mnuranda"};
    forms::Ctl<forms::Menu> mnurandst{host, "mnurandst"};
    forms::Ctl<forms::Menu> mnutchange{host, "mnutchange"};
    forms::Ctl<forms::Menu> mnuabld1{host, "mnuabld1"};
    forms::Ctl<forms::Menu> mnuabld2{host, "mnuabld2"};
    forms::Ctl<forms::Menu> mnudef1{host, "mnudef1"};
    forms::Ctl<forms::Menu> mnudef2{host, "mnudef2"};
    forms::Ctl<forms::Menu> mnudef3{host, "mnudef3"};
    forms::Ctl<forms::Menu> mnudef4{host, "mnudef4"};
    forms::Ctl<forms::Menu> mnudclk{host, "mnudclk"};
    forms::Ctl<forms::Menu> mnudef{host, "mnudef"};
    forms::Ctl<forms::Menu> mnuflb{host, "mnuflb"};
    forms::Ctl<forms::Menu> mnucadd{host, "mnucadd"};
    forms::Ctl<forms::Menu> mnutadd{host, "mnutadd"};
    forms::Ctl<forms::Menu> mnubclk{host, "mnubclk"};
    forms::Ctl<forms::Menu> mnufclk{host, "mnufclk"};
    forms::Ctl<forms::Menu> mnucprg{host, "mnucprg"};
    forms::Ctl<forms::Menu> mnufprg{host, "mnufprg"};
    forms::Ctl<forms::Menu> mnutset{host, "mnutset"};
    forms::Ctl<forms::Menu> mnuwinxp{host, "mnuwinxp"};
    forms::Ctl<forms::Menu> mnuimoff{host, "mnuimoff"};
    forms::Ctl<forms::Menu> mnuback{host, "mnuback"};

    // ---- the loop's answer to XpButtonRecolorRequest: answered once, request cleared 5 ticks
    // later
    bool RecolorAnswered = false;
    int RecolorRequestTicks = 0;
    // ---- a popup window's answer to a recolour request
    QString colorsw3;     // "x" while this window has applied a recolour request
    int RecolorTicks = 0; // ticks counted while colorsw3 is "x"
};

} // namespace tavrin

/*
 * Builds and runs a menu bar made of labels on a pane. DesignMenuBar creates the two menus kept in
 * ButtonModeState, places the captions and connects their mouse events, so it has to run before
 * MenuOfMenuLabel can return those two. Moving over a caption draws the frame, pressing hides it
 * and sets ls7sw, and releasing clears ls7sw, which lets the next move show the frame again. A
 * click looks up the menu by the caption's index and pops it up under the pane.
 */
#include "main/toolbars/menu_bar.h"

#include <cmath>

#include "controls/common/theme_state.h"
#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// Caption of each label as stored (index 4 has none).
constexpr const char* kLabelCaptions[13] = {
    "&Browser", "&File",       "&Search",      "&Colors", nullptr,     "&View",   "Bu&ttons",
    "&Options", "&AutoBrowse", "Auto&Refresh", "&Home",   "&Profiles", "&History"};

bool inToolbarMode(frmBrowse& f)
{
    return is(f.butsw, "t");
}

} // namespace

// Captions 0 and 2 take their menus from ButtonModeState, the others from the window itself.
// Callers have to allow for nullptr, as the click and the loop in DesignMenuBar do.
forms::Menu* MenuOfMenuLabel(frmBrowse& f, int i)
{
    ButtonModeState& s = buttonModeState(f);
    switch (i) {
    case 0:
        return s.mnubr;
    case 1:
        return &*f.mnufile;
    case 2:
        return s.mnuf;
    case 3:
        return &*f.mnucolor;
    case 5:
        return &*f.mnuview;
    case 6:
        return &*f.mnubuttons;
    case 7:
        return &*f.mnuoptions;
    case 8:
        return &*f.mnuAutoBrowse;
    case 9:
        return &*f.mnuautorefresh;
    case 10:
        return &*f.mnuhome;
    case 11:
        return &*f.mnuprofileshd;
    case 12:
        return &*f.mnuhist;
    default:
        return nullptr;
    }
}

void HideMenuLabelFrame(frmBrowse& f)
{
    for (int k = 0; k <= 3; ++k)
        if (forms::Line* l = f.Line2.find(k))
            step([&] { l->setVisible(false); });
}

// Works out the frame from the caption's present place and size, so it follows a caption that
// CenterMenuLabels has moved.
void MenuLabelMouseMove(frmBrowse& f, int i)
{
    forms::Label* label = f.Label7.find(i);
    if (!label)
        return;
    const double T = label->Top(), L = label->Left(), W = label->Width(), H = label->Height();
    // The upright lines reach down from the pane's top, deeper in a tall menu band.
    double b = 50;
    step([&] {
        if (inToolbarMode(f) && f.Picture5->Height() > 370)
            b = f.ucButton1.find(28) && f.ucButton1(28).Height() == 570 ? 170 : 100;
    });
    // The upright lines end at H + b, not at T + H, so b has to cover the caption's top as well.
    // With L 120, T 45, W 600, H 200 and b 50 the top line runs from 95 to 720 at -5, the bottom
    // line lies at 245 and the sides end at 250.
    const struct {
        double x1, y1, x2, y2;
    } lines[4] = {{L - 25, T - 50, L + W, T - 50},
                  {L - 25, T - 50, L - 25, H + b},
                  {L - 25, T + H, L + W, T + H},
                  {L + W, T - 50, L + W, H + b}};
    // While a caption is held the lines still move along but are not made visible.
    const bool held = is(buttonModeState(f).ls7sw, "x");
    for (int k = 0; k <= 3; ++k)
        if (forms::Line* l = f.Line2.find(k))
            step([&] {
                l->setX1(lines[k].x1);
                l->setY1(lines[k].y1);
                l->setX2(lines[k].x2);
                l->setY2(lines[k].y2);
                if (!held)
                    l->setVisible(true);
            });
}

void MenuLabelMouseDown(frmBrowse& f, int i)
{
    HideMenuLabelFrame(f);
    if (forms::Label* label = f.Label7.find(i))
        step([&] { label->setBorderStyle(1); });
    // Set until the button is released; MenuLabelMouseMove reads it to keep the frame hidden.
    buttonModeState(f).ls7sw = QStringLiteral("x");
}

void MenuLabelMouseUp(frmBrowse& f, int i)
{
    if (forms::Label* label = f.Label7.find(i))
        step([&] { label->setBorderStyle(0); });
    HideMenuLabelFrame(f);
    buttonModeState(f).ls7sw.clear();
}

void MenuLabelClick(frmBrowse& f, int i)
{
    forms::Menu* menu = MenuOfMenuLabel(f, i);
    forms::Label* label = f.Label7.find(i);
    if (!menu || !label)
        return;
    // With the toolbars at the bottom the pane sits inside the moved band bar.
    double offset = 0;
    if (inToolbarMode(f) && (is(f.botsw, "x") || is(f.botsw, "z")) && !is(f.fullscr, "x"))
        offset = std::nearbyint(f.CoolBar1->Top());
    double x = 0;
    // The menu opens at the pointer's own x, converted from pixels to twips; if the pointer cannot
    // be read, x stays 0, the window's left edge.
    step([&] {
        win::POINT pt{};
        if (win::GetCursorPos(&pt) && win::ScreenToClient(f.hWnd(), &pt))
            x = pt.x * forms::Screen().TwipsPerPixelX();
    });
    const double y = f.Picture5->Top() + f.Picture5->Height() + offset;
    step([&] { f.PopupMenu(*menu, 0, x, y); });

    const controls::ThemeState& theme = controls::themeState();
    const QString& xp09 = theme.XpColor[9];
    // The stored colour 9 replaces this default when it is not empty. In Toolbar mode it also
    // needs xpsw and XpColorsLoaded set to "x".
    win::ColorValue colour = 0x80000007;
    if (inToolbarMode(f) && is(f.xpsw, "x") && is(theme.XpColorsLoaded, "x") && !xp09.isEmpty())
        colour = win::ColorValue(xp09.toLongLong());
    else if (!xp09.isEmpty() && !inToolbarMode(f))
        colour = win::ColorValue(xp09.toLongLong());
    step([&] { label->setForeColor(colour); });
}

void CenterMenuLabels(frmBrowse& f)
{
    if (!inToolbarMode(f))
        return;
    step([&] { f.Image3->setTop(25); });
    const bool tall = f.Picture5->Height() > 370;
    for (int i = 0; i <= 12; ++i) {
        forms::Label* label = f.Label7.find(i);
        if (!label)
            continue;
        // The usual top of 45 is set first and stays unless the pane is higher than 370.
        step([&] { label->setTop(45); });
        if (!tall)
            continue;
        step([&] {
            // The first two captions sit 10 twips higher than the rest. In a band of 570 a caption
            // 200 high gets top 185, and captions 0 and 1 get 175.
            forms::Band& band = f.CoolBar1->Bands(f.menubar);
            const double top = band.Height() / 2 - label->Height() / 2 - (i <= 1 ? 10 : 0);
            label->setTop(top);
            // Image3 is moved on each pass, so it ends level with the last caption found.
            f.Image3->setTop(top);
        });
    }
}

void DesignMenuBar(frmBrowse& f)
{
    ButtonModeState& s = buttonModeState(f);
    auto topMenu = [&f](const char* name, const char* caption) {
        forms::Menu& m = f.add<forms::Menu>(QString::fromLatin1(name));
        m.setParentMenu(nullptr);
        m.setCaption(QString::fromUtf8(caption));
        return &m;
    };
    // Kept in the state so that MenuOfMenuLabel can find it, also for the regrouping at the end of
    // this function.
    s.mnubr = topMenu("mnubr", "&Browser");
    // The Browser menu holds the window's desktop services (work offline, the tray, the session
    // kept for the next start), made with the window's other menus before this menu existed.
    for (int i = 0; i <= 3; ++i)
        if (forms::Menu* m = f.mnuwoff.find(i))
            step([&] { m->setParentMenu(s.mnubr); });
    s.mnuf = topMenu("mnuf", "&Search");
    // The Search menu's commands (Ctrl+S, "Search The Web", is a key of the window's own).
    auto searchItem = [&f, &s](const char* name, const char* caption, void (frmBrowse::*run)()) {
        forms::Menu& m = f.add<forms::Menu>(QString::fromLatin1(name));
        m.setParentMenu(s.mnuf);
        m.setCaption(QString::fromUtf8(caption));
        m.Click.connect([&f, run] { (f.*run)(); });
    };
    searchItem("mnusearch1", "&Search The Web", &frmBrowse::SearchTheWeb);
    searchItem("mnusearch2", "&Change Default Search Engine",
               &frmBrowse::ChangeDefaultSearchEngine);
    searchItem("mnusearch3", "Add New Search Engine(Web Site) To List",
               &frmBrowse::AddSearchEngine);
    // The captions of the menus as the bar pops them up.
    step([&] { f.mnubuttons->setCaption(QStringLiteral("Bu&ttons")); });
    step([&] { f.mnuhome->setCaption(QStringLiteral("Ho&me")); });
    step([&] { f.mnuhist->setCaption(QStringLiteral("H&istory")); });

    // Captions run from left to right with 150 twips between them: one 600 wide at 120 puts the
    // next at 870.
    double left = 120;
    for (int i = 0; i <= 12; ++i) {
        forms::Label* label = f.Label7.find(i);
        if (!label || !kLabelCaptions[i])
            continue;
        step([&] {
            label->setContainer(*f.Picture5);
            label->setCaption(QString::fromUtf8(kLabelCaptions[i]));
            label->setBackStyle(0);
            // The text and the automatic size must be set before the move, because the width read
            // there also decides where the next caption starts.
            label->setAutoSize(true);
            label->Move(left, 45, label->Width(), label->Height());
            label->setVisible(true);
            left += label->Width() + 150;
        });
        // The index is captured by value, since the loop variable is gone when the events arrive.
        label->MouseMove.connect([&f, i](int, int, double, double) { MenuLabelMouseMove(f, i); });
        label->MouseDown.connect([&f, i](int, int, double, double) { MenuLabelMouseDown(f, i); });
        label->MouseUp.connect([&f, i](int, int, double, double) { MenuLabelMouseUp(f, i); });
        label->Click.connect([&f, i] { MenuLabelClick(f, i); });
    }
    // The frame lines need the same container as the captions, as their ends are computed from the
    // captions' coordinates.
    for (int k = 0; k <= 3; ++k)
        if (forms::Line* l = f.Line2.find(k))
            step([&] { l->setContainer(*f.Picture5); });
    f.Picture5->MouseMove.connect([&f](int, int, double, double) { HideMenuLabelFrame(f); });

    // The twelve menus are the items of the full menu, itself a hidden top-level menu, so the
    // window shows no menu bar of its own: the pane above stands in for it. Each still pops up
    // on its own from its caption, and its items keep their shortcuts.
    if (forms::Menu* full = toolbarState(f).mnupopup) {
        // Number 4 has no menu and is passed over. The menus for 0 and 2 are found only because
        // they were created above.
        for (int i = 0; i <= 12; ++i)
            if (forms::Menu* m = MenuOfMenuLabel(f, i))
                step([&] { m->setParentMenu(full); });
    }
}

} // namespace tavrin

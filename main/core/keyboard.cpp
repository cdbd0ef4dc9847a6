// The window's keyboard shortcuts (key preview: the window sees each key before the focused
// control) and the keyboard list window frmBrowse9. A matched key runs what the same button or
// menu item runs. Modifiers are compared exactly: 1 Shift, 2 Ctrl, 4 Alt; a key with two
// modifiers matches only the rows that take any modifier.

#include "main/core/keyboard.h"

#include <iterator>

#include "main/core/core_state.h"
#include "main/core/core_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_commands.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/menu.h"
#include "platform/forms/text_box.h"

namespace tavrin {

namespace {

// The values add up when keys are held together: Ctrl+Shift arrives as 3 and so equals none of the
// three.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// Windows virtual key codes. 187 and 189 are the plus and minus keys of the main key block; the
// numeric keypad's have codes of their own, 107 and 109.
constexpr int kPageUp = 33, kPageDown = 34, kPause = 19, kEsc = 27, kHome = 36, kLeft = 37,
              kRight = 39, kUp = 38, kDown = 40, kPlus = 187, kMinus = 189;
constexpr int F(int n)
{
    return 111 + n; // F1 = 112
}
// Right only for digits and capital letters, whose key codes equal their character codes. key('W')
// is 87, but key('w') would be 119, which is F(8).
constexpr int key(char c)
{
    return int(c);
}

// One line of the list as shown, in Latin-1 text. HandleShortcutKey does not read these rows, so a
// key changed there has to be changed here by hand, and in ShowMenuShortcutKeys when a menu item
// shows it.
struct ListRow {
    const char* key;
    const char* description;
};

// The keyboard list, in its order; some descriptions end in blanks as the list always had them.
const ListRow kListRows[] = {
    {"Esc", "Stop Webbrowser"},
    {"Pause", "Minimize Window"},
    {"F1", "Show Browser Version"},
    {"Shft+F1", "Show IE Version"},
    {"F2", "Image Buttons"},
    {"F3", "Square Buttons"},
    {"F4", "Toolbar Buttons"},
    {"F5", "Refresh"},
    {"F6", "Flat toolbar buttons"},
    {"Shft+F6", "Standard Toolbar Buttons"},
    {"F7", "Toolbar Borders On/Off"},
    {"Shift+F7", "Toolbar Wallpaper Border"},
    {"F8", "Small Toolbar Icons"},
    {"Shft+F8", "Large Toolbar Icons"},
    {"Ctrl+F8", "Large Toolbar Icons - No Text"},
    {"F9", "Toolbars Text On Right"},
    {"F10", "Web Tab Switch    "},
    {"Shft+F10", "Web Tab Switch - Back 1"},
    {"F11", "FullScreen On/Off    "},
    {"Shft+F11", "Total Fullscreen On/Off"},
    {"F12", "Total Fullscreen On/Off"},
    {"Shft+F12", "Split Screen Top-Bottom"},
    {"Ctrl+F12", "Browser in Favorites Area"},
    {"Ctrl+F", "Find (On This Web Page)"},
    {"Ctrl+S", "Search The Web"},
    {"Ctrl+M", "Menu"},
    {"Alt+K", "Open"},
    {"Ctrl+U", "Open URL"},
    {"Ctrl+N", "New Browser Window"},
    {"Ctrl+P", "Print"},
    {"Ctrl+E", "Email"},
    {"Ctrl+H", "History"},
    {"Ctrl+I", "Favorites"},
    {"Alt+HOME", "Home Page"},
    {"Alt+Left Arrow", "Back"},
    {"Alt+Right Arrow", "Forward"},
    {"Ctrl+X", "Exit"},
    {"Ctrl+Y", "Random Colors On"},
    {"Ctrl+T", "Random Colors Off"},
    {"Ctrl+Q", "Stop Popup's"},
    {"Ctrl+Z", "Switch User Profile"},
    {"Ctrl+W", "Move Tabs Around Screen    "},
    {"Alt+W", "Web Tab Switch"},
    {"Alt+Q", "Web Tabs/Buttons"},
    {"Ctrl+B", "AutoBrowse"},
    {"Ctrl+R", "AutoRefresh Current Browser"},
    {"Ctrl+J", "AutoRefresh All Browsers"},
    {"Ctrl+K", "Show Keyboard Controls    "},
    {"Ctrl+L", "Auto WebSwitch"},
    {"Ctrl+D", "Disable/Enable Screen Saver"},
    {"Alt+D", "Run Screen Saver"},
    {"Pause", "Pause AutoBrowse"},
    {"PageDown", "Next AutoBrowse Web Site"},
    {"PageUp", "Previous AutoBrowse Web Site"},
    {"Ctrl++", "Zoom Larger"},
    {"Ctrl+-", "Zoom Smaller"},
    {"Ctrl+0", "Zoom Normal"},
};

} // namespace

// Pads each key name with blanks to 18 columns so that the descriptions line up: "F2" gets 16
// blanks and the longest name, "Alt+Right Arrow", gets 3. A name longer than 18 would not be cut
// but would push its description to the right.
QString KeyboardListText()
{
    QString text;
    for (const ListRow& r : kListRows)
        text += QString::fromLatin1(r.key).leftJustified(18, QLatin1Char(' ')) +
                QString::fromLatin1(r.description) + QStringLiteral("\r\n");
    return text;
}

int KeyboardListRowCount()
{
    return int(std::size(kListRows));
}

// ---- frmBrowse9 ---------------------------------------------------------------------------------

frmBrowse9::frmBrowse9()
{
    // Ctrl+K closes the list as it opened it, and Ctrl+X closes only this window, where in the
    // main window it exits the browser. Both need Ctrl alone, while Esc works with any modifier.
    // Unloading does not delete the object: the main window's variables own it, and
    // ShowKeyboardShortcuts loads it again.
    KeyDown.connect([this](int& KeyCode, int Shift) {
        if ((Shift == kCtrl && (KeyCode == key('X') || KeyCode == key('K'))) || KeyCode == kEsc) {
            KeyCode = 0;
            forms::Unload(*this);
        }
    });
}

void frmBrowse9::design()
{
    setCaption(QStringLiteral("Keyboard Controls - Tavrin"));
    setBorderStyle(1);
    setMaxButton(false);
    // Text1 fills the window and takes the focus, so without key preview the closing keys would go
    // to the text box first.
    setKeyPreview(true);
    setStartUpPosition(2);
    // 300 twips wider than the design: in this platform's fixed-pitch font the longest line,
    // "Ctrl+F8 ... Large Toolbar Icons - No Text", otherwise wraps onto a second line beside
    // the scroll bar and reads as two keys.
    Move(0, 0, 5895, 7050);
    Frame1->Move(120, 60, 5535, 6435);
    // Text1's position counts from the frame's corner: 120 + 5295 leaves 120 of the frame's width
    // of 5535, and 240 + 6075 leaves 120 of its height of 6435.
    Text1->setContainer(*Frame1);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    forms::FontSpec font = Text1->Font();
    // The columns of KeyboardListText are made with blanks and line up only in a fixed-pitch font.
    font.Name = QStringLiteral("Courier New");
    font.Size = 8.25;
    Text1->setFont(font);
    Text1->Move(120, 240, 5295, 6075);
    Text1->setText(KeyboardListText());
}

// ---- the window's keys
// ------------------------------------------------------------------------------

// The name of a menu item as the trace shows it: "mnufind(0)", "mnubut".
static QString menuItemNameForTrace(const char* name, int index)
{
    return index >= 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index)
                      : QString::fromLatin1(name);
}

// The window's menu item of that name and index (-1: not an array); nullptr when it has none.
static forms::Menu* findMenuItem(frmBrowse& f, const char* name, int index)
{
    for (forms::ControlBase* c : f.Controls()) {
        auto* m = dynamic_cast<forms::Menu*>(c);
        // A negative index takes the first item of that name, whatever its own index. Index 0 is a
        // real array element and has to match exactly.
        if (m && m->Name() == QLatin1String(name) && (index < 0 || m->Index() == index))
            return m;
    }
    return nullptr;
}

// Writes the key names beside the menu items. The matching of the keys is done in
// HandleShortcutKey, which does not use this table, so the two have to be kept in step. An item
// the window lacks is passed over here without a trace entry, unlike in RaiseMenuClick.
void ShowMenuShortcutKeys(frmBrowse& f)
{
    // Name and index (-1: not an array) of the item, and the key, as the keyboard list has it.
    static const struct {
        const char* name;
        int index;
        const char* keys;
    } items[] = {
        {"mnuopen", -1, "Ctrl+N"},    {"mnu2b", -1, "Shift+F12"},    {"mnusearch", 0, "Ctrl+F12"},
        {"mnuopeu", 0, "Ctrl+U"},     {"mnuprint", 0, "Ctrl+P"},     {"mnusearch1", -1, "Ctrl+S"},
        {"mnufind", 0, "Ctrl+F"},     {"mnurand", -1, "Ctrl+Y"},     {"mnurand1", 0, "Ctrl+T"},
        {"mnubut", -1, "F2"},         {"mnusquare", -1, "F3"},       {"mnutool1", -1, "F4"},
        {"mnutflat", -1, "F6"},       {"mnutfb", -1, "F7"},          {"mnubclr", -1, "Shift+F7"},
        {"mnusmall", -1, "F8"},       {"mnularge1", -1, "Shift+F8"}, {"mnularge", -1, "Ctrl+F8"},
        {"mnutrgt", 0, "F9"},         {"mnus1", -1, "Ctrl+Q"},       {"mnuscrsav", -1, "Ctrl+D"},
        {"mnuauto", -1, "Ctrl+B"},    {"mnuautoref", -1, "Ctrl+R"},  {"mnuautoref1", -1, "Ctrl+J"},
        {"mnuaswitch", -1, "Ctrl+L"}, {"mnuswitch", -1, "Ctrl+Z"},   {"mnushist", -1, "Ctrl+H"},
    };
    for (const auto& item : items)
        if (forms::Menu* m = findMenuItem(f, item.name, item.index))
            m->setShortcutText(QString::fromLatin1(item.keys));
}

// Finds the item by name and index alone, without asking whether it is visible or enabled, and
// runs its Click handlers. Returns false, after tracing the miss under the source location in
// where, when there is no such item; the shortcut keys do not use the result.
bool frmBrowse::RaiseMenuClick(const char* name, int index, vb::SourceLocation where)
{
    // The command of a menu item, when the window has that item.
    if (forms::Menu* m = findMenuItem(*this, name, index)) {
        m->Click.raise();
        return true;
    }
    // A key whose menu item the window lacks would do nothing without a word: a fault of the
    // program, traced like a missing control-array element.
    vb::recordSwallowed(
        vb::errNoSuchElement,
        QStringLiteral("Menu item '%1' doesn't exist").arg(menuItemNameForTrace(name, index)),
        where);
    return false;
}

void frmBrowse::SwitchToNextTabByKey()
{
    RedrawLock lock(*this, "10a", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    const int from = SelectedTabPosition();
    // Tab positions count from 1. With three tabs, 1 goes to 2 and 3 goes back to 1; a position
    // beyond numtabs also wraps to 1. The redraw lock is held until the switch is done.
    const int to = from >= numtabs ? 1 : from + 1;
    SwitchWebTab(from, to);
}

void frmBrowse::SwitchToPreviousTabByKey()
{
    // The flag stands only while the tab strip's click handler is called directly from here. It is
    // cleared straight after, so that an ordinary click later does not find it set.
    wbsw1 = QStringLiteral("x");
    RedrawLock lock(*this, "10a", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    WebTabStrip_Click();
    wbsw1.clear();
}

void frmBrowse::TotalFullScreen()
{
    RedrawLock lock(*this, "ffs",
                    {.take = RedrawLock::Take::Seize,
                     .release = RedrawLock::Release::Whatever,
                     .order = RedrawLock::Order::ThawClear});
    step([&] {
        // Only a window in the normal state, 0, is maximised; a minimised or already maximised one
        // keeps its state.
        if (WindowState() == 0)
            setWindowState(2);
    });
    // Going into total full screen covers the taskbar and takes every bar away with it.
    const bool entering = fullscr.isEmpty();
    // Both tests of entering go by the state from before ToggleFullScreen, taken once at the top,
    // so that nothing done in between can change the answer halfway.
    if (entering)
        fulltasksw1 = QStringLiteral("x");
    if (is(butsw, "t"))
        step([&] {
            CoolBar1->setAlign(1);
            CoolBar1->setVisible(true);
        });
    hidesw2.clear();
    bool split = false;
    step([&] { split = mnu2b->Checked(); });
    // xpsw1 stays unset only when mnu2b is checked and window2 is "x" as well; either one alone is
    // not enough. It is meant for the ToggleFullScreen call below and is cleared right after it.
    if (!(split && is(window2, "x")))
        xpsw1 = QStringLiteral("x");
    if (entering)
        step([&] { HideBarsForFullScreen(*this); });
    step([&] { ToggleFullScreen(*this); });
    xpsw1.clear();
    if (is(butsw, "t") && Toolbar1->Visible())
        Combo1->setVisible(true);
}

// The list window is made at the first use and kept, so that pressing Ctrl+K again brings up the
// same object instead of a second one. The cast relies on keyboardList_ holding nothing but a
// frmBrowse9.
void frmBrowse::ShowKeyboardShortcuts()
{
    if (!coreVars(*this).keyboardList_)
        coreVars(*this).keyboardList_ = std::make_unique<frmBrowse9>();
    auto& list = static_cast<frmBrowse9&>(*coreVars(*this).keyboardList_);
    forms::Load(list);
    step([&] { list.setIcon(Icon()); });
    list.Show();
}

void frmBrowse::Form_KeyDown(int& KeyCode, int Shift)
{
    HandleShortcutKey(KeyCode, Shift);
    // Turned on again after each key, so that the next one still reaches the window first,
    // whatever the command just run did to the setting.
    setKeyPreview(true);
}

// Works in stages whose order matters: arrows in the address boxes, AutoBrowse keys, zoom keys,
// and then, outside popup windows, the long chain, where the first match wins. Setting KeyCode to
// 0 uses the key up; a key that matches nothing keeps its code and goes on to the focused control.
void frmBrowse::HandleShortcutKey(int& KeyCode, int Shift)
{
    // The tests go by this copy, because KeyCode may already be 0 while later stages still run.
    const int k = KeyCode;

    // The arrows in an address box walk its own list without opening the entry.
    if ((is(cbosw, "x") || is(cbosw2, "x")) && (k == kUp || k == kDown))
        holdsw = QStringLiteral("xxx");

    // AutoBrowse keys, while AutoBrowse runs in tab 1 or in a popup window.
    bool autoBrowse = false;
    step([&] { autoBrowse = mnuauto->Checked(); });
    bool pauseTaken = false;
    if (autoBrowse && (websw == 1 || is(offsw, "x"))) {
        if (k == kPageDown) {
            RaiseMenuClick("mnunext");
            KeyCode = 0;
        } else if (k == kPageUp) {
            RaiseMenuClick("mnuprev");
            KeyCode = 0;
        } else if (k == kPause) {
            RaiseMenuClick("mnupause");
            KeyCode = 0;
            pauseTaken = true;
        }
    }
    // k still holds 19 here, so without this return the same Pause would go on to minimise the
    // window. PageUp and PageDown need no return, as no later test takes 33 or 34.
    if (pauseTaken)
        return;

    // Zoom keys, in every window.
    if (Shift == kCtrl && (k == kPlus || k == kMinus || k == key('0'))) {
        if (k == kPlus)
            ZoomKey(QStringLiteral("a"), false);
        else if (k == kMinus)
            ZoomKey(QStringLiteral("s"), false);
        else
            ZoomKey(QString(), true);
        KeyCode = 0;
        return;
    }

    // Everything else only in windows that are not popup windows.
    if (is(offsw, "x"))
        return;

    // The branches below call this before their command, so the key is used up even if the command
    // opens a dialog or closes the window. Pause calls it last, and Ctrl+F not at all.
    auto consume = [&] { KeyCode = 0; };
    const bool none = Shift == 0;
    const bool ctrl = Shift == kCtrl;
    const bool alt = Shift == kAlt;
    const bool shift = Shift == kShift;
    // True for exactly one modifier: Shift+Ctrl (3) or Ctrl+Alt (6) does not count.
    const bool oneModifier = shift || ctrl || alt;

    // Esc, Pause and F5 do not look at Shift, so they work with any modifiers held.
    if (k == kEsc) {
        consume();
        Command7->Click.raise();
    } else if (k == kPause) {
        if (WindowState() != 1) {
            // Set before the state changes, so that a handler running during setWindowState
            // already finds it.
            qvhide = QStringLiteral("x");
            setWindowState(1);
        }
        consume();
    } else if (k == F(1) && none) {
        consume();
        ShowSplashForm();
    } else if (k == F(1) && (shift || ctrl)) {
        consume();
        // The number shown is that of the Qt headers the program was compiled with, not one asked
        // of the library at run time.
        dialogs::MsgBox(QStringLiteral("IE/WebBrowser Control Version is : ") +
                        QStringLiteral(QT_VERSION_STR));
    } else if (k == F(2) && none) {
        consume();
        RaiseMenuClick("mnubut");
    } else if (k == F(3) && none) {
        consume();
        RaiseMenuClick("mnusquare");
    } else if (k == F(4) && none) {
        consume();
        RaiseMenuClick("mnutool1");
    } else if (k == F(5)) {
        consume();
        Command6->Click.raise();
    } else if (k == F(6) && none) {
        consume();
        RaiseMenuClick("mnutflat");
    } else if (k == F(7) && none) {
        consume();
        RaiseMenuClick("mnutfb");
    } else if (k == F(7) && shift) {
        consume();
        RaiseMenuClick("mnubclr");
    } else if (k == F(8) && none) {
        consume();
        RaiseMenuClick("mnusmall");
    } else if (k == F(8) && shift) {
        consume();
        RaiseMenuClick("mnularge1");
    } else if (k == F(8) && ctrl) {
        consume();
        RaiseMenuClick("mnularge");
    } else if (k == F(9) && none) {
        consume();
        RaiseMenuClick("mnutrgt", 0);
    } else if ((k == F(10) && none) || (k == key('W') && alt)) {
        consume();
        SwitchToNextTabByKey();
    } else if (k == F(10) && oneModifier) {
        // The keyboard list names only Shift+F10, but Ctrl+F10 and Alt+F10 come here too.
        consume();
        SwitchToPreviousTabByKey();
    } else if (k == F(11) && none) {
        consume();
        step([&] { PressFullScreenButton(*this); });
        // Read after the button press: an empty fullscr now means that full screen is off, and the
        // address box is shown again if its toolbar is visible.
        if (is(butsw, "t") && Toolbar1->Visible() && fullscr.isEmpty())
            Combo1->setVisible(true);
        xpsw1.clear();
    } else if ((k == F(11) && oneModifier) || (k == F(12) && none)) {
        // F12 alone, or F11 with any single modifier. F12 with Shift or Ctrl has branches of its
        // own below.
        consume();
        TotalFullScreen();
    } else if (k == F(12) && shift) {
        consume();
        mnu2b->Click.raise();
    } else if (k == F(12) && ctrl) {
        consume();
        RaiseMenuClick("mnusearch", 0);
    } else if (k == key('F') && ctrl) {
        // The key goes on to the page as well.
        RaiseMenuClick("mnufind", 0);
    } else if (k == key('S') && ctrl) {
        consume();
        SearchTheWeb();
    } else if (k == key('M') && ctrl) {
        consume();
        // The whole menu as a popup at the pointer, its top menus shown.
        PopupFullMenu(*this);
    } else if (k == key('K') && alt) {
        consume();
        RaiseMenuClick("mnuope");
    } else if (k == key('U') && ctrl) {
        consume();
        OpenUrlPrompt(0);
    } else if (k == key('N') && ctrl) {
        consume();
        mnuopen->Click.raise();
    } else if (k == key('P') && ctrl) {
        consume();
        Command13->Click.raise();
    } else if (k == key('E') && ctrl) {
        consume();
        RaiseMenuClick("mnuemail");
    } else if (k == key('H') && ctrl) {
        consume();
        mnushist->Click.raise();
    } else if (k == key('I') && ctrl) {
        consume();
        Command8->Click.raise();
        // Tells how the click has left favsw. When it is empty, the focus goes to the current
        // browser, so that typing reaches the page.
        if (favsw.isEmpty())
            FocusCurrentBrowser();
    } else if (k == kHome && alt) {
        consume();
        Command5->Click.raise();
    } else if (k == kLeft && alt) {
        consume();
        Command1->Click.raise();
    } else if (k == kRight && alt) {
        consume();
        Command2->Click.raise();
    } else if (k == key('X') && ctrl) {
        consume();
        ExitBrowser();
    } else if (k == key('Y') && ctrl) {
        consume();
        mnurand->Click.raise();
    } else if (k == key('T') && ctrl) {
        consume();
        step([&] { mnurand1(0).Click.raise(); });
    } else if (k == key('Q') && ctrl) {
        consume();
        ToggleStopPopups();
    } else if (k == key('Z') && ctrl) {
        consume();
        mnuswitch->Click.raise();
    } else if (k == key('W') && ctrl) {
        consume();
        CycleWebTabsPlacement();
    } else if (k == key('Q') && alt) {
        consume();
        CycleWebTabStyle();
    } else if (k == key('B') && ctrl) {
        consume();
        mnuauto->Click.raise();
    } else if (k == key('R') && ctrl) {
        consume();
        mnuautoref->Click.raise();
    } else if (k == key('J') && ctrl) {
        consume();
        mnuautoref1->Click.raise();
    } else if (k == key('K') && ctrl) {
        consume();
        ShowKeyboardShortcuts();
    } else if (k == key('L') && ctrl) {
        consume();
        mnuaswitch->Click.raise();
    } else if (k == key('D') && ctrl) {
        consume();
        mnuscrsav->Click.raise();
    } else if (k == key('D') && alt) {
        consume();
        RaiseMenuClick("mnurunscr");
    }
}

// Goes through all controls without stopping at the first match, so that every element of a menu
// array with this name is shown, where findMenuItem would return just one. When nothing matches,
// the miss is traced under the caller's location and the window stays as it is.
void frmBrowse::ShowMenuByName(const char* name, vb::SourceLocation where)
{
    bool found = false;
    for (forms::ControlBase* c : Controls())
        if (auto* m = dynamic_cast<forms::Menu*>(c); m && m->Name() == QLatin1String(name)) {
            m->setVisible(true);
            found = true;
        }
    if (!found)
        vb::recordSwallowed(vb::errNoSuchElement,
                            QStringLiteral("Menu '%1' doesn't exist").arg(QLatin1String(name)),
                            where);
}

} // namespace tavrin

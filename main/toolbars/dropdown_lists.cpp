// The entries of the window's custom drop-down lists, and the list's own mouse and keys. One
// list box serves every menu: the open code in ddown says which menu it shows, and one click
// routine runs the chosen row by that code. A forced choice in listind (the View menu) runs the
// entry of that number whatever the list shows.

#include "main/toolbars/dropdown_lists.h"
#include "main/toolbars/layout_presets.h"

#include "controls/common/theme_state.h"
#include "main/autobrowse/auto_browse.h"
#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/text_size.h"
#include "main/favorites/area_page_strip.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/links_bar_entries.h"
#include "main/favorites/tab_groups.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_state.h"
#include "main/toolbars/xp_dispatch.h"
#include "platform/vb/convert.h"
#include "platform/win/window_calls.h"

#include <cmath>

namespace tavrin {

namespace {

constexpr win::ColorValue kWindowColour = 0x80000005;
constexpr win::ColorValue kWindowTextColour = 0x80000008;
constexpr int kRowPixelsFallback = 13;

bool isZoomList(const QString& d)
{
    return is(d, "zoom") || is(d, "zzoom") || is(d, "zzzoom");
}

// The number of the entry to run: the selection, or the forced entry of listind when that
// names an entry of this list; -1 runs nothing. Entries without a code of their own run only
// while listind is empty, so a forced choice never reaches them.
int entryToRun(const QString& open, const QString& listind, int selected, bool& forced)
{
    forced = !listind.isEmpty();
    if (!forced)
        return selected;
    if (listind.size() != 2 || listind.left(1) != open)
        return -1;
    static const char* const codes[] = {"a4", "a5", "a6", "a8", "a9", "f3",
                                        "f4", "f5", "f7", "f8", "f9"};
    for (const char* c : codes)
        if (listind == QLatin1String(c))
            return listind.at(1).digitValue();
    return -1;
}

// The list commands' lock: taken only when free, let go only by the command that took it.
constexpr RedrawLock::Options kListCommandLock{
    .release = RedrawLock::Release::WhileOursAndTakenHere, .order = RedrawLock::Order::ThawClear};

// Total full screen from the full-screen list: entry 1 also covers the taskbar.
void totalFullScreenFromList(frmBrowse& f, bool coverTaskbar)
{
    RedrawLock lock(f, "ffs", kListCommandLock);
    if (f.WindowState() == forms::vbNormal)
        step([&] { f.setWindowState(forms::vbMaximized); });
    if (coverTaskbar)
        f.fulltasksw1 = QStringLiteral("x");
    if (is(f.butsw, "t")) {
        step([&] { f.CoolBar1->setAlign(1); });
        step([&] { f.CoolBar1->setVisible(true); });
    }
    f.hidesw2.clear();
    if (!(f.mnu2b->Checked() && is(f.window2, "x")))
        f.xpsw1 = QStringLiteral("x");
    if (f.fullscr.isEmpty())
        step([&] { HideBarsForFullScreen(f); });
    step([&] { ToggleFullScreen(f); });
    f.xpsw1.clear();
    if (is(f.butsw, "t") && f.Toolbar1->Visible())
        step([&] { f.Combo1->setVisible(true); });
}

// The toolbars to the bottom (above or below the status bar) or the top, laid out again.
void placeBands(frmBrowse& f, const QString& position, int align)
{
    f.botsw = position;
    step([&] { f.CoolBar1->setAlign(align); });
    if (position.isEmpty())
        step([&] { f.CoolBar1->setTop(0); });
    RedrawLock lock(f, "ffs", kListCommandLock);
    step([&] { LayoutMainWindow(f); });
}

void withShft(frmBrowse& f, const char* value)
{
    f.shft = QString::fromLatin1(value);
}

void runSearchEntry(frmBrowse& f, int i)
{
    switch (i) {
    case 0:
        withShft(f, "zz");
        step([&] { f.DoWebSearch(); });
        break;
    case 1: {
        f.opensw = QStringLiteral("x");
        bool added = false;
        step([&] { added = f.AddWebTabIfRoom(0); });
        if (added)
            step([&] { f.DoWebSearch(); });
        break;
    }
    case 2:
        withShft(f, "x");
        f.launchsw = QStringLiteral("z");
        step([&] { f.DoWebSearch(); });
        break;
    case 3:
        step([&] { f.HighlightSearchWords(); });
        break;
    case 4:
        step([&] { f.ChangeDefaultSearchEngine(); });
        break;
    default:
        break;
    }
}

void runGoEntry(frmBrowse& f, int i)
{
    switch (i) {
    case 0:
        withShft(f, "zz");
        step([&] { f.EnterAddressBox(13); });
        break;
    case 1:
        withShft(f, "zz");
        step([&] { f.EnterAddressBox(10); });
        break;
    case 2: {
        // The new tab must not take the typed address away from the box.
        const QString text = f.Combo1->Text();
        f.opensw = QStringLiteral("x");
        bool added = false;
        step([&] { added = f.AddWebTabIfRoom(0); });
        step([&] { f.Combo1->setText(text); });
        if (added) // twenty tabs: the current tab keeps its page
            step([&] { f.GoToAddress(); });
        break;
    }
    case 3:
        withShft(f, "a");
        step([&] { f.EnterAddressBox(13); });
        break;
    case 4:
        withShft(f, "o");
        step([&] { f.GoToAddress(); });
        break;
    case 5:
        step([&] { f.MaintainAddressList(); });
        break;
    default:
        break;
    }
}

void runRefreshEntry(frmBrowse& f, int i)
{
    switch (i) {
    case 0:
        withShft(f, "x");
        step([&] { f.RefreshCurrentTab(); });
        break;
    case 1:
        withShft(f, "xx");
        step([&] { f.RefreshAllTabs(); });
        break;
    case 2:
        withShft(f, "x");
        step([&] { ToggleAutoRefreshAll(f); });
        break;
    case 4:
        withShft(f, "x");
        step([&] { f.ToggleScrollBars(QString()); });
        break;
    case 5:
        withShft(f, "x");
        step([&] { f.ToggleScrollBars(QStringLiteral("x")); });
        break;
    case 6:
        withShft(f, "x");
        step([&] { f.ProgressBarCommand(2); });
        break;
    case 8:
        step([&] { f.ShowZoomList(); });
        break;
    case 9:
        step([&] { f.Combo2(2).setText(QStringLiteral("1 0 0 %")); });
        step([&] { f.ApplyCombo2Choice(2); });
        break;
    default:
        break;
    }
}

void runAutoBrowseEntry(frmBrowse& f, int i)
{
    switch (i) {
    case 1:
        f.session.autobrowse.AutoBrowseFromButton = QStringLiteral("x");
        [[fallthrough]];
    case 0:
        withShft(f, "auto");
        step([&] { f.OpenNewBrowserWindow(); });
        break;
    case 2:
        step([&] { SelectAndStartAutoBrowseList(f); });
        break;
    default:
        break;
    }
}

void runPopupWindowEntry(frmBrowse& f, int i)
{
    auto popup = [&f](const char* shft, int button) {
        withShft(f, shft);
        step([&] { f.PopupToolbarButton(button); });
    };
    switch (i) {
    case 0:
        if (f.mnuauto->Checked())
            step([&] { ToggleAutoBrowse(f); });
        popup("x", 52);
        break;
    case 1:
        if (f.mnuautoref->Checked())
            step([&] { ToggleAutoRefresh(f); });
        popup("xx", 52);
        break;
    case 2:
        step([&] { SelectAndStartAutoBrowseList(f); });
        break;
    case 3:
        popup("x", 50);
        break;
    case 4:
        popup("", 56);
        break;
    case 5:
        popup("x", 56);
        break;
    case 6:
        popup("x", 49);
        break;
    case 7:
        popup("x", 53);
        break;
    case 8:
        popup("x", 51);
        break;
    case 9:
        popup("xx", 50);
        break;
    case 10:
        step([&] { f.ProgressBarCommand(3); });
        break;
    case 11:
        popup("x", 55);
        break;
    case 12:
        step([&] { f.ToggleStopPopups(); });
        break;
    default:
        break;
    }
}

void runSecondBrowserEntry(frmBrowse& f, int i)
{
    if (i >= 0 && i <= 2) {
        withShft(f, "x");
        step([&] { f.PopupToolbarButton(61 + i); });
    } else if (i == 4) {
        withShft(f, "l");
        step([&] { f.ShowZoomList(); });
    } else if (i == 5) {
        withShft(f, "l");
        // The second browser's zoom is kept in the zoom's short form ("100%").
        f.tabzoom(0) = QStringLiteral("100%");
        step([&] { f.ApplyCombo2Choice(2); });
    }
}

void runFullScreenEntry(frmBrowse& f, int i, bool forced)
{
    switch (i) {
    case 0:
    case 1:
        if (!forced)
            totalFullScreenFromList(f, i == 1);
        break;
    case 3:
        placeBands(f, QStringLiteral("x"), 0);
        break;
    case 4:
        placeBands(f, QStringLiteral("z"), 2);
        break;
    case 5:
        placeBands(f, QString(), 1);
        break;
    case 7:
    case 8:
        f.verthorz = i == 7 ? QStringLiteral("v") : QStringLiteral("h");
        step([&] { LayoutMainWindow(f); });
        step([&] { SyncXPButtonStates(f); });
        break;
    case 9:
        step([&] { TileNormal(f); });
        step([&] { SyncXPButtonStates(f); });
        break;
    default:
        break;
    }
}

void runFavoritesAreaEntry(frmBrowse& f, int i)
{
    if (i < 0 || i > 7)
        return;
    if (f.favsw.isEmpty()) {
        f.srchsw = QStringLiteral("b");
        step([&] { FavoritesSliderCommand(f, QStringLiteral("switch")); });
    }
    step([&] {
        forms::TabStrip& strip = f.TabStrip1(1);
        forms::Tab& tab = strip.Tabs(i + 1);
        // Selecting another page raises the strip's click; the page shown already is shown again.
        if (strip.SelectedItem() == &tab)
            AreaPageStrip_Click(f);
        else
            tab.setSelected(true);
    });
}

void runAddEntry(frmBrowse& f, int i)
{
    if (i < 0)
        return;
    bool groups = false;
    step([&] {
        forms::TabStrip& strip = f.TabStrip1(1);
        groups = strip.SelectedItem() && strip.SelectedItem()->Index() == 3;
    });
    if (!groups) {
        withShft(f, "x");
        step([&] { f.PopupToolbarButton(57); });
    } else if (i == 0) {
        step([&] { AddPageToGroup(f); });
    } else if (i == 1) {
        step([&] { RemoveGroupItem(f); });
    }
}

void runLinkMenuEntry(frmBrowse& f, int i)
{
    switch (i) {
    case 0:
        step([&] { AddLinkButton(f); });
        break;
    case 1:
        step([&] { RenameLinkButton(f); });
        break;
    case 2:
        step([&] { RemoveLinkButton(f); });
        break;
    case 3:
        step([&] { CycleLinkIconStyle(f); });
        break;
    default:
        break;
    }
}

// A lettered list: the list closes first, then its entry runs.
// open is a copy: ddown is emptied before the entry runs.
void runLetteredList(frmBrowse& f, forms::ListBox& list, QString open, int selected)
{
    ToolbarState& s = toolbarState(f);
    f.clicksw = QStringLiteral("zxx");
    bool forced = false;
    const int i = entryToRun(open, s.listind, selected, forced);
    step([&] { list.setVisible(false); });
    step([&] { f.Refresh(); });
    f.ddown.clear();
    const QString savedTaskbar = f.fulltasksw;
    if (is(open, "s"))
        runSearchEntry(f, forced ? -1 : i);
    else if (is(open, "g"))
        runGoEntry(f, forced ? -1 : i);
    else if (is(open, "a"))
        runRefreshEntry(f, i);
    else if (is(open, "b"))
        runAutoBrowseEntry(f, forced ? -1 : i);
    else if (is(open, "y"))
        runPopupWindowEntry(f, forced ? -1 : i);
    else if (is(open, "l"))
        runSecondBrowserEntry(f, forced ? -1 : i);
    else if (is(open, "f"))
        runFullScreenEntry(f, i, forced);
    else if (is(open, "v"))
        runFavoritesAreaEntry(f, forced ? -1 : i);
    else if (is(open, "r")) {
        // Entries 0 and 1 are the current name and the separator: they only close the list.
        if (!forced && i >= 2 && i <= 6)
            step(
                [&] { RestoreToolbarSettings(f, QStringLiteral("sel") + QString::number(i - 1)); });
    } else if (is(open, "d"))
        runAddEntry(f, forced ? -1 : i);
    else if (is(open, "j"))
        runLinkMenuEntry(f, forced ? -1 : i);
    else if (is(open, "jj")) {
        if (!forced && i >= 0 && i <= 14)
            RunXPButtonCommand(f, 90 + i);
    }
    // Total full screen may change the taskbar choice only for its own run; the other entries
    // of the list leave it as it is.
    if (is(open, "f") && (i == 0 || i == 1) && !forced)
        f.fulltasksw = savedTaskbar;
    f.shft.clear();
}

// A Back or Forward history list: the chosen page opens in the current tab; the list stays
// until the user-interface loop closes it.
void runHistoryList(frmBrowse& f, int i)
{
    f.clicksw = QStringLiteral("zxx");
    const int which = toolbarState(f).ddmenu;
    if (i < 0 || (which != 1 && which != 2))
        return;
    // The history menus show the titles; each item's key is its position digit and the address.
    QString address;
    step([&] { address = f.Toolbar2->Buttons(which).ButtonMenus(i + 1).Key().mid(1); });
    if (address.isEmpty())
        return;
    const int n = f.websw;
    if (which == 2)
        step([&] { f.RecordTabHistory(QStringLiteral("clear"), QStringLiteral("clear"), n); });
    step([&] {
        if (browser::WebBrowser* b = f.TabBrowser(n))
            b->Navigate(address);
    });
    step([&] { f.FocusCurrentBrowser(); });
}

int rowPixels(frmBrowse& f)
{
    int px = 0;
    step([&] { px = int(std::lround(f.Picture1(0).TextHeight(QStringLiteral("A")) / 15.0)); });
    return px > 0 ? px : kRowPixelsFallback;
}

} // namespace

bool frmBrowse::AddressSuggestionClick()
{
    const auto owned = [](const QString& st) { return is(st, "v") || is(st, "r"); };
    if (!owned(cbosw) && !owned(cbosw2))
        return false;
    forms::ListBox& list = List1(0);
    int i = -1;
    step([&] { i = list.ListIndex(); });
    // The box a right click gave the focus back to, so that it is edited again; 0 none, 1 the
    // address box, 2 the second one.
    int refocused = 0;
    if (i >= 0) {
        const bool second = !cbosw2.isEmpty();
        const QString& state = second ? cbosw2 : cbosw;
        QString entry;
        step([&] { entry = list.List(i); });
        byp = QStringLiteral("x");
        step([&] {
            forms::ComboBox& box = second ? Combo2(0) : *Combo1;
            box.setText(entry);
            if (is(state, "r")) {
                checksw = QStringLiteral("z");
                step([&] { box.SetFocus(); });
                box.setSelStart(int(entry.size()));
                refocused = second ? 2 : 1;
            }
        });
        byp.clear();
        // A left click (the box lost the focus to the list) opens the address at once.
        if (is(cbosw, "v") || is(cbosw2, "v")) {
            setfocsw = QStringLiteral("setit");
            checksw = QStringLiteral("x");
            if (is(cbosw2, "v"))
                step([&] { GoSecondBrowser(); });
            else
                step([&] { GoToAddress(); });
            checksw.clear();
        }
    }
    cbosw.clear();
    cbosw2.clear();
    // The box took the focus back while this click ran: it is being edited again, as its
    // GotFocus said, and what is typed next brings suggestions again.
    if (refocused == 1)
        cbosw = QStringLiteral("x");
    else if (refocused == 2)
        cbosw2 = QStringLiteral("x");
    step([&] { list.setVisible(false); });
    return true;
}

void frmBrowse::ZoomListPick()
{
    forms::ListBox& list = List1(0);
    QString entry;
    step([&] { entry = list.List(list.ListIndex()).trimmed(); });
    if (is(ddown, "zzoom")) {
        if (!entry.isEmpty()) {
            // The list's own choice: no suggestions or zoom steps from the box's Change.
            const QString keep = holdsw;
            holdsw = QStringLiteral("x");
            step([&] { Combo2(2).setText(entry); });
            holdsw = keep;
            step([&] { ApplyCombo2Choice(2); });
        }
    } else if (!entry.isEmpty()) {
        tabzoom(0) = entry;
        shft = QStringLiteral("l");
        step([&] { ApplyCombo2Choice(2); });
    }
    step([&] { list.setVisible(false); });
    shft.clear();
    ddown.clear();
}

int frmBrowse::SuggestionRowAt(forms::ListBox& list, double y)
{
    // Rows of the height of "A" in the list's font, counted from the top row shown.
    const int pixelsY = int(std::lround(y / 15.0));
    int row = -1;
    step([&] { row = pixelsY / rowPixels(*this) + list.TopIndex(); });
    return row >= 0 && row < list.ListCount() ? row : -1;
}

void frmBrowse::List1_MouseDown(int Index, int Button, double y)
{
    if (Index != 0 || (cbosw.isEmpty() && cbosw2.isEmpty()))
        return;
    checksw.clear();
    if (Button != 2)
        return;
    forms::ListBox& list = List1(0);
    const int row = SuggestionRowAt(list, y);
    step([&] {
        // The choice runs below, once, as a right-button choice.
        const QString keep = lbyp;
        lbyp = QStringLiteral("x");
        list.setListIndex(row);
        lbyp = keep;
    });
    step([&] { list.SetFocus(); });
    if (!cbosw2.isEmpty())
        cbosw2 = QStringLiteral("r");
    else
        cbosw = QStringLiteral("r");
    DropDownListClick();
}

void frmBrowse::List1_MouseMove(int Index, double y)
{
    // The row under a pointer near the list's left edge.
    if (Index == 0)
        DropDownListMouseMove(*this, 0, 30, y);
}

void frmBrowse::DropDownListClick()
{
    ToolbarState& s = toolbarState(*this);
    if (is(s.KeyNavFlag, "x") || is(lbyp, "x"))
        return;
    forms::ListBox& list = List1(0);
    int i = -1;
    step([&] { i = list.ListIndex(); });

    if (is(ddown, "zoom")) {
        if (i >= 0)
            step([&] { ApplyTextSize(*this, i); });
        step([&] { list.setVisible(false); });
        ddown.clear();
        return;
    }
    if (is(ddown, "zzoom") || is(ddown, "zzzoom")) {
        ZoomListPick();
        return;
    }
    if (!ddown.isEmpty() && !is(ddown, "x")) {
        runLetteredList(*this, list, ddown, i);
        return;
    }
    if (AddressSuggestionClick())
        return;
    // Only a history list opens a history page: a suggestion list whose box still has the
    // focus (or lost it without a choice) must not navigate to an old Back or Forward entry.
    if (is(ddown, "x"))
        runHistoryList(*this, i);
}

void frmBrowse::DropDownKeyNav(int KeyCode)
{
    forms::ListBox& list = List1(0);
    if (!list.Visible() || (KeyCode != 38 && KeyCode != 40))
        return;
    ToolbarState& s = toolbarState(*this);
    s.KeyNavFlag = QStringLiteral("x");
    // The box takes the row's text below; its Change must not refill the list meanwhile.
    const QString keepHold = holdsw;
    holdsw = QStringLiteral("x");
    step([&] {
        const int i = list.ListIndex();
        if (KeyCode == 40) {
            if (i + 1 < list.ListCount())
                list.setListIndex(i + 1);
        } else {
            list.setListIndex(i > 0 ? i - 1 : -1);
        }
    });
    step([&] {
        forms::ComboBox* box = nullptr;
        if (is(cbosw, "x"))
            box = &*Combo1;
        else if (is(cbosw2, "x"))
            box = &Combo2(0);
        if (!box)
            return;
        const int i = list.ListIndex();
        const QString entry = i >= 0 ? list.List(i) : QString();
        box->setText(entry);
        box->setSelStart(int(entry.size()));
    });
    checksw = QStringLiteral("x");
    holdsw = keepHold;
    s.KeyNavFlag.clear();
}

void frmBrowse::ColorDropDownList()
{
    step([&] {
        forms::ListBox& list = List1(0);
        win::ColorValue back = kWindowColour;
        win::ColorValue fore = kWindowTextColour;
        step([&] {
            if (mnuchange(0).Checked())
                back = colours().holdbc;
        });
        if (colours().mnutchange->Checked())
            fore = win::ColorValue(std::llround(vb::Val(colours().holdfc)));
        const controls::ThemeState& theme = controls::themeState();
        if (is(theme.XpColorsLoaded, "x") && is(xpsw, "x")) {
            if (!theme.XpColor[3].trimmed().isEmpty())
                back = win::ColorValue(std::llround(vb::Val(theme.XpColor[3])));
            if (!theme.XpColor[10].trimmed().isEmpty())
                fore = win::ColorValue(std::llround(vb::Val(theme.XpColor[10])));
        }
        list.setBackColor(back);
        list.setForeColor(fore);
    });
}

void DropDownListMouseMove(frmBrowse& f, int button, double x, double y)
{
    if (isZoomList(f.ddown) || button != 0)
        return;
    forms::ListBox& list = f.List1(0);
    int row = -1;
    step([&] { row = list.ItemFromPoint(x, y); });
    if (row < 0)
        return;
    // The selection follows the pointer; lbyp keeps the click that the change raises from
    // running the row.
    const QString keep = f.lbyp;
    f.lbyp = QStringLiteral("x");
    step([&] {
        if (list.ListIndex() != row)
            list.setListIndex(row);
        list.setToolTipText(list.List(row).trimmed());
    });
    f.lbyp = keep;
    // The address boxes' lists leave checksw alone here: the box loses the focus before the
    // list sees the press, and a "walked" mark would make that focus loss close the list under
    // the click.
}

void DropDownListMouseDown(frmBrowse& f, int button, double y)
{
    f.List1_MouseDown(0, button, y);
}

void DropDownListLostFocus(frmBrowse& f)
{
    if (!is(f.offsw, "x"))
        return;
    step([&] { f.List1(0).setVisible(false); });
    f.ddown.clear();
}

void WireDropDownListEvents(frmBrowse& f)
{
    step([&] {
        forms::ListBox& list = f.List1(0);
        list.KeyDown.connect([&f](int& KeyCode, int) {
            if (KeyCode == 38 || KeyCode == 40) {
                f.DropDownKeyNav(KeyCode);
                KeyCode = 0;
            }
        });
        list.MouseDown.connect(
            [&f](int Button, int, double, double y) { DropDownListMouseDown(f, Button, y); });
        list.MouseMove.connect(
            [&f](int Button, int, double x, double y) { DropDownListMouseMove(f, Button, x, y); });
        // A filler that sets the selection while it builds a list marks it with holdsw.
        list.Click.connect([&f] {
            if (!is(f.holdsw, "x"))
                f.DropDownListClick();
        });
        list.LostFocus.connect([&f] { DropDownListLostFocus(f); });
    });
    step([&] {
        if (forms::ListBox* notices = f.List1.find(2))
            notices->Click.connect([notices] {
                if (notices->ListIndex() >= 0)
                    notices->setListIndex(-1);
            });
    });
}

} // namespace tavrin

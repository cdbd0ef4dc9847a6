// The window's one custom drop-down list List1(0). A handler writes a request code into ddown;
// the next tick of the user-interface loop fills the list, places it under its button or at the
// cursor and shows it (the open code replaces the request). A click elsewhere closes it, and
// CheckDropDownClose closes the zoom lists and the address boxes' lists once the cursor has left
// them. A click on a row is carried out by the open list's code and the row
// (main/toolbars/dropdown_lists.cpp).

#include "main/core/drop_down_lists.h"

#include "main/core/core_state.h"
#include "main/core/core_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// The size in twips that List1(0) has by design. Each opened list sets its own size, and
// hideAndReset puts this one back.
constexpr double kStandardWidth = 5175;
constexpr double kStandardHeight = 1785;

// A separator is an ordinary row and takes up an index. In the "ar" list the separators are rows 3
// and 7, so "Set Zoom" is row 8; adding or removing one shifts the rows that clicks are matched
// by.
QString separator(int n)
{
    return QStringLiteral("   ") + QString(n, QLatin1Char('-'));
}

QStringList rows(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

} // namespace

// Works from its two arguments alone and touches no control. Sizes are fixed for each list and not
// computed from the rows, so a row added here needs its height adjusted as well.
std::optional<DropDownSpec> DropDownListFor(const QString& request, const DropDownContext& ctx)
{
    DropDownSpec s;
    if (request == QLatin1String("gg")) {
        s.open = QStringLiteral("g");
        s.rows = rows({"   Open In Current Web Tab",
                       "   Open In Current Web Tab (No Auto Add www. & .com)",
                       "   Open In New Web Tab", "   Open In New Popup Browser",
                       "   Open In New Browser Window", "   Maintain Address Bar Dropdown List"});
        s.width = 4300;
        s.height = 1400;
        s.anchor = 74;
        s.pane = DropDownSpec::Pane::Picture3_0;
    } else if (request == QLatin1String("ss")) {
        s.open = QStringLiteral("s");
        s.rows = rows({"   Open Search In Current Web Tab", "   Open Search In New Web Tab",
                       "   Open Search in Favorites Area Browser",
                       "   Turn On/Off Highlight Search Words in Current Web Tab",
                       "   Change Search Engine"});
        s.width = 4400;
        s.height = 1200;
        s.anchor = 85;
        // The search button's position is reckoned from a different pane when the address and
        // search bars are combined.
        s.pane = ctx.combinedBars ? DropDownSpec::Pane::Picture3_0 : DropDownSpec::Pane::Picture3_1;
    } else if (request == QLatin1String("ar")) {
        s.open = QStringLiteral("a");
        s.rows = rows({"   AutoRefresh On/Off (For Current Web Tab)", "   Refresh All",
                       "   AutoRefresh On/Off (For All Web Tabs)"});
        s.rows << separator(52);
        s.rows << rows({"   ScrollBar On/Off (For Current Web Tab)",
                        "   ScrollBar On/Off (For All Web Tabs)", "   Turn Clock On/Off"});
        s.rows << separator(52) << rows({"   Set Zoom", "   Set Zoom to Normal"});
        s.width = 3500;
        s.height = 2200;
        s.anchor = 75;
        s.pane = DropDownSpec::Pane::Picture6_4;
    } else if (request == QLatin1String("ab")) {
        s.open = QStringLiteral("b");
        s.rows = rows({"   AutoBrowse On in Popup Browser",
                       "   AutoBrowse On in Special Popup Browser (Bottom of Screen)",
                       "   Select and Start AutoBrowse List"});
        s.width = 4800;
        s.height = 900;
        s.anchor = 76;
        s.pane = DropDownSpec::Pane::Picture6_3;
    } else if (request == QLatin1String("lb")) {
        s.open = QStringLiteral("l");
        s.rows = rows({"   AutoRefresh On/Off", "   ScrollBar On/Off", "   Open In Popup Browser"});
        s.rows << separator(52) << rows({"   Set Zoom", "   Set Zoom to Normal"});
        s.width = 2100;
        s.height = 1400;
        s.atCursor = true;
        // Added to the top after PlaceAtCursor has chosen it, also when the list was turned
        // upwards. There it cancels the 100 twips that PlaceAtCursor leaves, so this list's bottom
        // edge meets the cursor.
        s.cursorOffset = 100;
    } else if (request == QLatin1String("fs") || request == QLatin1String("fs1")) {
        s.open = QStringLiteral("f");
        s.rows = rows({"   Total FullScreen - No Web Tabs",
                       "   Total FullScreen - No Web Tabs/Windows TaskBar/TitleBar"});
        s.rows << separator(57)
               << rows({"   ToolBars At Bottom Of Screen (Above StatusBar)",
                        "   ToolBars At Bottom Of Screen (Below StatusBar)",
                        "   ToolBars At Top Of Screen"});
        s.rows << separator(57)
               << rows({"   Tile Web Browsers Vertically", "   Tile Web Browsers Horizontally",
                        "   Tile Normal (or DBLClick a Tiled Web Browser)"});
        s.width = 4500;
        s.height = 2200;
        // Both requests show the same rows under the same open code; they differ only in the arrow
        // button and pane the list opens under.
        const bool first = request == QLatin1String("fs");
        s.anchor = first ? 78 : 80;
        s.pane = first ? DropDownSpec::Pane::Picture6_1 : DropDownSpec::Pane::Picture6_4;
    } else if (request == QLatin1String("fv") || request == QLatin1String("fv1")) {
        s.open = QStringLiteral("v");
        s.rows =
            rows({"   Favorites List", "   Favorites Area Browser", "   Launch And Maintain Groups",
                  "   Last 10 Days History", "   Browser In Browser Windows",
                  "   Stopped Popup URL's", "   Search In Favorites Area", "   Programs List"});
        s.width = 2500;
        s.height = 1800;
        const bool first = request == QLatin1String("fv");
        s.anchor = first ? 79 : 81;
        s.pane = first ? DropDownSpec::Pane::Picture6_1 : DropDownSpec::Pane::Picture6_4;
    } else if (request == QLatin1String("rs")) {
        s.open = QStringLiteral("r");
        s.rows << QStringLiteral("   Current Toolbar = ") + ctx.toolbarName;
        s.rows << separator(51)
               << rows({"   Restore Factory Default Toolbar Settings 1",
                        "   Restore Factory Default Toolbar Settings 2",
                        "   Restore Factory Default Toolbar Settings 3",
                        "   Restore To Your Last Saved/Restored Non-Factory Toolbar Settings",
                        "   Select From a List Of Your Previously Saved Toolbar Settings"});
        s.width = 5200;
        s.height = 1600;
        s.anchor = 82;
        s.pane = DropDownSpec::Pane::Picture6_0;
    } else if (request == QLatin1String("ff")) {
        s.open = QStringLiteral("d");
        // The open code is "d" for both variants, so the code alone does not tell which rows are
        // on show.
        if (ctx.groupsPage) {
            s.rows = rows({"   Add Current Web Page To Selected Group",
                           "   Remove Selected Item From Group"});
            s.height = 800;
        } else {
            s.rows = rows({"   Add Current Web Page To Favorites Folder"});
            s.height = 600;
        }
        s.width = 3400;
        s.atCursor = true;
        s.cursorOffset = 150;
    } else if (request == QLatin1String("link")) {
        s.open = QStringLiteral("j");
        s.rows =
            rows({"   Add Currently Viewed Web Page To Link Bar",
                  "   Rename Currently Selected Link Button",
                  "   Remove Currently Selected Link Button", "              ** Alternate Icon **",
                  "  ", "        *** You can add up to 15 Links ***"});
        s.width = 3600;
        s.height = 1300;
        s.atCursor = true;
        s.cursorOffset = 150;
    } else if (request == QLatin1String("ll")) {
        s.open = QStringLiteral("jj");
        // Always makes 15 rows: value() gives empty text for a slot the list of names does not
        // have. Row 0 is link 1, so a row's link number is its index plus one.
        for (int i = 1; i <= 15; ++i)
            s.rows << QStringLiteral("   ") + ctx.linkNames.value(i);
        s.width = 3650;
        s.height = 2985;
        s.atCursor = true;
        s.cursorOffset = 150;
    } else {
        // Open codes end here too, since none of them is also a request code. That is why a list
        // already open is not filled again on the next tick.
        return std::nullopt;
    }
    return s;
}

std::pair<double, double> PlaceUnderButton(double anchorLeft, double anchorHeight, double paneLeft,
                                           double paneTop, double coolBarTop, double width,
                                           double height, double formWidth, double formHeight)
{
    double left = anchorLeft + paneLeft;
    // In twips, with a button at 11000 in a pane at 500, a width of 3500 and a form 12280 wide,
    // the right edge would be 15000. The left becomes 11000 - 3500 + 500 + 100 = 8100, which sets
    // the list's right edge 100 past the button's left edge.
    if (anchorLeft + paneLeft + width > formWidth) {
        left = anchorLeft - width + paneLeft + 100;
        if (left < 0)
            left = 10;
    }
    // The list starts 35 twips below the button, but the test for room asks for 300 spare. Pane
    // top 100, bar top 400, button height 300 and list height 2200 need a form at least 3300 high
    // to open downwards.
    double top = paneTop + coolBarTop + anchorHeight + 35;
    if (paneTop + coolBarTop + anchorHeight + height + 300 > formHeight)
        top = paneTop + coolBarTop - height; // no room below: it opens upwards
    return {left, top};
}

std::pair<double, double> PlaceAtCursor(double x, double y, double width, double height,
                                        double formWidth, double formHeight)
{
    // With y = 8000, a height of 1400 and a form 8860 high, 9700 is too far down, so y becomes
    // 6500. Sideways the whole width is taken off, which puts the list's right edge at the cursor.
    if (y + 300 + height > formHeight)
        y = y - 100 - height;
    if (x + width > formWidth)
        x = x - width;
    return {x, y};
}

// ---- the loop's steps
// ------------------------------------------------------------------------------

bool frmBrowse::OpenDropDownList()
{
    // Gathers what the rows depend on, asks DropDownListFor for the list, then fills, places,
    // colours and shows it. Returns false, with the list control untouched, when ddown holds no
    // request.
    DropDownContext ctx;
    step([&] { ctx.combinedBars = mnutbars(13).Checked(); });
    step([&] {
        forms::TabStrip& fav = TabStrip1(1);
        ctx.groupsPage = fav.SelectedItem() && fav.SelectedItem()->Index() == 3;
    });
    if (ddown == QLatin1String("ll")) {
        // The list of links shows the Links bar's captions, slot by slot.
        const auto& captions = toolbarState(*this).LinkCaptions;
        // Captions are copied from index 0 on, unused slot included, so that linkNames.value(1) is
        // the first link.
        for (const QString& c : captions)
            ctx.linkNames << c;
    }
    if (ddown == QLatin1String("rs")) {
        // Read anew at each opening, so the row shows the name now in the file. When the file
        // gives no line the name stays empty and the row ends after the equals sign.
        const auto lines = vb::readLines(core().DataFolder + QStringLiteral("/ToolName") +
                                         core().CurrentUser + QStringLiteral(".txt"));
        if (lines && !lines->isEmpty())
            ctx.toolbarName = lines->first();
    }
    const auto spec = DropDownListFor(ddown, ctx);
    if (!spec)
        return false;

    forms::ListBox& list = List1(0);
    // holdsw marks the time during which the list is being refilled and resized. Keep the set and
    // the clear paired: a return between them would leave the mark on.
    holdsw = QStringLiteral("x");
    step([&] {
        list.Clear();
        for (const QString& row : spec->rows)
            list.AddItem(row);
        list.setWidth(spec->width);
        list.setHeight(spec->height);
    });
    holdsw.clear();
    step([&] {
        if (spec->atCursor) {
            const auto [cx, cy] = CursorInWindowTwips();
            const auto [x, y] = PlaceAtCursor(cx, cy, spec->width, spec->height, Width(), Height());
            list.Move(x, y + spec->cursorOffset);
            return;
        }
        forms::Control* anchor = XPButton(spec->anchor);
        forms::PictureBox* pane = nullptr;
        switch (spec->pane) {
        case DropDownSpec::Pane::Picture3_0:
            pane = &Picture3(0);
            break;
        case DropDownSpec::Pane::Picture3_1:
            pane = &Picture3(1);
            break;
        case DropDownSpec::Pane::Picture6_0:
            pane = &Picture6(0);
            break;
        case DropDownSpec::Pane::Picture6_1:
            pane = &Picture6(1);
            break;
        case DropDownSpec::Pane::Picture6_3:
            pane = &Picture6(3);
            break;
        case DropDownSpec::Pane::Picture6_4:
            pane = &Picture6(4);
            break;
        }
        // This leaves only the placing step. The list is still shown, at the place it had before.
        if (!anchor || !pane)
            return;
        // The button's position counts from its pane and the pane's top from the cool bar, so the
        // offsets are passed separately and added up to window coordinates.
        const auto [x, y] =
            PlaceUnderButton(anchor->Left(), anchor->Height(), pane->Left(), pane->Top(),
                             CoolBar1->Top(), spec->width, spec->height, Width(), Height());
        list.Move(x, y);
    });
    ColorDropDownList();
    step([&] {
        list.setVisible(true);
        list.setToolTipText(QString());
    });
    // Replacing the request, for example "gg" by "g", ends the request and gives
    // CloseDropDownByMouse the code it recognises as an open list.
    ddown = spec->open;
    // CloseDropDownByMouse ignores left clicks on this list while the count is below 3, so the
    // count has to start again at each opening.
    if (ddown == QLatin1String("jj"))
        coreVars(*this).LinksListTicks = 0;
    step([&] { list.ZOrder(0); });
    return true;
}

namespace {
// Compares whole codes: "zoom" does not match "zzoom" or "zzzoom", which the callers below rely on
// to treat those lists differently.
bool isOpenCode(const QString& d, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (d == QLatin1String(c))
            return true;
    return false;
}
} // namespace

// Polls the mouse buttons and closes the list on a press. Returns true in one case only: a left
// click that comes too soon after the links list opened and is ignored.
bool frmBrowse::CloseDropDownByMouse()
{
    // A list the XP toolbar opened directly ("x") closes by a click elsewhere like the others.
    const bool listOpen = isOpenCode(ddown, {"zoom", "zzoom", "zzzoom", "g", "a", "b", "l", "f",
                                             "v", "r", "d", "s", "j", "jj"}) ||
                          (is(xpsw, "x") && is(ddown, "x"));
    // A click as quick as a tap (pressed and released between two ticks) is a click elsewhere
    // too: the presses since the last tick count, besides a button held now. The presses before
    // there was anything to close opened it, or came before it: they do not count.
    CoreWindowVars& vars = coreVars(*this);
    const int lefts = win::MouseButtonPresses(win::VK_LBUTTON);
    const int rights = win::MouseButtonPresses(win::VK_RBUTTON);
    // True only if there was something to close at the previous tick. If the opening click raises
    // the count from 7 to 8, the first tick with the list open just stores 8; a later press,
    // making it 9, counts as a click elsewhere.
    const bool watching = vars.DropDownPressesSeen;
    const bool leftSince = watching && lefts != vars.LeftPressesSeen;
    const bool rightSince = watching && rights != vars.RightPressesSeen;
    vars.LeftPressesSeen = lefts;
    vars.RightPressesSeen = rights;
    // Must be updated before the return below. Otherwise it would stay true after a list has
    // closed, and the click that opens the next list would count as one elsewhere.
    vars.DropDownPressesSeen = listOpen || !cbosw.isEmpty() || !cbosw2.isEmpty();
    if (!listOpen && cbosw.isEmpty() && cbosw2.isEmpty())
        return false;
    forms::ListBox& list = List1(0);
    // Hides the list and restores its designed size but leaves ddown alone, so the code still
    // names the list that was showing.
    auto hideAndReset = [&] {
        step([&] {
            list.setVisible(false);
            list.setWidth(kStandardWidth);
            list.setHeight(kStandardHeight);
        });
    };
    // CheckDropDownClose goes first because it judges by the cursor. If a zoom code survives it,
    // the cursor is still over that list and it stays open. With an address box in use only ddown
    // is cleared here, and hiding the list is left to CheckDropDownClose.
    auto afterCheck = [&] {
        CheckDropDownClose();
        if (is(ddown, "zzoom") || is(ddown, "zzzoom"))
            return;
        if (!cbosw.isEmpty() || !cbosw2.isEmpty()) {
            ddown.clear();
        } else {
            step([&] { list.setVisible(false); });
            ddown.clear();
        }
    };

    // The 0x8000 bit means the button is down now; rightSince adds a tap that fell between two
    // ticks. Each path through this block returns, so a right click takes precedence over a left
    // one.
    if ((win::GetAsyncKeyState(win::VK_RBUTTON) & 0x8000) || rightSince) {
        // "j" is left out here and handled further down. "zzoom" and "zzzoom" are in neither
        // button's set, because CheckDropDownClose decides on them by where the cursor is.
        if (isOpenCode(ddown, {"zoom", "g", "a", "b", "l", "f", "v", "r", "d", "s", "jj"})) {
            hideAndReset();
            if (cbosw.isEmpty() && cbosw2.isEmpty())
                return false;
        }
        CheckDropDownClose();
        if (is(ddown, "zzoom") || is(ddown, "zzzoom"))
            return false;
        if (!cbosw.isEmpty() || !cbosw2.isEmpty()) {
            ddown.clear();
        } else if (!is(ddown, "j")) {
            // A right click leaves the links-bar list open: a right click opened it.
            step([&] { list.setVisible(false); });
            ddown.clear();
        }
        return false;
    }
    if ((win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000) || leftSince) {
        // The click that chose "Open Link" must not close the list it opened.
        if (is(ddown, "jj") && coreVars(*this).LinksListTicks < 3)
            return true;
        // Unlike for a right click, "j" is included: a left click closes the links-bar list too.
        if (isOpenCode(ddown, {"zoom", "g", "a", "b", "l", "f", "v", "r", "d", "s", "j", "jj"})) {
            hideAndReset();
            if (cbosw.isEmpty() && cbosw2.isEmpty())
                return false;
        }
        afterCheck();
    }
    return false;
}

// Closes by cursor position, not by a click. It does not clear ddown when it ends an address box's
// list; CloseDropDownByMouse does that after calling it.
void frmBrowse::CheckDropDownClose()
{
    if (cbosw.isEmpty() && cbosw2.isEmpty() && !is(ddown, "zzoom") && !is(ddown, "zzzoom"))
        return;
    forms::ListBox& list = List1(0);
    win::POINT pt{};
    win::GetCursorPos(&pt);
    win::ScreenToClient(hWnd(), &pt);
    const double x = pt.x;
    const double y = pt.y;
    // The cursor is in pixels and the controls are in twips, 15 to a pixel. A list at Left 1500
    // and 3600 wide covers pixels 100 to 340, and the edges themselves count as outside.
    const double tpp = 15;
    auto inside = [&](forms::Control& c) {
        return x > c.Left() / tpp && x < (c.Left() + c.Width()) / tpp && y > c.Top() / tpp &&
               y < (c.Top() + c.Height()) / tpp;
    };

    // A negative y is above the client area. No control can be under the cursor there, so the
    // position tests are skipped.
    const bool above = y < 0 && list.Visible() && offsw.isEmpty();
    if (!above) {
        if (is(ddown, "zzoom") || is(ddown, "zzzoom")) {
            if (inside(list))
                return;
            ddown.clear();
            list.setVisible(false);
            return;
        }
        // The address boxes' lists stay while the cursor is over the list, a box or the pane.
        bool over = inside(list) || inside(*Combo1);
        step([&] { over = over || inside(Combo2(0)) || inside(Picture3(0)); });
        if (over)
            return;
    }
    // An "x" in either mark keeps the address box's list open even though the cursor has left it;
    // a "z" in cbosw2 does the same below.
    if (is(cbosw, "x") || is(cbosw2, "x"))
        return;
    if ((cbosw.isEmpty() && cbosw2.isEmpty()) || is(cbosw2, "z"))
        return;
    // Both boxes' edits are ended whichever one had its list open, and the focus goes back to the
    // current browser before the list is hidden.
    EndAddressBoxEdit();
    EndCombo2Edit(0);
    FocusCurrentBrowser();
    list.setVisible(false);
}

} // namespace tavrin

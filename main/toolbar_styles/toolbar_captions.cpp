// The captions of the classic toolbars of toolbar mode. Every run rewrites them all from the
// menus' checks and fixed word tables, so the bars never drift from what the menus say.

#include "main/toolbar_styles/toolbar_captions.h"

#include <initializer_list>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

namespace {

// The words of one button in each treatment. nullptr = the caption is left as it is.
enum Column {
    BelowFull,
    BelowShort,
    RightFull,
    RightFullSelective,
    RightShort,
    RightShortSelective,
    // The User bar's second pass with large icons and text.
    LargeFull,
    LargeFullSelective,
    LargeShort,
    LargeShortSelective,
    ColumnCount
};

struct CaptionRow {
    int button;
    const char* words[ColumnCount];
};

// clang-format off
const CaptionRow FullScreenBar[] = {
    {1, {"FullScreen", "FullScrn", "FullScreen", "", "FullS ", ""}},
    {2, {"Print", "Print", "Print ", "", "Print ", ""}},
    {3, {"Favorites", "Favorites", "Favorites", "Favorites", "Favr ", "Favr "}},
    {4, {"Size", "Size", "Size", "", "Size  ", ""}},
    {5, {"SpltScreen", "SplScrn", "SpltScreen", "", "SplS  ", ""}},
    {6, {"Email", "Email", "Email ", "Email ", "Email ", "Email "}},
    {7, {"Search", "Search", "Search", "Search", "Srch  ", "Srch  "}},
    {8, {"History", "History", "History", "", "Hist  ", ""}},
};

const CaptionRow FindBar[] = {
    {1, {"Find", "Find", "Find ", "Find ", "Find ", "Find "}},
    {2, {"Tabs", "Tabs", "Tabs", "", "Tabs ", ""}},
    {3, {"NTab", "NTab", "NewTab", "NewTab", "NTab", "NTab"}},
    {4, {"WebS", "Webs", "WebSwitch", "", "Webs", ""}},
    {5, {"WebF", "Webf", "WebFav", "", "Webf", ""}},
    {6, {"Save", "Save", "Save", "", "Save", ""}},
    {7, {"Rest", "Rest", "Rest", "", "Rest", ""}},
    {8, {"Exit", "Exit", "Exit  ", "", "Exit  ", ""}},
};

// Buttons 6, 11, 16 and 23 on are separators, the address box's place and the compact strip.
const CaptionRow NavigationBar[] = {
    {1, {"Back", "Back", "Back ", "Back ", "Back ", "Back "}},
    {2, {"Forward", "Forward", "Forward ", "", "Forw ", ""}},
    {3, {"Stop", "Stop", "Stop ", "", "Stop ", ""}},
    {4, {" Refresh ", " Refresh ", "Refresh ", "", "Refr ", ""}},
    {5, {"Home", "Home", "Home ", "", "Home", ""}},
    {7, {"FullScreen", "FullScrn", "FullScreen ", "", "FullS ", ""}},
    {8, {"Print", "Print", "Print ", "", "Print ", ""}},
    {9, {"Favorites", "Favorites", "Favorites ", "Favorites ", "Favr ", "Favr "}},
    {10, {"Size", "Size", "Size ", "", "Size  ", ""}},
    {12, {"SpltScreen", "SplScrn", "SpltScreen ", "", "SplS  ", ""}},
    {13, {"Email", "Email", "Email ", "Email ", "Email ", "Email "}},
    {14, {"Search", "Search", "Search ", "Search ", "Srch  ", "Srch  "}},
    {15, {"History", "History", "History ", "", "Hist  ", ""}},
    {17, {"Find", "Find", "Find ", "Find ", "Find ", "Find "}},
    {18, {"Tabs", "Tabs", "Tabs ", "", "Tabs ", ""}},
    {19, {"NewTab", "NTab", "NewTab ", "NewTab ", "NTab ", "NTab "}},
    {20, {"WebSwitch", "Webs", "WebSwitch ", "", "Webs", ""}},
    {21, {"WebFav", "Webf", "WebFav ", "", "Webf", ""}},
    {22, {"Exit", "Exit", "Exit ", "", "Exit  ", ""}},
};

// Button 7 is the address box's place: it is named only with large icons and text.
const CaptionRow UserBar[] = {
    {1, {"NewUser", "User", "NewUser", "", "User", "", "NewUser", "", "User ", "User "}},
    {2, {"StopPopup", "StopPop", "StopPopup", "StopPopup", "Spop", "Spop", "StopPopup",
         "StopPopup", "Spop", "Spop"}},
    {3, {"Menu", "Menu", "Menu", "Menu", "Menu", "Menu", "Menu", "Menu", "Menu ", "Menu "}},
    {4, {"AutoRefresh", "AutoRfr", "AutoRefresh", "", "AutR", "", "AutoRefresh", "", "AutR ",
         ""}},
    {5, {"AutoBrowse", "AutoBrs", "AutoBrowse", "", "AutB", "", "AutoBrowse", "", "AutB ", ""}},
    {7, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Address", "", "Addr", ""}},
    {10, {"AutoSwitch", "Aws ", "AutoSwitch", "", "Aws ", "", "AutoSwitch", "", "Aws  ", ""}},
    {12, {"Color", "Color", "Color", "", "Color", "", "Color", "", "Color", ""}},
};

const CaptionRow BStyleBar[] = {
    {1, {"ButtonStyle", "BStyle", "ButtonStyle", "", "Bstyl", ""}},
    {2, {"Borders", "Borders", "Borders", "", "Bordr", ""}},
    {3, {"Frame", "Frame", "Frame", "", "Frme", ""}},
    {4, {"ToolRight", "ToolRgt", "ToolRight", "", "TRgt ", ""}},
    {5, {"ScreenSaver", "ScrnSav", "ScreenSaver", "", "ScrS ", ""}},
    {6, {"PrintPreview", "PrtPrev", "PrintPreview", "PrintPreview", "PrtP ", "PrtP "}},
};

const char* const UserMenuTexts[UserMenuEntryCount] = {
    "AutoRefresh On/Off (For Current Web Tab)",
    "Refresh All",
    "AutoRefresh On/Off (For All Web Tabs)",
    "ScrollBar On/Off (For Current Web Tab)",
    "ScrollBar On/Off (For All Web Tabs)",
    "Turn Clock On/Off",
    nullptr,
    "AutoBrowse On in Popup Browser",
    "AutoBrowse On in Special Popup Browser (Bottom of Screen)",
    "Select and Start AutoBrowse List",
    nullptr,
    "Total FullScreen - No Web Tabs",
    "Total FullScreen - No Web Tabs/Windows TaskBar/TitleBar",
    nullptr,
    "ToolBars At Bottom Of Screen (Above StatusBar)",
    "ToolBars At Bottom Of Screen (Below StatusBar)",
    "ToolBars At Top Of Screen",
    nullptr,
    "Tile Web Browsers Vertically",
    "Tile Web Browsers Horizontally",
    "Tile Normal (or DBLClick a Tiled Web Browser)",
};
const char* const UserMenuKeys[UserMenuEntryCount] = {
    "b1", "b2", "b3", "b4", "b5", "b6", "b7", "c1", "c2", "c3", "c4",
    "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "e1"};
// clang-format on

// What the menus say of one bar.
struct Treatment {
    bool off = false;
    bool right = false;
    bool full = false;
    bool selective = false;
};

Column columnFor(const Treatment& t)
{
    if (!t.right)
        return t.full ? BelowFull : BelowShort;
    if (t.full)
        return t.selective ? RightFullSelective : RightFull;
    return t.selective ? RightShortSelective : RightShort;
}

Column largeColumnFor(const Treatment& t)
{
    if (t.full)
        return t.selective ? LargeFullSelective : LargeFull;
    return t.selective ? LargeShortSelective : LargeShort;
}

void setCaption(forms::Toolbar& bar, int button, const QString& caption)
{
    step([&] { bar.Buttons(button).setCaption(caption); });
}

void placeText(forms::Toolbar& bar, bool right)
{
    step([&] {
        bar.setTextAlignment(right ? forms::tbrTextAlignRight : forms::tbrTextAlignBottom);
    });
}

template <std::size_t N>
void writeColumn(forms::Toolbar& bar, const CaptionRow (&rows)[N], Column column)
{
    for (const CaptionRow& row : rows)
        if (const char* words = row.words[column])
            setCaption(bar, row.button, QString::fromLatin1(words));
}

template <std::size_t N> void clearCaptions(forms::Toolbar& bar, const CaptionRow (&rows)[N])
{
    for (const CaptionRow& row : rows)
        setCaption(bar, row.button, QString());
}

void refresh(forms::Toolbar& bar)
{
    step([&] { bar.Refresh(); });
}

// One bar through its treatment: placement, captions, placement again (the bar measures its
// buttons anew on each), and a repaint where the bar asks for one.
template <std::size_t N>
void captionBar(forms::Toolbar& bar, const CaptionRow (&rows)[N], const Treatment& t, bool repaint)
{
    const bool right = !t.off && t.right;
    placeText(bar, right);
    if (repaint)
        refresh(bar);
    if (t.off)
        clearCaptions(bar, rows);
    else
        writeColumn(bar, rows, columnFor(t));
    placeText(bar, right);
    if (repaint)
        refresh(bar);
}

struct Menus {
    frmBrowse& f;
    bool on(forms::ControlArray<forms::Menu>& items, int i) const { return checked(items, i); }
    bool selective(int i) const
    {
        const auto& ielook = toolbarState(f).mnuielook;
        return is(f.xpsw, "x") && (checked(ielook, 0) || (i > 0 && checked(ielook, i)));
    }
    bool noTextIcons() const { return f.mnusmall->Checked() || f.mnularge->Checked(); }
    bool fullWords() const
    {
        const forms::Menu* m = toolbarState(f).mnufullword;
        return is(f.xpsw, "x") && m && m->Checked();
    }
    // The bar's text-off item, text-on-right item and selective item (0 = none).
    Treatment bar(int offItem, int rightItem, int selectiveItem) const
    {
        Treatment t;
        t.off = on(f.mnuboff, offItem) || noTextIcons();
        t.right = on(f.mnutrgt, rightItem) || on(f.mnutrgt, 0);
        t.full = fullWords();
        t.selective = selectiveItem > 0 && selective(selectiveItem);
        return t;
    }
};

void captionUserBar(frmBrowse& f, const Treatment& t)
{
    forms::Toolbar& bar = *f.Toolbar1;
    if (t.off) {
        placeText(bar, false);
        refresh(bar);
        for (int i : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12})
            setCaption(bar, i, QString());
        placeText(bar, false);
        refresh(bar);
        return;
    }
    placeText(bar, t.right);
    if (t.right) {
        writeColumn(bar, UserBar, columnFor(t));
        if (f.mnularge1->Checked())
            writeColumn(bar, UserBar, largeColumnFor(t));
    } else {
        writeColumn(bar, UserBar, t.full ? BelowFull : BelowShort);
    }
    placeText(bar, t.right);
}

// The Go and Search buttons of the address and search bars show their words beside the icon
// whenever they show any.
void captionBoxBar(forms::Toolbar& bar, bool off, const QString& words)
{
    if (off) {
        placeText(bar, false);
        setCaption(bar, 2, QString());
        placeText(bar, false);
        return;
    }
    placeText(bar, true);
    setCaption(bar, 2, words);
    placeText(bar, true);
}

QString goWords(frmBrowse& f, const Treatment& t)
{
    if (!t.right)
        return QStringLiteral(" Go   ");
    if (f.mnularge1->Checked())
        return QStringLiteral("Go   ");
    return t.full ? QStringLiteral(" Go ") : QStringLiteral(" Go  ");
}

void captionBStyleBar(frmBrowse& f, const Treatment& t)
{
    forms::Toolbar& bar = *f.Toolbar10;
    if (t.off) {
        placeText(bar, false);
        clearCaptions(bar, BStyleBar);
        placeText(bar, false);
        return;
    }
    writeColumn(bar, BStyleBar, columnFor(t));
    // The XP bars have room for the whole word.
    if (t.right && !t.selective && is(f.xpsw, "x"))
        setCaption(bar, 3, QStringLiteral("Frame"));
    placeText(bar, t.right);
}

} // namespace

QString UserMenuEntryKey(int index)
{
    if (index < 1 || index > UserMenuEntryCount)
        return QString();
    return QString::fromLatin1(UserMenuKeys[index - 1]);
}

QString UserMenuEntryText(int index)
{
    if (index < 1 || index > UserMenuEntryCount)
        return QString();
    const char* text = UserMenuTexts[index - 1];
    return text ? QString::fromLatin1(text) : QString(37, QLatin1Char('-'));
}

void FillUserMenuList(forms::ToolbarButton& menuButton)
{
    // Filled at every caption pass (three times as a further window is set up): a list that is
    // already the fresh one, item for item, is left as it is rather than made again.
    forms::ButtonMenuCollection& items = menuButton.ButtonMenus();
    bool fresh = items.Count() == UserMenuEntryCount;
    for (int i = 1; fresh && i <= UserMenuEntryCount; ++i) {
        const forms::ButtonMenu& m = items.Item(i);
        fresh = m.Key() == UserMenuEntryKey(i) && m.Text() == UserMenuEntryText(i) && m.Visible() &&
                m.Enabled() && m.Tag().isEmpty();
    }
    if (fresh)
        return;
    menuButton.ButtonMenus().Clear();
    for (int i = 1; i <= UserMenuEntryCount; ++i)
        step([&] { menuButton.ButtonMenus().Add(0, UserMenuEntryKey(i), UserMenuEntryText(i)); });
}

void SetToolbarCaptions(frmBrowse& f)
{
    // Not while a split window is being made: its own lock covers the captions.
    RedrawLock lock(f, "ldt", {.when = f.session.layout.SplitCreateState.isEmpty()});

    const Menus m{f};
    // Full-screen bar.
    step([&] { captionBar(*f.Toolbar11, FullScreenBar, m.bar(1, 2, 2), true); });
    // Find bar.
    step([&] { captionBar(*f.Toolbar9, FindBar, m.bar(2, 3, 3), true); });
    // Navigation bar: the compact full-screen strip has no room for words.
    step([&] {
        Treatment t = m.bar(0, 1, 1);
        if (is(f.fullscr, "x") && f.fulltool.isEmpty())
            t.off = true;
        captionBar(*f.Toolbar2, NavigationBar, t, true);
    });
    // User bar.
    step([&] { captionUserBar(f, m.bar(3, 4, 4)); });
    // Address and search bars follow the User bar's text-on-right item.
    step([&] {
        const Treatment t = m.bar(5, 4, 0);
        captionBoxBar(f.Toolbar8(0), t.off, goWords(f, t));
    });
    step([&] {
        const Treatment t = m.bar(6, 4, 0);
        captionBoxBar(f.Toolbar8(1), t.off, QStringLiteral("Search"));
    });
    // BStyle bar.
    step([&] { captionBStyleBar(f, m.bar(4, 5, 5)); });

    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &f.Toolbar8(0), &f.Toolbar8(1),
                                &*f.Toolbar9, &*f.Toolbar10, &*f.Toolbar11})
        refresh(*bar);

    step([&] {
        forms::ToolbarButton& menu = f.Toolbar1->Buttons(3);
        menu.setStyle(forms::tbrDropdown);
        FillUserMenuList(menu);
    });

    if (is(f.xpsw, "x"))
        step([&] { ApplyXPToolbarStyle(f); });
}

} // namespace tavrin

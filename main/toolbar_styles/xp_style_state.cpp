/*
 * Builds the XP style and gradient items of the Buttons menu and answers, from their check marks,
 * which style and which gradients are in force. The state object joins its window through
 * WindowMembers on construction and leaves it on destruction, and xpStyleState looks it up from
 * there. DesignXPStyleMenus has to run first, since it fills the item pointers the queries read.
 * ActiveXPStyle is the base of UseParentColour and xp5, so a change to its numbering reaches both.
 * The items are spread over this state, the toolbar state and the window itself.
 */
#include "main/toolbar_styles/xp_style_state.h"

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/core/window_members.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

XpStyleState::XpStyleState(forms::ControlHost& host) : forms::ControlBase(host)
{
    WindowMembers<XpStyleState>::enter(host, this);
}

XpStyleState::~XpStyleState()
{
    WindowMembers<XpStyleState>::leave(this);
}

XpStyleState& xpStyleState(frmBrowse& f)
{
    return WindowMembers<XpStyleState>::of(f, QStringLiteral("XpStyleState"));
}

void DesignXPStyleMenus(frmBrowse& f)
{
    XpStyleState& s = xpStyleState(f);
    ToolbarState& t = toolbarState(f);
    // Items made in a loop share one name, so the stored pointer, not the name, tells them apart.
    auto menu = [&f](const char* name, forms::Menu* parent, const QString& caption) {
        forms::Menu& m = f.add<forms::Menu>(QString::fromLatin1(name));
        m.setParentMenu(parent);
        m.setCaption(caption);
        return &m;
    };
    forms::Menu* buttons = &*f.mnubuttons;
    auto styleCaption = [](int k) {
        return QStringLiteral("Turn On/Off XP Style-&%1 Toolbars").arg(k);
    };
    s.mnuxp = menu("mnuxp", buttons, styleCaption(1));
    // This item already exists on the window, so it gets a caption here and its command below, but
    // no new menu object.
    f.mnuxp2->setCaption(styleCaption(2));
    s.mnuxp3 = menu("mnuxp3", buttons, styleCaption(3));
    s.mnuxp4 = menu("mnuxp4", buttons, styleCaption(4));
    // Slot i stands for style 5 + i, so slot 0 is style 5 and slot 3 is style 8; ActiveXPStyle
    // relies on the same sum.
    for (int i = 0; i <= 3; ++i)
        t.mnuxp5[std::size_t(i)] = menu("mnuxp5", buttons, styleCaption(5 + i));
    if (t.mnuthinner)
        t.mnuthinner->setCaption(QStringLiteral("Make XP Style Buttons Thinner"));
    if (t.mnufullword)
        t.mnufullword->setCaption(QStringLiteral("Turn Button Fullword On/Off (XP Style Only)"));

    // The order is fixed by use: 0 to 3 are the directions AnyGradientDirection tests, 4 is the
    // intensify option, and 5 is the parent of the gradient items made next.
    const char* const grad[] = {"Gradient XP Toolbars (Top Down)",
                                "Gradient XP Toolbars (Bottom Up)",
                                "Gradient XP Toolbars (Out To Middle)",
                                "Gradient XP Toolbars (Middle To Out)",
                                "Gradient Intensify",
                                "Select Gradient Items"};
    for (int i = 0; i <= 5; ++i)
        t.mnugrad[std::size_t(i)] = menu("mnugrad", buttons, QString::fromLatin1(grad[i]));
    const char* const items[] = {"All Items",
                                 "Back Toolbar",
                                 "Fullscreen Toolbar",
                                 "Find Toolbar",
                                 "User Toolbar",
                                 "Bstyle Toolbar",
                                 "Links Toolbar",
                                 "Menu Toolbar",
                                 "Navigation Image",
                                 "Address/Search Toolbar",
                                 "Favorites Toolbar",
                                 "Clock",
                                 "Bottom Location Text Bar",
                                 "Spacer Bars"};
    for (int i = 0; i <= 13; ++i)
        s.mnugrad1[std::size_t(i)] =
            menu("mnugrad1", t.mnugrad[5],
                 QStringLiteral("Gradient On/Off ") + QString::fromLatin1(items[i]));

    // ---- commands
    s.mnuxp->Click.connect([&f] { ToggleXPStyle1(f); });
    f.mnuxp2->Click.connect([&f] { ToggleXPStyle2(f); });
    s.mnuxp3->Click.connect([&f] { ToggleXPStyle3(f); });
    s.mnuxp4->Click.connect([&f] { ToggleXPStyle4(f); });
    for (int i = 0; i <= 3; ++i)
        t.mnuxp5[std::size_t(i)]->Click.connect([&f, i] { ToggleXPStyle5To8(f, i); });
    if (t.mnuthinner)
        t.mnuthinner->Click.connect([&f] { ToggleThinnerXPButtons(f); });
    if (t.mnufullword)
        t.mnufullword->Click.connect([&f] { ToggleButtonFullword(f); });
    // Entry 5 gets no command because it just opens the submenu.
    for (int i = 0; i <= 4; ++i)
        t.mnugrad[std::size_t(i)]->Click.connect([&f, i] { SetGradientDirection(f, i); });
    for (int i = 0; i <= 13; ++i)
        s.mnugrad1[std::size_t(i)]->Click.connect([&f, i] { ToggleGradientItem(f, i); });
}

int ActiveXPStyle(frmBrowse& f)
{
    ToolbarState& t = toolbarState(f);
    // Styles 5 to 8 are tested first, so they win while an item of styles 1 to 4 is checked as
    // well.
    for (int i = 0; i <= 3; ++i)
        if (checked(t.mnuxp5[std::size_t(i)]))
            return 5 + i;
    XpStyleState& s = xpStyleState(f);
    if (checked(s.mnuxp))
        return 1;
    if (f.mnuxp2->Checked())
        return 2;
    if (checked(s.mnuxp3))
        return 3;
    if (checked(s.mnuxp4))
        return 4;
    return 0;
}

bool UseParentColour(frmBrowse& f)
{
    const int style = ActiveXPStyle(f);
    return style == 2 || style == 6;
}

namespace {
bool webTabBarIndex(int index)
{
    return index == 84 || index == 86 || index == 88 || index == 89 ||
           (index >= 108 && index <= 112);
}
} // namespace

QString xp5(frmBrowse& f, int index)
{
    // With style 6, index 88 gives an empty string and index 7 gives "x"; styles 1 to 4 and no
    // style end in the default.
    switch (ActiveXPStyle(f)) {
    case 5:
    case 6:
        return webTabBarIndex(index) ? QString() : QStringLiteral("x");
    case 7:
        return QStringLiteral("3");
    case 8:
        return QStringLiteral("4");
    default:
        return QString();
    }
}

bool AnyGradientDirection(frmBrowse& f)
{
    ToolbarState& t = toolbarState(f);
    for (int i = 0; i <= 3; ++i)
        if (checked(t.mnugrad[std::size_t(i)]))
            return true;
    return false;
}

bool GradientItemOn(frmBrowse& f, int item)
{
    XpStyleState& s = xpStyleState(f);
    if (checked(s.mnugrad1[0]))
        return true;
    // The range test stands before the array access, so an item number outside 0 to 13 gives false
    // unless "All Items" is checked.
    return item >= 0 && item <= 13 && checked(s.mnugrad1[std::size_t(item)]);
}

} // namespace tavrin

// The small toolbars across the top of the favorites area and of the sliding favorites bar: the
// add bar (Toolbar5), the tree-tools bar (Toolbar6) below it and the area-tools bar (Toolbar7)
// at the add bar's right end. On the list pages the add bar offers only "Add Favorite"; with the
// area's own browser it becomes that browser's navigation bar with an address box and a progress
// bar. With the XP look, twin buttons on two holder panes stand in for the three toolbars.

#include <algorithm>

#include "main/core/frm_browse.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"

namespace tavrin {

using layout::button;
using layout::buttonByKey;
using layout::buttonWidth;
using layout::showButton;

namespace {

// A twin that the window lacks counts as 0 wide, so the sums of positions still work.
double twinWidth(frmBrowse& f, int i)
{
    controls::ucButton* b = f.ucButton1.find(i);
    return b ? b->Width() : 0;
}

// Runs each step on its own: a twin the window lacks skips only its step.
template <class F> void onTwin(frmBrowse& f, int i, F step)
{
    if (controls::ucButton* b = f.ucButton1.find(i))
        step(*b);
}

// Accepts null, so callers can pass on the result of a key lookup as it is. The style changes with
// the value because a button of the default style doesn't stay down.
void markButton(forms::ToolbarButton* b, bool pressed)
{
    if (!b)
        return;
    b->setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
    b->setValue(pressed ? 1 : 0);
}

void markFavoritesButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4, &*f.Toolbar11})
        markButton(buttonByKey(*bar, QStringLiteral("favorites")), pressed);
}

void markBrowserButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar2, &*f.Toolbar9})
        markButton(buttonByKey(*bar, QStringLiteral("webfav")), pressed);
    markButton(buttonByKey(*f.Toolbar7, QStringLiteral("switch")), pressed);
}

// The add twin's drop-down arrow stays at its right edge, whatever caption it was given.
void placeAddArrow(frmBrowse& f)
{
    controls::ucButton* add = f.ucButton1.find(57);
    onTwin(f, 83, [&](controls::ucButton& t) {
        if (!add)
            return;
        t.setLeft(add->Left() + add->Width());
        t.setTop(add->Top());
    });
}

} // namespace

// The order of the buttons matters, as the other functions here address them by position: on
// Toolbar5, 4 is "stop", 7 the place of the address box, 8 "go" and 9 the place of the progress
// bar. Moving an entry means changing those numbers too.
void DesignAreaToolbars(frmBrowse& f)
{
    struct Design {
        const char* key;
        const char* caption;
        int style;
        const char* tip;
    };
    auto build = [](forms::Toolbar& bar, std::initializer_list<Design> buttons) {
        // Cleared first, so that a second call doesn't double the buttons.
        bar.Buttons().Clear();
        for (const Design& d : buttons) {
            forms::ToolbarButton& b = bar.Buttons().Add(0, QString::fromLatin1(d.key),
                                                        QString::fromLatin1(d.caption), d.style);
            if (*d.tip)
                b.setToolTipText(QString::fromLatin1(d.tip));
        }
    };
    build(*f.Toolbar5,
          {{"addf", "Add Favorite", forms::tbrDefault,
            "Add Current Web Page To Favorites(Shift=Folder)"},
           {"back", "", forms::tbrDefault, "Go To Previous Web Page"},
           {"forw", "", forms::tbrDefault, "Go To Next Web Page"},
           {"stop", "", forms::tbrDropdown, "Stop Current Page Loading"},
           {"ref", "", forms::tbrDefault, "Reload The Current Web Page(Shift=AutoRefresh)"},
           {"home", "", forms::tbrDefault, "Go To Your Home Web Page(Shift=ScrollBars On/Off)"},
           {"combo", "", forms::tbrPlaceholder, ""},
           {"go", "", forms::tbrDefault, "Go To Address (Shift=Popup/Alt=NoAlterAddress)"},
           {"prog", "", forms::tbrPlaceholder, ""}});
    build(*f.Toolbar6,
          {{"expf", "Expand/Collapse", forms::tbrDefault, "Click To Expand or Collapse Folders"},
           {"favsrch", "FavSrch", forms::tbrDefault, "Click To Search Favorites"}});
    // The tree tools carry their words beside the pictures, as the add bar's first button does:
    // the bar is one button high, and the list below it starts under the whole caption.
    f.Toolbar6->setTextAlignment(forms::tbrTextAlignRight);
    build(*f.Toolbar7,
          {{"switch", "", forms::tbrDefault, "Click To Switch Between Favorites and Browser"},
           {"direction", "", forms::tbrDefault,
            "Click To Select Which Browser To Launch Favorite In"},
           {"favo", "", forms::tbrDefault, "Click To Turn On/Off This Window"}});
}

// Picks captions by the add bar's width: 2000 gives "Add", 2300 "Add Fav", and from 2500 the full
// words. The tree tools have just one limit, 2175, so at 2300 they already carry their longer
// captions.
void FitFavoritesToolbarCaptions(frmBrowse& f)
{
    forms::Toolbar& add = *f.Toolbar5;
    const double width = add.Width();
    QString addCaption = QStringLiteral("Add Favorite") + QString(126, QLatin1Char(' '));
    if (width < 2175)
        addCaption = QStringLiteral("Add");
    else if (width < 2500)
        addCaption = QStringLiteral("Add Fav");
    const bool narrow = width < 2175;
    if (forms::ToolbarButton* b = button(add, 1))
        b->setCaption(addCaption);
    if (forms::ToolbarButton* b = button(*f.Toolbar6, 1))
        b->setCaption(narrow ? QStringLiteral("Ex/Cl  ") : QStringLiteral("Expnd/Col  "));
    if (forms::ToolbarButton* b = button(*f.Toolbar6, 2))
        b->setCaption(narrow ? QStringLiteral("FSrch  ") : QStringLiteral("FavSrch      "));
    // The two placeholders belong to the area's browser. SetAreaToolbarsForBrowser shows them
    // again, so it has to run after this function.
    showButton(add, 7, false);
    showButton(add, 9, false);
    // The groups page changed the tips and the twins' captions: the list's come back here.
    const QString addTip = QStringLiteral("Add Current Web Page To Favorites(Shift=Folder)");
    const QString searchTip = QStringLiteral("Click To Search Favorites");
    if (forms::ToolbarButton* b = button(add, 1))
        b->setToolTipText(addTip);
    // This text serves when the toolbar button is missing; otherwise the twin takes the button's
    // own caption without its padding.
    QString search = narrow ? QStringLiteral("FSrch") : QStringLiteral("FavSrch");
    if (forms::ToolbarButton* b = button(*f.Toolbar6, 2)) {
        b->setToolTipText(searchTip);
        search = b->Caption().trimmed();
    }
    // With the area's own browser the add twin heads the navigation chain without words.
    const bool browser = is(f.srchsw, "x") || is(f.srchsw, "b");
    onTwin(f, 57, [&](controls::ucButton& t) {
        if (!browser)
            t.setCaption(QStringLiteral("Add Favorite"));
        // The tip is held in two places on a twin, and both are set together wherever it changes.
        t.setToolTipText(addTip);
        t.tooltip = addTip;
    });
    onTwin(f, 68, [&](controls::ucButton& t) {
        t.setCaption(search + QStringLiteral("   "));
        t.setToolTipText(searchTip);
        t.tooltip = searchTip;
    });
    placeAddArrow(f);
}

// Gives the same two buttons and twins another meaning on the groups page.
// FitFavoritesToolbarCaptions puts the list's texts back, so calling it after this one undoes the
// change.
void SetGroupsPageCaptions(frmBrowse& f)
{
    const QString addTip = QStringLiteral("Create New or Save Selected Group");
    const QString launchTip = QStringLiteral("Launch Selected Group");
    if (forms::ToolbarButton* b = button(*f.Toolbar5, 1)) {
        b->setCaption(QStringLiteral("Add Group") + QString(126, QLatin1Char(' ')));
        b->setToolTipText(addTip);
    }
    if (forms::ToolbarButton* b = button(*f.Toolbar6, 2)) {
        b->setCaption(QStringLiteral("Launch       "));
        b->setToolTipText(launchTip);
    }
    onTwin(f, 57, [&](controls::ucButton& t) {
        t.setCaption(QStringLiteral("Add Group"));
        t.setToolTipText(addTip);
        t.tooltip = addTip;
    });
    onTwin(f, 68, [&](controls::ucButton& t) {
        t.setCaption(QStringLiteral("Launch    "));
        t.setToolTipText(launchTip);
        t.tooltip = launchTip;
    });
    placeAddArrow(f);
}

// Hides the navigation buttons but leaves the placeholders 7 and 9 alone; those are hidden by
// FitFavoritesToolbarCaptions.
void SetAreaToolbarsForPages(frmBrowse& f)
{
    forms::Toolbar& add = *f.Toolbar5;
    add.setTextAlignment(forms::tbrTextAlignRight);
    f.Combo2(0).setVisible(false);
    f.ProgressBar1(3).setVisible(false);
    for (int i : {2, 3, 4, 5, 6, 8})
        showButton(add, i, false);
}

// Lays out the add bar from both ends: the progress bar is set against the area-tools bar on the
// right, the address box after the first six buttons on the left, and the box then takes the room
// between.
void SetAreaToolbarsForBrowser(frmBrowse& f, double W)
{
    forms::Toolbar& add = *f.Toolbar5;
    forms::Toolbar& treeTools = *f.Toolbar6;
    forms::Toolbar& areaTools = *f.Toolbar7;
    forms::TreeView& tree = f.TreeView1(0);
    forms::ComboBox& address = f.Combo2(0);
    forms::ProgressBar& progress = f.ProgressBar1(3);
    // Has to come first: it hides the buttons, the address box and the progress bar and sets the
    // text alignment, all of which the steps below set again for the browser.
    SetAreaToolbarsForPages(f);
    address.setContainer(f);
    progress.setContainer(f);
    showButton(add, 7, true);
    showButton(add, 9, true);
    // The browser covers the tree and the tree-tools bar above it: a tree 4000 high and a bar of
    // 330 give 4330.
    f.WebBrowser2->Move(tree.Left(), treeTools.Top(), tree.Width() + 5,
                        tree.Height() + treeTools.Height());
    if (forms::ToolbarButton* b = button(add, 1))
        b->setCaption(QString());
    add.setTextAlignment(forms::tbrTextAlignBottom);
    tree.setVisible(false);
    treeTools.setVisible(false);
    for (int i : {2, 3, 4, 5, 6, 8})
        showButton(add, i, true);
    // With the XP look the twins stand in for these bars, so they aren't shown here.
    if (!is(f.xpsw, "x")) {
        add.setVisible(true);
        areaTools.setVisible(true);
    }
    progress.setWidth(W < 6061 ? 375 : 750);
    markFavoritesButtons(f, false);
    SyncXPButtonStates(f);
    progress.setLeft(areaTools.Left() - progress.Width() - 15);
    // The placeholder gets the same width as the control laid over it, so the toolbar keeps that
    // room free.
    if (forms::ToolbarButton* b = button(add, 9))
        b->setWidth(progress.Width());
    double left = add.Left() + 25;
    for (int i = 1; i <= 6; ++i)
        left += buttonWidth(add, i);
    address.setLeft(left);
    // Centres the box in two steps, first its top on the bar's middle and then up by half its
    // height, plus 10. A bar at 0 with height 330 and a box of 290 give 165 - 145 + 10 = 30.
    address.setTop(add.Top() + add.Height() / 2);
    address.setTop(address.Top() - address.Height() / 2 + 10);
    // This width stays when there is no room. Otherwise, with the area tools at 6000, a "go"
    // button of 300, a progress bar of 750 and the box at 2500, it becomes 2450.
    address.setWidth(10);
    const double w = areaTools.Left() - buttonWidth(add, 8) - progress.Width() - address.Left();
    if (w > 0)
        address.setWidth(w);
    // Done once the final width is known, as this placeholder pushes the "go" button to the right
    // of the box.
    if (forms::ToolbarButton* b = button(add, 7))
        b->setWidth(address.Width());
    address.setVisible(address.Left() + address.Width() < areaTools.Left());
    forms::ToolbarButton* prog = button(add, 9);
    // Judged by where the toolbar really put the placeholder, which can lie further right than
    // planned when the buttons need more room.
    progress.setVisible(prog && add.Left() + prog->Left() + prog->Width() < areaTools.Left());
    progress.setTop(add.Top() + add.Height() / 2 + 10);
    progress.setTop(progress.Top() - progress.Height() / 2);
}

// The menu hangs on button 4, so DesignAreaToolbars must have built the bar. It is cleared first
// to keep repeated calls from adding the entries twice.
void RebuildAreaStopMenu(frmBrowse& f)
{
    forms::ToolbarButton* stop = button(*f.Toolbar5, 4);
    if (!stop)
        return;
    forms::ButtonMenuCollection& menu = stop->ButtonMenus();
    menu.Clear();
    menu.Add(0, QStringLiteral("a1"), QStringLiteral("AutoRefresh On/Off"));
    menu.Add(0, QStringLiteral("a2"), QStringLiteral("ScrollBar On/Off"));
    menu.Add(0, QStringLiteral("a3"), QStringLiteral("Open In Popup Browser"));
}

// Hides the holders alone; the three toolbars aren't brought back here.
void HideAreaTwinStrip(frmBrowse& f)
{
    f.Picture6(8).setVisible(false);
    f.Picture6(9).setVisible(false);
    f.Frame1(1).setVisible(false);
}

// Runs after the toolbars have been laid out and captioned, because it reads their positions,
// captions and tips and starts from the address box's width. Without the XP look it changes
// nothing.
void PlaceAreaTwinStrip(frmBrowse& f)
{
    if (!is(f.xpsw, "x"))
        return;
    forms::Toolbar& add = *f.Toolbar5;
    forms::Toolbar& treeTools = *f.Toolbar6;
    forms::TreeView& tree = f.TreeView1(0);
    browser::WebBrowser& area = *f.WebBrowser2;
    forms::PictureBox& pane8 = f.Picture6(8);
    forms::PictureBox& pane9 = f.Picture6(9);
    forms::ComboBox& address = f.Combo2(0);
    forms::ProgressBar& progress = f.ProgressBar1(3);
    const bool browser = is(f.srchsw, "x") || is(f.srchsw, "b");

    // 1-3: the panes take the toolbars' place.
    for (forms::Toolbar* t : {&add, &treeTools, &*f.Toolbar7})
        t->setVisible(false);
    // An earlier call left the pane inside the frame. It goes back to the window first, because
    // the position that follows is in the window's coordinates.
    pane8.setContainer(f);
    pane8.Move(tree.Left(), add.Top(),
               browser ? area.Width() - (f.mnuframe->Checked() ? 35 : 25) : tree.Width() - 30,
               treeTools.Height());
    pane8.setVisible(true);
    // Start with all of these hidden, so that twins from the other mode don't remain; each branch
    // then shows its own.
    for (int i : {57, 58, 59, 60, 61, 62, 63, 67, 68, 77})
        onTwin(f, i, [](controls::ucButton& t) { t.setVisible(false); });
    pane9.setVisible(false);
    if (!browser) {
        pane9.setContainer(f);
        pane9.Move(treeTools.Left(), treeTools.Top(), pane8.Width(), pane8.Height());
        pane9.setVisible(true);
        onTwin(f, 67, [](controls::ucButton& t) { t.setVisible(true); });
        onTwin(f, 68, [](controls::ucButton& t) { t.setVisible(true); });
    } else {
        // 4: the navigation twins in a chain, the address box and progress bar between them.
        onTwin(f, 57, [](controls::ucButton& t) { t.setCaption(QString()); });
        auto after = [&](int twin, int previous, double width) {
            onTwin(f, twin, [&](controls::ucButton& t) {
                if (controls::ucButton* p = f.ucButton1.find(previous))
                    t.setLeft(p->Left() + width);
            });
        };
        onTwin(f, 83, [&](controls::ucButton& t) {
            if (controls::ucButton* p = f.ucButton1.find(57))
                t.setTop(p->Top());
        });
        const double w57 = twinWidth(f, 57);
        // From left to right, as a twin is placed from the Left its predecessor has just been
        // given. With 57 at 0 and 300 wide and 83 at 150 wide, 83 stands at 300, 58 at 450 and 59
        // at 750.
        after(83, 57, w57);
        after(58, 83, twinWidth(f, 83));
        after(59, 58, w57);
        after(60, 59, w57);
        after(61, 60, w57);
        after(77, 61, w57);
        after(62, 77, twinWidth(f, 77));
        for (int i : {57, 58, 59, 60, 61, 62, 63, 77})
            onTwin(f, i, [](controls::ucButton& t) { t.setVisible(true); });
        if (controls::ucButton* t62 = f.ucButton1.find(62))
            address.setLeft(t62->Left() + t62->Width());
        address.setContainer(pane8);
        progress.setContainer(pane8);
        if (controls::ucButton* t63 = f.ucButton1.find(63))
            address.setTop(t63->Top());
        progress.setTop(address.Top() + 90);
        // Corrects the width found for the toolbar by the difference between its buttons and the
        // twins: 2000 + 150 - 400 + 300 - 150 = 1900. It stops at 0, as a width can't be negative.
        address.setWidth(std::max(0.0, address.Width() + twinWidth(f, 77) - buttonWidth(add, 4) +
                                           w57 - twinWidth(f, 83)));
        onTwin(f, 63, [&](controls::ucButton& t) {
            t.setLeft(address.Left() + address.Width());
            progress.setLeft(t.Left() + t.Width());
        });
        progress.setWidth(std::max(0.0, progress.Width() - 30));
        // Each call brings its control to the front, so Combo1 ends up on top.
        address.ZOrder();
        area.ZOrder();
        f.Combo1->ZOrder();
    }
    // 5: the area-tools twins at the pane's right end.
    const double w66 = twinWidth(f, 66);
    onTwin(f, 66, [&](controls::ucButton& t) { t.setLeft(pane8.Width() - w66); });
    onTwin(f, 65, [&](controls::ucButton& t) { t.setLeft(pane8.Width() - 2 * w66); });
    onTwin(f, 64, [&](controls::ucButton& t) {
        t.setLeft(pane8.Width() - 3 * w66);
        // Keeps the progress bar from running under the tools: one at 3900 and 375 wide would end
        // at 4275, so with the twin at 4100 it is cut to 200.
        if (browser && progress.Left() + progress.Width() > t.Left())
            progress.setWidth(std::max(0.0, t.Left() - progress.Left()));
    });
    // 6: captions from the toolbars.
    for (int i : {57, 64, 65, 66})
        onTwin(f, i, [](controls::ucButton& t) { t.setVisible(true); });
    // Trimming takes off the blanks that pad the toolbar captions. With the area's browser the
    // caption was emptied before, so the twin stays without words.
    if (forms::ToolbarButton* b = button(add, 1))
        onTwin(f, 57, [&](controls::ucButton& t) {
            t.setCaption(b->Caption().trimmed());
            t.setToolTipText(b->ToolTipText());
        });
    if (forms::ToolbarButton* b = button(treeTools, 1))
        onTwin(f, 67, [&](controls::ucButton& t) {
            t.setCaption(QStringLiteral("   ") + b->Caption().trimmed());
        });
    if (forms::ToolbarButton* b = button(treeTools, 2))
        onTwin(f, 68, [&](controls::ucButton& t) {
            t.setCaption(QStringLiteral("   ") + b->Caption().trimmed());
            t.setToolTipText(b->ToolTipText());
        });
    // The arrow is placed once more, since the caption just set may have changed the width of the
    // add twin.
    if (controls::ucButton* t57 = f.ucButton1.find(57)) {
        onTwin(f, 83, [&](controls::ucButton& t) {
            t.setLeft(t57->Left() + t57->Width());
            t.setTop(t57->Top());
        });
    }
    onTwin(f, 67, [](controls::ucButton& t) { t.setLeft(0); });
    // Comes after the captions, so that the width of 67 is the one it has with its text.
    onTwin(f, 68, [&](controls::ucButton& t) { t.setLeft(twinWidth(f, 67)); });
    // 7-8: the frame round both panes, the panes inside it.
    forms::Frame& frame = f.Frame1(1);
    frame.setBackColor(pane8.BackColor());
    // Measured while the pane still has window coordinates; after the move into the frame they
    // would no longer fit. On the list pages the frame is two panes high, with the browser one.
    frame.Move(pane8.Left(), pane8.Top() - 15, pane8.Width() + 30,
               browser ? pane8.Height() + 25 : 2 * pane8.Height() + 25);
    frame.setVisible(true);
    frame.ZOrder();
    pane8.setContainer(frame);
    // From here on positions count from the frame's corner, so the pane needs new ones.
    pane8.setTop(25);
    pane8.setLeft(10);
    pane9.setContainer(frame);
    pane9.setTop(pane8.Top() + pane8.Height());
    pane9.setLeft(10);
}

// At most one of the two button groups ends up pressed, and then only while mnubprs is checked.
// favb records which: "x" for the pages, "b" for the browser, empty for neither.
void MarkAreaButtons(frmBrowse& f, AreaMark mark)
{
    const bool stay = f.mnubprs->Checked();
    switch (mark) {
    case AreaMark::Pages:
        markFavoritesButtons(f, stay);
        markBrowserButtons(f, false);
        f.favb = stay ? QStringLiteral("x") : QString();
        break;
    case AreaMark::Browser:
        markFavoritesButtons(f, false);
        markBrowserButtons(f, stay);
        f.favb = stay ? QStringLiteral("b") : QString();
        break;
    case AreaMark::None:
        markFavoritesButtons(f, false);
        markBrowserButtons(f, false);
        f.favb.clear();
        break;
    }
    // Last, so that the XP twins are synchronised after the toolbar buttons have their final
    // state.
    SyncXPButtonStates(f);
}

} // namespace tavrin

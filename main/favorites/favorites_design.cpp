/*
 * Builds the menu items of the favorites area, wires its menus, trees and toolbars to their
 * commands, and turns mouse and key events on the two trees into selections, menus and openings.
 * DesignFavorites comes first: it loads the menu elements that later code indexes and connects the
 * handlers. A press selects the node under the pointer, and the node click, the release and the
 * context menu that follow work on that selection. Modifier keys travel between these events as
 * short strings in shft and favneww, while clicksw and skipsw each make one node click pass
 * without opening anything.
 */
#include "main/favorites/favorites_design.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/favorites/favorite_edits.h"
#include "main/favorites/favorites_find.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/favorites/import_commands.h"
#include "main/favorites/programs.h"
#include "main/favorites/tab_groups.h"
#include "main/toolbars/square_panel.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

struct Item {
    forms::Menu* menu;
    const char* caption;
};

// The click shortcut is plain text inside the caption, so the run of blanks is what pushes it to
// the right. The longer the caption, the fewer blanks its caller asks for: 47, 37 and 35 below.
QString padded(const char* head, int blanks, const char* tail)
{
    return QString::fromUtf8(head) + QString(blanks, QLatin1Char(' ')) + QString::fromUtf8(tail);
}

// The context menu's items in menu order (numbers 1..24 as the visibility table counts them).
std::vector<forms::Menu*> contextItems(frmBrowse& f)
{
    // The position is the item's number less one: mnulaunch is 11, mnudsh8 is 17 and mnueprog is
    // 24. An item put in the middle shifts all the numbers after it, so the lists in
    // PrepareFavoritesContextMenu have to change with it.
    return {&f.mnusurl(0), &f.mnusurl(1), &f.mnuopecur(0), &f.mnuopecur(1), &*f.mnupope,
            &*f.mnuopenew, &*f.mnuopenfv, &*f.mnuopensp,   &f.mnudshh4(0),  &f.mnudshh4(1),
            &*f.mnulaunch, &*f.mnurenam,  &*f.mnurem,      &*f.mnurfav,     &f.mnuofav(0),
            &f.mnuofav(1), &*f.mnudsh8,   &*f.mnufold,     &*f.mnurfold,    &*f.mnufcopy,
            &*f.mnumcopy,  &*f.mnudsh99,  &*f.mnuaprog,    &*f.mnueprog};
}

} // namespace

// Works in three steps that depend on their order: load the elements of the menu arrays, give the
// items parent and caption, then connect the handlers. The handlers keep a reference to the
// window, so it has to outlive them.
void DesignFavorites(frmBrowse& f)
{
    auto item = [](forms::Menu& m, forms::Menu* parent, const QString& caption) {
        m.setParentMenu(parent);
        m.setCaption(caption);
    };
    // These menus are arrays, and their elements are loaded here because the captions below
    // already index them.
    f.mnusurl.Load(0);
    f.mnusurl.Load(1);
    f.mnuopecur.Load(0);
    f.mnuopecur.Load(1);
    f.mnudshh4.Load(0);
    f.mnudshh4.Load(1);
    f.mnuofav.Load(0);
    f.mnuofav.Load(1);
    f.mnuflf.Load(0);

    item(*f.mnupopup2, nullptr, QStringLiteral("popup2"));
    // The parent stays hidden in the menu bar; its items appear when FavoritesTreeMouseDown pops
    // it up at a right click.
    f.mnupopup2->setVisible(false);
    forms::Menu* p = &*f.mnupopup2;
    item(f.mnusurl(0), p, QStringLiteral("Show &URL"));
    // A caption of a single dash makes the item a separator line.
    item(f.mnusurl(1), p, QStringLiteral("-"));
    item(f.mnuopecur(0), p, QStringLiteral("Open In Current Web &Tab   "));
    item(f.mnuopecur(1), p, padded("Open In New Web &Tab", 47, "Shift-Click"));
    item(*f.mnupope, p, padded("Open In New Popup Bro&wser", 37, "Ctrl-Click"));
    item(*f.mnuopenew, p, padded("Open In &New Browser Window", 35, "Alt-Click"));
    item(*f.mnuopenfv, p, QStringLiteral("Open &In Split Screen Mode(In Favorites Area)"));
    item(*f.mnuopensp, p, QStringLiteral("Open In &Split Screen Mode(Top and Bottom)"));
    item(f.mnudshh4(0), p, QStringLiteral("-"));
    item(f.mnudshh4(1), p, QStringLiteral("Maintain Favorites"));
    item(*f.mnulaunch, p, QStringLiteral("Launch &Group"));
    item(*f.mnurenam, p, QStringLiteral("Rename &Favorite (or folder)"));
    item(*f.mnurem, p, QStringLiteral("Re&move Favorite"));
    item(*f.mnurfav, p, QStringLiteral("Refresh Favorites &List"));
    item(f.mnuofav(0), p, QStringLiteral("O&pen Another Users Favorites List"));
    item(f.mnuofav(1), p, QStringLiteral("Open IE Favorites"));
    item(*f.mnudsh8, p, QStringLiteral("-"));
    item(*f.mnufold, p,
         QStringLiteral(
             "C&reate Folder/Group In Favorites List(or Create/Save Group in Group Tab) "));
    item(*f.mnurfold, p,
         QStringLiteral("Remove Fo&lder/Group In Favorites List(or Remove Group in Group Tab) "));
    item(*f.mnufcopy, p, QStringLiteral("Copy Favorite &To/From Folder"));
    item(*f.mnumcopy, p, QStringLiteral("Move Favorite T&o/From Folder"));
    item(*f.mnudsh99, p, QStringLiteral("-"));
    item(*f.mnuaprog, p, QStringLiteral("&Add Program To Launch In Favorites/Programs List"));
    item(*f.mnueprog, p, QStringLiteral("&Edit Program To Launch In Favorites/Programs List"));

    item(*f.mnulfav, &*f.mnuoptions, QStringLiteral("Large I&cons On/Off In Favorites List"));
    // "Change Favorites L&ist Text Color" (mnuflf(0)) stands with the list's other colours in the
    // Colors menu (colours_design.cpp).
    item(*f.mnufav, &*f.mnuoptions, QStringLiteral("Turn On/Off Sliding &Favorite Bar"));
    f.mnufav->setChecked(true);

    // ---- commands
    f.mnusurl.Click.connect([&f](int i) { ShowFavoriteUrl(f, i); });
    f.mnuopecur.Click.connect([&f](int i) { OpenFavoriteInTab(f, i); });
    f.mnupope->Click.connect([&f] { OpenFavoriteInPopup(f); });
    f.mnuopenew->Click.connect([&f] { OpenFavoriteInNewWindow(f); });
    f.mnuopenfv->Click.connect([&f] { OpenInFavoritesArea(f); });
    f.mnuopensp->Click.connect([&f] { OpenFavoriteInSplitScreen(f); });
    // Element 0 is the separator above the command, so only index 1 has work to do.
    f.mnudshh4.Click.connect([&f](int i) {
        if (i == 1)
            MaintainFavorites(f);
    });
    f.mnulaunch->Click.connect([&f] { LaunchGroup(f); });
    f.mnurenam->Click.connect([&f] { RenameFavorite(f); });
    f.mnurem->Click.connect([&f] { RemoveFavorite(f); });
    f.mnurfav->Click.connect([&f] { RefreshFavoritesList(f); });
    f.mnuofav.Click.connect([&f](int i) { OpenOtherFavorites(f, i); });
    f.mnufold->Click.connect([&f] { CreateFolderOrGroup(f); });
    f.mnurfold->Click.connect([&f] { RemoveFolderOrGroup(f); });
    f.mnufcopy->Click.connect([&f] { CopyFavoriteToFolder(f); });
    f.mnumcopy->Click.connect([&f] { MoveFavoriteToFolder(f); });
    f.mnuaprog->Click.connect([&f] { AddProgramToLaunch(f); });
    f.mnueprog->Click.connect([&f] { EditProgramToLaunch(f); });
    f.mnulfav->Click.connect([&f] { ToggleLargeFavoriteIcons(f); });
    f.mnufav->Click.connect([&f] { ToggleSlidingFavoriteBar(f); });

    // ---- the trees
    f.TreeView1.MouseDown.connect([&f](int i, int button, int shift, double x, double y) {
        FavoritesTreeMouseDown(f, i, button, shift, x, y);
    });
    f.TreeView1.MouseUp.connect(
        [&f](int i, int, int, double, double) { FavoritesTreeMouseUp(f, i); });
    f.TreeView1.MouseMove.connect(
        [&f](int i, int, int, double x, double y) { FavoritesTreeMouseMove(f, i, x, y); });
    f.TreeView1.NodeClick.connect([&f](int i, forms::Node&) { FavoritesTreeNodeClick(f, i); });
    f.TreeView1.KeyDown.connect([&f](int, int& key, int) { FavoritesTreeKeyDown(f, key); });
    f.TreeView1.KeyPress.connect([&f](int, int& key) { FavoritesTreeKeyPress(f, key); });
    // Only folders of the favorites list (index 0) change their picture. The open-folder picture
    // is looked up first, so a list without "folder1" keeps the closed one instead of naming an
    // image that is not there.
    f.TreeView1.Expand.connect([&f](int i, forms::Node& n) {
        if (i == 0 && favorites::TypeOf(n) == favorites::NodeType::Folder &&
            !f.ImageList3->imageFor(QStringLiteral("folder1")).isNull())
            n.setImage(QStringLiteral("folder1"));
    });
    f.TreeView1.Collapse.connect([&f](int i, forms::Node& n) {
        if (i == 0 && favorites::TypeOf(n) == favorites::NodeType::Folder)
            n.setImage(QStringLiteral("folder"));
    });
    // A node dragged out of either tree: the drop targets (tabs, address boxes, the frame round
    // the page) take the selected node's address themselves; the drag only says where it
    // came from. The loop forgets it once it has ended.
    for (int i = 0; i <= 1; ++i)
        if (forms::TreeView* t = f.TreeView1.find(i))
            t->setOLEDragMode(forms::vbOLEDragAutomatic);
    f.TreeView1.OLEStartDrag.connect(
        [&f](int, forms::DataObject&, int&) { f.dragitem = QStringLiteral("treeview"); });
    f.TreeView1.OLECompleteDrag.connect([&f](int, int) { f.dragsw = QStringLiteral("x"); });

    // ---- the favorites-area toolbars and the Favorites button
    f.Toolbar6->ButtonClick.connect(
        [&f](forms::ToolbarButton& b) { FavoritesToolbarCommand(f, b.Key()); });
    f.Toolbar7->ButtonClick.connect(
        [&f](forms::ToolbarButton& b) { FavoritesSliderCommand(f, b.Key()); });
    // Toolbar5's add button goes through the window's toolbar dispatcher (main/windows).
    f.Command8->Click.connect([&f] { PressFavoritesButton(f); });
    f.Command8->MouseDown.connect(
        [&f](int, int shift, double, double) { FavoritesButtonMouseDown(f, shift); });
}

// Has to run before the menu pops up, because the items keep the visibility of the last call. It
// collects the numbers to show and hides the rest; a page tree on a page with no branch here
// leaves the list empty, which hides all 24.
void PrepareFavoritesContextMenu(frmBrowse& f, int Index)
{
    const std::vector<forms::Menu*> items = contextItems(f);
    std::vector<int> shown;
    const int page = FavoritesPage(f);
    bool pageTree = Index == 1;
    // What counts is whether the page tree is visible. The guess made from Index stands only when
    // that cannot be read.
    vb::resumeNext([&] { pageTree = f.TreeView1(1).Visible(); });
    if (!pageTree) {
        // With iefavsw set the list offers opening, refreshing and item 15, but no editing: rename
        // (12), remove (13) and the folder commands (18 to 21) stay hidden. Otherwise everything
        // shows except 10 and 11.
        if (f.iefavsw == QLatin1String("x"))
            shown = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15};
        else
            for (int i = 1; i <= 24; ++i)
                if (i != 10 && i != 11)
                    shown.push_back(i);
    } else if (page == 4 || page == 6) {
        shown = {1, 2, 3, 4, 5, 6, 7, 8};
    } else if (page == 3) {
        // Page 3 gets launch (11), a separator (17) and the create and remove commands (18 and
        // 19).
        shown = {11, 17, 18, 19};
    } else if (page == 5) {
        shown = {1, 2, 12, 13};
    } else if (page == 8) {
        shown = {12, 13, 23, 24};
    }
    for (int i = 1; i <= int(items.size()); ++i) {
        const bool on = std::find(shown.begin(), shown.end(), i) != shown.end();
        // Each item has its own guard, so one that refuses the change does not keep the items
        // after it from being set.
        vb::resumeNext([&] { items[std::size_t(i - 1)]->setVisible(on); });
    }
}

// The selection is settled before anything else, since both the context menu and the openings act
// on the selected node.
void FavoritesTreeMouseDown(frmBrowse& f, int Index, int Button, int Shift, double X, double Y)
{
    forms::TreeView& tree = f.TreeView1(Index);
    vb::resumeNext([&] {
        // The old selection goes first and a node is selected only on a hit, so a press on the
        // blank area leaves nothing selected and the release finds no node to toggle.
        if (forms::Node* n = tree.SelectedItem())
            n->setSelected(false);
        tree.setSelectedItem(nullptr);
        if (forms::Node* hit = tree.HitTest(X, Y))
            tree.setSelectedItem(hit);
    });
    // A right click ends here and never reaches the modifier keys below, so it neither sets nor
    // clears shft.
    if (Button == 2) {
        PrepareFavoritesContextMenu(f, Index);
        vb::resumeNext([&] { f.PopupMenu(*f.mnupopup2); });
        return;
    }
    f.shft.clear();
    // Shift is a bit mask: 1 is Shift, 2 is Ctrl and 4 is Alt. The cases compare the whole value,
    // so Ctrl with Shift (3) counts as a plain click.
    switch (Shift) {
    case 2:
        f.shft = QStringLiteral("p");
        break;
    case 1:
        // A Shift-click opens at once, and the mark in favneww holds only for the length of this
        // call.
        f.favneww = QStringLiteral("xxx");
        OpenFavoriteInTab(f, 1);
        f.favneww.clear();
        break;
    case 4:
        // An Alt-click only leaves a mark here; it stays set until FavoritesTreeNodeClick has
        // opened the node and clears it.
        f.favneww = QStringLiteral("x");
        break;
    default:
        break;
    }
}

// Opens the clicked node unless one of two marks asks for this click to be ignored. Each mark is
// used up by the click it stops, and with both set clicksw goes first, so skipsw still stops the
// click after it.
void FavoritesTreeNodeClick(frmBrowse& f, int)
{
    if (f.clicksw == QLatin1String("zxx")) {
        f.clicksw.clear();
        return;
    }
    if (favoritesVars(f).skipsw == QLatin1String("x")) {
        favoritesVars(f).skipsw.clear();
        return;
    }
    // shft and favneww are cleared after the call and not before, so that they still hold the
    // modifier while the node is being opened.
    OpenFavoriteNode(f);
    f.shft.clear();
    // An Alt-click's request belongs to that one click.
    if (f.favneww == QLatin1String("x"))
        f.favneww.clear();
}

void FavoritesTreeKeyDown(frmBrowse& f, int KeyCode)
{
    // 37 to 40 are the arrow keys. Moving the selection with them can raise a node click, and the
    // mark makes that click pass, so that walking through the list does not open every row.
    if (KeyCode >= 37 && KeyCode <= 40)
        favoritesVars(f).skipsw = QStringLiteral("x");
}

void FavoritesTreeKeyPress(frmBrowse& f, int KeyAscii)
{
    // 13 is Enter, which opens the selected node directly without the skip marks of a node click.
    if (KeyAscii == 13)
        OpenFavoriteNode(f);
}

// Opens or closes a folder on a single click. It relies on the selection made by
// FavoritesTreeMouseDown and does not test the pointer's position again.
void FavoritesTreeMouseUp(frmBrowse& f, int Index)
{
    forms::TreeView& tree = f.TreeView1(Index);
    forms::Node* n = nullptr;
    vb::resumeNext([&] { n = tree.SelectedItem(); });
    if (!n)
        return;
    bool toggle = false;
    if (Index == 1) {
        const QString key = n->Key();
        // The nodes of the page tree are told apart by their keys: one with a dash or "History" in
        // it toggles, and on page 3 any node does. The favorites list goes by node type instead.
        toggle = key.contains(QLatin1Char('-')) || key.contains(QLatin1String("History")) ||
                 FavoritesPage(f) == 3;
    } else {
        const favorites::NodeType t = favorites::TypeOf(*n);
        toggle = t == favorites::NodeType::Folder || t == favorites::NodeType::Root;
    }
    if (toggle)
        vb::resumeNext([&] { n->setExpanded(!n->Expanded()); });
}

namespace {

// The hovered row's address (or program file) in the location bar.
void showHoverText(frmBrowse& f, int Index, double X, double Y)
{
    forms::TreeView& tree = f.TreeView1(Index);
    forms::Node* n = nullptr;
    vb::resumeNext([&] {
        n = tree.HitTest(X, Y);
        // The pointer may be beside the row's text, where the first test finds nothing. Two fixed
        // positions at the same height are tried before the row counts as empty.
        if (!n)
            n = tree.HitTest(800, Y);
        if (!n)
            n = tree.HitTest(1500, Y);
    });
    if (!n)
        return;
    const int page = FavoritesPage(f);
    QString text = n->Key();
    // On pages 3 to 6 of the page tree the text to show follows the first "^" of the key.
    if (Index == 1 && page >= 3 && page <= 6) {
        const int caret = text.indexOf(QLatin1Char('^'));
        if (caret >= 0)
            text = text.mid(caret + 1);
    } else {
        // Elsewhere the address comes first and the rest is cut off.
        // "edit.exe^^C:\Work^^nor^^Fold>Tools" loses its folder part, then everything from the
        // first "^^", and "edit.exe" is shown.
        text = text.section(QStringLiteral("^Fold>"), 0, 0);
        if (text.contains(QStringLiteral("^^")))
            text = text.section(QStringLiteral("^^"), 0, 0);
    }
    vb::resumeNext([&] {
        f.Label2->setCaption(text);
        f.Label2->setToolTipText(text);
    });
}

} // namespace

// Runs at every pointer move over a tree, so each step tests whether it has something to do. The
// steps are guarded separately, and a failure in one does not stop the others.
void FavoritesTreeMouseMove(frmBrowse& f, int Index, double X, double Y)
{
    forms::TreeView& tree = f.TreeView1(Index);
    // Back over the list the user's alternate pointer returns, unless the window is busy.
    vb::resumeNext([&] {
        if (f.mnufarw->Checked() && f.MousePointer() != forms::vbHourglass) {
            forms::Screen().setMousePointer(forms::vbCustom);
            f.Label6->setMousePointer(forms::vbCustom);
        }
    });
    // The sliding right-hand toolbar goes once the pointer is over the list.
    vb::resumeNext([&] {
        // The toolbars are left standing when element 2 of mnutbars is checked.
        if ((f.Toolbar3->Visible() || f.Toolbar4->Visible()) &&
            !checkedLoadingForm(f.mnutbars, 2)) {
            f.Toolbar3->setVisible(false);
            f.Toolbar4->setVisible(false);
        }
    });
    showHoverText(f, Index, X, Y);
    if (f.colorh == QLatin1String("x"))
        vb::resumeNext([&] { ClearButtonHighlights(f); });
    // The list takes the keys while the pointer is over it, without selecting anything.
    vb::resumeNext([&] {
        // Only the active window may move the focus; otherwise passing over the list would disturb
        // the window the user is working in.
        if (!f.IsActiveWindow())
            return;
        const bool hadSelection = tree.SelectedItem() != nullptr;
        vb::resumeNext([&] { tree.SetFocus(); });
        // Taking the focus can make the tree select a node by itself. If nothing was selected
        // before, that selection is undone, so that hovering never changes what a command would
        // act on.
        if (!hadSelection) {
            if (forms::Node* s = tree.SelectedItem())
                s->setSelected(false);
            tree.setSelectedItem(nullptr);
        }
    });
}

} // namespace tavrin

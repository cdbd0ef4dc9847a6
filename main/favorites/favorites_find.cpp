/*
 * Searches the favorites tree for a keyword, and opens or closes all its folders. A search clears
 * the red of earlier matches, closes the folders through ExpandCollapseFolders, then walks the
 * nodes, turning matches red and opening the folders that lead to them. The two share the
 * open/closed state in favoritesVars(f).exp, which the search sets beforehand so that the toggle
 * is sure to close. Most control access runs inside vb::resumeNext, so one failing control or node
 * does not stop the rest.
 */
#include "main/favorites/favorites_find.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/favorites_window_vars.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/colors.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

win::ColorValue normalColour(frmBrowse& f)
{
    // Stays false when the menu item cannot be read, which gives the fixed default colour.
    bool own = false;
    vb::resumeNext([&] { own = f.mnuflf(0).Checked(); });
    return own ? f.TreeForeColor : win::ColorValue(0x80000008);
}

// A favorite added in this window: bold, red and no folder. It keeps its colour.
bool addedHere(const forms::Node& n)
{
    return n.Bold() && n.ForeColor() == forms::vbRed &&
           favorites::TypeOf(n) != favorites::NodeType::Folder && !favorites::IsFolderLike(n);
}

void resetColours(frmBrowse& f, forms::TreeView& tree)
{
    const win::ColorValue normal = normalColour(f);
    // Nodes count from 1. Node 1 is included here, while ExpandCollapseFolders recolours from node
    // 2 on.
    for (int i = 1; i <= tree.Nodes().Count(); ++i)
        vb::resumeNext([&] {
            forms::Node& n = tree.Nodes(i);
            if (!addedHere(n))
                n.setForeColor(normal);
        });
}

QPoint promptPlace(frmBrowse& f)
{
    // A coordinate that cannot be worked out stays at -1. If reading x fails, y is not tried
    // either.
    double x = -1, y = -1;
    vb::resumeNext([&] {
        x = f.Left() + f.Toolbar6->Left() + f.Toolbar6->Buttons(2).Left() +
            f.Toolbar6->Buttons(2).Width() + 300;
        y = f.Top() + f.Toolbar6->Top() + 700;
    });
    return QPoint(int(x), int(y));
}

void setAreaControlsVisible(frmBrowse& f, bool on)
{
    for (forms::Toolbar* bar : {&*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
        vb::resumeNext([&] { bar->setVisible(on); });
    vb::resumeNext([&] { f.Picture6(8).setVisible(on); });
    vb::resumeNext([&] { f.Picture6(9).setVisible(on); });
    vb::resumeNext([&] { f.Frame1(1).setVisible(on); });
}

} // namespace

void FindFavorites(frmBrowse& f)
{
    // FavoritesPage also answers 1 when the tab strip has no selection or cannot be read, so the
    // search still runs then.
    if (FavoritesPage(f) != 1)
        return;
    const QPoint at = promptPlace(f);
    QString keyword = dialogs::InputBox(
        QStringLiteral("This will make each Favorite that contains keyword turn Red. Enter a "
                       "Keyword to Find Favorite."),
        QStringLiteral("Tavrin"), QString(), at.x(), at.y());
    // An empty answer ends the search before anything is hidden or recoloured.
    if (keyword.isEmpty())
        return;
    forms::TreeView& tree = f.TreeView1(0);
    vb::resumeNext([&] { tree.setVisible(false); });
    setAreaControlsVisible(f, false);
    // Must come before ExpandCollapseFolders, which works on TreeView1(1) and f.exp1 whenever that
    // tree is visible.
    vb::resumeNext([&] { f.TreeView1(1).setVisible(false); });
    resetColours(f, tree);
    // The call below flips this state: "e" becomes empty, and empty means close. Without setting
    // it first, a search after a collapse would open every folder instead.
    favoritesVars(f).exp = QStringLiteral("e");
    ExpandCollapseFolders(f, false);

    keyword = keyword.toUpper();
    // The loop runs from the highest index down, so this ends up as the match with the highest
    // index.
    forms::Node* first = nullptr;
    // Opens every folder of one of these names; gives the names of the folders above them.
    auto expandNamed = [&](const QStringList& names) {
        QStringList above;
        for (int j = 1; j <= tree.Nodes().Count(); ++j) {
            forms::Node& named = tree.Nodes(j);
            if (!names.contains(named.Text()))
                continue;
            named.setExpanded(true);
            if (forms::Node* parent = named.Parent(); parent && !above.contains(parent->Text()))
                above << parent->Text();
        }
        return above;
    };
    // Stops at 2: node 1 is the root and is never matched.
    for (int i = tree.Nodes().Count(); i >= 2; --i) {
        vb::resumeNext([&] {
            forms::Node& n = tree.Nodes(i);
            if (!n.Text().toUpper().contains(keyword))
                return;
            n.setExpanded(true);
            n.setForeColor(forms::vbRed);
            if (!first)
                first = &n;
            // Folders open by name, up to four levels above the match: every folder named as
            // the match's, then every folder named as one above those, and so on.
            QStringList names;
            if (forms::Node* parent = n.Parent())
                names << parent->Text();
            // For a match in Java, under Work, under the root: the first pass opens every node
            // named Java and returns Work, the second opens Work and returns the root's text, the
            // third opens the root and returns nothing, which ends the loop.
            for (int level = 0; !names.isEmpty() && level < 4; ++level)
                names = expandNamed(names);
        });
    }
    vb::resumeNext([&] {
        forms::Node& root = tree.Nodes(1);
        root.setExpanded(false);
        root.setExpanded(true);
    });
    if (first)
        vb::resumeNext([&] {
            tree.setSelectedItem(first);
            first->EnsureVisible();
        });
    // Both sets of controls were hidden above; xpsw decides which one comes back, the three
    // toolbars or the pictures and frame.
    if (f.favsw == QLatin1String("x")) {
        vb::resumeNext([&] { tree.setVisible(true); });
        if (f.xpsw != QLatin1String("x")) {
            for (forms::Toolbar* bar : {&*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
                vb::resumeNext([&] { bar->setVisible(true); });
        } else {
            vb::resumeNext([&] { f.Picture6(8).setVisible(true); });
            vb::resumeNext([&] { f.Picture6(9).setVisible(true); });
            vb::resumeNext([&] { f.Frame1(1).setVisible(true); });
        }
        vb::resumeNext([&] { tree.SetFocus(); });
        // Drops the highlight only after EnsureVisible has brought the match into view.
        tree.setSelectedItem(nullptr);
    }
}

// Toggles between all open and all closed. TreeView1(0) and TreeView1(1) keep separate states, so
// switching between them does not mix up the next toggle.
void ExpandCollapseFolders(frmBrowse& f, bool sound)
{
    if (sound)
        vb::resumeNext([&] { f.PlayClickSound(); });
    SetBusyPointer(f);
    // Holds back repainting while the nodes change; the call with 0 below releases it and has to
    // be reached.
    win::LockWindowUpdate(f.hWnd());
    bool pageTree = false;
    vb::resumeNext([&] { pageTree = f.TreeView1(1).Visible(); });
    forms::TreeView& tree = f.TreeView1(pageTree ? 1 : 0);
    QString& state = pageTree ? f.exp1 : favoritesVars(f).exp;
    // The new state is stored first and then carried out: "e" opens, empty closes. It flips even
    // when the tree has no nodes.
    state = state.isEmpty() ? QStringLiteral("e") : QString();
    const win::ColorValue normal = normalColour(f);
    if (tree.Nodes().Count() > 0) {
        for (int i = tree.Nodes().Count(); i >= 2; --i)
            vb::resumeNext([&] {
                forms::Node& n = tree.Nodes(i);
                if (!state.isEmpty()) {
                    n.setExpanded(true);
                } else {
                    n.setExpanded(false);
                    // Closing also wipes the red left by a search; opening leaves colours alone.
                    if (!addedHere(n))
                        n.setForeColor(normal);
                }
            });
        // The root ends open in both directions, so the first level stays in view.
        vb::resumeNext([&] {
            tree.Nodes(1).setExpanded(false);
            tree.Nodes(1).setExpanded(true);
        });
        tree.setSelectedItem(nullptr);
    }
    win::LockWindowUpdate(0);
    RestoreMousePointer(f);
}

void ToggleLargeFavoriteIcons(frmBrowse& f)
{
    // Flipped before the reload, so a load that reads this check sees the new setting.
    f.mnulfav->setChecked(!f.mnulfav->Checked());
    LoadFavoritesTree(f);
}

} // namespace tavrin

/*
 * Adds, renames, removes, copies and moves favorites and folders, and keeps two places in step:
 * the nodes of the favorites tree and the lines of the profile's favorites file. An edit takes the
 * selected node, asks the person, then changes the file line by line and either adjusts the tree
 * or has it read again. The menu commands talk to the shared routines through switches of the
 * window: shft "x" marks an add that goes on to a folder, rensw "x" a rename, and the check of
 * mnumcopy a move. Each command has to reset its switch. With iefavsw "x" the list shows another
 * browser's favorites, and the profile's file is left alone.
 */
#include "main/favorites/favorite_edits.h"

#include <QFileInfo>
#include <QUrl>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/image_viewer.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/favorites/tab_groups.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/profile_switch.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/colors.h"
#include "platform/media/sound.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using favorites::NodeType;

namespace {

const QString kTitle = QStringLiteral("Tavrin");

// A profile opened just for its favorites is enough; both names must be empty for the offer to
// create one.
bool noProfile(TavrinSession& s)
{
    return s.core.CurrentUser.isEmpty() && s.profiles.FavoritesUser.isEmpty();
}

// Null when nothing is selected or the selection cannot be read; callers must test for it.
forms::Node* selected(forms::TreeView& tree)
{
    forms::Node* n = nullptr;
    vb::resumeNext([&] { n = tree.SelectedItem(); });
    return n;
}

// Widens the tree while nodes are added so that the new node scrolls fully into view.
template <class F> void withWideTree(frmBrowse& f, bool halfHeight, F step)
{
    // The size is taken before anything changes and put back in a block of its own after the step.
    // The last call has to be reached, because it lets the window paint again.
    forms::TreeView& tree = f.TreeView1(0);
    const double w = tree.Width(), h = tree.Height();
    win::LockWindowUpdate(f.hWnd());
    vb::resumeNext([&] {
        tree.setWidth(f.Width());
        if (halfHeight)
            tree.setHeight(h / 2);
    });
    vb::resumeNext(step);
    vb::resumeNext([&] {
        tree.setWidth(w);
        tree.setHeight(h);
    });
    win::LockWindowUpdate(0);
}

// A generated picture page of the data folder (Z_JPGQvVIEW_*.htm) whose "Z_" marks it for
// deletion at exit. Only such a file, named by the page's own address, is ever renamed.
QString generatedPictureFile(const QString& dataFolder, const QString& address)
{
    QString path = address;
    const QUrl url(address);
    // A drive letter parses as a scheme of one character, so "C:/x.htm" is still taken as a path,
    // while a web address is refused.
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return QString();
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.startsWith(QLatin1String("Z_JPGQvVIEW_")) || !name.endsWith(QLatin1String(".htm")))
        return QString();
    // Canonical paths are compared, so that links or ".." in either spelling do not make the same
    // folder look different.
    if (QFileInfo(info.absolutePath()).canonicalFilePath() !=
        QFileInfo(dataFolder).canonicalFilePath())
        return QString();
    // Only the bare name is returned; the caller joins it to the data folder again.
    return vb::FileExists(info.absoluteFilePath()) ? name : QString();
}

} // namespace

// Takes title and address from the page shown, settles the name, and then puts the entry in the
// tree and at the end of the file. The new node stays selected, which AddFavoriteToFolder needs
// for its second half. Each early return leaves the profile's file untouched.
void AddFavorite(frmBrowse& f)
{
    TavrinSession& s = f.session;
    vb::resumeNext([&] { f.PlayClickSound(); });
    if (noProfile(s) && f.iefavsw.isEmpty()) {
        OfferProfileCreation(f, QStringLiteral("add Favorite"), true);
        return;
    }
    forms::TreeView& tree = f.TreeView1(0);
    tree.setSelectedItem(nullptr);
    QString title, address;
    // 4 is the browser control's state for a completed page. It is also the value without a
    // browser, so the wait message is not shown then.
    int ready = 4;
    vb::resumeNext([&] {
        // With srchsw "1" the first browser is meant, whatever tab websw names.
        const int n = f.srchsw == QLatin1String("1") ? 0 : f.websw;
        browser::WebBrowser* b = n == 0 ? &*f.WebBrowser2 : f.TabBrowser(n);
        title = n == 0 ? f.GetBrowserTitle(0) : f.PageTitle(n);
        address = b ? b->LocationURL() : QString();
        ready = b ? b->ReadyState() : 4;
    });
    // Until a page has delivered its title, its address may stand in for it. Both tests are
    // needed: a finished page may really be titled with its address, and a slow page that already
    // has its title can be added.
    if (title == address && ready != 4) {
        dialogs::MsgBox(QStringLiteral("Favorite NOT added, please wait till Web Page fully loaded "
                                       "and try again"),
                        dialogs::vbOKOnly, kTitle);
        return;
    }
    // The title is the page's text; only a name the person typed is theirs (see
    // CleanOutsideName).
    QString name = title;
    bool typed = false;
    const QString picture = generatedPictureFile(s.core.DataFolder, address);
    if (!picture.isEmpty()) {
        // The picture page is kept: without its "Z_" it is no longer deleted at exit. A page
        // kept before for another picture of that name is left to its own favorite.
        const QString kept = KeepImageViewPage(s.core.DataFolder + QLatin1Char('/') + picture);
        // When the page could not be kept, title and address stay as read and the favorite is
        // still added.
        if (!kept.isEmpty()) {
            name = QFileInfo(kept).fileName();
            address = QUrl::fromLocalFile(kept).toString();
        }
    } else if (f.iefavsw != QLatin1String("x")) {
        double x = -1, y = -1;
        vb::resumeNext([&] {
            x = f.Left() + f.Toolbar6->Buttons(2).Left() + f.Toolbar6->Buttons(2).Width() + 300;
            y = f.Top() + f.Toolbar6->Top() + 700;
        });
        const QString answer = dialogs::InputBox(
            QStringLiteral("This is the NAME for this favorite being entered into Favorites List. "
                           "You may change it if needed."),
            kTitle, title, int(x), int(y));
        // Cancel, an empty answer and an unchanged one all keep the page's title, which then still
        // counts as outside text and is cleaned as such below.
        if (!answer.isEmpty() && answer != title) {
            name = answer;
            typed = true;
        }
    }
    name = (typed ? favorites::CleanEntryName(name) : favorites::CleanOutsideName(name)).trimmed();
    address = favorites::CleanEntryAddress(address).trimmed();
    // Has to come before the search for duplicates and the writing below, which concern the
    // profile's own list. The tree is read again even after a refusal.
    if (f.iefavsw == QLatin1String("x")) {
        // The other browser's favorites get the page as one of its own shortcut files.
        if (!favorites::AddSystemFavorite(name.isEmpty() ? address : name, address))
            dialogs::MsgBox(QStringLiteral("Favorite NOT added: the favorites shown cannot take "
                                           "a new shortcut (choose their folder with Open IE "
                                           "Favorites)."),
                            dialogs::vbOKOnly, kTitle);
        LoadFavoritesTree(f);
        return;
    }
    if (name.isEmpty())
        name = address;
    // A top-level favorite has its bare address as key, so this finds the same address outside the
    // folders only; a copy in a folder carries a "^Fold>" part in its key and does not block the
    // add.
    if (tree.Nodes().Exists(address)) {
        if (f.shft == QLatin1String("x")) {
            dialogs::MsgBox(QStringLiteral("Favorite already exists (but not in a folder), right "
                                           "click on the favorite and then select the MOVE "
                                           "FAVORITE or COPY FAVORITE menu selection"),
                            dialogs::vbOKOnly, kTitle);
            // Tells AddFavoriteToFolder, which set the switch, that there is nothing to move.
            f.shft.clear();
        }
        return;
    }
    const QString image = favorites::SiteIconKey(f, address);
    forms::Node* node = nullptr;
    withWideTree(f, true, [&] {
        node = favorites::AddNode(f, tree, QString(), address, name, image, NodeType::Favorite);
        if (node) {
            node->setBold(true);
            node->setForeColor(forms::vbRed);
            tree.setSelectedItem(node);
            node->EnsureVisible();
        }
    });
    if (node)
        node->setBackColor(f.TreeBackColor);
    // A line of the file is the name, a caret and the address, as in "News^address".
    favorites::AppendFavoriteLine(favorites::FavoritesFilePath(s),
                                  name + QLatin1Char('^') + address);
}

void AddFavoriteToFolder(frmBrowse& f)
{
    f.shft = QStringLiteral("x");
    // AddFavorite returns no result, so the number of nodes shows whether it added one: with 40
    // before and 40 after, it was refused and no folder is asked for.
    const int before = f.TreeView1(0).Nodes().Count();
    AddFavorite(f);
    if (f.shft == QLatin1String("x") && f.TreeView1(0).Nodes().Count() > before)
        MoveFavoriteToFolder(f);
    // Left set, the switch would make a later plain copy behave like the end of an add.
    f.shft.clear();
}

// rensw is what makes the shared routine rename. It must be cleared afterwards, whatever the
// routine left in it, or the next RemoveFavorite would ask for a new name instead of removing.
void RenameFavorite(frmBrowse& f)
{
    favoritesVars(f).rensw = QStringLiteral("x");
    f.byp = QStringLiteral("xx");
    RenameOrRemoveFavorite(f);
    favoritesVars(f).rensw.clear();
    f.byp = QStringLiteral("xx");
}

void RemoveFavorite(frmBrowse& f)
{
    f.byp = QStringLiteral("xx");
    RenameOrRemoveFavorite(f);
    f.byp = QStringLiteral("xx");
}

// One routine for both commands, told apart by rensw. Folders are handled first and can only be
// renamed here; RemoveFolderOrGroup removes them. After that come the entries, where a
// BrowserInBrowser entry is a file of its own in the data folder and the others are lines of the
// favorites file.
void RenameOrRemoveFavorite(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (s.core.CurrentUser.isEmpty())
        return;
    // Pages 5 and 8 show their entries in the second tree; on the other pages the first one is
    // used.
    const int page = FavoritesPage(f);
    const bool pageTree = page == 5 || page == 8;
    if (!pageTree && f.iefavsw == QLatin1String("x")) {
        LoadFavoritesTree(f);
        return;
    }
    forms::TreeView& tree = f.TreeView1(pageTree ? 1 : 0);
    forms::Node* node = selected(tree);
    if (!node)
        return;
    // Read now, because the folder branch overwrites rensw with "f".
    const bool rename = favoritesVars(f).rensw == QLatin1String("x");
    const QString path = favorites::FavoritesFilePath(s);
    const QString d = s.core.DataFolder + QLatin1Char('/');

    if (favorites::IsFolderLike(*node)) {
        if (!rename || favorites::TypeOf(*node) != NodeType::Folder)
            return;
        favoritesVars(f).rensw = QStringLiteral("f");
        const QString text = node->Text();
        if (text == QLatin1String("Browser In Browser") || text == QLatin1String("BIB"))
            return;
        // The backslash separates the levels of a folder path, so one in the answer would create a
        // level; it becomes a blank.
        QString answer = dialogs::InputBox(
            QStringLiteral("Enter new name for selected Folder and click ok"), kTitle, text);
        answer = favorites::CleanEntryName(answer)
                     .replace(QLatin1Char('\\'), QLatin1Char(' '))
                     .trimmed();
        if (answer.isEmpty() || answer == text)
            return;
        // The key is "Folder>" and the path; 7 is the length of that prefix. Only the last level
        // changes: for "News\Tech" and the answer "IT" the slash is at 4, the first 5 characters
        // stay, and the new path is "News\IT".
        const QString oldPath = node->Key().mid(7);
        const int slash = oldPath.lastIndexOf(QLatin1Char('\\'));
        const QString newPath = (slash < 0 ? QString() : oldPath.left(slash + 1)) + answer;
        favorites::FavoritesRewrite(path, [&](const QString& line, QStringList& out) {
            out << favorites::RenameFolderInLine(line, oldPath, newPath);
        });
        // Every node below the folder changes its key: the list is read again.
        LoadFavoritesTree(f);
        return;
    }

    const QString text = trimRight(node->Text());
    if (text.isEmpty())
        return;
    // Text and key are copied here because the node is gone by the time the file is rewritten, and
    // the lines are matched by both.
    const QString key = node->Key();
    const bool bib = favorites::TypeOf(*node) == NodeType::BrowserInBrowser;
    if (!rename) {
        if (text == QLatin1String("Browser In Browser"))
            return;
        if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Remove selected Favorite '") +
                                text + QStringLiteral("' ???"),
                            dialogs::vbYesNo, kTitle) != dialogs::vbYes)
            return;
        vb::resumeNext([&] { tree.Nodes().Remove(*node); });
        tree.setSelectedItem(nullptr);
        if (bib) {
            // The part of the key from position 19 up to the first caret is the file's name in the
            // data folder. Removing the entry deletes this file, and no line of the favorites file
            // is touched.
            vb::Kill(d + key.mid(19).section(QLatin1Char('^'), 0, 0));
            if (page == 5)
                LoadFavoritesTree(f);
            return;
        }
        favorites::FavoritesRewrite(path, [&](const QString& line, QStringList& out) {
            if (!favorites::LineMatchesNode(line, text, key))
                out << favorites::NormalisedLine(line);
        });
        return;
    }
    if (text == QLatin1String("Browser In Browser") || text == QLatin1String("BIB"))
        return;
    QString answer = dialogs::InputBox(
        QStringLiteral("Enter new name for selected Favorite and click ok"), kTitle, text);
    answer = favorites::CleanEntryName(answer).trimmed();
    if (answer.isEmpty() || answer == text)
        return;
    // Only the text changes. The key is built from the address, not from the name, so the node can
    // stay where it is.
    node->setText(answer);
    if (bib) {
        const QString oldFile = key.mid(19).section(QLatin1Char('^'), 0, 0);
        // The answer "News" gives the file "BIBNews.txt". An answer with a slash is not used as a
        // file name, and the file then keeps its old one; the list is read again in both cases.
        if (!answer.contains(QLatin1Char('/')))
            vb::Name(d + oldFile, d + QStringLiteral("BIB") + answer + QStringLiteral(".txt"));
        LoadFavoritesTree(f);
        return;
    }
    favorites::FavoritesRewrite(path, [&](const QString& line, QStringList& out) {
        if (favorites::LineMatchesNode(line, text, key)) {
            // All that follows the first caret is kept, so the entry keeps its address and
            // whatever else the line holds: "Old^address" becomes "New^address".
            const int caret = line.indexOf(QLatin1Char('^'));
            out << answer + QLatin1Char('^') + trimRight(line.mid(caret + 1));
        } else {
            out << favorites::NormalisedLine(line);
        }
    });
}

// Copies the selected favorite or program to a folder chosen in a dialog, or moves it when
// mnumcopy is checked. The file is rewritten first, and the entries made there then give the keys
// of the new nodes, so that tree and file agree.
void CopyFavoriteToFolder(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (f.iefavsw == QLatin1String("x")) {
        // At the end of an add the tree has just been read by AddFavorite, so it is not loaded a
        // second time.
        if (f.shft != QLatin1String("x"))
            LoadFavoritesTree(f);
        return;
    }
    forms::TreeView& tree = f.TreeView1(0);
    forms::Node* node = selected(tree);
    if (!node || node->Text().isEmpty() || s.core.StartupDone != QLatin1String("x"))
        return;
    const QString text = trimRight(node->Text());
    const QString key = node->Key();
    const NodeType type = favorites::TypeOf(*node);
    if (type != NodeType::Favorite && type != NodeType::Program)
        return; // a folder or a generated entry matches no line

    // The field works both ways: "t" goes in as the kind of selection, and the chosen folder comes
    // back in it. If it is still "t" or empty after the dialog, nothing was chosen.
    s.core.SelectionDialogMode = QStringLiteral("t");
    frmbrowse2& dialog = s.selectionDialog();
    vb::resumeNext([&] {
        forms::Load(dialog);
        dialog.Label1->setCaption(QStringLiteral("     Folder Selection"));
        dialog.Label2->setCaption(QStringLiteral("Folders"));
        dialog.Label3->setCaption(QStringLiteral("Select a Folder To Contain the Favorite"));
        dialog.Label3->setToolTipText(QString());
        dialog.Label3->setVisible(true);
        // The note takes the free row under the list (the check box's, hidden here).
        dialog.Label3->Move(dialog.List1->Left(), dialog.Check1->Top(),
                            dialog.ScaleWidth() - 2 * dialog.List1->Left(),
                            dialog.Check1->Height());
        dialog.Command1->setToolTipText(QStringLiteral("Click to select folder"));
        dialog.Frame1->setBackColor(f.BackColor());
        for (forms::Label* l : {&*dialog.Label1, &*dialog.Label2, &*dialog.Label3}) {
            l->setBackColor(f.Label2->BackColor());
            l->setForeColor(f.Label2->ForeColor());
        }
        // Folder paths are long: the dialog and its list grow, the buttons move along.
        dialog.setWidth(dialog.Width() + 3300);
        dialog.List1->setWidth(dialog.List1->Width() + 3300);
        for (forms::CommandButton* b : {&*dialog.Command1, &*dialog.Command2})
            b->setLeft(b->Left() + 3300);
        dialog.Label1->setLeft(dialog.Label1->Left() + 1300);
        // Beside the favorites list, or from the window's middle when the list reaches past it.
        const double right = tree.Left() + tree.Width();
        // 0 is the manual start position, without which the Left set next would not hold.
        dialog.setStartUpPosition(0);
        // With a window 12000 wide, a list ending at 3000 puts the dialog 3200 from the window's
        // left edge; a list ending at 7000 puts it at 6000, over the list.
        dialog.setLeft(right > f.Width() / 2 ? f.Left() + f.Width() / 2 : f.Left() + right + 200);
    });
    vb::resumeNext([&] { dialog.Show(forms::vbModal); });
    // Taken out and cleared at once, so that an old choice cannot be mistaken for the answer to a
    // later dialog.
    QString target = s.core.SelectionDialogMode;
    s.core.SelectionDialogMode.clear();
    if (target.isEmpty() || target == QLatin1String("t"))
        return;
    const bool move = f.mnumcopy->Checked();
    QList<favorites::MovedEntry> added;
    // Every matching line gets a changed twin right after it, or in its place for a move.
    // Duplicates in the file therefore give several entries in added, and each becomes a node
    // below.
    favorites::FavoritesRewrite(
        favorites::FavoritesFilePath(s), [&](const QString& line, QStringList& out) {
            if (!favorites::LineMatchesNode(line, text, key)) {
                out << line;
                return;
            }
            if (!move)
                out << line;
            const favorites::MovedEntry m = favorites::MovedFavoriteLine(line, target);
            out << m.line;
            added << m;
        });
    // The file had no such line, so the tree must not change either; a move would otherwise lose
    // the node.
    if (added.isEmpty())
        return;
    // A program's icon is filed under its text, a favorite's under its address, which is the key
    // without its folder part: "address^Fold>News" gives "address".
    QString image = type == NodeType::Program
                        ? text
                        : favorites::SiteIconKey(f, key.section(QStringLiteral("^Fold>"), 0, 0));
    if (move) {
        vb::resumeNext([&] { tree.Nodes().Remove(*node); });
        // The pointer is dead after the removal; text, key and type were copied above for the
        // steps that follow.
        node = nullptr;
        // The row that takes the moved one's place is not the person's choice: Enter must not
        // open or start it.
        tree.setSelectedItem(nullptr);
    }
    const bool fromAdd = f.shft == QLatin1String("x");
    forms::Node* last = nullptr;
    for (const favorites::MovedEntry& m : added) {
        withWideTree(f, true, [&] {
            // "<None>" is the choice for the top level, which in the tree means no parent.
            const QString parent =
                target == QLatin1String("<None>") ? QString() : QStringLiteral("Folder>") + target;
            forms::Node* n = favorites::AddNode(f, tree, parent, m.key, text, image, type);
            if (n && fromAdd) {
                n->setBold(true);
                tree.setSelectedItem(n);
                n->EnsureVisible();
            }
            if (n)
                last = n;
        });
    }
    // When several nodes were added, only the last one is coloured here: red at the end of an add,
    // like a new favorite, otherwise in the tree's own colour.
    if (last) {
        last->setBackColor(f.TreeBackColor);
        last->setForeColor(fromAdd ? forms::vbRed : f.TreeForeColor);
    }
}

// The check mark is the only difference from a copy. It must be off again afterwards, or the next
// copy would take the favorite out of its old place.
void MoveFavoriteToFolder(frmBrowse& f)
{
    f.mnumcopy->setChecked(true);
    CopyFavoriteToFolder(f);
    f.mnumcopy->setChecked(false);
}

// On the groups page this saves the tabs as a group. Elsewhere it makes a folder inside the
// selected folder, or beside the selected favorite when that lies in a folder, and otherwise at
// the top.
void CreateFolderOrGroup(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (FavoritesPage(f) == 3) {
        SaveTabsAsGroup(f);
        return;
    }
    if (f.iefavsw == QLatin1String("x")) {
        LoadFavoritesTree(f);
        return;
    }
    if (noProfile(s)) {
        OfferProfileCreation(f, QStringLiteral("create Folder"), true);
        return;
    }
    QString name = dialogs::InputBox(QStringLiteral("Enter name for Folder and click ok"), kTitle);
    name = favorites::CleanEntryName(name).replace(QLatin1Char('\\'), QLatin1Char(' ')).trimmed();
    if (name.isEmpty())
        return;
    forms::TreeView& tree = f.TreeView1(0);
    QString parent;
    if (forms::Node* n = selected(tree)) {
        const NodeType type = favorites::TypeOf(*n);
        if (type == NodeType::Folder) {
            // Cuts "Folder>" off the key and leaves the path.
            parent = n->Key().mid(7);
        } else if ((type == NodeType::Favorite || type == NodeType::Program) && n->Parent() &&
                   favorites::TypeOf(*n->Parent()) == NodeType::Folder) {
            parent = n->Parent()->Key().mid(7);
        }
    }
    // With the parent "News" and the name "Tech" the path is "News\Tech" and the key
    // "Folder>News\Tech". The check below uses the whole path, so the same name may occur in
    // different folders.
    const QString path = parent.isEmpty() ? name : parent + QLatin1Char('\\') + name;
    tree.setSelectedItem(nullptr);
    if (tree.Nodes().Exists(QStringLiteral("Folder>") + path))
        return;
    // The folder's line goes before the first line of the file. If the callback never sees a line,
    // because the file is empty, placed stays false and the line is appended instead.
    bool placed = false;
    favorites::FavoritesRewrite(favorites::FavoritesFilePath(s),
                                [&](const QString& line, QStringList& out) {
                                    if (!placed) {
                                        out << QStringLiteral("Folder>") + path;
                                        placed = true;
                                    }
                                    out << line;
                                });
    if (!placed)
        favorites::AppendFavoriteLine(favorites::FavoritesFilePath(s),
                                      QStringLiteral("Folder>") + path);
    // The new node is added with "0>" before its name, so it has to go in between this call and
    // StripFolderSortPrefix, while the other folders carry their prefix too.
    favorites::AddFolderSortPrefix(tree);
    // Stays true, and the folder bold, when the menu's check cannot be read.
    bool bold = true;
    vb::resumeNext([&] { bold = !f.mnusnd(4).Checked(); });
    if (forms::Node* n = favorites::AddNode(
            f, tree,
            parent.isEmpty() ? QStringLiteral("Folders") : QStringLiteral("Folder>") + parent,
            QStringLiteral("Folder>") + path, QStringLiteral("0>") + name, QStringLiteral("folder"),
            NodeType::Folder))
        n->setBold(bold);
    favorites::StripFolderSortPrefix(tree);
}

// On the groups page this deletes the selected group's file, elsewhere the selected folder with
// its lines in the favorites file. Both ask first, and any answer but Yes changes nothing.
void RemoveFolderOrGroup(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (FavoritesPage(f) == 3) {
        forms::Node* n = selected(f.TreeView1(1));
        if (!n)
            return;
        // The group's name is the key up to the first caret.
        const QString name = n->Key().section(QLatin1Char('^'), 0, 0);
        if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Remove selected Group '") +
                                name + QStringLiteral("' ???"),
                            dialogs::vbYesNo, kTitle) != dialogs::vbYes)
            return;
        // Read before ShowGroupsPage fills the page again, so that a tree hidden until now can be
        // hidden once more afterwards.
        bool hidden = false;
        vb::resumeNext([&] { hidden = !f.TreeView1(1).Visible(); });
        // The name becomes part of the path of a file to be deleted, so it is checked first. The
        // page is shown again even when nothing was deleted.
        if (favorites::TypeOf(*n) == NodeType::Group && favorites::IsUsableGroupName(name))
            vb::Kill(favorites::GroupFilePath(s.core.DataFolder, name));
        ShowGroupsPage(f, 3);
        if (hidden)
            vb::resumeNext([&] { f.TreeView1(1).setVisible(false); });
        return;
    }
    if (f.iefavsw == QLatin1String("x")) {
        LoadFavoritesTree(f);
        return;
    }
    forms::TreeView& tree = f.TreeView1(0);
    forms::Node* n = selected(tree);
    if (!n || favorites::TypeOf(*n) != NodeType::Folder)
        return;
    const QString path = n->Key().mid(7);
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Remove selected Folder '") +
                            n->Text() + QStringLiteral("' ???"),
                        dialogs::vbYesNo, kTitle) != dialogs::vbYes)
        return;
    // Uses the copied path, as the node is removed only afterwards. Removing a tree node takes its
    // children along, so the entries in the folder need no calls of their own.
    favorites::FavoritesRewrite(favorites::FavoritesFilePath(s),
                                [&](const QString& line, QStringList& out) {
                                    if (!favorites::LineInFolder(line, path))
                                        out << line;
                                });
    vb::resumeNext([&] { tree.Nodes().Remove(*n); });
    tree.setSelectedItem(nullptr);
}

void frmBrowse::AddFavorite()
{
    // The namespace is needed: inside the class the bare name means this member, which takes no
    // argument.
    tavrin::AddFavorite(*this);
}

} // namespace tavrin

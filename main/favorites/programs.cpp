/*
 * Adds programs to the favorites tree and edits those already there, through one modal dialog.
 * Both commands end in programDialog, which shows the form and then takes the outcome from the
 * session's favorites state, not from the form itself. An edit differs in that it fills the form
 * from the selected node and sets ProgramEditMode first, so that the old node is removed before
 * its successor is added. Once the dialog has closed, the tree changes only if ProgramAddedPending
 * is "x".
 */
#include "main/favorites/programs.h"

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/frm_browse6.h"
#include "main/profiles/profile_switch.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// The dialog as the edit left it, or empty; the form is made afresh for each opening.
struct ProgramFields {
    QString name, file, start, folder, state;
};

// With null fields the form stays as it loaded, which is the add case. The form is local and gone
// on return, so a caller can't read its boxes afterwards.
void showDialog(frmBrowse& f, const ProgramFields* fields)
{
    frmBrowse6 dialog(f.session);
    vb::resumeNext([&] {
        forms::Load(dialog);
        const win::ColorValue back = f.BackColor();
        const win::ColorValue text = f.Label2->ForeColor();
        dialog.setBackColor(back);
        dialog.setForeColor(text);
        for (forms::Label* l : {&*dialog.Label1, &*dialog.Label2, &*dialog.Label3, &*dialog.Label4})
            l->setBackColor(back);
        // Label4 gets the background above but keeps its own text colour.
        for (forms::Label* l : {&*dialog.Label1, &*dialog.Label2, &*dialog.Label3})
            l->setForeColor(text);
        dialog.Frame1->setBackColor(back);
        dialog.Frame1->setForeColor(text);
        for (forms::OptionButton* o : {&*dialog.Option1, &*dialog.Option2, &*dialog.Option3}) {
            o->setBackColor(back);
            o->setForeColor(text);
        }
        if (fields) {
            dialog.Text1->setText(fields->name);
            dialog.Text2->setText(fields->file);
            dialog.Text3->setText(fields->start);
            dialog.Text4->setText(fields->folder);
            // A state other than "min" or "max", an empty one included, selects Option1.
            if (fields->state == QLatin1String("min"))
                dialog.Option2->setValue(true);
            else if (fields->state == QLatin1String("max"))
                dialog.Option3->setValue(true);
            else
                dialog.Option1->setValue(true);
            dialog.Text1->setEnabled(false);
        }
    });
    // Shown in a step of its own, so an error while colouring or filling the form doesn't keep it
    // from opening.
    vb::resumeNext([&] { dialog.Show(forms::vbModal); });
}

// Does nothing until StartupDone is "x". With neither a current user nor a favorites user it
// offers to create a profile in place of the dialog.
void programDialog(frmBrowse& f, const ProgramFields* fields)
{
    TavrinSession& s = f.session;
    f.byp = QStringLiteral("xx");
    if (s.core.StartupDone != QLatin1String("x"))
        return;
    if (s.core.CurrentUser.isEmpty() && s.profiles.FavoritesUser.isEmpty()) {
        OfferProfileCreation(f, QStringLiteral("add Program"), true);
        return;
    }
    FavoritesState& st = s.favorites;
    showDialog(f, fields);
    if (st.ProgramAddedPending == QLatin1String("x")) {
        forms::TreeView& tree = f.TreeView1(0);
        // The old entry has to go first, since an edit can change the key and the lookup by new
        // key below would then miss it. The type check keeps a folder or a page that happens to be
        // selected.
        if (st.ProgramEditMode == QLatin1String("x") && fields)
            vb::resumeNext([&] {
                if (forms::Node* old = tree.SelectedItem();
                    old && favorites::TypeOf(*old) == favorites::NodeType::Program)
                    tree.Nodes().Remove(*old);
            });
        QString name = st.NewProgramName;
        while (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        // A program already standing under the new key is replaced, as a tree can't hold two nodes
        // with one key.
        vb::resumeNext([&] {
            if (tree.Nodes().Exists(st.NewProgramKey))
                tree.Nodes().Remove(st.NewProgramKey);
        });
        const QString picture = favorites::ProgramPictureKey(f, name, st.NewProgramFile);
        // The parent is found through the new key: folder "Tools" gives the parent key
        // "Folder>Tools", no folder gives an empty one.
        const QString folder = favorites::SplitProgramKey(st.NewProgramKey).folder;
        forms::Node* n = favorites::AddNode(
            f, tree, folder.isEmpty() ? QString() : QStringLiteral("Folder>") + folder,
            st.NewProgramKey, name, picture, favorites::NodeType::Program);
        if (n)
            tree.setSelectedItem(n);
        favorites::ApplyTreeBackColour(f);
        vb::resumeNext([&] { settvfore(f, f.TreeForeColor); });
    }
    bool pageShown = false;
    vb::resumeNext([&] { pageShown = f.TreeView1(1).Visible(); });
    // The second tree is brought up to date only while it is visible and on page 8.
    if (pageShown && FavoritesPage(f) == 8)
        ShowGroupsPage(f, 8);
    // Reached after a cancelled dialog too, so the next opening starts with both marks empty.
    st.ProgramAddedPending.clear();
    st.ProgramEditMode.clear();
}

} // namespace

void AddProgramToLaunch(frmBrowse& f)
{
    programDialog(f, nullptr);
}

// Works from whichever favorites tree is visible, and stops when nothing is selected, the text is
// blank or the key lacks the "^^" of a program entry.
void EditProgramToLaunch(frmBrowse& f)
{
    f.byp = QStringLiteral("xx");
    forms::Node* node = nullptr;
    vb::resumeNext([&] { node = VisibleFavoritesTree(f).SelectedItem(); });
    if (!node)
        return;
    QString text = node->Text();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.isEmpty() || !node->Key().contains(QStringLiteral("^^")))
        return;
    const favorites::ProgramKey k = favorites::SplitProgramKey(node->Key());
    // Copies of the node's texts, which stay valid when programDialog removes the node. The name
    // comes from the visible text, the rest from the key.
    const ProgramFields fields{text, k.file, k.startIn, k.folder, k.state};
    f.session.favorites.ProgramEditMode = QStringLiteral("x");
    // The edited entry is the one selected in the favorites list, when that is where it stands.
    vb::resumeNext([&] {
        // programDialog removes the selected node of the first tree, so an entry picked in the
        // second one must be selected there as well.
        if (VisibleFavoritesTree(f).Index() == 1 && f.TreeView1(0).Nodes().Exists(node->Key()))
            f.TreeView1(0).setSelectedItem(&f.TreeView1(0).Nodes(node->Key()));
    });
    programDialog(f, &fields);
}

} // namespace tavrin

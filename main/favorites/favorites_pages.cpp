/*
 * Fills the favorites area's second tree, TreeView1(1), with groups, programs or
 * browser-in-browser windows, and answers the buttons and toolbars around that area. A page build
 * runs between beginPageTree, which empties and disables the tree, and endPageTree, which sorts it
 * and shows it in place of TreeView1(0). The handlers share their state through short strings on
 * the window: favsw is "x" while the area is open and srchsw is "b" in split-screen mode. These
 * have to be set before ToggleFavoritesArea is called.
 */
#include "main/favorites/favorites_pages.h"

#include <QFontMetrics>
#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/favorites/area_page_strip.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_find.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/tab_groups.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/history_tree.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using favorites::AddNode;
using favorites::NodeType;

namespace {

// A checked mnusnd(4) asks for plain folders, so the result is inverted. If the menu item cannot
// be read, off keeps its false and the folders are bold.
bool boldFolders(frmBrowse& f)
{
    bool off = false;
    vb::resumeNext([&] { off = f.mnusnd(4).Checked(); });
    return !off;
}

// The split screen gives way to the favorites area, and the page tree starts empty.
forms::TreeView& beginPageTree(frmBrowse& f, forms::ImageList* images)
{
    if (!f.srchsw.isEmpty()) {
        f.srchsw.clear();
        // With favsw cleared first, the toggle starts from a closed area and opens it, instead of
        // closing the one that is open. srchsw is emptied again afterwards, whatever the toggle
        // left in it.
        if (f.favsw == QLatin1String("x"))
            f.favsw.clear();
        vb::resumeNext([&] { ToggleFavoritesArea(f); });
        f.srchsw.clear();
    }
    forms::TreeView& tree = f.TreeView1(1);
    // Stays disabled until endPageTree; a builder that returns early leaves it that way. Sorting
    // is off meanwhile and is switched on once the nodes are in.
    tree.setEnabled(false);
    tree.Nodes().Clear();
    tree.setSorted(false);
    tree.setStyle(forms::tvwTreelinesPlusMinusPictureText);
    tree.setImageList(images);
    return tree;
}

// The page tree shown in place of the favorites tree: sorted, its first node open, focused.
void endPageTree(frmBrowse& f)
{
    forms::TreeView& tree = f.TreeView1(1);
    tree.setVisible(true);
    tree.setEnabled(true);
    vb::resumeNext([&] { f.TreeView1(0).setVisible(false); });
    tree.setSorted(true);
    vb::resumeNext([&] {
        // Nodes are numbered from 1, and an empty tree has no first node to open.
        if (tree.Nodes().Count() > 0)
            tree.Nodes(1).setExpanded(true);
    });
    vb::resumeNext([&] { tree.SetFocus(); });
    tree.setSelectedItem(nullptr);
    favorites::ApplyTreeBackColour(f);
}

// Skips a null picture and a key the list already holds, so building the page again does not add
// the same picture twice.
void copyPicture(forms::ImageList& to, const QString& key, const QImage& img)
{
    if (img.isNull() || !to.imageFor(key).isNull())
        return;
    vb::resumeNext([&] { to.Add(key, img); });
}

} // namespace

void ShowGroupsPage(frmBrowse& f, int page)
{
    TavrinSession& s = f.session;
    const QString d = s.core.DataFolder;
    const bool programs = page == 8;
    forms::ImageList* images = programs ? &*f.ImageList3 : &*f.ImageList1;
    // The groups page draws from ImageList1, which has to hold "groups" before a node names it.
    // WindowPicture falls back to a drawn shape, so there is a picture even when no image list has
    // one.
    if (!programs) {
        copyPicture(*f.ImageList1, QStringLiteral("groups"),
                    favorites::WindowPicture(f, QStringLiteral("groups")));
        copyPicture(*f.ImageList1, QStringLiteral("folder"),
                    f.ImageList3->imageFor(QStringLiteral("folder")));
    }
    forms::TreeView& tree = beginPageTree(f, images);
    const bool bold = boldFolders(f);
    const QString picture = programs ? QStringLiteral("folder") : QStringLiteral("groups");
    const QString rootKey = programs ? QStringLiteral("Programs") : QStringLiteral("Groups");
    if (forms::Node* root = AddNode(f, tree, QString(), rootKey, rootKey, picture, NodeType::Root))
        root->setBold(bold);
    AddNode(f, tree, rootKey, QStringLiteral("Z\\"), QStringLiteral("z\\"), picture,
            NodeType::Placeholder);

    if (!programs) {
        for (const QString& file : vb::DirList(d + QStringLiteral("/*.group"))) {
            QString name = file;
            name.remove(QStringLiteral(".group"));
            if (name.isEmpty())
                break;
            if (forms::Node* g = AddNode(f, tree, rootKey, name, name, picture, NodeType::Group))
                g->setBold(bold);
            const auto lines = vb::readLines(d + QLatin1Char('/') + file, vb::TextKind::Favorites);
            if (!lines)
                continue;
            for (const QString& line : *lines) {
                const QStringList fields = line.split(QLatin1Char('^'));
                // In Daily.group the line "News^addr^x" gives the key "Daily!News^addr" and the
                // text "News (addr)". The group name in the key lets one page stand in several
                // groups, as a key can occur only once in the tree. value() yields an empty string
                // for a missing field, so a short line does not run out of range.
                AddNode(f, tree, name,
                        name + QLatin1Char('!') + fields.value(0) + QLatin1Char('^') +
                            fields.value(1),
                        fields.value(0) + QStringLiteral(" (") + fields.value(1) + QLatin1Char(')'),
                        QStringLiteral("a6"), NodeType::GroupPage);
            }
        }
        endPageTree(f);
        vb::resumeNext([&] { SetGroupsPageCaptions(f); });
        return;
    }

    bool readable = false;
    QStringList lines = favorites::ReadFavoriteLines(favorites::FavoritesFilePath(s), &readable);
    if (!readable)
        return; // the tree stays disabled, as a list that cannot be read shows nothing
    // The built-in entries are appended in the stored line format, so the loop below treats both
    // alike. They come last because AddNode keeps the first node of a key, which lets a stored
    // entry win. The first word of the name is the program file's name.
    for (const char* name : {"Quorrel Program", "Zentrope Program", "Lindhop"}) {
        const QString exe = QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
        lines << QString::fromLatin1(name) + QStringLiteral("^^") + d + QLatin1Char('/') + exe +
                     QStringLiteral(".exe^^") + d + QStringLiteral("^^nor^^");
    }
    for (const QString& line : lines) {
        // Only program entries are shown, and they hang straight from the root whatever folder the
        // line names.
        const favorites::FavoriteLine e = favorites::ClassifyFavoriteLine(line);
        if (e.kind != favorites::EntryKind::Program)
            continue;
        const QString key =
            favorites::ProgramPictureKey(f, e.name, favorites::SplitProgramKey(e.key).file);
        AddNode(f, tree, rootKey, e.key, e.name, key, NodeType::Program);
    }
    endPageTree(f);
}

void ShowBrowserInBrowserPage(frmBrowse& f)
{
    forms::ImageList* images = nullptr;
    vb::resumeNext([&] { images = &f.ImageList2(3); });
    forms::TreeView& tree = beginPageTree(f, images);
    if (forms::Node* root =
            AddNode(f, tree, QString(), QStringLiteral("BrowserInBrowser"),
                    QStringLiteral("Browser In Browser"), QStringLiteral("bib"), NodeType::Root))
        root->setBold(boldFolders(f));
    for (const QString& file :
         vb::DirList(f.session.core.DataFolder + QStringLiteral("/BIB*.txt"))) {
        QString name = file;
        name.remove(QStringLiteral("BIB"));
        name.remove(QStringLiteral(".txt"));
        if (name.isEmpty())
            break;
        // "BIB3.txt" is shown as "3" under the key "BrowserInBrowser - BIB3.txt"; the file name in
        // the key still tells which window is meant.
        AddNode(f, tree, QStringLiteral("BrowserInBrowser"),
                QStringLiteral("BrowserInBrowser - ") + file, name, QStringLiteral("bib"),
                NodeType::BrowserInBrowser);
    }
    endPageTree(f);
}

void RedrawFavoritesAreaPage(frmBrowse& f)
{
    // Page 0 stands for no selected tab, and like the pages not named below it redraws nothing.
    int page = 0;
    vb::resumeNext([&] {
        forms::TabStrip& strip = f.TabStrip1(1);
        if (strip.SelectedItem())
            page = strip.SelectedItem()->Index();
    });
    // Each page builds its own tree from the files, with the folder look read as it builds.
    vb::resumeNext([&] {
        if (page == 4 || page == 6)
            ShowHistoryPage(f);
        else if (page == 5)
            ShowBrowserInBrowserPage(f);
        else if (page == 3 || page == 8)
            ShowGroupsPage(f, page);
    });
}

void StyleFavoritesTabButtons(frmBrowse& f)
{
    vb::resumeNext([&] {
        controls::McToolBar& bar = f.McToolBar1(1);
        bar.setButtonsGradient(1);
        bool iconsOnly = false;
        vb::resumeNext([&] { iconsOnly = f.mnubackr(2).Checked(); });
        const AreaPageButtonLook look =
            AreaPageButtonLookFor(f.TabStrip1(1).Height() / forms::Screen().TwipsPerPixelY(),
                                  iconsOnly, QFontMetrics(bar.Font()).height());
        bar.setButtonsHeight(look.height);
        for (int i = 1; i <= 8; ++i) {
            vb::resumeNext([&] { bar.SetButtonValue(i, 5, false); });
            vb::resumeNext([&] { bar.SetButtonValue(i, 4, look.alignment); });
            if (!iconsOnly)
                vb::resumeNext([&] {
                    QString caption = QString::fromLatin1(kAreaPageButtonCaptions[i - 1]);
                    if (look.compactCaptions)
                        caption.remove(QLatin1Char(' '));
                    bar.SetButtonValue(i, 1, caption);
                });
        }
    });
}

// Taking eight buttons and a 14 pixel line: 800 pixels give a share of 100 and a wanted height of
// 80, which fits, so {80, 1, false}. 400 pixels give a share of 50, less than the minimum of 58
// but at least 26 + 14 + 6 = 46, so {50, 1, false}. 320 pixels give a share of 40, below 46, so
// {40, 2, true}.
AreaPageButtonLook AreaPageButtonLookFor(double columnPixels, bool iconsOnly, int lineHeight)
{
    // The pictures are 16 pixels with 5 clear on each side.
    constexpr int kPicture = 26;
    const int share = std::max(1, int(std::floor(columnPixels / kAreaPageCount)));
    if (iconsOnly)
        return {std::min(32, std::max(kPicture, share)), 4, false};
    const int height = std::max(58, int(std::lround(columnPixels / 10.0)));
    if (height <= share)
        return {height, 1, false};
    // A column too short for the full height: the buttons share it. While a caption line still
    // fits under the picture the look stays; below that the picture goes left of the caption,
    // which then drops its spacing to fit beside it.
    if (share >= kPicture + lineHeight + 6)
        return {share, 1, false};
    return {std::max(share, std::max(kPicture, lineHeight + 4)), 2, true};
}

void PressFavoritesButton(frmBrowse& f)
{
    // FavoritesButtonMouseDown sets shft before the click arrives. It is cleared on both paths, so
    // a modifier counts for one press only.
    if (f.shft == QLatin1String("x")) {
        // A modifier key at the press turns the area's own browser on or off.
        vb::resumeNext([&] { ToggleFavoritesAreaBrowser(f); });
        f.shft.clear();
        return;
    }
    f.shft.clear();
    // An area open in split-screen mode is treated as closed, so the toggle below opens it again
    // as the plain area rather than shutting it.
    if (f.srchsw == QLatin1String("b") && f.favsw == QLatin1String("x"))
        f.favsw.clear();
    f.srchsw.clear();
    vb::resumeNext([&] { f.WebBrowser2->setLeft(forms::Screen().Width() + 5000); });
    vb::resumeNext([&] { f.Combo2(0).setVisible(false); });
    vb::resumeNext([&] { f.ProgressBar1(3).setVisible(false); });
    vb::resumeNext([&] { ToggleFavoritesArea(f); });
    // Read after the toggle: the focus goes to the tree only if the press opened the area.
    if (f.favsw == QLatin1String("x")) {
        vb::resumeNext([&] { f.TreeView1(0).SetFocus(); });
        vb::resumeNext([&] { f.TreeView1(0).setSelectedItem(nullptr); });
    }
    // The area's panes take the toolbar gradients again.
    vb::resumeNext([&] { PaintToolbarGradients(f, QStringLiteral("z")); });
}

// Shift is a bit mask in which 1, 2 and 4 are single keys; a combination such as 3 (Shift with
// Ctrl) does not set the flag.
void FavoritesButtonMouseDown(frmBrowse& f, int Shift)
{
    if (Shift == 1 || Shift == 2 || Shift == 4)
        f.shft = QStringLiteral("x");
}

void FavoritesSliderCommand(frmBrowse& f, const QString& key)
{
    if (key == QLatin1String("favo") || key == QLatin1String("66")) {
        vb::resumeNext([&] { ToggleFavoritesArea(f); });
    } else if (key == QLatin1String("switch") || key == QLatin1String("64")) {
        RedrawLock lock(f, "07",
                        {.release = RedrawLock::Release::WhileOursAndTakenHere,
                         .order = RedrawLock::Order::ClearDoEventsThaw});
        f.srchsw = f.srchsw == QLatin1String("b") ? QString() : QStringLiteral("b");
        if (f.favsw == QLatin1String("x"))
            f.favsw.clear();
        if (f.favsw1 != QLatin1String("x")) {
            if (f.firstsrchsw == QLatin1String("z"))
                f.firstsrchsw.clear();
            vb::resumeNext([&] { ToggleFavoritesArea(f); });
        } else {
            vb::resumeNext([&] { ShowSlidingFavoritesBar(f); });
        }
    } else if (key == QLatin1String("direction") || key == QLatin1String("65")) {
        vb::resumeNext([&] { f.PlayClickSound(); });
        // Anything but "2", an empty value included, becomes "2". The picture is chosen after the
        // flip so that it matches the new direction.
        f.dirsw = f.dirsw == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("2");
        const QString picture =
            f.dirsw == QLatin1String("2") ? QStringLiteral("rright") : QStringLiteral("lleft");
        vb::resumeNext([&] { f.Toolbar7->Buttons(2).setImage(picture); });
        vb::resumeNext([&] {
            if (controls::ucButton* b = f.ucButton1.find(65))
                b->setButtonPicture(controls::Picture::fromImage(f.ImageList1->imageFor(picture),
                                                                 controls::Picture::Icon));
        });
    }
}

void FavoritesToolbarCommand(frmBrowse& f, const QString& key)
{
    if (key == QLatin1String("expf") || key == QLatin1String("67")) {
        ExpandCollapseFolders(f, true);
    } else if (key == QLatin1String("favsrch") || key == QLatin1String("68")) {
        vb::resumeNext([&] { f.PlayClickSound(); });
        // On the groups page the same button launches a group instead of starting a search.
        if (FavoritesPage(f) == 3)
            LaunchGroup(f);
        else
            FindFavorites(f);
    }
}

void ToggleSlidingFavoriteBar(frmBrowse& f)
{
    const bool on = !f.mnufav->Checked();
    f.mnufav->setChecked(on);
    // favsw2 holds the opposite of the check mark: "x" means the sliding bar is off.
    f.favsw2 = on ? QString() : QStringLiteral("x");
}

void frmBrowse::RedrawFavoritesAreaPage()
{
    // tavrin:: names the free function; the bare name would find this member instead.
    tavrin::RedrawFavoritesAreaPage(*this);
}

void frmBrowse::StyleFavoritesTabButtons()
{
    tavrin::StyleFavoritesTabButtons(*this);
}

} // namespace tavrin

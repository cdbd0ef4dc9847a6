/*
 * Fills the main favorites tree, TreeView1(0), from the favorites file or the imported system
 * list, and supplies the node types and pictures that the other pages use too. LoadFavoritesTree
 * empties the tree, rebuilds ImageList3, adds the Folders root and hands the stored lines to
 * fillStoredLines, which adds them in batches and lets the window handle its events between them.
 * finishFavoritesFill then adds the built-in programs and browser-in-browser windows, sorts the
 * tree and enables it. Lines become nodes through ClassifyFavoriteLine and AddNode, and a folder
 * has to be added before the entries in it.
 */
#include "main/favorites/favorites_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <memory>

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "main/desktop/site_icons.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_import.h"
#include "main/favorites/favorites_window_vars.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/shell/icons.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using favorites::NodeType;

namespace favorites {

namespace {

// Put before folder names while the tree is filled, as a digit sorts ahead of letters: "0>News"
// comes before "Art". finishFavoritesFill removes it again after sorting.
const QString kSortPrefix = QStringLiteral("0>");

// While a whole list is filled, the file names of the site-icon folder (upper-cased, as names
// match without regard to case) are read once: asking the disk for each favorite's icon made
// the fill of a large list spend a third of its time scanning that folder.
struct SiteIconFolderIndex {
    QString folder;
    QSet<QString> names;
};
SiteIconFolderIndex* gSiteIconIndex = nullptr;

// Makes its index the current one and puts the former back on the way out, so scopes can nest and
// the pointer does not outlive the index. Copying is ruled out because the global holds the
// address of this object's own member.
class SiteIconFolderScope {
public:
    explicit SiteIconFolderScope(const QString& folder)
    {
        index_.folder = folder;
        const QDir dir(vb::resolveCase(folder));
        // Hidden and system files are listed too, since QDir leaves them out unless asked, and an
        // icon missing from the index counts as absent.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            index_.names.insert(name.toUpper());
        previous_ = gSiteIconIndex;
        gSiteIconIndex = &index_;
    }
    ~SiteIconFolderScope() { gSiteIconIndex = previous_; }
    SiteIconFolderScope(const SiteIconFolderScope&) = delete;
    SiteIconFolderScope& operator=(const SiteIconFolderScope&) = delete;

private:
    SiteIconFolderIndex index_;
    SiteIconFolderIndex* previous_ = nullptr;
};

// The index answers only for the folder it was read from; otherwise the disk is asked. An icon
// saved after the index was read is seen from the next batch on. The folder has to end in a
// separator, as the name is appended directly.
bool siteIconExists(const QString& folder, const QString& name)
{
    if (gSiteIconIndex && gSiteIconIndex->folder == folder)
        return gSiteIconIndex->names.contains(name.toUpper());
    return vb::FileExists(folder + name);
}

QImage plainPicture(const QString& key, int size)
{
    // Folders yellow, the rest a neutral blue: enough to tell them apart without the set's art.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const bool folder =
        key.startsWith(QLatin1String("a32")) || key.startsWith(QLatin1String("folder"));
    p.setBrush(folder ? QColor(230, 190, 60) : QColor(70, 120, 200));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, size / 5.0, size - 2, size * 0.7), 2, 2);
    return img;
}

// Asks the shell for the file's icon first and reads the file as an ordinary image if that gives
// nothing. The result may be null, and the callers choose their own fallback.
QImage loadIcon(const QString& path, bool large)
{
    if (path.isEmpty() || !vb::FileExists(path))
        return {};
    QImage img = shell::fileIconImage(vb::resolveCase(path),
                                      large ? shell::IconSize::Large : shell::IconSize::Small);
    if (img.isNull())
        img.load(vb::resolveCase(path));
    return img;
}

void addPicture(frmBrowse& f, const QString& key, const QImage& img)
{
    if (img.isNull())
        return;
    vb::resumeNext([&] { f.ImageList3->Add(key, img); });
}

// The "favorites" picture from the icon set code and favorites icon file of the list's header.
QImage favoritesPicture(frmBrowse& f, const QString& set, const QString& file, bool large)
{
    const QString d = f.session.core.DataFolder + QLatin1Char('/');
    if (f.session.profiles.FavoritesSiteIcons != QLatin1String("x")) {
        if (!large) {
            QImage img;
            vb::resumeNext([&] {
                if (auto* i = f.img1.find(24))
                    img = i->Picture();
            });
            return img.isNull() ? WindowPicture(f, QStringLiteral("a45")) : img;
        }
        return WindowPicture(f, QStringLiteral("a1a"));
    }
    static const QStringList kSets = {
        QStringLiteral("d"),  QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("d4"),
        QStringLiteral("d5"), QStringLiteral("d6"), QStringLiteral("d7"), QStringLiteral("d8")};
    // Set "d3" with small icons ignores the own file, while the same set with large icons tries it
    // first. "!" or an empty name rules an own file out, and a file that cannot be loaded falls
    // through to the built-in names.
    const bool ownFile = !kSets.contains(set) && file != QLatin1String("!");
    if ((ownFile || large) && file != QLatin1String("!") && !file.isEmpty()) {
        QImage img;
        if (!file.toUpper().contains(QLatin1String(".ICO")))
            img.load(vb::resolveCase(file));
        else
            img = loadIcon(file, large);
        if (!img.isNull())
            return img;
    }
    QString name;
    if (set == QLatin1String("d2"))
        name =
            large ? QStringLiteral("favorites_color32.ico") : QStringLiteral("favorites_color.ico");
    else if (set == QLatin1String("d3") || set == QLatin1String("d5"))
        name = QStringLiteral("misc34.ico");
    else if (set == QLatin1String("d4"))
        name = QStringLiteral("webdoc.ico");
    else if (set == QLatin1String("d6"))
        name = QStringLiteral("fav6.ico");
    else if (set == QLatin1String("d8"))
        name = QStringLiteral("fav3.ico");
    else if (set == QLatin1String("d7") && !large)
        return WindowPicture(f, QStringLiteral("favorites"));
    if (!name.isEmpty()) {
        const QImage img = loadIcon(d + name, large);
        if (!img.isNull())
            return img;
    }
    if (large) {
        QImage img;
        vb::resumeNext([&] {
            if (auto* i = f.imgdef.find(6))
                img = i->Picture();
        });
        if (!img.isNull())
            return img;
    }
    // WindowPicture does not return null, so the key "favorites" has a picture to show in any
    // case; SiteIconKey depends on that key as its fallback.
    return WindowPicture(f, QStringLiteral("a45"));
}

} // namespace

// The tag is the stored form of the type, and TypeOf reads it back by comparing with these
// strings. A new type needs a case here and a place in TypeOf's list, or its nodes are not
// recognised.
QString TagOf(NodeType t)
{
    switch (t) {
    case NodeType::Root:
        return QStringLiteral("root");
    case NodeType::Placeholder:
        return QStringLiteral("placeholder");
    case NodeType::Folder:
        return QStringLiteral("folder");
    case NodeType::Favorite:
        return QStringLiteral("favorite");
    case NodeType::Program:
        return QStringLiteral("program");
    case NodeType::BrowserInBrowser:
        return QStringLiteral("bib");
    case NodeType::Group:
        return QStringLiteral("group");
    case NodeType::GroupPage:
        return QStringLiteral("grouppage");
    case NodeType::Visit:
        return QStringLiteral("visit");
    case NodeType::Other:
        break;
    }
    return QString();
}

// The tag is tested before the key, because group pages and favorites stored in a folder also have
// a caret in their keys and would pass for visits.
NodeType TypeOf(const forms::Node& n)
{
    const QString tag = n.Tag();
    for (NodeType t : {NodeType::Root, NodeType::Placeholder, NodeType::Folder, NodeType::Favorite,
                       NodeType::Program, NodeType::BrowserInBrowser, NodeType::Group,
                       NodeType::GroupPage, NodeType::Visit})
        if (tag == TagOf(t))
            return t;
    // The history pages' nodes carry no type: a visit's key is its date, "^" and its address;
    // roots, days and placeholders have no caret.
    if (n.Key().contains(QLatin1Char('^')) && !n.Key().startsWith(QLatin1String("Date>")))
        return NodeType::Visit;
    return NodeType::Other;
}

bool IsOpenable(const forms::Node& n)
{
    switch (TypeOf(n)) {
    case NodeType::Favorite:
    case NodeType::Program:
    case NodeType::BrowserInBrowser:
    case NodeType::Visit:
        return true;
    default:
        return false;
    }
}

bool IsFolderLike(const forms::Node& n)
{
    const NodeType t = TypeOf(n);
    return t == NodeType::Root || t == NodeType::Placeholder || t == NodeType::Folder;
}

bool LargeIcons(frmBrowse& f)
{
    bool on = false;
    vb::resumeNext([&] { on = f.mnulfav->Checked(); });
    return on;
}

// Looks in ImageList1, then in ImageList2(3), and at last draws a plain shape of the current icon
// size, so callers need not check for null.
QImage WindowPicture(frmBrowse& f, const QString& key)
{
    QImage img;
    vb::resumeNext([&] { img = f.ImageList1->imageFor(key); });
    if (img.isNull())
        vb::resumeNext([&] {
            if (auto* l = f.ImageList2.find(3))
                img = l->imageFor(key);
        });
    if (img.isNull())
        img = plainPicture(key, LargeIcons(f) ? 32 : 16);
    return img;
}

QString SiteIconKey(frmBrowse& f, const QString& address)
{
    const QString host = address.section(QLatin1Char('/'), 2, 2);
    if (!host.contains(QLatin1Char('.')))
        return QStringLiteral("favorites");
    const QString name = SiteIconFileName(address);
    if (name.isEmpty())
        return QStringLiteral("favorites");
    if (f.ImageList3->imageFor(name).isNull()) {
        const QString path = f.session.core.SiteIconFolder + name;
        if (!siteIconExists(f.session.core.SiteIconFolder, name))
            return QStringLiteral("favorites");
        addPicture(f, name, loadIcon(path, LargeIcons(f)));
        if (f.ImageList3->imageFor(name).isNull())
            return QStringLiteral("favorites");
    }
    return name;
}

// The picture is stored under the program's name, so entries of the same name share it and the
// icon is not read again until the image list is emptied.
QString ProgramPictureKey(frmBrowse& f, const QString& name, const QString& programFile)
{
    if (name.isEmpty())
        return QString();
    if (f.ImageList3->imageFor(name).isNull()) {
        QImage img = loadIcon(ProgramIconFile(programFile), LargeIcons(f));
        if (img.isNull())
            img = WindowPicture(f, QStringLiteral("program"));
        addPicture(f, name, img);
    }
    return name;
}

// Returns null when the parent is absent, the key is taken or the tree refuses the node, so
// callers test the result before using it. The node belongs to the tree and is gone after
// Nodes().Clear().
forms::Node* AddNode(frmBrowse& f, forms::TreeView& tree, const QString& parentKey,
                     const QString& key, const QString& text, const QString& image, NodeType type)
{
    forms::Node* node = nullptr;
    vb::resumeNext([&] {
        if (!parentKey.isEmpty() && !tree.Nodes().Exists(parentKey))
            return;
        if (tree.Nodes().Exists(key))
            return; // the first entry with a key wins
        node = &tree.Nodes().Add(parentKey, forms::tvwChild, key, text,
                                 image.isEmpty() ? QVariant() : QVariant(image));
    });
    if (!node)
        return nullptr;
    node->setTag(TagOf(type));
    // A node's Sorted flag orders its own children, so each level needs it; the tree's flag covers
    // the top level only.
    node->setSorted(true);
    node->setBackColor(f.TreeBackColor);
    node->setForeColor(f.TreeForeColor);
    return node;
}

// Relies on the order of the lines: a favorite or program whose folder node does not exist yet is
// dropped, except that programsAtTop puts programs at the top level, where they need no folder.
void AddFavoritesLineToTree(frmBrowse& f, const QString& line, bool programsAtTop)
{
    forms::TreeView& tree = f.TreeView1(0);
    const FavoriteLine e = ClassifyFavoriteLine(line);
    bool bold = true;
    vb::resumeNext([&] { bold = !f.mnusnd(4).Checked(); });
    switch (e.kind) {
    case EntryKind::Empty:
        return;
    case EntryKind::Folder: {
        const QStringList names = e.folder.split(QLatin1Char('\\'));
        QString path;
        QString parent = QStringLiteral("Folders");
        // "News\World" makes "Folder>News" under "Folders", then "Folder>News\World" under
        // "Folder>News", shown as "0>News" and "0>World". A level that exists already gives null
        // from AddNode and is only passed through, so bold is set on new nodes alone. Six levels
        // are the most that are made.
        for (int level = 0; level < names.size() && level < 6; ++level) {
            path = level == 0 ? names[0] : path + QLatin1Char('\\') + names[level];
            const QString key = QStringLiteral("Folder>") + path;
            if (forms::Node* n = AddNode(f, tree, parent, key, kSortPrefix + names[level],
                                         QStringLiteral("folder"), NodeType::Folder))
                n->setBold(bold);
            parent = key;
        }
        return;
    }
    case EntryKind::Favorite: {
        const QString parent =
            e.folder.isEmpty() ? QString() : QStringLiteral("Folder>") + e.folder;
        if (!parent.isEmpty() && !tree.Nodes().Exists(parent))
            return;
        // A key "addr^Fold>News" yields the address "addr"; the suffix lets one address stand in
        // several folders under different keys.
        const QString address = e.key.section(QStringLiteral("^Fold>"), 0, 0);
        AddNode(f, tree, parent, e.key, e.name, SiteIconKey(f, address), NodeType::Favorite);
        return;
    }
    case EntryKind::Program: {
        const QString parent =
            e.folder.isEmpty() || programsAtTop ? QString() : QStringLiteral("Folder>") + e.folder;
        if (!parent.isEmpty() && !tree.Nodes().Exists(parent))
            return;
        // Tested here although AddNode tests it too, to spare reading the program's icon for an
        // entry that is not added.
        if (tree.Nodes().Exists(e.key))
            return;
        const QString picture = ProgramPictureKey(f, e.name, SplitProgramKey(e.key).file);
        AddNode(f, tree, parent, e.key, e.name, picture, NodeType::Program);
        return;
    }
    }
}

void ApplyTreeBackColour(frmBrowse& f)
{
    CoreState& core = f.session.core;
    // "x" makes settvback colour the controls only: the nodes keep the colours they were made
    // with (a new favorite's red among them).
    core.SelectionDialogMode = QStringLiteral("x");
    // 0x80000005 refers to a system colour instead of giving one, so it is translated at each call
    // and the setting itself stays a reference.
    if (f.TreeBackColorSetting == win::ColorValue(0x80000005)) {
        vb::resumeNext([&] { settvback(f, 0xFFFFFF); });
        vb::resumeNext([&] { settvback(f, win::TranslateColor(0x80000005)); });
    } else {
        vb::resumeNext([&] { settvback(f, f.TreeBackColor); });
        f.TreeBackColorSetting = f.TreeBackColor;
    }
    // Has to be reached, or later settvback calls would go on sparing the nodes; the calls above
    // are wrapped so that an error does not skip it.
    core.SelectionDialogMode.clear();
}

// Changes only nodes of type Folder, so a favorite whose title begins with "0>" keeps it. Has to
// run after the sort, which needs the prefix.
void StripFolderSortPrefix(forms::TreeView& tree)
{
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        forms::Node& n = tree.Nodes(i);
        if (TypeOf(n) == NodeType::Folder && n.Text().startsWith(kSortPrefix))
            n.setText(n.Text().mid(kSortPrefix.size()));
    }
}

void AddFolderSortPrefix(forms::TreeView& tree)
{
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        forms::Node& n = tree.Nodes(i);
        if (TypeOf(n) == NodeType::Folder && !n.Text().startsWith(kSortPrefix))
            n.setText(kSortPrefix + n.Text());
    }
}

namespace {

// Tells once a process, for each list, that it is too long to be shown.
void tellListTooLong(const QString& path, qsizetype lines)
{
    static QSet<QString> told;
    if (told.contains(path))
        return;
    // Marked as told before the box opens, so that a second load while the box is open does not
    // open another.
    told.insert(path);
    dialogs::MsgBox(QStringLiteral("The favorites list \"%1\" holds %2 entries, more than the %3 "
                                   "the favorites list can show, so it is not shown. The list "
                                   "itself is kept as it is; a shorter list is shown again.")
                        .arg(QFileInfo(path).fileName())
                        .arg(lines)
                        .arg(kMostFavoritesShown),
                    dialogs::vbExclamation, QStringLiteral("Tavrin"));
}

// The fill of each window's tree, counted: a batch of an older fill stops when a newer one has
// begun (the list was read again).
quint64& fillGeneration(const frmBrowse& f)
{
    // A window seen for the first time starts at 0. The reference is for use at once, as adding
    // another window to the hash may move the values.
    static QHash<const frmBrowse*, quint64> generations;
    return generations[&f];
}

bool favoritesWindowClosing(const frmBrowse& f)
{
    return f.loadsw == QLatin1String("end") || f.loadsw == QLatin1String("endd") || !f.isLoaded();
}

// Adds the stored lines from `from` on: a batch now, the next one once the window has handled
// its events, and calls done after the last.
void fillStoredLines(frmBrowse& f, const std::shared_ptr<const QStringList>& lines, qsizetype from,
                     quint64 generation, const std::function<void()>& done)
{
    // If a batch were 100, a list of 250 lines would be added as 0 to 99, 100 to 199 and 200 to
    // 249.
    const qsizetype end = std::min(lines->size(), from + kFavoritesFillBatch);
    {
        const SiteIconFolderScope siteIcons(f.session.core.SiteIconFolder);
        for (qsizetype i = from; i < end; ++i)
            AddFavoritesLineToTree(f, lines->at(i), false);
    }
    // An empty list also ends here, so done runs for it too. A fill stopped between batches by a
    // newer one does not call done.
    if (end >= lines->size()) {
        done();
        return;
    }
    vb::callLater(0, f.hostWidget(), [&f, lines, end, generation, done] {
        // A window that is closing (hidden, its end a few ticks away) fills no more: the rest
        // of a long list would keep the process busy for nothing.
        if (fillGeneration(f) == generation && !favoritesWindowClosing(f))
            fillStoredLines(f, lines, end, generation, done);
    });
}

} // namespace

} // namespace favorites

// The order of steps matters: pictures have to be in ImageList3 before nodes name them, and the
// Folders root before the folder lines, which hang from it. For a long list this returns with only
// the first batch in.
void LoadFavoritesTree(frmBrowse& f)
{
    using namespace favorites;
    TavrinSession& s = f.session;
    const QString d = s.core.DataFolder;
    SetBusyPointer(f);
    RedrawLock lock(f, "l", {.release = RedrawLock::Release::WhileOursAndTakenHere});
    auto finish = [&] {
        RestoreMousePointer(f);
        lock.release();
    };

    const QStringList bibFiles = vb::DirList(d + QStringLiteral("/BIB*.txt"));
    const bool systemList = f.iefavsw == QLatin1String("x");
    forms::TreeView& tree = f.TreeView1(0);
    tree.setEnabled(false);
    tree.Nodes().Clear();
    tree.setSorted(false);
    // An unfinished fill of the list as it was read before stops here.
    const quint64 generation = ++fillGeneration(f);

    bool readable = false;
    const QString path = FavoritesFilePath(s);
    const FavoritesFileContent data = ReadFavoritesFile(path, &readable);
    // The system list takes its lines from the import file, so it goes on without a readable
    // favorites file. Otherwise the tree is left empty and disabled.
    if (!readable && !systemList) {
        finish();
        return;
    }

    // Pictures.
    tree.setImageList(nullptr);
    f.ImageList3->ListImages().Clear();
    // Taken over once: the flag is cleared as it is used, and the menu is set before LargeIcons
    // reads it below.
    if (f.loadsw == QLatin1String("x") &&
        s.favorites.OpenerLargeFavoriteIcons == QLatin1String("x")) {
        s.favorites.OpenerLargeFavoriteIcons.clear();
        f.mnulfav->setChecked(true);
    }
    const bool large = LargeIcons(f);
    const int size = large ? 32 : 16;
    f.ImageList3->setImageWidth(size);
    f.ImageList3->setImageHeight(size);
    QString folderKey, openKey;
    if (large) {
        folderKey = QStringLiteral("a32");
    } else {
        QString style = s.profiles.FolderIconStyle;
        if (style.isEmpty())
            style = s.profiles.FolderIconStyle = QStringLiteral("1");
        static const QHash<QString, QPair<QString, QString>> kStyles = {
            {QStringLiteral("1"), {QStringLiteral("a32"), QStringLiteral("a32b")}},
            {QStringLiteral("2"), {QStringLiteral("a32a"), QStringLiteral("a32b")}},
            {QStringLiteral("3"), {QStringLiteral("a32c"), QStringLiteral("a32b")}},
            {QStringLiteral("4"), {QStringLiteral("a32f"), QStringLiteral("a32b")}},
            {QStringLiteral("5"), {QStringLiteral("a32d"), QStringLiteral("a32e")}}};
        const auto pair = kStyles.value(style, kStyles.value(QStringLiteral("1")));
        folderKey = pair.first;
        openKey = pair.second;
    }
    addPicture(f, QStringLiteral("folder"), WindowPicture(f, folderKey));
    if (!openKey.isEmpty())
        addPicture(f, QStringLiteral("folder1"), WindowPicture(f, openKey));
    tree.setImageList(&*f.ImageList3);
    vb::resumeNext([&] { f.TreeView1(0).setIndentation(40); });
    vb::resumeNext([&] { f.TreeView1(1).setIndentation(40); });

    bool bold = true;
    vb::resumeNext([&] { bold = !f.mnusnd(4).Checked(); });
    if (forms::Node* root =
            AddNode(f, tree, QString(), QStringLiteral("Folders"), QStringLiteral(" Folders"),
                    QStringLiteral("folder"), NodeType::Root))
        root->setBold(bold);
    if (forms::Node* z =
            AddNode(f, tree, QStringLiteral("Folders"), QStringLiteral("Z\\"),
                    QStringLiteral("Z\\"), QStringLiteral("folder"), NodeType::Placeholder)) {
        z->setBold(bold);
        z->setSorted(false);
    }
    // finishFavoritesFill hangs the browser-in-browser windows from "Folder>BIB", so that node has
    // to be there before it runs. The system list does not get it.
    const bool bib = !bibFiles.isEmpty() && !systemList;
    if (bib)
        if (forms::Node* n =
                AddNode(f, tree, QStringLiteral("Folders"), QStringLiteral("Folder>BIB"),
                        QStringLiteral("0>BIB"), QStringLiteral("folder"), NodeType::Folder))
            n->setBold(bold);

    // Header: the icon set and favorites icon of the list shown.
    QString set = data.header.value(33);
    QString file = data.header.value(40);
    if (favoritesVars(f).holdfavsw.isEmpty()) {
        set = f.holdfav1;
        file = f.holdfav2;
    }
    addPicture(f, QStringLiteral("favorites"), favoritesPicture(f, set, file, large));

    // Stays empty for the system list and for a list too long to show; finishFavoritesFill still
    // runs, so the built-in programs are added either way.
    auto lines = std::make_shared<const QStringList>();
    if (systemList) {
        LoadImportedFavorites(f);
    } else if (data.lines.size() > kMostFavoritesShown) {
        tellListTooLong(path, data.lines.size());
    } else {
        lines = std::make_shared<const QStringList>(data.lines);
    }
    if (lines->size() <= kFavoritesFillBatch) {
        fillStoredLines(f, lines, 0, generation,
                        [&f, bib, bibFiles] { finishFavoritesFill(f, bib, bibFiles); });
        finish();
        return;
    }
    // A long list: the window draws and answers between the batches; the tree stays disabled
    // until the last one.
    fillStoredLines(f, lines, 0, generation, [&f, bib, bibFiles] {
        // bib and bibFiles are copied into the lambda because it runs after this function has
        // returned. For the same reason it cannot call finish, which refers to local variables
        // here.
        finishFavoritesFill(f, bib, bibFiles);
        forms::Screen().setMousePointer(forms::vbDefault);
    });
}

namespace favorites {

void finishFavoritesFill(frmBrowse& f, bool bib, const QStringList& bibFiles)
{
    forms::TreeView& tree = f.TreeView1(0);
    const QString d = f.session.core.DataFolder;
    // The built-in programs, after the stored ones (a stored line of the same key wins).
    for (const char* name : {"Quorrel Program", "Zentrope Program", "Lindhop"}) {
        const QString exe = QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
        AddFavoritesLineToTree(f,
                               QString::fromLatin1(name) + QStringLiteral("^^") + d +
                                   QLatin1Char('/') + exe + QStringLiteral(".exe^^") + d +
                                   QStringLiteral("^^nor^^"),
                               true);
    }

    if (!bibFiles.isEmpty()) {
        addPicture(f, QStringLiteral("bib"), WindowPicture(f, QStringLiteral("bib")));
        if (bib) {
            QStringList sorted = bibFiles;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
            for (const QString& name : sorted) {
                QString shown = name;
                shown.remove(QStringLiteral("BIB"));
                shown.remove(QStringLiteral(".txt"));
                if (shown.isEmpty())
                    continue;
                // "BIB3.txt" gives the text "3" and the key "BrowserInBrowser -
                // BIB3.txt^Fold>BIB", which is the key of the browser-in-browser page with the
                // folder added.
                AddNode(f, tree, QStringLiteral("Folder>BIB"),
                        QStringLiteral("BrowserInBrowser - ") + name + QStringLiteral("^Fold>BIB"),
                        shown, QStringLiteral("bib"), NodeType::BrowserInBrowser);
            }
        }
    }

    // Sorting waits until the last node is in, and the folder prefixes come off only after it, at
    // the end.
    tree.setSorted(true);
    vb::resumeNext([&] {
        if (tree.Nodes().Exists(QStringLiteral("Folders")))
            tree.Nodes(QStringLiteral("Folders")).setExpanded(true);
    });
    tree.setSelectedItem(nullptr);
    ApplyTreeBackColour(f);
    tree.setEnabled(true);
    favoritesVars(f).exp.clear();
    StripFolderSortPrefix(tree);
}

} // namespace favorites

void RefreshFavoritesList(frmBrowse& f)
{
    // For a long list this returns while batches are still waiting, so byp is set before the tree
    // is full.
    LoadFavoritesTree(f);
    f.byp = QStringLiteral("xx");
}

void frmBrowse::LoadFavoritesTree()
{
    tavrin::LoadFavoritesTree(*this);
}

// The import file is built anew only for the system list; otherwise what is already there is read.
// The lines are added in one go, without batches, and an empty line ends the list.
void LoadImportedFavorites(frmBrowse& f)
{
    if (f.iefavsw == QLatin1String("x"))
        BuildFavoritesImportFile(f);
    const auto lines = vb::readLines(favorites::FavoritesImportFile(f.session.core.DataFolder),
                                     vb::TextKind::Favorites);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        if (line.isEmpty())
            break;
        favorites::AddFavoritesLineToTree(f, line, true);
    }
}

} // namespace tavrin

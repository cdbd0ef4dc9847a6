/*
 * Saves the open web tabs as named groups, one text file for each, and edits and launches those
 * files. Saving and adding build their lines through BuildGroupEntry; launching reads the lines
 * back, rebuilds the tabs to match and sends each browser to its address. The current group's name
 * is shared state: saving and launching set it, and the scroll restore uses it later to find the
 * file again. The commands that alter a file show the groups page anew, and adding or removing a
 * page then expands the group there.
 */
#include "main/favorites/tab_groups.h"

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace favorites {

// The name goes into the path unchanged, so callers test it with IsUsableGroupName first.
QString GroupFilePath(const QString& dataFolder, const QString& name)
{
    return dataFolder + QLatin1Char('/') + name + QStringLiteral(".group");
}

bool IsUsableGroupName(const QString& name)
{
    // The name becomes a file name of the data folder: no folder parts, no way out of it.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Dots within a name are allowed; "." and ".." are refused only as whole names. Blanks round a
    // name also pass and stay part of it.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('\0') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    return true;
}

// "News!03" gives "News", and "News" gives itself.
QString GroupOfKey(const QString& key)
{
    const int bang = key.indexOf(QLatin1Char('!'));
    return bang < 0 ? key : key.left(bang);
}

// Number 3, title "News", tiling "v" and scroll place 0, 120 give "03 News^<address>^v^0^120". The
// two digits and the blank are a fixed prefix of three characters, which GroupLinesWithout cuts by
// position.
QString GroupLine(int number, const QString& title, const QString& address, const QString& tiling,
                  int left, int top)
{
    return QStringLiteral("%1 ").arg(number, 2, 10, QLatin1Char('0')) + CleanEntryName(title) +
           QLatin1Char('^') + CleanEntryAddress(address) + QLatin1Char('^') + tiling +
           QLatin1Char('^') + QString::number(left) + QLatin1Char('^') + QString::number(top);
}

// Taking "02" out of "01 A", "02 B", "03 C" leaves "01 A", "02 C": the new number is the count of
// lines kept so far plus one. If no line has that number, the lines are just numbered afresh.
QStringList GroupLinesWithout(const QStringList& lines, const QString& nn)
{
    QStringList out;
    for (const QString& line : lines) {
        if (line.left(2) == nn)
            continue;
        out << QStringLiteral("%1 ").arg(out.size() + 1, 2, 10, QLatin1Char('0')) + line.mid(3);
    }
    return out;
}

} // namespace favorites

namespace {

// The key stays empty when nothing is selected or the tree can't be read, and callers take an
// empty group as nothing to do.
QString selectedGroup(frmBrowse& f, bool* isPage = nullptr)
{
    QString key;
    vb::resumeNext([&] {
        if (forms::Node* n = f.TreeView1(1).SelectedItem())
            key = n->Key();
    });
    if (isPage)
        *isPage = key.contains(QLatin1Char('!'));
    return favorites::GroupOfKey(key);
}

// Goes through the nodes from 1 and compares their text. It doesn't stop at the first match, so of
// several nodes with the same text the last one ends up selected.
void expandGroup(frmBrowse& f, const QString& group, bool select)
{
    vb::resumeNext([&] {
        forms::TreeView& tree = f.TreeView1(1);
        for (int i = 1; i <= tree.Nodes().Count(); ++i) {
            forms::Node& n = tree.Nodes(i);
            if (n.Text() == group) {
                n.setExpanded(true);
                if (select)
                    tree.setSelectedItem(&n);
            }
        }
    });
}

// Text that is no number or lies outside 16 bits, such as "40000", gives 0 with ok false, so the
// caller can tell it from a saved 0.
int toInt16(const QString& text, bool* ok)
{
    bool good = false;
    const int v = text.trimmed().toInt(&good);
    *ok = good && v >= -32768 && v <= 32767;
    return *ok ? v : 0;
}

} // namespace

// The scroll handler runs first because the line takes its position from tabscrollx and
// tabscrolly, which would otherwise be those of an earlier moment.
QString BuildGroupEntry(frmBrowse& f, int n, int number, const QString& tiling)
{
    vb::resumeNext([&] { f.objWind_onscroll(n); });
    const QString title = f.PageTitle(n);
    QString address;
    vb::resumeNext([&] {
        if (browser::WebBrowser* b = f.TabBrowser(n))
            address = b->LocationURL();
    });
    return favorites::GroupLine(number, title, address, tiling, f.tabscrollx(n), f.tabscrolly(n));
}

void SaveTabsAsGroup(frmBrowse& f)
{
    const QString d = f.session.core.DataFolder;
    const auto answer = dialogs::InputBoxEx(
        QStringLiteral("This will store the Web Sites loaded in your current Web Tabs and save it "
                       "in your 'Groups Tab' where you can click on it later from your 'Groups "
                       "Tab' and launch all of them at one time.") +
            QStringLiteral("\r\n\r\nEnter a Name for this Group."),
        QStringLiteral("Tavrin"), favoritesVars(f).currgroup);
    if (answer.cancelled || answer.text.isEmpty())
        return;
    const QString name = answer.text;
    QString tiling;
    // The question comes up only while the tabs are tiled. With "No" the tiling field stays empty,
    // and RestoreGroupScrollPositions then passes over the group's lines.
    if (!f.verthorz.isEmpty()) {
        const int yes = dialogs::MsgBox(
            QStringLiteral("Do you want to also save Vertical/Horizontal settings?") +
                QStringLiteral("\r\n\r\n This will save vertical or horizontal settings along with "
                               "Web Tabs scrollbar settings so it will launch them later as they "
                               "appear now."),
            dialogs::vbYesNo, QStringLiteral("Tavrin"));
        if (yes == dialogs::vbYes)
            tiling = f.verthorz;
    }
    // Noted before ShowGroupsPage runs, so that a tree that was hidden can be hidden again at the
    // end.
    bool hidden = false;
    vb::resumeNext([&] { hidden = !f.TreeView1(1).Visible(); });
    if (favorites::IsUsableGroupName(name)) {
        QStringList lines;
        for (int k = 1; k <= f.numtabs && k <= kMaxGroupPages; ++k) {
            // k is the tab's place and n its browser; a place without an entry in the map uses its
            // own number.
            const int n = f.tabmap[std::size_t(k)] > 0 ? f.tabmap[std::size_t(k)] : k;
            QString address;
            vb::resumeNext([&] {
                if (browser::WebBrowser* b = f.TabBrowser(n))
                    address = b->LocationURL();
            });
            // Skipped tabs leave no gap, since the number comes from the lines gathered: if the
            // second of three tabs has no title, the others become 01 and 02.
            if (address.toUpper().contains(QLatin1String("BROWSEHTM")) || f.PageTitle(n).isEmpty())
                continue;
            lines << BuildGroupEntry(f, n, lines.size() + 1, tiling);
        }
        vb::writeLines(favorites::GroupFilePath(d, name), lines);
        // The next save offers this name as its default.
        favoritesVars(f).currgroup = name;
    } else {
        dialogs::MsgBox(QStringLiteral("\"") + name +
                            QStringLiteral("\" cannot be used as a group name: it may not contain "
                                           "\"/\" or \"\\\"."),
                        dialogs::vbOKOnly, QStringLiteral("Tavrin"));
    }
    ShowGroupsPage(f, 3);
    if (hidden)
        vb::resumeNext([&] { f.TreeView1(1).setVisible(false); });
}

// Works with the group itself or one of its pages selected. A group file that is missing, empty or
// already at 20 lines is left alone.
void AddPageToGroup(frmBrowse& f)
{
    const QString group = selectedGroup(f);
    if (group.isEmpty() || !favorites::IsUsableGroupName(group))
        return;
    const QString path = favorites::GroupFilePath(f.session.core.DataFolder, group);
    const auto lines = vb::readLines(path);
    if (!lines || lines->isEmpty() || lines->size() >= kMaxGroupPages)
        return;
    const QStringList last = lines->last().split(QLatin1Char('^'));
    // The new page takes over the tiling of the last line, so it is treated like the page before
    // it at a launch.
    const QString tiling = last.value(2);
    const QStringList all =
        *lines + QStringList{BuildGroupEntry(f, f.websw, int(lines->size()) + 1, tiling)};
    vb::writeLines(path, all);
    ShowGroupsPage(f, 3);
    expandGroup(f, group, true);
}

// Needs a page node: with the group itself selected nothing is removed.
void RemoveGroupItem(frmBrowse& f)
{
    bool page = false;
    const QString group = selectedGroup(f, &page);
    if (!page || !favorites::IsUsableGroupName(group))
        return;
    QString key;
    vb::resumeNext([&] { key = f.TreeView1(1).SelectedItem()->Key(); });
    // The two characters after the "!" are the page's number in the file.
    const QString nn = key.mid(key.indexOf(QLatin1Char('!')) + 1, 2);
    const QString path = favorites::GroupFilePath(f.session.core.DataFolder, group);
    const auto lines = vb::readLines(path);
    if (!lines)
        return;
    vb::Kill(f.session.core.DataFolder + QLatin1Char('/') + group + QStringLiteral(".newgroup"));
    vb::writeLines(path, favorites::GroupLinesWithout(*lines, nn));
    ShowGroupsPage(f, 3);
    expandGroup(f, group, false);
}

// Reads the file before it touches the tabs, so a group that can't be read leaves them as they
// are. After that the order is: tabs down to one, up to the group's size, layout, and then the
// addresses.
void LaunchGroup(frmBrowse& f)
{
    f.launchsw1.clear();
    const QString group = selectedGroup(f);
    bool tiled = false;
    // Runs on each way out, so vertbyp doesn't stay set after a launch. It also turns the "z" of a
    // tiled launch into "x".
    auto finish = [&] {
        f.vertbyp.clear();
        if (f.launchsw1 == QLatin1String("z"))
            f.launchsw1 = QStringLiteral("x");
    };
    if (group.isEmpty() || !favorites::IsUsableGroupName(group)) {
        finish();
        return;
    }
    const auto lines = vb::readLines(favorites::GroupFilePath(f.session.core.DataFolder, group));
    if (!lines) {
        finish();
        return;
    }
    QStringList addresses;
    for (const QString& line : *lines) {
        if (addresses.size() >= kMaxGroupPages)
            break;
        const QStringList fields = line.split(QLatin1Char('^'));
        addresses << fields.value(1);
        const QString t = fields.value(2);
        // The last line with a tiling decides. If none has one, verthorz keeps its present value,
        // and the group opens in the layout already in use.
        if (t == QLatin1String("v") || t == QLatin1String("h")) {
            f.verthorz = t;
            tiled = true;
        }
    }
    // Tiled browsers are laid out again at the end under the lock; it is let go there only.
    constexpr RedrawLock::Options tiledLock{.take = RedrawLock::Take::Seize,
                                            .release = RedrawLock::Release::WhileOursAndTakenHere,
                                            .order = RedrawLock::Order::ClearDoEventsThaw};
    bool locked = false;
    if (!f.verthorz.isEmpty()) {
        // The result is kept for letGo, which needs to know whether this call took the lock.
        locked = RedrawLock::hold(f, "nt", tiledLock);
        f.vertbyp = QStringLiteral("x");
    }
    f.tabscrollx(1) = 0;
    f.tabscrolly(1) = 0;
    vb::resumeNext([&] { f.WebBrowser1->Navigate2(StartPageFile(f.session.core.DataFolder)); });
    vb::resumeNext([&] { f.TabStrip1(0).Tabs(1).setTag(QStringLiteral("Web1")); });
    favoritesVars(f).currgroup = group;
    // Going down to one tab first drops the tabs of before. A group without lines still ends with
    // one tab.
    f.RebuildWebTabsTo(1);
    f.RebuildWebTabsTo(std::max<int>(1, int(addresses.size())));
    vb::resumeNext([&] { f.RefreshWebTabCaptions(); });
    vb::resumeNext([&] { f.SwitchWebTab(f.websw, 1); });
    if (!f.verthorz.isEmpty()) {
        vb::resumeNext([&] { LayoutMainWindow(f); });
        RedrawLock::letGo(f, "nt", tiledLock, locked);
        vb::resumeNext([&] { f.Refresh(); });
    }
    // Set before the first address is loaded, so the mark stands while the pages are being
    // requested.
    if (tiled)
        f.launchsw1 = QStringLiteral("z");
    for (int n = 1; n <= addresses.size(); ++n)
        vb::resumeNext([&] {
            if (browser::WebBrowser* b = f.TabBrowser(n))
                b->Navigate2(addresses[n - 1]);
        });
    finish();
}

// Line n belongs to browser n, as LaunchGroup hands out the addresses in file order. The file is
// read again here, and a line without tiling leaves the page where it is.
void RestoreGroupScrollPositions(frmBrowse& f, int n)
{
    if (!favorites::IsUsableGroupName(favoritesVars(f).currgroup))
        return;
    const auto lines = vb::readLines(
        favorites::GroupFilePath(f.session.core.DataFolder, favoritesVars(f).currgroup));
    if (!lines || n < 1 || n > lines->size())
        return;
    const QStringList fields = lines->at(n - 1).split(QLatin1Char('^'));
    if (fields.value(2).isEmpty())
        return;
    bool okLeft = false, okTop = false;
    const int left = toInt16(fields.value(3), &okLeft);
    const int top = toInt16(fields.value(4), &okTop);
    // A value that can't be read leaves that direction's present position in force.
    if (okLeft)
        f.tabscrollx(n) = left;
    if (okTop)
        f.tabscrolly(n) = top;
    vb::resumeNext([&] {
        if (browser::WebBrowser* b = f.TabBrowser(n)) {
            browser::Document d = b->Document();
            if (!d.isNull())
                d.parentWindow().scrollTo(f.tabscrollx(n), f.tabscrolly(n));
        }
    });
    // Waiting events are handled here, so other handlers may run before this returns.
    vb::DoEvents();
}

} // namespace tavrin

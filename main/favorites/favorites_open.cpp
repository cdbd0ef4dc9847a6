/*
 * Opens the entry selected in the favorites or history tree: in a tab, a new window, the split
 * screen, the favorites area or as a started program. The menu commands leave a signal in a menu
 * tick, f.shft or f.favneww, call OpenFavoriteNode, and take the signal back afterwards.
 * OpenFavoriteNode checks the node and settles whether the area, a program start or openAddress
 * handles it; openAddress then reads the signals to choose the target. Since the signals live on
 * the form, one left behind would steer the next open.
 */
#include "main/favorites/favorites_open.h"

#include <QDir>

#include "controls/misc/registry.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/shell/process.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using favorites::NodeType;

namespace {

// An unreadable menu item counts as not checked.
bool checkedAsStep(forms::Menu& m)
{
    bool on = false;
    vb::resumeNext([&] { on = m.Checked(); });
    return on;
}

void tick(forms::Menu& m, bool on)
{
    vb::resumeNext([&] { m.setChecked(on); });
}

forms::Node* selectedNode(forms::TreeView& tree)
{
    forms::Node* n = nullptr;
    vb::resumeNext([&] { n = tree.SelectedItem(); });
    return n;
}

bool historyPage(int page)
{
    return page == 4 || page == 6;
}

// The entry text of a node: on the history pages the address after the first "^", otherwise
// the whole key.
QString entryText(frmBrowse& f, const forms::Node& n)
{
    const QString key = n.Key();
    if (historyPage(FavoritesPage(f))) {
        const int caret = key.indexOf(QLatin1Char('^'));
        return caret < 0 ? key : key.mid(caret + 1);
    }
    return key;
}

// The entry text without its folder part (a program keeps its "^^").
QString withoutFolder(QString text)
{
    const int p = text.indexOf(QStringLiteral("^^Fold>"));
    if (p >= 0)
        text = text.left(p + 2);
    const int a = text.indexOf(QStringLiteral("^Fold>"));
    if (a >= 0)
        text = text.left(a);
    return text;
}

bool officeDocument(const QString& text)
{
    // Matches anywhere in the text, so "report.xlsx?v=2" counts too. Callers use this to leave the
    // focus alone for such documents.
    const QString u = text.toUpper();
    return u.contains(QLatin1String(".XLS")) || u.contains(QLatin1String(".DOC")) ||
           u.contains(QLatin1String(".PPT"));
}

void closeSlidingBar(frmBrowse& f)
{
    f.favsw1.clear();
    // Asks for the visible tree before TreeView1(1) is hidden below; afterwards the answer would
    // be TreeView1(0).
    vb::resumeNext([&] { VisibleFavoritesTree(f).setVisible(false); });
    vb::resumeNext([&] { f.Combo2(0).setVisible(false); });
    vb::resumeNext([&] { f.ProgressBar1(3).setVisible(false); });
    for (forms::Toolbar* bar : {&*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
        vb::resumeNext([&] { bar->setVisible(false); });
    vb::resumeNext([&] { f.Picture6(8).setVisible(false); });
    vb::resumeNext([&] { f.Picture6(9).setVisible(false); });
    vb::resumeNext([&] { f.Frame1(1).setVisible(false); });
    vb::resumeNext([&] { f.TabStrip1(1).setVisible(false); });
    vb::resumeNext([&] { f.McToolBar1(1).setVisible(false); });
    vb::resumeNext([&] { f.TreeView1(1).setVisible(false); });
    // The area browser is not hidden but moved past the right edge of the screen.
    vb::resumeNext([&] { f.WebBrowser2->setLeft(forms::Screen().Width() + 5000); });
}

void openInTab(frmBrowse& f, const QString& address)
{
    vb::resumeNext([&] { f.addr = f.Combo1->Text(); });
    // A tick on mnuopecur(0) keeps the current tab; without it, mnus2(2) decides whether a tab is
    // added first. f.websw is read only after this step.
    if (!checkedAsStep(f.mnuopecur(0)) && checkedAsStep(f.mnus2(2))) {
        f.opensw = QStringLiteral("x");
        vb::resumeNext([&] { f.AddRemoveWebTab(0); });
    }
    vb::resumeNext([&] { f.tabicon(f.websw).clear(); });
    vb::resumeNext([&] {
        if (browser::WebBrowser* b = f.TabBrowser(f.websw))
            b->Navigate2(address);
    });
    if (!officeDocument(address))
        vb::resumeNext([&] { f.FocusCurrentBrowser(); });
    f.shft.clear();
}

// The order of the tests is the priority: a browser-in-browser entry first, then shft "p", then
// favneww "x" or "s", and a tab when none applies.
void openAddress(frmBrowse& f, const forms::Node& node, QString address)
{
    // Browser-in-browser text stays unexpanded because the file name is cut from it by position
    // below.
    if (favorites::TypeOf(node) != NodeType::BrowserInBrowser)
        address = favorites::ExpandAddressMacros(address, node.Text(), f.session.core.DataFolder);
    if (favorites::TypeOf(node) == NodeType::BrowserInBrowser) {
        // The saved window of a browser-in-browser entry: its file's first line is the address.
        f.shft = QStringLiteral("bib");
        // Drops the first 19 characters; the rest is a file name inside the data folder.
        const QString file = address.mid(19);
        f.byp = file;
        if (const auto lines = vb::readLines(f.session.core.DataFolder + QLatin1Char('/') + file))
            f.favneww = lines->value(0);
        vb::resumeNext([&] { f.OpenNewBrowserWindow(); });
        f.shft.clear();
        f.byp.clear();
        return;
    }
    // "p" asks for a popup. It becomes "l" for the duration of OpenNewBrowserWindow, with the
    // address handed over in favneww.
    if (f.shft == QLatin1String("p")) {
        f.shft = QStringLiteral("l");
        f.favneww = address;
        vb::resumeNext([&] { f.OpenNewBrowserWindow(); });
        f.shft.clear();
        return;
    }
    if (f.favneww == QLatin1String("x")) {
        f.favneww = address;
        vb::resumeNext([&] { f.OpenNewBrowserWindow(); });
        f.favneww.clear();
        return;
    }
    if (f.favneww == QLatin1String("s")) {
        // The field changes from signal to address here. OpenFavoriteInSplitScreen clears it once
        // this returns.
        f.favneww = address;
        vb::resumeNext([&] { ToggleSplitScreen(f); });
        return;
    }
    openInTab(f, address);
}

} // namespace

int FavoritesPage(frmBrowse& f)
{
    // Page 1 is the answer when no tab is selected or the strip fails.
    int page = 1;
    vb::resumeNext([&] {
        forms::TabStrip& strip = f.TabStrip1(1);
        if (strip.SelectedItem())
            page = strip.SelectedItem()->Index();
    });
    return page;
}

forms::TreeView& VisibleFavoritesTree(frmBrowse& f)
{
    // TreeView1(1) is used only while it is shown; otherwise the answer is TreeView1(0), even if
    // that one is hidden as well.
    bool shown = false;
    vb::resumeNext([&] { shown = f.TreeView1(1).Visible(); });
    return f.TreeView1(shown ? 1 : 0);
}

namespace favorites {

QString DesktopFolder()
{
    const QString v =
        controls::ReadRegistryValue(
            win::HKEY_CURRENT_USER,
            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
            QStringLiteral("Desktop"))
            .toString();
    // Falls back to Desktop under the home folder when the registry has no value.
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/Desktop") : v;
}

QString ExpandAddressMacros(const QString& address, const QString& nodeText,
                            const QString& dataFolder)
{
    // A node named exactly "Desktop" opens the desktop folder whatever its stored address is.
    if (nodeText == QLatin1String("Desktop"))
        return DesktopFolder();
    QString a = address;
    // Replaces every occurrence, case-sensitively: with data folder /home/u/data,
    // "APPPATH/start.html" becomes "/home/u/data/start.html".
    a.replace(QStringLiteral("APPPATH"), dataFolder);
    return a;
}

bool StartProgramEntry(const QString& text)
{
    // The form is command^^folder^^state, for example "edit.exe a.txt^^C:\work^^min". Missing
    // parts read as empty, so text without a known state starts nothing and returns false.
    const QStringList parts = text.split(QStringLiteral("^^"));
    const ProgramCommand cmd = SplitProgramCommand(parts.value(0));
    const QString folder = parts.value(1).trimmed();
    const QString state = parts.value(2);
    shell::WindowStyle style;
    if (state == QLatin1String("nor"))
        style = shell::WindowStyle::Normal;
    else if (state == QLatin1String("min"))
        style = shell::WindowStyle::Minimized;
    else if (state == QLatin1String("max"))
        style = shell::WindowStyle::Maximized;
    else
        return false;
    if (cmd.file.isEmpty())
        return false;
    // The start folder is the started program's own; this process keeps its current folder.
    const QString working = vb::FolderExists(folder) ? vb::resolveCase(folder) : QString();
    shell::shellExecute(cmd.file, cmd.parameters, working, style);
    return true;
}

} // namespace favorites

void OpenFavoriteNode(frmBrowse& f)
{
    const int page = FavoritesPage(f);
    if (page == 3)
        return;
    f.byp.clear();
    // Taken before closeSlidingBar runs, because that hides the tree and could change which one
    // VisibleFavoritesTree returns.
    forms::Node* node = selectedNode(VisibleFavoritesTree(f));
    if (!node || !favorites::IsOpenable(*node)) {
        f.byp.clear();
        return;
    }
    if (f.clicksw == QLatin1String("zxx"))
        return;
    vb::resumeNext([&] {
        if (!f.session.browsing.GoSoundPath.isEmpty())
            media::playSound(f.session.browsing.GoSoundPath);
    });
    f.skipsound = QStringLiteral("x");
    // A ticked open command means the user named a target, so the favorites area below is not used
    // even when dirsw is "1".
    const bool command = checkedAsStep(f.mnuopecur(0)) || checkedAsStep(f.mnuopecur(1)) ||
                         checkedAsStep(*f.mnuopenew) || checkedAsStep(*f.mnuopensp);
    const NodeType type = favorites::TypeOf(*node);
    // Programs and browser-in-browser entries skip the area as well, since OpenInFavoritesArea
    // would return without opening them.
    if (!command && type != NodeType::Program && type != NodeType::BrowserInBrowser &&
        f.dirsw == QLatin1String("1")) {
        OpenInFavoritesArea(f);
        return;
    }
    if (f.favsw1 == QLatin1String("x"))
        closeSlidingBar(f);
    const QString text = withoutFolder(entryText(f, *node));
    if (type == NodeType::Program) {
        vb::resumeNext([&] { f.Refresh(); });
        favorites::StartProgramEntry(text);
        return;
    }
    openAddress(f, *node, text);
}

void OpenFavoriteInTab(frmBrowse& f, int Index)
{
    // Ticked before OpenFavoriteNode, which reads it as a command, and openInTab, which reads item
    // 0 as "stay in this tab". Each way out unticks it again.
    tick(f.mnuopecur(Index), true);
    forms::Node* node = selectedNode(VisibleFavoritesTree(f));
    if (!node || !favorites::IsOpenable(*node) || favorites::TypeOf(*node) == NodeType::Program) {
        tick(f.mnuopecur(Index), false);
        return;
    }
    if (Index == 1) {
        f.opensw = QStringLiteral("x");
        vb::resumeNext([&] { f.AddRemoveWebTab(0); });
    }
    // With "xxx" nothing is opened, though a tab asked for by Index 1 has already been added.
    if (f.favneww != QLatin1String("xxx"))
        OpenFavoriteNode(f);
    tick(f.mnuopecur(Index), false);
    f.dropwebsw = 0;
}

void OpenFavoriteInNewWindow(frmBrowse& f)
{
    tick(*f.mnuopenew, true);
    f.favneww = QStringLiteral("x");
    OpenFavoriteNode(f);
    // OpenFavoriteNode can return early, on a folder for example, without using the signal; a
    // leftover "x" would send the next favorite to a new window.
    f.favneww.clear();
    tick(*f.mnuopenew, false);
}

void OpenFavoriteInPopup(frmBrowse& f)
{
    tick(*f.mnuopenew, false);
    // No menu is ticked here, so with dirsw at "1" the call goes on to OpenInFavoritesArea. That
    // function handles "p" itself and opens the window just as openAddress would.
    f.shft = QStringLiteral("p");
    OpenFavoriteNode(f);
    f.shft.clear();
}

void OpenFavoriteInSplitScreen(frmBrowse& f)
{
    tick(*f.mnuopensp, true);
    // With mnu2b checked the entry opens the ordinary way; otherwise "s" makes openAddress pass
    // the address to ToggleSplitScreen.
    if (checkedAsStep(*f.mnu2b)) {
        OpenFavoriteNode(f);
    } else {
        f.favneww = QStringLiteral("s");
        OpenFavoriteNode(f);
        f.favneww.clear();
    }
    tick(*f.mnuopensp, false);
}

// Three modes by f.shft: "x" only shows the area and needs no node, "p" opens a new window instead
// of the area, and anything else shows the area and loads the selected address there.
void OpenInFavoritesArea(frmBrowse& f)
{
    forms::Node* node = selectedNode(VisibleFavoritesTree(f));
    if (f.shft != QLatin1String("x")) {
        // A browser-in-browser entry opens its own window, never the area browser.
        if (!node || favorites::TypeOf(*node) == NodeType::BrowserInBrowser)
            return;
    }
    if (f.shft != QLatin1String("p")) {
        f.srchsw = QStringLiteral("b");
        f.favsw.clear();
        if (f.firstsrchsw.isEmpty())
            f.firstsrchsw = QStringLiteral("x");
    }
    auto showArea = [&] {
        // skipsw is set only around the toggle and cleared right after, so other calls of
        // ToggleFavoritesArea do not see it.
        favoritesVars(f).skipsw = QStringLiteral("x");
        vb::resumeNext([&] { ToggleFavoritesArea(f); });
        favoritesVars(f).skipsw.clear();
    };
    QString text;
    if (f.shft == QLatin1String("x")) {
        showArea();
    } else {
        if (!node || favorites::IsFolderLike(*node) || !favorites::IsOpenable(*node))
            return;
        text = withoutFolder(entryText(f, *node));
        if (favorites::TypeOf(*node) == NodeType::Program)
            return;
        const QString address =
            favorites::ExpandAddressMacros(text, node->Text(), f.session.core.DataFolder);
        if (f.shft == QLatin1String("p")) {
            f.shft = QStringLiteral("l");
            f.favneww = address;
            vb::resumeNext([&] { f.OpenNewBrowserWindow(); });
            f.shft.clear();
            return;
        }
        showArea();
        // Lets pending events from showing the area run before the browser is told to navigate.
        vb::DoEvents();
        vb::resumeNext([&] { f.WebBrowser2->Navigate(address); });
    }
    // In mode "x" the text is empty, so this branch is taken. A non-empty setfocsw keeps the focus
    // where it is.
    if (!officeDocument(text)) {
        vb::resumeNext([&] { f.CheckOfficeDocShown(0); });
        if (f.setfocsw.isEmpty())
            vb::resumeNext([&] { f.WebBrowser2->SetFocus(); });
    }
}

void ShowFavoriteUrl(frmBrowse& f, int Index)
{
    if (Index == 1)
        return;
    const int page = FavoritesPage(f);
    if (page >= 3 && page <= 6) {
        forms::Node* node = selectedNode(f.TreeView1(1));
        if (!node)
            return;
        const QString key = node->Key();
        // Shows what follows the first "^", or the whole key when there is none.
        const int caret = key.indexOf(QLatin1Char('^'));
        dialogs::MsgBox(QStringLiteral("URL = ") + (caret < 0 ? key : key.mid(caret + 1)),
                        dialogs::vbOKOnly, QStringLiteral("Tavrin"));
        return;
    }
    forms::Node* node = selectedNode(f.TreeView1(0));
    if (!node)
        return;
    QString name = node->Text();
    name.remove(QStringLiteral(" '"));
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // Both cuts together turn "prog.exe^^C:\work^^nor^Fold>Tools" into "prog.exe", so a program
    // shows only its command.
    QString address = node->Key().section(QStringLiteral("^Fold>"), 0, 0);
    if (address.contains(QStringLiteral("^^")))
        address = address.section(QStringLiteral("^^"), 0, 0);
    dialogs::MsgBox(QStringLiteral("Favorite = ") + name + QStringLiteral("\r\n\r\nURL = ") +
                        address,
                    dialogs::vbOKOnly, QStringLiteral("Tavrin"));
    // Stays set after the message box; the next OpenFavoriteNode on a page other than 3 clears it.
    f.byp = QStringLiteral("xx");
}

int frmBrowse::FavoritesPage()
{
    // The namespace is spelled out because the bare name would find this member, which takes no
    // argument.
    return tavrin::FavoritesPage(*this);
}

} // namespace tavrin

// The web tab strip's own commands: the tab-count question on a right click, links and
// addresses dropped on the tabs, their buttons or the frame round the page, the placement and
// style cycles, the location line, and the progress bars used as buttons.

#include "main/browsing/tab_strip_commands.h"

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/favorites/favorites_open.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "platform/browser/page_guards.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/sound.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using browsing::kMaxTabs;
using browsing::num;

namespace {

// A favorites entry that is a program ("^^" program format) or a folder ("Folder>") is no
// address: such drops are refused. Any other text is opened, "EXE" in it or not.
bool isProgramOrFolderEntry(const QString& text)
{
    const QString u = text.toUpper();
    return text.contains(QStringLiteral("^^")) || u.startsWith(QStringLiteral("FOLDER>")) ||
           u.startsWith(QStringLiteral("FOLD>"));
}

// Button hover colours go, and with enlargedPicture an enlarged Kids picture as well, unless a
// profile load holds the window as it is.
void clearHoverHighlights(frmBrowse& f, bool enlargedPicture)
{
    if (is(f.colorh, "x"))
        step([&] { ClearButtonHighlights(f); });
    if (enlargedPicture && !is(f.highsw, "x") && !f.imgsw.isEmpty()) {
        step([&] { RestoreImageButton(f); });
        f.imgsw.clear();
    }
}

// What a drop from outside the window's own lists and boxes opens: the address the drag
// carries first (a link dragged from a page brings its caption as its text), else its text. A
// local file opens only when another program dragged it (a file manager's file, the person's
// own choice): a page's link to a file, or a text naming one, opens nothing, as the page's own
// click on it opens nothing.
QString droppedAddress(const forms::DataObject& data)
{
    const QList<QUrl> urls = data.Urls();
    if (!urls.isEmpty() && urls.first().isValid() && !urls.first().isEmpty()) {
        const QUrl& url = urls.first();
        if (url.isLocalFile() && !data.FromOtherProgram())
            return {};
        return url.toString();
    }
    const QString text = data.GetData(1);
    return browser::namesLocalFile(text) ? QString() : text;
}

} // namespace

bool DropIsRefused(const QString& text)
{
    return text.isEmpty() || isProgramOrFolderEntry(text);
}

// ---- the tab-count question ---------------------------------------------------------------------

std::optional<int> WantedTabCount(const QString& answer, int numtabs)
{
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kMaxTabs || n == numtabs)
        return std::nullopt;
    return n;
}

void frmBrowse::AskTabCount()
{
    const int offered = numtabs + 1 > kMaxTabs ? kMaxTabs : numtabs + 1;
    const QString answer =
        dialogs::InputBox(QStringLiteral("Enter Number of Web Tabs Desired (1 to 20)."),
                          QStringLiteral("Tavrin"), QString::number(offered));
    const auto wanted = WantedTabCount(answer, numtabs);
    if (!wanted)
        return;

    vertbyp = QStringLiteral("x");
    const QString keepTabsw = tabsw;
    tabsw = QStringLiteral("z");
    const int s = SelectedTabPosition();
    const bool tiled = !verthorz.isEmpty();
    // Tiled browsers are laid out again at the end, under the lock.
    std::optional<RedrawLock> tiledLock;
    if (tiled)
        tiledLock.emplace(*this, "nt", browsing::kTiledTabsLock);

    if (*wanted < numtabs) {
        shft = QStringLiteral("xx");
        while (numtabs > *wanted) {
            const int before = numtabs;
            AddRemoveWebTab(numtabs);
            if (numtabs == before)
                break; // nothing more could go
        }
    } else {
        bool nextToCurrent = false;
        step([&] { nextToCurrent = mnus2(7).Checked(); });
        shft = nextToCurrent ? QString() : QStringLiteral("zz");
        if (!nextToCurrent)
            browsingVars(*this).noswitch = QStringLiteral("x");
        while (numtabs < *wanted)
            if (!AddWebTabIfRoom(0))
                break;
        browsingVars(*this).noswitch.clear();
    }
    shft.clear();

    RefreshWebTabCaptions();
    RedrawLock switching(*this, "zzx", browsing::kSwitchMark);
    if (*wanted == offered || s > numtabs) {
        SwitchWebTab(SelectedTabPosition(), numtabs);
    } else {
        step([&] { TabStrip1(0).Tabs(s).setSelected(true); });
        step([&] { WebTabBar().SetButtonValue(s, 5, true); });
    }
    switching.release();
    vertbyp.clear();
    if (tiled) {
        step([&] { LayoutMainWindow(*this); });
        vb::DoEvents();
        tiledLock->release();
    }
    tabsw = keepTabsw;
}

// ---- drops
// -------------------------------------------------------------------------------------------

QString frmBrowse::DroppedText(forms::DataObject* Data)
{
    QString text;
    if (dragitem.isEmpty()) {
        step([&] {
            if (Data)
                text = droppedAddress(*Data);
        });
    } else if (is(dragitem, "web")) {
        text = browsingVars(*this).dragdata;
    } else if (is(dragitem, "treeview")) {
        // The selected favorite, or on the history pages the selected visit (its key is the
        // date, "^" and the address).
        const bool history = tabnbr == 4 || tabnbr == 6;
        step([&] {
            if (forms::Node* node = TreeView1(history ? 1 : 0).SelectedItem()) {
                text = node->Key();
                if (history)
                    text = text.section(QLatin1Char('^'), 1);
            }
        });
    } else if (is(dragitem, "combo1") || is(dragitem, "combo2(0)")) {
        step([&] { text = is(dragitem, "combo1") ? Combo1->Text() : Combo2(0).Text(); });
        const int at = text.lastIndexOf(QStringLiteral(" -- "));
        if (at >= 0)
            text = text.mid(at + 4);
    }
    dragitem.clear();
    const int caret = text.indexOf(QLatin1Char('^'));
    // A program's entry keeps its "^^" mark for the refusal below.
    if (caret >= 0 && !text.contains(QStringLiteral("^^")))
        text = text.left(caret);
    return text;
}

void frmBrowse::WebTabStrip_OLEDragDrop(int Index, forms::DataObject* Data)
{
    const QString text = DroppedText(Data);
    if (DropIsRefused(text))
        return;
    if (Index == 1) {
        // The favorites-area strip: the second browser takes it, shown first when it is not.
        if (!is(srchsw, "x") && !is(srchsw, "b")) {
            shft = QStringLiteral("x");
            OpenInFavoritesArea(*this);
            shft.clear();
        }
        skipsound = QStringLiteral("x");
        step([&] { WebBrowser2->Navigate2(text); });
        return;
    }
    if (dropwebsw == 99) {
        skipsound = QStringLiteral("x");
        step([&] { WebBrowser2->Navigate2(text); });
        return;
    }
    int target = dropwebsw;
    if (target == 0) {
        step([&] {
            forms::TabStrip& strip = TabStrip1(0);
            const double tpp = 15;
            const double length = strip.TabFixedWidth() / tpp;
            const int gap = strip.Style() == 0 ? 0 : (strip.Style() == 1 ? 3 : 10);
            const bool right = strip.Placement() == 3;
            const double start = (right ? strip.Top() : strip.Left()) / tpp;
            win::POINT pt{};
            win::GetCursorPos(&pt);
            win::ScreenToClient(hWnd(), &pt);
            const double at = right ? pt.y : pt.x;
            for (int k = 1; k <= kMaxTabs; ++k)
                if (start + k * (length + gap) >= at) {
                    target = k;
                    break;
                }
        });
    }
    if (target < 1 || target > numtabs)
        return;
    browser::WebBrowser* b = TabBrowser(tabmap[std::size_t(target)]);
    if (!b)
        return;
    skipsound = QStringLiteral("x");
    step([&] { b->Navigate2(text); });
}

void frmBrowse::WebTabBar_OLEDragDrop(forms::DataObject& Data, double x)
{
    const QString text = DroppedText(&Data);
    if (DropIsRefused(text))
        return;
    int width = 0;
    step([&] { width = WebTabBar().ButtonsWidth(); });
    int target = 1;
    if (width > 0 && x > double(numtabs) * width) {
        // At the end whatever "next to the current tab" says: the drop loads the last position.
        browsingVars(*this).noswitch = QStringLiteral("x");
        if (!AddWebTabIfRoom(1)) {
            // No open tab gives its page up for the drop.
            dropwebsw = 0;
            browsingVars(*this).dragdata.clear();
            browsingVars(*this).noswitch.clear();
            return;
        }
        target = numtabs;
    } else if (width > 0) {
        for (int k = 1; k <= numtabs; ++k)
            if (x <= double(k) * width) {
                target = k;
                break;
            }
    }
    if (browser::WebBrowser* b = TabBrowser(tabmap[std::size_t(target)])) {
        skipsound = QStringLiteral("x");
        step([&] { b->Navigate2(text); });
    }
    dropwebsw = 0;
    browsingVars(*this).dragdata.clear();
    browsingVars(*this).noswitch.clear();
}

void frmBrowse::PageFrame_OLEDragDrop(forms::DataObject& Data)
{
    QString text;
    step([&] { text = droppedAddress(Data); });
    if (!is(dragitem, "treeview")) {
        // Nothing to open: no tab is added for it.
        if (DropIsRefused(text)) {
            dragitem.clear();
            return;
        }
        dragitem = QStringLiteral("web");
        browsingVars(*this).dragdata = text;
    }
    browsingVars(*this).noswitch = QStringLiteral("x");
    // At the end: the drop loads the last position; with twenty tabs no open tab gives its page
    // up for the drop.
    dropwebsw = AddWebTabIfRoom(1) ? numtabs : 0;
    if (dropwebsw != 0)
        WebTabStrip_OLEDragDrop(0, nullptr);
    dragitem.clear();
    dropwebsw = 0;
    browsingVars(*this).dragdata.clear();
    browsingVars(*this).noswitch.clear();
}

void frmBrowse::Combo1_OLEDragDrop(forms::DataObject& Data)
{
    QString text;
    step([&] { text = droppedAddress(Data); });
    if (!is(dragitem, "treeview") && !text.isEmpty()) {
        Combo1->setText(text);
        lbyp = QStringLiteral("cd");
        GoToAddress();
        lbyp.clear();
    }
    dropwebsw = SelectedTabPosition();
    WebTabStrip_OLEDragDrop(0, nullptr);
    dropwebsw = 0;
    browsingVars(*this).dragdata.clear();
    browsingVars(*this).noswitch.clear();
}

void frmBrowse::Combo2_OLEDragDrop(int Index, forms::DataObject& Data)
{
    if (Index == 2)
        return;
    QString text;
    step([&] { text = Data.GetData(1); });
    if (Index == 1) {
        if (!dragitem.isEmpty())
            return; // only a drop from outside the window searches
        step([&] { Combo2(1).setText(text); });
        if (AddWebTabIfRoom(0))
            DoWebSearch();
        return;
    }
    if (!is(dragitem, "treeview")) {
        dragitem = QStringLiteral("web");
        browsingVars(*this).dragdata = droppedAddress(Data);
    }
    dropwebsw = 99;
    WebTabStrip_OLEDragDrop(0, nullptr);
    dropwebsw = 0;
    browsingVars(*this).dragdata.clear();
    browsingVars(*this).noswitch.clear();
}

// ---- placement and style
// ------------------------------------------------------------------------------

void frmBrowse::CycleWebTabsPlacement()
{
    RedrawLock lock(*this, "tb", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    // A placement chosen now is the person's: leaving full screen no longer puts back the
    // tabs it hid.
    tabsww.clear();
    forms::TabStrip& strip = TabStrip1(0);
    const bool settling = !byp.isEmpty();
    bool on = mnutabs->Checked();
    auto checks = [&](bool v) {
        mnutabs->setChecked(v);
        step([&] { mnutbars(3).setChecked(v); });
    };
    if (!on) {
        checks(true);
        if (!settling)
            strip.setPlacement(0);
        on = true;
    } else if (strip.Placement() == 0) {
        checks(true);
        if (!settling) {
            bool buttons = false;
            step([&] { buttons = McToolBar1(0).Visible(); });
            strip.setPlacement(buttons ? 1 : 3);
        }
    } else if (strip.Placement() == 3) {
        checks(true);
        if (!settling)
            strip.setPlacement(1);
    } else if (!settling) {
        checks(false);
        on = false;
    }

    bool oldStyle = false;
    step([&] { oldStyle = mnubackr(4).Checked(); });
    if (on) {
        tabsw = QStringLiteral("x");
        strip.setVisible(true);
        step([&] { McToolBar1(0).setVisible(!oldStyle); });
    } else {
        tabsw.clear();
        strip.setVisible(false);
        step([&] { McToolBar1(0).setVisible(false); });
    }
    step([&] { LayoutMainWindow(*this); });

    bool stayPressed = false;
    step([&] { stayPressed = mnubprs->Checked(); });
    for (forms::Toolbar* bar : {&*Toolbar2, &*Toolbar9}) {
        step([&] {
            forms::ToolbarButton& b = bar->Buttons(QStringLiteral("webtb"));
            if (stayPressed && on) {
                b.setStyle(forms::tbrCheck);
                b.setValue(forms::tbrPressed);
            } else {
                b.setStyle(forms::tbrDefault);
                b.setValue(forms::tbrUnpressed);
            }
        });
    }
    step([&] { SyncXPButtonStates(*this); });
    ShowCurrentWebTab();
}

void frmBrowse::CycleWebTabStyle()
{
    if (is(offsw, "x"))
        return;
    if (!browsingState().ClickSoundPath.isEmpty())
        media::playSound(browsingState().ClickSoundPath);
    RedrawLock lock(*this, "lc", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    const QString keep = tabsw;
    tabsw = QStringLiteral("z");
    forms::TabStrip& strip = TabStrip1(0);
    switch (strip.Style()) {
    case 0:
        strip.setStyle(1);
        break;
    case 1:
        strip.setStyle(2);
        strip.setHotTracking(true);
        break;
    default:
        strip.setStyle(0);
        strip.setHotTracking(false);
        break;
    }
    bool oldStyle = false;
    step([&] { oldStyle = mnubackr(4).Checked(); });
    if (!oldStyle)
        strip.setStyle(2);
    tabsw = keep;
    step([&] { LayoutMainWindow(*this); });
    ShowCurrentWebTab();
}

// ---- location line and progress bars
// --------------------------------------------------------------

void frmBrowse::HideHoveredAreas(bool rightToolbar)
{
    if (is(favsw1, "x")) {
        // The favorites area came out by hovering: the pointer has left it.
        favsw1.clear();
        for (int i = 0; i <= 1; ++i)
            step([&] { TreeView1(i).setVisible(false); });
        step([&] { TabStrip1(1).setVisible(false); });
        step([&] { Combo2(0).setVisible(false); });
        step([&] { ProgressBar1(3).setVisible(false); });
        for (forms::Toolbar* bar : {&*Toolbar5, &*Toolbar6, &*Toolbar7})
            step([&] { bar->setVisible(false); });
        step([&] { Picture6(8).setVisible(false); });
        step([&] { Picture6(9).setVisible(false); });
        step([&] { Frame1(1).setVisible(false); });
        step([&] { McToolBar1(1).setVisible(false); });
        step([&] { WebBrowser2->setLeft(forms::Screen().Width() + 5000); });
    }
    if (!rightToolbar)
        return;
    // Back over the tabs the user's alternate pointer returns, unless the window is busy (the
    // hourglass stays until the page is done).
    step([&] {
        if (mnufarw->Checked() && MousePointer() != 11) {
            forms::Screen().setMousePointer(99);
            Label6->setMousePointer(99);
        }
    });
    bool onRight = false;
    step([&] { onRight = mnutbars(2).Checked(); });
    // The right-hand toolbar slid in by hovering goes when the pointer reaches the tabs.
    if (!onRight) {
        step([&] {
            if (Toolbar3->Visible())
                Toolbar3->setVisible(false);
        });
        step([&] {
            if (Toolbar4->Visible())
                Toolbar4->setVisible(false);
        });
    }
}

void frmBrowse::UpdateLocationLine(bool alsoWhileLoading)
{
    clearHoverHighlights(*this, !alsoWhileLoading);
    HideHoveredAreas(!alsoWhileLoading);
    if (!alsoWhileLoading && tabbusy(websw))
        return;
    QString address;
    step([&] { address = TabBrowser(websw)->LocationURL(); });
    SetStatusLine(QStringLiteral("Location: ") + PageTitle(websw) + QStringLiteral("  --  ") +
                  address);
}

void frmBrowse::ProgressBar_MouseMove(int Index)
{
    FindTabPosition(websw);
    const QString tip = QStringLiteral("Currently Viewing WEB ") + num(websw1) +
                        QStringLiteral(" - Click To Alternate Between Web Browsers");
    step([&] {
        if (Index == 0 || Index == 1)
            ProgressBar1(Index).setToolTipText(tip);
        else if (Index == 2)
            ProgressBar1(2).setToolTipText(
                tip + QStringLiteral("(Shift=Turn Clock On/Off at Bottom Right or Top Right)"));
    });
}

void frmBrowse::ProgressBarCommand(int Index)
{
    auto nextTab = [&] {
        if (!browsingState().ClickSoundPath.isEmpty())
            media::playSound(browsingState().ClickSoundPath);
        const int from = SelectedTabPosition();
        SwitchWebTab(from, from >= numtabs ? 1 : from + 1);
    };
    if (Index == 0 || Index == 1) {
        nextTab();
    } else if (Index == 2) {
        if (!is(shft, "x") || !is(butsw, "t")) {
            nextTab();
        } else {
            // With Shift in Toolbar mode the bar moves the tab-bar clock: off, top right,
            // bottom right, off.
            layout::LayoutState& ls = session.layout;
            if (!is(ls.ClockOnTabBar, "x") || !is(ls.ClockCorner, "b")) {
                ls.ClockCorner =
                    is(ls.ClockOnTabBar, "x") ? QStringLiteral("b") : QStringLiteral("a");
                ls.ClockOnTabBar = QStringLiteral("x");
                step([&] { LayoutMainWindow(*this); });
            } else {
                ls.ClockOnTabBar.clear();
                ls.ClockCorner.clear();
                step([&] { picClock->setVisible(false); });
            }
        }
        shft.clear();
    } else if (Index == 3 && is(offsw, "x")) {
        if (!browsingState().ClickSoundPath.isEmpty())
            media::playSound(browsingState().ClickSoundPath);
        CheckOfficeDocShown(1);
        if (setfocsw.isEmpty())
            step([&] { WebBrowser1->SetFocus(); });
        step([&] { mnufind(0).Click.raise(); });
    }
}

} // namespace tavrin

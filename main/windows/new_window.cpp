// Further browser windows: a full window or a lighter popup-browser window, each a frmBrowse of
// its own on the same engine profile. The opener hands its look over in three ways: the
// module-wide hand-over flags (taken over at the new window's first navigation), the new
// window's public variables set before it loads, and direct writes into the loaded window.

#include <cmath>

#include "controls/common/theme_state.h"
#include "main/browsing/address_text.h"
#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/toolbar_state.h"
#include "main/windows/popup_window_vars.h"
#include "platform/browser/warm_memory.h"
#include "platform/forms/screen.h"

namespace tavrin {

namespace {

void copyCheck(forms::Menu& to, const forms::Menu& from)
{
    step([&] { to.setChecked(from.Checked()); });
}

void copyCheckAt(forms::ControlArray<forms::Menu>& to, forms::ControlArray<forms::Menu>& from,
                 int i)
{
    step([&] {
        if (to.Exists(i) && from.Exists(i))
            to(i).setChecked(from(i).Checked());
    });
}

void copyCheckOf(forms::Menu* to, forms::Menu* from)
{
    if (to && from)
        copyCheck(*to, *from);
}

void copyButton(forms::Toolbar& to, forms::Toolbar& from, const QString& key)
{
    step([&] {
        forms::ToolbarButton& src = from.Buttons(key);
        forms::ToolbarButton& dst = to.Buttons(key);
        dst.setStyle(src.Style());
        dst.setValue(src.Value());
    });
}

// The custom pointer of the "Use Alternate Mouse Pointer" option.
constexpr int kAlternatePointer = 99;

bool isPopupMode(const QString& shft)
{
    static const QStringList popups{QStringLiteral("l"), QStringLiteral("a"), QStringLiteral("b"),
                                    QStringLiteral("auto"), QStringLiteral("bib")};
    return popups.contains(shft);
}

// What a further window's build takes of new heap before its page completes: its form and bars,
// and its page view's two images of the view's size (about 6 MB in all with an 812 x 435 view),
// with room for a larger view.
constexpr std::size_t kNewWindowHeap = std::size_t(8) << 20;

// The opening itself; request = a page's request (else a command of the program).
frmBrowse& handOverToNewWindow(frmBrowse& o, bool request)
{
    TavrinSession& s = o.session;
    CoreState& c = s.core;
    NewWindowState& h = s.newWindows;
    const bool splitPending = !s.layout.SplitSecondPending.isEmpty();
    // The page's load waits for this thread while it builds the window on pages new to the
    // process: a helper writes into them ahead.
    browser::warmMemoryAhead(kNewWindowHeap);

    controls::themeState().SuspendButtonPaint = QStringLiteral("x");
    if (!request)
        c.NewWindowFrontState = QStringLiteral("z");

    // ---- hand-over flags
    auto flag = [](bool on) { return on ? QStringLiteral("x") : QString(); };
    h.OpenerTextOnRight = flag(checkedLoadingFormAsStep(o.mnutrgt, 3));
    h.OpenerImagesSwitch.clear();
    step([&] {
        if (forms::Menu* m = buttonModeState(o).mnuisw)
            h.OpenerImagesSwitch = flag(m->Checked());
    });
    h.OpenerPicturesOff.clear();
    step([&] { h.OpenerPicturesOff = flag(o.colours().mnuimoff->Checked()); });
    h.OpenerImagesInset.clear();
    step([&] { h.OpenerImagesInset = flag(o.mnubins->Checked()); });
    h.OpenerToolbarOnRight = flag(is(o.stlsw, "x") || checkedLoadingFormAsStep(o.mnutbars, 2));
    h.OpenerTextOff.clear();
    step([&] { h.OpenerTextOff = flag(o.mnuitxt->Checked()); });
    h.OpenerMenuBar = flag(checkedLoadingFormAsStep(o.mnutbars, 1));
    if (o.mnu2b->Checked() && (request || !splitPending))
        h.OpenerMenuBar = QStringLiteral("x");
    h.OpenerButtonsStayPressed = flag(o.mnubprs->Checked());
    step([&] {
        if (o.mnulfav->Checked())
            s.favorites.OpenerLargeFavoriteIcons = QStringLiteral("x");
    });
    h.OpenerClock.clear();
    step([&] { h.OpenerClock = flag(o.mnuclock->Checked()); });
    h.OpenerAlternatePointer.clear();
    step([&] { h.OpenerAlternatePointer = flag(o.mnufarw->Checked()); });
    h.OpenerNobutsw = o.nobutsw;
    h.OpenerThinsw = o.thinsw;
    h.OpenerButsw = o.butsw;
    h.OpenerHidesw = o.hidesw;
    h.OpenerFavsw = o.favsw2;
    h.OpenerBarsw = o.barsw;
    h.OpenerHighsw = o.highsw;
    h.OpenerToffsw = o.toffsw;
    if (o.mnu2b->Checked() && (request || !splitPending))
        h.OpenerToffsw.clear();
    h.OpenerTitle = s.profiles.ProfileTitle;
    s.browsing.SuppressHomeNavigation = QStringLiteral("x");

    // ---- the new instance and its public variables
    frmBrowse& w = s.newWindow();
    // Its first navigation sets it up while this is empty (the load of a further window leaves
    // it so); the set-up marks it as a further window again.
    w.unloadsw.clear();
    if (request) {
        if (o.mainWindow().mnus2.Exists(5) && o.mainWindow().mnus2(5).Checked()) {
            w.offsw = QStringLiteral("s");
            w.stbr = QStringLiteral("z");
        }
    } else if (isPopupMode(o.shft)) {
        w.offsw = QStringLiteral("s");
        w.stbr = QStringLiteral("x");
        w.resbl = true;
        if (is(o.shft, "l") || is(o.shft, "a")) {
            w.stbr = QStringLiteral("z");
            w.popsw1 = QStringLiteral("x");
        }
        if (is(o.shft, "auto") || is(o.shft, "bib")) {
            w.oldway = o.shft;
            w.skipsound = QStringLiteral("x");
        }
        if (is(o.shft, "bib"))
            w.temp10 = o.byp;
    }
    w.SetTabCount(s.browsing.ProfileTabCount);
    w.holdfav1 = o.holdfav1;
    c.NewWindowPending = QStringLiteral("x");

    // ---- 1. the load
    forms::Load(w);
    step([&] {
        w.WebBrowser1->setRegisterAsBrowser(true);
        w.WebBrowser1->setRegisterAsDropTarget(true);
    });

    // ---- 2. size and place (the split layout places the lower window itself)
    if (request || !splitPending) {
        step([&] {
            const double sw = forms::Screen().Width();
            const double sh = forms::Screen().Height();
            if (sw > 12120) {
                w.setWidth(12280);
                w.setHeight(8860);
            }
            w.Move(std::round((sw - w.Width()) / 2), std::round((sh - w.Height()) / 2));
        });
    }

    // ---- 3. colours of the first main window
    frmBrowse& m = o.mainWindow();
    step([&] {
        w.setBackColor(m.BackColor());
        w.Label1->setBackColor(m.BackColor());
        w.Label2->setBackColor(m.Label2->BackColor());
        const win::ColorValue fore = m.Label2->ForeColor();
        w.Label1->setForeColor(fore);
        w.Label2->setForeColor(fore);
        for (int i = 0; i <= 10; ++i)
            if (w.Label3.Exists(i))
                w.Label3(i).setForeColor(fore);
        for (int i : {4, 0, 1, 2, 3})
            if (w.Label5.Exists(i))
                w.Label5(i).setForeColor(fore);
    });

    // ---- 4. caption
    if (!is(o.toffsw, "x"))
        step([&] { w.setCaption(s.profiles.ProfileTitle); });

    // ---- 5.-7. menu checks and the bordered buttons
    copyCheckOf(toolbarState(w).mnubar, toolbarState(o).mnubar);
    copyCheck(*w.mnufav, *o.mnufav);
    step([&] { w.mnubut->setChecked(is(o.nobutsw, "x")); });
    copyCheck(*w.mnuhide, *o.mnuhide);
    copyCheck(*w.mnufull2, *o.mnufull2);
    for (int i : {6, 21, 23})
        step([&] { w.Toolbar2->Buttons(i).setVisible(o.Toolbar2->Buttons(i).Visible()); });
    copyCheck(*w.mnutbar, *o.mnutbar);
    if (request)
        step([&] { copyCheck(*w.mnularge1, *o.mnularge1); });
    copyCheckAt(w.mnusnd, o.mnusnd, 0);
    copyCheckOf(buttonModeState(w).mnuladd, buttonModeState(o).mnuladd);
    step([&] { copyCheck(*w.mnubclr, *o.mnubclr); });
    if (!request) {
        step([&] { copyCheckAt(w.mnuboff, o.mnuboff, 2); });
        copyCheck(*w.mnusthist, *o.mnusthist);
        copyCheck(*w.mnuscrsav, *o.mnuscrsav);
    }

    // ---- 8. web tabs: a window opened from full screen with hidden tabs gets them on
    step([&] {
        const bool tabsOn = is(o.tabsww, "x") || checkedLoadingFormAsStep(o.mnutbars, 3);
        w.mnutbars(3).setChecked(tabsOn);
        w.mnutabs->setChecked(is(o.tabsww, "x") ? true : checkedLoadingFormAsStep(o.mnutbars, 3));
    });
    step([&] {
        w.TabStrip1(0).setPlacement(o.TabStrip1(0).Placement());
        w.TabStrip1(0).setStyle(o.TabStrip1(0).Style());
    });

    // ---- 9. bold text
    step([&] {
        w.Combo1->setFontBold(o.Combo1->FontBold());
        w.Combo2(0).setFontBold(o.Combo2(0).FontBold());
        w.Label1->setFontBold(o.Label1->FontBold());
        w.Label2->setFontBold(o.Label2->FontBold());
        for (int i = 0; i <= 10; ++i)
            if (w.Label3.Exists(i))
                w.Label3(i).setFontBold(o.Label3(0).FontBold());
    });
    step([&] {
        if (w.Label5.Exists(4) && o.Label5.Exists(4))
            w.Label5(4).setFontBold(o.Label5(4).FontBold());
        for (int i = 0; i <= 3; ++i)
            if (w.Label5.Exists(i) && o.Label5.Exists(0))
                w.Label5(i).setFontBold(o.Label5(0).FontBold());
    });
    step([&] { w.TabStrip1(0).setFontBold(o.TabStrip1(0).FontBold()); });
    step([&] { w.McToolBar1(0).setFontBold(o.McToolBar1(0).FontBold()); });

    // ---- 10.-12. colour and popup menus, toolbar states, frame
    copyCheck(*w.mnurand, *o.mnurand);
    copyCheckAt(w.mnurand1, o.mnurand1, 0);
    copyCheck(*w.mnus1, *o.mnus1);
    for (const char* key : {"spop"}) {
        copyButton(*w.Toolbar1, *o.Toolbar1, QString::fromLatin1(key));
        copyButton(*w.Toolbar2, *o.Toolbar2, QString::fromLatin1(key));
    }
    copyButton(*w.Toolbar2, *o.Toolbar2, QStringLiteral("history"));
    copyButton(*w.Toolbar11, *o.Toolbar11, QStringLiteral("history"));
    for (const char* key : {"scrnsave", "borders", "frame", "style", "toolrgt"})
        copyButton(*w.Toolbar10, *o.Toolbar10, QString::fromLatin1(key));
    copyCheck(*w.mnuframe, *o.mnuframe);
    step([&] { w.Check1(9).setBackColor(o.Check1(9).BackColor()); });
    copyCheck(*w.mnuicon, *o.mnuicon);

    // ---- 13. the alternate mouse pointer
    if (o.mnufarw->Checked()) {
        for (int i = 0; i <= 1; ++i)
            step([&] {
                if (forms::TreeView* t = w.TreeView1.find(i))
                    t->setMousePointer(kAlternatePointer);
            });
        step([&] { w.setMousePointer(kAlternatePointer); });
        w.mnufarw->setChecked(true);
    }
    return w;
}

} // namespace

frmBrowse* frmBrowse::OpenRequestedWindow(browser::Dispatch& ppDisp)
{
    frmBrowse& w = handOverToNewWindow(*this, true);
    popupVars(w).requestwin = QStringLiteral("x");
    step([&] { ppDisp = w.WebBrowser1->Object(); });
    controls::themeState().SuspendButtonPaint.clear();
    return &w;
}

void frmBrowse::OpenNewBrowserWindow()
{
    frmBrowse& w = handOverToNewWindow(*this, false);
    // ---- 14. the first navigation
    auto popupSize = [&] {
        step([&] {
            w.setWidth(8600);
            w.setHeight(6560);
        });
    };
    QString address;
    if (!favneww.isEmpty()) {
        if (is(shft, "l"))
            popupSize();
        address = favneww;
        favneww.clear();
    } else if (!isPopupMode(shft)) {
        step([&] {
            browser::WebBrowser* b = TabBrowser(websw);
            address = b ? b->LocationURL() : QString();
        });
    } else {
        popupSize();
        if (is(shft, "a"))
            step([&] { address = AddressAfterTitle(Combo1->Text()); });
        else if (is(shft, "b"))
            step([&] { address = AddressAfterTitle(Combo2(0).Text()); });
        else
            address = StartPageFile(core().DataFolder);
    }
    step([&] { w.WebBrowser1->Navigate2(address); });
    controls::themeState().SuspendButtonPaint.clear();
}

void frmBrowse::OpenNewPopupBrowser()
{
    shft = QStringLiteral("l");
    OpenNewBrowserWindow();
    shft.clear();
}

} // namespace tavrin

// The status badges at the right end of the location bar: one small button per function that is
// on (stop popups, AutoRefresh, AutoBrowse, ...), placed from right to left beside the zoom box
// and the processor and memory meter. Every call works them out again from the menu checks.

#include "controls/common/theme_state.h"
#include <cmath>
#include <set>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"

namespace tavrin {

namespace {

struct Badge {
    int button; // ucButton1 element
    int check;  // Check1 element holding the caption and tooltip
    const char* caption;
    const char* tip;
};

// Right to left.
constexpr Badge kBadges[] = {
    {115, 0, "SP", "Stop Popup Activated"},
    {116, 1, "AR", "AutoRefresh Activated"},
    {120, 2, "AB", "AutoBrowse Activated"},
    {121, 3, "AW", "AutoWebSwitch Activated"},
    {122, 4, "SS", "SplitScreen Mode"},
    {123, 5, "FS", nullptr},
    {114, 11, "ABSP", "AutoBrowse Stop Popup Activated"},
    {118, 6, "ARSP", "AutoRefresh Stop Popup Activated"},
    {117, 7, "NW", "New Browser Window"},
    {113, 8, "DSS", "Disable Screen Saver Activated"},
    {119, 10, "WB", "Web Site Blocker Activated"},
};

bool autoRefreshOn(frmBrowse& f)
{
    for (int n = 1; n <= browsing::kMaxTabs; ++n)
        if (f.refint(n).toDouble() > 0 || f.refnext(n) > 0)
            return true;
    return false;
}

bool badgeShown(frmBrowse& f, int button)
{
    switch (button) {
    case 115:
        return f.mnus1->Checked();
    case 116:
        return autoRefreshOn(f);
    case 120:
        return f.mnuauto->Checked();
    case 121:
        return f.mnuaswitch->Checked();
    case 122:
        return f.mnu2b->Checked();
    case 123:
        return is(f.fullscr, "x");
    case 114:
        return f.mnuauto->Checked() && f.websw == 1 && checkedLoadingForm(f.mnus2, 0);
    case 118:
        return checkedLoadingForm(f.mnus2, 0) &&
               (f.mnuautoref->Checked() || f.mnuautoref1->Checked());
    case 117:
        return is(f.window2, "x") && !f.mnu2b->Checked();
    case 113:
        return f.mnuscrsav->Checked();
    case 119:
        return f.core().WebBlockingOn && !f.mnusthist->Checked();
    default:
        return false;
    }
}

} // namespace

void SetupStatusIndicators(frmBrowse& f)
{
    for (const Badge& b : kBadges) {
        controls::ucButton* u = f.ucButton1.find(b.button);
        if (!u)
            continue;
        controls::themeState().SuspendButtonPaint = QStringLiteral("x");
        u->setUseParentColour(f.mnuxp2->Checked());
        u->setCaption(QString());
        u->buttoncolor = QVariant::fromValue(qint64(f.Picture6(14).BackColor()));
        u->buttontextcolor = QVariant::fromValue(qint64(0x80000012));
        u->thinner1 = true;
        u->setImageHeight(13);
        u->topsw = true;
        u->setButtonStyle(0);
        controls::themeState().SuspendButtonPaint.clear();
        if (controls::ucButton* style = f.ucButton1.find(48)) {
            u->setHiColourDisplay(style->HiColourDisplay());
            u->setOfficeXPStyle(style->OfficeXPStyle());
        }
        u->setChecked(true);
        u->setVisible(false);
        if (forms::CheckBox* c = f.Check1.find(b.check)) {
            c->setCaption(QString::fromLatin1(b.caption));
            if (b.tip)
                c->setToolTipText(QString::fromLatin1(b.tip));
        }
    }
    // A badge has no caption: its picture is all it shows. "bot1" to "bot11" go to the badges in
    // the order of their numbers.
    gdi::ImageList& pictures = f.mainWindow().ImageList1->ListImages();
    for (int i = 1; i <= 11; ++i) {
        controls::ucButton* u = f.ucButton1.find(112 + i);
        if (!u)
            continue;
        if (gdi::ListImage* im = pictures.Item(QStringLiteral("bot%1").arg(i)))
            vb::resumeNext([&] { u->setButtonPicture(im->picture()); });
    }
}

void ArrangeStatusIndicators(frmBrowse& f)
{
    if (is(f.offsw, "x") || is(f.offsw, "s") || f.WindowState() == forms::vbMinimized)
        return;
    double X = std::round(f.ScaleWidth() - 150);
    // The elements that stay are not hidden on the way (the ones to go are hidden at the end):
    // hiding them all first and showing again the ones that stay drew the meter and the badges
    // anew on every tab switch.
    bool meterShown = false;
    std::set<int> badgesShown;
    auto applyVisibility = [&] {
        for (int i = 0; i <= 11; ++i)
            layout::showElement(f.Check1, i, i == 9 && meterShown);
        for (const Badge& b : kBadges)
            layout::showElement(f.ucButton1, b.button, badgesShown.count(b.button) > 0);
    };
    if (!f.Label2->Visible()) {
        applyVisibility();
        f.ProgressBar1(4).setVisible(false);
        f.ProgressBar1(5).setVisible(false);
        return;
    }
    const bool normalTop = f.WindowState() == forms::vbNormal && !is(f.botsw, "x");
    const double T = f.Picture6(14).Top() + (normalTop ? 5 : 0);
    forms::ComboBox& zoom = f.Combo2(2);
    forms::CheckBox& meter = f.Check1(9);
    if (!controls::themeState().CpuMeterUnavailable.isEmpty()) {
        zoom.setLeft(f.Width() - zoom.Width() - 125);
    } else {
        meterShown = true;
        meter.setVisible(true);
        f.SizeMeterBox();
        meter.setLeft(f.ScaleWidth() - meter.Width());
        meter.setTop(T - (normalTop ? 10 : 15));
        zoom.setLeft(meter.Left() - zoom.Width() + 30);
    }
    X = zoom.Left() - 20;
    if (meterShown) {
        f.PlaceMeterBars();
        f.ProgressBar1(4).setVisible(true);
        f.ProgressBar1(5).setVisible(true);
    }
    bool otherShown = false;
    for (const Badge& b : kBadges) {
        controls::ucButton* u = f.ucButton1.find(b.button);
        if (!u || !badgeShown(f, b.button))
            continue;
        badgesShown.insert(b.button);
        u->setVisible(true);
        u->setLeft(X - u->Width());
        X -= u->Width();
        if (b.tip)
            if (forms::CheckBox* c = f.Check1.find(b.check)) {
                if (b.button == 114 || b.button == 118) {
                    c->setCaption(QString::fromLatin1(b.caption));
                    c->setToolTipText(QString::fromLatin1(b.tip));
                }
                u->setToolTipText(c->ToolTipText());
            }
        if (b.button != 116)
            otherShown = true;
    }
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        if (forms::CheckBox* c = f.Check1.find(i))
            c->setTop(T);
    for (const Badge& b : kBadges)
        if (controls::ucButton* u = f.ucButton1.find(b.button))
            u->setTop(T);
    const double R = checkedLoadingForm(f.mnutbars, 2) && !otherShown ? f.Toolbar4->Width() : 0;
    f.ProgressBar1(0).setLeft(X - f.ProgressBar1(0).Width() - R);
    // The location text ends where the zoom box and the badges begin: a long address ran on
    // under them. The location bar's pane keeps its own width (the label's first width).
    f.Label2->setWidth(std::max(0.0, X - f.Label2->Left()));
    applyVisibility();
}

} // namespace tavrin

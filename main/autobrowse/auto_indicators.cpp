// The signs that AutoBrowse or AutoRefresh runs: the address label blinks a short mode text,
// the tabs of the affected browsers carry a mode icon, and two toolbar buttons name the modes in
// their tooltip. The 400 ms blink timer also tidies up once the modes have ended.

#include "main/autobrowse/auto_browse.h"

#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"
#include "platform/forms/colors.h"
#include "platform/forms/screen.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tavrin {

using browsing::kMaxTabs;

namespace {

constexpr win::ColorValue kRed = 0x000000FF;
constexpr win::ColorValue kBlack = 0x00000000;
constexpr win::ColorValue kWhite = 0x00FFFFFF;

int positionOfBrowser(frmBrowse& f, int n)
{
    int p = 0;
    step([&] { p = f.TabStrip1(0).Tabs(QStringLiteral("web") + QString::number(n)).Index(); });
    return p;
}

void plainLabel(frmBrowse& f, const QString& caption)
{
    step([&] {
        f.Label1->setCaption(caption);
        f.Label1->setBackStyle(0);
        f.Label1->setBackColor(f.Label2->BackColor());
        f.Label1->setForeColor(f.Label2->ForeColor());
    });
}

// Toolbar mode's blink, shown: the navigation picture holds the first busy frame, stretched over
// the whole picture when the large picture is asked for and drawn at full size, else over its
// height and its width less 20 twips. An animated busy picture shows in its own pane instead.
void showNavigationPicture(frmBrowse& f)
{
    forms::PictureBox& nav = f.Picture1(0);
    if (f.gifname.isEmpty()) {
        step([&] {
            const bool large = checked(f.mnulnav, 0) && !is(f.lnavsw, "x") &&
                               !(is(f.fullscr, "x") && f.fulltool.isEmpty());
            const double tppX = forms::Screen().TwipsPerPixelX();
            const double tppY = forms::Screen().TwipsPerPixelY();
            const int boxW = int(std::lround(nav.Width() / tppX));
            const int boxH = int(std::lround(nav.Height() / tppY));
            const int w = large ? boxW : int(std::lround((nav.Width() - 20) / tppX));
            QImage canvas(std::max(boxW, 1), std::max(boxH, 1), QImage::Format_RGB32);
            canvas.fill(forms::toQColor(nav.BackColor()));
            const QImage frame = f.ipic2(0).Picture();
            if (!frame.isNull() && w > 0 && boxH > 0) {
                QPainter painter(&canvas);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(0, 0, w, boxH), frame);
            }
            nav.setPicture(canvas);
        });
    }
    // In full screen with the toolbar hidden the picture's bar is away: so is the picture.
    bool barShown = true;
    step([&] { barShown = is(f.xpsw, "x") ? f.Picture6(4).Visible() : f.Toolbar2->Visible(); });
    const bool hidden =
        is(f.fullscr, "x") && (is(f.hidesw, "x") || is(f.hidesw2, "x")) && !barShown;
    if (hidden)
        step([&] { nav.setVisible(false); });
    else if (!IsPopupWindow(f))
        step([&] { nav.setVisible(true); });
}

// Toolbar mode's blink, hidden: an animated busy picture's pane goes, a still picture is wiped.
void hideNavigationPicture(frmBrowse& f)
{
    if (f.gifname.isEmpty())
        step([&] { f.Picture1(0).setPicture(QImage()); });
    else
        step([&] { f.Picture1(0).setVisible(false); });
}

void setIndicatorTips(frmBrowse& f, const QString& tip)
{
    step([&] { f.Toolbar2->Buttons(35).setToolTipText(tip); });
    step([&] { f.Toolbar1->Buttons(13).setToolTipText(tip); });
}

} // namespace

bool AutoIndicatorTimerRuns(frmBrowse& f)
{
    return f.Timer6->Interval() >= 1;
}

QString AutoBrowseIconKey(const QString& iconSet)
{
    if (iconSet == QLatin1String("d2"))
        return QStringLiteral("autob");
    if (iconSet.size() == 2 && iconSet[0] == QLatin1Char('d') && iconSet[1] >= QLatin1Char('3') &&
        iconSet[1] <= QLatin1Char('8'))
        return QStringLiteral("autob1");
    if (iconSet == QLatin1String("m"))
        return QStringLiteral("autobm");
    return QStringLiteral("a15");
}

QString AutoRefreshIconKey(const QString& iconSet)
{
    if (iconSet == QLatin1String("d2"))
        return QStringLiteral("autor");
    if (iconSet.size() == 2 && iconSet[0] == QLatin1Char('d') && iconSet[1] >= QLatin1Char('3') &&
        iconSet[1] <= QLatin1Char('8'))
        return QStringLiteral("autor1");
    if (iconSet == QLatin1String("m"))
        return QStringLiteral("autorm");
    return QStringLiteral("a26");
}

void SetAutoIndicatorIcons(frmBrowse& f, int t)
{
    bool ab = false;
    step([&] { ab = f.mnuauto->Checked(); });
    // Tab 1 shows AutoBrowse (t = 0 stands for "every tab concerned").
    if (ab && (t == 1 || t == 0)) {
        const int p = positionOfBrowser(f, 1);
        if (p > 0)
            f.SetTabPicture(p, AutoBrowseIconKey(f.holdfav1));
        if (t == 1)
            return;
    }
    if (!is(autoBrowseVars(f).autorsw, "x"))
        return;
    for (int n = 1; n <= kMaxTabs; ++n) {
        if (f.refnext(n) == 0 || (t != 0 && t != n))
            continue;
        const int p = positionOfBrowser(f, n);
        if (p > 0 && f.TabPicture(p).startsWith(QLatin1Char('a')))
            f.SetTabPicture(p, AutoRefreshIconKey(f.holdfav1));
    }
}

void frmBrowse::SetAutoIndicatorIcons(int t)
{
    tavrin::SetAutoIndicatorIcons(*this, t);
}

void AutoIndicatorTick(frmBrowse& f)
{
    // The busy animation owns the navigation picture.
    if (is(f.timer6go, "x") && is(f.butsw, "t"))
        return;
    bool ab = false;
    step([&] { ab = f.mnuauto->Checked(); });
    const bool ar = is(autoBrowseVars(f).autorsw, "x");
    bool bold = false;
    step([&] { bold = f.mnuabld->Checked(); });

    // The indicator tips, unless they already name one of the two.
    QString tip;
    step([&] { tip = f.Toolbar2->Buttons(35).ToolTipText(); });
    if (tip != QLatin1String("**AutoBrowse is On**") &&
        tip != QLatin1String("**AutoRefresh is On**"))
        setIndicatorTips(f, ab && ar ? QStringLiteral("**AutoRefresh & AutoBrowse are On**")
                            : !ar    ? QStringLiteral("**AutoBrowse is On**")
                                     : QStringLiteral("**AutoRefresh is On**"));

    // Only the tab on show blinks.
    const bool active = (ab && f.websw == 1) || f.refnext(f.websw) > 0;
    if (active) {
        if (autoBrowseVars(f).BlinkPhase == 0) {
            // Blink on: shown.
            autoBrowseVars(f).BlinkPhase = 1;
            const QString text =
                ab && ar ? QStringLiteral("Abs-Arf")
                : ar     ? (bold ? QStringLiteral("AutoRf") : QStringLiteral("AutoRef"))
                         : (bold ? QStringLiteral("AutoBr") : QStringLiteral("AutoBrs"));
            step([&] {
                f.Label1->setCaption(text);
                f.Label1->setBackStyle(1);
                // Red on a red window would not show: black there.
                f.Label1->setBackColor(f.BackColor() == kRed ? kBlack : kRed);
                f.Label1->setForeColor(kWhite);
                f.Label1->setVisible(!is(f.butsw, "t") && !IsPopupWindow(f));
            });
            if (is(f.butsw, "t"))
                showNavigationPicture(f);
            // Full screen: the indicator button blinks too (where the flicker option keeps
            // it in place, only its enabled state does).
            if (!f.fullscr.isEmpty())
                step([&] {
                    if (!is(f.flicksw, "x"))
                        f.Toolbar2->Buttons(35).setVisible(true);
                    f.Toolbar2->Buttons(35).setEnabled(true);
                });
            return;
        }
        // Blink off: hidden.
        autoBrowseVars(f).BlinkPhase = 0;
        plainLabel(f, QString());
        hideNavigationPicture(f);
        if (!f.fullscr.isEmpty())
            step([&] {
                if (is(f.flicksw, "x"))
                    f.Toolbar2->Buttons(35).setEnabled(false);
                else
                    f.Toolbar2->Buttons(35).setVisible(false);
            });
    }

    // The clean-up once AutoRefresh has ended.
    if (!is(autoBrowseVars(f).timer6sw, "x"))
        return;
    autoBrowseVars(f).BlinkPhase = 0;
    for (int p = 1; p <= f.numtabs; ++p) {
        const int n = f.tabmap[std::size_t(std::clamp(p, 0, kMaxTabs))];
        if (n == 1 && ab)
            continue;
        if (f.TabPicture(p).startsWith(QLatin1Char('a')))
            f.SetTabPicture(p, n == f.websw ? QStringLiteral("a6") : QStringLiteral("a24"));
    }
    autoBrowseVars(f).autorsw.clear();
    autoBrowseVars(f).timer6sw.clear();
    plainLabel(f, bold ? QStringLiteral("   Addr") : QStringLiteral("Address"));
    step([&] { f.Label1->setVisible(!is(f.butsw, "t") && !IsPopupWindow(f)); });
    if (ab)
        return;
    // The full stop.
    step([&] { f.Timer6->setInterval(0); });
    // Image mode without texts: the address row gets its own place back, without the label.
    if (is(f.nobutsw, "x") && f.mnuitxt->Checked() && f.fullscr.isEmpty()) {
        step([&] { PlaceAddressBarImageMode(f, buttonModeState(f).lft1.toDouble()); });
        step([&] { f.Label1->setCaption(QString()); });
    }
    step([&] {
        f.Toolbar2->Buttons(35).setCaption(QString());
        f.Toolbar2->Buttons(35).setToolTipText(QString());
    });
    step([&] {
        f.Toolbar1->Buttons(13).setCaption(QString());
        f.Toolbar1->Buttons(13).setToolTipText(QString());
    });
    if (!f.fullscr.isEmpty())
        step([&] {
            f.Toolbar2->Buttons(35).setEnabled(true);
            f.Toolbar2->Buttons(35).setVisible(true);
        });
    if (!IsPopupWindow(f))
        step([&] { f.Picture1(0).setVisible(true); });
    StopAutoBrowseStepping(f);
    if (autoBrowseVars(f).wasb == 1) {
        step([&] { f.WebBrowser1->Document().setBodyScroll(QStringLiteral("yes")); });
        f.tabscrollbars(1) = QStringLiteral("yes");
    }
    autoBrowseVars(f).daisychainfile.clear();
    autoBrowseVars(f).origfile.clear();
    autoBrowseVars(f).daisybypass.clear();
}

} // namespace tavrin

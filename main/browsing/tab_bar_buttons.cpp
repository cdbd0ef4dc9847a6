// The small buttons at the end of the web tab strip: new tab, remove tab, tile vertically and
// horizontally, and (when the profile asks for them) Stop, Refresh, Home, Back and Forward.

#include <QPainter>
#include <QPainterPath>

#include "controls/button/uc_button.h"
#include "controls/common/theme_state.h"
#include "main/browsing/browsing_util.h"
#include "main/colours/tab_bar_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/xp_dispatch.h"

namespace tavrin {

namespace {

struct TabBarButton {
    int index;
    const char* picture; // key in ImageList1 (88, 89) or ImageList2(3) (84, 86); "" = icon set
    const char* tip;
};

// Set-up order; the navigation buttons only with TabNavButtons.
constexpr TabBarButton kButtons[] = {
    {88, "newtab", "Create a New Web Tab"},
    {89, "a62b", "Remove Selected Web Tab"},
    {84, "split1", "Turn On/Off Tile Web Browsers Vertically"},
    {86, "split2", "Turn On/Off Tile Web Browsers Horizontally"},
    {110, "", "Stop"},
    {111, "", "Refresh"},
    {112, "", "Home"},
    {108, "", "Back"},
    {109, "", "Forward"},
};
constexpr int kFirstNavButton = 4;

// Placement order from the strip's end inwards: k-th button at k widths from the end.
constexpr int kFromTheEnd[] = {86, 84, 89, 88, 112, 111, 110, 109, 108};

bool isNavButton(int index)
{
    return index >= 108 && index <= 112;
}

// A plain drawn picture for a button whose icon the image lists do not hold (yet), so that
// every button shows what it does.
QImage builtInPicture(int index)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 88: // new tab
        p.drawLine(8, 3, 8, 13);
        p.drawLine(3, 8, 13, 8);
        break;
    case 89: // remove tab
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case 84: // tile vertically: side by side
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(2, 3, 5, 10));
        p.drawRect(QRectF(9, 3, 5, 10));
        break;
    case 86: // tile horizontally: one above the other
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(3, 2, 10, 5));
        p.drawRect(QRectF(3, 9, 10, 5));
        break;
    case 108:
    case 109: { // back, forward
        QPainterPath arrow;
        const bool back = index == 108;
        arrow.moveTo(back ? 3 : 13, 8);
        arrow.lineTo(back ? 10 : 6, 3);
        arrow.lineTo(back ? 10 : 6, 13);
        arrow.closeSubpath();
        p.fillPath(arrow, ink);
        break;
    }
    case 110: // stop
        p.fillRect(QRectF(4, 4, 8, 8), QColor(170, 40, 40));
        break;
    case 111: // refresh
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 290 * 16);
        break;
    case 112: { // home
        QPainterPath house;
        house.moveTo(8, 2);
        house.lineTo(14, 8);
        house.lineTo(12, 8);
        house.lineTo(12, 14);
        house.lineTo(4, 14);
        house.lineTo(4, 8);
        house.lineTo(2, 8);
        house.closeSubpath();
        p.fillPath(house, ink);
        break;
    }
    default:
        break;
    }
    return img;
}

} // namespace

void frmBrowse::SetupTabBarButtons()
{
    controls::ThemeState& c = controls::themeState();
    const QString remembered = c.SuspendButtonPaint;
    const bool ok = vb::resumeNext([&] {
        bool xp2 = false;
        step([&] { xp2 = mnuxp2->Checked(); });
        controls::ucButton* style = XPButton(48);
        const int count = is(browsingState().TabNavButtons, "x") ? 9 : kFirstNavButton;
        for (int k = 0; k < count; ++k) {
            const TabBarButton& d = kButtons[k];
            controls::ucButton& b = ucButton1(d.index);
            c.SuspendButtonPaint = QStringLiteral("x");
            b.setContainer(*this);
            b.setUseParentColour(xp2);
            QImage picture;
            if (*d.picture) {
                const QString key = QString::fromLatin1(d.picture);
                picture = d.index == 88 || d.index == 89 ? ImageList1->imageFor(key)
                                                         : ImageList2(3).imageFor(key);
            }
            if (picture.isNull())
                picture = builtInPicture(d.index);
            b.setButtonPicture(gdi::Picture::fromImage(picture, gdi::Picture::Icon));
            b.setCaption(QString());
            b.buttoncolor = QVariant(qulonglong(0x8000000Fu));
            b.buttontextcolor = QVariant(qulonglong(0x80000012u));
            b.thinner1 = true;
            b.setImageHeight(15);
            b.setButtonStyle(0);
            c.SuspendButtonPaint.clear();
            if (style) {
                b.setHiColourDisplay(style->HiColourDisplay());
                b.setOfficeXPStyle(style->OfficeXPStyle());
            }
            const QString tip = QString::fromLatin1(d.tip);
            b.setToolTipText(tip);
            b.tooltip = tip;
        }
        step([&] {
            Frame1(0).setToolTipText(QStringLiteral(
                "Drag/Drop URL's and Favorites onto this area or onto a Web Tab - Right Click to "
                "Change Number of Web Tabs"));
        });
    });
    if (!ok)
        for (int i : {84, 86, 88, 89})
            if (controls::ucButton* b = XPButton(i))
                step([&] { b->setVisible(false); });
    c.SuspendButtonPaint = remembered;
    if (!is(butsw, "t"))
        c.SuspendButtonPaint.clear();
    // The set-up gave the buttons the plain face: the strip's own colours go back on them.
    step([&] { ApplyTabStripColors(*this); });
    step([&] { ApplyMcToolBarColors(*this, QString()); });
}

void frmBrowse::ArrangeTabBarButtons()
{
    const bool nav = is(browsingState().TabNavButtons, "x");
    auto shown = [&](int i) { return !isNavButton(i) || nav; };
    bool stripShown = false;
    step([&] { stripShown = TabStrip1(0).Visible(); });
    if (!stripShown) {
        for (const TabBarButton& d : kButtons)
            if (controls::ucButton* b = XPButton(d.index); b && shown(d.index))
                step([&] { b->setVisible(false); });
        return;
    }
    // Shown and brought in front of the strip, in placement order (the focus is left where it
    // is: taking it would pull it out of the page).
    for (int i : kFromTheEnd) {
        controls::ucButton* b = XPButton(i);
        if (!b || !shown(i))
            continue;
        step([&] { b->setVisible(true); });
        step([&] { b->setContainer(*this); });
        step([&] { b->ZOrder(0); });
    }

    // Full screen in the toolbar mode with the strip on top: the clock picture and the progress
    // bar stand in front of the buttons just raised.
    step([&] {
        if (is(butsw, "t") && is(fullscr, "x") &&
            TabStrip1(0).Placement() == forms::tabPlacementTop) {
            step([&] { Picture1(0).ZOrder(0); });
            step([&] { ProgressBar1(2).ZOrder(0); });
        }
    });

    step([&] {
        forms::TabStrip& s = TabStrip1(0);
        const double sl = s.Left(), st = s.Top(), sw = s.Width(), sh = s.Height();
        const double w86 = XPButtonWidth(86);
        double h86 = 0;
        if (controls::ucButton* b = XPButton(86))
            h86 = b->Height();
        const int placement = s.Placement();
        for (int k = 0; k < 9; ++k) {
            const int i = kFromTheEnd[k];
            controls::ucButton* b = XPButton(i);
            if (!b || !shown(i))
                continue;
            step([&] {
                const double w = b->Width(), h = b->Height();
                if (placement == forms::tabPlacementTop || placement == forms::tabPlacementBottom) {
                    const double top = placement == forms::tabPlacementTop ? st : st + sh - h - 5;
                    double left = sl + sw - (k + 1) * w86;
                    if (i == 84)
                        left = sl + sw - w - w86;
                    b->Move(left, top);
                } else if (placement == forms::tabPlacementRight) {
                    double top = st + sh - (k + 1) * h86 - 10;
                    if (i == 84)
                        top = st + sh - h - h86 - 10;
                    b->Move(i == 84 ? sl + sw - w : sl + sw - w86, top);
                }
                // The left placement is never chosen: the buttons keep their places.
            });
        }
    });

    // The tile buttons show whether their tiling is on.
    auto pressed = [&](int i, bool on) {
        if (controls::ucButton* b = XPButton(i))
            step([&] {
                b->setChecked(on);
                b->setButtonStyle(on ? 1 : 0);
            });
    };
    pressed(84, is(verthorz, "v"));
    pressed(86, is(verthorz, "h"));
}

void frmBrowse::TabBarButtonCommand(int Index)
{
    // The tab bar's buttons are XP buttons: their clicks go through the XP buttons' dispatch.
    RunXPButtonCommand(*this, Index);
}

} // namespace tavrin

// The commands of Buttons > Toolbar Style: the eight XP styles, thinner buttons and full
// words. A style change rebuilds the icons and the bands, which ask for restyles of their own;
// xpsw1 and xpfirst hold those back so that one restyle runs, at the end.

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/forms/units.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

using vb::resumeNext;

void setCheck(forms::Menu* m, bool v)
{
    if (m)
        m->setChecked(v);
}

forms::Menu* styleItem(frmBrowse& f, int style)
{
    XpStyleState& s = xpStyleState(f);
    switch (style) {
    case 1:
        return s.mnuxp;
    case 2:
        return &*f.mnuxp2;
    case 3:
        return s.mnuxp3;
    case 4:
        return s.mnuxp4;
    default:
        if (style >= 5 && style <= 8)
            return toolbarState(f).mnuxp5[std::size_t(style - 5)];
        return nullptr;
    }
}

// Hourglass, repaint and the window-update lock under "set" (only when nobody holds it).
void beginBusy(frmBrowse& f)
{
    resumeNext([] { forms::Screen().setMousePointer(forms::vbHourglass); });
    resumeNext([&] { f.Refresh(); });
    RedrawLock::hold(f, "set");
}

} // namespace

bool FitNavigationBandToXPRow(frmBrowse& f)
{
    bool measured = false;
    resumeNext([&] {
        forms::PictureBox& pane = f.Picture6(4);
        controls::ucButton& home = f.ucButton1(34);
        forms::Band& band = f.CoolBar1->Bands(f.backbar);
        // (In full screen the pane stands on the form as the compact strip.)
        if (band.Child() != &pane || pane.Container() != &*f.CoolBar1 || !home.Visible() ||
            home.Container() != &pane)
            return;
        measured = true;
        // The band's own edges and caption, and the pane's border: what the band keeps beside
        // the pane's inner area, where the buttons stand.
        const double inner = pane.ScaleMode() == forms::vbTwips ? pane.ScaleWidth() : pane.Width();
        const double need = band.Width() - inner + home.Left() + home.Width();
        if (band.Width() < need)
            band.setWidth(need);
    });
    return measured;
}

namespace {

// Styles 1 to 4; styles 5 to 8 arrive here forwarded with xpssw "x".
void toggleStyle(frmBrowse& f, int k)
{
    XpStyleState& s = xpStyleState(f);
    const QString oldState = f.xpsw;
    if (!is(f.butsw, "t"))
        return;
    if (k == 3 || k == 4)
        beginBusy(f);

    forms::Menu* own = styleItem(f, k);
    auto setFlags = [&] {
        f.xpsw = QStringLiteral("x");
        s.xpst = k >= 3 ? QStringLiteral("x") : QString();
        s.xpsth = k == 4 ? QStringLiteral("x") : QString();
    };
    bool forwarded = false;
    if (k != 2 && is(s.xpssw, "x")) {
        ToolbarState& t = toolbarState(f);
        const bool forwardingChecked = k == 1 ? checked(t.mnuxp5[0]) || checked(t.mnuxp5[1])
                                              : checked(t.mnuxp5[std::size_t(k == 3 ? 2 : 3)]);
        if (forwardingChecked) {
            for (int other = 1; other <= 4; ++other)
                setCheck(styleItem(f, other), false);
            if (k == 1) {
                setCheck(t.mnuxp5[2], false);
                setCheck(t.mnuxp5[3], false);
            }
            setFlags();
            forwarded = true;
        } else {
            // The style 5 to 8 item was just unchecked: the own item goes through the flip
            // below unchecked, so XP ends off.
            setCheck(own, true);
        }
    }
    if (!forwarded) {
        setCheck(own, !checked(own));
        if (!checked(own)) {
            f.xpsw.clear();
            if (k == 3 || k == 4) {
                s.xpst.clear();
                s.xpsth.clear();
            }
        } else {
            for (int other = 1; other <= 8; ++other)
                if (other != k)
                    setCheck(styleItem(f, other), false);
            setFlags();
        }
    }

    if (k != 2)
        s.xpssw.clear();
    if (k == 1 || k == 2) {
        s.xpst.clear();
        s.xpsth.clear();
        beginBusy(f);
    }

    f.xpfirst.clear();
    f.xpsw1 = QStringLiteral("x");
    resumeNext([&] { ApplyToolbarIcons(f); });
    resumeNext([&] { BuildToolbarBands(f); });
    f.xpfirst = QStringLiteral("zz");
    if (is(f.xpsw, "x")) {
        resumeNext([&] { ApplyXPToolbarStyle(f); });
        FitNavigationBandToXPRow(f);
    }
    resumeNext([&] { LayoutMainWindow(f); });

    if (oldState.isEmpty() && is(f.xpsw, "x") && !f.mnutflat->Checked()) {
        // From off to on in the standard look: the Flat/Standard command flips the check back
        // and lays the standard look over the new XP bars.
        f.mnutflat->setChecked(true);
        resumeNext([&] { ToggleToolbarsFlat(f); });
    } else {
        resumeNext([&] { SyncXPButtonStates(f); });
    }

    f.xpfirst.clear();
    f.xpsw1.clear();
    RedrawLock::letGo(f, "set");
    resumeNext([] { forms::Screen().setMousePointer(forms::vbDefault); });
}

} // namespace

void ToggleXPStyle1(frmBrowse& f)
{
    toggleStyle(f, 1);
}

void ToggleXPStyle2(frmBrowse& f)
{
    toggleStyle(f, 2);
}

void ToggleXPStyle3(frmBrowse& f)
{
    toggleStyle(f, 3);
}

void ToggleXPStyle4(frmBrowse& f)
{
    toggleStyle(f, 4);
}

void ToggleXPStyle5To8(frmBrowse& f, int index)
{
    if (!is(f.butsw, "t") || index < 0 || index > 3)
        return;
    ToolbarState& t = toolbarState(f);
    for (int i = 0; i <= 3; ++i) {
        forms::Menu* m = t.mnuxp5[std::size_t(i)];
        setCheck(m, i == index ? !checked(m) : false);
    }
    xpStyleState(f).xpssw = QStringLiteral("x");
    if (index == 2)
        ToggleXPStyle3(f);
    else if (index == 3)
        ToggleXPStyle4(f);
    else
        ToggleXPStyle1(f);
}

void ToggleThinnerXPButtons(frmBrowse& f)
{
    forms::Menu* m = toolbarState(f).mnuthinner;
    setCheck(m, !checked(m));
    resumeNext([&] { ApplyXPToolbarStyle(f); });
}

void ToggleButtonFullword(frmBrowse& f)
{
    forms::Menu* m = toolbarState(f).mnufullword;
    setCheck(m, !checked(m));
    if (is(f.butsw, "t") && is(f.xpsw, "x"))
        resumeNext([&] { SetToolbarCaptions(f); });
}

namespace {

// A colour held as decimal text; nothing for empty or unreadable text.
bool colourFromText(const QString& text, win::ColorValue& out)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty())
        return false;
    out = win::ColorValue(static_cast<long long>(d) & 0xFFFFFFFFLL);
    return true;
}

// The members the popup strip's buttons take from its first button.
void copyStripMembers(controls::ucButton& from, controls::ucButton& to)
{
    to.xp5 = from.xp5;
    to.gradsw = from.gradsw;
    to.graddir = from.graddir;
    to.gradint = from.gradint;
    to.gradcolr = from.gradcolr;
    to.setUseParentColour(from.UseParentColour());
    to.buttoncolor = from.buttoncolor;
    to.setCaptionPosition(from.CaptionPosition());
    to.setImageHeight(from.ImageHeight());
    to.setHiColourDisplay(from.HiColourDisplay());
    to.setOfficeXPStyle(from.OfficeXPStyle());
}

// Painting was held while the members changed: the button measures itself again now, so that
// the next one is placed after its final width.
void measure(controls::ucButton& b)
{
    controls::themeState().SuspendButtonPaint.clear();
    b.Redraw(5);
}

double rightEdgeTwips(controls::ucButton& b)
{
    return b.Left() + b.widthTwips();
}

} // namespace

void StyleXPButtonsAtStart(frmBrowse& f)
{
    // Ends at its first failing step; the popup's set-up carries on either way.
    QString& suspend = controls::themeState().SuspendButtonPaint;
    try {
        XpStyleState& s = xpStyleState(f);
        frmBrowse& m = f.mainWindow();
        suspend = QStringLiteral("x");
        controls::ucButton& first = f.ucButton1(49);

        XpStyleState& mainItems = xpStyleState(m);
        if (s.graddir.isEmpty() ||
            !(checked(mainItems.mnugrad1[0]) || checked(mainItems.mnugrad1[1]))) {
            first.gradsw.clear();
        } else {
            first.gradsw = QStringLiteral("x");
            first.graddir = s.graddir;
            first.gradint = s.gradint;
            first.gradcolr = f.colours().gradcolr;
        }
        first.thinner1 = true;

        // Pictures: the popup's own small list while the main window's is 16 pixels high.
        const bool small = m.ImageList2(0).ImageHeight() == 16;
        forms::ImageList& source = small ? f.ImageList2(0) : *m.ImageList1;
        const char* const keys[] = {"left", "right", "a5", "a10", "a62", "a1", "a32", "a19", "a33"};
        for (int i = 49; i <= 57; ++i)
            if (gdi::ListImage* image = source.ListImages().Item(QString::fromLatin1(keys[i - 49])))
                f.ucButton1(i).setButtonPicture(image->picture());

        // Styles 5 and 6 show as 1 and 2 here.
        first.setUseParentColour(is(s.xpsw2, "x"));
        first.xp5 = is(s.xpsw2, "3")   ? QStringLiteral("3")
                    : is(s.xpsw2, "4") ? QStringLiteral("4")
                                       : QString();

        // Colours.
        first.setLeft(0);
        win::ColorValue back = 0x8000000F;
        win::ColorValue label = 0x80000012;
        if (f.mnuchange.Exists(0) && f.mnuchange(0).Checked())
            back = f.colours().holdbc;
        win::ColorValue c = 0;
        if (f.colours().mnutchange->Checked() && colourFromText(f.colours().holdfc, c)) {
            label = c;
            f.ucButton1(74).buttontextcolor = f.colours().holdfc;
        }
        const bool locationText = f.mnutchange1.Exists(0) && f.mnutchange1(0).Checked();
        if (locationText && colourFromText(f.session.profiles.StatusTextColor, c))
            label = c;
        const controls::ThemeState& theme = controls::themeState();
        if (is(theme.XpColorsLoaded, "x")) {
            const QString& barBack = theme.XpColor[3];
            const QString& barText = theme.XpColor[10];
            if (colourFromText(barBack, c))
                back = c;
            if (colourFromText(barText, c)) {
                f.ucButton1(74).buttontextcolor = barText;
                if (!(barBack.trimmed().isEmpty() && locationText))
                    label = c;
            }
        }
        first.buttoncolor = QVariant(qlonglong(back));
        f.Label2->setForeColor(label);
        f.Picture6(7).setBackColor(back);
        f.setBackColor(back);

        first.setCaptionPosition(f.Toolbar5->TextAlignment() == 0 ? 1 : 0);
        first.setImageHeight(16);
        first.setHiColourDisplay(is(s.xpsth, "x"));
        // The look is given before the strip is placed, so that each width is the final one.
        const bool office = is(s.xpst, "x");
        first.setOfficeXPStyle(office);
        measure(first);

        // The strip: 50 to 57 after 49, the Go arrow 74 before 53.
        int previous = 49;
        for (int i = 50; i <= 57; ++i) {
            if (i == 53) {
                suspend = QStringLiteral("x");
                controls::ucButton& arrow = f.ucButton1(74);
                copyStripMembers(first, arrow);
                arrow.setCaption(QString());
                arrow.thinner1 = true;
                arrow.setImageHeight(0);
                arrow.saveheight = first.saveheight;
                arrow.setButtonStyle(2);
                arrow.setContainer(f.Picture6(7));
                arrow.setTop(first.Top());
                arrow.setLeft(rightEdgeTwips(f.ucButton1(52)));
                measure(arrow);
                arrow.setVisible(true);
                f.ucButton1(57).setContainer(f.Picture6(7));
                previous = 74;
            }
            controls::ucButton& b = f.ucButton1(i);
            suspend = QStringLiteral("x");
            copyStripMembers(first, b);
            b.thinner1 = true;
            b.setLeft(rightEdgeTwips(f.ucButton1(previous)));
            measure(b);
            previous = i;
        }
        for (int i = 49; i <= 57; ++i) {
            f.ucButton1(i).setOfficeXPStyle(office);
            f.ucButton1(i).setVisible(true);
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        suspend.clear();
    }
}

void UsePopupXPStrip(frmBrowse& popup)
{
    frmBrowse& m = popup.mainWindow();
    if (&m == &popup || !is(m.xpsw, "x"))
        return;
    XpStyleState& own = xpStyleState(popup);
    XpStyleState& mainStyle = xpStyleState(m);
    ToolbarState& t = toolbarState(m);
    popup.xpsw = QStringLiteral("x");
    // A later match overrides an earlier one.
    own.xpsw2.clear();
    if (m.mnuxp2->Checked() || checked(t.mnuxp5[1]))
        own.xpsw2 = QStringLiteral("x");
    if (checked(t.mnuxp5[2]))
        own.xpsw2 = QStringLiteral("3");
    if (checked(t.mnuxp5[3]))
        own.xpsw2 = QStringLiteral("4");
    own.xpsth = mainStyle.xpsth;
    own.xpst = mainStyle.xpst;
    own.graddir = mainStyle.graddir;
    own.gradint = mainStyle.gradint;
    popup.colours().gradcolr = m.colours().gradcolr;
    popup.colours().holdbc = m.colours().holdbc;
    popup.colours().holdfc = m.colours().holdfc;
    auto copyCheck = [](forms::Menu* from, forms::Menu* to) {
        if (from && to)
            to->setChecked(from->Checked());
    };
    copyCheck(m.mnuchange.find(0), popup.mnuchange.find(0));
    copyCheck(&*m.colours().mnutchange, &*popup.colours().mnutchange);
    copyCheck(m.mnutchange1.find(0), popup.mnutchange1.find(0));
    copyCheck(&*m.colours().mnucadd, &*popup.colours().mnucadd);
    copyCheck(&*m.colours().mnutadd, &*popup.colours().mnutadd);

    resumeNext([&] {
        forms::PictureBox& strip = popup.Picture6(7);
        strip.setTop(0);
        strip.setLeft(0);
        strip.setBackColor(255);
        strip.setHeight(360);
        strip.setWidth(popup.Toolbar5->Width());
    });
    resumeNext([&] { popup.Toolbar5->setVisible(false); });
    resumeNext([&] { popup.Picture6(7).setVisible(true); });
    StyleXPButtonsAtStart(popup);
}

} // namespace tavrin

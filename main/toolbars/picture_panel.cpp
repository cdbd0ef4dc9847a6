// The Kids picture panel of Image mode. Everything is placed in twips from the panel's own
// figures; a control that is missing or refuses a property is skipped and the layout goes on.

#include "main/toolbars/picture_panel.h"

#include <QStringList>
#include <cmath>

#include "main/colours/colours_members.h"
#include "main/colours/wallpaper_clock.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/clock.h"
#include "main/desktop/options.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/gdi/picture.h"

namespace tavrin {

namespace {

// Finds picture button i, or nullptr when it does not exist; the helpers below accept that and do
// nothing.
forms::Image* pic(frmBrowse& f, int i)
{
    return f.imgdef.find(i);
}

void place(forms::Image* im, double left, double top, double w, double h)
{
    if (im)
        step([&] { im->Move(left, top, w, h); });
}

void placeAt(frmBrowse& f, int i, double left, double top, double size)
{
    place(pic(f, i), left, top, size, size);
}

void show(forms::Control* c, bool v)
{
    if (c)
        step([&] { c->setVisible(v); });
}

// A control that does not exist counts as standing at 0, so a caption placed from it lands at its
// bare offset.
double leftOf(forms::Control* c)
{
    return c ? c->Left() : 0;
}

// The switch imoffsw holds "x" while the right-hand picture or clock is turned off;
// TogglePicturesOnRight sets and clears it.
bool rightSideOn(frmBrowse& f)
{
    return !is(f.imoffsw, "x");
}

// A window with mnu2b checked is laid out with the maximized figures.
bool maxOrSplit(frmBrowse& f)
{
    return f.WindowState() == forms::vbMaximized || f.mnu2b->Checked();
}

bool optionChecked(forms::Menu* m)
{
    return m && m->Checked();
}

// The captions of the first row (Label3 0..10) and the address row (Label5 0..3), wide and
// narrow, and the picture each one stands under.
struct Caption {
    // Index of the picture in imgdef, which is not the caption's own index: Label3(2) belongs to
    // picture 5.
    int picture;
    const char* wide;
    const char* narrow;
    // Twips added to the picture's left edge. A picture at 1095 with offset -50 puts its caption
    // at 1045.
    double offset;
};
// The position in this table is the Label3 index. LayoutImagePanel corrects entries 5, 6 and 7 by
// number for narrow windows, so a change of order has to be carried over there.
constexpr Caption kFirstRow[] = {{0, "Back", "Back", 75},      {1, "Foward", "Foward", -50},
                                 {5, "Stop", "Stop", 75},      {3, "Refresh", "Refresh", -50},
                                 {2, "Home", "Home", 25},      {10, "FullScreen", "FullScr", -125},
                                 {6, "Favorites", "Fav", -75}, {4, "SpltScreen", "SplScr", -100},
                                 {9, "Print", "Print", 75},    {15, "Email", "Email", 25},
                                 {7, "Exit", "Exit", 100}};
constexpr Caption kAddressRow[] = {{11, "User", "User", 50},
                                   {12, "Menu", "Menu", 25},
                                   {13, "AutoRefr", "AutoRefr", -100},
                                   {14, "AutoBrs", "AutoBrws", -100}};
constexpr int kFirstRowOrder[] = {0, 1, 5, 3, 2, 10, 6, 4, 9, 15, 7};

// Places both picture rows, the right-hand picture and the empty captions for a window that is not
// in full screen. It hands back the address row's base and whether captions are on, and leaves the
// address row's step in lft1 for PlaceAddressBarImageMode.
void layoutNormalWindow(frmBrowse& f, double T, double& R2out, bool& captionsOnOut)
{
    ButtonModeState& s = buttonModeState(f);
    const bool capsOff = f.mnuitxt->Checked();
    const bool swap = optionChecked(s.mnuisw);
    const bool ladd = optionChecked(s.mnuladd);
    const bool right = rightSideOn(f);
    const bool big = maxOrSplit(f);

    double S;
    if (right) {
        // The clock and Image2 share one place, so only the chosen one is shown. With neither, the
        // pictures can stand further apart, 915 instead of 755.
        show(f.mnuclock->Checked() ? static_cast<forms::Control*>(&*f.picClock) : &*f.Image2, true);
        S = 755;
    } else {
        show(&*f.picClock, false);
        show(&*f.Image2, false);
        S = 915;
    }
    const double X = capsOff ? 30 : 0;
    // R1 and R2 are the tops of the first row and the address row, C1 and C2 those of their
    // captions. By default the address row is above: 50 against 760. Without captions the figures
    // are 20 and 670.
    double R1 = (capsOff ? 700 : 760) - X, R2 = 50 - X, C1 = 1250 - X, C2 = 520 - X;
    if (!swap) {
        step([&] { f.Combo1->setTop(T - X + 120); });
        step([&] { f.Label1->setTop(T - X + 120); });
        step([&] { f.ProgressBar1(1).setTop(T - X + 480); });
    } else {
        // The address box moves to the lower row. Without captions that row is closer, so the box
        // goes to T + 680 instead of T + 900.
        const double Y = capsOff ? 220 : 0;
        step([&] { f.Combo1->setTop(T - Y + 900); });
        step([&] { f.Label1->setTop(T - Y + 900); });
        step([&] { f.ProgressBar1(1).setTop(T - Y + 1260); });
        // Exchanging the tops swaps the rows, and the captions' tops have to go with them.
        std::swap(R1, R2);
        std::swap(C1, C2);
    }
    if (big)
        S = right ? 898 : 1080;
    // The address row normally uses the first row's step. With mnuladd checked it is drawn
    // together to 455, or in a maximized or split window to 473 or 470.
    double lft1 = S;
    if (ladd)
        lft1 -= big ? (right ? 425 : 610) : (right ? 300 : 460);
    double P = 495;
    // Inset pictures are 30 twips larger, so the captions move down by 40. The address row's step
    // was taken before this and keeps its value.
    if (f.mnubins->Checked()) {
        P = 525;
        C1 += 40;
        C2 += 40;
        S -= 2;
    }
    // A visible menu pane above pushes rows and captions down by its height.
    if (f.Picture5->Visible()) {
        const double h = f.Picture5->Height();
        R1 += h;
        R2 += h;
        C1 += h;
        C2 += h;
    }
    placeAt(f, 0, 340, R1, P);
    const double W = f.Width();
    if (W > 10440) {
        // The width is set before it is read back below. With the right side off it becomes 0,
        // which gives its room to the pictures.
        step([&] {
            f.Image2->setWidth(1575);
            f.Image2->setLeft(f.ScaleWidth() - 1575 - 250);
        });
        if (!right)
            step([&] { f.Image2->setWidth(0); });
        const double room = W - f.Image2->Width() - 340;
        // In a wide window the steps follow the width instead of the fixed figures. At 11815 with
        // a right-hand picture the room is 11815 - 1575 - 340 = 9900, so both steps are 900; with
        // mnuladd checked the address row's is about 521.
        S = roundEven(room / 11);
        lft1 = room / (ladd ? 19 : 11);
    }
    // Stored as text; LayoutImagePanel turns it back into a number for PlaceAddressBarImageMode.
    s.lft1 = QString::number(lft1);

    // The first row, left to right.
    double left = 340;
    for (int k = 0; k < 11; ++k) {
        placeAt(f, kFirstRowOrder[k], left, R1, P);
        left += S;
    }
    show(pic(f, 6), true);
    show(pic(f, 4), true);

    // The address row: User, Menu, AutoRefresh, AutoBrowse, then Go on its own.
    const double rowTop = R2 + (ladd && !capsOff ? (swap ? 100 : 50) : 0);
    left = 340;
    for (int i = 11; i <= 14; ++i) {
        placeAt(f, i, left, rowTop, P);
        left += lft1;
    }
    // A starting place for Go. PlaceAddressBarImageMode moves it when the right side is off, the
    // window is maximized or split, or its width exceeds 10440.
    placeAt(f, 8, 7560, rowTop, P);

    step([&] {
        f.Image1->setTop(R2 + (capsOff ? 0 : 100));
        f.Image1->setLeft(8080);
    });
    // Covers the widths the wide-window branch above leaves out.
    if (f.WindowState() == forms::vbNormal && W < 10441)
        step([&] { f.Image2->setLeft(8640); });
    // Restores the full width too, after the right-side-off case has set it to 0.
    step([&] { f.Image2->Move(f.Image2->Left(), capsOff ? T : T + 120, 1575, 1275); });

    // Captions: emptied, then shown under their pictures.
    for (int i = 0; i <= 10; ++i)
        if (forms::Label* l = f.Label3.find(i))
            step([&] {
                l->setCaption(QString());
                l->setTop(C1);
                l->setVisible(!capsOff);
            });
    for (int i = 0; i <= 4; ++i)
        if (forms::Label* l = f.Label5.find(i))
            step([&] { l->setCaption(QString()); });
    if (forms::Label* go = f.Label5.find(4)) {
        if (!capsOff && !ladd)
            step([&] {
                go->setCaption(f.mnuabld->Checked() ? QStringLiteral("  Go")
                                                    : QStringLiteral("   Go"));
            });
        // Go's label is made visible even when its text was left empty.
        step([&] {
            go->setTop(C2);
            go->setLeft(7560);
            go->setVisible(true);
        });
    }
    for (int i = 0; i <= 3; ++i)
        if (forms::Label* l = f.Label5.find(i))
            step([&] {
                l->setTop(C2);
                if (!ladd && !capsOff)
                    l->setVisible(true);
            });
    // Caption colours are copied from Label2, so a colour change has to reach Label2 before this
    // layout runs.
    auto colour = [&](forms::Label* l) {
        if (l)
            step([&] {
                l->setBackColor(f.Label2->BackColor());
                l->setForeColor(f.Label2->ForeColor());
            });
    };
    for (int i = 0; i <= 10; ++i)
        colour(f.Label3.find(i));
    for (int i = 0; i <= 4; ++i)
        colour(f.Label5.find(i));
    R2out = R2;
    captionsOnOut = !capsOff;
}

// Full screen packs everything into one row at fixed places. User, Menu, AutoRefresh and
// AutoBrowse shrink to about half size; ShowImageButtons later puts the small substitutes exactly
// where these four stand.
void layoutFullScreen(frmBrowse& f, double T)
{
    const double P = f.mnubins->Checked() ? 525 : 495;
    for (int i = 0; i <= 10; ++i)
        show(f.Label3.find(i), false);
    for (int i = 0; i <= 4; ++i)
        show(f.Label5.find(i), false);
    const double B = T + 10;
    const struct {
        int i;
        double left;
    } row[] = {{0, 275},   {1, 900},  {2, 1425}, {3, 2050}, {5, 2675},
               {10, 3300}, {8, 7560}, {6, 9050}, {9, 9650}, {15, 10300}};
    for (const auto& r : row)
        placeAt(f, r.i, r.left, B, P);
    show(pic(f, 6), true);
    placeAt(f, 11, 10, T + 260, 255);
    placeAt(f, 13, 10, B, 245);
    placeAt(f, 12, 3900, T + 250, 245);
    placeAt(f, 14, 4200, T + 250, 245);
    step([&] {
        f.Image1->setLeft(8330);
        f.Image1->setTop(B);
    });
    step([&] { f.Image2->Move(f.Image2->Left(), B, 695, 495); });
    // The right end at 10960 is shared: with the right side on, the clock or picture takes it and
    // Exit is hidden; otherwise Exit stands there.
    if (rightSideOn(f)) {
        show(pic(f, 7), false);
        show(f.mnuclock->Checked() ? static_cast<forms::Control*>(&*f.picClock) : &*f.Image2, true);
    } else {
        show(&*f.picClock, false);
        show(&*f.Image2, false);
        placeAt(f, 7, 10960, B, P);
        show(pic(f, 7), true);
    }
    // The split-screen picture is left out in full screen. The normal layout shows it again.
    show(pic(f, 4), false);
    show(pic(f, 15), true);
    step([&] {
        f.Combo1->setWidth(2895);
        f.Combo1->setLeft(4560);
    });
    step([&] { f.Label1->setLeft(3960); });
    step([&] {
        f.ProgressBar1(1).setWidth(2655);
        f.ProgressBar1(1).setLeft(4680);
    });
}

} // namespace

// Lays out the whole panel from top T. The order matters: pictures first, then the address box,
// then the captions, which are placed from the pictures, then the clock, which copies Image2, and
// last the substitutes, which copy the small pictures.
void LayoutImagePanel(frmBrowse& f, double T)
{
    const bool full = is(f.fullscr, "x");
    const bool capsOff = f.mnuitxt->Checked();
    step([&] {
        f.Label1->setCaption(QString());
        // The address label loses its text only in a normal window with captions off; full screen
        // keeps it.
        if (!(capsOff && !full))
            f.Label1->setCaption(f.mnuabld->Checked() ? QStringLiteral("   Addr")
                                                      : QStringLiteral("Address"));
    });
    for (forms::CommandButton* b :
         {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command4, &*f.Command5, &*f.Command6,
          &*f.Command7, &*f.Command8, &*f.Command11, &*f.Command12, &*f.Command13, &*f.Command14})
        show(b, false);
    step([&] { f.mnusquare->setChecked(false); });

    double R2 = 0;
    bool captionsOn = true;
    if (!full)
        layoutNormalWindow(f, T, R2, captionsOn);
    else
        layoutFullScreen(f, T);

    const bool right = rightSideOn(f);
    // Overrides the busy picture's place from the row layout, because the maximized window has
    // more room on the right.
    if (maxOrSplit(f)) {
        if (!full)
            step([&] {
                f.Image1->setTop(R2 + (captionsOn ? 100 : 0));
                f.Image1->setLeft(right ? 9580 : 11260);
            });
        else
            step([&] {
                f.Image2->setLeft(10960);
                f.picClock->setLeft(10960);
            });
    }
    if (checked(f.mnutbars, 2) && !right && !full)
        step([&] { f.Image1->setLeft(f.Image1->Left() - 150); });
    // With captions off the window is laid out from here, unless nobutsw1 is set. ToggleImageTexts
    // relies on this and makes no layout call of its own in that case.
    if (!full && toolbarState(f).nobutsw1.isEmpty() && capsOff)
        step([&] { LayoutMainWindow(f); });
    if (!full) {
        // Full screen skips this call, since layoutFullScreen has already given the address box
        // fixed places.
        PlaceAddressBarImageMode(f, buttonModeState(f).lft1.toDouble());
    } else {
        step([&] {
            f.Image2->setLeft(10960);
            f.picClock->setLeft(10960);
        });
    }

    // Caption texts and places under their pictures.
    const bool wide = f.WindowState() == forms::vbMaximized || f.Width() > 10840;
    for (int k = 0; k <= 10; ++k)
        if (forms::Label* l = f.Label3.find(k)) {
            const Caption& c = kFirstRow[k];
            step([&] {
                l->setCaption(QString::fromLatin1(wide ? c.wide : c.narrow));
                double offset = c.offset;
                // The short texts need other offsets: in a narrow window "FullScr" and "SplScr"
                // start at the picture's left edge, and "Fav" 100 twips to its right instead of 75
                // to its left.
                if (!wide && (k == 5 || k == 7))
                    offset = 0;
                if (!wide && k == 6)
                    offset = 100;
                l->setLeft(leftOf(pic(f, c.picture)) + offset);
            });
        }
    for (int k = 0; k <= 3; ++k)
        if (forms::Label* l = f.Label5.find(k)) {
            const Caption& c = kAddressRow[k];
            step([&] {
                l->setCaption(QString::fromLatin1(wide ? c.wide : c.narrow));
                l->setLeft(leftOf(pic(f, c.picture)) + c.offset);
            });
        }

    // The clock covers exactly the rectangle of Image2, so this has to follow every move of Image2
    // above.
    step([&] {
        f.picClock->Move(f.Image2->Left(), f.Image2->Top(), f.Image2->Width(), f.Image2->Height());
    });
    if (full && f.picClock->Visible())
        step([&] {
            // The old face was drawn for another size, so it is dropped before the clock is drawn
            // again.
            f.picClock->setPicture(QImage());
            DrawClockFace(f);
        });
    ShowImageButtons(f);
}

// Places the address label, box, progress bar and Go in layers: figures for a normal window, then
// for a maximized or split one, then the room gained without captions, and finally places computed
// from the pictures when the window is wider than 10440. Each layer may overwrite the one before,
// so their order has to stay.
void PlaceAddressBarImageMode(frmBrowse& f, double stepWidth)
{
    const bool right = rightSideOn(f);
    const bool ladd = optionChecked(buttonModeState(f).mnuladd);
    const bool capsOff = f.mnuitxt->Checked();
    const bool full = is(f.fullscr, "x");
    forms::ComboBox& combo = *f.Combo1;
    forms::Label& label = *f.Label1;
    forms::Image* go = pic(f, 8);
    forms::Label* goCaption = f.Label5.find(4);
    // Takes the box's width and left, the label's left, then the bar's width and left. In the
    // calls below the label starts 600 twips before the box, and the bar is inset by 120 at both
    // ends: box 3960 and 3495 wide, bar 4080 and 3255 wide.
    auto box = [&](double w, double l, double labelLeft, double pw, double pl) {
        step([&] {
            combo.setWidth(w);
            combo.setLeft(l);
        });
        step([&] { label.setLeft(labelLeft); });
        step([&] {
            forms::ProgressBar& pb = f.ProgressBar1(1);
            pb.setWidth(pw);
            pb.setLeft(pl);
            pb.setVisible(true);
        });
    };
    auto goAt = [&](double left) {
        if (go)
            step([&] { go->setLeft(left); });
        if (goCaption)
            step([&] { goCaption->setLeft(left); });
    };
    // Box left and width are paired so that its right end stays 105 twips before Go. With the
    // right side on both choices end at 7455 and Go keeps 7560; with it off they end at 8855 and
    // Go moves to 8960.
    if (right) {
        if (ladd)
            box(4595, 2860, 2260, 4355, 2980);
        else
            box(3495, 3960, 3360, 3255, 4080);
    } else {
        if (ladd)
            box(5995, 2860, 2260, 5755, 2980);
        else
            box(4495, 4360, 3760, 4255, 4480);
        goAt(8960);
        step([&] { f.Image1->setLeft(9640); });
    }
    if (maxOrSplit(f)) {
        if (ladd)
            box(right ? 5945 : 7545, 2910, 2310, right ? 5705 : 7305, 3030);
        else
            box(right ? 4595 : 5595, right ? 4260 : 4860, right ? 3660 : 4260, right ? 4355 : 5355,
                right ? 4380 : 4980);
        // The same gap holds here: the boxes end at 8855 or 10455.
        goAt(right ? 8960 : 10560);
    }
    // Without captions the address box takes the label's room, except while the AutoBrowse or
    // AutoRefresh indicator blinks over tab 1.
    const bool blinking = f.Timer6->Enabled() && f.Timer6->Interval() > 0 && f.websw == 1;
    if (!full && capsOff && !blinking) {
        step([&] { label.setCaption(QString()); });
        // Left and width change by the same amount, so the right end stays put: 3960 and 3495
        // become 3510 and 3945, both ending at 7455.
        step([&] {
            combo.setLeft(combo.Left() - 450);
            combo.setWidth(combo.Width() + 450);
        });
        step([&] {
            forms::ProgressBar& pb = f.ProgressBar1(1);
            pb.setLeft(pb.Left() - 450);
            pb.setWidth(pb.Width() + 450);
        });
    }
    if (f.Width() > 10440) {
        // Everything is measured from the AutoBrowse picture, the last of the address row. With
        // that at 3040, a step of 900, captions on and mnuladd off, the label goes to 3640, the
        // box to 4240 with width 4300, and Go to 8590.
        const double E = leftOf(pic(f, 14));
        step([&] { label.setLeft(ladd ? E + stepWidth : E + 600); });
        // Without captions the label's room is not needed. The same example then gives a box at
        // 3840, 4600 wide, and Go at 8490.
        double left = capsOff ? E + stepWidth + 200 : label.Left() + 600;
        if (capsOff && !ladd)
            left -= 300;
        double width = ladd ? stepWidth * 10 + 325 : stepWidth * 4.5 + 250;
        if (capsOff)
            width += 300;
        if (!right)
            width += 600;
        step([&] {
            combo.setLeft(left);
            combo.setWidth(width);
        });
        step([&] {
            forms::ProgressBar& pb = f.ProgressBar1(1);
            pb.setLeft(combo.Left() + 100);
            pb.setWidth(combo.Width() - 200);
        });
        goAt(combo.Left() + combo.Width() + 50);
        // Centres the busy picture between Go's right edge and the right-hand picture, or the
        // window's width when the right side is off.
        step([&] {
            const double from = go ? go->Left() + go->Width() : 0;
            const double to = right ? f.Image2->Left() : f.Width();
            f.Image1->setLeft((from + to) / 2 - f.Image1->Width() / 2);
        });
    }
    // Go's caption follows the picture at its final place, whichever layer set it.
    if (goCaption && go)
        step([&] { goCaption->setLeft(go->Left()); });
}

// Shows the pictures that belong to the mode. The substitutes are hidden first, so leaving full
// screen or entering Toolbar mode does not leave them on the pane.
void ShowImageButtons(frmBrowse& f)
{
    for (int i = 0; i <= 10; ++i)
        show(immg1(f, i), false);
    if (is(f.butsw, "t"))
        return;
    // Pictures 4, 6 and 7 are not in this list, because their visibility is settled by the layout
    // functions.
    for (int i : {10, 11, 12, 13, 14, 8, 9, 2, 3, 5, 15})
        show(pic(f, i), true);
    if (!is(f.fullscr, "x"))
        return;
    // Full screen: the small User, Menu, AutoRefresh and AutoBrowse substitutes.
    for (int i = 11; i <= 14; ++i) {
        // Pictures 11 to 14 pair with substitutes 1 to 4.
        forms::Image* im = pic(f, i);
        forms::Image* sub = immg1(f, i - 10);
        if (!im || !sub)
            continue;
        step([&] {
            im->setVisible(false);
            sub->Move(im->Left(), im->Top(), im->Width(), im->Height());
            sub->setVisible(true);
        });
    }
}

// Puts the picture named by imgsw back to normal size, 20 twips right and down from where it is:
// 320, 740 becomes 340, 760. The move is relative, so a caller must clear imgsw afterwards or a
// second call would shift the picture again. Text that is not a number only restores the pointer.
void RestoreImageButton(frmBrowse& f)
{
    double P = 525;
    step([&] { P = f.mnubins->Checked() ? 525 : 495; });
    step([&] { RestoreMousePointer(f); });
    bool ok = false;
    const int i = f.imgsw.toInt(&ok);
    if (!ok)
        return;
    if (forms::Image* im = pic(f, i))
        step([&] { im->Move(im->Left() + 20, im->Top() + 20, P, P); });
}

// Hides the favorites controls one by one. The favsw1 switch makes repeated mouse moves cheap, as
// it is cleared at the end and the next call returns at once.
void PullInFavoritesBarFromPanel(frmBrowse& f)
{
    if (!is(f.favsw1, "x"))
        return;
    for (int i = 0; i <= 1; ++i) {
        show(f.TreeView1.find(i), false);
    }
    show(f.Combo2.find(0), false);
    show(f.ProgressBar1.find(3), false);
    for (forms::Toolbar* t : {&*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
        show(t, false);
    show(f.Picture6.find(8), false);
    show(f.Picture6.find(9), false);
    show(f.Frame1.find(1), false);
    show(f.TabStrip1.find(1), false);
    show(f.McToolBar1.find(1), false);
    // This browser is moved beyond the screen's width instead of being hidden.
    step([&] { f.WebBrowser2->setLeft(forms::Screen().Width() + 5000); });
    f.favsw1.clear();
}

void PanelCaptionMouseMove(frmBrowse& f)
{
    PullInFavoritesBarFromPanel(f);
    if (!f.imgsw.isEmpty()) {
        RestoreImageButton(f);
        // Cleared at once, so that further moves do not shift the picture again.
        f.imgsw.clear();
    }
}

namespace {

// Rebuilds the panel only while nobutsw is "x"; otherwise the changed menu check is just kept. The
// rebuild mark has to be set before SetImageButtonMode is called.
void rebuildPanel(frmBrowse& f)
{
    if (!is(f.nobutsw, "x"))
        return;
    f.session.newWindows.ImagePanelRebuild = QStringLiteral("x");
    SetImageButtonMode(f);
}

} // namespace

void ToggleImagesSwitch(frmBrowse& f)
{
    flipChecked(buttonModeState(f).mnuisw);
    if (is(f.nobutsw, "x")) {
        rebuildPanel(f);
        step([&] { LayoutMainWindow(f); });
    }
}

void ToggleImageTexts(frmBrowse& f)
{
    flipChecked(&*f.mnuitxt);
    rebuildPanel(f);
    // Turning the captions off lays the window out from the rebuild itself.
    if (!f.mnuitxt->Checked())
        step([&] { LayoutMainWindow(f); });
}

void ToggleAddressRowTexts(frmBrowse& f)
{
    flipChecked(buttonModeState(f).mnuladd);
    rebuildPanel(f);
}

void ToggleImagesInset(frmBrowse& f)
{
    flipChecked(&*f.mnubins);
    const int border = f.mnubins->Checked() ? 1 : 0;
    // Borders are set whether or not the panel is in use; the matching size of 525 or 495 comes
    // from the layout, which runs only while nobutsw is "x".
    for (int i = 0; i <= 15; ++i)
        if (forms::Image* im = pic(f, i))
            step([&] { im->setBorderStyle(border); });
    for (int i = 0; i <= 10; ++i)
        if (forms::Image* im = immg1(f, i))
            step([&] { im->setBorderStyle(border); });
    if (is(f.nobutsw, "x")) {
        rebuildPanel(f);
        step([&] { LayoutMainWindow(f); });
    }
}

// Switches the right-hand picture or clock on or off. The switch imoffsw has to be updated before
// the rebuild, because the layout reads it through rightSideOn.
void TogglePicturesOnRight(frmBrowse& f)
{
    flipChecked(&*f.colours().mnuimoff);
    if (f.colours().mnuimoff->Checked()) {
        show(&*f.Image2, false);
        show(&*f.picClock, false);
        f.imoffsw = QStringLiteral("x");
    } else {
        if (f.mnuclock->Checked()) {
            // The clock command checks it again and shows the clock.
            f.mnuclock->setChecked(false);
            step([&] { ToggleClock(f); });
        } else {
            show(&*f.Image2, true);
        }
        f.imoffsw.clear();
    }
    rebuildPanel(f);
    if (is(f.butsw, "s"))
        step([&] { LayoutMainWindow(f); });
}

// Reads "interval;picture;picture..." and sets the busy animation. Several pictures become frames
// of their own, while a single one is handed to the navigation page. An empty first field leaves
// the timers and frames alone and only clears gifname.
void LoadPictureSlideshow(frmBrowse& f, const QString& animation)
{
    const QStringList fields = animation.split(QLatin1Char(';'));
    f.gifname.clear();
    if (fields.value(0).isEmpty())
        return;
    // A failure ends the routine; an animated picture already set up keeps its built-in frames.
    auto fail = [&f] {
        if (f.AnimationFrameCount == 7) {
            step([&] { f.LoadBuiltInBusyFrames(); });
            step([&] { f.Timer1->setInterval(100); });
            step([&] { f.Timer7->setInterval(150); });
        }
    };
    for (int i = 0; i <= 19; ++i)
        if (forms::Image* im = f.ipic2.find(i))
            step([&] { im->setPicture(QImage()); });
    bool ok = false;
    // Zero is accepted as an interval; negative or non-numeric text counts as a failure.
    const int interval = fields[0].trimmed().toInt(&ok);
    if (!ok || interval < 0) {
        fail();
        return;
    }
    step([&] { f.Timer1->setInterval(interval); });
    step([&] { f.Timer7->setInterval(interval); });

    const bool onePicture = !fields.value(1).isEmpty() && fields.value(2).isEmpty();
    if (!onePicture) {
        for (int i = 1; i < fields.size(); ++i) {
            // An empty field ends the list: "200;a.gif;b.gif;" loads frames 0 and 1 and leaves a
            // count of 2.
            if (fields[i].isEmpty())
                return;
            gdi::Picture picture;
            // The limit is tested before loading, so a twenty-first picture counts as a failure.
            // Frames loaded before a failure stay.
            if (i - 1 > 19 || !gdi::LoadPicture(fields[i], picture)) {
                fail();
                return;
            }
            if (!f.ipic2.Exists(i - 1))
                f.ipic2.Load(i - 1);
            step([&] { f.ipic2(i - 1).setPicture(picture); });
            f.AnimationFrameCount = i;
        }
        return;
    }
    // One animated picture: it plays on the navigation picture page, and the Kids busy picture
    // cycles the built-in frames meanwhile.
    QString path = fields[1];
    // A drive path, a network path or one starting with a slash is taken as it is; any other is
    // looked up in the data folder.
    const bool full = path.mid(1, 2) == QLatin1String(":\\") ||
                      path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1Char('/'));
    if (!full)
        path = f.session.core.DataFolder + QLatin1Char('/') + path;
    // Must be set before the pages are written, since WriteNavImagePages takes the picture's path
    // from here.
    f.gifname = path;
    WriteNavImagePages(f);
    step([&] { f.WebBrowser9(0).setContainer(f.Picture1(0)); });
    step([&] { f.Picture1(0).setVisible(true); });
    step([&] { f.LoadBuiltInBusyFrames(); });
    f.AnimationFrameCount = 7;
    // Replaces the interval read from the text, which was meant for separate frames, by the
    // built-in frames' own pace.
    step([&] { f.Timer1->setInterval(100); });
    step([&] { f.Timer7->setInterval(150); });
}

} // namespace tavrin

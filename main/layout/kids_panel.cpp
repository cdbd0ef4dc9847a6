// The Kids-mode panel (Image and Square buttons): the large command buttons or picture buttons
// at the top of the window with their pictures, the address label and box, the pictures or the
// clock on the right. Its design fits a window 12120 twips wide: every pass first puts it back
// to that design, then moves what the window's width and full screen change, and in Square mode
// stretches it over a wider window. The steps also give the first browser rectangle; its LEFT
// and WIDTH hold in every mode.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_pass.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

namespace {

// Null when the window has no picture of that index, so callers test the result before using it.
forms::Image* img(frmBrowse& f, int i)
{
    return f.imgdef.find(i);
}

// A width or height left at 0 keeps the picture's present size, and an index without a picture is
// passed over.
void placeImage(frmBrowse& f, int i, double left, double top, double w = 0, double h = 0)
{
    if (forms::Image* im = img(f, i)) {
        im->setLeft(left);
        im->setTop(top);
        if (w > 0)
            im->setWidth(w);
        if (h > 0)
            im->setHeight(h);
    }
}

bool wideAddressArrangement(frmBrowse& f)
{
    return is(f.imoffsw, "x");
}

// K5: the address box of Square mode is wide when the pictures on the right are off.
void applyAddressArrangement(frmBrowse& f, const layout::Pass& p)
{
    // The other modes keep the address box as ResetKidsButtonPositions left it.
    if (!is(f.butsw, "s"))
        return;
    if (wideAddressArrangement(f)) {
        f.Combo1->setWidth(4695);
        f.ProgressBar1(1).setWidth(4455);
        f.Command3->setLeft(9240);
        f.Command13->setVisible(false);
        // Command14 stands in for Command13 in this arrangement, so it takes over that button's
        // colour before it is shown.
        f.Command14->setBackColor(f.Command13->BackColor());
        f.Command14->setVisible(true);
        if (forms::Image* im = img(f, 8))
            im->setLeft(9870);
        placeImage(f, 9, 9740, p.M + 840, 495, 495);
    } else {
        f.Combo1->setWidth(2895);
        f.ProgressBar1(1).setWidth(2655);
        f.Command3->setLeft(7560);
        f.Command13->setVisible(true);
        f.Command14->setVisible(false);
        if (forms::Image* im = img(f, 8))
            im->setLeft(8160);
        placeImage(f, 9, 8160, p.M + 480, 255, 255);
    }
}

} // namespace

// Puts back the left edges, picture sizes and address box width that the later steps change.
// ScaleKidsButtons multiplies whatever left it finds, so without this reset a second pass would
// scale twice: at a factor of 1.25, Command1 would go from 720 to 900 and then to 1125. In Toolbar
// mode nothing is touched.
void ResetKidsButtonPositions(frmBrowse& f)
{
    if (is(f.butsw, "t"))
        return;
    const double M = f.Picture5->Visible() ? f.Picture5->Height() : 0;
    // These are the same twelve buttons that ScaleKidsButtons moves. A button added there must be
    // added here too, or it drifts further with every pass. Tops are not reset here.
    const std::pair<forms::CommandButton*, double> lefts[] = {
        {&*f.Command1, 720},   {&*f.Command2, 2160},  {&*f.Command5, 720},
        {&*f.Command6, 2160},  {&*f.Command11, 4320}, {&*f.Command7, 4320},
        {&*f.Command8, 10520}, {&*f.Command4, 6120},  {&*f.Command3, 7560},
        {&*f.Command13, 7560}, {&*f.Command14, 8640}, {&*f.Command12, 10460}};
    for (const auto& [b, left] : lefts)
        b->setLeft(left);
    // Tops are relative to the bottom of Picture5 when that shows, and M is added as they are
    // placed. Index 6 has no row because that picture is hidden below.
    const struct {
        int i;
        double left, top, w, h;
    } images[] = {{0, 240, 120, 495, 495},  {1, 3240, 120, 495, 495}, {2, 240, 840, 495, 495},
                  {3, 3240, 840, 495, 495}, {4, 3950, 480, 375, 375}, {5, 5400, 840, 495, 495},
                  {7, 7200, 915, 375, 330}, {8, 8160, 150, 255, 255}, {9, 8160, 500, 255, 255},
                  {10, 3720, 0, 245, 245},  {11, 0, 480, 255, 255},   {12, 0, 240, 255, 255},
                  {13, 0, 0, 245, 245},     {14, 0, 750, 245, 245},   {15, 3400, 480, 295, 295}};
    for (const auto& im : images)
        placeImage(f, im.i, im.left, M + im.top, im.w, im.h);
    f.Image1->setLeft(7810);
    f.Image1->setTop(M + 900);
    f.Image2->Move(8640, M + 120, 1575, 1275);
    f.Label1->setLeft(3960);
    f.Combo1->setLeft(4560);
    f.Combo1->setWidth(2895);
    f.ProgressBar1(1).setLeft(4680);
    f.ProgressBar1(1).setWidth(2655);
    layout::showElement(f.imgdef, 6, false);
}

// Spreads the buttons in proportion to the inner width but keeps their own widths. It expects the
// lefts of the 12120 design: an inner width of 15150 gives a factor of 1.25, so Command1 goes from
// 720 to 900.
void ScaleKidsButtons(frmBrowse& f)
{
    const double F = f.ScaleWidth() / 12120;
    forms::CommandButton* const buttons[] = {
        &*f.Command1, &*f.Command2, &*f.Command5, &*f.Command6,  &*f.Command11, &*f.Command7,
        &*f.Command8, &*f.Command4, &*f.Command3, &*f.Command13, &*f.Command14, &*f.Command12};
    for (forms::CommandButton* b : buttons)
        b->setLeft(b->Left() * F);
    // The picture's right edge meets the button's left edge: a picture 495 wide beside a button at
    // 900 goes to 405. The buttons must already be scaled.
    auto endsAt = [&](int i, const forms::CommandButton& b) {
        if (forms::Image* im = img(f, i))
            im->setLeft(b.Left() - im->Width());
    };
    auto startsAt = [&](int i, const forms::CommandButton& b) {
        if (forms::Image* im = img(f, i))
            im->setLeft(b.Left() + b.Width());
    };
    endsAt(0, *f.Command1);
    endsAt(2, *f.Command5);
    endsAt(4, *f.Command11);
    startsAt(1, *f.Command2);
    startsAt(3, *f.Command6);
    startsAt(5, *f.Command7);
    startsAt(7, *f.Command4);
    startsAt(8, *f.Command3);
    // With the right-hand pictures off, Command14 is the button shown instead of Command13, so
    // picture 9 has to follow that one.
    const bool printRight = is(f.imoffsw, "x") && is(f.butsw, "s");
    startsAt(9, printRight ? *f.Command14 : *f.Command13);
    // These two are not tied to a button's edge, so their own lefts are scaled.
    for (int i : {15, 10})
        if (forms::Image* im = img(f, i))
            im->setLeft(im->Left() * F);
    f.Image2->setLeft(f.Image2->Left() * F);
    f.Label1->setLeft(f.Label1->Left() * F);
    // The gap of 600 is the design's own, 4560 less 3960, and is not scaled, since the label keeps
    // its size.
    f.Combo1->setLeft(f.Label1->Left() + 600);
    // The address box ends 100 short of the next visible button. At a factor of 1.25 with
    // Command13 at 9450 and the box at 5550, the width is 3800. With the pictures off, Command13
    // is hidden and the box may run on to Command3.
    const forms::CommandButton& end = printRight ? *f.Command3 : *f.Command13;
    f.Combo1->setWidth(end.Left() - f.Combo1->Left() - 100);
    f.Image1->setLeft(f.Image1->Left() * F);
    f.ProgressBar1(1).setLeft(f.Combo1->Left() + 100);
    f.ProgressBar1(1).setWidth(f.Combo1->Width() - 200);
}

namespace layout {

// Works through K1 to K6 in order, moving controls and filling TOP, HEIGHT, LEFT and WIDTH in the
// pass. Later steps overwrite earlier ones on purpose, so their order matters. KidsCorrectionSteps
// then adjusts the results by small amounts.
void KidsPanelSteps(frmBrowse& f, Pass& p)
{
    const double M = p.M;
    const bool pictures = !is(f.nobutsw, "x");
    // K1
    if (pictures)
        if (forms::Image* im = img(f, 10))
            im->setLeft(3720);
    f.Label1->setTop(M + 120);

    // K2: full screen puts the panel into one row.
    if (p.full) {
        for (forms::CommandButton* b :
             {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command12, &*f.Command8})
            b->setTop(M);
        f.Command8->setLeft(9400);
        f.Command8->setWidth(600);
        f.Command8->setCaption(QStringLiteral("Fav"));
        f.Command1->setLeft(655);
        f.Command2->setLeft(2000);
        f.Label1->setTop(M);
        f.Combo1->setTop(p.titleOff ? M + 10 : M);
        f.ProgressBar1(1).setTop(p.titleOff ? M + 360 : M + 350);
        if (pictures) {
            auto topOnly = [&](int i, double top) {
                if (forms::Image* im = img(f, i))
                    im->setTop(top);
            };
            placeImage(f, 0, 175, M);
            placeImage(f, 1, 3080, M);
            topOnly(8, M + 10);
            placeImage(f, 2, 3560, M + 250, 245, 245);
            placeImage(f, 3, 3780, M + 250, 245, 245);
            placeImage(f, 5, 4040, M + 250, 245, 245);
            placeImage(f, 9, 4280, M + 250, 245, 245);
            topOnly(11, M + 260);
            placeImage(f, 14, 10100, M);
            placeImage(f, 12, 10100, M + 260);
            placeImage(f, 15, 8150, M + 240, 300, 300);
            if (forms::Image* im = img(f, 10))
                im->setLeft(3650);
            f.Image1->setTop(M);
            f.Image1->setLeft(8640);
        }
        f.Image2->setVisible(false);
        f.picClock->setVisible(false);
        layout::showElement(f.imgdef, 4, false);
        for (forms::CommandButton* b : {&*f.Command4, &*f.Command5, &*f.Command6, &*f.Command7,
                                        &*f.Command11, &*f.Command13, &*f.Command14})
            b->setVisible(false);
        if (p.kids) {
            p.TOP = f.mnufull2->Checked() ? 885 : 510;
        } else {
            f.ProgressBar1(1).setVisible(false);
            p.TOP = 350;
        }
        if (!p.titleOff)
            p.HEIGHT = p.H - (p.normalUnsplit() ? 1100 : 1130);
        else
            p.HEIGHT = p.H - (p.normalUnsplit() ? 810 : 830);
        // Replaces the TOP chosen just above: with mnufull2 checked in a Kids mode, 885 becomes
        // 515.
        if (p.normalUnsplit()) {
            if (p.kids) {
                p.TOP = 515;
            } else {
                f.ProgressBar1(1).setVisible(false);
                p.TOP = 350;
            }
        }
    }

    // K3: LEFT and WIDTH in every mode.
    const double R = f.mnutbars.Exists(2) && f.mnutbars(2).Checked() ? f.Toolbar4->Width() : 0;
    const double inner = f.ScaleWidth();
    const bool favs = is(f.favsw, "x");
    if (!p.thin) {
        f.Image19->setLeft(150);
        f.Label2->setLeft(390);
        // While the favorites list shows, LEFT and WIDTH stay as the pass brought them in.
        if (!favs) {
            // An inner width of 12000 with a right-hand toolbar of 600 leaves 11360.
            p.WIDTH = inner - (R + 40);
            p.LEFT = p.titleOff ? 135 : 120;
        }
    } else {
        f.Image19->setLeft(120);
        f.Label2->setLeft(360);
        if (!p.titleOff) {
            if (!favs) {
                p.WIDTH = inner - (R + 40);
                p.LEFT = 20;
            }
        } else {
            f.ProgressBar1(0).setVisible(false);
            // Unlike the other cases, this width is set even while the favorites list shows; only
            // LEFT is then kept.
            p.WIDTH = inner - (R + 60);
            if (!favs)
                p.LEFT = 25;
        }
        // The thin frame replaces the full-screen height from K2: with the title bar off, 600 is
        // taken from H instead of 810 or 830.
        if (p.full) {
            if (p.titleOff)
                p.HEIGHT = p.H - 600;
            else
                p.HEIGHT = p.H - (p.normalUnsplit() ? 1120 : 1130);
        }
    }

    // K4: the panel's rows outside full screen.
    const bool withText = !f.mnuitxt->Checked() || !is(f.nobutsw, "x");
    if (!p.full) {
        // The panel is lower only when picture buttons are used without their text; both
        // conditions are needed.
        p.TOP = f.mnuitxt->Checked() && is(f.nobutsw, "x") ? 1250 : 1480;
        static const double allowance[2][2][2] = {// [title off][max or split][without text]
                                                  {{2080, 1850}, {2100, 1870}},
                                                  {{1780, 1540}, {1800, 1570}}};
        // The last index is 1 without text. Maximised with the title bar on, the allowance is 2100
        // with text and 1870 without, so an H of 9000 gives 6900 or 7130.
        p.HEIGHT = p.H - allowance[p.titleOff][p.maxOrSplit()][!withText];
        placeImage(f, 14, 0, M + 750);
        placeImage(f, 12, 0, M + 240);
        if (pictures) {
            if (p.normalUnsplit())
                placeImage(f, 15, 3450, M + 500, 295, 295);
            else
                placeImage(f, 15, 3740, M + 440, 495, 495);
        }
    }

    // K5: the command panel by the window's width.
    const bool wide = p.maxOrSplit() || (p.normal && f.Width() > 10440);
    // A maximised or split window counts as wide whatever its width; a normal one must be wider
    // than 10440.
    if (wide) {
        // Full screen keeps the one-row places from K2.
        if (!p.full) {
            f.Command8->Move(10520, 620);
            f.Command11->Move(10520, 1020);
            // Picture 4 belongs beside Command11's narrow place at 4320, so it goes when the
            // button moves to 10520.
            layout::showElement(f.imgdef, 4, false);
            applyAddressArrangement(f, p);
            if (p.kids)
                f.ProgressBar1(1).setVisible(true);
        }
    } else {
        if (!p.full) {
            f.Command8->Move(6120, M + 480);
            applyAddressArrangement(f, p);
        }
        f.Command11->Move(4320, M + 480);
        if (p.kids)
            layout::showElement(f.imgdef, 4, true);
        // Outside full screen the narrow panel has no progress bar.
        f.ProgressBar1(1).setVisible(p.full && p.kids);
    }

    // K6: picture buttons, and Square mode stretched over a wide window.
    if (is(f.nobutsw, "x")) {
        // Applied as mnubut says, without flipping it.
        toolbarState(f).nobutsw1 = QStringLiteral("x");
        SetImageButtonMode(f);
        toolbarState(f).nobutsw1.clear();
    }
    // Scaling comes after K4 and K5 because it multiplies the lefts they have just written. The
    // one-row places of full screen are fixed and must not be stretched.
    if (is(f.butsw, "s") && f.nobutsw.isEmpty() && !p.full && f.Width() > 12120)
        ScaleKidsButtons(f);
    // The small substitutes follow their pictures to where the panel put them.
    if (is(f.butsw, "s") && f.nobutsw.isEmpty())
        PlaceSquareModeImages(f);
}

// Lays the clock exactly over Image2. The height is corrected on Image2 first and then copied, so
// both stay equal.
void KidsClockStep(frmBrowse& f, Pass& p)
{
    if (!f.mnuclock->Checked())
        return;
    f.picClock->setLeft(f.Image2->Left());
    f.picClock->setWidth(f.Image2->Width());
    // This subtracts from the current height. In the Kids modes ResetKidsButtonPositions restores
    // 1275 first; otherwise repeated passes would give 1200, then 1125.
    if (f.mnuitxt->Checked() && is(f.nobutsw, "x") && !p.full)
        f.Image2->setHeight(f.Image2->Height() - 75);
    if (f.mnubins->Checked() && p.full)
        f.Image2->setHeight(f.Image2->Height() + 35);
    f.picClock->setHeight(f.Image2->Height());
    f.picClock->setTop(f.Image2->Top());
}

// Adds to and subtracts from the TOP and HEIGHT already worked out, so it has to run after
// KidsPanelSteps and once per pass.
void KidsCorrectionSteps(frmBrowse& f, Pass& p)
{
    // K8: total full screen with the thin frame.
    if (p.titleOff && p.thin && p.full && p.maxOrSplit()) {
        if (p.kids) {
            p.HEIGHT += p.dH;
            p.HEIGHT += p.dT;
        }
        // Toolbar mode gets this too, because the Kids-only part starts below.
        p.HEIGHT += 20;
    }
    if (!p.kids)
        return;
    // K9
    const LayoutState& ls = f.session.layout;
    if (!(p.titleOff && p.full && p.thin)) {
        if (ls.StatusBarHidden.isEmpty())
            f.Label2->setVisible(true);
    } else {
        f.Label2->setVisible(false);
    }
    // A relative move, made after any scaling has placed the picture.
    if (!p.full && f.mnubins->Checked() && is(f.nobutsw, "x"))
        if (forms::Image* im = img(f, 8))
            im->setLeft(im->Left() - 40);
    if (p.full) {
        // TOP and HEIGHT change by opposite amounts, so the bottom edge stays put: 510 and 8000
        // become 550 and 7960, both ending at 8510.
        const double d = f.mnubins->Checked() ? 40 : 20;
        p.TOP += d;
        p.HEIGHT -= d;
    }
    // Only an unsplit normal window in full screen escapes this trim.
    if (!p.full || !p.normal || p.split)
        p.HEIGHT -= 10;
    else if (p.thin && p.titleOff)
        p.HEIGHT += 50;
    if (f.tabsw.isEmpty() && p.maxOrSplit())
        p.HEIGHT -= 25;
    // These trims add up: outside full screen with no tabs, such a window has already lost 10 and
    // now loses 35, 45 in all.
    if (p.normalUnsplit())
        p.HEIGHT -= f.tabsw.isEmpty() ? 35 : 30;
    if (is(f.tabsw, "x") && is(ls.WallpaperOn, "x") && !p.full && f.mnuthfrm->Checked())
        p.HEIGHT -= 10;
}

} // namespace layout

} // namespace tavrin

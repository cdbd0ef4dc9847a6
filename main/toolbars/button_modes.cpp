#include "main/toolbars/button_modes.h"

#include "main/core/frm_browse.h"

namespace tavrin {

void LeaveToolbarMode(frmBrowse& f)
{
    if (f.butsw == QLatin1String("t"))
        f.butsw = QStringLiteral("i");
}

void SetImageButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("i");
}

void SetSquareButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("s");
}

void SetToolbarButtonMode(frmBrowse& f)
{
    f.ButtonModeRequest = QStringLiteral("t");
}

void ShowImageButtons(frmBrowse& f)
{
    if (f.butsw == QLatin1String("t"))
        return;
    for (int i : {2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15})
        if (forms::Image* im = f.imgdef.find(i))
            im->setVisible(true);
    const bool full = f.fullscr == QLatin1String("x");
    // The Kids panel's command buttons; full screen keeps only its one row.
    for (forms::CommandButton* b :
         {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command8, &*f.Command12})
        b->setVisible(true);
    for (forms::CommandButton* b :
         {&*f.Command4, &*f.Command5, &*f.Command6, &*f.Command7, &*f.Command11, &*f.Command13})
        b->setVisible(!full);
    f.Label1->setVisible(true);
    f.Combo1->setVisible(true);
}

void PlaceSquareButtons(frmBrowse& f)
{
    if (f.butsw != QLatin1String("s") || f.fullscr == QLatin1String("x"))
        return;
    const double M = f.Picture5->Visible() ? f.Picture5->Height() : 0;
    for (forms::CommandButton* b : {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command12})
        b->setTop(M + 120);
    f.Combo1->setTop(M + 120);
    for (forms::CommandButton* b :
         {&*f.Command4, &*f.Command5, &*f.Command6, &*f.Command7, &*f.Command14})
        b->setTop(M + 840);
    f.Command13->setTop(M + 480);
    f.ProgressBar1(1).setTop(M + 480);
    if (f.WindowState() == 2 || f.mnu2b->Checked() || f.Width() >= 10441) {
        f.Command8->setTop(M + 620);
        f.Command11->setTop(M + 1020);
    }
}

} // namespace tavrin

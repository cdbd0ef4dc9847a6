// The Square-mode panel and the white hover highlight of its buttons.

#include "main/toolbars/square_panel.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"

namespace tavrin {

namespace {

// A large window: maximised, split, or at least 10441 wide.
bool largeWindow(frmBrowse& f)
{
    // Any state but normal counts as large, a minimised window included, so the width decides only
    // for a normal, unsplit window: 10440 is still small there, 10441 is large.
    return f.WindowState() != forms::vbNormal || f.mnu2b->Checked() || f.Width() >= 10441;
}

// The hover flag of a button; both Print buttons share one.
int flagOf(int n)
{
    // Buttons 13 and 14 both map to 13, so moving the pointer from one to the other finds the flag
    // already set and repaints nothing. Slot 14 of the flags is not set through here.
    return n == 14 ? 13 : n;
}

// Which saved design colour and which profile colour each button goes back to.
struct ColourSource {
    int button;
    // Index into SavedButtonBackColor. It is not the button number from button 11 on, because
    // there are no buttons 9 and 10.
    int saved;
    // Index into ProfileButtonColor, which has an order of its own: button 3 reads entry 9 and
    // button 11 reads entry 5.
    int profile;
};
// Buttons 13 and 14 carry the same two indexes and so go back to the same colour. A new button
// needs a row here, or it stays white once it has been highlighted.
constexpr ColourSource kColourSources[] = {{1, 1, 1},  {2, 2, 2},    {3, 3, 9},    {4, 4, 8},
                                           {5, 5, 3},  {6, 6, 4},    {7, 7, 6},    {8, 8, 7},
                                           {11, 9, 5}, {12, 10, 11}, {13, 11, 10}, {14, 11, 10}};

// Puts the substitute exactly over its picture and swaps the visibility. If either one is missing
// nothing changes, so a picture is not hidden without something in its place.
void substitute(frmBrowse& f, int picture, int sub)
{
    forms::Image* im = f.imgdef.find(picture);
    forms::Image* s = immg1(f, sub);
    if (!im || !s)
        return;
    step([&] {
        im->setVisible(false);
        s->Move(im->Left(), im->Top(), im->Width(), im->Height());
        s->setVisible(true);
    });
}

} // namespace

forms::CommandButton* SquareCommandButton(frmBrowse& f, int n)
{
    switch (n) {
    case 1:
        return &*f.Command1;
    case 2:
        return &*f.Command2;
    case 3:
        return &*f.Command3;
    case 4:
        return &*f.Command4;
    case 5:
        return &*f.Command5;
    case 6:
        return &*f.Command6;
    case 7:
        return &*f.Command7;
    case 8:
        return &*f.Command8;
    case 11:
        return &*f.Command11;
    case 12:
        return &*f.Command12;
    case 13:
        return &*f.Command13;
    case 14:
        return &*f.Command14;
    default:
        return nullptr;
    }
}

void PlaceSquareButtons(frmBrowse& f)
{
    if (is(f.fullscr, "x"))
        return;
    // Every top is counted from the lower edge of Picture5 while that is visible. With a height of
    // 300 the first row lands at 420 and the second at 1140; with Picture5 hidden they land at 120
    // and 840.
    const double H = f.Picture5->Visible() ? f.Picture5->Height() : 0;
    if (!f.mnusquare->Checked())
        return;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &*f.Command1, &*f.Command2, &*f.Command3, &*f.Command12, &*f.Combo1})
        step([&] { c->setTop(H + 120); });
    for (forms::CommandButton* b :
         {&*f.Command4, &*f.Command5, &*f.Command6, &*f.Command7, &*f.Command14})
        step([&] { b->setTop(H + 840); });
    step([&] { f.Command13->setTop(H + 480); });
    step([&] { f.ProgressBar1(1).setTop(H + 480); });
    // In a smaller window these two buttons are not moved here and keep the top they had.
    if (largeWindow(f)) {
        step([&] { f.Command8->setTop(H + 620); });
        step([&] { f.Command11->setTop(H + 1020); });
    }
}

void PlaceSquareModeImages(frmBrowse& f)
{
    const std::pair<int, int> always[] = {{10, 0}, {11, 1}, {12, 2}, {13, 3},
                                          {14, 4}, {8, 5},  {9, 6}};
    for (const auto& [picture, sub] : always)
        substitute(f, picture, sub);
    if (!is(f.fullscr, "x")) {
        // Substitutes 7 to 10 belong to the full-screen list below, so outside full screen they
        // are hidden and the pass ends before that list.
        for (int i = 7; i <= 10; ++i)
            if (forms::Image* s = immg1(f, i))
                step([&] { s->setVisible(false); });
        return;
    }
    const std::pair<int, int> fullScreen[] = {{2, 7}, {3, 8}, {5, 9}, {15, 10}};
    for (const auto& [picture, sub] : fullScreen)
        substitute(f, picture, sub);
}

void PlaceSquareModePictures(frmBrowse& f, double T)
{
    // Each row is a picture index, left, top, width and height, with the top relative to T:
    // picture 0 with T at 300 goes to 420. Picture 6 has no row and is hidden below.
    const struct {
        int i;
        double left, top, width, height;
    } places[] = {{13, 0, 0, 245, 245},      {12, 0, 240, 255, 255},   {11, 0, 480, 255, 255},
                  {14, 0, 750, 245, 245},    {0, 240, 120, 495, 495},  {2, 240, 840, 495, 495},
                  {1, 3240, 120, 495, 495},  {3, 3240, 840, 495, 495}, {10, 3720, 0, 245, 245},
                  {15, 3740, 440, 495, 495}, {4, 3950, 480, 375, 375}, {5, 5400, 840, 495, 495},
                  {7, 7200, 915, 375, 330},  {8, 8160, 150, 255, 255}, {9, 8160, 500, 255, 255}};
    for (const auto& p : places)
        if (forms::Image* im = f.imgdef.find(p.i))
            step([&] { im->Move(p.left, T + p.top, p.width, p.height); });
    step([&] { f.Image1->Move(7810, 900, f.Image1->Width(), f.Image1->Height()); });
    step([&] { f.Image2->Move(8640, T + 120, 1575, 1275); });
    if (forms::Image* im = f.imgdef.find(6))
        step([&] { im->setVisible(false); });
    step([&] { f.Combo1->Move(4560, T + 120, 2895, f.Combo1->Height()); });
    step([&] { f.ProgressBar1(1).Move(4680, 480, 2655, f.ProgressBar1(1).Height()); });
    step([&] {
        f.Label1->setLeft(3960);
        f.Label1->setTop(T + 120);
    });
}

void SquareButtonMouseMove(frmBrowse& f, int n)
{
    forms::CommandButton* b = SquareCommandButton(f, n);
    if (!b)
        return;
    // This comes before the flag test, so it runs on each pointer move over these two buttons and
    // not just on the first one.
    if (n == 1 || n == 5)
        PullInFavoritesBarFromPanel(f);
    ButtonModeState& s = buttonModeState(f);
    QString& flag = s.ButtonHoverFlag[std::size_t(flagOf(n))];
    // A set flag means the button is already white, which spares a repaint on each further move.
    if (is(flag, "x"))
        return;
    // The old highlight must end before the new one starts: the call resets all back colours,
    // colorh and the flags, and would wipe out the new highlight if it came later.
    if (is(f.colorh, "x"))
        ClearButtonHighlights(f);
    step([&] { b->setBackColor(0xFFFFFF); });
    if (n == 14)
        step([&] { f.Command13->setBackColor(0xFFFFFF); });
    f.colorh = QStringLiteral("x");
    flag = QStringLiteral("x");
}

void ClearButtonHighlights(frmBrowse& f)
{
    step([&] { RestoreMousePointer(f); });
    const ProfileState& p = f.session.profiles;
    const QString& mode = p.ProfileButtonColorsMode;
    for (const ColourSource& c : kColourSources) {
        forms::CommandButton* b = SquareCommandButton(f, c.button);
        if (!b)
            continue;
        if (is(mode, "w")) {
            step([&] { b->setBackColor(0x8000000F); });
            continue;
        }
        // Mode "x" takes the profile's colour; any other value except "w", the empty one included,
        // takes the saved design colour. Button 12 thus reads ProfileButtonColor[11] or
        // SavedButtonBackColor[10].
        const QString& text = is(mode, "x") ? p.ProfileButtonColor[std::size_t(c.profile)]
                                            : f.SavedButtonBackColor[std::size_t(c.saved)];
        bool ok = false;
        // The text is read as a decimal number, so an empty entry or one in hexadecimal notation
        // fails the conversion.
        const qlonglong v = text.trimmed().toLongLong(&ok);
        // A colour that is not a number leaves that button as it is.
        if (ok)
            step([&] { b->setBackColor(win::ColorValue(v)); });
    }
    // The marks are cleared even for a button whose colour could not be read, so the next pointer
    // move can highlight it again.
    f.colorh.clear();
    for (QString& flag : buttonModeState(f).ButtonHoverFlag)
        flag.clear();
}

void ResetAddressLabel(frmBrowse& f)
{
    // The caption is left out only when all three conditions hold; in full screen the label keeps
    // its text whatever the other two say.
    const bool empty = is(f.nobutsw, "x") && f.mnuitxt->Checked() && !is(f.fullscr, "x");
    step([&] {
        f.Label1->setCaption(empty                  ? QString()
                             : f.mnuabld->Checked() ? QStringLiteral("   Addr")
                                                    : QStringLiteral("Address"));
    });
    step([&] {
        f.Label1->setBackStyle(0);
        f.Label1->setBackColor(f.Label2->BackColor());
        f.Label1->setForeColor(f.Label2->ForeColor());
    });
    // With butsw "t" the label's visibility is left as it stands.
    if (!is(f.butsw, "t"))
        step([&] { f.Label1->setVisible(true); });
    step([&] {
        forms::ToolbarButton& indicator = f.Toolbar2->Buttons(35);
        indicator.setCaption(QString());
        indicator.setToolTipText(QString());
        // Full screen also forces the indicator on and into view; otherwise only its texts are
        // cleared and its state is kept.
        if (is(f.fullscr, "x")) {
            indicator.setEnabled(true);
            indicator.setVisible(true);
        }
    });
}

} // namespace tavrin

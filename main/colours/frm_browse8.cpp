// The Color Adjust dialog.

#include "main/colours/frm_browse8.h"

#include <cmath>
#include <memory>

#include "controls/common/theme_state.h"
#include "main/colours/colour_adjust.h"
#include "main/colours/colour_dialogs.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/swatch_tables.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/win/settings.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// The open dialog. Kept on the heap for the whole run: a form must not outlive the
// application object, which ends before static objects are destroyed.
std::unique_ptr<frmBrowse8>& openColourAdjustDialog()
{
    static auto* slot = new std::unique_ptr<frmBrowse8>();
    return *slot;
}

} // namespace

// One colour shared by this dialog and the toolbar colour sets dialog, and handed out by reference
// so that Copy can assign to it. It starts at 0, which a Paste before any Copy would give.
win::ColorValue& ColorClipboard()
{
    static win::ColorValue clipboard = 0;
    return clipboard;
}

// Tells whether a Click will follow a mouse release. The left and top edges count as inside, the
// right and bottom ones do not: on a swatch 495 wide, x = 494 is over it and x = 495 is not.
// Negative coordinates are outside.
bool ReleasedOver(const forms::PictureBox& swatch, double x, double y)
{
    return x >= 0 && y >= 0 && x < swatch.Width() && y < swatch.Height();
}

frmBrowse8::frmBrowse8(TavrinSession& s) : session(s)
{
    Load.connect([this] { LoadColorAdjustDialog(); });
    Resize.connect([this] {
        // Every restore shows the colours in force again.
        if (isLoaded() && WindowState() != forms::vbMinimized)
            LoadColorAdjustDialog();
    });
    Activate.connect([this] {
        // Placed once, at the first activation, so that a position chosen by the user is kept.
        if (activated_)
            return;
        activated_ = true;
        const forms::ScreenObject& screen = forms::Screen();
        setLeft(screen.Width() - Width() - 200);
        setTop(std::floor((screen.Height() - Height()) / 2));
    });
}

frmBrowse8::~frmBrowse8() = default;

void frmBrowse8::design()
{
    setCaption(QStringLiteral("Color Adjust - Tavrin"));
    setBackColor(0x00C0C000);
    setBorderStyle(1);
    setMaxButton(false);
    // The notice and the Apply, Undo and Exit buttons below the swatches need more height
    // than the design gave under a window manager's title bar: they were cut off.
    Move(0, 0, 4830, 8700);
    Label2->Move(120, 60, 4500, 330);
    Label2->setCaption(QStringLiteral("Settings for Windows System Colors"));
    Label2->setForeColor(0x0000FF);
    Label2->setFontBold(true);
    Label2->setFontSize(12);
    Label2->setBackColor(BackColor());
    // Swatch n, kColourAdjustSwatches[n], kManagedSysColorIndexes[n] and WorkingSysColors[n] all
    // belong together, so a change of order must be made in all of them. Numbers 0 to 20 get a
    // labelled row at 480 + n * 285, the last one at 6180.
    for (int n = 0; n < 23; ++n) {
        Picture1.Load(n);
        forms::PictureBox& p = Picture1(n);
        p.setToolTipText(QString::fromUtf8(kColourAdjustSwatches[n].tip));
        p.setVisible(true);
        if (n <= 20) {
            SwatchLabel.Load(n);
            forms::Label& l = SwatchLabel(n);
            l.setCaption(QString::fromUtf8(kColourAdjustSwatches[n].label));
            l.Move(120, 480 + n * 285, 2700, 255);
            l.setBackColor(BackColor());
            l.setVisible(true);
            p.Move(2880, 480 + n * 285, 495, 255);
        }
    }
    // The two title-bar gradients stand beside their title bars.
    Picture1(21).Move(3480, 480 + 2 * 285, 495, 255);
    Picture1(22).Move(3480, 480 + 3 * 285, 495, 255);
    // Swatch 1 takes no clicks; SwatchClick and PasteColor test for it as well.
    Picture1(1).setEnabled(false);
    Picture1.Click.connect([this](int i) { SwatchClick(i); });
    Picture1.MouseUp.connect(
        [this](int i, int button, int, double x, double y) { SwatchMouseUp(i, button, x, y); });

    Label23->Move(120, 6480, 4500, 630);
    Label23->setCaption(QStringLiteral(
        "Setting these Windows System Colors will only remain in affect while the Browser is "
        "active. Colors will revert back to default system Colors when Browser minimized or "
        "exited.."));
    Label23->setForeColor(0x000000C0);
    Label23->setBackColor(0x00C0E0FF);
    Check1->Move(120, 7150, 4500, 255);
    Check1->setCaption(QStringLiteral("Favorites Area and Address Box different colors"));
    Check2->Move(120, 7410, 4500, 255);
    Check2->setCaption(QStringLiteral("MenuBar Background color same as toolbars"));
    Check3->Move(120, 7670, 4500, 255);
    Check3->setCaption(QStringLiteral("Not Change Window Background/Text"));
    Check1->Click.connect([this] { optionClick(1); });
    Check2->Click.connect([this] { optionClick(2); });
    Check3->Click.connect([this] { optionClick(3); });
    Command1->Move(120, 7970, 1400, 330);
    Command3->Move(1680, 7970, 1400, 330);
    Command2->Move(3240, 7970, 1400, 330);
    Command1->setToolTipText(QStringLiteral("Click to apply color settings"));
    Command3->setToolTipText(QStringLiteral("Click to undo last colors applied"));
    Command2->setToolTipText(QStringLiteral("Click to exit color settings screen"));
    resetCaptions();
    Command1->Click.connect([this] { ApplyAdjustedSystemColors(); });
    Command3->Click.connect([this] { UndoAdjustedSystemColors(); });
    Command2->Click.connect([this] { forms::Unload(*this); });

    mnup->setCaption(QStringLiteral("mnup"));
    mnup->setVisible(false);
    mnucopy->setParentMenu(&*mnup);
    mnucopy->setCaption(QStringLiteral("Copy Color"));
    mnupaste->setParentMenu(&*mnup);
    mnupaste->setCaption(QStringLiteral("Paste Color"));
    mnucopy->Click.connect([this] { CopyColor(); });
    mnupaste->Click.connect([this] { PasteColor(); });
}

void frmBrowse8::resetCaptions()
{
    Command1->setCaption(QStringLiteral("Apply"));
    Command3->setCaption(QStringLiteral("Undo"));
    Command2->setCaption(QStringLiteral("Exit"));
}

// Shows the state in force: the options from the session and the swatches from the live system
// colours. It runs on Load, on restore and after Undo.
void frmBrowse8::LoadColorAdjustDialog()
{
    ColoursState& c = session.colours;
    if (session.hasMainWindow())
        vb::resumeNext([&] { setIcon(session.mainWindow().Icon()); });
    // Setting the boxes below can raise their Click. While loadsw is "x", optionClick ignores it,
    // so filling the form does not count as a choice by the user.
    loadsw = QStringLiteral("x");
    const auto flag = [](const QString& f) { return f == QLatin1String("x") ? 1 : 0; };
    for (forms::CheckBox* box : {&*Check1, &*Check2, &*Check3})
        box->setBackColor(BackColor());
    Check1->setValue(flag(c.FavAddressColorsDiffer));
    Check2->setValue(flag(c.MenuBarLikeToolbars));
    Check3->setValue(flag(c.KeepWindowColors));
    if (session.profiles.ButtonFaceColors == QLatin1String("x"))
        for (forms::CommandButton* b : {&*Command1, &*Command3, &*Command2})
            b->setBackColor(0x8000000F);
    // Read from the system rather than from the session's arrays, so the swatches also follow
    // colours set elsewhere.
    for (int n = 0; n < 23; ++n)
        Picture1(n).setBackColor(win::GetSysColor(kManagedSysColorIndexes[n]));
    loadsw.clear();
    win::SaveSetting(QStringLiteral("Qvlk8"), QStringLiteral("Options"), QStringLiteral("Top"),
                     QStringLiteral("TRUE"));
    win::SetWindowPos(hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

// Changes the swatch only. The system colours stay as they are until Apply collects all the
// swatches.
void frmBrowse8::SwatchClick(int index)
{
    // This is the Click that follows a right-button release; it uses up the marker and opens
    // nothing.
    if (rightClickMarker_) {
        rightClickMarker_ = false;
        return;
    }
    if (index == 1)
        return;
    CommonDialog1->CancelError = true;
    CommonDialog1->Flags = 2;
    CommonDialog1->Color = Picture1(index).BackColor();
    // A cancelled dialog keeps the swatch's colour.
    if (CommonDialog1->ShowColor() != 0)
        return;
    Picture1(index).setBackColor(CommonDialog1->Color);
}

void frmBrowse8::SwatchMouseUp(int index, int button, double x, double y)
{
    if (button != forms::vbRightButton)
        return;
    rightClickedSwatch_ = index;
    // Set before the popup opens, so that the marker is already there whenever the swatch's Click
    // arrives.
    rightClickMarker_ = true;
    // A release over the swatch is followed by the swatch's Click, which takes the marker: the
    // colour dialog does not open on top of the menu's choice. Where no click follows (the
    // button let go beside the swatch), the next left click must open it.
    const bool clickFollows = ReleasedOver(Picture1(index), x, y);
    PopupMenu(*mnup);
    if (!clickFollows)
        rightClickMarker_ = false;
}

void frmBrowse8::CopyColor()
{
    if (Picture1.Exists(rightClickedSwatch_))
        ColorClipboard() = Picture1(rightClickedSwatch_).BackColor();
}

// Paints the swatch like a picked colour, and likewise waits for Apply.
void frmBrowse8::PasteColor()
{
    // The desktop colour cannot be changed here.
    if (Picture1.Exists(rightClickedSwatch_) && rightClickedSwatch_ != 1)
        Picture1(rightClickedSwatch_).setBackColor(ColorClipboard());
}

// Puts the swatches in force through the same steps as a random colour set. Called by optionClick
// with loadsw at "w", it only refreshes, since the system colours have just been set there.
void frmBrowse8::ApplyAdjustedSystemColors()
{
    ColoursState& c = session.colours;
    if (loadsw != QLatin1String("w")) {
        ReadCurrentSystemColors(session);
        GenerateRandomSystemColors(session);
        // This loop must come after the two calls above and before ApplyRandomSystemColors:
        // whatever they left in these 23 entries is replaced by what the user sees on the
        // swatches.
        for (int n = 0; n < 23; ++n)
            c.WorkingSysColors[std::size_t(n)] = Picture1(n).BackColor();
        MarkRandomColorsOn(session);
        ApplyRandomSystemColors(session);
    }
    LightColorRefresh(session);
    if (loadsw != QLatin1String("w"))
        applysw = QStringLiteral("x");
    resetCaptions();
    session.core.TabStripRecolor = QStringLiteral("x");
}

// Goes back one step. applysw is empty before the first Apply and again after each Undo, so a
// second Undo in a row does nothing.
void frmBrowse8::UndoAdjustedSystemColors()
{
    if (applysw.isEmpty())
        return;
    ColoursState& c = session.colours;
    // The saved colours become the working set and then take the same way into force as an Apply.
    c.WorkingSysColors = c.AdjustSysColors;
    if (session.hasMainWindow())
        session.mainWindow().mnurand->setChecked(true);
    ApplyRandomSystemColors(session);
    MarkRandomColorsOn(session);
    LightColorRefresh(session);
    applysw.clear();
    // Must follow ApplyRandomSystemColors: the swatches are read back from the system and would
    // otherwise show the colours just undone.
    LoadColorAdjustDialog();
    resetCaptions();
    session.core.TabStripRecolor = QStringLiteral("x");
}

// Stores an option as "x" or empty text in the session at once, without waiting for Apply.
void frmBrowse8::optionClick(int box)
{
    if (loadsw == QLatin1String("x"))
        return;
    ColoursState& c = session.colours;
    const auto value = [](forms::CheckBox& b) {
        return b.Value() == 1 ? QStringLiteral("x") : QString();
    };
    if (box == 1) {
        c.FavAddressColorsDiffer = value(*Check1);
    } else if (box == 2) {
        c.MenuBarLikeToolbars = value(*Check2);
        // Only a request is left here; the menu bar is not painted by this method.
        session.core.MenuBarRepaintRequest = QStringLiteral("x");
    } else {
        c.KeepWindowColors = value(*Check3);
        // The window colours are touched at once only while the main window's mnurand item is
        // checked. Otherwise the option is just stored.
        if (session.hasMainWindow() && session.mainWindow().mnurand->Checked()) {
            const bool keep = !c.KeepWindowColors.isEmpty();
            // Checked, the three colours go back to the original system values; unchecked, they
            // take those of the working set.
            const auto& from = keep ? session.core.OriginalSysColors : c.WorkingSysColors;
            // The three numbers serve twice, as places in the saved arrays and as the system's own
            // indexes, so both numberings must agree for them. The values below must keep the same
            // order.
            const int indexes[3] = {17, 8, 5};
            const win::ColorValue values[3] = {from[17], from[8], from[5]};
            win::SetSysColors(3, indexes, values);
            // "w" tells the call to skip the swatches. Without it they would be applied as well,
            // with any picks the user has not yet confirmed. It is cleared afterwards so that the
            // Apply button works in full again.
            loadsw = QStringLiteral("w");
            ApplyAdjustedSystemColors();
            loadsw.clear();
        }
    }
}

// Shows the dialog that is already open for this session, or builds a new one. The form is
// modeless, so the call returns while it is still open.
void OpenColorAdjust(TavrinSession& s)
{
    std::unique_ptr<frmBrowse8>& openDialog = openColourAdjustDialog();
    // A closed dialog is not reused: each opening starts with fresh form variables.
    if (openDialog && (&openDialog->session != &s || !openDialog->isLoaded()))
        forms::Release(std::move(openDialog));
    if (!openDialog) {
        openDialog = std::make_unique<frmBrowse8>(s);
        // The dialog closes with the program's main window.
        if (s.hasMainWindow())
            s.mainWindow().Unload.connect([](bool&) {
                // Looked up when the main window closes rather than captured, because the form may
                // have been closed or replaced by then.
                if (frmBrowse8* d = ColorAdjustDialog())
                    forms::Unload(*d);
            });
    }
    openDialog->Show(forms::vbModeless);
}

// The holder can still contain a closed form until the next opening; that one is reported as
// nullptr.
frmBrowse8* ColorAdjustDialog()
{
    std::unique_ptr<frmBrowse8>& openDialog = openColourAdjustDialog();
    return openDialog && openDialog->isLoaded() ? openDialog.get() : nullptr;
}

} // namespace tavrin

// The Kids panels as the window is made: the Square buttons' design places, colours, lettering
// and tooltips, the small substitute pictures, the menu items of the button modes and the
// panels' options, and the events that reach the routines of the button modes.

#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/menu_bar.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/xp_dispatch.h"

namespace tavrin {

namespace {

// Builds the controls behind the button modes from fixed tables and index loops, then connects
// them to the routines that do the work. DesignButtonModes dresses the Square buttons from the
// rows below, creates the hidden substitute images and adds two menu items. The pointers to the
// new images and items go into the window's ButtonModeState, which is the link to the mode
// routines. Handlers keep a reference to the window and a copy of their own index, so the window
// must outlive the connections.
struct SquareButton {
    int n;
    double left, top, width, height;
    win::ColorValue back;
    const char* tip;
};

// The number in each row is the button's own index, not its place in the table: 9 and 10 have no
// row, and the row after 8 is button 11. Rows can be reordered freely, but the numbers must stay.
constexpr SquareButton kSquareButtons[] = {
    {1, 720, 120, 1215, 495, 0x0000FF, "Click To Go Back To The Previous Web Page"},
    {2, 2160, 120, 1095, 495, 0xFF0000, "Click To Go Forward To The Next Web Page"},
    {3, 7560, 120, 615, 315, 0x00FF00, "Go To Address (Shift=Popup/Alt=NoAlterAddress)"},
    {4, 6120, 840, 1095, 495, 0x0080FF, "Click To Exit The Browser"},
    {5, 720, 840, 1215, 495, 0xFFFF00, "Go To Your Home Web Page(Shift=ScrollBars On/Off)"},
    {6, 2160, 840, 1095, 495, 0x8080FF, "Click To Reload The Current Web Page"},
    {7, 4320, 840, 1095, 495, 0xFFC0C0, "Click To Stop The Current Web Page From Loading"},
    {8, 6120, 480, 1335, 285, 0xC0FFC0, "Click To Turn On/Off Favorites List(Shift=Browser)"},
    {11, 4320, 480, 1335, 315, 0xFFC0FF, "Click To Turn On/Off Split Screen Mode(Shift=Title)"},
    {12, 10400, 120, 1455, 375, 0xC0FFFF, "Click To Turn On/Off Full Screen Mode(Shift=Full)"},
    {13, 7560, 480, 615, 285, 0x00FFFF, "Click to Print the Current Web Page"},
    {14, 8640, 840, 1095, 495, 0x8000000F, "Click to Print the Current Web Page"},
};

} // namespace

// Controls are added and handlers connected without a check for earlier ones, so this belongs to
// the making of the window and is not a way to refresh it.
void DesignButtonModes(frmBrowse& f)
{
    ButtonModeState& s = buttonModeState(f);

    for (const SquareButton& d : kSquareButtons) {
        // The button is used again below, outside the guarded step, so every number in the table
        // must have a real button.
        forms::CommandButton* b = SquareCommandButton(f, d.n);
        step([&] {
            b->Move(d.left, d.top, d.width, d.height);
            b->setBackColor(d.back);
            b->setToolTipText(QString::fromLatin1(d.tip));
            b->setFontName(QStringLiteral("Comic Sans MS"));
            b->setFontSize(12);
            b->setFontBold(false);
        });
        const int n = d.n;
        b->MouseMove.connect([&f, n](int, int, double, double) { SquareButtonMouseMove(f, n); });
    }

    // The small substitutes share the pictures' look; each is shown on its picture's place.
    for (int i = 0; i <= 10; ++i) {
        forms::Image& im = f.add<forms::Image>(QStringLiteral("immg1"));
        im.setIndex(i);
        im.setStretch(true);
        // They start hidden, so a substitute appears only once another routine shows it.
        im.setVisible(false);
        s.immg1[std::size_t(i)] = &im;
        im.Click.connect([&f, i] { RunSecondPictureButtonCommand(f, i); });
        // Click carries no key state, so the Shift value reaches the button routines through
        // MouseUp.
        im.MouseUp.connect(
            [&f, i](int, int Shift, double, double) { SecondPictureButtonMouseUp(f, i, Shift); });
    }
    // An index without a picture yields null and is skipped, so gaps in 0 to 23 do no harm.
    for (int i = 0; i <= 23; ++i)
        if (forms::Image* im = f.imgdef.find(i))
            step([&] { im->setStretch(true); });

    // Captions under the pictures.
    for (int i = 0; i <= 10; ++i)
        if (forms::Label* l = f.Label3.find(i))
            l->MouseMove.connect([&f](int, int, double, double) { PanelCaptionMouseMove(f); });
    for (int i = 0; i <= 4; ++i)
        if (forms::Label* l = f.Label5.find(i))
            l->MouseMove.connect([&f](int, int, double, double) { PanelCaptionMouseMove(f); });

    // ---- menu items
    step([&] { f.mnubut->setCaption(QStringLiteral("&Image Buttons (Kids mode)")); });
    step([&] { f.mnusquare->setCaption(QStringLiteral("&Square Buttons (Kids mode)")); });
    step([&] { f.mnutool1->setCaption(QStringLiteral("&Toolbar Buttons")); });
    // The new item is returned so that its pointer can be kept in the state; the Click connections
    // below rely on both being set first.
    auto menu = [&f](const char* name, forms::Menu& parent, const char* caption) {
        forms::Menu& m = f.add<forms::Menu>(QString::fromLatin1(name));
        m.setParentMenu(&parent);
        m.setCaption(QString::fromUtf8(caption));
        return &m;
    };
    s.mnuisw = menu("mnuisw", *f.mnubuttons, "Im&ages Switch");
    s.mnuladd = menu("mnuladd", *f.mnubuttons, "A&ddress Bar Text Off/On");

    f.mnubut->Click.connect([&f] { SetImageButtonMode(f); });
    f.mnusquare->Click.connect([&f] { SetSquareButtonMode(f); });
    f.mnutool1->Click.connect([&f] { SetToolbarButtonMode(f); });
    s.mnuisw->Click.connect([&f] { ToggleImagesSwitch(f); });
    s.mnuladd->Click.connect([&f] { ToggleAddressRowTexts(f); });
    f.mnuitxt->Click.connect([&f] { ToggleImageTexts(f); });
    f.mnubins->Click.connect([&f] { ToggleImagesInset(f); });
    f.colours().mnuimoff->Click.connect([&f] { TogglePicturesOnRight(f); });
    // The large-image items share one handler, which tells them apart by the index it receives.
    f.mnulnav.Click.connect([&f](int index) { ToggleLargeNavImage(f, index); });

    DesignMenuBar(f);
}

} // namespace tavrin

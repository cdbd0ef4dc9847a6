/*
 * Builds the desktop tools' menu items and then connects their commands, along with two buttons
 * and several menus that are only wired here. Each handler goes through guarded(), so a failing
 * command ends inside its own event. The handlers hold the window by reference and mostly just
 * pass it, with the item's index where it matters, to the routine that does the work.
 */
#include "main/desktop/desktop_menus.h"

#include "main/core/frm_browse.h"
#include "main/desktop/image_viewer.h"
#include "main/desktop/internet_options.h"
#include "main/desktop/options.h"
#include "main/desktop/page_commands.h"
#include "main/desktop/session_options.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

void addItem(forms::Menu& m, forms::Menu& parent, const char* caption)
{
    m.setParentMenu(&parent);
    m.setCaption(QString::fromUtf8(caption));
}

void addItemAt(forms::ControlArray<forms::Menu>& a, int i, forms::Menu& parent, const char* caption)
{
    // Loads without asking whether the item exists, unlike menuItemAt(); each index is therefore
    // added just once below.
    a.Load(i);
    addItem(a(i), parent, caption);
}

// A command never lets an error out of its event.
template <typename F> auto guarded(F f)
{
    // The variadic call lets one wrapper serve both plain Click events and those of menu arrays,
    // which pass an index.
    return [f](auto&&... args) { vb::resumeNext([&] { f(args...); }); };
}

} // namespace

void WireDesktopMenus(frmBrowse& f)
{
    addItem(*f.mnuope, *f.mnufile, "&Open");
    addItemAt(f.mnuprint, 0, *f.mnufile, "&Print");
    addItemAt(f.mnuprint, 1, *f.mnufile, "-");
    addItemAt(f.mnuprint, 2, *f.mnufile, "Save As...");
    addItemAt(f.mnuprint, 3, *f.mnufile, "-");
    addItemAt(f.mnuprint, 4, *f.mnufile, "Speak Page");
    addItemAt(f.mnuprint, 5, *f.mnufile, "Speak Selection");
    addItemAt(f.mnuprint, 6, *f.mnufile, "Speak Clipboard");
    addItemAt(f.mnuprint, 7, *f.mnufile, "Speak Pause");
    addItemAt(f.mnuprint, 8, *f.mnufile, "Speak Stop");
    addItem(*f.mnuprintpre, *f.mnufile, "Print Pre&view");
    addItemAt(f.mnuprintset, 1, *f.mnufile, "Page &Setup");
    addItem(*f.mnufarw, *f.mnuoptions, "Use &Alternate Mouse Pointer");
    addItemAt(f.mnuiopt, 0, *f.mnuoptions, "&Internet Options");
    addItem(*f.mnuicon, *f.mnuoptions, "&Get Website's Official Icon");
    f.mnuicon->setChecked(true);
    // Commands of keys and buttons only.
    addItem(*f.mnuemail, *f.mnufile, "Email");
    addItem(*f.mnurunscr, *f.mnuoptions, "Run Screen Saver");
    // Hidden items still get their Click handlers below, so raising Click from elsewhere runs the
    // command.
    f.mnuemail->setVisible(false);
    f.mnurunscr->setVisible(false);

    f.Command13->Click.connect(guarded([&f] { PrintCurrentPage(f); }));
    f.Command14->Click.connect(guarded([&f] { PrintCurrentTabDirect(f); }));
    // Items 1 and 3 are separators, so what reaches the last branch from this menu is 4 to 8,
    // Speak Page to Speak Stop, passed on by index.
    f.mnuprint.Click.connect(guarded([&f](int index) {
        if (index == 0)
            PrintCurrentPage(f);
        else if (index == 2)
            SaveCurrentPageAs(f);
        else
            SpeechCommand(f, index);
    }));
    f.mnuprintpre->Click.connect(guarded([&f] { PrintPreview(f); }));
    f.mnuprintset.Click.connect(guarded([&f](int) { PageSetup(f); }));
    // The check mark itself is the setting; this handler only turns it over.
    f.mnuicon->Click.connect(guarded([&f] { f.mnuicon->setChecked(!f.mnuicon->Checked()); }));
    f.mnufarw->Click.connect(guarded([&f] { ToggleAlternatePointer(f); }));
    f.mnuiopt.Click.connect(guarded([&f](int) { ShowInternetOptions(f); }));
    f.mnuope->Click.connect(guarded([&f] { OpenFile(f); }));
    f.mnuemail->Click.connect(guarded([&f] { SendEmail(f); }));
    f.mnurunscr->Click.connect(guarded([&f] { StartScreenSaver(f); }));
    f.mnuscrsav->Click.connect(guarded([&f] { ToggleScreenSaver(f); }));
    f.mnuwoff.Click.connect(guarded([&f](int index) { SetSessionOptions(f, index); }));
    f.mnus2.Click.connect(guarded([&f](int index) { SetOpenOptions(f, index); }));
    f.mnusnd.Click.connect(guarded([&f](int index) { SetMiscOptions(f, index); }));
}

} // namespace tavrin

// The main window's toolbar: its buttons and pictures, the pressed states that mirror the
// cycler, the click dispatch and the open-file command.
#include "cycler/window/frm_quorrel1.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/gdi/picture.h"
#include "platform/shell/process.h"
#include "platform/vb/files.h"

namespace quorrel {

namespace {

// One toolbar position. The key is the name by which the click handler, the picture table and the
// state refresh find the button, so renaming one means changing it in all of them.
struct ButtonDesign {
    const char* key; // nullptr: separator
    const char* tip;
};

// Listed from left to right, as the buttons are added. "stop" ends the cycling, while "stop1" only
// stops the page being loaded.
const ButtonDesign kButtons[] = {
    {"start", "Start Quorrel"},
    {"stop", "Stop Quorrel"},
    {"pause", "Pause Quorrel"},
    {nullptr, nullptr},
    {"prev", "Previous Quorrel Web Page"},
    {"next", "Next Quorrel Web Page"},
    {nullptr, nullptr},
    {"spop", "Popup Blocker On/Off"},
    {"scrollbars", "Turn ScrollBars On/Off"},
    {nullptr, nullptr},
    {"setup", "Go To Setup Screen"},
    {nullptr, nullptr},
    {"fullscreen", "Turn FullScreen On/Off"},
    {nullptr, nullptr},
    {"ontop", "Make This Screen Always On Top Of Other Screens"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"back", "GoBack"},
    {"forward", "GoFoward"},
    {"stop1", "Stop The Current Web Page"},
    {"refresh", "Refresh Web Page"},
    {nullptr, nullptr},
    {"addr", nullptr},
    {"go", "Go To Specified Web Address"},
    {"open", "Click to Open a File"},
};

// The picture of each command button, in the order they are assigned.
const std::pair<const char*, const char*> kPictures[] = {
    {"start", "a1"}, {"stop", "a2"},        {"pause", "a3"},      {"next", "a5"},
    {"prev", "a4"},  {"spop", "a6"},        {"scrollbars", "a7"}, {"setup", "a8"},
    {"back", "a9"},  {"forward", "a10"},    {"stop1", "a11"},     {"refresh", "a12"},
    {"go", "a13"},   {"fullscreen", "a14"}, {"open", "a15"},      {"ontop", "a16"},
};

// Types the browser shows itself; everything else goes to the desktop.
const char* const kBrowserTypes[] = {"TXT", "HTM", "HTML", "XML", "CSV", "PDF",
                                     "RTF", "URL", "JPG",  "GIF", "BMP"};

// Style and value change together, so a button that is no longer pressed goes back to a plain push
// button instead of staying a check button.
void setPressed(forms::ToolbarButton& b, bool pressed)
{
    b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
    b.setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
}

} // namespace

// Fills the image list and adds the buttons, but does not join the two; SetToolbarImages does that
// and needs both to exist already.
void frmQuorrel1::designToolbar()
{
    // The sixteen pictures: one strip of 16 x 16 cells in Quorrel's folder, a1 to a16 from the
    // left; the silver mask shows through.
    ImageList1->setImageWidth(16);
    ImageList1->setImageHeight(16);
    ImageList1->setMaskColor(0xC0C0C0);
    ImageList1->setUseMaskColor(true);
    gdi::Picture strip;
    const QString stripPath = AppPath + QStringLiteral("/QuorrelToolbar.png");
    // Without a readable strip the image list stays empty, which SetToolbarImages tests before it
    // names a picture.
    if (vb::FileExists(stripPath) && gdi::LoadPicture(stripPath, strip)) {
        const QImage all = strip.image();
        // Cell i starts at x = 16 * i, so "a1" is cut at 0 and "a16" at 240, and the strip has to
        // be 256 pixels wide to fill them all.
        for (int i = 0; i < 16; ++i)
            ImageList1->Add(QStringLiteral("a%1").arg(i + 1), all.copy(i * 16, 0, 16, 16));
    }

    Toolbar1->Move(0, 0, 11685, 360);
    Toolbar1->setStyle(forms::tbrFlat);
    Toolbar1->setWrappable(false);
    for (const ButtonDesign& b : kButtons) {
        // Separators get an empty key, so they cannot be looked up by name later.
        if (!b.key) {
            Toolbar1->Buttons().Add(0, QString(), QString(), forms::tbrSeparator);
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        const bool placeholder = key == QLatin1String("addr");
        forms::ToolbarButton& button = Toolbar1->Buttons().Add(
            0, key, QString(), placeholder ? forms::tbrPlaceholder : forms::tbrDefault);
        // The placeholder draws no button; its width keeps a gap open between "forward", "stop1",
        // "refresh" and the "go" button.
        if (placeholder)
            button.setWidth(4000);
        if (b.tip)
            button.setToolTipText(QString::fromLatin1(b.tip));
    }
    // Shows the stopped state from the start, until RefreshToolbarState first reads the real one
    // from the engine.
    setPressed(Toolbar1->Buttons(QStringLiteral("stop")), true);
    Toolbar1->ButtonClick.connect(
        [this](forms::ToolbarButton& Button) { Toolbar1_ButtonClick(Button); });
}

void frmQuorrel1::SetToolbarImages()
{
    Toolbar1->setImageList(&*ImageList1);
    // Buttons are matched to pictures by key, so the order of the table does not matter: "next"
    // comes before "prev" here yet takes "a5" to its "a4".
    for (const auto& [key, picture] : kPictures) {
        const QString k = QString::fromLatin1(picture);
        if (ImageList1->ListImages().Count() > 0)
            Toolbar1->Buttons(QString::fromLatin1(key)).setImage(k);
    }
}

// Derives the pressed states afresh from the engine, the switches in st and the menu check mark,
// and keeps no copy of its own. Code that changes one of these must call this for the toolbar to
// follow.
void frmQuorrel1::RefreshToolbarState()
{
    setPressed(Toolbar1->Buttons(QStringLiteral("start")), engine.running());
    setPressed(Toolbar1->Buttons(QStringLiteral("stop")), engine.stopped());
    setPressed(Toolbar1->Buttons(QStringLiteral("pause")), engine.paused());
    setPressed(Toolbar1->Buttons(QStringLiteral("spop")), st.spopsw == QLatin1String("x"));
    // Pressed means the scroll bars are shown, and any value other than "no", an empty one
    // included, counts as shown.
    setPressed(Toolbar1->Buttons(QStringLiteral("scrollbars")), st.scrlsw != QLatin1String("no"));
    setPressed(Toolbar1->Buttons(QStringLiteral("ontop")), mnuatop->Checked());
}

// Keys differ from each other, so at most one of the tests below matches. None of them returns
// early, because the refresh at the end has to run after every command.
void frmQuorrel1::Toolbar1_ButtonClick(forms::ToolbarButton& Button)
{
    const QString key = Button.Key();
    if (key == QLatin1String("start"))
        engine.StartCycling();
    if (key == QLatin1String("stop"))
        engine.StopCycling();
    if (key == QLatin1String("pause"))
        engine.TogglePause();
    if (key == QLatin1String("next"))
        engine.NextEntry();
    if (key == QLatin1String("prev"))
        engine.PreviousEntry();
    // Only the switch changes here; the browser's NewWindow2 handler reads it when the next popup
    // asks to open.
    if (key == QLatin1String("spop"))
        st.spopsw = st.spopsw == QLatin1String("x") ? QString() : QStringLiteral("x");
    if (key == QLatin1String("scrollbars")) {
        // The new word is the opposite of the current state, so an unset switch becomes "no" on
        // the first click.
        const QString word =
            st.scrlsw != QLatin1String("no") ? QStringLiteral("no") : QStringLiteral("yes");
        // This changes the page now shown. The stored word serves later pages: the navigation
        // handlers apply "no" again to each of them, but have nothing to do for "yes".
        setPageScroll(word);
        st.scrlsw = word;
    }
    if (key == QLatin1String("setup"))
        mnusetup_Click();
    if (key == QLatin1String("fullscreen"))
        ToggleCyclerFullScreen();
    if (key == QLatin1String("ontop"))
        mnuatop_Click();
    if (key == QLatin1String("back"))
        WebBrowser1->GoBack();
    if (key == QLatin1String("forward"))
        WebBrowser1->GoForward();
    if (key == QLatin1String("stop1"))
        WebBrowser1->Stop();
    if (key == QLatin1String("refresh"))
        WebBrowser1->Refresh();
    if (key == QLatin1String("go"))
        WebBrowser1->Navigate2(Text1->Text());
    if (key == QLatin1String("open"))
        OpenLocalFile();
    // The buttons show what the engine and switches report after the command, not what was
    // clicked, so a command that had no effect leaves no false pressed state.
    RefreshToolbarState();
}

// Takes what follows the last dot, in upper case: "report.final.pdf" gives "PDF". With no dot the
// whole path comes back, and a dot in a folder name counts too, so "/notes.d/readme" gives
// "D/README", which matches no browser type.
QString localFileType(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toUpper();
}

// The comparison is exact, so type must already be in upper case, as localFileType returns it.
// "JPEG" is not in the list and so goes to the desktop, unlike "JPG".
bool browserShowsType(const QString& type)
{
    for (const char* t : kBrowserTypes) {
        if (type == QLatin1String(t))
            return true;
    }
    return false;
}

void frmQuorrel1::OpenLocalFile()
{
    CommonDialog1->Filter = QStringLiteral("All Files (*.*)|*.*|");
    // The dialog object is reused, so the name is cleared first; otherwise a dialog closed without
    // a choice could leave the previous file's name and open that file again.
    CommonDialog1->FileName.clear();
    CommonDialog1->ShowOpen();
    const QString path = CommonDialog1->FileName;
    if (path.isEmpty())
        return;
    // The browser engine cannot show Word, Excel or PowerPoint documents inside itself; the
    // desktop's own programs open them.
    if (browserShowsType(localFileType(path)))
        WebBrowser1->Navigate2(path);
    else
        shell::shellExecute(path);
}

} // namespace quorrel

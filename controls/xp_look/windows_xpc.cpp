/*
 * Decides which controls of one form get the XP look, and creates and ends the engines that theme
 * them. For dialogs the constructor hooks the form's Load, which leads through StartXpLookOnLoad
 * to InitSubClassing; that looks up each control's class name in switchFor and attaches an engine
 * from addEngine. Unload leads to EndVorEVASubClassing, which releases them all. EngineStarted
 * ties the two ends together: it blocks a second start on load and lets a stop do nothing when no
 * engine was made. Switches and scheme must be set before the start, since engines receive them
 * only then.
 */
#include "controls/xp_look/windows_xpc.h"

#include "controls/common/theme_state.h"
#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/engine.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"

namespace controls::xp {

// Keeps the switches' default values and connects to nothing, so the owner starts the look itself;
// the destructor still stops it.
WindowsXPC::WindowsXPC(forms::Form& host) : host_(host) {}

WindowsXPC::WindowsXPC(forms::Form& host, StoredLook look) : host_(host)
{
    ApplyStoredSwitches(look);
    if (look != StoredLook::MainWindow)
        followLoadAndUnload();
}

// Call it only while theming is stopped: it clears EngineStarted, and EndVorEVASubClassing
// releases no engine while that is false.
void WindowsXPC::ApplyStoredSwitches(StoredLook look)
{
    ColorScheme = 2;
    MsgBox_InputBox = true;
    Common_Dialog = true;
    IDE = false;
    EngineStarted = false;
    const bool mainWindow = look == StoredLook::MainWindow;
    // Sets sixteen kinds in one go, off for the main window and on for dialogs. Combo boxes are
    // set apart because they stay on for both.
    for (bool* kind :
         {&TextControl, &ListBoxControl, &PictureControl, &FrameControl, &ButtonControl,
          &CheckControl, &OptionControl, &DriveListBoxControl, &DirListBoxControl,
          &FileListBoxControl, &ListViewControl, &ImageComboControl, &SliderControl,
          &ProgressBarControl, &StatusBarControl, &TabStripControl})
        *kind = !mainWindow;
    ComboBoxControl = true;
    if (mainWindow)
        return;
    // Frames, tab strips, status bars, sliders and image combos are left alone on every dialog.
    FrameControl = TabStripControl = StatusBarControl = SliderControl = ImageComboControl = false;
    // Picture boxes and list views stay on only for the profile setup window, and progress bars
    // only for the Color Adjust window. A plain Dialog ends up with text, list, combo, drive,
    // folder and file boxes, buttons, check boxes and option buttons.
    if (look != StoredLook::ProfileSetup)
        PictureControl = ListViewControl = false;
    if (look != StoredLook::ColorAdjust)
        ProgressBarControl = false;
}

void WindowsXPC::followLoadAndUnload()
{
    // The handler captures this, so the connection must not outlive the object; the destructor
    // cuts it. A connection value of 0 means not connected.
    loadConnection_ = host_.Load.connect([this] {
        StartXpLookOnLoad(*this, themeState().XpColorScheme);
        // Connected anew on every load, after the form's own handlers, so that an unload the
        // form refuses keeps the look.
        if (unloadConnection_)
            host_.Unload.disconnect(unloadConnection_);
        unloadConnection_ = host_.Unload.connect([this](bool& Cancel) {
            if (!Cancel)
                StopXpLookOnUnload(*this);
        });
    });
}

// The form must outlive this object, as its signals are used here. Disconnecting comes first so
// that no load or unload can call into an object being destroyed.
WindowsXPC::~WindowsXPC()
{
    if (loadConnection_)
        host_.Load.disconnect(loadConnection_);
    if (unloadConnection_)
        host_.Unload.disconnect(unloadConnection_);
    EndVorEVASubClassing();
}

// Names are compared exactly, case included. The Thunder and ThunderRT6 names of a kind share one
// switch, and so do the plain desktop names where listed, so "Edit" follows TextControl just as
// "ThunderTextBox" does.
bool WindowsXPC::switchFor(const QString& cls) const
{
    auto is = [&cls](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (cls == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"ThunderListBox", "ThunderRT6ListBox"}))
        return ListBoxControl;
    if (is({"ThunderCommandButton", "ThunderRT6CommandButton", "Button"}))
        return ButtonControl;
    if (is({"ThunderFrame", "ThunderRT6Frame"}))
        return FrameControl;
    if (is({"ThunderOptionButton", "ThunderRT6OptionButton"}))
        return OptionControl;
    if (is({"Slider20WndClass"}))
        return SliderControl;
    if (is({"ThunderTextBox", "ThunderRT6TextBox", "Edit"}))
        return TextControl;
    if (is({"ThunderCheckBox", "ThunderRT6CheckBox"}))
        return CheckControl;
    if (is({"TabStrip20WndClass", "TabStripWndClass"}))
        return TabStripControl;
    if (is({"ThunderComboBox", "ThunderRT6ComboBox", "ComboBox"}))
        return ComboBoxControl;
    if (is({"ImageCombo20WndClass"}))
        return ImageComboControl;
    if (is({"ProgressBar20WndClass"}))
        return ProgressBarControl;
    if (is({"ListView20WndClass"}))
        return ListViewControl;
    if (is({"StatusBar20WndClass"}))
        return StatusBarControl;
    if (is({"ThunderDirListBox", "ThunderRT6DirListBox"}))
        return DirListBoxControl;
    if (is({"ThunderDriveListBox", "ThunderRT6DriveListBox"}))
        return DriveListBoxControl;
    if (is({"ThunderFileListBox", "ThunderRT6FileListBox"}))
        return FileListBoxControl;
    if (is({"ThunderPictureBox", "ThunderPictureBoxDC", "ThunderRT6PictureBoxDC"}))
        return PictureControl;
    // A class not listed above is never themed, whatever the switches say.
    return false;
}

// The returned reference stays valid when later engines make the vector grow, because the vector
// holds pointers. EngineStarted is set with the first engine, so even a start that only partly
// succeeds is undone by EndVorEVASubClassing. The scheme is copied here; changing ColorScheme
// later does not reach this engine.
cVorEVAEngine& WindowsXPC::addEngine()
{
    EngineStarted = true;
    engines_.push_back(std::make_unique<cVorEVAEngine>());
    cVorEVAEngine& e = *engines_.back();
    e.SchemeColor = ColorScheme;
    e.IdeSubClass = IDE;
    return e;
}

// Does not test EngineStarted itself: a second call without a stop in between would put a second
// engine on every themed control. StartXpLookOnLoad makes that test for its callers.
void WindowsXPC::InitSubClassing()
{
    for (forms::ControlBase* c : host_.Controls()) {
        try {
            const QString cls = ControlClassName(c);
            if (cls.isEmpty() || !switchFor(cls))
                continue;
            // The engine is stored before it attaches, so one whose Attach throws is still
            // unloaded with the others.
            cVorEVAEngine& e = addEngine();
            e.ActiveScaleMode = host_.ScaleMode();
            e.Attach(c);
        } catch (...) {
            vb::recordSwallowedException(std::current_exception());
            // A control that fails here is left as it is; the others go on.
        }
    }
    const HWND form = host_.hWnd();
    // These engines belong to the form's window, not to a control. A form with three themed
    // controls and both switches on has 3 + 2 = 5 engines.
    if (MsgBox_InputBox)
        addEngine().BeforeAttachMessageBox(form);
    if (Common_Dialog)
        addEngine().BeforeAttachCommonDialog(form);
    SetWindowScheme(form, ColorScheme);
}

void WindowsXPC::EndVorEVASubClassing()
{
    if (!EngineStarted)
        return;
    // All engines let go of their windows before the first one is destroyed.
    for (auto& e : engines_)
        e->UnloadEngine();
    engines_.clear();
    EngineStarted = false;
}

void WindowsXPC::ReadProperties(const PropertyBag& bag)
{
    // The defaults for the kinds, message boxes and common dialogs must match those in
    // WriteProperties: a switch left at true is not written, so its absence has to read back as
    // true.
    auto flag = [&bag](const char* name, bool def) {
        return bag.ReadProperty(QLatin1String(name), def).toBool();
    };
    ColorScheme = bag.ReadProperty(QStringLiteral("ColorScheme"), 2).toInt();
    IDE = flag("IDE", false);
    MsgBox_InputBox = flag("MsgBox_InputBox", true);
    Common_Dialog = flag("Common_Dialog", true);
    TextControl = flag("TextControl", true);
    PictureControl = flag("PictureControl", true);
    FrameControl = flag("FrameControl", true);
    ButtonControl = flag("ButtonControl", true);
    CheckControl = flag("CheckControl", true);
    OptionControl = flag("OptionControl", true);
    ComboBoxControl = flag("ComboBoxControl", true);
    DriveListBoxControl = flag("DriveListBoxControl", true);
    TabStripControl = flag("TabStripControl", true);
    StatusBarControl = flag("StatusBarControl", true);
    ProgressBarControl = flag("ProgressBarControl", true);
    SliderControl = flag("SliderControl", true);
    ImageComboControl = flag("ImageComboControl", true);
    ListBoxControl = flag("ListBoxControl", true);
    DirListBoxControl = flag("DirListBoxControl", true);
    FileListBoxControl = flag("FileListBoxControl", true);
    ListViewControl = flag("ListViewControl", true);
    EngineStarted = flag("EngineStarted", false);
}

void WindowsXPC::WriteProperties(PropertyBag& bag) const
{
    // Compared with 0, which is none of the schemes 1 to 4, so the scheme in use is written even
    // when it is 2.
    bag.WriteProperty(QStringLiteral("ColorScheme"), ColorScheme, 0);
    bag.WriteProperty(QStringLiteral("IDE"), IDE, false);
    bag.WriteProperty(QStringLiteral("EngineStarted"), EngineStarted, false);
    const std::pair<const char*, bool> flags[] = {
        {"MsgBox_InputBox", MsgBox_InputBox},
        {"Common_Dialog", Common_Dialog},
        {"TextControl", TextControl},
        {"ListBoxControl", ListBoxControl},
        {"PictureControl", PictureControl},
        {"FrameControl", FrameControl},
        {"ButtonControl", ButtonControl},
        {"CheckControl", CheckControl},
        {"OptionControl", OptionControl},
        {"ComboBoxControl", ComboBoxControl},
        {"DriveListBoxControl", DriveListBoxControl},
        {"TabStripControl", TabStripControl},
        {"StatusBarControl", StatusBarControl},
        {"ProgressBarControl", ProgressBarControl},
        {"SliderControl", SliderControl},
        {"ImageComboControl", ImageComboControl},
        {"ListViewControl", ListViewControl},
        {"FileListBoxControl", FileListBoxControl},
        {"DirListBoxControl", DirListBoxControl},
    };
    for (const auto& [name, value] : flags)
        bag.WriteProperty(QLatin1String(name), value, true);
}

bool StartXpLookOnLoad(WindowsXPC& xpc, const QString& xpColorScheme)
{
    // When the look already runs, the scheme is left alone too, so ColorScheme keeps matching what
    // the engines were given.
    if (!XpLookStarts(xpColorScheme) || xpc.EngineStarted)
        return false;
    // Must come before InitSubClassing, which passes the scheme to each engine and to the window.
    xpc.ColorScheme = XpEngineScheme(xpColorScheme);
    xpc.InitSubClassing();
    return true;
}

void StopXpLookOnUnload(WindowsXPC& xpc)
{
    if (xpc.EngineStarted)
        xpc.EndVorEVASubClassing();
}

} // namespace controls::xp

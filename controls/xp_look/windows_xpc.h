#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/common/property_bag.h"

namespace forms {
class Form;
}

namespace controls::xp {

class cVorEVAEngine;

// The switches a form is stored with: the main window themes only its combo boxes; the profile
// setup window, the Color Adjust window and the other dialogs each leave some kinds alone.
enum class StoredLook { MainWindow, ProfileSetup, ColorAdjust, Dialog };

// The XP look of one form: which kinds of standard control are themed, in which colour scheme,
// and the engines that do it (one per themed control, plus the owners of the message boxes and
// common dialogs shown over the form). It paints nothing itself.
class WindowsXPC {
public:
    explicit WindowsXPC(forms::Form& host);
    // A form's control, stored with the form's switches. A dialog's starts the XP look chosen for
    // the run each time the form loads (before the form's own Load) and stops it when the form
    // unloads; the main window starts and stops its own at set points of its load and shutdown.
    WindowsXPC(forms::Form& host, StoredLook look);
    ~WindowsXPC();
    WindowsXPC(const WindowsXPC&) = delete;
    WindowsXPC& operator=(const WindowsXPC&) = delete;

    // 1 System, 2 Blue, 3 Olive green, 4 Silver.
    int ColorScheme = 2;
    bool TextControl = true;
    bool ListBoxControl = true;
    bool PictureControl = true;
    bool FrameControl = true;
    bool ButtonControl = true;
    bool CheckControl = true;
    bool OptionControl = true;
    bool ComboBoxControl = true;
    bool DriveListBoxControl = true;
    bool DirListBoxControl = true;
    bool FileListBoxControl = true;
    bool ListViewControl = true;
    bool ImageComboControl = true;
    bool SliderControl = true;
    bool ProgressBarControl = true;
    bool StatusBarControl = true;
    bool TabStripControl = true;
    bool MsgBox_InputBox = true;
    bool Common_Dialog = false;
    bool EngineStarted = false;
    bool IDE = false;

    // Starts theming the host form's controls; callers set ColorScheme first.
    void InitSubClassing();
    // Stops it: every engine lets go of its window. Harmless when not started.
    void EndVorEVASubClassing();

    // The stored settings: a value equal to its default is not written.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    int engineCount() const { return int(engines_.size()); }
    const cVorEVAEngine& engine(int index) const { return *engines_.at(size_t(index)); }

    // Puts the switches back as the form was stored with them.
    void ApplyStoredSwitches(StoredLook look);

private:
    void followLoadAndUnload();
    bool switchFor(const QString& className) const;
    cVorEVAEngine& addEngine();

    forms::Form& host_;
    std::vector<std::unique_ptr<cVorEVAEngine>> engines_;
    std::uint64_t loadConnection_ = 0;
    std::uint64_t unloadConnection_ = 0;
};

// What a form does on load with the chosen XP look ("0" Blue, "1" Olive green, "2" Silver,
// "3" System; anything else, the Vista grey included, starts nothing): sets the scheme and
// starts theming, unless it runs already. Returns whether theming was started.
bool StartXpLookOnLoad(WindowsXPC& xpc, const QString& xpColorScheme);
// What a form does on unload.
void StopXpLookOnUnload(WindowsXPC& xpc);

} // namespace controls::xp

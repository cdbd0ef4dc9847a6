#pragma once

// frmBrowse4, the splash window Tavrin starts with, shown again later as the About box. At
// start-up it settles the data folder, reads the start-up choice at the top of the profile list,
// lets the user pick a profile when asked, and hands over to the main window.

#include <QString>

#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"

namespace tavrin {

class TavrinSession;

class frmBrowse4 : public forms::Form {
public:
    explicit frmBrowse4(TavrinSession& session);
    ~frmBrowse4() override;

    TavrinSession& session;

    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> lblProductName{this, "lblProductName"};
    forms::Ctl<forms::Image> imgLogo{this, "imgLogo"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};

    // Ticks of Timer1 since the window object was made.
    int TickCount = 0;

    void Form_Initialize();
    void Form_Load();
    void Timer1_Timer();
    void Form_KeyPress(int& KeyAscii);
    void Image1_Click();

protected:
    void design() override;

private:
    // The pictures and lettering, made once per load, when the window is to be shown.
    void designFace();
    bool faceMade_ = false;
    // The hand-over: the main window is made and loaded while the splash is still up.
    void startMainWindow();
    // Unloads the splash and lets the session drop it.
    void closeSplash();
};

// The start-up choice at the top of the profile list.
enum class StartupChoice {
    Splash,           // anything else, or no file: the splash shows for one tick
    ChooserAndSplash, // "ASK..." (not exactly "ASKN"): chooser, then the splash
    ChooserOnly,      // exactly "ASKN": chooser, then the main window without the splash
    Direct            // exactly "N": straight to the main window
};
StartupChoice startupChoiceFor(const QString& firstLine);

} // namespace tavrin

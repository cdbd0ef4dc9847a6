#pragma once

// frmBrowse5, the busy-animation editor: up to 20 picture rows and an interval make the
// animation string of the setup window's Text22; the animation can be tested on the editor's
// own timer and kept in an animation file (".anm").

#include <QImage>
#include <QString>
#include <array>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

namespace tavrin {

class TavrinSession;
class frmBrowse1;

// The picture in a file; a null image for an empty path or a file that cannot be loaded. The
// setup window's previews load theirs the same way.
QImage PictureInFile(const QString& path);

class frmBrowse5 : public forms::Form {
public:
    frmBrowse5(TavrinSession& session, frmBrowse1& setup);
    ~frmBrowse5() override;

    TavrinSession& session;
    frmBrowse1& setup;

    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    // Rows 1..20: path box, chooser "<---" and preview.
    forms::ControlArray<forms::TextBox> Text{this, "Text"};
    forms::ControlArray<forms::CommandButton> Command{this, "Command"};
    forms::ControlArray<forms::Image> Image{this, "Image"}; // 1..20 previews, 21 the test display
    forms::ControlArray<forms::Label> RowLabel{this, "RowLabel"}; // the row numbers
    forms::Ctl<forms::TextBox> Text21{this, "Text21"};            // interval
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};
    forms::Ctl<forms::CommandButton> Command26{this, "Command26"}; // Test Anim
    forms::Ctl<forms::CommandButton> Command27{this, "Command27"}; // Stop Test
    forms::Ctl<forms::CommandButton> Command21{this, "Command21"}; // Use These Pics
    forms::Ctl<forms::CommandButton> Command25{this, "Command25"}; // Clear All
    forms::Ctl<forms::CommandButton> Command23{this, "Command23"}; // Save Animation As
    forms::Ctl<forms::CommandButton> Command24{this, "Command24"}; // Open Animation File
    forms::Ctl<forms::CommandButton> Command22{this, "Command22"}; // Exit
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    // The frames of the running test (pic2(0..19)).
    std::array<QImage, 20> pic2;

    QString sel;
    QString savesw; // "g" while an opened file is shown, "x" while a string is built to save
    QString temp10;
    int xx = 0;
    int picnb = 0;

    void LoadEditor();
    void ChooseAnimationPicture(int row);
    void UseAnimationPictures();
    void SaveAnimationAs();
    void OpenAnimationFile();
    void TestAnimation();
    void StopTest();
    void ClearAll();
    void Timer1_Timer();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};

protected:
    void design() override;

private:
    bool intervalGiven();
};

} // namespace tavrin

#pragma once

// frmBrowse1, "Tavrin - User Profile Setup": the working copy of one profile. A click in the
// profile list shows a profile in the boxes; "Add User", "Update User" and "Remove User" write
// the profile files; the two font buttons write the profile's fonts at once.

#include <QString>
#include <QStringList>
#include <array>

#include "controls/xp_look/windows_xpc.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace tavrin {

class TavrinSession;

class frmBrowse1 : public forms::Form {
public:
    explicit frmBrowse1(TavrinSession& session);
    ~frmBrowse1() override;

    TavrinSession& session;

    // ---- the profile area and the command bar
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::ListBox> List1{this, "List1"};
    forms::Ctl<forms::CheckBox> Check24{this, "Check24"}; // Ask Which Profile At Startup
    forms::Ctl<forms::CheckBox> Check1{this, "Check1"};   // Load This Profile At Startup
    forms::Ctl<forms::Label> Label20{this, "Label20"};    // the bordered box behind Label7
    forms::Ctl<forms::Label> Label7{this, "Label7"};
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};   // Update User
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};   // Add User
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"};   // Remove User
    forms::Ctl<forms::CommandButton> Command17{this, "Command17"}; // Import IE Favorites
    forms::Ctl<forms::CommandButton> Command26{this, "Command26"}; // Clear
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"};   // Exit
    forms::Ctl<forms::TabStrip> SSTab1{this, "SSTab1"};
    // The six pages of SSTab1: borderless frames over the strip's client area, one shown at a
    // time.
    forms::ControlArray<forms::Frame> Page{this, "Page"};
    // The captions that name the boxes of the pages, numbered in the order design() places them.
    forms::ControlArray<forms::Label> BoxLabel{this, "BoxLabel"};
    // The previews of page 1 (1..25 without 12) and the wallpaper preview Image(12) of page 0.
    forms::ControlArray<forms::Image> Image{this, "Image"};

    // ---- General
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};               // User Name
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};               // Screen Title
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};               // scratch: the home-page line
    forms::Ctl<forms::TextBox> Text17{this, "Text17"};             // Wallpaper
    forms::Ctl<forms::CommandButton> Command18{this, "Command18"}; // wallpaper chooser
    forms::Ctl<forms::TextBox> Text21{this, "Text21"};             // Email Progrm
    forms::Ctl<forms::TextBox> Text15{this, "Text15"};             // Favorite List
    forms::ControlArray<forms::TextBox> Text23{this, "Text23"};    // 0 width digit, 1 # Web Tabs
    forms::Ctl<forms::TextBox> Text16{this, "Text16"};             // Web Tabs Location
    forms::Ctl<forms::TextBox> Text24{this, "Text24"};             // Alt Pointer
    forms::ControlArray<forms::Label> Label17{this, "Label17"};    // 0: "Web Tabs Location"
    forms::Ctl<forms::Label> Label18{this, "Label18"};             // "Favorites Width" (hidden)
    forms::Ctl<forms::Label> Label19{this, "Label19"};             // "Alt Pointer"
    forms::Ctl<forms::CheckBox> Check2{this, "Check2"};            // Startup Maximized
    forms::ControlArray<forms::CheckBox> Check15{this, "Check15"}; // FullScreen, AutoHide, NoAlter
    forms::Ctl<forms::CheckBox> Check18{this, "Check18"};
    forms::Ctl<forms::CheckBox> Check19{this, "Check19"};
    forms::Ctl<forms::CheckBox> Check20{this, "Check20"};
    forms::Ctl<forms::CheckBox> Check27{this, "Check27"};
    forms::Ctl<forms::CheckBox> Check29{this, "Check29"};
    forms::Ctl<forms::CheckBox> Check30{this, "Check30"};
    forms::Ctl<forms::CheckBox> Check31{this, "Check31"}; // No Splash
    forms::Ctl<forms::CheckBox> Check4{this, "Check4"};   // Images Inset
    forms::Ctl<forms::Frame> Frame3{this, "Frame3"};      // Button Type Selection
    forms::Ctl<forms::OptionButton> Option9{this, "Option9"};
    forms::Ctl<forms::OptionButton> Option17{this, "Option17"};
    forms::Ctl<forms::OptionButton> Option10{this, "Option10"};
    forms::Ctl<forms::OptionButton> Option12{this, "Option12"};
    forms::Ctl<forms::OptionButton> Option11{this, "Option11"}; // Oval (never shown)
    forms::Ctl<forms::OptionButton> Option13{this, "Option13"};
    forms::Ctl<forms::OptionButton> Option14{this, "Option14"};
    forms::Ctl<forms::OptionButton> Option15{this, "Option15"};

    // ---- Buttons/Icons
    forms::Ctl<forms::Frame> Frame4{this, "Frame4"};            // square-button colours
    forms::Ctl<forms::OptionButton> Option5{this, "Option5"};   // Default Colors
    forms::Ctl<forms::OptionButton> Option16{this, "Option16"}; // Windows Default
    forms::Ctl<forms::OptionButton> Option6{this, "Option6"};   // My Colors
    // The colours of the square buttons Back, Forward, Home, Refresh, SplScreen, Stop,
    // Favorites, Exit, Go, Print, FullScreen.
    forms::Ctl<forms::CommandButton> cmd1{this, "cmd1"}, cmd2{this, "cmd2"}, cmd3{this, "cmd3"},
        cmd4{this, "cmd4"}, cmd5{this, "cmd5"}, cmd6{this, "cmd6"}, cmd7{this, "cmd7"},
        cmd8{this, "cmd8"}, cmd9{this, "cmd9"}, cmd10{this, "cmd10"}, cmd11{this, "cmd11"};
    forms::ControlArray<forms::CommandButton> cmddef{this, "cmddef"}; // 1..11 "<--Dflt"
    forms::ControlArray<forms::CommandButton> cmddf{this, "cmddf"};   // 1..25 "Dflt-->"
    forms::Ctl<forms::Frame> Frame5{this, "Frame5"};                  // icon sets
    forms::Ctl<forms::OptionButton> Option18{this, "Option18"};       // d2 Icon Set 1
    forms::Ctl<forms::OptionButton> Option7{this, "Option7"};         // d  Icon Set 2
    forms::Ctl<forms::OptionButton> Option19{this, "Option19"};       // d3
    forms::Ctl<forms::OptionButton> Option20{this, "Option20"};       // d4
    forms::Ctl<forms::OptionButton> Option21{this, "Option21"};       // d5
    forms::Ctl<forms::OptionButton> Option22{this, "Option22"};       // d6
    forms::Ctl<forms::OptionButton> Option23{this, "Option23"};       // d7 IE Icons
    forms::Ctl<forms::OptionButton> Option24{this, "Option24"};       // d8 Qv Icons-1
    forms::Ctl<forms::OptionButton> Option25{this, "Option25"};       // d9 Qv Icons-2
    forms::Ctl<forms::OptionButton> Option8{this, "Option8"};         // m  My Icons

    // ---- Options
    forms::Ctl<forms::CheckBox> Check5{this, "Check5"};
    forms::Ctl<forms::CheckBox> Check28{this, "Check28"};
    forms::Ctl<forms::CheckBox> Check6{this, "Check6"};
    forms::Ctl<forms::CheckBox> Check12{this, "Check12"};
    forms::Ctl<forms::CheckBox> Check9{this, "Check9"};
    forms::Ctl<forms::CheckBox> Check11{this, "Check11"};
    forms::Ctl<forms::CheckBox> Check21{this, "Check21"};
    forms::Ctl<forms::CheckBox> Check7{this, "Check7"};
    forms::ControlArray<forms::CheckBox> Check26{this, "Check26"}; // Clean, Silent, Nav Buttons
    forms::Ctl<forms::CheckBox> Check10{this, "Check10"};
    forms::Ctl<forms::CheckBox> Check13{this, "Check13"};
    forms::Ctl<forms::CheckBox> Check17{this, "Check17"};
    forms::Ctl<forms::CheckBox> Check25{this, "Check25"};
    forms::Ctl<forms::CheckBox> Check14{this, "Check14"};
    forms::Ctl<forms::CheckBox> Check8{this, "Check8"};
    forms::Ctl<forms::CheckBox> Check16{this, "Check16"};
    forms::Ctl<forms::TextBox> Text18{this, "Text18"}; // Button Click Sound
    forms::Ctl<forms::TextBox> Text19{this, "Text19"}; // Internet Nav Sound
    forms::Ctl<forms::TextBox> Text20{this, "Text20"}; // AutoBrowse Sound
    forms::Ctl<forms::TextBox> Text14{this, "Text14"}; // Sliding Bars Sound
    forms::Ctl<forms::TextBox> Text26{this, "Text26"}; // Stop Popup Sound
    // Sound choosers "<----" and test buttons "---", in the order of the boxes above.
    forms::Ctl<forms::CommandButton> Command19{this, "Command19"}, Command20{this, "Command20"},
        Command21{this, "Command21"}, Command22{this, "Command22"}, Command23{this, "Command23"},
        Command24{this, "Command24"}, Command15{this, "Command15"}, Command16{this, "Command16"},
        Command28{this, "Command28"}, Command27{this, "Command27"};
    forms::Ctl<forms::CommandButton> Command25{this, "Command25"}; // opens the animation editor
    forms::Ctl<forms::Frame> Frame6{this, "Frame6"};               // Navigation Busy Animation Pics
    forms::Ctl<forms::OptionButton> Option3{this, "Option3"};      // Default Nav Pic
    forms::Ctl<forms::OptionButton> Option4{this, "Option4"};      // My Nav Pics
    forms::Ctl<forms::TextBox> Text22{this, "Text22"};             // the animation string
    forms::ControlArray<forms::TextBox> Text27{this, "Text27"};    // fonts: 0 toolbars, 1 favorites
    forms::ControlArray<forms::CommandButton> Command29{this, "Command29"};

    // ---- Pictures
    forms::Ctl<forms::Frame> Frame7{this, "Frame7"};
    forms::Ctl<forms::OptionButton> Option1{this, "Option1"}; // Default Pictures
    forms::Ctl<forms::OptionButton> Option2{this, "Option2"}; // My Pictures
    forms::Ctl<forms::CheckBox> Check3{this, "Check3"};       // No Pics
    forms::Ctl<forms::CheckBox> Check22{this, "Check22"};     // Clock Instead of Pics
    forms::Ctl<forms::TextBox> Text4{this, "Text4"}, Text5{this, "Text5"}, Text6{this, "Text6"},
        Text7{this, "Text7"}, Text8{this, "Text8"}, Text9{this, "Text9"}, Text10{this, "Text10"},
        Text11{this, "Text11"}, Text12{this, "Text12"}, Text13{this, "Text13"};
    // Choosers Command5..Command14 and previews img1..img10 of the ten rows.
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"}, Command6{this, "Command6"},
        Command7{this, "Command7"}, Command8{this, "Command8"}, Command9{this, "Command9"},
        Command10{this, "Command10"}, Command11{this, "Command11"}, Command12{this, "Command12"},
        Command13{this, "Command13"}, Command14{this, "Command14"};
    forms::Ctl<forms::Image> img1{this, "img1"}, img2{this, "img2"}, img3{this, "img3"},
        img4{this, "img4"}, img5{this, "img5"}, img6{this, "img6"}, img7{this, "img7"},
        img8{this, "img8"}, img9{this, "img9"}, img10{this, "img10"};
    forms::Ctl<forms::Image> imgview{this, "imgview"};

    // ---- Home Pages
    forms::ControlArray<forms::TextBox> Text25{this, "Text25"}; // 0..19 tabs, 20 favorites area

    // ---- URL Alias
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};
    forms::ControlArray<forms::TextBox> Text28{this, "Text28"};    // 0 alias, 1 address
    forms::Ctl<forms::CommandButton> Command30{this, "Command30"}; // Add
    forms::Ctl<forms::CommandButton> Command32{this, "Command32"}; // Remove

    // Form variables.
    QString holdstart; // the start-up profile ("^x")
    QString newaddsw;  // "x" = no profile existed when the window loaded
    QString holdcolr, holdtcolr;
    QString lfavsw;
    QString startsw;
    QString sel; // the file last chosen in a file dialog of this window
    bool fontReset = false;
    // The icon file of each picture button ("!" = its built-in picture), txt1..txt25.
    std::array<QString, 26> txt;

    // Load steps (also "Clear").
    void LoadSetupWindow();
    void ReadProfileList();
    // Selects a listed profile and shows it (the main window's opening on the current profile).
    void SelectProfile(const QString& name);
    void LoadProfileIntoForm(const QString& name);
    void AddProfile();
    void UpdateProfile();
    void RemoveProfile();
    void ChooseProfileFont(int index);
    void ResetProfileFont(int index, int shift);
    void CycleWebTabsLocation(); // Text16
    void CyclePointer();         // Text24
    void StartupBox_Click();     // Check1
    // The picture open dialog; leaves the chosen path in sel (empty when cancelled).
    void ChoosePictureFile();
    void ShowPage(int index);
    // The Buttons/Icons page.
    void LoadButtonsPage();
    void ChooseButtonColour(int n);
    void DefaultButtonColour(int n);
    void ChooseButtonPicture(int row);
    void DefaultButtonPicture(int row);
    void IconSet_Click(forms::OptionButton& chosen);
    // A button-picture preview for a stored value: "!" the built-in picture, an icon file its
    // large icon, else the picture file. False when nothing could be shown (the preview stays).
    bool ShowButtonPicture(int row, const QString& value);
    // Rows 18 to 25 from Browse<user>.tx1; the first failure among the first seven ends it.
    void ReadProfileIcons(const QString& name);
    // The URL Alias page.
    void LoadUrlAliasList();
    void AddUrlAlias_Click();
    void RemoveUrlAlias_Click();
    void ChooseSound(forms::TextBox& box);
    void TestSound(const forms::TextBox& box);
    void OpenAnimationEditor();

    // The header as Add (adding) or Update write it; lines 5 and 6 are left to the caller.
    QStringList BuildHeader(bool adding);
    QString BuildOptionsLine();

    // The XP look of the form: started on load with the look chosen for the run.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::ProfileSetup};

protected:
    void design() override;

private:
    std::array<forms::TextBox*, 10> pictureBoxes();
    std::array<forms::CommandButton*, 11> colourButtons();
    // The icon-set options with their codes, in the order of the header's line 34 readers.
    std::array<std::pair<forms::OptionButton*, const char*>, 10> iconSets();
    void wire();
    void wirePages();
    void layOutGeneral(forms::Frame& page);
    void layOutButtons(forms::Frame& page);
    void layOutOptions(forms::Frame& page);
    void layOutPictures(forms::Frame& page);
    void layOutHomePages(forms::Frame& page);
    void layOutAliases(forms::Frame& page);
    // A caption beside a box: right-aligned to end just before the box's left edge.
    forms::Label& captionFor(forms::Frame& page, const QString& caption, const forms::TextBox& box,
                             double width);
    std::array<forms::Image*, 10> picturePreviews();
    std::array<forms::CommandButton*, 10> pictureChoosers();
    int labels_ = 0;
    QString homePagesLine(bool adding);
    void writeMarkers(const QString& name);
    // The eight icon paths of the buttons page as the profile's icons file; a failure is told.
    void writeIcons(const QString& name);
    void startupBookkeeping(const QString& name, bool updating);
    bool writeList(const QStringList& lines);
};

} // namespace tavrin

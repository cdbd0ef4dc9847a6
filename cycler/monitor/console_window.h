#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "cycler/monitor/machine_list.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

namespace monitor {

// "Quorrel Monitor": every machine whose Quorrel writes its status into the console's status
// folder, refreshed every three seconds (a machine whose time did not move shows in bold red),
// and the "Message Sending" frame that writes signed commands for the machines chosen.
class frmQuorrel6 : public forms::Form {
public:
    // folder: Quorrel's folder (QuorrelMonitor.ini and the picture-in-picture settings).
    explicit frmQuorrel6(const QString& folder);
    ~frmQuorrel6() override;

    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::ListView> ListView1{this, "ListView1"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::ListBox> List1{this, "List1"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::ComboBox> Combo2{this, "Combo2"};
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Label> Label5{this, "Label5"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::PictureBox> Picture2{this, "Picture2"};
    forms::Ctl<controls::CyclerToolBar> McToolBar3{this, "McToolBar3"};
    forms::Ctl<forms::Label> Label10{this, "Label10"};
    forms::Ctl<forms::Label> Label6{this, "Label6"};
    forms::Ctl<forms::Label> Label7{this, "Label7"};
    forms::Ctl<forms::Label> Label8{this, "Label8"};
    forms::Ctl<forms::Label> Label9{this, "Label9"};
    forms::Ctl<controls::CyclerToolBar> McToolBar2{this, "McToolBar2"};
    forms::Ctl<controls::CyclerToolBar> McToolBar1{this, "McToolBar1"};
    forms::Ctl<controls::CyclerToolBar> McToolBar5{this, "McToolBar5"};
    forms::Ctl<controls::CyclerToolBar> McToolBar4{this, "McToolBar4"};
    forms::Ctl<forms::Label> Label11{this, "Label11"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::Menu> mnuf{this, "mnuf"};
    forms::Ctl<forms::Menu> mnuexit{this, "mnuexit"};
    forms::Ctl<forms::Menu> mnus{this, "mnus"};
    forms::Ctl<forms::Menu> mnuset{this, "mnuset"};
    forms::Ctl<forms::Menu> mnukey{this, "mnukey"};
    forms::Ctl<forms::Menu> mnuatop{this, "mnuatop"};

    QString statloc;
    long lngFormWidth = 0;
    long lngFormHeight = 0;
    QString firsttime;
    QString bibpos, bibwidth, bibheight, bibrpress1, bibtpress1, biburl, bibreftime;
    QImage ownerIcon;
    // False in tests: the folder is read on the window's thread, at once.
    bool readInBackground = true;
    // Setup BIB: opens the picture-in-picture window in setup mode (set by the program).
    std::function<void(frmQuorrel6&)> openBibSetup;

    void RefreshMachineList();
    // Puts a folder reading into the list (the end of a refresh).
    void applySnapshot(const FolderSnapshot& snapshot);
    void ListView1_Click();
    void McToolBar1_Click(); // Send Message
    void McToolBar2_Click(); // Reset Selections
    void McToolBar3_Click(); // Retrieve Msg
    void McToolBar4_Click(); // Setup BIB
    void McToolBar5_Click(); // Select BIB
    void Picture_Click(forms::PictureBox& box);
    void mnuset_Click();
    void mnukey_Click();
    void mnuatop_Click();

protected:
    void design() override;

private:
    struct Layout {
        double left, top, width, height;
    };
    void Form_Load();
    void Form_Resize();
    void SaveLayout();
    void previewColours();
    QStringList messageFields(const QString& function) const;
    std::optional<QString> problemsText(const FolderSnapshot& snapshot) const;
    bool writeCommand(const QString& machine, const QStringList& fields, QString& error);

    QString folder_;
    MachineRows rows_;
    std::map<forms::Control*, Layout> layout_;
    struct Alive {};
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    bool reading_ = false;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// mnumon: the console behind the setup password; one console at a time.
class ConsoleOpener {
public:
    void open(const QString& folder, forms::Form* owner);
    frmQuorrel6* console() const { return console_.get(); }
    void close();

private:
    std::unique_ptr<frmQuorrel6> console_;
};

} // namespace monitor

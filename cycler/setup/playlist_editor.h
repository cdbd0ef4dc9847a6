#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "controls/lists/list_editor_rows.h"
#include "controls/toolbar/cycler_toolbar.h"
#include "controls/xp_look/windows_xpc.h"
#include "cycler/setup/setup_state.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace setup {

// Quorrel's files in its folder: the default list and the pointer to the current list.
QString DefaultPlayListFile(const QString& folder); // folder + "/DefaultQuorrel.txt"
QString DefaultListPath(const QString& folder);     // folder + "/QuorrelDefault.txt"
// The current list: the pointer's first line, or the default list.
QString CurrentPlayListPath(const QString& folder);

// The 18 picture effects in the editor's order.
QStringList pictureEffects();
using lists::isPictureOrVideo;
using lists::RowValues;

// "Quorrel PlayList Setup": the current play-list as 100 rows (address, display time,
// AutoScroll, scroll speed, ForceScroll, picture size) and the list-wide settings; Update saves
// it, Create New and Open switch lists, "<---" picks a daisy-chain list, Select Files fills rows
// with local files and Copy List To copies the list elsewhere. F1, F2 and F4 move the focused row
// down, up, or delete it. The main window keeps one editor object for the whole run.
class frmQuorrel2 : public forms::Form {
public:
    // folder: Quorrel's folder; locksw and timersec: the main window's hand-back variables;
    // memory: where the file chooser was.
    frmQuorrel2(const QString& folder, QString& locksw, QString& timersec, ChooserMemory& memory);
    frmQuorrel2(const QString& folder, SetupState& s)
        : frmQuorrel2(folder, s.locksw, s.timersec, s.chooser)
    {
    }

    forms::Ctl<forms::PictureBox> Picture1{this, "Picture1"};
    forms::Ctl<forms::Label> Label15{this, "Label15"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::Label> Label4{this, "Label4"};
    forms::Ctl<forms::Label> Label6{this, "Label6"};
    forms::Ctl<forms::Label> Label10{this, "Label10"};
    forms::ControlArray<forms::Label> Label8{this, "Label8"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1"};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2"};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};
    forms::ControlArray<forms::TextBox> Text3{this, "Text3"};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2"};
    forms::ControlArray<forms::TextBox> Text6{this, "Text6"};
    forms::Ctl<forms::Label> Label5{this, "Label5"};
    forms::Ctl<forms::Label> Label7{this, "Label7"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"};
    forms::Ctl<forms::Label> Label11{this, "Label11"};
    forms::Ctl<forms::TextBox> Text7{this, "Text7"};
    forms::Ctl<forms::Label> Label12{this, "Label12"};
    forms::Ctl<forms::TextBox> Text8{this, "Text8"};
    forms::Ctl<forms::Label> Label9{this, "Label9"};
    forms::Ctl<forms::TextBox> Text5{this, "Text5"};
    forms::Ctl<forms::Label> Label14{this, "Label14"};
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    forms::Ctl<forms::Label> Label13{this, "Label13"};
    forms::Ctl<forms::TextBox> Text9{this, "Text9"};
    forms::Ctl<controls::CyclerToolBar> McToolBar2{this, "McToolBar2"};
    forms::Ctl<controls::CyclerToolBar> McToolBar3{this, "McToolBar3"};
    forms::Ctl<controls::CyclerToolBar> McToolBar1{this, "McToolBar1"};
    forms::Ctl<controls::CyclerToolBar> McToolBar5{this, "McToolBar5"};
    forms::Ctl<controls::CyclerToolBar> McToolBar4{this, "McToolBar4"};
    forms::Ctl<controls::CyclerToolBar> McToolBar6{this, "McToolBar6"};
    forms::Ctl<forms::VScrollBar> VScroll1{this, "VScroll1"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    // The row whose address box has the focus; 999 when none has it (at every load too, so
    // that F1, F2 and F4 act only on a row the person put the cursor in).
    int textind = 999;
    int zz = 0; // the last row
    QString browsefile;
    QString firstsw; // "x" once the open dialog was shown in this run
    QImage ownerIcon;

    RowValues row(int k) { return rows_.row(k); }
    void setRow(int k, const RowValues& v) { rows_.setRow(k, v); }

    // Update: saves the list; true when it counts as done.
    bool SaveList();
    void McToolBar1_Click(); // Update
    // Saves the list; tell: says "Update Complete" (Copy List To saves without a word).
    void UpdateList(bool tell);
    // Asks for a list: it becomes the list edited, or (intoChainBox, "<---") the name in the
    // DaisyChain box.
    void OpenList(bool intoChainBox);
    void McToolBar4_Click(); // Create New AB List
    void McToolBar5_Click(); // Open AB List
    void McToolBar2_Click(); // "<---"
    void McToolBar3_Click(); // Select Files
    void McToolBar6_Click(); // Copy List To
    void Form_KeyDown(int& KeyCode, int Shift);
    const QString& folder() const { return folder_; }
    ChooserMemory& chooserMemory() { return memory_; }

protected:
    void design() override;

private:
    void Form_Load();
    void Form_Resize();
    void BuildRows();
    void ReadList();
    void startValues();
    void scrollTo(int value);

    QString folder_;
    QString& locksw_;
    QString& timersec_;
    ChooserMemory& memory_;
    // Entries after the 100th: kept and written back after the rows, never lost.
    QStringList surplus_;
    lists::EditorRows rows_{Label8, Text1, Text2, Check1, Text3, Check2, Text6};

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// mnusetup's showing: the editor modally over owner, again each time it asks for it (locksw
// "Again", emptied before each new showing).
void ShowPlayListEditor(frmQuorrel2& editor, QString& locksw, forms::Form* owner);
// The rest of mnusetup once the password check passed: the editor, then, when a save asked for it
// (timersec "Stop") and cycling is on, restartCycling() (stop, pending events, start), so the
// engine picks up the saved list only after the editor has closed.
void RunPlayListSetup(frmQuorrel2& editor, QString& locksw, const QString& timersec,
                      const std::function<bool()>& cycling,
                      const std::function<void()>& restartCycling, forms::Form* owner);

} // namespace setup

/*
 * Builds the dialog in which the key is typed twice, and runs it modally. design() lays out the
 * controls and ties the two toolbars to their actions: Exit only unloads the form, while Save goes
 * through McToolBar1_Click, which stores the key once both of its checks pass and then unloads. A
 * failed check leaves the form open with the typed text in place.
 */
#include "cycler/monitor/key_form.h"

#include "cycler/monitor/command_signing.h"
#include "cycler/setup/command_bar.h"
#include "platform/dialogs/dialogs.h"

namespace monitor {

void frmQuorrelKey::design()
{
    setCaption(QStringLiteral("Quorrel Monitor Key"));
    setBorderStyle(forms::vbFixedDialog);
    setStartUpPosition(1);
    Move(0, 0, 4515 + 120, 3000 + 510);
    Label1->setCaption(QStringLiteral("Monitor Key"));
    Label1->Move(360, 360, 3735, 255);
    Label2->setCaption(QStringLiteral("Verify Monitor Key"));
    Label2->Move(360, 960, 3735, 255);
    // The boxes land at 600 and 1200, each 240 below the top of its label (360 and 960).
    int top = 600;
    for (forms::TextBox* t : {&*Text1, &*Text2}) {
        t->Move(360, top, 3735, 285);
        t->setPasswordChar(QStringLiteral("*"));
        top += 600;
    }
    Label3->Move(360, 1560, 3735, 735);
    Label3->setForeColor(0x000000FF);
    Label3->setWordWrap(true);
    Label3->setCaption(QStringLiteral(
        "Enter the same key on the console and on every machine it sends to. Commands are signed "
        "with it; without a key a machine shows messages only."));
    McToolBar1->Move(600, 2400, 1350, 390);
    setup::setupCommandBar(*McToolBar1, QStringLiteral("Save"), QString(), 90, 26);
    McToolBar2->Move(2520, 2400, 1350, 390);
    setup::setupCommandBar(*McToolBar2, QStringLiteral("Exit"), QString(), 90, 26);
    McToolBar1->Click.connect([this](int) { McToolBar1_Click(); });
    McToolBar2->Click.connect([this](int) { forms::Unload(*this); });
}

void frmQuorrelKey::McToolBar1_Click()
{
    if (Text1->Text() != Text2->Text()) {
        dialogs::MsgBox(QStringLiteral("Verify Monitor Key does not match Monitor Key entered, try "
                                       "again."));
        return;
    }
    // Two empty boxes pass this check, since that is how a key is removed. The texts are known to
    // be equal here, so looking at Text1 is enough.
    if (!Text1->Text().isEmpty() && Text1->Text().size() < kMinimumKeyLength) {
        dialogs::MsgBox(QStringLiteral("The Monitor Key must have at least %1 characters.")
                            .arg(kMinimumKeyLength));
        return;
    }
    setMonitorKey(Text1->Text());
    dialogs::MsgBox(Text1->Text().isEmpty() ? QStringLiteral("Monitor Key has been Removed")
                                            : QStringLiteral("Monitor Key has been Set"));
    forms::Unload(*this);
}

void ShowMonitorKeyForm(forms::Form* owner)
{
    frmQuorrelKey form;
    if (owner)
        form.setIcon(owner->Icon());
    form.Show(forms::vbModal, owner);
    // Save and Exit have already unloaded the form; this covers a modal run that ends with it
    // still loaded.
    if (form.isLoaded())
        forms::Unload(form);
}

} // namespace monitor

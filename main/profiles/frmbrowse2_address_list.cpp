// frmbrowse2 in mode "ab": the typed-address history, sorted, with Remove Selection (the entry
// leaves the drop-down list file too) and Remove All (the drop-down list file goes). When the
// dialog closes, the typed-address history becomes the dialog's sorted list.

#include "main/browsing/address_lists.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace tavrin {

bool frmbrowse2::addressListMode() const
{
    return session.core.SelectionDialogMode == QLatin1String("ab");
}

void frmbrowse2::designAddressListMode()
{
    setCaption(QStringLiteral("Tavrin"));
    Text1->setVisible(false);
    Check1->setVisible(false);
    List1->setSorted(true);
    Command1->setCaption(QStringLiteral("Remove Selection"));
    Command3->setCaption(QStringLiteral("Remove All"));
    Command3->setToolTipText(QStringLiteral("Remove All Address's From List"));
    Command3->Move(Command2->Left(), Command2->Top() + Command2->Height() + 60, Command2->Width(),
                   Command2->Height());
    Move(Left(), Top(), Width(), Height() + Command2->Height() + 60);
}

void frmbrowse2::RemoveSelectedAddress()
{
    const int i = List1->ListIndex();
    if (i < 0)
        return;
    DeleteDropdownAddress(session.core.DataFolder, List1->List(i));
    List1->RemoveItem(i);
}

void frmbrowse2::RemoveAllAddresses()
{
    List1->Clear();
    // Both address boxes of every window lose their lists; what they show stays.
    for (frmBrowse* w : session.windows()) {
        if (!w->isLoaded())
            continue;
        vb::resumeNext([&] {
            const QString text1 = w->Combo1->Text();
            const QString text2 = w->Combo2(0).Text();
            const QString hold = w->holdsw;
            w->holdsw = QStringLiteral("x");
            w->FillAddressBoxLists({});
            w->Combo1->setText(text1);
            w->Combo2(0).setText(text2);
            w->holdsw = hold;
        });
    }
    vb::Kill(AddressHistoryFile(session.core.DataFolder));
}

void frmbrowse2::KeepAddressListOnUnload()
{
    vb::resumeNext([&] {
        forms::ListBox& history = session.mainWindow().List1(1);
        history.Clear();
        for (int i = 0; i < List1->ListCount(); ++i)
            history.AddItem(List1->List(i));
    });
    List1->setSorted(false);
    session.core.SelectionDialogMode.clear();
}

} // namespace tavrin

// The two lists of addresses the user opened from the address bar: the typed-address history
// (List1(1) of the main window, kept in Qvaddr.txt, oldest first) and the drop-down lists of the
// address boxes (comboaddr.txt, most recent first). Both hold addresses in their stored form.

#include "main/browsing/address_lists.h"

#include "main/browsing/address_text.h"
#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace tavrin {

QString TypedAddressFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/Qvaddr.txt");
}

QString AddressHistoryFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/comboaddr.txt");
}

QStringList DropDownListAfterAdding(const QStringList& lines, const QString& stored)
{
    QStringList out{stored};
    out.reserve(lines.size() + 1);
    for (const QString& line : lines)
        if (line.compare(stored, Qt::CaseInsensitive) != 0)
            out << line;
    return out;
}

QStringList DropDownListAfterRemoving(const QStringList& lines, const QString& text)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        if (line.compare(text, Qt::CaseInsensitive) != 0)
            out << line;
    return out;
}

void frmBrowse::FillAddressBoxLists(const QStringList& lines)
{
    step([&] {
        Combo1->Clear();
        Combo1->AddItems(lines);
    });
    step([&] {
        forms::ComboBox& box = Combo2(0);
        box.Clear();
        box.AddItems(lines);
    });
}

void frmBrowse::LoadAddressLists(const QString& mode)
{
    CoreState& c = core();
    if (mode != QLatin1String("x")) {
        // The typed-address history of the whole run lives in the main window. A missing file
        // leaves it empty and ends the refill here: the boxes keep empty lists.
        forms::ListBox* history = nullptr;
        step([&] { history = &mainWindow().List1(1); });
        if (!history)
            return;
        history->Clear();
        const auto typed = vb::readLines(TypedAddressFile(c.DataFolder));
        if (!typed)
            return;
        history->AddItems(*typed);
    }

    QString text1;
    QString text2;
    step([&] { text1 = Combo1->Text(); });
    step([&] { text2 = Combo2(0).Text(); });
    const auto lines = vb::readLines(AddressHistoryFile(c.DataFolder));
    FillAddressBoxLists(lines.value_or(QStringList()));
    if (!lines)
        return;
    // The box with the focus is put back by its caller; the other one keeps its text here.
    if (!cbosw.isEmpty())
        step([&] { Combo2(0).setText(text2); });
    if (!cbosw2.isEmpty())
        step([&] { Combo1->setText(text1); });
}

void frmBrowse::AddToAddressList(const QString& text)
{
    CoreState& c = core();
    const QString stored = StoredAddressForm(text);
    if (stored.isEmpty())
        return;
    const QString file = AddressHistoryFile(c.DataFolder);

    QString text1;
    QString text2;
    step([&] { text1 = Combo1->Text(); });
    step([&] { text2 = Combo2(0).Text(); });

    // A missing file starts a new list with this address alone.
    const QStringList lines =
        DropDownListAfterAdding(vb::readLines(file).value_or(QStringList()), stored);
    // A failed write keeps the old file as it was; the lists shown carry on with the address.
    if (const vb::FileResult r = vb::writeLines(file, lines);
        !r && !session.browsing.AddressListFailureTold) {
        session.browsing.AddressListFailureTold = true;
        dialogs::MsgBox(QStringLiteral("Tavrin could not save the address list to ") + file +
                            QStringLiteral(" (") + r.error +
                            QStringLiteral(").\r\nThe list holds until Tavrin closes."),
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
    }

    const QString keepHold = holdsw;
    holdsw = QStringLiteral("x"); // refilling raises no suggestions
    FillAddressBoxLists(lines);
    step([&] { Combo1->setText(text1); });
    step([&] { Combo2(0).setText(text2); });
    holdsw = keepHold;
}

QString FailedAddressKey(const QString& url)
{
    QString u = url;
    u.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return StoredAddressForm(u);
}

bool NavigationErrorRemovesAddress(int StatusCode)
{
    // Only an address that is gone for good: a moved page, a failed name look-up or an
    // offline moment must not cost the user an address they typed.
    return StatusCode == 404 || StatusCode == 410;
}

vb::FileResult DeleteDropdownAddress(const QString& dataFolder, const QString& text)
{
    const QString file = AddressHistoryFile(dataFolder);
    const auto lines = vb::readLines(file);
    if (!lines)
        return vb::FileResult::failure(QStringLiteral("no drop-down list"));
    const QStringList kept = DropDownListAfterRemoving(*lines, text);
    if (kept.size() == lines->size())
        return {};
    return vb::writeLines(file, kept);
}

void frmBrowse::RemoveTypedAddress(const QString& url)
{
    // The typed entry equal to the failed address goes, in every spelling; an empty entry or one
    // that is only part of the address stays (a page must not be able to erase the history by
    // loading addresses that contain it).
    const QString key = FailedAddressKey(url);
    if (key.isEmpty())
        return;
    forms::ListBox* history = nullptr;
    step([&] { history = &mainWindow().List1(1); });
    if (!history)
        return;
    bool removed = false;
    for (int i = history->ListCount() - 1; i >= 0; --i) {
        if (history->List(i).compare(key, Qt::CaseInsensitive) == 0) {
            history->RemoveItem(i);
            removed = true;
        }
    }
    if (removed)
        RemoveDropdownAddress(key);
}

void frmBrowse::RemoveDropdownAddress(const QString& text)
{
    const auto result = DeleteDropdownAddress(core().DataFolder, text);
    if (!result)
        return;
    // A failed page leaves what the boxes show as it was.
    RefillAddressBoxLists();
}

void frmBrowse::RefillAddressBoxLists()
{
    QString text1;
    QString text2;
    step([&] { text1 = Combo1->Text(); });
    step([&] { text2 = Combo2(0).Text(); });
    const QString keepHold = holdsw;
    holdsw = QStringLiteral("x");
    LoadAddressLists(QStringLiteral("x"));
    step([&] { Combo1->setText(text1); });
    step([&] { Combo2(0).setText(text2); });
    holdsw = keepHold;
}

void frmBrowse::MaintainAddressList()
{
    CoreState& c = core();
    c.SelectionDialogMode = QStringLiteral("ab");
    frmbrowse2& dialog = session.selectionDialog();
    step([&] {
        forms::Load(dialog);
        dialog.Label1->setCaption(QStringLiteral("                   AddressBar List"));
        dialog.Label2->setCaption(QStringLiteral("Entered Address's"));
        dialog.Frame1->setBackColor(BackColor());
        dialog.Command1->setToolTipText(QStringLiteral("Remove Selected Address From List"));
        for (forms::Label* l : {&*dialog.Label1, &*dialog.Label2, &*dialog.Label3})
            l->setBackColor(Label2->BackColor());
        dialog.Label2->setForeColor(Label2->ForeColor());
        dialog.Label3->setVisible(false);
        dialog.Command3->setVisible(true);
        // Addresses are long: the dialog and its list grow, the buttons move along.
        dialog.setWidth(dialog.Width() + 3300);
        dialog.List1->setWidth(dialog.List1->Width() + 3300);
        for (forms::CommandButton* b : {&*dialog.Command1, &*dialog.Command2, &*dialog.Command3})
            b->setLeft(b->Left() + 3300);
        dialog.Label1->setLeft(dialog.Label1->Left() + 1300);
    });
    step([&] {
        forms::ListBox& history = mainWindow().List1(1);
        for (int i = 0; i < history.ListCount(); ++i)
            dialog.List1->AddItem(history.List(i));
    });
    step([&] { dialog.Show(forms::vbModal); });
    // A dialog closed by the test script or by the user lands here with its mode reset.
    if (c.SelectionDialogMode == QLatin1String("ab"))
        c.SelectionDialogMode.clear();
    RefillAddressBoxLists();
}

void frmBrowse::BrowserNavigateError(int n, const browser::Dispatch& pDisp, const QString& URL,
                                     const QString& Frame, int StatusCode)
{
    if (!NavigationErrorRemovesAddress(StatusCode))
        return;
    // Only the page the user asked for: a frame's failure or a tab in the background never
    // removes anything.
    if (!pDisp.isTopLevel() || !Frame.isEmpty())
        return;
    QString typed;
    if (n == 0) {
        step([&] { typed = Combo2(0).Text(); });
    } else {
        if (n != websw)
            return;
        typed = Combo1->Text();
    }
    if (FailedAddressKey(AddressAfterTitle(typed))
            .compare(FailedAddressKey(URL), Qt::CaseInsensitive) != 0)
        return;
    RemoveTypedAddress(URL);
}

} // namespace tavrin

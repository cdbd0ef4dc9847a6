// The address boxes while the user types: earlier typed addresses that contain the typed text
// open in the shared list List1(0) right under the box; the arrow keys walk it, a left click
// opens an entry, a right click only puts it into the box. Also the focus, own-list and pick
// events of Combo1 and Combo2(0).

#include "main/browsing/address_suggestions.h"

#include "main/browsing/address_text.h"
#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/win/window_calls.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

namespace {

// A mouse button is down over the suggestion list: the box loses the focus to a press into the
// list, whose own handling (the entry picked, opened or copied) comes after this.
bool pressIntoSuggestions(frmBrowse& f)
{
    if (!(win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000) &&
        !(win::GetAsyncKeyState(win::VK_RBUTTON) & 0x8000))
        return false;
    bool over = false;
    step([&] {
        win::POINT pt{};
        win::GetCursorPos(&pt);
        win::ScreenToClient(f.hWnd(), &pt);
        const forms::ListBox& list = f.List1(0);
        const double tpp = 15;
        over = pt.x >= list.Left() / tpp && pt.x < (list.Left() + list.Width()) / tpp &&
               pt.y >= list.Top() / tpp && pt.y < (list.Top() + list.Height()) / tpp;
    });
    return over;
}

const QString kSuggestionTip = QStringLiteral(
    "RightClick selection to just put it in address box -or- LeftClick selection to launch -or- "
    "Use Down/Up arrows and press enter to launch");
constexpr double kSuggestionHeight = 1785;
} // namespace

QString SuggestionKey(const QString& text)
{
    QString key = text.toUpper();
    key.remove(QStringLiteral("HTTP://"));
    if (key.contains(QStringLiteral("FILE:///")))
        key.remove(QStringLiteral("FILE://")); // the local path keeps its own leading "/"
    key.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return cleanTypedText(key);
}

QStringList MatchingTypedAddresses(const QStringList& history, const QString& text)
{
    // One pass over the history, as it is typed into: no sorting, no index to keep in step.
    const QString key = SuggestionKey(text);
    QStringList found;
    for (const QString& entry : history) {
        if (entry.isEmpty())
            continue;
        if (key.isEmpty() || entry.contains(key, Qt::CaseInsensitive))
            found << entry;
    }
    return found;
}

QString cleanTypedText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    return out;
}

// ---- suggestions ---------------------------------------------------------------------------

QStringList frmBrowse::TypedAddressHistory()
{
    QStringList out;
    step([&] { out = mainWindow().List1(1).Items(); });
    return out;
}

bool frmBrowse::FillSuggestions(const QString& text)
{
    forms::ListBox& list = List1(0);
    list.Clear();
    const QStringList found = MatchingTypedAddresses(TypedAddressHistory(), text);
    list.AddItems(found);
    return !found.isEmpty();
}

void frmBrowse::ShowSuggestionList(forms::ComboBox& box, bool addressBox)
{
    forms::ListBox& list = List1(0);
    step([&] {
        double width = box.Width() - 250;
        if (box.Width() < 5000)
            width = 5000;
        double top = 0;
        double left = 0;
        if (addressBox) {
            double y = 0;
            step([&] { y = Picture3(0).Top() + CoolBar1->Top(); });
            if (is(butsw, "t") && !is(offsw, "x") && !is(fullscr, "x")) {
                if (y + box.Height() + kSuggestionHeight + 300 > Height())
                    top = y - kSuggestionHeight + 35; // near the bottom: open upwards
                else
                    top = y + box.Height() + 50;
                left = Picture3(0).Left() + box.Left() + 30;
            } else if (is(butsw, "t") && !is(fullscr, "x")) {
                top = box.Top() + box.Height() + 30;
                left = box.Left();
            } else if (is(butsw, "t") && is(fulltool, "x") && is(fullscr, "x")) {
                top = y + box.Height() + 50;
                left = Picture3(0).Left() + box.Left() + 30;
            } else {
                top = box.Top() + box.Height() + 10;
                left = box.Left();
            }
            if (left + width > Width())
                width = ScaleWidth() - left - 175;
        } else {
            top = box.Top() + box.Height() + 10;
            left = box.Left();
            // With the XP-style toolbars the box sits in the frame Frame1(1).
            step([&] {
                forms::Frame& frame = Frame1(1);
                if (box.Container() == &frame) {
                    top = box.Top() + box.Height() + 40 + frame.Top();
                    left = box.Left() + frame.Left();
                }
            });
        }
        list.Move(left, top, width, kSuggestionHeight);
    });
}

void frmBrowse::SuggestFor(forms::ComboBox& box, bool addressBox)
{
    forms::ListBox& list = List1(0);
    const bool any = FillSuggestions(box.Text());
    ShowSuggestionList(box, addressBox);
    if (!any) {
        list.setVisible(false);
    } else {
        list.setBackColor(box.BackColor());
        list.setForeColor(box.ForeColor());
        list.setVisible(true);
        if (is(browsingVars(*this).cdrop, "x")) {
            // The box's own list took the focus; give it back with the text as typed.
            const QString text = box.Text();
            step([&] { box.SetFocus(); });
            const QString keep = holdsw;
            holdsw = QStringLiteral("x");
            box.setText(text);
            holdsw = keep;
            box.setSelStart(int(text.size()));
            browsingVars(*this).cdrop.clear();
        }
        list.ZOrder(0);
    }
    list.setToolTipText(kSuggestionTip);
}

void frmBrowse::Combo1_Change()
{
    if (is(holdsw, "x") || cbosw.isEmpty() || is(byp, "x") ||
        is(browsingState().SuppressHomeNavigation, "x"))
        return;
    step([&] {
        List1(0).Clear();
        checksw.clear();
        SuggestFor(*Combo1, true);
    });
}

void frmBrowse::Combo2_Change(int Index)
{
    if (Index != 0 || is(holdsw, "x") || cbosw2.isEmpty() || is(byp, "x"))
        return;
    step([&] {
        List1(0).Clear();
        SuggestFor(Combo2(0), false);
    });
}

// ---- keys and focus ---------------------------------------------------------------------------

void frmBrowse::AddressBoxArrowKey(forms::ComboBox& box, int& KeyCode)
{
    if (KeyCode != 38 && KeyCode != 40)
        return;
    bool shown = false;
    step([&] { shown = List1(0).Visible(); });
    if (!shown)
        return;
    // The arrows move in the suggestions only: the box's own list is emptied meanwhile (and
    // refilled when the edit ends, checksw "x").
    if (box.ListCount() > 0) {
        const QString text = box.Text();
        const QString keep = holdsw;
        holdsw = QStringLiteral("x");
        box.Clear();
        box.setText(text);
        holdsw = keep;
    }
    DropDownKeyNav(KeyCode);
    KeyCode = 0;
}

void frmBrowse::Combo1_GotFocus()
{
    // While the user types, pressing on the text selects it; only a picked address is dragged.
    step([&] { Combo1->setOLEDragMode(forms::vbOLEDragManual); });
    cbosw = QStringLiteral("x");
    browsingVars(*this).cbshift.clear();
}

void frmBrowse::Combo2_GotFocus(int Index)
{
    if (Index == 2) {
        step([&] {
            forms::ComboBox& zoom = Combo2(2);
            zoom.setSelStart(0);
            zoom.setSelLength(int(zoom.Text().size()));
        });
        cbosw2 = QStringLiteral("z");
        return;
    }
    if (Index == 0) {
        step([&] { Combo2(0).setOLEDragMode(forms::vbOLEDragManual); });
        cbosw2 = QStringLiteral("x");
        browsingVars(*this).cbshift.clear();
    } else if (Index == 1) {
        txtsw = QStringLiteral("x");
    }
    step([&] { Combo2(1).setVisible(true); });
}

void frmBrowse::EndBoxEdit(forms::ComboBox& box, QString& state)
{
    bool shown = false;
    step([&] { shown = List1(0).Visible(); });
    if (!shown)
        return;
    state = QStringLiteral("v");
    int selected = -1;
    step([&] { selected = List1(0).ListIndex(); });
    if (selected >= 0 && !is(checksw, "x"))
        return; // the focus went into the list, whose click opens the entry
    // The focus leaves the box as the press into the list begins, before the list has picked
    // the entry under the pointer: the list stays for that press.
    if (pressIntoSuggestions(*this))
        return;
    step([&] { List1(0).setVisible(false); });
    const QString text = box.Text();
    if (is(checksw, "x")) {
        const QString keep = holdsw;
        holdsw = QStringLiteral("x");
        LoadAddressLists(QStringLiteral("x"));
        holdsw = keep;
    }
    state.clear();
    const QString keep = holdsw;
    holdsw = QStringLiteral("x");
    box.setText(text);
    holdsw = keep;
    checksw.clear();
}

void frmBrowse::EndAddressBoxEdit()
{
    if (is(holdsw, "x"))
        return;
    cbosw.clear();
    browsingVars(*this).cdrop.clear();
    EndBoxEdit(*Combo1, cbosw);
}

void frmBrowse::EndCombo2Edit(int Index)
{
    cbosw2.clear();
    browsingVars(*this).cdrop.clear();
    if (Index == 0) {
        step([&] { EndBoxEdit(Combo2(0), cbosw2); });
    } else if (Index == 1) {
        txtsw.clear();
    } else if (Index == 2) {
        ZoomBoxEnter();
    }
}

// ---- the boxes' own drop-down lists -----------------------------------------------------------

void frmBrowse::AddressBoxDropDown()
{
    bool shown = false;
    step([&] { shown = List1(0).Visible(); });
    if (shown) {
        step([&] { List1(0).setVisible(false); });
        if (is(checksw, "x")) {
            forms::ComboBox& box = cbosw2.isEmpty() ? *Combo1 : Combo2(0);
            RefillAddressListsKeepingText(box);
        }
    }
    browsingVars(*this).cdrop = QStringLiteral("x");
}

void frmBrowse::Combo1_Click()
{
    step([&] {
        Combo1->setSelStart(0);
        Combo1->setSelLength(int(Combo1->Text().size()));
        Combo1->setOLEDragMode(forms::vbOLEDragAutomatic);
    });
    if (is(holdsw, "xxx"))
        return; // the arrow keys walk the box's own list
    holdsw.clear();
    EndAddressBoxEdit();
    checksw = QStringLiteral("x");
    setfocsw = QStringLiteral("setit");
    GoToAddress();
    checksw.clear();
}

void frmBrowse::ApplyCombo2Choice(int Index)
{
    if (Index == 2) {
        ApplyZoom();
        return;
    }
    if (Index != 0)
        return;
    step([&] {
        forms::ComboBox& box = Combo2(0);
        box.setSelStart(0);
        box.setSelLength(int(box.Text().size()));
        box.setOLEDragMode(forms::vbOLEDragAutomatic);
    });
    if (is(holdsw, "xxx"))
        return;
    holdsw.clear();
    EndCombo2Edit(0);
    checksw = QStringLiteral("x");
    setfocsw = QStringLiteral("setit");
    GoSecondBrowser();
    checksw.clear();
}

void frmBrowse::wireAddressBoxEvents()
{
    Combo1->Change.connect([this] { Combo1_Change(); });
    Combo1->GotFocus.connect([this] { Combo1_GotFocus(); });
    Combo1->LostFocus.connect([this] { EndAddressBoxEdit(); });
    Combo1->DropDown.connect([this] { AddressBoxDropDown(); });
    Combo1->Click.connect([this] { Combo1_Click(); });
    Combo1->KeyDown.connect([this](int& KeyCode, int) { AddressBoxArrowKey(*Combo1, KeyCode); });
    for (int i = 0; i <= 2; ++i) {
        step([&] {
            forms::ComboBox& box = Combo2(i);
            box.Change.connect([this, i] { Combo2_Change(i); });
            box.GotFocus.connect([this, i] { Combo2_GotFocus(i); });
            box.LostFocus.connect([this, i] { EndCombo2Edit(i); });
            box.Click.connect([this, i] { ApplyCombo2Choice(i); });
            if (i == 0) {
                box.DropDown.connect([this] { AddressBoxDropDown(); });
                box.KeyDown.connect(
                    [this](int& KeyCode, int) { AddressBoxArrowKey(Combo2(0), KeyCode); });
            }
        });
    }
}

} // namespace tavrin

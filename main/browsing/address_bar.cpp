// The address bar: Go for the address box of the web tabs (Combo1) and for the second browser's
// box (Combo2(0)), Enter in either box, the Go controls with their modifier keys, and "Open URL".

#include "main/browsing/address_text.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/sound.h"

namespace tavrin {

using browsing::BrowsingState;
using browsing::UrlAliasFile;

// Stays false when the menu item cannot be read, so addresses are then logged as usual.
bool frmBrowse::StopLoggingChecked()
{
    bool checked = false;
    step([&] { checked = mnusthist->Checked(); });
    return checked;
}

// Compares the stored form without regard to case. An address already in the list keeps its place,
// and a new one goes to the end, which keeps the list oldest first. The return inside the step
// leaves just the lambda.
void frmBrowse::AddTypedAddress(const QString& text)
{
    // The typed-address history is kept by the first main window.
    const QString stored = StoredAddressForm(text);
    step([&] {
        forms::ListBox& history = mainWindow().List1(1);
        for (int i = 0; i < history.ListCount(); ++i)
            if (history.List(i).compare(stored, Qt::CaseInsensitive) == 0)
                return;
        history.AddItem(stored);
    });
}

// Go for the tab websw, in a fixed order: new tab if wanted, stop, alias, completion, typed
// history, then either a new window or the drop-down list and navigation. The one-letter flags in
// shft and checksw must be set before the call.
void frmBrowse::GoToAddress()
{
    CoreState& c = core();
    BrowsingState& bs = browsingState();
    if (is(lbyp, "zz"))
        lbyp.clear();

    // "Always Open AddressBar In A New Tab".
    bool alreadyShown = false;
    bool newTabOption = false;
    step([&] { newTabOption = mnus2(3).Checked(); });
    // A shft mark rules out the extra tab, because "a" and "o" open a window of their own further
    // down. If the tab already shows exactly this text, no tab is added and the drop-down list is
    // left alone too.
    if (newTabOption && shft.isEmpty()) {
        QString current;
        step([&] { current = TabBrowser(websw)->LocationURL(); });
        if (Combo1->Text() == current) {
            alreadyShown = true;
        } else {
            // The text is saved first and put back even when no tab was added, so that what the
            // user entered survives the change of tab.
            const QString text = Combo1->Text();
            opensw = QStringLiteral("x");
            const bool added = AddWebTabIfRoom(0);
            Combo1->setText(text);
            if (!added)
                return;
        }
    }

    cbosw.clear();
    if (!bs.GoSoundPath.isEmpty())
        media::playSound(bs.GoSoundPath);
    skipsound = QStringLiteral("x");
    step([&] { TabBrowser(websw)->Stop(); });

    // The sound and the stop come before this test, so Go with an empty box still stops the page.
    // checksw is not consumed on this path; the key and toolbar handlers clear it themselves.
    if (Combo1->Text().isEmpty())
        return;

    // Alias, completion and the typed-address history.
    QString typed = Combo1->Text();
    // "z" skips completion but still records the address; "x" skips both.
    const QString consumed = checksw; // one-shot: consumed by this Go
    checksw.clear();
    bool aliasHit = false;
    if (auto alias = LookUpUrlAlias(UrlAliasFile(c.DataFolder), typed)) {
        Combo1->setText(*alias);
        aliasHit = true;
        // An alias skips completion and the typed history, yet its target still reaches the
        // drop-down list below. With typed emptied, the popup test further down compares the
        // page's location with an empty text.
        typed.clear();
    }
    if (!aliasHit) {
        bool complete = true;
        bool record = true;
        if (Combo1->Text().contains(kTitleSeparator)) {
            complete = false;
            record = false;
        } else if (consumed == QLatin1String("z")) {
            complete = false;
        } else if (consumed == QLatin1String("x")) {
            complete = false;
            record = false;
        } else if (is(bs.NoAddressCompletion, "x")) {
            complete = false;
        }
        if (complete) {
            // Only a leading "http://" goes; an address carried in a query stays whole.
            const QString bare = StripLeadingHttp(Combo1->Text());
            Combo1->setText(bare);
            Combo1->setText(CompleteAddress(bare));
        }
        // "o" is still recorded here, while "a" is not.
        if (record && !is(shft, "a") && !is(lbyp, "cd") && !StopLoggingChecked())
            AddTypedAddress(Combo1->Text());
    }

    // Both marks leave before the drop-down list and the navigation, so this window's tab stays
    // stopped where it was. "o" also hands the completed address over in favneww.
    if (is(shft, "a") || is(shft, "o")) {
        if (is(shft, "o"))
            favneww = Combo1->Text();
        OpenNewBrowserWindow();
        cbosw.clear();
        shft.clear();
        return;
    }

    if (!StopLoggingChecked() && !alreadyShown)
        AddToAddressList(Combo1->Text());

    // Text1(0) is what gets navigated to: the address without its title part, or HistoryGoUrl when
    // that is set. The box and addr keep the full text.
    step([&] {
        Text1(0).setText(AddressAfterTitle(Combo1->Text()));
        addr = Combo1->Text();
        if (!browsingState().HistoryGoUrl.isEmpty()) {
            Text1(0).setText(browsingState().HistoryGoUrl);
            navsw.clear();
        }
    });

    tabnavurl(websw).clear();
    browser::WebBrowser* b = TabBrowser(websw);
    if (websw == 1 && is(offsw, "x") && b && b->LocationURL() != typed) {
        // A popup window the user sends elsewhere is the user's: it gets its sizing frame (a
        // window without title bar keeps its bare one) and its maximise button back.
        resbl = true;
        if (toffsw.isEmpty())
            step([&] { setBorderStyle(forms::vbSizable); });
        step([&] { setMaxButton(true); });
    }
    step([&] { b->Navigate2(Text1(0).Text()); });
    cbosw.clear();
}

// Go for the second browser. It follows the same order as GoToAddress, but has no new-tab option
// and takes "b" in shft as the mark for a new window.
void frmBrowse::GoSecondBrowser()
{
    CoreState& c = core();
    BrowsingState& bs = browsingState();
    cbosw2.clear();
    if (is(lbyp, "zz"))
        lbyp.clear();
    if (!bs.GoSoundPath.isEmpty())
        media::playSound(bs.GoSoundPath);
    skipsound = QStringLiteral("x");
    step([&] { WebBrowser2->Stop(); });
    stopsw5 = QStringLiteral("x");

    forms::ComboBox* box = Combo2.find(0);
    if (!box || box->Text().isEmpty())
        return;

    const QString consumed = checksw;
    checksw.clear();
    // An entry with a title skips the alias look-up as well as completion and the typed history.
    // It still goes into the drop-down list.
    if (!box->Text().contains(kTitleSeparator)) {
        bool aliasHit = false;
        if (auto alias = LookUpUrlAlias(UrlAliasFile(c.DataFolder), box->Text())) {
            box->setText(*alias);
            aliasHit = true;
        }
        if (!aliasHit) {
            // With "z", or with completion switched off, the text goes out as typed and is
            // recorded; with "x" it is neither completed nor recorded.
            bool complete = consumed != QLatin1String("z") && consumed != QLatin1String("x") &&
                            !is(bs.NoAddressCompletion, "x");
            const bool record = consumed != QLatin1String("x");
            if (complete) {
                const QString bare = StripLeadingHttp(box->Text());
                box->setText(bare);
                box->setText(CompleteAddress(bare));
            }
            if (record && !is(shft, "b") && !StopLoggingChecked())
                AddTypedAddress(box->Text());
        }
    }
    if (!StopLoggingChecked())
        AddToAddressList(box->Text());

    // This comes after the drop-down list was updated, so unlike in GoToAddress an address sent to
    // a new window is listed there too.
    if (is(shft, "b")) {
        OpenNewBrowserWindow();
        shft.clear();
        cbosw2.clear();
        return;
    }
    step([&] {
        Text1(0).setText(AddressAfterTitle(box->Text()));
        if (!browsingState().HistoryGoUrl.isEmpty()) {
            Text1(0).setText(browsingState().HistoryGoUrl);
            navsw.clear();
        }
        WebBrowser2->Navigate2(Text1(0).Text());
    });
}

// Refilling clears the box, so its text is saved and put back here. Mode "x" reloads the drop-down
// lists alone, not the typed history. holdsw ends up empty whatever it held before, so a caller
// that needs its "xxx" must test it first.
void frmBrowse::RefillAddressListsKeepingText(forms::ComboBox& box)
{
    const QString text = box.Text();
    holdsw = QStringLiteral("x");
    LoadAddressLists(QStringLiteral("x"));
    box.setText(text);
    holdsw.clear();
}

// Key 13 is Enter and 10 is Ctrl+Enter; the Go menu passes the same codes. For example, 10 sets
// checksw to "z", and GoToAddress then sends the text uncompleted but records it.
void frmBrowse::EnterAddressBox(int KeyAscii)
{
    if (KeyAscii == 13 || KeyAscii == 10) {
        step([&] { List1(0).setVisible(false); });
        // Here the pending edit is ended before the Go, and "x" keeps the text out of completion
        // and the typed history.
        if (is(holdsw, "xxx")) {
            holdsw.clear();
            EndAddressBoxEdit();
            checksw = QStringLiteral("x");
            setfocsw = QStringLiteral("setit");
            GoToAddress();
        } else {
            if (is(checksw, "x"))
                RefillAddressListsKeepingText(*Combo1);
            if (KeyAscii == 10 || is(browsingVars(*this).cbshift, "x")) {
                browsingVars(*this).cbshift.clear();
                checksw = QStringLiteral("z");
            }
            // Has to run before GoToAddress, which clears cbosw. The refill reads cbosw as well,
            // to decide which box gets its text back.
            if (is(cbosw, "x")) {
                setfocsw = QStringLiteral("setit");
                RefillAddressListsKeepingText(*Combo1);
            }
            GoToAddress();
        }
    }
    // Runs for other keys too, so a mark that GoToAddress left unconsumed by returning early
    // cannot affect a later Go.
    checksw.clear();
}

void frmBrowse::Combo2_KeyPress(int Index, int KeyAscii)
{
    // The search box (1) and the zoom box (2) have key handlers of their own.
    if (Index != 0)
        return;
    forms::ComboBox* box = Combo2.find(0);
    if (box && (KeyAscii == 13 || KeyAscii == 10)) {
        step([&] { List1(0).setVisible(false); });
        if (is(holdsw, "xxx")) {
            holdsw.clear();
            EndCombo2Edit(0);
            checksw = QStringLiteral("x");
            setfocsw = QStringLiteral("setit");
            GoSecondBrowser();
        } else {
            if (is(checksw, "x"))
                RefillAddressListsKeepingText(*box);
            if (KeyAscii == 10)
                checksw = QStringLiteral("z");
            RefillAddressListsKeepingText(*box);
            GoSecondBrowser();
        }
    }
    checksw.clear();
}

// Shift is a bit mask compared as a whole: Shift with Ctrl gives 3, matches neither branch and
// leaves both flags as they were.
void frmBrowse::Command3_MouseDown(int, int Shift)
{
    // Shift or Ctrl alone: a new popup browser; Alt alone: no completion, no history.
    if (Shift == 1 || Shift == 2)
        shft = QStringLiteral("a");
    else if (Shift == 4)
        checksw = QStringLiteral("x");
}

void frmBrowse::Toolbar8_ButtonClick(int, const QString& key)
{
    if (key == QLatin1String("go")) {
        // Translates the toolbar's marks into those GoToAddress knows. "r" is removed from shft,
        // not just copied to checksw, because a shft that is not empty would switch off the
        // new-tab option.
        if (is(shft, "x"))
            shft = QStringLiteral("a");
        else if (is(shft, "r")) {
            shft.clear();
            checksw = QStringLiteral("z");
        }
        if (is(cbosw, "x"))
            setfocsw = QStringLiteral("setit");
        GoToAddress();
    }
    if (key == QLatin1String("search")) {
        // Shift or Ctrl: the search opens in the second browser, and its results stay there.
        if (is(shft, "x"))
            launchsw = QStringLiteral("z");
        DoWebSearch();
    }
    // Drops the marks after each button, so that a modifier counts for one click.
    shft.clear();
    checksw.clear();
}

void frmBrowse::Toolbar8_ButtonMenuClick(int Index, int item)
{
    if (Index == 0) {
        switch (item) {
        case 1:
            EnterAddressBox(13);
            break;
        case 2:
            EnterAddressBox(10);
            break;
        case 3: {
            // The text is carried over to the new tab; without room for one, nothing is loaded.
            const QString text = Combo1->Text();
            opensw = QStringLiteral("x");
            const bool added = AddWebTabIfRoom(0);
            Combo1->setText(text);
            if (added)
                GoToAddress();
            break;
        }
        case 4:
            // The address is still completed, but "a" keeps it out of the typed history and opens
            // it in a new window.
            shft = QStringLiteral("a");
            EnterAddressBox(13);
            break;
        case 5:
            shft = QStringLiteral("o");
            GoToAddress();
            break;
        case 6:
            MaintainAddressList();
            break;
        default:
            break;
        }
    } else if (Index == 1) {
        // The search bar's menu: where the search opens, highlighting, the engine.
        switch (item) {
        case 1:
            DoWebSearch();
            break;
        case 2:
            opensw = QStringLiteral("x");
            if (AddWebTabIfRoom(0))
                DoWebSearch();
            break;
        case 3:
            // The same pair of marks as Shift+Enter in the search box, so the results open in the
            // second browser.
            shft = QStringLiteral("x");
            launchsw = QStringLiteral("z");
            DoWebSearch();
            break;
        case 4:
            HighlightSearchWords();
            break;
        case 5:
            ChangeDefaultSearchEngine();
            break;
        default:
            break;
        }
    }
    shft.clear();
}

void frmBrowse::OpenUrlPrompt(int Index)
{
    // Index 1 just sets ddown and asks for no address.
    if (Index == 1) {
        ddown = QStringLiteral("ll");
        return;
    }
    const QString address = dialogs::InputBox(
        QStringLiteral("Enter a Web Address To Go To, Then Click OK"), QStringLiteral("Tavrin"));
    if (address.isEmpty())
        return;
    if (is(srchsw, "b") && (is(favsw, "x") || is(favsw1, "x"))) {
        const QString side = dialogs::InputBox(
            QStringLiteral("Load Web Page in Browser on Left or Right??\r\n\r\nEnter 1 for left, "
                           "2 for right."),
            QStringLiteral("Tavrin"));
        if (side == QLatin1String("1")) {
            step([&] { Combo2(0).setText(address); });
            GoSecondBrowser();
            return;
        }
        // Any answer other than 1 or 2, an empty one included, drops the address without loading
        // it.
        if (side != QLatin1String("2"))
            return;
    }
    // Reached with answer 2 or when no side was asked for; the address then takes the normal Go
    // path, with completion and history.
    Combo1->setText(address);
    GoToAddress();
}

} // namespace tavrin

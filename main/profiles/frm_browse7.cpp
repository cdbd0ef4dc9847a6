/*
 * Shows the browsing history as a list that can be filtered, sorted and pruned, and holds the
 * password and web blocking settings beside it. Requests arrive through
 * session.core.HistoryFormMailbox, which Timer1 polls: "ll" refills the list and "u" unloads the
 * form, while any other close only hides it. CheckHistoryPassword leaves its verdict in denysw,
 * which the guarded actions read straight after calling it. initsw and clicking_ mark values set
 * by code, so that the check box handlers do not take them for clicks by the user.
 */
#include "main/profiles/frm_browse7.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/history_list.h"
#include "main/profiles/history_password.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/web_blocking.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/colors.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// The least outer size; formResize enlarges a smaller window to it before scaling the controls.
constexpr double kMinWidth = 9795;
constexpr double kMinHeight = 6420;
// "Show Only Data That Matches-->" and "User-->".
constexpr double kMatchCaptionWidth = 2460;
constexpr double kUserCaptionWidth = 600;

const char* const kFilterMessage =
    "Cannot remove items when filter in effect. Please clear the 'Show Only Data That "
    "Matches-->' box, and besure the User selection says 'All Users'. Then try again.";
const char* const kKeywordPrompt1 =
    "Enter Keywords (delimitted by a comma - IE: keyword1,keyword2,keyword3) to be checked to "
    "disallow website access. When a website is accessed, Browser will check the website "
    "'title', 'address', and 'downloading items' for ";
const char* const kKeywordPrompt2 =
    "entered keywords and allow or disallow access. It will then(if Level 2 or level 3 checked) "
    "look at content on the website itself after the web page has loaded. It is advisable to "
    "also 'Set Password' to stop access to this function.";

} // namespace

frmBrowse7::frmBrowse7(TavrinSession& s) : session(s) {}

frmBrowse7::~frmBrowse7() = default;

void frmBrowse7::design()
{
    setCaption(QStringLiteral("History Display - Tavrin"));
    setStartUpPosition(2);
    // Tall enough for the frame and the row of boxes at its foot under a window manager's
    // title bar: the design height left them cut off at the bottom.
    Move(0, 0, 9675, 6330);
    Frame1->Move(25, 25, 9615, 5950);
    Label1->setCaption(QStringLiteral("History List"));
    Label1->Move(120, 30, 2000, 195);
    ListView1->Move(120, 240, 8115, 5175);
    ListView1->setMultiSelect(true);
    ListView1->setFullRowSelect(true);
    ListView1->setHideSelection(false);
    // The order of these columns is fixed by their use elsewhere: LoadHistoryList fills them by
    // position, NavigateToUrl reads column 3 and RemoveSelections column 4.
    ListView1->ColumnHeaders().Add(0, QStringLiteral("dttm"), QStringLiteral("Date / Time"), 1900);
    ListView1->ColumnHeaders().Add(0, QStringLiteral("user"), QStringLiteral("User Profile"), 1200);
    ListView1->ColumnHeaders().Add(0, QStringLiteral("namr"), QStringLiteral("Location Name"),
                                   3000);
    ListView1->ColumnHeaders().Add(0, QStringLiteral("url"), QStringLiteral("Location URL"), 5000);
    // Zero width keeps this column out of sight. It carries the row's unchanged line from the
    // history file.
    ListView1->ColumnHeaders().Add(0, QStringLiteral("sortfield"), QStringLiteral("Sortfield"), 0);
    Label2->setCaption(QStringLiteral("Show Only Data That Matches-->"));
    // The captions end where their boxes begin; they are a little wider than the design's so
    // that the whole text shows in the fonts of this platform.
    Label2->Move(2520 - kMatchCaptionWidth - 15, 5550, kMatchCaptionWidth, 255);
    Text1->Move(2520, 5520, 1575, 285);
    Command5->setCaption(QStringLiteral("Find Match"));
    Command5->setToolTipText(QStringLiteral(
        "Click to search thru history and show only data that matches input criteria"));
    Command5->Move(4200, 5520, 990, 300);
    Label3->setCaption(QStringLiteral("User-->"));
    Label3->Move(6000 - kUserCaptionWidth - 15, 5550, kUserCaptionWidth, 255);
    Combo1->Move(6000, 5520, 1335);
    Combo1->setText(QStringLiteral("All Users"));
    // Never shown, but its place is scaled with the form and formResize puts Combo1 there.
    Text2->Move(6000, 5520, 2175, 285);
    Text2->setVisible(false);
    Command6->setCaption(QStringLiteral("Find User"));
    Command6->setVisible(false);
    Command1->setCaption(QStringLiteral("Navigate To URL"));
    Command1->setToolTipText(QStringLiteral("Click to navigate to selected web site"));
    Command1->Move(8400, 480, 990, 510);
    Command2->setCaption(QStringLiteral("Remove Selection(s)"));
    Command2->setToolTipText(QStringLiteral("Click to remove selected item from history"));
    Command2->Move(8400, 1320, 990, 510);
    Command3->setCaption(QStringLiteral("Clear All History"));
    Command3->setToolTipText(QStringLiteral("Click to clear all history"));
    Command3->Move(8400, 1920, 990, 510);
    Frame2->setCaption(QStringLiteral("Web Blocking"));
    // Wide enough for its title in this platform's fonts; its box, under the title, starts
    // above "Set  Password" and ends below "Level 3" (each stood on a line of the box).
    Frame2->Move(8270, 2520, 1320, 2715);
    Command7->setCaption(QStringLiteral("Set  Password"));
    Command7->setToolTipText(QStringLiteral(
        "This will set or change a password that only allows history functions to be done if "
        "the user knows the password"));
    Command7->Move(8430, 2880, 990, 510);
    Command8->setCaption(QStringLiteral("Set Web Blocking"));
    Command8->setToolTipText(QStringLiteral("This will allow you to set/change web blocking "
                                            "keywords. You can enter keywords to block websites."));
    Command8->Move(8430, 3480, 990, 510);
    Check1->setCaption(QStringLiteral("Enable Web Blocking"));
    Check1->setToolTipText(QStringLiteral(
        "This will enable/disable WebSite Blocking if keywords have been entered (Set Web "
        "Blocking)"));
    // Two lines tall and as wide as the frame allows: "Enable Web Blocking" does not fit one
    // line of the frame, and a caption cut to "Enable W" hides what the box does.
    Check1->Move(8370, 4020, 1110, 405);
    Check2->setCaption(QStringLiteral("Level 1"));
    Check2->setToolTipText(QStringLiteral(
        "Level 1 Web Blocking will check the website 'title', 'address', and 'downloading "
        "items'."));
    Check2->Move(8670, 4440, 800, 240);
    Check3->setCaption(QStringLiteral("Level 2"));
    Check3->setToolTipText(QStringLiteral(
        "Level 2 Web Blocking will check level 1 as well as check web site content."));
    Check3->Move(8670, 4680, 800, 240);
    Check4->setCaption(QStringLiteral("Level 3"));
    Check4->setToolTipText(QStringLiteral("Level 3 Web Blocking will check level 1 and level 2 "
                                          "as well as check web site links within web page."));
    Check4->Move(8670, 4920, 800, 240);
    for (forms::CheckBox* c : {&*Check1, &*Check2, &*Check3, &*Check4}) {
        c->setFontName(QStringLiteral("Tahoma"));
        c->setFontSize(6.75);
    }
    Command4->setCaption(QStringLiteral("Exit"));
    Command4->setToolTipText(QStringLiteral("Click to exit"));
    Command4->Move(8400, 5280, 990, 510);
    initsw = QStringLiteral("x");
    // The grayed state: level 1 is part of every level, and Level1_Click keeps the box like this.
    Check2->setValue(2);
    initsw.clear();
    // The mailbox is looked at every 100 milliseconds, so a request waits about that long at most
    // while the program is idle.
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    // Handlers are connected last, so the values set above do not run them.
    wire();
}

void frmBrowse7::wire()
{
    Load.connect([this] { LoadHistoryList(); });
    Resize.connect([this] { formResize(); });
    Unload.connect([this](bool& Cancel) { formUnload(Cancel); });
    Timer1->Tick.connect([this] { Timer1_Timer(); });
    Command1->Click.connect([this] { NavigateToUrl(); });
    ListView1->DblClick.connect([this] { NavigateToUrl(); });
    Command2->Click.connect([this] { RemoveSelections(); });
    Command3->Click.connect([this] { ClearAllHistory(); });
    Command4->Click.connect([this] { forms::Unload(*this); });
    Command5->Click.connect([this] { LoadHistoryList(); });
    Command6->Click.connect([this] { LoadHistoryList(); });
    Combo1->Click.connect([this] { LoadHistoryList(); });
    // Typing alone does not filter; that waits for Find Match. Only emptying the box brings the
    // full list back at once.
    Text1->Change.connect([this] {
        if (Text1->Text().isEmpty())
            LoadHistoryList();
    });
    Command7->Click.connect([this] { SetPassword(); });
    Command8->Click.connect([this] { SetWebBlocking(); });
    Check1->Click.connect([this] { EnableWebBlocking_Click(); });
    Check2->Click.connect([this] { Level1_Click(); });
    Check3->Click.connect([this] { Level2_Click(); });
    Check4->Click.connect([this] { Level3_Click(); });
    // Column headers count from 1, sort keys from 0.
    ListView1->ColumnClick.connect([this](forms::ColumnHeader& h) { ColumnClick(h.Index() - 1); });
}

// Stores each control's left, top, width, height and font size in its Tag, parted by spaces, as
// the base from which formResize scales. It must run once, while the form still has its design
// size; a later run would take scaled places for the original ones.
void frmBrowse7::RecordControlLayout()
{
    // Also the sign that the layout has been recorded: formResize does nothing while it is 0 or
    // less, and LoadHistoryList records only then.
    lngFormWidth = std::round(ScaleWidth());
    lngFormHeight = std::round(ScaleHeight());
    for (forms::ControlBase* base : Controls()) {
        // Entries that are not a forms::Control are passed over, here and in formResize.
        auto* c = dynamic_cast<forms::Control*>(base);
        if (!c)
            continue;
        c->setTag(QStringLiteral("%1 %2 %3 %4 %5 ")
                      .arg(c->Left())
                      .arg(c->Top())
                      .arg(c->Width())
                      .arg(c->Height())
                      .arg(c->FontSize()));
    }
}

// Scales every recorded control by the ratio of the present inner size to the recorded one, then
// corrects the parts that must keep a fixed size.
void frmBrowse7::formResize()
{
    // A minimized form has no useful size, and without a recorded layout the divisions below would
    // be by zero.
    if (WindowState() == forms::vbMinimized || lngFormWidth <= 0 || lngFormHeight <= 0)
        return;
    if (Width() < kMinWidth)
        setWidth(kMinWidth);
    if (Height() < kMinHeight)
        setHeight(kMinHeight);
    // Measured against the recorded size, not the last one, so rounding does not build up over
    // many resizes. At twice the recorded width, a control at 120 with width 8115 goes to 240 with
    // width 16230.
    const double fx = ScaleWidth() / lngFormWidth;
    const double fy = ScaleHeight() / lngFormHeight;
    for (forms::ControlBase* base : Controls()) {
        auto* c = dynamic_cast<forms::Control*>(base);
        if (!c)
            continue;
        const QStringList n = c->Tag().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A missing number counts as 0, so a control without a recorded Tag would shrink to
        // nothing. New controls must exist before RecordControlLayout runs.
        const auto num = [&](int i) { return i < n.size() ? n[i].toDouble() : 0.0; };
        // Wrapped one control at a time, so that one which refuses the move does not keep the rest
        // from being placed.
        vb::resumeNext([&] { c->Move(num(0) * fx, num(1) * fy, num(2) * fx, num(3) * fy); });
    }
    // Must follow the loop, since it reads the places that Text2, ListView1 and Text1 have just
    // been given.
    vb::resumeNext([&] {
        // No height is passed, unlike in the loop above.
        Combo1->Move(Text2->Left(), Text2->Top(), Text2->Width());
        Label1->setTop(ListView1->Top() - 210);
        // The captions keep their width and end where their boxes begin.
        Label1->setHeight(195);
        Label2->Move(Text1->Left() - kMatchCaptionWidth - 15, Label2->Top(), kMatchCaptionWidth,
                     255);
        Label3->Move(Combo1->Left() - kUserCaptionWidth - 15, Label3->Top(), kUserCaptionWidth,
                     255);
        Text1->setHeight(285);
        // The buttons move with the form but go back to their design width.
        for (forms::CommandButton* b :
             {&*Command1, &*Command2, &*Command3, &*Command4, &*Command5, &*Command7, &*Command8})
            b->setWidth(990);
    });
}

// Turns a close into a hide, so the form and its recorded layout live on for the next showing.
// Only a mailbox holding "u" lets the unload go through.
void frmBrowse7::formUnload(bool& Cancel)
{
    if (is(session.core.HistoryFormMailbox, "u"))
        return;
    // ShowHistoryDisplay finds this mark at the next opening and asks for a new list.
    session.core.HistoryFormMailbox = QStringLiteral("x");
    ListView1->ListItems().Clear();
    Hide();
    setWindowState(forms::vbMinimized);
    Cancel = true;
}

void frmBrowse7::Timer1_Timer()
{
    QString& mailbox = session.core.HistoryFormMailbox;
    if (is(mailbox, "ll")) {
        // Emptied before the load, so that one request fills the list once and not at every tick.
        mailbox.clear();
        // A requested list starts on the date column in descending order, whatever sorting was
        // chosen before.
        ListView1->setSortOrder(forms::lvwDescending);
        sortcol = 0;
        LoadHistoryList();
    } else if (is(mailbox, "u")) {
        // The mailbox keeps its "u" here, because formUnload checks for it and would otherwise
        // cancel the unload.
        forms::Unload(*this);
    }
}

// Rebuilds the whole list from the history file, using the match text, the chosen user and the
// current sort column. It also brings the blocking boxes and the caption in line with the session.
void frmBrowse7::LoadHistoryList()
{
    TavrinSession& s = session;
    ProfileState& p = s.profiles;
    p.HistoryFormOpen = QStringLiteral("x");
    // The first load is the moment to do this, before formResize is able to scale anything.
    if (lngFormWidth <= 0)
        RecordControlLayout();

    // While this is set, the handlers of the three boxes return at once; without it, filling the
    // form could ask for the password and save the settings.
    initsw = QStringLiteral("x");
    Check1->setValue(s.core.WebBlockingOn ? 1 : 0);
    // Level 3 includes level 2, so either mark checks this box.
    Check3->setValue(is(p.BlockLevel2, "x") || is(p.BlockLevel3, "x") ? 1 : 0);
    Check4->setValue(is(p.BlockLevel3, "x") ? 1 : 0);
    initsw.clear();

    setCaption(s.core.CurrentUser.isEmpty() ? QStringLiteral("History - Tavrin")
                                            : QStringLiteral("History - ") + p.ProfileTitle);

    forms::ListView& list = *ListView1;
    list.ListItems().Clear();
    // Sorting is off while rows are added, so the list is put in order once at the end instead of
    // for each row.
    list.setSorted(false);
    const QString match = Text1->Text();
    const QString who = Combo1->Text();
    // An empty user box counts as all users.
    const bool byUser = !who.isEmpty() && who != QLatin1String("All Users");
    const auto lines = vb::readLines(HistoryFile(s.core.DataFolder));
    if (lines) {
        // The rows have no key: nothing looks a row up by one, and a key made of the row's
        // number and its line read as a number for a blank line, which the list refuses, so
        // that a blank line ended the list there.
        for (const QString& line : *lines) {
            // The match is sought in the whole line as stored, regardless of case, so text from
            // any field can hit.
            if (!match.isEmpty() && !line.contains(match, Qt::CaseInsensitive))
                continue;
            const HistoryEntry e = ParseHistoryLine(line);
            if (byUser && e.user.compare(who, Qt::CaseInsensitive) != 0)
                continue;
            // The line itself goes last, into the hidden column, so that RemoveSelections can name
            // the exact entry.
            forms::ListItem& item =
                list.ListItems().AddRow(QString(), e.dateTime, {e.user, e.title, e.address, line});
            // Subitem 2 is the location name; it turns red for a blocked page.
            if (e.blocked)
                item.setSubItemForeColor(2, forms::vbRed);
        }
    }
    list.setSortKey(sortcol);
    list.setSorted(true);
    // After the sort: looking at the selection puts the waiting rows into the view, and the sort
    // would then take them all out and put them back again.
    list.setSelectedItem(nullptr);

    // The user names are read only while the box holds fewer than two entries; after that, later
    // loads leave the list of names alone.
    if (Combo1->ListCount() < 2 && lines) {
        Combo1->Clear();
        Combo1->AddItem(QStringLiteral("All Users"));
        for (const QString& name : ReadProfileList(s.core.DataFolder).names)
            Combo1->AddItem(name);
    }
}

// Asks for the history password and leaves "x" in denysw when the action must not go on, or an
// empty string when it may. Callers must test denysw directly after the call, since the next check
// overwrites it.
void frmBrowse7::CheckHistoryPassword()
{
    denysw.clear();
    const PasswordGate gate = AskHistoryPassword(session, pwmsg);
    if (gate == PasswordGate::Open)
        return;
    denysw = QStringLiteral("x");
    // A damaged password file refuses the action as well, but without the message about a wrong
    // password.
    if (gate != PasswordGate::Damaged)
        dialogs::MsgBox(QString::fromLatin1(kWrongPasswordMessage));
}

// Does not open the page itself: it leaves the address of the selected row in the session.
// ShowHistoryDisplay empties that field at each opening, so an old choice is not carried over.
void frmBrowse7::NavigateToUrl()
{
    forms::ListItem* item = ListView1->SelectedItem();
    if (!item)
        return;
    session.browsing.HistoryGoUrl = item->SubItems(3);
}

void frmBrowse7::RemoveSelections()
{
    // Removal is allowed only on the full list, and this is settled before the password is asked
    // for.
    if (!Text1->Text().isEmpty() || Combo1->Text() != QLatin1String("All Users")) {
        dialogs::MsgBox(QString::fromLatin1(kFilterMessage));
        return;
    }
    CheckHistoryPassword();
    if (is(denysw, "x"))
        return;
    QStringList selected;
    forms::ListItemCollection& items = ListView1->ListItems();
    // Sorting gives the rows another order than the file has, so the stored lines are collected
    // and not the row numbers. The collection counts from 1.
    for (int i = 1; i <= items.Count(); ++i)
        if (items.Item(i).Selected())
            selected << items.Item(i).SubItems(4);
    if (selected.isEmpty())
        return;
    // The file is read again, so that pages logged since the list was filled stay.
    const vb::FileResult r = RemoveHistoryLines(session.core.DataFolder, selected);
    if (!r)
        dialogs::MsgBox(QStringLiteral("The history could not be saved - nothing was removed (") +
                        r.error + QStringLiteral(")"));
    ListView1->setSortOrder(forms::lvwDescending);
    // Runs after a failed removal too, so the list again shows what the file holds.
    LoadHistoryList();
}

void frmBrowse7::ClearAllHistory()
{
    // The password comes first; the question below is put only to someone who may clear the
    // history.
    CheckHistoryPassword();
    if (is(denysw, "x"))
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Clear All History"),
                        dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    const QString path = HistoryFile(session.core.DataFolder);
    // A read-only file cannot be deleted, so its attributes are reset first.
    vb::SetAttr(path, vb::vbNormal);
    vb::Kill(path);
    ListView1->ListItems().Clear();
}

// Sets, changes or switches off the history password. A password already set must be entered
// before a new one is asked for, and a damaged file stops the whole action.
void frmBrowse7::SetPassword()
{
    const QString d = session.core.DataFolder;
    const StoredPassword state = HistoryPasswordState(d);
    if (state == StoredPassword::Damaged) {
        // A damaged file is never taken for "no password": it might stand for one.
        dialogs::MsgBox(QString::fromLatin1(kDamagedPasswordMessage));
        return;
    }
    if (state == StoredPassword::Set) {
        const std::optional<QString> typed = AskFunctionPassword(
            session, QStringLiteral("Enter Currently Set Password to be Changed."));
        if (!typed || !HistoryPasswordMatches(d, *typed)) {
            dialogs::MsgBox(QStringLiteral("Incorrect Password Entered"));
            return;
        }
    }
    const std::optional<QString> fresh = AskFunctionPassword(
        session,
        QStringLiteral("Enter Password to be set to allow History Functions such as 'Remove "
                       "Selection(s)', 'Clear History', 'Set Web Blocking', 'Enable Web "
                       "Blocking', 'Clean On Exit', and 'Stop Logging To History'. If password is "
                       "blank, it will turn off Password Checking."));
    pwmsg.clear();
    // Cancel and a blank entry differ: cancel gives no value and changes nothing, while a blank
    // entry goes on to SetHistoryPassword as an empty password.
    if (!fresh)
        return;
    const vb::FileResult r = SetHistoryPassword(d, *fresh);
    if (!r)
        dialogs::MsgBox(
            QStringLiteral("The password could not be saved - the old password stays (") + r.error +
            QStringLiteral(")"));
}

void frmBrowse7::SetWebBlocking()
{
    CheckHistoryPassword();
    if (is(denysw, "x"))
        return;
    TavrinSession& s = session;
    const auto lines = vb::readLines(WebBlockingFile(s.core.DataFolder));
    // Only the first line is offered for editing; a file that is empty or cannot be read gives an
    // empty box.
    const QString current = lines && !lines->isEmpty() ? lines->first() : QString();
    const dialogs::InputBoxResult answer = dialogs::InputBoxEx(
        QString::fromLatin1(kKeywordPrompt1) + QString::fromLatin1(kKeywordPrompt2),
        QStringLiteral("Tavrin"), current);
    // Tested apart from the text, because a blank answer is a valid entry and must not be mistaken
    // for a cancel.
    if (answer.cancelled)
        return;
    const bool blank = answer.text.isEmpty() || answer.text == QLatin1String(" ");
    // Done before SetBlockedKeywords, which is handed the session and so finds the switch already
    // matching the check box. For a blank entry the switch is not touched here.
    if (!blank)
        s.core.WebBlockingOn = Check1->Value() != 0;
    const vb::FileResult r = SetBlockedKeywords(s, answer.text);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The blocking keywords could not be saved (") + r.error +
                        QStringLiteral(")"));
        return;
    }
    // An entry that is not blank may still contain no usable keyword. It has been saved by then,
    // and the user is told that it blocks nothing.
    if (!blank && UsableKeywords(s.profiles.BlockedKeywords).isEmpty())
        dialogs::MsgBox(QStringLiteral("No usable keyword was entered - no web site will be "
                                       "blocked."));
}

// Holds back a click on a blocking box until the password is accepted. The click has already
// changed the box, so its new value is noted and the old one shown during the question. From 0, a
// click gives wanted = 1 and the box returns to 0; it becomes 1 again only if access is granted.
// Callers must stop when this returns false. It suits boxes with two states only.
bool frmBrowse7::guardBlockingClick(forms::CheckBox& box)
{
    const int wanted = box.Value();
    // Setting the value can raise Click again; the flag makes that inner call return at once
    // instead of asking for the password a second time.
    clicking_ = true;
    box.setValue(wanted ? 0 : 1);
    clicking_ = false;
    CheckHistoryPassword();
    if (is(denysw, "x"))
        return false;
    clicking_ = true;
    box.setValue(wanted);
    clicking_ = false;
    return true;
}

void frmBrowse7::EnableWebBlocking_Click()
{
    if (is(initsw, "x") || clicking_)
        return;
    if (!guardBlockingClick(*Check1))
        return;
    // Read after the guard, which has put the wanted value back into the box.
    session.core.WebBlockingOn = Check1->Value() != 0;
    if (const vb::FileResult r = SaveWebBlockingSettings(session); !r)
        dialogs::MsgBox(QStringLiteral("The blocking settings could not be saved (") + r.error +
                        QStringLiteral(")"));
}

// Keeps level 1 from being switched off: each click is answered by setting the grayed state again.
// The test for 2 and the flag stop the Click raised by that change from going round in a loop.
void frmBrowse7::Level1_Click()
{
    if (clicking_ || Check2->Value() == 2)
        return;
    clicking_ = true;
    Check2->setValue(2);
    clicking_ = false;
}

void frmBrowse7::Level2_Click()
{
    if (is(initsw, "x") || clicking_)
        return;
    if (!guardBlockingClick(*Check3))
        return;
    ProfileState& p = session.profiles;
    if (Check3->Value()) {
        p.BlockLevel2 = QStringLiteral("x");
    } else {
        // Level 3 cannot stand without level 2, so both marks go together and the level 3 box is
        // cleared to match.
        p.BlockLevel2.clear();
        p.BlockLevel3.clear();
        // Without the flag, clearing the box could run Level3_Click, with its own password
        // question and save.
        clicking_ = true;
        Check4->setValue(0);
        clicking_ = false;
    }
    if (const vb::FileResult r = SaveWebBlockingSettings(session); !r)
        dialogs::MsgBox(QStringLiteral("The blocking settings could not be saved (") + r.error +
                        QStringLiteral(")"));
}

void frmBrowse7::Level3_Click()
{
    if (is(initsw, "x") || clicking_)
        return;
    if (!guardBlockingClick(*Check4))
        return;
    ProfileState& p = session.profiles;
    if (Check4->Value()) {
        // Turning level 3 on turns level 2 on with it, the counterpart of the rule in
        // Level2_Click. Turning it off leaves level 2 as it is.
        p.BlockLevel2 = QStringLiteral("x");
        p.BlockLevel3 = QStringLiteral("x");
        clicking_ = true;
        Check3->setValue(1);
        clicking_ = false;
    } else {
        p.BlockLevel3.clear();
    }
    if (const vb::FileResult r = SaveWebBlockingSettings(session); !r)
        dialogs::MsgBox(QStringLiteral("The blocking settings could not be saved (") + r.error +
                        QStringLiteral(")"));
}

// A click on the column already sorted ascending reverses it; in all other cases the order becomes
// ascending. After opening, the list is descending on column 0, so a first click there gives
// ascending and a second descending.
void frmBrowse7::ColumnClick(int column)
{
    forms::ListView& list = *ListView1;
    const int order = column == sortcol && list.SortOrder() == forms::lvwAscending
                          ? forms::lvwDescending
                          : forms::lvwAscending;
    list.setSortKey(column);
    list.setSortOrder(order);
    list.setSorted(true);
    // Kept so that LoadHistoryList sorts by the same column when the list is rebuilt.
    sortcol = column;
}

// Opens the history display for a browser window. The session supplies the form, which is reset,
// given the colours of the calling window and told through the mailbox to refill its list.
void ShowHistoryDisplay(frmBrowse& f)
{
    TavrinSession& s = f.session;
    // The history buttons stay pressed while the display shows; closing it releases them.
    for (forms::Toolbar* bar : {&*f.Toolbar2, &*f.Toolbar11})
        vb::resumeNext([&] {
            forms::ToolbarButton& b = bar->Buttons(QStringLiteral("history"));
            b.setStyle(forms::tbrCheck);
            b.setValue(forms::tbrPressed);
        });
    vb::resumeNext([&] { SyncXPButtonStates(f); });
    for (forms::Toolbar* bar : {&*f.Toolbar2, &*f.Toolbar11})
        vb::resumeNext([&] { bar->Refresh(); });
    s.browsing.HistoryGoUrl.clear();
    s.core.HistoryOpenerHwnd = f.hWnd();
    frmBrowse7& h = s.historyDisplay();
    // Loaded before its controls are used below, so that they have been designed and wired.
    forms::Load(h);
    vb::resumeNext([&] {
        h.Frame1->setBackColor(f.BackColor());
        h.Frame2->setBackColor(f.BackColor());
        for (forms::Label* l : {&*h.Label1, &*h.Label2, &*h.Label3}) {
            l->setBackColor(f.Label2->BackColor());
            l->setForeColor(f.Label2->ForeColor());
        }
    });
    // Closing left the form minimized, so the state is reset before it is shown.
    h.setWindowState(forms::vbNormal);
    // Filters of an earlier showing are dropped here, so the requested refill brings all entries.
    h.Text1->setText(QString());
    h.Combo1->setText(QStringLiteral("All Users"));
    QString& mailbox = s.core.HistoryFormMailbox;
    // "x" is what formUnload leaves after hiding. Either value becomes a refill request for the
    // next timer tick; others, such as a pending "u", are left alone.
    if (is(mailbox, "l") || is(mailbox, "x"))
        mailbox = QStringLiteral("ll");
    h.Show();
}

} // namespace tavrin

/*
 * Builds the console window, fills its machine list from a status folder and writes command files
 * for the chosen machines. Form_Load and a three-second timer start a refresh, which normally
 * reads the folder on a second thread and hands the result back to the window's thread, where the
 * rows are merged and drawn. A click in the list copies the selected names to List1, and sending
 * walks List1 and writes a command for each name. The field statloc ties the two halves together:
 * status files are read from that folder and commands are written into it. The layout must be
 * saved before a resize can scale it.
 */
#include "cycler/monitor/console_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <thread>

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/key_form.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/shared_files.h"
#include "cycler/process/restart.h"
#include "cycler/setup/command_bar.h"
#include "cycler/setup/quorrel_form.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"
#include "platform/win/settings.h"

namespace monitor {

namespace {
// Shown under the list only when the folder was reached, held status files and gave no problem to
// report.
const QString kRefreshText = QStringLiteral(
    "Above data is refreshed every 3 seconds from Quorrel program running on remote machines.");
// Red is in the lowest byte of these colour values, green in the next: 0x0000FF00 is pure green.
constexpr win::ColorValue kRed = 0x000000FF;

// A text a user typed becomes one field: a "^" or a line break would split it.
QString asField(const QString& text)
{
    QString t = text;
    // Each such character gives way to exactly one space, so "a^b" becomes "a b" and the number of
    // fields in the line stays fixed.
    for (QChar& c : t)
        if (c == QLatin1Char('^') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

bool needsKey(const QString& function)
{
    return !obeyedWithoutKey(function);
}

// A command bar's one button fills the bar: its size is given in pixels, the bar's in twips.
int pixels(double twips)
{
    // There are 15 twips to a pixel here, and the 0.5 rounds to the nearest: 1005 gives 67, and
    // 310 (20.67) gives 21.
    return int(twips / 15 + 0.5);
}
} // namespace

frmQuorrel6::frmQuorrel6(const QString& folder) : folder_(folder)
{
    Load.connect([this] { Form_Load(); });
    Resize.connect([this] { Form_Resize(); });
}

// Destroying alive_ lets the weak pointer held by a reading still under way expire, and that
// reading then drops its result without touching the window.
frmQuorrel6::~frmQuorrel6() = default;

void frmQuorrel6::design()
{
    // The menu bar's height is added so that it takes nothing from the controls: Frame2 ends at
    // 5280 + 2415 = 7695, just inside the 7755 below the bar.
    setup::setUpQuorrelForm(*this, QStringLiteral("Quorrel Monitor"), 10365,
                            7755 + setup::kMenuBarTwips, ownerIcon);

    // The two top menus go on the window's menu bar; their items in their submenus.
    mnuf->setParentMenu(nullptr);
    mnuf->setCaption(QStringLiteral("&File"));
    mnuexit->setParentMenu(&*mnuf);
    mnuexit->setCaption(QStringLiteral("&Exit"));
    mnus->setParentMenu(nullptr);
    mnus->setCaption(QStringLiteral("&Setup"));
    mnuset->setParentMenu(&*mnus);
    mnuset->setCaption(QStringLiteral("&Setup Status File Location"));
    mnukey->setParentMenu(&*mnus);
    mnukey->setCaption(QStringLiteral("Set Monitor &Key"));
    mnuatop->setParentMenu(&*mnus);
    mnuatop->setCaption(QStringLiteral("&Always On Top"));
    mnuexit->Click.connect([this] { forms::Unload(*this); });
    mnuset->Click.connect([this] { mnuset_Click(); });
    mnukey->Click.connect([this] { mnukey_Click(); });
    mnuatop->Click.connect([this] { mnuatop_Click(); });

    Frame1->setCaption(QStringLiteral("Machines Running Quorrel"));
    Frame1->Move(75, 120, 10215, 4815);
    ListView1->setContainer(*Frame1);
    // Under the frame's title and its top line (on the line, the line ran through the list's
    // headings).
    ListView1->Move(105, 285, 9990, 4410);
    ListView1->setView(forms::lvwReport);
    ListView1->setMultiSelect(true);
    ListView1->setFullRowSelect(true);
    // The chosen rows stay visible while the user types in the message fields below.
    ListView1->setHideSelection(false);
    // The first column's text is the machine name by which applySnapshot and List1 know a row, so
    // it must not be edited in place.
    ListView1->setLabelEdit(false);
    // The first column is the item's own text; the other twelve are sub-items 1 to 12, filled from
    // row.columns 0 to 11. The order therefore matters: "Message Displayed" is SubItems(9), which
    // McToolBar3_Click reads, and "Refused Command" is columns 11, which problemsText reads.
    const std::pair<const char*, int> columns[] = {
        {"Machine Name", 1440},
        {"Machine Time", 1200},
        {"Logged In As", 1200},
        {"Current Status", 1200},
        {"Current URL", 3399},
        {"Screen #", 1000},
        {"Current PlayList", 3399},
        {"Exe Location", 1440},
        {"Exe Version", 1200},
        {"Message Displayed", 1600},
        {"Message EnteredBy", 1600},
        {"BIB Displayed", 1600},
        // Commands a machine refused (unsigned, unreadable, failed) are reported here.
        {"Refused Command", 2400}};
    for (const auto& [header, width] : columns)
        ListView1->ColumnHeaders().Add(0, QString(), QString::fromUtf8(header), width);
    ListView1->setSortKey(0);
    ListView1->Click.connect([this] { ListView1_Click(); });

    Label1->setCaption(kRefreshText);
    Label1->Move(1800, 5040, 7455, 495);
    Frame2->setCaption(QStringLiteral("Message Sending"));
    Frame2->Move(75, 5280, 10215, 2415);

    // The container is set before the move because the positions are counted from Frame2's corner,
    // not the window's.
    auto inFrame = [this](forms::Control& c, double l, double t, double w, double h) {
        c.setContainer(*Frame2);
        c.Move(l, t, w, h);
    };
    Label2->setCaption(QStringLiteral("Machine(s) To Send To"));
    inFrame(*Label2, 240, 480, 1935, 255);
    inFrame(*List1, 240, 720, 1695, 1425);
    Label3->setCaption(QStringLiteral("Message Function"));
    inFrame(*Label3, 2040, 480, 2055, 255);
    // Style 2 is a drop-down list without typing, so Text() is either empty or one of the
    // functions added below.
    Combo2->setStyle(2);
    inFrame(*Combo2, 2040, 720, 2295, 315);
    for (const QString& f : commandFunctions())
        Combo2->AddItem(f);
    Label4->setCaption(QStringLiteral("Message To Send"));
    inFrame(*Label4, 4440, 480, 4695, 255);
    inFrame(*Text1, 4440, 720, 3735, 285);
    Text1->setToolTipText(QStringLiteral(
        "This message will be displayed at bottom of Quorrel screen on selected machine(s)."));
    Label5->setCaption(QStringLiteral("Time Length for Message Display/BIB"));
    inFrame(*Label5, 8400, 300, 1695, 390);
    Label5->setWordWrap(true); // two lines: the caption is wider than the label
    inFrame(*Text2, 8400, 720, 855, 285);
    Text2->setToolTipText(QStringLiteral(
        "Enter time length followed by 'H' for hours, 'M' for minutes, 's' for seconds, or 0 for "
        "forever till stop sent. Only one can be used."));
    inFrame(*Picture1, 4680, 1080, 255, 255);
    // The back colours of the two boxes are the only store of the message colours: previewColours
    // shows them and messageFields sends them. They start as green behind black text.
    Picture1->setBackColor(0x0000FF00);
    Picture1->setToolTipText(
        QStringLiteral("Click to change the background color for message display"));
    inFrame(*Picture2, 5040, 1080, 255, 255);
    Picture2->setBackColor(0x00000000);
    Picture2->setToolTipText(QStringLiteral("Click to change the text color for message display"));
    Picture1->Click.connect([this] { Picture_Click(*Picture1); });
    Picture2->Click.connect([this] { Picture_Click(*Picture2); });

    inFrame(*McToolBar3, 5880, 1080, 1005, 300);
    setup::setupCommandBar(*McToolBar3, QStringLiteral("Retrieve Msg"),
                           QStringLiteral("Click to retrieve a message currently displayed on "
                                          "selected machine"),
                           pixels(1005), pixels(300));
    const std::tuple<forms::Label*, const char*, double, double> labels[] = {
        {&*Label10, "---------------Time Length Input----------------", 1080, 2775},
        {&*Label6, "Blank = Till Stop Message Sent", 1320, 2655},
        {&*Label7, "#H = Hours (IE: '1H' = 1 hour)", 1560, 2655},
        {&*Label8, "#M = Minutes (IE: '10M' = 10 minutes)", 1800, 2895},
        {&*Label9, "#S = Seconds (IE: '30s' = 30 seconds)", 2040, 2775}};
    // The captions on the frame draw no background of their own: the notes at its right-hand
    // edge reach its line, and a label's background would wipe the line out.
    for (const auto& [label, text, top, width] : labels) {
        label->setCaption(QString::fromUtf8(text));
        label->setBackStyle(0);
        inFrame(*label, 7320, top, width, label == &*Label8 ? 375 : 255);
    }
    inFrame(*McToolBar2, 2040, 1560, 1455, 390);
    setup::setupCommandBar(*McToolBar2, QStringLiteral("Reset Selections"), QString(), pixels(1455),
                           pixels(390));
    inFrame(*McToolBar1, 3840, 1560, 3015, 390);
    setup::setupCommandBar(*McToolBar1, QStringLiteral("Send Message"), QString(), pixels(3015),
                           pixels(390));
    inFrame(*McToolBar5, 4200, 2040, 1005, 300);
    setup::setupCommandBar(*McToolBar5, QStringLiteral("Select BIB"),
                           QStringLiteral("Select a BrowserInBrowser file to launch on selected "
                                          "machine"),
                           pixels(1005), pixels(300));
    inFrame(*McToolBar4, 5400, 2040, 1005, 300);
    setup::setupCommandBar(*McToolBar4, QStringLiteral("Setup BIB"),
                           QStringLiteral("Create or Edit a BrowserInBrowser file"), pixels(1005),
                           pixels(300));
    Label11->setCaption(QString());
    Label11->setForeColor(kRed);
    Label11->setFontName(QStringLiteral("Tahoma"));
    Label11->setFontSize(6.75);
    // The chosen BrowserInBrowser file's name: without a background of its own (empty, it drew
    // a grey strip), and inside the frame's box above its foot line.
    Label11->setBackStyle(0);
    // A file's name on one line; the whole path is its tip.
    Label11->setOneLine(true);
    inFrame(*Label11, 240, 2100, 3855, 255);
    // The bars pass the number of the button clicked; each has one button, so the number is
    // ignored.
    McToolBar1->Click.connect([this](int) { McToolBar1_Click(); });
    McToolBar2->Click.connect([this](int) { McToolBar2_Click(); });
    McToolBar3->Click.connect([this](int) { McToolBar3_Click(); });
    McToolBar4->Click.connect([this](int) { McToolBar4_Click(); });
    McToolBar5->Click.connect([this](int) { McToolBar5_Click(); });

    // Three seconds, as kRefreshText tells the user. The first reading does not wait for the
    // timer: Form_Load starts it.
    Timer1->setInterval(3000);
    Timer1->setEnabled(true);
    Timer1->Tick.connect([this] { RefreshMachineList(); });
}

void frmQuorrel6::Form_Load()
{
    try {
        // The positions must be saved while they are still those of design(); until then
        // Form_Resize finds no layout and does nothing.
        SaveLayout();
        previewColours();
        // The folder has to be known before the first refresh, which otherwise only asks the user
        // to set one.
        statloc = loadStatloc(folder_);
        RefreshMachineList();
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void frmQuorrel6::previewColours()
{
    // The message box itself serves as the preview, so the user types in the colours that will be
    // sent.
    Text1->setBackColor(Picture1->BackColor());
    Text1->setForeColor(Picture2->BackColor());
}

// ---- the machine list -------------------------------------------------------------------

void frmQuorrel6::RefreshMachineList()
{
    if (statloc.isEmpty()) {
        Label1->setCaption(QStringLiteral("No status folder is set: use Setup, Setup Status File "
                                          "Location."));
        return;
    }
    if (!readInBackground) {
        applySnapshot(readStatusFolder(statloc));
        return;
    }
    // One reading at a time; a share that answers slowly only delays the next refresh.
    if (reading_)
        return;
    // The flag is set and cleared on the window's thread only, so it needs no lock.
    reading_ = true;
    std::weak_ptr<Alive> alive = alive_;
    // The thread works on its own copy of the path, since mnuset_Click may change statloc while
    // the folder is being read.
    const QString folder = statloc;
    std::thread([this, alive, folder] {
        FolderSnapshot snap = readStatusFolder(folder);
        // The result is queued to the application object, which lives on the window's thread,
        // because controls may not be touched from the reading thread. The call arrives even when
        // the window is gone, hence the check of alive before any member is used.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, snap = std::move(snap)] {
                if (alive.expired())
                    return;
                // Cleared before the result is judged, so that a dropped reading still lets the
                // next timer tick start a new one.
                reading_ = false;
                // A result is dropped when the window has been unloaded, or when the user chose
                // another folder meanwhile: machines of the old folder must not appear under the
                // new one.
                if (isLoaded() && snap.statloc == statloc)
                    applySnapshot(snap);
            },
            Qt::QueuedConnection);
    }).detach();
}

void frmQuorrel6::applySnapshot(const FolderSnapshot& snapshot)
{
    try {
        // The rows are merged first, because both problemsText and the list below work from rows_
        // and not from the snapshot alone.
        rows_.apply(snapshot);
        if (!snapshot.reachable)
            Label1->setCaption(QStringLiteral("The status folder ") + snapshot.statloc +
                               QStringLiteral(" cannot be reached."));
        else if (snapshot.files.empty())
            Label1->setCaption(QStringLiteral("No Quorrel status files in ") + snapshot.statloc +
                               QLatin1Char('.'));
        else
            Label1->setCaption(problemsText(snapshot).value_or(kRefreshText));

        forms::ListView& lv = *ListView1;
        // Sorting is off during the changes so that rows do not move while they are visited by
        // index; it is turned on again once all are filled.
        lv.setSorted(false);
        // Rows whose machine is gone go first, then the others are updated in place or added.
        for (int i = lv.ListItems().Count(); i >= 1; --i) {
            // Going from the last row to the first keeps the remaining indexes valid: removing row
            // 3 leaves rows 1 and 2 where they were.
            if (!rows_.rows().count(lv.ListItems(i).Text()))
                lv.ListItems().Remove(i);
        }
        for (const auto& [name, row] : rows_.rows()) {
            // The key finds the row again at the next refresh, so it must be built the same way
            // each time: machine LAB1 has the key QuorrelLAB1.
            const QString key = QStringLiteral("Quorrel") + name;
            // A row already present is reused, not replaced, so the user's selection outlasts the
            // refresh.
            forms::ListItem* item = lv.ListItems().find(key);
            if (!item)
                item = &lv.ListItems().Add(0, key, name);
            // A row with fewer than twelve values gives empty text for the rest, which also wipes
            // what an earlier refresh put there.
            for (int c = 0; c < 12; ++c)
                item->setSubItems(c + 1, row.columns.value(c));
            // Only the machine's name and time are marked. Colour and weight are set either way,
            // so a machine that reports again goes back to plain black.
            const win::ColorValue colour = row.stale ? kRed : 0;
            for (int c : {0, 1}) {
                item->setSubItemForeColor(c, colour);
                item->setSubItemBold(c, row.stale);
            }
        }
        lv.setSorted(true);
        // Runs once, at the first refresh that leaves rows in the list, so that the window opens
        // with nothing selected. Afterwards firsttime holds "x" and the user's choice is left
        // alone.
        if (firsttime.isEmpty() && lv.ListItems().Count() > 0) {
            firsttime = QStringLiteral("x");
            for (int i = 1; i <= lv.ListItems().Count(); ++i)
                lv.ListItems(i).setSelected(false);
            lv.setSelectedItem(nullptr);
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// A machine's refused command, and a status file that could not be read, show under the list
// where no scrolling is needed (the refused command's column is the last of thirteen).
std::optional<QString> frmQuorrel6::problemsText(const FolderSnapshot& snapshot) const
{
    QStringList problems;
    for (const auto& [name, row] : rows_.rows()) {
        // Index 11 is the thirteenth column of the list, since the machine name is not part of
        // columns. LAB1 with the text "unsigned" there gives "LAB1: unsigned".
        if (!row.columns.value(11).isEmpty())
            problems << name + QStringLiteral(": ") + row.columns.value(11);
    }
    for (const MachineStatus& m : snapshot.files) {
        if (!m.unreadable.isEmpty())
            problems << QStringLiteral("The status file of %1 was refused: %2")
                            .arg(m.machine, m.unreadable);
    }
    // No value, as opposed to an empty text, makes applySnapshot fall back to the usual refresh
    // note.
    if (problems.isEmpty())
        return std::nullopt;
    return problems.join(QStringLiteral("; "));
}

// ---- choosing, retrieving, colours ----------------------------------------------------------

void frmQuorrel6::ListView1_Click()
{
    // List1 is rebuilt from nothing at each click, so it holds each selected row once, in the
    // order of the list.
    List1->Clear();
    for (int i = 1; i <= ListView1->ListItems().Count(); ++i) {
        if (ListView1->ListItems(i).Selected())
            List1->AddItem(ListView1->ListItems(i).Text());
    }
}

void frmQuorrel6::McToolBar2_Click()
{
    for (int i = 1; i <= ListView1->ListItems().Count(); ++i)
        ListView1->ListItems(i).setSelected(false);
    // The current item is kept apart from the rows' selected marks, and McToolBar3_Click goes by
    // it, so it has to be cleared as well.
    ListView1->setSelectedItem(nullptr);
    List1->Clear();
}

void frmQuorrel6::McToolBar3_Click()
{
    forms::ListItem* item = ListView1->SelectedItem();
    if (!item)
        return;
    // Sub-item 9 is "Message Displayed". The opening "Yes - Msg='" is 11 characters long, so "Yes
    // - Msg='Hello'" gives Hello once the closing quote is cut. "No" empties the message box, and
    // other texts leave it as it is.
    const QString shown = item->SubItems(9);
    if (shown.startsWith(QStringLiteral("Yes - Msg='")))
        Text1->setText(shown.mid(11).chopped(shown.endsWith(QLatin1Char('\'')) ? 1 : 0));
    else if (shown == QStringLiteral("No"))
        Text1->setText(QString());
}

void frmQuorrel6::Picture_Click(forms::PictureBox& box)
{
    CommonDialog1->Flags = dialogs::cdlCCFullOpen;
    CommonDialog1->Color = box.BackColor();
    // A cancelled dialog is to come back as a non-zero result, and the box then keeps its colour.
    CommonDialog1->CancelError = true;
    if (CommonDialog1->ShowColor() != 0)
        return;
    box.setBackColor(CommonDialog1->Color);
    previewColours();
}

// ---- picture-in-picture settings ---------------------------------------------------------

void frmQuorrel6::McToolBar5_Click()
{
    CommonDialog1->InitDir = folder_;
    CommonDialog1->Filter = QStringLiteral("Quorrel-BIB (Quorrel-BIB-*.bib)|;Quorrel-BIB-*.bib|");
    CommonDialog1->FilterIndex = 1;
    // The dialog object is shared with the choice of a new program in McToolBar1_Click, so a name
    // left over from there must not pass for a choice made here.
    CommonDialog1->FileName.clear();
    CommonDialog1->CancelError = true;
    if (CommonDialog1->ShowOpen() != 0 || CommonDialog1->FileName.isEmpty())
        return;
    const QString path = CommonDialog1->FileName;
    const QString name = QFileInfo(path).fileName();
    // This caption is more than a display: McToolBar1_Click takes an empty one to mean that no
    // file was chosen, and messageFields sends it as a field.
    Label11->setCaption(QStringLiteral("BIB=") + name);
    Label11->setToolTipText(QStringLiteral("BIB=") + path);
    const QStringList lines = vb::readLines(path).value_or(QStringList());
    // The file's first seven lines go into these members in this order, which is also the order in
    // which messageFields sends them.
    QString* members[] = {&bibpos,     &bibwidth, &bibheight, &bibrpress1,
                          &bibtpress1, &biburl,   &bibreftime};
    for (int i = 0; i < 7 && i < lines.size(); ++i)
        *members[i] = lines[i];
}

void frmQuorrel6::McToolBar4_Click()
{
    // An empty std::function throws when called, so the button does nothing until the program has
    // set one.
    if (openBibSetup)
        openBibSetup(*this);
}

// ---- sending -------------------------------------------------------------------------------

QStringList frmQuorrel6::messageFields(const QString& function) const
{
    // The receiver sees a line without field names, so position is all that counts: this function
    // has ten fields, the others six.
    if (function == kDisplayBrowserInBrowser)
        return {function,
                asField(bibpos),
                asField(bibwidth),
                asField(bibheight),
                asField(bibrpress1),
                asField(bibtpress1),
                asField(biburl),
                asField(bibreftime),
                asField(Label11.peek() ? Label11.peek()->Caption() : QString()),
                asField(Text2.peek()->Text())};
    // The colours travel as decimal numbers: a message "Hi" for 10M in the starting colours ends
    // as ^Hi^10M^ then the user's name, then ^65280^0.
    return {function,
            asField(Text1.peek()->Text()),
            asField(Text2.peek()->Text()),
            asField(shell::Environ(QStringLiteral("USERNAME"))),
            QString::number(Picture1.peek()->BackColor()),
            QString::number(Picture2.peek()->BackColor())};
}

// Writes one machine's command file. The error text is set only on failure; McToolBar1_Click
// relies on this and takes an empty error to mean that all went well.
bool frmQuorrel6::writeCommand(const QString& machine, const QStringList& fields, QString& error)
{
    const QString key = monitorKey();
    // The signature takes in the machine's name and the current time, so each machine needs a line
    // of its own. With a key set, every function is signed; without one the bare fields go out,
    // which McToolBar1_Click allows only for functions obeyed without a key.
    const QStringList line =
        key.isEmpty() ? fields : signCommand(fields, machine, key, vb::Now().toMSecsSinceEpoch());
    // Made beside the target and renamed over it, readable by the accounts the folder lets in.
    const vb::FileResult r = writeSharedFile(MachineCommandFile(statloc, machine),
                                             vb::joinLines({line.join(QLatin1Char('^'))}).toUtf8());
    if (!r)
        error = r.error;
    return bool(r);
}

// All refusals come before the first write, so a message box about missing input means that
// nothing has reached the status folder. After that come the program file, if one is sent, then
// the commands.
void frmQuorrel6::McToolBar1_Click()
{
    const QString function = Combo2->Text();
    if (function == kDisplayBrowserInBrowser && Label11->Caption().isEmpty())
        return;
    if (function.isEmpty())
        return;
    if ((function == kDisplayMessageCentered || function == kDisplayMarqueeMessage) &&
        Text1->Text().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Must enter Message To Send"));
        return;
    }
    // Machines obey these only from a console that holds their monitor key.
    if (needsKey(function) && monitorKey().isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Set the Monitor Key first (Setup, Set Monitor Key): the "
                                       "machines carry out this function only when it is signed."));
        return;
    }
    // Checked before the file dialog, so that no program is copied into the status folder when
    // there is nobody to send it to.
    if (List1->ListCount() == 0) {
        dialogs::MsgBox(QStringLiteral("No machine selected - nothing was sent"));
        return;
    }
    // The fields are built once and are the same for all machines; writeCommand signs them anew
    // for each.
    QStringList fields = messageFields(function);
    if (function == kSendNewVersion) {
        // The new program goes into the status folder; its SHA-256 travels in the signed line,
        // so a machine installs exactly the file the console chose.
        CommonDialog1->DialogTitle = QStringLiteral("Select the new Quorrel program");
        CommonDialog1->Filter = QString();
        CommonDialog1->FileName.clear();
        CommonDialog1->CancelError = true;
        if (CommonDialog1->ShowOpen() != 0 || CommonDialog1->FileName.isEmpty())
            return;
        vb::ReadRules rules;
        // Limits how much of a wrongly chosen file is read into memory.
        rules.maxBytes = kMaxProgramBytes;
        rules.exactName = true;
        const vb::FileRead in = vb::readFile(CommonDialog1->FileName, rules);
        if (!in.ok()) {
            dialogs::MsgBox(vb::readRefusalText(in));
            return;
        }
        // The same bytes are written and hashed, so the hash fits the copy in the status folder
        // even if the chosen file changes in the meantime.
        const QByteArray& program = in.bytes;
        // The copy takes this program's own file name, whatever the chosen file was called. It is
        // written before any command, so that a machine which reads its command finds the program
        // already there.
        const QString target = statloc + QLatin1Char('/') + shell::exeName();
        if (const vb::FileResult r = writeSharedFile(target, program); !r) {
            dialogs::MsgBox(r.error);
            return;
        }
        // Added as the seventh field before writeCommand signs the line, so the signature covers
        // it.
        fields << sha256Hex(program);
    }
    const QString self = machineName();
    // These two functions restart Quorrel, and on the console's own machine that would end the
    // sending half-way. Its command is therefore written last: with A, this machine and B chosen,
    // the order is A, B, this machine.
    const bool restartFunction = function == kSendNewVersion || function == kRestartQuorrel;
    bool selfAside = false;
    int sent = 0;
    QString error;
    for (int i = 0; i < List1->ListCount(); ++i) {
        const QString name = List1->List(i);
        if (restartFunction && name == self) {
            selfAside = true;
            continue;
        }
        // The first failure stops the sending and also holds back the command for this machine. If
        // the second of three fails, the user reads "Sent to 1 of 3 machine(s)."
        if (!writeCommand(name, fields, error))
            break;
        ++sent;
    }
    if (error.isEmpty() && selfAside && writeCommand(self, fields, error))
        ++sent;
    if (!error.isEmpty()) {
        dialogs::MsgBox(error + QStringLiteral("\r\n\r\nSent to %1 of %2 machine(s).")
                                    .arg(sent)
                                    .arg(List1->ListCount()));
        return;
    }
    dialogs::MsgBox(QStringLiteral("Message Function has been sent"));
    // The window closes only after every command was written and this machine was among them, as
    // its Quorrel is about to restart.
    if (selfAside)
        forms::Unload(*this);
}

// ---- menus ---------------------------------------------------------------------------------

void frmQuorrel6::mnuset_Click()
{
    try {
        const dialogs::InputBoxResult answer =
            dialogs::InputBoxEx(kStatusFolderPrompt, QStringLiteral("Quorrel Status Setup"),
                                configuredStatusFolder(folder_));
        // Cancelling, an empty answer and a single space all leave the present folder in force.
        if (answer.cancelled || answer.text.isEmpty() || answer.text == QStringLiteral(" "))
            return;
        // The setting is stored before statloc changes, so if storing throws, the window goes on
        // with the old folder.
        writeStatusFolderLine(folder_, answer.text);
        // File paths are made by adding "/" and a name, so the folder is kept without a separator
        // at its end. The list follows at the next timer tick.
        statloc = withoutTrailingSeparator(answer.text);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void frmQuorrel6::mnukey_Click()
{
    // The window keeps no copy of the key; monitorKey() is asked again at each sending, so a new
    // key counts from the next one.
    ShowMonitorKeyForm(this);
}

void frmQuorrel6::mnuatop_Click()
{
    // The check mark is the state itself: it is flipped first, and both the saved setting and the
    // window follow it.
    mnuatop->setChecked(!mnuatop->Checked());
    const bool on = mnuatop->Checked();
    win::SaveSetting(QStringLiteral("Qlsv2"), QStringLiteral("Options"), QStringLiteral("Top"),
                     on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    setAlwaysOnTop(on);
}

// ---- proportional layout -------------------------------------------------------------------

void frmQuorrel6::SaveLayout()
{
    // The inner size at load is the base of all later scaling; Form_Resize divides by it and so
    // refuses zero.
    lngFormWidth = long(ScaleWidth());
    lngFormHeight = long(ScaleHeight());
    layout_.clear();
    for (forms::ControlBase* base : Controls()) {
        // Controls() also gives entries that are not a forms::Control and have no place on the
        // window; the cast leaves them out.
        auto* c = dynamic_cast<forms::Control*>(base);
        if (c)
            layout_[c] = {c->Left(), c->Top(), c->Width(), c->Height()};
    }
}

void frmQuorrel6::Form_Resize()
{
    try {
        // State 1 is minimized, where the inner size says nothing useful about the layout.
        if (layout_.empty() || lngFormWidth <= 0 || lngFormHeight <= 0 || WindowState() == 1)
            return;
        // Too small a window is first brought back to the least size, one dimension at a time. The
        // return leaves the placing to the Resize that the new size sets off.
        if (Height() < 7500) {
            setHeight(7500);
            return;
        }
        if (Width() < 9600) {
            setWidth(9600);
            return;
        }
        // The factors apply to the saved positions, not the present ones, so rounding does not
        // build up over many resizes. At one and a half times the saved width, a left edge of 240
        // becomes 360.
        const double fx = ScaleWidth() / double(lngFormWidth);
        const double fy = ScaleHeight() / double(lngFormHeight);
        for (const auto& [c, l] : layout_)
            c->Move(l.left * fx, l.top * fy, l.width * fx, l.height * fy);
        // From here on, controls that should not grow are put right. This must follow the scaling,
        // whose results it reads and partly overwrites.
        Combo2->setTop(Text1->Top());
        Combo2->setLeft(Label3->Left());
        Label5->setHeight(385);
        // The two-line caption keeps its height and ends 50 above the box: with the box at 720 it
        // starts at 285.
        Label5->setTop(Text2->Top() - 385 - 50);
        const std::pair<controls::McToolBar*, double> widths[] = {{&*McToolBar1, 3015},
                                                                  {&*McToolBar2, 1455},
                                                                  {&*McToolBar3, 1005},
                                                                  {&*McToolBar4, 1005},
                                                                  {&*McToolBar5, 1005}};
        // The bars keep their designed width while their height follows the window, and the button
        // inside has to be resized to match: a height of 450 gives 30 pixels.
        for (const auto& [bar, w] : widths) {
            bar->setWidth(w);
            bar->setButtonsWidth(pixels(w));
            bar->setButtonsHeight(pixels(bar->Height()));
        }
        Text1->setHeight(285);
        Text2->setHeight(285);
        Picture1->setHeight(255);
        Picture2->setHeight(255);
        Label8->setWidth(2895);
        Label9->setWidth(2895);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// ---- opening ---------------------------------------------------------------------------------

void ConsoleOpener::open(const QString& folder, forms::Form* owner)
{
    // A console already open is only shown again; the folder and owner passed this time are not
    // used.
    if (console_ && console_->isLoaded()) {
        console_->Show();
        return;
    }
    // A console the user has closed is still held here, unloaded, until this replaces it, so each
    // opening starts with fresh rows and settings.
    console_ = std::make_unique<frmQuorrel6>(folder);
    // Set before Show, since design() hands the icon to the form setup. Without an owner it stays
    // empty.
    if (owner)
        console_->ownerIcon = owner->Icon();
    console_->Show();
}

void ConsoleOpener::close()
{
    // Unloaded while the object is still whole, and only then destroyed; a window the user has
    // already closed is just released.
    if (console_ && console_->isLoaded())
        forms::Unload(*console_);
    console_.reset();
}

} // namespace monitor

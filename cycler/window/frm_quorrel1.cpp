// Quorrel's main window: its controls and menus, the load with its fixed order (Office settings,
// status folder, options, auto-start), the options file and the option items, always-on-top and
// the unload.
#include "cycler/window/frm_quorrel1.h"

#include <QCoreApplication>

#include "cycler/engine/cycler_files.h"
#include "cycler/window/cycler_options.h"
#include "cycler/window/monitor_services.h"
#include "platform/forms/constants.h"
#include "platform/gdi/picture.h"
#include "platform/shell/process.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"

namespace quorrel {

// Only connects the form's own events; the controls are set up in design(). The handlers capture
// this, so they hold good only as long as the window exists.
frmQuorrel1::frmQuorrel1()
{
    Load.connect([this] { Form_Load(); });
    Unload.connect([this](bool&) { Form_Unload(); });
    Resize.connect([this] { LayoutCyclerWindow(); });
    KeyDown.connect([this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
}

// Form_Unload lets go of the same hold, but a window destroyed without an unload would not get
// there. engine is a member, so it is still alive while this body runs.
frmQuorrel1::~frmQuorrel1()
{
    engine.holdWhileCycling(false);
}

// Builds the whole window before any page or option is read: places and colours first, then the
// timers, menus and browser events. Places are in twips and count from the container, so
// setContainer goes with each Move of a control that sits inside another.
void frmQuorrel1::design()
{
    setCaption(QStringLiteral("Quorrel"));
    // The form gets each key before the control that has the focus, so Form_KeyDown still works
    // while the address box is being typed in.
    setKeyPreview(true);
    setBorderStyle(forms::vbSizable);
    Move(0, 0, 11685 + 120, 8190 + 690);

    designToolbar();

    Text1->setContainer(*Toolbar1);
    Text1->Move(0, 25, 4000, 285);
    Text1->setToolTipText(QStringLiteral("Enter Web Address"));
    Text1->setText(QString());

    Frame1->setBorderStyle(1);
    Frame1->setCaption(QString());
    Frame1->Move(0, 360, 11685, 7575);

    Text2->setContainer(*Frame1);
    Text2->Move(8400, 5520, 255, 285);
    WebBrowser1->setContainer(*Frame1);
    // Leaves a margin of 75 on each side of Frame1: 11685 - 2 * 75 = 11535 wide and 7575 - 2 * 75
    // = 7425 high.
    WebBrowser1->Move(75, 75, 11535, 7425);
    // Quorrel reads none of the page's text or markup, and its scroll machine reads the boxes
    // only once the entry is shown: no page is laid out before its load has ended for them.
    WebBrowser1->engine()->setCostlyFacts(0);
    // Nor does it hear any of the page's own events: what it reads (address, title, ready
    // state, the boxes) is taken from the page by value, and the page gets no script or
    // channel of ours, so every entry loads as fast as in a plain viewer. The monitor windows'
    // browsers keep theirs.
    WebBrowser1->engine()->setLean(true);
    // Nobody is there to start a video: its entries play as they come.
    WebBrowser1->engine()->setMediaPlaysUnprompted(true);

    // Text3 and Frame2 take the same strip over the lower part of the browser (6900 + 435 = 7335,
    // above the browser's lower edge at 7500). Both start hidden, and a change to the place of one
    // has to be made to the other as well.
    Text3->setContainer(*Frame1);
    Text3->Move(75, 6900, 11535, 435);
    Text3->setBackColor(0x0000FF);
    Text3->setForeColor(0xFFFFFF);
    Text3->setFontSize(18);
    Text3->setAlignment(2);
    Text3->setVisible(false);
    Frame2->setContainer(*Frame1);
    Frame2->setBorderStyle(0);
    Frame2->setBackColor(0x0000FF);
    Frame2->Move(75, 6900, 11535, 435);
    Frame2->setVisible(false);
    Text4->setContainer(*Frame2);
    Text4->Move(360, 0, 1575, 435);
    Text4->setBackColor(0x0000FF);
    Text4->setForeColor(0xFFFFFF);
    Text4->setFontSize(18);
    Text4->setBorderStyle(0);
    Text4->setVisible(false);
    Label3->setContainer(*Frame1);
    Label3->Move(240, 4320, 9255, 1095);
    Label3->setBackStyle(0);
    Label3->setForeColor(0x0000FF);
    Label3->setFontSize(12);
    Label3->setFontBold(true);
    Label3->setVisible(false);
    // The label lies inside the browser's area (4320 to 5415 of 75 to 7500), so it has to be in
    // front of it to be seen once it is made visible.
    Label3->ZOrder(forms::vbBringToFront);

    Label1->setBackStyle(0);
    Label1->Move(50, 7965, 8000, 255);
    // The status line: an address or a status on one line, cut at its right end rather than
    // wrapped onto a second line its height hides.
    Label1->setOneLine(true);
    Label2->Move(8800, 7965, 855, 255);
    Image1->setStretch(true);
    Image1->Move(8650, 7995, 150, 150);
    // The busy picture is optional: without the file Image1 just stays empty and the load goes on.
    if (vb::FileExists(AppPath + QStringLiteral("/QuorrelBusy.png")))
        Image1->setPicture(gdi::LoadPicture(AppPath + QStringLiteral("/QuorrelBusy.png")));
    ProgressBar1->Move(9400, 7940, 2175, 255);
    // The text is fetched from Label1 when it is asked for, not copied here, so the region needs
    // no update when the caption changes.
    StatusArea->setTextSource([this] { return Label1->Caption(); });

    // The engine gets Timer1 as scrollTimer() and Timer2 as entryTimer(). They start disabled with
    // no interval, because how long each runs depends on the entry shown.
    Timer1->setEnabled(false);
    Timer1->setInterval(0);
    Timer1->Tick.connect([this] { engine.Timer1_Tick(); });
    Timer2->setEnabled(false);
    Timer2->setInterval(0);
    Timer2->Tick.connect([this] { engine.Timer2_Tick(); });
    Timer3->setInterval(150);
    Timer3->Tick.connect([this] { engine.Timer3_Tick(); });
    // One tick serves both the toolbar reveal and the daily restart. The restart needs at least
    // one tick inside the first minute of its hour to arm and a later one in that hour to fire, so
    // a much longer interval could miss it.
    Timer4->setInterval(100);
    Timer4->Tick.connect([this] { Timer4_Tick(); });
    Timer5->setInterval(3000);
    Timer5->Tick.connect([this] { monitorServices().statusAndCommandTick(*this); });
    Timer6->setEnabled(false);
    Timer6->setInterval(10);
    Timer6->Tick.connect([this] { monitorServices().messageStripTick(*this); });

    designMenus();
    connectBrowserEvents();
    designEntryHold();
}

// Gives each menu its parent and caption, then connects the clicks. A caption of "-" is a
// separator and "&" marks the access key. The key names after the blanks (Pause, PageDown, PageUp)
// are only caption text: nothing in this routine binds those keys.
void frmQuorrel1::designMenus()
{
    auto top = [](forms::Menu& m, const QString& caption) {
        m.setParentMenu(nullptr);
        m.setCaption(caption);
    };
    auto item = [](forms::Menu& m, forms::Menu& parent, const QString& caption) {
        m.setParentMenu(&parent);
        m.setCaption(caption);
    };
    const QString blanks20(20, QLatin1Char(' '));
    top(*mnust, QStringLiteral("&Start"));
    item(*mnustart, *mnust, QStringLiteral("&Start Quorrel"));
    item(*mnustop, *mnust, QStringLiteral("S&top Quorrel"));
    item(*mnupause, *mnust, QStringLiteral("&Pause Quorrel") + blanks20 + QStringLiteral("Pause"));
    // The window opens with cycling stopped, and the tick says so until the engine starts.
    mnustop->setChecked(true);
    top(*mnus, QStringLiteral("Se&tup"));
    item(*mnusetup, *mnus, QStringLiteral("&Setup Quorrel Address PlayList"));
    item(*mnuslist, *mnus, QStringLiteral("Set Startup Quorrel Play&List(s)"));
    top(*mnuoptions, QStringLiteral("&Options"));
    item(*mnuAutoStart, *mnuoptions,
         QStringLiteral("&Automatically Start Quorrel when Program Starts"));
    item(*mnuMax, *mnuoptions, QStringLiteral("Startup &Maximized"));
    item(*mnufscr, *mnuoptions, QStringLiteral("Startup In &Fullscreen"));
    item(*mnuspop, *mnuoptions, QStringLiteral("&Stop Popups When Running"));
    item(*mnuscr, *mnuoptions, QStringLiteral("Scroll&Bars Off When Running"));
    item(*mnusep1, *mnuoptions, QStringLiteral("-"));
    item(*mnudaily1, *mnuoptions, QStringLiteral("Reset Program &Once Daily At MidNight"));
    item(*mnudaily2, *mnuoptions,
         QStringLiteral("Reset Program &Twice Daily At Noon And MidNight"));
    item(*mnudaily3, *mnuoptions,
         QStringLiteral("Reset Program 4 Times &Daily At 6AM/PM And 12AM/PM"));
    item(*mnusep2, *mnuoptions, QStringLiteral("-"));
    item(*mnustatloc, *mnuoptions, QStringLiteral("Set Location For Monitor Status F&iles"));
    item(*mnumon, *mnuoptions,
         QStringLiteral("Monitor Quorrels On Ot&her Machines/Message Sending"));
    item(*mnusep3, *mnuoptions, QStringLiteral("-"));
    item(*mnupass, *mnuoptions, QStringLiteral("Set Pass&word For Setup Screen/Monitor Screen"));
    item(*mnusep4, *mnuoptions, QStringLiteral("-"));
    item(*mnunext, *mnuoptions,
         QStringLiteral("&Next Web Site") + QString(30, QLatin1Char(' ')) +
             QStringLiteral("PageDown"));
    item(*mnuprev, *mnuoptions,
         QStringLiteral("&Previous Web Site") + QString(24, QLatin1Char(' ')) +
             QStringLiteral("PageUp"));
    item(*mnusep5, *mnuoptions, QStringLiteral("-"));
    item(*mnuatop, *mnuoptions, QStringLiteral("Alwa&ys On Top"));
    top(*mnuab, QStringLiteral("&About"));
    item(*mnuabout, *mnuab, QStringLiteral("&About"));

    mnustart->Click.connect([this] { engine.StartCycling(); });
    mnustop->Click.connect([this] { engine.StopCycling(); });
    mnupause->Click.connect([this] { engine.TogglePause(); });
    mnusetup->Click.connect([this] { mnusetup_Click(); });
    mnuslist->Click.connect([this] { mnuslist_Click(); });
    // For options that matter only at the next start: the click flips the tick and writes the
    // file, and Form_Load acts on it. The click handlers keep their own copy of this lambda, since
    // the local one is gone when the routine returns.
    auto toggleAndSave = [this](forms::Menu& m) {
        m.setChecked(!m.Checked());
        SaveOptions();
    };
    mnuAutoStart->Click.connect([this, toggleAndSave] { toggleAndSave(*mnuAutoStart); });
    mnuMax->Click.connect([this, toggleAndSave] { toggleAndSave(*mnuMax); });
    mnufscr->Click.connect([this, toggleAndSave] { toggleAndSave(*mnufscr); });
    mnuspop->Click.connect([this] { mnuspop_Click(); });
    mnuscr->Click.connect([this] { mnuscr_Click(); });
    // The number is the schedule itself: mnudaily_Click uses it, less one, as an index,
    // SaveOptions stores the same number, and Timer4_Tick hands it to dailyRestartDue.
    mnudaily1->Click.connect([this] { mnudaily_Click(1); });
    mnudaily2->Click.connect([this] { mnudaily_Click(2); });
    mnudaily3->Click.connect([this] { mnudaily_Click(3); });
    mnustatloc->Click.connect([this] { monitorServices().setStatusLocation(*this); });
    mnumon->Click.connect([this] { monitorServices().monitorOtherMachines(*this); });
    mnupass->Click.connect([this] { mnupass_Click(); });
    mnunext->Click.connect([this] { engine.NextEntry(); });
    mnuprev->Click.connect([this] { engine.PreviousEntry(); });
    mnuatop->Click.connect([this] { mnuatop_Click(); });
    mnuabout->Click.connect([this] { mnuabout_Click(); });
}

// Without an options file the load sets the default ticks and returns early, so nothing is
// started. With one, each option is put into its menu item and into st before cycling may begin,
// because StartCycling comes last and has to find them in place.
void frmQuorrel1::Form_Load()
{
    CyclerState& s = st;
    // regfirst lives in the engine's state, so the flags are switched on once per window, even if
    // Load should come again.
    if (s.regfirst.isEmpty()) {
        ApplyOfficeBrowserFlags(QStringLiteral("On"));
        s.regfirst = QStringLiteral("x");
    }
    WebBrowser1->Navigate2(QStringLiteral("about:blank"));
    s.capt = QStringLiteral("Quorrel");

    // Status folder: the first line of QuorrelMonitor.ini, without one trailing separator.
    s.statloc = vb::readLines(AppPath + QStringLiteral("/QuorrelMonitor.ini"))
                    .value_or(QStringList())
                    .value(0);
    // A missing or empty file gives "", which passes through unchanged. "/srv/status/" becomes
    // "/srv/status"; of two separators at the end, one stays.
    if (s.statloc.endsWith(QLatin1Char('\\')) || s.statloc.endsWith(QLatin1Char('/')))
        s.statloc.chop(1);

    // An earlier version's default list.
    const QString old = AppPath + QStringLiteral("/Quorrel.ini");
    // The rename is done only while no default list exists, so a list already in use is never
    // replaced. After it the old name is gone and later starts skip this.
    if (vb::FileExists(old) && !vb::FileExists(DefaultPlayList(AppPath)))
        vb::Name(old, DefaultPlayList(AppPath));

    mclsStyle.setClient(hostWidget());
    SetToolbarImages();
    Label2->setCaption(QString());

    const auto options = readCyclerOptions(CyclerOptionsFile(AppPath));
    // No options file: the ticks are set but not saved, so the file first appears when an option
    // is changed.
    if (!options) {
        WebBrowser1->Navigate2(QStringLiteral("about:blank"));
        mnustop->setChecked(true);
        mnuspop->setChecked(true);
        mnuscr->setChecked(true);
        RefreshToolbarState();
        return;
    }
    const CyclerOptions& o = *options;
    if (o.maximized) {
        setWindowState(forms::vbMaximized);
        mnuMax->setChecked(true);
    }
    // The switch in st and the tick are two records of one option: "x" goes with a ticked item and
    // "" with an unticked one, as mnuspop_Click also keeps them.
    if (o.stopPopups) {
        s.spopsw = QStringLiteral("x");
        mnuspop->setChecked(true);
    }
    // The option read is not written back as it is taken.
    if (o.scrollbarsOff)
        toggleScrollBarsOff(false);
    if (o.fullScreen) {
        mnufscr->setChecked(true);
        ToggleCyclerFullScreen();
        // Lets the events waiting after the change to full screen run before the load goes on.
        // Handlers that run here do not yet see the password, setby and the daily schedule read
        // from the file.
        vb::DoEvents();
    }
    s.password = o.password;
    s.setby = o.setby;
    // daily is a single number, so at most one of the three items is ticked; 0 leaves all of them
    // off.
    mnudaily1->setChecked(o.daily == 1);
    mnudaily2->setChecked(o.daily == 2);
    mnudaily3->setChecked(o.daily == 3);
    // A password found in plain text is kept only as its hash from now on.
    if (o.plainPasswordRead)
        SaveOptions();

    if (o.autoStart) {
        mnuAutoStart->setChecked(true);
        engine.StartCycling();
    }
    RefreshToolbarState();
}

// Runs from the Unload event and also straight from requestEnd, so it can run twice for one
// window: every step added here has to bear being repeated.
void frmQuorrel1::Form_Unload()
{
    vb::Kill(AppPath + QStringLiteral("/Z_JPGQUORVIEW_*.htm"));
    vb::Kill(AppPath + QStringLiteral("/Z_MPGQUORVIEW_*.htm"));
    ApplyOfficeBrowserFlags(QStringLiteral("Old"));
    // Set before the status call, which reaches st through the window and can so tell that the
    // program is ending.
    st.exitsw = QStringLiteral("x");
    monitorServices().writeStatusFile(*this);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    engine.holdWhileCycling(false);
}

void frmQuorrel1::requestEnd()
{
    // The count goes up on every request, even when the window is not loaded. The first request on
    // a loaded window tries a normal close and quits only if Unload reports success; if it does
    // not, the program runs on, but the next request finds the count at 2 and goes to the
    // immediate end below.
    if (++endRequests_ == 1 && isLoaded()) {
        if (forms::Unload(*this, forms::vbFormControlMenu)) {
            // Gone from the screen as after the close box: the program ends with its window.
            QCoreApplication::quit();
        }
        return;
    }
    // The close asked for earlier has not finished, so the clean-up is run by hand before the
    // process ends. A window no longer loaded has nothing left to clean up here.
    if (isLoaded())
        Form_Unload();
    shell::endProgram(0);
}

// Writes the complete set each time, taken from the menu ticks and st, so whatever is not yet
// loaded there would be written as empty or off. The password and setby have no menu item and come
// from st. Always on top is not among these options; mnuatop_Click stores it separately.
void frmQuorrel1::SaveOptions()
{
    CyclerOptions o;
    o.maximized = mnuMax->Checked();
    o.autoStart = mnuAutoStart->Checked();
    o.stopPopups = mnuspop->Checked();
    o.scrollbarsOff = mnuscr->Checked();
    o.fullScreen = mnufscr->Checked();
    o.password = st.password;
    o.setby = st.setby;
    // Should more than one item be ticked, the first wins: 1 before 2 before 3. None ticked gives
    // 0, no restart.
    o.daily = mnudaily1->Checked() ? 1 : mnudaily2->Checked() ? 2 : mnudaily3->Checked() ? 3 : 0;
    writeCyclerOptions(CyclerOptionsFile(AppPath), o);
}

void frmQuorrel1::mnuspop_Click()
{
    mnuspop->setChecked(!mnuspop->Checked());
    st.spopsw = mnuspop->Checked() ? QStringLiteral("x") : QString();
    SaveOptions();
    RefreshToolbarState();
}

void frmQuorrel1::mnuscr_Click()
{
    toggleScrollBarsOff(true);
}

// Flips the tick rather than setting it, so Form_Load calls it only when the option is on and the
// item still unticked. While cycling is stopped or paused nothing but the tick (and the file, if
// save is set) changes.
void frmQuorrel1::toggleScrollBarsOff(bool save)
{
    mnuscr->setChecked(!mnuscr->Checked());
    if (save)
        SaveOptions();
    if (engine.running() && !engine.paused()) {
        // The word is the page's scroll value, the reverse of the tick: "ScrollBars Off" ticked
        // gives "no". scrlsw keeps the word last applied.
        const QString word = mnuscr->Checked() ? QStringLiteral("no") : QStringLiteral("yes");
        setPageScroll(word);
        st.scrlsw = word;
        RefreshToolbarState();
    }
}

void frmQuorrel1::mnuatop_Click()
{
    mnuatop->setChecked(!mnuatop->Checked());
    const bool on = mnuatop->Checked();
    win::SaveSetting(QStringLiteral("Qlsv"), QStringLiteral("Options"), QStringLiteral("Top"),
                     on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // The two flags make the call ignore the four zeros, so the window keeps its place and size
    // and only its layer changes.
    win::SetWindowPos(hWnd(), on ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE);
    RefreshToolbarState();
}

// Does nothing when there is no document. The comparison ignores case, so a page that already says
// "NO" is not written again for "no".
void frmQuorrel1::setPageScroll(const QString& value)
{
    const browser::Document doc = WebBrowser1->Document();
    // The word the page already has is not written again: the browser's events ask for it
    // three times a load, and each write costs the page a new layout while it loads.
    if (!doc.isNull() && doc.bodyScroll().compare(value, Qt::CaseInsensitive) != 0)
        doc.setBodyScroll(value);
}

// Text1 is a control of its own that merely sits in the toolbar, so it has to be switched along
// with the buttons; otherwise an address could still be typed while they are disabled.
void frmQuorrel1::setManualBrowsing(bool on)
{
    for (const char* key : {"back", "forward", "stop1", "refresh", "addr"})
        Toolbar1->Buttons(QString::fromLatin1(key)).setEnabled(on);
    Text1->setEnabled(on);
    Toolbar1->Buttons(QStringLiteral("go")).setEnabled(on);
    Toolbar1->Buttons(QStringLiteral("open")).setEnabled(on);
}

void frmQuorrel1::showCaption()
{
    // An empty caption is the mark of full screen, and writing one then would bring the title
    // back. The new text is "Quorrel", set in Form_Load, followed by whatever capt1 holds.
    if (!Caption().isEmpty())
        setCaption(st.capt + st.capt1);
}

} // namespace quorrel

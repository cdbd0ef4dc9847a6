#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "controls/misc/cls_browse.h"
#include "controls/xp_look/windows_xpc.h"
#include "cycler/engine/cycle_engine.h"
#include "cycler/engine/cycle_window.h"
#include "platform/browser/engine.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/status_region.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"

namespace quorrel {

// Quorrel's main window: the page it cycles through, its toolbar, menus and status row, and its
// own routines (options, layout, full screen, toolbar, browser events, the switch between
// entries). Starting, showing entries, stepping and scrolling are the engine's (`engine`,
// cycler/engine/cycle_engine.h), which drives the window's controls.
class frmQuorrel1 : public forms::Form, public CycleWindow {
public:
    frmQuorrel1();
    ~frmQuorrel1() override;

    // ---- controls
    forms::Ctl<forms::ImageList> ImageList1{this, "ImageList1"};
    forms::Ctl<forms::Toolbar> Toolbar1{this, "Toolbar1"};
    forms::Ctl<forms::TextBox> Text1{this, "Text1"};
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};
    forms::Ctl<forms::TextBox> Text2{this, "Text2"};
    forms::Ctl<forms::TextBox> Text3{this, "Text3"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    forms::Ctl<forms::TextBox> Text4{this, "Text4"};
    forms::Ctl<forms::Label> Label3{this, "Label3"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::Label> Label2{this, "Label2"};
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::ProgressBar> ProgressBar1{this, "ProgressBar1"};
    // The status row (Label1, Image1, Label2, ProgressBar1) as one named region: what a screen
    // reader finds and reads, the status text its description.
    forms::Ctl<forms::StatusRegion> StatusArea{this, "StatusArea"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};
    forms::Ctl<forms::Timer> Timer2{this, "Timer2"};
    forms::Ctl<forms::Timer> Timer3{this, "Timer3"};
    forms::Ctl<forms::Timer> Timer4{this, "Timer4"};
    forms::Ctl<forms::Timer> Timer5{this, "Timer5"};
    forms::Ctl<forms::Timer> Timer6{this, "Timer6"};
    // The picture of the page shown that covers the browser during a switch, and its timer.
    forms::Ctl<forms::PictureBox> picHold{this, "picHold"};
    forms::Ctl<forms::Timer> tmrHold{this, "tmrHold"};

    // ---- menus
    forms::Ctl<forms::Menu> mnust{this, "mnust"};
    forms::Ctl<forms::Menu> mnustart{this, "mnustart"};
    forms::Ctl<forms::Menu> mnustop{this, "mnustop"};
    forms::Ctl<forms::Menu> mnupause{this, "mnupause"};
    forms::Ctl<forms::Menu> mnus{this, "mnus"};
    forms::Ctl<forms::Menu> mnusetup{this, "mnusetup"};
    forms::Ctl<forms::Menu> mnuslist{this, "mnuslist"};
    forms::Ctl<forms::Menu> mnuoptions{this, "mnuoptions"};
    forms::Ctl<forms::Menu> mnuAutoStart{this, "mnuAutoStart"};
    forms::Ctl<forms::Menu> mnuMax{this, "mnuMax"};
    forms::Ctl<forms::Menu> mnufscr{this, "mnufscr"};
    forms::Ctl<forms::Menu> mnuspop{this, "mnuspop"};
    forms::Ctl<forms::Menu> mnuscr{this, "mnuscr"};
    forms::Ctl<forms::Menu> mnusep1{this, "mnusep1"};
    forms::Ctl<forms::Menu> mnudaily1{this, "mnudaily1"};
    forms::Ctl<forms::Menu> mnudaily2{this, "mnudaily2"};
    forms::Ctl<forms::Menu> mnudaily3{this, "mnudaily3"};
    forms::Ctl<forms::Menu> mnusep2{this, "mnusep2"};
    forms::Ctl<forms::Menu> mnustatloc{this, "mnustatloc"};
    forms::Ctl<forms::Menu> mnumon{this, "mnumon"};
    forms::Ctl<forms::Menu> mnusep3{this, "mnusep3"};
    forms::Ctl<forms::Menu> mnupass{this, "mnupass"};
    forms::Ctl<forms::Menu> mnusep4{this, "mnusep4"};
    forms::Ctl<forms::Menu> mnunext{this, "mnunext"};
    forms::Ctl<forms::Menu> mnuprev{this, "mnuprev"};
    forms::Ctl<forms::Menu> mnusep5{this, "mnusep5"};
    forms::Ctl<forms::Menu> mnuatop{this, "mnuatop"};
    forms::Ctl<forms::Menu> mnuab{this, "mnuab"};
    forms::Ctl<forms::Menu> mnuabout{this, "mnuabout"};

    // Quorrel's own folder (the per-user data folder "Quorrel"): its options, lists and
    // generated pages. Set before the load; tests point it at a temporary folder.
    QString AppPath;

    // ---- what the cycling engine drives (cycler/engine/cycle_window.h)
    forms::Form& cycleForm() override { return *this; }
    QString cycleFolder() const override { return AppPath; }
    browser::WebBrowser& pageBrowser() override { return *WebBrowser1; }
    browser::DocumentSink& pageDocument() override { return objDoc1; }
    browser::WindowSink& pageWindow() override { return objWind1; }
    forms::Timer& scrollTimer() override { return *Timer1; }
    forms::Timer& entryTimer() override { return *Timer2; }
    forms::Timer& busyTimer() override { return *Timer3; }
    forms::Image& busyPicture() override { return *Image1; }
    forms::Label& statusCaption() override { return *Label1; }
    forms::Label& positionCaption() override { return *Label2; }
    forms::ProgressBar& entryProgress() override { return *ProgressBar1; }
    forms::Menu& startItem() override { return *mnustart; }
    forms::Menu& stopItem() override { return *mnustop; }
    forms::Menu& pauseItem() override { return *mnupause; }
    forms::Menu& stopPopupsItem() override { return *mnuspop; }
    forms::Menu& scrollItem() override { return *mnuscr; }
    void setEntryFadeMs(int ms) override { entryFadeMs = ms; }

    // ---- the cycling engine (cycler/engine) and the state it shares with the window and the
    // setup and monitoring windows
    CycleEngine engine{*this};
    CyclerState& st = engine.st;

    // ---- window (cycler/window)
    // The desktop asks Quorrel to end (SIGTERM at a log-out or `kill`, SIGHUP): the window
    // closes as on a close from the window manager, its status file leaving the share so that
    // the console no longer lists the machine as running. A further request while that close
    // has not finished (a window of its own holds it) ends the program at once, the status
    // file removed first.
    void requestEnd();
    void SaveOptions();
    void LayoutCyclerWindow();
    void ToggleCyclerFullScreen();
    void SetToolbarImages();
    void RefreshToolbarState() override;
    void OpenLocalFile();
    void ApplyOfficeBrowserFlags(const QString& mode);
    void SetBrowserFlags(std::int32_t value);
    void Timer4_Tick();
    // Sets the page body's scroll attribute (failures ignored: no page yet).
    void setPageScroll(const QString& value) override;
    // Enables or disables the manual-browsing items (back ... open).
    void setManualBrowsing(bool on) override;
    // Writes capt & capt1 to the caption unless the caption is empty (full screen).
    void showCaption() override;

    // The switch between entries (cycler/window/entry_hold.cpp): a picture of the page shown
    // stays over the browser from the moment the next entry is sent until that entry has
    // completed and had time to paint, so no blank page shows in between.
    void holdShownPage() override;
    // The browser's own page shows again.
    void releaseHeldPage() override;
    // The hold has done its work: the new entry shows, through a cross-fade when its page
    // asked for a transition (the page's own transition lines do nothing in this engine).
    void endHold();
    bool fading() const { return fadeStartMs_ >= 0; }
    // How long the cross-fade into the entry sent last lasts (ms); 0 for none.
    int entryFadeMs = 0;
    static constexpr int kFadeStepMs = 40;
    bool pageHeld() { return picHold->Visible(); }
    // After the next entry's DocumentComplete, the time its first paint is given (ms); a hold
    // never lasts longer than kMaxHoldMs, whatever the page does.
    static constexpr int kHoldSettleMs = 300;
    static constexpr int kMaxHoldMs = 10000;
    // The window is not repainted from the moment an entry is sent until the engine has
    // committed the next document, or at most this long (ms) should it never come.
    static constexpr int kRepaintsHeldMs = 50;
    bool repaintsHeld() const { return !repaintHold_.isNull(); }

    // A video entry (cycler/window/video_entry.cpp). Its page has loaded long before its player
    // has a picture, so the held picture stays until the page reports the player's first frame
    // (or that it cannot play the file: its name is shown and the list goes on after
    // kUnplayableShowSeconds, or at the entry's own end when that comes first).
    void videoEntryShown(const QString& address, const QString& page) override;
    void videoPageReported(const QString& title);
    // The entry sent is no video (and no video passed over is noted any longer).
    void clearVideoEntry() override;
    bool showingVideo() const { return !videoName_.isEmpty(); }
    // The status line's note of a video passed over, "" for none; it stays until the next entry.
    const QString& videoNote() const { return videoNote_; }
    static constexpr int kUnplayableShowSeconds = 3;

    // Click handlers that other routines run too.
    void mnuatop_Click();
    void mnuscr_Click();
    // Switches "ScrollBars Off When Running" (at once on the page while cycling runs); save
    // writes the options file.
    void toggleScrollBarsOff(bool save);
    void mnuspop_Click();
    void mnusetup_Click();
    void mnupass_Click();
    void mnuslist_Click();
    void mnuabout_Click();
    void mnudaily_Click(int which);

    // The restart flag of the daily restart and the window state kept by full screen.
    QString restartflag;
    int savedWindowState = 0;
    // The window's normal place and size (twips) while full screen covers the screen.
    struct Bounds {
        double left = 0, top = 0, width = 0, height = 0;
    };
    Bounds savedBounds_;

    // The hooks on the page shown.
    browser::DocumentSink objDoc1;
    browser::WindowSink objWind1;
    void rebindPage() override;

    controls::clsBrowse mclsStyle;

protected:
    void design() override;

private:
    void designMenus();
    void designToolbar();
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Toolbar1_ButtonClick(forms::ToolbarButton& Button);
    void connectBrowserEvents();
    void designEntryHold();
    int endRequests_ = 0;

    QString videoName_;        // the file name of the video entry shown; "" for any other entry
    QString videoNote_;        // the status line's note of a video passed over; "" for none
    QString videoPage_;        // the file name of the video entry's page
    qint64 holdStartedMs_ = 0; // when the picture now held was taken
    QImage heldImage_;         // the picture now held
    QImage fadeTo_;            // the new entry as it first showed, while fading into it
    qint64 fadeStartMs_ = -1;  // when the fade began; -1 while none runs
    int fadeMs_ = 0;           // the length of the fade running
    void fadeStep();
    void holdRepaints();
    void releaseRepaints();
    QPointer<QObject> repaintHold_;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// The type of a local file as the open command sees it: the text after the last ".", upper-cased
// (the whole path when there is no "."); and whether the browser shows that type itself.
QString localFileType(const QString& path);
bool browserShowsType(const QString& type);

} // namespace quorrel

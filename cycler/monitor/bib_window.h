#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <memory>

#include "controls/xp_look/windows_xpc.h"
#include "cycler/monitor/monitor.h"
#include "platform/browser/engine.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/timer.h"

namespace monitor {

// folder + "/Quorrel-BIB-" + name + ".bib".
QString BibSettingsFile(const QString& folder, const QString& name);

// "BrowserInBrowser": a small browser window at the right of Quorrel's main window. In setup
// mode (setupsw = "x", opened by the console) the user navigates, sizes, scrolls and saves it as
// a settings file; in display mode (opened by a command) it has no title bar or menus, shows the
// saved part of the page on top of everything, refreshes it, and closes at its end time or on a
// stop command. Pop-ups of its pages open in a second browser that is never shown and stops them.
class frmQuorrel7 : public forms::Form {
public:
    explicit frmQuorrel7(const QString& folder);

    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};
    forms::Ctl<browser::WebBrowser> WebBrowser2{this, "WebBrowser2"};
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};
    forms::Ctl<forms::Menu> mnusetup{this, "mnusetup"};
    forms::Ctl<forms::Menu> mnuent{this, "mnuent"};
    forms::Ctl<forms::Menu> mnusetref{this, "mnusetref"};
    forms::Ctl<forms::Menu> mnusetpos{this, "mnusetpos"};
    forms::Ctl<forms::Menu> mnusave{this, "mnusave"};
    forms::Ctl<forms::Menu> mnuopen{this, "mnuopen"};
    forms::Ctl<forms::Menu> mnuddsdfk{this, "mnuddsdfk"};
    forms::Ctl<forms::Menu> mnuref{this, "mnuref"};
    forms::Ctl<forms::Menu> mnusbar{this, "mnusbar"};
    forms::Ctl<forms::Menu> mnuinf{this, "mnuinf"};
    forms::Ctl<forms::Menu> mnuinfo{this, "mnuinfo"};

    QString setupsw;
    QString bibpos;
    QString biburl;
    long rpress1 = 0; // body scrollLeft (pixels)
    long tpress1 = 0; // body scrollTop
    QString refreshint;
    long bibwidth = 0;
    long bibheight = 0;
    QString bibname;
    QString stopsw;
    QDateTime ltim;
    QImage ownerIcon;
    // Run when the display time has passed (the main window's bibsw is emptied).
    std::function<void()> onDisplayEnded;
    // Gives the focus back to the main window's browser.
    std::function<void()> focusMain;

    void mnuent_Click();
    void mnusetref_Click();
    void mnusetpos_Click();
    void mnusave_Click();
    void mnuopen_Click();
    void mnusbar_Click();
    void mnuinfo_Click();
    void Timer1_Tick();

protected:
    void design() override;

private:
    void Form_Load();
    void Form_Resize();
    void bind1();
    void scrollPage();
    bool displayMode() const { return setupsw.isEmpty(); }

    QString folder_;
    QDateTime nextRefresh_;
    browser::WindowSink wind1_;
    browser::WindowSink wind2_;

public:
    // The XP look chosen in Tavrin (see controls/xp_look/chosen_look.h), started as the form
    // loads and ended as it unloads. Last, so that it lets go of the controls before they go.
    controls::xp::WindowsXPC WindowsXPC1{*this, controls::xp::StoredLook::Dialog};
};

// The picture-in-picture window as Quorrel's main window holds it: one window at a time, made
// when first needed and released when it unloads.
class BibWindowHost : public BibDisplay {
public:
    BibWindowHost(MonitorState& state, CyclerLink& link, const QString& folder);
    ~BibWindowHost() override;

    void ShowBrowserInBrowser(const QStringList& fields) override;
    void StopBrowserInBrowser() override;
    // Setup mode, from the console's Setup BIB, placed at the console's corner plus 500 twips.
    void openSetup(double left, double top);
    // Closes the window, in either mode.
    void close();

    // The window while one exists (LayoutCyclerWindow places it).
    frmQuorrel7* window() const;
    bool visible() const;

private:
    frmQuorrel7& ensure();
    MonitorState& s_;
    CyclerLink& link_;
    QString folder_;
    std::unique_ptr<frmQuorrel7> form_;
};

} // namespace monitor

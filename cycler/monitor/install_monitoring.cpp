#include "cycler/monitor/install_monitoring.h"

#include <QCoreApplication>
#include <memory>

#include "cycler/monitor/monitoring.h"
#include "cycler/setup/password_form.h"
#include "cycler/setup/playlist_editor.h"
#include "cycler/setup/startup_lists_form.h"
#include "cycler/window/frm_quorrel1.h"
#include "cycler/window/monitor_services.h"

namespace quorrel {

namespace {

// The main window as the monitoring sees it. The window keeps its own copies of the values its
// layout reads (bibsw, bibname, the strip mode); they are brought up to date before each layout
// and after each tick.
class WindowLink : public monitor::CyclerLink {
public:
    explicit WindowLink(frmQuorrel1& f) : f_(f) {}
    monitor::QuorrelMonitoring* monitoring = nullptr;

    monitor::CyclerFacts cyclerFacts() override
    {
        monitor::CyclerFacts c;
        c.started = f_.mnustart->Checked();
        c.stopped = f_.mnustop->Checked();
        c.paused = f_.mnupause->Checked();
        c.locationURL = f_.WebBrowser1->LocationURL();
        c.locationName = f_.WebBrowser1->LocationName();
        c.counter = f_.Label2->Caption();
        c.currentplaylist = f_.st.currentplaylist;
        return c;
    }
    void LayoutCyclerWindow() override
    {
        sync();
        f_.LayoutCyclerWindow();
    }
    void focusMainBrowser() override { f_.WebBrowser1->SetFocus(); }
    void showRefusal(const QString& text) override
    {
        if (f_.isLoaded())
            f_.Label1->setCaption(text);
    }
    void sync()
    {
        if (!monitoring)
            return;
        const monitor::MonitorState& m = monitoring->monitor.state;
        f_.st.statloc = m.statloc;
        f_.st.bibsw = m.bibsw;
        f_.st.bibname = m.bibname;
        f_.st.firstsw = m.firstsw;
        f_.st.ltim = m.ltim;
    }

private:
    frmQuorrel1& f_;
};

// What the services keep for the one main window.
struct Hookup {
    explicit Hookup(frmQuorrel1& f)
        : window(&f), link(f), monitoring(link, f.AppPath),
          editor(f.AppPath, f.st.locksw, f.st.timersec, chooser)
    {
        link.monitoring = &monitoring;
        monitoring.monitor.load();
        // Closing the main window ends the program: the console and the picture-in-picture
        // window, top-level windows of their own, must not keep it running.
        std::weak_ptr<bool> alive = alive_;
        f.Unload.connect([this, alive](bool& cancel) {
            if (!cancel && !alive.expired())
                monitoring.closeWindows();
        });
    }
    // The strip's controls, once the window is loaded (never loading it: the exit path calls
    // the status writer while the window goes).
    void attachStrip()
    {
        if (stripAttached || !window->isLoaded())
            return;
        stripAttached = true;
        monitoring.monitor.strip.attach(
            {&*window->Text3, &*window->Frame2, &*window->Text4, nullptr, &*window->Timer6},
            /*connectTimer6=*/false);
    }
    frmQuorrel1* window;
    bool stripAttached = false;
    WindowLink link;
    monitor::QuorrelMonitoring monitoring;
    setup::ChooserMemory chooser;
    setup::frmQuorrel2 editor;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<Hookup>& current()
{
    static std::unique_ptr<Hookup> h;
    return h;
}

Hookup& hookup(frmQuorrel1& f)
{
    std::unique_ptr<Hookup>& h = current();
    if (!h || h->window != &f) {
        h = std::make_unique<Hookup>(f);
        // The windows it holds go before the application does.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { current().reset(); });
    }
    h->attachStrip();
    return *h;
}

setup::PasswordVars passwordOf(frmQuorrel1& f)
{
    return {f.st.password, f.st.setby, f.st.setsw};
}

} // namespace

void resetMonitoring()
{
    current().reset();
}

void installMonitoring()
{
    MonitorServices& s = monitorServices();
    s.showPlayListEditor = [](frmQuorrel1& f) {
        setup::frmQuorrel2& e = hookup(f).editor;
        e.ownerIcon = f.Icon();
        e.Show(forms::vbModal, &f);
        if (e.isLoaded())
            forms::Unload(e);
    };
    s.showPasswordForm = [](frmQuorrel1& f) { setup::ShowPasswordForm(passwordOf(f), &f); };
    s.showStartupLists = [](frmQuorrel1& f) { setup::ShowStartupListsForm(f.AppPath, &f); };
    s.writeStatusFile = [](frmQuorrel1& f) {
        Hookup& h = hookup(f);
        h.monitoring.monitor.state.exitsw = f.st.exitsw;
        h.monitoring.monitor.WriteStatusFile();
    };
    s.statusAndCommandTick = [](frmQuorrel1& f) {
        Hookup& h = hookup(f);
        h.monitoring.Timer5_Tick();
        h.link.sync();
    };
    s.messageStripTick = [](frmQuorrel1& f) {
        Hookup& h = hookup(f);
        h.monitoring.monitor.strip.Timer6_Tick();
        h.link.sync();
    };
    s.setStatusLocation = [](frmQuorrel1& f) {
        Hookup& h = hookup(f);
        h.monitoring.mnustatloc_Click();
        h.link.sync();
    };
    s.monitorOtherMachines = [](frmQuorrel1& f) {
        hookup(f).monitoring.mnumon_Click(passwordOf(f), &f);
    };
    s.pictureInPicture = [](frmQuorrel1& f) -> forms::Form* {
        return hookup(f).monitoring.bib.window();
    };
}

} // namespace quorrel

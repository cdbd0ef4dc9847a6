// The layout check of Quorrel's windows beyond its set-up windows: the main window, the
// monitoring console, the key window and the BrowserInBrowser window in both its modes, each at
// its design size, in the default look and in each of the four XP looks Tavrin's start-up
// profile can choose, with every control a person sees inside its window and every caption
// fitting its control.
#include <QApplication>
#include <QDir>

#include "cycler/monitor/bib_window.h"
#include "cycler/monitor/console_window.h"
#include "cycler/monitor/key_form.h"
#include "cycler/monitor/monitor_files.h"
#include "tests/cycler/monitor/monitor_fixture.h"
#include "tests/cycler/quorrel_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/tavrin_looks.h"

namespace {

// The declared exceptions, each with its reason.
struct QuorrelException {
    const char* form;
    const char* control;
    const char* fault;
    const char* reason;
};

// An entry applies when the form, the control and the fault each begin with its texts. Short texts
// therefore reach further: "Label1" would also cover a Label10 on the same form, but with "lies
// at" it leaves caption faults standing.
const QuorrelException kQuorrelDeclared[] = {
    {"frmQuorrel1", "Label1", "lies at",
     "the main window's status row (Label1, Label2, Image1, ProgressBar1) is placed again on "
     "every change of the window's inner size, at the foot of the window it really has; "
     "offscreen it has no title bar, so the check's allowance for one finds the row past it"},
    {"frmQuorrel1", "Label2", "lies at", "the status row, as above"},
    {"frmQuorrel1", "Image1", "lies at", "the status row, as above"},
    {"frmQuorrel1", "ProgressBar1", "lies at", "the status row, as above"},
    {"frmQuorrel1", "StatusArea", "lies at",
     "the status row's named region, which covers the row and is placed with it, as above"},
    {"frmQuorrel6", "Label10", "caption",
     "the console's heading \"---------------Time Length Input----------------\": its runs of "
     "dashes are wider in this platform's font than the frame has room for at the design size; "
     "the console scales its controls with the window, and opened on a desktop it shows the "
     "heading on one line"},
};

// Returns the fault lines of one window that no declared exception covers. The tag goes only into
// the reported name and not into the comparison, so an exception holds in every look.
QStringList checkedFaults(forms::Form& f, const QString& tag, const QString& form)
{
    // Handling an event can post further ones, such as a resize that leads to a new layout, so
    // several rounds run before anything is measured.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return test_support::layoutFaultLines(
        tag + form, test_support::layoutFaults(f),
        [&form](const QString& control, const QString& what) {
            // The form text may carry a remark, as in "frmQuorrel1 (main window)", and still
            // matches because only its beginning is compared.
            for (const QuorrelException& e : kQuorrelDeclared)
                if (form.startsWith(QLatin1String(e.form)) &&
                    control.startsWith(QLatin1String(e.control)) &&
                    what.startsWith(QLatin1String(e.fault)))
                    return true;
            return false;
        });
}

class QuorrelLayoutCheck : public QuorrelTest {};

TEST_F(QuorrelLayoutCheck, EveryWindowInEveryLookIsLaidOutWhole)
{
    env.set("COMPUTERNAME", "LOBBY1");
    env.set("USERNAME", "kiosk");
    const QString share = env.path("share");
    QDir().mkpath(share);
    ASSERT_TRUE(monitor::writeStatusFolderLine(folder, share + "/"));
    const QStringList bibCommand{"Display BrowserInBrowser",
                                 "TR",
                                 " 4000 ",
                                 " 3625 ",
                                 " 0 ",
                                 " 120 ",
                                 "https://weather.test/",
                                 "5",
                                 "BIB=Quorrel-BIB-weather.bib",
                                 "10M"};
    // Registered once ahead of the looks, because bibCommand opens this same address again in each
    // of them.
    web.addPage({.url = "https://weather.test/", .title = "Radar"});
    QStringList all;
    // Records the windows that were really measured. Without it, a window that failed to open
    // would add no faults and the test would pass.
    QStringList seen;
    // Each round opens its windows anew and closes them again, so every one is built under the
    // look in force and none is carried into the next.
    test_support::forEachTavrinLook([&](const QString& tag) {
        {
            quorrel::frmQuorrel1& f = open();
            f.Show();
            all << checkedFaults(f, tag, QStringLiteral("frmQuorrel1 (main window)"));
            seen << QStringLiteral("frmQuorrel1");
            close();
        }
        {
            monitor::frmQuorrel6 console(folder);
            console.readInBackground = false;
            console.Show();
            all << checkedFaults(console, tag, QStringLiteral("frmQuorrel6 (console)"));
            seen << QStringLiteral("frmQuorrel6");
            {
                // The key window is opened while the console is still up, and unloaded before it.
                monitor::frmQuorrelKey key;
                key.Show();
                all << checkedFaults(key, tag, QStringLiteral("frmQuorrelKey (monitor key)"));
                seen << QStringLiteral("frmQuorrelKey");
                forms::Unload(key);
            }
            forms::Unload(console);
        }
        {
            // The state and the cycler are declared ahead of the host that is given them, so they
            // outlive it.
            monitor::MonitorState state;
            monitor_test::FakeCycler cycler;
            monitor::BibWindowHost host(state, cycler, folder);
            host.openSetup(0, 0);
            // If there is no window, nothing is added to seen; its count then stays below 5 and
            // the check after the loop fails.
            if (monitor::frmQuorrel7* w = host.window()) {
                all << checkedFaults(*w, tag, QStringLiteral("frmQuorrel7 (set-up)"));
                seen << QStringLiteral("frmQuorrel7 (set-up)");
            }
            // Closes the set-up window first, so that the window measured next comes from the
            // display command and not from openSetup.
            host.close();
            host.ShowBrowserInBrowser(bibCommand);
            if (monitor::frmQuorrel7* w = host.window()) {
                all << checkedFaults(*w, tag, QStringLiteral("frmQuorrel7 (display)"));
                seen << QStringLiteral("frmQuorrel7 (display)");
            }
            host.close();
        }
    });
    // Each window was reached in each look.
    for (const char* name : {"frmQuorrel1", "frmQuorrel6", "frmQuorrelKey", "frmQuorrel7 (set-up)",
                             "frmQuorrel7 (display)"})
        EXPECT_EQ(seen.count(QString::fromLatin1(name)), 5) << name;
    // Faults are gathered over all looks and printed together, each with its look and window, so
    // one run shows the whole list.
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults:\n" << all.join('\n').toStdString();
}

} // namespace

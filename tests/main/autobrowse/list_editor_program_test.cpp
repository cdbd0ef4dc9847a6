// The AutoBrowse setup window through Tavrin's own start and close: a list saved in one run is
// what the next run's editor shows and what its AutoBrowse runs.

#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/frm_browse3.h"
#include "platform/forms/constants.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

using tavrin_test::Page;
using tavrin_test::ProfileHarness;

namespace {

// Runs the program twice on one data folder to show that an AutoBrowse list outlives the run that
// saved it. The helpers bracket a run: one starts it and checks that the profile is in use, the
// other closes the main window and lets the clock tick until it is gone. The same harness serves
// both runs, and newSession stands between them. In each run a script drives the setup window.
void startWithProfile(ProfileHarness& h)
{
    h.startAndHandOver();
    ASSERT_EQ(h.session->core.CurrentUser, "Anna");
    ASSERT_EQ(h.session->core.StartupDone, "x");
}

void closeProgram(ProfileHarness& h)
{
    tavrin::frmBrowse& w = h.main();
    forms::Unload(w, forms::vbFormControlMenu);
    h.ticks(30);
    ASSERT_FALSE(w.isLoaded());
}

} // namespace

TEST(ListEditorAcrossRuns, AListSavedInOneRunIsShownAndRunInTheNext)
{
    ProfileHarness h;
    h.web.addPage(Page("http://a.test/", "Alpha"));
    h.web.addPage(Page("http://b.test/", "Bravo"));
    h.writeList({"Anna^x"});
    h.writeProfile("Anna");
    startWithProfile(h);
    const QString list = h.d + "/BrowseAutoAnna.txt";

    // The window is modal, so its script is queued before the menu click that opens it; the
    // script's Unload lets that click return.
    forms::pushModalScript([&h](forms::Form& w) {
        auto& e = static_cast<tavrin::frmBrowse3&>(w);
        e.Text1(0).setText("http://a.test/");
        e.Text2(0).setText("30s");
        e.Text1(1).setText("http://b.test/");
        e.Check2(1).setValue(1);
        e.Text3(1).setText("25");
        e.Text4->setText("2");
        e.Check3->setValue(1);
        h.dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
        e.Command1->Click.raise();
        forms::Unload(w);
    });
    tavrin::AutoBrowseSetupMenu(h.main())->Click.raise();
    // An entry is address^time^AutoScroll^speed^ForceScroll^size. Row 1 has no time, speed 25 and
    // ForceScroll on, giving ^^0^25^1^. The header starts with delay 2 and scroll bars 1.
    EXPECT_EQ(*vb::readLines(list),
              QStringList({"Delay2^1^0^^100^1^^^Random Effects", "http://a.test/^30s^0^^0^",
                           "http://b.test/^^0^25^1^"}));
    closeProgram(h);

    h.newSession();
    startWithProfile(h);
    QStringList shown;
    forms::pushModalScript([&shown](forms::Form& w) {
        auto& e = static_cast<tavrin::frmBrowse3&>(w);
        shown << e.Text1(0).Text() << e.Text2(0).Text() << e.Text1(1).Text() << e.Text3(1).Text()
              << e.Text4->Text() << QString::number(e.Check2(1).Value())
              << QString::number(e.Check3->Value());
        forms::Unload(w);
    });
    tavrin::AutoBrowseSetupMenu(h.main())->Click.raise();
    EXPECT_EQ(shown, QStringList({"http://a.test/", "30s", "http://b.test/", "25", "2", "1", "1"}));

    tavrin::ToggleAutoBrowse(h.main());
    EXPECT_EQ(h.main().autonbr, 2);
    h.clock->advance(1000);
    EXPECT_EQ(h.main().WebBrowser1->LocationURL(), "http://a.test/");
    tavrin::ToggleAutoBrowse(h.main());
}

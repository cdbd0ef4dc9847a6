#include <functional>
#include <gtest/gtest.h>

#include "main/colours/colours_members.h"
#include "main/toolbar_styles/xp_style_state.h"

#include "controls/common/theme_state.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/autobrowse/auto_browse.h"
#include "main/colours/system_colours.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/colors.h"
#include "platform/win/sys_colors.h"

#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/autobrowse/frm_browse3.h"
#include "main/colours/profile_colours.h"
#include "main/core/start_page.h"
#include "main/favorites/favorite_edits.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/programs.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "main/profiles/profile_switch.h"
#include "platform/forms/screen.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

// Adds the setup window's helpers to the shared harness. The readers go to the files on disk and
// not to the window, so a check made with them proves that something was saved and not merely
// shown.
struct SetupWindow : tavrin_test::ProfileHarness {
    // Loads the setup window without showing it modally, so a test can set boxes and raise clicks
    // in plain sequence. The reference belongs to the session and must not be used after the
    // harness is gone.
    tavrin::frmBrowse1& open()
    {
        tavrin::frmBrowse1& s = session->profileSetup();
        forms::Load(s);
        return s;
    }
    // Starts with the profile chooser of an "ASK" list answered with its preselected profile.
    void startAnswering()
    {
        // The script is queued first because the chooser comes up during the start itself. The
        // cast is unchecked, so this helper fits only a start whose first modal window is the
        // chooser, which is why its users write an "ASK" line into the list.
        forms::pushModalScript(
            [](forms::Form& f) { static_cast<tavrin::frmbrowse2&>(f).Command1->Click.raise(); });
        startAndHandOver();
    }
    QStringList list()
    {
        return vb::readLines(tavrin::ProfileListFile(d))
            .value_or(QStringList{QStringLiteral("<none>")});
    }
    // A profile that cannot be read comes back as an empty list, the same as an empty file. Check
    // the size before indexing with [], or use value(n), which gives an empty string when the line
    // is not there.
    QStringList profile(const QString& name)
    {
        return vb::readLines(tavrin::UserProfileFile(d, name)).value_or(QStringList());
    }
    // Selects by exact, case-sensitive name. A name that is not listed leaves the selection as it
    // was and reports nothing, so a misspelt name shows up only in later checks. The loop does not
    // stop at a match: of two equal entries the last one stays selected.
    void click(tavrin::frmBrowse1& s, const QString& name)
    {
        for (int i = 0; i < s.List1->ListCount(); ++i)
            if (s.List1->List(i) == name)
                s.List1->setListIndex(i);
    }
};

// Both refusals are checked on one open window. The second shows that a name counts as taken when
// it differs from an existing profile only in the case of its letters.
TEST(ProfileSetup, AddNeedsANameAndRefusesAnExistingOne)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    w.dialogs.expectMsgBox(QStringLiteral("Must enter User Name"), dialogs::vbOK);
    s.Command2->Click.raise();
    // Only the profile file is written here, no list entry. The refusal below therefore rests on
    // the file "anna" being found for the typed "Anna", and the last check can still demand that
    // no list exists.
    w.writeProfile(QStringLiteral("anna"));
    s.Text1->setText(QStringLiteral("Anna"));
    w.dialogs.expectMsgBox(QStringLiteral("User already exists - not added"), dialogs::vbOK);
    s.Command2->Click.raise();
    // Zero pending means each queued message box was really shown and answered. Without this check
    // an Add that refused silently would pass.
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_FALSE(vb::FileExists(tavrin::ProfileListFile(w.d)));
}

// The names clash with the way profiles are stored: slashes and the colon would alter the path,
// "^" separates a name from its mark in the list ("Kid^x"), commas separate the fields of a header
// line, and "ASK" is itself a line of the list file.
TEST(ProfileSetup, NamesThatWouldBreakFilesAreRefusedBeforeAnythingIsWritten)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    // The window stays open through the loop, so each refusal must also leave it ready for the
    // next name. One message is expected per name, seven in all, and the pending count below
    // confirms them.
    for (const char* bad : {"../up", "a/b", "x^x", "Mum,Dad", "ASK", "N", "c:d"}) {
        s.Text1->setText(QString::fromLatin1(bad));
        w.dialogs.expectMsgBox(QStringLiteral("cannot hold"), dialogs::vbOK);
        s.Command2->Click.raise();
    }
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_FALSE(vb::FileExists(tavrin::ProfileListFile(w.d)));
    for (const char* bad : {"a/b", "x^x", "Mum,Dad", "ASK", "N", "c:d"})
        EXPECT_FALSE(vb::FileExists(tavrin::UserProfileFile(w.d, QString::fromLatin1(bad)))) << bad;
    // A profile's file name is "Browse" followed by the name, so "a/b" would turn into a folder
    // "Browsea" with a file in it. Looking for the folder catches code that creates the path
    // before it refuses the name.
    EXPECT_FALSE(vb::FolderExists(w.d + QStringLiteral("/Browsea")));
}

// Follows an Add from an empty directory to the stored result: the list line, the session's
// current and requested profile, and the header lines of the new file. The second Add shows which
// of these effects belong to the first profile alone.
TEST(ProfileSetup, FirstProfileIsMarkedAndBecomesCurrent)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    // With no profile list on disk the window opens already flagged for a first profile, before
    // any name has been typed.
    EXPECT_EQ(s.newaddsw, QStringLiteral("x"));
    s.Text1->setText(QStringLiteral("Kid"));
    s.Text2->setText(QStringLiteral("Kid's"));
    s.Command2->Click.raise();
    // The part after "^" marks the start-up profile. "Kid^x" is the profile Kid with the mark,
    // although the test never ticked the start-up box itself.
    EXPECT_EQ(w.list(), QStringList{QStringLiteral("Kid^x")});
    EXPECT_EQ(w.session->core.CurrentUser, QStringLiteral("Kid"));
    EXPECT_EQ(w.session->core.RequestedProfile, QStringLiteral("Kid"));
    const QStringList h = w.profile(QStringLiteral("Kid"));
    // A profile without favorites is exactly its header of 51 lines, elements 0 to 50. Favorites
    // begin at element 51, a boundary the update tests rely on. The ASSERT also protects the
    // indexing below from a file that was not written.
    ASSERT_EQ(h.size(), 51);
    EXPECT_EQ(h[0], QStringLiteral("Kid's"));
    EXPECT_EQ(h[1], QStringLiteral("!"));
    EXPECT_EQ(h[2], QStringLiteral("m,"));
    EXPECT_EQ(h[3], QStringLiteral("!,!,!,!,!,!"));
    // Only the number of fields is fixed for the two colour lines, since their values come from
    // the window's present look.
    EXPECT_EQ(h[4].split(QLatin1Char(',')).size(), 13);
    EXPECT_EQ(h[5].split(QLatin1Char(',')).size(), 3);
    EXPECT_EQ(h[7], QStringLiteral("t"));
    EXPECT_EQ(h[33], QStringLiteral("d7"));
    EXPECT_EQ(h[50], tavrin::DefaultProfileOptionsLine());
    // A second one is appended unmarked.
    s.Text1->setText(QStringLiteral("Mum"));
    s.Command2->Click.raise();
    EXPECT_EQ(w.list(), (QStringList{QStringLiteral("Kid^x"), QStringLiteral("Mum")}));
}

// Line 5 keeps the bold state of the address label, the address box and the tab strip.
TEST(ProfileSetup, AddWritesTheTabStripsBoldState)
{
    // Saves two profiles from one session, changing the main window's tab font in between, so the
    // stored flag has to follow the live window and cannot be a constant.
    SetupWindow w;
    w.startAndHandOver();
    for (bool bold : {true, false}) {
        w.main().TabStrip1(0).setFontBold(bold);
        // The setup window is opened again after the font change, so the Add that follows works
        // from the new state.
        tavrin::frmBrowse1& s = w.open();
        const QString name = bold ? QStringLiteral("Bold") : QStringLiteral("Plain");
        s.Text1->setText(name);
        s.Command2->Click.raise();
        // value(4) gives an empty string if the profile was not written. Splitting that yields one
        // field, so the size check of 13 fails cleanly and the element access below is never
        // reached.
        const QStringList fields = w.profile(name).value(4).split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 13) << name.toStdString();
        // Element 11 is the twelfth of the 13 fields, the one for the tab strip: "x" means bold
        // and "n" means not bold.
        EXPECT_EQ(fields[11], bold ? QStringLiteral("x") : QStringLiteral("n"));
    }
}

// Updating the current profile after clicking "Large Icons in Favorites List" switches the
// window's large favorites icons at once.
TEST(ProfileSetup, UpdatingTheCurrentProfileAppliesAClickedLargeIconsBox)
{
    // Needs a profile that is current and also selected in the setup window. The ASSERT below pins
    // the first half, because updating some other profile would give the main window nothing to
    // apply.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    w.startAndHandOver();
    ASSERT_EQ(w.session->core.CurrentUser, QStringLiteral("Anna"));
    // The state is read first and the box is set to its opposite, so the test holds whichever way
    // the default profile sets large icons. With the menu item unchecked, Check19 becomes 1 and
    // the item must end up checked.
    const bool before = w.main().mnulfav->Checked();
    tavrin::frmBrowse1& s = w.open();
    w.click(s, QStringLiteral("Anna"));
    s.Check19->setValue(before ? 0 : 1);
    s.Check19->Click.raise();
    s.Command1->Click.raise();
    EXPECT_EQ(w.main().mnulfav->Checked(), !before);
}

// A profile with one filled address box still stores an entry for every tab. Boxes left empty are
// written as the path of the start page, which keeps the third address in the third place.
TEST(ProfileSetup, OnlyTab3FilledStoresTheStartPageElsewhere)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    s.Text1->setText(QStringLiteral("Kid"));
    s.Text25(2).setText(QStringLiteral("http://three.test/"));
    s.Command2->Click.raise();
    const QStringList pages = w.profile(QStringLiteral("Kid"))[1].split(QStringLiteral("::"));
    // The line is cut at "::", and 22 pieces mean 21 separators. Pieces 0, 2 and 20 are looked at:
    // the first address, the one typed into Text25(2), and the twenty-first.
    ASSERT_EQ(pages.size(), 22);
    EXPECT_EQ(pages[2], QStringLiteral("http://three.test/"));
    EXPECT_EQ(pages[0], tavrin::StartPageFile(w.d));
    EXPECT_EQ(pages[20], tavrin::StartPageFile(w.d));
}

// Reads a profile whose lines hold values unlike the defaults and checks the box each one lands
// in. It is the reverse direction of the Add test: from file to window.
TEST(ProfileSetup, ListClickShowsTheProfile)
{
    SetupWindow w;
    const QString start = tavrin::StartPageFile(w.d);
    // Three lines in the file but two entries in the list box: "ASK" is a setting and shows up as
    // Check24 instead of as a profile. Kid, not the first entry, carries the mark, so taking the
    // first name would fail.
    w.writeList({QStringLiteral("ASK"), QStringLiteral("Anna"), QStringLiteral("Kid^x")});
    // The keys are line numbers from 1. Traced through: "Title!" shows as "Title", "m,3" ticks
    // Check2 and puts 3 into Text24, and the options "R2,Mum4&&7" fill Text16 with R2, Text15 with
    // Mum and Text23(1) with 7.
    w.writeProfile(QStringLiteral("Kid"),
                   {{1, QStringLiteral("Title!")},
                    {2, QStringLiteral("HTTP://Big.Test/Path/Page.HTM::") + start.toUpper() +
                            QStringLiteral("::")},
                    {3, QStringLiteral("m,3")},
                    {51, tavrin_test::ProfileHarness::options(QStringLiteral("R2,Mum4&&7"))}});
    w.startAnswering();
    tavrin::frmBrowse1& s = w.open();
    EXPECT_EQ(s.Check24->Value(), 1);
    EXPECT_EQ(s.Check31->Value(), 0);
    // Opening the window already records which profile is marked, before anything is clicked.
    EXPECT_EQ(s.holdstart, QStringLiteral("Kid"));
    EXPECT_EQ(s.List1->ListCount(), 2);
    // Up to here the checks concern the freshly opened window. From here on they concern the
    // selected profile, so this line has to stay between the two groups.
    w.click(s, QStringLiteral("Kid"));
    EXPECT_EQ(s.Text1->Text(), QStringLiteral("Kid"));
    EXPECT_EQ(s.Check1->Value(), 1);
    EXPECT_EQ(s.Text2->Text(), QStringLiteral("Title"));
    // The address keeps its letters (its path may depend on them); the start page, in any
    // case, shows as an empty box.
    EXPECT_EQ(s.Text25(0).Text(), QStringLiteral("HTTP://Big.Test/Path/Page.HTM"));
    EXPECT_EQ(s.Text25(1).Text(), QString());
    EXPECT_EQ(s.Check2->Value(), 1);
    EXPECT_EQ(s.Text24->Text(), QStringLiteral("3"));
    EXPECT_EQ(s.Text16->Text(), QStringLiteral("R2"));
    EXPECT_EQ(s.Text15->Text(), QStringLiteral("Mum"));
    EXPECT_EQ(s.Text23(1).Text(), QStringLiteral("7"));
    // The default flags by position: 9, 13, 15 x; 21 z; 37 z; 39 x.
    EXPECT_EQ(s.Check9->Value(), 1);
    EXPECT_EQ(s.Check11->Value(), 1);
    EXPECT_EQ(s.Check12->Value(), 1);
    EXPECT_EQ(s.Check15(0).Value(), 0);
    EXPECT_EQ(s.Check15(1).Value(), 1);
    EXPECT_EQ(s.Check30->Value(), 1);
    EXPECT_EQ(s.Check25->Value(), 1);
    EXPECT_EQ(s.Check5->Value(), 0);
    EXPECT_EQ(s.Check26(0).Value(), 0);
    // The start-up profile stays marked.
    s.Check1->setValue(0);
    EXPECT_EQ(s.Check1->Value(), 1);
}

// Ten steps from "B1" must come back to "B1". The letter runs T, R, B within one number, then the
// number goes up, and after "B3" comes one empty state before "T1".
TEST(ProfileSetup, WebTabsLocationCyclesThroughItsTenStates)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    EXPECT_EQ(s.Text16->Text(), QStringLiteral("B1"));
    QStringList seen;
    // The value is recorded after each step, so the list starts with the successor of "B1" and its
    // last entry is the starting value again.
    for (int i = 0; i < 10; ++i) {
        s.CycleWebTabsLocation();
        seen << s.Text16->Text();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("T2"), QStringLiteral("R2"), QStringLiteral("B2"),
                                 QStringLiteral("T3"), QStringLiteral("R3"), QStringLiteral("B3"),
                                 QString(), QStringLiteral("T1"), QStringLiteral("R1"),
                                 QStringLiteral("B1")}));
    // A value outside the cycle is not replaced by a valid one; the step only turns it into
    // capitals, so "x9" becomes "X9".
    s.Text16->setText(QStringLiteral("x9"));
    s.CycleWebTabsLocation();
    EXPECT_EQ(s.Text16->Text(), QStringLiteral("X9"));
}

// An update rewrites the header from the boxes, keeps the favorites after it and the profile's
// own colour lines, and lists a profile that was missing from the list.
TEST(ProfileSetup, UpdateKeepsFavoritesAndItsOwnColours)
{
    // Anna and Ben get different colour lines and different favorites, so any mix-up between the
    // clicked profile and the typed one is visible in the result. Ben has a file but no list entry
    // at the start.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"),
                   {{5, QStringLiteral("1,  ,2")}, {6, QStringLiteral("7,8,9")}},
                   {QStringLiteral("Site^http://s.test/"), QStringLiteral("Folder>Games")});
    w.writeProfile(QStringLiteral("Ben"),
                   {{5, QStringLiteral("5,  ,5")}, {6, QStringLiteral("6,6,6")}},
                   {QStringLiteral("Ben^http://ben.test/")});
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    // The click fills the boxes from Anna. The name typed afterwards decides which file is
    // updated, so Anna's colours, 1 and 2, must not turn up in Ben's file.
    w.click(s, QStringLiteral("Anna"));
    // Typing another profile's name after a click writes that profile's own colours.
    s.Text1->setText(QStringLiteral("Ben"));
    s.Check1->setValue(0);
    s.Text2->setText(QStringLiteral("Ben's"));
    s.Command1->Click.raise();
    const QStringList ben = w.profile(QStringLiteral("Ben"));
    // 52 lines are the 51 header lines plus Ben's single favorite. An update that dropped the
    // favorites would give 51, and one that appended a second header would give far more.
    ASSERT_EQ(ben.size(), 52);
    EXPECT_EQ(ben[0], QStringLiteral("Ben's"));
    EXPECT_EQ(ben[4], QStringLiteral("5,  ,5"));
    EXPECT_EQ(ben[5], QStringLiteral("6,6,6"));
    EXPECT_EQ(ben[51], QStringLiteral("Ben^http://ben.test/"));
    // Ben is added at the end without a mark because the start-up box was cleared, and Anna keeps
    // hers.
    EXPECT_EQ(w.list(), (QStringList{QStringLiteral("Anna^x"), QStringLiteral("Ben")}));
    const QStringList anna = w.profile(QStringLiteral("Anna"));
    // Everything after the header is compared as a whole, so lost, reordered or added favorites of
    // the profile that was only clicked would be noticed.
    EXPECT_EQ(anna.mid(51),
              (QStringList{QStringLiteral("Site^http://s.test/"), QStringLiteral("Folder>Games")}));
}

// A failure in one of a profile's side files must not stop the update: the user is told, and the
// profile's own file is still written.
TEST(ProfileSetup, AnIconsFileThatCannotBeSavedIsToldAndTheRestIsWritten)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    // Something that is not a file stands where the icons file goes.
    vb::MkDir(tavrin::ProfileIconsFile(w.d, QStringLiteral("Anna")));
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    w.click(s, QStringLiteral("Anna"));
    s.Text2->setText(QStringLiteral("Renamed"));
    w.dialogs.expectMsgBox(QStringLiteral("The profile's icons could not be saved"), dialogs::vbOK);
    s.Command1->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(w.profile(QStringLiteral("Anna")).value(0), QStringLiteral("Renamed"));
}

// Update never creates a profile. A name without a profile file gets a message, in contrast to
// Add, which refuses when the file is there.
TEST(ProfileSetup, UpdateOfAMissingProfile)
{
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    s.Text1->setText(QStringLiteral("Ghost"));
    w.dialogs.expectMsgBox(QStringLiteral("User does not exist - not updated"), dialogs::vbOK);
    s.Command1->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
}

// A nameless "Browse.txt" on disk is not an invitation: an update without a name writes
// nothing and lists nothing.
TEST(ProfileSetup, UpdateWithoutANameIsRefusedEvenWhenANamelessProfileExists)
{
    // The nameless file makes the test strict: a plain "does the file exist" check would succeed
    // for the empty name, so the name itself has to be tested before the file is looked for.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    w.writeProfile(QString(), {{1, QStringLiteral("Nameless")}});
    // The content is kept from before the start, so that the comparison at the end covers the
    // whole file and not just the title the test tries to change.
    const QStringList nameless = w.profile(QString());
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    s.Text1->setText(QString());
    s.Text2->setText(QStringLiteral("Changed"));
    // Ticking the start-up box as well gives a wrongly accepted update a second visible effect:
    // the mark would leave Anna and the list would change.
    s.Check1->setValue(1);
    w.dialogs.expectMsgBox(QStringLiteral("Must enter User Name"), dialogs::vbOK);
    s.Command1->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(w.profile(QString()), nameless);
    EXPECT_EQ(w.list(), (QStringList{QStringLiteral("Anna^x")}));
}

// One update has to do two things to the list: add the profile that was not in it and move the
// mark. At most one line carries "^x", so "Anna^x" becomes "Anna" when "Lost^x" is appended.
TEST(ProfileSetup, UnlistedProfileUpdatedAsStartupGetsTheMark)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    w.writeProfile(QStringLiteral("Lost"));
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    s.Text1->setText(QStringLiteral("Lost"));
    s.Check1->setValue(1);
    s.Command1->Click.raise();
    EXPECT_EQ(w.list(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Lost^x")}));
}

// Once no profile is left, a list holding nothing but "ASK" would have nothing to offer at the
// next start, so the file goes away entirely instead of being rewritten with that line.
TEST(ProfileSetup, RemovingTheLastProfileBesideASettingLineDeletesTheList)
{
    SetupWindow w;
    w.writeList({QStringLiteral("ASK"), QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    // Stands in for fonts chosen earlier. Removing the profile deletes its list entry and its own
    // file but leaves this one, which the last check pins down.
    vb::writeLines(tavrin::FontSettingsFile(w.d, QStringLiteral("Anna")),
                   {QStringLiteral("a"), QStringLiteral("b")});
    w.startAnswering();
    tavrin::frmBrowse1& s = w.open();
    // No answer is queued for this click, so it must come before the confirmation is set up.
    // Otherwise a wrongly shown question would take the Yes meant for the real removal.
    s.Command3->Click.raise(); // nothing selected: nothing happens
    w.click(s, QStringLiteral("Anna"));
    w.dialogs.expectMsgBox(
        QStringLiteral("Are you sure you want to Remove selected User Profile 'Anna' ???"),
        dialogs::vbYes);
    s.Command3->Click.raise();
    EXPECT_FALSE(vb::FileExists(tavrin::ProfileListFile(w.d)));
    EXPECT_FALSE(vb::FileExists(tavrin::UserProfileFile(w.d, QStringLiteral("Anna"))));
    EXPECT_TRUE(vb::FileExists(tavrin::FontSettingsFile(w.d, QStringLiteral("Anna"))));
}

// As with Update, the typed name and not the clicked entry decides where the data goes. The check
// that Anna has no font file guards against writing to the selected profile.
TEST(ProfileSetup, FontsAreWrittenForTheNameBeingEdited)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    w.writeProfile(QStringLiteral("Anna"));
    w.writeProfile(QStringLiteral("Ben"));
    w.startAndHandOver();
    tavrin::frmBrowse1& s = w.open();
    w.click(s, QStringLiteral("Anna"));
    s.Text1->setText(QStringLiteral("Ben"));
    // The file is written by the font commands themselves; Update is not pressed in this test. The
    // two lines compared below use "^" between the font's name, its size and two flags.
    s.ResetProfileFont(1, 1);
    s.ChooseProfileFont(1);
    EXPECT_EQ(*vb::readLines(tavrin::FontSettingsFile(w.d, QStringLiteral("Ben"))),
              (QStringList{QStringLiteral("Tahoma^8^False^False"),
                           QStringLiteral("MS Sans Serif^8^False^False")}));
    EXPECT_FALSE(vb::FileExists(tavrin::FontSettingsFile(w.d, QStringLiteral("Anna"))));
}

// Every command that needs a profile, run without one, offers to make it: Yes opens the setup
// window, with the next band build a first one again (the new profile's bars).
TEST(ProfileSetup, CommandsWithoutAProfileOfferToMakeOne)
{
    // Each command is run the same way from one table, so a further command that needs a profile
    // is covered by adding one row with its question and its call.
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse& m = w.main();
    ASSERT_TRUE(w.session->core.CurrentUser.isEmpty());
    // The favorites pane shows Tavrin's own list, not another browser's.
    m.iefavsw.clear();
    w.session->profiles.FavoritesUser.clear();
    // The rows hold closures that capture the main window by reference. They are run only inside
    // this test, while the session and its window are alive.
    struct Case {
        const char* question;
        std::function<void()> run;
    } const cases[] = {
        {"Cannot add Favorite until user profile created.", [&] { tavrin::AddFavorite(m); }},
        {"Cannot create Folder until user profile created.",
         [&] { tavrin::CreateFolderOrGroup(m); }},
        {"Cannot add Program until user profile created.", [&] { tavrin::AddProgramToLaunch(m); }},
        {"Cannot setup AutoBrowse until user profile created.",
         [&] { tavrin::OpenAutoBrowseSetup(m); }},
        {"Cannot save color changes until user profile created.",
         [&] { tavrin::SaveProfileColors(m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // A value other than empty is put in first, so that finding the flag empty inside the
        // setup window proves the offer cleared it. The "?" in firstBuild likewise shows up if the
        // script never ran.
        tavrin::toolbarState(m).firstsw2 = QStringLiteral("y");
        bool editorShown = false;
        QString firstBuild = QStringLiteral("?");
        w.dialogs.expectMsgBox(QString::fromLatin1(c.question), dialogs::vbYes);
        // The script refers to variables of this loop pass, so it has to be used up before the
        // pass ends; the call to run() below does that by opening the window.
        forms::pushModalScript([&](forms::Form& f) {
            // A checked cast is used here, unlike in the other scripts, because the kind of window
            // that opens is the very thing being tested.
            editorShown = dynamic_cast<tavrin::frmBrowse1*>(&f) != nullptr;
            firstBuild = tavrin::toolbarState(m).firstsw2;
            // Unloading ends the modal window. Without it run() would not get back to the test.
            forms::Unload(f);
        });
        c.run();
        EXPECT_TRUE(editorShown);
        EXPECT_TRUE(firstBuild.isEmpty()) << firstBuild.toStdString();
        EXPECT_EQ(w.dialogs.pending(), 0);
    }
}

// ---- switching, editing, stopping the log

TEST(ProfileSwitch, ChoosingAnotherProfileReloadsTheWindow)
{
    // Both profiles carry a title of their own, A and B, so the caption alone tells which one is
    // loaded. The script checks the chooser while it is open; the lines after the switch check the
    // result.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    w.writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("A")}});
    w.writeProfile(QStringLiteral("Ben"), {{1, QStringLiteral("B")}});
    w.startAndHandOver();
    w.clock->advance(500);
    tavrin::frmBrowse& m = w.main();
    // Both colours are read before the switch. The script compares them while the dialog is open
    // and Ben has not been loaded yet.
    const win::ColorValue back = m.BackColor();
    const win::ColorValue barBack = m.Label2->BackColor();
    forms::pushModalScript([&](forms::Form& f) {
        auto& d = static_cast<tavrin::frmbrowse2&>(f);
        // Dressed in the window's colours.
        EXPECT_EQ(d.Frame1->BackColor(), back);
        EXPECT_EQ(d.Check1->BackColor(), back);
        EXPECT_EQ(d.Label2->BackColor(), barBack);
        EXPECT_TRUE(d.Check1->Visible());
        // Nothing is preselected when the user asks for a switch, so the script has to pick an
        // entry itself. The chooser at the start differs: there the preselected profile can simply
        // be confirmed.
        EXPECT_EQ(d.List1->ListIndex(), -1);
        // Captioned like the window it serves, with the design's labels; the list on the
        // left, the buttons beside it, and the check box row inside the client area.
        EXPECT_EQ(d.Caption(), QStringLiteral("Tavrin - A"));
        EXPECT_EQ(d.Label1->Caption(), QStringLiteral("User Profile Selection"));
        EXPECT_EQ(d.Label2->Caption(), QStringLiteral("User Profiles"));
        EXPECT_TRUE(d.Label2->Visible());
        EXPECT_EQ(d.Label3->Caption(), QStringLiteral("Do Not Navigate To Users Home Page"));
        EXPECT_TRUE(d.Label3->Visible());
        EXPECT_EQ(d.Command1->Caption(), QStringLiteral("Select"));
        EXPECT_GE(d.Command1->Left(), d.List1->Left() + d.List1->Width());
        EXPECT_GE(d.Command2->Left(), d.List1->Left() + d.List1->Width());
        // Each control is cast to the common base type because the braces need elements of one
        // type. The check compares each lower edge, top plus height, with the height of the client
        // area.
        for (forms::Control* c :
             {static_cast<forms::Control*>(&*d.Check1), static_cast<forms::Control*>(&*d.Label3),
              static_cast<forms::Control*>(&*d.List1)})
            EXPECT_LE(c->Top() + c->Height(), d.ScaleHeight()) << c->Name().toStdString();
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == QStringLiteral("Ben"))
                d.List1->setListIndex(i);
        d.Command1->Click.raise();
    });
    // The side bars' tab button showed another tab; the new profile starts on the first.
    for (forms::Toolbar* bar : {&*m.Toolbar3, &*m.Toolbar4})
        bar->Buttons(1).setImage(QStringLiteral("threen"));
    tavrin::SwitchUserProfile(w.main());
    EXPECT_EQ(w.session->core.CurrentUser, QStringLiteral("Ben"));
    // The requested profile is only a message to the switch. It must be empty again afterwards, or
    // a later step could take it for a new request.
    EXPECT_EQ(w.session->core.RequestedProfile, QString());
    EXPECT_EQ(w.main().Caption(), QStringLiteral("Tavrin - B"));
    for (forms::Toolbar* bar : {&*m.Toolbar3, &*m.Toolbar4})
        EXPECT_EQ(bar->Buttons(1).Image().toString(), QStringLiteral("onen"));
}

// The dialog's background: the colour its opener gave the frame, or the main window's wallpaper
// where that window shows one around its page.
TEST(ProfileSwitch, TheProfileListStandsOnTheWindowsColourOrItsWallpaper)
{
    // A new harness is built for each pass, so the wallpaper settings of one cannot affect the
    // other.
    for (const bool wallpaper : {false, true}) {
        SCOPED_TRACE(wallpaper ? "wallpaper" : "colour");
        SetupWindow w;
        w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
        w.writeProfile(QStringLiteral("Anna"));
        w.writeProfile(QStringLiteral("Ben"));
        w.startAndHandOver();
        tavrin::frmBrowse& m = w.main();
        // This colour is set after the start and differs from the tile's, so the dialog can only
        // have it by copying the window's present colour.
        m.setBackColor(0x336699);
        // A picture alone is not enough for the wallpaper case: the test also gives Image17 an
        // area, switches the layout's wallpaper on and sets the button mode to "s".
        if (wallpaper) {
            QImage tile(8, 8, QImage::Format_RGB32);
            tile.fill(QColor(0, 0xC0, 0));
            m.Image17->setPicture(tile);
            m.Image17->Move(0, 0, 120, 120);
            w.session->layout.WallpaperOn = QStringLiteral("x");
            m.butsw = QStringLiteral("s");
        }
        long long inside = -1;
        win::ColorValue back = 0;
        forms::pushModalScript([&](forms::Form& f) {
            auto& d = static_cast<tavrin::frmbrowse2&>(f);
            // Painting is asked for directly so that there are pixels to read while the script
            // runs. The colour and the point must be read before Command2 closes the dialog.
            d.Form_Paint();
            back = d.BackColor();
            inside = d.Point(3000, 2500); // beside the buttons, under no control
            d.Command2_Click();
        });
        tavrin::SwitchUserProfile(m);
        if (wallpaper)
            EXPECT_EQ(inside, 0x00C000); // the tile, in the BGR order of a colour value
        else
            EXPECT_EQ(back, 0x336699u);
    }
}

// "Do Not Navigate To Users Home Page" keeps the pages that are open; without it the window
// goes to the new profile's home pages.
TEST(ProfileSwitch, TheOpenPagesStayOnlyWhenTheUserAsksForIt)
{
    // The same switch runs with the box ticked and unticked. The profiles have different home
    // pages, so the address shown afterwards tells whether the window navigated.
    for (const bool stay : {true, false}) {
        SCOPED_TRACE(stay ? "pages kept" : "home pages");
        SetupWindow w;
        // Both pages are registered with the harness's web before the start, because Anna's is
        // opened during the start and Ben's during the switch.
        w.web.addPage(tavrin_test::Page(QStringLiteral("http://anna.test/"), QStringLiteral("A")));
        w.web.addPage(tavrin_test::Page(QStringLiteral("http://ben.test/"), QStringLiteral("B")));
        w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
        w.writeProfile(QStringLiteral("Anna"), {{2, QStringLiteral("http://anna.test/")}});
        w.writeProfile(QStringLiteral("Ben"), {{2, QStringLiteral("http://ben.test/")}});
        w.startAndHandOver();
        // Confirms that Anna's page is really open. Otherwise the pass that keeps the pages could
        // succeed without there being any page to keep.
        ASSERT_EQ(w.shownUrls().value(0), QStringLiteral("http://anna.test/"));
        forms::pushModalScript([stay](forms::Form& f) {
            auto& d = static_cast<tavrin::frmbrowse2&>(f);
            for (int i = 0; i < d.List1->ListCount(); ++i)
                if (d.List1->List(i) == QStringLiteral("Ben"))
                    d.List1->setListIndex(i);
            if (stay) {
                d.Check1->setValue(1);
                d.Check1->Click.raise();
            }
            d.Command1->Click.raise();
        });
        tavrin::SwitchUserProfile(w.main());
        EXPECT_EQ(w.session->core.CurrentUser, QStringLiteral("Ben"));
        EXPECT_EQ(w.shownUrls().value(0),
                  stay ? QStringLiteral("http://anna.test/") : QStringLiteral("http://ben.test/"));
        // The wish to stay holds for one switch only. Both flags have to be empty afterwards in
        // either pass, or the next profile would also skip its home page.
        EXPECT_TRUE(w.main().navsw.isEmpty());
        EXPECT_TRUE(w.session->browsing.SuppressHomeNavigation.isEmpty());
    }
}

// Random Windows colours belong to the session: the switch puts the user's own colours back
// before the new profile loads.
TEST(ProfileSwitch, RandomWindowsColoursGiveWayToTheUsersOwn)
{
    // The order matters: the user's colours are captured first, then random ones are made and
    // applied, and only then does the switch run. Capturing after the change would record the
    // random colours as the user's own.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    w.writeProfile(QStringLiteral("Anna"));
    w.writeProfile(QStringLiteral("Ben"));
    w.startAndHandOver();
    tavrin::TavrinSession& s = *w.session;
    tavrin::CaptureOriginalSystemColors(s);
    const win::ColorValue own = s.core.OriginalSysColors[2];
    w.main().mnurand->setChecked(true);
    tavrin::GenerateRandomSystemColors(s);
    // Flipping all 24 colour bits guarantees a value unlike the user's, which a random one could
    // match by chance. For example, 0x123456 becomes 0xEDCBA9.
    s.colours.WorkingSysColors[2] = own ^ 0x00FFFFFF;
    tavrin::ApplyRandomSystemColors(s);
    ASSERT_NE(win::GetSysColor(2), own);
    forms::pushModalScript([](forms::Form& f) {
        auto& d = static_cast<tavrin::frmbrowse2&>(f);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == QStringLiteral("Ben"))
                d.List1->setListIndex(i);
        d.Command1->Click.raise();
    });
    tavrin::SwitchUserProfile(w.main());
    EXPECT_EQ(s.core.CurrentUser, QStringLiteral("Ben"));
    // The live system colour is read and not the session's copy, so the test sees whether the
    // colours were really put back.
    EXPECT_EQ(win::GetSysColor(2), own);
    // Leaves the system colours as the user had them, so the tests that run after this one do not
    // begin with random ones.
    tavrin::RestoreSystemColors(s);
}

// Two cases in which a switch has no effect: the current profile is chosen again, or the command
// comes from a further window. The counter tells them apart, since the dialog opens only in the
// first.
TEST(ProfileSwitch, SecondWindowOrTheSameProfileChangesNothing)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("A")}});
    w.startAndHandOver();
    int shown = 0;
    forms::pushModalScript([&shown](forms::Form& f) {
        ++shown;
        auto& d = static_cast<tavrin::frmbrowse2&>(f);
        d.List1->setListIndex(0);
        d.Command1->Click.raise();
    });
    w.main().Caption();
    tavrin::SwitchUserProfile(w.main());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.session->core.RequestedProfile, QString());
    // The flag is set by hand to make this window count as a further one, without opening a
    // second. It is cleared again below so that the harness closes down with an ordinary main
    // window.
    w.main().window2 = QStringLiteral("x");
    tavrin::SwitchUserProfile(w.main());
    EXPECT_EQ(shown, 1);
    w.main().window2.clear();
    // Drops any script that was not used, so it cannot answer a dialog in a later test.
    forms::clearModalScripts();
}

// What the old profile's lines 3, 8 and 9 switched on does not outlive a switch to a profile
// that does not ask for it.
TEST(ProfileSwitch, TheOldProfilesPointerIconSizeAndPicturesSwitchDoNotSurvive)
{
    // Anna's three lines differ from Ben's in the very values under test. Ben's lines do not ask
    // for the options, so they can go off only if the switch takes them back.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
    w.writeProfile(
        QStringLiteral("Anna"),
        {{3, QStringLiteral("n,2")}, {8, QStringLiteral("t3")}, {9, QStringLiteral("d2")}});
    w.writeProfile(
        QStringLiteral("Ben"),
        {{3, QStringLiteral("m,")}, {8, QStringLiteral("t2")}, {9, QStringLiteral("d")}});
    w.startAndHandOver();
    w.clock->advance(500);
    tavrin::frmBrowse& m = w.main();
    // These three checks show that Anna's lines did switch the options on. If they had not, the
    // checks after the switch would pass without proving anything.
    ASSERT_TRUE(m.mnularge1->Checked());
    ASSERT_TRUE(m.colours().mnuimoff->Checked());
    ASSERT_TRUE(m.mnufarw->Checked());
    forms::pushModalScript([](forms::Form& f) {
        auto& d = static_cast<tavrin::frmbrowse2&>(f);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == QStringLiteral("Ben"))
                d.List1->setListIndex(i);
        d.Check1->setValue(1); // keep the open pages
        d.Command1->Click.raise();
    });
    tavrin::SwitchUserProfile(m);
    ASSERT_EQ(w.session->core.CurrentUser, QStringLiteral("Ben"));
    EXPECT_FALSE(m.mnularge1->Checked());
    EXPECT_TRUE(m.mnusmall->Checked());
    EXPECT_FALSE(m.colours().mnuimoff->Checked());
    EXPECT_TRUE(m.imoffsw.isEmpty());
    EXPECT_FALSE(m.mnufarw->Checked());
    // The menu item and the pointer are checked separately, since clearing the check mark alone
    // would leave the old pointer on the window.
    EXPECT_EQ(m.MousePointer(), forms::vbDefault);
    EXPECT_EQ(m.butsw, QStringLiteral("t"));
}

// Two profiles, started on Anna, with the main window split into a top and a bottom window.
struct SplitWindows : SetupWindow {
    // Neither pointer owns its window; the session does. Both are null until start() has run. The
    // tests still ask the bottom window whether it is loaded after it was closed, so closing must
    // not destroy the object.
    tavrin::frmBrowse* top = nullptr;
    tavrin::frmBrowse* bottom = nullptr;
    // Returns void because ASSERT macros leave the function they stand in. They end only start(),
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well and not go on with null
    // pointers.
    void start()
    {
        writeList({QStringLiteral("Anna^x"), QStringLiteral("Ben")});
        writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("A")}});
        writeProfile(QStringLiteral("Ben"), {{1, QStringLiteral("B")}});
        startAndHandOver();
        clock->advance(500);
        top = &main();
        // The split is not checked right after the command. The clock is first moved on, and only
        // then must two windows exist, with the top one first and the bottom one second.
        tavrin::ToggleSplitScreen(*top);
        clock->advance(1000);
        ASSERT_TRUE(top->mnu2b->Checked());
        ASSERT_EQ(session->windows().size(), 2u);
        bottom = session->windows()[1];
        ASSERT_EQ(bottom->wind2, QStringLiteral("x"));
    }
    // Moves the clock in steps of 75 instead of one jump, so timed work that takes several rounds
    // gets them. The 40 steps used below add up to 3000.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            clock->advance(75);
    }
};

TEST(ProfileSwitch, ASwitchDuringSplitScreenClosesTheBottomWindow)
{
    SplitWindows w;
    ASSERT_NO_FATAL_FAILURE(w.start());

    // The bottom window is a further window: the switch there does nothing at all.
    int shown = 0;
    // The script would count and close a dialog if one opened, so a wrong reaction ends in a
    // failed check instead of a dialog waiting for an answer.
    forms::pushModalScript([&shown](forms::Form& f) {
        ++shown;
        forms::Unload(f);
    });
    tavrin::SwitchUserProfile(*w.bottom);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(w.session->core.SplitCloseRequest.isEmpty());
    // The script above was not used and is still queued. It has to go before the next one is
    // added, or it would be the one to answer the real switch and close the dialog without a
    // choice.
    forms::clearModalScripts();

    forms::pushModalScript([](forms::Form& f) {
        auto& d = static_cast<tavrin::frmbrowse2&>(f);
        for (int i = 0; i < d.List1->ListCount(); ++i)
            if (d.List1->List(i) == QStringLiteral("Ben"))
                d.List1->setListIndex(i);
        d.Command1->Click.raise();
    });
    tavrin::SwitchUserProfile(*w.top);
    EXPECT_EQ(w.session->core.CurrentUser, QStringLiteral("Ben"));
    EXPECT_EQ(w.top->Caption(), QStringLiteral("Tavrin - B"));
    // The profile has changed by now, but the bottom window closes through timed work. Its state
    // is therefore checked only after the clock has moved on.
    w.ticks(40);
    EXPECT_FALSE(w.bottom->isLoaded());
    EXPECT_FALSE(w.top->mnu2b->Checked());
    EXPECT_EQ(w.top->WindowState(), forms::vbMaximized);
    // The request to close the split is cleared once it has been carried out, so a later split
    // does not close again by itself.
    EXPECT_TRUE(w.session->core.SplitCloseRequest.isEmpty());
}

// The split ends because the switch command was given, not because a profile was chosen. The
// dialog is closed without a choice, Anna stays current, and the bottom window still goes.
TEST(ProfileSwitch, ADialogClosedWithoutAChoiceStillEndsTheSplit)
{
    SplitWindows w;
    ASSERT_NO_FATAL_FAILURE(w.start());
    forms::pushModalScript([](forms::Form& f) { forms::Unload(f); });
    tavrin::SwitchUserProfile(*w.top);
    w.ticks(40);
    EXPECT_FALSE(w.bottom->isLoaded());
    EXPECT_FALSE(w.top->mnu2b->Checked());
    EXPECT_EQ(w.session->core.CurrentUser, QStringLiteral("Anna"));
    // The lock has to be released on this path as well, where no profile is loaded afterwards.
    EXPECT_TRUE(w.top->locksw.isEmpty());
}

// Uses a stale list as a detector: a favorite is added to the file behind the window's back, and
// it appears in the tree only when something rebuilds the list.
TEST(ProfileEdit, ANewFavoritesPictureRebuildsTheListWithoutReloadingTheProfile)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"), {{1, QStringLiteral("A")}},
                   {QStringLiteral("News^http://news.test/")});
    w.startAndHandOver();
    tavrin::frmBrowse& main = w.main();
    forms::TreeView& tree = main.TreeView1(0);
    tavrin::LoadFavoritesTree(main); // the list as the favorites area shows it
    ASSERT_TRUE(tree.Nodes().Exists(QStringLiteral("http://news.test/")));
    // A favorite stored since the list was built shows only when the list is rebuilt.
    QStringList file = w.profile(QStringLiteral("Anna"));
    // Written straight to the file after the tree was filled, so the tree does not know of it. The
    // rest of the file is kept as it was read.
    file << QStringLiteral("More^http://more.test/");
    vb::writeLines(tavrin::UserProfileFile(w.d, QStringLiteral("Anna")), file);

    // Closing the setup window without any change rebuilds nothing.
    forms::pushModalScript([](forms::Form& f) { forms::Unload(f); });
    tavrin::EditUserProfiles(main);
    EXPECT_FALSE(tree.Nodes().Exists(QStringLiteral("http://more.test/")));

    forms::pushModalScript([](forms::Form& f) {
        auto& setup = static_cast<tavrin::frmBrowse1&>(f);
        setup.DefaultButtonPicture(7); // the Favorites button's preview
        forms::Unload(f);
    });
    tavrin::EditUserProfiles(main);
    EXPECT_TRUE(tree.Nodes().Exists(QStringLiteral("http://more.test/")));
    // The change flag is used up by the rebuild, and no profile is requested, which tells a mere
    // rebuild apart from loading the profile again.
    EXPECT_TRUE(w.session->profiles.FavoriteIconsChanged.isEmpty());
    EXPECT_TRUE(w.session->core.RequestedProfile.isEmpty());
}

// ---- resetting the window before a profile applies again

TEST(ResetBrowserState, FullResetLeavesFullScreenAndTurnsTheTrayOptionOff)
{
    // The second argument of the reset selects its extent: a blank for the full reset, "x" for the
    // partial one. The main window's navsw decides separately whether the open pages and their
    // tabs are kept.
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    // The marker file must exist before the start, because the profile's tray option is read from
    // it. The reset turns the option off in memory only and leaves the file, so the profile still
    // has it when it is loaded again.
    const QString tray = w.d + QStringLiteral("/QvTrayAnna.txt");
    vb::writeLines(tray, {QStringLiteral("x")});
    w.startAndHandOver();
    tavrin::frmBrowse& f = w.main();
    ASSERT_EQ(f.qvhide, QStringLiteral("x"));
    tavrin::ToggleFullScreen(f);
    ASSERT_EQ(f.fullscr, QStringLiteral("x"));
    f.mnus1->setChecked(true);
    f.mnus2(0).setChecked(false);
    f.verthorz = QStringLiteral("v");
    f.numtabs = 6;
    // An empty navsw means the pages are not kept, which is why the web tabs and the search state
    // are expected to start over below.
    f.navsw.clear();
    tavrin::ResetBrowserState(f, QStringLiteral(" "));
    EXPECT_TRUE(f.fullscr.isEmpty());
    EXPECT_TRUE(f.skipresize.isEmpty());
    EXPECT_FALSE(f.mnuwoff(1).Checked());
    EXPECT_TRUE(f.qvhide.isEmpty());
    EXPECT_TRUE(vb::FileExists(tray)) << "the profile's marker stays";
    EXPECT_FALSE(f.mnus1->Checked());
    EXPECT_TRUE(f.mnus2(0).Checked());
    EXPECT_TRUE(f.verthorz.isEmpty());
    EXPECT_EQ(f.numtabs, 0);
    EXPECT_EQ(f.tabnbr, 1);
    EXPECT_EQ(f.iconcolr, QStringLiteral("1"));
    EXPECT_TRUE(f.navsw1.isEmpty());
    // Without "keep the pages" the web tabs and the search state start over.
    EXPECT_TRUE(f.tabsw.isEmpty());
    EXPECT_FALSE(f.mnutabs->Checked());
    EXPECT_FALSE(f.TabStrip1(0).Visible());
    EXPECT_EQ(f.dirsw, QStringLiteral("2"));
}

TEST(ResetBrowserState, FullResetPutsAutomaticAndColourStateBackToItsDefaults)
{
    SetupWindow w;
    w.writeList({QStringLiteral("Anna^x")});
    w.writeProfile(QStringLiteral("Anna"));
    w.startAndHandOver();
    tavrin::frmBrowse& f = w.main();
    tavrin::TavrinSession& s = f.session;
    // What a profile and its use left behind, and the default each goes back to.
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool()> isDefault;
    } rows[] = {
        {"second browser auto-refresh", [&] { f.wb2rf = true; }, [&] { return !f.wb2rf; }},
        {"AutoBrowse buttons held", [&] { f.atbb = QStringLiteral("x"); },
         [&] { return f.atbb.isEmpty(); }},
        {"AutoRefresh buttons held", [&] { f.atrb = QStringLiteral("x"); },
         [&] { return f.atrb.isEmpty(); }},
        {"running list entries", [&] { f.autonbr = 4; }, [&] { return f.autonbr == 0; }},
        {"menu bar like toolbars", [&] { s.colours.MenuBarLikeToolbars = QStringLiteral("x"); },
         [&] { return s.colours.MenuBarLikeToolbars.isEmpty(); }},
        {"favorites/address colours differ",
         [&] { s.colours.FavAddressColorsDiffer = QStringLiteral("x"); },
         [&] { return s.colours.FavAddressColorsDiffer.isEmpty(); }},
        {"keep window colours", [&] { s.colours.KeepWindowColors = QStringLiteral("x"); },
         [&] { return s.colours.KeepWindowColors.isEmpty(); }},
        {"zoom for all tabs", [&] { f.mnusnd(1).setChecked(true); },
         [&] { return !f.mnusnd(1).Checked(); }},
        {"popup resize detection off", [&] { f.mnusnd(2).setChecked(true); },
         [&] { return !f.mnusnd(2).Checked(); }},
        {"folder names bold", [&] { f.mnusnd(4).setChecked(true); },
         [&] { return !f.mnusnd(4).Checked(); }},
        {"gradient direction and intensify",
         [&] {
             tavrin::xpStyleState(f).graddir = QStringLiteral("3");
             tavrin::xpStyleState(f).gradint = QStringLiteral("x");
         },
         [&] {
             return tavrin::xpStyleState(f).graddir.isEmpty() &&
                    tavrin::xpStyleState(f).gradint.isEmpty();
         }},
        {"XP style flags",
         [&] {
             tavrin::xpStyleState(f).xpst = QStringLiteral("x");
             tavrin::xpStyleState(f).xpsth = QStringLiteral("x");
         },
         [&] {
             return tavrin::xpStyleState(f).xpst.isEmpty() &&
                    tavrin::xpStyleState(f).xpsth.isEmpty();
         }},
        {"browser background colour", [&] { f.mnuchange(0).setChecked(true); },
         [&] { return !f.mnuchange(0).Checked(); }},
        {"gradient colour item", [&] { f.mnuchange(1).setChecked(true); },
         [&] { return !f.mnuchange(1).Checked(); }},
        {"browser text colour", [&] { f.colours().mnutchange->setChecked(true); },
         [&] { return !f.colours().mnutchange->Checked(); }},
        {"gradient colour", [&] { f.colours().gradcolr = 0x123456; },
         [&] { return f.colours().gradcolr == 0; }},
        {"web-tab colours",
         [&] {
             f.colours().mcbutcol = f.colours().mcbutgrd = f.colours().mcstrip =
                 QStringLiteral("1");
             f.colours().mcstripgrd = f.colours().mcbuthvr = f.colours().mcbuttxt =
                 QStringLiteral("2");
         },
         [&] {
             return f.colours().mcbutcol.isEmpty() && f.colours().mcbutgrd.isEmpty() &&
                    f.colours().mcstrip.isEmpty() && f.colours().mcstripgrd.isEmpty() &&
                    f.colours().mcbuthvr.isEmpty() && f.colours().mcbuttxt.isEmpty();
         }},
        {"default-colour items",
         [&] {
             // These items are checked by default, so the disturbance is to uncheck them, the
             // opposite of most menu items in this table.
             f.colours().mnudef1->setChecked(false);
             f.colours().mnudef2->setChecked(false);
             f.colours().mnudef3->setChecked(false);
             f.colours().mnudef4->setChecked(false);
             f.colours().mnudclk->setChecked(false);
         },
         [&] {
             return f.colours().mnudef1->Checked() && f.colours().mnudef2->Checked() &&
                    f.colours().mnudef3->Checked() && f.colours().mnudef4->Checked() &&
                    f.colours().mnudclk->Checked();
         }},
        {"function buttons held pressed",
         [&] {
             // The same five bar and key pairs appear again in the check below. Both lists must be
             // kept alike, or a button would be pressed without being checked.
             for (auto [bar, key] : {std::pair{&*f.Toolbar1, "autob"},
                                     {&*f.Toolbar4, "autor"},
                                     {&*f.Toolbar2, "autow"},
                                     {&*f.Toolbar10, "style"},
                                     {&*f.Toolbar10, "toolrgt"}}) {
                 // The check style comes first, since it is the style in which a toolbar button
                 // stays pressed. The reset has to take back both the style and the value.
                 bar->Buttons(QString::fromLatin1(key)).setStyle(forms::tbrCheck);
                 bar->Buttons(QString::fromLatin1(key)).setValue(forms::tbrPressed);
             }
             f.Toolbar5->Buttons(5).setStyle(forms::tbrCheck);
             f.Toolbar5->Buttons(5).setValue(forms::tbrPressed);
         },
         [&] {
             for (auto [bar, key] : {std::pair{&*f.Toolbar1, "autob"},
                                     {&*f.Toolbar4, "autor"},
                                     {&*f.Toolbar2, "autow"},
                                     {&*f.Toolbar10, "style"},
                                     {&*f.Toolbar10, "toolrgt"}}) {
                 forms::ToolbarButton& b = bar->Buttons(QString::fromLatin1(key));
                 if (b.Value() != forms::tbrUnpressed || b.Style() != forms::tbrDefault)
                     return false;
             }
             return f.Toolbar5->Buttons(5).Value() == forms::tbrUnpressed;
         }},
        {"menu caption colour", [&] { f.Label7(3).setForeColor(0x0000FF); },
         [&] { return f.Label7(3).ForeColor() == forms::vbMenuText; }},
        {"AutoRefresh schedules of idle browsers",
         [&] {
             // Two separate browsers are given a schedule although no AutoRefresh is running, so
             // the reset has to clear the stored times themselves and not rely on stopping a
             // running one.
             f.refnext(0) = 5000;
             f.refnext(7) = 9000;
             f.refint(7) = QStringLiteral("30s");
         },
         [&] { return f.refnext(0) == 0 && f.refnext(7) == 0 && f.refint(7).isEmpty(); }},
        {"selective text items", [&] { tavrin::toolbarState(f).mnuielook[2]->setChecked(true); },
         [&] { return !tavrin::toolbarState(f).mnuielook[2]->Checked(); }},
        {"favorites-area page",
         [&] {
             // Going to page 3 moves the current tab away from 1, and the fifth button is then
             // released by hand. The default needs both back: tab 1 and that button pressed.
             tavrin::SelectFavoritesAreaPage(f, 3);
             f.McToolBar1(1).SetButtonValue(1, 5, false);
         },
         [&] { return f.tabnbr == 1 && f.McToolBar1(1).GetButtonValue(1, 5).toBool(); }},
        {"a tab without scroll bars", [&] { f.tabscrollbars(4) = QStringLiteral("no"); },
         [&] { return f.tabscrollbars(4) == QStringLiteral("yes"); }},
        {"favorites and web tab styles",
         [&] {
             f.mnubackr(2).setChecked(false);
             f.SetTabStyleOptions(2);
             for (int i : {4, 5, 6})
                 f.mnubackr(i).setChecked(true);
         },
         [&] {
             for (int i : {2, 3, 4, 5, 6})
                 if (f.mnubackr(i).Checked())
                     return false;
             return f.TabStrip1(1).TabWidthStyle() == 0;
         }},
        {"status bar hidden",
         [&] {
             // The check mark is set first because the toggle turns it over. Starting from
             // checked, the bar surely ends up hidden, whatever the profile had shown.
             f.mnutbars(14).setChecked(true);
             tavrin::ToggleBar(f, 14);
         },
         [&] { return f.mnutbars(14).Checked() && s.layout.StatusBarHidden.isEmpty(); }},
        {"address and search bars combined",
         [&] {
             // Here the mark is cleared first, so the toggle surely ends with the combined bar on.
             // The default is item 13 off and item 10 on.
             f.mnutbars(13).setChecked(false);
             tavrin::ToggleBar(f, 13);
         },
         [&] { return !f.mnutbars(13).Checked() && f.mnutbars(10).Checked(); }},
        {"gradient direction items",
         [&] {
             tavrin::ToolbarState& t = tavrin::toolbarState(f);
             t.mnugrad[0]->setChecked(true);
             t.mnugrad[4]->setChecked(true);
             tavrin::xpStyleState(f).mnugrad1[0]->setChecked(false);
             tavrin::xpStyleState(f).mnugrad1[5]->setChecked(true);
         },
         [&] {
             tavrin::ToolbarState& t = tavrin::toolbarState(f);
             // Entries can be null, so each is tested before use. Item 5 is left out of the
             // comparison; the others must all be unchecked.
             for (forms::Menu* m : t.mnugrad)
                 if (m && m != t.mnugrad[5] && m->Checked())
                     return false;
             const auto& items = tavrin::xpStyleState(f).mnugrad1;
             // Exactly the first item may be checked. Comparing with (i == 0) catches both a wrong
             // item left on and the first one left off.
             for (std::size_t i = 0; i < items.size(); ++i)
                 if (items[i]->Checked() != (i == 0))
                     return false;
             return true;
         }},
        {"thin frame of the saved layout",
         [&] { tavrin::toolbarState(f).ThinFrameFlag = QStringLiteral("x"); },
         [&] { return tavrin::toolbarState(f).ThinFrameFlag.isEmpty(); }},
        {"XP style items and saved XP colours",
         [&] {
             tavrin::xpStyleState(f).mnuxp3->setChecked(true);
             tavrin::toolbarState(f).mnuxp5[1]->setChecked(true);
             // The theme state is reached without a window, so it is shared and would carry the
             // old profile's colours into other windows if the reset left it alone.
             controls::themeState().XpColor[5] = QStringLiteral("255");
             controls::themeState().XpColorsLoaded = QStringLiteral("x");
         },
         [&] {
             return !tavrin::xpStyleState(f).mnuxp3->Checked() &&
                    !tavrin::toolbarState(f).mnuxp5[1]->Checked() &&
                    controls::themeState().XpColor[5].isEmpty() &&
                    controls::themeState().XpColorsLoaded.isEmpty();
         }},
        {"navigation bar buttons",
         [&] {
             // One normally visible button is hidden and one normally hidden button is shown.
             // Buttons 16 and 23 are not touched, so their checks confirm the default visibility
             // around the two.
             f.Toolbar2->Buttons(6).setVisible(false);
             f.Toolbar2->Buttons(21).setVisible(true);
         },
         [&] {
             return f.Toolbar2->Buttons(6).Visible() && f.Toolbar2->Buttons(16).Visible() &&
                    !f.Toolbar2->Buttons(21).Visible() && !f.Toolbar2->Buttons(23).Visible();
         }},
        {"location bar colour items", [&] { f.mnutchange1(3).setChecked(true); },
         [&] { return !f.mnutchange1(3).Checked(); }},
        {"tab bar colours",
         [&] {
             f.McToolBar1(0).setButtonsBackColor(0x123456);
             f.McToolBar1(1).setHoverColor(0x654321);
             f.McToolBar1(1).setForecolor(0xFFFFFF);
         },
         [&] {
             // Both bars must have all four default colours, including those that the set step
             // changed on the other bar only.
             for (int bar : {0, 1}) {
                 controls::McToolBar& t = f.McToolBar1(bar);
                 if (t.ButtonsBackColor() != 0xE1F2F2 || t.ButtonsGradientCol() != 0xFFFFFF ||
                     t.HoverColor() != 0x80C0FF || t.Forecolor() != 0)
                     return false;
             }
             return true;
         }},
        {"progress, address, clock and favorites colour items",
         [&] {
             f.colours().mnucprg->setChecked(true);
             f.colours().mnutadd->setChecked(true);
             f.colours().mnufclk->setChecked(true);
             f.mnuflf(2).setChecked(true);
         },
         [&] {
             return !f.colours().mnucprg->Checked() && !f.colours().mnutadd->Checked() &&
                    !f.colours().mnufclk->Checked() && !f.mnuflf(2).Checked();
         }},
        {"side pictures and busy frames of the old profile",
         [&] {
             QImage red(8, 8, QImage::Format_RGB32);
             red.fill(Qt::red);
             f.ipic1(3).setPicture(red);
             f.ipic2(0).setPicture(red);
             f.ipic2(12).setPicture(red);
         },
         [&] {
             // The built-in busy frames come back in place of the profile's own.
             return f.ipic1(3).Picture().isNull() && f.ipic2(12).Picture().isNull() &&
                    !f.ipic2(0).Picture().isNull() &&
                    f.ipic2(0).Picture().pixelColor(0, 0) != QColor(Qt::red);
         }},
    };
    for (const auto& row : rows)
        row.set();
    // The sounds item starts unchecked for the profile's own option to flip; the folder icon
    // choice is not the reset's.
    f.mnusnd(0).setChecked(true);
    w.session->profiles.SoundsOff = QStringLiteral("x");
    f.mnusnd(3).setChecked(true);
    f.navsw.clear();
    // One reset for all rows, so the test also shows that the separate parts of the reset do not
    // disturb each other.
    tavrin::ResetBrowserState(f, QStringLiteral(" "));
    for (const auto& row : rows)
        EXPECT_TRUE(row.isDefault()) << row.name;
    EXPECT_FALSE(f.mnusnd(0).Checked());
    EXPECT_TRUE(w.session->profiles.SoundsOff.isEmpty());
    EXPECT_TRUE(f.mnusnd(3).Checked());
}

// AutoBrowse in tab 1 and AutoRefresh in tab 2, both running: a full reset stops both through
// their own commands, a partial one leaves them running.
TEST(ResetBrowserState, OnlyTheFullResetStopsRunningAutoBrowseAndAutoRefresh)
{
    // Each pass starts both automatic functions from nothing and differs only in the argument of
    // the reset, so the expectations can be written as !full.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full reset" : "partial reset");
        SetupWindow w;
        w.web.addPage(tavrin_test::Page(QStringLiteral("http://one.test/"), QStringLiteral("One")));
        w.web.addPage(tavrin_test::Page(QStringLiteral("http://two.test/"), QStringLiteral("Two")));
        w.writeList({QStringLiteral("Anna^x")});
        w.writeProfile(QStringLiteral("Anna"),
                       {{2, QStringLiteral("http://one.test/::http://two.test/::")},
                        {51, tavrin_test::ProfileHarness::options(QStringLiteral("B1,!4&&2"))}});
        const QString list = w.d + QStringLiteral("/BrowseAutoRun.txt");
        vb::writeLines(list, {QStringLiteral("Delay1^0^0^10^100^1^^^None"),
                              QStringLiteral("http://one.test/^5s^0^^0^"),
                              QStringLiteral("http://two.test/^5s^0^^0^")});
        w.startAndHandOver();
        w.shownUrls();
        tavrin::frmBrowse& f = w.main();
        // The interval is asked for while the command runs, so the answer has to be waiting before
        // AutoRefresh is switched on.
        w.dialogs.expectInputBox(QStringLiteral("Enter Refresh Interval from 1 to 30 minutes"),
                                 QStringLiteral("5"));
        tavrin::ToggleTabAutoRefresh(f, 2);
        ASSERT_GT(f.refnext(2), 0);
        // AutoBrowse is given its list directly, so no window for choosing one is needed. It must
        // be set before the toggle that starts the run.
        autoBrowseVars(f).selectablist = list;
        tavrin::ToggleAutoBrowse(f);
        ASSERT_TRUE(f.mnuauto->Checked());

        // The pages are kept in both passes. Any difference in the outcome therefore comes from
        // full against partial and not from tabs being closed.
        f.navsw = QStringLiteral("x");
        tavrin::ResetBrowserState(f, full ? QStringLiteral(" ") : QStringLiteral("x"));
        EXPECT_EQ(f.mnuauto->Checked(), !full);
        // A refresh time above zero means tab 2 still has a refresh due; zero means it has none.
        EXPECT_EQ(f.refnext(2) > 0, !full);
        if (full) {
            EXPECT_FALSE(f.mnuautoref->Checked());
            EXPECT_EQ(f.Timer3->Interval(), 0);
            EXPECT_EQ(f.Timer9->Interval(), 0);
            EXPECT_EQ(f.Timer10->Interval(), 0);
            for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2}) {
                EXPECT_EQ(bar->Buttons(QStringLiteral("autob")).Value(), forms::tbrUnpressed);
                EXPECT_EQ(bar->Buttons(QStringLiteral("autor")).Value(), forms::tbrUnpressed);
            }
            // Goes through all indices from 0 to 20 and not just tab 2, so a schedule left behind
            // for another browser is found too.
            for (int n = 0; n <= 20; ++n)
                EXPECT_EQ(f.refnext(n), 0) << n;
        }
        f.navsw.clear();
        f.navsw1.clear();
        EXPECT_EQ(w.dialogs.pending(), 0);
    }
}

// The no-profile start is the toolbar mode with the full-screen toolbar hiding itself, in a
// maximised window: in full screen the toolbar is away, and the reset brings it back.
TEST(ResetBrowserState, TheAutoHiddenFullScreenToolbarComesBack)
{
    // No list or profile is written, because the state of a start without a profile is what this
    // test needs. The two ASSERTs below confirm it before full screen is entered.
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse& f = w.main();
    ASSERT_EQ(f.butsw, QStringLiteral("t"));
    ASSERT_EQ(f.hidesw, QStringLiteral("x"));
    tavrin::ToggleFullScreen(f);
    ASSERT_EQ(f.fullscr, QStringLiteral("x"));
    // The toolbar and the address box must really be hidden at this point. Otherwise their being
    // visible after the reset would prove nothing.
    ASSERT_FALSE(f.Toolbar2->Visible());
    ASSERT_FALSE(f.Combo1->Visible());
    f.navsw = QStringLiteral("x");
    tavrin::ResetBrowserState(f, QStringLiteral(" "));
    EXPECT_TRUE(f.fullscr.isEmpty());
    EXPECT_TRUE(f.Toolbar2->Visible());
    EXPECT_TRUE(f.Combo1->Visible());
    EXPECT_TRUE(f.ProgressBar1(2).Visible());
    EXPECT_TRUE(f.Picture1(0).Visible());
    f.navsw.clear();
}

TEST(ResetBrowserState, PartialResetKeepsWhatThePageAndTheUserSet)
{
    // The counterpart of the table of defaults: state is disturbed in a similar way, but the
    // partial reset must leave it as it is. Only full screen ends in both kinds of reset.
    SetupWindow w;
    w.startAndHandOver();
    tavrin::frmBrowse& f = w.main();
    tavrin::ToggleFullScreen(f);
    f.mnus1->setChecked(true);
    f.mnus2(0).setChecked(false);
    f.verthorz = QStringLiteral("v");
    f.srchsw = QStringLiteral("b");
    f.tabsw = QStringLiteral("x");
    f.mnutabs->setChecked(true);
    // The bars, the gradients, the XP style and running AutoRefresh schedules are not the
    // partial reset's to touch.
    tavrin::ToggleBar(f, 14);
    ASSERT_FALSE(f.mnutbars(14).Checked());
    tavrin::toolbarState(f).mnugrad[2]->setChecked(true);
    tavrin::xpStyleState(f).mnuxp4->setChecked(true);
    controls::themeState().XpColor[1] = QStringLiteral("255");
    f.refnext(2) = 7000;
    f.navsw = QStringLiteral("x");
    tavrin::ResetBrowserState(f, QStringLiteral("x"));
    EXPECT_FALSE(f.mnutbars(14).Checked());
    EXPECT_TRUE(tavrin::toolbarState(f).mnugrad[2]->Checked());
    EXPECT_TRUE(tavrin::xpStyleState(f).mnuxp4->Checked());
    EXPECT_EQ(controls::themeState().XpColor[1], QStringLiteral("255"));
    EXPECT_EQ(f.refnext(2), 7000);
    // The theme state is shared and the partial reset rightly left this colour in it, so the test
    // removes it by hand before others run.
    controls::themeState().XpColor[1].clear();
    // The reset passes the wish to keep the pages on to navsw1. In the full reset test navsw is
    // empty and navsw1 ends up empty too.
    EXPECT_EQ(f.navsw1, QStringLiteral("x"));
    EXPECT_TRUE(f.fullscr.isEmpty()) << "either reset leaves full screen";
    EXPECT_TRUE(f.mnus1->Checked());
    EXPECT_FALSE(f.mnus2(0).Checked());
    EXPECT_EQ(f.verthorz, QStringLiteral("v"));
    // "Keep the pages": the web tabs and the area browser survive.
    EXPECT_EQ(f.srchsw, QStringLiteral("b"));
    EXPECT_EQ(f.tabsw, QStringLiteral("x"));
    EXPECT_TRUE(f.mnutabs->Checked());
    f.navsw.clear();
    f.navsw1.clear();
}

TEST(HistoryLogging, StoppingAsksThePasswordResumingDoesNot)
{
    // Four toggles in a row: leaving the dialog, a wrong password, the right one, and resuming. A
    // checked mnusthist means that logging is stopped, so it may be checked only after the third.
    SetupWindow w;
    w.startAndHandOver();
    ASSERT_TRUE(tavrin::SetHistoryPassword(w.d, QStringLiteral("pw")));
    tavrin::frmBrowse& f = w.main();
    forms::pushModalScript([](forms::Form& form) {
        static_cast<tavrin::frmbrowse2&>(form).Command2->Click.raise(); // Exit
    });
    tavrin::ToggleHistoryLogging(f);
    EXPECT_FALSE(f.mnusthist->Checked());
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        d.Text1->setText(QStringLiteral("bad"));
        d.Command1->Click.raise();
    });
    w.dialogs.expectMsgBox(QStringLiteral("Incorrect Password Entered - Function not Performed"),
                           dialogs::vbOK);
    tavrin::ToggleHistoryLogging(f);
    EXPECT_FALSE(f.mnusthist->Checked());
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        d.Text1->setText(QStringLiteral("pw"));
        d.Command1->Click.raise();
    });
    tavrin::ToggleHistoryLogging(f);
    EXPECT_TRUE(f.mnusthist->Checked());
    // No script and no expected box are queued for this call, because resuming must not ask
    // anything.
    tavrin::ToggleHistoryLogging(f);
    EXPECT_FALSE(f.mnusthist->Checked());
    EXPECT_EQ(w.dialogs.pending(), 0);
}

// When the password cannot be read, nobody can prove to know it, so the request to stop is turned
// down as if the password were wrong.
TEST(HistoryLogging, DamagedPasswordFileKeepsTheLogRunning)
{
    SetupWindow w;
    w.startAndHandOver();
    // A directory in the place of the password file makes it exist but impossible to read. That is
    // a different case from having no password set.
    vb::MkDir(tavrin::HistoryPasswordFile(w.d));
    w.dialogs.expectMsgBox(QStringLiteral("cannot be read or is damaged"), dialogs::vbOK);
    tavrin::ToggleHistoryLogging(w.main());
    EXPECT_FALSE(w.main().mnusthist->Checked());
}

} // namespace

namespace {

TEST(SetupWindowPointer, AfterReadingAProfileThePointerIsTheOneTheUserChose)
{
    // Runs once for each of the two pointers, since code that went back to the default pointer
    // every time would pass the first pass alone.
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "alternate pointer" : "default pointer");
        SetupWindow w;
        w.writeList({QStringLiteral("Anna^x")});
        w.writeProfile(QStringLiteral("Anna"));
        w.startAndHandOver();
        w.main().mnufarw->setChecked(alternate);
        tavrin::frmBrowse1& s = w.open();
        // The hourglass is a value that neither pass expects, so both checks show that reading the
        // profile set the pointer, and not that it was left untouched.
        forms::Screen().setMousePointer(forms::vbHourglass);
        w.click(s, QStringLiteral("Anna"));
        const int expected = alternate ? forms::vbCustom : forms::vbDefault;
        EXPECT_EQ(s.MousePointer(), expected);
        EXPECT_EQ(forms::Screen().MousePointer(), expected);
        // The screen's pointer does not belong to the window or the session, so it is put back
        // here for the next pass and for later tests.
        forms::Screen().setMousePointer(forms::vbDefault);
        forms::Unload(s);
    }
}

} // namespace

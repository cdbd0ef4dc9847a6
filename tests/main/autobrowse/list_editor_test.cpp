// The AutoBrowse setup window and its Select Files dialog on a loaded main window: reading a list
// into the rows, saving it per header layout, the rows beyond 100, F1/F2/F4, switching lists,
// filling rows from files and copying the list.

#include <QDir>

#include "controls/lists/autobrowse_list.h"
#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/frm_browse11.h"
#include "main/autobrowse/frm_browse12.h"
#include "main/autobrowse/frm_browse3.h"
#include "platform/forms/constants.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"
#include "tests/support/qstring_print.h"

using namespace browsing_test;
using namespace tavrin;

namespace {

// Drives the AutoBrowse list editor through its controls and checks the rows, the list file and
// the pointer file. A test usually picks a list with current(), opens the editor with load(),
// changes boxes, saves with update() and reads the result with fileLines(). The pointer file joins
// these steps: the editor finds its list there, so current() has to run before load(). Windows
// opened from the editor are modal and are driven by scripts queued beforehand, while message and
// input boxes need their expectation set before the click that raises them.
class ListEditor : public BrowsingWindow {
protected:
    // The user name is part of both the pointer file's name and the default list's name, so it is
    // set before either path is built. OpenAutoBrowseSetup opens nothing while StartupDone is
    // empty.
    void SetUp() override
    {
        BrowsingWindow::SetUp();
        session->core.StartupDone = "x";
        session->core.CurrentUser = "Ann";
    }
    // The editor refers to the main window through its owner, so it has to go before the base
    // class takes that window down. Scripts left in the queue are dropped, otherwise they could
    // run in a later test's window.
    void TearDown() override
    {
        if (editor && editor->isLoaded())
            forms::Unload(*editor);
        editor.reset();
        forms::clearModalScripts();
        BrowsingWindow::TearDown();
    }

    // Built from CurrentUser at each call; for "Ann" it is DefaultBrowseAutoAnn.txt in the data
    // folder.
    QString pointerFile()
    {
        return data + "/DefaultBrowseAuto" + session->core.CurrentUser + ".txt";
    }

    // Makes path the current list, writing lines into it (none: the file is not made).
    QString current(const QString& path, const QStringList& lines = {})
    {
        if (!lines.isEmpty()) {
            EXPECT_TRUE(vb::writeLines(path, lines).ok);
        }
        EXPECT_TRUE(lists::writePointerFile(pointerFile(), path).ok);
        return path;
    }

    // Loads without showing the window modally, so the test goes on at once and can work the
    // controls itself. A second call replaces the editor object; the tests unload the old one
    // first.
    void load()
    {
        editor = std::make_unique<frmBrowse3>(*f);
        forms::Load(*editor);
    }

    // A file that cannot be read gives an empty list, so a missing file fails the comparison that
    // follows instead of stopping the test program.
    QStringList fileLines(const QString& path)
    {
        return vb::readLines(path).value_or(QStringList());
    }

    // Only for saves that have something to write: when no row has an address the box does not
    // come up, and the expectation would stay unanswered.
    void update()
    {
        dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
        editor->Command1->Click.raise();
    }

    std::unique_ptr<frmBrowse3> editor;
};

} // namespace

TEST_F(ListEditor, HeaderSettingsComeFromTheLayoutThePathGives)
{
    // After the name and the lines come the values the boxes must show. A field's position depends
    // on the layout: the default time is the third field in QuorrelA.txt (2) but the sixth in
    // BrowseAutoC.txt (5), where scroll bars, popup and offset take the second to fourth.
    struct Case {
        const char* name;
        QStringList lines;
        QString delay, defTime, defSize, chain, effect, offset;
        int scrollbars, popup;
    } cases[] = {
        // A companion list: seven fields, the seventh the scroll bars.
        {"QuorrelA.txt",
         {"Delay5^100^2^3^/l/BrowseAutoNEXT.txt^Fade^0", "a^^0^^0^"},
         "5",
         "2",
         "3",
         "/l/BrowseAutoNEXT.txt",
         "Fade",
         "",
         0,
         0},
        // Quorrel's own six fields: scroll bars count as off.
        {"QuorrelB.txt", {"Delay4^100^7^^^None", "a^^0^^0^"}, "4", "7", "", "", "None", "", 1, 0},
        // Tavrin's own, in the older comma form.
        {"BrowseAutoC.txt",
         {"Delay3,1,1,20,100,5,2,,Iris", "a,,0,,0,"},
         "3",
         "5",
         "2",
         "",
         "Iris",
         "20",
         1,
         1},
        // A bare "Delay" header carries only the delay; the rest keep their first values.
        {"BrowseAutoD.txt", {"Delay9", "a^^0^^0^"}, "9", "1", "", "", "Random Effects", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current(data + "/" + c.name, c.lines);
        load();
        EXPECT_EQ(editor->Text4->Text(), c.delay);
        EXPECT_EQ(editor->Text8->Text(), c.defTime);
        EXPECT_EQ(editor->Text9->Text(), c.defSize);
        EXPECT_EQ(editor->Text10->Text(), c.chain);
        EXPECT_EQ(editor->Combo1->Text(), c.effect);
        EXPECT_EQ(editor->Text7->Text(), c.offset);
        EXPECT_EQ(editor->Check3->Value(), c.scrollbars);
        EXPECT_EQ(editor->Check4->Value(), c.popup);
        EXPECT_EQ(editor->Text1(0).Text(), "a");
        // zz is the index of the last row, not the number of entries: this list has one entry, yet
        // the rows run from 0 to 99.
        EXPECT_EQ(editor->zz, 99);
        EXPECT_EQ(editor->Text5->Text(), "100");
        forms::Unload(*editor);
    }
}

// File line k + 1 belongs to row k, because the header takes the first line. The fields of an
// entry go, in order, to Text1, Text2, Check1, Text3, Check2 and Text6, so the first entry gives
// time 30s, AutoScroll on and speed 25. Missing fields leave their boxes blank.
TEST_F(ListEditor, RowsAndCaptionFromTheCurrentList)
{
    const QString path = current(data + "/BrowseAutoNEWS.txt",
                                 {"Delay2^0^0^^100^1^^^None", "http://a.test/^30s^1^25^0^",
                                  "http://b.test/^2^1^^1^", "C:\\Pics\\a.jpg^^0^^0^3", "short"});
    load();
    EXPECT_EQ(editor->browsefile, path);
    EXPECT_EQ(editor->Caption(),
              session->profiles.ProfileTitle + "       AutoBrowse List = " + path);
    EXPECT_EQ(editor->Text1(0).Text(), "http://a.test/");
    EXPECT_EQ(editor->Text1(0).ToolTipText(), "http://a.test/");
    EXPECT_EQ(editor->Text2(0).Text(), "30s");
    EXPECT_EQ(editor->Check1(0).Value(), 1);
    EXPECT_EQ(editor->Text3(0).Text(), "25");
    // Both scroll kinds set: ForceScroll, read last, wins.
    EXPECT_EQ(editor->Check1(1).Value(), 0);
    EXPECT_EQ(editor->Check2(1).Value(), 1);
    EXPECT_EQ(editor->Text6(2).Text(), "3");
    // A later line without fields is an address; it does not make the list a legacy one.
    EXPECT_EQ(editor->Text1(3).Text(), "short");
    EXPECT_EQ(editor->Text2(3).Text(), "");
    EXPECT_EQ(editor->Text4->Text(), "2");
    EXPECT_EQ(editor->Text8->Text(), "1");

    // Checking one scroll kind clears the other.
    editor->Check1(1).setValue(1);
    EXPECT_EQ(editor->Check2(1).Value(), 0);
}

// Without a pointer file the caption shows just the file name, while a list named by the pointer
// is shown with its whole path. As the list file does not exist either, the header boxes keep
// their first values: delay 3, default time 1 and Random Effects.
TEST_F(ListEditor, NoPointerMeansTheProfilesDefaultListAndAMissingListShowsEmptyRows)
{
    load();
    const QString user = session->core.CurrentUser;
    EXPECT_EQ(editor->browsefile, data + "/BrowseAuto" + user + ".txt");
    EXPECT_EQ(editor->Caption(), session->profiles.ProfileTitle +
                                     "       AutoBrowse List = BrowseAuto" + user + ".txt");
    EXPECT_EQ(editor->zz, 99);
    EXPECT_EQ(editor->Text1(99).Text(), "");
    EXPECT_EQ(editor->Label8(99).Caption(), "100");
    // The last row is placed like the others, 360 below the one before it.
    EXPECT_EQ(editor->Text1(99).Top(), editor->Text1(98).Top() + 360);
    EXPECT_EQ(editor->Text4->Text(), "3");
    EXPECT_EQ(editor->Text8->Text(), "1");
    EXPECT_EQ(editor->Combo1->Text(), "Random Effects");
}

// The first line here is a bare 5 where a Delay header would be. That number becomes the time of
// each of the three entries and does not go into the delay box, which keeps 3. The save then
// writes the nine-field header and the six-field entries, so the 5 moves from the top of the file
// into every entry.
TEST_F(ListEditor, ALegacyListLoadsWithItsIntervalAndIsConvertedOnSave)
{
    const QString path = current(data + "/BrowseAutoOLD.txt",
                                 {"5", "http://a.test/", "http://b.test/", "http://c.test/"});
    load();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(editor->Text2(k).Text(), "5");
    EXPECT_EQ(editor->Text1(2).Text(), "http://c.test/");
    EXPECT_EQ(editor->Text1(3).Text(), "");
    EXPECT_EQ(editor->Text4->Text(), "3");
    // The default time is 2 after a legacy list, unlike the 1 of an editor without a list, and the
    // save carries it into the sixth header field.
    EXPECT_EQ(editor->Text8->Text(), "2");
    update();
    EXPECT_EQ(fileLines(path),
              QStringList({"Delay3^0^0^^100^2^^^Random Effects", "http://a.test/^5^0^^0^",
                           "http://b.test/^5^0^^0^", "http://c.test/^5^0^^0^"}));
}

// The path decides the layout on saving, not the header the file held before. Both files start
// with the same nine fields, but at the companion path the scroll bars move from the second place
// to the last, and the offset 12 and the popup setting have no field and are dropped.
TEST_F(ListEditor, UpdateWritesTheHeaderOfThePathsLayout)
{
    const QStringList rows = {"Delay3^1^0^12^100^2^^^Fade", "http://a.test/^^0^^0^"};
    // The same rows: seven fields at a companion path, nine at Tavrin's own.
    const QString companion = current(data + "/QuorrelLIST.txt", rows);
    load();
    editor->Check3->setValue(1);
    update();
    EXPECT_EQ(fileLines(companion).value(0), "Delay3^100^2^^^Fade^1");
    // The editor reads the pointer when it loads, so changing to the other list takes an unload,
    // current() and a new load.
    forms::Unload(*editor);

    const QString own = current(data + "/BrowseAuto" + session->core.CurrentUser + ".txt", rows);
    load();
    editor->Check3->setValue(1);
    update();
    EXPECT_EQ(fileLines(own).value(0), "Delay3^1^0^12^100^2^^^Fade");
    // Read back, the settings are the same.
    forms::Unload(*editor);
    load();
    EXPECT_EQ(editor->Check3->Value(), 1);
    EXPECT_EQ(editor->Text7->Text(), "12");
    EXPECT_EQ(editor->Combo1->Text(), "Fade");
}

// Update corrects the boxes and writes the corrected values to the file, with "Update Complete" as
// the only message. Both places are therefore checked, since a box left unlike the file would show
// the user something that was not saved.
TEST_F(ListEditor, UpdateCorrectsValuesSilently)
{
    const QString path = current(data + "/BrowseAutoFIX.txt");
    load();
    // keptSize is what must be left of size after the save. A .jpg keeps its 7, and of the videos
    // .avi keeps 0 and .MPG keeps 11, while .WMV loses 12 and .mpeg loses x. The .gif and the web
    // address lose theirs as well. Upper-case endings count like lower-case ones.
    struct Row {
        QString address, size, keptSize;
    } rows[] = {
        {"C:\\Pics\\a.gif", "7", ""}, {"C:\\Pics\\a.jpg", "7", "7"}, {"/v/clip.WMV", "12", ""},
        {"/v/clip.mpeg", "x", ""},    {"/p/photo.JPEG", "", ""},     {"/p/photo.avi", "0", "0"},
        {"/p/photo.MPG", "11", "11"}, {"http://a.test/^x", "3", ""},
    };
    for (int k = 0; k < int(std::size(rows)); ++k) {
        editor->Text1(k).setText(rows[k].address);
        editor->Text6(k).setText(rows[k].size);
    }
    editor->Check1(0).setValue(1); // AutoScroll with a blank speed gets speed 1
    // ForceScroll gets a speed of 1 as well: this row is saved with ^^0^1^1^7 after its address.
    editor->Check2(1).setValue(1);
    editor->Text3(2).setText("");
    // Zero, too large, blank and not a number all end as 1; 75 is not cut down to a highest value.
    // Both boxes are set again in each round because the update before has already corrected them.
    for (const char* delay : {"0", "75", "", "abc"}) {
        SCOPED_TRACE(delay);
        editor->Text4->setText(delay);
        editor->Text8->setText("");
        update();
        EXPECT_EQ(editor->Text4->Text(), "1");
        EXPECT_EQ(editor->Text8->Text(), "1");
    }
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 1 + int(std::size(rows)));
    EXPECT_EQ(lines[0], "Delay1^0^0^^100^1^^^Random Effects");
    for (int k = 0; k < int(std::size(rows)); ++k) {
        EXPECT_EQ(editor->Text6(k).Text(), rows[k].keptSize) << k;
        // section('^', 5) takes everything from the sixth field on, so a surplus separator in an
        // entry would show up here too. Entry k is on line k + 1, after the header.
        EXPECT_EQ(lines[k + 1].section('^', 5), rows[k].keptSize) << k;
    }
    EXPECT_EQ(lines[1], "C:\\Pics\\a.gif^^1^1^0^");
    EXPECT_EQ(lines[2], "C:\\Pics\\a.jpg^^0^1^1^7");
    EXPECT_EQ(editor->Text3(0).Text(), "1");
    // A "^" typed into a box cannot split the entry.
    EXPECT_EQ(lines[8], "http://a.test/ x^^0^^0^");
}

// Row 0 holds the only address, so clearing it leaves nothing to save. The file then stays as it
// was instead of becoming a bare header, which means a list cannot be emptied this way. The click
// is made directly because update() would expect a message that does not come.
TEST_F(ListEditor, UpdateWithNoAddressLeavesTheListAndSaysNothing)
{
    const QStringList before = {"Delay3^0^0^^100^1^^^None", "http://a.test/^^0^^0^"};
    const QString path = current(data + "/BrowseAutoKEEP.txt", before);
    load();
    editor->Text1(0).setText("");
    editor->Command1->Click.raise();
    EXPECT_EQ(fileLines(path), before);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The rows hold entries 1 to 100, and entries 101 to 150 are kept in surplusEntries(). The save
// writes them after the rows; without that, changing one address in a long list would cut it to
// 100 entries.
TEST_F(ListEditor, EntriesBeyondTheHundredthAreShownNotButKeptByUpdate)
{
    QStringList lines = {"Delay3^0^0^^100^1^^^None"};
    // The times differ from entry to entry (n % 7), so the final comparison also notices an entry
    // that got its neighbour's fields. Entry 1 has time 1, which stays when its address is
    // replaced.
    for (int n = 1; n <= 150; ++n)
        lines << QString("http://n%1.test/^%2^0^^0^").arg(n).arg(n % 7);
    const QString path = current(data + "/BrowseAutoBIG.txt", lines);
    // The message comes up while the list is being read, so it has to be expected before load().
    dialogs.expectMsgBox("holds 150 Web Address's", dialogs::vbOK);
    load();
    EXPECT_EQ(editor->Text1(99).Text(), "http://n100.test/");
    EXPECT_EQ(editor->surplusEntries().size(), 50);
    editor->Text1(0).setText("http://first.test/");
    update();
    QStringList expected = lines;
    expected[1] = "http://first.test/^1^0^^0^";
    EXPECT_EQ(fileLines(path), expected);
}

// F1 exchanges a row with the one below and F2 with the one above, and the time and check marks
// travel with the address. F4 takes a row out by moving the later ones up. At either end of the
// rows a move has no partner and must leave everything in place.
TEST_F(ListEditor, F1F2AndF4MoveAndDeleteRows)
{
    current(data + "/BrowseAutoKEYS.txt", {"Delay3^0^0^^100^1^^^None", "a^1^1^^0^", "b^2^0^^1^",
                                           "c^3^0^^0^", "d^4^0^^0^", "e^5^0^^0^"});
    load();
    editor->Show();
    // textind says which address box the key applies to, so it is set here in place of a real
    // focus. Form_KeyDown takes the key code by reference: 0 afterwards means the key was used up,
    // an unchanged code means it was passed on.
    auto key = [this](int row, int code) {
        editor->textind = row;
        int k = code;
        editor->Form_KeyDown(k, 0);
        return k;
    };
    auto addresses = [this](int n) {
        QStringList out;
        for (int k = 0; k < n; ++k)
            out << editor->Text1(k).Text();
        return out;
    };
    EXPECT_EQ(key(0, forms::vbKeyF2), 0);  // the first row up: swallowed, nothing moves
    EXPECT_EQ(key(99, forms::vbKeyF1), 0); // the last row down: the same
    EXPECT_EQ(addresses(5), QStringList({"a", "b", "c", "d", "e"}));

    key(0, forms::vbKeyF1);
    EXPECT_EQ(addresses(2), QStringList({"b", "a"}));
    EXPECT_EQ(editor->Text2(1).Text(), "1");
    EXPECT_EQ(editor->Check1(1).Value(), 1);
    EXPECT_EQ(editor->Check2(0).Value(), 1);
    EXPECT_EQ(editor->Check1(0).Value(), 0);
    // The index follows the moved entry from row 0 to row 1, so pressing F1 again would carry the
    // same entry further down.
    EXPECT_EQ(editor->textind, 1);
    key(1, forms::vbKeyF2);
    EXPECT_EQ(addresses(2), QStringList({"a", "b"}));
    EXPECT_EQ(editor->VScroll1->Value(), 0);

    // F4 in row 50 moves the later rows up and empties the last address.
    for (int k = 49; k <= 99; ++k)
        editor->Text1(k).setText(QString("r%1").arg(k));
    // Rows 49 to 99 hold r49 to r99. Deleting r49 moves r50 into row 49 and r99 into row 98, and
    // row 99 has no later row to take its address from. textind stays at 49, so another F4 would
    // delete r50.
    key(49, forms::vbKeyF4);
    EXPECT_EQ(editor->Text1(49).Text(), "r50");
    EXPECT_EQ(editor->Text1(98).Text(), "r99");
    EXPECT_EQ(editor->Text1(99).Text(), "");
    EXPECT_EQ(editor->textind, 49);
    // Row 2 holds c, so d and e move up to rows 2 and 3.
    key(2, forms::vbKeyF4);
    EXPECT_EQ(addresses(4), QStringList({"a", "b", "d", "e"}));

    EXPECT_EQ(key(999, forms::vbKeyF1), forms::vbKeyF1); // no address box has the focus
    EXPECT_EQ(key(3, forms::vbKeyF5), forms::vbKeyF5);   // other keys pass
}

// New and Open both close the window and bring it up again on the other list. A single menu click
// therefore uses up three scripts, in the order they were queued, and returns when the third one
// unloads the window without choosing another list.
TEST_F(ListEditor, NewAndOpenSwitchTheCurrentListAndShowTheWindowAgain)
{
    const QString first = current(data + "/BrowseAutoONE.txt", {"Delay3", "http://a.test/^^0^^0^"});
    QStringList captions;
    auto record = [&captions](forms::Form& w) { captions << w.Caption(); };
    // First showing: a new list; second: open a chosen one; third: close.
    forms::pushModalScript([&](forms::Form& w) {
        record(w);
        // The typed name is put in capitals between BrowseAuto and .txt: "holiday" becomes
        // BrowseAutoHOLIDAY.txt in the data folder.
        dialogs.expectInputBox("Enter a name for this New AutoBrowse List", "holiday");
        static_cast<frmBrowse3&>(w).Command4->Click.raise();
    });
    forms::pushModalScript([&](forms::Form& w) {
        record(w);
        auto& e = static_cast<frmBrowse3&>(w);
        EXPECT_EQ(e.Text1(0).Text(), ""); // the new list does not exist until its Update
        dialogs.expectFileOpen("/elsewhere/notes.txt"); // not a list: ignored
        e.Command5->Click.raise();
        EXPECT_TRUE(e.isLoaded());
        dialogs.expectFileOpen(first);
        e.Command5->Click.raise();
    });
    forms::pushModalScript([&](forms::Form& w) {
        record(w);
        EXPECT_EQ(static_cast<frmBrowse3&>(w).Text1(0).Text(), "http://a.test/");
        forms::Unload(w);
    });
    AutoBrowseSetupMenu(*f)->Click.raise();
    ASSERT_EQ(captions.size(), 3);
    EXPECT_TRUE(captions[0].endsWith("= " + first));
    EXPECT_TRUE(captions[1].endsWith("= " + data + "/BrowseAutoHOLIDAY.txt"));
    EXPECT_TRUE(captions[2].endsWith("= " + first));
    // The pointer file is a single line with the path of the list chosen last, here the first list
    // again.
    EXPECT_EQ(fileLines(pointerFile()), QStringList({first}));
    EXPECT_TRUE(f->locksw.isEmpty());
    // The open dialog started in the data folder the first time only.
    EXPECT_EQ(dialogs.shown()[1].initDir, data + "/");
}

// A name becomes part of a file path, so a slash or backslash in it would lead to another folder.
// Such a name is refused with a message, and the editor stays open on its list. Cancelling the
// input box changes nothing either. After all four tries there is still no pointer file, so the
// current list was never switched.
TEST_F(ListEditor, ANewListNameCannotLeaveTheDataFolder)
{
    load();
    for (const char* name : {"../x", "a/b", "a\\b"}) {
        dialogs.expectInputBox("New AutoBrowse List", name);
        dialogs.expectMsgBox("cannot hold", dialogs::vbOK);
        editor->Command4->Click.raise();
        EXPECT_TRUE(editor->isLoaded());
    }
    dialogs.expectInputBoxCancel("New AutoBrowse List");
    editor->Command4->Click.raise();
    EXPECT_TRUE(editor->isLoaded());
    EXPECT_FALSE(vb::FileExists(pointerFile()));
}

// This file dialog chooses the list to go on with, not the list to edit. The path goes into Text10
// only: the window stays loaded and no pointer file is written, whereas Open switches the list and
// shows the window again.
TEST_F(ListEditor, TheChainArrowPutsTheChosenListInTheDaisyBox)
{
    load();
    dialogs.expectFileOpen("/lists/QuorrelNEXT.txt");
    editor->Command2->Click.raise();
    EXPECT_EQ(editor->Text10->Text(), "/lists/QuorrelNEXT.txt");
    EXPECT_TRUE(editor->isLoaded());
    EXPECT_TRUE(editor->com2sw.isEmpty());
    EXPECT_FALSE(vb::FileExists(pointerFile()));
}

// Two conditions are tested in order: start-up has to be finished, and then there has to be a
// user. In the second call both are missing and no box appears, so the number of dialogs shown
// stays at 1.
TEST_F(ListEditor, WithoutAProfileTheSetupOffersToMakeOne)
{
    session->core.CurrentUser.clear();
    dialogs.expectMsgBox("Cannot setup AutoBrowse until user profile created", dialogs::vbNo);
    OpenAutoBrowseSetup(*f);
    EXPECT_EQ(dialogs.pending(), 0);
    // Before start-up has finished nothing opens.
    session->core.StartupDone.clear();
    OpenAutoBrowseSetup(*f);
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// Chosen files go into rows without an address, in the order of the file list, and filled rows are
// left alone. The empty rows need not be next to each other, which is why row 99 is left free
// behind a block of filled ones.
TEST_F(ListEditor, SelectFilesFillsTheFirstEmptyRowsAndRemembersTheFolder)
{
    const QString pics = env.path("pics");
    ASSERT_TRUE(vb::MkPath(pics + "/sub"));
    for (const char* name : {"a.jpg", "b.htm", "c.jpg", "summer.jpg", "sunset.jpg"})
        ASSERT_TRUE(vb::writeLines(pics + "/" + name, {"x"}).ok);
    current(data + "/BrowseAutoFILES.txt", {"Delay3", "keep^^0^^0^"});
    load();
    // Three empty rows: 1, 2 and 99.
    for (int k = 3; k < 99; ++k)
        editor->Text1(k).setText("full");
    forms::pushModalScript([&](forms::Form& w) {
        auto& d = static_cast<frmBrowse11&>(w);
        EXPECT_EQ(d.Caption(), "Tavrin - AutoBrowse Select Files");
        d.Dir1->setPath(pics);
        EXPECT_EQ(d.File1->Path(), pics);
        d.Text1->setText("su"); // a typed prefix filters the list
        EXPECT_EQ(d.File1->ListCount(), 2);
        // Choosing a file type replaces the typed prefix. "su" left summer.jpg and sunset.jpg;
        // *.jpg brings back a.jpg and c.jpg as well, so 4 files are listed, without b.htm.
        d.Combo1->setListIndex(4); // Images(*.jpg)
        EXPECT_EQ(d.File1->Pattern(), "*.jpg");
        ASSERT_EQ(d.File1->ListCount(), 4);
        // Four files are selected for three empty rows, so a.jpg, c.jpg and summer.jpg find a
        // place and the fourth has none.
        for (int i = 0; i < d.File1->ListCount(); ++i)
            d.File1->setSelected(i, true);
        d.Command1->Click.raise();
        EXPECT_TRUE(d.isLoaded()); // it stays open for more
        forms::Unload(d);
    });
    editor->Command3->Click.raise();
    EXPECT_EQ(editor->Text1(0).Text(), "keep");
    EXPECT_EQ(editor->Text1(1).Text(), pics + "/a.jpg");
    EXPECT_EQ(editor->Text1(1).ToolTipText(), pics + "/a.jpg");
    EXPECT_EQ(editor->Text1(2).Text(), pics + "/c.jpg");
    EXPECT_EQ(editor->Text1(99).Text(), pics + "/summer.jpg");
    EXPECT_EQ(SelectFilesLastPlace(*session).SelectFilesLastFolder, pics);

    // The next opening starts where this one ended; a folder highlighted in the list is the one
    // whose files are put in.
    for (int k = 0; k <= 99; ++k)
        editor->Text1(k).setText("");
    ASSERT_TRUE(vb::writeLines(pics + "/sub/d.jpg", {"x"}).ok);
    forms::pushModalScript([&](forms::Form& w) {
        auto& d = static_cast<frmBrowse11&>(w);
        EXPECT_EQ(d.Dir1->Path(), pics);
        // One click only highlights the subfolder, yet File1 has to follow it. Otherwise the
        // button would put in files from pics while "sub" is the folder marked on the screen.
        d.Dir1->setListIndex(0); // "sub", one click
        EXPECT_EQ(d.File1->Path(), pics + "/sub");
        d.File1->setSelected(0, true);
        d.Command1->Click.raise();
        forms::Unload(d);
    });
    editor->Command3->Click.raise();
    EXPECT_EQ(editor->Text1(0).Text(), pics + "/sub/d.jpg");
}

// Command7 saves the rows before it opens the dialog, so the copy includes the address typed into
// row 1 and not yet saved. The dialog is the Select Files window set up for copying: the name box
// shows the list's file name and is locked, as is the file type box, so only the folder can be
// chosen.
TEST_F(ListEditor, CopyListToSavesFirstAsksBeforeOverwritingAndRefusesTheListItself)
{
    const QString path = current(data + "/BrowseAutoCOPY.txt", {"Delay3", "http://a.test/^^0^^0^"});
    const QString there = env.path("there");
    ASSERT_TRUE(vb::MkPath(there));
    load();
    editor->Text1(1).setText("http://b.test/");

    // Into the list's own folder: refused, the list stays; then No to overwriting closes.
    ASSERT_TRUE(vb::writeLines(there + "/BrowseAutoCOPY.txt", {"old"}).ok);
    forms::pushModalScript([&](forms::Form& w) {
        auto& d = static_cast<frmBrowse11&>(w);
        EXPECT_EQ(d.Caption(), "Tavrin - AutoBrowse Copy List");
        EXPECT_EQ(d.Command1->Caption(), "Copy List To");
        EXPECT_EQ(d.Text1->Text(), "BrowseAutoCOPY.txt");
        EXPECT_FALSE(d.Text1->Enabled());
        EXPECT_FALSE(d.Combo1->Enabled());
        // The list's own folder would make the file both source and target. The refusal leaves the
        // dialog open for another folder, whereas answering No to overwriting closes it.
        d.Dir1->setPath(data);
        dialogs.expectMsgBox("already in this folder", dialogs::vbOK);
        d.Command1->Click.raise();
        EXPECT_TRUE(d.isLoaded());
        d.Dir1->setPath(there);
        dialogs.expectMsgBox("File already Exists - Do You Wish To OverWrite?", dialogs::vbNo);
        d.Command1->Click.raise();
        EXPECT_FALSE(d.isLoaded());
    });
    editor->Command7->Click.raise();
    // Saved without "Update Complete" before the dialog opened.
    EXPECT_EQ(fileLines(path).value(2), "http://b.test/^^0^^0^");
    EXPECT_EQ(fileLines(there + "/BrowseAutoCOPY.txt"), QStringList({"old"}));
    EXPECT_TRUE(editor->savesw.isEmpty());

    forms::pushModalScript([&](forms::Form& w) {
        auto& d = static_cast<frmBrowse11&>(w);
        // The dialog opens in the folder chosen the time before, even though that copy was
        // declined, so no path is set here.
        EXPECT_EQ(d.Dir1->Path(), there);
        // A part of the message is enough for a match: "OverWrite" stands for the full question
        // expected above.
        dialogs.expectMsgBox("OverWrite", dialogs::vbYes);
        dialogs.expectMsgBox("File Has Been Copied", dialogs::vbOK);
        d.Command1->Click.raise();
        EXPECT_FALSE(d.isLoaded());
    });
    editor->Command7->Click.raise();
    EXPECT_EQ(fileLines(there + "/BrowseAutoCOPY.txt"), fileLines(path));
}

// Which window the button opens is itself being tested, so the script uses dynamic_cast where the
// others use static_cast. If it were another window, d would be null, the colour checks would be
// skipped and shown would stay false.
TEST_F(ListEditor, SelectStartupOpensTheStartupDialog)
{
    load();
    bool shown = false;
    forms::pushModalScript([&](forms::Form& w) {
        auto* d = dynamic_cast<frmBrowse12*>(&w);
        shown = d != nullptr;
        EXPECT_EQ(w.Caption(), "Tavrin - AutoBrowse Select Startup List");
        // In these colour values the lowest byte is the red part, so 0x000000FF is pure red and
        // 0x008080FF a lighter red.
        if (d) {
            // The heading keeps its red; the row labels take the main window's text colour.
            EXPECT_EQ(d->Label4->ForeColor(), 0x000000FFu);
            EXPECT_EQ(d->Label1->ForeColor(), editor->owner.Label2->ForeColor());
            EXPECT_EQ(d->Command1->BackColor(), 0x008080FFu);
            // A standard button would show the system's face instead of its colour.
            for (forms::CommandButton* b : {&*d->Command1, &*d->Command2, &*d->Command3})
                EXPECT_EQ(b->Style(), forms::vbButtonGraphical);
        }
        forms::Unload(w);
    });
    editor->Command6->Click.raise();
    // This also covers a click that opens nothing: the script and its checks would then not run,
    // and shown would still be false.
    EXPECT_TRUE(shown);
}

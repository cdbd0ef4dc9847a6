/*
 * Works the play-list editor and its file chooser against real files in a temporary folder. A
 * typical test writes a list plus the pointer file naming it, loads the editor, changes boxes,
 * calls a handler and reads boxes or files back. A saved list is a header line followed by one
 * line per entry, its fields split by "^". Dialog answers must be queued before the handler that
 * asks for them. Through timersec and locksw the shared SetupState tells the calling code whether
 * to restart cycling or open the editor again.
 */
#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "cycler/setup/file_chooser.h"
#include "cycler/setup/playlist_editor.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/constants.h"
#include "platform/vb/clock.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

using namespace setup;

namespace {

// The editor over Quorrel's folder in a temporary folder, with the virtual clock and scripted
// dialogs.
class Editor : public ::testing::Test {
protected:
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    SetupState state;
    QString folder;
    // Declared last so that it is destroyed first, while the state and dialogs it works with still
    // exist.
    std::unique_ptr<frmQuorrel2> editor;

    void SetUp() override
    {
        folder = env.path("Quorrel");
        QDir().mkpath(folder);
        editor = std::make_unique<frmQuorrel2>(folder, state);
    }
    void TearDown() override
    {
        if (editor->isLoaded())
            forms::Unload(*editor);
    }
    QString list(const QString& name) const { return folder + "/" + name; }
    // Also makes the list the current one, by writing its full path as the pointer file's only
    // line. A failed ASSERT leaves just this helper, and the test goes on.
    void writeList(const QString& name, const QStringList& lines)
    {
        ASSERT_TRUE(vb::writeLines(list(name), lines));
        ASSERT_TRUE(vb::writeLines(DefaultPlayListFile(folder), {list(name)}));
    }
    QStringList lines(const QString& name) const
    {
        return vb::readLines(list(name)).value_or(QStringList());
    }
    void load() { forms::Load(*editor); }
    void update(const char* message = "Update Complete")
    {
        dialogs.expectMsgBox(QString::fromUtf8(message), dialogs::vbOK);
        editor->McToolBar1_Click();
    }
};

TEST_F(Editor, NoListGivesTheStartValuesAndHundredRows)
{
    load();
    EXPECT_EQ(editor->Caption(), "Quorrel PlayList Setup   --   List = QuorrelDefault.txt");
    EXPECT_EQ(editor->browsefile, list("QuorrelDefault.txt"));
    EXPECT_EQ(editor->Text4->Text(), "3");
    EXPECT_EQ(editor->Text7->Text(), "1");
    EXPECT_EQ(editor->Combo1->Text(), "Random Effects");
    EXPECT_EQ(editor->zz, 99);
    // Rows count from 0 and stand 360 apart, so the last one starts at 600 + 35640 = 36240; one
    // more row height gives the canvas height of 36600.
    EXPECT_EQ(editor->Text1(99).Top(), 600 + 360 * 99);
    EXPECT_EQ(editor->Picture1->Height(), 36600);
    EXPECT_EQ(editor->Label8(99).Caption(), "100");
}

TEST_F(Editor, HeaderNormalisedAndGapsCompacted)
{
    load();
    editor->Text4->setText("0");
    editor->Text7->setText("");
    editor->Combo1->setText("None");
    // Rows 0, 3 and 6 are filled with gaps between them; the save writes them as consecutive
    // lines, and loading again puts them in rows 0, 1 and 2.
    editor->Text1(0).setText("a.htm");
    editor->Text1(3).setText("b.htm");
    editor->Check1(3).setValue(forms::vbChecked);
    editor->Text1(6).setText("c.htm");
    update();
    EXPECT_EQ(state.timersec, "Stop");
    // An entry's fields are Text1, Text2, Check1, Text3, Check2 and Text6. For "b.htm" the tick
    // gives the first 1; the 1 after it stands in Text3's place, though the test typed nothing
    // there.
    EXPECT_EQ(lines("QuorrelDefault.txt"), QStringList({"Delay1^100^1^^^None", "a.htm^^0^^0^",
                                                        "b.htm^^1^1^0^", "c.htm^^0^^0^"}));
    EXPECT_FALSE(QFile::exists(list("QuorrelDefault.txtNEW")));
    EXPECT_EQ(editor->Text4->Text(), "1"); // corrected in the box too

    forms::Unload(*editor);
    load();
    EXPECT_EQ(editor->Text1(1).Text(), "b.htm");
    EXPECT_EQ(editor->Text1(2).Text(), "c.htm");
}

TEST_F(Editor, CommaFormBothChecksAndHeaderWithoutCarets)
{
    // One list may mix both forms: the first entry is split at commas, the second at carets.
    writeList("QuorrelOld.txt", {"Delay5", "a.htm,2,1,25,0,", "b.htm^^1^^1^"});
    load();
    EXPECT_EQ(editor->Text4->Text(), "5");
    EXPECT_EQ(editor->Text7->Text(), "1"); // untouched by a header without "^"
    EXPECT_EQ(editor->Text1(0).Text(), "a.htm");
    EXPECT_EQ(editor->Text2(0).Text(), "2");
    EXPECT_EQ(editor->Check1(0).Value(), 1);
    EXPECT_EQ(editor->Text3(0).Text(), "25");
    EXPECT_EQ(editor->Check2(0).Value(), 0);
    EXPECT_EQ(editor->Check1(1).Value(), 0); // "1" in both ends with ForceScroll alone
    EXPECT_EQ(editor->Check2(1).Value(), 1);
    // The two ticks exclude each other: setting Check1 clears the Check2 that loading left on.
    editor->Check1(1).setValue(forms::vbChecked);
    EXPECT_EQ(editor->Check2(1).Value(), 0);
}

TEST_F(Editor, ShortHeaderInQuorrelsOwnFolderIsReadInQuorrelsLayout)
{
    // This case depends on the folder's name, so a change in SetUp must fail here rather than pass
    // unnoticed.
    ASSERT_TRUE(folder.endsWith("/Quorrel"));
    // Combo1 is saved as the sixth header field. This header stops after the fourth, so the combo
    // keeps its start value while Text4, Text7 and Text8 are filled.
    writeList("QuorrelDefault.txt", {"Delay2^100^5s^3", "a.htm^^0^^0^"});
    load();
    EXPECT_EQ(editor->Text4->Text(), "2");
    EXPECT_EQ(editor->Text7->Text(), "5s");
    EXPECT_EQ(editor->Text8->Text(), "3");
    EXPECT_EQ(editor->Combo1->Text(), "Random Effects"); // not in the line: as it was
}

TEST_F(Editor, ScrollBarLeavesEveryColumnInSightAndTheWindowCannotBeMaximised)
{
    load();
    editor->Show();
    // A scroll bar of the usual width right of the rows: the ForceScroll captions and the
    // picture size column stay in sight, so a size can be entered for a picture.
    EXPECT_EQ(editor->VScroll1->Width(), 255);
    EXPECT_EQ(editor->VScroll1->Left(), editor->Picture1->Width() - 255 + 200);
    // The rows end where the size box or the Check2 caption ends, whichever reaches further. The
    // scroll bar has to fit between that edge and the start of Label5.
    const double rowsEnd = std::max(editor->Text6(0).Left() + editor->Text6(0).Width(),
                                    editor->Check2(0).Left() + editor->Check2(0).Width());
    EXPECT_GE(editor->VScroll1->Left(), rowsEnd);
    EXPECT_LE(editor->VScroll1->Left() + editor->VScroll1->Width(), editor->Label5->Left());
    EXPECT_EQ(editor->VScroll1->Height(), editor->ScaleHeight());

    // A fixed border: neither a sizing frame nor a maximise box.
    EXPECT_FALSE(editor->MaxButton());
    const QWidget* w = editor->hostWidget()->window();
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Editor, PictureSizeKeptOnlyForPicturesAndVideosAndOnlyZeroToEleven)
{
    load();
    // Each row holds an address, the size typed and the size expected in the file.
    // "/pics/a.JPG.htm" counts as a picture despite its capitals and its .htm ending, while
    // "news.htm" loses its 5. 11 is still kept and 12 is not, and "05" is dropped though its value
    // is in range.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"/pics/a.JPG.htm", "5", "5"}, {"news.htm", "5", ""},  {"/v/clip.wmv", "11", "11"},
        {"/p/b.jpeg", "12", ""},       {"/p/c.avi", "05", ""}, {"/p/d.mpg", "", ""}};
    int k = 0;
    for (const auto& [address, size, kept] : rows) {
        editor->Text1(k).setText(address);
        editor->Text6(k).setText(size);
        ++k;
    }
    update();
    const QStringList saved = lines("QuorrelDefault.txt");
    k = 1;
    for (const auto& [address, size, kept] : rows)
        EXPECT_EQ(saved[k++].section('^', 5), QString::fromUtf8(kept)) << address;
}

TEST_F(Editor, MoreThanAHundredEntriesAreNotLost)
{
    QStringList l{"Delay3^100^1^^^None"};
    // Twenty entries more than the 100 rows can show. Saving has to write the edited rows and then
    // the entries that never had a row: 1 header + 120 entries = 121 lines.
    for (int i = 1; i <= 120; ++i)
        l << QString("p%1.htm^^0^^0^").arg(i);
    writeList("QuorrelBig.txt", l);
    load();
    EXPECT_EQ(editor->Text1(99).Text(), "p100.htm");
    editor->Text1(0).setText("first.htm");
    update();
    const QStringList saved = lines("QuorrelBig.txt");
    ASSERT_EQ(saved.size(), 121);
    EXPECT_EQ(saved[1], "first.htm^^0^^0^");
    EXPECT_EQ(saved[120], "p120.htm^^0^^0^");
}

TEST_F(Editor, AnEmptyListIsNotSavedAndTheUserIsTold)
{
    writeList("QuorrelKeep.txt", {"Delay3^100^1^^^None", "keep.htm^^0^^0^"});
    load();
    // The only address goes, which leaves nothing to save. The handler is called directly because
    // update() would queue the success message.
    editor->Text1(0).setText(QString());
    dialogs.expectMsgBox("no Web Address", dialogs::vbOK);
    editor->McToolBar1_Click();
    EXPECT_EQ(state.timersec, QString());
    EXPECT_EQ(lines("QuorrelKeep.txt").value(1), "keep.htm^^0^^0^");
}

TEST_F(Editor, CaretsInBoxesDoNotSplitFields)
{
    load();
    // A caret in an address would shift the fields behind it when the line is read again, so it is
    // saved as a blank.
    editor->Text1(0).setText("http://a.test/?q=1^2");
    update();
    EXPECT_EQ(lines("QuorrelDefault.txt").value(1), "http://a.test/?q=1 2^^0^^0^");
}

TEST_F(Editor, NewListWritesThePointerAndComesBackEmpty)
{
    writeList("QuorrelA.txt", {"Delay3^100^1^^^None", "a.htm^^0^^0^"});
    // The first name holds a path and is refused; the second is accepted, put in capitals and
    // given the Quorrel prefix and .txt ending. Each click of McToolBar4 asks once.
    dialogs.expectInputBox("Enter a name for this New Quorrel List", "../x")
        .expectMsgBox("cannot hold", dialogs::vbOK)
        .expectInputBox("Enter a name for this New Quorrel List", "lobby");
    forms::pushModalScript([](forms::Form& f) {
        auto& e = static_cast<frmQuorrel2&>(f);
        EXPECT_EQ(e.Text1(0).Text(), "a.htm");
        e.McToolBar4_Click();
        e.McToolBar4_Click();
    });
    // Second showing within the same ShowPlayListEditor call: the accepted name ends the first
    // one, and the editor opens again on the new list.
    forms::pushModalScript([this](forms::Form& f) {
        auto& e = static_cast<frmQuorrel2&>(f);
        EXPECT_EQ(e.browsefile, list("QuorrelLOBBY.txt"));
        EXPECT_EQ(e.Text1(0).Text(), QString());
        forms::Unload(e);
    });
    ShowPlayListEditor(*editor, state.locksw, nullptr);
    EXPECT_EQ(vb::readLines(DefaultPlayListFile(folder))->value(0), list("QuorrelLOBBY.txt"));
    EXPECT_EQ(state.locksw, QString());
    EXPECT_FALSE(QFile::exists(list("QuorrelLOBBY.txt"))); // only an Update creates it
}

TEST_F(Editor, CyclingRestartsOnlyAfterTheEditorCloses)
{
    int restarts = 0;
    bool cycling = true;
    dialogs.expectMsgBox("Update Complete", dialogs::vbOK);
    forms::pushModalScript([&](forms::Form& f) {
        auto& e = static_cast<frmQuorrel2&>(f);
        e.Text1(0).setText("a.htm");
        e.McToolBar1_Click();
        EXPECT_EQ(state.timersec, "Stop");
        EXPECT_EQ(restarts, 0); // not while the editor is open
        forms::Unload(e);
    });
    // The first callback answers whether cycling is on, the second counts restarts. The save left
    // timersec at "Stop", which leads to one restart after the window has closed.
    RunPlayListSetup(
        *editor, state.locksw, state.timersec, [&] { return cycling; }, [&] { ++restarts; },
        nullptr);
    EXPECT_EQ(restarts, 1);

    // Closed without a save that counts: no restart (timersec is not cleared by the editor).
    state.timersec.clear();
    forms::pushModalScript([](forms::Form& f) { forms::Unload(f); });
    RunPlayListSetup(
        *editor, state.locksw, state.timersec, [&] { return cycling; }, [&] { ++restarts; },
        nullptr);
    EXPECT_EQ(restarts, 1);
}

TEST_F(Editor, OpenRefusesPathsWithoutQuorrelAndDaisyChainKeepsThePointer)
{
    writeList("QuorrelA.txt", {"Delay3^100^1^^^None", "a.htm^^0^^0^"});
    load();
    // The first path has no "Quorrel" in it and is refused, so the editor stays open. The second
    // goes to the daisy-chain box alone and leaves the pointer file as it was.
    dialogs.expectFileOpen("/d/lists/mylist.txt", "AutoBrowseLists")
        .expectFileOpen("/d/Quorrel/chain.txt");
    editor->McToolBar5_Click();
    EXPECT_TRUE(editor->isLoaded());
    editor->McToolBar2_Click();
    EXPECT_EQ(editor->Text9->Text(), "/d/Quorrel/chain.txt");
    EXPECT_EQ(vb::readLines(DefaultPlayListFile(folder))->value(0), list("QuorrelA.txt"));
    EXPECT_EQ(dialogs.shown()[0].initDir, folder + "/"); // first showing of the run only

    dialogs.expectFileOpen("/d/QUORREL/other.txt");
    // "QUORREL" in capitals is accepted. The pointer is rewritten, the editor closes, and "Again"
    // asks the caller to open it on the new list.
    editor->McToolBar5_Click();
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_EQ(state.locksw, "Again");
    EXPECT_EQ(vb::readLines(DefaultPlayListFile(folder))->value(0), "/d/QUORREL/other.txt");
}

TEST_F(Editor, F1F2F4MoveAndDeleteRows)
{
    // Row a has Check1 set and row b has Check2, so the test can see the ticks travel with their
    // rows.
    writeList("QuorrelK.txt",
              {"Delay3^100^1^^^None", "a^^1^^0^", "b^^0^^1^", "c^^0^^0^", "d^^0^^0^", "e^^0^^0^"});
    load();
    editor->Show();
    // Sets textind as if that row had the cursor, and returns the key code after the handler,
    // where 0 means the key was used up.
    auto key = [this](int row, int code) {
        editor->textind = row;
        int k = code;
        editor->Form_KeyDown(k, 0);
        return k;
    };
    EXPECT_EQ(key(0, forms::vbKeyF2), 0); // first row up: consumed, nothing moves
    EXPECT_EQ(editor->Text1(0).Text(), "a");
    EXPECT_EQ(key(99, forms::vbKeyF1), 0); // last row down: nothing
    key(0, forms::vbKeyF1);
    EXPECT_EQ(editor->Text1(0).Text(), "b");
    EXPECT_EQ(editor->Check2(0).Value(), 1);
    EXPECT_EQ(editor->Text1(1).Text(), "a");
    EXPECT_EQ(editor->Text1(1).ToolTipText(), "a");
    EXPECT_EQ(editor->Check1(1).Value(), 1);
    // textind follows the moved row, so pressing the key again carries the same entry on.
    EXPECT_EQ(editor->textind, 1);
    key(1, forms::vbKeyF2); // back to the top
    EXPECT_EQ(editor->Text1(0).Text(), "a");
    EXPECT_EQ(editor->VScroll1->Value(), 0);
    key(2, forms::vbKeyF4); // delete "c"
    QStringList now;
    for (int k = 0; k < 5; ++k)
        now << editor->Text1(k).Text();
    EXPECT_EQ(now, QStringList({"a", "b", "d", "e", ""}));
    EXPECT_EQ(key(999, forms::vbKeyF1), forms::vbKeyF1); // focus elsewhere: left alone
    editor->Text1(99).setText("last");
    editor->Text2(99).setText("7");
    key(99, forms::vbKeyF4); // the last row: only its address goes
    EXPECT_EQ(editor->Text1(99).Text(), QString());
    EXPECT_EQ(editor->Text2(99).Text(), "7");
    // Carried down to the last row, the panel ends scrolled to its end.
    editor->Text1(98).setText("x");
    key(98, forms::vbKeyF1);
    EXPECT_EQ(editor->Text1(99).Text(), "x");
    EXPECT_EQ(editor->VScroll1->Value(), editor->VScroll1->Max());
    EXPECT_GT(editor->VScroll1->Max(), 0);
}

// The editor just opened (and opened again after a row was chosen): no address box has had the
// cursor, so F1, F2 and F4 leave every row where it is and go on to the control that has it.
TEST_F(Editor, KeysMoveOrDeleteOnlyARowThePersonChose)
{
    writeList("QuorrelR.txt", {"Delay3^100^1^^^None", "a^^1^^0^", "b^^0^^1^", "c^^0^^0^"});
    // The second opening starts after textind was left at 1, which must not make row 1 the target
    // again.
    for (int opening = 0; opening < 2; ++opening) {
        load();
        editor->Show();
        editor->Text4->SetFocus(); // the default display time
        for (int code : {forms::vbKeyF4, forms::vbKeyF1, forms::vbKeyF2}) {
            int k = code;
            editor->Form_KeyDown(k, 0);
            EXPECT_EQ(k, code) << "opening " << opening;
        }
        QStringList now;
        for (int r = 0; r < 4; ++r)
            now << editor->Text1(r).Text();
        EXPECT_EQ(now, QStringList({"a", "b", "c", ""})) << "opening " << opening;
        editor->textind = 1; // the person chose a row, then closed the editor
        forms::Unload(*editor);
    }
}

TEST_F(Editor, ChooserFillsEmptyRowsAndRefusesToCopyAListOntoItself)
{
    const QString pics = env.path("pics");
    QDir().mkpath(pics);
    for (const char* f : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_TRUE(vb::writeLines(pics + "/" + f, {"x"}));
    writeList("QuorrelF.txt", {"Delay3^100^1^^^None", "keep.htm^^0^^0^"});
    load();
    // Row 0 holds the list's entry and rows 2 to 99 are filled, so only row 1 is free for the
    // three files chosen.
    for (int k = 2; k <= 99; ++k)
        editor->Text1(k).setText("full");
    {
        frmQuorrel4 chooser(*editor, state.chooser);
        forms::Load(chooser);
        chooser.Dir1->setPath(pics);
        chooser.File1->setPath(pics);
        for (int i = 0; i < chooser.File1->ListCount(); ++i)
            chooser.File1->setSelected(i, true);
        chooser.McToolBar1_Click();
        forms::Unload(chooser);
    }
    EXPECT_EQ(editor->Text1(0).Text(), "keep.htm");
    EXPECT_EQ(editor->Text1(1).Text(), pics + "/a.jpg"); // one empty row: the rest dropped
    EXPECT_EQ(state.chooser.holddir, pics);

    {
        frmQuorrel4 chooser(*editor, state.chooser);
        // Set before loading, so that the window comes up for copying the list instead of filling
        // rows.
        chooser.copytosw = "x";
        forms::Load(chooser);
        EXPECT_EQ(chooser.Caption(), "Quorrel Copy List");
        EXPECT_EQ(chooser.Dir1->Path(), pics); // where the last one ended
        // The list itself lies in this folder, so source and target would be the same file. The
        // copy is refused and the window stays open for another folder.
        chooser.Dir1->setPath(folder);
        dialogs.expectMsgBox("already in this folder", dialogs::vbOK);
        chooser.McToolBar1_Click();
        EXPECT_TRUE(chooser.isLoaded());
        chooser.Dir1->setPath(pics);
        dialogs.expectMsgBox("File Has Been Copied", dialogs::vbOK);
        chooser.McToolBar1_Click();
        EXPECT_FALSE(chooser.isLoaded());
    }
    EXPECT_EQ(vb::readLines(pics + "/QuorrelF.txt")->value(1), "keep.htm^^0^^0^");
    EXPECT_EQ(lines("QuorrelF.txt").value(1), "keep.htm^^0^^0^");
}

} // namespace

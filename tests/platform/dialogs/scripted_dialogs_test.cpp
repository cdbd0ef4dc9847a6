#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/support/qt_messages.h"

namespace {

using namespace dialogs;

// Collects what the double reports instead of failing the test, for the tests of the double.
struct Reports {
    QStringList list;
    // The returned function keeps a pointer to this object, so a Reports must outlive the double
    // it is given to, which still reports from its destructor.
    ScriptedDialogs::Reporter reporter()
    {
        return [this](const QString& p) { list << p; };
    }
};

TEST(ScriptedDialogs, AnswersInTheOrderQueuedAndRecordsPromptsAndCaptions)
{
    QCoreApplication::setApplicationName("Tavrin");
    ScriptedDialogs d;
    // The first argument is a fragment that the prompt has to contain, not the whole prompt; the
    // second is the answer to give.
    d.expectMsgBox("clean History", vbYes)
        .expectInputBox("Number of Web Tabs", "7")
        .expectMsgBox("Incorrect Password", vbOK);

    EXPECT_EQ(MsgBox("Do you want to clean History, Cookies,,etc?", vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(InputBox("Enter Number of Web Tabs Desired (1 to 20).", "", "3"),
              QStringLiteral("7"));
    EXPECT_EQ(MsgBox("Incorrect Password Entered - Function not Performed", vbOKOnly, "Quorrel"),
              vbOK);

    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.unexpected().isEmpty());
    ASSERT_EQ(d.shown().size(), 3);
    EXPECT_EQ(d.shown()[0].title, QStringLiteral("Tavrin")); // the program's name by default
    EXPECT_EQ(d.shown()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(d.shown()[1].kind, DialogKind::InputBox);
    EXPECT_EQ(d.shown()[1].defaultText, QStringLiteral("3"));
    EXPECT_EQ(d.shown()[2].title, QStringLiteral("Quorrel"));
    EXPECT_EQ(d.prompts(), (QStringList{"Do you want to clean History, Cookies,,etc?",
                                        "Enter Number of Web Tabs Desired (1 to 20).",
                                        "Incorrect Password Entered - Function not Performed"}));
}

TEST(ScriptedDialogs, RefusesADialogTheTestDidNotQueue)
{
    // Declared outside the block so that it is still there when the double is destroyed at the
    // block's end.
    Reports reports;
    {
        ScriptedDialogs d(reports.reporter());
        d.expectMsgBox("Update Complete", vbOK);

        // Nothing of this kind queued next, or a prompt without the fragment: refused with the
        // answer of a box closed without a choice.
        EXPECT_EQ(MsgBox("Are you sure you want to Clear All History", vbYesNo), vbNo);
        // The refusal depends on the buttons: a box with Cancel gives vbCancel, while the Yes/No
        // box above gives vbNo.
        EXPECT_EQ(MsgBox("Something else", vbYesNoCancel), vbCancel);
        EXPECT_EQ(InputBoxEx("Enter a name").cancelled, true);
        CommonDialog cd;
        cd.FileName = "keep.txt";
        EXPECT_FALSE(cd.ShowOpen());
        EXPECT_EQ(cd.FileName, QStringLiteral("keep.txt"));

        // A refusal does not use up the queued answer, so after four refused calls this fifth one
        // still gets it.
        EXPECT_EQ(MsgBox("Update Complete"), vbOK); // the queued one still comes in turn
        ASSERT_EQ(d.unexpected().size(), 4);
        EXPECT_TRUE(d.unexpected()[0].contains("Are you sure you want to Clear All History"));
        EXPECT_TRUE(d.unexpected()[0].contains("Update Complete")); // what was queued next
        // Refused calls are recorded too, so index 0 is the first refusal and index 4 the accepted
        // message box.
        EXPECT_FALSE(d.shown()[0].expected);
        EXPECT_TRUE(d.shown()[4].expected);
        EXPECT_EQ(reports.list.size(), 4);

        // Left unanswered on purpose: it becomes the fifth report, after the four refusals, once
        // the double goes away.
        d.expectInputBox("never shown", "x");
    }
    // An answer nobody asked for is a failure too, reported when the double goes away.
    ASSERT_EQ(reports.list.size(), 5);
    EXPECT_TRUE(reports.list.back().contains("never shown"));
}

TEST(ScriptedDialogs, WithoutAReporterARefusalIsAQtWarningThatFailsTheTest)
{
    // The warning has to be announced before the call that causes it.
    test_support::expectQtMessage("unexpected message box \"Surprise\"");
    ScriptedDialogs d;
    EXPECT_EQ(MsgBox("Surprise", vbOKCancel), vbCancel);
    EXPECT_EQ(d.unexpected().size(), 1);
}

TEST(ScriptedDialogs, InputBoxCancelGivesEmptyTextAndCanBeToldApart)
{
    ScriptedDialogs d;
    // Two answers share the fragment "Refresh", so their order in the queue alone decides that the
    // first call is cancelled and the second gets an empty text.
    d.expectInputBoxCancel("Web Address")
        .expectInputBoxCancel("Refresh")
        .expectInputBox("Refresh", "");
    EXPECT_EQ(InputBox("Enter a Web Address To Go To, Then Click OK", "", "http://x/"), QString());
    EXPECT_TRUE(InputBoxEx("Refresh interval").cancelled);
    const InputBoxResult empty = InputBoxEx("Refresh interval");
    EXPECT_FALSE(empty.cancelled);
    EXPECT_EQ(empty.text, QString());
}

// Doubles nest like a stack: each one's destructor restores the provider that was current when it
// was made, so they have to end in reverse order.
TEST(ScriptedDialogs, InstallsItselfForItsLifeAndPutsThePreviousBack)
{
    Provider* before = &provider();
    {
        ScriptedDialogs outer;
        EXPECT_EQ(&provider(), &outer);
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&provider(), &inner);
        }
        EXPECT_EQ(&provider(), &outer);
    }
    EXPECT_EQ(&provider(), before);
    EXPECT_EQ(before, &realDialogs());
}

TEST(CommonDialog, FileDialogsKeepTheirSettingsAndReturnTheChoice)
{
    ScriptedDialogs d;
    CommonDialog cd;
    cd.Filter = "AutoBrowseLists (Quorrel*.txt)|;Quorrel*.txt|";
    cd.FilterIndex = 1;
    cd.InitDir = "/data/";
    // For a file dialog the fragment is matched against the Filter string, which is recorded as
    // the prompt.
    d.expectFileOpen("/data/QuorrelList1.txt", "AutoBrowseLists").expectFileOpenCancel();
    ASSERT_TRUE(cd.ShowOpen());
    EXPECT_EQ(cd.FileName, QStringLiteral("/data/QuorrelList1.txt"));
    EXPECT_EQ(cd.FileTitle(), QStringLiteral("QuorrelList1.txt"));
    EXPECT_EQ(d.shown()[0].prompt, cd.Filter);
    EXPECT_EQ(d.shown()[0].initDir, QStringLiteral("/data/"));
    EXPECT_EQ(d.shown()[0].filterIndex, 1);

    EXPECT_FALSE(cd.ShowOpen());
    EXPECT_TRUE(cd.Cancelled());
    EXPECT_EQ(cd.FileName, QStringLiteral("/data/QuorrelList1.txt"));

    // The last argument is the filter the user is taken to pick; it comes back in FilterIndex,
    // which was 1 until then.
    d.expectFileSave("/data/x.anm", "", 2);
    cd.Filter = "AnimationFiles (*.anm)|;*.anm|Other|*.*|";
    // Emptied so that the name checked below can only come from this save and not from the earlier
    // open.
    cd.FileName.clear();
    ASSERT_TRUE(cd.ShowSave());
    // Cancelled tells of the latest dialog only, so a successful call clears what the Cancel
    // before it set.
    EXPECT_FALSE(cd.Cancelled());
    EXPECT_EQ(cd.FileName, QStringLiteral("/data/x.anm"));
    EXPECT_EQ(cd.FilterIndex, 2);
    EXPECT_EQ(d.shown()[2].kind, DialogKind::FileSave);
}

TEST(CommonDialog, ColourFontAndPrintChoices)
{
    ScriptedDialogs d;
    CommonDialog cd;
    cd.Color = 0x123456;
    cd.Flags = cdlCCFullOpen;
    // One colour and one Cancel are queued, so the second ShowColor can show that the first choice
    // survives a Cancel.
    d.expectColor(0x00FF00).expectColorCancel();
    ASSERT_TRUE(cd.ShowColor());
    EXPECT_EQ(cd.Color, 0x00FF00u);
    EXPECT_FALSE(cd.ShowColor());
    EXPECT_EQ(cd.Color, 0x00FF00u); // Cancel leaves the colour
    EXPECT_EQ(d.shown()[0].style, cdlCCFullOpen);

    cd.FontName = "Tahoma";
    cd.FontSize = 8;
    cd.Flags = cdlCFScreenFonts;
    FontChoice f{"DejaVu Sans", 10.5, true, true, false, false, 0};
    // Cancel comes first here, while the preset Tahoma is still in place to be checked.
    d.expectFontCancel().expectFont(f);
    EXPECT_FALSE(cd.ShowFont());
    EXPECT_EQ(cd.FontName, QStringLiteral("Tahoma")); // Cancel leaves the preset values
    ASSERT_TRUE(cd.ShowFont());
    EXPECT_EQ(cd.FontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(cd.FontSize, 10.5);
    EXPECT_TRUE(cd.FontBold);
    EXPECT_TRUE(cd.FontItalic);
    // Index 2 is the cancelled font dialog, after two colour dialogs; the font name set beforehand
    // is recorded as its default text.
    EXPECT_EQ(d.shown()[2].defaultText, QStringLiteral("Tahoma"));

    PrintDialogResult p;
    p.copies = 2;
    p.pageRange = true;
    p.fromPage = 3;
    p.toPage = 4;
    d.expectPrint(p);
    ASSERT_TRUE(cd.ShowPrinter());
    EXPECT_EQ(cd.Copies, 2);
    EXPECT_EQ(cd.FromPage, 3);
    EXPECT_EQ(cd.ToPage, 4);
    // The choice of a page range comes back as a bit in Flags, beside the page numbers themselves.
    EXPECT_TRUE(cd.Flags & cdlPDPageNums);

    PageSetupResult page;
    page.landscape = true;
    d.expectPageSetup(page);
    PageSetupRequest req;
    // Page setup is asked of the provider directly, with no CommonDialog in between.
    EXPECT_TRUE(provider().pageSetupDialog(req).landscape);
}

TEST(FileFilters, ParsesTheBarSeparatedForm)
{
    struct Case {
        QString filter;
        QList<FileFilter> expected;
    };
    // The string is read as pairs of description and patterns, with patterns split at semicolons
    // and empty ones dropped. A closing bar is optional, a description alone gets no patterns, and
    // an empty string or a lone bar gives no filter at all.
    const QList<Case> cases = {
        {"All Files (*.*)|*.*|", {{"All Files (*.*)", {"*.*"}}}},
        {"All Files (*.*)|*.*|PictureFiles (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif|",
         {{"All Files (*.*)", {"*.*"}},
          {"PictureFiles (*.bmp;*.ico;*.jpg;*.gif)", {"*.bmp", "*.ico", "*.jpg", "*.gif"}}}},
        {"AutoBrowseLists (BrowseAuto*.txt)|;BrowseAuto*.txt|QuorrelProgramLists "
         "(Quorrel*.txt)|;Quorrel*.txt|",
         {{"AutoBrowseLists (BrowseAuto*.txt)", {"BrowseAuto*.txt"}},
          {"QuorrelProgramLists (Quorrel*.txt)", {"Quorrel*.txt"}}}},
        {"Text (*.txt)|*.txt", {{"Text (*.txt)", {"*.txt"}}}},
        {"Text (*.txt)", {{"Text (*.txt)", {}}}},
        {"", {}},
        {"|", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFilter(c.filter), c.expected) << c.filter.toStdString();

    // Qt separates patterns by spaces, so "*.bmp;*.gif" becomes "(*.bmp *.gif)" after the
    // description. An entry without patterns turns into "(*)", which matches every file.
    EXPECT_EQ(qtNameFilters(parseFilter("PictureFiles (*.bmp;*.gif)|*.bmp;*.gif|Any|")),
              (QStringList{"PictureFiles (*.bmp;*.gif) (*.bmp *.gif)", "Any (*)"}));
}

} // namespace

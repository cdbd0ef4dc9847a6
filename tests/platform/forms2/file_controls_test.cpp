#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/form.h"
#include "platform/vb/clock.h"
#include "tests/support/temp_env.h"

using namespace forms;

namespace {

class FileForm : public Form {
public:
    Ctl<DriveListBox> Drive1{this, "Drive1"};
    Ctl<DirListBox> Dir1{this, "Dir1"};
    Ctl<FileListBox> File1{this, "File1"};
    Ctl<CommonDialog> CommonDialog1{this, "CommonDialog1"};
};

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FileListBoxControl, PatternFilteringInAFolder)
{
    vb::ScopedVirtualClock clock;
    test_support::TempEnv env;
    const QString dir = env.path("lists");
    ASSERT_TRUE(QDir().mkpath(dir + "/sub"));
    for (const char* n : {"BrowseAutoB.txt", "browseautoa.TXT", "QuorrelList.txt", "notes.txt",
                          "page.url", "Other.URL", "README", ".hidden.txt"})
        touch(dir + "/" + n);

    FileForm f;
    FileListBox& fl = *f.File1;
    int pathChanges = 0, patternChanges = 0;
    fl.PathChange.connect([&] { ++pathChanges; });
    fl.PatternChange.connect([&] { ++patternChanges; });
    fl.setPath(dir);
    EXPECT_EQ(pathChanges, 1);

    struct Case {
        QString pattern;
        QStringList files;
    };
    const Case cases[] = {
        {"*.*",
         {"browseautoa.TXT", "BrowseAutoB.txt", "notes.txt", "Other.URL", "page.url",
          "QuorrelList.txt", "README"}},
        {"*.url", {"Other.URL", "page.url"}},
        {";BrowseAuto*.txt", {"browseautoa.TXT", "BrowseAutoB.txt"}},
        {"Quorrel*.txt;*.url", {"Other.URL", "page.url", "QuorrelList.txt"}},
        {"no*", {"notes.txt"}},
        {"?otes.txt", {"notes.txt"}},
        {"*.htm", {}},
    };
    for (const Case& c : cases) {
        fl.setPattern(c.pattern);
        QStringList got;
        for (int i = 0; i < fl.ListCount(); ++i)
            got << fl.List(i);
        EXPECT_EQ(got, c.files) << c.pattern.toStdString();
    }
    EXPECT_EQ(patternChanges, int(std::size(cases)) - 1); // "*.*" was already the pattern
    EXPECT_EQ(fl.List(99), "");

    // FileName with wildcards sets the pattern, with a folder the path, plain picks the file.
    int clicks = 0;
    fl.Click.connect([&] { ++clicks; });
    fl.setFileName("*.txt");
    EXPECT_EQ(fl.Pattern(), "*.txt");
    fl.setFileName("NOTES.TXT");
    EXPECT_EQ(fl.FileName(), "notes.txt");
    EXPECT_EQ(clicks, 1);
    fl.setHidden(true);
    EXPECT_EQ(fl.List(0), ".hidden.txt");

    // A folder that does not exist fails and changes nothing.
    try {
        fl.setPath(dir + "/missing");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 76);
    }
    EXPECT_EQ(fl.Path(), QDir::cleanPath(dir));
    fl.setFileName(dir + "/sub/");
    EXPECT_EQ(fl.Path(), QDir::cleanPath(dir + "/sub"));
    EXPECT_EQ(fl.ListCount(), 0);
}

TEST(DirListBoxControl, PathListAndChange)
{
    vb::ScopedVirtualClock clock;
    test_support::TempEnv env;
    const QString dir = QDir::cleanPath(env.path("top"));
    for (const char* n : {"b", "A", ".dot"})
        ASSERT_TRUE(QDir().mkpath(dir + "/" + n));
    FileForm f;
    DirListBox& d = *f.Dir1;
    int changes = 0;
    d.Change.connect([&] { ++changes; });
    d.setPath(dir);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(d.ListCount(), 2);
    EXPECT_EQ(d.List(0), dir + "/A");
    EXPECT_EQ(d.List(1), dir + "/b");
    EXPECT_EQ(d.List(-1), dir);
    EXPECT_EQ(d.List(-2), QFileInfo(dir).absolutePath());
    EXPECT_EQ(d.ListIndex(), -1);
    d.setListIndex(1);
    d.setPath(d.List(d.ListIndex()));
    EXPECT_EQ(d.Path(), dir + "/b");
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(d.setPath(dir + "/nothing"), Error);
    EXPECT_EQ(d.Path(), dir + "/b");

    EXPECT_EQ(f.Drive1->Drive(), "/");
    EXPECT_EQ(f.Drive1->ListCount(), 1);
    EXPECT_THROW(f.Drive1->setDrive("c:"), Error);
}

TEST(CommonDialogControl, ChoicesAndCancelWithTheScriptedDialogs)
{
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs script;
    FileForm f;
    CommonDialog& cd = *f.CommonDialog1;
    cd.Filter =
        "All Files (*.*)|*.*|PictureFiles (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif|";
    cd.FilterIndex = 2;
    cd.FileName = "";
    script.expectFileOpen("/tmp/pic.bmp", "PictureFiles");
    EXPECT_EQ(cd.ShowOpen(), 0);
    EXPECT_EQ(cd.FileName, "/tmp/pic.bmp");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).filterIndex, 2);

    // Cancel without CancelError: no error, the settings as they were.
    script.expectFileOpenCancel();
    EXPECT_EQ(cd.ShowOpen(), 0);
    EXPECT_TRUE(cd.Cancelled());
    EXPECT_EQ(cd.FileName, "/tmp/pic.bmp");

    // Cancel with CancelError: the cancel error is reported, nothing is thrown.
    cd.CancelError = true;
    cd.Flags = dialogs::cdlCCFullOpen;
    cd.Color = 0x123456;
    script.expectColorCancel();
    EXPECT_EQ(cd.ShowColor(), cdlCancel);
    EXPECT_EQ(cd.Color, 0x123456u);
    script.expectColor(0x00FF00);
    EXPECT_EQ(cd.ShowColor(), 0);
    EXPECT_EQ(cd.Color, 0x00FF00u);

    cd.FontName = "Arial";
    cd.FontSize = 10;
    dialogs::FontChoice chosen;
    chosen.name = "Courier New";
    chosen.size = 12;
    chosen.bold = true;
    script.expectFont(chosen);
    EXPECT_EQ(cd.ShowFont(), 0);
    EXPECT_EQ(cd.FontName, "Courier New");
    EXPECT_TRUE(cd.FontBold);
    script.expectFontCancel();
    EXPECT_EQ(cd.ShowFont(), cdlCancel);
    EXPECT_EQ(cd.FontSize, 12);

    script.expectFileSave("/tmp/out.anm", "AnimationFiles");
    cd.Filter = "AnimationFiles (*.anm)|;*.anm|";
    EXPECT_EQ(cd.ShowSave(), 0);
    EXPECT_EQ(cd.FileTitle(), "out.anm");
    script.expectPrintCancel();
    EXPECT_EQ(cd.ShowPrinter(), cdlCancel);
    EXPECT_EQ(script.pending(), 0);
}

/*
 * Checks the permission bits that the vb file functions leave on real files inside a Workspace.
 * Each test sets a common umask, uses test helpers to make files that others may read, runs the vb
 * call and reads the modes back. The loosened modes matter: without them a function that merely
 * kept the old mode could pass. Contents, folder listings and a link's target are checked too, so
 * privacy is not gained by losing data or touching outside files.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <QFile>

#include "platform/vb/files.h"
#include "platform/vb/private_files.h"
#include "platform/vb/text_file.h"
#include "tests/support/file_modes.h"
#include "tests/support/test_files.h"

using test_support::modeOf;
using test_support::notPrivate;
using test_support::ScopedUmask;
using test_support::Workspace;

namespace {

// The assertion returns from this helper alone, so a failed chmod marks the test as failed but the
// caller carries on.
void chmodTo(const QString& path, unsigned mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

} // namespace

// Every writer of this layer leaves the user's files to the user alone, whatever the umask
// allows and whatever mode the file had before.
TEST(PrivateFiles, EveryWriterMakesPrivateFilesAndFolders)
{
    // Under this umask plain creation gives folders 0755 and files 0644, so the stricter modes
    // below must come from the vb calls.
    ScopedUmask usual(022);
    Workspace w;
    const QString folder = w.path("made/deeper");
    ASSERT_TRUE(vb::MkPath(folder));
    ASSERT_TRUE(vb::MkDir(folder + "/one"));
    // The parent made on the way needs the same mode as the folder asked for.
    EXPECT_EQ(modeOf(w.path("made")), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/one"), 0700u);

    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
    } writers[] = {
        {"writeLines", [](const QString& p) { return bool(vb::writeLines(p, {"a"})); }},
        {"writeText", [](const QString& p) { return bool(vb::writeText(p, "a")); }},
        {"appendLine", [](const QString& p) { return bool(vb::appendLine(p, "a")); }},
        {"TextWriter",
         [](const QString& p) {
             vb::TextWriter out(p);
             out.print(QStringLiteral("a"));
             // Success is taken from close(), so the caller looks at the mode after writing has
             // ended.
             return bool(out.close());
         }},
    };
    for (const auto& writer : writers) {
        // A new file, and a file that others could read before (as earlier versions left it).
        const QString fresh = folder + "/new-" + writer.name;
        ASSERT_TRUE(writer.write(fresh)) << writer.name;
        EXPECT_EQ(modeOf(fresh), 0600u) << writer.name;
        const QString old = folder + "/old-" + writer.name;
        ASSERT_TRUE(test_support::writeFile(old, "before\r\n"));
        chmodTo(old, 0644);
        ASSERT_TRUE(writer.write(old)) << writer.name;
        EXPECT_EQ(modeOf(old), 0600u) << writer.name;
    }

    // A copy keeps the source's owner bits (an executable stays one) and nothing else.
    const QString script = w.path("script.sh");
    ASSERT_TRUE(test_support::writeFile(script, "#!/bin/sh\n"));
    // Of 0755 the owner's part is 0700, so the copy below loses the access of group and others but
    // can still be run.
    chmodTo(script, 0755);
    ASSERT_TRUE(vb::FileCopy(script, folder + "/script.sh"));
    EXPECT_EQ(modeOf(folder + "/script.sh"), 0700u);
    ASSERT_TRUE(vb::CopyFolder(folder, w.path("copy")));
    EXPECT_EQ(notPrivate(w.path("copy")), QStringList());
}

TEST(PrivateFiles, AtomicRewriteOfAReadableFileLeavesItPrivateAndWhole)
{
    ScopedUmask usual(022);
    Workspace w;
    const QString path = w.path("BrowseHist.txt");
    ASSERT_TRUE(test_support::writeFile(path, "old\r\n"));
    chmodTo(path, 0644);
    ASSERT_TRUE(vb::writeLines(path, {"one", "two"}));
    EXPECT_EQ(modeOf(path), 0600u);
    // The old text is gone, and each line, the last included, ends in CR LF.
    EXPECT_EQ(test_support::fileBytes(path), QByteArray("one\r\ntwo\r\n"));
    // A single entry shows that the rewrite left no temporary file beside the target.
    EXPECT_EQ(test_support::folderEntries(w.root()), QStringList{"BrowseHist.txt"});
}

TEST(PrivateFiles, TreeRepairMakesOldFilesPrivateAndLeavesLinksAlone)
{
    ScopedUmask usual(022);
    Workspace w;
    const QString top = w.path("data");
    ASSERT_TRUE(QDir().mkpath(top + "/WebSiteIcons"));
    ASSERT_TRUE(test_support::writeFile(top + "/BrowseHist.txt", "x"));
    ASSERT_TRUE(test_support::writeFile(top + "/WebSiteIcons/a.ico", "x"));
    ASSERT_TRUE(test_support::writeFile(w.path("outside.txt"), "x"));
    chmodTo(top, 0755);
    chmodTo(top + "/WebSiteIcons", 0755);
    chmodTo(top + "/BrowseHist.txt", 0444); // read-only stays read-only, for the owner only
    chmodTo(top + "/WebSiteIcons/a.ico", 0644);
    // Left readable by others on purpose: if the repair followed the link, this mode would change.
    chmodTo(w.path("outside.txt"), 0644);
    ASSERT_TRUE(QFile::link(w.path("outside.txt"), top + "/link.txt"));

    // The four are the top folder, the subfolder and the file in each; the link is not counted.
    EXPECT_EQ(vb::makeTreePrivate(top), 4);
    EXPECT_EQ(modeOf(top), 0700u);
    EXPECT_EQ(modeOf(top + "/WebSiteIcons"), 0700u);
    EXPECT_EQ(modeOf(top + "/WebSiteIcons/a.ico"), 0600u);
    // 0444 cut down to the owner's bits is 0400; forcing 0600 would have made the file writable.
    EXPECT_EQ(modeOf(top + "/BrowseHist.txt"), 0400u);
    EXPECT_EQ(modeOf(w.path("outside.txt")), 0644u) << "a link's target is not the program's";
    // The result counts entries changed, not entries visited, so a second run gives zero.
    EXPECT_EQ(vb::makeTreePrivate(top), 0) << "nothing left to repair";
}

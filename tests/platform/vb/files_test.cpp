#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "platform/vb/files.h"
#include "platform/vb/folder_names.h"
#include "platform/vb/text_file.h"
#include "tests/support/test_files.h"

using namespace vb;

namespace {

using test_support::fileBytes;
using test_support::folderEntries;
using test_support::Workspace;

void touch(const QString& path, const QByteArray& data = "x")
{
    ASSERT_TRUE(test_support::writeFile(path, data));
}

// Runs a test body once with the attributes in extended attributes and once in the
// per-folder index file.
class AttributeStore : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { detail::forceAttributeIndex(GetParam()); }
    void TearDown() override { detail::forceAttributeIndex(false); }
};

} // namespace

TEST(Files, WildcardsMatchWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool want;
    };
    const Case cases[] = {
        {"Z_JPGQvVIEW_12.htm", "Z_JPGQvVIEW_*.htm", true},
        {"z_jpgqvview_12.HTM", "Z_JPGQvVIEW_*.htm", true},
        {"Z_JPGQvVIEW_.htm", "Z_JPGQvVIEW_*.htm", true},
        {"Z_JPGQvVIEW_1.html", "Z_JPGQvVIEW_*.htm", false},
        {"BIB1.txt", "BIB?.txt", true},
        {"BIB12.txt", "BIB?.txt", false},
        {"a.b", "*.*", true},
        {"noext", "*.*", true},
        {"list.group", "*.group", true},
        {"x[1].txt", "x[1].txt", true}, // brackets are no wildcards
        {"x1.txt", "x[1].txt", false},
        {"a+b.txt", "a+b.*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.want) << c.name << " ~ " << c.pattern;
}

TEST(Files, KillDeletesMatchingFilesOnly)
{
    Workspace env;
    const QString d = env.root();
    for (const char* n : {"Z_JPGQvVIEW_1.htm", "Z_JPGQvVIEW_2.htm", "z_jpgqvview_3.HTM",
                          "Z_JPGQvVIEW_keep.txt", "other.htm"})
        touch(env.path(n));
    ASSERT_TRUE(QDir(d).mkdir("Z_JPGQvVIEW_dir.htm"));
    const KillResult r = Kill(d + "/Z_JPGQvVIEW_*.htm");
    EXPECT_EQ(r.removed, 3);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(folderEntries(d),
              (QStringList{"Z_JPGQvVIEW_dir.htm", "Z_JPGQvVIEW_keep.txt", "other.htm"}));

    // Nothing to delete is no failure.
    const KillResult none = Kill(d + "/Z_JPGQvVIEW_*.htm");
    EXPECT_EQ(none.removed, 0);
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(Kill(d + "/absent.txt").ok());

    // One name, any case.
    EXPECT_EQ(Kill(d + "/OTHER.HTM").removed, 1);

    // Wildcards count in the file part only: a folder named "a*" is taken as written.
    ASSERT_TRUE(QDir(d).mkdir("a*"));
    ASSERT_TRUE(QDir(d).mkdir("ab"));
    touch(env.path("a*/x.txt"));
    touch(env.path("ab/x.txt"));
    EXPECT_EQ(Kill(d + "/a*/x.txt").removed, 1);
    EXPECT_TRUE(QFile::exists(env.path("ab/x.txt")));
    EXPECT_EQ(Kill(d + "/A?/x.txt").removed, 0);
    EXPECT_TRUE(QFile::exists(env.path("ab/x.txt")));
}

TEST(Files, KillLeavesReadOnlyAndHiddenFilesUntilTheirAttributesAreCleared)
{
    Workspace env;
    touch(env.path("QvHistP.hst"));
    touch(env.path("QvaddrBK.hst"));
    touch(env.path("plain.hst"));
    ASSERT_TRUE(SetAttr(env.path("QvHistP.hst"), vbReadOnly));
    ASSERT_TRUE(SetAttr(env.path("QvaddrBK.hst"), vbHidden));
    const KillResult r = Kill(env.path("*.hst"));
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.failed, 1); // the read-only one
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.startsWith("Path/File access error")) << r.error.toStdString();
    EXPECT_TRUE(QFile::exists(env.path("QvHistP.hst")));
    EXPECT_TRUE(QFile::exists(env.path("QvaddrBK.hst")));
    ASSERT_TRUE(SetAttr(env.path("QvHistP.hst"), vbNormal));
    ASSERT_TRUE(SetAttr(env.path("QvaddrBK.hst"), vbNormal));
    const KillResult again = Kill(env.path("*.hst"));
    EXPECT_EQ(again.removed, 2);
    EXPECT_TRUE(again.ok());
    EXPECT_TRUE(folderEntries(env.root()).isEmpty());
}

TEST_P(AttributeStore, WhatIsSetReadsBack)
{
    Workspace env;
    const QString f = env.path("BrowseHist.txt");
    touch(f);
    EXPECT_EQ(GetAttr(f), vbNormal);
    struct Step {
        int set;
        int read;
    };
    const Step steps[] = {
        {vbHidden, vbHidden},     {vbHidden | vbReadOnly, vbHidden | vbReadOnly},
        {vbReadOnly, vbReadOnly}, {vbNormal, vbNormal},
        {vbArchive, vbArchive},   {vbSystem | vbHidden, vbSystem | vbHidden},
        {vbNormal, vbNormal},     {vbDirectory, vbNormal}}; // a file cannot become a folder
    for (const auto& s : steps) {
        ASSERT_TRUE(SetAttr(f, s.set)) << s.set;
        EXPECT_EQ(GetAttr(f), s.read) << s.set;
        EXPECT_EQ(GetAttr(env.path("browsehist.TXT")), s.read) << "any case";
    }
    // Read-only is the write permission.
    ASSERT_TRUE(SetAttr(f, vbReadOnly));
    EXPECT_FALSE(QFileInfo(f).permissions() &
                 (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    ASSERT_TRUE(SetAttr(f, vbNormal));
    EXPECT_TRUE(QFileInfo(f).permissions() & QFileDevice::WriteOwner);

    // Folders, names beginning with a dot, and nothing at all.
    ASSERT_TRUE(QDir(env.root()).mkdir("Icons"));
    EXPECT_EQ(GetAttr(env.path("Icons")), vbDirectory);
    ASSERT_TRUE(SetAttr(env.path("icons"), vbHidden));
    EXPECT_EQ(GetAttr(env.path("Icons")), vbDirectory | vbHidden);
    touch(env.path(".dotted"));
    EXPECT_EQ(GetAttr(env.path(".dotted")), vbHidden);
    EXPECT_FALSE(GetAttr(env.path("missing.txt")).has_value());
    const FileResult r = SetAttr(env.path("missing.txt"), vbHidden);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.startsWith("File not found"));

    // The attributes follow a rename and do not come back with a new file of the old name.
    ASSERT_TRUE(SetAttr(f, vbHidden));
    ASSERT_TRUE(Name(f, env.path("Renamed.txt")));
    EXPECT_EQ(GetAttr(env.path("Renamed.txt")), vbHidden);
    touch(f);
    EXPECT_EQ(GetAttr(f), vbNormal);
    ASSERT_TRUE(SetAttr(env.path("Renamed.txt"), vbNormal));
    EXPECT_EQ(Kill(env.path("Renamed.txt")).removed, 1);
    touch(env.path("Renamed.txt"));
    EXPECT_EQ(GetAttr(env.path("Renamed.txt")), vbNormal);

    // Listings never show the index file.
    EXPECT_FALSE(DirList(env.root() + "/", vbNormal | vbHidden | vbSystem | vbDirectory)
                     .contains(".vb-attributes"));
}

INSTANTIATE_TEST_SUITE_P(Files, AttributeStore, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? std::string("IndexFile")
                                               : std::string("ExtendedAttribute");
                         });

TEST(Files, DirListsMatchesInNameOrder)
{
    Workspace env;
    for (const char* n : {"BrowseColor2.txt", "browsecolor1.txt", "BrowseColorB.txt",
                          "BrowseColor.bak", "ColorBrowser1.txt", "hidden BrowseColor9.txt"})
        touch(env.path(n));
    touch(env.path("BrowseColorH.txt"));
    ASSERT_TRUE(SetAttr(env.path("BrowseColorH.txt"), vbHidden));
    ASSERT_TRUE(QDir(env.root()).mkdir("BrowseColorDir.txt"));

    const QString pattern = env.path("BrowseColor*.txt");
    EXPECT_EQ(DirList(pattern),
              (QStringList{"browsecolor1.txt", "BrowseColor2.txt", "BrowseColorB.txt"}));
    EXPECT_EQ(DirList(pattern, vbHidden), (QStringList{"browsecolor1.txt", "BrowseColor2.txt",
                                                       "BrowseColorB.txt", "BrowseColorH.txt"}));
    EXPECT_EQ(DirList(pattern, vbDirectory),
              (QStringList{"browsecolor1.txt", "BrowseColor2.txt", "BrowseColorB.txt",
                           "BrowseColorDir.txt"}));

    // The runtime's first/next form.
    QStringList walked;
    for (QString n = Dir(pattern); !n.isEmpty(); n = Dir())
        walked << n;
    EXPECT_EQ(walked, DirList(pattern));
    EXPECT_EQ(Dir(), "");

    // Existence tests, folder listings and missing folders.
    EXPECT_EQ(Dir(env.path("COLORBROWSER1.TXT")), "ColorBrowser1.txt");
    EXPECT_EQ(Dir(env.path("nothing.txt")), "");
    EXPECT_EQ(Dir(env.path("browsecolordir.txt"), vbDirectory), "BrowseColorDir.txt");
    EXPECT_EQ(Dir(env.path("BrowseColorDir.txt")), "");
    EXPECT_EQ(DirList(env.root() + "/").size(), 6);
    EXPECT_TRUE(DirList(env.path("nofolder/*.txt")).isEmpty());
}

TEST(Files, CopyRenameAndFolders)
{
    Workspace env;
    const QString src = env.path("NewBrowseTemp.txt");
    touch(src, "new content");
    touch(env.path("BrowseTemp.txt"), "old");
    ASSERT_TRUE(FileCopy(src, env.path("browsetemp.TXT"))); // replaces the existing file
    EXPECT_EQ(fileBytes(env.path("BrowseTemp.txt")), QByteArray("new content"));
    EXPECT_FALSE(QFile::exists(env.path("browsetemp.TXT")));

    // Attributes travel with the copy; a read-only destination is refused.
    ASSERT_TRUE(SetAttr(src, vbHidden));
    ASSERT_TRUE(FileCopy(src, env.path("copy.txt")));
    EXPECT_EQ(GetAttr(env.path("copy.txt")), vbHidden);
    ASSERT_TRUE(SetAttr(env.path("BrowseTemp.txt"), vbReadOnly));
    touch(env.path("third.txt"), "third");
    const FileResult refused = FileCopy(env.path("third.txt"), env.path("BrowseTemp.txt"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(fileBytes(env.path("BrowseTemp.txt")), QByteArray("new content"));
    EXPECT_TRUE(FileCopy(env.path("missing"), env.path("x")).error.startsWith("File not found"));
    EXPECT_FALSE(FileCopy(src, env.path("no/such/folder.txt")));
    EXPECT_FALSE(FileCopy(src, env.path("newbrowsetemp.txt"))); // onto itself
    EXPECT_EQ(fileBytes(src), QByteArray("new content"));

    // Name: rename, refuse a taken name, change case, move, rename a folder.
    touch(env.path("BIBold.txt"), "bib");
    const FileResult taken = Name(env.path("bibold.txt"), env.path("THIRD.txt"));
    EXPECT_FALSE(taken);
    EXPECT_TRUE(taken.error.startsWith("File already exists"));
    EXPECT_EQ(fileBytes(env.path("third.txt")), QByteArray("third"));
    ASSERT_TRUE(Name(env.path("bibold.txt"), env.path("BIBnew.txt")));
    EXPECT_EQ(fileBytes(env.path("BIBnew.txt")), QByteArray("bib"));
    ASSERT_TRUE(Name(env.path("BIBnew.txt"), env.path("bibnew.txt")));
    EXPECT_TRUE(folderEntries(env.root()).contains("bibnew.txt"));
    EXPECT_FALSE(folderEntries(env.root()).contains("BIBnew.txt"));
    ASSERT_TRUE(MkDir(env.path("Sub")));
    ASSERT_TRUE(Name(env.path("bibnew.txt"), env.path("sub/moved.txt")));
    EXPECT_EQ(fileBytes(env.path("Sub/moved.txt")), QByteArray("bib"));
    ASSERT_TRUE(Name(env.path("sub"), env.path("Sub2")));
    EXPECT_TRUE(FolderExists(env.path("SUB2")));
    EXPECT_FALSE(Name(env.path("gone"), env.path("x")));

    // Folders: one level, with parents, removal of empty ones only.
    EXPECT_FALSE(MkDir(env.path("Sub2"))); // exists
    EXPECT_FALSE(MkDir(env.path("a/b")));  // parent missing
    EXPECT_TRUE(MkPath(env.path("a/b/c")));
    EXPECT_TRUE(MkPath(env.path("A/B/C")));      // already there, any case
    EXPECT_FALSE(MkPath(env.path("third.txt"))); // a file is in the way
    EXPECT_FALSE(RmDir(env.path("a/b")));        // not empty
    EXPECT_TRUE(RmDir(env.path("A/b/C")));
    EXPECT_FALSE(FolderExists(env.path("a/b/c")));
    EXPECT_FALSE(RmDir(env.path("nowhere")));
}

TEST(Files, FactsAboutAFile)
{
    Workspace env;
    touch(env.path("Site.ico"), QByteArray(1234, 'i'));
    EXPECT_TRUE(FileExists(env.path("site.ICO")));
    EXPECT_FALSE(FileExists(env.root()));
    EXPECT_TRUE(FolderExists(env.root()));
    EXPECT_FALSE(FolderExists(env.path("Site.ico")));
    EXPECT_EQ(FileLen(env.path("SITE.ico")), 1234);
    EXPECT_EQ(FileLen(env.path("none")), -1);
    EXPECT_TRUE(FileDateTime(env.path("site.ico")).isValid());
    EXPECT_FALSE(FileDateTime(env.path("none")).isValid());
    EXPECT_EQ(resolveCase(env.path("SITE.ICO")), env.path("Site.ico"));
    ASSERT_TRUE(MkDir(env.path("Data")));
    // Folders on the way resolve even when the last name is new.
    EXPECT_EQ(resolveCase(env.path("DATA/new.txt")), env.path("Data/new.txt"));
    EXPECT_EQ(resolveCase(env.path("nope/new.txt")), env.path("nope/new.txt"));
    // An exact match wins over a name that differs in case.
    touch(env.path("site.ico"));
    EXPECT_EQ(resolveCase(env.path("site.ico")), env.path("site.ico"));
    EXPECT_EQ(resolveCase(env.path("Site.ico")), env.path("Site.ico"));
}

TEST(Files, NamesResolveWithoutRegardToCaseInAFolderOfManyEntries)
{
    Workspace env;
    // A folder like the data folder: many names, some differing only in case, a few not ASCII.
    ASSERT_TRUE(MkPath(env.path("Data/Icons")));
    for (int i = 0; i < 150; ++i)
        touch(env.path(QStringLiteral("Data/file%1.txt").arg(i)));
    touch(env.path("Data/Site.ico"));
    touch(env.path("Data/Data.TXT"));
    touch(env.path("Data/DATA.txt"));
    touch(env.path("Data/Müller.txt"));
    touch(env.path("Data/naïve.txt"));
    touch(env.path("Data/Icons/Back.ico"));
    touch(env.path("Data/siteX.ico")); // one name longer than the one looked for

    struct Case {
        QString asked;
        QString found; // relative to the workspace
    };
    const Case cases[] = {
        {"Data/Site.ico", "Data/Site.ico"},             // as written
        {"data/SITE.ICO", "Data/Site.ico"},             // a folder and the name differing in case
        {"Data/site.ico", "Data/Site.ico"},             // the name alone
        {"DATA/icons/BACK.ICO", "Data/Icons/Back.ico"}, // every name on the way
        {"Data/data.txt", "Data/DATA.txt"},     // of two spellings, the first in case-blind order
        {"Data/MÜLLER.TXT", "Data/Müller.txt"}, // letters beyond ASCII
        {"Data/NAÏVE.txt", "Data/naïve.txt"},
        {"Data/muller.txt", "Data/muller.txt"}, // no accent: another name, kept as asked
        {"Data/missing.txt", "Data/missing.txt"},
        {"data/Missing.txt", "Data/Missing.txt"}, // a new name in a folder of another spelling
        {"Nope/icons/back.ico", "Nope/icons/back.ico"},   // nothing there: the caller's spelling
        {"Data//Icons/back.ico/", "Data/Icons/Back.ico"}, // doubled and trailing separators
        {"Data/Icons/../SITE.ico", "Data/Icons/../Site.ico"},
        {"Data/./site.ICO", "Data/./Site.ico"},
        {"Data/Site.ico/x", "Data/Site.ico/x"}, // a file in place of a folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveCase(env.path(c.asked)), env.path(c.found)) << c.asked.toStdString();
    }
}

// A folder's names are kept between look-ups; every change of the folder must show at once.
TEST(Files, CaseBlindLookUpsSeeEveryChangeOfAFolderTheyKeepNamesOf)
{
    Workspace env;
    ASSERT_TRUE(MkPath(env.path("Data")));
    for (int i = 0; i < 150; ++i)
        touch(env.path(QStringLiteral("Data/file%1.txt").arg(i)));
    touch(env.path("Data/Site.ico"));

    // Dates the folder back, as a folder nobody changed for a while is: its names are kept. Each
    // step takes another date, as a real change would leave another stamp.
    int dated = 0;
    auto dateBack = [&](const QString& folder) {
        timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600 - ++dated, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
    };
    auto rename = [&](const char* from, const char* to) {
        ASSERT_TRUE(QFile::rename(env.path(from), env.path(to)));
    };

    // The folder's stamp after the change: dated back (its names kept after one read), changed
    // just now (read at each look-up), or left as the step before left it (no read).
    enum class Then { DatedBack, Now, AsItWas };
    struct Lookup {
        const char* asked;
        const char* found;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        Then then;
        std::vector<Lookup> lookups;
    };
    const Step steps[] = {
        {"as made",
         [] {},
         Then::DatedBack,
         {{"Data/SITE.ICO", "Data/Site.ico"}, {"Data/fresh.txt", "Data/fresh.txt"}}},
        {"a file added",
         [&] { touch(env.path("Data/Fresh.TXT")); },
         Then::DatedBack,
         {{"Data/fresh.txt", "Data/Fresh.TXT"}, {"Data/site.ico", "Data/Site.ico"}}},
        {"a file removed",
         [&] { ASSERT_TRUE(QFile::remove(env.path("Data/Site.ico"))); },
         Then::DatedBack,
         {{"Data/site.ico", "Data/site.ico"}, {"Data/FRESH.txt", "Data/Fresh.TXT"}}},
        {"renamed in case only",
         [&] { rename("Data/Fresh.TXT", "Data/fresh.txt"); },
         Then::DatedBack,
         {{"Data/FRESH.txt", "Data/fresh.txt"}}},
        {"a file's content changed, not the folder",
         [&] { touch(env.path("Data/fresh.txt"), "more"); },
         Then::AsItWas,
         {{"Data/FRESH.txt", "Data/fresh.txt"}, {"Data/site.ico", "Data/site.ico"}}},
        {"added just now",
         [&] { touch(env.path("Data/Müller.txt")); },
         Then::Now,
         {{"Data/MÜLLER.TXT", "Data/Müller.txt"}}},
        {"added again within the same moment",
         [&] { touch(env.path("Data/Other.txt")); },
         Then::Now,
         {{"Data/other.TXT", "Data/Other.txt"}, {"Data/MÜLLER.TXT", "Data/Müller.txt"}}},
        {"a file replaced by a folder of the same name",
         [&] {
             ASSERT_TRUE(QFile::remove(env.path("Data/fresh.txt")));
             ASSERT_TRUE(MkDir(env.path("Data/fresh.txt")));
         },
         Then::DatedBack,
         {{"Data/FRESH.txt", "Data/fresh.txt"}, {"Data/fresh.txt", "Data/fresh.txt"}}},
        {"the folder replaced by a file again",
         [&] {
             ASSERT_TRUE(RmDir(env.path("Data/fresh.txt")));
             touch(env.path("Data/fresh.txt"));
         },
         Then::DatedBack,
         {{"Data/fresh.txt", "Data/fresh.txt"}, {"Data/Fresh.txt", "Data/fresh.txt"}}},
        {"a link to a file outside the folder",
         [&] {
             touch(env.path("target.txt"));
             ASSERT_TRUE(QFile::link(env.path("target.txt"), env.path("Data/Link.txt")));
         },
         Then::DatedBack,
         {{"Data/Link.txt", "Data/Link.txt"}, {"Data/link.TXT", "Data/Link.txt"}}},
        {"the link's target removed, its folder unchanged",
         [&] { ASSERT_TRUE(QFile::remove(env.path("target.txt"))); },
         Then::AsItWas,
         {{"Data/Link.txt", "Data/Link.txt"}, {"Data/link.TXT", "Data/Link.txt"}}},
        {"the folder replaced by another",
         [&] {
             rename("Data", "Old");
             ASSERT_TRUE(MkPath(env.path("Data")));
             touch(env.path("Data/SITE.ico"));
         },
         Then::DatedBack,
         {{"Data/site.ico", "Data/SITE.ico"}, {"Data/fresh.txt", "Data/fresh.txt"}}},
        {"the folder gone",
         [&] { ASSERT_TRUE(QDir(env.path("Data")).removeRecursively()); },
         Then::AsItWas,
         {{"Data/site.ico", "Data/site.ico"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const bool there = QFileInfo(env.path("Data")).isDir();
        if (step.then == Then::DatedBack)
            dateBack(env.path("Data"));
        // Only a name not there as written is looked for in the folder's names.
        const long long looked =
            std::count_if(step.lookups.begin(), step.lookups.end(), [&](const Lookup& l) {
                return !QFileInfo::exists(env.path(QString::fromUtf8(l.asked)));
            });
        const long long before = detail::folderReadsForTest();
        for (int round = 0; round < 2; ++round)
            for (const Lookup& l : step.lookups)
                EXPECT_EQ(resolveCase(env.path(QString::fromUtf8(l.asked))),
                          env.path(QString::fromUtf8(l.found)))
                    << l.asked << ", round " << round;
        // (A folder gone is looked for in the folder above it.)
        if (!there)
            continue;
        const long long reads = detail::folderReadsForTest() - before;
        if (looked == 0)
            EXPECT_EQ(reads, 0);
        else if (step.then == Then::DatedBack)
            EXPECT_EQ(reads, 1);
        else if (step.then == Then::Now)
            EXPECT_EQ(reads, 2 * looked);
        else
            EXPECT_EQ(reads, 0);
        // Whether a file or a folder is there, as the entry found says itself.
        for (const Lookup& l : step.lookups) {
            const QFileInfo entry(env.path(QString::fromUtf8(l.found)));
            const QString asked = env.path(QString::fromUtf8(l.asked));
            EXPECT_EQ(FileExists(asked), entry.exists() && !entry.isDir()) << l.asked;
            EXPECT_EQ(FolderExists(asked), entry.isDir()) << l.asked;
        }
    }
}

TEST(Files, CopyFolderReplacesFilesAndKeepsGoing)
{
    Workspace env;
    ASSERT_TRUE(MkPath(env.path("program/Icons/Set1")));
    touch(env.path("program/BrowseProfiles.txt"), "profiles");
    touch(env.path("program/Icons/Set1/a.ico"), "a");
    touch(env.path("program/Icons/b.ico"), "b");
    touch(env.path("program/hidden.txt"), "h");
    ASSERT_TRUE(SetAttr(env.path("program/hidden.txt"), vbHidden));
    ASSERT_TRUE(MkPath(env.path("data/Tavrin/Icons")));
    touch(env.path("data/Tavrin/BrowseProfiles.txt"), "older");
    touch(env.path("data/Tavrin/Icons/b.ico"), "old b");
    ASSERT_TRUE(SetAttr(env.path("data/Tavrin/Icons/b.ico"), vbReadOnly));
    touch(env.path("data/Tavrin/mine.txt"), "kept");

    const FileResult r = CopyFolder(env.path("program"), env.path("data/Tavrin"));
    EXPECT_FALSE(r); // the read-only file could not be replaced
    EXPECT_TRUE(r.error.contains("b.ico")) << r.error.toStdString();
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/BrowseProfiles.txt")), QByteArray("profiles"));
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/Icons/Set1/a.ico")), QByteArray("a"));
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/Icons/b.ico")), QByteArray("old b"));
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/mine.txt")), QByteArray("kept"));
    EXPECT_EQ(GetAttr(env.path("data/Tavrin/hidden.txt")), vbHidden);

    ASSERT_TRUE(SetAttr(env.path("data/Tavrin/Icons/b.ico"), vbNormal));
    EXPECT_TRUE(CopyFolder(env.path("program"), env.path("data/Tavrin")));
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/Icons/b.ico")), QByteArray("b"));

    // Without overwrite, existing files stay and the caller hears of it.
    touch(env.path("data/Tavrin/BrowseProfiles.txt"), "edited");
    const FileResult keep = CopyFolder(env.path("program"), env.path("data/Tavrin"), false);
    EXPECT_FALSE(keep);
    EXPECT_TRUE(keep.error.startsWith("File already exists"));
    EXPECT_EQ(fileBytes(env.path("data/Tavrin/BrowseProfiles.txt")), QByteArray("edited"));

    // A fresh destination, a folder into itself, a missing source.
    EXPECT_TRUE(CopyFolder(env.path("program"), env.path("fresh/copy")));
    EXPECT_EQ(fileBytes(env.path("fresh/copy/Icons/Set1/a.ico")), QByteArray("a"));
    EXPECT_FALSE(CopyFolder(env.path("program"), env.path("program/Icons/inner")));
    EXPECT_FALSE(FolderExists(env.path("program/Icons/inner")));
    EXPECT_FALSE(CopyFolder(env.path("program"), env.path("program")));
    EXPECT_FALSE(CopyFolder(env.path("none"), env.path("x")));

    // A filter picks the files, in subfolders too; the folders are still made.
    EXPECT_TRUE(CopyFolder(env.path("program"), env.path("filtered"), true,
                           [](const QFileInfo& f) { return f.suffix() != "ico"; }));
    EXPECT_TRUE(FileExists(env.path("filtered/BrowseProfiles.txt")));
    EXPECT_FALSE(FileExists(env.path("filtered/Icons/b.ico")));
    EXPECT_FALSE(FileExists(env.path("filtered/Icons/Set1/a.ico")));
    EXPECT_TRUE(FolderExists(env.path("filtered/Icons/Set1")));
}

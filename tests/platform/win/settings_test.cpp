/*
 * Tests a settings store that keeps registry-like keys and values in one text file, reached
 * through program settings, direct registry calls or key handles. Each test starts with a TempEnv,
 * which puts the file in a temporary configuration folder, so the user's own settings stay out of
 * it. Several tests also edit or replace the file by hand, acting as another program, and then
 * check that the next call goes by what is on disk. Names are matched without regard to case
 * throughout.
 */
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

#include "platform/win/settings.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using namespace win;

using test_support::fileBytes;

// Makes the folder first, because a new TempEnv may not have it yet: section() with 0 and -2 turns
// "/a/b/file" into "/a/b". A failed ASSERT returns only from this helper, and the calling test
// goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    ASSERT_TRUE(test_support::writeFile(path, bytes));
}

TEST(Settings, ProgramSettingsRoundTripAndDelete)
{
    test_support::TempEnv env;
    EXPECT_TRUE(settingsFilePath().startsWith(env.path("config")));
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QString());
    // The caller's default comes back only when the value is missing; without one the result is an
    // empty string.
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top", "FALSE"), QStringLiteral("FALSE"));

    SaveSetting("Qvlk", "Options", "Top", "TRUE");
    SaveSetting("Qvlk", "Options", "Left", "12");
    SaveSetting("Qvlk", "Window", "State", "max");
    SaveSetting("Qlsv", "Options", "Top", "FALSE");
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QStringLiteral("TRUE"));
    EXPECT_EQ(GetSetting("qvlk", "OPTIONS", "top"), QStringLiteral("TRUE"));
    EXPECT_EQ(GetSetting("Qlsv", "Options", "Top"), QStringLiteral("FALSE"));
    SaveSetting("Qvlk", "Options", "Top", "FALSE");
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QStringLiteral("FALSE"));

    // Deleting reports whether there was something to delete, so the second call on the same name
    // is false. "Left" in the same section must survive.
    EXPECT_TRUE(DeleteSetting("Qvlk", "Options", "Top"));
    EXPECT_FALSE(DeleteSetting("Qvlk", "Options", "Top"));
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top", "none"), QStringLiteral("none"));
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Left"), QStringLiteral("12"));

    // The number of arguments sets the reach: three delete a value, two a section, one the whole
    // program. "Window" outlives the removal of "Options", and "Qlsv" outlives that of "Qvlk".
    EXPECT_TRUE(DeleteSetting("Qvlk", "Options"));
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Left"), QString());
    EXPECT_EQ(GetSetting("Qvlk", "Window", "State"), QStringLiteral("max"));
    EXPECT_TRUE(DeleteSetting("Qvlk"));
    EXPECT_EQ(GetSetting("Qvlk", "Window", "State"), QString());
    EXPECT_FALSE(DeleteSetting("Qvlk"));
    EXPECT_EQ(GetSetting("Qlsv", "Options", "Top"), QStringLiteral("FALSE"));
}

TEST(Settings, RegistryValuesOfEachTypeSurviveTheFile)
{
    test_support::TempEnv env;
    const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");
    // Holds the characters a quoted, line-based format has to escape. The NULs are added as
    // QChar(0), one in the middle and one at the end, to show that text is kept by its length and
    // not cut at the first NUL.
    const QString nasty = QStringLiteral("a \"quoted\" back\\slash\r\nnew line\ttab") + QChar(0) +
                          QStringLiteral("after NUL ü €") + QChar(0);
    ASSERT_TRUE(writeRegistryValue(HKEY_CURRENT_USER, key, "Disable Script Debugger",
                                   RegValue::Text("yes")));
    ASSERT_TRUE(
        writeRegistryValue(HKEY_CURRENT_USER, key, "Odd = name \"x\"", RegValue::Text(nasty)));
    // The top bit is set, so a number read back through a signed 32-bit type would not fit.
    ASSERT_TRUE(writeRegistryValue(HKEY_CLASSES_ROOT, "Word.Document.8", "BrowserFlags",
                                   RegValue::Dword(0x80000024u)));
    // An empty value name is the key's default value, and it must be stored and found like a named
    // one.
    ASSERT_TRUE(writeRegistryValue(HKEY_CLASSES_ROOT, "Word.Document\\CurVer", "",
                                   RegValue::Text("Word.Document.8")));
    // The length of 3 is given because the data begins with a NUL byte. The %HOME% in the next
    // value must come back as written, not expanded.
    const RegValue blob{REG_BINARY, {}, 0, QByteArray("\x00\x01\xff", 3)};
    const RegValue expand{REG_EXPAND_SZ, QStringLiteral("%HOME%\\x"), 0, {}};
    // Written with a forward slash and read below with a backslash: both separate the parts of a
    // path.
    ASSERT_TRUE(writeRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE/Test", "Blob", blob));
    ASSERT_TRUE(writeRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE/Test", "Path", expand));

    // Read the same file from a fresh configuration folder, so nothing comes from memory.
    const QByteArray file = fileBytes(settingsFilePath());
    // From here settingsFilePath() points into the second folder. The bytes had to be read before
    // this line, while the path still led to the first one.
    test_support::TempEnv other;
    writeAll(settingsFilePath(), file);

    EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, key, "disable script debugger"),
              RegValue::Text("yes"));
    EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, key.toUpper(), "Odd = name \"x\""),
              RegValue::Text(nasty));
    EXPECT_EQ(readRegistryValue(HKEY_CLASSES_ROOT, "Word.Document.8", "BrowserFlags"),
              RegValue::Dword(0x80000024u));
    EXPECT_EQ(readRegistryValue(HKEY_CLASSES_ROOT, "Word.Document\\CurVer", ""),
              RegValue::Text("Word.Document.8"));
    EXPECT_EQ(readRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Blob"), blob);
    EXPECT_EQ(readRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Path"), expand);
    EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, key, "Missing"), std::nullopt);
    // "Word.Document" exists only because "CurVer" was made below it. The dot does not separate
    // keys, so "Word.Document.8" is a neighbour whose values do not show here.
    EXPECT_EQ(readRegistryValue(HKEY_CLASSES_ROOT, "Word.Document", "BrowserFlags"), std::nullopt);
    // The same names under another root are other keys.
    EXPECT_EQ(readRegistryValue(HKEY_LOCAL_MACHINE, key, "Disable Script Debugger"), std::nullopt);
    // Lists direct sub keys only, so "CurVer" is absent. The order is that of creation, not of the
    // alphabet, and it has to survive the file.
    EXPECT_EQ(registrySubKeys(HKEY_CLASSES_ROOT, ""),
              (QStringList{"Word.Document.8", "Word.Document"}));
    EXPECT_EQ(registryValueNames(HKEY_CURRENT_USER, key),
              (QStringList{"Disable Script Debugger", "Odd = name \"x\""}));
}

TEST(Settings, HandleCallsReportStatusLikeTheRegistry)
{
    test_support::TempEnv env;
    HKEY k = 0;
    // A failed open must leave the handle at 0 and must not create the key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nope", &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(k, 0);
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, "Software\\Nope"));

    // Creates the missing parents as well, which the check on "Software\\A\\B" relies on.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\B\\C", &k), ERROR_SUCCESS);
    EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
    EXPECT_EQ(RegSetValueEx(k, "n", RegValue::Dword(7)), ERROR_SUCCESS);
    RegValue v;
    EXPECT_EQ(RegQueryValueEx(k, "N", &v), ERROR_SUCCESS);
    EXPECT_EQ(v, RegValue::Dword(7));
    EXPECT_EQ(RegQueryValueEx(k, "other", &v), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(k, "n"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(k, "n"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    // A closed handle is dead for every later call: closing it again or querying through it
    // reports an invalid handle, which is a different status from a missing value.
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(k, "n", &v), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueEx(HKEY(0x1234), "n", RegValue::Dword(1)), ERROR_INVALID_HANDLE);

    HKEY a = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\a", &a), ERROR_SUCCESS);
    // A key with sub keys cannot be deleted, so removal goes from the bottom up: first "B\\C",
    // then "B".
    EXPECT_EQ(RegDeleteKey(a, "B"), ERROR_ACCESS_DENIED); // still has C
    EXPECT_EQ(RegDeleteKey(a, "B\\C"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(a, "B"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(a, "B"), ERROR_FILE_NOT_FOUND);
    // An empty name would mean the key behind the handle itself. It is refused, and "Software\\A"
    // is still there at the end.
    EXPECT_EQ(RegDeleteKey(a, ""), ERROR_INVALID_PARAMETER);
    RegCloseKey(a);
    EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, "Software\\A"));
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, "Software\\A\\B"));
}

TEST(Settings, ChangesByAnotherProgramAreSeenAndKept)
{
    test_support::TempEnv env;
    SaveSetting("Qvlk", "Options", "Top", "TRUE");
    // Another program rewrites the file (a different file replaces ours).
    QByteArray text = fileBytes(settingsFilePath());
    // The quotes belong to the pattern, so only a whole value of TRUE is changed.
    text.replace("\"TRUE\"", "\"FALSE\"");
    text += "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"X\"=dword:00000001\n";
    const QString tmp = settingsFilePath() + ".other";
    writeAll(tmp, text);
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(settingsFilePath()));
    ASSERT_TRUE(QFile::rename(tmp, settingsFilePath()));

    // The store last wrote "TRUE" itself, so an answer from memory would be wrong here.
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QStringLiteral("FALSE"));
    // Our next change keeps theirs.
    SaveSetting("Qvlk", "Options", "Left", "5");
    // The save of "Left" must start from the other program's file. Writing out an older copy from
    // memory would drop this key.
    EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, "Software\\Other", "X"), RegValue::Dword(1));
    EXPECT_TRUE(fileBytes(settingsFilePath()).contains("\"X\"=dword:00000001"));
}

// A key written by another hand with a name no path reaches (a control character, a slash) is
// neither listed nor lost: every key listed opens, and a change elsewhere keeps it in the file.
TEST(Settings, KeysNoPathCanReachAreNotListedAndAreKept)
{
    test_support::TempEnv env;
    SaveSetting("Qvlk", "Options", "Top", "TRUE");
    QByteArray text = fileBytes(settingsFilePath());
    const QByteArray base = "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\";
    // The explicit length of 9 (3 + 2 + 4) carries both NULs; without it the array would end after
    // "Bad".
    text += "\n" + base + QByteArray("Bad\0\0name", 9) + "]\n\"A\"=dword:00000001\n";
    text += "\n" + base + "Tab\tname]\n\"B\"=dword:00000002\n";
    text += "\n" + base + "Slash/name]\n\"C\"=dword:00000003\n";
    writeAll(settingsFilePath(), text);

    const QString vb = "Software\\VB and VBA Program Settings";
    const QStringList subs = registrySubKeys(HKEY_CURRENT_USER, vb);
    // All four keys sit under the same parent in the file, yet only the one that a path can open
    // is listed.
    EXPECT_EQ(subs, QStringList{"Qvlk"});
    for (const QString& sub : subs)
        EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, vb + "\\" + sub)) << sub.toStdString();
    // "Slash/name" as a path is the key "Slash" and its sub key "name": neither is there.
    EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, vb + "\\Slash/name"));

    // This change makes the store write the file again, which is the moment when the unlisted keys
    // could get lost.
    SaveSetting("Qvlk", "Options", "Left", "5");
    const QByteArray after = fileBytes(settingsFilePath());
    EXPECT_TRUE(after.contains(QByteArray("Bad\0\0name", 9)));
    EXPECT_TRUE(after.contains("Tab\tname"));
    EXPECT_TRUE(after.contains("Slash/name"));
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Left"), QStringLiteral("5"));
}

TEST(Settings, AValueSavedAsItStandsLeavesTheFileAloneAndAChangedOneIsWritten)
{
    test_support::TempEnv env;
    SaveSetting("Qvlk", "Options", "Top", "TRUE");
    const QFileInfo before(settingsFilePath());
    // The time is taken now because QFileInfo caches what it has read; the later check builds a
    // new object for the same reason.
    const QDateTime written = before.lastModified();

    // Saved again as it stands while another program holds the store's lock: nothing to write,
    // so nothing waits for the lock and the file stays the one written.
    {
        QLockFile held(settingsFilePath() + ".lock");
        // The lock is held until the block ends, so a save that tried to take it could not succeed
        // in the meantime. The time limit below covers both saves together.
        ASSERT_TRUE(held.tryLock(0));
        QElapsedTimer t;
        t.start();
        SaveSetting("Qvlk", "Options", "Top", "TRUE");
        SaveSetting("QVLK", "options", "TOP", "TRUE"); // names in any case
        EXPECT_LT(t.elapsed(), 2500);
    }
    EXPECT_EQ(QFileInfo(settingsFilePath()).lastModified(), written);
    EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QStringLiteral("TRUE"));

    // What differs from the file as it is now is written, whatever was read before: another
    // program's change since, another type, a value or key not there yet.
    QByteArray text = fileBytes(settingsFilePath());
    text.replace("\"TRUE\"", "\"FALSE\"");
    const QString tmp = settingsFilePath() + ".other";
    writeAll(tmp, text);
    ASSERT_TRUE(QFile::remove(settingsFilePath()));
    ASSERT_TRUE(QFile::rename(tmp, settingsFilePath()));
    // The same value was saved before, but the file now says "FALSE". Comparing with memory
    // instead of the file would skip this write.
    SaveSetting("Qvlk", "Options", "Top", "TRUE");
    EXPECT_TRUE(fileBytes(settingsFilePath()).contains("\"Top\"=\"TRUE\"")) << "another's change";

    // The rows build on each other: the first makes "Software\\Qvlk\\Options" with "Top", the
    // second adds "Left" to it, and the third makes "New" beside it.
    const struct {
        const char* key;
        const char* name;
        RegValue value;
    } asked[] = {
        {"Software\\Qvlk\\Options", "Top", RegValue::Dword(1)},
        {"Software\\Qvlk\\Options", "Left", RegValue::Text("TRUE")},
        {"Software\\Qvlk\\New", "Top", RegValue::Text("TRUE")},
    };
    for (const auto& a : asked) {
        EXPECT_TRUE(writeRegistryValue(HKEY_CURRENT_USER, a.key, a.name, a.value)) << a.key;
        // Read from the file itself: a copy of it in its place is read again.
        const QString copy = settingsFilePath() + ".copy";
        ASSERT_TRUE(QFile::copy(settingsFilePath(), copy));
        ASSERT_TRUE(QFile::remove(settingsFilePath()));
        ASSERT_TRUE(QFile::rename(copy, settingsFilePath()));
        EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, a.key, a.name), a.value) << a.key;
    }
    // The keys above a new key are made with it; a value on a root is refused.
    EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, "Software\\Qvlk"));
    EXPECT_FALSE(writeRegistryValue(HKEY_CURRENT_USER, "", "Top", RegValue::Text("TRUE")));
    // The refused write must also leave nothing behind in memory.
    EXPECT_EQ(readRegistryValue(HKEY_CURRENT_USER, "", "Top"), std::nullopt);
}

TEST(Settings, ADamagedFileReadsAsEmptyIsKeptAsideAndReplacedOnTheNextChange)
{
    test_support::TempEnv env;
    // One bad spot spoils the whole file. A dword needs its eight digits, so "12" is damage, and
    // so are "T" and "t" in one key, since names ignore case. The last entry's 15 bytes are 14
    // characters and the literal's closing NUL.
    const QList<QByteArray> damaged = {
        QByteArray("\"Top\"=\"TRUE\"\n"), // a value outside any key
        QByteArray("[HKEY_CURRENT_USER\\Software\\X]\n\"Top\"=\"unterminated\n"),
        QByteArray("[HKEY_CURRENT_USER\\Software\\X]\n\"N\"=dword:12\n"),
        QByteArray("[NOT_A_ROOT\\X]\n"),
        QByteArray("[HKEY_CURRENT_USER\\Software\\X]\n\"T\"=\"a\"\n\"t\"=\"b\"\n"),
        QByteArray("\xff\xfe binary junk", 15),
    };
    for (const QByteArray& bytes : damaged) {
        writeAll(settingsFilePath(), bytes);
        EXPECT_EQ(GetSetting("Qvlk", "Options", "Top", "def"), QStringLiteral("def"))
            << bytes.constData();
        // Some samples hold a well-formed header for this key before the damage, yet nothing read
        // up to that point may show.
        EXPECT_FALSE(registryKeyExists(HKEY_CURRENT_USER, "Software\\X"));
        SaveSetting("Qvlk", "Options", "Top", "TRUE");
        // The next change, not the read, is followed by this check. From the second round on a
        // ".bad" file already exists, and it must give way to the newest damaged bytes.
        EXPECT_EQ(fileBytes(settingsFilePath() + ".bad"), bytes);
        EXPECT_EQ(GetSetting("Qvlk", "Options", "Top"), QStringLiteral("TRUE"));
        const QByteArray now = fileBytes(settingsFilePath());
        EXPECT_TRUE(now.startsWith("; Tavrin settings store\n")) << now.constData();
        // The new file starts fresh: no part of the damaged one may be carried over.
        EXPECT_FALSE(now.contains("Software\\X]"));
    }
}

} // namespace

// The settings Tavrin holds while it runs (fault reports off, Office documents in the browser,
// the page script debugger off), kept in the settings store, through the program's own start
// and close.
#include <gtest/gtest.h>

#include "controls/misc/registry.h"
#include "main/core/desktop_settings.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

namespace {

// Holds the DoReport value, under HKEY_LOCAL_MACHINE: 1 means that fault reports are on.
const QString kReporting = QStringLiteral("SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting");
// Read and written under HKEY_CURRENT_USER, so the debugger settings belong to the user, not the
// machine.
const QString kScript = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main");

QVariant read(win::HKEY root, const QString& key, const QString& name)
{
    return controls::ReadRegistryValue(root, key, name);
}

void write(win::HKEY root, const QString& key, const QString& name, const QVariant& v)
{
    controls::WriteRegistryValue(root, key, name, v);
}

// The options line of a profile with the given option characters set to "x".
QString optionsWith(std::initializer_list<int> positions)
{
    QString line = tavrin_test::ProfileHarness::options(QStringLiteral("B1,!4&&1"));
    // Positions count from 1 and the string from 0, so option 19 is the character line[18].
    for (int p : positions)
        line[p - 1] = QLatin1Char('x');
    return line;
}

// Tavrin with the profile "Anna" whose options line the test chooses, started on demand.
struct Held : desktop_test::AnnaRunning {
    // The base is told not to start, which leaves a test time to put its registry values in place
    // before calling start(). The base has already written "Anna" with two home pages; the profile
    // is written again here with one page and the chosen options line as entry 51.
    explicit Held(std::initializer_list<int> options = {}) : AnnaRunning(false)
    {
        writeProfile(QStringLiteral("Anna"),
                     {{2, QStringLiteral("http://one.test/::")}, {51, optionsWith(options)}});
    }
    void start() { startAndHandOver(); }
    // Closes as the window's control menu would, then runs the ticks in which the shutdown
    // finishes. A recorded End call proves that the program got to its end, which matters because
    // the tests look for restored values right after this. A failed ASSERT_TRUE leaves only this
    // method, not the test that called it.
    void close()
    {
        forms::Unload(w(), forms::vbFormControlMenu);
        finishClosing();
        ASSERT_TRUE(ended());
    }
};

TEST(HeldSettings, FaultReportsAreOffWhileRunningOnlyWhenTheyWereOn)
{
    {
        Held h; // absent: nothing is written, at start or at the end
        h.start();
        EXPECT_FALSE(controls::RegistryKeyExists(win::HKEY_LOCAL_MACHINE, kReporting));
        h.close();
        EXPECT_FALSE(controls::RegistryKeyExists(win::HKEY_LOCAL_MACHINE, kReporting));
    }
    {
        Held h; // off: stays off
        write(win::HKEY_LOCAL_MACHINE, kReporting, QStringLiteral("DoReport"), 0);
        h.start();
        h.close();
        EXPECT_EQ(read(win::HKEY_LOCAL_MACHINE, kReporting, QStringLiteral("DoReport")), 0);
    }
    {
        Held h; // on: off while Tavrin runs, on again after it ends
        write(win::HKEY_LOCAL_MACHINE, kReporting, QStringLiteral("DoReport"), 1);
        h.start();
        // Has to be read between start and close: before the start and after the end the value is
        // 1, so only here can the 0 be seen.
        EXPECT_EQ(read(win::HKEY_LOCAL_MACHINE, kReporting, QStringLiteral("DoReport")), 0);
        h.close();
        EXPECT_EQ(read(win::HKEY_LOCAL_MACHINE, kReporting, QStringLiteral("DoReport")), 1);
    }
}

// Word is installed with flags 8, Excel with flags already 0, PowerPoint not at all.
struct Office : Held {
    // Option 19 is the profile's request to open Office documents in the browser.
    Office() : Held({19})
    {
        // CurVer leads from the general class to the versioned one. The flags are stored under
        // Word.Document.8, not under Word.Document, so both keys are needed for Word to count as
        // installed.
        write(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Document\\CurVer"), QString(),
              QStringLiteral("Word.Document.8"));
        write(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Document.8"),
              QStringLiteral("BrowserFlags"), 8);
        write(win::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Sheet\\CurVer"), QString(),
              QStringLiteral("Excel.Sheet.8"));
        write(win::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Sheet.8"),
              QStringLiteral("BrowserFlags"), 0);
    }
    // The same class has a different path under each root: Word.Document.8 under HKEY_CLASSES_ROOT
    // is SOFTWARE\Classes\Word.Document.8 under HKEY_LOCAL_MACHINE.
    QVariant flags(win::HKEY root, const char* key)
    {
        const QString k = root == win::HKEY_LOCAL_MACHINE
                              ? QStringLiteral("SOFTWARE\\Classes\\") + QLatin1String(key)
                              : QString::fromLatin1(key);
        return read(root, k, QStringLiteral("BrowserFlags"));
    }
};

TEST(HeldSettings, OfficeDocumentsOpenInTheBrowserWhileTheProfileAsksAndGoBackAtTheEnd)
{
    Office o;
    o.start();
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Word.Document.8"), 0);
    EXPECT_EQ(o.flags(win::HKEY_LOCAL_MACHINE, "Word.Document.8"), 0);
    // Already 0: nothing written anywhere.
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Excel.Sheet.8"), 0);
    // The setup wrote Excel's flags under HKEY_CLASSES_ROOT only, so a key found here would have
    // been made by the program.
    EXPECT_FALSE(controls::RegistryKeyExists(win::HKEY_LOCAL_MACHINE,
                                             QStringLiteral("SOFTWARE\\Classes\\Excel.Sheet.8")));
    // Not installed: nothing at all.
    EXPECT_FALSE(
        controls::RegistryKeyExists(win::HKEY_CLASSES_ROOT, QStringLiteral("PowerPoint.Show.8")));
    EXPECT_EQ(o.session->core.OfficeFlagsChanged, QStringLiteral("x"));
    o.close();
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Word.Document.8"), 8);
    // This root had no Word value before the start. The end writes the original 8 here too, not
    // just where it was found.
    EXPECT_EQ(o.flags(win::HKEY_LOCAL_MACHINE, "Word.Document.8"), 8);
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Excel.Sheet.8"), 0);
}

// A second "On" in the same run (a profile loaded again) does not take the zeros it set for
// the originals.
TEST(HeldSettings, TheValuesGivenBackAreThoseFoundBeforeTheFirstChange)
{
    Office o;
    o.start();
    // start() has already switched the flags once, because option 19 is set, so this call finds 0
    // and not 8. "Old" must still give back 8.
    tavrin::SetOfficeDocsInBrowser(*o.session, QStringLiteral("On"));
    tavrin::SetOfficeDocsInBrowser(*o.session, QStringLiteral("Old"));
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Word.Document.8"), 8);
    // The cycle also works a second time: "On" takes 8 to 0, "Later" leaves the 0 alone, and the
    // last "Old" brings back 8.
    tavrin::SetOfficeDocsInBrowser(*o.session, QStringLiteral("On"));
    tavrin::SetOfficeDocsInBrowser(*o.session, QStringLiteral("Later"));
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Word.Document.8"), 0) << "other modes do nothing";
    tavrin::SetOfficeDocsInBrowser(*o.session, QStringLiteral("Old"));
    EXPECT_EQ(o.flags(win::HKEY_CLASSES_ROOT, "Word.Document.8"), 8);
}

TEST(HeldSettings, WithoutTheOptionOfficeFlagsAreNeverTouched)
{
    Held h;
    write(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Document\\CurVer"), QString(),
          QStringLiteral("Word.Document.8"));
    write(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Document.8"), QStringLiteral("BrowserFlags"),
          8);
    h.start();
    h.close();
    EXPECT_EQ(read(win::HKEY_CLASSES_ROOT, QStringLiteral("Word.Document.8"),
                   QStringLiteral("BrowserFlags")),
              8);
    EXPECT_TRUE(h.session->core.OfficeFlagsChanged.isEmpty());
}

// The setting is worded as a negative: "no" under "Disable Script Debugger" means the debugger is
// on. Only the first row, option set and "no" found, leads to a change.
TEST(HeldSettings, TheScriptDebuggerIsForcedOffOnlyWhenOnAndTheProfileAsks)
{
    const struct {
        bool option;
        const char* found;
        const char* after;
    } table[] = {
        {true, "no", "yes"},
        {true, "yes", "yes"},
        {false, "no", "no"},
    };
    for (const auto& row : table) {
        // Option 7 is the profile's request to keep the debugger off. The list type is spelled out
        // because make_unique cannot deduce a bare {7}.
        auto h = row.option ? std::make_unique<Held>(std::initializer_list<int>{7})
                            : std::make_unique<Held>();
        write(win::HKEY_CURRENT_USER, kScript, QStringLiteral("Disable Script Debugger"),
              QString::fromLatin1(row.found));
        h->start();
        tavrin::ForceScriptDebuggerOff(*h->session);
        EXPECT_EQ(read(win::HKEY_CURRENT_USER, kScript, QStringLiteral("Disable Script Debugger")),
                  QString::fromLatin1(row.after))
            << row.option << row.found;
        // The two companion values are written only along with a real change. A "yes" that was
        // already there leaves them absent, even when the profile asks.
        const bool written = row.option && QLatin1String(row.found) == QLatin1String("no");
        EXPECT_EQ(read(win::HKEY_CURRENT_USER, kScript, QStringLiteral("DisableScriptDebuggerIE")),
                  written ? QStringLiteral("yes") : QString());
        EXPECT_EQ(read(win::HKEY_CURRENT_USER, kScript,
                       QStringLiteral("Error Dlg Displayed On Every Error")),
                  written ? QStringLiteral("no") : QString());
    }
}

} // namespace

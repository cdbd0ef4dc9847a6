// Quorrel and Lindhop wear the XP look that Tavrin's start-up profile chose: where the choice is
// read from, and which choices start a look.
#include <QDir>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/chosen_look.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;

namespace {

// The look lives in shared theme state, so the fixture saves the scheme before each test and puts
// it back afterwards; otherwise a test here would change the look later tests start from.
struct ChosenLook : ::testing::Test {
    test_support::TempEnv env;
    QString savedScheme = controls::themeState().XpColorScheme;
    ~ChosenLook() override { controls::themeState().XpColorScheme = savedScheme; }
    static void write(const QString& folder, const QString& name, const QStringList& lines)
    {
        QDir().mkpath(folder);
        // ASSERT_TRUE leaves only this helper when writing fails; the test is marked failed but
        // goes on.
        ASSERT_TRUE(vb::writeLines(folder + QLatin1Char('/') + name, lines));
    }
};

TEST_F(ChosenLook, TheStartupProfilesFileDecidesAndOnlyTheFourXpSchemesStart)
{
    struct Row {
        const char* name;
        QStringList list; // BrowseProfiles.txt; empty = no list
        QString profile;  // whose QvWinXP file holds the choice
        QString choice;
        QString profileSeen;
        QString inForce;
    };
    // A trailing ^x marks the start-up profile in the list. In the fourth row Anna is marked but
    // only Bob has a choice, so none is found and the look ends up empty.
    const Row rows[] = {
        {"the marked profile, after a setting line",
         {"ASK", "Bob", "Anna^x"},
         "Anna",
         "1",
         "Anna",
         "1"},
        {"no list: the files of no profile", {}, "", "2", "", "2"},
        {"a list without a mark: no profile", {"Anna", "Bob"}, "", "3", "", "3"},
        {"another profile's choice is not taken", {"Anna^x", "Bob"}, "Bob", "0", "Anna", ""},
        {"the Vista grey starts nothing", {"Anna^x"}, "Anna", "4", "Anna", ""},
        {"nor does anything else", {"Anna^x"}, "Anna", "x", "Anna", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs its own folders, since a list left by an earlier row would name a profile
        // for a row that has none. The data folder is therefore looked up after this.
        test_support::TempEnv fresh;
        const QString tavrin = shell::dataFolder(QStringLiteral("Tavrin"));
        if (!r.list.isEmpty())
            write(tavrin, QStringLiteral("BrowseProfiles.txt"), r.list);
        write(tavrin, QStringLiteral("QvWinXP") + r.profile + QStringLiteral(".txt"), {r.choice});
        EXPECT_EQ(TavrinStartupProfile(tavrin), r.profileSeen);
        // No row expects 0, so this start value tells a call that clears the look from one that
        // leaves it alone.
        controls::themeState().XpColorScheme = QStringLiteral("0");
        FollowTavrinXpLook();
        EXPECT_EQ(controls::themeState().XpColorScheme, r.inForce);
    }
}

TEST_F(ChosenLook, AnInstallationThatNeverRanIsReadInTheProgramFolderAndLeftAsItIs)
{
    const QString program = env.path(QStringLiteral("program"));
    write(program, QStringLiteral("BrowseProfiles.txt"), {QStringLiteral("Anna^x")});
    write(program, QStringLiteral("QvWinXPAnna.txt"), {QStringLiteral("2")});
    shell::ScopedProgramFolder folder(program);
    EXPECT_EQ(TavrinDataFolderToRead(), program);
    FollowTavrinXpLook();
    EXPECT_EQ(controls::themeState().XpColorScheme, QStringLiteral("2"));
    // Reading makes no per-user folder: that is Tavrin's first start's to do.
    EXPECT_FALSE(QDir(shell::dataFolder(QStringLiteral("Tavrin"))).exists());

    // Once Tavrin has its per-user folder, that one counts.
    write(shell::dataFolder(QStringLiteral("Tavrin")), QStringLiteral("QvWinXP.txt"),
          {QStringLiteral("3")});
    // The program folder still holds Anna's 2, so getting 3 shows that neither the list nor the
    // choice is taken from there any more.
    FollowTavrinXpLook();
    EXPECT_EQ(controls::themeState().XpColorScheme, QStringLiteral("3"));
}

} // namespace

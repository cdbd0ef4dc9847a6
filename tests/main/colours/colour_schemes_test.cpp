/*
 * Tests saving, loading, deleting and switching off whole sets of system colours, from the menus,
 * the toolbar commands, the scheme dialog and the start-up setting. A scheme is a text file of 23
 * numbers in the data folder; the tests write such files, trigger a command and read the result
 * back from the shared colour table, the menu checks and the stored scheme names. Answers to
 * message boxes and scripts for modal windows have to be queued before the click, because the
 * window opens and closes inside it.
 */
#include <gtest/gtest.h>

#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/system_colours.h"
#include "main/profiles/frmbrowse2.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_commands.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

// Line i holds first + i, so each entry has its own value and a shifted one shows up. With first =
// 0x101010 the entry at index 2 is 0x101012, which the tests expect as system colour 2.
QStringList schemeLines(win::ColorValue first)
{
    QStringList lines;
    for (int i = 0; i < 23; ++i)
        lines << vb::PrintNumber(qint64(first + win::ColorValue(i)));
    return lines;
}

void writeScheme(ColoursHarness& h, const QString& name, win::ColorValue first)
{
    vb::writeLines(tavrin::SystemColorSchemeFile(h.d, name), schemeLines(first));
}

// On means the two items disagree in the right way: mnurand checked and mnurand1(0) not. Two
// checked or two unchecked items count as off.
bool randomOn(tavrin::frmBrowse& w)
{
    return w.mnurand->Checked() && !w.mnurand1(0).Checked();
}

TEST(ColourSchemes, RandomOnAndOffSwitchBothMenuItemsAndTheColourButtons)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const win::ColorValue user = win::GetSysColor(5);
    EXPECT_FALSE(randomOn(w));
    w.mnubprs->setChecked(true);
    w.mnurand->Click.raise();
    EXPECT_TRUE(randomOn(w));
    EXPECT_EQ(w.Toolbar3->Buttons(QStringLiteral("color")).Value(), 1);
    EXPECT_EQ(h.colours().CurrentColorScheme, QString());
    w.mnurand1(0).Click.raise();
    EXPECT_FALSE(randomOn(w));
    EXPECT_EQ(w.Toolbar3->Buttons(QStringLiteral("color")).Value(), 0);
    EXPECT_EQ(win::GetSysColor(5), user);
    // Off while off changes nothing at all.
    w.mnurand1(0).setChecked(false);
    // The item was cleared by hand just before, so a handler that checked it again would be caught
    // by the line below.
    w.mnurand1(0).Click.raise();
    EXPECT_FALSE(w.mnurand1(0).Checked());
}

TEST(ColourSchemes, SaveNeedsRandomColoursAndAsksBeforeOverwriting)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    // Off: nothing is asked, nothing written.
    w.colours().mnurands->Click.raise();
    EXPECT_TRUE(h.dialogs.shown().isEmpty());

    w.mnurand->Click.raise();
    h.dialogs.expectInputBox(QStringLiteral("Enter a Name for this Color Setting"),
                             QStringLiteral("Evening"));
    w.colours().mnurands->Click.raise();
    const QString file = tavrin::SystemColorSchemeFile(h.d, QStringLiteral("Evening"));
    const auto saved = vb::readLines(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 23);
    EXPECT_EQ(saved->at(2), vb::PrintNumber(qint64(win::GetSysColor(2))));
    // The proposed name after random generation is empty; the current one reads "Random".
    EXPECT_EQ(h.dialogs.shown().last().defaultText, QString());
    EXPECT_TRUE(h.dialogs.shown().last().prompt.endsWith(QStringLiteral("Current Color = Random")));

    // The file is cut to one known line: had No still led to a write, that line would be gone.
    vb::writeLines(file, {QStringLiteral("kept")});
    h.dialogs.expectInputBox(QString(), QStringLiteral("Evening"))
        .expectMsgBox(QStringLiteral("Name already exists"), dialogs::vbNo);
    w.colours().mnurands->Click.raise();
    EXPECT_EQ(vb::readLines(file), QStringList{QStringLiteral("kept")});
}

TEST(ColourSchemes, TypedNamesThatLeaveTheDataFolderAreRefused)
{
    // The function returns the complaint as text, and an empty string for a usable name. The list
    // covers both slashes, a drive colon and a control character.
    for (const char* bad : {"../x", "a/b", "a\\b", "c:x", "a\tb"})
        EXPECT_FALSE(tavrin::ColourFileNameProblem(QString::fromUtf8(bad)).isEmpty()) << bad;
    EXPECT_TRUE(tavrin::ColourFileNameProblem(QStringLiteral("Dusk 2")).isEmpty());

    ColoursHarness h;
    h.w().mnurand->Click.raise();
    // A refused name is followed by a fresh prompt, so the queue needs three answers: the bad
    // name, OK on the message, then Cancel to leave the loop.
    h.dialogs.expectInputBox(QString(), QStringLiteral("../../evil"))
        .expectMsgBox(QStringLiteral("cannot hold"), dialogs::vbOK)
        .expectInputBoxCancel(QString());
    h.w().colours().mnurands->Click.raise();
    EXPECT_FALSE(vb::FileExists(h.d + QStringLiteral("/BrowseColor../../evil.txt")));
    EXPECT_EQ(h.dialogs.pending(), 0);
}

TEST(ColourSchemes, StartupMarkerLoadsTheSchemeWithoutTheDialog)
{
    // The marker LOAD_LOAD may come twice, once in front or once behind the name; loading has to
    // strip each one and leave plain Temp.
    const struct {
        const char* startup;
    } cases[] = {{"LOAD_LOADLOAD_LOADTemp"}, {"LOAD_LOADTemp"}, {"TempLOAD_LOAD"}};
    for (const auto& k : cases) {
        // A fresh harness per case resets the colour table, so a colour loaded by the case before
        // cannot make this one pass.
        ColoursHarness h;
        writeScheme(h, QStringLiteral("Temp"), 0x101010);
        h.core().StartupColorScheme = QString::fromUtf8(k.startup);
        tavrin::RestoreSavedSystemColors(h.w());
        EXPECT_EQ(h.core().StartupColorScheme, QStringLiteral("Temp")) << k.startup;
        EXPECT_EQ(h.colours().CurrentColorScheme, QStringLiteral("Temp"));
        EXPECT_EQ(win::GetSysColor(2), 0x101012u) << k.startup;
        EXPECT_TRUE(randomOn(h.w()));
        EXPECT_TRUE(h.dialogs.shown().isEmpty());
    }
}

// A scheme that cannot be read changes no colour and no menu or button state.
TEST(ColourSchemes, UnreadableSchemeLeavesEverythingAsItWas)
{
    ColoursHarness h;
    h.w().mnubprs->setChecked(true);
    const win::ColorValue before = win::GetSysColor(2);
    h.core().StartupColorScheme = QStringLiteral("LOAD_LOADMissing");
    h.core().SelectionDialogMode = QStringLiteral("kept");
    tavrin::RestoreSavedSystemColors(h.w());
    EXPECT_FALSE(randomOn(h.w()));
    EXPECT_EQ(h.w().Toolbar3->Buttons(QStringLiteral("color")).Value(), 0);
    EXPECT_EQ(win::GetSysColor(2), before);
    EXPECT_EQ(h.core().SelectionDialogMode, QStringLiteral("kept"));
}

TEST(ColourSchemes, ChooseInTheDialogTryDeleteAndLoad)
{
    ColoursHarness h;
    writeScheme(h, QStringLiteral("Dawn"), 0x202020);
    writeScheme(h, QStringLiteral("Dusk"), 0x303030);
    writeScheme(h, QStringLiteral("Noon"), 0x404040);
    // The script runs while the click on mnurandr holds the modal window open. A failed ASSERT in
    // it returns from the lambda only, and the checks after the click still run.
    forms::pushModalScript([&](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        EXPECT_EQ(d.Label1->Caption(), QStringLiteral("     Color Selection"));
        EXPECT_TRUE(d.Command4->Visible());
        ASSERT_EQ(d.List1->ListCount(), 3);
        // Try It applies the selected scheme and keeps the dialog open.
        d.List1->setListIndex(0);
        d.Command4->Click.raise();
        EXPECT_EQ(win::GetSysColor(2), 0x202022u);
        EXPECT_EQ(d.Label4->Caption(), QStringLiteral("Current=Dawn"));
        // Delete takes the scheme file away without asking.
        d.List1->setListIndex(1);
        d.Command3->Click.raise();
        EXPECT_EQ(d.List1->ListCount(), 2);
        EXPECT_FALSE(vb::FileExists(tavrin::SystemColorSchemeFile(h.d, QStringLiteral("Dusk"))));
        // With Dusk deleted, Noon moves up from index 2 to 1; accepting it gives colour 2 the
        // value 0x404040 + 2.
        d.List1->setListIndex(1);
        d.Command1->Click.raise();
    });
    h.w().mnurandr->Click.raise();
    EXPECT_EQ(win::GetSysColor(2), 0x404042u);
    EXPECT_EQ(h.colours().CurrentColorScheme, QStringLiteral("Noon"));
    EXPECT_TRUE(randomOn(h.w()));
    EXPECT_TRUE(h.dialogs.shown().isEmpty());
}

TEST(ColourSchemes, StartupChoiceStoresTheNameAndChangesNoColour)
{
    ColoursHarness h;
    writeScheme(h, QStringLiteral("Dawn"), 0x202020);
    const win::ColorValue before = win::GetSysColor(2);
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        EXPECT_TRUE(d.Check1->Visible());
        EXPECT_EQ(d.Label3->Caption(), QStringLiteral("Load Selected Color On Startup"));
        d.List1->setListIndex(0);
        d.Command1->Click.raise();
    });
    h.w().colours().mnurandst->Click.raise();
    EXPECT_EQ(h.core().StartupColorScheme, QStringLiteral("Dawn"));
    EXPECT_EQ(win::GetSysColor(2), before);
    // The choice reaches the profile file as well: its sixth line ends with the scheme name.
    EXPECT_TRUE(h.profileLines().at(5).endsWith(QStringLiteral(",Dawn")));

    // Unchecking the box and leaving removes the start-up scheme.
    forms::pushModalScript([](forms::Form& form) {
        auto& d = static_cast<tavrin::frmbrowse2&>(form);
        d.Check1->setValue(0);
        d.Command2->Click.raise();
    });
    h.w().colours().mnurandst->Click.raise();
    EXPECT_EQ(h.core().StartupColorScheme, QString());
}

TEST(ColourSchemes, SchemeListIncludesTemp)
{
    ColoursHarness h({}, false);
    writeScheme(h, QStringLiteral("Temp"), 1);
    writeScheme(h, QStringLiteral("A"), 1);
    QStringList names = tavrin::SystemColorSchemeNames(h.d);
    // The names are sorted so that the test does not depend on the order in which they are listed.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("Temp")}));
}

TEST(ColourSchemes, TheColorKeyOfEveryBarTurnsRandomColoursOnAndWithShiftOff)
{
    using Run = void (*)(tavrin::frmBrowse&, const QString&);
    const std::pair<const char*, Run> bars[] = {
        {"navigation bar", &tavrin::RunNavigationBarCommand},
        {"right-hand bar", &tavrin::RunRightBarCommand},
        {"user bar", &tavrin::RunUserBarCommand},
    };
    for (const auto& [name, run] : bars) {
        SCOPED_TRACE(name);
        ColoursHarness h;
        tavrin::frmBrowse& w = h.w();
        const win::ColorValue face = win::GetSysColor(15);
        // The same command works both ways: an empty shft turns random colours on, a non-empty one
        // turns them off and brings the kept colours back.
        w.shft.clear();
        run(w, QStringLiteral("color"));
        EXPECT_TRUE(randomOn(w));
        // The real command: the user's colours are kept first, and the shared table changes.
        EXPECT_TRUE(vb::FileExists(tavrin::OriginalSystemColorsFile(h.d)));
        EXPECT_NE(win::GetSysColor(15), face);

        w.shft = QStringLiteral("x");
        run(w, QStringLiteral("color"));
        EXPECT_FALSE(randomOn(w));
        EXPECT_EQ(win::GetSysColor(15), face);
    }
}

TEST(ColourSchemes, RandomColoursRepaintTheXpToolbarGradientsAtOnce)
{
    ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    tavrin::ToggleXPStyle1(w);
    tavrin::xpStyleState(w).mnugrad1[0]->setChecked(true);
    tavrin::SetGradientDirection(w, 0);
    // backbar indexes Bands on the next line, so the test stops here unless it is positive.
    ASSERT_GT(w.backbar, 0);
    forms::Band& back = w.CoolBar1->Bands(w.backbar);
    // The band is put into a state the recolouring must undo, coolbar colours on and its own
    // colour 0; without this both checks below could pass with no repaint.
    back.setUseCoolbarColors(true);
    back.setBackColor(0);
    w.mnurand->Click.raise();
    // The back band shows its own colour again: the gradient blended from the new pane colour.
    EXPECT_FALSE(back.UseCoolbarColors());
    EXPECT_NE(back.BackColor(), 0u);
    EXPECT_TRUE(w.locksw.isEmpty());
}

} // namespace

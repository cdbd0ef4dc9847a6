// The XP look on Tavrin's own forms: the choice stored per profile starts the main window's look
// at start, every dialog starts its own look as it loads, and the menu command stores the choice
// for the next start.
#include <QMessageBox>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/dialog_theming.h"
#include "controls/xp_look/engine.h"
#include "controls/xp_look/windows_xpc.h"
#include "main/colours/colour_adjust.h"
#include "main/colours/frm_browse8.h"
#include "main/colours/xp_look.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/profile_loader.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/shell/process.h"
#include "tests/main/colours/colours_fixture.h"

using controls::xp::Kind;
using controls::xp::WindowsXPC;

namespace {

// The chosen look lives for the whole process: each test starts without one and leaves none.
struct XpLookHarness : tavrin_test::ColoursHarness {
    // Initialised after the base class but before the constructor's body clears the scheme, so it
    // holds the value the destructor has to put back.
    QString savedScheme = controls::themeState().XpColorScheme;

    // Starts Tavrin with QvWinXPAnna.txt holding `stored` (no file for a null text).
    explicit XpLookHarness(const QString& stored) : ColoursHarness({}, false)
    {
        // The scheme has to be empty and the file written before the start below, so that a look
        // can only come from the stored choice.
        controls::themeState().XpColorScheme.clear();
        if (!stored.isNull())
            vb::writeLines(schemeFile(), {stored});
        startAndHandOver();
    }
    ~XpLookHarness()
    {
        // A test may leave Color Adjust open. It is unloaded here because this body runs before
        // the base class takes the session down.
        if (tavrin::frmBrowse8* d = tavrin::ColorAdjustDialog())
            forms::Unload(*d);
        controls::themeState().XpColorScheme = savedScheme;
    }
    QString schemeFile() const { return tavrin::XpLookSchemeFile(d, QStringLiteral("Anna")); }
    QString vistaFile() const { return tavrin::VistaLookFile(d); }
    // A missing file gives an empty list, while a file with one blank line gives a list holding
    // one empty text. The tests rely on the difference.
    QStringList stored() const { return vb::readLines(schemeFile()).value_or(QStringList()); }
    // One character for each of the items 0 to 4, so ".x..." means that only item 1 is checked. An
    // item that does not exist counts as unchecked and is not looked up.
    QString checkedItems()
    {
        QString out;
        for (int i = 0; i <= 4; ++i)
            out += w().mnuwinxp1.Exists(i) && w().mnuwinxp1(i).Checked() ? QLatin1Char('x')
                                                                         : QLatin1Char('.');
        return out;
    }
};

// Counts the engines by kind. A kind without engines has no entry, so reading it with [] adds a
// zero to the caller's map, and a const map has to be asked with count() first.
std::map<Kind, int> kinds(const WindowsXPC& xpc)
{
    std::map<Kind, int> out;
    for (int i = 0; i < xpc.engineCount(); ++i)
        ++out[xpc.engine(i).kind()];
    return out;
}

} // namespace

TEST(XpLookForms, TheStoredLookThemesOnlyTheMainWindowsComboBoxesAndItsDialogs)
{
    XpLookHarness h(QStringLiteral("1"));
    EXPECT_EQ(controls::themeState().XpColorScheme, QStringLiteral("1"));
    EXPECT_EQ(h.checkedItems(), QStringLiteral(".x..."));
    // The start only reads the choice: the file still holds what was put there.
    EXPECT_EQ(h.stored(), QStringList{QStringLiteral("1")});

    const WindowsXPC& xpc = tavrin::WindowsXPC1(h.w());
    ASSERT_TRUE(xpc.EngineStarted);
    EXPECT_EQ(xpc.ColorScheme, 3); // Olive green
    std::map<Kind, int> k = kinds(xpc);
    // The number of combo boxes is left open, but the two owner kinds must be there exactly once.
    EXPECT_GE(k[Kind::ComboBox], 1);
    EXPECT_EQ(k[Kind::MessageBoxOwner], 1);
    EXPECT_EQ(k[Kind::DialogOwner], 1);
    // Any other kind, such as a button or a frame, would mean that the look had spread to the main
    // window's other controls.
    for (const auto& [kind, n] : k)
        EXPECT_TRUE(kind == Kind::ComboBox || kind == Kind::MessageBoxOwner ||
                    kind == Kind::DialogOwner || kind == Kind::None)
            << int(kind);
    EXPECT_EQ(controls::xp::WindowScheme(h.w().hWnd()), 3);

    // A message box over the window is themed once, through the dialogs layer's hook.
    {
        QMessageBox box(h.w().window());
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &box);
        const int engines = controls::xp::DialogEngineCount(&box);
        EXPECT_GE(engines, 2);
        // The same box is announced again. A second set of engines on its buttons would show as a
        // higher count.
        dialogs::notifyDialogCreated(dialogs::BuiltDialog::MessageBox, &box);
        EXPECT_EQ(controls::xp::DialogEngineCount(&box), engines);
    }

    // Color Adjust starts its own look as it loads: buttons and check boxes, not its swatches.
    tavrin::OpenColorAdjust(*h.session);
    tavrin::frmBrowse8* adjust = tavrin::ColorAdjustDialog();
    ASSERT_NE(adjust, nullptr);
    ASSERT_TRUE(adjust->WindowsXPC1.EngineStarted);
    EXPECT_EQ(adjust->WindowsXPC1.ColorScheme, 3);
    k = kinds(adjust->WindowsXPC1);
    EXPECT_EQ(k[Kind::Button], 3);
    EXPECT_EQ(k[Kind::CheckBox], 3);
    // Color Adjust's swatches are picture boxes, and a themed one would be counted here.
    EXPECT_EQ(k[Kind::PictureBox], 0);
    forms::Unload(*adjust);
    // Unloading ends the look but does not destroy the form, so its members can still be read.
    EXPECT_FALSE(adjust->WindowsXPC1.EngineStarted);
    EXPECT_EQ(adjust->WindowsXPC1.engineCount(), 0);
}

TEST(XpLookForms, OnlyTheFourXpSchemesStartALook)
{
    // Each stored text with the scheme it must start, 0 meaning no look. Stored 0 and 2 give the
    // number plus two, 3 gives 1, and 4, an unknown number, a blank line and a missing file give
    // none. Stored 1, which gives 3, has its own test above.
    const std::pair<QString, int> cases[] = {{QStringLiteral("0"), 2},
                                             {QStringLiteral("2"), 4},
                                             {QStringLiteral("3"), 1},
                                             {QStringLiteral("4"), 0},
                                             {QStringLiteral(""), 0},
                                             {QStringLiteral("7"), 0},
                                             {QString(), 0}};
    for (const auto& [stored, scheme] : cases) {
        // A null text and an empty one would look alike in a failure message, so the null one is
        // spelled out.
        SCOPED_TRACE((stored.isNull() ? QStringLiteral("(no file)") : stored).toStdString());
        XpLookHarness h(stored);
        // The main window and the dialog are both checked, because each starts its own look from
        // the same choice.
        EXPECT_EQ(tavrin::WindowsXPC1(h.w()).EngineStarted, scheme != 0);
        tavrin::OpenColorAdjust(*h.session);
        tavrin::frmBrowse8* adjust = tavrin::ColorAdjustDialog();
        ASSERT_NE(adjust, nullptr);
        EXPECT_EQ(adjust->WindowsXPC1.EngineStarted, scheme != 0);
        if (scheme != 0) {
            EXPECT_EQ(tavrin::WindowsXPC1(h.w()).ColorScheme, scheme);
            EXPECT_EQ(adjust->WindowsXPC1.ColorScheme, scheme);
        } else {
            EXPECT_EQ(adjust->WindowsXPC1.engineCount(), 0);
        }
    }
}

TEST(XpLookForms, LoadingTheProfileAgainKeepsOneSetOfEnginesAndTheStoredChoice)
{
    XpLookHarness h(QStringLiteral("2"));
    const int engines = tavrin::WindowsXPC1(h.w()).engineCount();
    ASSERT_GT(engines, 0);
    // The start has already started the look once. Applying the markers again must not add a
    // second set of engines, uncheck the item or rewrite the file.
    tavrin::ApplyProfileMarkers(h.w());
    EXPECT_EQ(tavrin::WindowsXPC1(h.w()).engineCount(), engines);
    EXPECT_EQ(h.checkedItems(), QStringLiteral("..x.."));
    EXPECT_EQ(h.stored(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(controls::themeState().XpColorScheme, QStringLiteral("2"));
}

TEST(XpLookForms, ClosingTavrinEndsTheMainWindowsLook)
{
    XpLookHarness h(QStringLiteral("0"));
    tavrin::frmBrowse& w = h.w();
    ASSERT_TRUE(tavrin::WindowsXPC1(w).EngineStarted);
    forms::Unload(w, forms::vbFormControlMenu);
    // Closing goes on over several timer ticks, so the look is checked only after the window
    // reports that it is no longer loaded.
    h.ticks(27);
    ASSERT_FALSE(w.isLoaded());
    EXPECT_FALSE(tavrin::WindowsXPC1(w).EngineStarted);
    EXPECT_EQ(tavrin::WindowsXPC1(w).engineCount(), 0);
}

TEST(XpLookForms, TheProfileSetupWindowLeavesTheFontDialogUnthemed)
{
    XpLookHarness h(QStringLiteral("0"));
    tavrin::frmBrowse1 setup(*h.session);
    forms::Load(setup);
    ASSERT_TRUE(setup.WindowsXPC1.EngineStarted);
    // These switches decide what gets themed: with FrameControl off no Frame engine may exist, and
    // with Common_Dialog on there is one DialogOwner.
    EXPECT_TRUE(setup.WindowsXPC1.Common_Dialog);
    EXPECT_FALSE(setup.WindowsXPC1.FrameControl);
    EXPECT_TRUE(setup.WindowsXPC1.PictureControl);
    const std::map<Kind, int> k = kinds(setup.WindowsXPC1);
    EXPECT_GT(k.count(Kind::Button) ? k.at(Kind::Button) : 0, 0);
    EXPECT_EQ(k.count(Kind::Frame), 0u);
    EXPECT_EQ(k.count(Kind::DialogOwner), 1u);

    // The answer has to be queued before the call that opens the font dialog. The user cancels, so
    // what changes below does not depend on a font being chosen.
    h.dialogs.expectFontCancel();
    setup.ChooseProfileFont(0);
    EXPECT_TRUE(setup.WindowsXPC1.EngineStarted);
    EXPECT_FALSE(setup.WindowsXPC1.Common_Dialog);
    // Only the dialog owner's engine goes; the window's own look keeps running.
    EXPECT_EQ(kinds(setup.WindowsXPC1).count(Kind::DialogOwner), 0u);
    forms::Unload(setup);
    EXPECT_FALSE(setup.WindowsXPC1.EngineStarted);
}

TEST(XpLookForms, TheMenuStoresTheChoiceForTheNextStartOnlyWhenTheUserAgrees)
{
    {
        SCOPED_TRACE("No leaves the menu and the file, and no look for the rest of the run");
        XpLookHarness h(QStringLiteral("1"));
        h.dialogs.expectMsgBox(QStringLiteral("Requires restart"), dialogs::vbNo);
        h.w().mnuwinxp1(2).Click.raise();
        EXPECT_EQ(h.checkedItems(), QStringLiteral(".x..."));
        EXPECT_EQ(h.stored(), QStringList{QStringLiteral("1")});
        // Answering No clears the choice for this process only. The file keeps "1", so the next
        // start has the look again.
        EXPECT_TRUE(controls::themeState().XpColorScheme.isEmpty());
        EXPECT_FALSE(vb::FileExists(h.vistaFile()));
    }
    {
        SCOPED_TRACE("unchecking the only XP item stores no look");
        XpLookHarness h(QStringLiteral("1"));
        h.dialogs.expectMsgBox(QStringLiteral("Requires restart"), dialogs::vbYes);
        h.w().mnuwinxp1(1).Click.raise();
        // The file is not removed but left with one blank line, which a start reads as no look,
        // like the empty case in the table above.
        EXPECT_EQ(h.stored(), QStringList{QString()});
        EXPECT_FALSE(vb::FileExists(h.vistaFile()));
    }
    {
        SCOPED_TRACE("a second XP item stores its number; the next start checks only it");
        XpLookHarness h(QStringLiteral("1"));
        h.dialogs.expectMsgBox(QStringLiteral("Requires restart"), dialogs::vbYes);
        // Forgets the calls recorded during the start, so that the loop below sees only what the
        // menu command causes.
        h.processes.clear();
        h.w().mnuwinxp1(3).Click.raise();
        EXPECT_EQ(h.stored(), QStringList{QStringLiteral("3")});
        // Yes closes this Tavrin; nothing starts another while this one shuts down (it would
        // count itself a further copy): the user starts it again.
        for (const shell::ProcessRecorder::Call& call : h.processes.calls())
            EXPECT_NE(call.kind, shell::ProcessRecorder::Kind::Start) << call.program.toStdString();
        tavrin::frmBrowse& closing = h.w();
        // The window closes over the following ticks. The reference was taken before newSession(),
        // so it names the window that is closing.
        h.ticks(30);
        EXPECT_FALSE(closing.isLoaded());
        h.newSession();
        // A real restart would begin with an empty process-wide scheme. Without clearing it the
        // new session could take its look from the old one and not from the file.
        controls::themeState().XpColorScheme.clear();
        h.useDraws();
        h.startAndHandOver();
        // Item 1 was checked before, so this also shows that the new choice replaces the old one.
        EXPECT_EQ(h.checkedItems(), QStringLiteral("...x."));
        EXPECT_EQ(tavrin::WindowsXPC1(h.w()).ColorScheme, 1);
    }
    {
        SCOPED_TRACE("the Vista item keeps to its own file");
        XpLookHarness h(QStringLiteral("2"));
        h.dialogs.expectMsgBox(QStringLiteral("Requires restart"), dialogs::vbYes);
        h.w().mnuwinxp1(4).Click.raise();
        // Item 4 writes its number to a file of its own, and the XP choice "2" stays as it was.
        EXPECT_EQ(vb::readLines(h.vistaFile()).value_or(QStringList()),
                  QStringList{QStringLiteral("4")});
        EXPECT_EQ(h.stored(), QStringList{QStringLiteral("2")});
    }
}

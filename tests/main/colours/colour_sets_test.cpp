#include <QFile>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/colours/colour_dialogs.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/frm_browse13.h"
#include "main/colours/toolbar_colours_file.h"
#include "platform/forms/menu.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;
using tavrin_test::rightClickSwatch;

namespace {

struct Sets : ColoursHarness {
    tavrin::frmBrowse13* dialog = nullptr;
    explicit Sets(bool open = true)
    {
        clearTheme();
        if (open) {
            w().colours().mnutset->Click.raise();
            dialog = tavrin::ToolbarColorSetsDialog();
        }
    }
    ~Sets()
    {
        if (tavrin::frmBrowse13* d = tavrin::ToolbarColorSetsDialog())
            forms::Unload(*d);
        clearTheme();
    }
    static void clearTheme()
    {
        auto& t = controls::themeState();
        for (QString& c : t.XpColor)
            c.clear();
        t.XpColorsLoaded.clear();
    }
    QString file() const { return tavrin::ToolbarColorsFile(d, QStringLiteral("Anna")); }
    QStringList lines() const { return vb::readLines(file()).value_or(QStringList()); }
};

TEST(ColourSets, RandomWithShiftSharesTheBarColours)
{
    Sets h;
    ASSERT_NE(h.dialog, nullptr);
    tavrin::frmBrowse13& d = *h.dialog;
    d.Check3->setValue(0);
    // Palette colours (even digit), Shift held.
    h.draws = {0.01};
    d.McToolBar1->MouseDown.raise(forms::vbLeftButton, 1, 0, 0);
    d.McToolBar1->Click.raise();
    const QStringList l = h.lines();
    ASSERT_EQ(l.size(), 45);
    for (int n : {2, 3, 4, 5, 6, 7, 8, 23})
        EXPECT_EQ(l[n - 1], l[0]) << n;
    EXPECT_EQ(l[24], QStringLiteral("LB") + l[0].trimmed());
    for (int n : {10, 11, 12, 13, 14, 15, 24})
        EXPECT_EQ(l[n - 1], l[8]) << n;
    EXPECT_FALSE(d.shiftMarker);
    // The reload is asked for at once, and nothing is left pending.
    EXPECT_EQ(h.w().byp, QStringLiteral("x13"));
    EXPECT_EQ(d.bypsw1, QStringLiteral("zz"));
    EXPECT_EQ(controls::themeState().XpColor[1], l[0]);
}

TEST(ColourSets, PastelBoxGivesFreeBackgroundsAndPaletteTexts)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    ASSERT_EQ(d.Check3->Value(), 1);
    h.draws = {0.01};
    // Free colours: three draws each of 0.9 give 229 for red, green and blue.
    for (int i = 0; i < 3 * 8; ++i)
        h.draws.push_back(0.9);
    d.McToolBar1->Click.raise();
    const QStringList l = h.lines();
    const QString grey229 = vb::PrintNumber(229 | (229 << 8) | (229 << 16));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(l[n - 1], grey229) << n;
    for (int n = 9; n <= 22; ++n) {
        bool palette = false;
        for (win::ColorValue c : tavrin::kRandomPalette)
            palette = palette || l[n - 1] == vb::PrintNumber(qint64(c));
        EXPECT_TRUE(palette) << n;
    }
}

TEST(ColourSets, ResettingTheLastGroupDeletesTheFile)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    h.dialogs.expectColor(0x123456);
    d.PickToolbarColor(0); // menu bar background, group 0
    EXPECT_EQ(controls::themeState().XpColor[1], QStringLiteral("1193046"));
    EXPECT_TRUE(vb::FileExists(h.file()));
    EXPECT_EQ(d.bypsw1, QStringLiteral("x14"));
    d.Check2(0).setValue(1);
    EXPECT_FALSE(vb::FileExists(h.file()));
    EXPECT_EQ(d.Check2(0).Value(), 0);
    EXPECT_EQ(d.Picture1(0).BackColor(), 0x8000000Fu);
    EXPECT_EQ(d.Picture1(2).BackColor(), 0x80000012u);
    // Closing posts what is pending.
    forms::Unload(d);
    EXPECT_EQ(h.w().byp, QStringLiteral("x14"));
}

// Copy and Paste from a swatch's right-click menu: the swatch's Click that ends the right click
// stores a pasted colour and opens no colour dialog (an unexpected dialog fails the test); a
// right button let go beside the swatch, which no click follows, stores the paste at once.
TEST(ColourSets, CopyAndPasteByTheRightClickMenu)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    d.Picture1(3).setBackColor(0x00FF00);
    rightClickSwatch(d, 3, &*d.mnucopy);
    EXPECT_EQ(tavrin::ColorClipboard(), 0x00FF00u);
    rightClickSwatch(d, 0, &*d.mnupaste);
    EXPECT_EQ(d.Picture1(0).BackColor(), 0x00FF00u);
    EXPECT_EQ(controls::themeState().XpColor[1], QStringLiteral("65280"));
    EXPECT_TRUE(h.dialogs.shown().isEmpty());

    tavrin::ColorClipboard() = 0x0000FF;
    rightClickSwatch(d, 0, &*d.mnupaste, false);
    EXPECT_EQ(controls::themeState().XpColor[1], QStringLiteral("255"));
    EXPECT_TRUE(d.bypsw.isEmpty());
    // The next left click opens the colour dialog.
    h.dialogs.expectColor(0x123456);
    d.Picture1(0).Click.raise();
    EXPECT_EQ(controls::themeState().XpColor[1], QStringLiteral("1193046"));
    EXPECT_TRUE(h.dialogs.unexpected().isEmpty());
}

TEST(ColourSets, ResetAllRunsOnce)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    vb::writeLines(h.file(), {QStringLiteral("1")});
    int kills = 0;
    d.Check1->Click.connect([&] { ++kills; });
    d.Check1->setValue(1);
    EXPECT_FALSE(vb::FileExists(h.file()));
    EXPECT_EQ(d.Check1->Value(), 0);
    EXPECT_TRUE(controls::themeState().XpColorsLoaded.isEmpty());
    // The box's own uncheck raised Click again; the second run found nothing to do.
    EXPECT_EQ(kills, 2);
}

TEST(ColourSets, SaveLoadByDoubleClickAndDelete)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    h.dialogs.expectColor(0x00FF00);
    d.PickToolbarColor(3);
    h.dialogs.expectInputBox(QStringLiteral("Enter a Name for this Color Setting"),
                             QStringLiteral("Green"));
    d.Command2->Click.raise();
    const QString set = tavrin::ToolbarColorSetFile(h.d, QStringLiteral("Green"));
    EXPECT_EQ(vb::readLines(set), h.lines());
    ASSERT_EQ(d.List1->ListCount(), 1);

    // A set that cannot be read leaves the colours file in place.
    h.dialogs.expectInputBox(QString(), QStringLiteral("Broken"));
    d.Command2->Click.raise();
    const QString broken = tavrin::ToolbarColorSetFile(h.d, QStringLiteral("Broken"));
    QFile::remove(broken);
    vb::MkDir(broken);
    const QStringList before = h.lines();
    d.List1->setListIndex(d.List1->ListCount() - 1);
    for (int i = 0; i < d.List1->ListCount(); ++i)
        if (d.List1->List(i) == QStringLiteral("Broken"))
            d.List1->setListIndex(i);
    h.dialogs.expectMsgBox(QStringLiteral("could not be loaded"), dialogs::vbOK);
    d.Command3->Click.raise();
    EXPECT_EQ(h.lines(), before);

    Sets::clearTheme();
    for (int i = 0; i < d.List1->ListCount(); ++i)
        if (d.List1->List(i) == QStringLiteral("Green"))
            d.List1->setListIndex(i);
    h.w().byp.clear();
    d.List1->DblClick.raise();
    EXPECT_EQ(controls::themeState().XpColor[2], QStringLiteral("65280"));
    EXPECT_EQ(vb::readLines(tavrin::LastColorSetFile(h.d)), QStringList{QStringLiteral("Green")});
    EXPECT_EQ(tavrin::ToolbarColorSetsDialog(), nullptr);
    EXPECT_EQ(h.w().byp, QStringLiteral("x13"));
}

TEST(ColourSets, TypedSetNamesThatLeaveTheDataFolderAreRefused)
{
    Sets h;
    tavrin::frmBrowse13& d = *h.dialog;
    h.dialogs.expectInputBox(QString(), QStringLiteral("..\\up"))
        .expectMsgBox(QString(), dialogs::vbOK)
        .expectInputBoxCancel(QString());
    d.Command2->Click.raise();
    EXPECT_TRUE(tavrin::ToolbarColorSetNames(h.d).isEmpty());
}

TEST(ColourSets, QuickRandomNeverShowsAndPostsOneReload)
{
    Sets h(false);
    h.w().byp.clear();
    tavrin::OpenToolbarColorSets(*h.session, true);
    EXPECT_EQ(tavrin::ToolbarColorSetsDialog(), nullptr);
    EXPECT_EQ(h.w().byp, QStringLiteral("x13"));
    EXPECT_EQ(h.lines().size(), 45);
    // The loop carries the reload out: a random set has no system section, so random colours
    // go off.
    h.ticks(2);
    EXPECT_TRUE(h.w().byp.isEmpty());
    EXPECT_TRUE(h.w().colours().mcstrip.isEmpty());
}

} // namespace

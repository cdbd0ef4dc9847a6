#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main/core/session.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "platform/forms/image_list.h"
#include "platform/forms/units.h"
#include "tests/main/toolbars/toolbar_window.h"
#include "tests/support/tavrin_looks.h"

using toolbars_test::Window;

namespace {

// A started window in toolbar mode with every caption item unchecked.
struct Captions : Window {
    Captions() { startWithBandsAndNoCaptionItems(); }
    tavrin::ToolbarState& s() { return tavrin::toolbarState(w()); }
    void clearItems()
    {
        uncheckCaptionItems();
        w().fullscr.clear();
    }
    void run() { tavrin::SetToolbarCaptions(w()); }
    QString caption(forms::Toolbar& bar, int i) { return bar.Buttons(i).Caption(); }
};

// The six treatments of a bar: words below or right of the pictures, full or short words, and
// on the right the selective text that names only some buttons.
enum Treat { BelowFull, BelowShort, RightFull, RightFullSel, RightShort, RightShortSel };

struct BarCase {
    const char* name;
    forms::Toolbar& (*bar)(tavrin::frmBrowse&);
    int rightItem, selectiveItem;
};

// Sets the items for one treatment of a bar with its text-on-right and selective items.
void treat(Captions& t, const BarCase& c, Treat k)
{
    t.clearItems();
    tavrin::frmBrowse& f = t.w();
    const bool full = k == BelowFull || k == RightFull || k == RightFullSel;
    const bool right = k >= RightFull;
    const bool sel = k == RightFullSel || k == RightShortSel;
    if (full || sel)
        f.xpsw = QStringLiteral("x");
    t.s().mnufullword->setChecked(full);
    f.mnutrgt(c.rightItem).setChecked(right);
    if (sel)
        t.s().mnuielook[std::size_t(c.selectiveItem)]->setChecked(true);
}

forms::Toolbar& fullScreenBar(tavrin::frmBrowse& f)
{
    return *f.Toolbar11;
}
forms::Toolbar& findBar(tavrin::frmBrowse& f)
{
    return *f.Toolbar9;
}
forms::Toolbar& navigationBar(tavrin::frmBrowse& f)
{
    return *f.Toolbar2;
}
forms::Toolbar& userBar(tavrin::frmBrowse& f)
{
    return *f.Toolbar1;
}
forms::Toolbar& bstyleBar(tavrin::frmBrowse& f)
{
    return *f.Toolbar10;
}

const BarCase kBars[] = {
    {"full screen", fullScreenBar, 2, 2}, {"find", findBar, 3, 3},
    {"navigation", navigationBar, 1, 1},  {"user", userBar, 4, 4},
    {"bstyle", bstyleBar, 5, 5},
};

bool isPushButton(const forms::ToolbarButton& b)
{
    return b.Style() == forms::tbrDefault || b.Style() == forms::tbrCheck ||
           b.Style() == forms::tbrButtonGroup || b.Style() == forms::tbrDropdown;
}

// The captions of a bar's push buttons after one treatment, by button index; with the check that
// each one fits the button it is on, measured with the bar's own font (beside the picture when
// the words stand on the right).
std::map<int, QString> captionsOf(Captions& t, const BarCase& c, Treat k, const QString& look)
{
    treat(t, c, k);
    t.run();
    forms::Toolbar& bar = c.bar(t.w());
    const bool right = k >= RightFull;
    EXPECT_EQ(bar.TextAlignment(), right ? forms::tbrTextAlignRight : forms::tbrTextAlignBottom)
        << look.toStdString() << c.name << " treatment " << k;
    std::map<int, QString> out;
    if (!bar.widget()) {
        ADD_FAILURE() << c.name << " has no widget to lay its buttons out on";
        return out;
    }
    const QFontMetrics metrics(bar.widget()->font());
    const int picture = right && bar.imageList() ? bar.imageList()->ImageWidth() : 0;
    for (int i = 1; i <= bar.Buttons().Count(); ++i) {
        forms::ToolbarButton& b = bar.Buttons(i);
        if (!isPushButton(b) || !b.Visible())
            continue;
        out[i] = b.Caption();
        if (b.Caption().isEmpty())
            continue;
        const int needs = picture + metrics.horizontalAdvance(b.Caption().trimmed());
        EXPECT_LE(needs, forms::twipsToPixels(b.Width()))
            << look.toStdString() << c.name << " button " << i << " \"" << b.Caption().toStdString()
            << "\" treatment " << k;
    }
    return out;
}

// What the captions do, in every look and every treatment of every bar: each fits its button;
// the short words are never wider than the full ones; the selective text names some of the
// buttons, each with the words it has without it; no two buttons of a bar share their words.
TEST(ToolbarCaptions, CaptionsFitAreShortWhereAskedSelectiveAndDistinctInEveryLook)
{
    test_support::forEachTavrinLook([](const QString& look) {
        Captions t;
        for (const BarCase& c : kBars) {
            std::array<std::map<int, QString>, 6> words;
            for (int k = BelowFull; k <= RightShortSel; ++k)
                words[std::size_t(k)] = captionsOf(t, c, Treat(k), look);
            const std::string where = look.toStdString() + c.name;
            ASSERT_FALSE(words[BelowFull].empty()) << where;
            const QFontMetrics metrics(c.bar(t.w()).widget()->font());
            const auto width = [&](const QString& s) {
                return metrics.horizontalAdvance(s.trimmed());
            };
            for (const auto& [button, full] : words[BelowFull]) {
                const std::string at = where + " button " + std::to_string(button);
                // Every button has words of its own while the text is on.
                EXPECT_FALSE(full.trimmed().isEmpty()) << at;
                EXPECT_LE(width(words[BelowShort][button]), width(full)) << at;
                EXPECT_FALSE(words[BelowShort][button].trimmed().isEmpty()) << at;
                EXPECT_LE(width(words[RightShort][button]), width(words[RightFull][button])) << at;
                for (auto [sel, all] :
                     {std::pair{RightFullSel, RightFull}, std::pair{RightShortSel, RightShort}}) {
                    const QString& chosen = words[std::size_t(sel)][button];
                    EXPECT_TRUE(chosen.isEmpty() || chosen == words[std::size_t(all)][button])
                        << at << " selective \"" << chosen.toStdString() << "\"";
                }
            }
            // The selective text leaves some buttons bare and names at least one.
            for (Treat sel : {RightFullSel, RightShortSel}) {
                int named = 0;
                for (const auto& [button, text] : words[std::size_t(sel)])
                    named += text.isEmpty() ? 0 : 1;
                EXPECT_GE(named, 1) << where << " treatment " << sel;
                EXPECT_LT(named, int(words[BelowFull].size())) << where << " treatment " << sel;
            }
            for (int k = BelowFull; k <= RightShortSel; ++k) {
                std::map<QString, int> seen;
                for (const auto& [button, text] : words[std::size_t(k)]) {
                    if (text.trimmed().isEmpty())
                        continue;
                    const auto [it, fresh] = seen.emplace(text.trimmed(), button);
                    EXPECT_TRUE(fresh)
                        << where << " treatment " << k << ": buttons " << it->second << " and "
                        << button << " both read \"" << text.toStdString() << "\"";
                }
            }
        }
    });
}

TEST(ToolbarCaptions, UserBarTakesTheLargeIconWordsOnlyBesideThePictures)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    forms::Toolbar& bar = *f.Toolbar1;
    struct Case {
        bool full, sel;
        std::array<const char*, 8> words; // buttons 1, 2, 3, 4, 5, 7, 10, 12
    } const cases[] = {
        {true,
         false,
         {"NewUser", "StopPopup", "Menu", "AutoRefresh", "AutoBrowse", "Address", "AutoSwitch",
          "Color"}},
        {true, true, {"", "StopPopup", "Menu", "", "", "", "", ""}},
        {false, false, {"User ", "Spop", "Menu ", "AutR ", "AutB ", "Addr", "Aws  ", "Color"}},
        {false, true, {"User ", "Spop", "Menu ", "", "", "", "", ""}},
    };
    const int buttons[] = {1, 2, 3, 4, 5, 7, 10, 12};
    for (const Case& c : cases) {
        t.clearItems();
        f.xpsw = QStringLiteral("x");
        f.mnularge1->setChecked(true);
        f.mnutrgt(4).setChecked(true);
        t.s().mnufullword->setChecked(c.full);
        t.s().mnuielook[4]->setChecked(c.sel);
        t.run();
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(t.caption(bar, buttons[i]), QString::fromLatin1(c.words[i]))
                << c.full << c.sel << " button " << buttons[i];
    }
    // Below the pictures the address box's place keeps whatever it shows.
    t.clearItems();
    f.mnularge1->setChecked(true);
    bar.Buttons(7).setCaption(QStringLiteral("kept"));
    t.run();
    EXPECT_EQ(t.caption(bar, 7), QStringLiteral("kept"));
    EXPECT_EQ(t.caption(bar, 1), QStringLiteral("User"));
}

TEST(ToolbarCaptions, NoTextIconSizesAndTextOffItemsClearTheirBars)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    forms::Toolbar* bars[] = {&*f.Toolbar11,  &*f.Toolbar9,   &*f.Toolbar2, &*f.Toolbar1,
                              &f.Toolbar8(0), &f.Toolbar8(1), &*f.Toolbar10};
    // The button of each bar that always has words while its text is on.
    const int probe[] = {1, 1, 1, 1, 2, 2, 1};
    const int offItem[] = {1, 2, 0, 3, 5, 6, 4};
    const auto noWords = [&](int bar) {
        return t.caption(*bars[bar], probe[bar]).isEmpty() &&
               bars[bar]->TextAlignment() == forms::tbrTextAlignBottom;
    };
    // The icon sizes without text clear every bar, whatever the text-on-right items say.
    for (forms::Menu* size : {&*f.mnusmall, &*f.mnularge}) {
        t.clearItems();
        for (int i = 0; i <= 5; ++i)
            f.mnutrgt(i).setChecked(true);
        size->setChecked(true);
        t.run();
        for (int b = 0; b < 7; ++b)
            EXPECT_TRUE(noWords(b)) << qPrintable(size->Name()) << " bar " << b;
        EXPECT_TRUE(t.caption(*f.Toolbar2, 22).isEmpty());
        EXPECT_TRUE(t.caption(*f.Toolbar1, 12).isEmpty());
    }
    // Each text-off item clears its own bar only.
    for (int b = 0; b < 7; ++b) {
        t.clearItems();
        f.mnutrgt(0).setChecked(true);
        f.mnuboff(offItem[b]).setChecked(true);
        t.run();
        for (int other = 0; other < 7; ++other)
            EXPECT_EQ(noWords(other), other == b) << "item " << offItem[b] << " bar " << other;
    }
}

TEST(ToolbarCaptions, CompactFullScreenStripHasNoNavigationWords)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    f.mnutrgt(0).setChecked(true);
    f.fullscr = QStringLiteral("x");
    f.fulltool.clear();
    t.run();
    EXPECT_TRUE(t.caption(*f.Toolbar2, 1).isEmpty());
    EXPECT_EQ(f.Toolbar2->TextAlignment(), forms::tbrTextAlignBottom);
    EXPECT_EQ(t.caption(*f.Toolbar9, 1), QStringLiteral("Find "));
    EXPECT_EQ(t.caption(*f.Toolbar11, 3), QStringLiteral("Favr "));
    // With the full toolbars kept in full screen the words stay.
    f.fulltool = QStringLiteral("x");
    t.run();
    EXPECT_EQ(t.caption(*f.Toolbar2, 1), QStringLiteral("Back "));
    f.fullscr.clear();
}

TEST(ToolbarCaptions, FullWordsAndSelectiveTextNeedTheXPBars)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    f.mnutrgt(0).setChecked(true);
    t.s().mnufullword->setChecked(true);
    for (int i = 0; i <= 5; ++i)
        t.s().mnuielook[std::size_t(i)]->setChecked(true);
    t.run();
    EXPECT_EQ(t.caption(*f.Toolbar11, 3), QStringLiteral("Favr "));
    EXPECT_EQ(t.caption(*f.Toolbar11, 7), QStringLiteral("Srch  "));
    EXPECT_EQ(t.caption(*f.Toolbar11, 1), QStringLiteral("FullS "));
    EXPECT_EQ(t.caption(*f.Toolbar2, 2), QStringLiteral("Forw "));
    EXPECT_EQ(t.caption(*f.Toolbar9, 4), QStringLiteral("Webs"));
}

TEST(ToolbarCaptions, FrameIsShortenedOnlyWithoutTheXPBars)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    struct Case {
        const char* xpsw;
        bool full, sel;
        const char* frame;
    } const cases[] = {
        {"", false, false, "Frme"}, {"x", false, false, "Frame"}, {"x", true, false, "Frame"},
        {"x", false, true, ""},     {"x", true, true, ""},
    };
    for (const Case& c : cases) {
        t.clearItems();
        f.mnutrgt(5).setChecked(true);
        f.xpsw = QString::fromLatin1(c.xpsw);
        t.s().mnufullword->setChecked(c.full);
        t.s().mnuielook[5]->setChecked(c.sel);
        t.run();
        EXPECT_EQ(t.caption(*f.Toolbar10, 3), QString::fromLatin1(c.frame))
            << c.xpsw << c.full << c.sel;
        EXPECT_EQ(t.caption(*f.Toolbar10, 2), QString::fromLatin1(c.sel    ? ""
                                                                  : c.full ? "Borders"
                                                                           : "Bordr"));
    }
}

TEST(ToolbarCaptions, AddressAndSearchFollowTheUserBarsTextOnRight)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    struct Case {
        int rightItem; // -1 none
        bool xp, full, large;
        const char* go;
    } const cases[] = {
        {-1, false, false, false, " Go   "}, {4, false, false, false, " Go  "},
        {0, false, false, false, " Go  "},   {4, true, true, false, " Go "},
        {4, true, false, false, " Go  "},    {4, false, false, true, "Go   "},
        {3, false, false, false, " Go   "},
    };
    for (const Case& c : cases) {
        t.clearItems();
        if (c.rightItem >= 0)
            f.mnutrgt(c.rightItem).setChecked(true);
        f.xpsw = c.xp ? QStringLiteral("x") : QString();
        t.s().mnufullword->setChecked(c.full);
        f.mnularge1->setChecked(c.large);
        t.run();
        EXPECT_EQ(t.caption(f.Toolbar8(0), 2), QString::fromLatin1(c.go)) << c.rightItem;
        EXPECT_EQ(t.caption(f.Toolbar8(1), 2), QStringLiteral("Search")) << c.rightItem;
        // Their words stand beside the icon whenever they show any.
        EXPECT_EQ(f.Toolbar8(0).TextAlignment(), forms::tbrTextAlignRight);
        EXPECT_EQ(f.Toolbar8(1).TextAlignment(), forms::tbrTextAlignRight);
    }
    // The User bar's item moves the User bar's words to the right too; the others stay below.
    t.clearItems();
    f.mnutrgt(4).setChecked(true);
    t.run();
    EXPECT_EQ(f.Toolbar1->TextAlignment(), forms::tbrTextAlignRight);
    EXPECT_EQ(f.Toolbar9->TextAlignment(), forms::tbrTextAlignBottom);
    // Text off for the search bar alone.
    f.mnuboff(6).setChecked(true);
    t.run();
    EXPECT_TRUE(t.caption(f.Toolbar8(1), 2).isEmpty());
    EXPECT_EQ(f.Toolbar8(1).TextAlignment(), forms::tbrTextAlignBottom);
    EXPECT_EQ(t.caption(f.Toolbar8(0), 2), QStringLiteral(" Go  "));
}

TEST(ToolbarCaptions, TheUserBarsMenuHoldsExactlyTwentyOneEntriesAfterEveryRun)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    const QString divider(37, QLatin1Char('-'));
    const char* const keys[] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "c1", "c2", "c3", "c4",
                                "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "e1"};
    for (int run = 1; run <= 3; ++run) {
        t.run();
        forms::ToolbarButton& menu = f.Toolbar1->Buttons(3);
        EXPECT_EQ(menu.Style(), forms::tbrDropdown);
        ASSERT_EQ(menu.ButtonMenus().Count(), 21) << "run " << run;
        for (int i = 1; i <= 21; ++i) {
            forms::ButtonMenu& item = menu.ButtonMenus(i);
            EXPECT_EQ(item.Key(), QString::fromLatin1(keys[i - 1])) << i;
            const bool isDivider = i == 7 || i == 11 || i == 14 || i == 18;
            EXPECT_EQ(item.Text() == divider, isDivider) << i;
        }
        EXPECT_EQ(menu.ButtonMenus(1).Text(),
                  QStringLiteral("AutoRefresh On/Off (For Current Web Tab)"));
        EXPECT_EQ(menu.ButtonMenus(13).Text(),
                  QStringLiteral("Total FullScreen - No Web Tabs/Windows TaskBar/TitleBar"));
        EXPECT_EQ(menu.ButtonMenus(21).Text(),
                  QStringLiteral("Tile Normal (or DBLClick a Tiled Web Browser)"));
    }
}

// A run leaves a User bar's menu that is already the fresh list as it is, item for item, and
// makes a list changed in any way fresh again.
TEST(ToolbarCaptions, TheUserBarsMenuIsMadeAgainOnlyWhenItIsNotTheFreshList)
{
    const struct {
        const char* name;
        std::function<void(forms::ButtonMenuCollection&)> change;
    } cases[] = {
        {"unchanged", [](forms::ButtonMenuCollection&) {}},
        {"an item hidden", [](forms::ButtonMenuCollection& m) { m.Item(2).setVisible(false); }},
        {"an item disabled", [](forms::ButtonMenuCollection& m) { m.Item(21).setEnabled(false); }},
        {"an item tagged", [](forms::ButtonMenuCollection& m) { m.Item(5).setTag("x"); }},
        {"an item's text", [](forms::ButtonMenuCollection& m) { m.Item(1).setText("Other"); }},
        {"an item removed", [](forms::ButtonMenuCollection& m) { m.Remove(21); }},
        {"an item added", [](forms::ButtonMenuCollection& m) { m.Add(0, "z1", "More"); }},
        {"emptied", [](forms::ButtonMenuCollection& m) { m.Clear(); }},
    };
    Captions t;
    tavrin::frmBrowse& f = t.w();
    t.run();
    forms::ToolbarButton& menu = f.Toolbar1->Buttons(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(menu.ButtonMenus());
        // The menu's first action as it drops down: gone once the list is made again (the
        // menu makes its actions anew at its next drop), kept while the list is left alone.
        auto dropDown = [&] {
            QPointer<QAction> shownFirst;
            for (QToolButton* b : f.Toolbar1->widget()->findChildren<QToolButton*>())
                if (b->menu()) {
                    b->menu()->popup(QPoint(0, 0));
                    if (!b->menu()->actions().isEmpty())
                        shownFirst = b->menu()->actions().first();
                    b->menu()->hide();
                }
            return shownFirst;
        };
        QPointer<QAction> first = dropDown();
        const bool had = !first.isNull();
        t.run();
        dropDown();
        ASSERT_EQ(menu.ButtonMenus().Count(), tavrin::UserMenuEntryCount);
        for (int i = 1; i <= tavrin::UserMenuEntryCount; ++i) {
            const forms::ButtonMenu& item = menu.ButtonMenus(i);
            EXPECT_EQ(item.Key(), tavrin::UserMenuEntryKey(i)) << i;
            EXPECT_EQ(item.Text(), tavrin::UserMenuEntryText(i)) << i;
            EXPECT_TRUE(item.Visible()) << i;
            EXPECT_TRUE(item.Enabled()) << i;
            EXPECT_TRUE(item.Tag().isEmpty()) << i;
        }
        if (std::string(c.name) == "unchanged") {
            EXPECT_TRUE(had && !first.isNull());
        } else if (had) {
            EXPECT_TRUE(first.isNull());
        }
    }
}

TEST(ToolbarCaptions, TakesTheUpdateLockOnlyWhenItIsFree)
{
    Captions t;
    tavrin::frmBrowse& f = t.w();
    f.locksw.clear();
    t.run();
    EXPECT_TRUE(f.locksw.isEmpty());
    // A caller's lock outlives the run.
    f.locksw = QStringLiteral("set");
    t.run();
    EXPECT_EQ(f.locksw, QStringLiteral("set"));
    f.locksw.clear();
    // A split pair being made keeps its windows unlocked.
    t.session->layout.SplitCreateState = QStringLiteral("2");
    t.run();
    EXPECT_TRUE(f.locksw.isEmpty());
    t.session->layout.SplitCreateState.clear();
}

} // namespace

// Keyboard shortcuts, the keyboard list, the drop-down list menus and the tab strip's own
// commands of the main window.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "tests/support/qstring_print.h"
#include "tests/support/swallowed_failures.h"

#include "main/core/core_state.h"
#include "main/core/core_window_vars.h"
#include "main/core/drop_down_lists.h"
#include "main/core/keyboard.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/menu.h"
#include "platform/vb/text_file.h"
#include "tests/main/browsing/browsing_window.h"

using namespace browsing_test;

namespace {

class Keys : public BrowsingWindow {
protected:
    // Presses a key on the window (the key preview sees it first); returns the key code left.
    int press(int key, int shift = 0)
    {
        int k = key;
        f->KeyDown.raise(k, shift);
        return k;
    }
    // Clicks of the Stop button, which Esc runs.
    int stops = 0;
    void countStops()
    {
        f->Command7->Click.connect([this] { ++stops; });
    }
    dialogs::ScriptedDialogs dialogs;
};

TEST_F(Keys, ModifiersMatchExactly)
{
    countStops();
    EXPECT_EQ(press(27), 0);    // Esc stops
    EXPECT_EQ(press(27, 1), 0); // Shift+Esc stops as well (any modifier)
    EXPECT_EQ(stops, 2);

    // Ctrl+Shift+X matches no row: the window stays.
    EXPECT_EQ(press('X', 3), 'X');
    EXPECT_EQ(f->loadsw, QString());
    // Shift+F6 is listed but does nothing.
    EXPECT_EQ(press(117, 1), 117);
}

TEST_F(Keys, F10AndItsModifiersWalkTheTabs)
{
    const int n = f->numtabs;
    ASSERT_GE(n, 3);
    clickTab(1);
    settle();
    press(121); // F10: next
    EXPECT_EQ(selected(), 2);
    press(121, 4); // Alt+F10: back one
    EXPECT_EQ(selected(), 1);
    press(121, 2); // Ctrl+F10: back one, from the first to the last
    EXPECT_EQ(selected(), n);
    press('W', 4); // Alt+W: next, after the last the first
    EXPECT_EQ(selected(), 1);
}

TEST_F(Keys, ZoomKeysWorkInPopupWindowsAndNothingElseDoes)
{
    f->offsw = "x";
    countStops();
    EXPECT_EQ(press(27), 27);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(press(187, 2), 0);
    EXPECT_EQ(f->tabzoom(1), "105%");
    EXPECT_EQ(press(189, 2), 0);
    EXPECT_EQ(f->tabzoom(1), "");
    EXPECT_EQ(press('0', 2), 0);
    EXPECT_EQ(f->Combo2(2).Text(), "1 0 0 %");
}

// F12 and the modified F11 go into total full screen: the web tabs go away with the other bars
// and the request to cover the taskbar is used up; the same key leaves it again.
TEST_F(Keys, TotalFullScreenKeysHideTheTabsAndCoverTheTaskbar)
{
    for (const auto& [key, shift] : {std::pair{123, 0}, std::pair{122, 2}}) {
        SCOPED_TRACE(key * 10 + shift);
        ASSERT_TRUE(f->fullscr.isEmpty());
        f->TabStrip1(0).setVisible(true);
        EXPECT_EQ(press(key, shift), 0);
        EXPECT_EQ(f->fullscr, "x");
        EXPECT_EQ(f->hidesw2, "x");
        EXPECT_FALSE(f->TabStrip1(0).Visible());
        EXPECT_TRUE(f->fulltasksw1.isEmpty());
        EXPECT_TRUE(f->locksw.isEmpty());
        press(key, shift);
        EXPECT_TRUE(f->fullscr.isEmpty());
    }
}

// Ctrl+F12 runs the View menu's item for a second browser in the favorites area: the area opens
// with the browser, and the key closes it again.
TEST_F(Keys, CtrlF12TogglesTheBrowserInTheFavoritesArea)
{
    ASSERT_TRUE(f->mnusearch.Exists(0));
    EXPECT_EQ(f->mnusearch(0).Caption(),
              "2 Browsers On/Off - S&plit Screen Mode(Uses Favorites Area)");
    EXPECT_EQ(f->mnusearch(0).ParentMenu(), &*f->mnuview);
    ASSERT_TRUE(f->favsw.isEmpty());
    EXPECT_EQ(press(123, 2), 0);
    EXPECT_EQ(f->srchsw, "b"); // the area shows its browser
    EXPECT_EQ(f->favsw, "x");
    press(123, 2);
    EXPECT_TRUE(f->favsw.isEmpty());
    // The menu item runs the same toggle.
    f->mnusearch(0).Click.raise();
    EXPECT_EQ(f->favsw, "x");
}

// A key whose menu item the window lacks is a fault the trace reports, not a silent no-op.
TEST_F(Keys, AMenuItemTheWindowLacksIsReported)
{
    // The check of a failure reaches no member of the test: the window goes through a static.
    static tavrin::frmBrowse* window = nullptr;
    window = f;
    EXPECT_NONFATAL_FAILURE(window->RaiseMenuClick("mnunosuch", 0),
                            "Menu item 'mnunosuch(0)' doesn't exist");
    test_support::expectSwallowedError(340, "mnunosuch");
    EXPECT_FALSE(f->RaiseMenuClick("mnunosuch"));
}

// Ctrl+M pops the whole menu up at the pointer.
TEST_F(Keys, CtrlMPopsTheWholeMenuUp)
{
    QStringList popped;
    forms::setPopupMenuHook([&popped](forms::Menu& m, QPoint) { popped << m.Name(); });
    EXPECT_EQ(press('M', 2), 0);
    forms::setPopupMenuHook(nullptr);
    EXPECT_EQ(popped, QStringList{QStringLiteral("mnupopup")});
    EXPECT_TRUE(f->mnufile->Visible());
}

TEST(KeyboardList, ShowsEveryShortcutInItsColumns)
{
    const QString text = tavrin::KeyboardListText();
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), tavrin::KeyboardListRowCount());
    EXPECT_EQ(lines.size(), 57);
    EXPECT_EQ(lines.first(), "Esc               Stop Webbrowser");
    EXPECT_EQ(lines[16], "F10               Web Tab Switch    ");
    EXPECT_EQ(lines.last(), "Ctrl+0            Zoom Normal");
    for (const QString& l : lines)
        EXPECT_EQ(l.at(17), QChar(QLatin1Char(' '))) << qPrintable(l);
}

TEST_F(Keys, CtrlKOpensTheKeyboardListAndEscClosesIt)
{
    press('K', 2);
    ASSERT_TRUE(coreVars(*f).keyboardList_);
    auto& list = static_cast<tavrin::frmBrowse9&>(*coreVars(*f).keyboardList_);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(list.Caption(), "Keyboard Controls - Tavrin");
    EXPECT_EQ(list.Text1->Text(), tavrin::KeyboardListText());
    int k = 27;
    list.KeyDown.raise(k, 0);
    EXPECT_FALSE(list.isLoaded());
}

// Every line of the keyboard list stands on one line of its box, beside the box's scroll bar,
// in the box's own font: a wrapped line reads as two keys ("Ctrl+F8 Large Toolbar Icons - No"
// and "Text").
TEST_F(Keys, EveryLineOfTheKeyboardListFitsItsBox)
{
    press('K', 2);
    ASSERT_TRUE(coreVars(*f).keyboardList_);
    auto& list = static_cast<tavrin::frmBrowse9&>(*coreVars(*f).keyboardList_);
    QWidget* box = list.Text1->widget();
    ASSERT_NE(box, nullptr);
    const QFontMetrics fm(box->font());
    // The frame (2 pixels a side), the text's margins (4 a side) and the vertical scroll bar
    // take their share.
    const int room = box->width() - 12 - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const QString& line : tavrin::KeyboardListText().split(QStringLiteral("\r\n")))
        EXPECT_LE(fm.horizontalAdvance(line.trimmed()), room) << qPrintable(line);
    // The box lies inside its frame and the frame inside the window.
    EXPECT_LE(list.Text1->Left() + list.Text1->Width(), list.Frame1->Width());
    EXPECT_LE(list.Frame1->Left() + list.Frame1->Width(), list.ScaleWidth());
    int esc = 27;
    list.KeyDown.raise(esc, 0);
}

// ---- drop-down lists
// ------------------------------------------------------------------------------

TEST(DropDownLists, RowsAndSizes)
{
    tavrin::DropDownContext ctx;
    const auto gg = tavrin::DropDownListFor("gg", ctx);
    ASSERT_TRUE(gg);
    EXPECT_EQ(gg->open, "g");
    EXPECT_EQ(gg->rows.size(), 6);
    EXPECT_EQ(gg->rows.last(), "   Maintain Address Bar Dropdown List");
    EXPECT_EQ(gg->width, 4300);
    const auto ar = tavrin::DropDownListFor("ar", ctx);
    EXPECT_EQ(ar->rows[3], "   " + QString(52, '-'));
    ctx.toolbarName = "Mine";
    EXPECT_EQ(tavrin::DropDownListFor("rs", ctx)->rows.first(), "   Current Toolbar = Mine");
    ctx.groupsPage = true;
    EXPECT_EQ(tavrin::DropDownListFor("ff", ctx)->height, 800);
    EXPECT_EQ(tavrin::DropDownListFor("ll", ctx)->open, "jj");
    EXPECT_FALSE(tavrin::DropDownListFor("zz", ctx));
}

// A list the XP toolbar opened directly closes at a click elsewhere, as the loop's lists do.
TEST_F(Keys, AListTheXpToolbarOpenedClosesAtAClickElsewhere)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(int(button));
        f->xpsw = "x";
        f->ddown = "x";
        f->cbosw.clear();
        f->cbosw2.clear();
        f->List1(0).setVisible(true);
        QWidget elsewhere;
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&elsewhere, &press);
        f->RunUiLoopTick();
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&elsewhere, &release);
        EXPECT_FALSE(f->List1(0).Visible());
        EXPECT_TRUE(f->ddown.isEmpty());
    }
}

TEST(DropDownLists, PlacementFlipsAtTheEdges)
{
    // Room below and to the right.
    EXPECT_EQ(tavrin::PlaceUnderButton(1000, 300, 200, 400, 0, 4000, 1400, 12000, 9000),
              (std::pair<double, double>{1200, 735}));
    // Near the right edge: its right edge 100 twips right of the button's left edge.
    EXPECT_EQ(tavrin::PlaceUnderButton(10000, 300, 200, 400, 0, 4000, 1400, 12000, 9000),
              (std::pair<double, double>{6300, 735}));
    // Never left of 10 twips.
    EXPECT_EQ(tavrin::PlaceUnderButton(100, 300, 0, 400, 0, 4000, 1400, 3000, 9000).first, 10);
    // Near the bottom: upwards, its bottom at the pane's top.
    EXPECT_EQ(tavrin::PlaceUnderButton(1000, 300, 200, 8000, 0, 4000, 1400, 12000, 9000).second,
              8000 - 1400);
    // At the cursor.
    EXPECT_EQ(tavrin::PlaceAtCursor(100, 100, 2000, 1000, 12000, 9000),
              (std::pair<double, double>{100, 100}));
    EXPECT_EQ(tavrin::PlaceAtCursor(11000, 8500, 2000, 1000, 12000, 9000),
              (std::pair<double, double>{9000, 7400}));
}

TEST_F(Keys, ARequestOpensTheListOnTheNextTick)
{
    f->ddown = "gg";
    settle(100);
    EXPECT_EQ(f->ddown, "g");
    EXPECT_TRUE(f->List1(0).Visible());
    EXPECT_EQ(f->List1(0).ListCount(), 6);
    // "Open Link" opens at the cursor and survives the click that chose it for three ticks.
    f->List1(0).setVisible(false);
    f->ddown = "ll";
    settle(100);
    EXPECT_EQ(f->ddown, "jj");
    EXPECT_LT(coreVars(*f).LinksListTicks, 3);
}

// ---- the tab-count question
// -----------------------------------------------------------------------

TEST_F(Keys, TheTabCountQuestion)
{
    const int n = f->numtabs;
    ASSERT_LE(n, 16);
    auto ask = [&](int answer) {
        dialogs.expectInputBox("Enter Number of Web Tabs Desired (1 to 20).",
                               QString::number(answer));
        f->AskTabCount();
    };
    clickTab(1);
    settle();
    ask(n + 2);
    EXPECT_EQ(f->numtabs, n + 2);
    EXPECT_EQ(selected(), 1); // not the offered default: the current tab stays
    for (const char* bad : {"0", "21", "abc", ""}) {
        dialogs.expectInputBox("Enter Number of Web Tabs Desired", bad);
        f->AskTabCount();
        EXPECT_EQ(f->numtabs, n + 2) << bad;
    }
    ask(n + 2); // the same number changes nothing
    EXPECT_EQ(f->numtabs, n + 2);
    ask(n + 3); // the offered default switches to the new last tab
    EXPECT_EQ(f->numtabs, n + 3);
    EXPECT_EQ(selected(), n + 3);
    ask(n + 1); // the selected tab goes: the new last one is current
    EXPECT_EQ(f->numtabs, n + 1);
    EXPECT_EQ(selected(), n + 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(Keys, ARightClickOnEitherTabBarAsksTheTabCountAndAnyClickMarksItPlacedByHand)
{
    const int n = f->numtabs;
    ASSERT_LE(n, 17);
    f->handsized.clear();
    f->McToolBar1(0).MouseUp.raise(1, forms::vbLeftButton, 0, 5.f, 5.f);
    EXPECT_EQ(f->handsized, "x");
    EXPECT_EQ(f->numtabs, n);
    for (int bar : {0, 1}) {
        f->handsized.clear();
        dialogs.expectInputBox("Enter Number of Web Tabs Desired (1 to 20).",
                               QString::number(f->numtabs + 1));
        f->McToolBar1(bar).MouseUp.raise(1, forms::vbRightButton, 0, 5.f, 5.f);
        EXPECT_EQ(f->numtabs, n + 1 + bar) << bar;
        EXPECT_EQ(f->handsized, "x") << bar;
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(Keys, ATabClickSoundsUnlessTheSwitchIsTheProgramsOwn)
{
    ASSERT_GE(f->numtabs, 3);
    f->browsingState().ClickSoundPath = env.path("click.wav");
    const struct {
        const char* quietBecause;
        QString* flag;
        const char* value;
    } cases[] = {
        {"nothing", nullptr, ""},
        {"starting", &f->core().StartupState, "x"},
        {"first load", &f->core().StartupState, "z"},
        {"layout tool", &tavrin::toolbarState(*f).toolsw1, "x"},
        {"home navigation", &f->browsingState().SuppressHomeNavigation, "x"},
        {"already sounded", &f->skipsound, "x"},
        {"previous-tab key", &f->wbsw1, "x"},
    };
    int target = 2;
    for (const auto& c : cases) {
        const std::size_t before = sounds.plays().size();
        if (c.flag)
            *c.flag = QString::fromLatin1(c.value);
        clickTab(target);
        if (c.flag)
            c.flag->clear();
        EXPECT_EQ(sounds.plays().size() - before, c.flag ? 0u : 1u) << c.quietBecause;
        target = target == 2 ? 3 : 2;
    }
}

TEST_F(Keys, DropsRefuseOnlyProgramsAndFolders)
{
    web.addPage(page("http://www.executive.test/", "Exec"));
    forms::DataObject data;
    data.setText("www.executive.test");
    f->dropwebsw = 1;
    f->WebTabStrip_OLEDragDrop(0, &data);
    EXPECT_TRUE(engineOf(1)->calls().last().startsWith("Navigate www.executive.test"));
    const qsizetype calls = engineOf(1)->calls().size();
    for (const char* refused : {"Folder>News", "Editor^^/usr/bin/ed", ""}) {
        data.setText(refused);
        f->dropwebsw = 1;
        f->WebTabStrip_OLEDragDrop(0, &data);
        EXPECT_EQ(engineOf(1)->calls().size(), calls) << refused;
    }
}

TEST_F(Keys, PlacementCycleDependsOnTheTabLook)
{
    forms::TabStrip& strip = f->TabStrip1(0);
    f->mnutabs->setChecked(false);
    f->McToolBar1(0).setVisible(true);
    QStringList seen;
    auto state = [&] {
        return f->mnutabs->Checked() ? QString::number(strip.Placement()) : QString("off");
    };
    for (int i = 0; i < 4; ++i) {
        f->CycleWebTabsPlacement();
        seen << state();
    }
    EXPECT_EQ(seen, (QStringList{"0", "1", "off", "0"}));
    // With the old tab look: top, right, bottom, off.
    f->mnubackr(4).setChecked(true);
    f->mnutabs->setChecked(false);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        f->CycleWebTabsPlacement();
        seen << state();
    }
    EXPECT_EQ(seen, (QStringList{"0", "3", "1", "off"}));
}

TEST_F(Keys, ScrollBarsForAllTabsGoOffAndOnTogether)
{
    f->ToggleScrollBars("x");
    for (int n = 1; n <= 20; ++n)
        if (f->TabBrowser(n)) {
            EXPECT_EQ(f->tabscrollbars(n), "no") << n;
        }
    f->ToggleScrollBars(QString()); // the current tab alone flips back
    EXPECT_EQ(f->tabscrollbars(1), "yes");
    f->ToggleScrollBars("x");
    for (int n = 1; n <= 20; ++n)
        if (f->TabBrowser(n)) {
            EXPECT_EQ(f->tabscrollbars(n), "yes") << n;
        }
}

TEST_F(Keys, StopPopupsAlwaysFollowsItsMenu)
{
    EXPECT_EQ(press('Q', 2), 0);
    EXPECT_TRUE(f->mnus1->Checked());
    EXPECT_EQ(session->core.StopPopupsAlways, "x");
    press('Q', 2);
    EXPECT_FALSE(f->mnus1->Checked());
    EXPECT_EQ(session->core.StopPopupsAlways, "");
}

// The menu items whose command a shortcut key runs show that key beside their caption, and their
// name stays the caption; a real press of the key on the window runs the command once, the
// window's key preview alone handling it, with the item's menu opened before or not.
TEST_F(Keys, MenuItemsShowTheirShortcutKeysAndAPressRunsTheCommandOnce)
{
    const struct {
        const char* name;
        int index;
        const char* keys;
    } items[] = {
        {"mnuopen", -1, "Ctrl+N"},    {"mnu2b", -1, "Shift+F12"},    {"mnusearch", 0, "Ctrl+F12"},
        {"mnuopeu", 0, "Ctrl+U"},     {"mnuprint", 0, "Ctrl+P"},     {"mnusearch1", -1, "Ctrl+S"},
        {"mnufind", 0, "Ctrl+F"},     {"mnurand", -1, "Ctrl+Y"},     {"mnurand1", 0, "Ctrl+T"},
        {"mnubut", -1, "F2"},         {"mnusquare", -1, "F3"},       {"mnutool1", -1, "F4"},
        {"mnutflat", -1, "F6"},       {"mnutfb", -1, "F7"},          {"mnubclr", -1, "Shift+F7"},
        {"mnusmall", -1, "F8"},       {"mnularge1", -1, "Shift+F8"}, {"mnularge", -1, "Ctrl+F8"},
        {"mnutrgt", 0, "F9"},         {"mnus1", -1, "Ctrl+Q"},       {"mnuscrsav", -1, "Ctrl+D"},
        {"mnuauto", -1, "Ctrl+B"},    {"mnuautoref", -1, "Ctrl+R"},  {"mnuautoref1", -1, "Ctrl+J"},
        {"mnuaswitch", -1, "Ctrl+L"}, {"mnuswitch", -1, "Ctrl+Z"},   {"mnushist", -1, "Ctrl+H"},
    };
    EXPECT_EQ(std::size(items), 27u);
    int shown = 0;
    for (const auto& want : items) {
        SCOPED_TRACE(want.name);
        forms::Menu* item = nullptr;
        for (forms::ControlBase* c : f->Controls())
            if (auto* m = dynamic_cast<forms::Menu*>(c);
                m && m->Name() == QLatin1String(want.name) &&
                (want.index < 0 || m->Index() == want.index))
                item = m;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ShortcutText(), QString::fromLatin1(want.keys));
        QAction* a = item->action();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(want.keys)));
        EXPECT_EQ(a->text(), item->Caption());
        ++shown;
    }
    EXPECT_EQ(shown, 27);
    // Items without a key of their own show none.
    EXPECT_TRUE(f->mnuatop(19).action()->shortcut().isEmpty());

    // Ctrl+Q flips the stop of popups: run twice, it would stay as it was.
    f->Show();
    QWidget* window = f->window();
    window->activateWindow();
    QCoreApplication::processEvents();
    // The keys go where a person's would: to the control with the focus, the address box.
    f->Combo1->SetFocus();
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    bool stopped = f->mnus1->Checked();
    for (const bool menuMade : {false, true}) {
        SCOPED_TRACE(menuMade ? "menu made" : "menu not made");
        if (menuMade)
            f->mnus1->ParentMenu()->submenu();
        QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
        stopped = !stopped;
        EXPECT_EQ(f->mnus1->Checked(), stopped);
    }
}

} // namespace

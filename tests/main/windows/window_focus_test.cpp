// Where the keyboard goes in a further window: into its page, as in the first window, and never
// to the first control of the form that happens to take focus.

#include "platform/forms/check_box.h"
#include "tests/main/windows/windows_fixture.h"

#include <QApplication>
#include <QWidget>

namespace {

using windows_test::WindowsHarness;

QWidget* pageView(tavrin::frmBrowse& w)
{
    return w.WebBrowser1->widget();
}

// True when the keyboard is in widget (or in the part of it that takes the keys).
bool keysGoTo(const QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

bool keysGoToThePage(tavrin::frmBrowse& w)
{
    return keysGoTo(pageView(w));
}

QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    if (!f)
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(f->metaObject()->className());
}

void activate(WindowsHarness& h, tavrin::frmBrowse& w)
{
    // The platform reports the activation as a window-system event, which only the event loop
    // takes in.
    w.window()->activateWindow();
    QApplication::processEvents();
    h.clock->advance(10);
}

enum class Opened { NewWindowCommand, PageRequestAsPopup, ShiftOnGo };

tavrin::frmBrowse* open(WindowsHarness& h, Opened how)
{
    tavrin::frmBrowse& m = h.main();
    switch (how) {
    case Opened::NewWindowCommand:
        m.favneww = QStringLiteral("http://plain.test/");
        m.shft = QStringLiteral("o");
        m.OpenNewBrowserWindow();
        m.shft.clear();
        break;
    case Opened::PageRequestAsPopup:
        m.mnus2(5).setChecked(true);
        m.TabBrowser(1)->Navigate2(QString::fromLatin1(windows_test::kOpener));
        break;
    case Opened::ShiftOnGo:
        m.Combo1->setText(QStringLiteral("pop.test"));
        m.Command3->MouseDown.raise(1, 1, 0.0, 0.0);
        m.Command3->Click.raise();
        break;
    }
    h.clock->advance(3000);
    const auto all = h.windows();
    return all.size() == 2 ? all.back() : nullptr;
}

TEST(WindowFocus, AFurtherWindowGivesThePageTheKeysWhenItBecomesActive)
{
    const struct {
        const char* name;
        Opened how;
        bool popup;
    } cases[] = {
        {"New Window command", Opened::NewWindowCommand, false},
        {"page request as a popup", Opened::PageRequestAsPopup, true},
        {"Shift on Go", Opened::ShiftOnGo, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowsHarness h;
        tavrin::frmBrowse& m = h.main();
        activate(h, m);
        ASSERT_TRUE(keysGoToThePage(m)) << qPrintable(focusName());

        tavrin::frmBrowse* w = open(h, c.how);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Visible());
        ASSERT_EQ(w->WebBrowser1->ReadyState(), 4);
        EXPECT_EQ(w->offsw == QLatin1String("x"), c.popup);
        // Finished while another window was active, it left that window's keyboard alone.
        EXPECT_TRUE(keysGoToThePage(m)) << qPrintable(focusName());

        activate(h, *w);
        EXPECT_TRUE(keysGoToThePage(*w)) << qPrintable(focusName());
        EXPECT_FALSE(keysGoTo(w->Check1(9).widget()));

        // Back and forth, each window keeps its page's focus.
        activate(h, m);
        EXPECT_TRUE(keysGoToThePage(m)) << qPrintable(focusName());
        activate(h, *w);
        EXPECT_TRUE(keysGoToThePage(*w)) << qPrintable(focusName());
    }
}

TEST(WindowFocus, AFurtherWindowActiveAtItsFirstCompletionFocusesItsDocument)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.favneww = QStringLiteral("http://plain.test/");
    m.shft = QStringLiteral("o");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    tavrin::frmBrowse& w = h.last();
    h.clock->advance(5); // shown on the event loop's next turn, its page still loading
    ASSERT_TRUE(w.Visible());
    ASSERT_NE(w.WebBrowser1->ReadyState(), 4);
    activate(h, w);
    // Until then the keys wait on a bar of the window (the tab bar, which is on), neither in the
    // page nor on the meter.
    EXPECT_FALSE(keysGoToThePage(w)) << qPrintable(focusName());
    EXPECT_FALSE(keysGoTo(w.Check1(9).widget()));
    ASSERT_EQ(w.tabsw, "x");
    EXPECT_TRUE(keysGoTo(w.TabStrip1(0).widget()) || keysGoTo(w.McToolBar1(0).widget()))
        << qPrintable(focusName());
    h.clock->advance(2000);
    ASSERT_EQ(w.WebBrowser1->ReadyState(), 4);
    EXPECT_TRUE(keysGoToThePage(w)) << qPrintable(focusName());
    EXPECT_TRUE(w.WebBrowser1->Document().hasFocus());
}

} // namespace

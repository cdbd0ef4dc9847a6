// Web tabs on the real web engine: three tabs on local pages, Back and Forward with the Back
// menu, removing the middle tab, the focus following the mouse into a page, and a picture of
// the window with the tab-bar buttons.

#include "controls/button/uc_button.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 60000);
}

QString writePage(test_support::TempEnv& env, const QString& name, const QString& title,
                  const QString& colour)
{
    const QString path = env.path(name);
    vb::writeLines(path, {"<html><head><title>" + title + "</title></head>",
                          "<body style='background:" + colour +
                              "; color:white; font:32px sans-serif; height:3000px'>",
                          "<h1>" + title + "</h1></body></html>"});
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

void moveMouseOver(QWidget* view, int x, int y)
{
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QPoint local(x, y);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

TEST(WebTabsOnTheRealEngine, BackForwardRemoveFocusAndTheTabBarButtons)
{
    test_support::TempEnv env;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    const QString one = writePage(env, "one.htm", "Page One", "#2a6");
    const QString two = writePage(env, "two.htm", "Page Two", "#26a");
    const QString three = writePage(env, "three.htm", "Page Three", "#a62");

    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    session.start();
    ASSERT_TRUE(waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return !f.tabbusy(1) && !f.WebBrowser1->Busy(); }));
    auto loaded = [&](int n, const QString& url) {
        return waitFor([&] {
            browser::WebBrowser* b = f.TabBrowser(n);
            return b->LocationURL() == url && !b->Busy() && b->ReadyState() == 4;
        });
    };

    // Tab 1: One, then Two; tab 2: Three; tab 3: One.
    f.WebBrowser1->Navigate2(one);
    ASSERT_TRUE(loaded(1, one));
    f.WebBrowser1->Navigate2(two);
    ASSERT_TRUE(loaded(1, two));
    ASSERT_TRUE(waitFor([&] { return !f.tabbusy(2); }));
    f.WebBrowser9(2).Navigate2(three);
    ASSERT_TRUE(loaded(2, three));
    f.WebBrowser9(3).Navigate2(one);
    ASSERT_TRUE(loaded(3, one));
    ASSERT_TRUE(waitFor([&] { return f.TabStrip1(0).Tabs(2).Tag() == "Page Three"; }));
    EXPECT_EQ(f.TabStrip1(0).Tabs(1).Caption(), "Page Two");
    EXPECT_EQ(f.TabStrip1(0).Tabs(3).Caption(), "Page One");
    // The Back menu of tab 1 leads to page One.
    EXPECT_EQ(f.Toolbar2->Buttons(1).ButtonMenus(1).Key(), "1" + one);

    // Back and Forward in tab 1.
    ASSERT_TRUE(waitFor([&] { return browsingVars(f).backen(1); }));
    f.GoBack();
    ASSERT_TRUE(loaded(1, one));
    ASSERT_TRUE(waitFor([&] { return browsingVars(f).fwdlist(1)[0].endsWith("^;^" + two); }))
        << browsingVars(f).fwdlist(1)[0].toStdString();
    EXPECT_TRUE(browsingVars(f).backlist(1)[0].endsWith("^;^" + one));
    EXPECT_EQ(f.Toolbar2->Buttons(2).ButtonMenus(1).Key(), "0" + two);
    ASSERT_TRUE(waitFor([&] { return browsingVars(f).fwden(1); }));
    f.GoForward();
    ASSERT_TRUE(loaded(1, two));
    ASSERT_TRUE(waitFor([&] { return browsingVars(f).backlist(1)[0].endsWith("^;^" + two); }));
    EXPECT_TRUE(browsingVars(f).fwdlist(1)[0].isEmpty());
    // The finished page shows where it is, not that it is connecting.
    ASSERT_TRUE(waitFor([&] { return f.Label2->Caption().startsWith("Location: "); }))
        << f.Label2->Caption().toStdString();

    // Remove the middle tab (tab 2): the tab before it becomes current.
    f.TabStrip1(0).Tabs(2).setSelected(true);
    ASSERT_EQ(f.websw, 2);
    f.shft = "x";
    f.AddRemoveWebTab(0);
    f.shft.clear();
    EXPECT_EQ(f.numtabs, 5);
    EXPECT_EQ(f.websw, 1);
    EXPECT_EQ(f.TabStrip1(0).Tabs(2).Caption(), "Page One");
    EXPECT_EQ(f.TabStrip1(0).Tabs(3).Caption(), "Web3");

    // The mouse over the page takes the focus into it.
    QWidget* window = f.hostWidget()->window();
    window->activateWindow();
    ASSERT_TRUE(waitFor([&] { return f.IsActiveWindow(); }));
    f.Check1(9).SetFocus();
    QWidget* view = f.WebBrowser1->engine()->widget();
    ASSERT_TRUE(waitFor([&] {
        f.setf.clear();
        moveMouseOver(view, 100 + int(f.Timer1->Interval()) % 7, 120);
        return view->hasFocus() || (view->focusProxy() && view->focusProxy()->hasFocus());
    }));
    EXPECT_TRUE(waitFor([&] { return f.WebBrowser1->Document().hasFocus(); }));

    // A picture of the window with the tab-bar buttons.
    ASSERT_TRUE(f.ucButton1(88).Visible());
    ASSERT_TRUE(f.ucButton1(89).Visible());
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        shot = window->grab().toImage();
        const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return c.blue() > 0x80 && c.red() < 0x60; // Page Two
    }));
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/tavrin_web_tabs.png"));
}

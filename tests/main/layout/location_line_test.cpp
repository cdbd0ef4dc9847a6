// The location line at the foot of a browser window: drawn whole inside the window, down to its
// foot or to the bands docked under it, with nothing over it, in every arrangement and look;
// the layout still reckons with the line's own height for the page area.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <functional>

#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/layout/layout_window.h"
#include "tests/support/tavrin_looks.h"

namespace {

using Window = layout_test::Window;

struct Arrangement {
    const char* name;
    std::function<void(tavrin::frmBrowse&)> set;
};

const Arrangement kArrangements[] = {
    {"toolbar mode", [](tavrin::frmBrowse&) {}},
    {"title bar off", [](tavrin::frmBrowse& w) { w.toffsw = "x"; }},
    {"maximised", [](tavrin::frmBrowse& w) { w.setWindowState(forms::vbMaximized); }},
    {"XP bars", [](tavrin::frmBrowse& w) { tavrin::ToggleXPStyle1(w); }},
    {"image mode", [](tavrin::frmBrowse& w) { w.mnubut->Click.raise(); }},
    {"square mode", [](tavrin::frmBrowse& w) { w.mnusquare->Click.raise(); }},
    {"favorites area", [](tavrin::frmBrowse& w) { tavrin::ToggleFavoritesArea(w); }},
    {"bands above the line", [](tavrin::frmBrowse& w) { tavrin::ViewMenuCommand(w, 9); }},
    {"bands below the line", [](tavrin::frmBrowse& w) { tavrin::ViewMenuCommand(w, 10); }},
    {"XP bars below the line",
     [](tavrin::frmBrowse& w) {
         tavrin::ToggleXPStyle1(w);
         tavrin::ViewMenuCommand(w, 10);
     }},
    {"no web tabs, thin frame",
     [](tavrin::frmBrowse& w) {
         layout_test::plainWindow(w);
         w.mnuframe->setChecked(true);
     }},
};

QRect onClient(QWidget* client, QWidget* w)
{
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}

TEST(LocationLineLayout, LiesWholeAtTheWindowsFootWithNothingOverItInEveryArrangementAndLook)
{
    test_support::forEachTavrinLook([](const QString& look) {
        int seen = 0;
        for (const Arrangement& a : kArrangements) {
            // Heights that do and do not come to whole pixels.
            for (const double height : {8000.0, 7007.0}) {
                const std::string where =
                    look.toStdString() + a.name + " at " + std::to_string(int(height));
                Window t;
                tavrin::frmBrowse& w = t.w();
                t.size(11000, 8000);
                a.set(w);
                t.size(11000, height);
                QWidget* client = w.hostWidget();
                QWidget* line = w.Label2->widget();
                ASSERT_TRUE(client && line) << where;
                if (!line->isVisibleTo(client))
                    continue;
                ++seen;
                // The layout reckons with the line's own height.
                EXPECT_EQ(tavrin::LocationBarHeight(w),
                          w.WindowState() == forms::vbMaximized ? 315 : 310)
                    << where;
                const QRect r = onClient(client, line);
                // Down to the window's foot, or to the top of the bands docked under the line.
                int foot = client->height();
                const forms::CoolBar& bands = *w.CoolBar1;
                if (bands.Visible() && bands.Align() == 2)
                    foot = onClient(client, bands.widget()).top();
                EXPECT_TRUE(client->rect().contains(r))
                    << where << ": the line at " << r.y() << "+" << r.height()
                    << " is cut by the window's foot at " << client->height();
                EXPECT_EQ(r.bottom() + 1, foot) << where << ": the line does not end at the foot";
                EXPECT_GE(r.height(), line->fontMetrics().height()) << where;
                for (forms::ControlBase* base : w.Controls()) {
                    auto* c = dynamic_cast<forms::Control*>(base);
                    // The line's pane stands behind it; the page's progress bar shows over the
                    // line's right end only while a page loads.
                    if (!c || c == &*w.Label2 || c == &w.Picture6(14) || c == &w.ProgressBar1(0))
                        continue;
                    QWidget* cw = c->widget();
                    if (!cw || cw == client || !cw->isVisibleTo(client))
                        continue;
                    const QRect o = onClient(client, cw);
                    EXPECT_FALSE(o.intersects(r))
                        << where << ": " << c->Name().toStdString() << "(" << c->Index() << ") at "
                        << o.x() << "," << o.y() << " " << o.width() << "x" << o.height()
                        << " stands over the line at " << r.y() << "+" << r.height();
                }
                // Its pane, in the looks that show one, ends at the same foot.
                QWidget* pane = w.Picture6(14).widget();
                if (pane && pane->isVisibleTo(client)) {
                    const QRect p = onClient(client, pane);
                    EXPECT_EQ(p.bottom() + 1, foot) << where << ": the line's pane";
                }
            }
        }
        EXPECT_GE(seen, 20) << look.toStdString() << "the line showed in too few arrangements";
    });
}

// An address or status too long for the line stays on its one line, cut at the zoom box: a
// long text with blanks, wrapped, ended its first line early and hid the rest below the line.
TEST(LocationLineLayout, ALongTextStaysOnTheLinesOneLine)
{
    Window t;
    tavrin::frmBrowse& w = t.w();
    t.size(11000, 8000);
    auto* line = qobject_cast<QLabel*>(w.Label2->widget());
    ASSERT_NE(line, nullptr);
    QString text = QStringLiteral("Shortcut to");
    while (line->fontMetrics().horizontalAdvance(text) < 2 * line->width())
        text += QStringLiteral(" http://a.test/some/page.htm");
    w.Label2->setCaption(text);
    EXPECT_FALSE(w.Label2->wrapsCaption());
    EXPECT_FALSE(line->wordWrap());
}

} // namespace

// Tavrin's colours on screen: the window with random system colours on, the Color Adjust window
// and the XP toolbar colour sets window; the pictures are kept with the build's screenshots.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "main/colours/colour_adjust.h"
#include "main/colours/frm_browse13.h"
#include "main/colours/frm_browse8.h"
#include "main/core/session.h"
#include "platform/gdi/colors.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"

namespace {

void settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

QString shotPath(const char* name)
{
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

// The window as it is on screen, saved under the name.
QImage grabShown(QWidget* window, const char* name)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    settle();
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(shotPath(name)));
    return shot;
}

// The colour shown at the middle of a control of the window.
win::ColorValue middleOf(const QImage& shot, QWidget* window, QWidget* control)
{
    const QPoint p = control->mapTo(window, control->rect().center()) * shot.devicePixelRatio();
    return gdi::colorOfPixel(shot.pixel(p));
}

TEST(ColoursOnScreen, RandomColoursColorAdjustAndTheColourSets)
{
    tavrin_test::ColoursHarness h;
    tavrin::frmBrowse& w = h.w();
    const win::ColorValue userFace = win::GetSysColor(15);
    // A fixed spread of draws, so that the picture shows a varied set and the same one each run.
    unsigned seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        h.draws.push_back(double((seed >> 8) % 1000) / 1000.0);
    }
    w.butsw.clear();
    w.mnurand->Click.raise();
    h.ticks(2);
    ASSERT_NE(win::GetSysColor(15), userFace);
    QWidget* main = w.hostWidget()->window();
    main->resize(1000, 700);
    main->show();
    const QImage randomShot = grabShown(main, "tavrin_random_colours");
    // The menu bar pane docked on the form (the Kids modes' own menu bar) shows the random menu
    // colour; inside the band bar it wears the bands' colours like every other band.
    QWidget* pane = w.Picture5->widget();
    if (pane && pane->isVisible() && w.Picture5->Align() != 0) {
        EXPECT_EQ(middleOf(randomShot, main, pane), win::GetSysColor(4));
    }

    tavrin::OpenColorAdjust(*h.session);
    tavrin::frmBrowse8* adjust = tavrin::ColorAdjustDialog();
    ASSERT_NE(adjust, nullptr);
    QWidget* adjustWindow = adjust->hostWidget()->window();
    const QImage adjustShot = grabShown(adjustWindow, "tavrin_color_adjust");
    // Each swatch shows the colour in force for its slot (slot 15 the button face).
    EXPECT_EQ(middleOf(adjustShot, adjustWindow, adjust->Picture1(15).widget()),
              win::GetSysColor(15));
    EXPECT_EQ(middleOf(adjustShot, adjustWindow, adjust->Picture1(13).widget()),
              win::GetSysColor(13));
    forms::Unload(*adjust);

    tavrin::OpenToolbarColorSets(*h.session);
    tavrin::frmBrowse13* sets = tavrin::ToolbarColorSetsDialog();
    ASSERT_NE(sets, nullptr);
    grabShown(sets->hostWidget()->window(), "tavrin_xp_colour_sets");
    forms::Unload(*sets);
}

} // namespace

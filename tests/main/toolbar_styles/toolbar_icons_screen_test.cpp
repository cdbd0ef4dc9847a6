// Screenshots of the toolbars in Toolbar mode with the pictures of several icon sets and
// sizes, kept under screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QWidget>

#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/forms/snapshot.h"
#include "tests/main/toolbar_styles/icons_fixture.h"

namespace {

using icons_test::IconsHarness;

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

void settle(IconsHarness& h)
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        h.ticks(2);
    }
}

TEST(ToolbarIconsScreen, ToolbarModeShowsEachSetsPictures)
{
    const struct {
        const char* set;
        const char* size; // "", "small", "large"
    } shots[] = {{"d", ""},       {"d2", ""},      {"d3", "large"}, {"d5", ""},
                 {"d6", "large"}, {"d7", "large"}, {"d8", ""},      {"d9", "small"}};
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (const auto& s : shots) {
        SCOPED_TRACE(s.set);
        IconsHarness h;
        h.startWithSet(QLatin1String(s.set));
        tavrin::frmBrowse& w = h.w();
        // Toolbar mode with its bands, as the mode switch leaves it.
        w.butsw = QStringLiteral("t");
        for (int i = 0; i <= 23; ++i)
            if (forms::Image* kids = w.imgdef.find(i))
                kids->setVisible(false);
        tavrin::BuildToolbarBands(w);
        w.CoolBar1->setVisible(true);
        tavrin::ApplyToolbarIcons(w);
        tavrin::LayoutMainWindow(w);
        settle(h);
        if (QLatin1String(s.size) == QLatin1String("small")) {
            int k = 119;
            w.KeyDown.raise(k, 0);
        } else if (QLatin1String(s.size) == QLatin1String("large")) {
            int k = 119;
            w.KeyDown.raise(k, 1);
        }
        settle(h);
        const QImage bar = forms::grabControl(*w.Toolbar2);
        ASSERT_FALSE(bar.isNull());
        // Pictures on the buttons: far more colours than a bare bar.
        EXPECT_GT(colourCount(bar), 40);
        const QImage shot = w.hostWidget()->window()->grab().toImage();
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/tavrin_toolbar_icons_") +
                              QLatin1String(s.set) +
                              (*s.size ? QLatin1Char('_') + QLatin1String(s.size) : QString()) +
                              QStringLiteral(".png")));
    }
}

} // namespace

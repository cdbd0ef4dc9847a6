// Screenshots of the toolbars in Toolbar mode with the pictures of several icon sets and
// sizes, on the real web engine, kept under screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QSet>

#include "main/toolbar_styles/artwork_catalog.h"
#include "platform/forms/snapshot.h"
#include "tests/main/toolbars/screen_window.h"

namespace {

using toolbars_test::ScreenWindow;

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(ToolbarIconsScreen, ToolbarModeShowsEachSetsPictures)
{
    const struct {
        const char* set;
        const char* size; // "", "small", "large"
    } shots[] = {{"d", ""},       {"d2", ""},      {"d3", "large"}, {"d5", ""},
                 {"d6", "large"}, {"d7", "large"}, {"d8", ""},      {"d9", "small"}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.set);
        ScreenWindow t;
        EXPECT_GT(tavrin::art::WriteIconSetFiles(t.data), 100);
        t.writeProfile({{34, QLatin1String(s.set)}});
        t.start();
        tavrin::frmBrowse& w = *t.f;
        ASSERT_EQ(w.butsw, "t");
        // F8: small pictures without text; Shift+F8: large ones with text.
        int k = 119;
        if (QLatin1String(s.size) == QLatin1String("small"))
            w.KeyDown.raise(k, 0);
        else if (QLatin1String(s.size) == QLatin1String("large"))
            w.KeyDown.raise(k, 1);
        test_support::runEventsFor(400);
        const QImage shot = t.paintedShot();
        t.expectBandsWhole();
        const QImage bar = forms::grabControl(*w.Toolbar2);
        ASSERT_FALSE(bar.isNull());
        // Pictures on the buttons: far more colours than a bare bar.
        EXPECT_GT(colourCount(bar), 40);
        t.save(shot, QStringLiteral("tavrin_toolbar_icons_") + QLatin1String(s.set) +
                         (*s.size ? QLatin1Char('_') + QLatin1String(s.size) : QString()));
    }
}

} // namespace

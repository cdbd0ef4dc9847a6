// A person tries each button mode, with and without the bar on the right: the page always keeps
// at least half of the window's width.
#include "tests/e2e/tavrin_journey.h"

#include <QFile>

namespace e2e {
namespace {

struct ButtonMode {
    const char* name;
    const char* key;        // the Buttons menu's shortcut
    const char* screenshot; // the name of the window's picture in this mode
};

const ButtonMode kModes[] = {{"Image", "F2", "tavrin_wm_layout_mode_image"},
                             {"Square", "F3", "tavrin_wm_layout_mode_square"},
                             {"Toolbar", "F4", "tavrin_wm_layout_mode_toolbar"}};
const QRgb kPageColour = qRgb(0x20, 0xb0, 0x40);

class TavrinButtonModes : public TavrinJourney, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        server.page(QStringLiteral("/green.html"),
                    QByteArray("<!DOCTYPE html><html><head><title>Green</title></head>"
                               "<body style='margin:0;background:#20b040'></body></html>"));
        server.page(QStringLiteral("/typed.html"), QStringLiteral("Typed"), QStringLiteral("T"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    // The widest stretch of the page's colour along a few rows of the window.
    int pageWidth() const
    {
        const QImage shot = desktop.grab(client());
        int widest = 0;
        for (int y = shot.height() / 5; y < shot.height(); y += shot.height() / 10) {
            int run = 0;
            for (int x = 0; x < shot.width(); ++x) {
                run = shot.pixel(x, y) == kPageColour ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        return widest;
    }
    // The first row of the page, down the middle of the window (-1 when it does not show).
    int pageTop() const
    {
        const QImage shot = desktop.grab(client());
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(shot.width() / 2, y) == kPageColour)
                return y;
        return -1;
    }
    // In Toolbar mode the bar on the right stands below the bands: the right end of the menu
    // bar and of the address row (the search box) shows no picture of the bar, the strip beside
    // the page does.
    void expectBarBelowTheBands()
    {
        const int top = pageTop();
        ASSERT_GT(top, 40) << "the page does not show below the bands";
        const int right = client().width() - 22;
        const int overBands = colourfulPixels(QRect(right, 0, 22, top - 4));
        const int besidePage = colourfulPixels(QRect(right, top, 22, 300));
        EXPECT_EQ(overBands, 0) << "the bar on the right runs over the bands; the window: "
                                << desktop
                                       .keep(desktop.grab(client()),
                                             QStringLiteral("bar-on-right-over-bands"))
                                       .toStdString();
        EXPECT_GT(besidePage, 0) << "the bar on the right does not show beside the page";
    }
    // Makes a profile with "Show Bar On Right" checked in the set-up window, and starts Tavrin
    // again so that it opens with that profile.
    void profileWithBarOnRight()
    {
        const WindowId setup = openSetup();
        ASSERT_NE(setup, 0u) << "the set-up window did not open";
        desktop.settledGeometry(setup);
        const QString in = desktop.title(setup);
        desktop.click(
            control(QStringLiteral("text"), QStringLiteral("This is the user profile name"), in));
        desktop.type(QStringLiteral("Kim"));
        desktop.click(control(QStringLiteral("text"),
                              QStringLiteral("This will be the screen title at top of screen"),
                              in));
        desktop.type(QStringLiteral("Kim Browser"));
        desktop.click(control(QStringLiteral("page tab"), QStringLiteral("Options"), in));
        desktop.click(
            control(QStringLiteral("check box"), QStringLiteral("Show Bar On Right"), in));
        // The home page of its first tab, so that the window opens on the page.
        desktop.click(control(QStringLiteral("page tab"), QStringLiteral("Home Pages"), in));
        // The box beside "Tab 1", named by its design name (it has no caption or tip).
        desktop.click(control(QStringLiteral("text"), QStringLiteral("Text25(0)"), in));
        desktop.type(server.url(QStringLiteral("/green.html")).toString());
        desktop.click(control(QStringLiteral("push button"), QStringLiteral("Add User"), in));
        ASSERT_TRUE(waitUntil(
            [&] { return QFile::exists(home.dataFolder() + QStringLiteral("/BrowseKim.txt")); },
            10s))
            << "the profile was not made";
        desktop.click(control(QStringLiteral("push button"), QStringLiteral("Exit"), in));
        ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(setup); }, 10s));
        ASSERT_NO_FATAL_FAILURE(closeTavrin());
        ASSERT_NO_FATAL_FAILURE(startTavrin({}, QStringLiteral("Green")));
        ASSERT_TRUE(title().endsWith(QStringLiteral("Kim Browser"))) << why();
    }
};

TEST_P(TavrinButtonModes, ThePageKeepsHalfTheWindow)
{
    const bool barOnRight = GetParam();
    if (barOnRight)
        ASSERT_NO_FATAL_FAILURE(profileWithBarOnRight());
    else
        goTo(server.url(QStringLiteral("/green.html")));
    ASSERT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Green - ")); }, 20s))
        << why();
    for (const ButtonMode& mode : kModes) {
        desktop.click(addressBox().center()); // the address box has the keys, not the page
        desktop.key(QString::fromLatin1(mode.key));
        int width = 0;
        const int half = client().width() / 2;
        // The page keeps its width through the change: it is checked once the window has
        // been laid out again.
        desktop.settledGeometry(window, 1500ms);
        EXPECT_TRUE(waitUntil([&] { return (width = pageWidth()) >= half; }, 10s))
            << mode.name << " buttons" << (barOnRight ? " with the bar on the right" : "")
            << ": the page is " << width << " px wide in a window of " << client().width()
            << "; the window: "
            << desktop
                   .keep(desktop.grab(client()),
                         QStringLiteral("button-mode-%1%2")
                             .arg(QLatin1String(mode.name),
                                  barOnRight ? QStringLiteral("-bar-on-right") : QString()))
                   .toStdString();
        if (barOnRight && QLatin1String(mode.name) == QLatin1String("Toolbar"))
            expectBarBelowTheBands();
        screenshot(QString::fromLatin1(mode.screenshot) +
                   (barOnRight ? QStringLiteral("_bar_on_right") : QString()));
    }
    // In Toolbar mode the address box takes a click and the keys typed after it, the bar on the
    // right notwithstanding.
    goTo(server.url(QStringLiteral("/typed.html")));
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Typed - ")); }, 20s))
        << "the address typed did not open" << (barOnRight ? " with the bar on the right" : "")
        << "; " << why();
}

INSTANTIATE_TEST_SUITE_P(BarOnRight, TavrinButtonModes, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "BarOnRight" : "NoBarOnRight");
});

} // namespace
} // namespace e2e

#include "tests/e2e/tavrin_journey.h"

namespace e2e {

void TavrinJourney::TearDown()
{
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString file = desktop.keep(
            desktop.grab(), QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()));
        std::printf("screen at the failure: %s\n", qPrintable(file));
        if (tavrin)
            std::printf("Tavrin's last output:\n%s\n", qPrintable(tavrin->output()));
    }
    tavrin.reset();
}

void TavrinJourney::startTavrin(const QStringList& args)
{
    tavrin = std::make_unique<App>(tavrinProgram(), home, args);
    window = tavrin->waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin$")), 60s);
    ASSERT_NE(window, 0u) << "Tavrin showed no main window\n" << tavrin->output().toStdString();
    // The start page is shown and the window has the keyboard.
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == window; }, 20s))
        << "Tavrin's window did not get the focus";
}

void TavrinJourney::closeTavrin()
{
    desktop.requestClose(window);
    ASSERT_TRUE(tavrin->waitForExit(30s)) << "Tavrin did not end after a close request";
    EXPECT_EQ(tavrin->exitCode(), 0) << tavrin->output().toStdString();
    window = 0;
}

bool TavrinJourney::waitForPageTitle(const QString& pageTitle, std::chrono::milliseconds timeout)
{
    const QString wanted = pageTitle + QStringLiteral(" - Tavrin");
    return waitUntil([&] { return title() == wanted; }, timeout);
}

void TavrinJourney::goTo(const QUrl& url)
{
    desktop.click(at(400, 84));
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(url.toString());
    desktop.key(QStringLiteral("Return"));
}

std::string TavrinJourney::why() const
{
    return "the title is \"" + title().toStdString() + "\"";
}

} // namespace e2e

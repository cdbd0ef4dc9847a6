// A parent has set Tavrin to block pages by keyword; the child types an address with one.
#include "tests/e2e/tavrin_journey.h"

#include <QFile>

namespace e2e {
namespace {

class TavrinBlocking : public TavrinJourney {};

// The blocking settings are in the data folder as the History window's blocking page leaves
// them (keyword "forbidden", blocking on). The person types the address of a page whose
// address holds the keyword and presses Enter: the block page shows in its place, and the page
// is never asked of the server; a page without the keyword still opens.
TEST_F(TavrinBlocking, ABlockedKeywordShowsTheBlockPageWithoutAsking)
{
    server.page(QStringLiteral("/forbidden.html"), QStringLiteral("Secret page"),
                QStringLiteral("no"));
    server.page(QStringLiteral("/fine.html"), QStringLiteral("Fine page"), QStringLiteral("yes"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    QFile settings(home.dataFolder() + QStringLiteral("/QvaddrBK.hst"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("forbidden\r\nTrue\r\n\r\n\r\n");
    settings.close();
    ASSERT_NO_FATAL_FAILURE(startTavrin());

    goTo(server.url(QStringLiteral("/forbidden.html")));
    EXPECT_TRUE(waitUntil([&] { return title().startsWith(QStringLiteral("Web Blocker")); }, 20s))
        << why();
    EXPECT_FALSE(server.heard(QStringLiteral("/forbidden.html")))
        << "the blocked page was asked of the server";
    goTo(server.url(QStringLiteral("/fine.html")));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Fine page"))) << why();
    EXPECT_FALSE(server.heard(QStringLiteral("/forbidden.html")))
        << "the blocked page was asked of the server";
}

} // namespace
} // namespace e2e

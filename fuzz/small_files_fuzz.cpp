// Tavrin's one-value files: QvFavWidth.txt (the favorites area's width), QvLastColor.txt (the
// colour set loaded last), linkalt.txt (the links bar's picture style) and BrowseInstance.txt
// (the count of running Tavrins). Each gets the whole input. Whatever they hold, the width is
// one the area can take, the style steps through its cycle or is left alone, and the count stays
// within the processes that run.

#include "fuzz/fuzz_support.h"
#include "main/core/instance_count.h"
#include "main/favorites/links_bar_entries.h"
#include "main/layout/favorites_width.h"
#include "main/layout/main_window_layout.h"
#include "platform/vb/text_file.h"

#include <cmath>

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder();

    const FavoritesWidth w = FavoritesWidthFrom(
        vb::readLines(fuzz::writeInput(QStringLiteral("QvFavWidth.txt"), bytes)));
    FUZZ_CHECK(std::isfinite(w.newwidth));
    FUZZ_CHECK(w.newwidth == kDefaultFavoritesWidth ||
               (w.newwidth >= kMinFavoritesWidth && w.newwidth <= 1e6));
    FUZZ_CHECK(w.newwidth != kDefaultFavoritesWidth || w.holdpos == 241 ||
               w.holdpos == int(std::lround(w.newwidth / 15 + 38)));
    FUZZ_CHECK(w.holdpos >= 38 && w.holdpos <= 1e6 / 15 + 39);

    const auto last = vb::readLines(fuzz::writeInput(QStringLiteral("QvLastColor.txt"), bytes));
    FUZZ_CHECK(last.has_value());
    for (const QString& line : *last)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));

    const auto style = vb::readLines(fuzz::writeInput(QStringLiteral("linkalt.txt"), bytes));
    FUZZ_CHECK(style.has_value());
    const auto next = favorites::NextLinkIconStyle(style->value(0), true);
    static const QStringList cycle{QStringLiteral("ie2"), QStringLiteral("ie3"),
                                   QStringLiteral("ie4"), QString()};
    FUZZ_CHECK(!next || cycle.contains(*next));
    FUZZ_CHECK(favorites::NextLinkIconStyle(style->value(0), false) == QStringLiteral("ie1"));

    fuzz::writeInput(QStringLiteral("BrowseInstance.txt"), bytes);
    FUZZ_CHECK(InstanceCountFile(folder) == folder + QStringLiteral("/BrowseInstance.txt"));
    const int in = CountInstanceIn(folder, 3);
    FUZZ_CHECK(in >= 1 && in <= 3);
    const int out = CountInstanceOut(folder, 2);
    FUZZ_CHECK(out >= 0 && out <= 2 && out <= in);
    return 0;
}

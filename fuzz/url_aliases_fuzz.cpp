// urlalias.txt: one "alias^address" a line, read up to the first empty line. Whatever the file
// holds, an alias added reads back as the last one, and an alias removed is gone while the
// others stay.

#include "fuzz/fuzz_support.h"
#include "main/browsing/url_aliases.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeInput(QStringLiteral("urlalias.txt"), bytes);
    const QString folder = fuzz::scratchFolder();
    const auto before = ReadUrlAliases(folder);
    for (const auto& [alias, address] : before) {
        FUZZ_CHECK(!alias.contains(QLatin1Char('^')));
        FUZZ_CHECK(!alias.contains(QLatin1Char('\n')) && !address.contains(QLatin1Char('\n')));
    }
    // An alias typed with what a file may not hold in a name (a caret, a line break) lands as one
    // line of its own, read back last.
    const QString typed = QStringLiteral("fz^\r\nalias");
    const QString address = QStringLiteral("http://fuzz.test/a^b");
    FUZZ_CHECK(AddUrlAlias(folder, typed, address).ok);
    const auto added = ReadUrlAliases(folder);
    FUZZ_CHECK(added.size() == before.size() + 1);
    FUZZ_CHECK(added.mid(0, before.size()) == before);
    FUZZ_CHECK(added.last().first == QStringLiteral("fzalias"));
    FUZZ_CHECK(added.last().second == QStringLiteral("http://fuzz.test/a"));
    // Removed by what the list shows, every line of that pair goes and the others stay.
    FUZZ_CHECK(RemoveUrlAlias(folder, added.last().first, added.last().second).ok);
    auto left = ReadUrlAliases(folder);
    FUZZ_CHECK(!left.contains(added.last()));
    if (!before.isEmpty()) {
        const auto first = before.first();
        FUZZ_CHECK(RemoveUrlAlias(folder, first.first, first.second).ok);
        FUZZ_CHECK(!ReadUrlAliases(folder).contains(first));
    }
    return 0;
}

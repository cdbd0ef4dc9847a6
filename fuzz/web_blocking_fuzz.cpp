// QvaddrBK.hst: the blocked keywords (line 1, "," between them), blocking on (line 2) and the
// levels (lines 3 and 4). The input's lines 5 and 6 stand for a page's title and address and the
// rest for its HTML. Whatever they hold, the keyword found is one the file lists and the page
// holds, and the content check finds the first keyword of the list that the page holds, as a
// plain search of each keyword in turn does.

#include "fuzz/fuzz_support.h"
#include "main/profiles/web_blocking.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

namespace {

std::optional<QString> firstContained(const QStringList& keywords, const QString& text)
{
    for (const QString& k : keywords)
        if (!k.isEmpty() && k != QLatin1String(" ") && text.contains(k.toUpper()))
            return k;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder();
    fuzz::writeInput(QStringLiteral("QvaddrBK.hst"), bytes);
    const auto lines = vb::readLines(WebBlockingFile(folder));
    FUZZ_CHECK(lines.has_value());
    const QString first = lines->value(0);
    const QStringList keywords = first.isEmpty() ? QStringList() : first.split(QLatin1Char(','));
    const QStringList usable = UsableKeywords(keywords);
    for (const QString& k : usable)
        FUZZ_CHECK(keywords.contains(k) && !k.isEmpty() && k != QLatin1String(" "));
    const QString title = lines->value(4);
    const QString address = lines->value(5);
    const QString html = lines->mid(6).join(QStringLiteral("\r\n"));

    if (const auto hit = FindTitleOrAddressKeyword(usable, title, address)) {
        FUZZ_CHECK(usable.contains(*hit));
        BlockedTitle(*hit, title, address, false);
    }
    const auto level3 = FindContentKeyword(usable, html, true);
    FUZZ_CHECK(level3 == firstContained(usable, html.toUpper()));
    const auto level2 = FindContentKeyword(usable, html, false);
    FUZZ_CHECK(level2 == firstContained(usable, TextOutsideMarkup(html)));
    if (level2)
        FUZZ_CHECK(level3.has_value());
    return 0;
}

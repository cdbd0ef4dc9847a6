// BrowseSearch.txt ("name^home", the default engine's line marked "^<==") and BrowseSearch1.txt
// ("name^query prefix"): the input up to its first NUL byte is the first file, the rest the
// second. Whatever they hold, the editing rules do what they say: the engine marked is the
// default, a prefix set reads back, an engine removed is gone, and a search address adds nothing
// of its own to the engine's query.

#include "fuzz/fuzz_support.h"
#include "main/browsing/web_search.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

namespace {

QString nameOf(const QString& line)
{
    return line.section(QLatin1Char('^'), 0, 0);
}

QString withoutBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray engines = nul < 0 ? bytes : bytes.left(nul);
    const QByteArray prefixes = nul < 0 ? QByteArray() : bytes.mid(nul + 1);
    const auto lines = vb::readLines(fuzz::writeInput(QStringLiteral("BrowseSearch.txt"), engines));
    const auto urls =
        vb::readLines(fuzz::writeInput(QStringLiteral("BrowseSearch1.txt"), prefixes));
    FUZZ_CHECK(lines && urls);

    const SearchEngine current = DefaultSearchEngine(*lines);
    FUZZ_CHECK(!current.found || !current.name.contains(QLatin1Char('^')));
    FUZZ_CHECK(!current.home.contains(QStringLiteral("^<==")));
    const QStringList names = EngineNames(*lines);
    int tried = 0;
    for (const QString& name : names) {
        if (++tried > 16)
            break;
        // Marking an engine makes it the default, whatever the other lines hold.
        const QStringList marked = MarkDefaultEngine(*lines, name);
        const SearchEngine chosen = DefaultSearchEngine(marked);
        FUZZ_CHECK(chosen.found && chosen.name == name);
        for (const QString& line : marked)
            FUZZ_CHECK(!line.contains(QStringLiteral("^<==")) || nameOf(line) == name);
        FUZZ_CHECK(marked.size() == lines->size());
        // A prefix set for it reads back, and the prompt shows it.
        const QString prefix = QStringLiteral("https://find.test/?q=");
        const QStringList set = SetQueryPrefix(*urls, name, prefix);
        FUZZ_CHECK(QueryPrefixOf(set, name) == prefix);
        FUZZ_CHECK(PromptPrefixOf(set, name) == QStringLiteral("https://find.test/?q="));
        // Removed, it is gone and the others stay in their order.
        const QStringList removed = RemoveEngine(*lines, name);
        FUZZ_CHECK(!EngineNames(removed).contains(name));
        QStringList others = names;
        others.removeAll(name);
        FUZZ_CHECK(EngineNames(removed) == others);
        QueryPrefixOf(*urls, name);
        BuiltInQueryPrefix(current.home);
    }
    // The search words are the query's alone: nothing in them adds a parameter or a fragment.
    const QString prefix = QueryPrefixOf(*urls, current.name);
    const QString text = withoutBreaks(QString::fromUtf8(prefixes.left(256)));
    const QString address = SearchAddress(prefix, text);
    FUZZ_CHECK(address.startsWith(prefix));
    const QString query = address.mid(prefix.size());
    for (QChar c : {u'&', u'#', u'=', u' ', u'?'})
        FUZZ_CHECK(!query.contains(c));
    LeavesSearchEngine(text, prefix);
    return 0;
}

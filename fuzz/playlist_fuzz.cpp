// A play-list as Tavrin's AutoBrowse and Quorrel's cycler read it (in both header layouts),
// its entries, the pages made for its pictures and videos, and the small files that name lists
// (the pointer file, the startup lists and Quorrel's startup queue).

#include <limits>

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/list_fields.h"
#include "controls/lists/media_pages.h"
#include "fuzz/fuzz_support.h"
#include "platform/vb/convert.h"

using namespace lists;

namespace {

int markupCount(const QStringList& page)
{
    int n = 0;
    for (const QString& line : page)
        for (QChar c : line)
            n += c == u'<' || c == u'>' || c == u'"' || c == u'\'';
    return n;
}

void checkHeader(const ListHeader& h)
{
    // The header as written reads back with the same values.
    const ListHeader again = ListHeader::parse(h.line(), h.layout);
    FUZZ_CHECK(again.delay == h.delay);
    FUZZ_CHECK(again.defaultTime == h.defaultTime);
    FUZZ_CHECK(again.defaultSize == h.defaultSize);
    FUZZ_CHECK(again.daisyChain == h.daisyChain);
    FUZZ_CHECK(again.effect == h.effect);
    h.scrollbarsOffWhileRunning();
    // The special popup's offset: the header's number when an int holds it, else 10.
    const auto n = vb::parseNumber(h.popupSpeedOffset);
    const bool fits = n && *n > std::numeric_limits<int>::min() - 1.0 &&
                      *n < std::numeric_limits<int>::max() + 1.0;
    const int offset = h.popupSpeedOffsetMs();
    FUZZ_CHECK(offset == (h.layout == HeaderLayout::Tavrin && fits ? int(*n) : 10));
}

void checkEntry(const ListEntry& e, const ListHeader& h)
{
    const ListEntry again = ListEntry::parse(e.line());
    FUZZ_CHECK(again.line() == e.line());
    isPictureOrVideo(e.address);
    isPictureSize(e.size);
    listField(e.address);
    // Whatever an entry holds, a generated page has the markup of a page for a plain file:
    // the list's text lands escaped.
    const QString attribute = mediaAttribute(e.address);
    for (QChar c : {u'<', u'>', u'"', u'\''})
        FUZZ_CHECK(!attribute.contains(c));
    const QString size = e.size.isEmpty() ? h.defaultSize : e.size;
    isPictureAddress(e.address);
    isVideoAddress(e.address);
    mediaBaseName(e.address);
    const bool natural = e.address.contains(QLatin1String(".BMP"), Qt::CaseInsensitive) ||
                         e.address.contains(QLatin1String(".GIF"), Qt::CaseInsensitive);
    const QString benign = natural ? QStringLiteral("a.bmp") : QStringLiteral("a.jpg");
    FUZZ_CHECK(markupCount(picturePageLines(e.address, size, h.effect)) ==
               markupCount(picturePageLines(benign, size, h.effect)));
    FUZZ_CHECK(markupCount(videoPageLines(e.address, size, h.effect, e.address)) ==
               markupCount(videoPageLines(benign, size, h.effect, benign)));
}

void readAs(const QString& name, const QByteArray& bytes)
{
    const QString path = fuzz::writeInput(name, bytes);
    const std::optional<AutoBrowseList> list = readList(path);
    FUZZ_CHECK(list.has_value());
    if (list->hasHeader)
        checkHeader(list->header);
    transitionLines(list->header.effect);
    // The entries a list can run; a cycler shows each the same way, however many there are.
    for (qsizetype i = 0; i < list->entryLines.size() && i < 64; ++i)
        checkEntry(list->entry(i), list->header);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    readAs(QStringLiteral("FuzzList.txt"), bytes);
    readAs(QStringLiteral("QUORRELFuzz.txt"), bytes);
    const QString path = fuzz::writeInput(QStringLiteral("Pointer.txt"), bytes);
    readPointerFile(path);
    FUZZ_CHECK(readStartupLists(path).size() == 3);
    if (const auto queue = readStartupQueue(path))
        FUZZ_CHECK(queue->size() <= StartupQueueSlots);
    return 0;
}

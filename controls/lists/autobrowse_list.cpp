#include "controls/lists/autobrowse_list.h"

#include <limits>

#include "platform/vb/convert.h"
#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"

namespace lists {

namespace {

const QChar Sep = QLatin1Char('^');

constexpr int CompanionFields = 7;
constexpr int TavrinFields = 9;

} // namespace

HeaderLayout layoutForPath(const QString& path)
{
    const QString up = path.toUpper();
    const bool inQuorrelFolder =
        up.contains(QLatin1String("QUORREL\\")) || up.contains(QLatin1String("QUORREL/"));
    if (up.contains(QLatin1String("QUORREL")) && !inQuorrelFolder)
        return HeaderLayout::Companion;
    return HeaderLayout::Tavrin;
}

HeaderLayout layoutForHeader(HeaderLayout expected, int fieldCount)
{
    // Quorrel's editor writes six fields and Tavrin's writes seven for a companion list, nine
    // for its own: a count that only one layout produces settles it whatever was expected.
    if (fieldCount == 6 || fieldCount == 7)
        return HeaderLayout::Companion;
    if (fieldCount >= 8)
        return HeaderLayout::Tavrin;
    return expected;
}

HeaderLayout layoutForHeader(const QString& path, int fieldCount)
{
    return layoutForHeader(layoutForPath(path), fieldCount);
}

int fieldIndex(HeaderLayout layout, HeaderField field)
{
    const bool a = layout == HeaderLayout::Companion;
    switch (field) {
    case HeaderField::Delay:
        return 0;
    case HeaderField::AddressBoxes:
        return a ? 1 : 4;
    case HeaderField::ScrollbarsOff:
        return a ? 6 : 1;
    case HeaderField::SpecialPopup:
        return a ? -1 : 2;
    case HeaderField::PopupSpeedOffset:
        return a ? -1 : 3;
    case HeaderField::DefaultTime:
        return a ? 2 : 5;
    case HeaderField::DefaultSize:
        return a ? 3 : 6;
    case HeaderField::DaisyChain:
        return a ? 4 : 7;
    case HeaderField::Effect:
        return a ? 5 : 8;
    }
    return -1;
}

QString caretForm(const QString& line)
{
    if (line.contains(Sep))
        return line;
    QString out = line;
    out.replace(QLatin1Char(','), Sep);
    return out;
}

bool isHeaderLine(const QString& line)
{
    return line.startsWith(QLatin1String("Delay"));
}

// ---- Header ---------------------------------------------------------------------------------

bool ListHeader::has(HeaderField field) const
{
    const int i = fieldIndex(layout, field);
    return i >= 0 && i < fieldCount;
}

bool ListHeader::scrollbarsOffWhileRunning() const
{
    if (layout == HeaderLayout::Companion)
        return scrollbarsOff != QLatin1String("0");
    return scrollbarsOff == QLatin1String("1");
}

int ListHeader::popupSpeedOffsetMs() const
{
    if (layout == HeaderLayout::Companion)
        return 10;
    const auto n = vb::parseNumber(popupSpeedOffset);
    // A number no millisecond count can hold ("25e100") is no offset either.
    if (!n || *n <= double(std::numeric_limits<int>::min()) - 1 ||
        *n >= double(std::numeric_limits<int>::max()) + 1)
        return 10;
    return static_cast<int>(*n);
}

ListHeader ListHeader::parse(const QString& line, HeaderLayout layout)
{
    ListHeader h;
    h.layout = layout;
    const QStringList f = caretForm(line).split(Sep);
    h.fieldCount = static_cast<int>(f.size());
    h.delay = f.value(0).mid(5);
    auto take = [&](HeaderField field, QString& into) {
        if (h.has(field))
            into = f.value(fieldIndex(layout, field));
    };
    take(HeaderField::AddressBoxes, h.addressBoxes);
    take(HeaderField::ScrollbarsOff, h.scrollbarsOff);
    take(HeaderField::SpecialPopup, h.specialPopup);
    take(HeaderField::PopupSpeedOffset, h.popupSpeedOffset);
    take(HeaderField::DefaultTime, h.defaultTime);
    take(HeaderField::DefaultSize, h.defaultSize);
    take(HeaderField::DaisyChain, h.daisyChain);
    take(HeaderField::Effect, h.effect);
    return h;
}

ListHeader ListHeader::parse(const QString& line, const QString& path)
{
    return parseExpecting(line, layoutForPath(path));
}

ListHeader ListHeader::parseExpecting(const QString& line, HeaderLayout expected)
{
    const auto count = static_cast<int>(caretForm(line).split(Sep).size());
    return parse(line, layoutForHeader(expected, count));
}

QString ListHeader::line() const
{
    QStringList f;
    if (layout == HeaderLayout::Companion) {
        f.resize(CompanionFields);
        f[6] = scrollbarsOff;
    } else {
        f.resize(TavrinFields);
        f[fieldIndex(layout, HeaderField::ScrollbarsOff)] = scrollbarsOff;
        f[fieldIndex(layout, HeaderField::SpecialPopup)] = specialPopup;
        f[fieldIndex(layout, HeaderField::PopupSpeedOffset)] = popupSpeedOffset;
    }
    f[0] = QStringLiteral("Delay") + delay;
    f[fieldIndex(layout, HeaderField::AddressBoxes)] = addressBoxes;
    f[fieldIndex(layout, HeaderField::DefaultTime)] = defaultTime;
    f[fieldIndex(layout, HeaderField::DefaultSize)] = defaultSize;
    f[fieldIndex(layout, HeaderField::DaisyChain)] = daisyChain;
    f[fieldIndex(layout, HeaderField::Effect)] = effect;
    // Quorrel's editor has no scroll-bar field; its lists end after the effect.
    if (layout == HeaderLayout::Companion && scrollbarsOff.isEmpty())
        f.removeLast();
    return f.join(Sep);
}

// ---- Entries --------------------------------------------------------------------------------

ListEntry ListEntry::parse(const QString& line)
{
    const QStringList f = caretForm(line).split(Sep);
    return ListEntry{f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5)};
}

QString ListEntry::line() const
{
    return QStringList{address, displayTime, autoScroll, scrollSpeed, forceScroll, size}.join(Sep);
}

// ---- Whole lists ----------------------------------------------------------------------------

std::optional<AutoBrowseList> readList(const QString& path, QString* why)
{
    return readList(path, layoutForPath(path), why);
}

std::optional<AutoBrowseList> readList(const QString& path, HeaderLayout expected, QString* why)
{
    auto lines = vb::readLines(path, vb::TextKind::PlayList, why);
    if (!lines)
        return std::nullopt;
    AutoBrowseList list;
    if (!lines->isEmpty() && isHeaderLine(lines->first())) {
        list.hasHeader = true;
        list.header = ListHeader::parseExpecting(lines->takeFirst(), expected);
    } else {
        list.header.layout = expected;
    }
    list.entryLines = *lines;
    return list;
}

vb::FileResult writeList(const QString& path, const ListHeader& header,
                         const QList<ListEntry>& entries)
{
    QStringList out{header.line()};
    for (const ListEntry& e : entries) {
        if (!e.address.isEmpty())
            out << e.line();
    }
    if (out.size() == 1)
        return vb::FileResult::failure(QStringLiteral("The list has no addresses"));
    return vb::writeLines(path, out);
}

// ---- Pointer files --------------------------------------------------------------------------

std::optional<QString> readPointerFile(const QString& path)
{
    auto lines = vb::readLines(path);
    if (!lines)
        return std::nullopt;
    return lines->value(0);
}

vb::FileResult writePointerFile(const QString& path, const QString& listPath)
{
    return vb::writeLines(path, {listPath});
}

QStringList readStartupLists(const QString& path)
{
    QStringList parts = readPointerFile(path).value_or(QString()).split(QLatin1Char(','));
    parts.resize(3);
    return parts;
}

namespace {

vb::FileResult removeFile(const QString& path)
{
    if (!vb::FileExists(path))
        return {};
    const vb::KillResult k = vb::Kill(path);
    return k.ok() ? vb::FileResult{} : vb::FileResult::failure(k.error);
}

bool allEmpty(const QStringList& parts)
{
    for (const QString& p : parts) {
        if (!p.isEmpty())
            return false;
    }
    return true;
}

} // namespace

vb::FileResult writeStartupLists(const QString& path, const QStringList& lists)
{
    QStringList parts = lists;
    parts.resize(3);
    if (allEmpty(parts))
        return removeFile(path);
    return vb::writeLines(path, {parts.join(QLatin1Char(','))});
}

std::optional<QStringList> readStartupQueue(const QString& path)
{
    auto lines = vb::readLines(path, vb::TextKind::PlayList);
    if (!lines)
        return std::nullopt;
    QStringList queue;
    for (qsizetype i = 0; i < lines->size() && i < StartupQueueSlots; ++i) {
        if (!lines->at(i).isEmpty())
            queue << lines->at(i);
    }
    return queue;
}

vb::FileResult writeStartupQueue(const QString& path, const QStringList& boxes)
{
    QStringList lines = boxes.mid(0, StartupQueueSlots);
    lines.resize(StartupQueueSlots);
    if (allEmpty(lines))
        return removeFile(path);
    return vb::writeLines(path, lines);
}

} // namespace lists

// The history log (BrowseHist.txt, and StopPop.txt in the same form): each line split into
// date and time, user, title and address as the History Display and the favorites area's
// history list show it, and the removal of chosen lines that the History Display offers.

#include <QFileInfo>

#include "fuzz/fuzz_support.h"
#include "main/profiles/history_list.h"
#include "main/profiles/page_visits.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = fuzz::scratchFolder();
    const QString path =
        fuzz::writeInput(QFileInfo(HistoryFile(folder)).fileName(), fuzz::bytesOf(data, size));
    const std::optional<QStringList> before = vb::readLines(path);
    FUZZ_CHECK(before.has_value());
    QStringList chosen;
    for (qsizetype i = 0; i < before->size(); ++i) {
        const QString& line = before->at(i);
        const HistoryEntry e = ParseHistoryLine(line);
        // Nothing in the line is hidden: what is not a field is a separator.
        FUZZ_CHECK(line.startsWith(e.dateTime));
        FUZZ_CHECK(line.endsWith(e.address));
        FUZZ_CHECK(line.contains(e.user) && line.contains(e.title));
        FUZZ_CHECK(e.dateTime.size() + e.user.size() + e.title.size() + e.address.size() <=
                   line.size());
        if (e.dateTime.isEmpty())
            FUZZ_CHECK(e.title == line);
        if (i % 2 == 1)
            chosen << line;
    }
    // The chosen rows go, each once, and every other line stays.
    FUZZ_CHECK(RemoveHistoryLines(folder, chosen).ok);
    const std::optional<QStringList> after = vb::readLines(path);
    FUZZ_CHECK(after && after->size() == before->size() - chosen.size());
    return 0;
}

// Qvaddr.txt (the typed-address history, oldest first) and comboaddr.txt (the address boxes'
// drop-down list, most recent first). Whatever they hold, an address added stands first and
// once, one removed is gone in every case spelling, and the others keep their order.

#include "fuzz/fuzz_support.h"
#include "main/browsing/address_lists.h"
#include "main/browsing/address_text.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder();
    fuzz::writeInput(QStringLiteral("Qvaddr.txt"), bytes);
    const auto typed = vb::readLines(TypedAddressFile(folder));
    FUZZ_CHECK(typed.has_value());
    const QString drop = fuzz::writeInput(QStringLiteral("comboaddr.txt"), bytes);
    const auto lines = vb::readLines(drop);
    FUZZ_CHECK(lines.has_value());

    // Each line of the file, and a spelling of the first in another case, added to the list.
    QStringList candidates = lines->mid(0, 8);
    if (!lines->isEmpty())
        candidates << lines->first().toUpper();
    candidates << QStringLiteral("http://fuzz.test/");
    for (const QString& line : candidates) {
        const QString stored = StoredAddressForm(line);
        const QStringList added = DropDownListAfterAdding(*lines, stored);
        FUZZ_CHECK(!added.isEmpty() && added.first() == stored);
        for (qsizetype i = 1; i < added.size(); ++i)
            FUZZ_CHECK(added[i].compare(stored, Qt::CaseInsensitive) != 0);
        const QStringList removed = DropDownListAfterRemoving(added, stored);
        for (const QString& kept : removed)
            FUZZ_CHECK(kept.compare(stored, Qt::CaseInsensitive) != 0);
        FUZZ_CHECK(removed == DropDownListAfterRemoving(*lines, stored));
        FailedAddressKey(line);
    }
    // Deleting from the file: the line and its other spellings go, written whole.
    if (!lines->isEmpty()) {
        const QString gone = lines->first();
        FUZZ_CHECK(DeleteDropdownAddress(folder, gone).ok);
        const auto after = vb::readLines(drop);
        FUZZ_CHECK(after.has_value());
        for (const QString& kept : *after)
            FUZZ_CHECK(kept.compare(gone, Qt::CaseInsensitive) != 0);
        FUZZ_CHECK(*after == DropDownListAfterRemoving(*lines, gone));
    }
    return 0;
}

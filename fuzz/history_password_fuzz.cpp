// QvHistP.hst: line 1 is the history password's hash record, or an earlier version's password in
// plain text. Whatever the file holds, only an absent file or an empty first line opens the
// guarded functions without a password, and a damaged record opens them for no password at all.

#include "fuzz/fuzz_support.h"
#include "main/profiles/history_password.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder();
    const QString path = fuzz::writeInput(QStringLiteral("QvHistP.hst"), bytes);
    FUZZ_CHECK(path == HistoryPasswordFile(folder));
    const auto lines = vb::readLines(path);
    FUZZ_CHECK(lines.has_value());
    const QString first = lines->value(0);
    const StoredPassword state = HistoryPasswordState(folder);
    FUZZ_CHECK((state == StoredPassword::None) == first.isEmpty());
    FUZZ_CHECK(HistoryPasswordSet(folder) == (state == StoredPassword::Set));
    // A guess that is not the stored line: refused unless no password is set. (The right
    // password of a hash record is not tried: its many rounds would take the run's time.)
    const QString guess = QStringLiteral("fuzz-guess\x01");
    if (first != guess) {
        const bool opens = HistoryPasswordMatches(folder, guess);
        FUZZ_CHECK(opens == (state == StoredPassword::None));
    }
    if (state == StoredPassword::Damaged)
        FUZZ_CHECK(!HistoryPasswordMatches(folder, first));
    return 0;
}

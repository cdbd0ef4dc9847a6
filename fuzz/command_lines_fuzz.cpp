// Quorrel's command lines: a command file from the shared folder read as the machine's poll
// reads it (size limit, first line, "^" fields, the signature field), then the fields each
// command takes apart. The input's fields are also signed as a console signs them, and must
// pass the machine's check unchanged.

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "fuzz/fuzz_support.h"
#include "platform/vb/text_file.h"

using namespace monitor;

namespace {

const QString kMachine = QStringLiteral("FUZZ");
const QString kKey = QStringLiteral("fuzzing key 1234");

void takeApart(const QStringList& fields, const QDateTime& now)
{
    obeyedWithoutKey(fields.value(0));
    if (const auto end = lengthEndTime(fields.value(2), now))
        FUZZ_CHECK(*end <= defaultEndTime(now));
    colourField(fields.value(4));
    colourField(fields.value(5));
    isWebAddress(fields.value(6));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.size() > kMaxCommandBytes)
        return 0; // refused unread
    const QStringList lines = vb::splitLines(vb::decodeText(bytes));
    const QStringList fields = lines.value(0).split(QLatin1Char('^'));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::int64_t nowMs = now.toMSecsSinceEpoch();

    const VerifiedCommand read = verifyCommand(fields, kMachine, kKey, nowMs, 0);
    FUZZ_CHECK(read.check != TagCheck::Valid || read.fields.size() == fields.size() - 1);
    tagCheckText(read.check);
    takeApart(read.fields, now);

    // Signed and written as a console writes it, the command reads back as sent.
    const QStringList signedFields = signCommand(fields, kMachine, kKey, nowMs);
    const QStringList back =
        vb::splitLines(vb::decodeText(signedFields.join(QLatin1Char('^')).toUtf8()))
            .value(0)
            .split(QLatin1Char('^'));
    const VerifiedCommand v = verifyCommand(back, kMachine, kKey, nowMs, nowMs - 1);
    FUZZ_CHECK(v.check == TagCheck::Valid && v.fields == fields);
    // The same command again, or for another machine, is refused.
    FUZZ_CHECK(verifyCommand(back, kMachine, kKey, nowMs, nowMs).check == TagCheck::Replayed);
    FUZZ_CHECK(verifyCommand(back, QStringLiteral("OTHER"), kKey, nowMs, 0).check ==
               TagCheck::Wrong);
    return 0;
}

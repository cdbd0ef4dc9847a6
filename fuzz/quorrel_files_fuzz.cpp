// Quorrel's small files in its own folder: Quorrel1.ini (the start-up options, the set-up
// password and the daily restart), QuorrelMonitor.ini (the status folder) and
// QuorrelOfficeFlags.txt (the office types' browser flags to give back). Each gets the whole
// input. Whatever they hold, the options written back read back the same, a password never stays
// in plain text, and the status folder is the file's first line.

#include "cycler/monitor/monitor_files.h"
#include "cycler/setup/password_hash.h"
#include "cycler/window/cycler_options.h"
#include "fuzz/fuzz_support.h"
#include "platform/vb/text_file.h"

using namespace quorrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder();

    const QString ini = fuzz::writeInput(QStringLiteral("Quorrel1.ini"), bytes);
    FUZZ_CHECK(ini == CyclerOptionsFile(folder));
    const auto options = readCyclerOptions(ini);
    FUZZ_CHECK(options.has_value());
    FUZZ_CHECK(options->daily >= 0 && options->daily <= 3);
    FUZZ_CHECK(options->password.isEmpty() || setup::isPasswordHash(options->password));
    FUZZ_CHECK(!options->password.contains(QLatin1Char(',')));
    FUZZ_CHECK(writeCyclerOptions(ini, *options).ok);
    const auto again = readCyclerOptions(ini);
    FUZZ_CHECK(again.has_value() && !again->plainPasswordRead);
    FUZZ_CHECK(again->maximized == options->maximized && again->autoStart == options->autoStart &&
               again->stopPopups == options->stopPopups &&
               again->scrollbarsOff == options->scrollbarsOff &&
               again->fullScreen == options->fullScreen && again->daily == options->daily);
    FUZZ_CHECK(again->password == options->password && again->setby == options->setby);

    const QString monitorIni = fuzz::writeInput(QStringLiteral("QuorrelMonitor.ini"), bytes);
    FUZZ_CHECK(monitorIni == monitor::StatusFolderFile(folder));
    const QString line = monitor::readStatusFolderLine(folder);
    FUZZ_CHECK(line == vb::readLines(monitorIni).value_or(QStringList()).value(0));
    const QString statloc = monitor::withoutTrailingSeparator(line);
    FUZZ_CHECK(statloc == line || statloc + line.right(1) == line);

    const QString flagsFile = fuzz::writeInput(QStringLiteral("QuorrelOfficeFlags.txt"), bytes);
    FUZZ_CHECK(flagsFile == OfficeFlagsFile(folder));
    const auto lines = vb::readLines(flagsFile);
    const auto flags = readOfficeFlags(flagsFile);
    FUZZ_CHECK(flags.has_value() == (lines && lines->size() >= 3));
    if (flags)
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const int n = lines->at(i).toInt(&ok);
            FUZZ_CHECK((*flags)[std::size_t(i)] == (ok ? n : 0));
        }
    return 0;
}

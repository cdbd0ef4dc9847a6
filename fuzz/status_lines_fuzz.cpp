// Quorrel's status lines: the files machines write into the shared status folder, as the
// console reads them on each refresh. Two runs: the input as a status file as it stands, and
// the input's texts as the facts a machine writes, which the console must read back into the
// columns they were written for.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "cycler/monitor/machine_list.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/status_line.h"
#include "fuzz/fuzz_support.h"
#include "platform/vb/text_file.h"

using namespace monitor;

namespace {

const QString& statusFolder()
{
    static const QString folder = [] {
        const QString f = fuzz::scratchFolder() + QStringLiteral("/status");
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

void checkRows(const MachineRows& rows)
{
    for (const auto& [name, row] : rows.rows())
        FUZZ_CHECK(row.columns.size() == 12);
}

void readAsFile(const QByteArray& bytes)
{
    QFile::remove(MachineStatusFile(statusFolder(), QStringLiteral("FUZZ")));
    fuzz::writeInput(QStringLiteral("status/QuorrelFUZZ.mn"), bytes);
    MachineRows rows;
    const FolderSnapshot snapshot = readStatusFolder(statusFolder());
    FUZZ_CHECK(snapshot.reachable && snapshot.files.size() == 1);
    rows.apply(snapshot);
    checkRows(rows);
    // The same file again: its time did not move, so the machine shows as not running.
    rows.apply(readStatusFolder(statusFolder()));
    checkRows(rows);
    FUZZ_CHECK(rows.rows().size() == 1 && rows.rows().begin()->second.stale);
}

void writeAndRead(const QByteArray& bytes)
{
    // The input's texts, cut at each NUL, become what a machine reports.
    const QList<QByteArray> parts = bytes.split('\0');
    const auto part = [&](int i) { return vb::decodeText(parts.value(i)); };
    CyclerFacts facts;
    facts.started = bytes.size() % 2;
    facts.paused = bytes.size() % 3 == 0;
    facts.locationURL = part(0);
    facts.locationName = part(1);
    facts.counter = part(2);
    facts.currentplaylist = part(3);
    StatusExtras x;
    x.user = part(4);
    x.programFolder = part(5);
    x.version = part(6);
    x.stripShown = bytes.size() % 5 == 0;
    x.msgdat1 = part(7);
    x.msgdat3 = part(8);
    x.bibsw = part(9);
    x.bibname = part(10);
    x.note = part(11);
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    const QStringList fields = statusFields(now, facts, x);
    const QString path = MachineStatusFile(statusFolder(), QStringLiteral("FUZZ"));
    FUZZ_CHECK(vb::writeLines(path, {BuildStatusLine(now, facts, x)}).ok);
    // The console reads 8 KB of a file; a longer line is cut, so only shorter ones compare.
    if (QFileInfo(path).size() >= 8000)
        return;
    MachineRows rows;
    rows.apply(readStatusFolder(statusFolder()));
    FUZZ_CHECK(rows.rows().size() == 1);
    const MachineRow& row = rows.rows().begin()->second;
    FUZZ_CHECK(row.machine == QLatin1String("FUZZ"));
    for (int i = 0; i < 10; ++i)
        FUZZ_CHECK(row.columns[i] == fields.value(i));
    FUZZ_CHECK(row.columns[10] == fields.value(10));
    FUZZ_CHECK(row.columns[11] == fields.value(11));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    readAsFile(bytes);
    writeAndRead(bytes);
    return 0;
}

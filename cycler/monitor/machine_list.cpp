/*
 * Turns a folder of status files into the console's rows in two steps. readStatusFolder gathers
 * everything into a snapshot and touches no rows, so it can run apart from MachineRows; apply then
 * merges that snapshot with the rows and times kept from the refresh before.
 */
#include "cycler/monitor/machine_list.h"

#include <QDir>
#include <QFile>

#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/shared_files.h"
#include "platform/vb/text_file.h"

namespace monitor {

namespace {
constexpr qint64 kMaxStatusBytes = 8192;
} // namespace

FolderSnapshot readStatusFolder(const QString& statloc)
{
    FolderSnapshot snap;
    snap.statloc = statloc;
    QDir dir(statloc);
    // An empty path has to be caught first: QDir takes it as the current directory, which exists
    // and would be listed instead.
    if (statloc.isEmpty() || !dir.exists())
        return snap;
    snap.reachable = true;
    const QStringList names =
        dir.entryList({QStringLiteral("*.mn")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    snap.files.reserve(std::size_t(names.size()));
    for (const QString& name : names) {
        MachineStatus m;
        m.machine = machineFromStatusFileName(name);
        // Other accounts write these files: a link, a FIFO or a file too long gives no line.
        const SharedFile f = readSharedFile(dir.filePath(name), kMaxStatusBytes);
        if (f.ok())
            m.line = vb::splitLines(vb::decodeText(f.bytes)).value(0);
        else
            m.unreadable = sharedReadText(f);
        snap.files.push_back(std::move(m));
    }
    return snap;
}

void MachineRows::apply(const FolderSnapshot& snapshot)
{
    // timeMemory_ is left alone, so the next good snapshot is still compared with the last times
    // read.
    if (!snapshot.reachable || snapshot.files.empty()) {
        for (auto& [name, row] : rows_)
            row.stale = true;
        return;
    }
    std::map<QString, MachineRow> next;
    for (const MachineStatus& m : snapshot.files) {
        MachineRow row;
        auto old = rows_.find(m.machine);
        if (old != rows_.end())
            row = old->second;
        row.machine = m.machine;
        row.columns.resize(12);
        const QStringList fields = m.line.split(QLatin1Char('^'));
        // A line that could not be read keeps the columns of the previous refresh.
        if (!m.line.isEmpty()) {
            // A short line updates only the fields it has: with 4 fields, columns 0 to 3 change
            // and 4 to 9 keep their earlier texts.
            for (int i = 0; i < 10 && i < fields.size(); ++i)
                row.columns[i] = fields[i];
        }
        row.columns[10] =
            !m.line.isEmpty() && fields.size() > 10 ? fields[10] : QStringLiteral("No");
        if (!m.line.isEmpty())
            row.columns[11] = fields.value(11);
        const QString time = m.line.isEmpty() ? QString() : fields.value(0);
        const QString remembered =
            timeMemory_.count(m.machine) ? timeMemory_[m.machine] : QString();
        // A machine new to the list is not stale, even with an empty line, as there is nothing to
        // compare it with. After that, an empty line or the same time twice running makes it
        // stale.
        row.stale = old != rows_.end() && (m.line.isEmpty() || time == remembered);
        if (!m.line.isEmpty())
            timeMemory_[m.machine] = time;
        next[m.machine] = std::move(row);
    }
    for (auto it = timeMemory_.begin(); it != timeMemory_.end();)
        it = next.count(it->first) ? std::next(it) : timeMemory_.erase(it);
    rows_ = std::move(next);
}

} // namespace monitor

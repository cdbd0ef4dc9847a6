#include "main/core/instance_count.h"

#include "main/colours/system_colours.h"
#include "main/core/session.h"
#include "platform/vb/convert.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

QString firstLine(const QString& path)
{
    const auto lines = vb::readLines(path);
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

} // namespace

QString InstanceCountFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseInstance.txt");
}

void CountInstanceAndLoadColors(TavrinSession& s)
{
    CoreState& core = s.core;
    const QString countFile = InstanceCountFile(core.DataFolder);
    const bool others = s.otherInstanceRunning && s.otherInstanceRunning();
    if (others) {
        const QString value = firstLine(countFile).trimmed();
        if (value.isEmpty()) {
            vb::writeLines(countFile, {QStringLiteral("1")});
        } else if (const auto n = vb::parseNumber(value)) {
            vb::writeLines(countFile, {vb::CStr(qint64(*n) + 1).trimmed()});
        } else {
            // Not a number: it cannot be increased and goes back as it was.
            vb::writeLines(countFile, {value});
        }
    } else {
        vb::writeLines(countFile, {QStringLiteral("1")});
    }

    const auto saved = vb::readLines(OriginalSystemColorsFile(core.DataFolder));
    if (!saved)
        return;
    for (int i = 0; i < 24 && i < saved->size(); ++i) {
        const auto v = vb::parseNumber(saved->at(i).trimmed());
        if (!v || *v < 0 || *v > 4294967295.0)
            continue;
        if (i < 23)
            core.OriginalSysColors[std::size_t(i)] = win::ColorValue(qint64(*v));
        else
            core.OriginalMenuBarColor = win::ColorValue(qint64(*v));
    }
    core.SysColorsSaved = QStringLiteral("x");
    if (others)
        return;
    // Left over from a run that ended without putting the colours back.
    GenerateRandomSystemColors(s);
    RestoreSystemColors(s);
}

void CountInstanceOut(CoreState& core)
{
    const QString countFile = InstanceCountFile(core.DataFolder);
    const QString value = firstLine(countFile).trimmed();
    const qint64 n = qint64(vb::Val(value)) - 1;
    if (n == 0) {
        vb::Kill(OriginalSystemColorsFile(core.DataFolder));
        vb::Kill(countFile);
        return;
    }
    vb::writeLines(countFile, {vb::CStr(n).trimmed()});
}

} // namespace tavrin

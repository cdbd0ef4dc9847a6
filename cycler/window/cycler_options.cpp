/*
 * Translates between the option files in Quorrel's folder and plain values. Reading tolerates
 * short files by treating absent lines as empty, while writing puts out all seven lines in the
 * order the reader indexes them, so the two must change together. The office flags are read here
 * as well, but all three or none.
 */
#include "cycler/window/cycler_options.h"

#include <QStringList>

#include "cycler/setup/password_hash.h"
#include "platform/vb/text_file.h"

namespace quorrel {

QString CyclerOptionsFile(const QString& folder)
{
    return folder + QStringLiteral("/Quorrel1.ini");
}

std::optional<CyclerOptions> readCyclerOptions(const QString& path)
{
    const auto lines = vb::readLines(path);
    if (!lines)
        return std::nullopt;
    auto on = [&](int i) { return lines->value(i) == QLatin1String("x"); };
    CyclerOptions o;
    o.maximized = on(0);
    o.autoStart = on(1);
    o.stopPopups = on(2);
    o.scrollbarsOff = on(3);
    o.fullScreen = on(4);
    const QString six = lines->value(5);
    if (!six.isEmpty()) {
        // The first comma splits the line, so "abc,Ann,B" gives "abc" and setby "Ann,B"; without a
        // comma the whole line is setby and no password is set.
        const qsizetype comma = six.indexOf(QLatin1Char(','));
        const QString first = comma < 0 ? QString() : six.left(comma);
        o.setby = comma < 0 ? six : six.mid(comma + 1);
        if (setup::isPasswordHash(first)) {
            o.password = first;
        } else if (!first.isEmpty()) {
            o.password = setup::hashPassword(first);
            o.plainPasswordRead = true;
        }
    }
    // Anything but "1", "2" or "3" leaves daily at 0.
    const QString seven = lines->value(6);
    if (seven == QLatin1String("1") || seven == QLatin1String("2") || seven == QLatin1String("3"))
        o.daily = seven.toInt();
    return o;
}

vb::FileResult writeCyclerOptions(const QString& path, const CyclerOptions& o)
{
    // Off is a blank, not an empty string, but the reader takes whatever is not "x" as off.
    auto flag = [](bool v) { return v ? QStringLiteral("x") : QStringLiteral(" "); };
    return vb::writeLines(path,
                          {flag(o.maximized), flag(o.autoStart), flag(o.stopPopups),
                           flag(o.scrollbarsOff), flag(o.fullScreen),
                           o.password + QLatin1Char(',') + o.setby, QString::number(o.daily)});
}

QString OfficeFlagsFile(const QString& folder)
{
    return folder + QStringLiteral("/QuorrelOfficeFlags.txt");
}

std::optional<std::array<std::int32_t, 3>> readOfficeFlags(const QString& path)
{
    const auto lines = vb::readLines(path);
    if (!lines || lines->size() < 3)
        return std::nullopt;
    std::array<std::int32_t, 3> flags{};
    for (int i = 0; i < 3; ++i)
        flags[std::size_t(i)] = lines->at(i).toInt();
    return flags;
}

} // namespace quorrel

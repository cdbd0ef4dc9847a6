/*
 * Reads which XP look Tavrin's start-up profile chose and puts it in force for this process. The
 * data folder leads to the profile name, the name completes the name of a settings file, and that
 * file's first line is kept when XpLookStarts accepts it. A missing list or mark gives an empty
 * profile name, which still leads to a file, QvWinXP.txt.
 */
#include "controls/xp_look/chosen_look.h"

#include "controls/common/theme_state.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace controls::xp {

namespace {

const QLatin1String kStartupMark("^x");

bool isSettingLine(const QString& line)
{
    return line == QLatin1String("ASK") || line == QLatin1String("ASKN") ||
           line == QLatin1String("N");
}

} // namespace

QString TavrinStartupProfile(const QString& tavrinDataFolder)
{
    const auto lines = vb::readLines(tavrinDataFolder + QStringLiteral("/BrowseProfiles.txt"));
    if (!lines)
        return QString();
    for (QString line : *lines) {
        if (isSettingLine(line) || !line.contains(kStartupMark))
            continue;
        // The loop works on a copy of the line, so removing the mark leaves the list as read:
        // "Work^x" gives "Work".
        return line.remove(kStartupMark);
    }
    return QString();
}

QString TavrinXpLookChoice(const QString& tavrinDataFolder)
{
    const QString file = tavrinDataFolder + QStringLiteral("/QvWinXP") +
                         TavrinStartupProfile(tavrinDataFolder) + QStringLiteral(".txt");
    const auto lines = vb::readLines(file);
    if (!lines || lines->isEmpty())
        return QString();
    return lines->first().trimmed();
}

QString TavrinDataFolderToRead()
{
    const QString perUser = shell::dataFolder(QStringLiteral("Tavrin"));
    return vb::FolderExists(perUser) ? perUser : shell::programFolder();
}

void FollowTavrinXpLook()
{
    const QString choice = TavrinXpLookChoice(TavrinDataFolderToRead());
    // The Vista grey and anything unknown leave this program without a look, as in Tavrin.
    themeState().XpColorScheme = XpLookStarts(choice) ? choice : QString();
}

} // namespace controls::xp

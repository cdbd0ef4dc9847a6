#pragma once

#include <QString>

// The files Quorrel keeps in its own folder (the per-user data folder "Quorrel").
namespace quorrel {

inline QString StartupPlayListsFile(const QString& folder)
{
    return folder + QStringLiteral("/StartupQuorrel.txt");
}
inline QString DefaultPlayListFile(const QString& folder)
{
    return folder + QStringLiteral("/DefaultQuorrel.txt");
}
// The list used when neither the startup queue nor the pointer names one.
inline QString DefaultPlayList(const QString& folder)
{
    return folder + QStringLiteral("/QuorrelDefault.txt");
}
inline QString VideoPagePath(const QString& folder, const QString& base)
{
    return folder + QStringLiteral("/Z_MPGQUORVIEW_") + base + QStringLiteral(".htm");
}
inline QString PicturePagePath(const QString& folder, const QString& base)
{
    return folder + QStringLiteral("/Z_JPGQUORVIEW_") + base + QStringLiteral(".htm");
}

// The per-user folder, made when missing (with Quorrel's shipped files copied in at the first
// start); "" when it cannot be made.
QString QuorrelFolder();

} // namespace quorrel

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
// Quorrel's browsers keep their storage in its folder, and its generated pages come through the
// folder's own scheme: they show the pictures and films their entries name, and no page, be it
// a generated one or a local page of a list, reads any other file. Call it before the first
// browser is made.
void UseQuorrelBrowserProfile(const QString& folder);

} // namespace quorrel

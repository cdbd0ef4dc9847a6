#pragma once

// Quorrel's and Lindhop's forms wear the XP look that Tavrin's start-up profile chose, so that
// the three programs look alike as they already share the system colours. The choice is read
// from Tavrin's files once, as the program starts; only "0" to "3" start a look there too.

#include <QString>

namespace controls::xp {

// The profile Tavrin starts with: the first line of BrowseProfiles.txt marked "^x", without
// the mark; empty with no list or no marked line (Tavrin then uses the files of no profile).
QString TavrinStartupProfile(const QString& tavrinDataFolder);
// The first line of QvWinXP<profile>.txt of that profile; empty when there is none.
QString TavrinXpLookChoice(const QString& tavrinDataFolder);
// Where Tavrin keeps its files, found without changing anything: its per-user folder when it
// exists, else the program folder (where an installation that never ran keeps them).
QString TavrinDataFolderToRead();
// The program's start: the chosen look becomes the one in force in this process.
void FollowTavrinXpLook();

} // namespace controls::xp

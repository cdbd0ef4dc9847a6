#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "main/profiles/profile_files.h"

namespace tavrin {

class TavrinSession;
class frmBrowse;

// The profile list as the start-up and the selection dialog read it.

// The profile names of the list (the optional "ASK"/"ASKN"/"N" first line and the "^x" start-up
// mark removed).
QStringList ProfileNames(const QString& dataFolder);
// The profile that starts: RequestedProfile when set, else the one marked "^x"; empty = none.
QString StartupProfile(TavrinSession& s);

// The profile chooser (the selection dialog in profile mode), modal. The chosen name goes to
// RequestedProfile; closing without a choice leaves it as it was. Returns false when the user
// left the start-up question without answering it, which ends the program: the caller must not
// go on starting.
bool ShowProfileChooser(TavrinSession& s);

} // namespace tavrin

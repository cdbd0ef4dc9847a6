#pragma once

#include <QString>
#include <optional>

namespace forms {
class CommonDialog;
}

namespace setup {

// Asks for a Quorrel list with the form's open dialog. The first time in a form (firstsw empty)
// the dialog starts in the program folder, later where the user left it. Nothing when the user
// cancels or picks a file that is not a Quorrel list. Paths on a network share are kept as the
// share names them; there are no drive letters to turn into network names here.
std::optional<QString> pickQuorrelList(forms::CommonDialog& dialog, QString& firstsw,
                                       const QString& folder);

} // namespace setup

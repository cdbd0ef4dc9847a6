/*
 * Runs the open dialog and turns its outcome into a path or nothing.
 */
#include "cycler/setup/list_picker.h"

#include "platform/forms/common_dialog.h"

namespace setup {

std::optional<QString> pickQuorrelList(forms::CommonDialog& dialog, QString& firstsw,
                                       const QString& folder)
{
    // The mark lives in the caller's string, so later calls leave InitDir alone.
    if (firstsw.isEmpty()) {
        firstsw = QStringLiteral("x");
        dialog.InitDir = folder + QLatin1Char('/');
    }
    dialog.Filter = QStringLiteral("AutoBrowseLists (Quorrel*.txt)|;Quorrel*.txt|");
    dialog.FilterIndex = 1;
    // Emptied so that an earlier pick cannot pass for a new one.
    dialog.FileName.clear();
    dialog.CancelError = true;
    if (dialog.ShowOpen() != 0 || dialog.FileName.isEmpty())
        return std::nullopt;
    // A path is taken only when it names a Quorrel list.
    const QString path = dialog.FileName;
    if (!path.toUpper().contains(QStringLiteral("QUORREL")))
        return std::nullopt;
    return path;
}

} // namespace setup

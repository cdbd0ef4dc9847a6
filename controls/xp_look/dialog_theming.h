#pragma once

#include <utility>

#include "platform/win/types.h"

class QWidget;

namespace dialogs {
enum class BuiltDialog;
}

namespace controls::xp {

// Message boxes, input boxes and the common dialogs are built by the dialogs layer after a form
// started theming, so their controls are reached when each dialog is built: a form whose XP look
// owns message boxes (or common dialogs) has the push buttons, check boxes, combo boxes and text
// boxes of those dialogs themed in its scheme (Blue when it set none).
void RegisterDialogOwner(win::HWND owner, bool commonDialogs);
void UnregisterDialogOwner(win::HWND owner, bool commonDialogs);

// Themes a dialog's children when its owner asks for it. A dialog is themed once; its engines
// live as long as it does. Returns the number of engines made.
int ThemeDialog(dialogs::BuiltDialog kind, QWidget* dialog);
// The colour dialog's hot and chosen basic-colour cells (1 to 48; 0, 0 when not themed).
std::pair<int, int> ColorGridCells(const QWidget* dialog);
// The engines a dialog got (0 for one never themed).
int DialogEngineCount(const QWidget* dialog);

} // namespace controls::xp

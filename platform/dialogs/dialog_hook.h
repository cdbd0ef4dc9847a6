#pragma once

#include <functional>

class QWidget;

namespace dialogs {

// The kinds of real dialog, as a hook sees them being built.
enum class BuiltDialog { MessageBox, InputBox, File, Color, Font, Print };

// Called with every real dialog once its controls exist and before it shows, so that a theme can
// reach them. One hook; setting one returns the one it replaces (null = none).
using DialogCreatedHook = std::function<void(BuiltDialog kind, QWidget* dialog)>;
DialogCreatedHook setDialogCreatedHook(DialogCreatedHook hook);
// Runs the hook; errors in it leave the dialog as it was built.
void notifyDialogCreated(BuiltDialog kind, QWidget* dialog);

} // namespace dialogs

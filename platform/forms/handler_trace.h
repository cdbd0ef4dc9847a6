#pragma once

#include <QString>

namespace forms {

class ControlBase;
class Form;

// ---- The handler trace
//
// With SUITE_TRACE_HANDLERS=<file> in the environment, every raise of a control's, a menu
// item's or a form's event that reaches at least one handler appends one line to that file,
// written through at once so that a watcher outside sees it while the program runs:
//     frmBrowse.mnuOptions_Click
//     frmBrowse.Command1(3)_Click          (an element of a control array)
//     frmBrowse.Form_KeyDown               (an event of the form itself)
// Unset (or empty), nothing is written; the setting is read once, at the first raise.

// The line the trace writes for event `event` of control (or of form, when control is null),
// without its line end.
QString handlerTraceLine(const ControlBase* control, const Form* form, const char* event);

// Traces into file from now on, in place of what the environment says; an empty name turns the
// trace off. For tests.
void setHandlerTraceFile(const QString& file);

} // namespace forms

#pragma once

#include <QString>

#include "platform/forms/control.h"

class QWidget;

namespace forms {

// A manual drag of text out of a control, as the controls' OLEDragMode 1 does it: OLEStartDrag
// (Data, AllowedEffects) is raised first and may change both, then the drag runs, then
// OLECompleteDrag gets its effect (0 none, 1 copy, 2 move).
void RunManualDrag(QWidget* source, const QString& text, Event<DataObject&, int&>& start,
                   Event<int>& complete);

} // namespace forms

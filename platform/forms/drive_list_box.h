#pragma once

#include <QString>

#include "platform/forms/control.h"

class QComboBox;

namespace forms {

// The DriveListBox. This system has one drive, its root "/": the list holds that one entry.
// Setting Drive to a path of it keeps "/"; anything else fails with Error 68.
class DriveListBox : public Control {
public:
    explicit DriveListBox(ControlHost& host);

    QString Drive() const { return QStringLiteral("/"); }
    void setDrive(const QString& drive);
    int ListCount() const { return 1; }
    QString List(int i) const { return i == 0 ? Drive() : QString(); }
    int ListIndex() const { return 0; }
    void setListIndex(int i);

    Event<> Change{this, "Change"};

protected:
    bool clicksOnMouseUp() const override { return false; }
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<DriveListBox, void> : ControlArrayEvents<DriveListBox> {
    FORMS_INDEXED_EVENT(DriveListBox, Change);
};
} // namespace forms

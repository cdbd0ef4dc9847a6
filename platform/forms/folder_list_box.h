#pragma once

#include <QString>

#include "platform/forms/control.h"

class QListWidget;

namespace forms {

// What the folder and file list boxes share: a list of the entries of one folder, Path, which
// starts as the current folder. Setting Path to a folder that does not exist fails with Error 76
// and changes nothing; setting the same folder again reads it again.
class FolderListBox : public Control {
public:
    QString Path() const { return path_; }
    void setPath(const QString& path);
    // -1 when no entry of the list is the current one.
    int ListIndex() const { return listIndex_; }
    // Reads the folder again.
    void Refresh() { fill(); }

protected:
    // Makes the list; the derived constructor connects it and fills it.
    explicit FolderListBox(ControlHost& host);
    QListWidget* list() const;
    bool clicksOnMouseUp() const override { return false; }

    // Reads path_ into the list; the current entry is none (or Path's own for the folder list).
    virtual void fill() = 0;
    // Path changed to another folder (after fill): raises the control's event for it.
    virtual void pathChanged() = 0;

    QString path_;
    int listIndex_ = -1;
};

} // namespace forms

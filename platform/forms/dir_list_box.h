#pragma once

#include <QString>
#include <QStringList>

#include "platform/forms/control.h"

class QListWidget;

namespace forms {

// The DirListBox: the folders from the root down to Path, then Path's subfolders. List(-1) is
// Path itself, List(-2) its parent and so on up to the root; List(0 .. ListCount - 1) are the
// subfolders (full paths, in name order, hidden ones left out). Setting Path to a folder that
// does not exist fails with Error 76 and changes nothing; a change of Path raises Change.
// Double-clicking a folder opens it (Path changes).
class DirListBox : public Control {
public:
    explicit DirListBox(ControlHost& host);

    QString Path() const { return path_; }
    void setPath(const QString& path);
    int ListCount() const { return int(subdirs_.size()); }
    // "" for an index outside the list.
    QString List(int i) const;
    // -1 while Path's own entry is the current one; setting it raises Click.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int i);
    // Reads the folder again.
    void Refresh();

    Event<> Change;

protected:
    bool clicksOnMouseUp() const override { return false; }

private:
    QListWidget* list() const;
    void fill();
    int rowOf(int index) const { return index + int(ancestors_.size()) + 1; }
    int indexOfRow(int row) const { return row - int(ancestors_.size()) - 1; }

    QString path_;
    QStringList ancestors_; // root first, Path excluded
    QStringList subdirs_;
    int listIndex_ = -1;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<DirListBox, void> : ControlArrayEvents<DirListBox> {
    FORMS_INDEXED_EVENT(DirListBox, Change);
};
} // namespace forms

#pragma once

#include <QString>
#include <QStringList>

#include "platform/forms/folder_list_box.h"

namespace forms {

// The DirListBox: the folders from the root down to Path, then Path's subfolders. List(-1) is
// Path itself, List(-2) its parent and so on up to the root; List(0 .. ListCount - 1) are the
// subfolders (full paths, in name order, hidden ones left out). Setting Path to a folder that
// does not exist fails with Error 76 and changes nothing; a change of Path raises Change.
// Double-clicking a folder opens it (Path changes).
class DirListBox : public FolderListBox {
public:
    explicit DirListBox(ControlHost& host);

    int ListCount() const { return int(subdirs_.size()); }
    // "" for an index outside the list.
    QString List(int i) const;
    // ListIndex is -1 while Path's own entry is the current one; setting it raises Click.
    void setListIndex(int i);

    Event<> Change{this, "Change"};

protected:
    void fill() override;
    void pathChanged() override { Change.raise(); }

private:
    int rowOf(int index) const { return index + int(ancestors_.size()) + 1; }
    int indexOfRow(int row) const { return row - int(ancestors_.size()) - 1; }

    QStringList ancestors_; // root first, Path excluded
    QStringList subdirs_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<DirListBox, void> : ControlArrayEvents<DirListBox> {
    FORMS_INDEXED_EVENT(DirListBox, Change);
};
} // namespace forms

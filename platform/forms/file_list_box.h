#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/forms/folder_list_box.h"

namespace forms {

// The FileListBox: the files of Path that match Pattern, in name order (case-insensitive).
// Pattern holds one or more wildcard patterns separated by ";" (empty ones, as in
// ";Quorrel*.txt", are skipped; "*.*" means every file); names are matched without regard to
// case. Hidden files (a leading dot) are listed only with Hidden on.
//   Path:     a folder that does not exist fails with Error 76 and changes nothing;
//             PathChange is raised when it changes.
//   Pattern:  PatternChange is raised when it changes.
//   FileName: the current file's name; setting a name with a folder part sets Path, a name
//             with wildcards sets Pattern, a plain name makes that file the current one.
class FileListBox : public FolderListBox {
public:
    explicit FileListBox(ControlHost& host);

    QString Pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    QString FileName() const;
    void setFileName(const QString& name);
    int ListCount() const { return int(files_.size()); }
    QString List(int i) const; // "" outside the list
    // ListIndex -1 clears; setting it raises Click.
    void setListIndex(int i);
    bool Selected(int i) const;
    void setSelected(int i, bool v);
    // 0 none, 1 simple, 2 extended.
    int MultiSelect() const { return multiSelect_; }
    void setMultiSelect(int v);
    bool Hidden() const { return hidden_; }
    void setHidden(bool v);

    Event<> PathChange{this, "PathChange"};
    Event<> PatternChange{this, "PatternChange"};

protected:
    void fill() override;
    void pathChanged() override { PathChange.raise(); }

private:
    QString pattern_ = QStringLiteral("*.*");
    QStringList files_;
    int multiSelect_ = 0;
    bool hidden_ = false;
};

// True when name matches one of the ";"-separated wildcard patterns (case-insensitive).
bool matchesFilePattern(const QString& name, const QString& patterns);

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<FileListBox, void> : ControlArrayEvents<FileListBox> {
    FORMS_INDEXED_EVENT(FileListBox, PathChange);
    FORMS_INDEXED_EVENT(FileListBox, PatternChange);
};
} // namespace forms

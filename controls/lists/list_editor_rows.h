#pragma once

// The address rows that Tavrin's AutoBrowse list editor and Quorrel's play-list editor share:
// each row is a number, an address, a display time, AutoScroll, a scroll speed, ForceScroll and
// a picture or video size. Each editor declares the seven control arrays under its own form's
// names; EditorRows works on them.

#include <QList>
#include <QString>
#include <array>

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/list_fields.h"
#include "platform/forms/check_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace lists {

// The tool tips of a row's display time and picture size, which the list-wide defaults share.
QString displayTimeTip();
QString pictureSizeTip();

// One row's values as F1, F2 and F4 move them.
struct RowValues {
    QString address, tooltip, time, speed, size;
    int autoScroll = 0, forceScroll = 0;
};

class EditorRows {
public:
    EditorRows(forms::ControlArray<forms::Label>& numbers,
               forms::ControlArray<forms::TextBox>& addresses,
               forms::ControlArray<forms::TextBox>& times,
               forms::ControlArray<forms::CheckBox>& autoScrolls,
               forms::ControlArray<forms::TextBox>& speeds,
               forms::ControlArray<forms::CheckBox>& forceScrolls,
               forms::ControlArray<forms::TextBox>& sizes)
        : numbers_(numbers), addresses_(addresses), times_(times), autoScrolls_(autoScrolls),
          speeds_(speeds), forceScrolls_(forceScrolls), sizes_(sizes)
    {
    }

    // The column headings above the rows, on the rows' panel.
    static void designHeadings(forms::PictureBox& panel, forms::Label& address, forms::Label& time,
                               forms::Label& autoScroll, forms::Label& speed,
                               forms::Label& forceScroll, forms::Label& size);
    // Rows 0 and 1, which the form's design holds, on the panel: 360 twips apart from 600 down.
    void designFirstRows(forms::PictureBox& panel);
    // AutoScroll and ForceScroll exclude each other in a row, whoever checks one.
    void keepScrollChecksApart();

    // Row k's six boxes in tab order (address, time, AutoScroll, speed, ForceScroll, size).
    std::array<forms::Control*, 6> cells(int k);
    // Loads row k (k >= 2) and shows it one row below row k - 1, in row 0's columns.
    void addRow(int k);

    RowValues row(int k);
    void setRow(int k, const RowValues& v);

    // Rows 0 to last as the list's entries, as an Update writes them; rows without an address
    // are left out. A row that scrolls without a speed first gets speed 1, and a size stays
    // only on a picture or video and only when it is one a list can hold, so that the rows show
    // what was saved.
    QList<ListEntry> entries(int last);

private:
    void loadRow(int k);

    forms::ControlArray<forms::Label>& numbers_;
    forms::ControlArray<forms::TextBox>& addresses_;
    forms::ControlArray<forms::TextBox>& times_;
    forms::ControlArray<forms::CheckBox>& autoScrolls_;
    forms::ControlArray<forms::TextBox>& speeds_;
    forms::ControlArray<forms::CheckBox>& forceScrolls_;
    forms::ControlArray<forms::TextBox>& sizes_;
};

} // namespace lists

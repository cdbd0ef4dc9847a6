#pragma once

#include <QString>

#include "controls/xp_look/button_painters.h"

// The painters of combo boxes, themed borders, frames and list-view column headers.
namespace controls::xp {

// A combo box's border and drop-down button. The edit field inside an editable combo box is
// moved clear of the button (HasEdit) or two white lines mark the button's left edge.
class cComboBoxXP : public PaintTarget {
public:
    int State = 0; // the engine state, 0 to 5
    int ColorScheme = 2;
    // The combo box's edit field, when it has one; moved to (2, 2) at (W - 19) x (H - 4).
    HWND EditWindow = 0;
    void DrawComboBox();
};

// The one-pixel border that replaces the removed 3D border of text boxes, lists and pictures,
// drawn on the parent's context around the control's rectangle grown by one pixel.
class cTextBoxXP : public PaintTarget {
public:
    int ITop = 0, ILeft = 0, IBottom = 0, IRight = 0;
    int State = 0;
    int ColorScheme = 2;
    void DrawTextBoxXP();
};

// A frame (group box) with rounded corners and its caption.
class cFrameXP : public PaintTarget {
public:
    COLORREF Backcolor = 0x8000000F;
    COLORREF Forecolor = 0x80000012;
    QString FrameCaption;
    QString FrameFont = QStringLiteral("MS Sans Serif");
    double FontSize = 8.25;
    bool FontItalic = false;
    bool FontUnderline = false;
    void DrawFrame();
};

// A list view's column header: the hot or pressed item, the shaded bottom rows, the captions.
class cListViewXP : public PaintTarget {
public:
    int State = 0;
    int ITop = 0, ILeft = 0, IBottom = 0, IRight = 0;
    int Width = 0;
    QString ItemCaption;
    QString ItemFont = QStringLiteral("MS Sans Serif");
    double ItemSize = 8.25;
    bool ItemItalic = false;
    bool ItemUnderline = false;
    void CleanHeaders(int TBottom);
    void DrawDownBorder(int TBottom);
    void DrawListView();
    void SetTextParams();
};

// The scheme colours shared by the combo box and border painters.
COLORREF ComboBase(int scheme);
COLORREF BorderBase(int scheme);
COLORREF DisabledBase(int scheme);

} // namespace controls::xp

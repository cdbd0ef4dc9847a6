#pragma once

#include <vector>

#include "platform/win/types.h"

class QEvent;
class QMouseEvent;
class QObject;
class QPoint;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class Control;

// What the list view and the tree view share over their views (the tree view's QTreeWidget).
namespace detail {

// The rows show the control's colours; the frame and scroll bars keep the window's.
void applyViewportColors(QTreeView* view, win::ColorValue back, win::ColorValue fore);

// The press of the left button on the view's rows, or nullptr for any other event (or when the
// control already swallowed it).
QMouseEvent* leftPressOnRows(QTreeView* view, QObject* watched, QEvent* e, bool swallowed);

// (x, y) in the container's scale, relative to the control (as its mouse events give them), as
// a point of the view's rows.
QPoint rowsPoint(const Control& c, QTreeView* view, double x, double y);

// Makes item the current row and selects it; the other rows stay selected when keepOthers
// (a multi-select list). nullptr: no current row and nothing selected.
void makeCurrent(QTreeWidget* view, QTreeWidgetItem* item, bool keepOthers);

// Rows taken out of the view and put back (to sort them) lose the current row and the
// selection: this keeps them aside while it lives and gives them back at the end.
class KeepSelection {
public:
    explicit KeepSelection(QTreeWidget* view);
    ~KeepSelection();
    KeepSelection(const KeepSelection&) = delete;
    KeepSelection& operator=(const KeepSelection&) = delete;

private:
    QTreeWidget* view_;
    QTreeWidgetItem* current_;
    std::vector<QTreeWidgetItem*> selected_;
};

} // namespace detail
} // namespace forms

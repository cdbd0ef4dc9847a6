#include "platform/forms/ole_drag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace forms {

void RunManualDrag(QWidget* source, const QString& text, Event<DataObject&, int&>& start,
                   Event<int>& complete)
{
    DataObject data;
    data.setText(text);
    int allowed = 1 | 2;
    start.raise(data, allowed);
    auto* mime = new QMimeData;
    mime->setText(data.GetData(1));
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    const Qt::DropActions actions =
        (allowed & 2) ? (Qt::CopyAction | Qt::MoveAction) : Qt::CopyAction;
    const Qt::DropAction done = drag->exec(actions, Qt::CopyAction);
    complete.raise(done == Qt::MoveAction ? 2 : done == Qt::CopyAction ? 1 : 0);
}

} // namespace forms

#include "platform/forms/repaint_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace forms {

RepaintHold::RepaintHold(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

void RepaintHold::letGo()
{
    window_->removeEventFilter(this);
    if (std::exchange(held_, false))
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
}

bool RepaintHold::eventFilter(QObject* o, QEvent* e)
{
    if (o != window_ || e->type() != QEvent::UpdateRequest)
        return false;
    held_ = true;
    return true;
}

} // namespace forms

#include "platform/forms/tooltip_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace forms {

namespace {

// Qt's tooltip window: a private class, known by its name.
bool isClosedTooltip(QObject* o)
{
    if (!o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    return w->windowType() == Qt::ToolTip && !w->isVisible() &&
           qstrcmp(o->metaObject()->className(), "QTipLabel") == 0;
}

class ClosedTooltipDelay : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::DeferredDelete || !isClosedTooltip(o))
            return false;
        // The deletion asked for once the time is up goes through.
        if (o->property(kDue).toBool())
            return false;
        // A closed tooltip is asked again at each further press or release while it waits: the
        // first request sets the time, the later ones wait with it.
        if (!o->property(kKept).toBool()) {
            o->setProperty(kKept, true);
            // With the tooltip as the timer's context: a tooltip deleted meanwhile (replaced by
            // a new one) cancels it.
            QTimer::singleShot(kClosedTooltipKeepMs, o, [o] {
                o->setProperty(kDue, true);
                o->deleteLater();
            });
        }
        return true;
    }

private:
    static constexpr const char* kKept = "forms.closedTooltipKept";
    static constexpr const char* kDue = "forms.closedTooltipDue";
};

} // namespace

void releaseClosedTooltipsLater()
{
    static QPointer<ClosedTooltipDelay> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new ClosedTooltipDelay(app);
    app->installEventFilter(installed);
}

} // namespace forms

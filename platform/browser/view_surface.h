#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): the drawing surface in a browser's view.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace browser {

// The page's surface: the Qt Quick widget the engine puts into the view for each render widget
// of the page, and shows at once. Out of sight, shown, it would draw frames nobody sees: it is
// hidden there (as it comes, or as its view leaves sight) and shown again in sight. It is never
// deleted: the engine lets it go with the page's render widget. When to do each is the
// engine's to say (engine_rest.cpp).
class ViewSurface {
public:
    // The surface widgets in view (pop-ups the engine opens are windows of their own).
    static QList<QWidget*> widgets(const QWidget* view);
    // Hides the surface widgets shown in the view, until restore().
    void holdBack(const QWidget* view);
    // The view is in sight: its surface draws again.
    void restore(const QWidget* view);

private:
    QList<QPointer<QWidget>> heldBack_; // surfaces holdBack hid, shown again in sight
};

} // namespace browser

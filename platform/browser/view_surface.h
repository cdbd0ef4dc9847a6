#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): the drawing surface in a browser's view.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace browser {

// The page's surface: the Qt Quick widget the engine puts into the view for each render widget
// of the page, and shows at once. Out of sight it only costs memory and, shown, draws frames
// nobody sees: it is hidden as it comes, given up after a while, and brought back in sight. When
// to do each is the engine's to say (engine_rest.cpp).
class ViewSurface {
public:
    // The surface widgets in view (pop-ups the engine opens are windows of their own).
    static QList<QWidget*> widgets(const QWidget* view);
    // Deletes the surface; false when the view had none.
    bool giveUp(const QWidget* view);
    // Hides the surface widgets the engine has just shown, until restore().
    void holdBack(const QWidget* view);
    // The view is in sight: its surface draws again. True when the surface was given up since
    // the last restore, and the page is to be bound to the view again for a new one.
    bool restore(const QWidget* view);
    // Whether giveUp took the surface and nothing has put one back since.
    bool given() const { return given_; }
    // A new surface was made for the view out of sight: the next restore has nothing to bind.
    void made() { given_ = false; }

private:
    QList<QPointer<QWidget>> heldBack_; // surfaces holdBack hid, shown again in sight
    bool given_ = false;                // giveUp took it
};

} // namespace browser

#include "platform/browser/paint_follow.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace browser {

namespace {

class PaintFollow final : public QObject {
public:
    PaintFollow(QWidget* drawing, std::function<void()> then, int boundMs)
        : drawing_(drawing), then_(std::move(then))
    {
        drawing->installEventFilter(this);
        // Also when the drawing widget goes (the page moved to a renderer of another site).
        QTimer::singleShot(boundMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The paint is under way: the window's pass ends, and reaches the screen, before the
        // event loop turns.
        if (watched == drawing_ && e->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { fire(); });
        return false;
    }

private:
    void fire()
    {
        if (done_)
            return;
        done_ = true;
        if (drawing_)
            drawing_->removeEventFilter(this);
        std::function<void()> then = std::move(then_);
        deleteLater();
        if (then)
            then();
    }

    QPointer<QWidget> drawing_;
    std::function<void()> then_;
    bool done_ = false;
};

} // namespace

bool runAfterNextPaint(QWidget* view, std::function<void()> then, int boundMs)
{
    if (!view || !view->isVisible())
        return false;
    QWidget* drawing = view->focusProxy();
    if (!drawing || !drawing->isVisible())
        return false;
    const QWindow* window = view->window() ? view->window()->windowHandle() : nullptr;
    if (!window || !window->isExposed())
        return false;
    new PaintFollow(drawing, std::move(then), boundMs);
    return true;
}

} // namespace browser

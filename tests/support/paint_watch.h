#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace test_support {

// Gathers the region one widget paints while the watch lives: what a change made it draw.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* watched) : watched_(watched)
    {
        watched->installEventFilter(this);
    }
    ~PaintedRegion() override
    {
        if (watched_)
            watched_->removeEventFilter(this);
    }
    QRegion painted;

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QPointer<QWidget> watched_;
};

// A window as the screen shows it, and as a whole repaint of it draws it: a control that draws
// only part of itself after a change must leave the two the same.
inline QImage windowOnScreen(QWidget* window)
{
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage windowRepainted(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace test_support

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace test_support {

// Counts the events of one type that an object receives while the count lives.
class EventCount : public QObject {
public:
    EventCount(QObject* watched, QEvent::Type type) : watched_(watched), type_(type)
    {
        watched->installEventFilter(this);
    }
    ~EventCount() override
    {
        if (watched_)
            watched_->removeEventFilter(this);
    }
    int count() const { return count_; }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type_)
            ++count_;
        return false;
    }

private:
    QPointer<QObject> watched_;
    QEvent::Type type_;
    int count_ = 0;
};

// Counts the paints of every widget of one window (the window's own included) while the count
// lives: what the window sends to the screen.
class WindowPaintCount : public QObject {
public:
    explicit WindowPaintCount(QWidget* window) : window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowPaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }
    void reset() { count_ = 0; }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && window_) {
            auto* w = qobject_cast<QWidget*>(o);
            count_ += w && w->window() == window_;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    int count_ = 0;
};

// Sees every event of the application before its receiver does, while it lives.
class AppEventHook : public QObject {
public:
    explicit AppEventHook(std::function<void(QObject*, QEvent*)> seen) : seen_(std::move(seen))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AppEventHook() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        seen_(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> seen_;
};

} // namespace test_support

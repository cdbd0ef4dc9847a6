#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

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

} // namespace test_support

#pragma once

#include <QPainter>
#include <QWidget>

namespace forms::detail {

// The widget of a control that draws itself (Image, Line, Shape): painting is handed to the
// owner, and it never takes the focus. A control that takes no mouse input lets clicks through
// to what lies below it.
template <class Owner> class PaintedWidget : public QWidget {
public:
    enum class Mouse { Taken, PassedThrough };

    PaintedWidget(Owner* owner, QWidget* parent, Mouse mouse) : QWidget(parent), owner_(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        if (mouse == Mouse::PassedThrough)
            setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Owner* owner_;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (owner_)
            owner_->paint(p);
    }
};

} // namespace forms::detail

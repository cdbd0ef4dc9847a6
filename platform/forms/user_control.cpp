/*
 * Keeps a control's settings under lower-cased names and runs a self-painting control over a
 * client widget. That widget is made in the constructor or, for a control on a designed form that
 * asked to wait, later; setters therefore store their value first and touch the widget only if it
 * exists. Loading creates the slots before any settings event is raised, and painting raises Paint
 * before the image goes to the screen.
 */
#include "platform/forms/user_control.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/form.h"

namespace forms {

// ---- PropertyBag -----------------------------------------------------------------------------

QVariant PropertyBag::ReadProperty(QAnyStringView name, const QVariant& defaultValue) const
{
    if (values_.isEmpty())
        return defaultValue;
    auto it = values_.find(name.toString().toLower());
    if (it == values_.end())
        return defaultValue;
    // A valid default fixes the type of the result: with default 5, a stored string "12" comes
    // back as the integer 12, and "abc" gives 5.
    if (defaultValue.isValid() && it->metaType() != defaultValue.metaType()) {
        QVariant v = *it;
        if (!v.convert(defaultValue.metaType()))
            return defaultValue;
        return v;
    }
    return *it;
}

void PropertyBag::WriteProperty(QAnyStringView name, const QVariant& value,
                                const QVariant& defaultValue)
{
    const QString key = name.toString().toLower();
    if (defaultValue.isValid() && value == defaultValue) {
        // Dropping the key keeps an earlier non-default value from being read back.
        values_.remove(key);
        return;
    }
    values_.insert(key, value);
}

// ---- UserControl -----------------------------------------------------------------------------

namespace detail {

// A user control takes the focus itself and tells its code when it gets and loses it.
class UserControlWidget : public SurfaceClientWidget {
public:
    UserControlWidget(UserControl* owner, QWidget* parent) : SurfaceClientWidget(owner, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void focusInEvent(QFocusEvent*) override
    {
        if (owner_)
            static_cast<UserControl*>(owner_)->EnterFocus.raise();
    }
    void focusOutEvent(QFocusEvent*) override
    {
        if (owner_)
            static_cast<UserControl*>(owner_)->ExitFocus.raise();
    }
};

} // namespace detail

UserControl::UserControl(ControlHost& host, WidgetTiming timing) : SurfaceControl(host)
{
    // Leaves before watchSystemColours(), which widgetAdopted() calls instead.
    if (timing == WidgetTiming::WhenShownIfDesigned && host.isDesigning()) {
        attachWidgetLater();
        return;
    }
    // In a constructor this virtual call runs UserControl's own makeWidget(), not a derived
    // class's override.
    attachWidget(makeWidget());
    watchSystemColours();
}

QWidget* UserControl::makeWidget()
{
    auto* w = new detail::UserControlWidget(this, Container()->hostWidget());
    w->setMouseTracking(true);
    // A widget made late takes what was set while it waited.
    w->setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ != 0);
    client_ = w;
    return w;
}

void UserControl::widgetAdopted()
{
    // The new widget starts with StrongFocus, so a CanGetFocus turned off while it waited is
    // applied here.
    if (!canGetFocus_)
        client_->setFocusPolicy(Qt::NoFocus);
    watchSystemColours();
}

QWidget* UserControl::hostWidget()
{
    ensureWidget();
    return client_;
}

UserControl::~UserControl()
{
    detachClient();
    destroyChildren();
}

void UserControl::retire()
{
    Control::retire();
    detachClient();
    // Terminate handlers run after the client has been detached.
    Terminate.raise();
}

void UserControl::ensureLoaded()
{
    if (!slotsCreated_) {
        // Set first, so that a nested call during createSlots() does not create the slots twice.
        slotsCreated_ = true;
        createSlots();
    }
}

void UserControl::loadProperties(const PropertyBag* bag)
{
    ensureLoaded();
    if (bag) {
        // Handlers take a changeable bag; what they write to it stays out of the caller's.
        PropertyBag copy = *bag;
        ReadProperties.raise(copy);
    } else {
        InitProperties.raise();
    }
    surfaceChanged();
}

PropertyBag UserControl::saveProperties()
{
    PropertyBag bag;
    WriteProperties.raise(bag);
    return bag;
}

void UserControl::PropertyChanged(const QString& name)
{
    propertyChanged.raise(name);
}

void UserControl::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    surfaceChanged();
}

void UserControl::setCanGetFocus(bool v)
{
    if (v == canGetFocus_)
        return;
    canGetFocus_ = v;
    if (client_)
        client_->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void UserControl::setPicture(const QImage& p)
{
    picture_ = p;
    surfaceChanged();
}

void UserControl::setBackStyle(int v)
{
    if (v == backStyle_)
        return;
    backStyle_ = v;
    if (client_)
        client_->setAttribute(Qt::WA_OpaquePaintEvent, v != 0);
    surfaceChanged();
}

QSize UserControl::surfaceClientPixels() const
{
    return QSize(pixelWidth(), pixelHeight());
}

void UserControl::sizeChanged()
{
    Resize.raise();
    surfaceChanged();
}

void UserControl::paintClient(QPainter& p)
{
    // Comes first so that what the handlers draw is part of this repaint.
    raisePaint();
    if (backStyle_ == 0) {
        ensureBacking();
        p.drawImage(0, 0, backingImage());
    } else {
        paintSurface(p);
    }
    if (borderStyle_ == 1) {
        // A one-pixel outline reaches one past the given size, hence the - 1: at width 100 the
        // right edge falls on column 99.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, pixelWidth() - 1, pixelHeight() - 1);
    }
}

} // namespace forms

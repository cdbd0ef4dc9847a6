#include "platform/forms/user_control.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/form.h"

namespace forms {

// ---- PropertyBag -----------------------------------------------------------------------------

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    auto it = values_.find(name.toLower());
    if (it == values_.end())
        return defaultValue;
    if (defaultValue.isValid() && it->metaType() != defaultValue.metaType()) {
        QVariant v = *it;
        if (!v.convert(defaultValue.metaType()))
            return defaultValue;
        return v;
    }
    return *it;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue)
{
    const QString key = name.toLower();
    if (defaultValue.isValid() && value == defaultValue) {
        values_.remove(key);
        return;
    }
    values_.insert(key, value);
}

// ---- UserControl -----------------------------------------------------------------------------

namespace detail {

class UserControlWidget : public QWidget {
public:
    UserControlWidget(UserControl* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }
    UserControl* owner_;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        QPainter p(this);
        owner_->paintClient(p);
    }
    void focusInEvent(QFocusEvent*) override
    {
        if (owner_)
            owner_->EnterFocus.raise();
    }
    void focusOutEvent(QFocusEvent*) override
    {
        if (owner_)
            owner_->ExitFocus.raise();
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

} // namespace detail

UserControl::UserControl(ControlHost& host) : Control(host)
{
    auto* w = new detail::UserControlWidget(this, host.hostWidget());
    w->setMouseTracking(true);
    surface_ = w;
    attachWidget(w);
    watchSystemColours();
}

UserControl::~UserControl()
{
    if (surface_)
        static_cast<detail::UserControlWidget*>(surface_)->owner_ = nullptr;
    destroyChildren();
}

void UserControl::retire()
{
    Control::retire();
    if (surface_)
        static_cast<detail::UserControlWidget*>(surface_)->owner_ = nullptr;
    Terminate.raise();
}

QWidget* UserControl::hostWidget()
{
    return surface_;
}

void UserControl::ensureLoaded()
{
    if (!slotsCreated_) {
        slotsCreated_ = true;
        createSlots();
    }
}

void UserControl::loadProperties(const PropertyBag* bag)
{
    ensureLoaded();
    if (bag) {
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
    if (surface_)
        surface_->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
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
    if (surface_)
        surface_->setAttribute(Qt::WA_OpaquePaintEvent, v != 0);
    surfaceChanged();
}

QSize UserControl::surfaceClientPixels() const
{
    return QSize(pixelWidth(), pixelHeight());
}

void UserControl::surfaceChanged()
{
    if (surface_ && !painting_ && surface_->isVisible())
        surface_->update();
}

void UserControl::sizeChanged()
{
    Resize.raise();
    surfaceChanged();
}

void UserControl::paintClient(QPainter& p)
{
    painting_ = true;
    if (!AutoRedraw() && Paint.hasHandlers()) {
        clearBacking();
        Paint.raise();
    }
    painting_ = false;
    if (backStyle_ == 0) {
        ensureBacking();
        p.drawImage(0, 0, backingImage());
    } else {
        paintSurface(p);
    }
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, pixelWidth() - 1, pixelHeight() - 1);
    }
}

} // namespace forms

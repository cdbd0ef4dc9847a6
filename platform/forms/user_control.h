#pragma once

#include <QAnyStringView>
#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/forms/surface_control.h"
#include "platform/gdi/picture.h"

namespace forms {

// The saved properties of a user control: keys compared without regard to case; a read gives
// the default when the key is missing or its value does not convert; a write of the default
// value stores nothing. Names are taken as views: a control reading its settings from an empty
// bag (every XP button of a window does, at its load) makes no string for each name.
class PropertyBag {
public:
    QVariant ReadProperty(QAnyStringView name, const QVariant& defaultValue = QVariant()) const;
    void WriteProperty(QAnyStringView name, const QVariant& value,
                       const QVariant& defaultValue = QVariant());
    bool contains(QAnyStringView name) const
    {
        return !values_.isEmpty() && values_.contains(name.toString().toLower());
    }
    QStringList keys() const { return values_.keys(); }
    void clear() { values_.clear(); }

private:
    QMap<QString, QVariant> values_; // keys lower-cased
};

// The base of a reusable control that paints itself: it draws on a backing image (the drawing
// surface, the same methods as a picture box) and gets Paint, Resize, mouse and key events, and
// keeps its settings in a property bag. It can hold child controls (add<T>() or Ctl<T> members
// with `this` as host). A derived control connects its handlers in its constructor:
//
//   class ucButton : public forms::UserControl {
//   public:
//       explicit ucButton(forms::ControlHost& host) : UserControl(host) {
//           Paint.connect([this] { Cls(); Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1,
//                                              forms::vbBlack, forms::LineBox::B); });
//           MouseUp.connect([this](int b, int, double, double) { if (b == 1) Click.raise(); });
//       }
//   };
//
// With AutoRedraw off (the default) the image is cleared before each Paint, so Paint draws the
// whole control; Refresh() repaints at once.
class UserControl : public SurfaceControl {
public:
    // When the control's widget is made. A kind a form's design makes by the dozen and leaves
    // hidden (the XP buttons) asks for it when first shown: until then every property keeps
    // its value, drawing goes to the backing image, and the control shows nothing.
    enum class WidgetTiming { AtOnce, WhenShownIfDesigned };
    explicit UserControl(ControlHost& host, WidgetTiming timing = WidgetTiming::AtOnce);
    ~UserControl() override;

    // ---- life cycle (raised by the program or the form that hosts it)
    Event<> InitProperties{this, "InitProperties"};
    Event<PropertyBag&> ReadProperties{this, "ReadProperties"};
    Event<PropertyBag&> WriteProperties{this, "WriteProperties"};
    Event<> Show{this, "Show"};
    Event<> Hide{this, "Hide"};
    Event<> Terminate{this, "Terminate"};
    Event<> EnterFocus{this, "EnterFocus"};
    Event<> ExitFocus{this, "ExitFocus"};

    // Reads the settings (ReadProperties) from a bag, or starts fresh (InitProperties) when
    // the bag is null; then repaints.
    void loadProperties(const PropertyBag* bag);
    // Writes the settings to a bag (WriteProperties).
    PropertyBag saveProperties();
    // Raised by a property setter so that the host knows the settings changed.
    void PropertyChanged(const QString& name = QString());
    Event<const QString&> propertyChanged;

    // Ambient.UserMode: true in the running program (there is no designer).
    bool AmbientUserMode() const { return true; }

    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool CanGetFocus() const { return canGetFocus_; }
    void setCanGetFocus(bool v);
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    // A mask colour made transparent when BackStyle is 0.
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v);

    // ---- host
    // Controls put in a user control whose widget waits need it: it is made for them.
    QWidget* hostWidget() override;
    void ensureLoaded() override;
    double mouseX(double px) const override { return surfacePixelsToX(px); }
    double mouseY(double py) const override { return surfacePixelsToY(py); }

    void retire() override;
    void paintClient(QPainter& p) override;

protected:
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    QSize surfaceClientPixels() const override;
    void sizeChanged() override;
    void applyColors() override { surfaceChanged(); }
    bool clicksOnMouseUp() const override { return false; }

private:
    int borderStyle_ = 0;
    int backStyle_ = 1;
    bool canGetFocus_ = true;
    bool slotsCreated_ = false;
};

} // namespace forms

#pragma once

#include <QImage>

#include "platform/forms/control.h"
#include "platform/gdi/picture.h"

class QAbstractButton;

namespace forms {

// CheckBox: Value 0 unchecked, 1 checked, 2 grey. Click is raised when the user clicks it and
// when code changes Value. Style 1 (graphical) is a push button that stays down when checked.
class CheckBox : public Control {
public:
    explicit CheckBox(ControlHost& host);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    int Value() const { return value_; }
    void setValue(int v);
    int Style() const { return style_; }
    void setStyle(int v);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    // 0 box on the left, 1 box on the right.
    int Alignment() const { return alignment_; }
    void setAlignment(int v);

    void copyDesignFrom(const ControlBase& other) override;

protected:
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;

private:
    QAbstractButton* button() const;
    void build();
    void showValue();

    QString caption_;
    int value_ = vbUnchecked;
    int style_ = vbButtonStandard;
    int alignment_ = 0;
    QImage picture_;
};

// OptionButton: selecting one (by the user or by code setting Value true) clears the other
// option buttons of the same container, then raises Click. Setting Value false raises nothing.
class OptionButton : public Control {
public:
    explicit OptionButton(ControlHost& host);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    bool Value() const { return value_; }
    void setValue(bool v);
    int Style() const { return style_; }
    void setStyle(int v);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    int Alignment() const { return alignment_; }
    void setAlignment(int v);

    void copyDesignFrom(const ControlBase& other) override;

protected:
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;

private:
    QAbstractButton* button() const;
    void build();
    void showValue();
    void select();

    QString caption_;
    bool value_ = false;
    int style_ = vbButtonStandard;
    int alignment_ = 0;
    QImage picture_;
};

} // namespace forms

#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QtCore/qnamespace.h>
#include <optional>

#include "platform/forms/control.h"
#include "platform/gdi/picture.h"

class QAbstractButton;

namespace forms {

// How a check box or option button lays out a caption too wide for one line: wrapped at blanks,
// beside the box, centred in the control's height.
inline constexpr int kTwoStateCaptionFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// What CheckBox and OptionButton share: a caption, the standard or graphical style (a push
// button that stays down), a picture for the graphical style and the box on the left or right.
// Changing the style makes the widget anew, of the kind's own (newButton).
class TwoStateButton : public Control {
public:
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // The same, for a caption whose figures change often (a meter): where the caption stands on
    // one line at the left of a standard box, only the run of it that changed is drawn again,
    // not the whole box and what shows through it.
    void setCaptionRedrawingChange(const QString& c);
    int Style() const { return style_; }
    void setStyle(int v);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    // 0 box on the left, 1 box on the right.
    int Alignment() const { return alignment_; }
    void setAlignment(int v);

    void copyDesignFrom(const ControlBase& other) override;

    // Where the caption text starts, in twips from the control's left edge (after the box the
    // style draws), and how wide a text is in the control's font, in twips. Callers that lay
    // things over parts of the caption measure with these rather than guess a font.
    double CaptionLeft() const;
    double CaptionTextWidth(const QString& text) const;

protected:
    QString accessibleCaption() const override { return caption_; }
    explicit TwoStateButton(ControlHost& host) : Control(host) {}
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;

    // Called by a kind's constructor: makes the widget now, or lets it wait until first shown.
    void start(bool mayWait);
    // The widget for the current style, its click wired to userClicked; widgetAdopted gives it
    // the caption, picture, alignment and value.
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    // The kind's button for the current style (graphicalButton() or its own).
    virtual QAbstractButton* newButton() = 0;
    // The user (not code) clicked the button.
    virtual void userClicked() = 0;
    // Shows the value on the button, if there is one.
    virtual void showValue() = 0;

    QAbstractButton* button() const;
    // The button, made now if it waits: for what only the widget can measure.
    QAbstractButton* madeButton() const;
    // What a change of caption from `from` to `to` needs drawn again, in the button's pixels:
    // the run between their common head and tail, over the button's height. None when the
    // caption is not one line at the left of a standard box (the whole button is drawn then).
    std::optional<QRect> changedCaptionRect(const QString& from, const QString& to) const;
    // The push button that stays down, for the graphical style; null for the standard style,
    // whose widget the kind makes itself.
    QAbstractButton* graphicalButton() const;

    QString caption_;
    int style_ = vbButtonStandard;
    int alignment_ = 0;
    QImage picture_;

private:
    // The widths CaptionTextWidth measured lately, in widthsFont_: a meter's bars are placed
    // over its caption at every layout of the status area (a tab switch is one), and shaping the
    // same runs of the caption again cost more than the rest of the placing.
    mutable QFont widthsFont_;
    mutable QHash<QString, double> widths_;
};

// CheckBox: Value 0 unchecked, 1 checked, 2 grey. Click is raised when the user clicks it and
// when code changes Value. Style 1 (graphical) is a push button that stays down when checked.
class CheckBox : public TwoStateButton {
public:
    explicit CheckBox(ControlHost& host);

    int Value() const { return value_; }
    void setValue(int v);

private:
    QAbstractButton* newButton() override;
    void userClicked() override;
    void showValue() override;

    int value_ = vbUnchecked;
};

// OptionButton: selecting one (by the user or by code setting Value true) clears the other
// option buttons of the same container, then raises Click. Setting Value false raises nothing.
class OptionButton : public TwoStateButton {
public:
    explicit OptionButton(ControlHost& host);

    bool Value() const { return value_; }
    void setValue(bool v);

private:
    QAbstractButton* newButton() override;
    void userClicked() override;
    void showValue() override;
    void select();

    bool value_ = false;
};

} // namespace forms

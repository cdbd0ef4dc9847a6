#pragma once

#include "platform/forms/control.h"

class QGroupBox;

namespace forms {

// The Frame: a captioned container. Controls inside are placed in twips from the frame's
// top-left corner.
class Frame : public Control, public ControlHost {
public:
    explicit Frame(ControlHost& host);
    ~Frame() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    QWidget* hostWidget() override { return widget(); }
    Form* hostForm() override { return Parent(); }
    void ensureLoaded() override;

    void copyDesignFrom(const ControlBase& other) override;

protected:
    QString accessibleCaption() const override { return caption_; }
    void applyColors() override;
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::NoFocus; }

private:
    QString caption_;
    int borderStyle_ = 1;
};

} // namespace forms

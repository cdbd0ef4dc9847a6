#pragma once

#include <functional>

#include "platform/forms/control.h"

namespace forms {

// A named, read-only region of a form over a part the form shows through other controls (a
// status row made of a label, a busy picture and a progress bar): it draws nothing and takes no
// input, so the row looks and acts as before, but assistive technology (a screen reader, the
// outside tests) finds the row by the region's name, with its place on the screen, and reads
// the row's text as the region's description. The text is read afresh from its source at each
// question, so that it is never behind what the row shows.
class StatusRegion : public Control {
public:
    explicit StatusRegion(ControlHost& host);

    // Where the region's text comes from (the caption of the row's label); none: empty.
    void setTextSource(std::function<QString()> source) { source_ = std::move(source); }
    QString Text() const { return source_ ? source_() : QString(); }

    int accessibleRole() const override;
    QString accessibleDescription() const override { return Text(); }

protected:
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::NoFocus; }

private:
    std::function<QString()> source_;
};

} // namespace forms

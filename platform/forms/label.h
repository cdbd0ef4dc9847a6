#pragma once

#include "platform/forms/control.h"

class QLabel;

namespace forms {

// The Label control: Caption ("&x" marks a mnemonic, "&&" is an ampersand), Alignment,
// AutoSize (the size follows the caption), WordWrap, BackStyle (0 transparent) and BorderStyle
// (1 fixed single).
//
// A label of a fixed size (AutoSize off) wraps its caption at word breaks inside its box, what
// does not fit below is cut, and a single word wider than the box is cut at its right edge, not
// broken. WordWrap matters only with AutoSize on: the label then keeps its width and grows in
// height, where without it the label grows to the caption's one line.
class Label : public Control {
public:
    // A label a person clicks is a button; any other is text.
    int accessibleRole() const override;
    explicit Label(ControlHost& host);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool UseMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool v);
    // A setting of this platform, for a line a window keeps to one line whatever it shows (a
    // location or status line): the caption is never wrapped, and what runs past the right edge
    // is cut.
    bool oneLine() const { return oneLine_; }
    void setOneLine(bool v);
    // Whether the caption is drawn wrapped at word breaks, as the settings above decide.
    bool wrapsCaption() const { return !oneLine_ && (wordWrap_ || !autoSize_); }

    Event<> Change{this, "Change"};

    void copyDesignFrom(const ControlBase& other) override;

protected:
    QString accessibleCaption() const override { return caption_; }
    void widgetAdopted() override;
    QWidget* makeWidget() override;
    void applyColors() override;
    void applyFont() override;
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::NoFocus; }

private:
    void applyText();
    void applyAlignment();
    void applyWrap();
    void fitSize();
    QLabel* label() const;

    QString caption_;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int backStyle_ = vbOpaque;
    int borderStyle_ = 0;
    bool useMnemonic_ = true;
    bool oneLine_ = false;
};

// The text of a caption with its mnemonic marks taken out ("&File" -> "File", "&&" -> "&").
QString stripMnemonic(const QString& caption);

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<Label, void> : ControlArrayEvents<Label> {
    FORMS_INDEXED_EVENT(Label, Change);
};
} // namespace forms

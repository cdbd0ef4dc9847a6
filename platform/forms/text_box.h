#pragma once

#include "platform/forms/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace forms {

// The TextBox. Change is raised whenever the text changes, by the user or by code setting Text
// to a different value. MultiLine text uses CR LF line ends in Text, as the programs expect.
// SelStart/SelLength/SelText count characters of Text.
class TextBox : public Control {
public:
    explicit TextBox(ControlHost& host);

    QString Text() const;
    void setText(const QString& t);
    bool MultiLine() const { return multiLine_; }
    // Switching MultiLine rebuilds the edit field (text and settings kept).
    void setMultiLine(bool v);
    bool Locked() const { return locked_; }
    void setLocked(bool v);
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int v);
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool v) { hideSelection_ = v; }

    int SelStart() const;
    void setSelStart(int v);
    int SelLength() const;
    void setSelLength(int v);
    QString SelText() const;
    void setSelText(const QString& t);

    Event<> Change{this, "Change"};

    void copyDesignFrom(const ControlBase& other) override;

protected:
    void applyColors() override;

private:
    void build();
    void userChanged();
    QLineEdit* line() const;
    QPlainTextEdit* plain() const;

    bool multiLine_ = false;
    bool locked_ = false;
    QString passwordChar_;
    int maxLength_ = 0;
    int alignment_ = vbLeftJustify;
    int scrollBars_ = 0;
    int borderStyle_ = 1;
    bool hideSelection_ = true;
    QString lastText_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<TextBox, void> : ControlArrayEvents<TextBox> {
    FORMS_INDEXED_EVENT(TextBox, Change);
};
} // namespace forms

/*
 * Puts one text property over two Qt edit widgets, a QLineEdit or a QPlainTextEdit as multiLine_
 * chooses. lastText_ holds the value callers read; setText (from code) and userChanged (from the
 * widget's signal) both compare with it, store the new value and then raise Change. Property
 * setters store their field and pass it to the current widget where it applies, so build() can
 * make a new widget from the fields alone. Multi-line text has LF inside Qt and CR LF in
 * lastText_, and the selection methods convert positions between the two.
 */
#include "platform/forms/text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace forms {

namespace {
// Pairs collapse to LF first, so the last step cannot double them: "a\r\nb\rc" becomes "a\nb\nc",
// then "a\r\nb\r\nc".
QString toCrLf(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}
QString toLf(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
// Positions in Text (CR LF) against positions in the edit field (LF).
int toFieldPos(const QString& crlfText, int pos)
{
    int field = 0;
    for (int i = 0; i < pos && i < crlfText.size(); ++i) {
        // The CR of a pair counts nothing and its LF counts one: in "a\r\nb" position 3 gives 2,
        // while position 2, inside the pair, gives 1, just before the break.
        if (crlfText.at(i) == QLatin1Char('\r') && i + 1 < crlfText.size() &&
            crlfText.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++field;
    }
    return field;
}
// The reverse of toFieldPos: in "a\nb" field position 2 gives 3. A position past the end gives the
// full CR LF length.
int toTextPos(const QString& lfText, int pos)
{
    int text = 0;
    for (int i = 0; i < pos && i < lfText.size(); ++i)
        text += lfText.at(i) == QLatin1Char('\n') ? 2 : 1;
    return text;
}
} // namespace

TextBox::TextBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    build();
}

// Null in multi-line mode, as plain() is in single-line mode, so callers test the pointer to pick
// a branch. The cast is unchecked: multiLine_ must agree with the widget that exists.
QLineEdit* TextBox::line() const
{
    return multiLine_ ? nullptr : static_cast<QLineEdit*>(widget());
}
QPlainTextEdit* TextBox::plain() const
{
    return multiLine_ ? static_cast<QPlainTextEdit*>(widget()) : nullptr;
}

void TextBox::build()
{
    QWidget* parent = Container()->hostWidget();
    QWidget* w = nullptr;
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        e->setPlainText(toLf(lastText_));
        e->setReadOnly(locked_);
        // Bit 1 is the horizontal bar, bit 2 the vertical; 3 sets both. Lines wrap at the widget's
        // width unless the horizontal bar is on.
        e->setLineWrapMode(scrollBars_ & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy(scrollBars_ & 2 ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
        if (borderStyle_ == 0)
            e->setFrameStyle(QFrame::NoFrame);
        // Connected after the text is set, so filling a new widget does not reach userChanged().
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { userChanged(); });
        w = e;
        attachWidget(w);
        // A scroll area receives its mouse events on the viewport, a separate child widget, so
        // that is watched as well.
        watchWidget(e->viewport());
    } else {
        auto* e = new QLineEdit(parent);
        e->setText(lastText_);
        e->setReadOnly(locked_);
        e->setFrame(borderStyle_ != 0);
        if (maxLength_ > 0)
            e->setMaxLength(maxLength_);
        if (!passwordChar_.isEmpty())
            e->setEchoMode(QLineEdit::Password);
        e->setAlignment(alignment_ == vbRightJustify ? Qt::AlignRight
                        : alignment_ == vbCenter     ? Qt::AlignHCenter
                                                     : Qt::AlignLeft);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { userChanged(); });
        w = e;
        attachWidget(w);
    }
}

void TextBox::userChanged()
{
    // setText() stores the value and raises Change itself; handling its widget update here too
    // would be a second path for one change.
    if (changingByCode())
        return;
    const QString now = multiLine_ ? toCrLf(plain()->toPlainText()) : line()->text();
    // QPlainTextEdit also emits textChanged when only formatting changes.
    if (now == lastText_)
        return;
    lastText_ = now;
    Change.raise();
}

QString TextBox::Text() const
{
    return lastText_;
}

void TextBox::setText(const QString& t)
{
    QString value = t;
    if (multiLine_)
        value = toCrLf(value);
    else if (maxLength_ > 0 && value.size() > maxLength_)
        value.truncate(maxLength_);
    // Compared after conversion and truncation: "a\nb" set over a stored "a\r\nb" in a multi-line
    // box raises nothing.
    if (value == lastText_)
        return;
    lastText_ = value;
    {
        // The guard covers only the widget update and ends before Change is raised, so edits a
        // handler makes are not taken for part of this one.
        ByCode guard(*this);
        if (QLineEdit* e = line())
            e->setText(value);
        else if (QPlainTextEdit* p = plain())
            p->setPlainText(toLf(value));
    }
    Change.raise();
}

void TextBox::setMultiLine(bool v)
{
    if (v == multiLine_)
        return;
    // The old widget is fetched and visibility read before anything is torn down. From the flip of
    // multiLine_ until build() attaches the new widget, line() and plain() must not be used.
    QWidget* old = widget();
    const bool vis = Visible();
    retire();
    multiLine_ = v;
    // Going to a single line removes the breaks without a space: "a\r\nb" becomes "ab".
    lastText_ = v ? toCrLf(lastText_) : toLf(lastText_).replace(QLatin1Char('\n'), QString());
    delete old;
    build();
    if (!vis)
        widget()->hide();
}

void TextBox::setLocked(bool v)
{
    if (v == locked_)
        return;
    locked_ = v;
    if (QLineEdit* e = line())
        e->setReadOnly(v);
    else if (QPlainTextEdit* p = plain())
        p->setReadOnly(v);
}

void TextBox::setPasswordChar(const QString& c)
{
    // Only the first character is kept, and for the widget it matters only whether there is one:
    // the mask drawn is Qt's own.
    const QString v = c.left(1);
    if (v == passwordChar_)
        return;
    passwordChar_ = v;
    if (QLineEdit* e = line())
        e->setEchoMode(v.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setMaxLength(int v)
{
    if (v == maxLength_ || v < 0)
        return;
    maxLength_ = v;
    // 0 means no limit of ours, so the field returns to 32767, QLineEdit's default.
    if (QLineEdit* e = line())
        e->setMaxLength(v > 0 ? v : 32767);
}

void TextBox::setAlignment(int v)
{
    if (v == alignment_)
        return;
    alignment_ = v;
    if (QLineEdit* e = line())
        e->setAlignment(v == vbRightJustify ? Qt::AlignRight
                        : v == vbCenter     ? Qt::AlignHCenter
                                            : Qt::AlignLeft);
}

void TextBox::setScrollBars(int v)
{
    if (v == scrollBars_)
        return;
    scrollBars_ = v;
    if (QPlainTextEdit* e = plain()) {
        e->setLineWrapMode(v & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

void TextBox::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    if (QLineEdit* e = line())
        e->setFrame(v != 0);
    else if (QPlainTextEdit* p = plain())
        p->setFrameStyle(v ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

int TextBox::SelStart() const
{
    // selectionStart() is -1 when nothing is selected, hence the cursor position.
    if (QLineEdit* e = line())
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (QPlainTextEdit* p = plain())
        return toTextPos(p->toPlainText(), p->textCursor().selectionStart());
    return 0;
}

void TextBox::setSelStart(int v)
{
    if (v < 0)
        return;
    if (QLineEdit* e = line()) {
        e->setCursorPosition(std::min<int>(v, int(e->text().size())));
    } else if (QPlainTextEdit* p = plain()) {
        QTextCursor c = p->textCursor();
        // characterCount() includes the final paragraph separator, so the last valid position is
        // one less: 2 for "ab".
        c.setPosition(std::min(toFieldPos(lastText_, v), p->document()->characterCount() - 1));
        p->setTextCursor(c);
    }
}

int TextBox::SelLength() const
{
    if (QLineEdit* e = line())
        return int(e->selectedText().size());
    if (QPlainTextEdit* p = plain()) {
        const QTextCursor c = p->textCursor();
        const QString t = p->toPlainText();
        // Both ends are converted before subtracting, so a selected line break counts as two.
        return toTextPos(t, c.selectionEnd()) - toTextPos(t, c.selectionStart());
    }
    return 0;
}

void TextBox::setSelLength(int v)
{
    if (v < 0)
        return;
    if (QLineEdit* e = line()) {
        const int start = SelStart();
        e->setSelection(start, std::min<int>(v, int(e->text().size()) - start));
    } else if (QPlainTextEdit* p = plain()) {
        QTextCursor c = p->textCursor();
        const int startText = SelStart();
        // The end is found in Text positions, then converted: in "a\r\nb", start 1 and length 2
        // end at 3, field position 2, which selects just the break.
        const int endField =
            std::min(toFieldPos(lastText_, startText + v), p->document()->characterCount() - 1);
        c.setPosition(toFieldPos(lastText_, startText));
        c.setPosition(endField, QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

QString TextBox::SelText() const
{
    if (QLineEdit* e = line())
        return e->selectedText();
    // Qt marks paragraph breaks in selectedText() with U+2029, which toCrLf() would leave alone.
    if (QPlainTextEdit* p = plain())
        return toCrLf(p->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
    return QString();
}

void TextBox::setSelText(const QString& t)
{
    if (QLineEdit* e = line())
        e->insert(t);
    else if (QPlainTextEdit* p = plain())
        p->textCursor().insertText(toLf(t));
    // The edit field's change signal raised Change (the user-change path).
}

void TextBox::applyColors()
{
    QWidget* w = widget();
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, toQColor(BackColor()));
    pal.setColor(QPalette::Text, toQColor(ForeColor()));
    w->setPalette(pal);
}

void TextBox::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const TextBox*>(&other)) {
        // MultiLine comes first because it replaces the widget; the text comes last, so it meets
        // the copied mode and MaxLength.
        setMultiLine(o->multiLine_);
        setLocked(o->locked_);
        setPasswordChar(o->passwordChar_);
        setMaxLength(o->maxLength_);
        setAlignment(o->alignment_);
        setScrollBars(o->scrollBars_);
        setBorderStyle(o->borderStyle_);
        setText(o->Text());
    }
}

} // namespace forms

#pragma once

#include <QImage>
#include <QtCore/qnamespace.h>

#include "platform/forms/control.h"
#include "platform/gdi/picture.h"

class QPainter;
class QPushButton;
class QRect;
class QShortcut;
class QStyleOptionButton;

namespace forms {

// How a push button lays out its caption: centred, wrapped at blanks onto more lines when one
// line is too wide, with "&" marking the access key.
inline constexpr int kButtonCaptionFlags =
    Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// The room the style leaves for the caption (and picture) inside the button's frame.
QRect ButtonCaptionArea(const QPushButton& b, const QStyleOptionButton& opt);
// Draws the caption (and a graphical button's picture above it) the way every push button of
// the program shows it, also when a themed look paints the face underneath.
void DrawButtonCaption(QPainter& p, const QPushButton& b, const QStyleOptionButton& opt);

// The CommandButton. Style 1 (graphical) shows Picture and uses BackColor; the standard style
// keeps the system look. Default: Enter anywhere on the form clicks it; Cancel: Esc does.
// Setting Value to true clicks it, as the program's code sometimes does.
class CommandButton : public Control {
public:
    explicit CommandButton(ControlHost& host);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    int Style() const { return style_; }
    void setStyle(int v);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    QImage DisabledPicture() const { return disabledPicture_; }
    void setDisabledPicture(const QImage& p);
    void setDisabledPicture(const gdi::Picture& p) { setDisabledPicture(p.image()); }
    bool Default() const { return default_; }
    void setDefault(bool v);
    bool Cancel() const { return cancel_; }
    void setCancel(bool v);
    bool Value() const { return false; }
    void setValue(bool v);

    void copyDesignFrom(const ControlBase& other) override;

protected:
    void applyColors() override;
    bool clicksOnMouseUp() const override { return false; }

private:
    QPushButton* button() const;
    void applyPicture();
    void updateShortcuts();

    QString caption_;
    int style_ = vbButtonStandard;
    QImage picture_;
    QImage disabledPicture_;
    bool default_ = false;
    bool cancel_ = false;
    QShortcut* enterShortcut_ = nullptr;
    QShortcut* returnShortcut_ = nullptr;
    QShortcut* escShortcut_ = nullptr;
};

} // namespace forms

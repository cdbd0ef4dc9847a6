#pragma once

#include <QImage>
#include <QPointer>
#include <QShortcut>
#include <QtCore/qnamespace.h>
#include <optional>

#include "platform/forms/control.h"
#include "platform/gdi/picture.h"

class QPainter;
class QPushButton;
class QRect;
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
    ~CommandButton() override;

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
    QString accessibleCaption() const override { return caption_; }
    // A form's design leaves many buttons hidden (a browser window a dozen): their widgets wait
    // until first shown.
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    void applyColors() override;
    bool clicksOnMouseUp() const override { return false; }

private:
    QPushButton* button() const;
    void applyPicture();
    void updateShortcuts();
    void clickByKey();

    // What the colours did to the palette while the widget waited, for the widget made later
    // to show it as one made at once does: the graphical style fills the face with BackColor,
    // and the face keeps that colour when the style goes back to standard.
    bool coloursWaiting_ = false;
    std::optional<win::ColorValue> graphicalFaceWaiting_;

    QString caption_;
    int style_ = vbButtonStandard;
    QImage picture_;
    QImage disabledPicture_;
    bool default_ = false;
    bool cancel_ = false;
    // On the button's window, also while the widget waits: a hidden default button still takes
    // the window's Enter (and a cancel button its Esc), clicking only when shown and enabled.
    QPointer<QShortcut> enterShortcut_;
    QPointer<QShortcut> returnShortcut_;
    QPointer<QShortcut> escShortcut_;
};

} // namespace forms

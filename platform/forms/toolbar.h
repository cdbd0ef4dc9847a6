#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/forms/caption_widths.h"
#include "platform/forms/control.h"
#include "platform/forms/image_list.h"
#include "platform/forms/keyed_collection.h"

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace forms {

class Toolbar;
class ToolbarButton;
namespace detail {
class ToolbarWidget;
}

// Button styles.
enum : int {
    tbrDefault = 0,
    tbrCheck = 1,
    tbrButtonGroup = 2,
    tbrSeparator = 3,
    tbrPlaceholder = 4,
    tbrDropdown = 5,
};
// Value of a button.
enum : int { tbrUnpressed = 0, tbrPressed = 1 };
// TextAlignment and Style of a toolbar.
enum : int { tbrTextAlignBottom = 0, tbrTextAlignRight = 1 };
enum : int { tbrStandard = 0, tbrFlat = 1 };

// An item of a drop-down button's menu.
class ButtonMenu {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& t);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    ToolbarButton& Parent() const { return *button_; }

private:
    friend class ButtonMenuCollection;
    friend class ToolbarButton;
    explicit ButtonMenu(ToolbarButton* b) : button_(b) {}
    ToolbarButton* button_;
    QAction* action_ = nullptr;
    QString key_, text_, tag_;
    bool visible_ = true;
    bool enabled_ = true;
};

class ButtonMenuCollection : public KeyedCollection<ButtonMenuCollection, ButtonMenu> {
public:
    // Adds an item before the 1-based index (0 = at the end); throws forms::Error for a taken
    // or numeric key or a bad index.
    ButtonMenu& Add(int index = 0, const QString& key = QString(), const QString& text = QString());

private:
    using Base = KeyedCollection<ButtonMenuCollection, ButtonMenu>;
    friend Base;
    friend class ToolbarButton;
    friend class ButtonMenu;
    explicit ButtonMenuCollection(ToolbarButton* b) : button_(b) {}
    void removeAt(int pos);
    void clearAll();
    // The button got a new menu (or none): the items let go of the old one's actions.
    void rebuild();
    // The items changed: a menu on screen follows at once, one that is not waits for its drop.
    void changed();
    // Makes the menu's actions anew from the items, if they changed since.
    void makeActionsIfDue();
    // Gives the item its action at the end of the button's menu (the actions are made in the
    // items' order).
    void appendAction(ButtonMenu* m);
    ToolbarButton* button_;
    // The menu's actions lag behind the items: a menu refilled at every change (the Back and
    // Forward lists at every tab switch) is seldom dropped down in between.
    bool actionsDue_ = false;
};

// One button of a Toolbar (Button in the programs' words). Index is 1-based.
class ToolbarButton {
public:
    ~ToolbarButton();
    int Index() const;
    QString Key() const { return key_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // A key (string) or 1-based index (number) in the toolbar's ImageList.
    QVariant Image() const { return image_; }
    void setImage(const QVariant& v);
    int Style() const { return style_; }
    void setStyle(int v);
    // tbrPressed / tbrUnpressed. Setting it by code raises no ButtonClick; pressing a button of
    // a group releases the others of its group.
    int Value() const { return value_; }
    void setValue(int v);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool MixedState() const { return mixed_; }
    void setMixedState(bool v);
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString Description() const { return description_; }
    void setDescription(const QString& d) { description_ = d; }
    // Position and size in the toolbar, in twips. Width can be set for placeholders.
    double Left() const;
    double Top() const;
    double Width() const;
    void setWidth(double w);
    double Height() const;
    // The width the button takes with its caption beside a picture, from the bar's font and
    // picture size alone: the widest it gets, known the same before the bar is laid out or
    // shown as after (Width follows whether a picture is loaded yet).
    double WidthWithPicture() const;
    // Runs the button as a click on it does (a check button flips, a group button presses):
    // for a list that stands in for the bar's hidden buttons.
    void click() { clicked(); }
    ButtonMenuCollection& ButtonMenus() { return menus_; }
    ButtonMenu& ButtonMenus(int index) { return menus_.Item(index); }
    ButtonMenu& ButtonMenus(const QString& key) { return menus_.Item(key); }

private:
    friend class Toolbar;
    friend class ButtonCollection;
    friend class ButtonMenuCollection;
    friend class ButtonMenu;
    explicit ToolbarButton(Toolbar* t) : toolbar_(t), menus_(this) {}
    void makeWidget();
    // Gives the widget the button's state; its picture waits while the bar is not on screen.
    void applyLook();
    // The picture and the caption's place beside or below it.
    void applyPicture();
    void clicked();

    Toolbar* toolbar_;
    // A QToolButton, or a plain widget for separators and placeholders; guarded, since the
    // toolbar's window may go first. None while the toolbar is hidden and has not been shown
    // since the button was made.
    QPointer<QWidget> widget_;
    QPointer<QMenu> menu_;
    QString key_, caption_, toolTip_, tag_, description_;
    QVariant image_;
    int style_ = tbrDefault;
    int value_ = tbrUnpressed;
    bool visible_ = true;
    bool enabled_ = true;
    bool mixed_ = false;
    double width_ = 0; // set width (placeholders); 0 = as laid out
    QRect rect_;       // pixels, as laid out
    ButtonMenuCollection menus_;
    // The widget's picture is older than the button's (the bar was not on screen).
    bool pictureDue_ = false;
};

class ButtonCollection : public KeyedCollection<ButtonCollection, ToolbarButton> {
public:
    // Adds a button before the 1-based index (0 = at the end); throws forms::Error for a taken
    // or numeric key or a bad index.
    ToolbarButton& Add(int index = 0, const QString& key = QString(),
                       const QString& caption = QString(), int style = tbrDefault,
                       const QVariant& image = QVariant());

private:
    using Base = KeyedCollection<ButtonCollection, ToolbarButton>;
    friend Base;
    friend class Toolbar;
    friend class ToolbarButton;
    explicit ButtonCollection(Toolbar* t) : toolbar_(t) {}
    void removeAt(int pos);
    void clearAll();
    Toolbar* toolbar_;
};

// The Toolbar: a row of buttons (wrapping into more rows when Wrappable and narrow) laid out
// left to right; separators take 8 pixels, placeholders their Width, hidden buttons nothing.
// Buttons with captions below their pictures share one width. The toolbar is also a container:
// controls put in it (a combo box over a placeholder) live on its surface, in twips.
class Toolbar : public Control, public ControlHost {
public:
    int accessibleRole() const override;
    explicit Toolbar(ControlHost& host);
    ~Toolbar() override;

    ButtonCollection& Buttons() { return buttons_; }
    ToolbarButton& Buttons(int index) { return buttons_.Item(index); }
    ToolbarButton& Buttons(const QString& key) { return buttons_.Item(key); }

    int TextAlignment() const { return textAlignment_; }
    void setTextAlignment(int v);
    int Style() const { return style_; }
    void setStyle(int v);
    // 0 flat, 1 3-D.
    int Appearance() const { return appearance_; }
    void setAppearance(int v) { appearance_ = v; }
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) { borderStyle_ = v; }
    // 0 none, 1 top, 2 bottom, 3 left, 4 right: docked at that edge of its container, following
    // the container's size. Docked at the left or right the bar is a column, one button under
    // the other, as wide as its button cell and as tall as the container.
    int Align() const { return align_; }
    void setAlign(int v);
    bool Wrappable() const { return wrappable_; }
    void setWrappable(bool v);
    bool ShowTips() const { return showTips_; }
    void setShowTips(bool v);
    bool AllowCustomize() const { return allowCustomize_; }
    void setAllowCustomize(bool v) { allowCustomize_ = v; }
    ImageList* imageList() const { return imageList_.get(); }
    void setImageList(ImageList* list);
    ImageList* HotImageList() const { return hotImageList_.get(); }
    void setHotImageList(ImageList* list);
    ImageList* DisabledImageList() const { return disabledImageList_.get(); }
    void setDisabledImageList(ImageList* list);
    // The size of the (shared) button cell, in twips.
    double ButtonWidth() const;
    double ButtonHeight() const;
    // Lays the buttons out again (after a change of the image list's pictures).
    void refreshButtons();
    // Makes a hidden bar's buttons' widgets now rather than at its show (a window made ahead of
    // its request); from then on they follow every change as on a bar shown all along.
    void makeButtonsAhead();

    Event<ToolbarButton&> ButtonClick{this, "ButtonClick"};
    Event<ButtonMenu&> ButtonMenuClick{this, "ButtonMenuClick"};
    Event<ToolbarButton&> ButtonDropDown{this, "ButtonDropDown"};

    // ---- host
    QWidget* hostWidget() override { return widget(); }
    Form* hostForm() override { return Parent(); }
    void ensureLoaded() override;

    void copyDesignFrom(const ControlBase& other) override;

protected:
    void sizeChanged() override { layout(); }
    void visibleChanged() override;
    void applyFont() override;
    bool clicksOnMouseUp() const override { return false; }

private:
    friend class ToolbarButton;
    friend class ButtonCollection;
    friend class ButtonMenuCollection;
    friend class ButtonMenu;
    friend class detail::ToolbarWidget;
    using Quiet = ByCode;
    QSize iconSize() const;
    void layout();
    // Puts the bar at its Align edge again (a column takes its width from its buttons first).
    void dock();
    bool isColumn() const { return align_ == 3 || align_ == 4; }
    int rowLength_ = 0; // pixels: the buttons side by side in one row, as last laid out
    void pressInGroup(ToolbarButton& b);
    void makeWaitingButtons();
    // Pictures wait while the bar is not on screen (its window not shown yet): a further
    // window's set-up binds each bar's lists and captions several times before its show.
    bool picturesWait() const;
    // Gives every button whose picture waits its picture: at the bar's show, or when it is
    // drawn off screen.
    void settlePictures();

    ButtonCollection buttons_{this};
    ImageListBinding imageList_, hotImageList_, disabledImageList_;
    int textAlignment_ = tbrTextAlignBottom;
    int style_ = tbrStandard;
    int appearance_ = 1;
    int borderStyle_ = 0;
    bool wrappable_ = true;
    int align_ = 0;
    QPointer<QObject> dockWatcher_;
    bool docking_ = false;
    bool showTips_ = true;
    bool allowCustomize_ = true;
    QSize cell_;
    // Buttons of the bar wait for their widgets while it is hidden.
    bool buttonsWait_ = false;
    // Hidden or not, the bar makes its buttons' widgets at once (makeButtonsAhead).
    bool buttonsAhead_ = false;
    // Some button's picture waits for the bar's show (settlePictures).
    bool picturesDue_ = false;
    CaptionWidths captionWidths_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<Toolbar, void> : ControlArrayEvents<Toolbar> {
    FORMS_INDEXED_EVENT(Toolbar, ButtonClick);
    FORMS_INDEXED_EVENT(Toolbar, ButtonMenuClick);
    FORMS_INDEXED_EVENT(Toolbar, ButtonDropDown);
};
} // namespace forms

#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/image_list.h"
#include "platform/forms/keyed_collection.h"

class QTabBar;

namespace forms {

class TabStrip;
namespace detail {
class TabStripWidget;
}

// Style, Placement and TabWidthStyle of a tab strip.
enum : int { tabTabs = 0, tabButtons = 1, tabFlatButtons = 2 };
enum : int {
    tabPlacementTop = 0,
    tabPlacementBottom = 1,
    tabPlacementLeft = 2,
    tabPlacementRight = 3
};
enum : int { tabJustified = 0, tabNonJustified = 1, tabFixed = 2 };

// One tab of a TabStrip. Index is 1-based and follows the tabs' order.
class Tab {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // A key (string) or a 1-based index (number) in the strip's ImageList; empty for none.
    QVariant Image() const { return image_; }
    void setImage(const QVariant& keyOrIndex);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);
    bool Selected() const;
    // Selecting a tab by code raises the strip's Click, as a user's click does.
    void setSelected(bool v);
    // The tab's rectangle in the strip, in the container's scale.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

private:
    friend class TabStrip;
    friend class TabCollection;
    explicit Tab(TabStrip* strip) : strip_(strip) {}
    TabStrip* strip_;
    QString key_;
    QString caption_;
    QVariant image_;
    QString tag_;
    QString toolTip_;
};

// The Tabs collection of a TabStrip.
class TabCollection : public KeyedCollection<TabCollection, Tab> {
public:
    // Adds a tab before the 1-based index (0 = at the end). Throws forms::Error for a taken or
    // numeric key (35602/35603) or an index past the end (35600); nothing changes then.
    Tab& Add(int index = 0, const QString& key = QString(), const QString& caption = QString(),
             const QVariant& image = QVariant());

private:
    using Base = KeyedCollection<TabCollection, Tab>;
    friend Base;
    friend class TabStrip;
    friend class Tab;
    explicit TabCollection(TabStrip* strip) : strip_(strip) {}
    void removeAt(int pos);
    void clearAll();
    TabStrip* strip_;
};

// The TabStrip: a row of tabs (or buttons) over a client area that the program fills with
// controls of its own. Click is raised when the selection changes, by the user or by code
// (Tab.setSelected, setSelectedItem), once per change; BeforeClick (cancelable) before a user's
// click selects another tab.
class TabStrip : public Control {
public:
    int accessibleRole() const override;
    explicit TabStrip(ControlHost& host);
    ~TabStrip() override;

    // Tabs(), Tabs(i), Tabs("key"), as the programs write it.
    TabCollection& Tabs() { return tabs_; }
    Tab& Tabs(int index) { return tabs_.Item(index); }
    Tab& Tabs(const QString& key) { return tabs_.Item(key); }

    Tab* SelectedItem() const { return selected_; }
    void setSelectedItem(Tab* t);

    int Style() const { return style_; }
    void setStyle(int v);
    int Placement() const { return placement_; }
    void setPlacement(int v);
    bool MultiRow() const { return multiRow_; }
    void setMultiRow(bool v);
    int TabWidthStyle() const { return tabWidthStyle_; }
    void setTabWidthStyle(int v);
    // In twips (the width of each tab when TabWidthStyle is fixed).
    double TabFixedWidth() const { return tabFixedWidth_; }
    void setTabFixedWidth(double v);
    double TabFixedHeight() const { return tabFixedHeight_; }
    void setTabFixedHeight(double v);
    bool HotTracking() const { return hotTracking_; }
    void setHotTracking(bool v);
    bool Separators() const { return separators_; }
    void setSeparators(bool v) { separators_ = v; }
    ImageList* imageList() const { return imageList_.get(); }
    void setImageList(ImageList* list);

    // The area inside the tabs' frame, in the container's scale (it depends on Style,
    // Placement, the font and the size).
    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;

    // Click (of Control) is raised on every change of the selection.
    Event<bool&> BeforeClick{this, "BeforeClick"}; // Cancel

    void copyDesignFrom(const ControlBase& other) override;
    // Refreshes the tabs' images from the bound list.
    void refreshImages();

protected:
    bool clicksOnMouseUp() const override { return false; }
    bool filterEvent(QObject* watched, QEvent* e) override;
    void sizeChanged() override;
    void applyFont() override;

private:
    friend class Tab;
    friend class TabCollection;
    friend class detail::TabStripWidget;
    using Quiet = ByCode;
    QTabBar* bar() const;
    QRect clientPixels() const;
    void layoutBar();
    void applyStyle();
    void applyImage(Tab& t);
    void userSelected(int pos);
    void select(Tab* t, bool raiseClick);

    TabCollection tabs_{this};
    Tab* selected_ = nullptr;
    QPointer<QTabBar> bar_;
    ImageListBinding imageList_;
    int style_ = tabTabs;
    int placement_ = tabPlacementTop;
    bool multiRow_ = false;
    int tabWidthStyle_ = tabJustified;
    double tabFixedWidth_ = 0;
    double tabFixedHeight_ = 0;
    bool hotTracking_ = false;
    bool separators_ = false;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<TabStrip, void> : ControlArrayEvents<TabStrip> {
    FORMS_INDEXED_EVENT(TabStrip, BeforeClick);
};
} // namespace forms

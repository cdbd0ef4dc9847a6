#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/keyed_collection.h"

namespace vb {
class Clock;
}

namespace forms {

class StatusBar;

// Panel styles: what a panel shows.
enum : int {
    sbrText = 0,
    sbrCaps = 1,
    sbrNum = 2,
    sbrIns = 3,
    sbrScrl = 4,
    sbrTime = 5,
    sbrDate = 6,
};
// Panel AutoSize.
enum : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };
// Panel Alignment and Bevel.
enum : int { sbrLeft = 0, sbrCenter = 1, sbrRight = 2 };
enum : int { sbrNoBevel = 0, sbrInset = 1, sbrRaised = 2 };
// StatusBar Style.
enum : int { sbrNormal = 0, sbrSimple = 1 };

// A panel of a StatusBar. Index is 1-based; Width and MinWidth are in twips. Time and date
// panels read the runtime clock (vb::clock()).
class Panel {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& t);
    int Style() const { return style_; }
    void setStyle(int v);
    int AutoSize() const { return autoSize_; }
    void setAutoSize(int v);
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    int Bevel() const { return bevel_; }
    void setBevel(int v);
    // The width as laid out (a spring or contents panel sizes itself); setting it is the width
    // of a panel without AutoSize.
    double Width() const;
    void setWidth(double v);
    double MinWidth() const { return minWidth_; }
    void setMinWidth(double v);
    double Left() const;
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t) { toolTip_ = t; }
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    // What the panel shows: its Text, or the key state, time or date its style names.
    QString shownText() const;

private:
    friend class StatusBar;
    friend class PanelCollection;
    explicit Panel(StatusBar* bar) : bar_(bar) {}
    StatusBar* bar_;
    QString key_, text_, toolTip_, tag_;
    int style_ = sbrText;
    int autoSize_ = sbrNoAutoSize;
    int alignment_ = sbrLeft;
    int bevel_ = sbrInset;
    double width_ = 1440;
    double minWidth_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    QImage picture_;
    QRect rect_;
};

class PanelCollection : public KeyedCollection<PanelCollection, Panel> {
public:
    // Adds a panel before the 1-based index (0 = at the end). Throws forms::Error for a taken
    // or numeric key or a bad index.
    Panel& Add(int index = 0, const QString& key = QString(), const QString& text = QString(),
               int style = sbrText, const QImage& picture = QImage());

private:
    using Base = KeyedCollection<PanelCollection, Panel>;
    friend Base;
    friend class StatusBar;
    friend class Panel;
    explicit PanelCollection(StatusBar* bar) : bar_(bar) {}
    void removeAt(int pos);
    void clearAll();
    StatusBar* bar_;
};

// The StatusBar: panels side by side (fixed, sized to their text, or sharing what is left as
// springs), or one line of SimpleText when Style is sbrSimple. It starts without panels.
// While the bar is shown with a visible time or date panel, it repaints once a second on the
// runtime clock; otherwise no clock work is pending for it.
class StatusBar : public Control {
public:
    explicit StatusBar(ControlHost& host);
    ~StatusBar() override;

    PanelCollection& Panels() { return panels_; }
    Panel& Panels(int index) { return panels_.Item(index); }
    Panel& Panels(const QString& key) { return panels_.Item(key); }
    int Style() const { return style_; }
    void setStyle(int v);
    QString SimpleText() const { return simpleText_; }
    void setSimpleText(const QString& t);
    bool ShowTips() const { return showTips_; }
    void setShowTips(bool v) { showTips_ = v; }

    Event<Panel&> PanelClick{this, "PanelClick"};
    Event<Panel&> PanelDblClick{this, "PanelDblClick"};

    void copyDesignFrom(const ControlBase& other) override;
    void retire() override;

protected:
    void sizeChanged() override { layout(); }
    void applyFont() override;
    bool filterEvent(QObject* watched, QEvent* e) override;

private:
    friend class Panel;
    friend class PanelCollection;
    friend class StatusBarWidget;
    void layout();
    Panel* panelAt(const QPoint& p) const;
    // Starts or stops the once-a-second repaint of time and date panels as they are needed.
    void updateClockTick();
    bool needsClockTick() const;
    void stopClockTick();
    void clockTick();

    PanelCollection panels_{this};
    int style_ = sbrNormal;
    QString simpleText_;
    bool showTips_ = false;
    bool retired_ = false;
    // The clock the repaint was scheduled on (only cancelled on that clock) and its id.
    vb::Clock* tickClock_ = nullptr;
    std::uint64_t tickId_ = 0;

public:
    // For the painting widget.
    const std::vector<std::unique_ptr<Panel>>& panelList() const { return panels_.elements_; }
    QRect panelRect(const Panel& p) const { return p.rect_; }
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<StatusBar, void> : ControlArrayEvents<StatusBar> {
    FORMS_INDEXED_EVENT(StatusBar, PanelClick);
    FORMS_INDEXED_EVENT(StatusBar, PanelDblClick);
};
} // namespace forms

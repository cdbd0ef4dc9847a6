#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/caption_widths.h"
#include "platform/forms/control.h"
#include "platform/forms/keyed_collection.h"

namespace forms {

class CoolBar;

// Band styles.
enum : int { cc3BandNormal = 0, cc3BandFixedSize = 1 };

// A band of a CoolBar. Index is 1-based in the Bands collection (the order of adding);
// Position is the band's 1-based place in the bar as shown (it changes when the user drags it).
class Band {
public:
    int Index() const;
    int Position() const;
    QString Key() const { return key_; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    // The control shown in the band (moved into the bar, sized to the band); nullptr for none.
    Control* Child() const { return child_; }
    void setChild(Control* c);
    // In twips.
    double MinHeight() const { return minHeight_; }
    void setMinHeight(double v);
    double MinWidth() const { return minWidth_; }
    void setMinWidth(double v);
    // The width as laid out; setting it asks for that width (the last band of a row takes the
    // rest of the row).
    double Width() const;
    void setWidth(double v);
    double Height() const;
    double Left() const;
    double Top() const;
    bool NewRow() const { return newRow_; }
    void setNewRow(bool v);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    int Style() const { return style_; }
    void setStyle(int v);
    bool UseCoolbarColors() const { return useCoolbarColors_; }
    void setUseCoolbarColors(bool v);
    // The band's own colours, used while UseCoolbarColors is off.
    win::ColorValue BackColor() const { return backColor_; }
    void setBackColor(win::ColorValue c);
    win::ColorValue ForeColor() const { return foreColor_; }
    void setForeColor(win::ColorValue c);

private:
    friend class CoolBar;
    friend class BandCollection;
    explicit Band(CoolBar* bar) : bar_(bar) {}
    CoolBar* bar_;
    QString key_, caption_, tag_;
    Control* child_ = nullptr;
    double minHeight_ = 0, minWidth_ = 0, width_ = 0;
    bool newRow_ = false;
    bool visible_ = true;
    int style_ = cc3BandNormal;
    bool useCoolbarColors_ = true;
    win::ColorValue backColor_ = 0x8000000Fu;
    win::ColorValue foreColor_ = 0x80000012u;
    QRect rect_; // pixels, as laid out
};

class BandCollection : public KeyedCollection<BandCollection, Band> {
public:
    // Adds a band before the 1-based index (0 = at the end), shown at that place too. Throws
    // forms::Error for a taken or numeric key or a bad index; nothing changes then.
    Band& Add(int index = 0, const QString& key = QString(), const QString& caption = QString(),
              const QVariant& image = QVariant(), bool newRow = false, Control* child = nullptr,
              bool visible = true);

private:
    using Base = KeyedCollection<BandCollection, Band>;
    friend Base;
    friend class CoolBar;
    friend class Band;
    explicit BandCollection(CoolBar* bar) : bar_(bar) {}
    void removeAt(int pos);
    void clearAll();
    CoolBar* bar_;
};

// The CoolBar: bands in rows, each with a gripper, an optional caption and a child control.
// Its height follows its rows; when it changes HeightChanged is raised with the new height (in
// the container's scale). The user drags a band by its gripper to another place in its row, to
// another row, or below the last row to open a new one; Position and NewRow tell where the
// bands ended up. The bar is a container: a band's child lives in it.
class CoolBar : public Control, public ControlHost {
public:
    int accessibleRole() const override;
    explicit CoolBar(ControlHost& host);
    ~CoolBar() override;

    BandCollection& Bands() { return bands_; }
    Band& Bands(int index) { return bands_.Item(index); }
    Band& Bands(const QString& key) { return bands_.Item(key); }

    bool BandBorders() const { return bandBorders_; }
    void setBandBorders(bool v);
    bool FixedOrder() const { return fixedOrder_; }
    void setFixedOrder(bool v) { fixedOrder_ = v; }
    bool VariantHeight() const { return variantHeight_; }
    void setVariantHeight(bool v);
    // 0 none, 1 top, 2 bottom: docked along that edge of the form's client area, as wide as it,
    // and kept so when the form is resized (a bottom bar stays on the edge as its rows change).
    // Turning the docking off leaves the bar where it is.
    int Align() const { return align_; }
    void setAlign(int v);

    Event<double> HeightChanged{this, "HeightChanged"}; // NewHeight

    // Moves band to be shown before the band at position (1-based) of row (0-based; a row past
    // the last opens a new one) — what a drag does; also used by the mouse handling.
    void moveBand(Band& band, int row, int positionInRow);

    // Lays the bands out again.
    void Refresh();

    // ---- host
    QWidget* hostWidget() override { return widget(); }
    Form* hostForm() override { return Parent(); }
    void ensureLoaded() override;

    // The gripper of a band in pixels of the bar (tests drag it).
    QRect gripperRect(const Band& band) const;

protected:
    void sizeChanged() override { layout(); }
    bool filterEvent(QObject* watched, QEvent* e) override;
    void applyFont() override;

private:
    friend class Band;
    friend class BandCollection;
    std::vector<std::vector<Band*>> rows() const;
    void setRows(const std::vector<std::vector<Band*>>& rows);
    void layout();
    int rowHeight(const std::vector<Band*>& row) const;
    int headerWidth(const Band& b) const;
    void dock(bool keepLeft);
    void dropAt(Band& band, const QPoint& p);

    BandCollection bands_{this};
    std::vector<Band*> order_; // as shown
    bool bandBorders_ = true;
    bool fixedOrder_ = false;
    bool variantHeight_ = true;
    int align_ = 0;
    QPointer<QObject> dockWatcher_;
    bool laying_ = false;
    Band* dragging_ = nullptr;
    std::vector<int> rowTops_;            // pixels, and one past the last row
    mutable CaptionWidths captionWidths_; // of the bands' captions, for their headers
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<CoolBar, void> : ControlArrayEvents<CoolBar> {
    FORMS_INDEXED_EVENT(CoolBar, HeightChanged);
};
} // namespace forms

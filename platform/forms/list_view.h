#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/image_list.h"
#include "platform/forms/keyed_collection.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class ListView;

enum : int { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum : int { lvwAscending = 0, lvwDescending = 1 };
enum : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

// A column of a report view. Index is 1-based; SubItems(Index - 1) of an item shows in it.
class ColumnHeader {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& t);
    // In the container's scale (twips).
    double Width() const { return width_; }
    void setWidth(double w);
    int Alignment() const { return alignment_; }
    void setAlignment(int a);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QVariant Icon() const { return icon_; }
    void setIcon(const QVariant& v);

private:
    friend class ListView;
    friend class ColumnHeaderCollection;
    explicit ColumnHeader(ListView* view) : view_(view) {}
    ListView* view_;
    QString key_, text_, tag_;
    double width_ = 1440;
    int alignment_ = lvwColumnLeft;
    QVariant icon_;
};

class ColumnHeaderCollection : public KeyedCollection<ColumnHeaderCollection, ColumnHeader> {
public:
    // Adds a column before the 1-based index (0 = at the end). A negative width gives the
    // default 1440. Throws forms::Error for a taken or numeric key or a bad index.
    ColumnHeader& Add(int index = 0, const QString& key = QString(),
                      const QString& text = QString(), double width = -1,
                      int alignment = lvwColumnLeft, const QVariant& icon = QVariant());

private:
    using Base = KeyedCollection<ColumnHeaderCollection, ColumnHeader>;
    friend Base;
    friend class ListView;
    friend class ColumnHeader;
    explicit ColumnHeaderCollection(ListView* view) : view_(view) {}
    void removeAt(int pos);
    void clearAll();
    ListView* view_;
};

// One row of a ListView. Index is 1-based in the current (sorted) order.
class ListItem {
public:
    int Index() const;
    QString Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& t);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    // The text of column i + 1 (i from 1); "" when never set. Throws Error 380 for i < 1.
    QString SubItems(int i) const;
    void setSubItems(int i, const QString& text);
    // Colour and boldness of the whole row (0) or of one sub-item (i >= 1).
    void setSubItemForeColor(int i, win::ColorValue c);
    void setSubItemBold(int i, bool b);
    win::ColorValue ForeColor() const;
    void setForeColor(win::ColorValue c) { setSubItemForeColor(0, c); }
    bool Bold() const { return bold_.count(0) ? bold_.at(0) : false; }
    void setBold(bool b) { setSubItemBold(0, b); }
    QVariant SmallIcon() const { return smallIcon_; }
    void setSmallIcon(const QVariant& v);
    QVariant Icon() const { return icon_; }
    void setIcon(const QVariant& v) { icon_ = v; }
    bool Selected() const;
    // Selecting by code raises no ItemClick.
    void setSelected(bool v);
    bool Checked() const { return checked_; }
    void setChecked(bool v) { checked_ = v; }
    void EnsureVisible();

private:
    friend class ListView;
    friend class ListItemCollection;
    explicit ListItem(ListView* view) : view_(view) {}
    void applyLook(int column);
    ListView* view_;
    QTreeWidgetItem* item_ = nullptr;
    QString key_, text_, tag_;
    // A few sub-items per row at most: a flat list costs one allocation, a map one per entry.
    std::vector<std::pair<int, QString>> subItems_;
    const QString* findSubItem(int i) const;
    std::map<int, win::ColorValue> foreColors_;
    std::map<int, bool> bold_;
    QVariant icon_, smallIcon_;
    bool checked_ = false;
};

class ListItemCollection : public KeyedCollection<ListItemCollection, ListItem> {
public:
    // Adds a row before the 1-based index (0 = at the end; a sorted view then puts it in its
    // place). Throws forms::Error for a taken or numeric key (nothing changes) or a bad index.
    ListItem& Add(int index = 0, const QString& key = QString(), const QString& text = QString(),
                  const QVariant& icon = QVariant(), const QVariant& smallIcon = QVariant());
    // Add at the end with SubItems(1), SubItems(2), ... given at once: the row's cells are
    // filled once, which counts when a list of many rows is filled.
    ListItem& AddRow(const QString& key, const QString& text, const QStringList& subItems);

private:
    ListItem& add(int index, const QString& key, const QString& text, const QVariant& icon,
                  const QVariant& smallIcon, const QStringList& subItems);
    using Base = KeyedCollection<ListItemCollection, ListItem>;
    friend Base;
    friend class ListView;
    friend class ListItem;
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;
    explicit ListItemCollection(ListView* view) : view_(view) {}
    void removeAt(int pos);
    void clearAll();
    ListView* view_;
    QHash<const QTreeWidgetItem*, ListItem*> byItem_;
};

// The ListView, shown as a report (rows under column headers) whatever View says. With Sorted
// on, the rows stay in the order of column SortKey's text (0: the item text), ascending or
// descending by SortOrder, case-insensitive; rows with equal text keep their order. The program
// decides what a click on a column header does (ColumnClick).
class ListView : public Control {
public:
    explicit ListView(ControlHost& host);
    ~ListView() override;

    ColumnHeaderCollection& ColumnHeaders() { return columns_; }
    ColumnHeader& ColumnHeaders(int index) { return columns_.Item(index); }
    ColumnHeader& ColumnHeaders(const QString& key) { return columns_.Item(key); }
    ListItemCollection& ListItems() { return items_; }
    ListItem& ListItems(int index) { return items_.Item(index); }
    ListItem& ListItems(const QString& key) { return items_.Item(key); }

    ListItem* SelectedItem() const;
    // nullptr: no current row and nothing selected.
    void setSelectedItem(ListItem* item);
    ListItem* HitTest(double x, double y) const;

    bool Sorted() const { return sorted_; }
    void setSorted(bool v);
    int SortKey() const { return sortKey_; }
    void setSortKey(int v);
    int SortOrder() const { return sortOrder_; }
    void setSortOrder(int v);
    int View() const { return view_; }
    void setView(int v) { view_ = v; }
    bool FullRowSelect() const { return fullRowSelect_; }
    void setFullRowSelect(bool v);
    bool GridLines() const { return gridLines_; }
    void setGridLines(bool v);
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool v);
    bool MultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool v);
    bool HideColumnHeaders() const { return hideColumnHeaders_; }
    void setHideColumnHeaders(bool v);
    bool LabelEdit() const { return labelEdit_; }
    void setLabelEdit(bool v) { labelEdit_ = v; }
    ImageList* SmallIcons() const { return smallIcons_.get(); }
    void setSmallIcons(ImageList* list);
    ImageList* Icons() const { return icons_.get(); }
    void setIcons(ImageList* list) { icons_.set(list); }
    ImageList* ColumnHeaderIcons() const { return headerIcons_.get(); }
    void setColumnHeaderIcons(ImageList* list);

    Event<ListItem&> ItemClick{this, "ItemClick"};
    Event<ColumnHeader&> ColumnClick{this, "ColumnClick"};

    void copyDesignFrom(const ControlBase& other) override;

    QTreeWidget* tree() const; // platform layers and tests only

protected:
    bool filterEvent(QObject* watched, QEvent* e) override;
    void applyColors() override;

private:
    friend class ColumnHeader;
    friend class ColumnHeaderCollection;
    friend class ListItem;
    friend class ListItemCollection;
    using Quiet = ByCode;
    QString sortText(const ListItem& item) const;
    bool sortsBefore(const ListItem& a, const ListItem& b) const;
    void resort();
    void applyColumns();
    void applyRow(ListItem& item);
    // Every use of the tree goes through tree(), which first puts in the rows still waiting.
    QTreeWidget* rawTree() const;
    void deferRow(QTreeWidgetItem* item);
    void flushPending() const;
    void dropPending();
    // One cell only: filling a large list sets each sub-item in turn, and redoing the whole row
    // (fonts, icon) for every one of them made a 100,000-row list take seconds.
    void applyCell(ListItem& item, int col);
    void applyIcon(ListItem& item);

    ColumnHeaderCollection columns_{this};
    ListItemCollection items_{this};
    ImageListBinding smallIcons_, icons_, headerIcons_;
    mutable QList<QTreeWidgetItem*> pending_;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = lvwAscending;
    int view_ = lvwReport;
    bool fullRowSelect_ = false;
    bool gridLines_ = false;
    bool hideSelection_ = true;
    bool multiSelect_ = false;
    bool hideColumnHeaders_ = false;
    bool labelEdit_ = false;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<ListView, void> : ControlArrayEvents<ListView> {
    FORMS_INDEXED_EVENT(ListView, ItemClick);
    FORMS_INDEXED_EVENT(ListView, ColumnClick);
};
} // namespace forms

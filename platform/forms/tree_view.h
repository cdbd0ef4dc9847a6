#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/image_list.h"
#include "platform/forms/keyed_collection.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class TreeView;

// Where Nodes.Add puts a node, relative to the node it names.
enum : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };
// LineStyle.
enum : int { tvwTreeLines = 0, tvwRootLines = 1 };
// Style (what a row shows): 0 text only ... 7 lines, plus/minus, picture and text.
enum : int {
    tvwTextOnly = 0,
    tvwPictureText = 1,
    tvwPlusMinusText = 2,
    tvwPlusPictureText = 3,
    tvwTreelinesText = 4,
    tvwTreelinesPictureText = 5,
    tvwTreelinesPlusMinusText = 6,
    tvwTreelinesPlusMinusPictureText = 7,
};

// One node of a TreeView. Index is 1-based in the order the nodes were added.
class Node {
public:
    int Index() const { return index_; }
    QString Key() const { return key_; }
    QString Text() const { return text_; }
    void setText(const QString& t);
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    // Keys (string) or 1-based indexes (number) in the tree's ImageList.
    QVariant Image() const { return image_; }
    void setImage(const QVariant& v);
    QVariant SelectedImage() const { return selectedImage_; }
    void setSelectedImage(const QVariant& v);
    QVariant ExpandedImage() const { return expandedImage_; }
    void setExpandedImage(const QVariant& v);
    // Expanding or collapsing by code raises the tree's Expand or Collapse, as the user's does.
    bool Expanded() const { return expanded_; }
    void setExpanded(bool v);
    bool Bold() const { return bold_; }
    void setBold(bool v);
    // The tree's colours unless set.
    win::ColorValue ForeColor() const;
    void setForeColor(win::ColorValue c);
    win::ColorValue BackColor() const;
    void setBackColor(win::ColorValue c);
    // Selecting by code raises no NodeClick.
    bool Selected() const;
    void setSelected(bool v);
    // True when every ancestor is expanded.
    bool Visible() const;
    // Expands the ancestors and scrolls the node into view; true when something had to move.
    bool EnsureVisible();
    // Children kept in text order (case-insensitive) from now on.
    bool Sorted() const { return sorted_; }
    void setSorted(bool v);

    Node* Parent() const { return parent_; }
    Node* Child() const; // the first child
    Node* Next() const;
    Node* Previous() const;
    Node* FirstSibling() const;
    Node* LastSibling() const;
    Node* Root() const;
    int Children() const;
    // The texts from the top node down to this one, joined by the tree's PathSeparator.
    QString FullPath() const;

private:
    friend class TreeView;
    friend class NodeCollection;
    explicit Node(TreeView* tree) : tree_(tree) {}
    void applyColors();
    void applyImage();
    std::vector<Node*> siblings() const;

    TreeView* tree_;
    QTreeWidgetItem* item_ = nullptr;
    Node* parent_ = nullptr;
    int index_ = 0;
    QString key_;
    QString text_;
    QString tag_;
    QVariant image_, selectedImage_, expandedImage_;
    bool expanded_ = false;
    bool bold_ = false;
    bool sorted_ = false;
    // The children stand in text order (they were sorted, and only sorted adds came since): a
    // sorted add finds its place by halves. A text changed since leaves the order to the
    // one-by-one search.
    bool childrenInOrder_ = true;
    std::optional<win::ColorValue> foreColor_, backColor_;
};

// The Nodes collection of a TreeView. Index is the order the nodes were added in.
class NodeCollection : public KeyedCollection<NodeCollection, Node> {
public:
    // Adds a node. relative names a node by key (empty: a top-level node at the end, the
    // relationship ignored). Throws forms::Error and leaves the tree as it was for a taken key
    // (35602 "Key is not unique in collection"), a numeric key (35603) or a relative that does
    // not exist (35601). A sorted parent puts the node in text order.
    Node& Add(const QString& relative = QString(), int relationship = tvwLast,
              const QString& key = QString(), const QString& text = QString(),
              const QVariant& image = QVariant(), const QVariant& selectedImage = QVariant());
    Node& Add(Node* relative, int relationship = tvwLast, const QString& key = QString(),
              const QString& text = QString(), const QVariant& image = QVariant(),
              const QVariant& selectedImage = QVariant());
    // Remove(index), Remove(key) and Remove(node) take the node and everything under it.
    using KeyedCollection::Remove;
    void Remove(Node& node);
    bool Exists(const QString& key) const { return find(key) != nullptr; }

private:
    using Base = KeyedCollection<NodeCollection, Node>;
    friend Base;
    friend class TreeView;
    friend class Node;
    explicit NodeCollection(TreeView* tree) : tree_(tree) {}
    void removeAt(int pos) { Remove(*elements_[std::size_t(pos)]); }
    void clearAll();
    void collect(Node* n, std::vector<Node*>& out) const;
    void renumber();

    TreeView* tree_;
    QHash<const QTreeWidgetItem*, Node*> byItem_;
};

// The TreeView. NodeClick is raised when the user clicks a node (or moves to one with the keys);
// Expand and Collapse when a node opens or closes, by the user or by code.
class TreeView : public Control {
public:
    explicit TreeView(ControlHost& host);
    ~TreeView() override;

    NodeCollection& Nodes() { return nodes_; }
    Node& Nodes(int index) { return nodes_.Item(index); }
    Node& Nodes(const QString& key) { return nodes_.Item(key); }

    Node* SelectedItem() const;
    // nullptr clears the selection.
    void setSelectedItem(Node* n);
    // The node under (x, y) (the container's scale, relative to the tree, as the mouse events
    // give them): only over a node's picture and text, not the empty rest of its row.
    Node* HitTest(double x, double y) const;

    bool Sorted() const { return sorted_; }
    void setSorted(bool v);
    int LineStyle() const { return lineStyle_; }
    void setLineStyle(int v);
    int Style() const { return style_; }
    void setStyle(int v);
    // In the container's scale (twips).
    double Indentation() const { return indentation_; }
    void setIndentation(double v);
    QString PathSeparator() const { return pathSeparator_; }
    void setPathSeparator(const QString& s) { pathSeparator_ = s; }
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool v) { hideSelection_ = v; }
    bool FullRowSelect() const { return fullRowSelect_; }
    void setFullRowSelect(bool v) { fullRowSelect_ = v; }
    bool LabelEdit() const { return labelEdit_; }
    void setLabelEdit(bool v) { labelEdit_ = v; }
    ImageList* imageList() const { return imageList_.get(); }
    void setImageList(ImageList* list);

    // vbOLEDragAutomatic: pressing the left button on a node and moving the mouse drags the
    // node's text away. OLEStartDrag (Data, AllowedEffects) is raised before the drag starts,
    // OLECompleteDrag (Effect: 0 none, 1 copy, 2 move) once it has ended.
    int OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(int v) { oleDragMode_ = v; }

    Event<Node&> NodeClick{this, "NodeClick"};
    Event<Node&> Expand{this, "Expand"};
    Event<Node&> Collapse{this, "Collapse"};
    Event<DataObject&, int&> OLEStartDrag{this, "OLEStartDrag"};
    Event<int> OLECompleteDrag{this, "OLECompleteDrag"};

    void copyDesignFrom(const ControlBase& other) override;

    QTreeWidget* tree() const; // platform layers and tests only
    // The text comparisons the sorted adds have made: the work of a fill, counted for tests.
    quint64 sortedAddComparisons() const { return sortedAddComparisons_; }

protected:
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    bool filterEvent(QObject* watched, QEvent* e) override;
    void applyColors() override;

private:
    friend class Node;
    friend class NodeCollection;
    using Quiet = ByCode;
    // The nodes and looks of a tree whose widget waits (tree_view.cpp).
    struct Waiting;
    // The item whose children are the top-level nodes: the tree's own root, or the one the
    // nodes wait under.
    QTreeWidgetItem* rootItem() const;
    // The tree's widget, made now if it waits: for what only the widget knows (where the rows
    // are, how far they scroll). Null only for a tree unloaded before its widget was made.
    QTreeWidget* madeTree();
    Node* nodeOf(const QTreeWidgetItem* item) const { return nodes_.byItem_.value(item); }
    bool sortsChildren(const Node* parent) const { return parent ? parent->sorted_ : sorted_; }
    void sortChildren(Node* parent);
    // Whether parent's children (the top-level nodes for nullptr) stand in text order.
    bool& childrenInOrder(Node* parent) { return parent ? parent->childrenInOrder_ : topInOrder_; }
    // Where a sorted add puts a node of this text among owner's children: after the nodes of
    // the same text, before the first one whose text comes after it.
    int sortedPlace(Node* parent, const QTreeWidgetItem* owner, const QString& text);
    void reapplyExpanded(Node* n);
    void applyIcons();
    // The automatic drag of the selected node; true when the event was taken for it.
    bool dragNode(QObject* watched, QEvent* e);

    NodeCollection nodes_{this};
    ImageListBinding imageList_;
    bool sorted_ = false;
    bool topInOrder_ = true; // as Node::childrenInOrder_, for the top-level nodes
    quint64 sortedAddComparisons_ = 0;
    int lineStyle_ = tvwTreeLines;
    int style_ = tvwTreelinesPlusMinusPictureText;
    double indentation_ = 570;
    QString pathSeparator_ = QStringLiteral("\\");
    bool hideSelection_ = true;
    bool fullRowSelect_ = false;
    bool labelEdit_ = false;
    int oleDragMode_ = 0;
    QPoint dragFrom_{-1, -1}; // where a left press on a node began; x < 0: none
    std::unique_ptr<Waiting> waiting_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<TreeView, void> : ControlArrayEvents<TreeView> {
    FORMS_INDEXED_EVENT(TreeView, NodeClick);
    FORMS_INDEXED_EVENT(TreeView, Expand);
    FORMS_INDEXED_EVENT(TreeView, Collapse);
    FORMS_INDEXED_EVENT(TreeView, OLEStartDrag);
    FORMS_INDEXED_EVENT(TreeView, OLECompleteDrag);
};
} // namespace forms

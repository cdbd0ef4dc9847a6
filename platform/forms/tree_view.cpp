/*
 * Keeps a tree of nodes in step with the QTreeWidgetItems that show them, and raises the tree's
 * events for opening, closing and clicking. Each Node holds its own texts, pictures and flags and
 * writes them through to its item; the collection owns the nodes, while the items belong to the Qt
 * tree or, until the widget is made, to a root kept aside. makeWidget() moves those same items
 * into the widget, so a node's item pointer stays good across the change. Display order and
 * parentage are read from the items, numbering from the collection. Changes by code run under
 * Quiet, which the widget's signal handlers check so that they do not report them as the user's.
 */
#include "platform/forms/tree_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>

#include "platform/forms/item_views.h"
#include "platform/forms/ole_drag.h"
#include "platform/forms/units.h"

namespace forms {

// A tree whose widget waits keeps its nodes' items under a root of its own, and what it would
// have set on the widget meanwhile. The one node selected is kept too; whatever makes the
// widget's answer differ from that (removing the selected node, scrolling, hit tests) makes the
// widget first.
struct TreeView::Waiting {
    QTreeWidgetItem root;
    // Points into the node collection without owning: it must be cleared or settled before that
    // node is deleted.
    Node* selected = nullptr;
    // In pixels; at 15 twips a pixel the 570 twips come to 38.
    int indentation = twipsToPixels(570);
    // Empty until an image list with a width is set; the widget then keeps its own default size.
    std::optional<QSize> iconSize;
};

namespace {

// Case is ignored, so "Bee" and "bee" compare equal, and sorting leaves such nodes in the order
// they had.
int compareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

// ---- Node --------------------------------------------------------------------------------------

void Node::setText(const QString& t)
{
    if (t == text_)
        return;
    text_ = t;
    // The node keeps its place: a sorted parent orders its children when they are added and
    // when sorting is switched on, not when a text changes (the favorites list relies on it to
    // keep folders ahead of favorites after taking off their sort prefix).
    tree_->childrenInOrder(parent_) = false;
    item_->setText(0, t);
}

void Node::setImage(const QVariant& v)
{
    image_ = v;
    applyImage();
}

void Node::setSelectedImage(const QVariant& v)
{
    selectedImage_ = v;
    applyImage();
}

void Node::setExpandedImage(const QVariant& v)
{
    expandedImage_ = v;
    applyImage();
}

// Chooses the picture by the node's present state, so it has to run again when expanded_ or one of
// the pictures changes. The expanded picture counts only while the node is open.
void Node::applyImage()
{
    const ImageListBinding& il = tree_->imageList_;
    QVariant normal = image_;
    if (expanded_ && !isNoImage(expandedImage_))
        normal = expandedImage_;
    const QImage img = il.image(normal);
    // Without a selected picture of its own, a selected node shows the one chosen above, which is
    // the expanded picture while it is open.
    const QImage sel = isNoImage(selectedImage_) ? img : il.image(selectedImage_);
    QIcon icon;
    if (!img.isNull())
        icon.addPixmap(QPixmap::fromImage(img), QIcon::Normal);
    // Given explicitly even when it equals the normal picture, since Qt would otherwise derive a
    // tinted one for a selected row.
    if (!sel.isNull())
        icon.addPixmap(QPixmap::fromImage(sel), QIcon::Selected);
    item_->setIcon(0, icon);
}

// Raises Expand or Collapse itself, once per real change. While the widget waits, the item cannot
// hold an open state, so expanded_ alone remembers it until reapplyExpanded().
void Node::setExpanded(bool v)
{
    if (v == expanded_)
        return;
    expanded_ = v;
    {
        // Makes the signal handlers of makeWidget() return early, or the event could come twice.
        // The scope ends before the event is raised, so a handler's work is not done under it.
        TreeView::Quiet quiet(*tree_);
        item_->setExpanded(v);
    }
    if (!isNoImage(expandedImage_))
        applyImage();
    if (v)
        tree_->Expand.raise(*this);
    else
        tree_->Collapse.raise(*this);
}

void Node::setBold(bool v)
{
    if (v == bold_)
        return;
    bold_ = v;
    // Starts from the item's present font so that only the weight changes; HitTest() measures the
    // text with this font.
    QFont f = item_->font(0);
    f.setBold(v);
    item_->setFont(0, f);
}

// Follows the tree's color until the node is given one of its own.
win::ColorValue Node::ForeColor() const
{
    return foreColor_.value_or(tree_->ForeColor());
}
win::ColorValue Node::BackColor() const
{
    return backColor_.value_or(tree_->BackColor());
}

void Node::setForeColor(win::ColorValue c)
{
    // An unset color equals no value, so the first call goes through even when c matches the
    // tree's color; from then on the node no longer follows the tree.
    if (foreColor_ == c)
        return;
    foreColor_ = c;
    applyColors();
}

void Node::setBackColor(win::ColorValue c)
{
    if (backColor_ == c)
        return;
    backColor_ = c;
    applyColors();
}

// An unset color is not written to the item, which leaves the row to the view's own colors.
void Node::applyColors()
{
    if (foreColor_)
        item_->setForeground(0, toQColor(*foreColor_));
    if (backColor_)
        item_->setBackground(0, toQColor(*backColor_));
}

bool Node::Selected() const
{
    return tree_->SelectedItem() == this;
}

void Node::setSelected(bool v)
{
    // Deselecting acts only if this node is the selected one; otherwise it would clear another
    // node's selection.
    if (v)
        tree_->setSelectedItem(this);
    else if (Selected())
        tree_->setSelectedItem(nullptr);
}

// Tells only whether all the nodes above are open; scrolling and the tree's own visibility play no
// part. A top-level node gives true.
bool Node::Visible() const
{
    for (Node* p = parent_; p; p = p->parent_) {
        if (!p->expanded_)
            return false;
    }
    return true;
}

bool Node::EnsureVisible()
{
    // Taken before the nodes above are opened, since afterwards the answer would be false.
    const bool hidden = !Visible();
    std::vector<Node*> chain;
    for (Node* p = parent_; p; p = p->parent_)
        chain.push_back(p);
    // Opens from the outermost node inwards, each closed one raising its Expand event.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->setExpanded(true);
    // Scrolled into view even while hidden: the widget keeps the scroll for its show.
    if (QTreeWidget* t = tree_->madeTree())
        t->scrollToItem(item_);
    return hidden;
}

void Node::setSorted(bool v)
{
    if (v == sorted_)
        return;
    // Switching sorting off leaves the children where they are; only switching it on moves them.
    sorted_ = v;
    if (v)
        tree_->sortChildren(this);
}

// In display order and including this node, so never empty; FirstSibling() and LastSibling() rely
// on that. The list is built anew at each call and does not follow later changes.
std::vector<Node*> Node::siblings() const
{
    std::vector<Node*> out;
    const QTreeWidgetItem* owner = parent_ ? parent_->item_ : tree_->rootItem();
    for (int i = 0; i < owner->childCount(); ++i)
        out.push_back(tree_->nodeOf(owner->child(i)));
    return out;
}

Node* Node::Child() const
{
    return item_->childCount() > 0 ? tree_->nodeOf(item_->child(0)) : nullptr;
}

// Null for the last sibling; it does not go on to the parent's next sibling.
Node* Node::Next() const
{
    const auto s = siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return (it != s.end() && it + 1 != s.end()) ? *(it + 1) : nullptr;
}

Node* Node::Previous() const
{
    const auto s = siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return (it != s.end() && it != s.begin()) ? *(it - 1) : nullptr;
}

Node* Node::FirstSibling() const
{
    return siblings().front();
}
Node* Node::LastSibling() const
{
    return siblings().back();
}

Node* Node::Root() const
{
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return const_cast<Node*>(n);
}

int Node::Children() const
{
    return item_->childCount();
}

// Walks up from the node, putting each text in front: "Cats" under "Pets" gives "Pets/Cats" with
// "/" as separator.
QString Node::FullPath() const
{
    QStringList parts;
    for (const Node* n = this; n; n = n->parent_)
        parts.prepend(n->text_);
    return parts.join(tree_->pathSeparator_);
}

// ---- NodeCollection ----------------------------------------------------------------------------

Node& NodeCollection::Add(const QString& relative, int relationship, const QString& key,
                          const QString& text, const QVariant& image, const QVariant& selectedImage)
{
    Node* rel = nullptr;
    // An empty key means no relative, which puts the node at the top level; a key that is not
    // found throws instead.
    if (!relative.isEmpty()) {
        rel = find(relative);
        if (!rel)
            throw elementNotFoundError();
    }
    return Add(rel, relationship, key, text, image, selectedImage);
}

Node& NodeCollection::Add(Node* relative, int relationship, const QString& key, const QString& text,
                          const QVariant& image, const QVariant& selectedImage)
{
    if (relative && relative->tree_ != tree_)
        throw elementNotFoundError();
    // Tested only with a relative; without one the relationship is ignored. These checks stand
    // before the first change, so an Add that throws here leaves the tree as it was.
    if (relative && (relationship < tvwFirst || relationship > tvwChild))
        throw Error(380, QStringLiteral("Invalid property value"));
    checkNewKey(key);

    QTreeWidgetItem* root = tree_->rootItem();
    Node* parent = nullptr;
    int pos = -1; // -1: at the end
    if (relative) {
        if (relationship == tvwChild) {
            parent = relative;
        } else {
            parent = relative->parent_;
            // The place among the relative's siblings on display, not its index in the collection.
            // With the relative at place 2, tvwNext gives 3, and tvwPrevious gives 2 and moves the
            // relative to 3.
            const int at = (parent ? parent->item_ : root)->indexOfChild(relative->item_);
            if (relationship == tvwFirst)
                pos = 0;
            else if (relationship == tvwNext)
                pos = at + 1;
            else if (relationship == tvwPrevious)
                pos = at;
        }
    }
    QTreeWidgetItem* owner = parent ? parent->item_ : root;
    const int count = owner->childCount();
    // Sorting overrides the place asked for, though the relationship has still chosen the parent.
    // In an unsorted parent the order counts as lost once there is a child already; a first child
    // alone is in order.
    if (tree_->sortsChildren(parent))
        pos = tree_->sortedPlace(parent, owner, text); // keeps the order as it was
    else if (count > 0)
        tree_->childrenInOrder(parent) = false;
    // Settles the -1 left by tvwLast or a missing relative: the node goes after the last child.
    if (pos < 0 || pos > count)
        pos = count;

    auto node = std::unique_ptr<Node>(new Node(tree_));
    Node& n = *node;
    n.key_ = key;
    n.text_ = text;
    n.image_ = image;
    n.selectedImage_ = selectedImage;
    n.parent_ = parent;
    n.item_ = new QTreeWidgetItem(QStringList(text));
    {
        TreeView::Quiet quiet(*tree_);
        owner->insertChild(pos, n.item_);
    }
    byItem_.insert(n.item_, &n);
    // The collection keeps the order of adding, whatever the place on display. Count() read after
    // the insertion is the new 1-based index: 1 for the first node.
    insertAt(Count(), std::move(node));
    n.index_ = Count();
    n.applyImage();
    return n;
}

// Lists the node, then everything under it, parents before children. It looks items up in byItem_,
// so it must run before their entries are removed.
void NodeCollection::collect(Node* n, std::vector<Node*>& out) const
{
    out.push_back(n);
    for (int i = 0; i < n->item_->childCount(); ++i)
        collect(byItem_.value(n->item_->child(i)), out);
}

void NodeCollection::renumber()
{
    for (std::size_t i = 0; i < elements_.size(); ++i)
        elements_[i]->index_ = int(i) + 1;
}

// Removes the node with its whole subtree. The reference passed in is dead once the elements are
// erased, so everything needed from it is read earlier.
void NodeCollection::Remove(Node& node)
{
    if (node.tree_ != tree_)
        throw elementNotFoundError();
    std::vector<Node*> gone;
    collect(&node, gone);
    // Where the selection goes when the selected node goes is the widget's to say.
    if (TreeView::Waiting* w = tree_->waiting_.get();
        w && w->selected && std::find(gone.begin(), gone.end(), w->selected) != gone.end())
        tree_->madeTree();
    for (Node* g : gone) {
        byItem_.remove(g->item_);
        if (!g->key_.isEmpty())
            keys_.remove(g->key_);
    }
    {
        // Deleting the current item makes Qt choose another one, which must not be reported as a
        // NodeClick.
        TreeView::Quiet quiet(*tree_);
        delete node.item_; // and the items under it
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [&](const std::unique_ptr<Node>& p) {
                                       // The nodes themselves are destroyed here, after their map
                                       // entries and items are gone.
                                       return std::find(gone.begin(), gone.end(), p.get()) !=
                                              gone.end();
                                   }),
                    elements_.end());
    // Closes the gaps: with the second of four nodes removed, indexes 3 and 4 become 2 and 3.
    renumber();
}

void NodeCollection::clearAll()
{
    if (TreeView::Waiting* w = tree_->waiting_.get()) {
        // Only the children are deleted; the root stays, ready for nodes added later.
        qDeleteAll(w->root.takeChildren());
        // The selected node is about to be destroyed with the others.
        w->selected = nullptr;
    } else if (QTreeWidget* t = tree_->tree()) {
        TreeView::Quiet quiet(*tree_);
        t->clear();
    }
    byItem_.clear();
    // An empty list counts as in order, so a sorted tree filled again can search by halves from
    // the start.
    tree_->topInOrder_ = true;
    clearElements();
}

// ---- TreeView ----------------------------------------------------------------------------------

TreeView::TreeView(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    // A window's design makes two trees (the favorites area's) and leaves them hidden, each a
    // scroll area with a header, twelve widgets: they wait until first shown.
    if (host.isDesigning()) {
        waiting_ = std::make_unique<Waiting>();
        attachWidgetLater();
        return;
    }
    attachWidget(makeWidget());
    widgetAdopted();
}

// Builds the widget from the stored settings and, if the tree was waiting, moves its items in. The
// signals are connected last, so this filling reaches none of the handlers below.
QWidget* TreeView::makeWidget()
{
    auto* t = new QTreeWidget(Container()->hostWidget());
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setUniformRowHeights(true);
    t->setIndentation(waiting_ ? waiting_->indentation : twipsToPixels(indentation_));
    t->setRootIsDecorated(lineStyle_ == tvwRootLines || style_ >= tvwTreelinesText);
    // From here waiting_ is null, though its indentation was still needed above. The widget is not
    // attached yet either, so the code works on t and not through tree() or rootItem().
    if (std::unique_ptr<Waiting> w = std::move(waiting_)) {
        // The nodes added meanwhile, their open state and the selection, as the widget would
        // have had them.
        Quiet quiet(*this);
        if (w->iconSize)
            t->setIconSize(*w->iconSize);
        t->addTopLevelItems(w->root.takeChildren());
        // An open state holds only for items inside a view, so it is applied after the items are
        // moved in.
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            reapplyExpanded(nodeOf(t->topLevelItem(i)));
        if (w->selected)
            detail::makeCurrent(t, w->selected->item_, true);
    }
    // The user's side of Node::setExpanded(). The flag is set before the event, so a handler
    // reading the node finds it open.
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [this](QTreeWidgetItem* item) {
        Node* n = nodeOf(item);
        if (changingByCode() || !n || n->expanded_)
            return;
        n->expanded_ = true;
        if (!isNoImage(n->expandedImage_))
            n->applyImage();
        Expand.raise(*n);
    });
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, [this](QTreeWidgetItem* item) {
        Node* n = nodeOf(item);
        if (changingByCode() || !n || !n->expanded_)
            return;
        n->expanded_ = false;
        if (!isNoImage(n->expandedImage_))
            n->applyImage();
        Collapse.raise(*n);
    });
    // A press of the left button on a node raises NodeClick (the native tree selects on the
    // press; Click follows on the release); moving with the keys raises it as the current node
    // changes.
    QObject::connect(t, &QTreeWidget::currentItemChanged, t, [this](QTreeWidgetItem* item) {
        // With a button down, filterEvent() raises NodeClick for the press; raising it here too
        // would double it.
        if (changingByCode() || QApplication::mouseButtons() != Qt::NoButton)
            return;
        if (Node* n = nodeOf(item))
            NodeClick.raise(*n);
    });
    return t;
}

// Needs the widget attached already, since tree() reads it; hence apart from makeWidget().
void TreeView::widgetAdopted()
{
    // The tree raises MouseMove as the pointer passes over it, buttons up or down: its rows
    // tell what they hold when hovered.
    tree()->setMouseTracking(true);
    tree()->viewport()->setMouseTracking(true);
    watchWidget(tree()->viewport());
}

// Defined here because Waiting is complete only in this source, and deleting it needs the full
// type.
TreeView::~TreeView() = default;

QTreeWidget* TreeView::tree() const
{
    return static_cast<QTreeWidget*>(widget());
}

// Ends the waiting state, so a pointer to Waiting fetched before the call must not be used after
// it.
QTreeWidget* TreeView::madeTree()
{
    ensureWidget();
    return tree();
}

QTreeWidgetItem* TreeView::rootItem() const
{
    if (waiting_)
        return &waiting_->root;
    return tree()->invisibleRootItem();
}

Node* TreeView::SelectedItem() const
{
    if (waiting_)
        return waiting_->selected;
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    QTreeWidgetItem* cur = t->currentItem();
    // Qt can have a current item that is not selected; that counts as no selection.
    return cur && cur->isSelected() ? nodeOf(cur) : nullptr;
}

// Null clears the selection; a node of another tree is ignored. No NodeClick is raised for a
// selection made by code.
void TreeView::setSelectedItem(Node* n)
{
    if (n && n->tree_ != this)
        return;
    if (waiting_) {
        waiting_->selected = n;
        return;
    }
    QTreeWidget* t = tree();
    if (!t)
        return;
    Quiet quiet(*this);
    detail::makeCurrent(t, n ? n->item_ : nullptr, true);
}

// Turns a left press on a node, noted by filterEvent() in dragFrom_, into a drag once the pointer
// has moved far enough. A negative x means no press is pending. True means the event is used up.
bool TreeView::dragNode(QObject* watched, QEvent* e)
{
    QTreeWidget* t = tree();
    if (oleDragMode_ != vbOLEDragAutomatic || !t || watched != t->viewport())
        return false;
    if (e->type() == QEvent::MouseButtonRelease) {
        dragFrom_ = QPoint(-1, -1);
        return false;
    }
    if (e->type() != QEvent::MouseMove || dragFrom_.x() < 0)
        return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (!(me->buttons() & Qt::LeftButton)) {
        dragFrom_ = QPoint(-1, -1);
        return false;
    }
    // The distance is across plus down: 6 and 5 pixels make 11, which passes Qt's default of 10.
    if ((me->position().toPoint() - dragFrom_).manhattanLength() <
        QApplication::startDragDistance())
        return false;
    // Cleared before the drag runs, so further moves of the same press start no second one.
    dragFrom_ = QPoint(-1, -1);
    Node* n = SelectedItem();
    if (!n)
        return true;
    RunManualDrag(t->viewport(), n->Text(), OLEStartDrag, OLECompleteDrag);
    return true;
}

bool TreeView::filterEvent(QObject* watched, QEvent* e)
{
    const bool swallowed = Control::filterEvent(watched, e);
    if (!swallowed && dragNode(watched, e))
        return true;
    QTreeWidget* t = tree();
    QMouseEvent* me = detail::leftPressOnRows(t, watched, e, swallowed);
    if (!me)
        return swallowed;
    QTreeWidgetItem* item = t->itemAt(me->position().toPoint());
    Node* n = item ? nodeOf(item) : nullptr;
    if (!n)
        return false;
    // Pressing on the expand sign opens or closes the node without selecting it.
    const QRect row = t->visualItemRect(item);
    if (me->position().x() < row.left())
        return false;
    // A press on a node may become a drag of it.
    dragFrom_ = me->position().toPoint();
    {
        Quiet quiet(*this);
        // Done before the event because Qt selects only after this filter returns; a handler
        // asking for SelectedItem() must find the pressed node.
        t->setCurrentItem(item);
    }
    // Raised even if the node was current already. Nothing below uses n or item, since a handler
    // may remove the node.
    NodeClick.raise(*n);
    return false;
}

Node* TreeView::HitTest(double x, double y) const
{
    QTreeWidget* t = const_cast<TreeView*>(this)->madeTree();
    if (!t)
        return nullptr;
    const QPoint p = detail::rowsPoint(*this, t, x, y);
    QTreeWidgetItem* item = t->itemAt(p);
    Node* n = item ? nodeOf(item) : nullptr;
    if (!n)
        return nullptr;
    // itemAt() answers for the whole row, so the hit is narrowed to the picture and text. Text 50
    // pixels wide with a 16-pixel icon gives 50 + 8 + 16 + 4 = 78 pixels from the row's left edge.
    const QRect row = t->visualItemRect(item);
    const QFontMetrics fm(item->font(0));
    int width = fm.horizontalAdvance(n->text_) + 8;
    if (!item->icon(0).isNull())
        width += t->iconSize().width() > 0 ? t->iconSize().width() + 4 : 20;
    return p.x() >= row.left() && p.x() < row.left() + width ? n : nullptr;
}

// Finds the place before the first child that sorts after text, so a node goes behind those with
// an equal text.
int TreeView::sortedPlace(Node* parent, const QTreeWidgetItem* owner, const QString& text)
{
    const auto after = [&](int i) {
        ++sortedAddComparisons_;
        return compareText(nodeOf(owner->child(i))->text_, text) > 0;
    };
    const int count = owner->childCount();
    // Halving is right only for children in order. Otherwise the first greater child decides:
    // "Bee" added to Dog, Ant goes to place 0.
    if (!childrenInOrder(parent)) {
        int pos = 0;
        while (pos < count && !after(pos))
            ++pos;
        return pos;
    }
    // A long list filled into one folder would otherwise compare each new node with all
    // those before it.
    int low = 0, high = count;
    // Adding "Bee" to Ant, Bee, Cat, Dog: Cat at 2 is greater, so high becomes 2; Bee at 1 is not,
    // so low becomes 2, and the new node goes between Bee and Cat.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (after(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Sorts the direct children of parent, or the top level for null, by taking the items out and
// putting them back. Deeper levels keep their order.
void TreeView::sortChildren(Node* parent)
{
    QTreeWidget* t = tree();
    Quiet quiet(*this);
    // A tree whose widget waits keeps its selected node aside anyway.
    std::optional<detail::KeepSelection> keep;
    // Taking items out disturbs the widget's selection. Declared after quiet, keep is destroyed
    // first, while changes are still quiet.
    if (!waiting_)
        keep.emplace(t);
    QList<QTreeWidgetItem*> kids;
    if (parent)
        kids = parent->item_->takeChildren();
    else if (waiting_)
        kids = waiting_->root.takeChildren();
    else
        while (t->topLevelItemCount() > 0)
            kids.append(t->takeTopLevelItem(0));
    std::stable_sort(kids.begin(), kids.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compareText(nodeOf(a)->text_, nodeOf(b)->text_) < 0;
    });
    if (parent)
        parent->item_->addChildren(kids);
    else
        rootItem()->addChildren(kids);
    // Lets sortedPlace() search by halves until a text change or an unsorted Add clears it.
    childrenInOrder(parent) = true;
    for (QTreeWidgetItem* k : kids)
        reapplyExpanded(nodeOf(k));
}

// Works on the items rather than through Node::setExpanded(), so no Expand or Collapse is raised;
// it goes through the whole subtree.
void TreeView::reapplyExpanded(Node* n)
{
    // Items taken out of the view and put back lose their open state.
    n->item_->setExpanded(n->expanded_);
    for (int i = 0; i < n->item_->childCount(); ++i)
        reapplyExpanded(nodeOf(n->item_->child(i)));
}

void TreeView::setSorted(bool v)
{
    if (v == sorted_)
        return;
    sorted_ = v;
    if (v)
        sortChildren(nullptr);
}

void TreeView::setLineStyle(int v)
{
    // Stored even while the widget waits; makeWidget() works out the same root decoration from it.
    lineStyle_ = v;
    if (QTreeWidget* t = tree())
        t->setRootIsDecorated(v == tvwRootLines || style_ >= tvwTreelinesText);
}

void TreeView::setStyle(int v)
{
    if (v < tvwTextOnly || v > tvwTreelinesPlusMinusPictureText)
        return;
    style_ = v;
    // The root decoration depends on style and line style together, so it is worked out again with
    // the line style unchanged.
    setLineStyle(lineStyle_);
}

void TreeView::setIndentation(double v)
{
    if (v < 0 || v == indentation_)
        return;
    indentation_ = v;
    // Converted by the container's own scale; a waiting tree keeps the pixels, not the twips, for
    // makeWidget().
    const int pixels = roundHalfEven(Container()->widthToPixels(v));
    if (waiting_)
        waiting_->indentation = pixels;
    else if (QTreeWidget* t = tree())
        t->setIndentation(pixels);
}

void TreeView::setImageList(ImageList* list)
{
    imageList_.set(list);
    applyIcons();
}

void TreeView::applyIcons()
{
    // A list without a width yet leaves the icon size alone.
    if (ImageList* l = imageList_.get(); l && l->ImageWidth() > 0) {
        const QSize size(l->ImageWidth(), l->ImageHeight());
        if (waiting_)
            waiting_->iconSize = size;
        else if (QTreeWidget* t = tree())
            t->setIconSize(size);
    }
    // Icons are copies of the list's pictures, so each node's is made again; this works on waiting
    // items too.
    for (const auto& n : nodes_.elements_)
        n->applyImage();
}

void TreeView::applyColors()
{
    Control::applyColors();
    detail::applyViewportColors(tree(), BackColor(), ForeColor());
}

// Copies settings, not nodes. The setters are used where the widget or its waiting state has to
// follow the value.
void TreeView::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const TreeView*>(&other)) {
        setSorted(o->sorted_);
        setStyle(o->style_);
        setLineStyle(o->lineStyle_);
        setIndentation(o->indentation_);
        pathSeparator_ = o->pathSeparator_;
        hideSelection_ = o->hideSelection_;
        fullRowSelect_ = o->fullRowSelect_;
        labelEdit_ = o->labelEdit_;
        oleDragMode_ = o->oleDragMode_;
        imageList_ = o->imageList_;
    }
}

} // namespace forms

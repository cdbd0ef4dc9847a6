#include "platform/forms/list_view.h"

#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "platform/forms/item_views.h"
#include "platform/forms/units.h"

namespace forms {

namespace {

Qt::Alignment qtAlignment(int a)
{
    switch (a) {
    case lvwColumnRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

Error invalidValueError()
{
    return Error(380, QStringLiteral("Invalid property value"));
}

} // namespace

// ---- ColumnHeader ------------------------------------------------------------------------------

int ColumnHeader::Index() const
{
    return view_->columns_.position(this) + 1;
}

void ColumnHeader::setText(const QString& t)
{
    text_ = t;
    view_->applyColumns();
}

void ColumnHeader::setWidth(double w)
{
    if (w < 0 || w == width_)
        return;
    width_ = w;
    view_->applyColumns();
}

void ColumnHeader::setAlignment(int a)
{
    // The first column is always left-aligned.
    if (Index() == 1)
        return;
    alignment_ = a;
    view_->applyColumns();
    for (const auto& it : view_->items_.elements_)
        view_->applyRow(*it);
}

void ColumnHeader::setIcon(const QVariant& v)
{
    icon_ = v;
    view_->applyColumns();
}

// ---- ColumnHeaderCollection --------------------------------------------------------------------

ColumnHeader& ColumnHeaderCollection::Add(int index, const QString& key, const QString& text,
                                          double width, int alignment, const QVariant& icon)
{
    const int pos = insertPosition(index);
    checkNewKey(key);
    auto col = std::unique_ptr<ColumnHeader>(new ColumnHeader(view_));
    ColumnHeader& c = *col;
    c.key_ = key;
    c.text_ = text;
    if (width >= 0)
        c.width_ = width;
    c.alignment_ = pos == 0 ? lvwColumnLeft : alignment;
    c.icon_ = icon;
    insertAt(pos, std::move(col));
    view_->applyColumns();
    for (const auto& it : view_->items_.elements_)
        view_->applyRow(*it);
    return c;
}

void ColumnHeaderCollection::removeAt(int pos)
{
    eraseAt(pos);
    view_->applyColumns();
    for (const auto& it : view_->items_.elements_)
        view_->applyRow(*it);
}

void ColumnHeaderCollection::clearAll()
{
    clearElements();
    view_->applyColumns();
}

// ---- ListItem ----------------------------------------------------------------------------------

int ListItem::Index() const
{
    return view_->items_.position(this) + 1;
}

void ListItem::setText(const QString& t)
{
    if (t == text_)
        return;
    text_ = t;
    view_->applyCell(*this, 0);
    if (view_->sorted_ && view_->sortKey_ == 0)
        view_->resort();
}

QString ListItem::SubItems(int i) const
{
    if (i < 1)
        throw invalidValueError();
    const QString* t = findSubItem(i);
    return t ? *t : QString();
}

const QString* ListItem::findSubItem(int i) const
{
    for (const auto& [n, text] : subItems_) {
        if (n == i)
            return &text;
    }
    return nullptr;
}

void ListItem::setSubItems(int i, const QString& text)
{
    if (i < 1)
        throw invalidValueError();
    auto it = std::find_if(subItems_.begin(), subItems_.end(),
                           [i](const auto& e) { return e.first == i; });
    if (it != subItems_.end())
        it->second = text;
    else
        subItems_.emplace_back(i, text);
    view_->applyCell(*this, i);
    if (view_->sorted_ && view_->sortKey_ == i)
        view_->resort();
}

void ListItem::setSubItemForeColor(int i, win::ColorValue c)
{
    if (i < 0)
        throw invalidValueError();
    foreColors_[i] = c;
    if (i == 0)
        view_->applyRow(*this);
    else
        view_->applyCell(*this, i);
}

void ListItem::setSubItemBold(int i, bool b)
{
    if (i < 0)
        throw invalidValueError();
    bold_[i] = b;
    if (i == 0)
        view_->applyRow(*this);
    else
        view_->applyCell(*this, i);
}

win::ColorValue ListItem::ForeColor() const
{
    auto it = foreColors_.find(0);
    return it == foreColors_.end() ? view_->ForeColor() : it->second;
}

void ListItem::setSmallIcon(const QVariant& v)
{
    smallIcon_ = v;
    view_->applyIcon(*this);
}

bool ListItem::Selected() const
{
    view_->flushPending();
    return item_->isSelected();
}

void ListItem::setSelected(bool v)
{
    ListView::Quiet quiet(*view_);
    QTreeWidget* t = view_->tree();
    if (v && !view_->multiSelect_)
        t->clearSelection();
    if (v)
        t->setCurrentItem(item_, 0, QItemSelectionModel::NoUpdate);
    item_->setSelected(v);
}

void ListItem::EnsureVisible()
{
    view_->tree()->scrollToItem(item_);
}

// ---- ListItemCollection ------------------------------------------------------------------------

ListItem& ListItemCollection::Add(int index, const QString& key, const QString& text,
                                  const QVariant& icon, const QVariant& smallIcon)
{
    return add(index, key, text, icon, smallIcon, {});
}

ListItem& ListItemCollection::AddRow(const QString& key, const QString& text,
                                     const QStringList& subItems)
{
    return add(0, key, text, QVariant(), QVariant(), subItems);
}

ListItem& ListItemCollection::add(int index, const QString& key, const QString& text,
                                  const QVariant& icon, const QVariant& smallIcon,
                                  const QStringList& subItems)
{
    int pos = insertPosition(index);
    checkNewKey(key);
    auto row = std::unique_ptr<ListItem>(new ListItem(view_));
    ListItem& r = *row;
    r.key_ = key;
    r.text_ = text;
    r.icon_ = icon;
    r.smallIcon_ = smallIcon;
    r.subItems_.reserve(std::size_t(subItems.size()));
    for (int i = 0; i < subItems.size(); ++i)
        r.subItems_.emplace_back(i + 1, subItems[i]);
    r.item_ = new QTreeWidgetItem();
    // Filled in before it joins the tree, so the view hears of the row once, not per cell.
    view_->applyRow(r);
    if (view_->sorted_) {
        // After the rows that sort before it or alike, so equal rows keep their order.
        auto it = std::upper_bound(elements_.begin(), elements_.end(), &r,
                                   [this](const ListItem* a, const std::unique_ptr<ListItem>& b) {
                                       return view_->sortsBefore(*a, *b);
                                   });
        pos = int(it - elements_.begin());
    }
    if (pos == Count() && !view_->sorted_) {
        // Rows added at the end wait and join the tree together (see flushPending).
        view_->deferRow(r.item_);
    } else {
        ListView::Quiet quiet(*view_);
        view_->tree()->insertTopLevelItem(pos, r.item_);
    }
    insertAt(pos, std::move(row));
    byItem_.insert(r.item_, &r);
    return r;
}

void ListItemCollection::removeAt(int pos)
{
    ListItem* r = elements_[std::size_t(pos)].get();
    byItem_.remove(r->item_);
    view_->flushPending();
    {
        ListView::Quiet quiet(*view_);
        delete r->item_;
    }
    eraseAt(pos);
}

void ListItemCollection::clearAll()
{
    view_->dropPending();
    // After a sort the rows sit in memory in an order unrelated to the list's, and freeing
    // 100,000 of them in list order spent most of its time on cache misses; freeing them in
    // address order is several times faster.
    {
        ListView::Quiet quiet(*view_);
        QList<QTreeWidgetItem*> rows = view_->tree()->invisibleRootItem()->takeChildren();
        std::sort(rows.begin(), rows.end());
        qDeleteAll(rows);
    }
    std::sort(elements_.begin(), elements_.end());
    clearElements();
    byItem_.clear();
}

// ---- ListView ----------------------------------------------------------------------------------

ListView::ListView(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    auto* t = new QTreeWidget(host.hostWidget());
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->header()->setSectionsClickable(true);
    t->header()->setSectionsMovable(false);
    t->header()->setStretchLastSection(false);
    QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this](int logical) {
        if (logical >= 0 && logical < columns_.Count())
            ColumnClick.raise(*columns_.elements_[std::size_t(logical)]);
    });
    attachWidget(t);
    watchWidget(t->viewport());
    applyColumns();
}

ListView::~ListView()
{
    dropPending();
}

QTreeWidget* ListView::tree() const
{
    flushPending();
    return rawTree();
}

QTreeWidget* ListView::rawTree() const
{
    return static_cast<QTreeWidget*>(widget());
}

void ListView::deferRow(QTreeWidgetItem* item)
{
    // Filling a list adds rows one by one; inserting each into the tree at once costs a model
    // signal and a view update per row, which made a 100,000-row history take seconds. The rows
    // join in one batch when anything looks at the tree, or when the event loop next runs.
    if (pending_.isEmpty() && rawTree())
        QTimer::singleShot(0, rawTree(), [this] { flushPending(); });
    pending_.append(item);
}

void ListView::flushPending() const
{
    if (pending_.isEmpty())
        return;
    QList<QTreeWidgetItem*> rows;
    rows.swap(pending_);
    Quiet quiet(const_cast<ListView&>(*this));
    rawTree()->addTopLevelItems(rows);
}

void ListView::dropPending()
{
    qDeleteAll(pending_);
    pending_.clear();
}

bool ListView::filterEvent(QObject* watched, QEvent* e)
{
    const bool swallowed = Control::filterEvent(watched, e);
    QTreeWidget* t = tree();
    QMouseEvent* me = detail::leftPressOnRows(t, watched, e, swallowed);
    if (!me)
        return swallowed;
    QTreeWidgetItem* item = t->itemAt(me->position().toPoint());
    ListItem* r = item ? items_.byItem_.value(item) : nullptr;
    if (!r)
        return false;
    // The row is selected on the press, as the native list does; ItemClick follows at once.
    if (!multiSelect_ || !(me->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        Quiet quiet(*this);
        detail::makeCurrent(t, item, false);
    }
    ItemClick.raise(*r);
    return false;
}

ListItem* ListView::SelectedItem() const
{
    QTreeWidget* t = tree();
    QTreeWidgetItem* cur = t ? t->currentItem() : nullptr;
    return cur ? items_.byItem_.value(cur) : nullptr;
}

void ListView::setSelectedItem(ListItem* item)
{
    QTreeWidget* t = tree();
    if (!t || (item && item->view_ != this))
        return;
    Quiet quiet(*this);
    detail::makeCurrent(t, item ? item->item_ : nullptr, multiSelect_);
}

ListItem* ListView::HitTest(double x, double y) const
{
    QTreeWidget* t = tree();
    if (!t)
        return nullptr;
    QTreeWidgetItem* item = t->itemAt(detail::rowsPoint(*this, t, x, y));
    return item ? items_.byItem_.value(item) : nullptr;
}

QString ListView::sortText(const ListItem& item) const
{
    if (sortKey_ <= 0)
        return item.text_;
    const QString* t = item.findSubItem(sortKey_);
    return t ? *t : QString();
}

bool ListView::sortsBefore(const ListItem& a, const ListItem& b) const
{
    const int c = QString::compare(sortText(a), sortText(b), Qt::CaseInsensitive);
    return sortOrder_ == lvwDescending ? c > 0 : c < 0;
}

void ListView::resort()
{
    if (!sorted_)
        return;
    auto& v = items_.elements_;
    // The keys are looked up once, not twice per comparison: a 100,000-row history list is
    // compared a few million times. Plain ASCII keys are lowered once and then compared code unit
    // by code unit, which orders them exactly as the case-insensitive compare does, only faster.
    struct Keyed {
        QString key;
        bool ascii;
        std::unique_ptr<ListItem> row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(v.size());
    for (auto& r : v) {
        QString key = sortText(*r);
        bool ascii = true;
        for (QChar c : std::as_const(key)) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii)
            key = std::move(key).toLower();
        keyed.push_back({std::move(key), ascii, std::move(r)});
    }
    const bool descending = sortOrder_ == lvwDescending;
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        const int c = a.ascii && b.ascii ? QString::compare(a.key, b.key, Qt::CaseSensitive)
                                         : QString::compare(a.key, b.key, Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = std::move(keyed[i].row);
    // Rows still waiting to join the tree are put in below with the rest, in sorted order.
    pending_.clear();
    QTreeWidget* t = rawTree();
    Quiet quiet(*this);
    detail::KeepSelection keep(t);
    t->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(int(v.size()));
    for (const auto& r : v)
        rows.append(r->item_);
    t->addTopLevelItems(rows);
}

void ListView::setSorted(bool v)
{
    if (v == sorted_)
        return;
    sorted_ = v;
    resort();
}

void ListView::setSortKey(int v)
{
    if (v < 0 || v == sortKey_)
        return;
    sortKey_ = v;
    resort();
}

void ListView::setSortOrder(int v)
{
    if ((v != lvwAscending && v != lvwDescending) || v == sortOrder_)
        return;
    sortOrder_ = v;
    resort();
}

void ListView::setFullRowSelect(bool v)
{
    fullRowSelect_ = v;
    tree()->setAllColumnsShowFocus(v);
    tree()->setSelectionBehavior(v ? QAbstractItemView::SelectRows
                                   : QAbstractItemView::SelectItems);
}

void ListView::setGridLines(bool v)
{
    if (v == gridLines_)
        return;
    gridLines_ = v;
    // A style sheet for the items' borders takes over their whole look: the selected rows must
    // be given their highlight again, or their text is drawn white on white.
    tree()->setStyleSheet(v ? QStringLiteral("QTreeView::item { border-right: 1px solid "
                                             "palette(midlight); border-bottom: 1px solid "
                                             "palette(midlight); }"
                                             "QTreeView::item:selected { background: "
                                             "palette(highlight); color: "
                                             "palette(highlighted-text); }")
                            : QString());
}

void ListView::setHideSelection(bool v)
{
    hideSelection_ = v;
}

void ListView::setMultiSelect(bool v)
{
    multiSelect_ = v;
    tree()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
}

void ListView::setHideColumnHeaders(bool v)
{
    hideColumnHeaders_ = v;
    tree()->setHeaderHidden(v);
}

void ListView::setSmallIcons(ImageList* list)
{
    smallIcons_.set(list);
    if (list && list->ImageWidth() > 0)
        tree()->setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
    for (const auto& r : items_.elements_)
        applyRow(*r);
}

void ListView::setColumnHeaderIcons(ImageList* list)
{
    headerIcons_.set(list);
    applyColumns();
}

void ListView::applyColumns()
{
    QTreeWidget* t = tree();
    if (!t)
        return;
    const int n = std::max(1, columns_.Count());
    t->setColumnCount(n);
    QTreeWidgetItem* h = t->headerItem();
    for (int i = 0; i < n; ++i) {
        if (i >= columns_.Count()) {
            h->setText(i, QString());
            continue;
        }
        const ColumnHeader& c = *columns_.elements_[std::size_t(i)];
        h->setText(i, c.text_);
        h->setTextAlignment(i, qtAlignment(c.alignment_));
        const QImage img = headerIcons_.image(c.icon_);
        h->setIcon(i, img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
        t->setColumnWidth(i, roundHalfEven(Container()->widthToPixels(c.width_)));
    }
}

void ListView::applyRow(ListItem& r)
{
    // Last column first, so the item sizes its cells once instead of growing them one by one.
    for (int col = std::max(1, columns_.Count()) - 1; col >= 0; --col)
        applyCell(r, col);
    applyIcon(r);
}

void ListView::applyCell(ListItem& r, int col)
{
    // Columns past the last header are not shown; their text is kept in the item only.
    if (col >= std::max(1, columns_.Count()))
        return;
    QTreeWidgetItem* it = r.item_;
    it->setText(col, col == 0 ? r.text_ : r.SubItems(col));
    if (col < columns_.Count()) {
        // Left is what the view draws by default; storing it anyway costs memory on every row.
        const Qt::Alignment a = qtAlignment(columns_.elements_[std::size_t(col)]->alignment_);
        if (a != qtAlignment(lvwColumnLeft) || it->data(col, Qt::TextAlignmentRole).isValid())
            it->setTextAlignment(col, a);
    }
    // A sub-item's own colour and boldness win over the row's.
    auto fc = r.foreColors_.find(col);
    if (fc == r.foreColors_.end())
        fc = r.foreColors_.find(0);
    if (fc != r.foreColors_.end())
        it->setForeground(col, toQColor(fc->second));
    auto b = r.bold_.find(col);
    if (b == r.bold_.end())
        b = r.bold_.find(0);
    if (b != r.bold_.end()) {
        QFont f = it->font(col);
        f.setBold(b->second);
        it->setFont(col, f);
    }
}

void ListView::applyIcon(ListItem& r)
{
    const QImage img = smallIcons_.image(r.smallIcon_);
    if (img.isNull()) {
        // Most rows have no picture; an empty one stored on each would cost memory for nothing.
        if (r.item_->data(0, Qt::DecorationRole).isValid())
            r.item_->setIcon(0, QIcon());
        return;
    }
    r.item_->setIcon(0, QIcon(QPixmap::fromImage(img)));
}

void ListView::applyColors()
{
    Control::applyColors();
    detail::applyViewportColors(tree(), BackColor(), ForeColor());
}

void ListView::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const ListView*>(&other)) {
        sortKey_ = o->sortKey_;
        sortOrder_ = o->sortOrder_;
        setSorted(o->sorted_);
        view_ = o->view_;
        setFullRowSelect(o->fullRowSelect_);
        setGridLines(o->gridLines_);
        hideSelection_ = o->hideSelection_;
        setMultiSelect(o->multiSelect_);
        setHideColumnHeaders(o->hideColumnHeaders_);
        labelEdit_ = o->labelEdit_;
        smallIcons_ = o->smallIcons_;
        icons_ = o->icons_;
        headerIcons_ = o->headerIcons_;
        for (const auto& c : o->columns_.elements_)
            columns_.Add(0, c->key_, c->text_, c->width_, c->alignment_, c->icon_);
    }
}

} // namespace forms

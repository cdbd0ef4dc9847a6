#include "platform/forms/list_view.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>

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

// What a row of a list view offers, as a QTreeWidget's rows do.
constexpr Qt::ItemFlags kRowFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                                    Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                                    Qt::ItemIsDropEnabled;

} // namespace

// The rows as the view sees them: it asks for the cells it draws (and the accessibility bus for
// the ones it reads), each made from the ListItem when asked. Rows appended to the collection are
// told to the view in batches (shown counts those it has been told of).
class ListViewModel : public QAbstractTableModel {
public:
    explicit ListViewModel(ListView& view) : view_(view) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : shown;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : columns;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? kRowFlags : Qt::ItemIsDropEnabled;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= shown || index.column() >= columns)
            return QVariant();
        return view_.cellData(index.row(), index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns)
            return QVariant();
        return view_.headerCellData(section, role);
    }

    // The changes the list view makes, told to the view.
    void beginInsert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void endRemove() { endRemoveRows(); }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void setColumns(int n)
    {
        if (n > columns) {
            beginInsertColumns(QModelIndex(), columns, n - 1);
            columns = n;
            endInsertColumns();
        } else if (n < columns) {
            beginRemoveColumns(QModelIndex(), n, columns - 1);
            columns = n;
            endRemoveColumns();
        }
    }
    QModelIndexList persistent() const { return persistentIndexList(); }
    void movePersistent(const QModelIndexList& from, const QModelIndexList& to)
    {
        changePersistentIndexList(from, to);
    }

    int shown = 0;
    int columns = 1;

private:
    ListView& view_;
};

QVariant ListView::cellData(int row, int col, int role) const
{
    const ListItem& r = *items_.elements_[std::size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return r.cellText(col);
    case Qt::TextAlignmentRole: {
        // Left is what the view draws by default.
        if (col >= columns_.Count())
            return QVariant();
        const Qt::Alignment a = qtAlignment(columns_.elements_[std::size_t(col)]->alignment_);
        return a == qtAlignment(lvwColumnLeft) ? QVariant() : QVariant(int(a));
    }
    case Qt::ForegroundRole: {
        // A sub-item's own colour and boldness win over the row's.
        auto fc = r.foreColors_.find(col);
        if (fc == r.foreColors_.end())
            fc = r.foreColors_.find(0);
        return fc == r.foreColors_.end() ? QVariant() : QVariant(QBrush(toQColor(fc->second)));
    }
    case Qt::FontRole: {
        auto b = r.bold_.find(col);
        if (b == r.bold_.end())
            b = r.bold_.find(0);
        if (b == r.bold_.end())
            return QVariant();
        QFont f;
        f.setBold(b->second);
        return f;
    }
    case Qt::DecorationRole:
        return col == 0 && !r.shownIcon_.isNull() ? QVariant(r.shownIcon_) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ListView::headerCellData(int section, int role) const
{
    if (section >= columns_.Count())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const ColumnHeader& c = *columns_.elements_[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.text_;
    case Qt::TextAlignmentRole:
        return int(qtAlignment(c.alignment_));
    case Qt::DecorationRole: {
        const auto& icons = headerIconCache_;
        if (std::size_t(section) < icons.size() && !icons[std::size_t(section)].isNull())
            return icons[std::size_t(section)];
        return QVariant();
    }
    default:
        return QVariant();
    }
}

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
    view_->applyAllRows();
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
    view_->applyAllRows();
    return c;
}

void ColumnHeaderCollection::removeAt(int pos)
{
    eraseAt(pos);
    view_->applyColumns();
    view_->applyAllRows();
}

void ColumnHeaderCollection::clearAll()
{
    clearElements();
    view_->applyColumns();
    view_->applyAllRows();
}

// ---- ListItem ----------------------------------------------------------------------------------

int ListItem::Index() const
{
    return view_->items_.rowOf(*this) + 1;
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

QString ListItem::cellText(int col) const
{
    if (col <= 0)
        return text_;
    const QString* t = findSubItem(col);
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
    view_->applyCell(*this, i == 0 ? -1 : i);
}

void ListItem::setSubItemBold(int i, bool b)
{
    if (i < 0)
        throw invalidValueError();
    bold_[i] = b;
    view_->applyCell(*this, i == 0 ? -1 : i);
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
    QTreeView* t = view_->tree();
    if (!t || !t->selectionModel())
        return false;
    return t->selectionModel()->rowIntersectsSelection(view_->items_.rowOf(*this), QModelIndex());
}

void ListItem::setSelected(bool v)
{
    ListView::Quiet quiet(*view_);
    QTreeView* t = view_->tree();
    if (!t || !t->selectionModel())
        return;
    QItemSelectionModel* s = t->selectionModel();
    if (v && !view_->multiSelect_)
        t->clearSelection();
    const QModelIndex index = view_->model_->index(view_->items_.rowOf(*this), 0);
    if (v)
        s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    s->select(index, (v ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                         QItemSelectionModel::Rows);
}

void ListItem::EnsureVisible()
{
    if (QTreeView* t = view_->tree())
        t->scrollTo(view_->model_->index(view_->items_.rowOf(*this), 0));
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
    if (smallIcon.isValid())
        view_->applyIcon(r);
    if (view_->sorted_) {
        // After the rows that sort before it or alike, so equal rows keep their order.
        auto it = std::upper_bound(elements_.begin(), elements_.end(), &r,
                                   [this](const ListItem* a, const std::unique_ptr<ListItem>& b) {
                                       return view_->sortsBefore(*a, *b);
                                   });
        pos = int(it - elements_.begin());
    }
    if (pos == Count() && !view_->sorted_) {
        // Rows added at the end wait and reach the view together (see flushPending).
        insertAt(pos, std::move(row));
        r.row_ = pos;
        view_->deferRow();
    } else {
        view_->flushPending();
        ListView::Quiet quiet(*view_);
        view_->model_->beginInsert(pos, pos);
        insertAt(pos, std::move(row));
        numbered_ = false;
        ++view_->model_->shown;
        view_->model_->endInsert();
    }
    return r;
}

void ListItemCollection::removeAt(int pos)
{
    view_->flushPending();
    ListView::Quiet quiet(*view_);
    view_->model_->beginRemove(pos, pos);
    eraseAt(pos);
    numbered_ = false;
    --view_->model_->shown;
    view_->model_->endRemove();
}

void ListItemCollection::clearAll()
{
    ListView::Quiet quiet(*view_);
    view_->model_->beginReset();
    // After a sort the rows sit in memory in an order unrelated to the list's, and freeing
    // 100,000 of them in list order spent most of its time on cache misses; freeing them in
    // address order is several times faster.
    std::sort(elements_.begin(), elements_.end());
    clearElements();
    numbered_ = true;
    view_->model_->shown = 0;
    view_->model_->endReset();
}

int ListItemCollection::rowOf(const ListItem& item) const
{
    if (!numbered_) {
        for (std::size_t i = 0; i < elements_.size(); ++i)
            elements_[i]->row_ = int(i);
        numbered_ = true;
    }
    return item.row_;
}

// ---- ListView ----------------------------------------------------------------------------------

ListView::ListView(ControlHost& host)
    : Control(host), model_(std::make_unique<ListViewModel>(*this))
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    auto* t = new QTreeView(host.hostWidget());
    t->setModel(model_.get());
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
    // The view may outlive the control: it must not ask a model that is gone.
    if (QTreeView* t = rawTree())
        t->setModel(nullptr);
}

QTreeView* ListView::tree() const
{
    flushPending();
    return rawTree();
}

QTreeView* ListView::rawTree() const
{
    return static_cast<QTreeView*>(widget());
}

ListItem* ListView::rowAt(int row) const
{
    return row >= 0 && row < model_->shown ? items_.elements_[std::size_t(row)].get() : nullptr;
}

void ListView::deferRow()
{
    // Filling a list adds rows one by one; telling the view of each costs a model signal and a
    // view update per row. The rows reach the view in one batch when anything looks at the
    // view, or when the event loop next runs.
    if (items_.Count() - model_->shown == 1 && rawTree())
        QTimer::singleShot(0, rawTree(), [this] { flushPending(); });
}

void ListView::flushPending() const
{
    const int count = items_.Count();
    if (count <= model_->shown)
        return;
    Quiet quiet(const_cast<ListView&>(*this));
    model_->beginInsert(model_->shown, count - 1);
    model_->shown = count;
    model_->endInsert();
}

bool ListView::filterEvent(QObject* watched, QEvent* e)
{
    const bool swallowed = Control::filterEvent(watched, e);
    QTreeView* t = tree();
    QMouseEvent* me = detail::leftPressOnRows(t, watched, e, swallowed);
    if (!me)
        return swallowed;
    const QModelIndex index = t->indexAt(me->position().toPoint());
    ListItem* r = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!r)
        return false;
    // The row is selected on the press, as the native list does; ItemClick follows at once.
    if (!multiSelect_ || !(me->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        Quiet quiet(*this);
        makeCurrent(r, false);
    }
    ItemClick.raise(*r);
    return false;
}

void ListView::makeCurrent(ListItem* item, bool keepOthers)
{
    QTreeView* t = tree();
    if (!item) {
        t->clearSelection();
        t->setCurrentIndex(QModelIndex());
        return;
    }
    if (!keepOthers)
        t->clearSelection();
    const QModelIndex index = model_->index(items_.rowOf(*item), 0);
    t->setCurrentIndex(index);
    t->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

ListItem* ListView::SelectedItem() const
{
    QTreeView* t = tree();
    if (!t)
        return nullptr;
    const QModelIndex cur = t->currentIndex();
    return cur.isValid() ? rowAt(cur.row()) : nullptr;
}

void ListView::setSelectedItem(ListItem* item)
{
    QTreeView* t = tree();
    if (!t || (item && item->view_ != this))
        return;
    Quiet quiet(*this);
    makeCurrent(item, multiSelect_);
}

ListItem* ListView::HitTest(double x, double y) const
{
    QTreeView* t = tree();
    if (!t)
        return nullptr;
    const QModelIndex index = t->indexAt(detail::rowsPoint(*this, t, x, y));
    return index.isValid() ? rowAt(index.row()) : nullptr;
}

QString ListView::sortText(const ListItem& item) const
{
    const QString* t = sortTextOf(item);
    return t ? *t : QString();
}

const QString* ListView::sortTextOf(const ListItem& item) const
{
    return sortKey_ <= 0 ? &item.text_ : item.findSubItem(sortKey_);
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
    flushPending();
    auto& v = items_.elements_;
    Quiet quiet(*this);
    // The view's current row and selection follow their rows to their new places: the view's
    // lasting indexes name rows by their places before the sort.
    emit model_->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = model_->persistent();
    std::vector<const ListItem*> fromRows;
    fromRows.reserve(std::size_t(from.size()));
    for (const QModelIndex& i : from)
        fromRows.push_back(rowAt(i.row()));
    // The keys are looked up once, not twice per comparison: a 100,000-row history list is
    // compared a few million times. The first code units of a plain ASCII key are lowered once
    // into three words compared as numbers, which orders them exactly as the case-insensitive
    // compare does; only keys that agree that far are compared whole.
    constexpr int kHeadUnits = 24;
    struct Keyed {
        std::array<quint64, 3> head{};
        const QString* key;
        bool ascii;
        std::size_t row;
    };
    static const QString kNoText;
    std::vector<Keyed> keyed;
    keyed.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const QString* key = sortTextOf(*v[i]);
        Keyed k{{}, key ? key : &kNoText, true, i};
        const QChar* c = k.key->constData();
        const qsizetype n = k.key->size();
        for (qsizetype j = 0; j < n; ++j) {
            if (c[j].unicode() >= 0x80) {
                k.ascii = false;
                break;
            }
        }
        if (k.ascii) {
            for (qsizetype j = 0; j < std::min<qsizetype>(n, kHeadUnits); ++j) {
                quint64 unit = c[j].unicode();
                if (unit >= 'A' && unit <= 'Z')
                    unit += 'a' - 'A';
                k.head[std::size_t(j / 8)] |= unit << (56 - 8 * (j % 8));
            }
        }
        keyed.push_back(k);
    }
    const bool descending = sortOrder_ == lvwDescending;
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        int c = 0;
        if (a.ascii && b.ascii && a.head != b.head)
            c = a.head < b.head ? -1 : 1;
        else if (a.ascii && b.ascii && a.key->size() <= kHeadUnits && b.key->size() <= kHeadUnits)
            // The heads hold the whole keys: they differ at most in trailing nul characters.
            c = a.key->size() < b.key->size() ? -1 : a.key->size() > b.key->size() ? 1 : 0;
        else
            c = QString::compare(*a.key, *b.key, Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });

    std::vector<std::unique_ptr<ListItem>> sortedRows;
    sortedRows.reserve(v.size());
    for (const Keyed& k : keyed)
        sortedRows.push_back(std::move(v[k.row]));
    v.swap(sortedRows);
    items_.numbered_ = false;
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); ++k) {
        const ListItem* r = fromRows[std::size_t(k)];
        to << (r ? model_->index(items_.rowOf(*r), from[k].column()) : QModelIndex());
    }
    model_->movePersistent(from, to);
    emit model_->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The current row stays in sight, as when the rows were put in again in their new order.
    QTreeView* t = rawTree();
    if (t && t->currentIndex().isValid() && t->isVisible())
        t->scrollTo(t->currentIndex());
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
        applyIcon(*r);
}

void ListView::setColumnHeaderIcons(ImageList* list)
{
    headerIcons_.set(list);
    applyColumns();
}

void ListView::applyColumns()
{
    const int n = std::max(1, columns_.Count());
    headerIconCache_.assign(std::size_t(columns_.Count()), QIcon());
    for (int i = 0; i < columns_.Count(); ++i) {
        const QImage img = headerIcons_.image(columns_.elements_[std::size_t(i)]->icon_);
        if (!img.isNull())
            headerIconCache_[std::size_t(i)] = QIcon(QPixmap::fromImage(img));
    }
    {
        Quiet quiet(*this);
        model_->setColumns(n);
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, n - 1);
    QTreeView* t = tree();
    if (!t)
        return;
    for (int i = 0; i < columns_.Count(); ++i) {
        const ColumnHeader& c = *columns_.elements_[std::size_t(i)];
        t->setColumnWidth(i, roundHalfEven(Container()->widthToPixels(c.width_)));
    }
}

void ListView::applyAllRows()
{
    if (model_->shown > 0)
        emit model_->dataChanged(model_->index(0, 0),
                                 model_->index(model_->shown - 1, model_->columns - 1));
}

void ListView::applyCell(ListItem& r, int col)
{
    // Columns past the last header are not shown; their text is kept in the item only. A row the
    // view has not heard of yet is drawn as it is once it has.
    if (col >= model_->columns)
        return;
    const int row = items_.rowOf(r);
    if (row >= model_->shown)
        return;
    emit model_->dataChanged(model_->index(row, std::max(0, col)),
                             model_->index(row, col < 0 ? model_->columns - 1 : col));
}

void ListView::applyIcon(ListItem& r)
{
    // Most rows have no picture.
    const QImage img = smallIcons_.image(r.smallIcon_);
    r.shownIcon_ = img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
    applyCell(r, 0);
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

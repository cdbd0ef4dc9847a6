#include "history_viewer/history_window.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <exception>
#include <vector>

#include "history_viewer/window_layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/win/types.h"

namespace lindhop {

namespace {

// The hourglass over the program while a list is refilled, sorted or the cache deleted.
class Hourglass {
public:
    Hourglass() { forms::Screen().setMousePointer(forms::vbHourglass); }
    ~Hourglass() { forms::Screen().setMousePointer(forms::vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The header arrows: 1 points down (ascending), 2 points up (descending).
QImage arrowImage(bool down)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    const QPolygon tri = down ? QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 11)})
                              : QPolygon({QPoint(4, 10), QPoint(12, 10), QPoint(8, 5)});
    p.drawPolygon(tri);
    return img;
}

constexpr win::ColorValue kButtonColor = win::RGB(255, 224, 192);

// The window's inner size at design, and what its frame (border and caption) adds to it.
constexpr double kDesignInnerWidth = 11550;
constexpr double kDesignInnerHeight = 6945;
constexpr double kDesignFrameWidth = 120;
constexpr double kDesignFrameHeight = 510;

} // namespace

Form1::Form1(net::UrlCache& cache) : listing_(cache)
{
    Load.connect([this] { Form_Load(); });
    Resize.connect([this] { Form_Resize(); });
}

void Form1::design()
{
    setCaption(QStringLiteral("Internet History,Temp Files, Cookies Viewer"));
    setStartUpPosition(2); // the middle of the screen
    // The inner size at design is 11550 x 6945; the frame adds the border and the caption.
    Move(0, 0, kDesignInnerWidth + kDesignFrameWidth, kDesignInnerHeight + kDesignFrameHeight);
    // The resize handler puts a smaller window back to this size; the frame stops there too.
    setMinimumOuterSize(kMinOuterWidth, kMinOuterHeight);

    Label3->setCaption(QStringLiteral("Select Date"));
    Label3->Move(3720, 120, 1575, 255);
    Label2->setCaption(QStringLiteral("Items Number"));
    Label2->Move(6840, 120, 1095, 255);

    Command2->setCaption(QStringLiteral("Delete Selected Item"));
    Command2->Move(8520, 120, 1335, 495);
    Command1->setCaption(QStringLiteral("Delete All History Items"));
    Command1->Move(10200, 120, 1215, 495);
    for (forms::CommandButton* b : {&*Command1, &*Command2}) {
        b->setStyle(1);
        b->setBackColor(kButtonColor);
    }

    Option1->setCaption(QStringLiteral("History"));
    Option1->Move(120, 360, 855, 255);
    Option2->setCaption(QStringLiteral("Temp.files"));
    Option2->Move(1080, 360, 1020, 255);
    Option3->setCaption(QStringLiteral("Cookies"));
    Option3->Move(2280, 360, 975, 255);

    cmbday->setStyle(0);
    cmbday->Move(3720, 360, 1695, 315);
    cmbday->setText(QStringLiteral("Choose Date"));
    Label1->Move(5640, 360, 975, 255);
    Label1->setCaption(QString());
    nlabel->Move(7080, 360, 735, 255);
    nlabel->setCaption(QString());

    ListView1->Move(0, 720, 11535, 2650);
    ListView1->setView(forms::lvwReport);
    ListView1->setFullRowSelect(true);
    ListView1->setHideSelection(false);
    ListView1->setLabelEdit(false);
    ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("url"), 5540);
    ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("lastaccesstime"), 1840);
    ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("expired time"), 1840);
    ListView1->ColumnHeaders().Add(0, QString(), QStringLiteral("hitrate"), 2000);

    w1->Move(0, 3410, 11535, 3520);

    ImageList1->setImageWidth(16);
    ImageList1->setImageHeight(16);
    ImageList1->Add(QStringLiteral("down"), arrowImage(true));
    ImageList1->Add(QStringLiteral("up"), arrowImage(false));

    cmbday->Change.connect([this] { cmbday_Change(); });
    cmbday->Click.connect([this] { cmbday_Click(); });
    for (forms::OptionButton* o : {&*Option1, &*Option2, &*Option3})
        o->Click.connect([this, o] { Option_Click(*o); });
    Command1->Click.connect([this] { Command1_Click(); });
    Command2->Click.connect([this] { Command2_Click(); });
    ListView1->Click.connect([this] { ListView1_Click(); });
    ListView1->ColumnClick.connect(
        [this](forms::ColumnHeader& header) { ListView1_ColumnClick(header); });
}

// ---- start ---------------------------------------------------------------------------------

void Form1::Form_Load()
{
    // A failing start step ends the start sequence; the window shows what was set up by then.
    try {
        StoreControlLayout();
        w1->Navigate(QStringLiteral("about:blank"));
        fillday2();
        Option1->setValue(true); // its Click fills the list with today's history
        Label1->setCaption(weekdayName(dayBoxDate()));
        w1->setOffline(true);
        intSortColumn = 1;
        applySort();
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void Form1::StoreControlLayout()
{
    // The base is the inner size. The load runs before the window is shown, when the window
    // manager has not framed it yet and the inner size still reads as the outer size: the frame
    // the design makes room for is taken off then. (A base of the outer size would shrink every
    // control at the first resize and leave a strip empty below the preview.)
    double innerWidth = ScaleWidth();
    double innerHeight = ScaleHeight();
    if (innerWidth >= Width() && innerHeight >= Height()) {
        innerWidth = Width() - kDesignFrameWidth;
        innerHeight = Height() - kDesignFrameHeight;
    }
    lngFormWidth = std::lround(innerWidth);
    lngFormHeight = std::lround(innerHeight);
    auto store = [](forms::Control& c, bool hasFont) {
        c.setTag(layoutTag(c.Left(), c.Top(), c.Width(), c.Height(),
                           hasFont ? std::optional<double>(c.FontSize()) : std::nullopt));
    };
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &*Label3, &*Label2, &*Command2, &*Command1, &*Option1, &*Option2, &*Option3, &*cmbday,
             &*Label1, &*nlabel, &*ListView1})
        store(*c, true);
    store(*w1, false); // the browser has no font of its own
}

void Form1::fillday2()
{
    try {
        for (const QString& day : lastDaysTexts(vb::Date()))
            cmbday->AddItem(day);
        cmbday->setListIndex(0); // acts as the user's choice: raises Click
    } catch (const std::exception& e) {
        dialogs::MsgBox(QString::fromUtf8(e.what()));
    }
}

// ---- the list ------------------------------------------------------------------------------

EntryKind Form1::selectedKind()
{
    if (Option1->Value())
        return EntryKind::History;
    if (Option2->Value())
        return EntryKind::TempFiles;
    if (Option3->Value())
        return EntryKind::Cookies;
    return EntryKind::None;
}

QDate Form1::dayBoxDate()
{
    return dayFromText(cmbday->Text()).value_or(QDate());
}

void Form1::RefreshEntryList(const QDate& day)
{
    nlabel->setCaption(QString());
    ListView1->ListItems().Clear();
    ListView1->setSorted(false);

    UrlCacheRecords tempFiles, history, cookies;
    const EntryKind kind = selectedKind();
    // Every kind lists only the day's entries, so the store's day index gives the same rows as
    // a walk over the whole cache.
    if (kind != EntryKind::None)
        listing_.EnumUrlCacheOnDay(day, tempFiles, history, cookies,
                                   kind == EntryKind::History     ? CacheList::History
                                   : kind == EntryKind::TempFiles ? CacheList::TempFiles
                                                                  : CacheList::Cookies);

    for (const EntryRow& row : buildRows(kind, day, tempFiles, history, cookies)) {
        // The row and its sub-items in one step, each cell set once.
        forms::ListItem& item = ListView1->ListItems().AddRow(
            row.key, row.url, {row.lastAccessText, row.expiresText, row.hitRateText});
        if (!row.tag.isEmpty())
            item.setTag(row.tag);
    }
    applySort();
    nlabel->setCaption(QString::number(ListView1->ListItems().Count()));
}

void Form1::applySort()
{
    ListView1->setSortKey(intSortColumn);
    ListView1->setSorted(true);
    ListView1->setColumnHeaderIcons(nullptr);
    ListView1->setColumnHeaderIcons(&*ImageList1);
    // One arrow, on the sort column.
    forms::ColumnHeaderCollection& columns = ListView1->ColumnHeaders();
    for (int i = 1; i <= columns.Count(); ++i)
        columns.Item(i).setIcon(QVariant());
    if (intSortColumn + 1 <= columns.Count()) {
        const bool descending = ListView1->SortOrder() == forms::lvwDescending;
        columns.Item(intSortColumn + 1).setIcon(descending ? 2 : 1);
    }
}

// ---- events --------------------------------------------------------------------------------

void Form1::cmbday_Change()
{
    Label1->setCaption(weekdayName(dayBoxDate()));
}

void Form1::cmbday_Click()
{
    Label1->setCaption(weekdayName(dayBoxDate()));
    Hourglass wait;
    RefreshEntryList(dayBoxDate());
}

void Form1::Option_Click(forms::OptionButton& option)
{
    if (!option.Value())
        return;
    Hourglass wait;
    RefreshEntryList(dayBoxDate());
}

void Form1::ListView1_ColumnClick(forms::ColumnHeader& header)
{
    Hourglass wait;
    SortState sort{intSortColumn, ListView1->SortOrder() == forms::lvwDescending};
    sort.columnClicked(header.Index() - 1);
    ListView1->setSortOrder(sort.descending ? forms::lvwDescending : forms::lvwAscending);
    intSortColumn = short(sort.column);
    applySort();
}

void Form1::ListView1_Click()
{
    w1->setOffline(true);
    forms::ListItem* item = ListView1->SelectedItem();
    if (!item || item->Text().isEmpty())
        return;
    const QString target = previewTarget(selectedKind(), item->Text(), item->Tag());
    if (target.isEmpty())
        return;
    w1->Navigate(target);
}

void Form1::Command2_Click()
{
    forms::ListItem* item = ListView1->SelectedItem();
    if (!item || item->Text().isEmpty())
        return;
    const QString url = item->Text();
    if (dialogs::MsgBox(QStringLiteral("Selected Internet History item will be deleted"),
                        dialogs::vbYesNo, QStringLiteral("Warning")) == dialogs::vbNo)
        return;
    if (!listing_.DeleteCacheEntry(url))
        return; // no message: the list stays as it was
    dialogs::MsgBox(QStringLiteral("Item is deleted"), dialogs::vbOKOnly);
    RefreshEntryList(dayBoxDate());
    ListView1->SetFocus();
}

void Form1::Command1_Click()
{
    // The prompt speaks of history, but every entry of the cache goes: temporary files and
    // cookies too, as this command has always done.
    if (dialogs::MsgBox(QStringLiteral("All Internet History items will be deleted"),
                        dialogs::vbYesNo, QStringLiteral("Warning")) == dialogs::vbNo)
        return;
    {
        Hourglass wait;
        UrlCacheRecords tempFiles, history, cookies;
        listing_.CacheDeleteMode = QStringLiteral("x");
        listing_.KeepRecords = false; // the list is emptied below: nothing of them is shown
        listing_.EnumUrlCache(tempFiles, history, cookies);
        listing_.KeepRecords = true;
        listing_.CacheDeleteMode.clear();
    }
    ListView1->ListItems().Clear(); // nlabel keeps the number it showed
}

// ---- layout --------------------------------------------------------------------------------

void Form1::Form_Resize()
{
    if (WindowState() == forms::vbMinimized || lngFormWidth <= 0 || lngFormHeight <= 0)
        return;
    if (Width() < kMinOuterWidth)
        setWidth(kMinOuterWidth); // raises Resize again, which lays the controls out
    if (Height() < kMinOuterHeight)
        setHeight(kMinOuterHeight);

    const double xs = ScaleWidth() / double(lngFormWidth);
    const double ys = ScaleHeight() / double(lngFormHeight);
    auto place = [&](forms::Control& c, bool hasFont) {
        try {
            const bool wasVisible = c.Visible();
            c.setVisible(false);
            const TagLayout l = scaledLayout(parseLayoutTag(c.Tag()), xs, ys);
            c.Move(l.left, l.top, std::max(0.0, l.width), std::max(0.0, l.height));
            if (hasFont && l.fontSize > 0)
                c.setFontSize(l.fontSize);
            c.setVisible(wasVisible);
        } catch (...) {
            vb::recordSwallowedException(std::current_exception());
            // A control that refuses a step keeps what it had.
        }
    };
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &*Label3, &*Label2, &*Command2, &*Command1, &*Option1, &*Option2, &*Option3, &*cmbday,
             &*Label1, &*nlabel, &*ListView1})
        place(*c, true);
    place(*w1, false);

    cmbday->setLeft(Option3->Left() + Option3->Width() + 300);
    cmbday->setTop(Option3->Top());
    Label1->setTop(Option3->Top());
    nlabel->setTop(Option3->Top());
}

} // namespace lindhop

/*
 * Themes the controls of dialogs whose owner window has asked for it. Owners are counted in two
 * tables, one for message and input boxes and one for the common dialogs, and the first
 * registration installs a hook that sends new dialogs to ThemeDialog. That finds the owner, makes
 * an engine for the standard controls among the children and adds a frame painter for the colour
 * dialog's grid. A holder object parented to the dialog keeps them, so they end with it, and the
 * two query functions find it again among the dialog's children.
 */
#include "controls/xp_look/dialog_theming.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "controls/subclass/subclass.h"
#include "controls/xp_look/engine.h"
#include "platform/dialogs/dialog_hook.h"
#include "platform/gdi/dc.h"
#include "platform/win/window_handles.h"

namespace controls::xp {

namespace {

// Each table counts registrations per window. An entry is erased when its count reaches zero, so
// being in the table is enough to mean that dialogs of that sort are wanted.
struct Owners {
    std::map<win::HWND, int> messageBoxes;
    std::map<win::HWND, int> commonDialogs;
};

Owners& owners()
{
    static Owners o;
    return o;
}

// The colour dialog's grid of 48 basic colours (8 columns, 6 rows): an XP frame goes around the
// cell under the pointer and around the chosen one. Cells are numbered 1 to 48 row by row.
class ColorGridTheme : public ISubclass {
public:
    explicit ColorGridTheme(QWidget* grid) : hwnd_(win::handleOf(grid))
    {
        // Messages are attached by window handle, so a grid that has none yet is given one first.
        if (!hwnd_)
            hwnd_ = win::registerWindow(grid);
        // Without tracking, Qt reports pointer moves only while a button is held, and the hot cell
        // would not follow the pointer.
        grid->setMouseTracking(true);
        for (UINT m : {WM_PAINT, WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            AttachMessage(this, hwnd_, m);
    }
    ~ColorGridTheme() override
    {
        for (UINT m : {WM_PAINT, WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            DetachMessage(this, hwnd_, m);
    }
    // Painting is answered with 2 so that the grid draws its colours before the frames go over
    // them; the other messages come here first.
    long MsgResponse() const override { return CurrentMessage() == WM_PAINT ? 2 : 1; }
    LRESULT WindowProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_PAINT:
            paint();
            break;
        case WM_KEYDOWN:
            key(int(wParam & 0xFFFF));
            break;
        case WM_MOUSEMOVE:
            // A position outside the cells gives 0 and is ignored, so the last hot cell keeps its
            // frame when the pointer moves off the grid.
            if (const int cell = cellAt(lParam); cell != hot && cell != 0) {
                hot = cell;
                repaint();
            }
            break;
        case WM_LBUTTONDOWN:
            if (const int cell = cellAt(lParam); cell != 0) {
                hot = selected = cell;
                repaint();
            }
            break;
        case WM_LBUTTONUP:
            repaint();
            break;
        default:
            break;
        }
        return 0;
    }

    // Both frames start on cell 41, the first of the bottom row: (41 - 1) / 8 is row 5 and (41 -
    // 1) % 8 is column 0.
    int hot = 41;
    int selected = 41;

private:
    // The codes are the virtual keys for space (32) and left, up, right and down (37 to 40).
    // Arrows stop at the edges: from 41, up gives 33, while left and down change nothing. Space
    // brings the hot frame back to the chosen cell.
    void key(int vk)
    {
        const int row = (selected - 1) / 8;
        const int col = (selected - 1) % 8;
        int next = selected;
        if (vk == 32) {
            hot = selected;
            repaint();
            return;
        }
        if (vk == 37 && col > 0)
            next = selected - 1;
        else if (vk == 39 && col < 7)
            next = selected + 1;
        else if (vk == 38 && row > 0)
            next = selected - 8;
        else if (vk == 40 && row < 5)
            next = selected + 8;
        if (next != selected) {
            selected = hot = next;
            repaint();
        }
    }
    // Whole-number division leaves a remainder at the right and bottom that belongs to no cell: a
    // grid 220 pixels wide has 27-pixel cells covering 216. With no widget the rectangle is empty
    // and contains no point.
    QRect pitch(int cell) const
    {
        QWidget* w = win::widgetOf(hwnd_);
        const int pw = w ? w->width() / 8 : 0;
        const int ph = w ? w->height() / 6 : 0;
        return QRect(((cell - 1) % 8) * pw, ((cell - 1) / 8) * ph, pw, ph);
    }
    int cellAt(LPARAM lParam) const
    {
        // The 16-bit casts keep the sign, so a point left of or above the grid stays negative
        // instead of becoming a large positive one.
        const QPoint p(std::int16_t(LoWord(lParam)), std::int16_t(HiWord(lParam)));
        for (int cell = 1; cell <= 48; ++cell)
            if (pitch(cell).contains(p))
                return cell;
        return 0;
    }
    void repaint()
    {
        if (QWidget* w = win::widgetOf(hwnd_))
            w->update();
    }
    // A one-pixel frame in the Blue border colour with a two-pixel pale ring inside it.
    void frame(HDC hdc, int cell)
    {
        // A 27 x 20 cell leaves a 24 x 17 frame. Three nested one-pixel rings take six pixels in
        // each direction, so anything smaller is skipped.
        const QRect r = pitch(cell).adjusted(1, 1, -2, -2);
        if (r.width() < 6 || r.height() < 6)
            return;
        constexpr COLORREF kBlue = 0xC56A31;
        const COLORREF pale = BlendToWhite(kBlue, 190);
        // QRect's right() and bottom() are the last pixels inside, while a RECT ends one past
        // them, hence the added 1.
        const RECT outer{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        FrameRectColor(outer, kBlue, hdc);
        FrameRectColor(RECT{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, pale,
                       hdc);
        FrameRectColor(RECT{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2}, pale,
                       hdc);
    }
    void paint()
    {
        QWidget* w = win::widgetOf(hwnd_);
        if (!w)
            return;
        QImage overlay(w->size(), QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        {
            gdi::DC dc(&overlay);
            if (hot > 0)
                frame(dc.hdc(), hot);
            if (selected > 0)
                frame(dc.hdc(), selected);
        }
        QPainter p(w);
        p.drawImage(0, 0, overlay);
    }
    HWND hwnd_ = 0;
};

// The engines of one dialog's children, destroyed with the dialog.
class DialogEngines : public QObject {
public:
    explicit DialogEngines(QWidget* dialog) : QObject(dialog) {}
    std::vector<std::unique_ptr<cVorEVAEngine>> engines;
    std::unique_ptr<ColorGridTheme> colorGrid;
};

// The grid of basic colours: the largest colour well of the dialog.
QWidget* basicColourGrid(QWidget* dialog)
{
    QWidget* best = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (QLatin1String(w->metaObject()->className()).contains(QLatin1String("Well")) &&
            (!best || w->height() * w->width() > best->height() * best->width()))
            best = w;
    return best;
}

const char* const kThemedProperty = "xpLookThemed";

void installHook()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    dialogs::setDialogCreatedHook(
        [](dialogs::BuiltDialog kind, QWidget* dialog) { ThemeDialog(kind, dialog); });
}

bool isCommonDialog(dialogs::BuiltDialog kind)
{
    return kind != dialogs::BuiltDialog::MessageBox && kind != dialogs::BuiltDialog::InputBox;
}

// Walks up from the dialog's parent to the nearest widget with a handle. A dialog without a parent
// yields 0 and is not themed.
win::HWND ownerOf(const QWidget* dialog)
{
    for (QWidget* p = dialog->parentWidget(); p; p = p->parentWidget())
        if (const win::HWND h = win::handleOf(p))
            return h;
    return 0;
}

// The standard controls a dialog's engines are made for.
bool isThemedChild(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

void RegisterDialogOwner(win::HWND owner, bool commonDialogs)
{
    if (!owner)
        return;
    installHook();
    auto& table = commonDialogs ? owners().commonDialogs : owners().messageBoxes;
    ++table[owner];
}

void UnregisterDialogOwner(win::HWND owner, bool commonDialogs)
{
    auto& table = commonDialogs ? owners().commonDialogs : owners().messageBoxes;
    auto it = table.find(owner);
    // With two registrations, one call leaves the count at 1 and dialogs are still themed. An
    // owner that is not in the table is ignored.
    if (it != table.end() && --it->second <= 0)
        table.erase(it);
}

int ThemeDialog(dialogs::BuiltDialog kind, QWidget* dialog)
{
    if (!dialog || dialog->property(kThemedProperty).toBool())
        return 0;
    const win::HWND owner = ownerOf(dialog);
    const auto& table = isCommonDialog(kind) ? owners().commonDialogs : owners().messageBoxes;
    if (!owner || !table.count(owner))
        return 0;
    dialog->setProperty(kThemedProperty, true);
    const int stored = WindowScheme(owner);
    // WindowScheme answers 0 for a window that set no scheme; such an owner's dialogs get scheme
    // 2.
    const int scheme = stored == 0 ? 2 : stored;
    auto* holder = new DialogEngines(dialog);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (!isThemedChild(child))
            continue;
        win::HWND h = win::handleOf(child);
        if (!h)
            h = win::registerWindow(child);
        auto engine = std::make_unique<cVorEVAEngine>();
        engine->SchemeColor = scheme;
        engine->AfterAttachMessageBox(h);
        // An engine that declined its window, as for the edit field inside a combo box, is kept
        // and counted as well.
        holder->engines.push_back(std::move(engine));
    }
    if (kind == dialogs::BuiltDialog::Color)
        if (QWidget* grid = basicColourGrid(dialog))
            holder->colorGrid = std::make_unique<ColorGridTheme>(grid);
    return int(holder->engines.size());
}

std::pair<int, int> ColorGridCells(const QWidget* dialog)
{
    if (dialog)
        for (QObject* o : dialog->children())
            if (auto* holder = dynamic_cast<DialogEngines*>(o); holder && holder->colorGrid)
                return {holder->colorGrid->hot, holder->colorGrid->selected};
    return {0, 0};
}

int DialogEngineCount(const QWidget* dialog)
{
    if (!dialog)
        return 0;
    int n = 0;
    for (QObject* o : dialog->children())
        if (auto* holder = dynamic_cast<DialogEngines*>(o))
            n += int(holder->engines.size());
    return n;
}

} // namespace controls::xp

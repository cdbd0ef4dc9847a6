#include "controls/toolbar/cycler_toolbar.h"

#include <QColor>
#include <map>

#include "controls/common/colour_helpers.h"
#include "controls/toolbar/button_tooltip.h"
#include "controls/toolbar/cycler_bar_drawing.h"
#include "platform/vb/error.h"
#include "platform/win/window_handles.h"

namespace controls {

using win::ColorValue;

namespace {
bool& mouseLeaveAvailable()
{
    static bool available = true;
    return available;
}

QColor qColourOf(ColorValue c)
{
    const ColorValue v = TranslateColor(c);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace

// A window's forwarding procedure and its two message lists. A count of -1 is every message,
// 0 none; a free entry is 0. The procedure holds the block, so a block that another procedure
// still calls (a later subclass sat on top when it was stopped) outlives its bar and only
// forwards.
struct CyclerToolBar::Block {
    CyclerToolBar* owner = nullptr;
    WNDPROC previous;
    std::weak_ptr<const WindowProcFn> self;
    long afterCount = 0;
    long beforeCount = 0;
    std::vector<long> after;
    std::vector<long> before;

    static bool listed(long count, const std::vector<long>& list, UINT msg)
    {
        if (count == -1)
            return true;
        if (count == 0)
            return false;
        for (long m : list)
            if (m != 0 && UINT(m) == msg)
                return true;
        return false;
    }
};

namespace {
// The blocks by their procedure, so that a stop can step over blocks that only forward.
std::map<const void*, std::weak_ptr<void>>& blocksByProc()
{
    static std::map<const void*, std::weak_ptr<void>> table;
    return table;
}
} // namespace

CyclerToolBar::CyclerToolBar(forms::ControlHost& host, bool userMode) : McToolBar(host, userMode)
{
    // This revision listens to its windows itself: what the bar attached to the shared
    // subclassing service is taken off again, and drops are not taken.
    const HWND bar = win::handleOf(picMain());
    for (UINT m : {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER, WM_SIZE,
                   WM_MOVE, WM_WINDOWPOSCHANGING})
        DetachMessage(this, bar, m);
    picMain()->onDrop = nullptr;
    picMain()->setAcceptDrops(false);
    picMain()->setToolTip(QString());
    // Saved properties read by the form runtime start the tracking too.
    UserControl::ReadProperties.connect([this](forms::PropertyBag&) { StartMouseTracking(); });
}

void CyclerToolBar::ReadProperties(const PropertyBag& bag)
{
    McToolBar::ReadProperties(bag);
    StartMouseTracking();
}

void CyclerToolBar::setButtonsMode(int v)
{
    if (v >= 0 && v <= 6) {
        McToolBar::setButtonsMode(v);
        return;
    }
    // The bar's own mode 7 presets the colours of mode 5; this revision keeps them.
    const win::ColorValue back = Backcolor(), buttons = ButtonsBackColor(),
                          gradientCol = ButtonsGradientCol(), hover = HoverColor();
    const int gradient = ButtonsGradient(), backGradient = BackGradient(), border = BorderStyle();
    McToolBar::setButtonsMode(v);
    setBackcolor(back);
    setButtonsBackColor(buttons);
    setButtonsGradientCol(gradientCol);
    setHoverColor(hover);
    setButtonsGradient(gradient);
    setBackGradient(backGradient);
    setBorderStyle(border);
}

void CyclerToolBar::PaintFaceGradient(Surface& dc, int x, int y, int w, int h, ColorValue c1,
                                      ColorValue c2, int type)
{
    PaintButtonGradient(dc, x, y, w, h, c1, c2, type, true);
}

void CyclerToolBar::DrawFace5(Surface& dc, int x, int y, int w, int h, bool c, bool p)
{
    const RoundedFaceColours bar{ButtonsBackColor(), ButtonsGradientCol(), HoverColor(),
                                 ButtonsGradient()};
    DrawRoundedFace(dc, bar, ButtonsBackColor(), x, y, w, h, c, p);
}

CyclerToolBar::~CyclerToolBar()
{
    try {
        HideButtonTooltip();
        if (controlHwnd_)
            KillTimer(controlHwnd_, 1);
        for (HWND h : {chevronHwnd_, win::handleOf(picMain()), controlHwnd_, parentHwnd_})
            if (h)
                StopSubclass(h);
        StopAllSubclasses();
    } catch (...) {
        // Termination ends quietly at the first failure: this is the destructor, which runs
        // as the program ends too, when nothing is left to hear of it.
    }
}

void CyclerToolBar::setMouseLeaveAvailable(bool available)
{
    mouseLeaveAvailable() = available;
}

// ---- life cycle -----------------------------------------------------------------------------

void CyclerToolBar::StartMouseTracking()
{
    if (!userMode() || !table_.empty())
        return;
    trackingAvailable_ = mouseLeaveAvailable();
    if (!trackingAvailable_)
        return;
    // The first window that cannot be listened to ends the set-up; the windows before it stay.
    auto listen = [this](HWND h, std::initializer_list<UINT> messages) {
        if (StartSubclass(h) < 0)
            return false;
        for (UINT m : messages)
            AddSubclassMessage(h, long(m), 1);
        return true;
    };
    chevronHwnd_ = win::registerWindow(picChevron());
    if (!listen(chevronHwnd_, {WM_MOUSEMOVE, WM_MOUSELEAVE}))
        return;
    if (!listen(win::handleOf(picMain()), {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_KILLFOCUS}))
        return;
    controlHwnd_ = win::registerWindow(widget());
    if (!listen(controlHwnd_, {WM_TIMER}))
        return;
    parentHwnd_ = win::registerWindow(widget() ? widget()->window() : nullptr);
    listen(parentHwnd_, {WM_SIZE, WM_MOVE});
}

// ---- the subclass table ---------------------------------------------------------------------

int CyclerToolBar::findRecord(HWND hwnd, bool adding) const
{
    for (int i = int(table_.size()) - 1; i >= 0; --i) {
        const HWND w = table_[std::size_t(i)].window;
        if (adding ? w == 0 : (w != 0 && w == hwnd))
            return i;
    }
    return -1;
}

int CyclerToolBar::StartSubclass(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return -1;
    if (const int existing = findRecord(hwnd, false); existing >= 0)
        return existing;
    int index = findRecord(0, true);
    if (index < 0) {
        table_.push_back(Record());
        index = int(table_.size()) - 1;
    }
    auto block = std::make_shared<Block>();
    block->owner = this;
    WNDPROC proc = MakeWindowProc([block](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        bool handled = false;
        LRESULT result = 0;
        if (block->owner && Block::listed(block->beforeCount, block->before, m)) {
            block->owner->zSubclass_Proc(true, handled, result, h, m, w, l);
            if (handled)
                return result;
        }
        result = CallWindowProc(block->previous, h, m, w, l);
        // The previous procedure may have ended the bar (a click that closes the form).
        if (block->owner && Block::listed(block->afterCount, block->after, m)) {
            handled = false;
            block->owner->zSubclass_Proc(false, handled, result, h, m, w, l);
        }
        return result;
    });
    block->self = proc;
    blocksByProc()[proc.get()] = block;
    block->previous = SetWindowProc(hwnd, proc);
    if (!block->previous) {
        blocksByProc().erase(proc.get());
        return -1;
    }
    table_[std::size_t(index)] = Record{hwnd, block};
    return index;
}

void CyclerToolBar::AddSubclassMessage(HWND hwnd, long uMsg, int when)
{
    const int index = findRecord(hwnd, false);
    if (index < 0)
        return;
    Block& b = *table_[std::size_t(index)].block;
    auto add = [uMsg](long& count, std::vector<long>& list) {
        if (uMsg == -1) {
            count = -1;
            return;
        }
        if (count == -1)
            return;
        for (long m : list)
            if (m == uMsg)
                return;
        for (long& m : list) {
            if (m == 0) {
                m = uMsg;
                count = long(list.size());
                return;
            }
        }
        list.push_back(uMsg);
        count = long(list.size());
    };
    if (when & 2)
        add(b.beforeCount, b.before);
    if (when & 1)
        add(b.afterCount, b.after);
}

void CyclerToolBar::StopSubclass(HWND hwnd)
{
    const int index = findRecord(hwnd, false);
    if (index < 0)
        return;
    Record& r = table_[std::size_t(index)];
    std::shared_ptr<Block> block = r.block;
    r = Record();
    if (!block)
        return;
    block->owner = nullptr;
    block->afterCount = 0;
    block->beforeCount = 0;
    block->after.clear();
    block->before.clear();
    const WNDPROC mine = block->self.lock();
    // Only the procedure on top of the window may be taken off; one that another subclass sits
    // on stays as a plain forwarder, so that bars on one form may end in any order. Forwarders
    // left below are stepped over when the window's procedure is put back.
    if (!mine || GetWindowProc(hwnd) != mine)
        return;
    blocksByProc().erase(mine.get());
    WNDPROC previous = block->previous;
    while (previous) {
        auto it = blocksByProc().find(previous.get());
        if (it == blocksByProc().end())
            break;
        auto below = std::static_pointer_cast<Block>(it->second.lock());
        if (!below || below->owner)
            break;
        blocksByProc().erase(it);
        previous = below->previous;
    }
    SetWindowProc(hwnd, previous);
}

void CyclerToolBar::StopAllSubclasses()
{
    for (int i = int(table_.size()) - 1; i >= 0; --i)
        if (table_[std::size_t(i)].window != 0)
            StopSubclass(table_[std::size_t(i)].window);
}

std::vector<HWND> CyclerToolBar::subclassedWindows() const
{
    std::vector<HWND> out;
    for (const Record& r : table_)
        if (r.window != 0)
            out.push_back(r.window);
    return out;
}

// ---- messages -------------------------------------------------------------------------------

void CyclerToolBar::zSubclass_Proc(bool, bool&, LRESULT&, HWND lng_hWnd, UINT uMsg, WPARAM,
                                   LPARAM lParam)
{
    try {
        switch (uMsg) {
        case WM_MOVE:
        case WM_SIZE:
        case WM_KILLFOCUS:
            if (picChevron() && picChevron()->isVisible())
                picChevron()->hide();
            break;
        case WM_MOUSEMOVE:
            onMouseMove(lng_hWnd, lParam);
            break;
        case WM_TIMER:
            hoverTicks_ += 1;
            if (hoverTicks_ == 5) {
                KillTimer(controlHwnd_, 1);
                if (mouseInside_)
                    ShowButtonTooltip();
            }
            break;
        case WM_MOUSELEAVE:
            onMouseLeave();
            break;
        default:
            break;
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        // A handler never lets an error out into the window's procedure.
    }
}

void CyclerToolBar::onMouseMove(HWND hwnd, LPARAM lParam)
{
    const int x = LoWord(lParam);
    const int y = HiWord(lParam);
    if (x == lastX_ && y == lastY_)
        return;
    lastX_ = x;
    lastY_ = y;
    SetTimer(controlHwnd_, 1, 1);
    hoverTicks_ = 0;
    if (!mouseInside_) {
        mouseInside_ = true;
        if (trackingAvailable_)
            TrackMouseLeave(hwnd);
        MouseEnter.raise();
    }
    HideButtonTooltip();
}

void CyclerToolBar::onMouseLeave()
{
    mouseInside_ = false;
    // A press the bar still held ends here: a button hovered again later is not drawn pressed.
    clearMouseDown();
    // No button is hot any more: the bar's own hit test of a point off every button says so
    // (its index setter refuses -1).
    if (picMain()->onMouseMove)
        picMain()->onMouseMove(picMain(), 0, 0, -1.0f, -1.0f);
    HideButtonTooltip();
    Redraw();
    MouseLeave.raise();
}

// ---- tooltips -------------------------------------------------------------------------------

void CyclerToolBar::ShowButtonTooltip()
{
    HideButtonTooltip();
    const int n = Button_Index();
    if (n < 1 || n > Button_Count() || button(n).ToolTipText.isEmpty())
        return;
    QWidget* tool = chevronVisible() ? static_cast<QWidget*>(picChevron()) : picMain();
    auto* tip = new ButtonTooltip(tool, tool->rect(), button(n).ToolTipText, TooTipStyle() != 1);
    tip->setColours(qColourOf(ToolTipForeCol()), qColourOf(ToolTipBackCol()));
    tip->setTitle(button(n).Caption, button(n).ToolTipIcon);
    tip->place();
    tip->show();
    tip->raise();
    tooltip_ = tip;
}

ButtonTooltip* CyclerToolBar::tooltipWindow() const
{
    return tooltip_.data();
}

void CyclerToolBar::HideButtonTooltip()
{
    if (!tooltip_)
        return;
    ButtonTooltip* tip = tooltip_.data();
    tooltip_.clear();
    tip->hide();
    delete tip;
}

} // namespace controls

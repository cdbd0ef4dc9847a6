/*
 * Routes chosen messages of a window to listeners before, after or instead of the procedure the
 * window had. AttachMessage fills a per-window book and swaps in the shared procedure;
 * SubclassWindowProc then looks up the book for each message, walks the listeners and decides when
 * the stored procedure runs; the last DetachMessage swaps that one back. The books live in one
 * static table without a lock, and listeners may attach or detach while a message is being
 * handled.
 */
#include "controls/subclass/subclass.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "controls/common/control_error.h"

namespace controls {

namespace {

// What the service keeps per subclassed window: the procedure it replaced, the number of
// (message, listener) attachments, and per message its listeners in order of attachment.
struct WindowBook {
    WNDPROC previous;
    // One listener attached to three messages counts as three.
    int total = 0;
    std::map<UINT, std::vector<ISubclass*>> listeners;
};

std::unordered_map<HWND, WindowBook>& books()
{
    static std::unordered_map<HWND, WindowBook> table;
    return table;
}

UINT g_currentMessage = 0;

LRESULT SubclassWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam);

WNDPROC sharedProc()
{
    static WNDPROC proc = MakeWindowProc(&SubclassWindowProc);
    return proc;
}

// Searches from the table down at each call, because a listener may have caused its list or the
// whole book to be erased since the walk began.
bool stillListening(HWND hwnd, UINT iMsg, ISubclass* l)
{
    auto& table = books();
    auto it = table.find(hwnd);
    if (it == table.end())
        return false;
    auto m = it->second.listeners.find(iMsg);
    if (m == it->second.listeners.end())
        return false;
    return std::find(m->second.begin(), m->second.end(), l) != m->second.end();
}

LRESULT SubclassWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam)
{
    auto& table = books();
    auto it = table.find(hwnd);
    if (it == table.end() || !it->second.previous)
        return 0;
    // The procedure and the list are copied, since a detach inside a listener changes the book
    // under this walk. A listener attached meanwhile first hears the next message.
    WNDPROC previous = it->second.previous;
    std::vector<ISubclass*> list;
    if (auto m = it->second.listeners.find(iMsg); m != it->second.listeners.end())
        list = m->second;

    if (list.empty()) {
        if (iMsg == WM_DESTROY && it->second.total >= 1) {
            // Unsubclassed on the way out; the per-message lists stay as they are.
            SetWindowProc(hwnd, previous);
            it->second.previous.reset();
            it->second.total = 0;
        }
        return CallWindowProc(previous, hwnd, iMsg, wParam, lParam);
    }

    bool earlyCall = false;
    LRESULT result = 0;
    ISubclass* last = nullptr;
    for (int n = int(list.size()); n >= 1; --n) {
        ISubclass* l = list[std::size_t(n - 1)];
        // A listener that detached during an earlier call of this walk is not called any more.
        if (!l || !stillListening(hwnd, iMsg, l))
            continue;
        g_currentMessage = iMsg;
        // Position 1 is the listener attached first, and an answer of 2 is looked for there alone.
        // With A attached before B, the order is B, previous procedure, A, and A's result is
        // returned.
        if (n == 1 && l->MsgResponse() == 2 && !earlyCall) {
            CallWindowProc(previous, hwnd, iMsg, wParam, lParam);
            earlyCall = true;
        }
        result = l->WindowProc(hwnd, iMsg, wParam, lParam);
        // A message dispatched inside that call changed CurrentMessage; put it back so that the
        // answers read for this message are answers about this message.
        g_currentMessage = iMsg;
        last = l;
    }
    // last is the earliest attached listener that was called, so its answer decides and the
    // results of the others are dropped. It is read after WindowProc has returned, so a listener
    // must stay alive until then.
    if (last && last->MsgResponse() == 1 && !earlyCall)
        return CallWindowProc(previous, hwnd, iMsg, wParam, lParam);
    return result;
}

} // namespace

void AttachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg)
{
    if (!IsWindow(hwnd))
        raiseControlError(kErrInvalidWindow, QStringLiteral("Invalid window"));
    WindowBook& book = books()[hwnd];
    std::vector<ISubclass*>& list = book.listeners[iMsg];
    if (std::find(list.begin(), list.end(), iwp) != list.end())
        raiseControlError(kErrAlreadyHandled,
                          QStringLiteral("Message already handled by another class"));
    list.push_back(iwp);
    // Swaps on the first attachment alone. A second swap would store the shared procedure as its
    // own previous one, and passing a message on would then recurse without end.
    if (book.total == 0) {
        WNDPROC previous = SetWindowProc(hwnd, sharedProc());
        if (!previous) {
            list.pop_back();
            raiseControlError(kErrCantSubclass, QStringLiteral("Can't subclass window"));
        }
        book.previous = previous;
    }
    book.total += 1;
}

void DetachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg)
{
    if (!IsWindow(hwnd))
        return;
    auto& table = books();
    auto it = table.find(hwnd);
    if (it == table.end())
        return;
    WindowBook& book = it->second;
    auto m = book.listeners.find(iMsg);
    if (m == book.listeners.end())
        return;
    auto pos = std::find(m->second.begin(), m->second.end(), iwp);
    if (pos == m->second.end())
        return;
    m->second.erase(pos);
    if (m->second.empty())
        book.listeners.erase(m);
    if (book.total == 1) {
        if (book.previous)
            SetWindowProc(hwnd, book.previous);
        book.previous.reset();
    }
    // The count is already 0 when WM_DESTROY ended the subclassing while lists were still filled.
    if (book.total > 0)
        book.total -= 1;
    if (book.total == 0 && book.listeners.empty())
        table.erase(it);
}

UINT CurrentMessage()
{
    return g_currentMessage;
}

LRESULT CallOldWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam)
{
    auto& table = books();
    auto it = table.find(hwnd);
    if (it == table.end() || !it->second.previous)
        return 0;
    WNDPROC previous = it->second.previous;
    // Goes straight to the stored procedure, so a listener can call this from its own WindowProc
    // without being entered again.
    return CallWindowProc(previous, hwnd, iMsg, wParam, lParam);
}

int ListenerCount(HWND hwnd, UINT iMsg)
{
    auto& table = books();
    auto it = table.find(hwnd);
    if (it == table.end())
        return 0;
    auto m = it->second.listeners.find(iMsg);
    return m == it->second.listeners.end() ? 0 : int(m->second.size());
}

int AttachmentCount(HWND hwnd)
{
    auto& table = books();
    auto it = table.find(hwnd);
    return it == table.end() ? 0 : it->second.total;
}

// After the WM_DESTROY path this is false, although ListenerCount may still be above 0.
bool IsSubclassed(HWND hwnd)
{
    auto& table = books();
    auto it = table.find(hwnd);
    return it != table.end() && it->second.previous != nullptr;
}

} // namespace controls

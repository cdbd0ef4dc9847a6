#pragma once

#include "controls/subclass/window_procedures.h"

namespace controls {

// A listener of the subclassing service. WindowProc is called for each message the listener
// attached on a window; MsgResponse is read right after CurrentMessage() is set to the message,
// and says what happens with the window's previous procedure:
//   0 consume (the previous procedure is not called; the result is the listener's),
//   1 previous after (called after all listeners; its result is returned),
//   2 previous before (called before the listener attached first; its result discarded).
class ISubclass {
public:
    virtual ~ISubclass() = default;
    virtual LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) = 0;
    virtual long MsgResponse() const = 0;
};

// Error codes raised by AttachMessage (with 0x80040000 or-ed in, source "<program>.WindowProc").
constexpr long kErrCantSubclass = 13081;   // "Can't subclass window"
constexpr long kErrAlreadyHandled = 13082; // "Message already handled by another class"
constexpr long kErrInvalidWindow = 13083;  // "Invalid window"
constexpr long kErrExternalWindow = 13084; // "Can't modify external window"

// Lets any number of listeners hear chosen messages of a window. The first attachment on a window
// installs the shared procedure; the detach of the last one puts the previous procedure back.
// Listeners of one message are called last-attached first. Raises ControlError.
void AttachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg);
// Removes a listener; silent when there is nothing to remove.
void DetachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg);
// The message most recently handed to a listener (0 at start).
UINT CurrentMessage();
// Runs the previous procedure stored for a subclassed window; 0 when none is stored.
LRESULT CallOldWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam);

// Bookkeeping read by tests and diagnostics: listeners of one message, attachments on a window.
int ListenerCount(HWND hwnd, UINT iMsg);
int AttachmentCount(HWND hwnd);
bool IsSubclassed(HWND hwnd);

// An object form of the four operations; each forwards to the function of the same name.
class GSubclass {
public:
    void AttachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg)
    {
        controls::AttachMessage(iwp, hwnd, iMsg);
    }
    void DetachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg)
    {
        controls::DetachMessage(iwp, hwnd, iMsg);
    }
    UINT CurrentMessage() const { return controls::CurrentMessage(); }
    LRESULT CallOldWindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam)
    {
        return controls::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
    }
};

} // namespace controls

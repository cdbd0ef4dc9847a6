#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/win/types.h"

namespace controls {

// Window-style words of a top-level window, as the window-style class reads and writes them.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr long WS_CAPTION = 0xC00000; // border (0x800000) and dialog frame (0x400000)
constexpr long WS_BORDER = 0x800000;
constexpr long WS_DLGFRAME = 0x400000;
constexpr long WS_SYSMENU = 0x80000;
constexpr long WS_THICKFRAME = 0x40000;
constexpr long WS_MINIMIZEBOX = 0x20000;
constexpr long WS_MAXIMIZEBOX = 0x10000;
constexpr long WS_EX_TOPMOST = 0x8;
constexpr long WS_EX_TOOLWINDOW = 0x80;
constexpr long WS_EX_CONTEXTHELP = 0x400;

// Reads and writes a top-level window's style words, kept as the window's own state and applied
// to its Qt window flags (title bar, system menu, minimise and maximise boxes, sizing frame, tool
// window, context help, stays on top). 0 for no window. A local stand-in until the window calls
// of the platform layer are in place.
long GetWindowLong(win::HWND hwnd, int index);
long SetWindowLong(win::HWND hwnd, int index, long value);

// Changes the frame of a top-level window at run time. Bind it with setClient, then set the frame
// properties; an unbound instance changes nothing. AutoDrag moves the window on a left press on
// the form's own surface, AutoSysMenu pops the window menu on a right release there.
class clsBrowse : public QObject {
    Q_OBJECT
public:
    clsBrowse() = default;
    ~clsBrowse() override;

    void setClient(QWidget* form);
    QWidget* Client() const { return client_; }
    win::HWND hwnd() const { return hwnd_; }

    bool AutoDrag = false;
    bool AutoSysMenu = false;

    bool ControlBox() const { return (WindowStyle(0) & WS_SYSMENU) != 0; }
    bool setControlBox(bool on) { return setStyleBits(WS_SYSMENU, on); }
    bool MaxButton() const { return (WindowStyle(0) & WS_MAXIMIZEBOX) != 0; }
    bool setMaxButton(bool on) { return setStyleBits(WS_MAXIMIZEBOX, on); }
    bool MinButton() const { return (WindowStyle(0) & WS_MINIMIZEBOX) != 0; }
    bool setMinButton(bool on) { return setStyleBits(WS_MINIMIZEBOX, on); }
    bool Sizable() const { return (WindowStyle(0) & WS_THICKFRAME) != 0; }
    bool setSizable(bool on) { return setStyleBits(WS_THICKFRAME, on); }
    // True when either of the two caption bits is set.
    bool Titlebar() const { return (WindowStyle(0) & WS_CAPTION) != 0; }
    bool setTitlebar(bool on) { return setStyleBits(WS_CAPTION, on); }
    bool ToolWindow() const { return (WindowExStyle(0) & WS_EX_TOOLWINDOW) != 0; }
    bool setToolWindow(bool on) { return setExStyleBits(WS_EX_TOOLWINDOW, on); }
    bool WhatsThisButton() const { return (WindowExStyle(0) & WS_EX_CONTEXTHELP) != 0; }
    bool setWhatsThisButton(bool on) { return setExStyleBits(WS_EX_CONTEXTHELP, on); }
    bool TopMost() const { return (WindowExStyle(0) & WS_EX_TOPMOST) != 0; }
    void setTopMost(bool on);

    // Makes the window manager take the changed frame.
    void PreDraw();
    // Pops the window menu at a screen point.
    virtual void ShowSysMenu(int x, int y);
    // Lets the window manager move the window with the pointer (a left press on the body).
    virtual void DragWindow();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    long WindowStyle(long value) const;
    long WindowExStyle(long value) const;
    bool setStyleBits(long bits, bool on);
    bool setExStyleBits(long bits, bool on);

    QPointer<QWidget> client_;
    win::HWND hwnd_ = 0;
};

} // namespace controls

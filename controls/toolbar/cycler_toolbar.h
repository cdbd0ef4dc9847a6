#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "controls/subclass/window_procedures.h"
#include "controls/toolbar/mc_toolbar.h"

namespace controls {

class ButtonTooltip;

// Quorrel's revision of the button bar, used for the one-button command bars of its setup and
// monitoring windows. It has the bar's properties, layout, clicks and events, but:
// - it listens to its windows itself, through a forwarding procedure per window of its own
//   (not the shared subclassing service), and only at run time: the bar and the chevron list
//   (mouse moves and leaves, the bar's loss of focus), its own window (the hover timer) and the
//   form (moves and size changes, which close an open chevron list);
// - after the pointer has rested for five hover ticks it shows the hovered button's tooltip in a
//   tooltip window of its own, titled with the button's caption and its tooltip icon, in the
//   bar's tooltip colours, as a balloon unless TooTipStyle is 1;
// - it raises no drop events;
// - mode 7 and above preset nothing and draw no face;
// - its gradients and its mode-5 face are its own (controls/toolbar/cycler_bar_drawing.h).
class CyclerToolBar : public McToolBar {
public:
    explicit CyclerToolBar(forms::ControlHost& host, bool userMode = true);
    ~CyclerToolBar() override;

    // The handler the forwarding procedures call for each message on a window's lists. bBefore
    // is true ahead of the window's previous procedure. It never changes bHandled or lReturn:
    // the previous procedure's result always stands.
    void zSubclass_Proc(bool bBefore, bool& bHandled, LRESULT& lReturn, HWND lng_hWnd, UINT uMsg,
                        WPARAM wParam, LPARAM lParam);

    // Listens to the four windows; nothing at design time or without mouse-leave notices.
    void StartMouseTracking();
    // The record index of the window (a window already listened to keeps its record); -1 when
    // the window cannot be subclassed.
    int StartSubclass(HWND hwnd);
    // when: 1 after the window's previous procedure, 2 before it, 3 both. Message -1 is every
    // message.
    void AddSubclassMessage(HWND hwnd, long uMsg, int when);
    void StopSubclass(HWND hwnd);
    void StopAllSubclasses();

    void ShowButtonTooltip();
    void HideButtonTooltip();

    // The bar's own reading of its saved properties, then (at run time) the start of tracking.
    void ReadProperties(const PropertyBag& bag);
    // Modes 0 to 6 set their presets; 7 and above change no colour.
    void setButtonsMode(int v);

    // Whether the platform offers mouse-leave notices; nothing is subclassed without them
    // (tests turn them off).
    static void setMouseLeaveAvailable(bool available);

    // --- state for owners and tests ---------------------------------------------------------
    bool trackingAvailable() const { return trackingAvailable_; }
    bool mouseInside() const { return mouseInside_; }
    int hoverTicks() const { return hoverTicks_; }
    ButtonTooltip* tooltipWindow() const;
    // The windows with a live record, in record order.
    std::vector<HWND> subclassedWindows() const;
    HWND controlWindow() const { return controlHwnd_; }
    HWND parentWindow() const { return parentHwnd_; }
    HWND chevronWindow() const { return chevronHwnd_; }

protected:
    // Every gradient (background, frames, the faces of modes 5 and 6) in exactly the two colours
    // it is given, the second one first, where the bar's own painter mixes in a light button
    // face; mode 5 fills its inside with the bar's two button colours; mode 7 draws no face.
    void PaintFaceGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                           win::ColorValue c2, int type) override;
    void DrawFace5(Surface& dc, int x, int y, int w, int h, bool c, bool p) override;
    bool HasModeSevenFace() const override { return false; }

private:
    struct Block;
    struct Record {
        HWND window = 0;
        std::shared_ptr<Block> block;
    };
    int findRecord(HWND hwnd, bool adding) const;
    void onMouseMove(HWND hwnd, LPARAM lParam);
    void onMouseLeave();

    std::vector<Record> table_;
    bool trackingAvailable_ = false;
    bool mouseInside_ = false;
    int lastX_ = -1;
    int lastY_ = -1;
    int hoverTicks_ = 0;
    QPointer<ButtonTooltip> tooltip_;
    HWND controlHwnd_ = 0;
    HWND parentHwnd_ = 0;
    HWND chevronHwnd_ = 0;
};

} // namespace controls

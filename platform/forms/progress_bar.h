#pragma once

#include "platform/forms/control.h"

namespace forms {

namespace detail {
class ProgressWidget;
}

// Scrolling of a progress bar.
enum : int { ccScrollingStandard = 0, ccScrollingSmooth = 1 };
// Orientation of a progress bar or slider.
enum : int { ccOrientationHorizontal = 0, ccOrientationVertical = 1 };

// The ProgressBar. Min, Max and Value are floating-point, as the programs set them. A Value
// outside Min..Max is refused: the setter returns false and the bar keeps its value (the
// programs set values without checking and must not fail).
class ProgressBar : public Control {
public:
    explicit ProgressBar(ControlHost& host);

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    // Min must stay below Max (false and no change otherwise); a Value left outside the new
    // range moves to its nearest end.
    bool setMin(double v);
    bool setMax(double v);
    bool setValue(double v);

    int Scrolling() const { return scrolling_; }
    void setScrolling(int v);
    int Orientation() const { return orientation_; }
    void setOrientation(int v);
    // 0 flat, 1 3-D.
    int Appearance() const { return appearance_; }
    void setAppearance(int v);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    // The colours the programs set through the bar's window messages. CLR_DEFAULT (0xFF000000)
    // gives back the system colour.
    win::ColorValue BarColor() const { return barColor_; }
    void setBarColor(win::ColorValue c);
    win::ColorValue BarBackColor() const { return barBackColor_; }
    void setBarBackColor(win::ColorValue c);

    void copyDesignFrom(const ControlBase& other) override;

    // The bar behind a window handle, or nullptr.
    static ProgressBar* fromHandle(win::HWND hwnd);

private:
    friend class detail::ProgressWidget;
    void update();

    double min_ = 0, max_ = 100, value_ = 0;
    int scrolling_ = ccScrollingStandard;
    int orientation_ = ccOrientationHorizontal;
    int appearance_ = 1;
    int borderStyle_ = 0;
    win::ColorValue barColor_ = kDefaultColor;
    win::ColorValue barBackColor_ = kDefaultColor;

public:
    static constexpr win::ColorValue kDefaultColor = 0xFF000000u;
};

// The bar-colour and back-colour window messages: false when hwnd is not a progress bar.
bool SetProgressBarColor(win::HWND hwnd, win::ColorValue color);
bool SetProgressBarBackColor(win::HWND hwnd, win::ColorValue color);

} // namespace forms

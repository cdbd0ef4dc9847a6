#pragma once

// A started main window on a 1024 x 768 pixel screen, shared by the layout tests.

#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/vb/files.h"
#include "tests/main/core/tavrin_fixture.h"

namespace layout_test {

// Pins the screen's size for the life of a test.
struct ScreenSize {
    ScreenSize(double w, double h) { forms::Screen().overrideSizeForTests(w, h); }
    ~ScreenSize() { forms::Screen().overrideSizeForTests(0, 0); }
};

struct Window : tavrin_test::TavrinHarness {
    ScreenSize screen{15360, 11520};
    Window()
    {
        vb::MkPath(perUserFolder());
        startAndHandOver();
        // Without a profile Tavrin starts maximised; the tests size the window themselves, so
        // they restore it first.
        main().setWindowState(forms::vbNormal);
    }
    tavrin::frmBrowse& w() { return main(); }
    void layout() { tavrin::LayoutMainWindow(main()); }
    // Resizes the window and lays it out at that size.
    void size(double width, double height = 8000)
    {
        main().Move(600, 600, width, height);
        layout();
    }
};

// Title bar on, no web tabs, no thin edges, no thin frame.
inline void plainWindow(tavrin::frmBrowse& w)
{
    w.mnutbars(3).setChecked(false);
    w.tabsw.clear();
    w.thinsw.clear();
    w.toffsw.clear();
    w.mnuframe->setChecked(false);
}

} // namespace layout_test

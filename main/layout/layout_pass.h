#pragma once

// The working values of one layout pass and the steps it hands to the per-mode files. Only the
// layout's own files include this.

namespace tavrin {
class frmBrowse;
}

namespace tavrin::layout {

// One run of the layout pass. TOP, LEFT, HEIGHT and WIDTH are the browser rectangle being
// worked out (twips); M is the menu-bar height, H the window's outer height, dH and dT the
// differences to the first maximised window of the process.
struct Pass {
    double TOP = 0, LEFT = 0, HEIGHT = 0, WIDTH = 0;
    double M = 0, H = 0, dH = 0, dT = 0;
    bool restored = false;
    // The page frame is placed by the location-bar steps (false: FramePageArea placed it).
    bool F = true;
    // The web tab strip kept its earlier height (the window is shorter than its bars), so the
    // page frame's share of it was taken already.
    bool stripHeightKept = false;
    // The first pass restored another window size: one more pass follows.
    bool relayout = false;

    bool maximised = false, normal = false, split = false;
    bool kids = false, toolbar = false;
    bool full = false, titleOff = false, thin = false;
    bool maxOrSplit() const { return maximised || split; }
    bool normalUnsplit() const { return normal && !split; }
};

// Fills the window facts of the pass from the window.
void readWindowFacts(frmBrowse& f, Pass& p);

// Kids modes (Image and Square buttons).
void KidsPanelSteps(frmBrowse& f, Pass& p);      // K1 to K6
void KidsClockStep(frmBrowse& f, Pass& p);       // K7
void KidsCorrectionSteps(frmBrowse& f, Pass& p); // K8 and K9

// Toolbar mode.
void ToolbarButtonSteps(frmBrowse& f, Pass& p);      // T1 to T3
void ToolbarListSteps(frmBrowse& f, Pass& p);        // T4 and T5
void ToolbarRectangleStep(frmBrowse& f, Pass& p);    // T6
void ToolbarBandSteps(frmBrowse& f, Pass& p);        // T7 to T10
void ToolbarXPNavigationStep(frmBrowse& f, Pass& p); // T11

// Location bar, height fit, page frame and web tab strip.
void LocationBarStep(frmBrowse& f, Pass& p); // L1
void HeightFitSteps(frmBrowse& f, Pass& p);  // L2 to L14
void LocationBarPaneStep(frmBrowse& f);      // L15

// Caption and menu-button heights of the system, in twips.
double captionHeight();
double menuButtonHeight();

} // namespace tavrin::layout

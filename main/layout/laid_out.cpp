// The record of a window's last whole layout pass, kept as a windowless member of the window
// (made on first use, gone with it), and the show that consults it.

#include "main/layout/laid_out.h"

#include "main/core/frm_browse.h"
#include "main/core/window_members.h"
#include "main/layout/layout_util.h"
#include "platform/forms/control.h"

namespace tavrin {

namespace {

struct WindowPlace {
    double left = 0, top = 0, width = 0, height = 0, scaleWidth = 0, scaleHeight = 0;
    int state = -1;
    bool operator==(const WindowPlace&) const = default;
};

WindowPlace placeOf(frmBrowse& f)
{
    return {f.Left(),       f.Top(),         f.Width(),      f.Height(),
            f.ScaleWidth(), f.ScaleHeight(), f.WindowState()};
}

class LaidOutState : public forms::ControlBase {
public:
    explicit LaidOutState(forms::ControlHost& host);
    ~LaidOutState() override;

    unsigned long long runs = 0;   // every run of the pass
    unsigned long long runsAt = 0; // the runs by the end of the last whole pass
    bool whole = false;            // a whole pass has run
    WindowPlace place;             // the window at the end of the last whole pass
    bool showMayKeep = false;      // set by ShowLaidOutWindow for the show's own resize
};

LaidOutState::LaidOutState(forms::ControlHost& host) : forms::ControlBase(host)
{
    WindowMembers<LaidOutState>::enter(host, this);
}

LaidOutState::~LaidOutState()
{
    WindowMembers<LaidOutState>::leave(this);
}

LaidOutState& laidOut(frmBrowse& f)
{
    return WindowMembers<LaidOutState>::of(f, QStringLiteral("LaidOutState"));
}

} // namespace

namespace layout {

void countLayoutRun(frmBrowse& f)
{
    ++laidOut(f).runs;
}

void recordWholePass(frmBrowse& f)
{
    LaidOutState& s = laidOut(f);
    s.whole = true;
    s.runsAt = s.runs;
    s.place = placeOf(f);
}

bool showKeepsLayout(frmBrowse& f)
{
    LaidOutState& s = laidOut(f);
    if (!s.showMayKeep)
        return false;
    s.showMayKeep = false;
    return s.whole && s.runsAt == s.runs && s.place == placeOf(f) && !f.IsActiveWindow();
}

unsigned long long layoutRuns(frmBrowse& f)
{
    return laidOut(f).runs;
}

} // namespace layout

void ShowLaidOutWindow(frmBrowse& f)
{
    LaidOutState& s = laidOut(f);
    s.showMayKeep = is(f.window2, "x") && f.offsw.isEmpty() && !f.mnu2b->Checked() &&
                    f.fullscr.isEmpty() && !is(f.favsw, "x");
    f.Show();
    s.showMayKeep = false;
}

} // namespace tavrin

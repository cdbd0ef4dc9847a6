#pragma once

// The processor and memory meter of the status area: at the first tick of any window's
// user-interface loop a second or more after the last reading, the process reads the processor
// load of the period since then and the physical memory load; every window shows that reading in
// its meter box at its next tick (a window just opened at its first), with the detail notice when
// the cursor has been over the box. Between readings a tick reads nothing, and a minimized window,
// which draws no meter, reads nothing either.

#include <QString>
#include <QStringList>

namespace media {
struct MemoryStatus;
}

namespace tavrin {

class frmBrowse;

// A percentage as the meter writes it: at least three digits ("007", "100").
QString MeterFigure(int percent);
// The meter box caption for an average processor load and a memory load.
QString MeterCaption(int cpuPercent, int memoryPercent);
// The rows of the detail notice.
QStringList MeterDetailRows(int cpuPercent, int processorCount, const media::MemoryStatus& m,
                            int pageFilePercent);

// The meter box's geometry, measured in the box's own font: SizeMeterBox makes the box wide
// enough for its whole caption (never narrower than its designed 3000 twips), and PlaceMeterBars
// lays each bar over the blank run after its label, between the label and the figure.
void SizeMeterBox(frmBrowse& f);
void PlaceMeterBars(frmBrowse& f);

// One tick of the meter (the loop's meter duty). Once the counters have failed it only takes
// the meter out of the window's status area.
void ReadMeter(frmBrowse& f);

} // namespace tavrin

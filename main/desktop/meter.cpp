#include "main/desktop/meter.h"

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"
#include "main/colours/system_colours.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/desktop_window_vars.h"
#include "main/desktop/notices.h"
#include "main/desktop/offline_watch.h"
#include "main/layout/main_window_layout.h"
#include "platform/media/meter.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "platform/win/sys_colors.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tavrin {

namespace {

// A reading at the first tick of any window's loop a second or more after the previous one (the
// 14th tick of the 75 ms loop, or the next tick of a resting loop): the system's counters are
// read at most once a second for the whole process.
constexpr std::int64_t kMsPerReading = 1000;
constexpr double kDesignedMeterWidth = 3000;
constexpr double kMeterBarHeight = 150;
constexpr double kMeterMargin = 90; // room after the last "%" so it is never cut

// The meter's reading, one for the session's desktop tools: the first window to tick a second or
// more after the last reading takes the next one, and every window shows it (a window opened
// meanwhile at its first tick).
struct Reading {
    int serial = 0;       // counts the readings; 0 before the first
    bool started = false; // the first period has begun (the counters are open)
    std::int64_t at = 0;  // when the reading was taken (the period began), program clock ms
    int cpu = 0;          // the period's processor load, percent
    std::optional<media::MemoryStatus> memory; // empty when the call failed
    // The committed memory's share, read for the detail notice: once a reading, when a window
    // first shows the notice with it.
    std::optional<int> pageFile;
    // The windows that show this reading (a window closed since reads as null, so no window made
    // later in its place counts as one). A look-up by name of a property on each window at each
    // tick cost more than the rest of a tick's meter duty.
    std::vector<QPointer<QObject>> shownIn;
};

// Kept beside the session's desktop state, which owns the counters: a reading starts afresh
// whenever the counters are opened (a new session's, at its first tick).
std::map<const DesktopState*, Reading>& readings()
{
    static std::map<const DesktopState*, Reading> all;
    return all;
}

QString megabytes(quint64 bytes)
{
    return vb::FormatNumber(double(bytes) / 1048576.0, 1);
}

// The counters are opened once per process, at the first tick of any window.
controls::clsCPUUsage& counters(TavrinSession& s)
{
    DesktopState& d = s.desktop;
    // The counters take their first processor reading when they open: the first period is
    // measured from there.
    if (!d.cpuUsage)
        controls::themeState().CpuUsageMode = QStringLiteral("x");
    if (!d.cpuUsage) {
        readings()[&d] = Reading{};
        d.cpuUsage = std::make_unique<controls::clsCPUUsage>(
            controls::themeState(), d.makeUsageCounters ? d.makeUsageCounters() : nullptr);
    }
    return *d.cpuUsage;
}

bool unavailable()
{
    return !controls::themeState().CpuMeterUnavailable.isEmpty();
}

// The counters failed: the meter stops for the rest of the run and leaves the status area.
void retire(frmBrowse& f)
{
    ArrangeStatusIndicators(f);
    f.ProgressBar1(4).setVisible(false);
    f.ProgressBar1(5).setVisible(false);
}

void showDetail(frmBrowse& f, const QStringList& rows)
{
    forms::ListBox& box = f.List1(2);
    forms::CheckBox& meter = f.Check1(9);
    box.setTop(f.ScaleHeight() - 100);
    box.setWidth(2700);
    box.setHeight(1395);
    box.setToolTipText(QString());
    box.setLeft(meter.Left() + 30);
    box.setBackColor(0xFFFF00);
    box.setForeColor(meter.ForeColor());
    box.setFontSize(8);
    box.setFontBold(false);
    box.Clear();
    for (const QString& r : rows)
        box.AddItem(r);
    box.ZOrder();
    box.setVisible(true);
    desktopVars(f).NoticeSlideTicks = 0;
    f.Timer2(1).setEnabled(true);
    f.meterdetail = QStringLiteral("e");
}

void refreshBox(frmBrowse& f, int cpu, int memory)
{
    forms::CheckBox& meter = f.Check1(9);
    const double width = meter.Width();
    SizeMeterBox(f);
    // The status area is arranged when the box comes into sight or changes its width; a reading
    // that only changes the figures moves nothing (arranging hides and shows every badge).
    if (meter.Width() != width || (!meter.Visible() && f.Label2->Visible()))
        ArrangeStatusIndicators(f);
    const QString caption = MeterCaption(cpu, memory);
    if (meter.Caption() != caption)
        meter.setCaptionRedrawingChange(caption);
    const win::ColorValue colour = f.mainWindow().mnurand->Checked() ? win::GetSysColor(13) : 255;
    const int values[] = {cpu, memory};
    for (int i = 0; i < 2; ++i) {
        forms::ProgressBar& bar = f.ProgressBar1(4 + i);
        bar.setMax(100);
        bar.setValue(std::clamp(values[i], 0, 100));
        SetProgressBarColor(bar, colour);
    }
}

} // namespace

QString MeterFigure(int percent)
{
    return QStringLiteral("%1").arg(percent, 3, 10, QLatin1Char('0'));
}

QString MeterCaption(int cpuPercent, int memoryPercent)
{
    return QStringLiteral("CPU:            ") + MeterFigure(cpuPercent) +
           QStringLiteral(" %   MEM:            ") + MeterFigure(memoryPercent) +
           QStringLiteral(" %");
}

QStringList MeterDetailRows(int cpuPercent, int processorCount, const media::MemoryStatus& m,
                            int pageFilePercent)
{
    return {
        QStringLiteral("   CPU Usage: ") + QString::number(cpuPercent) +
            QStringLiteral("%  CPU's: ") + QString::number(processorCount),
        QStringLiteral("   Physical Memory Usage: ") + QString::number(m.memoryLoad) +
            QStringLiteral("%"),
        QStringLiteral("   Total Physical: ") + megabytes(m.totalPhysical) + QStringLiteral(" mb"),
        QStringLiteral("   Available Physical: ") + megabytes(m.availablePhysical) +
            QStringLiteral(" mb"),
        QStringLiteral("   Page File Usage: ") + QString::number(pageFilePercent) +
            QStringLiteral("%"),
        QStringLiteral("   Total Page File: ") + megabytes(m.totalPageFile) + QStringLiteral(" mb"),
        QStringLiteral("   Available Page File: ") + megabytes(m.availablePageFile) +
            QStringLiteral(" mb")};
}

void SizeMeterBox(frmBrowse& f)
{
    forms::CheckBox& meter = f.Check1(9);
    // Every reading sizes the box again; the widest caption's width depends only on the font,
    // so it is measured once per font rather than shaped anew every second.
    static QHash<QString, double> widestCaption;
    const QString font = meter.FontName() + QLatin1Char('|') + QString::number(meter.FontSize()) +
                         QLatin1Char('|') + QString::number(int(meter.FontBold())) +
                         QString::number(int(meter.FontItalic()));
    auto known = widestCaption.constFind(font);
    if (known == widestCaption.constEnd())
        known = widestCaption.insert(font, meter.CaptionTextWidth(MeterCaption(100, 100)));
    const double needed = meter.CaptionLeft() + *known + kMeterMargin;
    const double width = std::max(kDesignedMeterWidth, std::ceil(needed));
    if (meter.Width() != width)
        meter.setWidth(width);
}

void PlaceMeterBars(frmBrowse& f)
{
    forms::CheckBox& meter = f.Check1(9);
    // The caption is "CPU:" + 12 blanks + "nnn %   MEM:" + 12 blanks + "nnn %": each bar covers
    // its run of blanks less one blank at either end, so it touches neither label nor figure.
    const QString caption =
        meter.Caption().startsWith(QLatin1String("CPU:")) ? meter.Caption() : MeterCaption(0, 0);
    const double textLeft = meter.Left() + meter.CaptionLeft();
    const double blank = meter.CaptionTextWidth(QStringLiteral(" "));
    const double top =
        meter.Top() + std::max(0.0, std::round((meter.Height() - kMeterBarHeight) / 2));
    const QString labels[] = {QStringLiteral("CPU:"), QStringLiteral("MEM:")};
    for (int i = 0; i < 2; ++i) {
        const int at = caption.indexOf(labels[i]);
        int end = at + labels[i].size();
        while (end < caption.size() && caption.at(end) == QLatin1Char(' '))
            ++end;
        const double runLeft = meter.CaptionTextWidth(caption.left(at + labels[i].size()));
        const double runRight = meter.CaptionTextWidth(caption.left(end));
        const double width = std::max(blank, runRight - runLeft - 2 * blank);
        f.ProgressBar1(4 + i).Move(std::round(textLeft + runLeft + blank), top, std::round(width),
                                   kMeterBarHeight);
    }
}

void frmBrowse::SizeMeterBox()
{
    tavrin::SizeMeterBox(*this);
}

void frmBrowse::PlaceMeterBars()
{
    tavrin::PlaceMeterBars(*this);
}

namespace {

// The meter box and bars leave the status area once the counters have failed; a window that
// still shows them when it learns of it (another window's reading failed) takes them away.
void retireIfShown(frmBrowse& f)
{
    if (f.Check1(9).Visible() || f.ProgressBar1(4).Visible() || f.ProgressBar1(5).Visible())
        retire(f);
}

// Takes the process's next reading. False when the counters failed.
bool takeReading(TavrinSession& s, Reading& r, controls::clsCPUUsage& cpu, std::int64_t now)
{
    // The processor counter gives the load since its previous reading, so one reading per
    // period is the exact average of the period. One reading serves every window: a reading
    // per window would read the system's counters as often as there are windows and give
    // each window the load since another window's reading.
    controls::ThemeState& theme = controls::themeState();
    theme.CpuUsageMode = QStringLiteral("x");
    const int average = cpu.Usage();
    if (unavailable())
        return false;
    r.at = now;
    r.cpu = average;
    r.memory = s.desktop.memoryStatus ? s.desktop.memoryStatus() : std::nullopt;
    r.pageFile.reset();
    r.shownIn.clear();
    ++r.serial;
    ForceScriptDebuggerOff(s);
    return true;
}

} // namespace

void ReadMeter(frmBrowse& f)
{
    if (unavailable()) {
        retireIfShown(f);
        return;
    }
    controls::clsCPUUsage& cpu = counters(f.session);
    if (unavailable()) {
        retire(f);
        return;
    }
    // A minimized window draws no meter, so it neither takes a reading nor shows one: with
    // every window minimized the system's counters are not read at all.
    if (f.WindowState() == forms::vbMinimized)
        return;
    Reading& r = readings()[&f.session.desktop];
    const std::int64_t now = vb::clock().nowMs();
    if (!r.started) {
        // The first period runs from the first tick of any window.
        r.started = true;
        r.at = now;
    } else if (now - r.at >= kMsPerReading && !takeReading(f.session, r, cpu, now)) {
        retire(f);
        return;
    }
    // Every window shows the reading it has not shown yet: the same figures in every window,
    // and a window opened between readings shows the current one at its first tick.
    QObject* window = f.hostWidget();
    if (r.serial == 0 || std::any_of(r.shownIn.cbegin(), r.shownIn.cend(),
                                     [window](const QPointer<QObject>& w) { return w == window; }))
        return;
    r.shownIn.emplace_back(window);
    desktopVars(f).CpuSum = r.cpu;
    controls::ThemeState& theme = controls::themeState();
    if (r.memory && f.meterdetail == QLatin1String("x")) {
        if (!r.pageFile) {
            theme.CpuUsageMode.clear();
            const int pageFile = cpu.Usage();
            theme.CpuUsageMode = QStringLiteral("x");
            if (unavailable()) {
                retire(f);
                return;
            }
            r.pageFile = pageFile;
        }
        showDetail(f, MeterDetailRows(r.cpu, theme.ProcessorCount, *r.memory, *r.pageFile));
    }
    theme.CpuUsageMode = QStringLiteral("x");
    refreshBox(f, r.cpu, r.memory ? r.memory->memoryLoad : 0);
    // The check follows the shared state both ways: another program may switch it either way.
    if (forms::Menu* off = f.mnuwoff.find(0)) {
        const bool offline = WorkOfflineNow();
        if (off->Checked() != offline)
            off->setChecked(offline);
    }
}

} // namespace tavrin

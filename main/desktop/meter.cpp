#include "main/desktop/meter.h"

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"
#include "main/colours/system_colours.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/notices.h"
#include "main/layout/main_window_layout.h"
#include "platform/media/meter.h"
#include "platform/net/offline.h"
#include "platform/vb/clock.h"
#include "platform/vb/format.h"
#include "platform/win/sys_colors.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// A reading at the first tick of the loop a second or more after the previous one (the 14th
// tick of the 75 ms loop, or the next tick of a resting loop): the system's counters are read
// at most once a second.
constexpr qint64 kMsPerReading = 1000;
// The time of the window's last reading, kept on its window.
constexpr const char* kLastReadingProperty = "tavrinMeterReadAt";
constexpr double kDesignedMeterWidth = 3000;
constexpr double kMeterBarHeight = 150;
constexpr double kMeterMargin = 90; // room after the last "%" so it is never cut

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
    if (!d.cpuUsage)
        d.cpuUsage = std::make_unique<controls::clsCPUUsage>(
            controls::themeState(), d.makeUsageCounters ? d.makeUsageCounters() : nullptr);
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
    f.NoticeSlideTicks = 0;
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

void ReadMeter(frmBrowse& f)
{
    if (unavailable())
        return;
    controls::clsCPUUsage& cpu = counters(f.session);
    if (unavailable()) {
        retire(f);
        return;
    }
    QObject* window = f.hostWidget();
    const qint64 now = vb::clock().nowMs();
    const QVariant last = window->property(kLastReadingProperty);
    if (!last.isValid()) {
        // The first period runs from the window's first tick.
        window->setProperty(kLastReadingProperty, now);
        return;
    }
    if (now - last.toLongLong() < kMsPerReading)
        return;
    window->setProperty(kLastReadingProperty, now);
    // The processor counter gives the load since its previous reading, so one reading per
    // period is the exact average of the period, where a sample on every tick read the
    // system's counters 13 times a second for the same figure.
    controls::ThemeState& theme = controls::themeState();
    theme.CpuUsageMode = QStringLiteral("x");
    const int average = cpu.Usage();
    if (unavailable()) {
        retire(f);
        return;
    }
    f.CpuSum = average;
    theme.CpuUsageMode.clear();
    int memoryLoad = 0;
    if (const std::optional<media::MemoryStatus> m =
            f.session.desktop.memoryStatus ? f.session.desktop.memoryStatus() : std::nullopt) {
        memoryLoad = m->memoryLoad;
        if (f.meterdetail == QLatin1String("x")) {
            const int pageFile = cpu.Usage();
            if (unavailable()) {
                retire(f);
                return;
            }
            showDetail(f, MeterDetailRows(average, theme.ProcessorCount, *m, pageFile));
        }
    }
    theme.CpuUsageMode = QStringLiteral("x");
    refreshBox(f, average, memoryLoad);
    if (net::IsWorkOffline())
        if (forms::Menu* off = f.mnuwoff.find(0))
            if (!off->Checked())
                off->setChecked(true);
    ForceScriptDebuggerOff(f.session);
}

} // namespace tavrin

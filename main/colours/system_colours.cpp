#include "main/colours/system_colours.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"

namespace tavrin {

const int kManagedSysColorIndexes[23] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 28};

QString OriginalSystemColorsFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseColrOriginal.txt");
}

void SaveOriginalSystemColors(TavrinSession& s)
{
    CoreState& core = s.core;
    if (!core.SysColorsSaved.isEmpty())
        return;
    QStringList lines;
    for (int i = 0; i < 23; ++i) {
        core.OriginalSysColors[std::size_t(i)] = win::GetSysColor(kManagedSysColorIndexes[i]);
        lines << vb::PrintNumber(qint64(core.OriginalSysColors[std::size_t(i)]));
    }
    core.OriginalMenuBarColor = win::GetSysColor(kMenuBarColorIndex);
    lines << vb::PrintNumber(qint64(core.OriginalMenuBarColor));
    if (vb::writeLines(OriginalSystemColorsFile(core.DataFolder), lines))
        core.SysColorsSaved = QStringLiteral("x");
}

void GenerateRandomSystemColors(TavrinSession&) {}

void RestoreSystemColors(TavrinSession& s)
{
    CoreState& core = s.core;
    int indexes[24];
    win::ColorValue values[24];
    for (int i = 0; i < 23; ++i) {
        indexes[i] = kManagedSysColorIndexes[i];
        values[i] = core.OriginalSysColors[std::size_t(i)];
    }
    indexes[23] = kMenuBarColorIndex;
    values[23] = core.OriginalMenuBarColor;
    win::SetSysColors(24, indexes, values);
    core.SysColorsApplied = QStringLiteral("x");
    if (s.hasMainWindow())
        s.mainWindow().mnurand->setChecked(false);
}

void RestoreSavedSystemColors(TavrinSession&) {}

void settvback(frmBrowse& f, win::ColorValue colour)
{
    for (int i : {0, 1})
        if (auto* t = f.TreeView1.find(i))
            t->setBackColor(colour);
}

void settvfore(frmBrowse& f, win::ColorValue colour)
{
    for (int i : {0, 1})
        if (auto* t = f.TreeView1.find(i))
            t->setForeColor(colour);
}

void SetProgressBarColor(forms::ProgressBar& bar, win::ColorValue colour)
{
    bar.setBarColor(colour);
}

void SetProgressBarBackColor(forms::ProgressBar& bar, win::ColorValue colour)
{
    bar.setBarBackColor(colour);
}

void ApplyMcToolBarColors(frmBrowse& f, const QString&)
{
    f.core().TabStripRecolor.clear();
}

} // namespace tavrin

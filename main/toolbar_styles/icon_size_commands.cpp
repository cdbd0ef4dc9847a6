#include "main/toolbar_styles/icon_size_commands.h"

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbars/nav_picture.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// One size command: its own item, its lock tag, the two items it clears.
void sizeCommand(frmBrowse& f, forms::Menu& own, const char* tag, forms::Menu& other1,
                 forms::Menu& other2)
{
    // The redraw lock is shared by many commands: take it only when it is free, release it
    // (with a repaint) only when it is still this command's.
    RedrawLock lock(f, tag, {.order = RedrawLock::Order::ClearRefreshThaw});
    vb::resumeNext([&] { own.setChecked(!own.Checked()); });
    vb::resumeNext([&] { other1.setChecked(false); });
    vb::resumeNext([&] { other2.setChecked(false); });
    vb::resumeNext([&] { ApplyToolbarIcons(f); });
    // The navigation picture's page follows the size (large icons in full screen take the
    // larger picture).
    vb::resumeNext([&] { ReloadNavImagePage(f); });
    vb::resumeNext([&] { LayoutMainWindow(f); });
}

} // namespace

void ToggleSmallIconsNoText(frmBrowse& f)
{
    sizeCommand(f, *f.mnusmall, "v", *f.mnularge, *f.mnularge1);
}

void ToggleLargeIconsWithText(frmBrowse& f)
{
    sizeCommand(f, *f.mnularge1, "l1", *f.mnularge, *f.mnusmall);
}

void ToggleLargeIconsNoText(frmBrowse& f)
{
    sizeCommand(f, *f.mnularge, "l", *f.mnularge1, *f.mnusmall);
}

void SetIconSizeOptions(frmBrowse& f, int index)
{
    IconState& s = iconState(f);
    IconState& settings = iconSettings(f);
    forms::Menu* item = index == 0 || index == 1 ? s.mnuiconsz[std::size_t(index)] : nullptr;
    // A check that cannot be read counts as set.
    bool on = true;
    if (item) {
        vb::resumeNext([&] { item->setChecked(!item->Checked()); });
        vb::resumeNext([&] { on = item->Checked(); });
    }
    if (index == 0)
        settings.LargeIconSize = on ? 24 : 0;
    else if (index == 1)
        settings.SmallFullScreenIcons = on ? QStringLiteral("x") : QString();
    else
        return;
    // In the Kids modes the setting waits for the next time the icons are applied.
    if (f.butsw == QLatin1String("t")) {
        vb::resumeNext([&] { ApplyToolbarIcons(f); });
        vb::resumeNext([&] { LayoutMainWindow(f); });
    }
}

} // namespace tavrin

namespace tavrin {

void ResetIconSizeOptions(frmBrowse& f)
{
    for (forms::Menu* m : iconState(f).mnuiconsz)
        if (m)
            vb::resumeNext([&] { m->setChecked(false); });
    IconState& settings = iconSettings(f);
    settings.LargeIconSize = 0;
    settings.SmallFullScreenIcons.clear();
}

} // namespace tavrin

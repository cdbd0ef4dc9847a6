/*
 * Runs the one request waiting in byp and then empties byp, also when the text matches neither
 * branch. The request is copied first because the x13 branch overwrites byp while it works. The
 * branches that redraw a lot freeze the window, with locksw as the shared mark that a freeze is in
 * force. In the x13 branch the order of load, save, reset, reload and layout matters, as each step
 * builds on the one before.
 */
#include "main/colours/settings_requests.h"

#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/element_colours.h"
#include "main/colours/profile_colours.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_switch.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// Reads a decimal number and keeps its low 32 bits, so the signed text "-2147483633" becomes
// 0x8000000F. Empty or non-numeric text gives nothing, which lets the caller choose a default.
std::optional<win::ColorValue> colourOf(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return win::ColorValue(quint32(v));
}

} // namespace

void ReapplySettingsRequest(frmBrowse& f)
{
    const QString request = f.byp;
    const controls::ThemeState& theme = controls::themeState();
    if (request == QLatin1String("x14")) {
        if (f.butsw != QLatin1String("t")) {
            // 0x80000007 is the system menu-text colour, used when entry 9 holds no number.
            const win::ColorValue text = colourOf(theme.XpColor[9]).value_or(0x80000007);
            for (int i : f.Label7.indexes())
                f.Label7(i).setForeColor(text);
            // Without a number in entry 1, the menu bar takes holdbc if mnuchange(0) exists and is
            // checked, otherwise the system menu colour.
            if (auto v = colourOf(theme.XpColor[1]))
                f.Picture5->setBackColor(*v);
            else
                f.Picture5->setBackColor(f.mnuchange.Exists(0) && f.mnuchange(0).Checked()
                                             ? f.holdbc
                                             : win::ColorValue(0x80000004));
        } else if (f.xpsw == QLatin1String("x")) {
            if (f.locksw.isEmpty()) {
                f.locksw = QStringLiteral("iel");
                win::LockWindowUpdate(f.hWnd());
            }
            ReapplyXPStyle(f, QStringLiteral("zz"));
            f.Refresh();
            if (f.locksw == QLatin1String("iel")) {
                f.locksw.clear();
                win::LockWindowUpdate(0);
            }
        }
    } else if (request == QLatin1String("x13")) {
        f.byp = QStringLiteral("x");
        const bool locked = f.locksw.isEmpty();
        if (locked) {
            f.locksw = QStringLiteral("iel");
            win::LockWindowUpdate(f.hWnd());
        }
        vb::resumeNext([&] { LoadToolColors(f, QStringLiteral("x")); });
        // Saved before the profile is read again below, so that the reload finds the colours just
        // loaded.
        SaveProfileColors(f);
        // The profile is read again in place: the open pages stay.
        const QString navsw = f.navsw, highsw = f.highsw;
        // These two values hold just for the reset and the reload; the window's own are put back
        // straight after.
        f.navsw = QStringLiteral("x");
        f.highsw = QStringLiteral("DONT");
        vb::resumeNext([&] { ResetBrowserState(f, QStringLiteral("x")); });
        vb::resumeNext([&] { LoadUserProfile(f); });
        f.navsw = navsw;
        f.highsw = highsw;
        vb::resumeNext([&] { LayoutMainWindow(f); });
        // Thaws the window if this call froze it and the mark is still its own; a freeze that was
        // there on entry stays.
        if (locked && f.locksw == QLatin1String("iel")) {
            f.locksw.clear();
            win::LockWindowUpdate(0);
        }
    }
    f.byp.clear();
}

} // namespace tavrin

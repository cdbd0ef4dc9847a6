#include "main/core/desktop_settings.h"

#include "main/core/session.h"
#include "platform/win/window_calls.h"

namespace tavrin {

void SetErrorReporting(const QString&) {}

void SetOfficeDocsInBrowser(TavrinSession& s, const QString& mode)
{
    if (mode == QLatin1String("Old"))
        s.core.OfficeFlagsChanged.clear();
}

void ShowScreenSaver(TavrinSession& s, bool show)
{
    if (show) {
        if (s.core.ScreenSaverDisabledByTavrin) {
            win::setScreenSaverActive(true);
            s.core.ScreenSaverDisabledByTavrin = false;
        }
        return;
    }
    if (win::screenSaverActive()) {
        win::setScreenSaverActive(false);
        s.core.ScreenSaverDisabledByTavrin = true;
    }
}

} // namespace tavrin

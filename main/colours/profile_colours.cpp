// SaveProfileColors: the header lines of the profile that the window's own commands change.

#include "main/colours/profile_colours.h"

#include <QStringList>

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_switch.h"
#include "platform/dialogs/dialogs.h"

namespace tavrin {

void SaveProfileColors(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (s.core.CurrentUser.isEmpty()) {
        const int answer = dialogs::MsgBox(
            QStringLiteral("Cannot save color changes until user profile created. Do you want to "
                           "create a user profile now?"),
            dialogs::vbYesNo, QStringLiteral("Tavrin"));
        if (answer == dialogs::vbYes)
            EditUserProfiles(f);
        return;
    }
    const QString file = UserProfileFile(s.core.DataFolder, s.core.CurrentUser);
    auto data = ReadProfileFile(file);
    if (!data) {
        dialogs::MsgBox(QStringLiteral("The user profile could not be read, so the change was not "
                                       "saved: ") +
                            file,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    const QString homePages = QStringList(s.browsing.HomePages.begin(), s.browsing.HomePages.end())
                                  .join(QStringLiteral("::"));
    data->setLine(2, homePages);
    if (!f.imgwall.isEmpty()) {
        const QString line4 = data->line(4);
        const int comma = line4.indexOf(QLatin1Char(','));
        if (comma >= 0)
            data->setLine(4, f.imgwall + line4.mid(comma));
    }
    const vb::FileResult r = WriteProfileFile(file, *data);
    if (!r) {
        dialogs::MsgBox(QStringLiteral("The user profile could not be saved: ") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    s.profiles.HomePagesLine = homePages;
    f.imgwall.clear();
    s.core.TabStripRecolor = QStringLiteral("x");
}

} // namespace tavrin

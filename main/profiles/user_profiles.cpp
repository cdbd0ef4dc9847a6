#include "main/profiles/user_profiles.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

QStringList ProfileNames(const QString& dataFolder)
{
    QStringList names;
    const auto lines = vb::readLines(ProfileListFile(dataFolder));
    if (!lines)
        return names;
    for (int i = 0; i < lines->size(); ++i) {
        QString l = lines->at(i);
        if (i == 0 && (l == QLatin1String("N") || l.startsWith(QLatin1String("ASK"))))
            continue;
        const int mark = l.indexOf(QLatin1Char('^'));
        if (mark >= 0)
            l = l.left(mark);
        if (!l.trimmed().isEmpty())
            names << l;
    }
    return names;
}

QString StartupProfile(TavrinSession& s)
{
    if (!s.core.RequestedProfile.isEmpty())
        return s.core.RequestedProfile;
    const auto lines = vb::readLines(ProfileListFile(s.core.DataFolder));
    if (lines)
        for (const QString& l : *lines)
            if (l.endsWith(QLatin1String("^x")))
                return l.left(l.size() - 2);
    return QString();
}

bool ShowProfileChooser(TavrinSession& s)
{
    s.core.SelectionDialogMode.clear();
    frmbrowse2& dialog = s.selectionDialog();
    dialog.Show(forms::vbModal);
    return !dialog.endedProgram();
}

} // namespace tavrin

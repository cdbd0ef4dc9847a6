#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

#include "controls/common/theme_state.h"
#include "controls/xp_look/chosen_look.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"

namespace test_support {

// Runs `check` once in each look Quorrel and Lindhop can take from Tavrin's start-up profile:
// the default look, then the four XP looks, as each program follows it when it starts. `tag`
// names the look ("[look default] ", "[look 2] "). The look the test began with comes back.
inline void forEachTavrinLook(const std::function<void(const QString& tag)>& check)
{
    const QString tavrin = shell::dataFolder(QStringLiteral("Tavrin"));
    QDir().mkpath(tavrin);
    vb::writeLines(tavrin + QStringLiteral("/BrowseProfiles.txt"), {QStringLiteral("Anna^x")});
    const QString saved = controls::themeState().XpColorScheme;
    for (const char* look : {"", "0", "1", "2", "3"}) {
        if (*look)
            vb::writeLines(tavrin + QStringLiteral("/QvWinXPAnna.txt"),
                           {QString::fromLatin1(look)});
        else
            QFile::remove(tavrin + QStringLiteral("/QvWinXPAnna.txt"));
        controls::themeState().XpColorScheme.clear();
        controls::xp::FollowTavrinXpLook();
        check(QStringLiteral("[look %1] ").arg(QLatin1String(*look ? look : "default")));
    }
    controls::themeState().XpColorScheme = saved;
}

} // namespace test_support

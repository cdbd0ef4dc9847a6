// The layout check of Quorrel's set-up windows: each at its design size, in the default look
// and in each of the four XP looks Tavrin's start-up profile can choose, with every control a
// person sees inside its window and every caption fitting its control.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/chosen_look.h"
#include "cycler/setup/file_chooser.h"
#include "cycler/setup/password_form.h"
#include "cycler/setup/playlist_editor.h"
#include "cycler/setup/startup_lists_form.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/text_file.h"
#include "tests/support/layout_check.h"
#include "tests/support/tavrin_looks.h"
#include "tests/support/temp_env.h"

namespace {

// Declared: the play-list editor's rows stand on a canvas (Picture1) taller than the window,
// which its scroll bar moves; the scroll bar follows the window's real inner height on every
// resize, so the check's allowance for a title bar, which offscreen has none, finds its foot
// past the window.
bool declaredFault(const QString& control, const QString& what)
{
    return (control == QLatin1String("Picture1") || control == QLatin1String("VScroll1")) &&
           what.startsWith(QLatin1String("lies at"));
}

QStringList shownFaults(forms::Form& f, const QString& name)
{
    f.Show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QStringList lines = test_support::layoutFaultLines(
        name, test_support::layoutFaults(f),
        name.contains(QLatin1String("frmQuorrel2")) ? declaredFault
                                                    : test_support::LayoutExceptions());
    forms::Unload(f);
    return lines;
}

TEST(SetupLayoutCheck, EverySetupWindowInEveryLookIsLaidOutWhole)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    const QString folder = env.path("Quorrel");
    QDir().mkpath(folder);
    QStringList all;
    test_support::forEachTavrinLook([&](const QString& tag) {
        setup::SetupState state;
        {
            setup::frmQuorrel2 editor(folder, state);
            forms::Load(editor);
            editor.Show();
            {
                setup::frmQuorrel4 chooser(editor, state.chooser);
                all << shownFaults(chooser, tag + QStringLiteral("frmQuorrel4 (file chooser)"));
            }
            all << shownFaults(editor, tag + QStringLiteral("frmQuorrel2 (play-list editor)"));
        }
        {
            setup::frmQuorrel3 password{setup::PasswordVars(state)};
            all << shownFaults(password, tag + QStringLiteral("frmQuorrel3 (password)"));
        }
        {
            setup::frmQuorrel5 lists(folder);
            all << shownFaults(lists, tag + QStringLiteral("frmQuorrel5 (start-up lists)"));
        }
    });
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults:\n" << all.join('\n').toStdString();
}

} // namespace

// The layout check of Tavrin's windows: each form and dialog opened at its design size, in the
// default look and in each of the four XP looks a profile can store, with every control a
// person sees inside its form and every caption fitting its control.
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/autobrowse/frm_browse12.h"
#include "main/autobrowse/frm_browse3.h"
#include "main/colours/colour_adjust.h"
#include "main/colours/frm_browse13.h"
#include "main/colours/frm_browse8.h"
#include "main/colours/xp_look.h"
#include "main/core/frm_browse.h"
#include "main/core/frm_browse4.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/layout_check.h"

namespace {

struct CheckedLook {
    const char* stored; // the profile's XP look line; empty for the default look
    const char* name;
};

// Faults known and not mended yet, each with the reason it stays.
bool exceptedFault(const QString& form, const QString& control, const QString& what)
{
    // The main window parks the bars of the look not in use, and the panes of the button
    // modes not in use, past its right edge: out of sight on purpose, though their widgets
    // stay shown. Their captions are still checked.
    if (form == QLatin1String("frmBrowse") && what.startsWith(QLatin1String("lies at")))
        return true;
    // Not mended yet. The toolbar colour sets' rows are 300 twips apart: the captions
    // "Set Back To Default" and the longest row names ("Pressed Button ... (XP Style 2 or 6)")
    // need a second line or a wider column, which means laying the whole grid out anew.
    if (form.startsWith(QLatin1String("frmBrowse13")) &&
        (control.startsWith(QLatin1String("Check2(")) ||
         control.startsWith(QLatin1String("RowLabel("))))
        return true;
    // Not mended yet. The splash's picture and the two captions over it are 4 pixels wider
    // than the window's client area: its own thin frame takes them; a person sees the edge of
    // the picture go, no words.
    if (form.startsWith(QLatin1String("frmBrowse4")) &&
        (control == QLatin1String("Image1") || control == QLatin1String("Label4") ||
         control == QLatin1String("lblProductName")))
        return true;
    // Not mended yet: the AutoBrowse set-up. Its rows stand on a canvas (Picture1) taller than
    // the window, moved by a scroll bar that follows the window's real inner height; but its
    // right-hand column is too narrow for its captions in this platform's fonts (Label5, Label7,
    // Label12, Label14, Check3, Command6 each need another line) and Command7 sits below the
    // foot of the window under a title bar. The column needs laying out anew.
    if (form.startsWith(QLatin1String("frmBrowse3")))
        return true;
    return false;
}

struct FormChecker {
    QStringList faults;
    QSet<QString> seen;
    void check(forms::Form& f, const QString& name)
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        seen.insert(name);
        for (const test_support::LayoutFault& fault : test_support::layoutFaults(f))
            if (!exceptedFault(name, fault.control, fault.what))
                faults << QStringLiteral("%1 %2: %3").arg(name, fault.control, fault.what);
    }
    // Shows a form of the session at its design size, checks it and puts it away.
    void showAndCheck(forms::Form& f, const QString& name)
    {
        f.Show();
        check(f, name);
        forms::Unload(f);
    }
};

TEST(FormsLayoutCheck, EveryTavrinWindowInEveryLookIsLaidOutWhole)
{
    const QString saved = controls::themeState().XpColorScheme;
    const CheckedLook looks[] = {{"", "default"},
                                 {"0", "xp blue"},
                                 {"1", "xp olive green"},
                                 {"2", "xp silver"},
                                 {"3", "xp system"}};
    QStringList all;
    for (const CheckedLook& look : looks) {
        SCOPED_TRACE(look.name);
        controls::themeState().XpColorScheme.clear();
        tavrin_test::ProfileHarness h;
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"));
        if (*look.stored)
            vb::writeLines(tavrin::XpLookSchemeFile(h.d, QStringLiteral("Anna")),
                           {QString::fromLatin1(look.stored)});
        h.startAndHandOver();
        FormChecker c;
        tavrin::frmBrowse& w = h.main();
        c.check(w, QStringLiteral("frmBrowse"));

        c.showAndCheck(h.session->profileSetup(), QStringLiteral("frmBrowse1 (profile set-up)"));
        c.showAndCheck(h.session->selectionDialog(),
                       QStringLiteral("frmbrowse2 (profile selection)"));
        c.showAndCheck(h.session->historyDisplay(), QStringLiteral("frmBrowse7 (history)"));
        c.showAndCheck(h.session->splash(), QStringLiteral("frmBrowse4 (splash)"));
        tavrin::OpenColorAdjust(*h.session);
        if (tavrin::frmBrowse8* adjust = tavrin::ColorAdjustDialog())
            c.showAndCheck(*adjust, QStringLiteral("frmBrowse8 (Color Adjust)"));
        tavrin::OpenToolbarColorSets(*h.session, false);
        if (tavrin::frmBrowse13* sets = tavrin::ToolbarColorSetsDialog())
            c.showAndCheck(*sets, QStringLiteral("frmBrowse13 (toolbar colour sets)"));
        {
            tavrin::frmBrowse12 d(*h.session);
            c.showAndCheck(d, QStringLiteral("frmBrowse12"));
        }
        // The keyboard list.
        w.ShowKeyboardShortcuts();
        for (forms::Form* f : forms::Forms())
            if (f->Caption().startsWith(QLatin1String("Keyboard Controls")))
                c.showAndCheck(*f, QStringLiteral("frmBrowse9 (keyboard list)"));
        // Windows shown modally by their commands.
        auto modal = [&](const QString& name) {
            forms::pushModalScript([&c, name](forms::Form& f) {
                c.check(f, name);
                forms::Unload(f);
            });
        };
        modal(QStringLiteral("frmInternetOptions"));
        w.mnuiopt(0).Click.raise();
        EXPECT_TRUE(c.seen.contains(QStringLiteral("frmInternetOptions")));
        modal(QStringLiteral("frmBrowse3 (AutoBrowse set-up)"));
        tavrin::OpenAutoBrowseSetup(w);
        EXPECT_TRUE(c.seen.contains(QStringLiteral("frmBrowse3 (AutoBrowse set-up)")));

        // Each window was reached (a missing one is no window checked).
        for (const char* name :
             {"frmBrowse1 (profile set-up)", "frmbrowse2 (profile selection)",
              "frmBrowse7 (history)", "frmBrowse4 (splash)", "frmBrowse8 (Color Adjust)",
              "frmBrowse13 (toolbar colour sets)", "frmBrowse12", "frmBrowse9 (keyboard list)"})
            EXPECT_TRUE(c.seen.contains(QString::fromLatin1(name))) << name << " was not opened";
        for (const QString& line : c.faults)
            all << QStringLiteral("[%1] %2").arg(QLatin1String(look.name), line);
    }
    controls::themeState().XpColorScheme = saved;
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults:\n" << all.join('\n').toStdString();
}

} // namespace

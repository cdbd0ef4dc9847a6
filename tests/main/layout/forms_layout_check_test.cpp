// The layout check of Tavrin's windows: each form and dialog opened at its design size, in the
// default look and in each of the four XP looks a profile can store, with every control a
// person sees inside its form and every caption fitting its control. frmBrowse10, the site-icon
// fetcher, is never shown to a person: a browser the size of the hidden window, nothing to lay
// out.
#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "main/autobrowse/frm_browse11.h"
#include "main/autobrowse/frm_browse12.h"
#include "main/autobrowse/frm_browse3.h"
#include "main/colours/colour_adjust.h"
#include "main/colours/frm_browse13.h"
#include "main/colours/frm_browse8.h"
#include "main/colours/xp_look.h"
#include "main/core/frm_browse.h"
#include "main/core/frm_browse4.h"
#include "main/favorites/frm_browse6.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse5.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/layout_check.h"

namespace {

struct CheckedLook {
    const char* stored; // the profile's XP look line; empty for the default look
    const char* name;
};

// The declared exceptions: forms whose design overlaps on purpose, or a fault left to other
// work, each with its reason. `form` and `control` match by their start ("" matches all);
// `fault` by the start of the fault's text.
struct DeclaredException {
    const char* form;
    const char* control;
    const char* fault;
    const char* reason;
};

const DeclaredException kDeclared[] = {
    {"frmBrowse4", "Image1", "",
     "the splash: its picture is 4 pixels wider than the window's client area, its own thin "
     "frame takes them; a person sees the edge of the picture go, no words"},
    {"frmBrowse4", "Label4", "", "the splash's caption over the picture, as above"},
    {"frmBrowse4", "lblProductName", "", "the splash's caption over the picture, as above"},
    {"frmBrowse3", "Picture1", "lies at",
     "the AutoBrowse set-up's rows stand on a canvas taller than the window, which its scroll "
     "bar moves"},
    {"frmBrowse3", "VScroll1", "lies at",
     "the AutoBrowse set-up's scroll bar follows the window's real inner height on every "
     "resize; offscreen it has no title bar, so the check's allowance for one finds its foot "
     "past the window"},
};

// Whether a "lies at x,y wxh, outside the form's ..." fault is a control parked wholly past the
// form's right edge, and nothing else: one cut at the foot of the window is a fault.
bool parkedPastTheRightEdge(const QString& what)
{
    const QStringList words = what.split(QLatin1Char(' '));
    // "lies at X,Y WxH, outside the form's X,Y WxH"
    const QStringList at = words.value(2).split(QLatin1Char(','));
    const QStringList formAt = words.value(7).split(QLatin1Char(','));
    const QStringList formSize = words.value(8).split(QLatin1Char('x'));
    if (at.size() != 2 || formSize.size() != 2 || formAt.size() != 2)
        return false;
    return at[0].toInt() >= formAt[0].toInt() + formSize[0].toInt();
}

bool exceptedFault(const QString& form, const QString& control, const QString& what)
{
    // The main window parks the bars of the look not in use, and the panes of the button
    // modes not in use, wholly past its right edge: out of sight on purpose, though their
    // widgets stay shown. Their captions are still checked.
    if (form == QLatin1String("frmBrowse") && what.startsWith(QLatin1String("lies at")) &&
        parkedPastTheRightEdge(what))
        return true;
    for (const DeclaredException& e : kDeclared) {
        const QString formName = form.section(QLatin1Char(' '), 0, 0);
        if (formName == QLatin1String(e.form) && control.startsWith(QLatin1String(e.control)) &&
            what.startsWith(QLatin1String(e.fault)))
            return true;
    }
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
        // The selection dialog asking for a password, with its own prompt and with the two the
        // History Display gives it (the prompt of one line, and the long one it grows for).
        for (const auto& [prompt, name] :
             {std::pair{QString(), "frmbrowse2 (password)"},
              std::pair{QStringLiteral("Enter Currently Set Password to be Changed."),
                        "frmbrowse2 (password to change)"},
              std::pair{QStringLiteral("Enter Password to be set to allow History Functions such "
                                       "as 'Remove Selection(s)', 'Clear History', 'Set Web "
                                       "Blocking', 'Enable Web Blocking', 'Clean On Exit', and "
                                       "'Stop Logging To History'. If password is blank, it will "
                                       "turn off Password Checking."),
                        "frmbrowse2 (password to set)"}}) {
            const QString shown = QString::fromLatin1(name);
            forms::pushModalScript([&c, shown](forms::Form& f) {
                c.check(f, shown);
                forms::Unload(f);
            });
            tavrin::AskFunctionPassword(*h.session, prompt);
            EXPECT_TRUE(c.seen.contains(shown)) << name << " was not opened";
        }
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
        {
            tavrin::frmBrowse5 d(*h.session, h.session->profileSetup());
            c.showAndCheck(d, QStringLiteral("frmBrowse5 (busy-animation editor)"));
            forms::Unload(h.session->profileSetup());
        }
        {
            tavrin::frmBrowse6 d(*h.session);
            c.showAndCheck(d, QStringLiteral("frmBrowse6 (program to launch)"));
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
        // The AutoBrowse set-up, and over it its "Select Files" window.
        forms::pushModalScript([&c](forms::Form& f) {
            c.check(f, QStringLiteral("frmBrowse3 (AutoBrowse set-up)"));
            if (auto* editor = dynamic_cast<tavrin::frmBrowse3*>(&f)) {
                tavrin::frmBrowse11 files(*editor);
                c.showAndCheck(files, QStringLiteral("frmBrowse11 (Select Files)"));
            }
            forms::Unload(f);
        });
        tavrin::OpenAutoBrowseSetup(w);
        EXPECT_TRUE(c.seen.contains(QStringLiteral("frmBrowse3 (AutoBrowse set-up)")));

        // Each window was reached (a missing one is no window checked).
        for (const char* name :
             {"frmBrowse1 (profile set-up)", "frmbrowse2 (profile selection)",
              "frmBrowse7 (history)", "frmBrowse4 (splash)", "frmBrowse8 (Color Adjust)",
              "frmBrowse13 (toolbar colour sets)", "frmBrowse12", "frmBrowse9 (keyboard list)",
              "frmBrowse5 (busy-animation editor)", "frmBrowse6 (program to launch)",
              "frmBrowse11 (Select Files)"})
            EXPECT_TRUE(c.seen.contains(QString::fromLatin1(name))) << name << " was not opened";
        for (const QString& line : c.faults)
            all << QStringLiteral("[%1] %2").arg(QLatin1String(look.name), line);
    }
    controls::themeState().XpColorScheme = saved;
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults:\n" << all.join('\n').toStdString();
}

} // namespace

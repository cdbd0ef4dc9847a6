// The pressed look of the buttons of functions that stay on. The classic toolbar buttons carry
// the state (pressed = check style with value 1); the XP buttons only copy it, so every
// command that switches such a function ends by mirroring.

#include <initializer_list>

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// A pressed XP button is a checked check-style button; a released one a plain button.
void pressXP(frmBrowse& f, int index, bool pressed)
{
    controls::ucButton& b = f.ucButton1(index);
    b.setChecked(pressed);
    b.setButtonStyle(pressed ? 1 : 0);
}

enum class Test { Value, Style };

struct MirrorRow {
    forms::Toolbar& bar;
    const char* key;
    Test test;
    std::initializer_list<int> xp;
};

bool passes(forms::ToolbarButton& b, Test t)
{
    return t == Test::Value ? b.Value() == 1 : b.Style() == 1;
}

// A bar of this window kind that lacks the key (a popup window's bars) has nothing to press.
void pressClassic(forms::Toolbar& bar, const char* key, bool pressed)
{
    forms::ToolbarButton* b = bar.Buttons().find(QString::fromLatin1(key));
    if (!b)
        return;
    b->setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
    b->setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
}

// Any tab browser 1 to 20 waiting for its next AutoRefresh.
bool anyTabRefreshing(frmBrowse& f)
{
    for (int n = 1; n <= 20; ++n)
        if (f.refnext(n) > 0)
            return true;
    return false;
}

} // namespace

void SyncXPButtonStates(frmBrowse& f)
{
    // The standard look of the XP bars already shows every button checked.
    if (is(f.xpsw, "x") && !f.mnutflat->Checked())
        return;
    vb::resumeNext([&] { pressXP(f, 84, is(f.verthorz, "v")); });
    vb::resumeNext([&] { pressXP(f, 86, is(f.verthorz, "h")); });
    if (!is(f.xpsw, "x"))
        return;

    const MirrorRow rows[] = {
        {*f.Toolbar2, "refresh", Test::Value, {33}},
        {*f.Toolbar2, "history", Test::Value, {14, 42}},
        {*f.Toolbar2, "favorites", Test::Value, {9, 37}},
        {*f.Toolbar2, "webfav", Test::Value, {4, 46, 64}},
        {*f.Toolbar2, "split", Test::Value, {39, 11}},
        {*f.Toolbar1, "autor", Test::Value, {24}},
        {*f.Toolbar1, "autob", Test::Value, {25}},
        {*f.Toolbar1, "color", Test::Value, {27}},
        {*f.Toolbar1, "autow", Test::Value, {26}},
        {*f.Toolbar1, "spop", Test::Value, {22}},
        {*f.Toolbar1, "newuser", Test::Value, {21}},
        {*f.Toolbar2, "webtb", Test::Value, {1, 44}},
        {*f.Toolbar10, "scrnsave", Test::Style, {19}},
        {*f.Toolbar10, "borders", Test::Style, {16}},
        {*f.Toolbar10, "frame", Test::Value, {17}},
        {*f.Toolbar10, "style", Test::Style, {15}},
        {*f.Toolbar10, "toolrgt", Test::Value, {18}},
        {*f.Toolbar2, "fullscreen", Test::Value, {35, 7}},
    };
    for (const MirrorRow& row : rows)
        vb::resumeNext([&] {
            const bool pressed = passes(row.bar.Buttons(QString::fromLatin1(row.key)), row.test);
            for (int i : row.xp)
                vb::resumeNext([&] { pressXP(f, i, pressed); });
        });

    // The popup strip's Reload and Always On Top, or the second browser's Refresh.
    if (is(f.offsw, "x")) {
        vb::resumeNext([&] { pressXP(f, 52, f.Toolbar5->Buttons(5).Value() == 1); });
        vb::resumeNext([&] { pressXP(f, 53, f.Toolbar5->Buttons(6).Value() == 1); });
    } else {
        vb::resumeNext([&] { pressXP(f, 61, f.Toolbar5->Buttons(5).Value() == 1); });
    }
}

void ToggleButtonsStayPressed(frmBrowse& f)
{
    f.mnubprs->setChecked(!f.mnubprs->Checked());
    const bool on = f.mnubprs->Checked();
    // The keys named here exist on their bars; a failing step ends the command unmirrored.
    vb::resumeNext([&] {
        auto row = [&](bool condition, std::initializer_list<forms::Toolbar*> bars,
                       const char* key) {
            if (on && !condition)
                return;
            for (forms::Toolbar* bar : bars)
                pressClassic(*bar, key, on);
        };
        const bool area = is(f.favsw, "x");
        row(area && f.srchsw.isEmpty(), {&*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4, &*f.Toolbar11},
            "favorites");
        row(area && is(f.srchsw, "b"), {&*f.Toolbar2, &*f.Toolbar9}, "webfav");
        row(area && is(f.srchsw, "b"), {&*f.Toolbar7}, "switch");
        row(is(f.fullscr, "x"), {&*f.Toolbar2}, "fullscreen");
        row(is(f.fullscr, "x"), {&*f.Toolbar3, &*f.Toolbar4}, "fullscr");
        row(f.mnu2b->Checked(), {&*f.Toolbar2, &*f.Toolbar11}, "split");
        row(f.mnuautoref->Checked() || anyTabRefreshing(f),
            {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4}, "autor");
        row(f.mnuauto->Checked(), {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4},
            "autob");
        row(f.mnurand->Checked(), {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4},
            "color");
        row(f.mnuaswitch->Checked(), {&*f.Toolbar1, &*f.Toolbar2}, "autow");
        row(f.mnus1->Checked(), {&*f.Toolbar1, &*f.Toolbar2}, "spop");
        row(is(f.tabsw, "x"), {&*f.Toolbar2, &*f.Toolbar9}, "webtb");
        row(f.mnuscrsav->Checked(), {&*f.Toolbar10}, "scrnsave");
        row(f.mnutfb->Checked(), {&*f.Toolbar10}, "borders");
        row(f.mnubclr->Checked(), {&*f.Toolbar10}, "frame");
        row(!f.mnutflat->Checked(), {&*f.Toolbar10}, "style");
        row(checked(f.mnutbars, 2), {&*f.Toolbar10}, "toolrgt");
        bool currentRefreshing = false;
        for (int n = 1; n <= 20; ++n)
            if (n == f.websw)
                currentRefreshing = f.refnext(n) > 0;
        row(currentRefreshing, {&*f.Toolbar2}, "refresh");
        SyncXPButtonStates(f);
    });
}

} // namespace tavrin

// View options: the tab-style items with their per-profile marker files, scroll bars on or off
// for the current or for every web tab, and "Stop New or Popup Windows Always".

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/favorites/area_page_strip.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/process.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using browsing::kMaxTabs;

namespace {

// The state of an option is the presence of its file: on writes the single line, off deletes the
// file. The content is fixed for each option, so switching on again just writes the same file.
void setMarker(frmBrowse& f, const char* word, const char* content, bool on)
{
    const QString file = ProfileMarkerFile(f.session.core.DataFolder, QString::fromLatin1(word),
                                           f.session.core.CurrentUser);
    if (on)
        vb::writeLines(file, {QString::fromLatin1(content)});
    else
        vb::Kill(file);
}

} // namespace

// Toggles the item that was clicked and brings the bars in line with it. The branches set the new
// check mark themselves, because some of them still need the old marks of the other items while
// they work.
void frmBrowse::SetTabStyleOptions(int Index)
{
    forms::Menu* item = nullptr;
    // The pointer stays null when the item cannot be fetched, and then nothing is changed.
    step([&] { item = &mnubackr(Index); });
    if (!item)
        return;
    const bool turningOn = !item->Checked();
    switch (Index) {
    case 2:
    case 3: {
        // tabsw holds "z" for the whole rebuild, the new layout included, and gets its former
        // value back just before the break. A return added in between would leave the "z" behind.
        const QString keep = tabsw;
        tabsw = QStringLiteral("z");
        step([&] {
            forms::TabStrip& strip = TabStrip1(1);
            // The selected tab is noted before captions and styles change and selected again at
            // the end; 0 means that none was selected.
            const int selected = strip.SelectedItem() ? strip.SelectedItem()->Index() : 0;
            bool flat = false;
            // Both options share one strip style, so switching to icons has to respect the flat
            // look already chosen. For item 3 itself the check mark is still the old one here,
            // hence the override with turningOn.
            step([&] { flat = mnubackr(3).Checked(); });
            if (Index == 3)
                flat = turningOn;
            if (Index == 2) {
                strip.setTabWidthStyle(turningOn ? 2 : 0);
                if (turningOn)
                    strip.setTabFixedWidth(325);
                // Tabs and buttons count from 1, the caption tables from 0: tab 1 takes entry 0
                // and tab 8 takes entry 7. With icons only, both get an empty caption; switching
                // back restores the texts from the tables.
                for (int t = 1; t <= 8; ++t) {
                    step([&] {
                        strip.Tabs(t).setCaption(
                            turningOn ? QString() : QString::fromLatin1(kAreaPageCaptions[t - 1]));
                    });
                    step([&] {
                        McToolBar1(1).SetButtonValue(
                            t, 1,
                            turningOn ? QString()
                                      : QString::fromLatin1(kAreaPageButtonCaptions[t - 1]));
                    });
                }
            }
            strip.setStyle(flat ? 2 : 1);
            // Separators go away in one case, when the flat look is switched off. Toggling item 2
            // sets them whatever the style is.
            strip.setSeparators(Index == 2 || turningOn);
            if (selected > 0)
                strip.Tabs(selected).setSelected(true);
        });
        item->setChecked(turningOn);
        // With byp set, the look and the check mark change but the profile's marker file stays as
        // it was.
        if (byp.isEmpty())
            setMarker(*this, Index == 2 ? "favtext" : "favtext1",
                      Index == 2 ? "iconsonly" : "flatbuttons", turningOn);
        if (Index == 2)
            step([&] { LayoutMainWindow(*this); });
        tabsw = keep;
        break;
    }
    case 4:
    case 5: {
        // A check here means the old tabs, so the matching bar is hidden when the item is turned
        // on: item 4 governs McToolBar1(0), item 5 McToolBar1(1).
        item->setChecked(turningOn);
        step([&] { McToolBar1(Index == 4 ? 0 : 1).setVisible(!turningOn); });
        if (Index == 4 && !turningOn)
            step([&] { TabStrip1(0).setStyle(2); });
        setMarker(*this, Index == 4 ? "Oldtabs" : "Oldtabs1", "old", turningOn);
        // The lock lives until the end of this case block, so it covers the restyling below. The
        // braces of the case are needed for that.
        RedrawLock lock(*this, "bb");
        // The look of the bars again: the tab bar's buttons take their colours only while the
        // newer tab style is in use.
        step([&] { ApplyXPToolbarStyle(*this); });
        break;
    }
    case 6:
        item->setChecked(turningOn);
        setMarker(*this, "Tabspressed", "xxx", turningOn);
        // The session value is set before the colours are applied, so that the repaint works from
        // the new choice and not the previous one.
        session.profiles.TabsPressedIsHover = turningOn ? QStringLiteral("x") : QString();
        step([&] { ApplyMcToolBarColors(*this, QStringLiteral("x")); });
        break;
    case 0:
    case 1:
        RemoveWallpaper();
        break;
    default:
        break;
    }
}

// The layout and the profile state each keep their own WallpaperOn, so both are cleared. The "!"
// has to be in imgwall before SaveProfileColors runs, or the former wallpaper would be saved
// again. The layout comes last, when the picture is gone and the suppression is lifted.
void frmBrowse::RemoveWallpaper()
{
    setAutoRedraw(true);
    session.layout.WallpaperOn.clear();
    session.profiles.WallpaperOn.clear();
    // The profile keeps "no wallpaper" from now on.
    imgwall = QStringLiteral("!");
    SaveProfileColors(*this);
    setPicture(QImage());
    session.layout.WallpaperSuppressed.clear();
    step([&] { LayoutMainWindow(*this); });
}

void frmBrowse::ToggleScrollBars(const QString& mode)
{
    // Mode "x" flips the shared switch once, before any tab is touched, so all tabs end up alike
    // whatever each had before. Any other mode flips the current tab by what its own page reports.
    const bool all = mode == QLatin1String("x");
    if (all)
        scrbarsw = is(scrbarsw, "x") ? QString() : QStringLiteral("x");
    auto apply = [&](int n) {
        browser::WebBrowser* b = TabBrowser(n);
        if (!b)
            return;
        step([&] {
            browser::Document d = b->Document();
            QString value;
            if (all) {
                value = is(scrbarsw, "x") ? QStringLiteral("no") : QStringLiteral("yes");
            } else {
                const QString now = d.isNull() ? QString() : d.bodyScroll();
                // A page that reports nothing counts as having scroll bars, so the first toggle
                // hides them: empty or "yes" gives "no", and "no" gives "yes".
                value = (now == QLatin1String("yes") || now.isEmpty()) ? QStringLiteral("no")
                                                                       : QStringLiteral("yes");
            }
            if (!d.isNull())
                d.setBodyScroll(value);
            // The value is noted for the tab even when it has no document yet to set it on.
            tabscrollbars(n) = value;
        });
        vb::DoEvents();
    };
    // The three conditions together reach each wanted tab exactly once. That matters for a single
    // tab: a second call would read back the value just set and undo it. With websw 3 and no "x",
    // just the middle call runs.
    if (websw == 1 || all)
        apply(1);
    if (websw != 1 && !all)
        apply(websw);
    if (all)
        for (int n = 2; n <= kMaxTabs; ++n)
            apply(n);
}

void frmBrowse::ToggleStopPopups()
{
    CoreState& c = core();
    const bool on = !mnus1->Checked();
    mnus1->setChecked(on);
    // The flag stays empty while the buttons are set and synchronised, and becomes "x" after that,
    // in time for ArrangeStatusIndicators.
    c.StopPopupsAlways.clear();
    bool stayPressed = false;
    step([&] { stayPressed = mnubprs->Checked(); });
    for (forms::Toolbar* bar : {&*Toolbar1, &*Toolbar2}) {
        step([&] {
            forms::ToolbarButton& b = bar->Buttons(QStringLiteral("spop"));
            // Turning on presses the button just when mnubprs is checked; otherwise the button is
            // left alone. Turning off resets it without asking mnubprs, so a button pressed
            // earlier is released even if that option has been unchecked since.
            if (on && stayPressed) {
                b.setStyle(forms::tbrCheck);
                b.setValue(forms::tbrPressed);
            } else if (!on) {
                b.setStyle(forms::tbrDefault);
                b.setValue(forms::tbrUnpressed);
            }
        });
    }
    step([&] { SyncXPButtonStates(*this); });
    if (on)
        c.StopPopupsAlways = QStringLiteral("x");
    step([&] { ArrangeStatusIndicators(*this); });
}

void frmBrowse::FindOnPage()
{
    if (is(shft, "x")) {
        // Shift or Ctrl on the toolbar button: the screen-enlarging program instead.
        const shell::StartResult r = shell::startProgram(
            core().DataFolder + QStringLiteral("/Zentrope.exe"), {}, shell::WindowStyle::Normal);
        if (!r.ok)
            dialogs::MsgBox(QStringLiteral("Zentrope.exe could not be started: ") + r.error,
                            dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    // The right side is the default. The question comes up when srchsw is "b" and either favorites
    // switch is "x"; cancelling or typing anything but 1 or 2 ends the command.
    QString answer = QStringLiteral("2");
    if (is(srchsw, "b") && (is(favsw, "x") || is(favsw1, "x"))) {
        answer = dialogs::InputBox(QStringLiteral("Open in Browser on Left or Right??\r\n\r\n"
                                                  "Enter 1 for left, 2 for right."),
                                   QStringLiteral("Tavrin"));
        if (answer != QLatin1String("1") && answer != QLatin1String("2"))
            return;
    }
    browser::WebBrowser* target = nullptr;
    if (answer == QLatin1String("1")) {
        // This call goes before the test of setfocsw, which is read twice afterwards: here to
        // decide on the focus, and further down to decide whether to search at all. The left
        // browser is passed as 0, the right one as its tab number.
        CheckOfficeDocShown(0);
        if (setfocsw.isEmpty()) {
            step([&] { WebBrowser2->SetFocus(); });
            step([&] { browsingVars(*this).objdoc2a.document().focus(); });
        }
        target = &*WebBrowser2;
    } else {
        CheckOfficeDocShown(websw);
        if (setfocsw.isEmpty())
            FocusCurrentBrowser();
        target = TabBrowser(websw);
    }
    // An Office document has no find of its own here.
    if (!setfocsw.isEmpty() || !target)
        return;
    vb::DoEvents();
    // The control's own find: the words to look for, then the next place they stand on the
    // page is selected (asking again finds the next one).
    const QString words = dialogs::InputBox(QStringLiteral("Find what:"), QStringLiteral("Find"),
                                            browsingVars(*this).findwords);
    // Cancelling or clearing the box leaves the remembered words as they were, so the next call
    // offers them again.
    if (words.isEmpty())
        return;
    browsingVars(*this).findwords = words;
    step([&] { target->FindText(words); });
}

} // namespace tavrin

// Turning AutoBrowse on and off: choosing and reading the list, preparing the window (tab 1 of
// a main window, a popup window, or the special popup strip at the bottom of the screen) and
// showing the first entry.

#include "main/autobrowse/auto_browse.h"

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/files.h"

namespace tavrin {

bool IsPopupWindow(const frmBrowse& f)
{
    return f.offsw == QLatin1String("x") || f.offsw == QLatin1String("s");
}

void ShowSavedCaption(frmBrowse& f)
{
    if (!is(f.toffsw, "x"))
        step([&] { f.setCaption(f.capt); });
}

namespace {

QString dataFile(frmBrowse& f, const QString& name)
{
    return f.session.core.DataFolder + QLatin1Char('/') + name;
}

// The "autob" buttons of the four navigation toolbars, pressed or released.
void setAutoBrowseButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4})
        step([&] {
            forms::ToolbarButton& b = bar->Buttons(QStringLiteral("autob"));
            b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
            b.setValue(pressed ? 1 : 0);
        });
    // The XP twins follow at once, not at the loop's next look.
    step([&] { SyncXPButtonStates(f); });
    f.atbb = pressed ? QStringLiteral("x") : QString();
}

// Image mode without texts: the address row gets its place beside the indicators.
bool addressRowInImageMode(frmBrowse& f)
{
    bool texts = false;
    step([&] { texts = f.mnuitxt->Checked(); });
    return is(f.nobutsw, "x") && texts && f.fullscr.isEmpty();
}

void placeAddressRow(frmBrowse& f)
{
    step([&] { PlaceAddressBarImageMode(f, buttonModeState(f).lft1.toDouble()); });
}

void setPageScroll(frmBrowse& f, const QString& value)
{
    step([&] { f.WebBrowser1->Document().setBodyScroll(value); });
}

// Turning the switch off: everything AutoBrowse set up goes back.
void turnOff(frmBrowse& f)
{
    f.oldway.clear();
    setAutoBrowseButtons(f, false);
    step([&] { f.WebBrowser1->Stop(); });
    step([&] { f.Image1->setVisible(false); });
    f.capt = f.session.profiles.ProfileTitle;
    ShowSavedCaption(f);
    step([&] { f.Timer3->setInterval(0); });
    f.autonbr = 0;
    step([&] { ArrangeStatusIndicators(f); });
    UpdateAutoRefreshCaption(f, f.websw);
    if (!AnyRefreshScheduled(f, 1, browsing::kMaxTabs))
        step([&] { f.Timer6->setInterval(0); });
    step([&] {
        f.Label1->setCaption(f.mnuabld->Checked() ? QStringLiteral("   Addr")
                                                  : QStringLiteral("Address"));
    });
    if (addressRowInImageMode(f)) {
        placeAddressRow(f);
        step([&] { f.Label1->setCaption(QString()); });
    }
    step([&] {
        f.Label1->setBackStyle(0);
        f.Label1->setBackColor(f.Label2->BackColor());
        f.Label1->setForeColor(f.Label2->ForeColor());
        f.Label1->setVisible(true);
    });
    step([&] {
        f.Toolbar2->Buttons(35).setCaption(QString());
        f.Toolbar2->Buttons(35).setToolTipText(QString());
    });
    step([&] {
        f.Toolbar1->Buttons(13).setCaption(QString());
        f.Toolbar1->Buttons(13).setToolTipText(QString());
    });
    if (!f.fullscr.isEmpty())
        step([&] {
            f.Toolbar2->Buttons(35).setEnabled(true);
            f.Toolbar2->Buttons(35).setVisible(true);
        });
    if (!IsPopupWindow(f))
        step([&] { f.Picture1(0).setVisible(true); });
    StopAutoBrowseStepping(f);
    if (autoBrowseVars(f).wasb == 1) {
        setPageScroll(f, QStringLiteral("yes"));
        f.tabscrollbars(1) = QStringLiteral("yes");
    }
    autoBrowseVars(f).daisychainfile.clear();
    autoBrowseVars(f).origfile.clear();
    autoBrowseVars(f).daisybypass.clear();
}

// A list that cannot be read: AutoBrowse ends without a message.
void failStart(frmBrowse& f)
{
    if (IsPopupWindow(f))
        f.oldway = QStringLiteral("unload");
    step([&] { f.mnuauto->setChecked(false); });
    setAutoBrowseButtons(f, false);
    step([&] { f.Timer3->setInterval(0); });
    step([&] {
        f.Timer10->setEnabled(false);
        f.Timer10->setInterval(0);
    });
    f.autonbr = 0;
    if (!is(f.oldway, "unload"))
        f.oldway.clear();
}

// The special popup: a strip at the bottom of the screen without title bar or status bar.
void setUpSpecialPopup(frmBrowse& f, const lists::ListHeader& header)
{
    f.session.autobrowse.AutoBrowseFromButton.clear();
    autoBrowseVars(f).abspec1 = QStringLiteral("x");
    autoBrowseVars(f).scrloffset = header.popupSpeedOffsetMs();
    step([&] { f.setVisible(false); });
    step([&] { f.Label2->setVisible(false); });
    step([&] { f.Image19->setVisible(false); });
    step([&] { f.Combo2(2).setVisible(false); });
    f.t5hide = QStringLiteral("x");
    f.stbr.clear();
    // The strip has no title bar: the item is ticked so that the switch turns it off.
    step([&] { f.mnutbars(0).setChecked(true); });
    step([&] { ToggleBar(f, 0); });
    const double sw = forms::Screen().Width();
    const double sh = forms::Screen().Height();
    const double width = sw > 11880 ? 11880 : sw / 3 * 2 + 400;
    step([&] { f.Move((sw - width) / 2, sh - 3750, width, 2500); });
    setPageScroll(f, QStringLiteral("no"));
    f.scrlsw = QStringLiteral("no");
    step([&] { f.setVisible(true); });
    autoBrowseVars(f).wasb1 = QStringLiteral("x");
}

} // namespace

// What turning off leaves, also after a list that could not be read.
void StopAutoBrowseStepping(frmBrowse& f)
{
    ReleaseAutoBrowseRenderers(f);
    ReleaseAutoBrowseFreedMemory(f);
    ReleaseAutoBrowseRepaints(f);
    ReadAllPageFactsAtCompletion(f);
    step([&] { f.Timer3->setInterval(0); });
    step([&] {
        f.Timer10->setEnabled(false);
        f.Timer10->setInterval(0);
    });
    f.wscrollsw.clear();
    f.wscrollsw1.clear();
    f.wscrollcheck.clear();
    f.wsc1.clear();
    f.wsc2.clear();
    f.scrollycheck.clear();
    f.scrolly = 0;
    f.scrollStallCount = 0;
    f.oldway.clear();
}

void PrepareListFileDialog(forms::CommonDialog& d)
{
    d.Filter = QStringLiteral("AutoBrowseLists (BrowseAuto*.txt)|;BrowseAuto*.txt|"
                              "QuorrelProgramLists (Quorrel*.txt)|;Quorrel*.txt|");
    d.FilterIndex = 1;
    d.FileName.clear();
}

bool NamesListFile(const QString& path)
{
    const QString up = path.toUpper();
    return up.contains(QLatin1String("BROWSEAUTO")) || up.contains(QLatin1String("QUORREL"));
}

QString ChooseAutoBrowseList(frmBrowse& f)
{
    const QString user = f.session.core.CurrentUser;
    if (!autoBrowseVars(f).selectablist.isEmpty()) {
        const QString path = autoBrowseVars(f).selectablist;
        autoBrowseVars(f).selectablist.clear();
        return path;
    }
    const QString startup = dataFile(f, QStringLiteral("StartupBrowseAuto") + user + ".txt");
    if (vb::FileExists(startup)) {
        const QStringList parts = lists::readStartupLists(startup);
        QString part;
        if (f.offsw.isEmpty())
            part = parts.value(0);
        else if (is(f.offsw, "x") && is(f.session.autobrowse.AutoBrowseFromButton, "x"))
            part = parts.value(2);
        else if (is(f.offsw, "x"))
            part = parts.value(1);
        if (!part.isEmpty())
            return part;
    }
    const QString pointer = dataFile(f, QStringLiteral("DefaultBrowseAuto") + user + ".txt");
    if (vb::FileExists(pointer)) {
        // An unreadable pointer gives no list: the start fails quietly.
        return lists::readPointerFile(pointer).value_or(QString());
    }
    return dataFile(f, QStringLiteral("BrowseAuto") + user + ".txt");
}

void ToggleAutoBrowse(frmBrowse& f)
{
    // Tab 1 belongs to AutoRefresh while it has a schedule.
    if (f.refnext(1) > 0) {
        dialogs::MsgBox(QStringLiteral("Must turn off AutoRefresh first in Web1"),
                        dialogs::vbOKOnly, f.session.profiles.ProfileTitle);
        return;
    }
    // No entries yet, and the transition effect names.
    autoBrowseVars(f).AutoBrowseEntries.fill(QString());
    const QStringList& effects = lists::transitionEffectNames();
    for (int i = 0; i < 16; ++i)
        autoBrowseVars(f).AutoBrowseEffectNames[std::size_t(i)] = effects[i];

    const bool daisy = is(autoBrowseVars(f).daisybypass, "x");
    if (!daisy) {
        // The menu item flips; unticked, AutoBrowse turns off.
        step([&] { f.mnuauto->setChecked(!f.mnuauto->Checked()); });
        if (!f.mnuauto->Checked()) {
            turnOff(f);
            return;
        }
        // The AutoBrowse buttons show pressed where the menu asks for it.
        if (f.mnubprs->Checked())
            setAutoBrowseButtons(f, true);
    }
    // A fresh count and scroll offset.
    autoBrowseVars(f).autocnt = 0;
    autoBrowseVars(f).wasb1.clear();
    autoBrowseVars(f).scrloffset = 0;

    // The list: the chained one or the one chosen; one that cannot be read ends the start.
    QString path;
    if (daisy) {
        path = autoBrowseVars(f).daisychainfile;
        autoBrowseVars(f).currfile = path;
    } else {
        path = ChooseAutoBrowseList(f);
        autoBrowseVars(f).origfile = path;
        autoBrowseVars(f).currfile = path;
    }
    autoBrowseVars(f).daisychainfile.clear();
    const std::optional<lists::AutoBrowseList> list =
        path.isEmpty() ? std::nullopt : lists::readList(path);
    if (!list) {
        failStart(f);
        return;
    }

    // The entries, from a list with a header or a legacy list.
    f.autonbr = 0;
    autoBrowseVars(f).LegacyAutoBrowseAddresses.fill(QString());
    if (list->hasHeader) {
        const lists::ListHeader& h = list->header;
        QString delay = h.delay;
        autoBrowseVars(f).wasb = h.scrollbarsOffWhileRunning() ? 1 : 0;
        autoBrowseVars(f).deftime = h.defaultTime;
        autoBrowseVars(f).defpicsz = h.defaultSize;
        autoBrowseVars(f).daisychainfile = h.daisyChain;
        autoBrowseVars(f).piceffect = h.effect;
        if (autoBrowseVars(f).wasb == 1) {
            setPageScroll(f, QStringLiteral("no"));
            if (f.offsw.isEmpty())
                f.tabscrollbars(1) = QStringLiteral("no");
            else
                f.scrlsw = QStringLiteral("no");
        }
        if (is(f.session.autobrowse.AutoBrowseFromButton, "x") && !daisy && IsPopupWindow(f))
            setUpSpecialPopup(f, h);
        if (is(autoBrowseVars(f).abspec1, "x")) {
            autoBrowseVars(f).wasb1 = QStringLiteral("x");
            autoBrowseVars(f).scrloffset = h.popupSpeedOffsetMs();
        }
        if (IsPopupWindow(f)) {
            step([&] {
                forms::ToolbarButton& b = f.Toolbar5->Buttons(6);
                b.setStyle(forms::tbrCheck);
                b.setValue(1);
            });
            step([&] { f.mnuatop(17).setChecked(false); });
            step([&] { ViewMenuCommand(f, 17); });
            step([&] { SyncXPButtonStates(f); });
        }
        // The start/end pause: the header's seconds, in milliseconds.
        f.delaytime = static_cast<int>(vb::Val(delay) * 1000);
        f.oldway = QStringLiteral("n");
        autoBrowseVars(f).zz = 0;
        for (const QString& line : list->entryLines) {
            if (f.autonbr < static_cast<int>(autoBrowseVars(f).AutoBrowseEntries.size()))
                autoBrowseVars(f).AutoBrowseEntries[std::size_t(f.autonbr)] =
                    lists::caretForm(line);
            ++f.autonbr;
        }
    } else if (!list->entryLines.isEmpty()) {
        // A legacy list: the interval, then up to ten addresses.
        f.oldway = QStringLiteral("o");
        autoBrowseVars(f).tmr = list->entryLines.first();
        f.session.autobrowse.AutoRefreshInterval = autoBrowseVars(f).tmr;
        for (int i = 1; i <= 10 && i < list->entryLines.size(); ++i) {
            autoBrowseVars(f).LegacyAutoBrowseAddresses[std::size_t(i)] = list->entryLines[i];
            if (!list->entryLines[i].isEmpty())
                f.autonbr = i;
        }
    }

    // An empty list ends silently.
    if (f.autonbr == 0) {
        step([&] { f.mnuauto->setChecked(false); });
        turnOff(f);
        return;
    }
    // A chained list goes on in the window as it is set up.
    if (daisy)
        return;

    // The indicators, and the caption with the interval.
    step([&] { ArrangeStatusIndicators(f); });
    f.capt = f.session.profiles.ProfileTitle +
             (f.offsw.isEmpty() ? QStringLiteral("              *** Auto Browse On Web1 - ")
                                : QStringLiteral("              *** Auto Browse On  - ")) +
             autoBrowseVars(f).tmr + QStringLiteral(" Minute Interval ***");
    ShowSavedCaption(f);

    // The step timer: the interval's seconds when it names them, else a minute.
    const QString up = autoBrowseVars(f).tmr.toUpper();
    const qsizetype s = up.indexOf(QLatin1Char('S'));
    step([&] {
        f.Timer3->setInterval(s >= 0 ? static_cast<int>(vb::Val(up.left(s))) * 1000 : 60000);
    });

    // The indicator icons, the page stopped, the indicators' timer running.
    SetAutoIndicatorIcons(f, 0);
    step([&] { f.WebBrowser1->Stop(); });
    step([&] { f.Timer6->setInterval(400); });
    if (addressRowInImageMode(f))
        placeAddressRow(f);

    // The first entry: a legacy list steps at once, a list with a header advances.
    if (is(f.oldway, "o")) {
        autoBrowseVars(f).tmr1 = 100;
        AutoBrowseStepTick(f);
        step([&] {
            f.Timer3->setEnabled(false);
            f.Timer3->setEnabled(true);
        });
    } else {
        AdvanceAutoBrowseList(f);
        step([&] { f.setVisible(true); });
    }
}

void SelectAndStartAutoBrowseList(frmBrowse& f)
{
    if (f.offsw.isEmpty() && f.refnext(1) > 0) {
        dialogs::MsgBox(QStringLiteral("Must turn off AutoRefresh first in Web1"),
                        dialogs::vbOKOnly, f.session.profiles.ProfileTitle);
        return;
    }
    QString path;
    step([&] {
        forms::CommonDialog& d = *f.CommonDialog1;
        d.InitDir = f.session.core.DataFolder + QLatin1Char('/');
        PrepareListFileDialog(d);
        d.ShowOpen();
        path = d.FileName;
    });
    // Only list files are started.
    if (path.isEmpty() || !NamesListFile(path))
        return;
    if (f.mnuauto->Checked())
        ToggleAutoBrowse(f);
    if (IsPopupWindow(f) && is(autoBrowseVars(f).autorsw, "x"))
        ToggleAutoRefresh(f);
    autoBrowseVars(f).selectablist = path;
    ToggleAutoBrowse(f);
    if (IsPopupWindow(f) && f.mnuauto->Checked())
        step([&] {
            forms::ToolbarButton& b = f.Toolbar5->Buttons(5);
            b.setStyle(forms::tbrCheck);
            b.setValue(1);
            SyncXPButtonStates(f);
        });
}

void AddressLabelDoubleClick(frmBrowse& f)
{
    if (is(autoBrowseVars(f).autorsw, "x"))
        ToggleAutoRefresh(f);
    else
        ToggleAutoBrowse(f);
}

} // namespace tavrin

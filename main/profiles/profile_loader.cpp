#include "main/profiles/profile_loader.h"

#include <QDir>
#include <cmath>

#include "main/colours/fonts.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/desktop/session_options.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

void setDefaultSounds(TavrinSession& s)
{
    const QString d = s.core.DataFolder;
    s.browsing.ClickSoundPath = d + QStringLiteral("/Doziro Open.WAV");
    s.browsing.GoSoundPath = d + QStringLiteral("/START.WAV");
    s.profiles.AutoSoundPath = d + QStringLiteral("/Robotz Asterisk.wav");
    s.profiles.SlideSoundPath = d + QStringLiteral("/Doziro Maximize.WAV");
    s.profiles.PopupStopSoundPath = d + QStringLiteral("/spop.wav");
}

// Line 2: the home pages, or the saved session. Returns the number of session addresses read.
int applyHomePages(frmBrowse& f, const QString& line2)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    auto& pages = s.browsing.HomePages;
    const QString d = s.core.DataFolder;
    const QString startPage = StartPageFile(d);
    p.HomePagesLine = withoutLeadingBlanks(line2);
    if (p.HomePagesLine == QLatin1String("!")) {
        for (auto& h : pages)
            h = startPage;
        return 0;
    }
    const QString session = SessionFile(d, s.core.CurrentUser);
    if (vb::GetAttr(session)) {
        const auto lines = vb::readLines(session);
        int n = 0;
        if (lines)
            for (const QString& url : *lines)
                if (n < browsing::kMaxTabs)
                    f.sessurl(++n) = url;
        vb::SetAttr(session, vb::vbNormal);
        vb::Kill(session);
        return n;
    }
    if (!p.HomePagesLine.contains(QLatin1String("::"))) {
        pages[0] = p.HomePagesLine;
        return 0;
    }
    p.HomePageEntries = p.HomePagesLine.split(QStringLiteral("::"));
    for (int k = 0; k < browsing::kHomePageCount && k < p.HomePageEntries.size(); ++k)
        pages[std::size_t(k)] = p.HomePageEntries[k];
    // Older profiles kept the favorites-area home page in position 11. Compared without regard
    // to case on both sides, as the file system compares these names.
    const QString oldStart = d + QStringLiteral("/BROWSEHTM.HTM");
    const auto isStart = [&](int k) {
        return pages[std::size_t(k)].compare(oldStart, Qt::CaseInsensitive) == 0;
    };
    if (isStart(9) && isStart(11) && !isStart(10)) {
        pages[20] = pages[10];
        while (p.HomePageEntries.size() <= 20)
            p.HomePageEntries << QString();
        p.HomePageEntries[20] = pages[10];
        pages[10] = oldStart;
        p.HomePageEntries[10] = oldStart;
    }
    return 0;
}

// Line 3: window state and alternate pointer.
void applyWindowLine(frmBrowse& f, const QString& line3)
{
    if (!is(f.highsw, "DONT")) {
        if (line3.left(1) == QLatin1String("m")) {
            f.setWindowState(forms::vbMaximized);
        } else {
            f.setWindowState(forms::vbNormal);
            f.Move((forms::Screen().Width() - f.Width()) / 2,
                   (forms::Screen().Height() - f.Height()) / 2);
        }
    }
    const QString pointer = line3.mid(2, 1);
    if (!pointer.isEmpty() && !is(f.loadsw, "x")) {
        f.iconcolr = pointer;
        vb::resumeNext([&] { SetAlternatePointerIcon(f); });
        // Under the hourglass the option is only marked: the pointer that ends the busy spell
        // is the alternate one then.
        if (f.MousePointer() == forms::vbHourglass) {
            f.mnufarw->setChecked(true);
        } else {
            f.mnufarw->setChecked(false);
            vb::resumeNext([&] { ToggleAlternatePointer(f); });
        }
    } else if (f.mnufarw->Checked()) {
        vb::resumeNext([&] {
            for (int i = 0; i <= 1; ++i)
                if (forms::TreeView* t = f.TreeView1.find(i))
                    t->setMousePointer(forms::vbDefault);
            f.setMousePointer(forms::vbDefault);
            forms::Screen().setMousePointer(forms::vbDefault);
        });
        f.mnufarw->setChecked(false);
    }
}

} // namespace

QString SessionFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/Session") + user + QStringLiteral(".txt");
}

int ProfileTabCountOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The library reads "nan" as a number: it is none, and no comparison would keep it in range.
    if (!ok || std::isnan(value))
        return 0;
    // The window has room for 20 web tabs.
    return int(std::clamp(value, 1.0, double(browsing::kMaxTabs)));
}

void ApplyNoProfileDefaults(frmBrowse& f)
{
    TavrinSession& s = f.session;
    s.browsing.ClickSoundPath.clear();
    s.browsing.GoSoundPath.clear();
    s.profiles.AutoSoundPath.clear();
    s.profiles.SlideSoundPath.clear();
    s.profiles.PopupStopSoundPath.clear();
    if (is(f.loadsw, "x"))
        return;
    f.holdfav1 = QStringLiteral("d7");
    f.iefavsw = QStringLiteral("x");
    // Image mode is set afresh first, so that toolbar mode starts from it as on any switch.
    vb::resumeNext([&] {
        f.mnubut->setChecked(false);
        SetImageButtonMode(f);
    });
    vb::resumeNext([&] { SetToolbarButtonMode(f); });
    s.core.SelectionDialogMode.clear();
    s.profiles.ProfileTabsOn = true;
    s.profiles.ProfileTabStyle = 0;
    s.profiles.ProfileTabPlacement = 1;
    // Web tabs on, at the bottom: the strip is placed right and the placement cycle moves it on.
    vb::resumeNext([&] {
        f.mnutbars(3).setChecked(true);
        f.mnutabs->setChecked(true);
        f.TabStrip1(0).setPlacement(forms::tabPlacementRight);
        f.CycleWebTabsPlacement();
    });
    vb::resumeNext([&] {
        if (forms::Menu* images = buttonModeState(f).mnuisw)
            images->setChecked(true);
    });
    f.mnufull2->setChecked(true);
    f.mnuframe->setChecked(true);
    vb::resumeNext([&] { ToggleAutoHideToolbar(f); });
    vb::resumeNext([&] { f.Image2->setTop(3000); });
    // A settings reload keeps the window as the user left it. The saved normal place stays in
    // the size file: a maximised window never writes it.
    if (!is(f.highsw, "DONT"))
        vb::resumeNext([&] { f.setWindowState(forms::vbMaximized); });
    f.newwidth = 3045;
    f.holdpos = 241;
}

void LoadUserProfile(frmBrowse& f)
{
    TavrinSession& s = f.session;
    CoreState& core = s.core;
    ProfileState& p = s.profiles;
    const QString d = core.DataFolder;

    // Another profile's home pages never count toward this one's tabs.
    p.HomePageEntries.clear();

    if (!core.RequestedProfile.isEmpty())
        core.CurrentUser = core.RequestedProfile;
    // The profile's windows go to the tray whenever they are minimised.
    if (ProfileMarkerOn(d, QStringLiteral("QvTray"), core.CurrentUser)) {
        vb::resumeNext([&] {
            f.mnuwoff(1).setChecked(false);
            SetSessionOptions(f, 1);
        });
    }
    if (is(f.offsw, "x") || is(f.offsw, "s"))
        return;

    setDefaultSounds(s);
    // The busy picture starts over on the window itself.
    f.gifname.clear();
    vb::resumeNext([&] {
        browser::WebBrowser& busy = f.WebBrowser9(0);
        busy.setVisible(false);
        busy.setContainer(f);
    });
    for (int n = 1; n <= browsing::kMaxTabs; ++n)
        f.sessurl(n).clear();

    if (!core.RequestedProfile.isEmpty()) {
        core.CurrentUser = core.RequestedProfile;
        core.RequestedProfile.clear();
    } else if (core.CurrentUser.isEmpty()) {
        p.ProfileTitle = QStringLiteral("Tavrin");
        f.capt = p.ProfileTitle;
        if (f.navsw1.isEmpty())
            f.setCaption(p.ProfileTitle);
        if (!vb::GetAttr(ProfileListFile(d))) {
            ApplyNoProfileDefaults(f);
            // The View and Options choices made without a profile are kept in files of the
            // empty profile name: they come back as a profile's do.
            ApplyProfileMarkers(f);
            return;
        }
        core.CurrentUser = ReadProfileList(d).startup;
    }
    // The profile's own toolbar colours (a settings reload keeps the ones in force).
    if (f.navsw1.isEmpty())
        vb::resumeNext([&] { LoadToolColors(f, QString()); });

    const auto data = ReadProfileFile(UserProfileFile(d, core.CurrentUser));
    if (!data) {
        ApplyNoProfileDefaults(f);
        ApplyProfileMarkers(f);
        return;
    }
    vb::resumeNext([&] { LoadFontSettings(f); });
    f.skipresize = QStringLiteral("b");

    // Line 1, the title.
    const QString title = withoutLeadingBlanks(data->line(1));
    p.ProfileTitle = title == QLatin1String("!") ? QStringLiteral("Tavrin")
                                                 : QStringLiteral("Tavrin - ") + title;
    if (f.navsw1.isEmpty()) {
        // The caption base comes back whenever the title bar does.
        f.capt = p.ProfileTitle;
        if (!is(f.toffsw, "x"))
            f.setCaption(p.ProfileTitle);
    }

    const int sessionCount = applyHomePages(f, data->line(2));
    applyWindowLine(f, data->line(3));
    ApplyProfileWallpaperAndSounds(f, data->line(4));
    ApplyProfileColours(f, data->line(5), data->line(6));
    p.EmailTarget = data->line(7);
    bool ownIcons = false;
    ApplyProfileButtons(f, *data, &ownIcons);
    ApplyProfileOptions(f, data->line(51));
    ApplyProfileTabCount(f, data->line(51), sessionCount);
    if (f.navsw1.isEmpty())
        LoadFavoritesWidth(f);
    ApplyProfileMarkers(f);
    f.navsw1.clear();
    if (ownIcons)
        ApplyProfileIconsFile(f);
}

} // namespace tavrin

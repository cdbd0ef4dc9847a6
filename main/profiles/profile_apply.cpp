// The steps of the profile loader that apply header lines 4 to 51, the marker files and the
// icons file to a main-window instance.

#include <QDir>
#include <algorithm>

#include "controls/common/theme_state.h"

#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/colours/fonts.h"
#include "main/colours/system_colours.h"
#include "main/colours/wallpaper_clock.h"
#include "main/colours/xp_look.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/desktop/session_options.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/animation_string.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_window_vars.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/picture_button_source.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/gdi/picture.h"
#include "platform/shell/icons.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// A wallpaper or sound named without a folder lives in the data folder.
QString dataPath(const QString& dataFolder, const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.mid(1, 2) == QLatin1String(":\\") ||
        name.startsWith(QLatin1String("\\\\")))
        return name;
    return dataFolder + QLatin1Char('/') + name;
}

std::optional<win::ColorValue> colourFromWholeNumber(const QString& field)
{
    bool ok = false;
    const qint64 v = field.trimmed().toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return std::nullopt;
    return win::ColorValue(quint32(v));
}

QString field(const QStringList& fields, int n)
{
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

void setPicture(forms::Image* image, const QString& file)
{
    if (!image)
        return;
    gdi::Picture picture;
    if (gdi::LoadPicture(file, picture))
        image->setPicture(picture);
}

// An icon line of the profile: "!" gives the button's built-in picture, an icon file (or any
// file whose name holds ".ICO") the file's shell icon, anything else is loaded as a picture. A
// file that does not load leaves the button as it was.
void setButtonPicture(frmBrowse& f, int button, int builtIn, const QString& line)
{
    forms::Image* image = f.imgdef.find(button);
    if (!image)
        return;
    if (line == QLatin1String("!")) {
        if (forms::Image* source = f.img1.find(builtIn))
            image->setPicture(source->Picture());
        return;
    }
    if (line.toUpper().contains(QLatin1String(".ICO"))) {
        const QImage icon = shell::fileIconImage(line, shell::IconSize::Large);
        if (!icon.isNull())
            image->setPicture(gdi::IconToPicture(icon));
        return;
    }
    setPicture(image, line);
}

// The files of the built-in icon sets on the 24 picture buttons, by imgdef index; an empty
// name keeps the built-in picture. "d7" has the files of "d2"; "d" has none of its own.
struct IconSetColumn {
    const char* set;
    const char* files[24];
};
constexpr IconSetColumn kIconSetFiles[] = {
    {"d2",
     {"back_color.ico",
      "forward_color.ico",
      "home_color.ico",
      "refresh_color.ico",
      "split_color.ico",
      "stop_color.ico",
      "favorites_color32.ico",
      "",
      "goicon.ico",
      "",
      "full_color.ico",
      "user_color.ico",
      "menu_color.ico",
      "autorefresh_color.ico",
      "autobrowse.ico",
      "mail_color.ico",
      "hist_color.ico",
      "",
      "",
      "websw_color.ico",
      "",
      "font_color.ico",
      "search_color.ico",
      ""}},
    {"d3",
     {"brw.ico",
      "frw.ico",
      "face05.ico",
      "misc38.ico",
      "misc02.ico",
      "misc06.ico",
      "misc34.ico",
      "",
      "misc39a.ico",
      "",
      "fullscr.ico",
      "usr.ico",
      "question.ico",
      "misc01.ico",
      "autobr.ico",
      "",
      "",
      "pens03.ico",
      "find.ico",
      "",
      "",
      "snow.ico",
      "",
      "misc02a.ico"}},
    {"d4",
     {"back_color1.ico",
      "forward_color1.ico",
      "",
      "refresh.ico",
      "",
      "misc06.ico",
      "webdoc.ico",
      "exit.ico",
      "plane.ico",
      "",
      "fullscr.ico",
      "key04.ico",
      "menu.ico",
      "back.ico",
      "autobr.ico",
      "mail19b.ico",
      "website.ico",
      "",
      "find.ico",
      "webfile.ico",
      "note01.ico",
      "portrait.ico",
      "",
      ""}},
    {"d5", {"back_color1.ico", "forward_color1.ico", "home1.ico", "refresh1.ico", "split1.ico",
            "misc06.ico",      "misc34.ico",         "exit1.ico", "go1.ico",      "",
            "fullscreen.ico",  "newuser.ico",        "menu1.ico", "autor1.ico",   "autob1.ico",
            "email1.ico",      "hist1.ico",          "",          "find.ico",     "webs1.ico",
            "webt1.ico",       "font02.ico",         "srch1.ico", "webf1.ico"}},
    {"d6", {"back6.ico",  "forw6.ico",   "home6.ico",   "refresh6.ico", "split6.ico",
            "misc06.ico", "fav6.ico",    "exit6.ico",   "go6.ico",      "",
            "fs6.ico",    "newuser.ico", "menu6.ico",   "autor6.ico",   "autob6.ico",
            "mail6.ico",  "hist6.ico",   "color6.ico",  "find.ico",     "websw6.ico",
            "tabs6.ico",  "font6.ico",   "search6.ico", "webfav6.ico"}},
    {"d8", {"back32.ico",       "forward32.ico", "home32.ico",   "refresh32.ico", "split32.ico",
            "stop32.ico",       "fav32.ico",     "exit32.ico",   "go32.ico",      "print32.ico",
            "fullscreen32.ico", "newuser32.ico", "menu32.ico",   "autor32.ico",   "autob32.ico",
            "email32.ico",      "history32.ico", "bars3.ico",    "find32.ico",    "websw32.ico",
            "tabs32.ico",       "size32.ico",    "search32.ico", "webfav32.ico"}},
    {"d9", {"qvbac.ico",        "qvfor.ico",     "qvhome.ico",   "qvrefresh.ico", "split32.ico",
            "qvstop.ico",       "qvfav.ico",     "qvexit.ico",   "qvgo.ico",      "print32.ico",
            "qvfullscreen.ico", "qvuser.ico",    "qvmenu.ico",   "qvautor.ico",   "qvautob.ico",
            "email32.ico",      "history32.ico", "bars3.ico",    "qvfind.ico",    "qvwebswitch.ico",
            "qvwebtabs.ico",    "qvsize.ico",    "qvsearch.ico", "webfav32.ico"}},
};

// The toolbar commands' small and large icon files of sets "d8" and "d9" ("d9" uses one file
// for both sizes), in the order of IconSetCommands().
struct ToolbarIconFiles {
    const char* command;
    const char* small8;
    const char* large8;
    const char* both9;
};
constexpr ToolbarIconFiles kToolbarIconFiles[] = {
    {"Back", "back3.ico", "back32.ico", "qvbac.ico"},
    {"AutoBrowse", "autob3.ico", "autob32.ico", "qvautob.ico"},
    {"AutoRefresh", "autor3.ico", "autor32.ico", "qvautor.ico"},
    {"Color", "bar3.ico", "bar3.ico", "qvcolor.ico"},
    {"Exit", "exit3.ico", "exit32.ico", "qvexit.ico"},
    {"Favorites", "fav3.ico", "fav32.ico", "qvfav.ico"},
    {"Find", "find3.ico", "find32.ico", "qvfind.ico"},
    {"Forward", "forward3.ico", "forward32.ico", "qvfor.ico"},
    {"Full screen", "fullscreen3.ico", "fullscreen32.ico", "qvfullscreen.ico"},
    {"Refresh", "refresh3.ico", "refresh32.ico", "qvrefresh.ico"},
    {"Search", "search3.ico", "search32.ico", "qvsearch.ico"},
    {"Stop", "stop3.ico", "stop32.ico", "qvstop.ico"},
    {"User", "newuser3.ico", "newuser32.ico", "qvuser.ico"},
    {"Web switch", "websw3.ico", "websw32.ico", "qvwebswitch.ico"},
    {"Menu", "menu3.ico", "menu32.ico", "qvmenu.ico"},
    {"Size", "size3.ico", "size32.ico", "qvsize.ico"},
    {"Web tabs", "tabs3.ico", "tabs32.ico", "qvwebtabs.ico"},
    {"Go", "go3.ico", "go32.ico", "qvgo.ico"},
    {"Home", "home3.ico", "home32.ico", "qvhome.ico"},
};

void setCheckedLoadingFormAsStep(forms::ControlArray<forms::Menu>& menus, int i, bool on)
{
    vb::resumeNext([&] { menus(i).setChecked(on); });
}

} // namespace

void ApplyProfileWallpaperAndSounds(frmBrowse& f, const QString& line4)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    const QString d = s.core.DataFolder;
    const QStringList fields =
        line4.contains(QLatin1Char(',')) ? line4.split(QLatin1Char(',')) : QStringList{line4};
    p.WallpaperOn.clear();
    p.WallpaperFile.clear();
    if (field(fields, 1) != QLatin1String("!")) {
        p.WallpaperOn = QStringLiteral("x");
        p.WallpaperFile = dataPath(d, field(fields, 1));
    }
    vb::resumeNext([&] { ApplyProfileWallpaper(f, p.WallpaperFile); });
    QString* sounds[] = {&s.browsing.ClickSoundPath, &s.browsing.GoSoundPath, &p.AutoSoundPath,
                         &p.SlideSoundPath};
    for (int i = 0; i < 4; ++i) {
        const QString value = field(fields, i + 2);
        if (value != QLatin1String("!"))
            *sounds[i] = dataPath(d, value);
    }
    const QString popup = field(fields, 6);
    if (popup != QLatin1String("!") && !popup.isEmpty())
        p.PopupStopSoundPath = dataPath(d, popup);
    // Sounds the user switched off stay off: the switch keeps the new profile's files for when
    // they are switched on again.
    if (is(p.SoundsOff, "x"))
        vb::resumeNext([&] {
            f.mnusnd(0).setChecked(false);
            SetMiscOptions(f, 0);
        });
}

namespace {

// Checks a colour item of the Colors menu and unchecks its group's "Use Default Colors" item,
// so that the menu shows which colours the profile changed.
void markColour(forms::Menu& item, forms::Menu& groupDefault)
{
    vb::resumeNext([&] {
        item.setChecked(true);
        groupDefault.setChecked(false);
    });
}

forms::Menu& menuAt(forms::ControlArray<forms::Menu>& a, int i)
{
    if (!a.Exists(i))
        a.Load(i);
    return a(i);
}

// Line 5's gradient colour, bold flags and tab-bar colours (fields 10 to 12, 14, 17 to 26): the
// colour commands save them, so a load must give them back or the next save would lose them.
void ApplyProfileBarColours(frmBrowse& f, const QStringList& c)
{
    if (const auto v = colourFromWholeNumber(field(c, 14)); v && *v != 0) {
        f.colours().gradcolr = *v;
        markColour(menuAt(f.mnuchange, 1), *f.colours().mnudef1);
    }
    // Each flag is one character.
    const auto bold = [&](int n, forms::Menu& item, void (*apply)(frmBrowse&)) {
        if (field(c, n).trimmed().startsWith(QLatin1Char('x'))) {
            item.setChecked(true);
            vb::resumeNext([&] { apply(f); });
        }
    };
    bold(10, *f.mnuabld, &ApplyBrowserTextBold);
    bold(11, *f.colours().mnuabld1, &ApplyAddressBarBold);
    bold(12, *f.colours().mnuabld2, &ApplyWebTabsBold);
    using Bar = controls::McToolBar;
    struct BarField {
        int n;
        QString* variable;
        int bar;
        void (Bar::*set)(win::ColorValue);
        forms::ControlArray<forms::Menu>* items;
        int item;
        forms::Menu* groupDefault;
    };
    const BarField fields[] = {
        {17, &f.colours().mcstrip, 0, nullptr, &f.mnutchange1, 3, &*f.colours().mnudef1},
        {18, &f.colours().mcbutcol, 0, &Bar::setButtonsBackColor, &f.mnutchange1, 5,
         &*f.colours().mnudef1},
        {19, &f.colours().mcbutgrd, 0, &Bar::setButtonsGradientCol, &f.mnutchange1, 6,
         &*f.colours().mnudef1},
        {20, &f.colours().mcbuthvr, 0, &Bar::setHoverColor, &f.mnutchange1, 7,
         &*f.colours().mnudef1},
        {21, &f.colours().mcbuttxt, 0, &Bar::setForecolor, &f.mnutchange1, 8,
         &*f.colours().mnudef1},
        {22, &f.colours().mcstripgrd, 0, &Bar::setBackGradientCol, &f.mnutchange1, 4,
         &*f.colours().mnudef1},
        {23, &f.colours().mcfbutcol, 1, &Bar::setButtonsBackColor, &f.mnuflf, 1,
         &*f.colours().mnudef2},
        {24, &f.colours().mcfbutgrd, 1, &Bar::setButtonsGradientCol, &f.mnuflf, 2,
         &*f.colours().mnudef2},
        {25, &f.colours().mcfbuthvr, 1, &Bar::setHoverColor, &f.mnuflf, 3, &*f.colours().mnudef2},
        {26, &f.colours().mcfbuttxt, 1, &Bar::setForecolor, &f.mnuflf, 4, &*f.colours().mnudef2},
    };
    for (const BarField& b : fields) {
        *b.variable = field(c, b.n).trimmed();
        const auto v = colourFromWholeNumber(*b.variable);
        if (!v) {
            b.variable->clear();
            continue;
        }
        markColour(menuAt(*b.items, b.item), *b.groupDefault);
        if (b.set)
            if (auto* bar = f.McToolBar1.find(b.bar))
                vb::resumeNext([&] { (bar->*b.set)(*v); });
    }
}

// Line 5, with the marks of the colour items whose colour differs from the default.
void ApplyProfileColourList(frmBrowse& f, const QString& line5)
{
    ProfileState& p = f.session.profiles;
    const QStringList c = line5.split(QLatin1Char(','));
    f.colours().gradcolr = 0;
    // Bold is off unless the line sets it.
    for (forms::Menu* m : {&*f.mnuabld, &*f.colours().mnuabld1, &*f.colours().mnuabld2})
        m->setChecked(false);
    vb::resumeNext([&] { ApplyBrowserTextBold(f); });
    vb::resumeNext([&] { ApplyAddressBarBold(f); });
    vb::resumeNext([&] { ApplyWebTabsBold(f); });

    const auto windowBack = [&](win::ColorValue v) {
        f.setBackColor(v);
        f.Frame1(0).setBackColor(v);
        f.StatusBarBackColor = v;
        f.PageFrameColor = v;
    };
    if (!line5.contains(QLatin1Char(','))) {
        if (const auto v = colourFromWholeNumber(line5))
            vb::resumeNext([&] { windowBack(*v); });
        f.TreeBackColor = 0x80000005;
        f.TreeBackColorSetting = 0x80000005;
        f.TreeForeColor = 0x80000008;
        vb::resumeNext([&] {
            f.Combo1->setBackColor(0x80000005);
            f.Combo1->setForeColor(0x80000008);
            f.Combo2(0).setBackColor(0x80000005);
            f.Combo2(0).setForeColor(0x80000008);
        });
        vb::resumeNext([&] {
            f.colours().mnuflb->setChecked(false);
            menuAt(f.mnuflf, 0).setChecked(false);
            f.colours().mnucadd->setChecked(false);
            f.colours().mnutadd->setChecked(false);
            f.colours().mnudef2->setChecked(true);
            f.colours().mnudef3->setChecked(true);
        });
    } else {
        // Field n applied to its target; the item is marked unless the value is one of the
        // defaults. A field that is missing or not a number leaves everything as it was.
        const auto apply = [&](int n, const std::function<void(win::ColorValue)>& to,
                               forms::Menu* item, forms::Menu* groupDefault,
                               std::initializer_list<win::ColorValue> defaults) {
            const auto v = colourFromWholeNumber(field(c, n));
            if (!v)
                return;
            vb::resumeNext([&] { to(*v); });
            if (item && std::find(defaults.begin(), defaults.end(), *v) == defaults.end())
                markColour(*item, *groupDefault);
        };
        apply(1, windowBack, &menuAt(f.mnuchange, 0), &*f.colours().mnudef1,
              {0x80000004, 0x8000000F});
        apply(3,
              [&](win::ColorValue v) {
                  f.TreeBackColor = v;
                  f.TreeBackColorSetting = v;
              },
              &*f.colours().mnuflb, &*f.colours().mnudef2, {0x80000005});
        apply(4, [&](win::ColorValue v) { f.TreeForeColor = v; }, &menuAt(f.mnuflf, 0),
              &*f.colours().mnudef2, {0x80000008});
        apply(5, [&](win::ColorValue v) { f.Combo1->setBackColor(v); }, &*f.colours().mnucadd,
              &*f.colours().mnudef3, {0x80000005});
        apply(6,
              [&](win::ColorValue v) {
                  f.Combo1->setForeColor(v);
                  f.Combo2(0).setBackColor(f.Combo1->BackColor());
                  f.Combo2(0).setForeColor(f.Combo1->ForeColor());
              },
              &*f.colours().mnutadd, &*f.colours().mnudef3, {0x80000008});
        apply(7, [&](win::ColorValue) { f.ProgressBackColor = field(c, 7).trimmed(); },
              &*f.colours().mnucprg, &*f.colours().mnudef4, {12632256});
        apply(8, [&](win::ColorValue) { f.ProgressBarColor = field(c, 8).trimmed(); },
              &*f.colours().mnufprg, &*f.colours().mnudef4, {255});
        apply(13, [&](win::ColorValue) { p.StatusTextColor = field(c, 13).trimmed(); },
              &menuAt(f.mnutchange1, 0), &*f.colours().mnudef1, {0x80000008});
        // The bottom location bar and the page frame count as changed only when they differ
        // from the window's own colour.
        const win::ColorValue back = f.BackColor();
        apply(15,
              [&](win::ColorValue v) {
                  f.StatusBarBackColor = v;
                  f.Label2->setBackColor(v);
                  f.Picture6(14).setAutoRedraw(true);
                  f.Picture6(14).setBackColor(v);
                  ColorBottomBarButtons(f);
              },
              &menuAt(f.mnutchange1, 1), &*f.colours().mnudef1, {back, 0x80000004});
        apply(16,
              [&](win::ColorValue v) {
                  f.PageFrameColor = v;
                  f.Frame1(0).setBackColor(v);
              },
              &menuAt(f.mnutchange1, 2), &*f.colours().mnudef1, {back, 0x80000004});
        // The bold flags and the rest only in a line that goes on after field 9.
        if (c.size() > 9)
            ApplyProfileBarColours(f, c);
        for (int i = 0; i <= 3; ++i)
            vb::resumeNext([&] {
                SetProgressBarBackColor(f.ProgressBar1(i), f.ProgressBackColor.toUInt());
                SetProgressBarColor(f.ProgressBar1(i), f.ProgressBarColor.toUInt());
            });
    }
    // Both cases: the browser colours chosen in toolbar mode start as the window's, and the
    // panes beside the page take it up.
    f.colours().holdbc = f.BackColor();
    const controls::ThemeState& theme = controls::themeState();
    vb::resumeNext([&] {
        f.Picture5->setBackColor(theme.xpColourSet(1) ? theme.xpColour(1) : f.colours().holdbc);
    });
    vb::resumeNext([&] {
        f.Label1->setBackColor(f.BackColor());
        f.Label2->setBackColor(f.BackColor());
    });
    vb::resumeNext([&] {
        f.Picture6(14).setBackColor(0x8000000F);
        ColorBottomBarButtons(f);
    });
}

// Line 6: text and clock colours, and the start-up colour scheme.
void ApplyProfileTextColours(frmBrowse& f, const QString& line6)
{
    ProfileState& p = f.session.profiles;
    CoreState& core = f.session.core;
    QString line = line6;
    if (core.StartupColorScheme != QLatin1String("LOAD_LOADTemp"))
        core.StartupColorScheme.clear();
    int commas = 0, third = -1;
    for (int i = 0; i < line.size(); ++i)
        if (line[i] == QLatin1Char(',') && ++commas == 3) {
            third = i;
            break;
        }
    if (third >= 0) {
        if (core.StartupColorScheme != QLatin1String("LOAD_LOADTemp"))
            core.StartupColorScheme = line.mid(third + 1);
        line = line.left(third);
    }
    const QStringList t = line.split(QLatin1Char(','));
    vb::resumeNext([&] {
        f.colours().mnubclk->setChecked(false);
        f.colours().mnufclk->setChecked(false);
        f.colours().mnudclk->setChecked(true);
    });
    if (line.contains(QLatin1Char(','))) {
        p.ClockBackColor = field(t, 2);
        p.ClockForeColor = field(t, 3);
        if (const auto v = colourFromWholeNumber(p.ClockBackColor)) {
            vb::resumeNext([&] { f.picClock->setBackColor(*v); });
            if (*v != 0x80000005)
                markColour(*f.colours().mnubclk, *f.colours().mnudclk);
        }
        if (const auto v = colourFromWholeNumber(p.ClockForeColor)) {
            vb::resumeNext([&] { f.picClock->setForeColor(*v); });
            if (*v != 0x80000008)
                markColour(*f.colours().mnufclk, *f.colours().mnudclk);
        }
    }
    if (const auto v = colourFromWholeNumber(field(t, 1))) {
        vb::resumeNext([&] {
            f.Label1->setForeColor(*v);
            f.Label2->setForeColor(*v);
        });
        if (*v != 0x80000008 && *v != 0x80000012)
            markColour(*f.colours().mnutchange, *f.colours().mnudef1);
    }
    f.colours().holdfc = QString::number(qint32(f.Label2->ForeColor()));
}

} // namespace

void ApplyProfileColours(frmBrowse& f, const QString& line5, const QString& line6)
{
    ApplyProfileColourList(f, line5);
    ApplyProfileTextColours(f, line6);
}

void ApplyProfileButtons(frmBrowse& f, const ProfileFileData& h, bool* ownIcons)
{
    ProfileState& p = f.session.profiles;
    const QString d = f.session.core.DataFolder;

    // Line 8, the button mode.
    if (!is(f.loadsw, "x")) {
        QString mode = h.line(8);
        f.mnubins->setChecked(false);
        if (mode.contains(QLatin1String("ins"))) {
            mode = mode.mid(3);
            vb::resumeNext([&] { ToggleImagesInset(f); });
        }
        // The picture panel is laid out afresh first, so that the mode below starts from it.
        vb::resumeNext([&] { TurnImageModeOff(f); });
        if (mode == QLatin1String("i") || mode == QLatin1String("i2")) {
            f.mnusquare->setChecked(false);
            if (mode == QLatin1String("i2"))
                f.mnuitxt->setChecked(true);
            vb::resumeNext([&] { SetImageButtonMode(f); });
        } else if (mode == QLatin1String("t") || mode == QLatin1String("t2") ||
                   mode == QLatin1String("t3") || mode == QLatin1String("t4")) {
            // A settings reload keeps the icon size the user has chosen since.
            if (f.navsw1.isEmpty()) {
                if (mode == QLatin1String("t2"))
                    f.mnusmall->setChecked(true);
                else if (mode == QLatin1String("t3"))
                    f.mnularge1->setChecked(true);
                else if (mode == QLatin1String("t4"))
                    f.mnularge->setChecked(true);
            }
            vb::resumeNext([&] { SetToolbarButtonMode(f); });
        } else {
            vb::resumeNext([&] { SetSquareButtonMode(f); });
        }
    }

    // Line 9 and lines 10 to 19, the pictures on the right.
    const QString pictures = h.line(9);
    if (!is(f.loadsw, "x") &&
        (pictures == QLatin1String("d2") || pictures == QLatin1String("m2"))) {
        f.imoffsw = QStringLiteral("x");
        f.colours().mnuimoff->setChecked(true);
    }
    profileVars(f).userpic = QStringLiteral("d");
    if (pictures != QLatin1String("d") && pictures != QLatin1String("d2")) {
        profileVars(f).userpic = QStringLiteral("m");
        frmBrowse& main = f.mainWindow();
        main.PictureCount = 1;
        if (h.line(10) == QLatin1String("!")) {
            forms::Image* first = main.ipic1.find(0);
            if (first && main.Picture6.Exists(6))
                vb::resumeNext([&] { first->setPicture(main.Picture6(6).Picture()); });
        } else {
            setPicture(main.ipic1.find(0), h.line(10));
            for (int n = 1; n <= 9; ++n) {
                if (h.line(10 + n) == QLatin1String("!"))
                    break;
                setPicture(main.ipic1.find(n), h.line(10 + n));
                main.PictureCount = n + 1;
            }
        }
    }

    // Lines 20 and 21, the busy animation.
    if (h.line(20) == QLatin1String("m")) {
        f.temp10 = h.line(21);
        LoadPictureSlideshow(f, f.temp10);
    }

    // Lines 22 to 33, the square command buttons.
    forms::CommandButton* buttons[] = {&*f.Command1,  &*f.Command2,  &*f.Command5, &*f.Command6,
                                       &*f.Command11, &*f.Command7,  &*f.Command8, &*f.Command4,
                                       &*f.Command3,  &*f.Command13, &*f.Command12};
    p.ButtonFaceColors.clear();
    const QString colours = h.line(22);
    if (colours != QLatin1String("d") && colours != QLatin1String("w")) {
        p.ProfileButtonColorsMode = QStringLiteral("x");
        for (int i = 0; i < 11; ++i) {
            p.ProfileButtonColor[std::size_t(i + 1)] = h.line(23 + i).trimmed();
            if (const auto v = colourFromWholeNumber(h.line(23 + i)))
                buttons[i]->setBackColor(*v);
        }
    } else if (colours == QLatin1String("w")) {
        p.ProfileButtonColorsMode = QStringLiteral("w");
        p.ButtonFaceColors = QStringLiteral("x");
        for (auto* b : buttons)
            b->setBackColor(0x8000000F);
    } else {
        p.ProfileButtonColorsMode.clear();
        // The colour each button had when the window was loaded: Command1..8, 11, 12, 13.
        const int saved[] = {1, 2, 5, 6, 9, 7, 8, 4, 3, 11, 10};
        for (int i = 0; i < 11; ++i)
            if (const auto v = colourFromWholeNumber(f.SavedButtonBackColor[std::size_t(saved[i])]))
                buttons[i]->setBackColor(*v);
    }

    // Line 34 and lines 35 to 50, the picture buttons' icons.
    f.holdfav1 = h.line(34);
    f.holdfav5.clear();
    static const QStringList sets = {
        QStringLiteral("d"),  QStringLiteral("d2"), QStringLiteral("d3"),
        QStringLiteral("d4"), QStringLiteral("d5"), QStringLiteral("d6"),
        QStringLiteral("d7"), QStringLiteral("d8"), QStringLiteral("d9")};
    if (!sets.contains(f.holdfav1)) {
        // Own icons: lines 35 to 50 are buttons 0 to 15 (names used as written); buttons 16 to
        // 23 come from the icons file at the end of the load.
        *ownIcons = true;
        for (int i = 0; i < 16; ++i)
            setButtonPicture(f, i, PictureButtonSource(i), h.line(35 + i));
        f.holdfav2 = h.line(41);
        return;
    }
    // A built-in set: every button starts from its built-in picture, then takes the set's file.
    const QString set = f.holdfav1;
    for (int i = 0; i < 24; ++i)
        setButtonPicture(f, i, PictureButtonSource(i), QStringLiteral("!"));
    const QString column = set == QLatin1String("d7") ? QStringLiteral("d2") : set;
    for (const IconSetColumn& c : kIconSetFiles) {
        if (column != QLatin1String(c.set))
            continue;
        for (int i = 0; i < 24; ++i)
            if (*c.files[i])
                setButtonPicture(f, i, PictureButtonSource(i),
                                 d + QLatin1Char('/') + QLatin1String(c.files[i]));
        if (*c.files[6])
            f.holdfav2 = d + QLatin1Char('/') + QLatin1String(c.files[6]);
    }
    if (set == QLatin1String("d8") || set == QLatin1String("d9")) {
        p.IconSetSmall.clear();
        p.IconSetLarge.clear();
        const bool nine = set == QLatin1String("d9");
        for (const ToolbarIconFiles& t : kToolbarIconFiles) {
            p.IconSetSmall << QLatin1String(nine ? t.both9 : t.small8);
            p.IconSetLarge << QLatin1String(nine ? t.both9 : t.large8);
        }
    }
    if (set == QLatin1String("d9")) {
        // The rest of the window treats "d9" as "d8" with the names of "d9".
        f.holdfav5 = QStringLiteral("d9");
        f.holdfav1 = QStringLiteral("d8");
    }
}

QStringList IconSetCommands()
{
    QStringList commands;
    for (const ToolbarIconFiles& t : kToolbarIconFiles)
        commands << QLatin1String(t.command);
    return commands;
}

void ApplyProfileOptions(frmBrowse& f, const QString& line51)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    const ProfileOptions o{line51};
    if (forms::Menu* images = buttonModeState(f).mnuisw)
        images->setChecked(true);
    const QChar at21 = o.at(21);
    f.fulltool =
        at21 == QLatin1Char('y') || at21 == QLatin1Char('z') ? QStringLiteral("x") : QString();
    f.holdfulltool = f.fulltool;
    if (is(f.loadsw, "x"))
        return;
    // The bars are switched through their own menu commands, each set to the opposite of the
    // wanted state first, so that the command does all the work of showing or hiding.
    // Position 1, the toolbar on the right: shown for "x", hidden otherwise.
    vb::resumeNext([&] {
        f.mnutbars(2).setChecked(!o.on(1));
        ToggleBar(f, 2);
    });
    // Position 3: the title bar, which the reset left on, goes off.
    if (o.on(3))
        vb::resumeNext([&] { ToggleBar(f, 0); });
    p.ScriptDebuggerFix = o.on(7) ? QStringLiteral("x") : QString();
    if (o.on(9)) {
        vb::resumeNext([&] { ToggleAutoHideToolbar(f); });
        vb::resumeNext([&] { f.Picture1(0).setVisible(true); });
    }
    vb::resumeNext([&] { f.Picture5->setVisible(false); });
    // Position 15: the menu bar shown in the Kids modes.
    if (o.on(15) && !is(f.butsw, "t")) {
        f.skipresize = QStringLiteral("b");
        vb::resumeNext([&] {
            f.mnutbars(1).setChecked(false);
            ToggleBar(f, 1);
        });
    }
    if (o.on(13))
        f.mnufull2->setChecked(true);
    f.cleansw = o.on(41) ? QStringLiteral("x") : QString();
    if (o.on(23))
        vb::resumeNext([&] { SetMiscOptions(f, 0); });
    if (o.on(11)) {
        f.mnus1->setChecked(false);
        vb::resumeNext([&] { f.ToggleStopPopups(); });
    }
    // Position 45: no sliding toolbar on the right.
    f.barsw.clear();
    if (forms::Menu* slidingBar = toolbarState(f).mnubar) {
        slidingBar->setChecked(true);
        if (o.on(45))
            vb::resumeNext([&] { ToggleSlidingToolbar(f); });
    } else if (o.on(45)) {
        f.barsw = QStringLiteral("x");
    }
    if (o.on(21) || (at21 == QLatin1Char('y') && f.byp.isEmpty())) {
        f.skipresize = QStringLiteral("b");
        f.fullstart = QStringLiteral("x");
    }
    p.NewWindowMaximized = o.on(25) ? QStringLiteral("x") : QString();
    if (o.on(17)) {
        f.mnuscrsav->setChecked(false);
        vb::resumeNext([&] { ToggleScreenSaver(f); });
    }
    if (o.on(19))
        vb::resumeNext([&] { SetOfficeDocsInBrowser(s, QStringLiteral("On")); });
    if (o.on(27))
        p.FavoritesSiteIcons = QStringLiteral("x");
    if (o.on(29))
        vb::resumeNext([&] { f.mnulfav->setChecked(true); });
    f.fulltasksw = o.on(33) ? QStringLiteral("x") : QString();
    // Position 35: the clock takes the place of the pictures on the right.
    if (o.on(35))
        vb::resumeNext([&] {
            f.mnuclock->setChecked(false);
            ToggleClock(f);
        });
    f.opentab = o.on(39) ? QStringLiteral("x") : QString();
    if (o.on(43))
        p.CompactSplitScreen = QStringLiteral("x");

    // Web tabs: the strip is put one step before the wanted place, and the placement cycle
    // moves it there, so that the cycle's own bookkeeping (checks, tab buttons) is done too.
    const QString code = o.webTabCode();
    if (f.navsw1.isEmpty() && code != QLatin1String("n1")) {
        if (s.core.StartupState != QLatin1String("z"))
            f.skipresize.clear();
        const QChar place = code.isEmpty() ? QChar() : code[0].toUpper();
        const QChar style = code.size() > 1 ? code[1] : QChar();
        f.tabsw = QStringLiteral("z");
        p.ProfileTabStyle = style == QLatin1Char('2') ? 1 : style == QLatin1Char('3') ? 2 : 0;
        vb::resumeNext([&] { f.TabStrip1(0).setStyle(p.ProfileTabStyle); });
        const auto tabsBar = [&](bool on) {
            vb::resumeNext([&] { f.mnutbars(3).setChecked(on); });
            f.mnutabs->setChecked(on);
        };
        if (f.byp.isEmpty())
            tabsBar(false);
        if (place == QLatin1Char('T')) {
            p.ProfileTabPlacement = 0;
        } else if (place == QLatin1Char('R')) {
            p.ProfileTabPlacement = 3;
            tabsBar(true);
            vb::resumeNext([&] { f.TabStrip1(0).setPlacement(forms::tabPlacementTop); });
        } else if (place == QLatin1Char('B')) {
            p.ProfileTabPlacement = 1;
            tabsBar(true);
            vb::resumeNext([&] { f.TabStrip1(0).setPlacement(forms::tabPlacementRight); });
        }
        vb::resumeNext([&] { f.CycleWebTabsPlacement(); });
        bool on = false;
        vb::resumeNext([&] { on = f.mnutbars(3).Checked(); });
        f.mnutabs->setChecked(on);
        p.ProfileTabsOn = on;
        f.skipresize = QStringLiteral("b");
    }

    // Favorites and frame.
    const QString user = o.favoritesUser();
    if (o.at(50) != QLatin1Char('!') && !user.isEmpty()) {
        p.FavoritesUser = user;
        f.holdfav3 = user;
    }
    const QChar at31 = o.at(31);
    f.iefavsw =
        at31 == QLatin1Char('a') || at31 == QLatin1Char('b') ? QStringLiteral("x") : QString();
    if ((at31 == QLatin1Char('a') || at31 == QLatin1Char('y') || at31 == QLatin1Char('z')) &&
        f.navsw1.isEmpty())
        f.favsw = QStringLiteral("x");
    profileVars(f).profilethin.clear();
    if (o.at(37) == QLatin1Char('y') || o.at(37) == QLatin1Char('z')) {
        if (!is(f.butsw, "t"))
            f.mnuframe->setChecked(true);
        profileVars(f).profilethin = QStringLiteral("x");
    }
    // The button-mode switch reads the profile's wish from the toolbar state.
    toolbarState(f).ProfileThinFrameFlag = profileVars(f).profilethin;
}

void ApplyProfileTabCount(frmBrowse& f, const QString& line51, int sessionCount)
{
    if (f.navsw1.isEmpty() && f.navsw.isEmpty() && f.window2.isEmpty()) {
        f.RebuildWebTabsTo(1);
        const ProfileOptions o{line51};
        const int count = o.hasTabCount() ? ProfileTabCountOf(o.tabCountText()) : 0;
        if (count > 0) {
            f.TakeProfileTabCount(count);
            const QStringList& entries = f.session.profiles.HomePageEntries;
            for (int k = 0; k < browsing::kMaxTabs && k < entries.size(); ++k)
                if (!entries[k].isEmpty() &&
                    !entries[k].toUpper().contains(QLatin1String("BROWSEHTM.HTM")))
                    f.WidenTabCountTo(k + 1);
        }
    }
    if (sessionCount > 0)
        f.SetTabCount(sessionCount);
}

void ApplyProfileMarkers(frmBrowse& f)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    const QString d = s.core.DataFolder;
    const QString u = s.core.CurrentUser;
    const auto on = [&](const char* word) {
        return ProfileMarkerOn(d, QString::fromLatin1(word), u);
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("x") : QString(); };
    s.browsing.NoAddressCompletion = flag(on("NoAlter"));
    s.browsing.SilentBrowsers = flag(on("QvSilent"));
    s.browsing.TabNavButtons = flag(on("QvNavTab"));
    if (on("QvNavTab")) {
        vb::resumeNext([&] { f.SetupTabBarButtons(); });
    } else {
        for (int i = 108; i <= 112; ++i)
            if (auto* b = f.ucButton1.find(i))
                vb::resumeNext([&] { b->setVisible(false); });
    }
    p.ForcePopupResizable = flag(on("QvPopupRes"));
    // The favorites tab styles are switched on through their own command, which restyles the
    // favorites tabs as well as checking the item.
    for (int index : {2, 3}) {
        if (!on(index == 2 ? "favtext" : "favtext1"))
            continue;
        setCheckedLoadingFormAsStep(f.mnubackr, index, false);
        vb::resumeNext([&] { f.SetTabStyleOptions(index); });
    }
    if (on("QvTray"))
        vb::resumeNext([&] {
            f.mnuwoff(1).setChecked(false);
            SetSessionOptions(f, 1);
        });
    if (on("Oldtabs"))
        setCheckedLoadingFormAsStep(f.mnubackr, 4, true);
    if (on("Oldtabs1"))
        setCheckedLoadingFormAsStep(f.mnubackr, 5, true);
    p.TabsPressedIsHover = flag(on("Tabspressed"));
    if (on("Tabspressed"))
        setCheckedLoadingFormAsStep(f.mnubackr, 6, true);
    if (on("ZoomAll"))
        setCheckedLoadingFormAsStep(f.mnusnd, 1, true);
    p.PopupResizeDetectOff = flag(on("DetectAutoResize"));
    if (on("DetectAutoResize"))
        setCheckedLoadingFormAsStep(f.mnusnd, 2, true);
    if (on("FavBold"))
        setCheckedLoadingFormAsStep(f.mnusnd, 4, true);
    p.FolderIconStyle = QStringLiteral("1");
    if (on("Favic")) {
        const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("Favic"), u));
        p.FolderIconStyle = lines && !lines->isEmpty() ? lines->first() : QString();
    }
    setCheckedLoadingFormAsStep(f.mnusnd, 3, p.FolderIconStyle != QLatin1String("1"));
    if (f.navsw1.isEmpty() && on("QvWinXP")) {
        const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("QvWinXP"), u));
        const QString scheme = lines && !lines->isEmpty() ? lines->first() : QString();
        // The stored look is chosen as the menu would, without the question: the window's own
        // XP look starts and the file is written back with the same value.
        if (scheme == QLatin1String("0") || scheme == QLatin1String("1") ||
            scheme == QLatin1String("2") || scheme == QLatin1String("3")) {
            // The menu command flips its item: a profile loaded again, with the item checked
            // from the first time, would otherwise turn the look off and store that.
            const int item = scheme.toInt();
            if (f.mnuwinxp1.Exists(item))
                f.mnuwinxp1(item).setChecked(false);
            f.navsw1 = QStringLiteral("zz");
            SetWindowsXPScheme(f, item);
            f.navsw1.clear();
        }
    }
    if (const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("OpenOption"), u)))
        for (int i = 0; i < 7 && i < lines->size(); ++i) {
            const QString v = lines->at(i).trimmed();
            if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                setCheckedLoadingFormAsStep(f.mnus2, i + 2, true);
            else if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                setCheckedLoadingFormAsStep(f.mnus2, i + 2, false);
        }
}

void ApplyProfileIconsFile(frmBrowse& f)
{
    const auto lines =
        vb::readLines(ProfileIconsFile(f.session.core.DataFolder, f.session.core.CurrentUser));
    if (!lines)
        return;
    // Size, Search, History, Find, Webs, Tabs, Color, Webf.
    const int buttons[] = {21, 22, 16, 18, 19, 20, 17, 23};
    for (int i = 0; i < 8 && i < lines->size(); ++i)
        setButtonPicture(f, buttons[i], PictureButtonSource(buttons[i]), lines->at(i));
}

} // namespace tavrin

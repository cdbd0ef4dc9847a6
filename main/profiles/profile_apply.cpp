// The steps of the profile loader that apply header lines 4 to 51, the marker files and the
// icons file to a main-window instance.

#include <QDir>

#include "main/colours/fonts.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/session_options.h"
#include "main/profiles/animation_string.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"
#include "main/toolbars/button_modes.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

bool is(const QString& v, const char* s)
{
    return v == QLatin1String(s);
}

// A wallpaper or sound named without a folder lives in the data folder.
QString dataPath(const QString& dataFolder, const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.mid(1, 2) == QLatin1String(":\\") ||
        name.startsWith(QLatin1String("\\\\")))
        return name;
    return dataFolder + QLatin1Char('/') + name;
}

std::optional<win::ColorValue> colourOf(const QString& field)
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

void check(forms::ControlArray<forms::Menu>& menus, int i, bool on)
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
    // (The wallpaper is tiled by the window's layout.)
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
    if (is(p.SoundsOff, "x")) {
        for (QString* sound : sounds)
            sound->clear();
    }
}

// Line 5's gradient colour, bold flags and tab-bar colours (fields 10 to 12, 14, 17 to 26): the
// colour commands save them, so a load must give them back or the next save would lose them.
static void ApplyProfileBarColours(frmBrowse& f, const QStringList& c)
{
    const auto mark = [](forms::Menu& item, forms::Menu& groupDefault) {
        item.setChecked(true);
        groupDefault.setChecked(false);
    };
    const auto at = [](forms::ControlArray<forms::Menu>& a, int i) -> forms::Menu& {
        if (!a.Exists(i))
            a.Load(i);
        return a(i);
    };
    f.gradcolr = 0;
    if (const auto v = colourOf(field(c, 14)); v && *v != 0) {
        f.gradcolr = *v;
        mark(at(f.mnuchange, 1), *f.mnudef1);
    }
    f.mnuabld->setChecked(field(c, 10).trimmed().startsWith(QLatin1Char('x')));
    f.mnuabld1->setChecked(field(c, 11).trimmed().startsWith(QLatin1Char('x')));
    f.mnuabld2->setChecked(field(c, 12).trimmed().startsWith(QLatin1Char('x')));
    vb::resumeNext([&] { ApplyBrowserTextBold(f); });
    vb::resumeNext([&] { ApplyAddressBarBold(f); });
    vb::resumeNext([&] { ApplyWebTabsBold(f); });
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
        {17, &f.mcstrip, 0, nullptr, &f.mnutchange1, 3, &*f.mnudef1},
        {18, &f.mcbutcol, 0, &Bar::setButtonsBackColor, &f.mnutchange1, 5, &*f.mnudef1},
        {19, &f.mcbutgrd, 0, &Bar::setButtonsGradientCol, &f.mnutchange1, 6, &*f.mnudef1},
        {20, &f.mcbuthvr, 0, &Bar::setHoverColor, &f.mnutchange1, 7, &*f.mnudef1},
        {21, &f.mcbuttxt, 0, &Bar::setForecolor, &f.mnutchange1, 8, &*f.mnudef1},
        {22, &f.mcstripgrd, 0, &Bar::setBackGradientCol, &f.mnutchange1, 4, &*f.mnudef1},
        {23, &f.mcfbutcol, 1, &Bar::setButtonsBackColor, &f.mnuflf, 1, &*f.mnudef2},
        {24, &f.mcfbutgrd, 1, &Bar::setButtonsGradientCol, &f.mnuflf, 2, &*f.mnudef2},
        {25, &f.mcfbuthvr, 1, &Bar::setHoverColor, &f.mnuflf, 3, &*f.mnudef2},
        {26, &f.mcfbuttxt, 1, &Bar::setForecolor, &f.mnuflf, 4, &*f.mnudef2},
    };
    for (const BarField& b : fields) {
        *b.variable = field(c, b.n).trimmed();
        const auto v = colourOf(*b.variable);
        if (!v) {
            b.variable->clear();
            continue;
        }
        mark(at(*b.items, b.item), *b.groupDefault);
        if (b.set)
            if (auto* bar = f.McToolBar1.find(b.bar))
                (bar->*b.set)(*v);
    }
}

void ApplyProfileColours(frmBrowse& f, const QString& line5, const QString& line6)
{
    ProfileState& p = f.session.profiles;
    CoreState& core = f.session.core;
    const QStringList c = line5.split(QLatin1Char(','));
    const auto apply = [&](int n, const std::function<void(win::ColorValue)>& to) {
        if (const auto v = colourOf(field(c, n)))
            vb::resumeNext([&] { to(*v); });
    };
    apply(1, [&](win::ColorValue v) {
        f.setBackColor(v);
        f.Frame1(0).setBackColor(v);
        f.StatusBarBackColor = v;
        f.PageFrameColor = v;
    });
    if (!line5.contains(QLatin1Char(','))) {
        f.TreeBackColor = 0x80000005;
        f.TreeBackColorSetting = 0x80000005;
        f.TreeForeColor = 0x80000008;
        vb::resumeNext([&] {
            f.Combo1->setBackColor(0x80000005);
            f.Combo1->setForeColor(0x80000008);
        });
    } else {
        apply(3, [&](win::ColorValue v) {
            f.TreeBackColor = v;
            f.TreeBackColorSetting = v;
        });
        apply(4, [&](win::ColorValue v) { f.TreeForeColor = v; });
        apply(5, [&](win::ColorValue v) { f.Combo1->setBackColor(v); });
        apply(6, [&](win::ColorValue v) { f.Combo1->setForeColor(v); });
        vb::resumeNext([&] {
            f.Combo2(0).setBackColor(f.Combo1->BackColor());
            f.Combo2(0).setForeColor(f.Combo1->ForeColor());
        });
        if (colourOf(field(c, 7)))
            f.ProgressBackColor = field(c, 7).trimmed();
        if (colourOf(field(c, 8)))
            f.ProgressBarColor = field(c, 8).trimmed();
        if (colourOf(field(c, 13)))
            p.StatusTextColor = field(c, 13).trimmed();
        apply(15, [&](win::ColorValue v) { f.StatusBarBackColor = v; });
        apply(16, [&](win::ColorValue v) {
            f.PageFrameColor = v;
            f.Frame1(0).setBackColor(v);
        });
        for (int i = 0; i <= 3; ++i)
            vb::resumeNext([&] {
                SetProgressBarBackColor(f.ProgressBar1(i), f.ProgressBackColor.toUInt());
                SetProgressBarColor(f.ProgressBar1(i), f.ProgressBarColor.toUInt());
            });
        ApplyProfileBarColours(f, c);
    }
    // The browser colours chosen in toolbar mode start as the window's.
    f.holdbc = f.BackColor();

    // Line 6: text and clock colours, and the start-up colour scheme.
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
    if (line.contains(QLatin1Char(','))) {
        p.ClockBackColor = field(t, 2);
        p.ClockForeColor = field(t, 3);
        if (const auto v = colourOf(p.ClockBackColor))
            vb::resumeNext([&] { f.picClock->setBackColor(*v); });
        if (const auto v = colourOf(p.ClockForeColor))
            vb::resumeNext([&] { f.picClock->setForeColor(*v); });
    }
    if (const auto v = colourOf(field(t, 1)))
        vb::resumeNext([&] {
            f.Label1->setForeColor(*v);
            f.Label2->setForeColor(*v);
        });
    f.holdfc = QString::number(qint32(f.Label2->ForeColor()));
}

void ApplyProfileButtons(frmBrowse& f, const ProfileFileData& h, bool* ownIcons)
{
    ProfileState& p = f.session.profiles;
    const QString d = f.session.core.DataFolder;

    // Line 8, the button mode.
    if (!is(f.loadsw, "x")) {
        QString mode = h.line(8);
        if (mode.contains(QLatin1String("ins")))
            mode = mode.mid(3);
        if (mode == QLatin1String("i") || mode == QLatin1String("i2"))
            SetImageButtonMode(f);
        else if (mode == QLatin1String("t") || mode == QLatin1String("t2") ||
                 mode == QLatin1String("t3") || mode == QLatin1String("t4"))
            SetToolbarButtonMode(f);
        else
            SetSquareButtonMode(f);
        // (Inset pictures, text-less buttons and the toolbar icon sizes come with the button
        // modes.)
    }

    // Line 9 and lines 10 to 19, the pictures on the right.
    const QString pictures = h.line(9);
    // ("d2" and "m2" switch the pictures off through the layout's pictures switch.)
    f.userpic = QStringLiteral("d");
    if (pictures != QLatin1String("d") && pictures != QLatin1String("d2")) {
        f.userpic = QStringLiteral("m");
        frmBrowse& main = f.mainWindow();
        main.PictureCount = 1;
        if (h.line(10) == QLatin1String("!")) {
            // The default picture of the picture pane stays on the first picture.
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
            if (const auto v = colourOf(h.line(23 + i)))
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
            if (const auto v = colourOf(f.SavedButtonBackColor[std::size_t(saved[i])]))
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
        *ownIcons = true;
        for (int i = 0; i < 16; ++i) {
            const QString file = h.line(35 + i);
            if (file == QLatin1String("!"))
                vb::resumeNext([&] { f.imgdef(i).setPicture(f.img1(i).Picture()); });
            else
                setPicture(f.imgdef.find(i), file);
        }
        f.holdfav2 = h.line(41);
        return;
    }
    static const QMap<QString, QString> favoritesIcon = {
        {QStringLiteral("d2"), QStringLiteral("favorites_color32.ico")},
        {QStringLiteral("d7"), QStringLiteral("favorites_color32.ico")},
        {QStringLiteral("d3"), QStringLiteral("misc34.ico")},
        {QStringLiteral("d4"), QStringLiteral("webdoc.ico")},
        {QStringLiteral("d5"), QStringLiteral("misc34.ico")},
        {QStringLiteral("d6"), QStringLiteral("fav6.ico")},
        {QStringLiteral("d8"), QStringLiteral("fav32.ico")},
        {QStringLiteral("d9"), QStringLiteral("qvfav.ico")},
    };
    if (favoritesIcon.contains(f.holdfav1))
        f.holdfav2 = d + QLatin1Char('/') + favoritesIcon.value(f.holdfav1);
    if (f.holdfav1 == QLatin1String("d9")) {
        f.holdfav5 = QStringLiteral("d9");
        f.holdfav1 = QStringLiteral("d8");
    }
    // (The pictures of the built-in icon sets are put on the buttons by the toolbar icons.)
}

void ApplyProfileOptions(frmBrowse& f, const QString& line51)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    const ProfileOptions o{line51};
    const QChar at21 = o.at(21);
    f.fulltool =
        at21 == QLatin1Char('y') || at21 == QLatin1Char('z') ? QStringLiteral("x") : QString();
    f.holdfulltool = f.fulltool;
    if (is(f.loadsw, "x"))
        return;
    p.ScriptDebuggerFix = o.on(7) ? QStringLiteral("x") : QString();
    vb::resumeNext([&] { f.Picture5->setVisible(false); });
    if (o.on(13))
        f.mnufull2->setChecked(true);
    f.cleansw = o.on(41) ? QStringLiteral("x") : QString();
    if (o.on(23)) {
        // Sounds off: the four sound paths fall silent.
        check(f.mnusnd, 0, true);
        s.browsing.ClickSoundPath.clear();
        s.browsing.GoSoundPath.clear();
        p.AutoSoundPath.clear();
        p.SlideSoundPath.clear();
    }
    if (o.on(11)) {
        f.mnus1->setChecked(true);
        s.core.StopPopupsAlways = QStringLiteral("x");
    }
    f.barsw = o.on(45) ? QStringLiteral("x") : QString();
    if (o.on(21) || (at21 == QLatin1Char('y') && f.byp.isEmpty())) {
        f.skipresize = QStringLiteral("b");
        f.fullstart = QStringLiteral("x");
    }
    p.NewWindowMaximized = o.on(25) ? QStringLiteral("x") : QString();
    if (o.on(27))
        p.FavoritesSiteIcons = QStringLiteral("x");
    f.opentab = o.on(39) ? QStringLiteral("x") : QString();
    if (o.on(43))
        p.CompactSplitScreen = QStringLiteral("x");

    // Web tabs.
    const QString code = o.webTabCode();
    if (f.navsw1.isEmpty() && code != QLatin1String("n1") && code.size() == 2) {
        const QChar place = code[0].toUpper();
        const QChar style = code[1];
        p.ProfileTabStyle = style == QLatin1Char('2') ? 1 : style == QLatin1Char('3') ? 2 : 0;
        if (place == QLatin1Char('T'))
            p.ProfileTabPlacement = 0;
        else if (place == QLatin1Char('R'))
            p.ProfileTabPlacement = 3;
        else if (place == QLatin1Char('B'))
            p.ProfileTabPlacement = 1;
        p.ProfileTabsOn = place == QLatin1Char('R') || place == QLatin1Char('B');
        vb::resumeNext([&] { f.mnutabs->setChecked(p.ProfileTabsOn); });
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
    f.profilethin.clear();
    if (o.at(37) == QLatin1Char('y') || o.at(37) == QLatin1Char('z')) {
        if (!is(f.butsw, "t"))
            f.mnuframe->setChecked(true);
        f.profilethin = QStringLiteral("x");
    }
}

void ApplyProfileTabCount(frmBrowse& f, const QString& line51, int sessionCount)
{
    if (f.navsw1.isEmpty() && f.navsw.isEmpty() && f.window2.isEmpty()) {
        f.numtabs = 1;
        vb::resumeNext([&] { f.RebuildWebTabs(); });
        const ProfileOptions o{line51};
        const int count = o.hasTabCount() ? ProfileTabCountOf(o.tabCountText()) : 0;
        if (count > 0) {
            f.numtabs = count;
            f.browsingState().ProfileTabCount = count;
            const QStringList& entries = f.session.profiles.HomePageEntries;
            for (int k = 0; k < browsing::kMaxTabs && k < entries.size(); ++k)
                if (!entries[k].isEmpty() &&
                    !entries[k].toUpper().contains(QLatin1String("BROWSEHTM.HTM")))
                    f.numtabs = std::max(f.numtabs, k + 1);
        }
    }
    if (sessionCount > 0)
        f.numtabs = sessionCount;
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
    p.ForcePopupResizable = flag(on("QvPopupRes"));
    if (on("favtext"))
        check(f.mnubackr, 2, true);
    if (on("favtext1"))
        check(f.mnubackr, 3, true);
    if (on("QvTray"))
        vb::resumeNext([&] {
            f.mnuwoff(1).setChecked(false);
            SetSessionOptions(f, 1);
        });
    if (on("Oldtabs"))
        check(f.mnubackr, 4, true);
    if (on("Oldtabs1"))
        check(f.mnubackr, 5, true);
    p.TabsPressedIsHover = flag(on("Tabspressed"));
    if (on("Tabspressed"))
        check(f.mnubackr, 6, true);
    if (on("ZoomAll"))
        check(f.mnusnd, 1, true);
    p.PopupResizeDetectOff = flag(on("DetectAutoResize"));
    if (on("DetectAutoResize"))
        check(f.mnusnd, 2, true);
    if (on("FavBold"))
        check(f.mnusnd, 4, true);
    p.FolderIconStyle = QStringLiteral("1");
    if (on("Favic")) {
        const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("Favic"), u));
        p.FolderIconStyle = lines && !lines->isEmpty() ? lines->first() : QString();
    }
    check(f.mnusnd, 3, p.FolderIconStyle != QLatin1String("1"));
    if (f.navsw1.isEmpty() && on("QvWinXP")) {
        const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("QvWinXP"), u));
        const QString scheme = lines && !lines->isEmpty() ? lines->first() : QString();
        if (scheme == QLatin1String("0") || scheme == QLatin1String("1") ||
            scheme == QLatin1String("2") || scheme == QLatin1String("3"))
            p.XpColorScheme = scheme;
    }
    if (const auto lines = vb::readLines(ProfileMarkerFile(d, QStringLiteral("OpenOption"), u)))
        for (int i = 0; i < 7 && i < lines->size(); ++i) {
            const QString v = lines->at(i).trimmed();
            if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                check(f.mnus2, i + 2, true);
            else if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                check(f.mnus2, i + 2, false);
        }
}

void ApplyProfileIconsFile(frmBrowse& f)
{
    const auto lines =
        vb::readLines(ProfileIconsFile(f.session.core.DataFolder, f.session.core.CurrentUser));
    if (!lines)
        return;
    const int buttons[] = {21, 22, 16, 18, 19, 20, 17, 23};
    const int builtIn[] = {19, 20, 21, 16, 17, 18, 22, 23};
    for (int i = 0; i < 8 && i < lines->size(); ++i) {
        if (lines->at(i) == QLatin1String("!"))
            vb::resumeNext([&] { f.imgdef(buttons[i]).setPicture(f.img1(builtIn[i]).Picture()); });
        else
            setPicture(f.imgdef.find(buttons[i]), lines->at(i));
    }
}

} // namespace tavrin

// The toolbar layout file: its lines, its writer, its reader and the save command.

#include "main/toolbars/toolbar_layout_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "main/colours/colours_state.h"
#include "main/colours/system_colours.h"
#include "main/colours/wallpaper_clock.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/band_drag.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace tavrin {

QString LastLayoutBackup(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/Cool") + user + QStringLiteral(".sav");
}

// The user name is part of the file name, so profiles can share one data folder: user u1 gets
// ToolNameu1.txt and an empty user gets ToolName.txt.
QString ToolbarNameFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/ToolName") + user + QStringLiteral(".txt");
}

QString ToolbarNameBackup(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/ToolName") + user + QStringLiteral(".sav");
}

// Joins the parts without a check of its own; a typed name has to pass IsUsableLayoutName first,
// as it does in SaveToolbarSettings.
QString NamedToolbarLayout(const QString& dataFolder, const QString& name)
{
    return dataFolder + QLatin1Char('/') + name + QStringLiteral(".tool");
}

bool IsUsableLayoutName(const QString& name)
{
    // Trimming serves the test alone: a name with blanks around its text passes and keeps them.
    // Two dots are refused anywhere, so "a..b" fails as well.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString ReadToolbarName(const QString& dataFolder, const QString& user)
{
    const std::optional<QStringList> lines = vb::readLines(ToolbarNameFile(dataFolder, user));
    // A missing file and a file without lines both give an empty name, so callers have no error
    // case to handle.
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

// The width is rounded to a whole number because ParseBandLine reads integers: 1230.4 is written
// as 1230, while "1230.4" in the file would be read as no width.
QString FormatBandLine(int position, const QString& key, bool newRow, double width)
{
    return QString::number(position) + QLatin1Char(',') + key + QLatin1Char(',') +
           (newRow ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('^') +
           QString::number(qRound64(width));
}

// Works by separators, not by columns. "5,back,True^1230" has its first comma at 1, which gives
// place 5 and key "back"; the second comma at 6 is followed by T, so the band starts a row; the
// text after the caret gives the width 1230.
std::optional<BandLine> ParseBandLine(const QString& line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    bool ok = false;
    BandLine b;
    b.position = line.left(comma).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Keys are taken as the four characters after the comma, whatever follows them; the keys that
    // rebuildBands compares with are all of that length.
    b.key = line.mid(comma + 1, 4);
    const qsizetype second = line.indexOf(QLatin1Char(','), comma + 1);
    // Only an F after the second comma keeps the band on the current row. A missing second comma
    // or any other letter counts as a new row.
    b.newRow = !(second >= 0 && line.mid(second + 1, 1) == QLatin1String("F"));
    const qsizetype caret = line.indexOf(QLatin1Char('^'));
    if (caret >= 0) {
        // Widths from wide screens do not fit 16 bits: read 32, then keep them to what the
        // band bar lays out.
        const qint64 w = line.mid(caret + 1).trimmed().toLongLong(&ok);
        // Two limits apply in turn. A number outside the int range leaves the width unset; one
        // inside it is clamped, so -20 becomes 0 and 1000000 becomes 983025.
        if (ok && w >= std::numeric_limits<int>::min() && w <= std::numeric_limits<int>::max())
            b.width = int(std::clamp<qint64>(w, 0, kMaxBandWidth));
    }
    return b;
}

namespace {

QString flag(bool on, const char* yes, const char* no)
{
    return QString::fromLatin1(on ? yes : no);
}

QString boolText(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Index counts from 1 in the order of the collection, while the place written is the band's
// position as shown. A band that does not exist still yields a line, a single blank, so that the
// lines after it keep their numbers; ParseBandLine finds no comma in it and drops it.
QString bandText(frmBrowse& f, int index)
{
    forms::BandCollection& bands = f.CoolBar1->Bands();
    if (index < 1 || index > bands.Count())
        return QStringLiteral(" ");
    forms::Band& b = bands.Item(index);
    return FormatBandLine(b.Position(), b.Key(), b.NewRow(), b.Width());
}

// A Boolean line sets the item; any other text leaves it as it was.
void setFromBool(forms::Menu* m, const QString& line)
{
    if (!m)
        return;
    if (line == QLatin1String("True"))
        m->setChecked(true);
    else if (line == QLatin1String("False"))
        m->setChecked(false);
}

bool isTrue(const QString& line)
{
    return line == QLatin1String("True");
}

// Changes the caller's flag as well as returning it: an empty flag in the session becomes a blank.
// The padding keeps flags that are joined in one line at fixed columns.
QString blankIfEmpty(QString& flagValue)
{
    if (flagValue.isEmpty())
        flagValue = QStringLiteral(" ");
    return flagValue;
}

// The lines of the file, read in order; past the end nothing is read.
struct Cursor {
    // A reference, not a copy: the list must outlive the cursor.
    const QStringList& lines;
    qsizetype next = 0;
    // The position moves on only when a line was there, so after the end every further call gives
    // nullopt and the options concerned keep what they had.
    std::optional<QString> take()
    {
        if (next >= lines.size())
            return std::nullopt;
        return lines[next++];
    }
};

// Maps style numbers 1 to 8 to their menu items. Styles 5 to 8 sit in one list from index 0, so
// style 7 is entry 2. A number outside the range, or a list too short for it, gives null.
forms::Menu* xpItem(frmBrowse& f, int style)
{
    XpStyleState& x = xpStyleState(f);
    switch (style) {
    case 1:
        return x.mnuxp;
    case 2:
        return &*f.mnuxp2;
    case 3:
        return x.mnuxp3;
    case 4:
        return x.mnuxp4;
    default:
        return style >= 5 && style <= 8 && std::size_t(style - 5) < toolbarState(f).mnuxp5.size()
                   ? toolbarState(f).mnuxp5[std::size_t(style - 5)]
                   : nullptr;
    }
}

// Line 34: which XP style item is on.
QString xpStyleText(frmBrowse& f)
{
    if (!is(f.xpsw, "x"))
        return QStringLiteral("z");
    if (checked(xpItem(f, 2)))
        return QStringLiteral("xa");
    for (int s = 5; s <= 8; ++s)
        if (checked(xpItem(f, s)))
            return QStringLiteral("x") + QString::number(s);
    return QStringLiteral("x");
}

// The tests run from small to large and a later one wins, so 4 beats 3 and 3 beats 2. With none of
// the three ticked the number is 1, which applyIconSize reads as no tick.
int iconSizeNumber(frmBrowse& f)
{
    int v = f.mnusmall->Checked() ? 2 : 1;
    if (f.mnularge->Checked())
        v = 3;
    if (f.mnularge1->Checked())
        v = 4;
    return v;
}

} // namespace

// Gives 88 lines whatever is on or off, and their order is the file format. The reader counts its
// way through the first 67 and looks up the others by number, so a line put in or taken out
// anywhere before the end would shift every value behind it.
QStringList ComposeToolbarLayout(frmBrowse& f)
{
    ToolbarState& s = toolbarState(f);
    XpStyleState& x = xpStyleState(f);
    ColoursState& c = f.session.colours;
    QStringList L;
    for (int i = 1; i <= 8; ++i)
        L << bandText(f, i);
    for (int i = 0; i <= 5; ++i)
        L << boolText(checked(f.mnutrgt, i));
    for (int i = 0; i <= 4; ++i)
        L << boolText(checked(f.mnuboff, i));
    L << boolText(f.mnubtop->Checked()) << boolText(f.mnutflat->Checked())
      << boolText(f.mnutfb->Checked()) << boolText(f.mnubclr->Checked())
      << boolText(f.mnubprs->Checked());
    // One line of three columns, which the reader takes apart by position. With only the first
    // flag set the text is "x" and two blanks; without the padding, a lone third flag would be
    // read as the first.
    L << blankIfEmpty(c.FavAddressColorsDiffer) + blankIfEmpty(c.MenuBarLikeToolbars) +
             blankIfEmpty(c.KeepWindowColors);
    L << boolText(checked(s.mnutname)) << boolText(checked(s.mnutname1))
      << boolText(checked(f.mnulnav, 0));
    // Numbers go out through PrintText; the reader trims the text before it converts it, so blanks
    // around the digits do no harm.
    L << vb::PrintText(iconSizeNumber(f));
    L << flag(checked(f.mnutbars, 3), "x", "z");
    L << vb::PrintText(f.TabStrip1(0).Placement()) << vb::PrintText(f.TabStrip1(0).Style());
    L << QStringLiteral("fullword") + boolText(checked(s.mnufullword));
    L << xpStyleText(f) << flag(is(x.xpst, "x"), "x", "z") << flag(is(x.xpsth, "x"), "x", "z");
    L << f.session.layout.ClockOnTabBar + f.session.layout.ClockCorner;
    L << boolText(checked(f.mnuboff, 5)) << flag(checked(s.mnuielook, 0), "x", "z");
    L << bandText(f, 9);
    L << boolText(checked(f.mnuboff, 6)) << boolText(checked(s.mnuthinner)) << f.botsw;
    for (int i = 10; i <= 15; ++i)
        L << bandText(f, i);
    for (int i = 0; i <= 10; ++i)
        L << boolText(checked(f.mnutbars, i));
    L << x.graddir << x.gradint;
    for (int i = 1; i <= 5; ++i)
        L << flag(checked(s.mnuielook, i), "x", "z");
    L << boolText(checked(iconState(f).mnuiconsz, 0));
    L << bandText(f, 16);
    L << boolText(checked(f.mnutbars, 12)) << boolText(f.mnuframe->Checked());
    for (int i = 0; i <= 13; ++i)
        L << boolText(checked(x.mnugrad1, i));
    L << boolText(checked(iconState(f).mnuiconsz, 1));
    L << boolText(checked(f.mnutbars, 13)) << boolText(checked(f.mnutbars, 14));
    return L;
}

vb::FileResult WriteToolbarLayout(frmBrowse& f)
{
    const QString data = f.session.core.DataFolder;
    const QString user = f.session.core.CurrentUser;
    vb::FileResult r = vb::writeLines(ToolbarLayoutFile(data, user), ComposeToolbarLayout(f));
    // The backup of the own layout goes only once the new layout is safely in place.
    if (r)
        vb::Kill(LastLayoutBackup(data, user));
    return r;
}

namespace {

// Puts the XP button holders into the band bar in place of the classic bars.
void showXPHolders(frmBrowse& f)
{
    // The holders move into the band bar before any of them is shown, so none appears in its
    // former container.
    for (int i : {3, 4, 0, 2, 1})
        step([&] { f.Picture6(i).setContainer(*f.CoolBar1); });
    // ZOrder 0 brings the holder to the front.
    step([&] { f.Picture6(0).ZOrder(0); });
    for (int i : {2, 1, 3, 4})
        step([&] { f.Picture6(i).setVisible(true); });
    for (forms::Toolbar* t : {&*f.Toolbar10, &*f.Toolbar11, &*f.Toolbar1})
        step([&] { t->setVisible(false); });
    // In full screen Toolbar2 keeps the visibility it has.
    if (!is(f.fullscr, "x"))
        step([&] { f.Toolbar2->setVisible(false); });
    step([&] { ApplyToolbarIcons(f); });
}

// Accepts "x", "xa" and "x5" to "x8"; any other text, "z" among them, means that XP style is off.
// All eight items are unticked first, so at most one is on afterwards.
void applyXPStyleLine(frmBrowse& f, const QString& v)
{
    XpStyleState& x = xpStyleState(f);
    x.xpst.clear();
    x.xpsth.clear();
    for (int s = 1; s <= 8; ++s)
        setChecked(xpItem(f, s), false);
    int style = 0;
    if (v == QLatin1String("x"))
        style = 1;
    else if (v == QLatin1String("xa"))
        style = 2;
    else if (v.size() == 2 && v[0] == QLatin1Char('x') && v[1] >= QLatin1Char('5') &&
             v[1] <= QLatin1Char('8'))
        style = v[1].digitValue();
    if (style) {
        f.xpsw = QStringLiteral("x");
        setChecked(xpItem(f, style), true);
    } else if (is(f.xpsw, "x")) {
        f.xpsw.clear();
        step([&] { ApplyToolbarIcons(f); });
    }
}

// While random system colours are on, the window colours follow the Color Adjust option the
// file just gave: grey text, window text and window from the random set, or the user's own
// colours when the window colours are to be kept. Trees that follow the window colours take
// them again (through a plain colour first, so that they repaint).
void applyRandomWindowColours(frmBrowse& f)
{
    if (!f.mainWindow().mnurand->Checked())
        return;
    const bool keep = is(f.session.colours.KeepWindowColors, "x");
    // Both sets are indexed by system colour number, so the three entries below are picked in the
    // same way from either.
    const auto& from = keep ? f.session.core.OriginalSysColors : f.session.colours.WorkingSysColors;
    const int indexes[3] = {17, 8, 5};
    const win::ColorValue values[3] = {from[17], from[8], from[5]};
    step([&] { win::SetSysColors(3, indexes, values); });
    if (f.TreeBackColorSetting == 0x80000005u) {
        step([&] { settvback(f, 0xFFFFFF); });
        step([&] { settvback(f, win::TranslateColor(0x80000005u)); });
    }
    if (f.TreeForeColor == 0x80000008u) {
        step([&] { settvfore(f, 0); });
        step([&] { settvfore(f, 0x80000008u); });
    }
}

// 2, 3 and 4 tick one size item each, and any other number unticks all three. Text that is not a
// number changes nothing.
void applyIconSize(frmBrowse& f, const QString& v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        return;
    f.mnusmall->setChecked(n == 2);
    f.mnularge->setChecked(n == 3);
    f.mnularge1->setChecked(n == 4);
    // The width of the images now loaded decides whether they must be changed. Going to 3 or 4
    // with 16 pixel images applies the icons again, as does leaving those sizes with 32 pixel
    // images; "4" with 32 pixel images moves the tick and no more.
    const int px = f.ImageList2(0).ImageWidth();
    if (n == 3 || n == 4) {
        f.xpfirst.clear();
        f.xpsw1.clear();
        if (px == 16)
            step([&] { ApplyToolbarIcons(f); });
    } else if (px == 32) {
        step([&] { ApplyToolbarIcons(f); });
    }
}

// Lines 30 to 32: the web tab bar, its placement and style.
void applyTabLines(frmBrowse& f, const std::optional<QString>& on, const std::optional<QString>& pl,
                   const std::optional<QString>& st)
{
    const ProfileState& p = f.session.profiles;
    if (on) {
        // The profile's own setting stands when the line is neither "x" nor "z".
        bool tabs = p.ProfileTabsOn;
        if (*on == QLatin1String("x"))
            tabs = true;
        else if (*on == QLatin1String("z"))
            tabs = false;
        f.tabsw = tabs ? QStringLiteral("x") : QString();
        setChecked(f.mnutbars, 3, tabs);
        f.mnutabs->setChecked(tabs);
    }
    forms::TabStrip& strip = f.TabStrip1(0);
    if (pl) {
        bool ok = false;
        const int v = pl->trimmed().toInt(&ok);
        step([&] { strip.setPlacement(pl->trimmed().isEmpty() ? p.ProfileTabPlacement : v); });
    }
    if (st) {
        bool ok = false;
        const int v = st->trimmed().toInt(&ok);
        // The tab flag reads "z" while the style changes and gets its former value back
        // afterwards, so the mark does not outlast the change.
        const QString held = f.tabsw;
        f.tabsw = QStringLiteral("z");
        step([&] {
            if (st->trimmed().isEmpty())
                strip.setStyle(p.ProfileTabStyle);
            else if (ok)
                strip.setStyle(v);
        });
        f.tabsw = held;
        step([&] {
            // Tabs count from 1, and the current tab is selected again only if the strip has a tab
            // of that number.
            if (f.websw >= 1 && f.websw <= strip.Tabs().Count())
                strip.Tabs(f.websw).setSelected(true);
        });
        step([&] { f.McToolBar1(0).SetButtonValue(f.websw, 5, true); });
    }
}

// Keeps the band lines as text until the options are in place, since the bar is emptied and filled
// in one go. An entry whose line the file lacks stays empty, which parses as no band.
struct HeldBands {
    std::array<QString, 16> lines{}; // file lines 1-8, 40, 44-49, 69 in that order
    bool fullWidthAtEight = false;
};

// The bands again from the held lines.
void rebuildBands(frmBrowse& f, const HeldBands& held)
{
    std::array<std::optional<BandLine>, 16> parsed;
    for (std::size_t i = 0; i < parsed.size(); ++i)
        parsed[i] = ParseBandLine(held.lines[i]);
    // A file without the menu band (damaged, or not a layout file) would leave the window
    // without its bars: the bands stay as they are. Their names still follow the file's two
    // name switches, which were read as their opposites for the toggles below.
    bool menu = false;
    for (const std::optional<BandLine>& b : parsed)
        menu = menu || (b && b->key == QLatin1String("menu"));
    if (!menu) {
        step([&] { ToggleBandNames(f); });
        step([&] { ToggleAddressBandNames(f); });
        return;
    }
    forms::CoolBar& cool = *f.CoolBar1;
    // Goes from the last band to the first, because a removal shifts the indexes of the bands
    // behind it; counting upwards would skip every second one.
    for (int i = 16; i >= 1; --i)
        step([&] {
            if (i <= cool.Bands().Count())
                cool.Bands().Remove(i);
        });
    const double screenW = forms::Screen().Width();
    // Lives outside the loop on purpose: a band whose line has no readable width takes the width
    // of the band placed before it, and the first one then gets 0.
    double width = 0;
    for (int P = 1; P <= 16; ++P) {
        const BandLine* line = nullptr;
        // The search does not stop at a match, so of two lines that claim the same place the later
        // one wins. With places 3 and 3 in entries 2 and 9, entry 9 is used. Places outside 1 to
        // 16 are never asked for, and those bands are left out.
        for (const std::optional<BandLine>& b : parsed)
            if (b && b->position == P)
                line = &*b;
        if (!line)
            continue;
        if (line->width)
            width = *line->width;
        if (P == 8 && held.fullWidthAtEight)
            width = std::min<double>(screenW, kMaxBandWidth);
        const QString& key = line->key;
        QString caption;
        if (key == QLatin1String("addr"))
            caption = QStringLiteral("Address:");
        else if (key == QLatin1String("srch"))
            caption = QStringLiteral("Search:");
        else if (key == QLatin1String("link"))
            caption = QStringLiteral("Links:");
        step([&] {
            // Bands are added in the order of their places, not of the file's lines. The band at
            // place 1 never asks for a new row, whatever its line says.
            forms::Band& b = cool.Bands().Add(0, key, caption, QVariant(), P != 1 && line->newRow,
                                              nullptr, true);
            forms::Control* child = nullptr;
            if (key == QLatin1String("menu"))
                child = &*f.Picture5;
            else if (key == QLatin1String("back"))
                child = &*f.Toolbar2;
            else if (key == QLatin1String("find"))
                child = &*f.Toolbar9;
            else if (key == QLatin1String("full"))
                child = &*f.Toolbar11;
            else if (key == QLatin1String("user"))
                child = &*f.Toolbar1;
            else if (key == QLatin1String("addr"))
                child = &f.Picture3(0);
            else if (key == QLatin1String("srch"))
                child = &f.Picture3(1);
            else if (key == QLatin1String("link"))
                child = &f.Picture6(15);
            else if (key == QLatin1String("tool"))
                child = &*f.Toolbar10;
            // The width is set while the style is still normal, and the band is fixed after that.
            // Its saved width is not used.
            if (key == QLatin1String("fixd")) {
                b.setStyle(forms::cc3BandNormal);
                b.setWidth(900);
                b.setMinWidth(900);
                b.setStyle(forms::cc3BandFixedSize);
                b.setChild(&f.Picture6(5));
            } else {
                // A key without a control in the list above still gives a band, one that is empty
                // but has its width.
                if (child)
                    b.setChild(child);
                b.setWidth(width);
            }
        });
    }
    // Must follow the adds: indexes kept from before would point into the collection that was just
    // emptied. The next loop relies on the new ones, where 0 or less means that there is no such
    // band.
    ReadBandIndexes(f);
    ToolbarState& s = toolbarState(f);
    for (int index : {s.blnkbar, s.bln2bar, s.bln3bar, s.bln4bar, s.bln5bar, s.bln6bar})
        if (index > 0)
            step([&] { cool.Bands(index).setMinHeight(325); });
    // Counts the bands beyond ten: 16 bands give 6, and 9 bands give 0 rather than -1.
    s.blnkcnt = std::max(0, cool.Bands().Count() - 10);
    step([&] { ToggleBandNames(f); });
    step([&] { ToggleAddressBandNames(f); });
    step([&] { cool.Refresh(); });
}

} // namespace

// Runs in a fixed order: defaults, the lines found by number, the lines in sequence up to the
// bands, the bands themselves, then the visibility of the bars and the gradients. Without a file
// nothing is touched. A file that ends early is accepted, and what it does not reach keeps its
// default or its present state.
void RestoreToolbarLayout(frmBrowse& f)
{
    const QString data = f.session.core.DataFolder;
    const QString user = f.session.core.CurrentUser;
    const std::optional<QStringList> file = vb::readLines(ToolbarLayoutFile(data, user));
    if (!file)
        return;
    const QStringList& lines = *file;
    ToolbarState& s = toolbarState(f);
    XpStyleState& x = xpStyleState(f);
    // Takes line numbers from 1, as the comments count them, and gives nullopt past the end.
    auto at = [&](int n) -> std::optional<QString> {
        return n <= lines.size() ? std::optional<QString>(lines[n - 1]) : std::nullopt;
    };

    // Defaults for what older files do not hold.
    QString linksBar = QStringLiteral("False"), combine = QStringLiteral("False"),
            statusBar = QStringLiteral("True");
    HeldBands held;
    held.lines[15] = QStringLiteral("10,link,True^8400");
    iconSettings(f).LargeIconSize = 0;
    f.mnuframe->setChecked(false);
    setChecked(iconState(f).mnuiconsz, 0, false);
    setChecked(iconState(f).mnuiconsz, 1, false);
    iconSettings(f).SmallFullScreenIcons.clear();

    // Lines 68 to 88, found by their number.
    if (auto v = at(68); v && !v->contains(QLatin1Char(','))) {
        setFromBool(iconState(f).mnuiconsz[0], *v);
        iconSettings(f).LargeIconSize = checked(iconState(f).mnuiconsz, 0) ? 24 : 0;
    }
    if (auto v = at(69))
        held.lines[15] = *v;
    if (auto v = at(70))
        linksBar = *v;
    if (auto v = at(71)) {
        setFromBool(&*f.mnuframe, *v);
        s.ThinFrameFlag = f.mnuframe->Checked() ? QStringLiteral("x") : QString();
    }
    for (int i = 0; i <= 13; ++i)
        if (auto v = at(72 + i))
            setFromBool(x.mnugrad1[std::size_t(i)], *v);
    if (auto v = at(86)) {
        setFromBool(iconState(f).mnuiconsz[1], *v);
        iconSettings(f).SmallFullScreenIcons =
            checked(iconState(f).mnuiconsz, 1) ? QStringLiteral("x") : QString();
    }
    if (auto v = at(87))
        combine = *v;
    if (auto v = at(88))
        statusBar = *v;

    // From the start again.
    Cursor in{lines};
    for (int i = 0; i < 8; ++i)
        if (auto v = in.take())
            held.lines[std::size_t(i)] = *v;
    for (int i = 0; i <= 5; ++i)
        if (auto v = in.take())
            setFromBool(f.mnutrgt.find(i), *v);
    for (int i = 0; i <= 4; ++i)
        if (auto v = in.take())
            setFromBool(f.mnuboff.find(i), *v);
    if (auto v = in.take())
        setFromBool(&*f.mnubtop, *v);
    const std::optional<QString> flat = in.take();
    // The window is not redrawn while the options change; the lock is taken only when free.
    RedrawLock lock(f, "start", {.release = RedrawLock::Release::WhileOursAndTakenHere});
    // Stays set while the options change; it is cleared after the lock is released, unless the
    // program is still starting.
    f.skipresize = QStringLiteral("b");
    if (flat)
        f.mnutflat->setChecked(!isTrue(*flat));
    // The item gets the opposite of the line because the toggle turns it round: for "True" it is
    // unticked here and ToggleToolbarBorders ticks it.
    if (auto v = in.take()) {
        f.mnutfb->setChecked(!isTrue(*v));
        step([&] { ToggleToolbarBorders(f); });
    }
    if (auto v = in.take()) {
        // Three things are set to the opposite together, both items and the thinsw flag, before
        // the one toggle that follows.
        f.mnubclr->setChecked(!isTrue(*v));
        f.thinsw = isTrue(*v) ? QString() : QStringLiteral("x");
        f.mnuthin->setChecked(!isTrue(*v));
        step([&] { ToggleWallpaperFrame(f); });
    }
    const std::optional<QString> pressed = in.take();
    if (pressed) {
        // Unlike its neighbours this item gets the line's own value, as its toggle runs twice,
        // here and once more after the band lines. For "True" it goes on, off and on again.
        f.mnubprs->setChecked(isTrue(*pressed));
        step([&] { ToggleButtonsStayPressed(f); });
    }
    if (auto v = in.take()) {
        ColoursState& c = f.session.colours;
        // One character each, at the columns the writer padded. A line that is too short leaves
        // the remaining flags empty.
        c.FavAddressColorsDiffer = v->mid(0, 1);
        c.MenuBarLikeToolbars = v->mid(1, 1);
        c.KeepWindowColors = v->mid(2, 1);
        step([&] { applyRandomWindowColours(f); });
    }
    // No toggle follows here: this item and the next wait as opposites until rebuildBands calls
    // both name toggles, which it does on either of its paths.
    if (auto v = in.take())
        setChecked(s.mnutname, !isTrue(*v));
    if (auto v = in.take())
        setChecked(s.mnutname1, !isTrue(*v));
    if (auto v = in.take()) {
        setChecked(f.mnulnav, 0, !isTrue(*v));
        step([&] { ToggleLargeNavImage(f, 0); });
    }
    if (auto v = in.take())
        applyIconSize(f, *v);
    const std::optional<QString> tabsOn = in.take();
    const std::optional<QString> placement = in.take();
    const std::optional<QString> style = in.take();
    applyTabLines(f, tabsOn, placement, style);
    // Line 33: files written before the full-word item have no such line; the style is there.
    setChecked(s.mnufullword, false);
    std::optional<QString> v33 = in.take();
    std::optional<QString> v34;
    if (v33 && v33->contains(QLatin1String("fullword"))) {
        setChecked(s.mnufullword, v33->contains(QLatin1String("True")));
        v34 = in.take();
    } else {
        v34 = v33;
    }
    if (v34)
        applyXPStyleLine(f, *v34);
    if (auto v = in.take(); v && *v == QLatin1String("x")) {
        x.xpst = QStringLiteral("x");
        setChecked(xpItem(f, 1), false);
        setChecked(xpItem(f, 2), false);
        setChecked(xpItem(f, 3), !checked(xpItem(f, 7)));
        setChecked(xpItem(f, 4), false);
        setChecked(xpItem(f, 5), false);
        setChecked(xpItem(f, 6), false);
    }
    if (auto v = in.take(); v && *v == QLatin1String("x")) {
        x.xpsth = QStringLiteral("x");
        for (int st : {1, 2, 3, 5, 6, 7})
            setChecked(xpItem(f, st), false);
        setChecked(xpItem(f, 4), !checked(xpItem(f, 8)));
    }
    // Waits for all three style lines, because the icons are applied inside and the style has to
    // be settled by then.
    if (is(f.xpsw, "x"))
        showXPHolders(f);
    if (auto v = in.take()) {
        f.session.layout.ClockOnTabBar = v->mid(0, 1);
        f.session.layout.ClockCorner = v->mid(1, 1);
    }
    if (auto v = in.take()) {
        setChecked(f.mnuboff, 5, isTrue(*v) || (v->isEmpty() && checked(f.mnuboff, 3)));
        for (int i = 1; i <= 5; ++i)
            setChecked(s.mnuielook, i, false);
    }
    if (auto v = in.take())
        setChecked(s.mnuielook, 0, *v == QLatin1String("x"));
    if (auto v = in.take()) {
        if (v->isEmpty()) {
            // Files from before the search band had a line of their own.
            const double screenW = forms::Screen().Width();
            held.lines[8] = QStringLiteral("9,srch,False^") + QString::number(qRound64(screenW));
            held.fullWidthAtEight = true;
        } else {
            held.lines[8] = *v;
        }
    }
    if (auto v = in.take(); v && (isTrue(*v) || *v == QLatin1String("False")))
        setChecked(f.mnuboff, 6, isTrue(*v));
    if (auto v = in.take(); v && (isTrue(*v) || *v == QLatin1String("False")))
        setChecked(s.mnuthinner, isTrue(*v));
    if (auto v = in.take())
        f.botsw = *v;
    for (int i = 0; i < 6; ++i)
        if (auto v = in.take())
            held.lines[std::size_t(9 + i)] = *v;

    // The flat and stay-pressed settings read above take effect; the redraw lock ends.
    if (flat)
        step([&] { ToggleToolbarsFlat(f); });
    if (pressed)
        step([&] { ToggleButtonsStayPressed(f); });
    lock.release();
    if (!is(f.session.core.StartupState, "x"))
        f.skipresize.clear();

    // The bands.
    rebuildBands(f, held);

    // A further window in random system colours gives its XP buttons those colours.
    if (is(f.window2, "x") && is(f.xpsw, "x") && f.mainWindow().mnurand->Checked()) {
        step([&] { RecolorXPButtons(f); });
        step([&] { SetButtonsRandomColorFlag(f); });
    }

    // The bars, then the Links bar.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14})
        setChecked(f.mnutbars, i, true);
    f.mnutabs->setChecked(true);
    setChecked(f.mnutbars, 2, false);
    setChecked(f.mnutbars, 13, false);
    step([&] {
        setChecked(f.mnutbars, 12, !isTrue(linksBar));
        ToggleBar(f, 12);
    });

    // A file that ends before the bars ends the reading here.
    s.ReentryMode = QStringLiteral("byp");
    bool complete = true;
    bool searchBarOn = true;
    for (int i = 0; i <= 10 && complete; ++i) {
        std::optional<QString> v = in.take();
        if (!v) {
            complete = false;
            break;
        }
        // The search bar's saved state is kept aside, because the toggle of item 13 further down
        // can bring that bar back.
        if (i == 10)
            searchBarOn = isTrue(*v);
        step([&] {
            setChecked(f.mnutbars, i, !isTrue(*v));
            ToggleBar(f, i);
        });
    }
    if (complete) {
        step([&] {
            setChecked(f.mnutbars, 13, !isTrue(combine));
            ToggleBar(f, 13);
        });
        // Separate address and search bars bring the search bar back; a layout saved with the
        // search bar off keeps it off.
        if (!isTrue(combine) && !searchBarOn && checked(f.mnutbars, 10))
            step([&] { ToggleBar(f, 10); });
        step([&] {
            setChecked(f.mnutbars, 14, !isTrue(statusBar));
            ToggleBar(f, 14);
        });
    }
    s.ReentryMode.clear();
    if (!complete)
        return;

    // Gradients and selective text.
    if (auto v = in.take()) {
        x.graddir = *v;
        if (*v == QLatin1String("1") || isTrue(*v))
            setChecked(s.mnugrad, 0, true);
        else if (*v == QLatin1String("2"))
            setChecked(s.mnugrad, 1, true);
        else if (*v == QLatin1String("3"))
            setChecked(s.mnugrad, 2, true);
        else if (*v == QLatin1String("4"))
            setChecked(s.mnugrad, 3, true);
    } else {
        return;
    }
    if (auto v = in.take()) {
        x.gradint = *v;
        if (*v == QLatin1String("x"))
            setChecked(s.mnugrad, 4, true);
    } else {
        return;
    }
    for (int item = 1; item <= 5; ++item) {
        const std::optional<QString> v = in.take();
        if (!v)
            return;
        setChecked(s.mnuielook.at(std::size_t(item)), *v == QLatin1String("x"));
    }
}

void SaveToolbarSettings(frmBrowse& f)
{
    const QString data = f.session.core.DataFolder;
    const QString user = f.session.core.CurrentUser;
    ToolbarState& s = toolbarState(f);
    // Read from disk again on every call, so that the prompt and its default answer show the name
    // that is on file.
    s.CurrentToolbarName = ReadToolbarName(data, user);
    const QString prompt =
        QStringList{QStringLiteral("Do you want to Save ToolBar Positions and Settings?"),
                    QString(),
                    QStringLiteral("If not, click Cancel."),
                    QString(),
                    QStringLiteral("Enter a Name for this ToolBar Setting."),
                    QString(),
                    QStringLiteral("You do not have to enter a name unless you want to save "
                                   "multiple toolbar settings. Just leave the name blank and "
                                   "click OK, otherwise enter a name that you can refer to "
                                   "later."),
                    QString(),
                    QStringLiteral("          Current ToolBar = ") + s.CurrentToolbarName}
            .join(QStringLiteral("\r\n"));
    const dialogs::InputBoxResult answer =
        dialogs::InputBoxEx(prompt, QStringLiteral("Tavrin"), s.CurrentToolbarName);
    if (answer.cancelled)
        return;
    const QString name = answer.text;
    auto failed = [&](const vb::FileResult& r) {
        dialogs::MsgBox(QStringLiteral("Toolbar positions could not be saved.\r\n\r\n") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
    };
    // Only a truly empty answer means no name. One of blanks alone comes in here and is refused by
    // the name check.
    if (!name.isEmpty()) {
        if (!IsUsableLayoutName(name)) {
            dialogs::MsgBox(QStringLiteral("A toolbar setting name cannot contain \\ / : .. or "
                                           "control characters. Nothing was saved."),
                            dialogs::vbExclamation, QStringLiteral("Tavrin"));
            return;
        }
        const QString named = NamedToolbarLayout(data, name);
        // Asked before anything is written, so any answer but Yes leaves all files as they were.
        if (vb::FileExists(named) &&
            dialogs::MsgBox(QStringLiteral("Name already exists - Do You Want To Overwrite it?"),
                            dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
            return;
        // The profile's own layout is written first, since the named layout is a copy of that
        // file. The name is recorded last, once the copy exists.
        if (vb::FileResult r = WriteToolbarLayout(f); !r)
            return failed(r);
        // The copy replaces the named layout whole: a failure leaves the old one.
        if (vb::FileResult r = vb::FileCopy(ToolbarLayoutFile(data, user), named); !r)
            return failed(r);
        s.CurrentToolbarName = name;
        if (vb::FileResult r = vb::writeLines(ToolbarNameFile(data, user), {name}); !r)
            return failed(r);
    } else {
        // Saving without a name also ends the link to an earlier one: the name file goes, and the
        // next prompt shows an empty name.
        s.CurrentToolbarName.clear();
        vb::Kill(ToolbarNameFile(data, user));
        if (vb::FileResult r = WriteToolbarLayout(f); !r)
            return failed(r);
    }
    // Reached only when every write before it has succeeded; each failure has returned by then.
    vb::Kill(ToolbarNameBackup(data, user));
    dialogs::MsgBox(QStringLiteral("Toolbar positions have been saved."), dialogs::vbOKOnly,
                    QStringLiteral("Tavrin"));
}

} // namespace tavrin

// The toolbar colours file: writer, reader and the companion files.

#include "main/colours/toolbar_colours_file.h"

#include <QFileInfo>
#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// Line that ends the element lines and starts the saved system colours. LoadToolColors finds it by
// comparing whole lines, so the writer and the reader must share this one text.
const QString kSystemColors = QStringLiteral("System Colors");

// Goes through a signed 32-bit value, so a colour with the high bit set is written negative:
// 0x80000012 becomes -2147483630. ColourText with a capital C, used further down, is a different
// function.
QString colourText(win::ColorValue v)
{
    return vb::PrintNumber(qint64(qint32(v)));
}

// Takes the signed and the unsigned spelling of a 32-bit colour: -2147483630 and 2147483666 both
// give 0x80000012. The range is tested before the cast because a double too large for the integer
// type has no defined result. Text that is no number gives nullopt, which lets callers keep the
// colour they have.
std::optional<win::ColorValue> colourFromNumber(const QString& text)
{
    const auto v = vb::parseNumber(text.trimmed());
    if (!v || *v < -2147483648.0 || *v > 4294967295.0)
        return std::nullopt;
    return win::ColorValue(quint32(qint64(*v)));
}

void setBold(controls::McToolBar& bar, bool bold)
{
    QFont font = bar.Font();
    font.setBold(bold);
    bar.setFont(font);
}

} // namespace

QString ToolbarColorsFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/ToolColors") + user + QStringLiteral(".txt");
}

QString ToolbarColorSetFile(const QString& dataFolder, const QString& name)
{
    return dataFolder + QStringLiteral("/ColorBrowser") + name + QStringLiteral(".txt");
}

QString LastColorSetFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/QvLastColor.txt");
}

QString SystemColorsTempFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseColorTemp.txt");
}

QStringList ToolbarColorSetNames(const QString& dataFolder)
{
    QStringList names;
    for (const QString& file : vb::DirList(dataFolder + QStringLiteral("/ColorBrowser*.txt"))) {
        QString name = QFileInfo(file).fileName();
        name.remove(QStringLiteral("ColorBrowser"));
        name.remove(QStringLiteral(".txt"));
        names << name;
    }
    return names;
}

// The position of a line is its only key: LoadToolColors reads the elements by number, Label2 at
// 27 up to mcfbuttxt at 55. Adding, dropping or moving a value here shifts all that follow and
// needs the same change there.
QStringList ToolbarColorsLines(TavrinSession& s)
{
    const controls::ThemeState& theme = controls::themeState();
    frmBrowse& m = s.mainWindow();
    const auto yn = [](bool b) { return b ? QStringLiteral("x") : QStringLiteral("n"); };
    QStringList lines;
    for (int n = 1; n <= 24; ++n)
        lines << theme.XpColor[std::size_t(n)];
    lines << QStringLiteral("LB") + theme.XpColor[25] << QStringLiteral("LT") + theme.XpColor[26];
    lines << colourText(m.Label2->ForeColor()) << m.colours().holdfc
          << colourText(m.picClock->BackColor()) << colourText(m.picClock->ForeColor())
          << colourText(m.Combo1->BackColor()) << colourText(m.Combo1->ForeColor())
          << colourText(m.BackColor()) << colourText(m.colours().holdbc)
          << colourText(m.TreeBackColorSetting) << colourText(m.TreeForeColor)
          << m.ProgressBackColor << m.ProgressBarColor << yn(m.Label1->FontBold())
          << yn(m.Combo1->FontBold()) << yn(m.TabStrip1.Exists(0) && m.TabStrip1(0).FontBold())
          << s.profiles.StatusTextColor << colourText(m.colours().gradcolr)
          << colourText(m.StatusBarBackColor) << colourText(m.PageFrameColor) << m.colours().mcstrip
          << m.colours().mcbutcol << m.colours().mcbutgrd << m.colours().mcbuthvr
          << m.colours().mcbuttxt << m.colours().mcstripgrd << m.colours().mcfbutcol
          << m.colours().mcfbutgrd << m.colours().mcfbuthvr << m.colours().mcfbuttxt;
    // The marker is written only while the menu item is checked, and its absence makes
    // LoadToolColors switch system colours off.
    if (m.mnurand->Checked()) {
        lines << kSystemColors;
        for (win::ColorValue v : s.colours.WorkingSysColors)
            lines << vb::PrintNumber(qint64(v));
    }
    return lines;
}

void SaveToolbarColors(TavrinSession& s)
{
    // The lines are taken from the main window's controls, so without that window the file stays
    // as it is.
    if (!s.hasMainWindow())
        return;
    vb::writeLines(ToolbarColorsFile(s.core.DataFolder, s.core.CurrentUser), ToolbarColorsLines(s));
}

// A missing file counts as one without lines: the 24 colours become empty, and so do 25 and 26,
// which then copy 6 and 13.
void ReadToolbarBarColors(TavrinSession& s)
{
    controls::ThemeState& theme = controls::themeState();
    const QStringList lines =
        vb::readLines(ToolbarColorsFile(s.core.DataFolder, s.core.CurrentUser))
            .value_or(QStringList());
    for (int n = 1; n <= 24; ++n)
        theme.XpColor[std::size_t(n)] = n <= lines.size() ? lines[n - 1] : QString();
    const QString l25 = lines.size() >= 25 ? lines[24] : QString();
    const QString l26 = lines.size() >= 26 ? lines[25] : QString();
    // Must follow the loop, since the fallbacks are the colours 6 and 13 just read. "LB255" gives
    // "255".
    theme.XpColor[25] = l25.startsWith(QLatin1String("LB")) ? l25.mid(2) : theme.XpColor[6];
    theme.XpColor[26] = l26.startsWith(QLatin1String("LT")) ? l26.mid(2) : theme.XpColor[13];
    theme.XpColorsLoaded = QStringLiteral("x");
}

// Works in three stages: the XP colours, the window's elements, then the system colours. A file
// that is missing or has fewer than 22 lines ends it before the first, with XpColorsLoaded cleared
// and no recolour requested.
void LoadToolColors(frmBrowse& f, const QString& applyNow)
{
    TavrinSession& s = f.session;
    CoreState& core = s.core;
    controls::ThemeState& theme = controls::themeState();
    const auto read = vb::readLines(ToolbarColorsFile(core.DataFolder, core.CurrentUser));
    if (!read) {
        theme.XpColorsLoaded.clear();
        return;
    }
    const QStringList& lines = *read;
    if (lines.size() < 22) {
        theme.XpColorsLoaded.clear();
        return;
    }
    bool linksLines = false;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("LB")))
            linksLines = true;
    for (int n = 1; n <= 24; ++n)
        theme.XpColor[std::size_t(n)] = n <= lines.size() ? lines[n - 1] : QString();
    theme.XpColor[25] = theme.XpColor[6];
    theme.XpColor[26] = theme.XpColor[13];
    if (linksLines) {
        if (lines.size() >= 25)
            theme.XpColor[25] = lines[24].mid(2);
        if (lines.size() >= 26)
            theme.XpColor[26] = lines[25].mid(2);
    }
    const auto menuText = colourFromNumber(theme.XpColor[9]);
    // An empty or unreadable ninth colour gives these labels the system colour 0x80000007 instead
    // of leaving the old one.
    for (int i : f.Label7.indexes())
        f.Label7(i).setForeColor(theme.XpColor[9].isEmpty() || !menuText ? 0x80000007 : *menuText);
    if (const auto v = colourFromNumber(theme.XpColor[1]); v && !theme.XpColor[1].isEmpty())
        f.Picture5->setBackColor(*v);
    theme.XpColorsLoaded = QStringLiteral("x");

    if (f.byp == QLatin1String("x")) {
        const auto line = [&](int n) -> std::optional<QString> {
            if (n > lines.size())
                return std::nullopt;
            return lines[n - 1].trimmed();
        };
        int systemAt = lines.indexOf(kSystemColors) + 1; // 0 when absent
        const auto element = [&](int n) -> std::optional<QString> {
            if (systemAt > 0 && n >= systemAt)
                return std::nullopt;
            return line(n);
        };
        // An absent or unreadable line leaves the control's colour alone, and resumeNext keeps an
        // error in one setter from stopping the others.
        const auto colour = [&](int n, auto&& to) {
            if (auto t = element(n))
                if (auto v = colourFromNumber(*t))
                    vb::resumeNext([&] { to(*v); });
        };
        if (auto t = element(27)) {
            // "0" counts as not set, like an empty line, so black written as 0 turns into
            // 0x80000012 here.
            const win::ColorValue c = (t->isEmpty() || *t == QLatin1String("0"))
                                          ? 0x80000012
                                          : colourFromNumber(*t).value_or(0x80000012);
            f.Label2->setForeColor(c);
            s.profiles.StatusTextColor = ColourText(c);
        }
        if (auto t = element(28)) {
            // The text is stored even when it is no number; only Label5(4) then keeps its colour.
            // The default is 0x80000012 in signed form.
            f.colours().holdfc = t->isEmpty() ? QStringLiteral("-2147483630") : *t;
            if (auto v = colourFromNumber(f.colours().holdfc))
                if (auto* l = f.Label5.find(4))
                    l->setForeColor(*v);
        }
        colour(29, [&](win::ColorValue v) { f.picClock->setBackColor(v); });
        colour(30, [&](win::ColorValue v) { f.picClock->setForeColor(v); });
        colour(31, [&](win::ColorValue v) { f.Combo1->setBackColor(v); });
        colour(32, [&](win::ColorValue v) { f.Combo1->setForeColor(v); });
        colour(33, [&](win::ColorValue v) {
            f.setBackColor(v);
            f.Frame1(0).setBackColor(f.BackColor());
        });
        colour(34, [&](win::ColorValue v) { f.colours().holdbc = v; });
        colour(35, [&](win::ColorValue v) { f.TreeBackColorSetting = v; });
        colour(36, [&](win::ColorValue v) { f.TreeForeColor = v; });
        if (auto t = element(37))
            f.ProgressBackColor = *t;
        if (auto t = element(38))
            f.ProgressBarColor = *t;
        if (auto t = element(39))
            f.Label1->setFontBold(*t == QLatin1String("x"));
        if (auto t = element(40))
            f.Combo1->setFontBold(*t == QLatin1String("x"));
        if (auto t = element(41)) {
            const bool bold = *t == QLatin1String("x");
            vb::resumeNext([&] { f.TabStrip1(0).setFontBold(bold); });
            if (auto* bar = f.McToolBar1.find(0))
                setBold(*bar, bold);
        }
        if (auto t = element(42))
            s.profiles.StatusTextColor = *t;
        if (auto t = element(43))
            f.colours().gradcolr =
                t->isEmpty() ? 0 : colourFromNumber(*t).value_or(f.colours().gradcolr);
        if (auto t = element(44))
            f.StatusBarBackColor =
                t->isEmpty() ? f.BackColor() : colourFromNumber(*t).value_or(f.StatusBarBackColor);
        if (auto t = element(45))
            f.PageFrameColor =
                t->isEmpty() ? f.BackColor() : colourFromNumber(*t).value_or(f.PageFrameColor);
        QString* bars[10] = {&f.colours().mcstrip,   &f.colours().mcbutcol,
                             &f.colours().mcbutgrd,  &f.colours().mcbuthvr,
                             &f.colours().mcbuttxt,  &f.colours().mcstripgrd,
                             &f.colours().mcfbutcol, &f.colours().mcfbutgrd,
                             &f.colours().mcfbuthvr, &f.colours().mcfbuttxt};
        for (int i = 0; i < 10; ++i) {
            // Cleared first, so a shorter file leaves these settings empty and not with the values
            // of the profile loaded before.
            bars[i]->clear();
            if (auto t = element(46 + i))
                *bars[i] = *t;
        }
    }

    // Zero-based, unlike systemAt above, and looked up again because this part runs whatever byp
    // holds.
    const int systemLine = lines.indexOf(kSystemColors);
    core.StartupColorScheme.clear();
    if (systemLine < 0) {
        if (f.mainWindow().mnurand->Checked())
            SystemColorsOff(f);
    } else {
        // In a file with all 55 lines the marker has index 55, so mid(56) passes on just the
        // colours behind it. The scheme file is written before a restore can be started below.
        vb::writeLines(SystemColorsTempFile(core.DataFolder), lines.mid(systemLine + 1));
        core.StartupColorScheme = QStringLiteral("LOAD_LOADTemp");
        // While StartupState is still set, the scheme name just waits in StartupColorScheme,
        // unless applyNow is "x".
        if (core.StartupState.isEmpty() || applyNow == QLatin1String("x"))
            RestoreSavedSystemColors(f);
    }
    core.TabStripRecolor = QStringLiteral("x");
}

} // namespace tavrin

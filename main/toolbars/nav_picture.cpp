/*
 * Generates the two small pages that show the navigation picture and loads the right one into
 * WebBrowser9(0). WriteNavImagePages chooses between a gradient, the toolbar's own colour and the
 * system colour, writes both files, and then calls ToggleLargeNavImage to navigate the pane.
 * ReentryMode tells that function who is calling: "x" and "zz" leave the menu's check mark alone,
 * and "zz" also skips the window layout. LastNavBodyColour remembers the small page's colour, so
 * that a "zz" call can stop early when nothing has changed.
 */
#include "main/toolbars/nav_picture.h"

#include <QStringList>
#include <QUrl>

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/browser/own_pages.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// A colour as the pages write it; system colours are translated first so that the page shows
// the colour the toolbars show.
QString html(win::ColorValue c)
{
    return ColorToHtml(controls::TranslateColor(c));
}

QString pagePath(frmBrowse& f, bool large)
{
    return f.session.core.DataFolder +
           (large ? QStringLiteral("/Browsehtm2.htm") : QStringLiteral("/Browsehtm1.htm"));
}

QString pictureLine(const QString& source, int size)
{
    return QStringLiteral("<img src='%1'   width=%2 height=%2  /></td>").arg(source).arg(size);
}

} // namespace

NavGradient CurrentNavGradient(frmBrowse& f)
{
    XpStyleState& xp = xpStyleState(f);
    NavGradient g;
    g.graddir = xp.graddir;
    g.gradint = xp.gradint;
    // A gradient menu item that has not been created counts as unchecked.
    g.allItems = xp.mnugrad1[0] && xp.mnugrad1[0]->Checked();
    g.navImage = xp.mnugrad1[8] && xp.mnugrad1[8]->Checked();
    return g;
}

QString NavImageSource(const QString& picturePath)
{
    if (picturePath.isEmpty())
        return QString();
    QString url = QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded);
    // The attribute is single-quoted: a quote in the path must not end it.
    url.replace(QLatin1Char('\''), QLatin1String("%27"));
    // HTML escaping comes last and leaves a single quote as it is, which is why the quote is
    // replaced beforehand: it's.gif becomes it%27s.gif.
    return url.toHtmlEscaped();
}

QString NavImageSource(const QString& dataFolder, const QString& picturePath)
{
    if (picturePath.isEmpty())
        return QString();
    // The pages come through the data folder's own scheme, which reaches no file: picture: the
    // picture is shared with the folder's pages under a name of its own. One that cannot be
    // shared (no picture file) keeps its file address.
    const QString shared = browser::shareOwnPagePicture(dataFolder, picturePath);
    return shared.isEmpty() ? NavImageSource(picturePath) : shared.toHtmlEscaped();
}

QString NavImagePagePath(frmBrowse& f)
{
    // The menu item forces the large page. Otherwise it takes full screen, an empty fulltool and
    // one of the two large-icon items checked.
    const bool large = checked(f.mnulnav, 0) || (is(f.fullscr, "x") && f.fulltool.isEmpty() &&
                                                 (f.mnularge->Checked() || f.mnularge1->Checked()));
    return pagePath(f, large);
}

void WriteNavImagePages(frmBrowse& f)
{
    WriteNavImagePages(f, CurrentNavGradient(f));
}

void WriteNavImagePages(frmBrowse& f, const NavGradient& g)
{
    ToolbarState& ts = toolbarState(f);
    const controls::ThemeState& theme = controls::themeState();
    const bool loaded = is(theme.XpColorsLoaded, "x");
    const QString& xp02 = theme.XpColor[2];
    const QString& xp03 = theme.XpColor[3];
    const bool full = is(f.fullscr, "x");
    const bool xp = is(f.xpsw, "x");
    // The toolbar has a colour of its own only with xpsw "x", and then through mnuchange(0) or a
    // loaded colour. Colour 3 counts only in full screen.
    const bool ownColour = xp && (checked(f.mnuchange, 0) ||
                                  (loaded && (!xp02.isEmpty() || (!xp03.isEmpty() && full))));
    const bool itemOn = g.navImage || g.allItems;
    const bool gradient = xp && !g.graddir.isEmpty() && itemOn;

    QString C0;
    // In full screen colour 3 wins over colour 2 when both are stored; in a normal window colour 2
    // is used. With no usable stored colour the window's holdbc stands in.
    if (!loaded || (xp02.isEmpty() && (xp03.isEmpty() || !full)))
        C0 = html(f.colours().holdbc);
    else
        C0 = html(win::ColorValue((!xp03.isEmpty() && full ? xp03 : xp02).toLongLong()));

    const QString expected = ownColour ? C0 : QStringLiteral("threedface");
    const bool repaintOnly = is(ts.ReentryMode, "zz");
    // In "zz" mode an unchanged colour leaves the files and the pane untouched.
    ButtonModeState& s = buttonModeState(f);
    if (repaintOnly && s.LastNavBodyColour == expected)
        return;

    // The blend weight is 170 for directions 1 and 3 and 110 otherwise; intensify takes 30 off a
    // gradient, giving 140 or 80.
    const int m = gradient && (g.graddir == QLatin1String("1") || g.graddir == QLatin1String("3"))
                      ? 170
                      : 110;
    const int r = is(g.gradint, "x") && gradient ? m - 30 : m;
    win::ColorValue panel = 0;
    step([&] { panel = f.Picture6(5).BackColor(); });
    // The second gradient colour starts as a blend of the panel colour with white. Intensify makes
    // it pure white, and a gradcolr other than 0 overrides both.
    win::ColorValue E = controls::BlendColors(panel, 0xFFFFFF, 60);
    if (is(g.gradint, "x") && itemOn)
        E = 0xFFFFFF;
    if (f.colours().gradcolr != 0)
        E = f.colours().gradcolr;

    QString C1, C2;
    // Direction 1 runs from the panel colour to E and direction 2 the other way. Directions 3 and
    // 4 use one blended colour at both ends, so the small page looks flat.
    if (gradient) {
        C1 = html(panel);
        C2 = html(E);
        if (g.graddir == QLatin1String("2"))
            std::swap(C1, C2);
        if (g.graddir == QLatin1String("3") || g.graddir == QLatin1String("4"))
            C1 = C2 = html(controls::BlendColors(panel, E, r));
    }

    const QString source = NavImageSource(f.session.core.DataFolder, f.gifname);
    const QStringList head = {QStringLiteral("<html>"), QStringLiteral("<head>")};
    const QString system = QStringLiteral("<body topmargin=0 bgcolor=threedface >");

    QStringList small = head;
    small << pictureLine(source, 22);
    if (gradient) {
        small << QStringLiteral("<body topmargin=0 style=\"filter:progid:DXImageTransform."
                                "Microsoft.Gradient(GradientType=0, StartColorStr='%1', "
                                "EndColorStr='%2');\" bgcolor=%1>")
                     .arg(C1, C2);
        s.LastNavBodyColour = C1;
    } else if (ownColour) {
        small << QStringLiteral("<body topmargin=0  bgcolor=") + C0 + QLatin1Char('>');
        s.LastNavBodyColour = C0;
    } else {
        small << system;
        s.LastNavBodyColour = QStringLiteral("threedface");
    }
    vb::writeLines(pagePath(f, false), small);

    QStringList large = head;
    large << pictureLine(source, 32);
    // The large page gets a single blended colour where the small one has a gradient.
    if (gradient)
        large << QStringLiteral("<body topmargin=0 bgcolor=") +
                     html(controls::BlendColors(panel, E, r)) + QLatin1Char('>');
    else if (ownColour)
        large << QStringLiteral("<body topmargin=0 bgcolor=") + C0 + QLatin1Char('>');
    else
        large << system;
    vb::writeLines(pagePath(f, true), large);

    if (!repaintOnly) {
        // Marks the call as internal, so the user's large-picture choice is not flipped; it is
        // cleared again so that the next real click does flip it.
        ts.ReentryMode = QStringLiteral("x");
        ToggleLargeNavImage(f, 0);
        ts.ReentryMode.clear();
    } else {
        ToggleLargeNavImage(f, 0);
    }
}

void ReloadNavImagePage(frmBrowse& f)
{
    if (!is(f.butsw, "t"))
        return;
    step([&] { f.WebBrowser9(0).Navigate2(NavImagePagePath(f)); });
}

void ToggleLargeNavImage(frmBrowse& f, int index)
{
    if (index == 1)
        return;
    // A reference, so the tests below read the mode as it stands at that moment.
    const QString& reentry = toolbarState(f).ReentryMode;
    const bool internal = is(reentry, "x") || is(reentry, "zz");
    // The check mark has to change before NavImagePagePath is asked for the page, because that
    // function reads it.
    if (!internal)
        step([&] { f.mnulnav(0).setChecked(!f.mnulnav(0).Checked()); });
    if (f.session.core.StartupState.isEmpty()) {
        step([&] { f.WebBrowser9(0).setVisible(false); });
        step([&] { f.Timer1->setEnabled(false); });
    }
    step([&] { f.WebBrowser9(0).Navigate2(NavImagePagePath(f)); });
    if (is(f.butsw, "t") && !is(reentry, "zz"))
        step([&] { LayoutMainWindow(f); });
    // The timer is switched on again even when it was not stopped above.
    step([&] { f.Timer1->setEnabled(true); });
}

} // namespace tavrin

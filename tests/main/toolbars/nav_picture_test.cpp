/*
 * Checks the two small HTML pages that show the navigation picture, Browsehtm1.htm at 22 pixels
 * and Browsehtm2.htm at 32. WriteNavImagePages picks a body colour from the XP switch, the saved
 * theme colours, the browser's back colour or a gradient, writes both pages and remembers the
 * colour, so that a call with nothing changed does no work. The tests read the files back, mostly
 * their third line (picture) and fourth (body). NavImageSource makes the picture's address and
 * NavImagePagePath chooses the page to show. The theme colours are shared by all windows, so tests
 * that set them must clear them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/core/session.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/browser/own_pages.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

struct Nav : Window {
    Nav()
    {
        start();
        // The theme state outlives a single window, so saved colours left by another test are
        // cleared before each one; otherwise they would take the place of the colours set below.
        controls::themeState().XpColorsLoaded.clear();
        controls::themeState().XpColor[2].clear();
        controls::themeState().XpColor[3].clear();
        w().gifname = QStringLiteral("/pics/busy.gif");
        w().colours().holdbc = 0x00336699;
        w().Picture6(5).setBackColor(0x00808080);
    }
    QString small() { return data() + QStringLiteral("/Browsehtm1.htm"); }
    QString large() { return data() + QStringLiteral("/Browsehtm2.htm"); }
    QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The index counts from 0, so 3 is the fourth line, the body tag. A file that is missing or
    // too short gives an empty string, and the comparison fails instead of crashing.
    QString line4(const QString& path)
    {
        return vb::readLines(path).value_or(QStringList()).value(3);
    }
};

TEST(NavPicture, XpOffGivesBothPagesTheSystemColour)
{
    Nav t;
    t.w().xpsw.clear();
    tavrin::WriteNavImagePages(t.w());
    // The whole file is compared byte by byte, so the CRLF line ends and the odd spacing inside
    // the tags count as well.
    EXPECT_EQ(t.bytes(t.small()),
              QByteArray("<html>\r\n<head>\r\n<img src='file:///pics/busy.gif'   width=22 "
                         "height=22  /></td>\r\n<body topmargin=0 bgcolor=threedface >\r\n"));
    EXPECT_EQ(t.line4(t.large()), QStringLiteral("<body topmargin=0 bgcolor=threedface >"));
    EXPECT_EQ(vb::readLines(t.large())->value(2),
              QStringLiteral("<img src='file:///pics/busy.gif'   width=32 height=32  /></td>"));
    EXPECT_EQ(tavrin::buttonModeState(t.w()).LastNavBodyColour, QStringLiteral("threedface"));
}

TEST(NavPicture, OwnColourWithoutSavedXpColoursTakesTheBrowserBackColour)
{
    Nav t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    w.mnuchange(0).setChecked(true);
    tavrin::WriteNavImagePages(w);
    // Colour values keep red in the lowest byte, so 0x00336699 is red 99, green 66, blue 33 and
    // becomes #996633. The small page has two spaces before bgcolor here and the large page one.
    EXPECT_EQ(t.line4(t.small()), QStringLiteral("<body topmargin=0  bgcolor=#996633>"));
    EXPECT_EQ(t.line4(t.large()), QStringLiteral("<body topmargin=0 bgcolor=#996633>"));
}

TEST(NavPicture, TheSmallPagesBodyLineWithSavedColours)
{
    // Saved colours are decimal strings: 0x010203 is stored as 66051 and comes out as #030201.
    // XpColor[3] counts only in full screen and only when it is filled; in the other three rows
    // XpColor[2] is used.
    const struct {
        bool fullScreen;
        const char* xp03;
        const char* body;
    } cases[] = {
        {false, "", "<body topmargin=0  bgcolor=#030201>"},
        {false, "263430", "<body topmargin=0  bgcolor=#030201>"}, // full screen only
        {true, "263430", "<body topmargin=0  bgcolor=#060504>"},  // 0x040506
        {true, "", "<body topmargin=0  bgcolor=#030201>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The last body colour is remembered with the window, so each case gets a window of its
        // own and does not start from the colour of the case before.
        Nav t;
        tavrin::frmBrowse& w = t.w();
        w.xpsw = QStringLiteral("x");
        // A full-screen window is maximised: the layout pass that the pages' reload runs would
        // end full screen in a normal one.
        if (c.fullScreen)
            w.setWindowState(forms::vbMaximized);
        w.fullscr = c.fullScreen ? QStringLiteral("x") : QString();
        controls::ThemeState& theme = controls::themeState();
        theme.XpColorsLoaded = QStringLiteral("x");
        theme.XpColor[2] = QString::number(0x010203);
        theme.XpColor[3] = QString::fromLatin1(c.xp03);
        tavrin::WriteNavImagePages(w);
        EXPECT_EQ(t.line4(t.small()), QString::fromLatin1(c.body));
        // Cleared again because this state is shared and would otherwise reach whatever runs next.
        theme.XpColorsLoaded.clear();
        theme.XpColor[2].clear();
        theme.XpColor[3].clear();
    }
}

TEST(NavPicture, GradientsByDirection)
{
    Nav t;
    tavrin::frmBrowse& w = t.w();
    w.xpsw = QStringLiteral("x");
    w.colours().gradcolr = 0x0000FF; // red
    const win::ColorValue panel = 0x00808080;
    tavrin::NavGradient g;
    g.navImage = true;

    // Bottom up: the gradient colour starts, the panel colour ends.
    g.graddir = QStringLiteral("2");
    // The small page's bgcolor repeats the start colour of its gradient. The large page has no
    // filter and gets one flat colour instead, the panel and gradient colours blended at weight
    // 110.
    tavrin::WriteNavImagePages(w, g);
    EXPECT_EQ(t.line4(t.small()),
              QStringLiteral("<body topmargin=0 style=\"filter:progid:DXImageTransform.Microsoft."
                             "Gradient(GradientType=0, StartColorStr='#FF0000', "
                             "EndColorStr='#808080');\" bgcolor=#FF0000>"));
    EXPECT_EQ(t.line4(t.large()),
              QStringLiteral("<body topmargin=0 bgcolor=") +
                  tavrin::ColorToHtml(controls::BlendColors(panel, 0x0000FF, 110)) + ">");

    // Out to middle with intensify: one blend at weight 140 for both ends and the large page.
    g.graddir = QStringLiteral("3");
    g.gradint = QStringLiteral("x");
    // Direction and strength differ from the call before, so the body colour changes and the pages
    // are written again.
    tavrin::WriteNavImagePages(w, g);
    const QString blend = tavrin::ColorToHtml(controls::BlendColors(panel, 0x0000FF, 140));
    EXPECT_TRUE(t.line4(t.small()).contains(
        QStringLiteral("StartColorStr='%1', EndColorStr='%1'").arg(blend)));
    EXPECT_EQ(t.line4(t.large()), QStringLiteral("<body topmargin=0 bgcolor=%1>").arg(blend));

    // No item checked: no gradient.
    g.navImage = false;
    tavrin::WriteNavImagePages(w, g);
    // The XP switch is still on, but no own colour is checked and no saved colours are loaded, so
    // the system colour is what remains.
    EXPECT_EQ(t.line4(t.small()), QStringLiteral("<body topmargin=0 bgcolor=threedface >"));
}

TEST(NavPicture, ARepaintCallWithUnchangedColoursWritesNoFileAndDoesNotReload)
{
    Nav t;
    tavrin::frmBrowse& w = t.w();
    // This first call only stores the current colours, so that the next one finds nothing changed.
    // The navigation counter is connected after it and therefore counts just the later loads.
    tavrin::WriteNavImagePages(w);
    int loads = 0;
    w.WebBrowser9(0).BeforeNavigate2.connect(
        [&](browser::Dispatch, QString, int, QString, QByteArray, QString, bool&) { ++loads; });
    // With both files deleted, their absence after the next call proves that nothing was written,
    // not merely that the same text was written again.
    ASSERT_TRUE(vb::Kill(t.small()).ok());
    ASSERT_TRUE(vb::Kill(t.large()).ok());
    tavrin::ToolbarState& s = tavrin::toolbarState(w);
    // A marker value: if it is still there afterwards, the skipped call has neither set nor
    // cleared the re-entry mode.
    s.ReentryMode = QStringLiteral("zz");
    tavrin::WriteNavImagePages(w);
    EXPECT_FALSE(vb::FileExists(t.small()));
    EXPECT_FALSE(vb::FileExists(t.large()));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(s.ReentryMode, QStringLiteral("zz"));
    // A changed colour is written even then.
    w.xpsw = QStringLiteral("x");
    w.mnuchange(0).setChecked(true);
    tavrin::WriteNavImagePages(w);
    EXPECT_TRUE(vb::FileExists(t.small()));
    s.ReentryMode.clear();
}

TEST(NavPicture, ThePicturePathIsAnEscapedFileUrl)
{
    // The address goes into a src attribute in single quotes, so the apostrophe must become %27 or
    // it would end the attribute early. Space and angle brackets are percent-encoded too, and & is
    // written as the HTML entity.
    EXPECT_EQ(tavrin::NavImageSource(QStringLiteral("/a b/it's <x>&y.gif")),
              QStringLiteral("file:///a%20b/it%27s%20%3Cx%3E&amp;y.gif"));
    EXPECT_TRUE(tavrin::NavImageSource(QString()).isEmpty());
}

// The pages come through the data folder's own scheme, which reaches no file: picture: a
// picture that exists, wherever it lies, is named as the folder shares it with its pages.
TEST(NavPicture, AnExistingPictureIsNamedAsSharedWithTheFolderPages)
{
    Nav t;
    t.w().xpsw.clear();
    // The picture lies outside the data folder, and its name has a space, an apostrophe and angle
    // brackets. The shared name begins with "~picture-" and keeps the extension.
    const QString picture = t.data() + QStringLiteral("/../pictures/it's <busy>.gif");
    ASSERT_TRUE(vb::MkPath(t.data() + QStringLiteral("/../pictures")));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a");
    file.close();
    t.w().gifname = picture;
    tavrin::WriteNavImagePages(t.w());
    // Asked again after the pages were written, it must give the same name that they already
    // contain, since the loop below compares the two.
    const QString source = tavrin::NavImageSource(t.data(), picture);
    EXPECT_TRUE(source.startsWith(QStringLiteral("~picture-"))) << source.toStdString();
    EXPECT_TRUE(source.endsWith(QStringLiteral(".gif"))) << source.toStdString();
    for (const QString& page : {t.small(), t.large()})
        EXPECT_TRUE(vb::readLines(page)->value(2).startsWith("<img src='" + source + "'"))
            << page.toStdString();
    // Served to the folder's own pages from the picture's file, and to nobody else.
    const QUrl address(QStringLiteral("appdata://data/") + source);
    // The third argument is the page that asks. A page of the data folder gets the file, with the
    // ".." resolved in its path; a page from the web gets no value.
    const auto served = browser::ownPageFile(t.data(), address,
                                             QUrl(QStringLiteral("appdata://data/Browsehtm1.htm")));
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->path, QFileInfo(picture).canonicalFilePath());
    EXPECT_FALSE(
        browser::ownPageFile(t.data(), address, QUrl(QStringLiteral("http://example.com/")))
            .has_value());
    // No such file: its file address, as before; no picture: nothing.
    EXPECT_EQ(tavrin::NavImageSource(t.data(), QStringLiteral("/pics/busy.gif")),
              QStringLiteral("file:///pics/busy.gif"));
    EXPECT_TRUE(tavrin::NavImageSource(t.data(), QString()).isEmpty());
}

TEST(NavPicture, LargeItemFlipsAndTheLargePageIsChosen)
{
    Nav t;
    tavrin::frmBrowse& w = t.w();
    // A known starting point, because a click flips the item and the page follows it: unchecked
    // gives the small page, checked the large one.
    w.mnulnav(0).setChecked(false);
    EXPECT_TRUE(tavrin::NavImagePagePath(w).endsWith("/Browsehtm1.htm"));
    w.mnulnav(0).Click.raise();
    EXPECT_TRUE(w.mnulnav(0).Checked());
    EXPECT_TRUE(tavrin::NavImagePagePath(w).endsWith("/Browsehtm2.htm"));
    EXPECT_TRUE(w.Timer1->Enabled());
    // An internal call does not flip it.
    tavrin::toolbarState(w).ReentryMode = QStringLiteral("x");
    tavrin::ToggleLargeNavImage(w, 0);
    EXPECT_TRUE(w.mnulnav(0).Checked());
    tavrin::toolbarState(w).ReentryMode.clear();
    // Full screen with large icons and without its toolbars shows the large page anyway.
    w.mnulnav(0).setChecked(false);
    // The large page needs all three here: full screen on, fulltool empty and large icons checked.
    // Filling fulltool alone brings the small page back, as the item itself is unchecked.
    w.fullscr = QStringLiteral("x");
    w.fulltool.clear();
    w.mnularge->setChecked(true);
    EXPECT_TRUE(tavrin::NavImagePagePath(w).endsWith("/Browsehtm2.htm"));
    w.fulltool = QStringLiteral("x");
    EXPECT_TRUE(tavrin::NavImagePagePath(w).endsWith("/Browsehtm1.htm"));
}

} // namespace

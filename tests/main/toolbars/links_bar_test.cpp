/*
 * Checks how LoadLinksBar turns the user's links file into captions, tips, addresses and button
 * pictures, and when it lets the bar be seen. Each test writes the file first, calls the loader,
 * then reads the outcome from toolbarState and from the window's controls. The entry arrays count
 * from 1, so the first line of the file lands in slot 1.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "main/core/session.h"
#include "main/favorites/links_bar_entries.h"
#include "main/toolbars/links_bar.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

struct Links : Window {
    Links()
    {
        start();
        // Toolbar mode is set by hand because the loader hides the bar in image mode, whatever the
        // file holds.
        w().butsw = QStringLiteral("t");
    }
    void links(const QStringList& lines)
    {
        vb::writeLines(tavrin::favorites::LinksFilePath(data(), user()), lines);
    }
};

TEST(LinksBar, FieldsOfEachLineAndEmptySlotsForMissingLines)
{
    Links t;
    // A line splits at "^" into caption, tip and address. The second line has three empty fields,
    // and the third has no separator, so all of it is the caption and its address stays empty.
    t.links({QStringLiteral("Alpha^Tip A^http://a.test/"), QStringLiteral("^^"),
             QStringLiteral("Only a name")});
    tavrin::frmBrowse& w = t.w();
    // Slot 15 lies beyond the three lines written, so this old text goes away only if the load
    // also clears the slots without a line.
    tavrin::toolbarState(w).LinkCaptions[15] = QStringLiteral("stale");
    tavrin::LoadLinksBar(w);
    EXPECT_EQ(tavrin::toolbarState(w).LinkCaptions[1], QStringLiteral("Alpha"));
    EXPECT_EQ(tavrin::toolbarState(w).LinkTips[1], QStringLiteral("Tip A"));
    EXPECT_EQ(tavrin::toolbarState(w).LinkUrls[1], QStringLiteral("http://a.test/"));
    EXPECT_TRUE(tavrin::toolbarState(w).LinkCaptions[2].isEmpty());
    EXPECT_EQ(tavrin::toolbarState(w).LinkCaptions[3], QStringLiteral("Only a name"));
    EXPECT_TRUE(tavrin::toolbarState(w).LinkUrls[3].isEmpty());
    for (int i = 4; i <= 15; ++i) {
        EXPECT_TRUE(tavrin::toolbarState(w).LinkCaptions[std::size_t(i)].isEmpty()) << i;
        EXPECT_TRUE(tavrin::toolbarState(w).LinkUrls[std::size_t(i)].isEmpty()) << i;
    }
    // The placeholder text of an empty bar is no link.
    for (const QString& c : tavrin::toolbarState(w).LinkCaptions)
        EXPECT_FALSE(c.contains(QStringLiteral("No Links Defined")));
}

TEST(LinksBar, ACachedSiteIconIsTheButtonsPicture)
{
    Links t;
    tavrin::frmBrowse& w = t.w();
    t.links({QStringLiteral("Site^^http://a.b.c/page"), QStringLiteral("Plain^^http://nodot/")});
    vb::MkPath(t.session->core.SiteIconFolder);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // For the host a.b.c the cached icon is looked up as a_b.ico. The data under that name is PNG,
    // which the loader must accept too.
    ASSERT_TRUE(icon.save(t.session->core.SiteIconFolder + QStringLiteral("a_b.ico"), "PNG"));
    tavrin::LoadLinksBar(w);
    // Button 90 belongs to the first line and button 91 to the second.
    EXPECT_TRUE(bool(w.ucButton1(90).ButtonPicture()));
    // Without a site icon the button shows the built-in link picture instead.
    ASSERT_TRUE(bool(w.ucButton1(91).ButtonPicture()));
    EXPECT_NE(w.ucButton1(90).ButtonPicture().image(), w.ucButton1(91).ButtonPicture().image());
}

TEST(LinksBar, OutsideToolbarModeTheBarStaysHidden)
{
    Links t;
    tavrin::frmBrowse& w = t.w();
    t.links({QStringLiteral("Alpha^^http://a.test/")});
    w.butsw = QStringLiteral("i");
    // Shown beforehand, so that the check below proves the load itself hides the bar. The entries
    // are filled in all the same.
    w.Picture6(15).setVisible(true);
    tavrin::LoadLinksBar(w);
    EXPECT_FALSE(w.Picture6(15).Visible());
    EXPECT_EQ(tavrin::toolbarState(w).LinkCaptions[1], QStringLiteral("Alpha"));
    w.butsw = QStringLiteral("t");
    w.mnutbars(12).setChecked(true);
    tavrin::LoadLinksBar(w);
    EXPECT_TRUE(w.Picture6(15).Visible());
}

} // namespace

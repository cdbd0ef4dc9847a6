/*
 * Checks the page written to show a picture, the text size command and File Open. Opening a jpg
 * writes a three-line page into the data folder, and its second line carries the picture's address
 * and size. ApplyTextSize looks at the address box: for such a page it rewrites that line and
 * stores the size index, otherwise it sets the zoom level of the window's browsers. The tests
 * therefore set Combo1 before they call it. Other tests check that files outside the data folder
 * stay untouched and that a kept page still reaches its own picture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "main/desktop/image_viewer.h"
#include "main/desktop/text_size.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/web_browser.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

// Reads the zoom level by passing no input value and an output variant. An unfilled variant also
// converts to 0, which is itself a valid level, so a result of 0 is weaker proof than the others.
int textSizeOf(browser::WebBrowser& b)
{
    QVariant level;
    b.ExecWB(browser::OLECMDID_ZOOM, browser::OLECMDEXECOPT_DONTPROMPTUSER, {}, &level);
    return level.toInt();
}

// A picture on disk outside the data folder, chosen through File Open.
struct Viewer : AnnaRunning {
    // Members are initialised in the order they are declared, so this must stay above picture,
    // which is built from it.
    QString pictures = env.path(QStringLiteral("Pictures"));
    QString picture = pictures + QStringLiteral("/Beach Day.jpg");
    Viewer()
    {
        vb::MkPath(pictures);
        // The bytes need not be an image: the kind is judged by the file extension and the page's
        // size comes from the size index.
        vb::writeText(picture, QStringLiteral("not really a jpeg"));
    }
    QString page() const { return d + QStringLiteral("/Z_JPGQvVIEW_Beach Day.htm"); }
    // Queues the dialog's answer before raising the menu click that asks for it, then advances the
    // test clock so that the navigation can finish. The result is the current tab's address, which
    // is the old one if the file went elsewhere.
    QString open(const QString& file)
    {
        dialogs.expectFileOpen(file, QStringLiteral("All Files"));
        w().mnuope->Click.raise();
        clock->advance(500);
        return w().TabBrowser(w().websw)->LocationURL();
    }
};

TEST(ImageViewer, SizeTableWithAndWithoutSwap)
{
    struct Case {
        int index;
        bool swapped;
        QSize want;
    };
    // Swapping exchanges the two sides, so index 4 gives 1152 by 864 or 864 by 1152. Indexes
    // outside 0 to 4 give a default QSize, which is invalid, rather than the nearest entry.
    for (const Case c :
         {Case{0, false, {400, 300}}, Case{1, false, {640, 480}}, Case{2, false, {800, 600}},
          Case{3, false, {1024, 768}}, Case{4, false, {1152, 864}}, Case{4, true, {864, 1152}},
          Case{0, true, {300, 400}}, Case{5, false, {}}, Case{-1, true, {}}})
        EXPECT_EQ(tavrin::ImageViewSize(c.index, c.swapped), c.want) << c.index;
    // The text after the last dot decides, whatever its case: "a.b.Pdf" counts as pdf, and a name
    // without a dot does not open in the browser.
    EXPECT_TRUE(tavrin::OpensInBrowser(QStringLiteral("a.b.Pdf")));
    EXPECT_TRUE(tavrin::OpensInBrowser(QStringLiteral("C:/x/Beach Day.jpg")));
    EXPECT_FALSE(tavrin::OpensInBrowser(QStringLiteral("archive.zip")));
    EXPECT_FALSE(tavrin::OpensInBrowser(QStringLiteral("README")));
}

TEST(ImageViewer, OpeningAJpgWritesItsViewerPageAndShowsIt)
{
    Viewer v;
    // The 800 by 600 expected below rests on this starting index.
    ASSERT_EQ(v.session->core.ImageViewSizeIndex, 2);
    const QString shown = v.open(v.picture);
    EXPECT_EQ(QUrl(shown).toLocalFile(), v.page());
    const QStringList lines = *vb::readLines(v.page());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("<html>"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<img src='"))) << lines[1].toStdString();
    // The spacing is part of the check: a new page has two blanks before the closing slash, while
    // a resized one has a single blank.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("'   width=800 height=600  /></td>")));
    // The picture lies outside the data folder: the page names it by its own file address,
    // which the folder's scheme shares with the page as it serves it.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<img src='") +
                                    QUrl::fromLocalFile(v.picture).toEncoded()))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("<li> Clicking the SIZE button makes image smaller to "
                                       "larger. Shift-SIZE reverses width/height."));
    // Typed into the history.
    EXPECT_GE(v.w().List1(1).ListCount(), 1);
}

// A viewer page kept past the process that wrote it (a home page, a favorite) is served by the
// next one, whose shared pictures start empty: the page still shows its own picture, and
// through it nothing else outside the folder can be reached.
TEST(ImageViewer, AKeptPageShowsItsOwnPictureInTheNextProcessAndNothingElse)
{
    Viewer v;
    v.open(v.picture);
    QFile page(v.page());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray written = page.readAll();
    // The next process: a data folder whose pictures nobody has shared yet.
    const QString next = v.env.path(QStringLiteral("next-data"));
    vb::MkPath(next);
    // Sharing replaces the picture's file address in the page with a generated name such as
    // ~picture-1.jpg, which the pattern below picks out.
    const QString served = QString::fromUtf8(browser::shareNamedMedia(next, written));
    const QRegularExpression named(QStringLiteral("src='(~picture-\\d+\\.jpg)'"));
    const QRegularExpressionMatch m = named.match(served);
    ASSERT_TRUE(m.hasMatch()) << served.toStdString();
    // The asking page is passed along because the answer depends on who asks: this page gets the
    // picture, a web page asking for the same name does not.
    const QUrl ownPage(QStringLiteral("appdata://data/JPGQvVIEW_Beach%20Day.htm"));
    const auto picture = browser::ownPageFile(
        next, QUrl(QStringLiteral("appdata://data/") + m.captured(1)), ownPage);
    ASSERT_TRUE(picture.has_value());
    // The expected path is made canonical because the returned one has its symbolic links
    // resolved, and a temporary folder may lie behind such a link.
    EXPECT_EQ(picture->path, QFileInfo(v.picture).canonicalFilePath());
    // Only that one picture: no other name of the scheme reaches outside the folder, and a web
    // page cannot ask for the shared one.
    EXPECT_FALSE(
        browser::ownPageFile(next, QUrl(QStringLiteral("appdata://data/~picture-9.jpg")), ownPage));
    EXPECT_FALSE(browser::ownPageFile(next, QUrl(QStringLiteral("appdata://data/") + m.captured(1)),
                                      QUrl(QStringLiteral("http://a.test/"))));
}

TEST(ImageViewer, SmallestRewritesTheSecondLineAndRefreshesTheTab)
{
    Viewer v;
    const QString shown = v.open(v.picture);
    // The address box must name the viewer page, or the choice would be taken as a text size.
    v.w().Combo1->setText(shown);
    const QString before = vb::readLines(v.page())->at(1);
    tavrin::ApplyTextSize(v.w(), 0);
    const QStringList lines = *vb::readLines(v.page());
    ASSERT_EQ(lines.size(), 3);
    // Everything before "width" must survive the rewrite: the picture's address, its closing quote
    // and the three blanks.
    const QString head = before.left(before.indexOf(QStringLiteral("width")));
    EXPECT_EQ(lines[1], head + QStringLiteral("width=400 height=300 /></td>"));
    EXPECT_EQ(v.session->core.ImageViewSizeIndex, 0);
    // Not a text size: the browsers keep theirs.
    EXPECT_EQ(textSizeOf(*v.w().WebBrowser1), browser::kTextSizeMedium);
}

TEST(TextSize, LargeSetsLevelThreeOnEveryBrowserOfTheWindow)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    // An ordinary web address makes the choice a text size instead of a picture size.
    w.Combo1->setText(QStringLiteral("http://one.test/"));
    tavrin::ApplyTextSize(w, 3);
    EXPECT_EQ(textSizeOf(*w.WebBrowser1), 3);
    EXPECT_EQ(textSizeOf(*w.WebBrowser2), 3);
    // Browsers 2 to 20 need not all exist; find() gives null for a number without one, and that
    // number is skipped.
    for (int n = 2; n <= 20; ++n)
        if (browser::WebBrowser* b = w.WebBrowser9.find(n)) {
            EXPECT_EQ(textSizeOf(*b), 3) << n;
        }
}

TEST(TextSize, TheListOpensWithTheFirstWindowsSizeAndAChoiceApplies)
{
    AnnaRunning a;
    tavrin::frmBrowse& w = a.w();
    // Level 4 differs from the medium default, so the selected row checked below must come from
    // this browser.
    w.WebBrowser1->ExecWB(browser::OLECMDID_ZOOM, browser::OLECMDEXECOPT_DONTPROMPTUSER, 4);
    tavrin::ShowTextSizeList(w);
    forms::ListBox& list = w.List1(0);
    EXPECT_TRUE(list.Visible());
    EXPECT_EQ(w.ddown, QStringLiteral("zoom"));
    ASSERT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.List(3), QStringLiteral("   Large"));
    EXPECT_EQ(list.ListIndex(), 4);
    EXPECT_EQ(list.Width(), 1100);
    EXPECT_EQ(list.Height(), 1200);
    // Setting the index acts as the user's choice: it closes the list, clears ddown and applies
    // level 1 at once.
    list.setListIndex(1);
    EXPECT_FALSE(list.Visible());
    EXPECT_EQ(w.ddown, QString());
    EXPECT_EQ(textSizeOf(*w.WebBrowser1), 1);
}

TEST(ImageViewer, APageOutsideTheDataFolderIsNeverRewritten)
{
    Viewer v;
    // The file name and the markup both match a real viewer page, so the folder is the one thing
    // that can rule it out.
    const QString elsewhere = v.pictures + QStringLiteral("/Z_JPGQvVIEW_trap.htm");
    const QStringList original{QStringLiteral("<html>"),
                               QStringLiteral("<img src='x.jpg'   width=800 height=600  /></td>"),
                               QStringLiteral("keep me")};
    vb::writeLines(elsewhere, original);
    const QString address = QUrl::fromLocalFile(elsewhere).toString();
    v.w().Combo1->setText(address);
    tavrin::ApplyTextSize(v.w(), 0);
    EXPECT_EQ(*vb::readLines(elsewhere), original);
    // The choice became a text size instead.
    EXPECT_EQ(textSizeOf(*v.w().WebBrowser1), 0);
    EXPECT_EQ(tavrin::OwnViewerPageOf(v.d, address), QString());
    EXPECT_EQ(tavrin::OwnViewerPageOf(v.d, QStringLiteral("http://x.test/Z_JPGQvVIEW_a.htm")),
              QString());
    // The path begins with the data folder but climbs out through "..", so comparing the start of
    // the text would not be enough.
    EXPECT_EQ(
        tavrin::OwnViewerPageOf(v.d, QUrl::fromLocalFile(v.d + "/../Z_JPGQvVIEW_a.htm").toString()),
        QString());
}

TEST(ImageViewer, AMissingOrShortPageIsLeftAsItIs)
{
    Viewer v;
    EXPECT_FALSE(tavrin::ResizeImageViewPage(
        *v.session, QUrl::fromLocalFile(v.d + "/Z_JPGQvVIEW_none.htm").toString(), 0));
    EXPECT_FALSE(vb::FileExists(v.d + "/Z_JPGQvVIEW_none.htm"));
    const QString shortPage = v.d + QStringLiteral("/Z_JPGQvVIEW_short.htm");
    // With a single line there is no second line to replace, so the call must report failure and
    // leave the file alone.
    vb::writeLines(shortPage, {QStringLiteral("<html>")});
    EXPECT_FALSE(
        tavrin::ResizeImageViewPage(*v.session, QUrl::fromLocalFile(shortPage).toString(), 0));
    EXPECT_EQ(*vb::readLines(shortPage), QStringList{QStringLiteral("<html>")});
    // Neither failed call may store size index 0; the starting value remains.
    EXPECT_EQ(v.session->core.ImageViewSizeIndex, 2);
}

TEST(FileOpen, OtherKindsGoToTheDesktopAndCancelDoesNothing)
{
    Viewer v;
    const QString zip = v.pictures + QStringLiteral("/archive.zip");
    vb::writeText(zip, QStringLiteral("zip"));
    const QString before = v.w().TabBrowser(v.w().websw)->LocationURL();
    v.open(zip);
    // Stops the test if nothing was started, since the next line reads the first call.
    ASSERT_EQ(v.processes.calls().size(), 1u);
    EXPECT_EQ(v.processes.calls()[0].program, zip);
    EXPECT_EQ(v.w().TabBrowser(v.w().websw)->LocationURL(), before);
    v.dialogs.expectFileOpenCancel();
    v.w().mnuope->Click.raise();
    EXPECT_EQ(v.processes.calls().size(), 1u);
}

TEST(FileOpen, APopupWindowShowsAJpgDirectly)
{
    Viewer v;
    // This flag marks the window as a popup, where the tab goes to the picture itself and no
    // viewer page is written.
    v.w().offsw = QStringLiteral("x");
    const QString shown = v.open(v.picture);
    v.w().offsw.clear();
    EXPECT_EQ(QUrl(shown).toLocalFile(), v.picture);
    EXPECT_FALSE(vb::FileExists(v.page()));
}

} // namespace

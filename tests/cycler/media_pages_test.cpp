#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "cycler/engine/media_pages.h"

using namespace quorrel;

TEST(MediaPages, SizeTable)
{
    EXPECT_EQ(mediaSize("0"), QSize(240, 180));
    EXPECT_EQ(mediaSize("2"), QSize(640, 480));
    EXPECT_EQ(mediaSize("11"), QSize(864, 1152));
    EXPECT_FALSE(mediaSize(""));
    EXPECT_FALSE(mediaSize("12"));
    EXPECT_FALSE(mediaSize("x"));
}

TEST(MediaPages, KindsAndBaseName)
{
    EXPECT_TRUE(isVideoAddress("http://my.avi.host/clip"));
    EXPECT_TRUE(isVideoAddress("/v/a.MpEg"));
    // The formats the browser plays, by the file's ending.
    for (const char* v : {"/v/a.webm", "/v/a.MP4", "/v/a.m4v", "/v/a.ogg", "C:\\v\\a.OGV",
                          "http://h.test/a.webm?x=1", "http://h.test/a.mp4#t=5"})
        EXPECT_TRUE(isVideoAddress(v)) << v;
    for (const char* v : {"/v/a.webm.txt", "http://h.test/a.mp4x", "http://mp4.test/", "/v/ogg"})
        EXPECT_FALSE(isVideoAddress(v)) << v;
    EXPECT_TRUE(isPictureAddress("C:\\Pics\\a.JPG"));
    EXPECT_TRUE(isPictureAddress("/p/b.gif"));
    EXPECT_EQ(mediaBaseName("/home/u/pics/holiday.2.jpg"), "holiday.2");
    EXPECT_EQ(mediaBaseName("C:\\Pics\\a.jpg"), "a");
    EXPECT_EQ(mediaBaseName("noext"), "noext");
}

TEST(MediaPages, PictureLinesBySize)
{
    const QString a = "http://h.test/p/a.jpg";
    EXPECT_EQ(picturePageLines(a, "", "None"),
              QStringList({"<html>", "<img src='http://h.test/p/a.jpg'    /></td>"}));
    EXPECT_EQ(picturePageLines(a, "2", "None"),
              QStringList({"<html>", "<img src='http://h.test/p/a.jpg'   width=640 height=480 "
                                     "style=\"position: absolute; left: 0; top: 0\" /></td>"}));
    // Size 0 has two blanks before the end of the tag.
    EXPECT_EQ(picturePageLines(a, "0", "None").value(1),
              "<img src='http://h.test/p/a.jpg'   width=240 height=180 "
              "style=\"position: absolute; left: 0; top: 0\"  /></td>");
    // A .gif is always at its natural size; an unknown size has no picture line.
    EXPECT_EQ(picturePageLines("http://h.test/b.GIF", "3", "None").value(1),
              "<img src='http://h.test/b.GIF'    /></td>");
    EXPECT_EQ(picturePageLines(a, "12", "None"), QStringList({"<html>"}));
    // The transition lines follow "<html>".
    EXPECT_EQ(picturePageLines(a, "", "Fade"),
              QStringList({"<html>", "<meta http-equiv=\"Page-Enter\" ",
                           "content=\"progid:DXImageTransform.Microsoft.Fade(Duration=1)\">",
                           "<img src='http://h.test/p/a.jpg'    /></td>"}));
    EXPECT_EQ(transitionLines("None"), QStringList());
    // The tag goes on over two lines of the page: the first keeps its trailing blank, so that
    // the attributes stay apart once the lines are joined.
    const QStringList fade = transitionLines("Fade");
    ASSERT_EQ(fade.size(), 2);
    EXPECT_TRUE(fade[0].endsWith(QLatin1Char(' ')));
    EXPECT_EQ((fade[0] + fade[1]).count(QStringLiteral("\" content=")), 1);
}

TEST(MediaPages, VideoLines)
{
    const QStringList l = videoPageLines("/v/clip.avi", "2", "Iris");
    ASSERT_GE(l.size(), 12);
    EXPECT_EQ(l[0], "<html>");
    EXPECT_EQ(l[2], "content=\"progid:DXImageTransform.Microsoft.Iris(Duration=1)\">");
    EXPECT_EQ(l[3], "<title> Play Quorrel Video File </title>");
    EXPECT_EQ(l[4], "</head>");
    EXPECT_EQ(l[5], "<body lang=EN-US style='tab-interval:.5in' onload=\"StartMeUp()\">");
    EXPECT_EQ(l[8], "<video ID=\"Player\" width=\"640\" height=\"480\" autoplay");
    EXPECT_EQ(l[10], "  <source src=\"file:///v/clip.avi\">");
    EXPECT_EQ(l.last(), "</html>");
    EXPECT_EQ(videoPageLines("/v/c.avi", "", "None")[6], "<video ID=\"Player\" autoplay");
    // Size 12: no player line.
    for (const QString& line : videoPageLines("/v/c.avi", "12", "None"))
        EXPECT_FALSE(line.startsWith("<video")) << line.toStdString();
}

TEST(MediaPages, VideoPageReportsItsPlayerThroughItsTitle)
{
    // The player's first frame and its failure (its own or its source's, heard on the way down
    // to the source) are told through the title; the file's name waits in place of the player.
    const QString page = videoPageLines("/v/it's.wmv", "2", "None").join('\n');
    EXPECT_TRUE(page.contains("p.addEventListener(\"loadeddata\", shown);"));
    EXPECT_TRUE(page.contains("p.addEventListener(\"playing\", shown);"));
    EXPECT_TRUE(page.contains("p.addEventListener(\"error\", function () {"));
    EXPECT_TRUE(page.contains("}, true);"));
    EXPECT_TRUE(page.contains("tell(\"Cannot Play\")"));
    EXPECT_TRUE(page.contains(">it&#39;s.wmv</div>"));
    EXPECT_TRUE(page.endsWith("</SCRIPT>\n</body>\n</html>"));

    struct Case {
        const char* title;
        VideoReport want;
    };
    const Case cases[] = {
        {"Play Quorrel Video File", VideoReport::None},
        {"Play Quorrel Video File - Playing", VideoReport::Shown},
        {"Play Quorrel Video File - No Player", VideoReport::Shown},
        {"Play Quorrel Video File - Cannot Play", VideoReport::Unplayable},
        {"Cannot Play", VideoReport::None},
        {"Some page - Playing", VideoReport::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoReport(c.title), c.want) << c.title;
}

TEST(MediaPages, QuotesInAnAddressCannotAddMarkup)
{
    const QString evil = "http://h.test/a.jpg' onerror='alert(1)";
    const QString line = picturePageLines(evil, "", "None").value(1);
    EXPECT_EQ(line, "<img src='http://h.test/a.jpg&#39; onerror=&#39;alert(1)'    /></td>");
    const QStringList v =
        videoPageLines("http://h.test/x.avi\"><script>alert(1)</script>", "", "None");
    EXPECT_TRUE(v.join('\n').contains("x.avi&quot;&gt;&lt;script&gt;"));
    EXPECT_FALSE(v.join('\n').contains("<script>"));
    // A local file name with "#" or "%" is a file address, not a URL fragment.
    EXPECT_EQ(mediaAttribute("/p/a#1 %.jpg"), "file:///p/a%231%20%25.jpg");
}

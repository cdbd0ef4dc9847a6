#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "controls/lists/media_pages.h"

// A play-list is a plain text file that anyone may hand to the programs: none of its fields may
// add markup or script to the page that shows its pictures and videos.

using namespace lists;

namespace {

const QString kPicture = QStringLiteral("http://h.test/p/a.jpg");
const QString kVideo = QStringLiteral("http://h.test/v/clip.avi");

QString pageText(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// The value of the first attribute that starts at `opening` (which ends with its quote) runs up
// to the next quote of the same kind: nothing written after that may come from the list.
QString attributeValue(const QString& line, const QString& opening)
{
    const qsizetype start = line.indexOf(opening);
    if (start < 0)
        return QString();
    const QChar quote = opening.back();
    const qsizetype from = start + opening.size();
    const qsizetype end = line.indexOf(quote, from);
    return end < 0 ? QString() : line.mid(from, end - from);
}

} // namespace

TEST(MediaPageEscaping, EveryKnownEffectKeepsItsTwoLines)
{
    const QStringList names = transitionEffectNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.first(), "Blinds");
    EXPECT_EQ(names.last(), "ZigZag");
    for (const QString& name : names) {
        EXPECT_EQ(transitionLines(name),
                  QStringList(
                      {"<meta http-equiv=\"Page-Enter\" ",
                       "content=\"progid:DXImageTransform.Microsoft." + name + "(Duration=1)\">"}))
            << name.toStdString();
        EXPECT_EQ(
            picturePageLines(kPicture, "", name),
            QStringList({"<html>", "<meta http-equiv=\"Page-Enter\" ",
                         "content=\"progid:DXImageTransform.Microsoft." + name + "(Duration=1)\">",
                         "<img src='http://h.test/p/a.jpg'    /></td>"}))
            << name.toStdString();
        const QStringList video = videoPageLines(kVideo, "2", name, "Play Video");
        EXPECT_EQ(video.value(1), "<meta http-equiv=\"Page-Enter\" ");
        EXPECT_EQ(video.value(2),
                  "content=\"progid:DXImageTransform.Microsoft." + name + "(Duration=1)\">");
        EXPECT_EQ(video.value(3), "<title> Play Video </title>");
    }
}

// Anything but a known name, the two choices that are not transitions included, writes no
// transition at all: the page is the one "None" gives.
TEST(MediaPageEscaping, AnEffectThatIsNotAKnownNameWritesNoTransition)
{
    const QString hostile[] = {
        "Fade\"><script>alert(1)</script>",
        "Fade'><script>alert(1)</script>",
        "Fade(Duration=1)\" onload=\"alert(1)",
        "<script>alert(1)</script>",
        "Fade<",
        "Fade\r\n<script>alert(1)</script>",
        "Fade\n",
        " Fade",
        "fade",
        "Fade&",
        "",
        "None",
        "Random Effects",
    };
    const QStringList plainPicture = picturePageLines(kPicture, "2", "None");
    const QStringList plainVideo = videoPageLines(kVideo, "2", "None", "Play Video");
    for (const QString& effect : hostile) {
        const std::string shown = effect.toStdString();
        EXPECT_EQ(transitionLines(effect), QStringList()) << shown;
        EXPECT_EQ(picturePageLines(kPicture, "2", effect), plainPicture) << shown;
        EXPECT_EQ(videoPageLines(kVideo, "2", effect, "Play Video"), plainVideo) << shown;
        EXPECT_FALSE(pageText(picturePageLines(kPicture, "2", effect)).contains("Page-Enter"))
            << shown;
    }
}

TEST(MediaPageEscaping, TheVideoTitleIsPageText)
{
    const QString titles[] = {
        "</title><script>alert(1)</script>",
        "A & B \"quoted\" 'single' <b>",
        "</TITLE><SCRIPT src=x></SCRIPT>",
    };
    for (const QString& title : titles) {
        const std::string shown = title.toStdString();
        const QStringList lines = videoPageLines(kVideo, "2", "Fade", title);
        const QString titleLine = lines.value(3);
        ASSERT_TRUE(titleLine.startsWith("<title> ")) << shown;
        ASSERT_TRUE(titleLine.endsWith(" </title>")) << shown;
        const QString text = titleLine.mid(8, titleLine.size() - 8 - 9);
        EXPECT_FALSE(text.contains('<')) << shown;
        EXPECT_FALSE(text.contains('>')) << shown;
        // Only the page's own script: one opening tag, the player's.
        EXPECT_EQ(pageText(lines).count("<script", Qt::CaseInsensitive), 1) << shown;
    }
    EXPECT_EQ(videoPageLines(kVideo, "2", "None", "</title><script>alert(1)</script>").value(1),
              "<title> &lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt; </title>");
    EXPECT_EQ(videoPageLines(kVideo, "2", "None", "A & B").value(1), "<title> A &amp; B </title>");
    // The titles the programs give stay as they are.
    EXPECT_EQ(videoPageLines(kVideo, "2", "None", "Play AutoBrowse Video File").value(1),
              "<title> Play AutoBrowse Video File </title>");
}

// The picture page quotes its address with ' and the video page with ": both quotes (and the
// brackets) are escaped, so the value ends where the page means it to.
TEST(MediaPageEscaping, AnAddressStaysInsideItsAttribute)
{
    const QString addresses[] = {
        "http://h.test/a'b\"c<d>e&f.jpg",
        "http://h.test/x.jpg' onerror='alert(1)",
        "http://h.test/x.jpg\" onerror=\"alert(1)",
        "http://h.test/x.jpg'><script>alert(1)</script>",
        "http://h.test/x.avi\"><script>alert(1)</script>.jpg",
        "/local/it's \"here\" <now>.jpg",
        "C:\\Pics\\o'neil\".jpg",
    };
    for (const QString& address : addresses) {
        const std::string shown = address.toStdString();
        for (const QString& size : {QString(), QStringLiteral("0"), QStringLiteral("2")}) {
            const QStringList picture = picturePageLines(address, size, "Fade");
            ASSERT_EQ(picture.size(), 4) << shown;
            const QString img = picture.value(3);
            EXPECT_FALSE(pageText(picture).contains("<script", Qt::CaseInsensitive)) << shown;
            const QString value = attributeValue(img, "<img src='");
            EXPECT_EQ(value, mediaAttribute(address)) << shown;
            EXPECT_FALSE(value.contains('"') || value.contains('<') || value.contains('>'))
                << shown;
            // The attribute's closing quote is followed by the page's own text only.
            const QString rest = img.mid(img.indexOf(value) + value.size());
            EXPECT_TRUE(rest.startsWith("'    /></td>") || rest.startsWith("'   width="))
                << rest.toStdString();
        }
        const QStringList video = videoPageLines(address, "2", "Fade", "Play Video");
        EXPECT_EQ(pageText(video).count("<script", Qt::CaseInsensitive), 1) << shown;
        EXPECT_TRUE(video.contains("  <source src=\"" + mediaAttribute(address) + "\">")) << shown;
    }
    EXPECT_EQ(mediaAttribute("http://h.test/a'b\"c<d>e&f.jpg"),
              "http://h.test/a&#39;b&quot;c&lt;d&gt;e&amp;f.jpg");
}

// The size only ever reaches the page as a number from the size table.
TEST(MediaPageEscaping, ASizeIsWrittenAsANumberOrNotAtAll)
{
    for (const QString& size :
         {QStringLiteral("2' onerror='alert(1)"), QStringLiteral("<script>alert(1)</script>"),
          QStringLiteral("2\"><script>")}) {
        const std::string shown = size.toStdString();
        const QString picture = pageText(picturePageLines(kPicture, size, "None"));
        EXPECT_FALSE(picture.contains("script")) << shown;
        EXPECT_FALSE(picture.contains("onerror")) << shown;
        const QString video = pageText(videoPageLines(kVideo, size, "None", "Play Video"));
        EXPECT_EQ(video.count("<script", Qt::CaseInsensitive), 1) << shown;
        EXPECT_FALSE(video.contains("onerror")) << shown;
    }
    EXPECT_TRUE(
        pageText(picturePageLines(kPicture, " 2 ", "None")).contains("width=640 height=480"));
}

// The title of a page file, read as the engine shows it, for pages the browser answers from
// their files.

#include "platform/browser/page_title.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

TEST(PageTitle, ReadsTheFirstTitleAsTheEngineShowsIt)
{
    const struct {
        const char* html;
        QString title;
    } cases[] = {
        {"<html><head><title>Tavrin Start Web Page</title></head>", "Tavrin Start Web Page"},
        {"<TITLE lang='en'>Upper</TITLE>", "Upper"},
        {"<title>\n  two \t\r\n words  </title>", "two words"},
        {"<title>a &amp; b &lt;c&gt; &quot;d&quot; &#65;&#x42; &apos;e&apos;</title>",
         "a & b <c> \"d\" AB 'e'"},
        {"<title>keeps &unknown; as written</title>", "keeps &unknown; as written"},
        {"<title>&#0;&#xD800;&#x110000;</title>", QString(3, QChar(0xFFFD))},
        {"<title>no&nbsp;break</title>", QString("no") + QChar(0xA0) + "break"},
        {"<title>first</title><title>second</title>", "first"},
        {"<title></title>", ""},
        {"<html><body>no title at all</body></html>", ""},
        {"<title>never closed", ""},
        {"<titles>not a title</titles>", ""},
        {"<title>caf\xc3\xa9</title>", QString("caf") + QChar(0xE9)}, // UTF-8
        {"<title>caf\xe9</title>", QString("caf") + QChar(0xE9)},     // Latin-1
    };
    for (const auto& c : cases)
        EXPECT_EQ(browser::htmlTitle(QByteArray(c.html)), c.title) << c.html;
}

TEST(PageTitle, AFileThatCannotBeReadHasNone)
{
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(env.path("page.htm"), "<title>From the file</title>"));
    EXPECT_EQ(browser::htmlFileTitle(env.path("page.htm")), "From the file");
    EXPECT_EQ(browser::htmlFileTitle(env.path("missing.htm")), "");
    EXPECT_EQ(browser::htmlFileTitle(env.path("")), "");
}

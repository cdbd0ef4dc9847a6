// The small toolbar list filled from the profile's icon set: sources per set, the add-if-free
// rule, My Icons from the profile and its icons file, and the indicator pictures.
#include <gtest/gtest.h>

#include <QFile>

#include "main/profiles/profile_files.h"
#include "main/toolbar_styles/icon_sets.h"
#include "tests/main/toolbar_styles/icons_fixture.h"

namespace {

using icons_test::cell;
using icons_test::centre;
using icons_test::IconsHarness;
using icons_test::kBlue;
using icons_test::keySet;
using icons_test::kGreen;
using icons_test::kRed;
using icons_test::same;

// Runs the loader alone, as ApplyToolbarIcons prepares it.
QSet<QString> loadOnly(tavrin::frmBrowse& w)
{
    // The list is emptied first because the loader adds a picture only where its key is free:
    // cells left from an earlier load would keep the old set's pictures. ImageList1 is not cleared
    // here, so indicator pictures put there by one call are still there at the next.
    forms::ImageList& small = w.ImageList2(0);
    small.ListImages().Clear();
    small.setImageWidth(16);
    small.setImageHeight(16);
    tavrin::LoadToolbarIconSet(w);
    return keySet(small);
}

// Builds the expected keys as a QSet, so the order does not matter and a key written twice counts
// once.
QSet<QString> set(std::initializer_list<const char*> keys)
{
    QSet<QString> s;
    for (const char* k : keys)
        s.insert(QLatin1String(k));
    return s;
}

// The 26 keys that sets with toolbar buttons share. "save" and "rest" are not among them, since
// "d3", "d4" and "m" do not add them. The constant is built by set() at start-up, so set() must be
// declared above it.
const QSet<QString> kButtonKeys =
    set({"back",  "forward", "home",   "refresh",    "split",   "stop", "favorites",
         "exit",  "go",      "print",  "fullscreen", "newuser", "menu", "autor",
         "autob", "email",   "size",   "search",     "history", "find", "websw",
         "webtb", "color",   "webfav", "autow",      "spop"});

// The key sets are compared for equality, so a key too many fails just as a key too few does. For
// "d2" that means 26 button keys and 6 more, 32 in all.
TEST(IconSetLoader, EachSetAddsItsKeysOnce)
{
    const struct {
        const char* code;
        QSet<QString> extra; // keys beyond the 26 button keys
        // False for "d7" alone, which fills just its five listed keys. That is why "autor" and
        // "autob" stand among its extras, though for the other sets they come with the button
        // keys.
        bool buttons;
    } cases[] = {
        {"d", set({"save", "rest"}), true},
        {"d2", set({"save", "rest", "borders", "frame", "prtprev", "toolr"}), true},
        {"d3", {}, true},
        {"d4", {}, true},
        {"d5", set({"save", "rest", "style", "borders", "frame", "prtprev", "toolr"}), true},
        {"d6", set({"save", "rest", "style", "borders", "frame", "prtprev", "toolr"}), true},
        {"d7", set({"save", "rest", "autor", "autob", "style"}), false},
        {"d8", set({"save", "rest", "style", "borders", "frame", "prtprev", "toolr", "newtab"}),
         true},
        {"m", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case needs a fresh program: indicator pictures stay in ImageList1 from one load to
        // the next, so a shared window would carry them from set to set.
        IconsHarness h;
        h.startWithSet(QLatin1String(c.code));
        const QSet<QString> keys = loadOnly(h.w());
        // The parentheses matter: | binds tighter than ?:, so without them the extras would join
        // the empty branch only and sets with buttons would be compared without them.
        EXPECT_EQ(keys, (c.buttons ? kButtonKeys : QSet<QString>()) | c.extra);
        // A second run into the same list changes nothing: every add is add-if-free.
        const int count = h.w().ImageList2(0).ListImages().Count();
        // The loader is called directly here. loadOnly would empty the list first, and the count
        // would then match even if keys were added twice.
        tavrin::LoadToolbarIconSet(h.w());
        EXPECT_EQ(h.w().ImageList2(0).ListImages().Count(), count);
    }
}

// One set mixes both sources: with "d3", "back" and "stop" come from icon files, while "exit" and
// "email" are copied from cells of ImageList1. Expected file pictures are read through the shell's
// small icon, so both sides have been through the same conversion.
TEST(IconSetLoader, FilesAndBuiltInPicturesComeFromTheirCells)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d3"));
    tavrin::frmBrowse& w = h.w();
    loadOnly(w);
    const forms::ImageList& small = w.ImageList2(0);
    const forms::ImageList& builtIn = *w.ImageList1;
    EXPECT_TRUE(same(cell(small, QStringLiteral("back")), h.small(QStringLiteral("brw.ico"))));
    EXPECT_TRUE(same(cell(small, QStringLiteral("stop")), h.small(QStringLiteral("misc06.ico"))));
    EXPECT_TRUE(same(cell(small, QStringLiteral("exit")), cell(builtIn, QStringLiteral("a5"))));
    EXPECT_TRUE(same(cell(small, QStringLiteral("email")), cell(builtIn, QStringLiteral("a42"))));
    // Indicators of sets 3 to 9 take the set's own AutoRefresh and AutoBrowse pictures.
    EXPECT_TRUE(
        same(cell(builtIn, QStringLiteral("autor1")), h.small(QStringLiteral("misc01.ico"))));
    EXPECT_TRUE(
        same(cell(builtIn, QStringLiteral("autob1")), h.small(QStringLiteral("autobr.ico"))));
    // "d3" stores its indicators with the suffix 1. The plain key is the one "d2" uses, so it must
    // still be free here.
    EXPECT_FALSE(builtIn.ListImages().Exists(QStringLiteral("autor")));
}

TEST(IconSetLoader, AMissingFileLeavesItsKeyFree)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d6"));
    // The file goes after the start, because startWithSet writes the icon files and would put it
    // back.
    QFile::remove(h.file(QStringLiteral("back6.ico")));
    const QSet<QString> keys = loadOnly(h.w());
    EXPECT_FALSE(keys.contains(QStringLiteral("back")));
    EXPECT_TRUE(keys.contains(QStringLiteral("forward")));
}

TEST(IconSetLoader, NoProfileGivesTheBuiltInSet)
{
    IconsHarness h;
    // Started without startWith, so this test writes no icon files and the pictures have to come
    // from ImageList1. The current user's profile is then deleted before the load.
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.w();
    QFile::remove(tavrin::UserProfileFile(h.data(), h.session->core.CurrentUser));
    const QSet<QString> keys = loadOnly(w);
    EXPECT_EQ(keys, kButtonKeys | set({"save", "rest"}));
    const forms::ImageList& small = w.ImageList2(0);
    // "save" and "rest" are the stored pictures themselves; the others icons of them.
    EXPECT_EQ(small.ListImages().Item(QStringLiteral("save"))->picture().image(),
              w.ImageList1->ListImages().Item(QStringLiteral("a60"))->picture().image());
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("back")), cell(*w.ImageList1, QStringLiteral("a7"))));
    // These are the three ways indicator keys are written: plain, with 1 and with m. The built-in
    // set must leave all six free.
    for (const char* k : {"autor", "autob", "autor1", "autob1", "autorm", "autobm"})
        EXPECT_FALSE(w.ImageList1->ListImages().Exists(QLatin1String(k))) << k;
}

TEST(IconSetLoader, AProfileShorterThan34LinesAddsNothing)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d2"));
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("!");
    // Written over the "d2" profile after the start. The empty result shows that the loader reads
    // the file again at each run and does not rely on the code found at start-up.
    vb::writeLines(tavrin::UserProfileFile(h.data(), QStringLiteral("Anna")), lines);
    EXPECT_TRUE(loadOnly(h.w()).isEmpty());
}

// The code is matched by case, so "D2" is not "d2": the result is the 26 button keys without
// "save", "rest" or the other extras of "d2".
TEST(IconSetLoader, CapitalOrEmptyCodeMeansMyIcons)
{
    for (const char* code : {"D2", ""}) {
        SCOPED_TRACE(code);
        IconsHarness h;
        h.startWithSet(QLatin1String(code));
        tavrin::frmBrowse& w = h.w();
        EXPECT_EQ(loadOnly(w), kButtonKeys);
        // All lines "!": the built-in pictures, also as the indicators.
        EXPECT_TRUE(same(cell(w.ImageList2(0), QStringLiteral("back")),
                         cell(*w.ImageList1, QStringLiteral("a7"))));
        EXPECT_TRUE(same(cell(*w.ImageList1, QStringLiteral("autorm")),
                         cell(*w.ImageList1, QStringLiteral("a26"))));
        EXPECT_FALSE(w.ImageList1->ListImages().Exists(QStringLiteral("autor1")));
    }
}

TEST(IconSetLoader, OwnSetFallbacksAndTheSecondOwnSet)
{
    {
        IconsHarness h;
        h.startWithSet(QStringLiteral("d8"));
        // A missing file does not always leave its key free, as "back" does in "d6". Here "spop"
        // falls back to the built-in a51 and "borders" to another icon file, borders1.ico.
        QFile::remove(h.file(QStringLiteral("stoppop3.ico")));
        QFile::remove(h.file(QStringLiteral("borders3.ico")));
        loadOnly(h.w());
        const forms::ImageList& small = h.w().ImageList2(0);
        EXPECT_TRUE(same(cell(small, QStringLiteral("spop")),
                         cell(*h.w().ImageList1, QStringLiteral("a51"))));
        EXPECT_TRUE(
            same(cell(small, QStringLiteral("borders")), h.small(QStringLiteral("borders1.ico"))));
        EXPECT_TRUE(
            same(cell(small, QStringLiteral("back")), h.small(QStringLiteral("back3.ico"))));
    }
    {
        IconsHarness h;
        h.startWithSet(QStringLiteral("d9"));
        // An assertion rather than an expectation: the picture checks below say something about
        // the second own set only if the start has kept its code.
        ASSERT_EQ(h.w().holdfav5, QStringLiteral("d9"));
        loadOnly(h.w());
        const forms::ImageList& small = h.w().ImageList2(0);
        // Set 2 has no stopped-popup file of its own, even when set 1's is there.
        EXPECT_TRUE(same(cell(small, QStringLiteral("spop")),
                         cell(*h.w().ImageList1, QStringLiteral("a51"))));
        EXPECT_TRUE(
            same(cell(small, QStringLiteral("back")), h.small(QStringLiteral("qvbac.ico"))));
        EXPECT_TRUE(
            same(cell(small, QStringLiteral("print")), h.small(QStringLiteral("print3.ico"))));
    }
}

TEST(IconSetLoader, MyIconsReadTheProfileAndTheIconsFile)
{
    IconsHarness h;
    const QString red = h.env.path(QStringLiteral("red.ico"));
    icons_test::writeSolidIcon(red, kRed);
    // A bitmap whose name holds ".Ico": taken as an icon file, so its pixels are not used.
    const QString bmp = h.env.path(QStringLiteral("My.Ico.bmp"));
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(kGreen);
    ASSERT_TRUE(green.save(bmp, "BMP"));
    const QString png = h.env.path(QStringLiteral("blue.png"));
    // Neither square nor of the list's 16 x 16 size, so this picture cannot go into its cell
    // unchanged. The checks on one-colour pictures therefore look at the centre pixel only.
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(kBlue);
    ASSERT_TRUE(blue.save(png, "PNG"));
    h.startWith({{34, QStringLiteral("m")},
                 {35, red},
                 {36, bmp},
                 {37, png},
                 {38, h.env.path(QStringLiteral("missing.ico"))},
                 {48, red}});
    vb::writeLines(tavrin::ProfileIconsFile(h.data(), QStringLiteral("Anna")),
                   {QStringLiteral("!"), h.env.path(QStringLiteral("nothing.png")), red});
    tavrin::frmBrowse& w = h.w();
    const QSet<QString> keys = loadOnly(w);
    const forms::ImageList& small = w.ImageList2(0);
    EXPECT_EQ(centre(cell(small, QStringLiteral("back"))), kRed);
    // Says only that the bitmap's green was not used; what the cell shows instead is left open.
    EXPECT_NE(centre(cell(small, QStringLiteral("forward"))), kGreen);
    EXPECT_EQ(centre(cell(small, QStringLiteral("home"))), kBlue);
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("refresh")), cell(*w.ImageList1, QStringLiteral("a10"))));
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("split")), cell(*w.ImageList1, QStringLiteral("a28"))));
    // The icons file: "!" is built in, a picture that cannot be made leaves the key free,
    // and lines beyond its end count as "!".
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("size")), cell(*w.ImageList1, QStringLiteral("a44"))));
    EXPECT_FALSE(keys.contains(QStringLiteral("search")));
    EXPECT_EQ(centre(cell(small, QStringLiteral("history"))), kRed);
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("webfav")), cell(*w.ImageList1, QStringLiteral("a19a"))));
    EXPECT_TRUE(keys.contains(QStringLiteral("autow")));
    EXPECT_TRUE(keys.contains(QStringLiteral("spop")));
    // The AutoRefresh line's picture is also the indicator.
    EXPECT_EQ(centre(cell(*w.ImageList1, QStringLiteral("autorm"))), kRed);
}

TEST(IconSetLoader, AProfileEndingEarlyAndNoIconsFileGiveBuiltInPictures)
{
    IconsHarness h;
    const QString red = h.env.path(QStringLiteral("red.ico"));
    icons_test::writeSolidIcon(red, kRed);
    h.startWithSet(QStringLiteral("m"));
    QStringList lines = tavrin_test::DefaultProfileHeader().mid(0, 40);
    lines[33] = QStringLiteral("m");
    lines[34] = red;
    vb::writeLines(tavrin::UserProfileFile(h.data(), QStringLiteral("Anna")), lines);
    QFile::remove(tavrin::ProfileIconsFile(h.data(), QStringLiteral("Anna")));
    tavrin::frmBrowse& w = h.w();
    EXPECT_EQ(loadOnly(w), kButtonKeys);
    const forms::ImageList& small = w.ImageList2(0);
    EXPECT_EQ(centre(cell(small, QStringLiteral("back"))), kRed);
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("favorites")), cell(*w.ImageList1, QStringLiteral("a45"))));
    // "email" has its line beyond the fortieth, so it is treated as if that line held "!".
    // "search" below belongs to the deleted icons file and is treated the same way.
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("email")), cell(*w.ImageList1, QStringLiteral("a42"))));
    EXPECT_TRUE(
        same(cell(small, QStringLiteral("search")), cell(*w.ImageList1, QStringLiteral("a34"))));
}

TEST(IconSetLoader, IndicatorPicturesStayAcrossSetChanges)
{
    IconsHarness h;
    h.startWithSet(QStringLiteral("d3"));
    tavrin::frmBrowse& w = h.w();
    loadOnly(w);
    // The same window goes on with a new code, so ImageList1 keeps what "d3" put there, while
    // loadOnly empties the small list.
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("d6")}});
    loadOnly(w);
    EXPECT_TRUE(same(cell(w.ImageList2(0), QStringLiteral("autob")),
                     h.small(QStringLiteral("autob6.ico"))));
    // The button above now shows the "d6" picture, but "autob1" was already taken by "d3" and
    // keeps autobr.ico. Code that needs the indicator to follow the set cannot count on a reload
    // alone.
    EXPECT_TRUE(
        same(cell(*w.ImageList1, QStringLiteral("autob1")), h.small(QStringLiteral("autobr.ico"))));
    // Icon Set 1 keeps its indicators under keys of their own.
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("d2")}});
    loadOnly(w);
    EXPECT_TRUE(same(cell(*w.ImageList1, QStringLiteral("autob")),
                     h.small(QStringLiteral("autobrowse.ico"))));
}

} // namespace

// The program's own artwork: the keys of the designed lists and the icon files of the sets.
#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QSet>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "main/toolbar_styles/artwork_catalog.h"
#include "main/toolbar_styles/design_pictures.h"
#include "main/toolbar_styles/pictograms.h"
#include "tests/main/toolbar_styles/icons_fixture.h"
#include "tests/support/temp_env.h"

namespace {

using namespace tavrin::art;

TEST(Artwork, DesignedListsHoldEveryKeyOnceAtTheirSizes)
{
    icons_test::IconsHarness h;
    h.startWith({}, false);
    tavrin::frmBrowse& w = h.w();
    const struct {
        forms::ImageList* list;
        QStringList keys;
        int side;
    } lists[] = {{&*w.ImageList1, BuiltInKeys(), 16},
                 {&w.ImageList2(2), IeLargeKeys(), 24},
                 {&w.ImageList2(3), IeSmallKeys(), 16}};
    EXPECT_EQ(BuiltInKeys().size(), 87);
    EXPECT_EQ(IeLargeKeys().size(), 29);
    EXPECT_EQ(IeSmallKeys().size(), 44);
    for (const auto& l : lists) {
        EXPECT_EQ(QSet<QString>(l.keys.begin(), l.keys.end()).size(), l.keys.size());
        EXPECT_EQ(l.list->ImageWidth(), l.side);
        for (const QString& key : l.keys) {
            const QImage img = icons_test::cell(*l.list, key);
            ASSERT_FALSE(img.isNull()) << key.toStdString();
            EXPECT_EQ(img.width(), l.side);
        }
    }
    // The Kids buttons start from drawn pictures.
    for (int i = 0; i <= 23; ++i)
        EXPECT_FALSE(w.img1(i).Picture().isNull()) << i;
}

TEST(Artwork, PicturesDrawnAheadOnAWorkerAreTheOnesAWindowWouldDraw)
{
    tavrin::StartDrawingDesignPictures();
    icons_test::IconsHarness h;
    h.startWith({}, false);
    tavrin::frmBrowse& w = h.w();
    const struct {
        forms::ImageList* list;
        QStringList keys;
        int side;
        bool ie;
    } lists[] = {{&*w.ImageList1, BuiltInKeys(), 16, false},
                 {&w.ImageList2(2), IeLargeKeys(), 24, true},
                 {&w.ImageList2(3), IeSmallKeys(), 16, true}};
    for (const auto& l : lists)
        for (const QString& key : l.keys)
            EXPECT_TRUE(
                icons_test::same(icons_test::cell(*l.list, key),
                                 l.ie ? IePicture(key, l.side) : BuiltInPicture(key, l.side)))
                << key.toStdString() << " at " << l.side;
    const QStringList kids{"back", "forward", "home", "refresh", "split", "stop"};
    for (int i = 0; i < kids.size(); ++i)
        EXPECT_TRUE(icons_test::same(w.img1(i).Picture(), BuiltInPicture(kids[i], 32))) << i;
    tavrin::FinishDrawingDesignPictures();
}

TEST(Artwork, EveryPictogramDrawsSomethingAtEachSize)
{
    for (const QString& glyph :
         GlyphNames() + QStringList{QStringLiteral("#7"), QStringLiteral("#10")})
        for (int side : {16, 24, 32}) {
            const QImage img = DrawPictogram(glyph, side, QStringLiteral("d5"));
            int inked = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    inked += qAlpha(img.pixel(x, y)) > 0;
            EXPECT_GT(inked, side) << glyph.toStdString() << " at " << side;
        }
    // The families differ: the same glyph is not drawn alike in two sets.
    EXPECT_NE(DrawPictogram(QStringLiteral("back"), 16, QStringLiteral("d2")),
              DrawPictogram(QStringLiteral("back"), 16, QStringLiteral("d6")));
}

#ifdef __GLIBC__
// The program keeps hundreds of drawn pictures for its whole run: each must hold its pixels and
// little more (an image painted on keeps its paint engine and the engine's buffers otherwise,
// several KB a picture).
TEST(Artwork, KeptPicturesHoldTheirPixelsAlone)
{
    const QStringList glyphs = GlyphNames();
    // The glyph table and the painter's own first-use data (its caches for each glyph and
    // size) are made once, in a first round thrown away, before the count.
    for (const QString& glyph : glyphs)
        for (int side : {16, 24})
            (void)DrawPictogram(glyph, side, QStringLiteral("builtin"));
    std::vector<QImage> kept;
    kept.reserve(std::size_t(glyphs.size()) * 2);
    const std::size_t before = mallinfo2().uordblks;
    for (const QString& glyph : glyphs)
        for (int side : {16, 24})
            kept.push_back(DrawPictogram(glyph, side, QStringLiteral("builtin")));
    const std::size_t grown = mallinfo2().uordblks - before;
    std::size_t pixels = 0;
    for (const QImage& img : kept)
        pixels += std::size_t(img.sizeInBytes());
    // The pixels, and for each picture its image's own record (some hundred bytes).
    EXPECT_LT(grown, pixels + kept.size() * 512) << grown << " bytes kept for " << kept.size()
                                                 << " pictures of " << pixels << " bytes of pixels";
}
#endif

TEST(Artwork, IconFilesCarryThreeSizesWithTransparency)
{
    test_support::TempEnv env;
    const QString folder = env.path(QStringLiteral("icons"));
    const int n = WriteIconSetFiles(folder);
    ASSERT_EQ(n, IconSetFileArt().size());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), n);
    for (const char* name : {"back_color.ico", "misc06.ico", "qvbac.ico", "back32.ico",
                             "stoppop3.ico", "style_color.ico", "favorites_color32.ico"}) {
        QImageReader reader(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_EQ(reader.imageCount(), 3) << name;
        QList<int> sides;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage img = reader.read();
            sides << img.width();
            EXPECT_TRUE(img.hasAlphaChannel());
            // The corners of a pictogram without a tile stay see-through.
            if (QLatin1String(name) == QLatin1String("misc06.ico")) {
                EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
            }
        }
        std::sort(sides.begin(), sides.end());
        EXPECT_EQ(sides, (QList<int>{16, 24, 32}));
    }
}

TEST(Artwork, AnIconFileThatCannotBeWrittenIsReported)
{
    test_support::TempEnv env;
    EXPECT_FALSE(WriteIconFile(env.path(QStringLiteral("no/such/folder/x.ico")),
                               {DrawPictogram(QStringLiteral("back"), 16, QStringLiteral("d2"))}));
    EXPECT_FALSE(WriteIconFile(env.path(QStringLiteral("empty.ico")), {}));
}

} // namespace

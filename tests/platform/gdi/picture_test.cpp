/*
 * Checks how pictures are loaded from disk, made from images and icons, and tied to their GDI
 * handles. A small synthetic image feeds the tests: it is saved and loaded back, or turned into an
 * icon and drawn through a device context. Results are read as kind, size, handle type and single
 * pixels. The last test also follows handle ownership, so the order in which its pictures go out
 * of scope is part of what it checks.
 */
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/picture.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

using namespace gdi;

namespace {

QImage sample(int w, int h)
{
    // The one red corner pixel breaks the symmetry, so a flipped or shifted image shows up when
    // (0, 0) is compared.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(10, 200, 30));
    img.setPixel(0, 0, qRgb(255, 0, 0));
    return img;
}

} // namespace

TEST(Picture, LoadsEveryFormatWithItsKindAndSize)
{
    test_support::TempEnv env;
    struct Case {
        const char* file;
        const char* format;
        int kind;
    };
    const Case cases[] = {
        {"a.bmp", "BMP", Picture::Bitmap}, {"a.png", "PNG", Picture::Bitmap},
        {"a.jpg", "JPG", Picture::Bitmap}, {"a.gif", "GIF", Picture::Bitmap},
        {"a.ico", "ICO", Picture::Icon},
    };
    for (const Case& c : cases) {
        const QString path = env.path(QString::fromLatin1(c.file));
        const QImage img = sample(16, 12);
        // Qt writes no GIF; a tiny GIF is written by hand below.
        if (QByteArray(c.format) == "GIF") {
            static const unsigned char gif[] = {
                'G', 'I', 'F',  '8', '9', 'a', 16, 0,  12, 0, 0x80, 0, 0, // 16 x 12, 2 colours
                0,   0,   255,  255, 255, 255,                            // palette
                ',', 0,   0,    0,   0,   16,  0,  12, 0,  0,             // image descriptor
                2,   2,   0x44, 1,   0,   ';'};                           // one pixel of data
            ASSERT_TRUE(test_support::writeFile(
                path, QByteArray(reinterpret_cast<const char*>(gif), sizeof gif)));
        } else {
            ASSERT_TRUE(img.save(path, c.format)) << c.file;
        }
        Picture pic;
        QString error;
        ASSERT_TRUE(LoadPicture(path, pic, &error)) << c.file << ": " << error.toStdString();
        EXPECT_EQ(pic.Type(), c.kind) << c.file;
        EXPECT_EQ(pic.widthPixels(), 16) << c.file;
        EXPECT_EQ(pic.heightPixels(), 12) << c.file;
        // 2540 HIMETRIC units make an inch; at 96 pixels an inch, 16 * 2540 / 96 = 423.3 gives 423
        // and 12 * 2540 / 96 = 317.5 rounds up to 318.
        EXPECT_EQ(pic.Width(), 423) << c.file; // HIMETRIC
        EXPECT_EQ(pic.Height(), 318) << c.file;
        EXPECT_NE(pic.Handle(), 0);
        EXPECT_EQ(c.kind == Picture::Icon ? isIconHandle(pic.Handle())
                                          : isBitmapHandle(pic.Handle()),
                  true);
    }
    // The loaded pixels are those saved (lossless formats).
    const Picture bmp = LoadPicture(env.path("a.bmp"));
    // JPEG is lossy, so exact colours are compared on the BMP only.
    EXPECT_EQ(bmp.image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bmp.image().pixel(5, 5), qRgb(10, 200, 30));
}

TEST(Picture, MissingOrBadFilesFailWithoutThrowing)
{
    test_support::TempEnv env;
    // Starts out holding an icon, so the first isNothing() check proves that a failed load empties
    // the picture rather than leaving the old one.
    Picture pic = IconToPicture(sample(4, 4));
    QString error;
    EXPECT_FALSE(LoadPicture(env.path("none.bmp"), pic, &error));
    EXPECT_TRUE(pic.isNothing());
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(test_support::writeFile(env.path("junk.jpg"), "this is not a picture"));
    EXPECT_FALSE(LoadPicture(env.path("junk.jpg"), pic, &error));
    EXPECT_TRUE(pic.isNothing());
    EXPECT_FALSE(LoadPicture(env.root(), pic, &error)); // a folder

    // An empty path is Nothing, and that is not an error.
    EXPECT_TRUE(LoadPicture(QString(), pic, &error));
    EXPECT_TRUE(pic.isNothing());
    EXPECT_EQ(pic.Handle(), 0);
    EXPECT_EQ(pic.Type(), Picture::None);
    EXPECT_EQ(pic.Width(), 0);
}

TEST(Picture, IconFromImagesAndIconsOwnsItsHandle)
{
    // Declared outside the block so that the handle value can still be tested once both pictures
    // sharing it are gone.
    HANDLE handle = 0;
    {
        const Picture p = IconToPicture(sample(16, 16));
        ASSERT_FALSE(p.isNothing());
        EXPECT_EQ(p.Type(), Picture::Icon);
        handle = p.Handle();
        EXPECT_TRUE(isIconHandle(handle));
        const Picture copy = p; // shares the picture
        EXPECT_EQ(copy.Handle(), handle);
        EXPECT_TRUE(copy == p);
        // Drawing it through its handle puts its pixels down.
        QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        DC dc(&target);
        // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so pixels land
        // unscaled: target (5, 5) shows icon pixel (3, 3).
        EXPECT_TRUE(DrawIconEx(dc.hdc(), 2, 2, handle, 0, 0, 0, 0, DI_NORMAL));
        EXPECT_EQ(GetPixel(dc.hdc(), 2, 2), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc.hdc(), 5, 5), RGB(10, 200, 30));
    }
    EXPECT_FALSE(isIconHandle(handle)); // released with the last copy

    // QPixmap works only once a QGuiApplication exists. The 32 pixel source makes the 16 asked for
    // below a real size change.
    QIcon icon(QPixmap::fromImage(sample(32, 32)));
    const Picture fromIcon = IconToPicture(icon, 16);
    EXPECT_EQ(fromIcon.widthPixels(), 16);
    EXPECT_TRUE(IconToPicture(QIcon()).isNothing());
    EXPECT_TRUE(IconToPicture(QImage()).isNothing());
    const HICON h = CreateIconFromImage(sample(8, 8));
    const Picture fromHandle = IconToPicture(h);
    EXPECT_NE(fromHandle.Handle(), h); // a copy of its own
    // The test owns h and destroys it before the last check, which shows that the picture does not
    // depend on the source icon.
    DestroyIcon(h);
    EXPECT_EQ(fromHandle.widthPixels(), 8);
}

#include <QImage>
#include <gtest/gtest.h>

#include "platform/gdi/colors.h"
#include "platform/gdi/image_list.h"
#include "tests/platform/gdi/surface.h"

using namespace gdi;
using gdi_test::Surface;

namespace {

Picture solid(int w, int h, QRgb c, Picture::Kind kind = Picture::Bitmap)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return Picture::fromImage(img, kind);
}

} // namespace

TEST(ImageList, FirstAddOfAKeyWinsAndIndexesAreOneBased)
{
    ImageList list;
    const Picture red = solid(16, 16, qRgb(255, 0, 0));
    const Picture blue = solid(16, 16, qRgb(0, 0, 255));
    int err = -1;
    ListImage* a = list.Add(QStringLiteral("a1"), red, &err);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(err, kImageListOk);
    EXPECT_EQ(a->Index(), 1);
    EXPECT_EQ(list.ImageWidth(), 16); // taken from the first picture
    EXPECT_EQ(list.ImageHeight(), 16);

    // A second Add of the key fails and changes nothing.
    EXPECT_EQ(list.Add(QStringLiteral("a1"), blue, &err), nullptr);
    EXPECT_EQ(err, kKeyNotUnique);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Item(QStringLiteral("a1"))->picture() == red);

    ASSERT_NE(list.Add(QStringLiteral("b"), blue), nullptr);
    ASSERT_NE(list.Add(QString(), blue), nullptr); // no key is allowed, more than once
    ASSERT_NE(list.Add(QString(), red), nullptr);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Item(2)->Key(), QStringLiteral("b"));
    EXPECT_EQ(list.Item(QStringLiteral("b"))->Index(), 2);

    // Insertion before an index renumbers the rest.
    ListImage* first = list.Add(1, QStringLiteral("front"), blue);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(list.Item(QStringLiteral("a1"))->Index(), 2);

    // Errors: missing key, bad index, numeric key, Nothing.
    EXPECT_EQ(list.Item(QStringLiteral("none"), &err), nullptr);
    EXPECT_EQ(err, kElementNotFound);
    EXPECT_EQ(list.Item(QStringLiteral("A1"), &err), nullptr); // keys are case-sensitive
    EXPECT_EQ(list.Item(0, &err), nullptr);
    EXPECT_EQ(err, kIndexOutOfBounds);
    EXPECT_EQ(list.Item(6, &err), nullptr);
    EXPECT_EQ(list.Add(QStringLiteral("12"), red, &err), nullptr);
    EXPECT_EQ(err, kInvalidKey);
    EXPECT_EQ(list.Add(QStringLiteral("c"), Picture(), &err), nullptr);
    EXPECT_EQ(err, kInvalidPicture);
    EXPECT_EQ(list.Add(9, QStringLiteral("c"), red, &err), nullptr);
    EXPECT_EQ(err, kIndexOutOfBounds);
    EXPECT_EQ(list.Count(), 5);

    // The size is fixed while images are held; Remove and Clear.
    EXPECT_FALSE(list.setImageWidth(24, &err));
    EXPECT_EQ(err, kSizeReadOnly);
    EXPECT_FALSE(list.setImageHeight(24, &err));
    EXPECT_EQ(err, kSizeReadOnly);
    EXPECT_TRUE(list.setImageHeight(16, &err)); // the size it already has
    EXPECT_EQ(err, kImageListOk);
    EXPECT_TRUE(list.Remove(QStringLiteral("front")));
    EXPECT_EQ(list.Item(QStringLiteral("a1"))->Index(), 1);
    EXPECT_FALSE(list.Remove(QStringLiteral("front"), &err));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.setImageWidth(24));
    EXPECT_EQ(list.ImageWidth(), 24);
    EXPECT_FALSE(list.setImageHeight(-1, &err));
    EXPECT_EQ(err, kInvalidPicture);
    EXPECT_TRUE(list.setImageHeight(20));
    EXPECT_EQ(list.ImageHeight(), 20);
    // After Clear a key can be added again.
    EXPECT_NE(list.Add(QStringLiteral("a1"), blue), nullptr);
}

TEST(ImageList, MaskColourDrawingStylesAndFitting)
{
    ImageList list;
    list.BackColor = RGB(0, 255, 0);
    // A 4 x 4 bitmap in the mask colour with one red pixel.
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(qRgb(0xC0, 0xC0, 0xC0));
    img.setPixel(1, 1, qRgb(255, 0, 0));
    ASSERT_NE(list.Add(QStringLiteral("m"), Picture::fromImage(img, Picture::Bitmap)), nullptr);
    const ListImage* li = list.Item(1);

    Surface t(6, 6);
    EXPECT_TRUE(li->Draw(t.hdc(), 1, 1, imlTransparent));
    EXPECT_EQ(t.at(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(t.at(1, 1), 0xFFFFFFu); // masked: the background shows

    Surface n(6, 6);
    EXPECT_TRUE(ImageList_Draw(&list, 0, n.hdc(), 1, 1, ILD_NORMAL));
    EXPECT_EQ(n.at(1, 1), RGB(0, 255, 0)); // masked parts in the back colour
    EXPECT_EQ(n.at(2, 2), RGB(255, 0, 0));
    EXPECT_FALSE(ImageList_Draw(&list, 1, n.hdc(), 0, 0, ILD_NORMAL));

    // Without the mask colour the grey stays.
    list.UseMaskColor = false;
    Surface u(6, 6);
    li->Draw(u.hdc(), 0, 0, imlTransparent);
    EXPECT_EQ(u.at(0, 0), RGB(0xC0, 0xC0, 0xC0));
    list.UseMaskColor = true;

    // The icon taken from it is transparent where masked.
    const Picture icon = li->ExtractIcon();
    EXPECT_EQ(icon.Type(), Picture::Icon);
    EXPECT_EQ(qAlpha(icon.image().pixel(0, 0)), 0);
    EXPECT_EQ(icon.image().pixel(1, 1), qRgb(255, 0, 0));

    // Disabled: greyed, never the picture's own red.
    Surface d(6, 6);
    EXPECT_TRUE(li->DrawDisabled(d.hdc(), 0, 0));
    EXPECT_EQ(d.count(RGB(255, 0, 0)), 0);
    EXPECT_EQ(d.at(1, 1), sysColor(COLOR_BTNSHADOW));

    // Selected: tinted, so no longer pure red.
    Surface s(6, 6);
    li->Draw(s.hdc(), 0, 0, imlSelected);
    EXPECT_NE(s.at(1, 1), RGB(255, 0, 0));
    EXPECT_NE(s.at(1, 1), 0xFFFFFFu);

    // A picture of another size is fitted into the cell.
    ASSERT_NE(list.Add(QStringLiteral("big"), solid(8, 4, qRgb(0, 0, 255), Picture::Icon)),
              nullptr);
    const QImage cell = list.Item(QStringLiteral("big"))->image();
    EXPECT_EQ(cell.size(), QSize(4, 4));
    EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0); // letterboxed: top row empty
    EXPECT_EQ(cell.pixel(1, 1), qRgb(0, 0, 255));
}

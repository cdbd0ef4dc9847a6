#pragma once

// A started Tavrin whose data folder holds the icon files of every set, with helpers to read
// what the toolbar lists hold.

#include <QImage>
#include <QSet>

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/artwork_catalog.h"
#include "platform/forms/image_list.h"
#include "platform/shell/icons.h"
#include "tests/main/profiles/profile_fixture.h"

namespace icons_test {

// The keys a list holds, in its order.
inline QStringList keysOf(const forms::ImageList& list)
{
    QStringList keys;
    const gdi::ImageList& l = list.ListImages();
    for (int i = 1; i <= l.Count(); ++i)
        keys << l.Item(i)->Key();
    return keys;
}

inline QSet<QString> keySet(const forms::ImageList& list)
{
    const QStringList k = keysOf(list);
    return QSet<QString>(k.begin(), k.end());
}

// The cell image of a key (null when the key is missing).
inline QImage cell(const forms::ImageList& list, const QString& key)
{
    const gdi::ListImage* li = list.ListImages().Item(key);
    return li ? li->image() : QImage();
}

// A one-colour icon file: its picture can be told apart from every drawn one.
inline void writeSolidIcon(const QString& path, QRgb colour)
{
    QList<QImage> sizes;
    for (int side : {16, 24, 32}) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(colour);
        sizes << img;
    }
    ASSERT_TRUE(tavrin::art::WriteIconFile(path, sizes)) << path.toStdString();
}

// Equal pictures, whatever their pixel formats.
inline bool same(const QImage& a, const QImage& b)
{
    return !a.isNull() && !b.isNull() &&
           a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// The colours of the one-colour icon files the tests write, opaque as a list's cells hold them.
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;

inline QRgb centre(const QImage& image)
{
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) | 0xff000000;
}

struct IconsHarness : tavrin_test::ProfileHarness {
    // Starts with one profile "Anna" whose profile lines are replaced as given.
    void startWith(const QMap<int, QString>& lines, bool iconFiles = true)
    {
        if (iconFiles) {
            EXPECT_GT(tavrin::art::WriteIconSetFiles(d), 100);
        }
        writeList({QStringLiteral("Anna^x")});
        writeProfile(QStringLiteral("Anna"), lines);
        startAndHandOver();
    }
    void startWithSet(const QString& code, bool iconFiles = true)
    {
        startWith({{34, code}}, iconFiles);
    }
    tavrin::frmBrowse& w() { return main(); }
    QString file(const QString& name) const { return d + QLatin1Char('/') + name; }
    // The small shell icon of a data-folder file, as the lists hold it.
    QImage small(const QString& name) const
    {
        return shell::fileIconImage(file(name), shell::IconSize::Small);
    }
};

} // namespace icons_test

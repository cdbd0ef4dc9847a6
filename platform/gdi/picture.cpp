/*
 * Holds an image and its drawing handle in one shared block, and makes such pictures from files,
 * icon handles, QImages and QIcons. The loading and converting calls end in Picture::fromImage,
 * which converts the pixels and registers a handle in the object table; when the last copy goes,
 * that handle is removed. A picture without a block is Nothing, and its getters answer 0 or a null
 * image.
 */
#include "platform/gdi/picture.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"
#include "platform/gdi/twips.h"

namespace gdi {

struct Picture::Data {
    HANDLE handle = 0;
    Kind kind = None;
    QImage image;
    ~Data()
    {
        // The picture owns its handle; contexts that still hold the bitmap keep it alive.
        if (handle)
            detail::removeObject(handle);
    }
};

Picture Picture::fromImage(const QImage& image, Kind kind)
{
    if (image.isNull() || kind == None)
        return {};
    Picture p;
    p.d_ = std::make_shared<Data>();
    p.d_->kind = kind;
    if (kind == Icon) {
        p.d_->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        p.d_->handle = CreateIconFromImage(p.d_->image);
    } else {
        p.d_->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        p.d_->handle = CreateBitmapFromImage(p.d_->image);
    }
    return p;
}

HANDLE Picture::Handle() const
{
    return d_ ? d_->handle : 0;
}
int Picture::Type() const
{
    return d_ ? d_->kind : None;
}
int Picture::widthPixels() const
{
    return d_ ? d_->image.width() : 0;
}
int Picture::heightPixels() const
{
    return d_ ? d_->image.height() : 0;
}
int Picture::Width() const
{
    return pixelsToHimetric(widthPixels());
}
int Picture::Height() const
{
    return pixelsToHimetric(heightPixels());
}

QImage Picture::image() const
{
    if (!d_)
        return {};
    // A bitmap may have been drawn on through a memory context since it was loaded.
    const QImage live = imageOfHandle(d_->handle);
    // The stored pixels serve when the handle no longer gives an image, for instance after
    // DeleteObject was called on it.
    return live.isNull() ? d_->image : live;
}

bool LoadPicture(const QString& path, Picture& out, QString* error)
{
    // Cleared before anything can fail, so that an error never leaves an earlier picture in out.
    out = Picture();
    if (path.isEmpty())
        return true;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        return fail(QStringLiteral("File not found: %1").arg(path));
    QImageReader reader(path);
    // Without this the file extension would count, and a misnamed file could fail to load.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return fail(QStringLiteral("Invalid picture: %1").arg(path));
    const bool icon = format == "ico" || format == "cur";
    QImage img;
    if (icon && reader.imageCount() > 1) {
        // The entry nearest the standard 32 x 32 icon, the larger one on a tie.
        int best = -1, bestScore = 0;
        for (int i = 0; i < reader.imageCount(); ++i) {
            if (!reader.jumpToImage(i))
                break;
            const QSize s = reader.size();
            // Only the width counts. Doubling the distance leaves room for the tie-break of 1:
            // widths 24 and 40 score 16 and 15, so 40 wins, and 48 scores 31 against 32 for 16.
            // Equal scores keep the earlier entry.
            const int score = std::abs(s.width() - 32) * 2 - (s.width() > 32 ? 1 : 0);
            if (best < 0 || score < bestScore)
                best = i, bestScore = score;
        }
        // The search has moved the first reader, so a fresh one reads the chosen entry; it starts
        // at entry 0, which needs no jump.
        QImageReader again(path);
        again.setDecideFormatFromContent(true);
        if (best > 0)
            again.jumpToImage(best);
        img = again.read();
        if (img.isNull())
            return fail(QStringLiteral("Invalid picture: %1").arg(path));
    } else {
        img = reader.read();
    }
    if (img.isNull())
        return fail(QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
    out = Picture::fromImage(img, icon ? Picture::Icon : Picture::Bitmap);
    return true;
}

Picture LoadPicture(const QString& path)
{
    Picture p;
    LoadPicture(path, p, nullptr);
    return p;
}

Picture IconToPicture(HICON icon)
{
    if (!isIconHandle(icon))
        return {};
    // The deep copy gives the new picture pixels of its own, and fromImage gives it its own
    // handle, so it outlives the original icon.
    return Picture::fromImage(imageOfHandle(icon).copy(), Picture::Icon);
}

Picture IconToPicture(const QImage& image)
{
    return Picture::fromImage(image, Picture::Icon);
}

Picture IconToPicture(const QIcon& icon, int size)
{
    if (icon.isNull() || size <= 0)
        return {};
    const QPixmap pm = icon.pixmap(QSize(size, size));
    if (pm.isNull())
        return {};
    return Picture::fromImage(pm.toImage(), Picture::Icon);
}

} // namespace gdi

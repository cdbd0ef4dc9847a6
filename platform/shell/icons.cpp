/*
 * Finds the icon for a path and, when asked, paints it into an image of exact size. Icon files are
 * decoded directly, while other paths go to the desktop's icon provider and then to the widget
 * style. A null result travels from fileIcon through fileIconImage to the caller as "no icon".
 * Pixmaps are used on the way, so a GUI application object has to exist first.
 */
#include "platform/shell/icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace shell {

namespace {

bool isIconFile(const QFileInfo& fi)
{
    return fi.isFile() && fi.suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
}

// Every image stored in an icon file, so that the best size can be picked for each request.
QIcon iconFromIconFile(const QString& path)
{
    QIcon icon;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // imageCount() gives 0 when the format cannot tell, and one read is still tried then.
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        // The first image is read without a jump, since a format without random access refuses
        // jumpToImage().
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// The image scaled into an exact square, centred, keeping its proportions.
QImage fitSquare(const QImage& source, int side)
{
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (source.isNull())
        return QImage();
    const QImage scaled =
        source.size() == QSize(side, side)
            ? source
            : source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    // A 48x24 source and a side of 32 give a 32x16 image drawn at y = 8, with clear bands above
    // and below.
    p.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return out;
}

} // namespace

QIcon fileIcon(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    const QFileInfo fi(path);
    if (!fi.exists())
        return QIcon();
    if (isIconFile(fi))
        return iconFromIconFile(fi.absoluteFilePath());
    QIcon icon;
    // The provider is static, so it is built once, on the first call that finds a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        static QFileIconProvider provider;
        icon = provider.icon(fi);
    }
    // An icon can be non-null and still have no picture to give, hence the trial at 16 pixels.
    if (icon.isNull() || icon.pixmap(QSize(16, 16)).isNull()) {
        // No icon theme (a bare session): the style's own file and folder icons.
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            const QIcon fallback =
                app->style()->standardIcon(fi.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
            if (!fallback.isNull())
                icon = fallback;
        }
    }
    return icon;
}

QImage fileIconImage(const QString& path, IconSize size)
{
    const QIcon icon = fileIcon(path);
    if (icon.isNull())
        return QImage();
    const int side = int(size);
    // A QIcon does not enlarge its pictures, so a request for 32 may return 16 pixels; fitSquare
    // makes up the difference.
    const QPixmap pixmap = icon.pixmap(QSize(side, side));
    if (pixmap.isNull())
        return QImage();
    return fitSquare(pixmap.toImage(), side);
}

} // namespace shell

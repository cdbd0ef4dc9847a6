#pragma once

#include <QImage>
#include <QMetaType>
#include <memory>

namespace controls {

// A picture object: a bitmap, or an icon (an image whose transparent pixels are its mask), or
// nothing. Shared by reference like the picture objects the controls were designed around; the
// picture owns its pixels. A local stand-in until the shared picture type of the platform layer
// is in place.
struct Picture {
    enum class Kind { None, Bitmap, Icon };
    Kind kind = Kind::None;
    QImage image;

    bool isNull() const { return kind == Kind::None || image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }

    static std::shared_ptr<Picture> bitmap(const QImage& img);
    static std::shared_ptr<Picture> icon(const QImage& img);
};

using PicturePtr = std::shared_ptr<Picture>;

inline std::shared_ptr<Picture> Picture::bitmap(const QImage& img)
{
    auto p = std::make_shared<Picture>();
    p->kind = img.isNull() ? Kind::None : Kind::Bitmap;
    p->image = img.convertToFormat(QImage::Format_RGB32);
    return p;
}

inline std::shared_ptr<Picture> Picture::icon(const QImage& img)
{
    auto p = std::make_shared<Picture>();
    p->kind = img.isNull() ? Kind::None : Kind::Icon;
    p->image = img.convertToFormat(QImage::Format_ARGB32);
    return p;
}

} // namespace controls

Q_DECLARE_METATYPE(controls::PicturePtr)

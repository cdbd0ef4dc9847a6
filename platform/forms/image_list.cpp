#include "platform/forms/image_list.h"

#include "platform/gdi/picture.h"

namespace forms {

ImageList::ImageList(ControlHost& host)
    : ControlBase(host), list_(std::make_unique<gdi::ImageList>()),
      self_(std::make_shared<ImageList*>(this))
{
}

ImageList::~ImageList() = default;

gdi::ListImage* ImageList::Add(const QString& key, const QImage& image, int* error)
{
    return Add(0, key, image, error);
}

gdi::ListImage* ImageList::Add(int index, const QString& key, const QImage& image, int* error)
{
    // Images with an alpha channel are icons (transparency kept); others are bitmaps, whose
    // mask colour makes them transparent.
    const auto kind = image.hasAlphaChannel() ? gdi::Picture::Icon : gdi::Picture::Bitmap;
    return list_->Add(index, key, gdi::Picture::fromImage(image, kind), error);
}

bool isNoImage(const QVariant& ref)
{
    if (!ref.isValid() || ref.isNull())
        return true;
    if (ref.typeId() == QMetaType::QString)
        return ref.toString().isEmpty();
    bool ok = false;
    const int i = ref.toInt(&ok);
    return !ok || i == 0;
}

QImage ImageList::imageFor(const QVariant& ref) const
{
    if (isNoImage(ref))
        return QImage();
    gdi::ListImage* li = nullptr;
    if (ref.typeId() == QMetaType::QString)
        li = list_->Item(ref.toString());
    else
        li = list_->Item(ref.toInt());
    return li ? li->image() : QImage();
}

} // namespace forms

#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/forms/control.h"
#include "platform/gdi/image_list.h"

namespace forms {

// The ImageList control: a form member without a window that holds a gdi::ImageList. Tab strips,
// tree views, list views and toolbars bind to it through their ImageList property and name its
// images by key or by 1-based index. Keys are unique: the first picture added under a key stays.
class ImageList : public ControlBase {
public:
    explicit ImageList(ControlHost& host);
    ~ImageList() override;

    // The ListImages collection (Add, Item by key or index, Remove, Clear, Count).
    gdi::ImageList& ListImages() { return *list_; }
    const gdi::ImageList& ListImages() const { return *list_; }

    // Convenience forms of ListImages.Add from a plain image: nullptr (and error, when given, set
    // to the gdi error number) when the key is taken, numeric, or the image is null.
    gdi::ListImage* Add(const QString& key, const QImage& image, int* error = nullptr);
    gdi::ListImage* Add(int index, const QString& key, const QImage& image, int* error = nullptr);

    int ImageWidth() const { return list_->ImageWidth(); }
    int ImageHeight() const { return list_->ImageHeight(); }
    // The size can change only while the list is empty; false otherwise.
    bool setImageWidth(int px) { return list_->setImageWidth(px); }
    bool setImageHeight(int px) { return list_->setImageHeight(px); }
    win::ColorValue MaskColor() const { return list_->MaskColor; }
    void setMaskColor(win::ColorValue c) { list_->MaskColor = c; }
    bool UseMaskColor() const { return list_->UseMaskColor; }
    void setUseMaskColor(bool v) { list_->UseMaskColor = v; }
    win::ColorValue BackColor() const { return list_->BackColor; }
    void setBackColor(win::ColorValue c) { list_->BackColor = c; }

    // The cell-sized image (mask applied) named by a key (string) or a 1-based index (number);
    // a null image when there is no such image or the reference is empty.
    QImage imageFor(const QVariant& keyOrIndex) const;

    // A weak reference that bound controls keep: it turns null when this list goes away.
    std::weak_ptr<ImageList*> link() const { return self_; }

private:
    std::unique_ptr<gdi::ImageList> list_;
    std::shared_ptr<ImageList*> self_;
};

// What a control keeps of its bound image list.
class ImageListBinding {
public:
    ImageList* get() const
    {
        auto p = link_.lock();
        return p ? *p : nullptr;
    }
    void set(ImageList* list) { link_ = list ? list->link() : std::weak_ptr<ImageList*>(); }
    QImage image(const QVariant& keyOrIndex) const
    {
        ImageList* l = get();
        return l ? l->imageFor(keyOrIndex) : QImage();
    }

private:
    std::weak_ptr<ImageList*> link_;
};

// True when an image reference names nothing (an empty key, 0 or an invalid variant).
bool isNoImage(const QVariant& keyOrIndex);

} // namespace forms

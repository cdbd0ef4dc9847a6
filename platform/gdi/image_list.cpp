/*
 * Holds an ordered list of pictures, found by 1-based index or by optional unique key, and draws
 * them in cells of one shared size. Pictures are stored as given; the mask colour and the cell
 * size are applied by cellImage on each request, so a changed mask colour shows at the next draw.
 * A ListImage asks its owning list for that cell, adds the tint or back colour of the style, and
 * draws the result through a temporary icon. Failures are reported by the return value and, where
 * the caller passes a pointer, an error code.
 */
#include "platform/gdi/image_list.h"

#include <QPainter>

#include "platform/gdi/colors.h"
#include "platform/gdi/dc.h"

namespace gdi {

namespace {

void setError(int* error, int value)
{
    if (error)
        *error = value;
}

// Keys that read as numbers are refused, so that a key can never be taken for an index.
bool isNumericKey(const QString& key)
{
    // The whole trimmed text must parse, so "12", " 3 " and "1e3" are refused while "img12"
    // passes.
    bool ok = false;
    key.trimmed().toDouble(&ok);
    return ok;
}

// Draws an image (with transparency) through a short-lived icon handle.
bool drawImage(HDC hdc, const QImage& img, int x, int y, UINT stateFlags)
{
    const HICON icon = CreateIconFromImage(img);
    if (!icon)
        return false;
    bool ok;
    if (stateFlags)
        ok = DrawState(hdc, 0, nullptr, icon, 0, x, y, 0, 0, DST_ICON | stateFlags);
    else
        ok = DrawIconEx(hdc, x, y, icon, 0, 0, 0, 0, DI_NORMAL);
    // Reached after success and failure alike, so that no draw leaves an entry behind in the
    // handle table.
    DestroyIcon(icon);
    return ok;
}

} // namespace

// ---- ListImage ----

QImage ListImage::image() const
{
    return owner_ ? owner_->cellImage(*this) : QImage();
}

Picture ListImage::ExtractIcon() const
{
    return IconToPicture(image());
}

bool ListImage::Draw(HDC hdc, int x, int y, int style) const
{
    const QImage cell = image();
    if (cell.isNull() || !dcFromHandle(hdc))
        return false;
    if (style == imlTransparent)
        return drawImage(hdc, cell, x, y, 0);
    QImage out = cell;
    QPainter p(&out);
    // SourceAtop keeps the picture's alpha, so transparent parts stay clear. At 0.5 a black pixel
    // under a highlight channel of 200 ends near 100, and at 0.25 near 50.
    if (style == imlSelected || style == imlFocus) {
        // A tint of the highlight colour over the picture's own pixels.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor h = qcolorOf(0x8000000Du);
        h.setAlphaF(style == imlSelected ? 0.5 : 0.25);
        p.fillRect(out.rect(), h);
        // Painting has to be finished before the image is handed on as an icon.
        p.end();
        return drawImage(hdc, out, x, y, 0);
    }
    // Normal: the list's back colour behind the transparent parts.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    // owner_ is set here: without an owner image() returns a null cell and Draw has already left.
    p.fillRect(out.rect(), qcolorOf(owner_->BackColor));
    p.end();
    return drawImage(hdc, out, x, y, 0);
}

bool ListImage::DrawDisabled(HDC hdc, int x, int y) const
{
    const QImage cell = image();
    if (cell.isNull())
        return false;
    return drawImage(hdc, cell, x, y, DSS_DISABLED);
}

// ---- ImageList ----

ImageList::ImageList() = default;
ImageList::~ImageList() = default;

bool ImageList::setImageWidth(int w, int* error)
{
    return setCellSide(&width_, w, error);
}

bool ImageList::setImageHeight(int h, int* error)
{
    return setCellSide(&height_, h, error);
}

bool ImageList::setCellSide(int* side, int value, int* error)
{
    // The cell size is fixed by the first image.
    if (!images_.empty() && value != *side) {
        // Setting the present value again is no error even when the list holds images.
        setError(error, kSizeReadOnly);
        return false;
    }
    // Zero is accepted and leaves the side open until the first picture is added.
    if (value < 0) {
        setError(error, kInvalidPicture);
        return false;
    }
    *side = value;
    setError(error, kImageListOk);
    return true;
}

ListImage* ImageList::Add(int index, const QString& key, const Picture& picture, int* error)
{
    // 0 appends, and 1 to Count() + 1 inserts at that place. This and the next checks run before
    // anything is changed, so a refused call leaves the list as it was.
    if (index < 0 || index > Count() + 1) {
        setError(error, kIndexOutOfBounds);
        return nullptr;
    }
    // An empty key means no key and skips both key checks, so several images may go without one.
    if (!key.isEmpty() && isNumericKey(key)) {
        setError(error, kInvalidKey);
        return nullptr;
    }
    if (!key.isEmpty() && Exists(key)) {
        setError(error, kKeyNotUnique);
        return nullptr;
    }
    if (picture.isNothing() || picture.image().isNull()) {
        setError(error, kInvalidPicture);
        return nullptr;
    }
    // Only an open side is filled in: with the width preset to 16 and a first picture of 32 x 32,
    // the cell becomes 16 x 32.
    if (width_ == 0 || height_ == 0) {
        // The first picture gives the list its size.
        if (width_ == 0)
            width_ = picture.widthPixels();
        if (height_ == 0)
            height_ = picture.heightPixels();
    }
    auto li = std::make_unique<ListImage>();
    // image() goes through this plain pointer, so a ListImage must not be used after its list is
    // gone.
    li->owner_ = this;
    li->key_ = key;
    li->picture_ = picture;
    ListImage* raw = li.get();
    // With three images, index 2 gives position 1, while 0 and 4 both give position 3, the end.
    const size_t at = index == 0 ? images_.size() : size_t(index - 1);
    images_.insert(images_.begin() + std::ptrdiff_t(at), std::move(li));
    // The stored indexes must be refreshed after every insertion or removal; removing by key
    // relies on them.
    renumber();
    setError(error, kImageListOk);
    return raw;
}

ListImage* ImageList::Item(int index, int* error) const
{
    if (index < 1 || index > Count()) {
        setError(error, kIndexOutOfBounds);
        return nullptr;
    }
    setError(error, kImageListOk);
    return images_[size_t(index - 1)].get();
}

ListImage* ImageList::Item(const QString& key, int* error) const
{
    for (const auto& li : images_) {
        // An empty key finds nothing, although images without a key store just that. The
        // comparison is case-sensitive.
        if (!key.isEmpty() && li->key_ == key) {
            setError(error, kImageListOk);
            return li.get();
        }
    }
    setError(error, kElementNotFound);
    return nullptr;
}

bool ImageList::Exists(const QString& key) const
{
    if (key.isEmpty())
        return false;
    for (const auto& li : images_)
        if (li->key_ == key)
            return true;
    return false;
}

bool ImageList::Remove(int index, int* error)
{
    if (index < 1 || index > Count()) {
        setError(error, kIndexOutOfBounds);
        return false;
    }
    images_.erase(images_.begin() + (index - 1));
    renumber();
    setError(error, kImageListOk);
    return true;
}

bool ImageList::Remove(const QString& key, int* error)
{
    ListImage* li = Item(key, error);
    // When the key is missing, Item has already set the error; otherwise the removal by index sets
    // it.
    return li && Remove(li->Index(), error);
}

void ImageList::Clear()
{
    // The cell size is kept, but with the list empty setCellSide accepts a new one. Pointers
    // handed out by Add or Item must not be used afterwards.
    images_.clear();
}

void ImageList::renumber()
{
    for (size_t i = 0; i < images_.size(); ++i)
        images_[i]->index_ = int(i) + 1;
}

QImage ImageList::cellImage(const ListImage& li) const
{
    QImage img = li.picture_.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    // Masking comes before scaling, because smooth scaling would mix the mask colour into its
    // neighbours and the exact comparison would miss those pixels.
    if (li.picture_.Type() == Picture::Bitmap && UseMaskColor) {
        const quint32 mask = pixelOf(MaskColor) & 0x00FFFFFFu;
        for (int y = 0; y < img.height(); ++y) {
            // scanLine detaches shared pixel data, so the stored picture keeps its mask colour.
            auto* row = reinterpret_cast<quint32*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((row[x] >> 24) == 0xFF && (row[x] & 0x00FFFFFFu) == mask)
                    row[x] = 0;
        }
    }
    const int w = width_ > 0 ? width_ : img.width(), h = height_ > 0 ? height_ : img.height();
    if (img.width() == w && img.height() == h)
        return img;
    // A picture of another size is fitted into the cell, its proportions kept, centred.
    QImage cell(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels; zero makes the margins transparent.
    cell.fill(0);
    // A 32 x 16 picture in a 16 x 16 cell shrinks to 16 x 8 and is drawn at (0, 4).
    const QImage scaled = img.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&cell);
    p.drawImage((w - scaled.width()) / 2, (h - scaled.height()) / 2, scaled);
    return cell;
}

bool ImageList::Draw(int index0, HDC hdc, int x, int y, int style) const
{
    // Callers count from 0 here and Item from 1; an index of -1 becomes 0, which Item refuses.
    ListImage* li = Item(index0 + 1);
    return li && li->Draw(hdc, x, y, style);
}

bool ImageList_Draw(const ImageList* list, int index0, HDC hdc, int x, int y, UINT flags)
{
    if (!list)
        return false;
    // The first matching flag wins: selected, then focus, then transparent. With none of them the
    // back colour is filled in.
    int style = imlNormal;
    if (flags & ILD_SELECTED)
        style = imlSelected;
    else if (flags & ILD_FOCUS)
        style = imlFocus;
    else if (flags & ILD_TRANSPARENT)
        style = imlTransparent;
    return list->Draw(index0, hdc, x, y, style);
}

} // namespace gdi

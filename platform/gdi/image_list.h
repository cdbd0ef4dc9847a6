#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/gdi/picture.h"
#include "platform/gdi/types.h"

namespace gdi {

class ImageList;

// Error numbers the image list reports, as the programs test them after a failed call.
enum ImageListError {
    kImageListOk = 0,
    kInvalidPicture = 481,
    kIndexOutOfBounds = 35600,
    kElementNotFound = 35601,
    kKeyNotUnique = 35602,
    kInvalidKey = 35603,
    kSizeReadOnly = 35611, // the image size cannot change while the list holds images
};

// Draw styles of a list image.
enum ImageDrawStyle {
    imlNormal = 0,      // transparent parts in the list's back colour
    imlTransparent = 1, // transparent parts left as they are
    imlSelected = 2,    // blended with the highlight colour
    imlFocus = 3,       // lightly blended with the highlight colour
};

// One image of a list: its key, the picture as it was added, and the cell-sized image drawn.
class ListImage {
public:
    int Index() const { return index_; } // 1-based
    const QString& Key() const { return key_; }
    QVariant Tag;
    // The picture as added (the raw picture).
    const Picture& picture() const { return picture_; }
    // An icon of the cell-sized image with the list's mask applied.
    Picture ExtractIcon() const;
    // The cell-sized image with the mask applied (transparent where masked).
    QImage image() const;
    // Draws the image at (x, y) in pixels.
    bool Draw(HDC hdc, int x, int y, int style = imlNormal) const;
    // Draws the image greyed out (embossed, as a disabled toolbar button shows it).
    bool DrawDisabled(HDC hdc, int x, int y) const;

private:
    friend class ImageList;
    ImageList* owner_ = nullptr;
    int index_ = 0;
    QString key_;
    Picture picture_;
};

// A keyed, indexed collection of pictures of one size, without any widget (the forms runtime
// wraps it as the ImageList control). Keys are unique and case-sensitive; the first picture
// added under a key stays: a second Add with that key fails and changes nothing.
class ImageList {
public:
    ImageList();
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Image size in pixels; 0 until set or taken from the first picture added. It can change
    // only while the list is empty.
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    bool setImageWidth(int w, int* error = nullptr);
    bool setImageHeight(int h, int* error = nullptr);

    COLORREF MaskColor = 0x00C0C0C0; // bitmap pixels of this colour are transparent ...
    bool UseMaskColor = true;        // ... while this is set
    COLORREF BackColor = 0x8000000F; // behind transparent parts in imlNormal drawing

    // ---- ListImages ----
    int Count() const { return int(images_.size()); }
    // Adds at the end (index 0) or before the 1-based index. Fails (nullptr, error set) for a
    // duplicate key, a numeric key, a bad index or a Nothing picture; nothing changes then.
    ListImage* Add(int index, const QString& key, const Picture& picture, int* error = nullptr);
    ListImage* Add(const QString& key, const Picture& picture, int* error = nullptr)
    {
        return Add(0, key, picture, error);
    }
    ListImage* Item(int index, int* error = nullptr) const; // 1-based
    ListImage* Item(const QString& key, int* error = nullptr) const;
    bool Exists(const QString& key) const;
    bool Remove(int index, int* error = nullptr);
    bool Remove(const QString& key, int* error = nullptr);
    void Clear();

    // The 0-based form the toolbar and tab drawing use.
    bool Draw(int index0, HDC hdc, int x, int y, int style) const;

private:
    friend class ListImage;
    QImage cellImage(const ListImage& li) const;
    void renumber();
    // setImageWidth and setImageHeight on one side of the cell.
    bool setCellSide(int* side, int value, int* error);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::unique_ptr<ListImage>> images_;
};

// The desktop call: draws image index0 (0-based) of a list; ILD_TRANSPARENT draws without the
// back colour.
enum ImageListDrawFlags : UINT {
    ILD_NORMAL = 0,
    ILD_TRANSPARENT = 1,
    ILD_FOCUS = 2,
    ILD_SELECTED = 4,
};
bool ImageList_Draw(const ImageList* list, int index0, HDC hdc, int x, int y, UINT flags);

} // namespace gdi

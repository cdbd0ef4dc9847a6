/*
 * Fills a window's image lists and Kids buttons with drawn pictograms and adds its icon-size menu
 * items. Every picture has a string id under which one process-wide cache keeps it.
 * StartDrawingDesignPictures can have a worker draw the whole set beforehand; the next cache
 * lookup waits for that result and merges it, and whatever is still lacking is drawn on the spot.
 * The ids made by the worker and by LoadDesignPictures must agree, or pictures are drawn twice.
 */
#include "main/toolbar_styles/design_pictures.h"

#include <QHash>
#include <future>

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/artwork_catalog.h"
#include "main/toolbar_styles/icon_size_commands.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbars/picture_button_source.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

// Gives ids such as ie:24:back. The size belongs in the id because the two IE-look lists share
// keys at 24 and 16 pixels.
QString pictureId(const QString& family, int side, const QString& key)
{
    return family + QLatin1Char(':') + QString::number(side) + QLatin1Char(':') + key;
}

// The Kids buttons' built-in pictures (img1 index -> toolbar key).
const char* const kKidsPictures[24] = {
    "back", "forward", "home",       "refresh", "split",  "stop",    "favorites", "exit",
    "go",   "print",   "fullscreen", "newuser", "menu",   "autor",   "autob",     "email",
    "find", "websw",   "webtb",      "size",    "search", "history", "color",     "webfav"};

// These pictures have a prefix of their own, since they are drawn at 32 pixels from toolbar keys
// and not from keys of the built-in list.
QString kidsPictureId(const QString& key)
{
    return QStringLiteral("kids:") + key;
}

// Every picture a window's design takes, by its cache id.
QHash<QString, QImage> drawDesignPictures()
{
    // The worker fills this hash of its own and leaves the cache in cached() alone, which has no
    // lock.
    QHash<QString, QImage> drawn;
    for (const QString& key : art::BuiltInKeys())
        drawn.insert(pictureId(QStringLiteral("builtin"), 16, key), art::BuiltInPicture(key, 16));
    for (const QString& key : art::IeLargeKeys())
        drawn.insert(pictureId(QStringLiteral("ie"), 24, key), art::IePicture(key, 24));
    for (const QString& key : art::IeSmallKeys())
        drawn.insert(pictureId(QStringLiteral("ie"), 16, key), art::IePicture(key, 16));
    for (const char* k : kKidsPictures) {
        const QString key = QLatin1String(k);
        drawn.insert(kidsPictureId(key), art::BuiltInPicture(key, 32));
    }
    return drawn;
}

// Holds the worker's result between the two threads. It is valid from the start of the worker
// until cached() takes the result.
std::future<QHash<QString, QImage>>& drawingAhead()
{
    static std::future<QHash<QString, QImage>> ahead;
    return ahead;
}

// Every window draws the same pictures: they are drawn once per process.
const QImage& cached(const QString& id, const std::function<QImage()>& draw)
{
    static QHash<QString, QImage> cache;
    if (drawingAhead().valid()) {
        // get() blocks until the worker is done and leaves the future invalid, so each result is
        // merged once.
        const QHash<QString, QImage> drawn = drawingAhead().get();
        for (auto it = drawn.begin(); it != drawn.end(); ++it)
            cache.insert(it.key(), it.value());
    }
    auto it = cache.find(id);
    if (it == cache.end())
        it = cache.insert(id, draw());
    // The reference points into the hash, and a later insertion may move the entries. Callers
    // therefore use the picture before their next lookup.
    return *it;
}

// A key that the list already has keeps its picture and costs no drawing, so filling a list again
// adds only what is missing.
void fill(forms::ImageList& list, int side, const QStringList& keys,
          const std::function<QImage(const QString&)>& draw, const QString& family)
{
    vb::resumeNext([&] {
        list.setImageWidth(side);
        list.setImageHeight(side);
    });
    for (const QString& key : keys) {
        if (list.ListImages().Exists(key))
            continue;
        const QImage& img = cached(pictureId(family, side, key), [&] { return draw(key); });
        vb::resumeNext([&] { list.Add(key, img); });
    }
}

} // namespace

void LoadDesignPictures(frmBrowse& f)
{
    fill(
        *f.ImageList1, 16, art::BuiltInKeys(),
        [](const QString& key) { return art::BuiltInPicture(key, 16); }, QStringLiteral("builtin"));
    if (f.ImageList2.Exists(2))
        fill(
            f.ImageList2(2), 24, art::IeLargeKeys(),
            [](const QString& key) { return art::IePicture(key, 24); }, QStringLiteral("ie"));
    if (f.ImageList2.Exists(3))
        fill(
            f.ImageList2(3), 16, art::IeSmallKeys(),
            [](const QString& key) { return art::IePicture(key, 16); }, QStringLiteral("ie"));
    // This loop has to run before the next one, which copies from img1. A picture that the design
    // already set is kept.
    for (int i = 0; i < 24; ++i) {
        forms::Image* image = f.img1.find(i);
        if (!image || !image->Picture().isNull())
            continue;
        const QString key = QLatin1String(kKidsPictures[i]);
        const QImage& img =
            cached(kidsPictureId(key), [&] { return art::BuiltInPicture(key, 32); });
        image->setPicture(img);
    }
    // The picture buttons of the Kids panel start from the same drawings; a profile's icon set
    // replaces them later. Without this Image mode showed its captions over empty pictures.
    for (int i = 0; i < 24; ++i) {
        forms::Image* button = f.imgdef.find(i);
        forms::Image* source = f.img1.find(PictureButtonSource(i));
        if (button && source && button->Picture().isNull())
            button->setPicture(source->Picture());
    }
}

// Does nothing while an earlier result waits to be taken. Assigning over a running std::async
// future would block here until the old task ended.
void StartDrawingDesignPictures()
{
    // Pictograms are painted into images with no font, so a worker thread may draw them.
    if (!drawingAhead().valid())
        drawingAhead() = std::async(std::launch::async, drawDesignPictures);
}

// Only waits and leaves the result in place, so a later lookup can still take it. With no worker
// started, or its result already taken, it returns at once.
void FinishDrawingDesignPictures()
{
    if (drawingAhead().valid())
        drawingAhead().wait();
}

// Each call adds two more menu items and connects the handlers again. The handlers keep a
// reference to the window, so it must outlive them; i is captured by value because the loop is
// over when a click comes.
void DesignToolbarIcons(frmBrowse& f)
{
    IconState& s = iconState(f);
    const char* const captions[2] = {"Set Large (Size 32) Toolbar Icons Smaller (Size 24)",
                                     "Fullscreen Toolbar Icons Small when Large Icons"};
    for (int i = 0; i < 2; ++i) {
        forms::Menu& m = f.add<forms::Menu>(QStringLiteral("mnuiconsz"));
        m.setParentMenu(&*f.mnubuttons);
        m.setCaption(QString::fromLatin1(captions[i]));
        s.mnuiconsz[std::size_t(i)] = &m;
        m.Click.connect([&f, i] { SetIconSizeOptions(f, i); });
    }
    f.mnusmall->Click.connect([&f] { ToggleSmallIconsNoText(f); });
    f.mnularge1->Click.connect([&f] { ToggleLargeIconsWithText(f); });
    f.mnularge->Click.connect([&f] { ToggleLargeIconsNoText(f); });
    LoadDesignPictures(f);
}

} // namespace tavrin

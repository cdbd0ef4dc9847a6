#include "platform/forms/backing_store.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <vector>

namespace forms::detail {

// A new window's store is fresh memory: the first paint, which fills a piece of every row,
// touches each of its pages for the first time and takes one page fault for each (some 470 for
// an 800 x 600 window). On a virtual machine a fault costs tens of microseconds, more under
// load, and the first paint comes while the engine waits for the main thread to commit the
// window's page. The kernel fills the same pages at a fraction of that when asked for all of
// them at once. The first paint keeps this store: Qt makes another only for another size.
void prepareBackingStore(QWidget* window, QSize size)
{
#ifdef MADV_POPULATE_WRITE
    if (!window || !window->isWindow() || window->isVisible() ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    window->winId(); // the native window, which the show would make anyway
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // The same size again keeps the store: one made while the window waited is only checked.
    store->resize(size.isEmpty() ? window->size() : size);
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    if (image->isNull())
        return;
    constexpr std::uintptr_t kPage = 4096;
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits()) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image->constBits()) +
                     static_cast<std::uintptr_t>(image->sizeInBytes());
    // A store written ahead still has its pages: asking again would walk them all once more.
    const std::size_t pages = (end - first + kPage - 1) / kPage;
    std::vector<unsigned char> resident(pages);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) == 0 &&
        std::all_of(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; }))
        return;
    // A kernel without the request answers EINVAL: the pages are then faulted in at the first
    // paint, as before.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)window;
    (void)size;
#endif
}

} // namespace forms::detail

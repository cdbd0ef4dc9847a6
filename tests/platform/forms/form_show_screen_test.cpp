// A form's first show on a real X server: its drawing store is ready, written, before the first
// paint, and the first paint draws into that same store.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

class PlainForm : public Form {
public:
    Ctl<Label> Label1{this, "Label1"};

protected:
    void design() override
    {
        Move(0, 0, 800 * 15, 600 * 15);
        Label1->Move(300, 300, 3000, 400);
        Label1->setCaption("A label");
    }
};

const QImage* storeImage(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(device);
}

// How many of the image's memory pages are in memory.
int residentPages(const QImage& image, int* total)
{
    const long page = sysconf(_SC_PAGESIZE);
    const auto first =
        reinterpret_cast<std::uintptr_t>(image.constBits()) & ~std::uintptr_t(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image.constBits()) + image.sizeInBytes();
    std::vector<unsigned char> in((end - first + page - 1) / page);
    *total = int(in.size());
    if (mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0)
        return -1;
    int n = 0;
    for (unsigned char c : in)
        n += c & 1;
    return n;
}

} // namespace

TEST(FormShowOnScreen, AFirstShowHasTheDrawingStoreWrittenBeforeTheFirstPaintWhichKeepsIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    vb::ScopedVirtualClock clock;
    PlainForm f;
    f.Show();
    QWidget* window = f.window();
    // Show has returned: the window system has not asked for the first paint yet.
    const QImage* prepared = storeImage(window);
    ASSERT_NE(prepared, nullptr);
    EXPECT_GE(prepared->width(), window->width());
    EXPECT_GE(prepared->height(), window->height());
    int pages = 0;
    EXPECT_EQ(residentPages(*prepared, &pages), pages);
    const uchar* bits = prepared->constBits();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const QImage* painted = storeImage(window);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->constBits(), bits) << "the first paint made a store of its own";
    const QImage onScreen = window->screen()
                                ->grabWindow(window->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen, window->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A form's first show on a real X server: its drawing store is ready, written, before the first
// paint, and the first paint draws into that same store.
#include <QApplication>
#include <QBackingStore>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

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

// A window designed ahead (the program's spare window) has its store made and written while it
// waits, never shown; its first show and paint use that store when the window has the size it
// was made for, and make one of the window's size when not.
TEST(FormShowOnScreen, AStoreMadeAheadIsKeptByTheFirstShowAtItsSizeAndNeverShownBefore)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    const struct {
        const char* name;
        QSize ahead;  // the size the store is made at while the window waits
        QSize atShow; // the window's size at its show (the design's 800 x 600 when empty)
        bool kept;    // the window's size at the show is the one the store was made at
    } cases[] = {
        {"the design's size", {800, 600}, {}, true},
        {"the size the window is given after its design", {640, 480}, {640, 480}, true},
        {"a size the window does not get", {640, 480}, {}, false},
        {"the design's size, the window given another", {800, 600}, {700, 500}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::ScopedVirtualClock clock;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QImage before = screen->grabWindow(0, 0, 0, 800, 600).toImage();
        PlainForm f;
        f.designAhead();
        f.prepareDrawingStoreAhead(c.ahead.width() * 15, c.ahead.height() * 15);
        EXPECT_EQ(f.drawingStoreSizeAhead(), c.ahead);
        QWidget* window = f.window();
        const QImage* ahead = storeImage(window);
        ASSERT_NE(ahead, nullptr);
        EXPECT_EQ(ahead->size(), c.ahead);
        int pages = 0;
        EXPECT_EQ(residentPages(*ahead, &pages), pages);
        const uchar* bits = ahead->constBits();
        // Waiting, the window is neither shown nor exposed, and nothing of it reaches the screen.
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_FALSE(window->windowHandle()->isExposed());
        EXPECT_EQ(screen->grabWindow(0, 0, 0, 800, 600).toImage(), before);

        // Taken: loaded, given its size, shown.
        Load(f);
        if (c.atShow.isValid())
            f.Move(0, 0, c.atShow.width() * 15, c.atShow.height() * 15);
        f.Show();
        const QSize shown = c.atShow.isValid() ? c.atShow : QSize(800, 600);
        EXPECT_EQ(window->size(), shown);
        const QImage* atShow = storeImage(window);
        ASSERT_NE(atShow, nullptr);
        // (At another size Qt may make the new image in the same memory when it fits.)
        if (c.kept) {
            EXPECT_EQ(atShow->constBits(), bits) << "the store made ahead was not kept";
        }
        EXPECT_EQ(atShow->size(), shown);
        EXPECT_EQ(residentPages(*atShow, &pages), pages);
        const uchar* shownBits = atShow->constBits();

        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        const QImage* painted = storeImage(window);
        ASSERT_NE(painted, nullptr);
        EXPECT_EQ(painted->constBits(), shownBits) << "the first paint made a store of its own";
        const QImage onScreen =
            screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(onScreen, window->grab().toImage().convertToFormat(QImage::Format_RGB32));
        Unload(f);
        QApplication::processEvents();
    }
}

namespace {

bool xprop(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// A window manager adds its frame after the show, and may publish the frame's extents after the
// last configure event the window gets (openbox often does): nothing reaches the window then.
// Whatever the order, the form ends with the outer size it was given and laid out (its last
// Resize) for the client area the window really has. The window manager is played by the test:
// it claims the extents on the root window before the process that shows the form starts (this
// test binary again, running the case below), and publishes them once the window has settled.
TEST(FormShowOnScreen, FrameExtentsPublishedLateStillEndInALayoutForTheClientArea)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    if (!xprop({QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_SUPPORTED"),
                QStringLiteral("32a"), QStringLiteral("-set"), QStringLiteral("_NET_SUPPORTED"),
                QStringLiteral("_NET_FRAME_EXTENTS")}))
        GTEST_SKIP() << "needs xprop";
    QProcess shows;
    shows.setProcessChannelMode(QProcess::MergedChannels);
    shows.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=FormShowOnScreen.DISABLED_"
                                "ShownWhileTheFrameExtentsComeLate")});
    const bool finished = shows.waitForFinished(120000);
    xprop({QStringLiteral("-root"), QStringLiteral("-remove"), QStringLiteral("_NET_SUPPORTED")});
    ASSERT_TRUE(finished);
    const QByteArray out = shows.readAll();
    EXPECT_EQ(shows.exitCode(), 0) << out.constData();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
}

// Run by the case above.
TEST(FormShowOnScreen, DISABLED_ShownWhileTheFrameExtentsComeLate)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    PlainForm f;
    double laidOutWidth = -1, laidOutHeight = -1;
    f.Resize.connect([&] {
        laidOutWidth = f.ScaleWidth();
        laidOutHeight = f.ScaleHeight();
    });
    Load(f);
    f.Show();
    QWidget* window = f.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    ASSERT_EQ(window->size(), QSize(800, 600)) << "no frame yet";
    // The frame's extents (left, right, top, bottom), then the window manager's configure
    // event that leaves the client's geometry as it was.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    const xcb_window_t w = xcb_window_t(window->winId());
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    ASSERT_NE(atom, nullptr);
    const uint32_t extents[4] = {1, 1, 20, 5};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom->atom, XCB_ATOM_CARDINAL, 32, 4, extents);
    free(atom);
    xcb_configure_notify_event_t configured{};
    configured.response_type = XCB_CONFIGURE_NOTIFY;
    configured.event = w;
    configured.window = w;
    configured.x = int16_t(window->x());
    configured.y = int16_t(window->y());
    configured.width = uint16_t(window->width());
    configured.height = uint16_t(window->height());
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&configured));
    xcb_flush(c);
    QTest::qWait(2000);
    EXPECT_EQ(window->frameGeometry().size(), QSize(800, 600));
    EXPECT_EQ(window->size(), QSize(798, 575));
    EXPECT_EQ(laidOutWidth, window->width() * 15);
    EXPECT_EQ(laidOutHeight, window->height() * 15);
    EXPECT_EQ(f.ScaleWidth(), laidOutWidth);
    EXPECT_EQ(f.ScaleHeight(), laidOutHeight);
}

namespace {

// Plays a window manager that writes the window's state list without the maximised states, as
// one does when it maps a window in its normal state.
void reportNormalState(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    const char name[] = "_NET_WM_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                        XCB_ATOM_ATOM, 32, 0, nullptr);
    free(atom);
    xcb_flush(c);
}

// Plays a window manager while it lives: every map request of a top-level window reaches it.
// A late one first writes the window's state list without the maximised states (as a manager
// does when it forgets a window it saw unmapped) and then maps the window; a prompt one maps it
// maximised, as it was. Size and place requests pass as asked, state requests are written as asked.
class PlayedWindowManager {
public:
    explicit PlayedWindowManager(bool late) : late_(late)
    {
        c_ = xcb_connect(nullptr, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask));
        redirecting_ = error == nullptr;
        free(error);
        state_ = atom("_NET_WM_STATE");
        maximised_ = {atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    }
    ~PlayedWindowManager() { xcb_disconnect(c_); }
    bool redirecting() const { return redirecting_; }
    int maps() const { return maps_; }
    // Maps asked for with the hints saying "start iconic": a manager maps such a window
    // minimised (this one maps it all the same).
    int iconicMaps() const { return iconicMaps_; }

    // Answers the requests waiting, then lets the program run for a moment.
    void serve(int ms)
    {
        QDeadlineTimer until(ms);
        do {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                answer(e);
                free(e);
            }
            xcb_flush(c_);
            QTest::qWait(5);
        } while (!until.hasExpired());
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    bool startsIconic(xcb_window_t w)
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
        bool iconic = false;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 12) {
            const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(r));
            iconic = (hints[0] & (1u << 1)) && hints[2] == 3;
        }
        free(r);
        return iconic;
    }
    void answer(xcb_generic_event_t* e)
    {
        switch (e->response_type & ~0x80) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
            if (startsIconic(w))
                ++iconicMaps_;
            const std::vector<xcb_atom_t> states = late_ ? std::vector<xcb_atom_t>() : maximised_;
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, state_, XCB_ATOM_ATOM, 32,
                                uint32_t(states.size()), states.data());
            xcb_map_window(c_, w);
            ++maps_;
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* r = reinterpret_cast<xcb_configure_request_event_t*>(e);
            std::vector<uint32_t> values;
            const uint16_t m = r->value_mask;
            if (m & XCB_CONFIG_WINDOW_X)
                values.push_back(uint32_t(int32_t(r->x)));
            if (m & XCB_CONFIG_WINDOW_Y)
                values.push_back(uint32_t(int32_t(r->y)));
            if (m & XCB_CONFIG_WINDOW_WIDTH)
                values.push_back(r->width);
            if (m & XCB_CONFIG_WINDOW_HEIGHT)
                values.push_back(r->height);
            if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                values.push_back(r->border_width);
            if (m & XCB_CONFIG_WINDOW_SIBLING)
                values.push_back(r->sibling);
            if (m & XCB_CONFIG_WINDOW_STACK_MODE)
                values.push_back(r->stack_mode);
            xcb_configure_window(c_, r->window, m, values.data());
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            // A request to add or remove states: written as asked, as the manager does.
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type != state_ || m->format != 32)
                break;
            std::vector<xcb_atom_t> states;
            if (m->data.data32[0] == 1) {
                for (const uint32_t a : {m->data.data32[1], m->data.data32[2]})
                    if (a != XCB_ATOM_NONE)
                        states.push_back(a);
            }
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, m->window, state_, XCB_ATOM_ATOM, 32,
                                uint32_t(states.size()), states.data());
            break;
        }
        default:
            break;
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t state_ = XCB_ATOM_NONE;
    std::vector<xcb_atom_t> maximised_;
    bool late_ = false;
    bool redirecting_ = false;
    int maps_ = 0;
    int iconicMaps_ = 0;
};

// Plays a window manager that brings a minimised window back, maximised: it writes the window's
// states, and the program only hears of it.
void reportRestoredMaximised(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t maximised[] = {atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                    atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2,
                        maximised);
    const uint32_t normal[] = {1, XCB_WINDOW_NONE};
    const xcb_atom_t wmState = atom("WM_STATE");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, wmState, wmState, 32, 2, normal);
    xcb_flush(c);
}

// Loads the form and shows it maximised on the screen.
QWidget* showMaximised(PlainForm& f)
{
    Load(f);
    f.setWindowState(vbMaximized);
    f.Show();
    QWidget* window = f.window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    return window;
}

} // namespace

// A maximised window whose border changes is taken off the screen and mapped again. A window
// manager that handles the unmap late maps it in its normal state: the form keeps its maximised
// state and asks for it again. Without a change of border, the same report is the user's
// restore and stands.
TEST(FormShowOnScreen, AMaximisedWindowMappedAgainForANewBorderStaysMaximised)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    for (const bool newBorder : {true, false}) {
        SCOPED_TRACE(newBorder ? "new border" : "same border");
        PlainForm f;
        QWidget* window = nullptr;
        ASSERT_NO_FATAL_FAILURE(window = showMaximised(f));
        if (newBorder) {
            f.setBorderStyle(vbBSNone);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        reportNormalState(window);
        QTest::qWait(500);
        if (newBorder) {
            EXPECT_EQ(f.WindowState(), vbMaximized);
            EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        } else {
            EXPECT_EQ(f.WindowState(), vbNormal);
        }
        Unload(f);
    }
}

// The keeping lasts only until the window is on the screen again: a late manager's report comes
// before its map, and a restore the user asks for once the window shows stands at once, whether
// or not the manager was late.
TEST(FormShowOnScreen, AfterAMapAgainForANewBorderTheUsersRestoreStands)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    for (const bool late : {true, false}) {
        SCOPED_TRACE(late ? "late window manager" : "prompt window manager");
        PlainForm f;
        QWidget* window = nullptr;
        ASSERT_NO_FATAL_FAILURE(window = showMaximised(f));
        PlayedWindowManager wm(late);
        ASSERT_TRUE(wm.redirecting());
        f.setBorderStyle(vbBSNone);
        wm.serve(800);
        ASSERT_GE(wm.maps(), 1);
        ASSERT_TRUE(window->windowHandle() && window->windowHandle()->isExposed());
        EXPECT_EQ(f.WindowState(), vbMaximized);
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);

        reportNormalState(window);
        wm.serve(500);
        EXPECT_EQ(f.WindowState(), vbNormal);
        EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
        Unload(f);
    }
}

// A window minimised by the program and brought back by the window manager (from a taskbar, by
// activation) is later mapped again, for a new border as full screen does, or shown again after
// it was hidden: the manager is asked to map it as it is, not minimised.
TEST(FormShowOnScreen, AWindowMinimisedOnceAndBroughtBackIsMappedAgainNotMinimised)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    for (const bool newBorder : {true, false}) {
        SCOPED_TRACE(newBorder ? "new border" : "hidden and shown again");
        PlainForm f;
        QWidget* window = nullptr;
        ASSERT_NO_FATAL_FAILURE(window = showMaximised(f));
        f.setWindowState(vbMinimized);
        QTest::qWait(100);
        ASSERT_NO_FATAL_FAILURE(reportRestoredMaximised(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.WindowState() == vbMaximized; }, 3000));

        PlayedWindowManager wm(false);
        ASSERT_TRUE(wm.redirecting());
        if (newBorder) {
            f.setBorderStyle(vbBSNone);
        } else {
            f.Hide();
            QTest::qWait(100);
            f.Show();
        }
        wm.serve(800);
        ASSERT_GE(wm.maps(), 1);
        EXPECT_EQ(wm.iconicMaps(), 0);
        EXPECT_EQ(f.WindowState(), vbMaximized);
        Unload(f);
    }
}

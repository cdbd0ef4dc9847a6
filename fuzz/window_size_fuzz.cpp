// QvSize.txt (and QvSizePopup.txt): four numbers, Top, Left, Height and Width in twips, read
// as the first layout reads them, and the rectangle brought onto the screen. Whatever the file
// holds, the window must open on the work area with a usable size.

#include <QGuiApplication>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

namespace {

void ensureScreen()
{
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "window_size_fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void checkOnScreen(const forms::ScreenRect& in)
{
    const forms::ScreenRect area = forms::Screen().WorkArea();
    const forms::ScreenRect r = OnScreenWindowRect(in);
    FUZZ_CHECK(std::isfinite(r.Left) && std::isfinite(r.Top));
    FUZZ_CHECK(r.Width > 0 && r.Height > 0 && std::isfinite(r.Width) && std::isfinite(r.Height));
    FUZZ_CHECK(r.Width <= area.Width && r.Height <= area.Height);
    FUZZ_CHECK(r.Left >= area.Left && r.Left + r.Width <= area.Left + area.Width + 1e-6);
    FUZZ_CHECK(r.Top >= area.Top && r.Top + r.Height <= area.Top + area.Height + 1e-6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureScreen();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<QStringList> lines =
        vb::readLines(fuzz::writeInput(QStringLiteral("QvSize.txt"), bytes));
    FUZZ_CHECK(lines.has_value());
    // The file's order; a line that is no single-precision number ends the reading, and the
    // values read before it stay.
    forms::ScreenRect r{0, 0, 12000, 9000};
    double* const fields[] = {&r.Top, &r.Left, &r.Height, &r.Width};
    for (int i = 0; i < 4 && i < lines->size(); ++i) {
        const auto v = vb::parseNumber(lines->at(i));
        if (!v || !std::isfinite(*v) || std::fabs(*v) > FLT_MAX)
            break;
        *fields[i] = *v;
    }
    checkOnScreen(r);
    // The rectangle itself from the raw bytes: no value, not even NaN or infinity, may put the
    // window off the screen.
    if (size >= sizeof(double) * 4) {
        double raw[4];
        std::memcpy(raw, data, sizeof raw);
        checkOnScreen(forms::ScreenRect{raw[0], raw[1], raw[2], raw[3]});
    }
    return 0;
}

// A full redraw of a toolbar-like strip of 20 buttons: background gradient, per-button face
// gradient, frame, icon from an image list and caption. Goal: well under 1 ms a redraw, so that
// repainting bars on every change costs nothing the user can notice.

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/image_list.h"

using namespace gdi;

namespace {

constexpr int kButtons = 20;
constexpr int kButtonW = 56;
constexpr int kButtonH = 40;

void gradient(HDC hdc, int x, int y, int w, int h, COLORREF a, COLORREF b, UINT mode)
{
    TRIVERTEX v[2];
    v[0] = {x,
            y,
            std::uint16_t(RedOf(a) << 8),
            std::uint16_t(GreenOf(a) << 8),
            std::uint16_t(BlueOf(a) << 8),
            0};
    v[1] = {x + w,
            y + h,
            std::uint16_t(RedOf(b) << 8),
            std::uint16_t(GreenOf(b) << 8),
            std::uint16_t(BlueOf(b) << 8),
            0};
    GRADIENT_RECT r{0, 1};
    GradientFill(hdc, v, 2, &r, 1, mode);
}

void BM_ToolbarStripRedraw(benchmark::State& state)
{
    QImage strip(kButtons * kButtonW, kButtonH, QImage::Format_ARGB32_Premultiplied);
    DC dc(&strip);
    const HDC hdc = dc.hdc();

    ImageList icons;
    for (int i = 0; i < kButtons; ++i) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(qRgba(20 * i, 100, 255 - 10 * i, 255));
        for (int k = 0; k < 16; ++k)
            img.setPixel(k, k, qRgba(0, 0, 0, 0));
        icons.Add(QStringLiteral("b%1").arg(i), Picture::fromImage(img, Picture::Icon));
    }
    const HPEN framePen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    const HBRUSH nullBrush = HBRUSH(GetStockObject(NULL_BRUSH));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, 0x80000012u); // button text

    for (auto _ : state) {
        gradient(hdc, 0, 0, strip.width(), kButtonH, 0x8000000Fu, RGB(255, 255, 255),
                 GRADIENT_FILL_RECT_V);
        for (int i = 0; i < kButtons; ++i) {
            const int x = i * kButtonW;
            gradient(hdc, x + 2, 2, kButtonW - 4, kButtonH - 4, RGB(255, 255, 255),
                     RGB(200, 210, 230), GRADIENT_FILL_RECT_H);
            const HGDIOBJ oldPen = SelectObject(hdc, framePen);
            const HGDIOBJ oldBrush = SelectObject(hdc, nullBrush);
            Rectangle(hdc, x + 1, 1, x + kButtonW - 1, kButtonH - 1);
            SelectObject(hdc, oldPen);
            SelectObject(hdc, oldBrush);
            icons.Item(i + 1)->Draw(hdc, x + (kButtonW - 16) / 2, 4, imlTransparent);
            RECT caption{x + 2, 22, x + kButtonW - 2, kButtonH - 2};
            DrawText(hdc, QStringLiteral("Button %1").arg(i + 1), -1, &caption,
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        benchmark::DoNotOptimize(strip.constBits());
    }
    DeleteObject(framePen);
}
BENCHMARK(BM_ToolbarStripRedraw)->Unit(benchmark::kMicrosecond);

// The parts of one button, to see where a redraw spends its time.
void BM_ButtonCaption(benchmark::State& state)
{
    QImage img(kButtonW, kButtonH, QImage::Format_ARGB32_Premultiplied);
    DC dc(&img);
    SetBkMode(dc.hdc(), TRANSPARENT);
    for (auto _ : state) {
        RECT caption{2, 22, kButtonW - 2, kButtonH - 2};
        DrawText(dc.hdc(), QStringLiteral("Button 12"), -1, &caption,
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
BENCHMARK(BM_ButtonCaption)->Unit(benchmark::kMicrosecond);

void BM_ButtonIcon(benchmark::State& state)
{
    QImage img(kButtonW, kButtonH, QImage::Format_ARGB32_Premultiplied);
    DC dc(&img);
    ImageList icons;
    QImage pic(16, 16, QImage::Format_ARGB32);
    pic.fill(qRgba(10, 100, 200, 255));
    icons.Add(QStringLiteral("a"), Picture::fromImage(pic, Picture::Icon));
    for (auto _ : state)
        icons.Item(1)->Draw(dc.hdc(), 4, 4, imlTransparent);
}
BENCHMARK(BM_ButtonIcon)->Unit(benchmark::kMicrosecond);

void BM_ButtonFace(benchmark::State& state)
{
    QImage img(kButtonW, kButtonH, QImage::Format_ARGB32_Premultiplied);
    DC dc(&img);
    for (auto _ : state) {
        gradient(dc.hdc(), 2, 2, kButtonW - 4, kButtonH - 4, RGB(255, 255, 255), RGB(200, 210, 230),
                 GRADIENT_FILL_RECT_H);
        Rectangle(dc.hdc(), 1, 1, kButtonW - 1, kButtonH - 1);
    }
}
BENCHMARK(BM_ButtonFace)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Turns the bar's colours, pictures and captions into pixels and lines of text, keeping no state
 * between calls. The button and background fills translate their colours first and hand plain ones
 * to RenderGradient, which filters the direction before GradientFill paints; a mirrored fill is
 * two such calls. The grey and flat-shape routines build a changed copy in memory and draw that,
 * while tiling paints straight on the surface's image.
 */
#include "controls/toolbar/toolbar_drawing.h"

#include <QPainter>

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "platform/forms/colors.h"

namespace controls {

using win::ColorValue;

namespace {

int half(double v)
{
    return int(RoundHalfEven(v));
}

} // namespace

win::ColorValue MixColors(win::ColorValue c1, win::ColorValue c2, int w)
{
    // The toolbar translates without a palette: a colour that cannot be translated mixes as
    // black (0), not as the -1 (white) that BlendColors works with.
    return BlendColors(TranslateColor(c1), TranslateColor(c2), w);
}

void RenderGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue start,
                    win::ColorValue end, int direction)
{
    if (direction != 1 && direction != 3 && direction != 5 && direction != 6)
        return;
    GradientFill(dc, x, y, w, h, start, end, direction);
}

void FillButtonGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                        win::ColorValue c2, int type)
{
    if (type == 0)
        return;
    if (c1 == c2) {
        dc.fillRect(x, y, x + w, y + h, TranslateColor(c1));
        return;
    }
    const ColorValue s = TranslateColor(c2);
    const ColorValue e = TranslateColor(BlendColors(forms::vbButtonFace, 0xFFFFFF, 200));
    if (type == 2) {
        // Type 2 has c2 in the middle and the lightened face at both sides; type 4 below is the
        // other way round, with c2 at the top and bottom edges.
        RenderGradient(dc, x, y, half(w / 2.0), h, e, s, 1);
        RenderGradient(dc, half(x + w / 2.0 - 1), y, half(w / 2.0), h, s, e, 1);
    } else if (type == 4) {
        RenderGradient(dc, x, y, w, half(h / 2.0), s, e, 3);
        // The second half starts one row early and is one row taller, so no row is left between
        // the halves. With y = 0 and h = 20 the first covers rows 0 to 9 and the second rows 9 to
        // 19.
        RenderGradient(dc, x, half(y + h / 2.0 - 1), w, half(h / 2.0 + 1), e, s, 3);
    } else {
        RenderGradient(dc, x, y, w, h, s, e, type);
    }
}

void FillBackGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                      win::ColorValue c2, int type)
{
    if (c1 == c2) {
        dc.fillRect(x, y, x + w, y + h, TranslateColor(c1));
        return;
    }
    const ColorValue s = TranslateColor(c2);
    const ColorValue e = TranslateColor(c1);
    if (type == 2) {
        RenderGradient(dc, x, y, half(w / 2.0), h, s, e, 1);
        RenderGradient(dc, half(x + w / 2.0 - 1), y, half(w / 2.0), h, e, s, 1);
    } else if (type == 4) {
        RenderGradient(dc, x, y, w, half(h / 2.0), s, e, 3);
        RenderGradient(dc, x, half(y + h / 2.0 - 1), w, half(h / 2.0 + 1), e, s, 3);
    } else {
        // Type 0 with two different colours arrives here as direction 0 and paints nothing.
        RenderGradient(dc, x, y, w, h, s, e, type);
    }
}

void TileBackground(const Picture& picture, Surface& dc, int left, int top, int right, int bottom)
{
    if (!IsBitmap(picture))
        return;
    if (right <= left || bottom <= top)
        return;
    QPainter p(&dc.image());
    // Without this origin the tiles would line up with the corner of the whole image, not with the
    // corner of the filled area.
    p.setBrushOrigin(left, top);
    p.fillRect(QRect(left, top, right - left, bottom - top), QBrush(picture.image()));
}

bool PaintGrayScale(Surface& dc, const Picture& picture, int left, int top, int width, int height)
{
    if (picture.isNothing())
        return false;
    if (width == -1)
        width = picture.widthPixels();
    if (height == -1)
        height = picture.heightPixels();
    // This format does not premultiply, so the average is taken from the true colours even where
    // an icon is half transparent. For example (200, 100, 50) gives 350 / 3 = 116, the fraction
    // being dropped.
    QImage grey = picture.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = row[x];
            const int g = (qRed(c) + qGreen(c) + qBlue(c)) / 3;
            // A bitmap has no mask: every pixel is drawn.
            const int a = picture.Type() == Picture::Icon ? qAlpha(c) : 255;
            row[x] = qRgba(g, g, g, a);
        }
    }
    dc.drawImage(left, top, grey, width, height);
    return true;
}

void DrawMonoImage(Surface& dc, const Picture& picture, int x, int y, int w, int h)
{
    if (picture.isNothing())
        return;
    // One converted copy for every row, kept alive while its rows are read.
    const QImage source = picture.image().convertToFormat(QImage::Format_ARGB32);
    QImage shape(source.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int r = 0; r < shape.height(); ++r) {
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(r));
        auto* dst = reinterpret_cast<QRgb*>(shape.scanLine(r));
        for (int c = 0; c < shape.width(); ++c) {
            const bool ink = picture.Type() == Picture::Icon
                                 ? qAlpha(src[c]) > 127
                                 : (src[c] & 0xFFFFFF) != 0xFFFFFF; // a bitmap's white is paper
            if (ink)
                dst[c] = qRgb(128, 128, 128);
        }
    }
    dc.drawImage(x, y, shape, w, h);
}

// With "Open file" and a width that "Open fi" reaches, the cut falls at the space: "Open" is
// stored and " f" carried on. The last pass stores "fil", and the final "e" is joined to it,
// giving "Open" and "file".
QStringList WrapCaption(const QString& text, int width, const QFontMetrics& fm)
{
    QString t = text;
    t.remove(QStringLiteral("\r\n"));
    if (fm.horizontalAdvance(t) < width || t.size() < 2)
        return QStringList{t};
    auto isBreak = [](QChar ch) {
        const char16_t u = ch.unicode();
        return !((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_');
    };
    QStringList lines;
    QString current;
    int mark = -1;
    const int last = int(t.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const QChar ch = t[i];
        if (isBreak(ch))
            mark = int(current.size());
        current += ch;
        const QChar next = t[i + 1];
        if (fm.horizontalAdvance(current + next) >= width || i + 1 == last) {
            // The cut falls before the break character, which starts the next line and is trimmed
            // there if it is a space. A word with no break in it is cut where the width runs out.
            const int cut = mark >= 0 ? mark : int(current.size());
            lines << current.left(cut).trimmed();
            current = current.mid(cut);
            mark = -1;
        }
    }
    if (lines.isEmpty())
        lines << QString();
    // The last pass of the loop cuts even when nothing is too wide, so the rest it carried over is
    // joined back to that line here.
    lines.last() += current + t[last];
    return lines;
}

} // namespace controls

/*
 * Turns colour values into plain red-green-blue ones, mixes them, and paints or tabulates
 * gradients from them; a few small lookups for file icons and version text sit at the end.
 * Painting runs in one direction: the twip-based painter settles the end colours, translates them
 * and hands pixel sizes to the fill, which builds one ramp, copies it into a buffer and sends that
 * to the surface in a single transfer. The fill does no translation of its own, so its callers
 * must pass plain colours. No state is kept between calls.
 */
#include "controls/common/colour_helpers.h"

#include <cfenv>
#include <cmath>

#include "controls/common/control_error.h"
#include "controls/common/surface.h"
#include "controls/common/system_colours.h"
#include "platform/shell/icons.h"

namespace controls {

using win::ColorValue;

win::ColorValue TranslateColorChecked(win::ColorValue colour)
{
    // The top byte picks the kind: 0 is already a plain colour, the system flag makes the low 24
    // bits an element index, and anything else fails, as does an index out of range.
    const ColorValue high = colour & 0xFF000000u;
    if (high == 0)
        return colour;
    if (high == win::kSystemColorFlag) {
        const int index = int(colour & 0x00FFFFFFu);
        if (IsSystemColourIndex(index))
            return SystemColour(index);
    }
    return kTranslateFailed;
}

win::ColorValue TranslateColor(win::ColorValue colour)
{
    // Failure becomes black here, so a caller that must tell it from real black needs the checked
    // variant.
    const ColorValue c = TranslateColorChecked(colour);
    return c == kTranslateFailed ? 0 : c;
}

long RoundHalfEven(double v)
{
    // The default rounding mode of the floating-point unit is to nearest, halves to even.
    return std::lrint(v);
}

win::ColorValue BlendColors(win::ColorValue colour1, win::ColorValue colour2, int weight)
{
    const ColorValue c1 = TranslateColorChecked(colour1);
    const ColorValue c2 = TranslateColorChecked(colour2);
    // Weight must stay within 0 to 255, or a channel can leave its byte and spill into its
    // neighbours when packed. Mixing black with white at weight 70 gives 0 + 255 * 185 / 255 = 185
    // per channel.
    auto mix = [weight](int a, int b) {
        return RoundHalfEven(weight * double(a) / 255.0 + double(b) * (255 - weight) / 255.0);
    };
    const long r = mix(win::RedOf(c1), win::RedOf(c2));
    const long g = mix(win::GreenOf(c1), win::GreenOf(c2));
    const long b = mix(win::BlueOf(c1), win::BlueOf(c2));
    return ColorValue(r + g * 256 + b * 65536);
}

void GradientFill(Surface& dc, int x, int y, int w, int h, win::ColorValue colour1,
                  win::ColorValue colour2, int direction)
{
    if (w < 1 || h < 1)
        return;
    // n is the last ramp index, not the length. For a diagonal over 4 by 3 pixels it is 5, reached
    // at column 3 of row 2. The size check above keeps it from going negative.
    const int n = direction == 1 ? w - 1 : direction == 3 ? h - 1 : w + h - 2;
    std::vector<std::uint32_t> ramp(std::size_t(n) + 1);
    const int r1 = win::RedOf(colour1), g1 = win::GreenOf(colour1), b1 = win::BlueOf(colour1);
    const int r2 = win::RedOf(colour2), g2 = win::GreenOf(colour2), b2 = win::BlueOf(colour2);
    if (n > 0) {
        for (int i = 0; i <= n; ++i) {
            const int r = r1 + (r2 - r1) * i / n;
            const int g = g1 + (g2 - g1) * i / n;
            const int b = b1 + (b2 - b1) * i / n;
            // Red goes into the high byte here, the reverse of ColorValue, because the buffer
            // holds pixels with alpha on top.
            ramp[std::size_t(i)] = std::uint32_t(b + g * 256 + r * 65536);
        }
    } else {
        // A one-step ramp has no room for two ends, and n = 0 would divide by zero above, so it
        // takes the average. Each half is truncated first: 255 with 255 gives 254.
        ramp[0] = std::uint32_t(((b1 >> 1) + (b2 >> 1)) + ((g1 >> 1) + (g2 >> 1)) * 256 +
                                ((r1 >> 1) + (r2 >> 1)) * 65536);
    }
    std::vector<std::uint32_t> buffer(std::size_t(w) * std::size_t(h), 0);
    for (int t = 0; t < h; ++t) {
        std::uint32_t* row = buffer.data() + std::size_t(t) * std::size_t(w);
        for (int c = 0; c < w; ++c) {
            switch (direction) {
            case 1:
                row[c] = ramp[std::size_t(c)];
                break;
            case 3:
                row[c] = ramp[std::size_t(t)];
                break;
            case 5:
                row[c] = ramp[std::size_t(c + t)];
                break;
            case 6:
                row[c] = ramp[std::size_t(c + (h - 1 - t))];
                break;
            default:
                break;
            }
        }
    }
    // Opaque pixels for the block transfer.
    for (std::uint32_t& px : buffer)
        px |= 0xFF000000u;
    dc.blitPixels(x, y, w, h, buffer);
}

void PaintGradient(Surface& dc, int x, int y, double widthTwips, double heightTwips,
                   win::ColorValue colour1, win::ColorValue colour2, int mode, bool reverse,
                   const QString& graddir, const QString& gradint, win::ColorValue gradcolr)
{
    if (mode == 0)
        return;
    const long w = RoundHalfEven(widthTwips / kTwipsPerPixel);
    const long h = RoundHalfEven(heightTwips / kTwipsPerPixel);
    const bool secondEnd = graddir == QLatin1String("2") || graddir == QLatin1String("4");
    // The comparison uses the untranslated values, so a system colour and a plain colour that look
    // the same still count as different.
    if (colour1 == colour2) {
        ColorValue made;
        if (gradcolr != 0)
            made = gradcolr;
        else if (gradint == QLatin1String("x"))
            made = 0xFFFFFF;
        else
            made = BlendColors(colour2, 0xFFFFFF, 70);
        (secondEnd ? colour2 : colour1) = made;
    }
    // Swapping after the substitute colour is made means the tint moves to the other end along
    // with its partner.
    if (reverse)
        std::swap(colour1, colour2);
    colour1 = TranslateColor(colour1);
    colour2 = TranslateColor(colour2);
    // These directions override every mode except 0, which has already returned.
    if (graddir == QLatin1String("3") || graddir == QLatin1String("4"))
        mode = 4;
    if (mode == 2) {
        const int half = int(RoundHalfEven(w / 2.0));
        GradientFill(dc, x, y, half, int(h), colour1, colour2, 1);
        GradientFill(dc, int(RoundHalfEven(x + w / 2.0 - 1)), y, half, int(h), colour2, colour1, 1);
    } else if (mode == 4) {
        // The lower half starts one pixel early and is one taller to make up for it. With h = 10
        // the first pass fills rows 0 to 4 and the second rows 4 to 9, both holding colour2 where
        // they meet.
        GradientFill(dc, x, y, int(w), int(RoundHalfEven(h / 2.0)), colour1, colour2, 3);
        GradientFill(dc, x, int(RoundHalfEven(y + h / 2.0 - 1)), int(w),
                     int(RoundHalfEven(h / 2.0 + 1)), colour2, colour1, 3);
    } else {
        GradientFill(dc, x, y, int(w), int(h), colour1, colour2, mode);
    }
}

double SafeDivide(double a, double b)
{
    // Checked by hand because floating-point division would yield infinity or NaN instead of an
    // error.
    if (b == 0)
        raiseControlError(11, QStringLiteral("Division by zero"));
    return a / b;
}

int BuildColorRamp(win::ColorValue colour1, win::ColorValue colour2, int steps, double repeats,
                   std::vector<win::ColorValue>& ramp)
{
    // With at least two steps, g cannot be zero for an ordinary repeat count, so the channel
    // divisions below do not raise.
    if (steps < 2)
        steps = 2;
    // g is the length of one colour run, possibly fractional: 10 steps with 2 repeats give 5
    // entries per run.
    const double g = SafeDivide(steps, repeats);
    const double dR = SafeDivide(win::RedOf(colour2) - win::RedOf(colour1), g);
    const double dG = SafeDivide(win::GreenOf(colour2) - win::GreenOf(colour1), g);
    const double dB = SafeDivide(win::BlueOf(colour2) - win::BlueOf(colour1), g);
    const long ig = long(std::floor(g));
    const long ir = long(std::floor(repeats));
    // The ramp holds entries 0 to 2 x steps; a repeat count below 1 stretches one run past that,
    // so it grows to whatever the runs below reach instead of writing past its end.
    std::size_t size = std::size_t(2 * steps + 1);
    // Room for index ig + 1, written below. With 10 steps and 0.5 repeats, ig is 20, so 22 entries
    // are needed where the base size is 21.
    size = std::max(size, std::size_t(ig + 2));
    if (ir >= 1)
        size = std::max(size, std::size_t(ir * ig + ig + 1));
    ramp.assign(size, 0);
    auto at = [&ramp](long i) -> ColorValue& {
        if (i < 0 || std::size_t(i) >= ramp.size())
            ramp.resize(std::size_t(std::max<long>(i, 0)) + 1, 0);
        return ramp[std::size_t(std::max<long>(i, 0))];
    };
    at(0) = colour1;
    at(ig) = colour2;
    // A fractional g can round up to this index when the mirrored run starts: 11 steps over 3
    // repeats give g = 3.67, which reads entry 4 while ig is 3.
    at(ig + 1) = colour2;
    for (long i = 1; i <= ig - 1; ++i) {
        at(i) = ColorValue(RoundHalfEven(win::RedOf(colour1) + dR * i) +
                           RoundHalfEven(win::GreenOf(colour1) + dG * i) * 256 +
                           RoundHalfEven(win::BlueOf(colour1) + dB * i) * 65536);
    }
    if (ir >= 1) {
        // Odd runs copy the first run and even runs read it backwards, neighbours sharing their
        // joining entry. With ig = 5 and ir = 2, three runs end at index 15.
        for (long k = 1; k <= ir + 1; ++k) {
            for (long j = 0; j <= ig; ++j) {
                // Taken by value, since the at() call on the next line may resize the ramp and
                // invalidate a reference.
                const ColorValue v = (k % 2 == 1) ? at(j) : at(RoundHalfEven(g - j));
                at((k - 1) * ig + j) = v;
            }
        }
    }
    // This is the step count after raising it to 2, not the ramp's length, which can be larger.
    return steps;
}

Picture GetFileIconPicture(const QString& path, int sizeFlag)
{
    const QImage img =
        shell::fileIconImage(path, sizeFlag == 1 ? shell::IconSize::Small : shell::IconSize::Large);
    // A null image is not wrapped as an icon, so callers get a default-constructed picture to test
    // for.
    if (img.isNull())
        return Picture();
    return Picture::fromImage(img, Picture::Icon);
}

QString GetIEVersionText()
{
    return QStringLiteral("Internet Explorer 0.0.0");
}

int GetShlwapiMajorVersion()
{
    return 0;
}

} // namespace controls

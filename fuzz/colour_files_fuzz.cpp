// The colour files: a saved scheme (BrowseColor<name>.txt, 23 number lines), the toolbar
// colours file (ToolColors<user>.txt and its named copies, numbers with "LB"/"LT" before the
// links-bar pair and a "System Colors" section) and the colour fields of a profile. Each line
// goes through the number readers those files are read with.

#include <QRegularExpression>
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/profile_colours.h"
#include "platform/vb/convert.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<QStringList> lines =
        vb::readLines(fuzz::writeInput(QStringLiteral("ToolColorsFuzz.txt"), bytes));
    FUZZ_CHECK(lines.has_value());
    static const QRegularExpression html(QStringLiteral("^#[0-9A-F]{6}$"));
    for (QString line : *lines) {
        if (line.startsWith(QLatin1String("LB")) || line.startsWith(QLatin1String("LT")))
            line = line.mid(2);
        // The scheme and toolbar-colour readers: a number in the range of a colour value.
        if (const auto v = vb::parseNumber(line.trimmed())) {
            FUZZ_CHECK(std::isfinite(*v));
            if (*v >= -2147483648.0 && *v <= 4294967295.0)
                FUZZ_CHECK(ColorToHtml(win::ColorValue(quint32(qint64(*v)))).contains(html));
        }
        // The profile's colour fields, comma-separated on lines 5 and 6.
        for (const QString& field : line.split(QLatin1Char(','))) {
            if (const auto c = ColourFromText(field))
                FUZZ_CHECK(ColourFromText(ColourText(*c)) == c);
        }
    }
    return 0;
}

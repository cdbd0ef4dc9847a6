// The toolbar layout file (Cool<user>.txt and the named ".tool" copies): the band lines, read
// as the band bar is rebuilt from them, and the name file.

#include <QFileInfo>

#include "fuzz/fuzz_support.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "platform/vb/text_file.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // Cool<user>.txt; its name is kept with the band bar's code, which is not built here.
    const QString path = fuzz::writeInput(QStringLiteral("Cool.txt"), bytes);
    const std::optional<QStringList> lines = vb::readLines(path);
    FUZZ_CHECK(lines.has_value());
    for (const QString& line : *lines) {
        const std::optional<BandLine> band = ParseBandLine(line);
        if (!band)
            continue;
        if (band->width) {
            FUZZ_CHECK(*band->width >= 0 && *band->width <= kMaxBandWidth);
            // A band the bar wrote reads back as it was.
            const std::optional<BandLine> again = ParseBandLine(
                FormatBandLine(band->position, band->key, band->newRow, *band->width));
            const bool plainKey = !band->key.contains(QLatin1Char(',')) &&
                                  !band->key.contains(QLatin1Char('^')) && band->key.size() == 4;
            FUZZ_CHECK(!plainKey ||
                       (again && again->position == band->position && again->key == band->key &&
                        again->newRow == band->newRow && again->width == band->width));
        }
    }
    fuzz::writeInput(QFileInfo(ToolbarNameFile(fuzz::scratchFolder(), QString())).fileName(),
                     bytes);
    const QString name = ReadToolbarName(fuzz::scratchFolder(), QString());
    if (IsUsableLayoutName(name))
        FUZZ_CHECK(QFileInfo(NamedToolbarLayout(fuzz::scratchFolder(), name)).absolutePath() ==
                   QFileInfo(fuzz::scratchFolder() + QStringLiteral("/x")).absolutePath());
    return 0;
}

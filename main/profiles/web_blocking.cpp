#include "main/profiles/web_blocking.h"

#include "main/core/core_state.h"
#include "platform/vb/text_file.h"

namespace tavrin {

QString BlockPageFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/webblock.htm");
}

QStringList BlockPageLines()
{
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Web Blocker</title>"),
        QStringLiteral("<p align=\"center\"><font color=\"red\" size=\"5\"><strong>WEB SITE HAS "
                       "BEEN BLOCKED</strong></font></p>"),
        QStringLiteral("</head></html>"),
    };
}

void WriteBlockPage(const QString& dataFolder)
{
    vb::writeLines(BlockPageFile(dataFolder), BlockPageLines());
}

void LoadWebBlocking(CoreState& core)
{
    const auto lines = vb::readLines(core.DataFolder + QStringLiteral("/QvaddrBK.hst"));
    if (!lines || lines->size() < 2)
        return;
    core.WebBlockingOn =
        lines->at(1).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace tavrin

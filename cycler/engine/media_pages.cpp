// Quorrel's video entries and the page that plays them.
#include "cycler/engine/media_pages.h"

#include <algorithm>

namespace quorrel {

namespace {

QString titleWith(const char* word)
{
    return QLatin1String(kVideoPageTitle) + QStringLiteral(" - ") + QLatin1String(word);
}

} // namespace

bool isVideoAddress(const QString& address)
{
    return lists::isVideoAddress(address) || lists::hasBrowserVideoEnding(address);
}

QStringList videoPageLines(const QString& address, const QString& size, const QString& effect)
{
    QStringList l = lists::videoPageLines(address, size, effect, QLatin1String(kVideoPageTitle));
    // The page tells the program through its title: the program hears nothing else of a page
    // (it gives its pages no channel of its own). The player's own events say when its first
    // frame is there; an error of the player or of its source (which reaches the player as the
    // event passes down to it) says that the browser cannot play the file.
    const QString name = lists::mediaAttribute(address.mid(
        std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\'))) +
        1));
    const QStringList report{
        QStringLiteral("<div id=\"NoPlay\" style=\"display:none;font-family:Arial;"
                       "font-size:28pt;text-align:center;padding-top:3em\">") +
            name + QStringLiteral("</div>"),
        QStringLiteral("<SCRIPT>"),
        QStringLiteral("<!--"),
        QStringLiteral("   (function () {"),
        QStringLiteral("       var p = document.getElementById(\"Player\");"),
        QStringLiteral("       function tell(w) { document.title = \"%1 - \" + w; }")
            .arg(QLatin1String(kVideoPageTitle)),
        QStringLiteral("       if (!p) { tell(\"%1\"); return; }")
            .arg(QLatin1String(kVideoNoPlayer)),
        QStringLiteral("       function shown() { if (!p.error) tell(\"%1\"); }")
            .arg(QLatin1String(kVideoShown)),
        QStringLiteral("       p.addEventListener(\"loadeddata\", shown);"),
        QStringLiteral("       p.addEventListener(\"playing\", shown);"),
        QStringLiteral("       p.addEventListener(\"error\", function () {"),
        QStringLiteral("           p.style.display = \"none\";"),
        QStringLiteral("           document.getElementById(\"NoPlay\").style.display = \"block\";"),
        QStringLiteral("           tell(\"%1\");").arg(QLatin1String(kVideoUnplayable)),
        QStringLiteral("       }, true);"),
        QStringLiteral("   })();"),
        QStringLiteral("-->"),
        QStringLiteral("</SCRIPT>")};
    const qsizetype body = l.lastIndexOf(QStringLiteral("</body>"));
    for (qsizetype i = 0; i < report.size(); ++i)
        l.insert(body + i, report[i]);
    return l;
}

VideoReport videoReport(const QString& title)
{
    if (title == titleWith(kVideoShown) || title == titleWith(kVideoNoPlayer))
        return VideoReport::Shown;
    if (title == titleWith(kVideoUnplayable))
        return VideoReport::Unplayable;
    return VideoReport::None;
}

} // namespace quorrel

/*
 * Sorts addresses into videos and pictures by their endings and builds the small HTML page that
 * shows one. The two page builders look up the size in mediaSize, put the address through
 * mediaAttribute and take the transition from transitionLines, so list text is escaped or matched
 * against known names before it reaches the markup. They only return lines; writeMediaPage puts
 * them on disk, and only when the file differs. Apart from two constant tables, no state is kept
 * between calls.
 */
#include "controls/lists/media_pages.h"

#include <QFile>
#include <QUrl>
#include <array>

#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"

namespace lists {

// Index 0 to 5 are the wide sizes and 6 to 11 the same ones turned, so "0" gives 240 x 180 and "6"
// gives 180 x 240. Blanks around the number are accepted here, while isPictureSize refuses them.
std::optional<QSize> mediaSize(const QString& size)
{
    static const std::array<QSize, 12> table{{{240, 180},
                                              {400, 300},
                                              {640, 480},
                                              {800, 600},
                                              {1024, 768},
                                              {1152, 864},
                                              {180, 240},
                                              {300, 400},
                                              {480, 640},
                                              {600, 800},
                                              {768, 1024},
                                              {864, 1152}}};
    bool ok = false;
    const int n = size.trimmed().toInt(&ok);
    // This range check guards the unchecked table index below.
    if (!ok || n < 0 || n > 11)
        return std::nullopt;
    return table[std::size_t(n)];
}

namespace {

// The endings must be passed in upper case, because only the address is converted. They match
// anywhere in the text, so "a.jpg?x=1" still counts as a picture.
bool containsAny(const QString& address, std::initializer_list<const char*> endings)
{
    const QString up = address.toUpper();
    for (const char* e : endings) {
        if (up.contains(QLatin1String(e)))
            return true;
    }
    return false;
}

// Works in a single pass over the source, so the "&" of an inserted entity is not escaped again.
// Both kinds of quote are covered because the picture page puts its address in single quotes and
// the video page in double ones.
QString htmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

bool isVideoAddress(const QString& address)
{
    return containsAny(address, {".MPG", ".WMV", ".MPEG", ".AVI"});
}

bool hasBrowserVideoEnding(const QString& address)
{
    QString path = address;
    // A local path keeps a "#" or "?" in its file name; only an address with a scheme has a
    // query or fragment.
    if (path.contains(QStringLiteral("://"))) {
        // After a scheme, "clip.mp4?t=5#x" is cut to "clip.mp4", whereas a local "take#2.mp4" does
        // not come through here and keeps its name.
        for (QChar c : {QLatin1Char('?'), QLatin1Char('#')}) {
            const qsizetype cut = path.indexOf(c);
            if (cut >= 0)
                path.truncate(cut);
        }
    }
    for (const char* ending : {".webm", ".mp4", ".m4v", ".ogg", ".ogv"})
        if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isPictureAddress(const QString& address)
{
    return containsAny(address, {".JPG", ".JPEG", ".BMP", ".GIF"});
}

QString mediaBaseName(const QString& address)
{
    // With neither separator present both searches give -1, and the name starts at position 0, so
    // the whole address is used.
    const qsizetype slash =
        std::max(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
    QString base = address.mid(slash + 1);
    // Only the last dot cuts: "pics/a.b.jpg" gives "a.b", and a name without a dot is returned
    // whole.
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    return base;
}

// The URL encoding has to come before the HTML escaping, since the escaping is for the finished
// attribute text. A local "/pics/a#1.jpg" gets "%23" for its "#". An address that does not begin
// with "/" is escaped as it stands.
QString mediaAttribute(const QString& address)
{
    QString target = address;
    if (address.startsWith(QLatin1Char('/')))
        target = QUrl::fromLocalFile(address).toString(QUrl::FullyEncoded);
    return htmlEscaped(target);
}

const QStringList& transitionEffectNames()
{
    static const QStringList names{QStringLiteral("Blinds"),     QStringLiteral("CheckerBoard"),
                                   QStringLiteral("Fade"),       QStringLiteral("GradientWipe"),
                                   QStringLiteral("Inset"),      QStringLiteral("Iris"),
                                   QStringLiteral("Pixelate"),   QStringLiteral("RadialWipe"),
                                   QStringLiteral("RandomBars"), QStringLiteral("RandomDissolve"),
                                   QStringLiteral("Slide"),      QStringLiteral("Spiral"),
                                   QStringLiteral("Stretch"),    QStringLiteral("Strips"),
                                   QStringLiteral("Wheel"),      QStringLiteral("ZigZag")};
    return names;
}

// The comparison is case-sensitive, so "Fade" gives the two lines and "fade" gives none. The two
// lines form one tag and must stay together in this order.
QStringList transitionLines(const QString& effect)
{
    // Escaping would not be enough here: the name is part of a filter expression, so anything
    // but a known name is dropped rather than written.
    if (!transitionEffectNames().contains(effect))
        return {};
    return {QStringLiteral("<meta http-equiv=\"Page-Enter\" "),
            QStringLiteral("content=\"progid:DXImageTransform.Microsoft.") + effect +
                QStringLiteral("(Duration=1)\">")};
}

QStringList videoPageLines(const QString& address, const QString& size, const QString& effect,
                           const QString& title)
{
    QStringList l{QStringLiteral("<html>")};
    l << transitionLines(effect);
    l << QStringLiteral("<title> ") + htmlEscaped(title) + QStringLiteral(" </title>")
      << QStringLiteral("</head>")
      << QStringLiteral("<body lang=EN-US style='tab-interval:.5in' onload=\"StartMeUp()\">")
      << QStringLiteral("<p class=MsoNormal align=center style='text-align:center'><span")
      << QStringLiteral("style='font-family:Arial'>");
    // The player is the page's own video element; an unknown size leaves it out, as it always
    // left out the player.
    if (size.isEmpty()) {
        // The tag is left open here and in the sized branch; the line with "controls" closes it.
        l << QStringLiteral("<video ID=\"Player\" autoplay");
    } else if (const auto s = mediaSize(size)) {
        l << QStringLiteral("<video ID=\"Player\" width=\"%1\" height=\"%2\" autoplay")
                 .arg(s->width())
                 .arg(s->height());
    }
    // The ID "Player" given above is the name the script looks up as window.Player, and the body's
    // onload calls StartMeUp, so these names have to be changed together.
    l << QStringLiteral("  controls preload=\"auto\">")
      << QStringLiteral("  <source src=\"") + mediaAttribute(address) + QStringLiteral("\">")
      << QStringLiteral("</video>") << QStringLiteral("<SCRIPT>") << QStringLiteral("<!--")
      << QStringLiteral("   function StartMeUp ()") << QStringLiteral("   {")
      << QStringLiteral("       if (window.Player && Player.play) Player.play();")
      << QStringLiteral("   }") << QStringLiteral("-->") << QStringLiteral("</SCRIPT>")
      << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l;
}

// BMP and GIF pictures are shown in their natural size whatever the entry says. For other
// pictures, "3" gives 800 x 600, and a size outside the table adds no image line.
QStringList picturePageLines(const QString& address, const QString& size, const QString& effect)
{
    QStringList l{QStringLiteral("<html>")};
    l << transitionLines(effect);
    const QString src = QStringLiteral("<img src='") + mediaAttribute(address) + QLatin1Char('\'');
    const bool natural = size.isEmpty() || containsAny(address, {".BMP", ".GIF"});
    if (natural) {
        l << src + QStringLiteral("    /></td>");
    } else if (const auto s = mediaSize(size)) {
        // Size 0 has always had one blank more before the end of the tag than the others.
        const QString end = size.trimmed() == QLatin1String("0") ? QStringLiteral("  /></td>")
                                                                 : QStringLiteral(" /></td>");
        // The arg calls apply to the literal alone and the address is joined on afterwards, so a
        // "%20" or "%1" in the address is not taken for a placeholder.
        l << src +
                 QStringLiteral(
                     "   width=%1 height=%2 style=\"position: absolute; left: 0; top: 0\"")
                     .arg(s->width())
                     .arg(s->height()) +
                 end;
    }
    return l;
}

// True means the page holds the wanted lines, whether it was written now or found that way.
bool writeMediaPage(const QString& page, const QStringList& lines)
{
    // The same bytes the writer produces: each line in UTF-8 followed by CR LF.
    QByteArray wanted;
    for (const QString& line : lines)
        wanted += line.toUtf8() + "\r\n";
    vb::ReadRules rules;
    // A file longer than the wanted text cannot match, so there is no need to read more than this.
    // A shorter one fails the byte comparison.
    rules.maxBytes = wanted.size();
    rules.exactName = true;
    rules.logRefusal = false; // a page that differs is simply written again
    // A page that is absent or cannot be read is no error here; it falls through to the write.
    if (const vb::FileRead current = vb::readFile(page, rules);
        current.ok() && current.bytes == wanted)
        return true;
    return bool(vb::writeLines(page, lines));
}

} // namespace lists

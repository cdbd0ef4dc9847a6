#include "main/core/start_page.h"

#include "main/profiles/web_blocking.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

#include <QUrl>

namespace tavrin {

QString StartPageFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/Browsehtm.htm");
}

namespace {

// A picture of the data folder as the page refers to it: a file URL in which every character
// but letters, digits, "-", ".", "_", "~" and the "/" between folders is percent-encoded (as
// UTF-8), escaped once more for the double-quoted attribute it goes into. A folder name with
// quotes, angle brackets, "&", "#" or "%" in it then neither ends the attribute nor cuts the
// address short.
QString pictureAddress(const QString& file)
{
    return (QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")))
        .toHtmlEscaped();
}

} // namespace

QStringList StartPageLines(const QString& dataFolder)
{
    const QString d = dataFolder;
    const QString background = pictureAddress(vb::FileExists(d + QStringLiteral("/webtab.jpg"))
                                                  ? d + QStringLiteral("/webtab.jpg")
                                                  : d + QStringLiteral("/webtab.gif"));
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Tavrin Start Web Page</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"white\" text=\"red\" leftmargin=\"0\" topmargin=\"0\"> "),
        QStringLiteral("<p align=\"left\" height=\"54\"><font color=\"gray\" face size=\"2\">"
                       "**Tavrin - Version ") +
            shell::appVersionText() + QStringLiteral("** Browse the web in tabs, your way **"),
        QStringLiteral("<body background=\"") + background + QStringLiteral("\">"),
        QStringLiteral("<p align=\"center\" height=\"54\">&nbsp;"),
        QStringLiteral("<p align=\"center\" height=\"54\">&nbsp;"),
        QStringLiteral("<img src=\"") + pictureAddress(d + QStringLiteral("/welc.gif")) +
            QStringLiteral("\"  /></td>"),
        QStringLiteral("<p align=\"center\" height=\"54\"><strong><font color=\"00cccc\" face "
                       "size=\"5\">&nbsp Welcome to the Tavrin Start Web Page "),
        QStringLiteral("<p align=\"center\" height=\"54\">&nbsp;"),
        QStringLiteral("<p align=\"left\" height=\"12\"><strong><font face size=\"3\" "
                       "color=\"gray\">"),
        QStringLiteral("<marquee behavior=\"alternate\" scrolldelay=\"5\" scrollamount=\"2\"> "
                       "Type in a Web Address -- or -- Click on a Favorite !! </marquee>"),
        QStringLiteral("</font></p>"),
        QStringLiteral("</strong>"),
        QStringLiteral("<p align=\"left\" height=\"12\"><br>"),
        QStringLiteral("</p>"),
        QStringLiteral("<p align=\"center\" height=\"54\">&nbsp;"),
        QStringLiteral("<img src=\"") + pictureAddress(d + QStringLiteral("/comp.gif")) +
            QStringLiteral("\"  /></td>"),
    };
}

void WriteStartPage(const QString& dataFolder)
{
    vb::writeLines(StartPageFile(dataFolder), StartPageLines(dataFolder));
    WriteBlockPage(dataFolder);
}

} // namespace tavrin

/*
 * Builds the HTML of the start page as a list of text lines and writes it into the data folder,
 * followed by the block page. The path and the lines are both derived from the folder passed in,
 * and nothing is kept between calls, so each write reflects the picture files present at that
 * moment. The list of page name patterns stands apart: it is fixed and touches no files.
 */
#include "main/core/start_page.h"

#include "main/profiles/web_blocking.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

// The folder comes without a trailing slash: "/data" gives "/data/Browsehtm.htm". The file name
// must stay equal to the first entry of OwnPageNames().
QString StartPageFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/Browsehtm.htm");
}

QStringList OwnPageNames()
{
    // A pattern starting with "JPG" does not cover a name starting with "Z_", so the two forms
    // have an entry each.
    return {QStringLiteral("Browsehtm.htm"),         QStringLiteral("webblock.htm"),
            QStringLiteral("Browsehtm1.htm"),        QStringLiteral("Browsehtm2.htm"),
            QStringLiteral("Z_JPGQvVIEW_*.htm"),     QStringLiteral("JPGQvVIEW_*.htm"),
            QStringLiteral("Z_JPGAUTOQvVIEW_*.htm"), QStringLiteral("Z_MPGAUTOQvVIEW_*.htm")};
}

QStringList StartPageLines(const QString& dataFolder)
{
    // The pictures lie beside the page and are named relatively: the page is served from the
    // data folder through its own scheme, and nothing of the folder's name (which may hold
    // markup, "#" or "%") goes into the page.
    const QString background = vb::FileExists(dataFolder + QStringLiteral("/webtab.jpg"))
                                   ? QStringLiteral("webtab.jpg")
                                   : QStringLiteral("webtab.gif");
    // The second body tag is deliberate in effect: HTML parsers add its background attribute to
    // the first body, which keeps its own colours and margins. The pieces joined with + form one
    // line, so the version text does not change the line count.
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
        QStringLiteral("<img src=\"welc.gif\"  /></td>"),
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
        QStringLiteral("<img src=\"comp.gif\"  /></td>"),
    };
}

// Only the HTML is written here; welc.gif, comp.gif and the background picture have to be in the
// folder already.
void WriteStartPage(const QString& dataFolder)
{
    vb::writeLines(StartPageFile(dataFolder), StartPageLines(dataFolder));
    WriteBlockPage(dataFolder);
}

} // namespace tavrin

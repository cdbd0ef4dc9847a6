#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// The start page every web tab begins on: <data>/Browsehtm.htm, 20 lines, rewritten whole.
QString StartPageFile(const QString& dataFolder);
// The 20 lines of the start page for a data folder (webtab.jpg preferred over webtab.gif when
// it is there).
QStringList StartPageLines(const QString& dataFolder);
// The pages Tavrin writes into its data folder and shows in its browsers (file-name patterns):
// the start page, the block page, the navigation picture pages and the picture viewer's pages.
// They are served through the data folder's own scheme (browser::serveOwnPages).
QStringList OwnPageNames();
// Rewrites the start page, then the block page (WriteBlockPage). Failures leave the old pages.
void WriteStartPage(const QString& dataFolder);

} // namespace tavrin

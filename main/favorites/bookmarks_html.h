#pragma once

// The bookmarks file every browser exports ("NETSCAPE-Bookmark-file-1"): nested <DL> lists in
// which <H3> names a folder and <A HREF> is a bookmark. It is HTML, not XML (unclosed <DT> and
// <p>, upper-case tags, unquoted attributes), so it is read by a small tolerant tokenizer.

#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin::favorites {

struct Bookmark {
    QString title;
    QString address;
    QStringList folders; // the folder names from the top down; empty at the top level
};

// Every bookmark with an address, in file order. Text and attribute values have their character
// references decoded.
QList<Bookmark> ParseBookmarksHtml(const QString& html);

// Character references (&amp; &lt; &#39; &#x27; ...) replaced by their characters.
QString DecodeHtmlEntities(const QString& text);

} // namespace tavrin::favorites

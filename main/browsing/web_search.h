#pragma once

// The search engines' files and the search address, without a window.
//   BrowseSearch.txt   "name^home address", the default engine's line ending in "^<=="
//   BrowseSearch1.txt  "name^query prefix"

#include <QString>
#include <QStringList>

#include "platform/vb/files.h"

namespace tavrin {

QString SearchEngineFile(const QString& dataFolder);
QString SearchUrlFile(const QString& dataFolder);

// The built-in default engine's home address (used when no file names another).
QString BuiltInSearchHome();

struct SearchEngine {
    bool found = false;
    QString name;
    QString home;
};
// The default engine of BrowseSearch.txt's lines: the last line that carries "^<=="; its name is
// the text before the first "^", its home the text after the last "^" before the mark, with
// every "^<==" removed.
SearchEngine DefaultSearchEngine(const QStringList& lines);
// The query prefix of an engine in BrowseSearch1.txt's lines: everything after the first "^"
// of the last line with that name (exact); empty when none.
QString QueryPrefixOf(const QStringList& lines, const QString& name);
// The second field of the first line with that name (what the prefix prompt shows).
QString PromptPrefixOf(const QStringList& lines, const QString& name);
// The built-in prefix of a home address by the words GOOGLE, YAHOO, MSN, INFOSEEK, EXCITE,
// ALTAVISTA, WEBCRAWLER, LYCOS (a later match replaces an earlier one); empty when none.
QString BuiltInQueryPrefix(const QString& home);
// prefix + the words of text, split at every blank; a "+" follows a word when a next, non-empty
// word exists. Each word is form-encoded, so "&", "#", "+", "=" and letters beyond ASCII reach
// the engine as typed and cannot add parameters of their own.
QString SearchAddress(const QString& prefix, const QString& text);

// BrowseSearch.txt with the mark on every line named name (and off every other line).
QStringList MarkDefaultEngine(const QStringList& lines, const QString& name);
// BrowseSearch1.txt with name's prefix set to prefix (every line of that name; appended when
// none).
QStringList SetQueryPrefix(const QStringList& lines, const QString& name, const QString& prefix);
// BrowseSearch.txt without the lines named name.
QStringList RemoveEngine(const QStringList& lines, const QString& name);
// The names of the engines (lines with a "^"), in file order.
QStringList EngineNames(const QStringList& lines);

// Writes both files with the nine default engines (Yahoo marked as the default).
vb::FileResult WriteDefaultSearchEngines(const QString& dataFolder);

// Whether a click in the second browser leaves the engine's result pages: url does not contain
// the prefix (both compared without "&", in upper case, with %3A %2F %3F %3D decoded in url).
bool LeavesSearchEngine(const QString& url, const QString& prefix);

} // namespace tavrin

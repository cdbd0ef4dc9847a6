#pragma once

// Reading the history log as rows and removing lines from it.

#include <QString>
#include <QStringList>

#include "platform/vb/files.h"

namespace tavrin {

struct HistoryEntry {
    QString dateTime; // "yyyy-MM-dd  HH:mm:ss"
    QString user;
    QString title;
    QString address;
    bool blocked = false; // a blocked-page line ("WEB SITE BLOCKED" in the title)
};

// Splits a line at its separators. A line without them (empty, or without " -- ") keeps its
// whole text as the title, so that nothing in the file is hidden.
HistoryEntry ParseHistoryLine(const QString& line);

// Removes each of the given lines once from BrowseHist.txt, as the file is now: visits logged
// after the lines were listed stay. The survivors are written back whole, oldest first.
vb::FileResult RemoveHistoryLines(const QString& dataFolder, const QStringList& lines);

} // namespace tavrin

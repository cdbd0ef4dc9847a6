#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

struct CoreState;

// Website blocking, as the core and browsing use it. The profile subsystem owns the blocking
// settings dialog, the keyword checks on each page and the history log; until it is built these
// do what the other subsystems rely on.

// The block page <data>/webblock.htm, five lines, rewritten whole.
QString BlockPageFile(const QString& dataFolder);
QStringList BlockPageLines();
void WriteBlockPage(const QString& dataFolder);

// Reads <data>/QvaddrBK.hst: line 2 "True"/"False" sets WebBlockingOn. A missing file keeps the
// defaults. (The keyword lists and levels 2 and 3 come with the blocking subsystem.)
void LoadWebBlocking(CoreState& core);

} // namespace tavrin

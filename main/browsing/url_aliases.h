#pragma once

// URL aliases: <data>/urlalias.txt, one "alias^address" a line, read up to the first empty line.
// The page of the profile setup window that maintains them uses these routines.

#include <QList>
#include <QString>
#include <utility>

#include "main/browsing/browsing_state.h"
#include "platform/vb/files.h"

namespace tavrin {

using browsing::UrlAliasFile;

// The aliases in file order, as (alias, address) by the first two fields of each line, up to
// the first empty line.
QList<std::pair<QString, QString>> ReadUrlAliases(const QString& dataFolder);
// Appends alias^address (the file is made when missing). Control characters and "^" of the
// alias go first, so a typed line break cannot add a line of its own. Nothing is written when
// either is empty (then the result is a failure).
vb::FileResult AddUrlAlias(const QString& dataFolder, const QString& alias, const QString& address);
// Removes every line whose first two fields are alias and address. The file is rewritten whole
// from what it holds now (no leftover of an interrupted earlier run can come back).
vb::FileResult RemoveUrlAlias(const QString& dataFolder, const QString& alias,
                              const QString& address);

} // namespace tavrin

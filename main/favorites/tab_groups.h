#pragma once

// Tab groups: "<name>.group" in the data folder, one line per web tab (at most 20):
//   NN title^address^tiling^scrollLeft^scrollTop
// NN runs 01, 02, ... without gaps; tiling is "v", "h" or empty. A launch opens the group's
// pages one per tab and, for lines saved with tiling, puts each page back at its scroll place.

#include <QString>
#include <QStringList>

namespace tavrin {

class frmBrowse;

constexpr int kMaxGroupPages = 20;

namespace favorites {

// <data>/<name>.group.
QString GroupFilePath(const QString& dataFolder, const QString& name);
// Whether a typed group name can be a file name of the data folder (no folder parts).
bool IsUsableGroupName(const QString& name);
// The group a page-tree key belongs to: the text before the first "!" (a page node), or the
// whole key (a group node).
QString GroupOfKey(const QString& key);
// A group line.
QString GroupLine(int number, const QString& title, const QString& address, const QString& tiling,
                  int left, int top);
// The lines that stay when the page numbered nn ("01".."20") is taken out, renumbered.
QStringList GroupLinesWithout(const QStringList& lines, const QString& nn);

} // namespace favorites

// The group line of browser n (its scroll position refreshed first).
QString BuildGroupEntry(frmBrowse& f, int n, int number, const QString& tiling);
// Saves the open tabs as "<name>.group" (asks for the name and the tiling).
void SaveTabsAsGroup(frmBrowse& f);
void AddPageToGroup(frmBrowse& f);
void RemoveGroupItem(frmBrowse& f);
void LaunchGroup(frmBrowse& f);
// After browser n completed a page during a group's scroll restore: line n's saved position.
void RestoreGroupScrollPositions(frmBrowse& f, int n);

} // namespace tavrin

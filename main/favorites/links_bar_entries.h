#pragma once

// The links bar's entries: Links<user>.txt, always exactly 15 lines "<name>^<tooltip>^<address>"
// (an empty slot is "^^"), and linkalt.txt, the picture of links without a site icon ("ie1" to
// "ie4"; absent = the plain picture), shared by all profiles.

#include <QString>
#include <array>
#include <optional>

namespace tavrin {

class frmBrowse;

constexpr int kLinkSlots = 15;
constexpr int kMaxLinkName = 50;

namespace favorites {

struct LinkSlot {
    QString name;
    QString tooltip;
    QString address;
    bool empty() const;
};
using LinkSlots = std::array<LinkSlot, kLinkSlots>; // slot k at index k - 1

QString LinksFilePath(const QString& dataFolder, const QString& user);
QString LinkIconStyleFilePath(const QString& dataFolder);
LinkSlots ReadLinks(const QString& path);
bool WriteLinks(const QString& path, const LinkSlots& links);

// Puts a link right after the selected slot (0 = none selected): the links after it move down
// one (the last one drops off), then the first empty slot takes the link. False when no slot is
// free.
bool AddLink(LinkSlots& links, int selectedSlot, const QString& name, const QString& address);
// Takes the slot out; the later ones move up and slot 15 becomes empty.
void RemoveLink(LinkSlots& links, int slot);
// The next picture style after the one read ("" = no file): "ie1".."ie4", then none ("").
// nullopt when the file holds something else (it is then left alone).
std::optional<QString> NextLinkIconStyle(const QString& current, bool fileExists);

} // namespace favorites

// The commands of the links bar's drop-down list; they act on the link button whose right click
// opened the list (ToolbarState::LinkMenuButton, 90..104), none after a click on the bar itself.
void AddLinkButton(frmBrowse& f);
void RenameLinkButton(frmBrowse& f);
void RemoveLinkButton(frmBrowse& f);
void CycleLinkIconStyle(frmBrowse& f);

} // namespace tavrin

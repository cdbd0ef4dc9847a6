/*
 * Keeps the links bar's entries in a text file per user and carries out the commands that add,
 * rename and remove them or change the picture style. The slot commands share one path: read the
 * file into a fixed array, change the array, write the whole file back, then load the bar again
 * from the file. Which slot they act on comes from the button number kept in the toolbar state.
 * The functions in the favorites namespace work on plain values and paths and know nothing of the
 * window.
 */
#include "main/favorites/links_bar_entries.h"
#include "main/toolbars/links_bar.h"

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace favorites {

// The name alone decides: a slot with an address but no name counts as free, and AddLink may fill
// it.
bool LinkSlot::empty() const
{
    return name.isEmpty() || name.contains(QLatin1String("No Links Defined"));
}

QString LinksFilePath(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/Links") + user + QStringLiteral(".txt");
}

QString LinkIconStyleFilePath(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/linkalt.txt");
}

// A file that can't be read gives 15 empty slots, a short one leaves the rest empty, and lines
// after the fifteenth are ignored. A line with too few fields gives empty strings for those it
// lacks.
LinkSlots ReadLinks(const QString& path)
{
    LinkSlots links;
    const QStringList lines = vb::readLines(path).value_or(QStringList());
    for (int k = 0; k < kLinkSlots && k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(QLatin1Char('^'));
        links[std::size_t(k)] = LinkSlot{fields.value(0), fields.value(1), fields.value(2)};
    }
    return links;
}

// Empty slots are written too, as "^^", because a slot's number is its line's place in the file.
// The texts are joined as they stand, so they must hold no "^" of their own.
bool WriteLinks(const QString& path, const LinkSlots& links)
{
    QStringList lines;
    for (const LinkSlot& s : links)
        lines << s.name + QLatin1Char('^') + s.tooltip + QLatin1Char('^') + s.address;
    return vb::writeLines(path, lines).ok;
}

// With slot 3 selected, slots 4 to 14 move to 5 to 15 and slot 4 is cleared; the link lands there
// unless a slot before it is empty. With 0 or 15 nothing moves, so a full bar gives false.
bool AddLink(LinkSlots& links, int selectedSlot, const QString& name, const QString& address)
{
    if (selectedSlot >= 1 && selectedSlot <= kLinkSlots - 1) {
        // Runs from the end down, so that a slot is copied on before it is overwritten. For slot
        // 14 the loop does nothing and slot 15 is simply cleared.
        for (int k = kLinkSlots; k > selectedSlot + 1; --k)
            links[std::size_t(k - 1)] = links[std::size_t(k - 2)];
        links[std::size_t(selectedSlot)] = LinkSlot{};
    }
    for (LinkSlot& s : links)
        if (s.empty()) {
            s = LinkSlot{name, address, address};
            return true;
        }
    return false;
}

// Removing slot 13 moves 14 to 13 and 15 to 14, then clears 15; without that last step the final
// link would stand there twice. A slot outside 1 to 15 changes nothing.
void RemoveLink(LinkSlots& links, int slot)
{
    if (slot < 1 || slot > kLinkSlots)
        return;
    for (int k = slot; k < kLinkSlots; ++k)
        links[std::size_t(k - 1)] = links[std::size_t(k)];
    links[std::size_t(kLinkSlots - 1)] = LinkSlot{};
}

// An empty string and nullopt mean different things to CycleLinkIconStyle: the first deletes the
// file, the second leaves it as it is. "x" counts as "ie1", and a file whose first line is empty
// gives nullopt.
std::optional<QString> NextLinkIconStyle(const QString& current, bool fileExists)
{
    if (!fileExists)
        return QStringLiteral("ie1");
    if (current == QLatin1String("ie1") || current == QLatin1String("x"))
        return QStringLiteral("ie2");
    if (current == QLatin1String("ie2"))
        return QStringLiteral("ie3");
    if (current == QLatin1String("ie3"))
        return QStringLiteral("ie4");
    if (current == QLatin1String("ie4"))
        return QString();
    return std::nullopt;
}

} // namespace favorites

namespace {

QString linksFile(frmBrowse& f)
{
    return favorites::LinksFilePath(f.session.core.DataFolder, f.session.core.CurrentUser);
}

// Button 90 is slot 1 and button 104 is slot 15; another number gives 0, no slot.
int selectedSlot(frmBrowse& f)
{
    // The button whose right click opened the list, as the bar's right-click handling left it.
    const int b = toolbarState(f).LinkMenuButton;
    return b >= 90 && b <= 104 ? b - 89 : 0;
}

// The bar shows the file again.
void reloadBar(frmBrowse& f)
{
    RedrawLock lock(f, "lll",
                    {.take = RedrawLock::Take::Seize,
                     .release = RedrawLock::Release::Whatever,
                     .order = RedrawLock::Order::ThawClear});
    vb::resumeNext([&] { LoadLinksBar(f); });
    // The buttons take their new captions, tips and visibility from what was just read.
    vb::resumeNext([&] { StyleLinksButtons(f); });
    vb::resumeNext([&] { f.Refresh(); });
}

QString cut(const QString& s)
{
    return s.left(kMaxLinkName);
}

} // namespace

void AddLinkButton(frmBrowse& f)
{
    const QString title = f.PageTitle(f.websw);
    QString address;
    vb::resumeNext([&] {
        if (browser::WebBrowser* b = f.TabBrowser(f.websw))
            address = b->LocationURL();
    });
    const QString answer = dialogs::InputBox(
        QStringLiteral("Enter a Name (up to 50 characters) for this button, Then Click OK"),
        QStringLiteral("Tavrin"), cut(title));
    // Cleaned first and cut afterwards, so the limit of 50 holds for the text that is stored.
    const QString name = cut(favorites::CleanEntryName(answer));
    if (name.isEmpty())
        return;
    favorites::LinkSlots links = favorites::ReadLinks(linksFile(f));
    // A full bar with no slot to insert after leaves the array as it was, and the same links are
    // written back.
    favorites::AddLink(links, selectedSlot(f), name, favorites::CleanEntryAddress(address));
    favorites::WriteLinks(linksFile(f), links);
    reloadBar(f);
}

void RenameLinkButton(frmBrowse& f)
{
    const int slot = selectedSlot(f);
    if (slot == 0)
        return;
    favorites::LinkSlots links = favorites::ReadLinks(linksFile(f));
    const QString answer = dialogs::InputBox(
        QStringLiteral("Enter a new Name (up to 50 characters) for this button, Then Click OK"),
        QStringLiteral("Tavrin"), links[std::size_t(slot - 1)].name);
    const QString name = cut(favorites::CleanEntryName(answer));
    if (name.isEmpty())
        return;
    // The tooltip and the address stay; the new name alone is set.
    links[std::size_t(slot - 1)].name = name;
    favorites::WriteLinks(linksFile(f), links);
    reloadBar(f);
}

void RemoveLinkButton(frmBrowse& f)
{
    const int slot = selectedSlot(f);
    if (slot == 0)
        return;
    favorites::LinkSlots links = favorites::ReadLinks(linksFile(f));
    favorites::RemoveLink(links, slot);
    favorites::WriteLinks(linksFile(f), links);
    reloadBar(f);
}

void CycleLinkIconStyle(frmBrowse& f)
{
    const QString path = favorites::LinkIconStyleFilePath(f.session.core.DataFolder);
    const bool exists = vb::FileExists(path);
    const QString current =
        exists ? vb::readLines(path).value_or(QStringList()).value(0) : QString();
    // The bar is reloaded below even when the style stays the same.
    if (const auto next = favorites::NextLinkIconStyle(current, exists)) {
        if (next->isEmpty())
            vb::Kill(path);
        else
            vb::writeLines(path, {*next});
    }
    reloadBar(f);
}

} // namespace tavrin

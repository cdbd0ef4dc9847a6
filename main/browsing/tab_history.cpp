// Each web tab's own Back and Forward lists (eleven entries "title^;^address", newest first) and
// the drop-down menus of the Back and Forward buttons of Toolbar2 that show them.

#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

using browsing::kMaxTabs;
using browsing::num;
using browsing::TabHistoryAddress;
using browsing::TabHistoryList;

namespace {

const QString kSeparator = QStringLiteral("^;^");

QString titlePart(const QString& entry)
{
    const int at = entry.indexOf(kSeparator);
    return at < 0 ? entry : entry.left(at);
}

QString addressPart(const QString& entry)
{
    const int at = entry.indexOf(kSeparator);
    return at < 0 ? QString() : entry.mid(at + kSeparator.size());
}

// Puts an entry in front of a list; the last entry falls off.
void pushFront(TabHistoryList& list, const QString& entry)
{
    for (std::size_t k = list.size() - 1; k > 0; --k)
        list[k] = list[k - 1];
    list[0] = entry;
}

// Drops the first `count` entries of a list; the slots that nothing moves into are emptied, so
// a page never shows twice.
void dropFront(TabHistoryList& list, int count)
{
    const int size = int(list.size());
    for (int k = 0; k < size; ++k)
        list[std::size_t(k)] = k + count < size ? list[std::size_t(k + count)] : QString();
}

} // namespace

QString browsing::TabHistoryAddress(const QString& address)
{
    // A local path is kept as a file address, with "/" and blanks written "%20".
    QString a = address;
    if (a.contains(QLatin1String(":\\"))) {
        a.replace(QLatin1Char('\\'), QLatin1Char('/'));
        a = QStringLiteral("file:///") + a;
        a.replace(QLatin1Char(' '), QStringLiteral("%20"));
    } else if (a.startsWith(QLatin1Char('/'))) {
        a = QStringLiteral("file://") + a;
        a.replace(QLatin1Char(' '), QStringLiteral("%20"));
    }
    return a;
}

void frmBrowse::RecordTabHistory(const QString& title, const QString& address, int n)
{
    if (n < 1 || n > kMaxTabs)
        return;
    if (title == QLatin1String("clear")) {
        TabHistoryList& fwd = browsingVars(*this).fwdlist(n);
        for (int k = 0; k <= 9; ++k)
            fwd[std::size_t(k)].clear();
        RebuildBackForwardMenus(n);
        return;
    }

    const QString url = TabHistoryAddress(address);
    QString text = title;
    bool backMark = false, forwardMark = false;
    if (text.startsWith(QLatin1String("backupzz"))) {
        text = text.mid(8);
        backMark = true;
    }
    if (text.startsWith(QLatin1String("forwardzz"))) {
        text = text.mid(9);
        forwardMark = true;
    }

    TabHistoryList& back = browsingVars(*this).backlist(n);
    TabHistoryList& fwd = browsingVars(*this).fwdlist(n);
    const bool marked = backMark || forwardMark;
    if ((url == browsingVars(*this).LastRecordedUrl(n) &&
         text == browsingVars(*this).LastRecordedTitle(n) && !marked) ||
        url == QLatin1String("about:blank") || is(offsw, "x") ||
        (forwardMark && fwd[0].isEmpty()) || (backMark && back[0].isEmpty()))
        return;
    browsingVars(*this).LastRecordedUrl(n) = url;
    browsingVars(*this).LastRecordedTitle(n) = text;

    // A step whose page the lists do not know is recorded as an ordinary navigation: the lists
    // stay as they were and the page goes in front.
    int target = -1;
    if (backMark) {
        for (int k = 1; k <= 10 && target < 0; ++k)
            if (!back[std::size_t(k)].isEmpty() && addressPart(back[std::size_t(k)]) == url)
                target = k;
    } else if (forwardMark) {
        for (int k = 0; k <= 10 && target < 0; ++k)
            if (!fwd[std::size_t(k)].isEmpty() && addressPart(fwd[std::size_t(k)]) == url)
                target = k;
    }

    if (target < 0) {
        step([&] { Toolbar2->Buttons(2).ButtonMenus().Clear(); });
        for (int k = 0; k <= 9; ++k)
            fwd[std::size_t(k)].clear();
        pushFront(back, text + kSeparator + url);
    } else {
        if (backMark) {
            // The pages from the one shown back to the target's successor go onto the Forward
            // list, the page just left in front.
            for (int i = 0; i < target; ++i)
                pushFront(fwd, back[std::size_t(i)]);
            dropFront(back, target);
        } else {
            for (int i = 0; i <= target; ++i)
                pushFront(back, fwd[std::size_t(i)]);
            dropFront(fwd, target + 1);
        }
        // The page now shown gets the title it has now.
        browsingVars(*this).LastRecordedUrl(n) = addressPart(back[0]);
        back[0] = text + kSeparator + browsingVars(*this).LastRecordedUrl(n);
        browsingVars(*this).LastRecordedTitle(n) = titlePart(back[0]);
    }
    RebuildBackForwardMenus(n);
}

void frmBrowse::RebuildBackForwardMenus(int)
{
    // The menus always show the current tab, whichever tab's lists changed.
    const TabHistoryList& back = browsingVars(*this).backlist(websw);
    const TabHistoryList& fwd = browsingVars(*this).fwdlist(websw);
    auto fill = [&](int button, const TabHistoryList& list, int first, int last) {
        step([&] {
            forms::ButtonMenuCollection& menu = Toolbar2->Buttons(button).ButtonMenus();
            // A tab switch asks again for menus that often hold these very items already.
            bool same = menu.Count() == last - first + 1;
            for (int k = first; same && k <= last; ++k) {
                const QString& entry = list[std::size_t(k)];
                const forms::ButtonMenu& item = menu(k - first + 1);
                same = item.Key() == (entry.isEmpty() ? QString() : num(k) + addressPart(entry)) &&
                       item.Text() == titlePart(entry);
            }
            if (same)
                return;
            menu.Clear();
            for (int k = first; k <= last; ++k) {
                const QString& entry = list[std::size_t(k)];
                // An empty slot is an empty item: a key of the digit alone would be a number.
                const QString key = entry.isEmpty() ? QString() : num(k) + addressPart(entry);
                step([&] { menu.Add(0, key, titlePart(entry)); });
            }
        });
    };
    fill(1, back, 1, 9);
    fill(2, fwd, 0, 9);
}

void frmBrowse::Toolbar2_ButtonDropDown(int ButtonIndex)
{
    menubutton = ButtonIndex;
}

void frmBrowse::Toolbar2_ButtonMenuClick(int ButtonIndex, int MenuIndex)
{
    menubutton = ButtonIndex;
    QString address;
    step([&] { address = Toolbar2->Buttons(menubutton).ButtonMenus(MenuIndex).Key().mid(1); });
    if (address.isEmpty())
        return;
    // No tabstep: the page the menu opens is recorded as an ordinary navigation.
    step([&] { TabBrowser(websw)->Navigate2(address); });
}

} // namespace tavrin

/*
 * Shows logged visits or stopped popups as a tree of days, sites and entries. ShowHistoryPage
 * rebuilds the whole tree from the log file that belongs to the selected strip page, while
 * AddVisitToHistoryTree and AddStoppedPopupToTree put one entry into a tree already built. All
 * three go through addEntry, whose node keys decide where an entry hangs and whether it is a
 * duplicate. The day nodes come only from ShowHistoryPage, so it has to run before single entries
 * can be added.
 */
#include "main/profiles/history_tree.h"

#include <QLocale>

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/page_visits.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

constexpr int kDays = 10;
const QString kDayKey = QStringLiteral("Date>");
const QString kEnd = QStringLiteral("z\\");

// Gives 0 when no tab is selected or the strip raises an error; 0 equals neither page constant, so
// both "showing" tests then fail.
int selectedAreaPageAsStep(frmBrowse& f)
{
    int page = 0;
    vb::resumeNext([&] {
        forms::TabStrip& strip = f.TabStrip1(1);
        if (strip.SelectedItem())
            page = strip.SelectedItem()->Index();
    });
    return page;
}

// Adds a node; a taken key or a missing parent adds nothing (the first entry of an address on a
// day wins; a day outside the ten has no node).
forms::Node* add(forms::TreeView& tree, const QString& parent, const QString& key,
                 const QString& text, const frmBrowse& f)
{
    forms::Node* n = nullptr;
    try {
        n = &tree.Nodes().Add(parent, forms::tvwChild, key, text);
    } catch (const forms::Error&) {
        return nullptr;
    }
    n->setBackColor(f.TreeBackColor);
    n->setForeColor(f.TreeForeColor);
    n->setSorted(true);
    return n;
}

void addEntry(forms::TreeView& tree, const frmBrowse& f, const QString& day, const QString& text,
              const QString& address)
{
    const QString dayKey = kDayKey + day;
    const QString site = HistorySite(address);
    QString parent = dayKey;
    if (!site.isEmpty()) {
        if (!tree.Nodes().Exists(dayKey))
            return;
        add(tree, dayKey, dayKey + site, site, f);
        // Tried for each entry with a site, but the key is taken after the first, so a day gets
        // one such node.
        add(tree, dayKey, dayKey + QStringLiteral("Z\\"), kEnd, f);
        parent = dayKey + site;
    }
    add(tree, parent, day + QLatin1Char('^') + address, text, f);
}

} // namespace

QString HistorySite(const QString& address)
{
    const int slashes = address.lastIndexOf(QLatin1String("//"));
    if (slashes < 0)
        return QString();
    QString host = address.mid(slashes + 2);
    const int slash = host.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        host = host.left(slash);
    const int dot = host.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        host = host.left(dot);
    if (host.startsWith(QLatin1String("www"))) {
        const int first = host.indexOf(QLatin1Char('.'));
        host = first >= 0 ? host.mid(first + 1) : QString();
    }
    return host;
}

// The weekday name follows the default locale and is part of the node keys. Builders and later
// additions must all get the day from here, or their keys will not meet.
QString HistoryDay(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") +
           QLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

bool HistoryPageShowing(frmBrowse& f)
{
    bool shown = false;
    vb::resumeNext([&] { shown = f.TreeView1(1).Visible(); });
    return shown && selectedAreaPageAsStep(f) == kHistoryPage;
}

bool StoppedPopupsPageShowing(frmBrowse& f)
{
    bool shown = false;
    vb::resumeNext([&] { shown = f.TreeView1(1).Visible(); });
    return shown && selectedAreaPageAsStep(f) == kStoppedPopupsPage;
}

void ShowHistoryPage(frmBrowse& f)
{
    SetBusyPointer(f);
    // The flags are cleared before the toggle, so ToggleFavoritesArea already finds them empty.
    if (!f.srchsw.isEmpty()) {
        f.srchsw.clear();
        if (f.favsw == QLatin1String("x"))
            f.favsw.clear();
        vb::resumeNext([&] { ToggleFavoritesArea(f); });
    }
    f.srchsw.clear();
    forms::TreeView& tree = f.TreeView1(1);
    tree.setEnabled(false);
    tree.Nodes().Clear();
    tree.setSorted(false);
    tree.setStyle(6);

    const bool popups = selectedAreaPageAsStep(f) == kStoppedPopupsPage;
    const QString d = f.session.core.DataFolder;
    const auto lines = vb::readLines(popups ? StoppedPopupFile(d) : HistoryFile(d));
    if (!lines) {
        RestoreMousePointer(f);
        return;
    }
    const QDate today = vb::Now().date();
    // The cut-off lies one day before the oldest day node. On 2024-03-15 it is 2024-03-05 while
    // the nodes reach back to 2024-03-06, so a line of the 5th passes the date test and is then
    // dropped for want of its day node.
    const QString cutOff = today.addDays(-kDays).toString(QStringLiteral("yyyy-MM-dd"));

    bool bold = false;
    vb::resumeNext([&] { bold = f.mnusnd(4).Checked(); });
    forms::Node* root =
        add(tree, QString(), QStringLiteral("History"),
            popups ? QStringLiteral(" Popup's Stopped") : QStringLiteral(" History"), f);
    if (root) {
        root->setBold(bold);
        // Today is number 01. The two-digit padding keeps the days in order when sorted as text;
        // without it "10" would come before "2".
        for (int n = 0; n < kDays; ++n) {
            const QString day = HistoryDay(today.addDays(-n));
            if (forms::Node* dn =
                    add(tree, QStringLiteral("History"), kDayKey + day,
                        QStringLiteral("%1 - ").arg(n + 1, 2, 10, QLatin1Char('0')) + day, f))
                dn->setBold(bold);
        }
        add(tree, QStringLiteral("History"), QStringLiteral("Z\\"), kEnd, f);
    }

    for (const QString& line : *lines) {
        const QStringList parts = line.split(QStringLiteral("  "));
        if (parts.size() < 5)
            continue;
        const QString date = parts[0];
        // Comparing as text is enough, because yyyy-MM-dd sorts in date order.
        if (date < cutOff)
            continue;
        const int sep = parts[4].indexOf(QLatin1String(" -- "));
        if (sep < 0)
            continue;
        const QString title = parts[4].left(sep);
        QString address = parts[4].mid(sep + 4);
        // Anything after a second arrow is cut off: "A -- B -- C" gives the title "A" and the
        // address "B".
        const int more = address.indexOf(QLatin1String(" -- "));
        if (more >= 0)
            address = address.left(more);
        const QDate when = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        if (!when.isValid())
            continue;
        const QString text =
            popups ? title : title + QStringLiteral(" (") + address + QLatin1Char(')');
        addEntry(tree, f, HistoryDay(when), text, address);
    }

    tree.setVisible(true);
    tree.setEnabled(true);
    vb::resumeNext([&] { f.TreeView1(0).setVisible(false); });
    tree.setSorted(true);
    if (root)
        root->setExpanded(true);
    vb::resumeNext([&] { tree.SetFocus(); });
    // Comes after SetFocus, so the page opens without a selected node whatever the focus change
    // did.
    tree.setSelectedItem(nullptr);

    // This setting is translated to a real colour at every build and left as it is, so it can
    // follow the system's colours. In the other case the concrete colour in use is stored as the
    // setting.
    if (f.TreeBackColorSetting == win::ColorValue(0x80000005)) {
        settvback(f, 0xFFFFFF);
        settvback(f, win::TranslateColor(0x80000005));
    } else {
        settvback(f, f.TreeBackColor);
        f.TreeBackColorSetting = f.TreeBackColor;
    }
    // The user's alternate pointer comes back, not the plain arrow.
    RestoreMousePointer(f);
}

// Does not check which page the tree holds, so the caller must make sure that the History page is
// showing. The text has to match the form ShowHistoryPage builds. After midnight a visit finds no
// node for the new day and is not shown until the page is rebuilt.
void AddVisitToHistoryTree(frmBrowse& f, const QString& date, const QString& title,
                           const QString& address)
{
    forms::TreeView& tree = f.TreeView1(1);
    tree.setEnabled(false);
    const QDate when = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (when.isValid())
        addEntry(tree, f, HistoryDay(when),
                 title + QStringLiteral(" (") + address + QLatin1Char(')'), address);
    tree.setEnabled(true);
}

void AddStoppedPopupToTree(frmBrowse& f, const QString& date, const QString& address)
{
    forms::TreeView& tree = f.TreeView1(1);
    tree.setEnabled(false);
    const QDate when = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // An error while adding is swallowed here so that the tree is enabled again below.
    if (when.isValid())
        vb::resumeNext([&] { addEntry(tree, f, HistoryDay(when), address, address); });
    tree.setEnabled(true);
}

} // namespace tavrin

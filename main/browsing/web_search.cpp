// Searching the web from the search box Combo2(1): in the current tab, a new tab or the second
// browser; "Search The Web"; changing, adding and removing engines; and the second browser's
// result clicks that go to the current tab.

#include "main/browsing/web_search.h"

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/favorites_open.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/sound.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
// Text equal to this hint counts as no search words: DoWebSearch opens the engine's home page for
// it, and RememberSearch keeps it out of the list.
const QString kSearchHint = QStringLiteral("Enter Search Here");
}

// Runs before the address is opened, because OpenSearchAddress looks up the current tab through
// websw at that later point. Any value in shft prevents the new tab, since the search then goes to
// the second browser or, with "zzz", nowhere.
void frmBrowse::OpenSearchTab()
{
    bool newTab = false;
    step([&] { newTab = mnus2(4).Checked(); });
    if (newTab && shft.isEmpty()) {
        opensw = QStringLiteral("x");
        AddRemoveWebTab(0);
    }
}

// shft decides the target: "x" sends the address to the second browser and opens the favorites
// area, anything else uses the current tab and gives it the focus.
void frmBrowse::OpenSearchAddress(const QString& address, bool widen)
{
    if (!is(shft, "x")) {
        skipsound = QStringLiteral("x");
        step([&] { TabBrowser(websw)->Navigate2(address); });
        FocusCurrentBrowser();
        return;
    }
    skipsound = QStringLiteral("x");
    step([&] { WebBrowser2->Navigate2(address); });
    if (widen) {
        // The area is widened to at least a quarter of the window plus 200, and a wider one is
        // kept. With a Width of 12000 the minimum is 3200: a newwidth of 2000 becomes 3200 and
        // holdpos 258 (3200 / 15 + 45, rounded), while a newwidth of 4500 stays and gives 345.
        const double wanted = vb::roundHalfEven(Width() / 4 + 200);
        if (!(newwidth > wanted))
            newwidth = wanted;
        holdpos = int(vb::roundHalfEven(newwidth / 15 + 45));
    }
    OpenInFavoritesArea(*this);
}

void frmBrowse::RememberSearch(const QString& text)
{
    step([&] {
        forms::ComboBox& box = Combo2(1);
        if (text == kSearchHint || text == browsingVars(*this).LastSearchText)
            return;
        // The comparison is exact, so the same words in another case make an entry of their own.
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == text)
                return;
        // Changing the box from code happens with holdsw at "x"; the earlier value is put back
        // rather than cleared, as a caller may have set it.
        const QString keep = holdsw;
        holdsw = QStringLiteral("x");
        box.AddItem(text);
        box.setText(text);
        holdsw = keep;
        browsingVars(*this).LastSearchText = text;
    });
}

void frmBrowse::DoWebSearch()
{
    CoreState& c = core();
    OpenSearchTab();

    // The built-in home page stands in when the engine file cannot be read or marks no default.
    // The name then stays empty, and the search address comes from the built-in prefix unless the
    // lookup of the empty name finds one.
    QString home = BuiltInSearchHome();
    QString name;
    if (const auto lines = vb::readLines(SearchEngineFile(c.DataFolder))) {
        const SearchEngine e = DefaultSearchEngine(*lines);
        if (e.found) {
            name = e.name;
            home = e.home;
            c.SearchEngineName = e.name;
            c.SearchEngineHost = e.home;
        }
    }
    // With "zzz" the call serves just to load the default engine's name and host into the core
    // state; no sound, no navigation.
    if (is(shft, "zzz"))
        return;

    // Fills sfnd for this engine, so it has to run before the prefix is chosen below.
    GetSearchEngineUrl(name);
    if (!browsingState().ClickSoundPath.isEmpty())
        media::playSound(browsingState().ClickSoundPath);

    QString text;
    step([&] { text = Combo2(1).Text(); });
    QString address = home;
    if (!text.isEmpty() && text != kSearchHint) {
        // The user's own prefix from the file wins over the built-in one for the home page. If
        // neither exists, the words cannot be passed on and the home page opens instead.
        const QString prefix = !browsingVars(*this).sfnd.isEmpty() ? browsingVars(*this).sfnd
                                                                   : BuiltInQueryPrefix(home);
        if (!prefix.isEmpty())
            address = SearchAddress(prefix, text);
    }
    OpenSearchAddress(address, true);
    RememberSearch(text);
}

// Opens the default engine's home page whatever the search box holds. The engine names in the core
// state are left alone, and the favorites area is not widened.
void frmBrowse::SearchTheWeb()
{
    OpenSearchTab();
    QString home = BuiltInSearchHome();
    if (const auto lines = vb::readLines(SearchEngineFile(core().DataFolder))) {
        const SearchEngine e = DefaultSearchEngine(*lines);
        if (e.found)
            home = e.home;
    }
    if (!browsingState().ClickSoundPath.isEmpty())
        media::playSound(browsingState().ClickSoundPath);
    OpenSearchAddress(home, false);
}

void frmBrowse::GetSearchEngineUrl(const QString& name)
{
    // Cleared first, so an unreadable file cannot leave the prefix of the previous engine in use.
    browsingVars(*this).sfnd.clear();
    if (const auto lines = vb::readLines(SearchUrlFile(core().DataFolder)))
        browsingVars(*this).sfnd = QueryPrefixOf(*lines, name);
}

void frmBrowse::ChangeDefaultSearchEngine()
{
    CoreState& c = core();
    if (!is(c.StartupDone, "x"))
        return;
    // SelectionDialogMode carries data both ways: "s" tells the dialog what to list, and the
    // dialog leaves the chosen engine's name in it. The earlier value is restored on both ways out
    // below.
    const QString oldMode = c.SelectionDialogMode;
    c.SelectionDialogMode = QStringLiteral("s");
    frmbrowse2& dialog = session.selectionDialog();
    step([&] {
        forms::Load(dialog);
        dialog.Check1->setVisible(false);
        dialog.Command1->setToolTipText(
            QStringLiteral("Click to have selected search engine be the default"));
        dialog.Label1->setCaption(QStringLiteral("Search Engine Selection"));
        dialog.Label2->setCaption(QStringLiteral("Search Engines"));
        dialog.Label3->setCaption(
            QStringLiteral("DblClick to change search string for search box function"));
        dialog.Label3->setVisible(true);
        dialog.Label3->setLeft(25);
        dialog.Label3->setWidth(ScaleWidth() - 50);
        dialog.Command3->setCaption(QStringLiteral("Remove"));
        dialog.Command3->setVisible(true);
        dialog.Command3->setToolTipText(
            QStringLiteral("Click to remove search engine from the list"));
        dialog.Frame1->setBackColor(BackColor());
        for (forms::Label* l : {&*dialog.Label1, &*dialog.Label2})
            l->setBackColor(Label2->BackColor());
        dialog.Label2->setForeColor(Label2->ForeColor());
    });
    // The dialog is modal, so the code below runs after it has closed or hidden itself; one that
    // is merely hidden is still loaded and gets unloaded here.
    step([&] { dialog.Show(forms::vbModal); });
    step([&] {
        if (dialog.isLoaded())
            forms::Unload(dialog);
    });

    const QString chosen = c.SelectionDialogMode;
    // A mode that is empty or still "s" means nothing was chosen, and the file stays untouched.
    if (chosen.isEmpty() || chosen == QLatin1String("s")) {
        c.SelectionDialogMode = oldMode;
        return;
    }
    const QString file = SearchEngineFile(c.DataFolder);
    // The file is read after the dialog has gone, so lines removed or changed while it was open
    // are not written back.
    if (const auto lines = vb::readLines(file)) {
        if (auto r = vb::writeLines(file, MarkDefaultEngine(*lines, chosen)); !r)
            dialogs::MsgBox(QStringLiteral("The search engines could not be saved: ") + r.error,
                            dialogs::vbExclamation);
    }
    c.SelectionDialogMode = oldMode;
}

void frmBrowse::AddSearchEngine()
{
    const QString name = dialogs::InputBox(
        QStringLiteral("Enter a Name For New Search Engine(Web Site)"), QStringLiteral("Tavrin"));
    if (name.isEmpty())
        return;
    const QString address =
        dialogs::InputBox(QStringLiteral("Enter a Web Address For New Search Engine(Web Site)"),
                          QStringLiteral("Tavrin"));
    if (address.isEmpty())
        return;
    // One line per engine: line breaks and the field mark of a typed name cannot enter it.
    auto clean = [](QString s) {
        QString out;
        for (const QChar ch : s)
            if (ch.category() != QChar::Other_Control)
                out += ch;
        return out;
    };
    // The name loses its "^" because the first one on the line ends the name; the address keeps
    // any it has. The name "My^Find" with address A is stored as "MyFind^A".
    const QString line = clean(name).remove(QLatin1Char('^')) + QLatin1Char('^') + clean(address);
    if (auto r = vb::appendLine(SearchEngineFile(core().DataFolder), line); !r) {
        dialogs::MsgBox(QStringLiteral("The search engine could not be added: ") + r.error,
                        dialogs::vbExclamation);
        return;
    }
    dialogs::MsgBox(QStringLiteral(
        "Search Engine added. Click menu 'Search', then click 'Change Default Search Engine' to "
        "change default search engine or to change search string for toolbar search box "
        "function."));
}

// Returns true when the click has been sent to the current tab, and false when the second browser
// should go on with it. A launchsw of "z" switches the redirection off, while one that is already
// "x" redirects without any match in the file.
bool frmBrowse::RedirectSideSearchResult(const QString& url)
{
    if (is(launchsw, "z"))
        return false;
    QString second;
    step([&] { second = Combo2(0).Text(); });
    if (const auto lines = vb::readLines(SearchUrlFile(core().DataFolder))) {
        for (const QString& line : *lines) {
            const QString prefix = line.section(QLatin1Char('^'), 1, 1);
            // Lines without a prefix have to be skipped, because every text contains the empty
            // string and such a line would match at once.
            if (prefix.isEmpty() || !second.contains(prefix))
                continue;
            if (LeavesSearchEngine(url, prefix))
                launchsw = QStringLiteral("x");
            // The first engine whose prefix occurs in the second browser's box decides alone, even
            // if the url does not leave it; later lines are not tried.
            break;
        }
    }
    if (!is(launchsw, "x"))
        return false;
    skipsound = QStringLiteral("x");
    step([&] { TabBrowser(websw)->Navigate2(url); });
    setfocsw = QStringLiteral("setit");
    return true;
}

} // namespace tavrin

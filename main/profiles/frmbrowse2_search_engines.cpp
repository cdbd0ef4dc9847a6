// frmbrowse2 in mode "s": the search engines of BrowseSearch.txt, sorted, the default one
// selected. Select hands the chosen name back through SelectionDialogMode; Remove takes the
// engine off the list; a double click edits the engine's query prefix in BrowseSearch1.txt. A
// missing engine file is written anew with the nine default engines.

#include "main/browsing/web_search.h"
#include "main/core/core_state.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
const QString kEngineHint =
    QStringLiteral("DoubleClick Selection to change search string for toolbar search box function. "
                   "SingleClick to change default search engine.");
}

bool frmbrowse2::searchMode() const
{
    return session.core.SelectionDialogMode == QLatin1String("s");
}

// Recasts the shared dialog as the engine picker by hiding the controls it does not need and
// giving Command3 a place of its own below Command2. The list must be set to sorted before
// LoadSearchEngineList fills it.
void frmbrowse2::designSearchMode()
{
    setCaption(QStringLiteral("Tavrin"));
    Text1->setVisible(false);
    Check1->setVisible(false);
    List1->setSorted(true);
    List1->setToolTipText(kEngineHint);
    Command1->setCaption(QStringLiteral("Select"));
    Command3->setCaption(QStringLiteral("Remove"));
    Command3->Move(Command2->Left(), Command2->Top() + Command2->Height() + 60, Command2->Width(),
                   Command2->Height());
    // The form grows by exactly what the moved button takes: its height plus the gap of 60. With a
    // Command2 400 high, the form becomes 460 higher.
    Move(Left(), Top(), Width(), Height() + Command2->Height() + 60);
    LoadSearchEngineList();
}

void frmbrowse2::LoadSearchEngineList()
{
    const QString d = session.core.DataFolder;
    auto lines = vb::readLines(SearchEngineFile(d));
    // The engines written anew offer Google in the list, though Yahoo carries the default mark:
    // Select makes the person's choice the default.
    bool written = false;
    if (!lines) {
        // Written once and read again through the same path, so a list made from the defaults is
        // parsed like one found on disk.
        WriteDefaultSearchEngines(d);
        lines = vb::readLines(SearchEngineFile(d));
        written = true;
    }
    // Cleared before the second check, so a file that still cannot be read leaves an empty list
    // and not the names of an earlier load.
    List1->Clear();
    if (!lines)
        return;
    for (const QString& name : EngineNames(*lines))
        List1->AddItem(name);
    const QString current = written ? QStringLiteral("Google") : DefaultSearchEngine(*lines).name;
    // The list is sorted and so need not follow the file's order; the default is therefore sought
    // by its text, not by its place in the file.
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->List(i) == current) {
            List1->setListIndex(i);
            break;
        }
}

// Hands the choice to the caller through the session. All the fields must be set before Unload,
// and SelectionDialogMode then holds the picked name in place of the "s" that opened the dialog.
void frmbrowse2::SelectSearchEngine()
{
    const int i = List1->ListIndex();
    if (i < 0)
        return;
    const QString name = List1->List(i);
    session.core.SearchEngineHost = name;
    session.core.SearchEngineName = name;
    session.core.SelectionDialogMode = name;
    exitsw = QStringLiteral("x");
    forms::Unload(*this);
}

// Works on a fresh read of the file, not on the names shown. If the write fails the list stays as
// it is; after a success it is rebuilt from the file, which also selects the default again. The
// engine's query prefix in the other file is not touched here.
void frmbrowse2::RemoveSearchEngine()
{
    const int i = List1->ListIndex();
    if (i < 0)
        return;
    const QString file = SearchEngineFile(session.core.DataFolder);
    const auto lines = vb::readLines(file);
    if (!lines)
        return;
    if (auto r = vb::writeLines(file, RemoveEngine(*lines, List1->List(i))); !r) {
        dialogs::MsgBox(QStringLiteral("The search engine could not be removed: ") + r.error,
                        dialogs::vbExclamation);
        return;
    }
    LoadSearchEngineList();
}

void frmbrowse2::EditSearchString()
{
    const int i = List1->ListIndex();
    if (i < 0)
        return;
    const QString name = List1->List(i);
    const auto lines = vb::readLines(SearchUrlFile(session.core.DataFolder));
    const QString current = lines ? PromptPrefixOf(*lines, name) : QString();
    const QString text = dialogs::InputBox(
        QStringLiteral("This is used for the toolbar search function. Enter or Change search "
                       "string below. For more info, read section in Browser Basics and Features "
                       "in your favorites."),
        QStringLiteral("Tavrin"), current);
    // An empty answer saves nothing, so the stored prefix stays as it was.
    if (!text.isEmpty())
        SaveSearchString(text);
}

void frmbrowse2::SaveSearchString(const QString& text)
{
    const int i = List1->ListIndex();
    if (i < 0)
        return;
    // Control characters are dropped because the file is kept line by line: a line break inside
    // the prefix would split its entry. A pasted "a", tab, "b" is saved as "ab".
    QString prefix;
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            prefix += c;
    const QString file = SearchUrlFile(session.core.DataFolder);
    const QStringList lines = vb::readLines(file).value_or(QStringList());
    if (auto r = vb::writeLines(file, SetQueryPrefix(lines, List1->List(i), prefix)); !r)
        dialogs::MsgBox(QStringLiteral("The search string could not be saved: ") + r.error,
                        dialogs::vbExclamation);
}

} // namespace tavrin

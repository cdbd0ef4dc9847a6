/*
 * Lays out the program dialog and turns its fields into one "^^"-separated line of the favorites
 * file. OK checks the fields, reads the whole list, drops or refuses a matching entry, and writes
 * the list back with the new line last. The result is left in session.favorites, where
 * ProgramAddedPending is set only after a successful write. Browse and leaving the program field
 * share one step that fills an empty start folder.
 */
#include "main/favorites/frm_browse6.h"

#include "main/core/session.h"
#include "main/favorites/favorites_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/error.h"

namespace tavrin {

frmBrowse6::frmBrowse6(TavrinSession& s) : session(s) {}

frmBrowse6::~frmBrowse6() = default;

void frmBrowse6::design()
{
    setCaption(QStringLiteral("Tavrin"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(2);
    // 120 twips taller than drawn, so that the buttons' foot clears the window's bottom edge
    // under a title bar of this desktop's height.
    Move(0, 0, 5310, 3405);
    Label1->setCaption(QStringLiteral("Program Name"));
    Label1->Move(120, 240, 1260, 285);
    Text1->Move(1440, 240, 3615, 285);
    Text1->setToolTipText(QStringLiteral("Enter program name here"));
    Label2->setCaption(QStringLiteral("Program Execute"));
    // Up to the box beside it: the caption is a few pixels wider than drawn in this
    // platform's font.
    Label2->Move(120, 720, 1320, 285);
    Text2->Move(1440, 720, 3615, 285);
    Text2->setToolTipText(QStringLiteral("Enter program to execute here"));
    Label3->setCaption(QStringLiteral("Start in Directory"));
    Label3->Move(120, 1200, 1260, 285);
    Text3->Move(1440, 1200, 3615, 285);
    Text3->setToolTipText(QStringLiteral("Enter directory to start in"));
    // Carries the target folder without showing it; when it is empty, the entry is written with no
    // "Fold>" part.
    Text4->setVisible(false);
    Frame1->setCaption(QStringLiteral("Window Option"));
    Frame1->Move(120, 1560, 4935, 615);
    Option1->setCaption(QStringLiteral("Normal"));
    Option1->Move(240, 1860, 1300, 255);
    Option2->setCaption(QStringLiteral("Minimized"));
    Option2->Move(1800, 1860, 1300, 255);
    Option3->setCaption(QStringLiteral("Maximized"));
    Option3->Move(3360, 1860, 1300, 255);
    // One option is on from the start, so an entry saved without touching them gets the state
    // "nor".
    Option1->setValue(true);
    Label4->setCaption(QStringLiteral("Enter Data and click OK, else click Exit"));
    Label4->setForeColor(0x000080);
    Label4->Move(120, 2280, 4935, 285);
    Command1->setCaption(QStringLiteral("OK"));
    Command1->setToolTipText(QStringLiteral("Press to add item to list"));
    Command1->Move(480, 2640, 1200, 375);
    Command3->setCaption(QStringLiteral("Browse"));
    Command3->setToolTipText(QStringLiteral("Browse for a program"));
    Command3->Move(2040, 2640, 1200, 375);
    Command2->setCaption(QStringLiteral("Exit"));
    Command2->setToolTipText(QStringLiteral("Press to cancel item add/edit"));
    Command2->Move(3600, 2640, 1200, 375);
    Command1->Click.connect([this] { AddProgramToFavorites(); });
    Command3->Click.connect([this] { BrowseForProgram(); });
    Command2->Click.connect([this] { forms::Unload(*this); });
    Text2->LostFocus.connect([this] { DeriveStartFolder(); });
}

// A missing field returns with the dialog still open and the typed text kept. Past those checks
// every path unloads the dialog, whether or not anything was written.
void frmBrowse6::AddProgramToFavorites()
{
    using namespace favorites;
    const QString title = QStringLiteral("Tavrin");
    // The fields become one line of the list: the separator and line breaks may not pass.
    const QString name = CleanEntryName(Text1->Text()).trimmed();
    // Trimming comes before the empty checks, so a field holding only blanks is treated as
    // missing.
    const QString file = CleanEntryName(Text2->Text()).trimmed();
    const QString start = CleanEntryName(Text3->Text()).trimmed();
    if (name.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Need to enter program name"), dialogs::vbOKOnly, title);
        return;
    }
    if (file.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Need to enter program executable"), dialogs::vbOKOnly,
                        title);
        return;
    }
    if (start.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Need to enter start in directory"), dialogs::vbOKOnly,
                        title);
        return;
    }
    FavoritesState& st = session.favorites;
    const bool edit = st.ProgramEditMode == QLatin1String("x");
    const QString folder = Text4->Text();
    const QString path = FavoritesFilePath(session);
    bool taken = false;
    bool readable = false;
    const QStringList lines = ReadFavoriteLines(path, &readable);
    QStringList kept;
    for (const QString& line : lines) {
        const FavoriteLine e = ClassifyFavoriteLine(line);
        // Kind, name and folder must all agree, so one program name may stand once in each folder:
        // "Notes" in "Tools" does not clash with "Notes" in "Work".
        const bool same = e.kind == EntryKind::Program && e.name == name && e.folder == folder;
        if (same && !edit)
            taken = true;
        // When editing, the matching line is left out here and its replacement is appended below,
        // so an edited entry moves to the end of the list.
        if (!(same && edit))
            kept << line;
    }
    Text1->setEnabled(true);
    // Going on after a failed read would replace the whole list with this single entry. An edit
    // never sets taken, so only an unreadable file stops it here.
    if (!readable || taken) {
        // A program of that name already stands in that folder (or the list is unreadable):
        // nothing is written.
        forms::Unload(*this);
        return;
    }
    const QString state = Option2->Value()   ? QStringLiteral("min")
                          : Option3->Value() ? QStringLiteral("max")
                                             : QStringLiteral("nor");
    // Name "Notes", file "C:\Bin\ed.exe", start "C:\Bin", the Normal option and folder "Tools"
    // give "Notes^^C:\Bin\ed.exe^^C:\Bin^^nor^^Fold>Tools"; with no folder the line ends in
    // "nor^^".
    QString line = name + QStringLiteral("^^") + file + QStringLiteral("^^") + start +
                   QStringLiteral("^^") + state + QStringLiteral("^^");
    if (!folder.isEmpty())
        line += QStringLiteral("Fold>") + folder;
    if (!WriteFavoriteLines(path, kept + QStringList{line})) {
        forms::Unload(*this);
        return;
    }
    // The first separator ends the name, since the cleaned name cannot contain one. The key is
    // everything after it, as in "C:\Bin\ed.exe^^C:\Bin^^nor^^Fold>Tools".
    const int dbl = line.indexOf(QStringLiteral("^^"));
    st.NewProgramName = line.left(dbl);
    st.NewProgramKey = line.mid(dbl + 2);
    st.NewProgramFile = ProgramIconFile(file);
    st.ProgramAddedPending = QStringLiteral("x");
    forms::Unload(*this);
}

void frmBrowse6::BrowseForProgram()
{
    vb::resumeNext([&] {
        // Emptied first so that a name left from an earlier pick is not taken for a new choice
        // when the dialog is cancelled.
        CommonDialog1->FileName.clear();
        CommonDialog1->ShowOpen();
        if (!CommonDialog1->FileName.isEmpty()) {
            Text2->setText(CommonDialog1->FileName);
            DeriveStartFolder();
        }
    });
}

// Fills the start folder only while it is empty, so a folder typed by hand survives. The
// favorites:: prefix below is needed because the plain name would find this member, which takes no
// argument.
void frmBrowse6::DeriveStartFolder()
{
    if (!Text3->Text().isEmpty())
        return;
    Text3->setText(favorites::DeriveStartFolder(Text2->Text()));
}

} // namespace tavrin

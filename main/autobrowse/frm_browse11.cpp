/*
 * Lets the user pick files or a folder for the AutoBrowse list editor that opened the window.
 * Choosing a drive moves the folder list, and a change of folder moves the file list. The one
 * button has two jobs: with copytosw at "x" it copies the editor's list file to the chosen folder,
 * otherwise it writes the selected paths into the editor's empty address rows. copytosw has to be
 * set before the load, when the captions are fitted to it. The places last shown are kept per
 * session outside the window, saved at unload and put back at the next load.
 */
#include "main/autobrowse/frm_browse11.h"

#include <QDir>
#include <QFileInfo>
#include <map>

#include "controls/lists/file_types.h"
#include "main/autobrowse/frm_browse3.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/vb/files.h"

namespace tavrin {

namespace {

// One spelling of a path for comparing: made absolute and clean, and through the links of
// whatever part of it exists.
QString normalPath(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist, as a copy target often does not;
    // the cleaned absolute path is used then, so /a/x/../b/list gives /a/b/list.
    const QFileInfo info(vb::resolveCase(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::map<const TavrinSession*, SelectFilesPlace>& places()
{
    static std::map<const TavrinSession*, SelectFilesPlace> kept;
    return kept;
}

} // namespace

// The first call for a session makes an empty entry. The reference stays valid while other
// sessions are added, until ForgetSelectFilesPlace erases the entry.
SelectFilesPlace& SelectFilesLastPlace(const TavrinSession& session)
{
    return places()[&session];
}

// The key is the session's address, so an entry that outlived its session could be picked up by a
// later one at the same address.
void ForgetSelectFilesPlace(const TavrinSession& session)
{
    places().erase(&session);
}

frmBrowse11::frmBrowse11(frmBrowse3& e) : editor(e)
{
    Load.connect([this] { Form_Load(); });
    Unload.connect([this](bool&) { Form_Unload(); });
}

void frmBrowse11::design()
{
    setCaption(QStringLiteral("Tavrin - AutoBrowse Select Files"));
    setBorderStyle(forms::vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 7185, 6135);
    Drive1->Move(120, 120, 6825, 315);
    Dir1->Move(120, 540, 3255, 3975);
    File1->Move(3480, 540, 3465, 3210);
    File1->setMultiSelect(2);
    Label3->setCaption(QStringLiteral("File Name:"));
    Label3->Move(3480, 3840, 3465, 255);
    Text1->Move(3480, 4080, 3465, 285);
    Label2->setCaption(QStringLiteral("Files of Type:"));
    Label2->Move(3480, 4440, 3465, 255);
    Combo1->Move(3480, 4680, 3465, 315);
    for (const char* item : lists::kFileTypeChoices)
        Combo1->AddItem(QString::fromUtf8(item));
    Combo1->setText(QStringLiteral("All Files(*.*)"));
    Label1->Move(120, 4680, 3255, 1000);
    Label1->setWordWrap(true);
    Label1->setCaption(QStringLiteral(
        "Single click on folder to display files on right, doubleclick on folder to expand "
        "folder. Select 1 or multiple files at a time."));
    Command1->Move(3480, 5160, 3465, 420);
    Command1->setCaption(QStringLiteral("Put File(s) in Address List"));
    Command1->setToolTipText(
        QStringLiteral("Puts selected file(s) in first available empty web address box(s)."));
    if (is(editor.session.profiles.ButtonFaceColors, "x"))
        Command1->setBackColor(0x8000000F);

    Drive1->Change.connect([this] {
        if (!loading_)
            step([&] { Dir1->setPath(Drive1->Drive()); });
    });
    Dir1->Change.connect([this] {
        if (!loading_)
            step([&] { File1->setPath(Dir1->Path()); });
    });
    // One click shows a folder's files; a double click opens it.
    Dir1->Click.connect([this] {
        if (loading_)
            return;
        step([&] {
            const QString clicked = Dir1->List(Dir1->ListIndex());
            if (!clicked.isEmpty())
                File1->setPath(clicked);
        });
    });
    Combo1->Click.connect([this] {
        if (loading_)
            return;
        File1->setPattern(lists::FileTypePattern(Combo1->Text()));
        File1->Refresh();
    });
    Text1->Change.connect([this] {
        if (loading_)
            return;
        // Typed text becomes the start of the file name: "rep" shows rep*. This and the type list
        // set the same pattern, so the last one used counts.
        File1->setPattern(Text1->Text() + QLatin1Char('*'));
        File1->Refresh();
    });
    Command1->Click.connect([this] { Command1_Click(); });
}

void frmBrowse11::Form_Load()
{
    step([&] { setIcon(editor.owner.Icon()); });
    step([&] { setBackColor(editor.owner.BackColor()); });
    if (is(copytosw, "x")) {
        Label1->setCaption(
            QStringLiteral("Select a Folder to Copy List To and Click 'Copy List To' Button"));
        Command1->setCaption(QStringLiteral("Copy List To"));
        Command1->setToolTipText(QStringLiteral("Copies List to Selected Folder"));
        setCaption(QStringLiteral("Tavrin - AutoBrowse Copy List"));
        Text1->setEnabled(false);
        Combo1->setEnabled(false);
    }
    const SelectFilesPlace& s = SelectFilesLastPlace(editor.session);
    // The handlers connected in design() do nothing while loading_ is set, so a Change raised by
    // setDrive or setPath cannot overwrite the places being put back.
    loading_ = true;
    step([&] {
        if (!s.SelectFilesLastDrive.isEmpty()) {
            Drive1->setDrive(s.SelectFilesLastDrive);
            Dir1->setPath(s.SelectFilesLastFolder);
            // The index counts within the folder's list, so the folder has to be set before it.
            Dir1->setListIndex(s.SelectFilesLastFolderIndex);
            File1->setPath(s.SelectFilesLastFilePath);
        } else {
            // The first opening of a run starts in the user's home folder.
            Dir1->setPath(QDir::homePath());
            File1->setPath(Dir1->Path());
        }
    });
    loading_ = false;
}

// The file list's path is saved apart from the folder's, because a single click shows the files of
// a folder without opening it.
void frmBrowse11::Form_Unload()
{
    SelectFilesPlace& s = SelectFilesLastPlace(editor.session);
    step([&] {
        s.SelectFilesLastDrive = Drive1->Drive();
        s.SelectFilesLastFolder = Dir1->Path();
        s.SelectFilesLastFilePath = File1->Path();
        s.SelectFilesLastFolderIndex = Dir1->ListIndex();
    });
}

// The highlighted folder wins over the open one, which is used when nothing is highlighted.
// Closing slashes are cut because the callers add their own: the root "/" becomes "", and "" + "/"
// + "list" is "/list" again.
QString frmBrowse11::ChosenFolder()
{
    QString folder = Dir1->List(Dir1->ListIndex());
    if (folder.isEmpty())
        folder = Dir1->Path();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

void frmBrowse11::Command1_Click()
{
    if (is(copytosw, "x"))
        CopyList();
    else
        PutFilesInAddressList();
}

// The search for an empty row starts at row 0 for each file and includes row editor.zz. Filled
// rows are kept: with zz at 3 and rows 0 and 2 filled, two files go to rows 1 and 3 and a third
// finds no room.
void frmBrowse11::PutFilesInAddressList()
{
    step([&] {
        const QString folder = ChosenFolder();
        for (int i = 0; i < File1->ListCount(); ++i) {
            if (!File1->Selected(i) || File1->List(i).isEmpty())
                continue;
            int k = 0;
            while (k <= editor.zz && !editor.Text1(k).Text().isEmpty())
                ++k;
            // No empty row left: the remaining files are skipped.
            if (k > editor.zz)
                break;
            const QString path = folder + QLatin1Char('/') + File1->List(i);
            editor.Text1(k).setText(path);
            editor.Text1(k).setToolTipText(path);
        }
    });
}

void frmBrowse11::CopyList()
{
    const QString source = editor.browsefile;
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole text as the name.
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const QString target = ChosenFolder() + QLatin1Char('/') + name;
    const QString title = editor.session.profiles.ProfileTitle;
    // Copying the list onto itself would at best do nothing and at worst lose it.
    if (normalPath(source) == normalPath(target)) {
        dialogs::MsgBox(QStringLiteral("The List is already in this folder - Select another "
                                       "Folder to Copy List To."),
                        dialogs::vbExclamation, title);
        return;
    }
    if (vb::FileExists(target) &&
        dialogs::MsgBox(QStringLiteral("File already Exists - Do You Wish To OverWrite?"),
                        dialogs::vbYesNo, title) != dialogs::vbYes) {
        // Declining the overwrite closes the window, while the same-folder message above and a
        // failed copy below leave it open for another choice.
        forms::Unload(*this);
        return;
    }
    // The copy replaces the target whole, so a failed copy leaves the old file as it was.
    const vb::FileResult r = vb::FileCopy(source, target);
    if (!r) {
        dialogs::MsgBox(r.error, dialogs::vbOKOnly, title);
        return;
    }
    dialogs::MsgBox(QStringLiteral("File Has Been Copied"), dialogs::vbOKOnly, title);
    forms::Unload(*this);
}

} // namespace tavrin

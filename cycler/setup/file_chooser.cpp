/*
 * Lets the user pick files and puts their paths into the editor's empty address boxes or, when
 * copytosw is "x", copies the editor's list file into a chosen folder. The drive, folder and file
 * lists are linked by their events, with loading_ holding those links back while Form_Load sets
 * the lists itself. Form_Unload stores the position in the shared ChooserMemory for the next
 * opening. copytosw must be set before Form_Load, which changes the captions by it.
 */
#include "cycler/setup/file_chooser.h"

#include <QDir>
#include <QFileInfo>

#include "controls/lists/file_types.h"
#include "cycler/setup/command_bar.h"
#include "cycler/setup/playlist_editor.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace setup {

// The form keeps references to both, so the editor and the memory must outlive it.
frmQuorrel4::frmQuorrel4(frmQuorrel2& editor, ChooserMemory& memory)
    : editor_(editor), memory_(memory)
{
    Load.connect([this] { Form_Load(); });
    Unload.connect([this](bool&) { Form_Unload(); });
}

void frmQuorrel4::design()
{
    setCaption(QStringLiteral("Quorrel Select Files"));
    setBorderStyle(forms::vbFixedDialog);
    Move(0, 0, 7185 + 120, 6135 + 510);
    Drive1->Move(120, 120, 6945, 315);
    Dir1->Move(120, 540, 3255, 3975);
    File1->Move(3480, 540, 3585, 3210);
    File1->setMultiSelect(2);
    Label3->setCaption(QStringLiteral("File Name:"));
    Label3->Move(3480, 3840, 3585, 255);
    Text1->Move(3480, 4080, 3585, 285);
    Label2->setCaption(QStringLiteral("Files of Type:"));
    Label2->Move(3480, 4440, 3585, 255);
    Combo1->Move(3480, 4680, 3585, 315);
    for (const char* item : lists::kFileTypeChoices)
        Combo1->AddItem(QString::fromUtf8(item));
    Combo1->setText(QStringLiteral("All Files(*.*)"));
    Label1->Move(120, 4680, 3255, 1215);
    Label1->setWordWrap(true);
    Label1->setCaption(QStringLiteral(
        "Single click on folder to display files on right, doubleclick on folder to expand "
        "folder. Select 1 or multiple files at a time."));
    McToolBar1->Move(3480, 5280, 2400, 420);
    setupCommandBar(*McToolBar1, QStringLiteral("Put File(s) in Address List"),
                    QStringLiteral("Puts selected file(s) in first available empty web address "
                                   "box(s)."),
                    160, 28);

    Drive1->Change.connect([this] {
        if (!loading_)
            Dir1->setPath(Drive1->Drive());
    });
    Dir1->Change.connect([this] {
        if (!loading_)
            File1->setPath(Dir1->Path());
    });
    // A single click shows a folder's files without opening it, so File1 may show another folder
    // than Dir1's path. chosenFolder looks at the selected row for the same reason.
    Dir1->Click.connect([this] {
        if (loading_)
            return;
        const QString clicked = Dir1->List(Dir1->ListIndex());
        if (!clicked.isEmpty())
            File1->setPath(clicked);
    });
    // The type list and the name box set the same pattern, so whichever was used last decides what
    // is shown.
    Combo1->Click.connect([this] {
        File1->setPattern(lists::FileTypePattern(Combo1->Text()));
        File1->Refresh();
    });
    Text1->Change.connect([this] {
        // The typed text works as the start of a name: "news" becomes "news*", and an empty box
        // becomes "*".
        File1->setPattern(Text1->Text() + QLatin1Char('*'));
        File1->Refresh();
    });
    McToolBar1->Click.connect([this](int) { McToolBar1_Click(); });
}

void frmQuorrel4::Form_Load()
{
    try {
        if (!editor_.ownerIcon.isNull())
            setIcon(editor_.ownerIcon);
        if (copytosw == QStringLiteral("x")) {
            Label1->setCaption(
                QStringLiteral("Select a Folder to Copy List To and Click 'Copy List To' Button"));
            McToolBar1->SetButtonValue(1, 1, QStringLiteral("Copy List To"));
            McToolBar1->SetButtonValue(1, 6, QStringLiteral("Copies List to Selected Folder"));
            setCaption(QStringLiteral("Quorrel Copy List"));
            // Neither a name nor a type filter matters when only a folder is being chosen.
            Text1->setEnabled(false);
            Combo1->setEnabled(false);
        }
        // Without this flag, setting the drive or folder could set off the handlers and move the
        // lists away from the remembered places.
        loading_ = true;
        // The remembered drive or folder may be gone by now. The inner try records that and still
        // reaches the line that clears loading_, so the form opens with working lists.
        try {
            if (!memory_.holddrive.isEmpty()) {
                Drive1->setDrive(memory_.holddrive);
                Dir1->setPath(memory_.holddir);
                // The row number belongs to the list of holddir, so the path has to be set first.
                Dir1->setListIndex(memory_.holdind);
                File1->setPath(memory_.holdpath);
            } else {
                // The first opening of a run starts in the user's home folder.
                Dir1->setPath(QDir::homePath());
                File1->setPath(Dir1->Path());
            }
        } catch (...) {
            vb::recordSwallowedException(std::current_exception());
        }
        loading_ = false;
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        loading_ = false;
    }
}

void frmQuorrel4::Form_Unload()
{
    // holddrive also tells Form_Load that a position was stored: while it is empty, the form
    // starts in the home folder.
    try {
        memory_.holddrive = Drive1->Drive();
        memory_.holddir = Dir1->Path();
        memory_.holdpath = File1->Path();
        memory_.holdind = Dir1->ListIndex();
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

QString frmQuorrel4::chosenFolder()
{
    // The selected row wins over the open folder; with no row selected, or an empty one, the open
    // folder counts.
    QString f = Dir1->ListIndex() >= 0 ? Dir1->List(Dir1->ListIndex()) : Dir1->Path();
    if (f.isEmpty())
        f = Dir1->Path();
    // Callers add their own "/". The root folder becomes an empty string here, and "/" plus the
    // file name is then still right.
    if (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

void frmQuorrel4::McToolBar1_Click()
{
    if (copytosw == QStringLiteral("x"))
        copyList();
    else
        fill();
}

void frmQuorrel4::fill()
{
    try {
        for (int i = 0; i < File1->ListCount(); ++i) {
            if (!File1->Selected(i) || File1->List(i).isEmpty())
                continue;
            // The search starts again at box 0 for each file; a box filled a moment ago is no
            // longer empty. With boxes 0 and 2 filled, two files go into 1 and 3.
            int k = 0;
            while (k <= editor_.zz && !editor_.Text1(k).Text().isEmpty())
                ++k;
            // zz is the last box's index. Once no box is empty, the remaining selected files are
            // passed over.
            if (k > editor_.zz)
                continue;
            const QString path = chosenFolder() + QLatin1Char('/') + File1->List(i);
            editor_.Text1(k).setText(path);
            editor_.Text1(k).setToolTipText(path);
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void frmQuorrel4::copyList()
{
    const QString source = editor_.browsefile;
    const QString target = chosenFolder() + QLatin1Char('/') + QFileInfo(source).fileName();
    // The list itself is never the target: copying it onto itself would only risk it.
    const QFileInfo s(source), t(target);
    // Canonical paths resolve links, so the same file is recognised under another path too. Both
    // must exist, because the canonical path of a missing file is empty and two empty ones would
    // match.
    if (t.exists() && s.exists() && s.canonicalFilePath() == t.canonicalFilePath()) {
        dialogs::MsgBox(QStringLiteral("The List is already in this folder - choose another "
                                       "folder."));
        // The form stays open here and after a failed copy, so another folder can be chosen;
        // answering No to overwriting closes it.
        return;
    }
    if (vb::GetAttr(target)) {
        if (dialogs::MsgBox(QStringLiteral("File already Exists - Do You Wish To OverWrite?"),
                            dialogs::vbYesNo) == dialogs::vbNo) {
            forms::Unload(*this);
            return;
        }
    }
    const vb::FileResult r = vb::FileCopy(source, target);
    if (!r) {
        dialogs::MsgBox(r.error);
        return;
    }
    dialogs::MsgBox(QStringLiteral("File Has Been Copied"));
    forms::Unload(*this);
}

} // namespace setup

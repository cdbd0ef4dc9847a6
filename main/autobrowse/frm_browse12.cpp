/*
 * Lets the user name a startup list for each of three AutoBrowse modes and keeps the choices in
 * one file per user. Loading spreads that file's parts over the three text boxes, the pick buttons
 * replace a box's text through a shared file dialog, and only Update writes the boxes back. A pick
 * followed by Exit therefore changes nothing on disk. The position of a part in the file is its
 * only link to a mode, so reading and writing must keep the same box order.
 */
#include "main/autobrowse/frm_browse12.h"

#include "controls/lists/autobrowse_list.h"
#include "main/autobrowse/auto_browse.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "platform/dialogs/dialogs.h"

namespace tavrin {

frmBrowse12::frmBrowse12(TavrinSession& s) : session(s) {}

void frmBrowse12::design()
{
    setCaption(QStringLiteral("Tavrin - AutoBrowse Select Startup List"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(1); // centred on the setup window
    Move(0, 0, 5835, 3915);
    Label4->setCaption(QStringLiteral("AutoBrowse List Startup Selection"));
    Label4->setFontBold(true);
    Label4->setForeColor(0x000000FF);
    Label4->Move(240, 120, 5300, 300);
    const struct {
        forms::Label* label;
        forms::TextBox* box;
        forms::CommandButton* pick;
        const char* text;
        win::ColorValue colour;
    } rows[] = {
        {&*Label1, &*Text1, &*Command1, "AutoBrowse List when running in Main Browser Web1",
         0x008080FF},
        {&*Label2, &*Text2, &*Command2, "AutoBrowse List when running in Popup Browser",
         0x00C0FFC0},
        {&*Label3, &*Text3, &*Command3,
         "AutoBrowse List when running in Special Popup Browser Mode", 0x00FFC0FF},
    };
    // Each row takes 780 of height, so the rows start at 540, 1320 and 2100 and top ends at 2880.
    // The Update and Exit buttons follow from it at 2940, so a further row in the table would push
    // them down by itself.
    double top = 540;
    for (const auto& r : rows) {
        r.label->setCaption(QString::fromLatin1(r.text));
        r.label->Move(240, top, 5300, 255);
        r.box->Move(240, top + 270, 4560, 315);
        r.pick->setCaption(QStringLiteral("<---"));
        r.pick->setToolTipText(QStringLiteral("Click to select AutoBrowse List"));
        // Graphical: a standard button shows the system's face whatever its back colour.
        r.pick->setStyle(forms::vbButtonGraphical);
        r.pick->setBackColor(session.profiles.ButtonFaceColors == QLatin1String("x") ? 0x8000000F
                                                                                     : r.colour);
        r.pick->Move(4860, top + 270, 675, 315);
        top += 780;
    }
    Command4->setCaption(QStringLiteral("Update"));
    Command4->Move(1560, top + 60, 1215, 375);
    Command5->setCaption(QStringLiteral("Exit"));
    Command5->Move(3000, top + 60, 1215, 375);
    if (session.profiles.ButtonFaceColors == QLatin1String("x"))
        for (forms::CommandButton* b : {&*Command4, &*Command5})
            b->setBackColor(0x8000000F);

    Command1->Click.connect([this] { PickStartupList(1); });
    Command2->Click.connect([this] { PickStartupList(2); });
    Command3->Click.connect([this] { PickStartupList(3); });
    Command4->Click.connect([this] { SaveStartupLists(); });
    Command5->Click.connect([this] { forms::Unload(*this); });
    Load.connect([this] { Form_Load(); });
}

QString frmBrowse12::StartupListsFile() const
{
    return session.core.DataFolder + QStringLiteral("/StartupBrowseAuto") +
           session.core.CurrentUser + QStringLiteral(".txt");
}

void frmBrowse12::Form_Load()
{
    step([&] {
        if (session.hasMainWindow())
            setIcon(session.mainWindow().Icon());
    });
    // QStringList::value gives an empty string past the end, so a result with fewer than three
    // parts leaves the later boxes empty.
    const QStringList parts = lists::readStartupLists(StartupListsFile());
    Text1->setText(parts.value(0));
    Text2->setText(parts.value(1));
    Text3->setText(parts.value(2));
}

void frmBrowse12::PickStartupList(int box)
{
    QString path;
    step([&] {
        forms::CommonDialog& d = *CommonDialog1;
        // The data folder is set as the starting folder for the first pick only; later picks, for
        // whichever box, do not set it again.
        if (firstsw.isEmpty()) {
            d.InitDir = session.core.DataFolder + QLatin1Char('/');
            firstsw = QStringLiteral("x");
        }
        PrepareListFileDialog(d);
        d.ShowOpen();
        path = d.FileName;
    });
    // An empty path or one NamesListFile turns down leaves the box with its former text.
    if (path.isEmpty() || !NamesListFile(path))
        return;
    forms::TextBox* boxes[] = {&*Text1, &*Text2, &*Text3};
    // Boxes count from 1 and the array from 0, so box 3 fills boxes[2]; any other number is
    // ignored.
    if (box >= 1 && box <= 3)
        boxes[box - 1]->setText(path);
}

void frmBrowse12::SaveStartupLists()
{
    // Writing three empty parts deletes the file.
    lists::writeStartupLists(StartupListsFile(), {Text1->Text(), Text2->Text(), Text3->Text()});
    dialogs::MsgBox(QStringLiteral("Update Complete"), dialogs::vbOKOnly,
                    session.profiles.ProfileTitle);
}

} // namespace tavrin

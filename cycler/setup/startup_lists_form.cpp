/*
 * Lets the user name up to ten play-lists and keeps their paths in one text file. The design step
 * ties each box to its "<---" button and the toolbar clicks to their handlers, and loading fills
 * the boxes from the file. Picking a list changes just its own box. Nothing reaches the file until
 * Update gathers the ten texts and writes them, so Exit drops edits that were not saved.
 */
#include "cycler/setup/startup_lists_form.h"

#include "controls/lists/autobrowse_list.h"
#include "cycler/setup/command_bar.h"
#include "cycler/setup/list_picker.h"
#include "cycler/setup/quorrel_form.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace setup {

QString StartupPlayListsFile(const QString& folder)
{
    return folder + QStringLiteral("/StartupQuorrel.txt");
}

frmQuorrel5::frmQuorrel5(const QString& folder) : folder_(folder)
{
    Load.connect([this] { Form_Load(); });
}

forms::TextBox& frmQuorrel5::box(int n)
{
    forms::Ctl<forms::TextBox>* boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5,
                                           &Text6, &Text7, &Text8, &Text9, &Text10};
    // n counts from 1 and is not checked here, so callers must keep it within 1 to 10.
    return boxes[n - 1]->get();
}

void frmQuorrel5::design()
{
    setUpQuorrelForm(*this, QStringLiteral("Quorrel - Select Startup PlayList(s)"), 5835, 5475,
                     ownerIcon);
    setBorderStyle(forms::vbFixedDialog);
    setStartUpPosition(1);

    Label4->setCaption(QStringLiteral("Quorrel Startup Playlist(s) Selection"));
    Label4->Move(240, 120, 5355, 255);
    Label4->setFontBold(true);
    Label4->setForeColor(0x000000C0);
    Label1->setCaption(QStringLiteral("Quorrel PlayLists to Play"));
    Label1->Move(240, 720, 4575, 255);

    // The button names skip 4 and 5, so position in this array, not the number in the name, pairs
    // a button with its box: box 4 goes with Command6.
    forms::Ctl<forms::CommandButton>* buttons[] = {&Command1,  &Command2, &Command3, &Command6,
                                                   &Command7,  &Command8, &Command9, &Command10,
                                                   &Command11, &Command12};
    for (int n = 1; n <= 10; ++n) {
        forms::TextBox& t = box(n);
        t.Move(240, 1080 + 360 * (n - 1), 4575, 285);
        t.Change.connect([&t] { t.setToolTipText(t.Text()); });
        forms::CommandButton& b = buttons[n - 1]->get();
        b.Move(4920, 1080 + 360 * (n - 1), 495, 255);
        b.setCaption(QStringLiteral("<---"));
        b.setStyle(1);
        b.setBackColor(0x008080FF);
        b.setToolTipText(QStringLiteral("Click to select AutoBrowse PlayList"));
        // n is captured by value because the loop variable is gone by the time a click arrives.
        b.Click.connect([this, n] { PickListFile(n); });
    }
    McToolBar4->Move(1200, 4800, 1275, 420);
    setupCommandBar(*McToolBar4, QStringLiteral("Update"), QString(), 85, 28);
    McToolBar5->Move(3000, 4800, 1275, 420);
    setupCommandBar(*McToolBar5, QStringLiteral("Exit"), QString(), 85, 28);
    McToolBar4->Click.connect([this](int) { McToolBar4_Click(); });
    McToolBar5->Click.connect([this](int) { forms::Unload(*this); });
}

void frmQuorrel5::Form_Load()
{
    // A missing file counts as no lines, and value() gives an empty string past the end, so a
    // three-line file fills boxes 1 to 3 and clears 4 to 10.
    const QStringList lines = vb::readLines(StartupPlayListsFile(folder_)).value_or(QStringList());
    for (int n = 1; n <= 10; ++n)
        box(n).setText(lines.value(n - 1));
}

void frmQuorrel5::PickListFile(int n)
{
    // Without a chosen path the box keeps its text.
    if (const std::optional<QString> path = pickQuorrelList(*CommonDialog1, firstsw, folder_))
        box(n).setText(*path);
}

void frmQuorrel5::McToolBar4_Click()
{
    QStringList boxes;
    for (int n = 1; n <= 10; ++n)
        boxes << box(n).Text();
    // Ten lines, or no file at all when every box is empty.
    const vb::FileResult r = lists::writeStartupQueue(StartupPlayListsFile(folder_), boxes);
    // The user learns whether the lists were kept.
    dialogs::MsgBox(r ? QStringLiteral("Update Complete")
                      : QStringLiteral("Update failed: ") + r.error);
}

void ShowStartupListsForm(const QString& folder, forms::Form* owner)
{
    frmQuorrel5 form(folder);
    showQuorrelDialog(form, owner);
}

} // namespace setup

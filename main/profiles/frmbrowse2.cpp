#include "main/profiles/frmbrowse2.h"

#include <algorithm>

#include "main/colours/colour_schemes.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_state.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/user_profiles.h"
#include "platform/shell/process.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
// The longest password prompt that one line of the dialog shows whole.
constexpr int kOneLinePrompt = 60;
} // namespace

frmbrowse2::frmbrowse2(TavrinSession& s) : session(s)
{
    Unload.connect([this](bool& Cancel) { Form_Unload(Cancel); });
    Paint.connect([this] { Form_Paint(); });
}

frmbrowse2::~frmbrowse2() = default;

bool frmbrowse2::passwordMode() const
{
    return session.core.SelectionDialogMode == QLatin1String("pw");
}

void frmbrowse2::design()
{
    setBorderStyle(3);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(2);
    // The dialog as designed: the list on the left, its buttons on the right. It is made taller
    // than the design's 3195 so that the check box row at 2880 lies inside the window's client
    // area under a title bar.
    Move(0, 0, 4275, 3615);
    Label1->Move(720, 50, 3435, 300);
    Label1->setCaption(QStringLiteral("User Profile Selection"));
    Label1->setForeColor(255);
    Label1->setFontBold(true);
    Label1->setFontSize(9.75);
    Label1->setBackStyle(0);
    Label2->Move(120, 360, 1935, 255);
    Label2->setCaption(QStringLiteral("User Profiles"));
    Label2->setBackStyle(0);
    Label4->Move(1200, 360, 2955, 255);
    Label4->setVisible(false);
    List1->Move(120, 600, 2535, 2205);
    List1->setSorted(true);
    Text1->Move(120, 1080, 2535, 285);
    Check1->Move(960, 2880, 255, 255);
    Check1->setCaption(QString());
    Label3->Move(1200, 2880, 2955, 255);
    Label3->setCaption(QStringLiteral("Do Not Navigate To Users Home Page"));
    Label3->setVisible(false);
    Command1->Move(2880, 840, 1215, 375);
    Command2->Move(2880, 2040, 1215, 375);
    Command3->Move(2880, 1560, 1215, 375);
    Command3->setVisible(false);
    Command4->Move(3120, 90, 975, 375);
    Command4->setVisible(false);
    Command2->setCaption(QStringLiteral("Exit"));
    Command2->setToolTipText(QStringLiteral("Click to Exit"));
    Command1->Click.connect([this] { Command1_Click(); });
    Command2->Click.connect([this] { Command2_Click(); });
    Command3->Click.connect([this] { Command3_Click(); });
    Command4->Click.connect([this] { TryColorScheme(*this); });
    Frame1->Move(25, 25, 4215, 3555);
    Frame1->setVisible(false);
    typedPassword.reset();
    endsw.clear();
    exitsw.clear();
    lvtvsw.clear();
    endedProgram_ = false;
    startupQuestion_ = false;

    List1->DblClick.connect([this] {
        if (searchMode())
            EditSearchString();
        else
            Command1_Click();
    });
    // The entry under the pointer as the list's tooltip, so that an entry wider than the list
    // can be read whole; the search engines' list keeps its hint.
    List1->MouseMove.connect([this](int Button, int, double x, double y) {
        if (Button != 0 || searchMode())
            return;
        const int i = List1->ItemFromPoint(x, y);
        if (i >= 0)
            List1->setToolTipText(List1->List(i).trimmed());
    });
    if (addressListMode()) {
        designAddressListMode();
    } else if (IsColourSelectionMode(session.core.SelectionDialogMode)) {
        designColourMode();
    } else if (searchMode()) {
        designSearchMode();
    } else if (folderMode()) {
        designFolderMode();
    } else if (passwordMode()) {
        Label2->setVisible(false);
        Label1->setCaption(passwordPrompt.isEmpty()
                               ? QStringLiteral("Enter Password for this Function.")
                               : passwordPrompt);
        List1->setVisible(false);
        Check1->setVisible(false);
        Text1->setPasswordChar(QStringLiteral("*"));
        Text1->setText(QString());
        Command1->setCaption(QStringLiteral("OK"));
        Command1->setDefault(true);
        // A long prompt (setting the password explains what it guards) is shown whole, in a
        // label seven lines high; a shorter one wider than the label's one line ("Enter
        // Currently Set Password to be Changed." in bold) takes the lines it needs, wrapped at
        // its blanks, measured by the label sizing itself to it. The box and the buttons move
        // down below it.
        double grow = 0;
        if (passwordPrompt.size() > kOneLinePrompt) {
            grow = Label1->Height() * 6;
            Label1->setWordWrap(true);
        } else {
            const double oneLine = Label1->Height();
            Label1->setWordWrap(true);
            Label1->setAutoSize(true);
            grow = std::max(0.0, Label1->Height() - oneLine);
            Label1->setAutoSize(false);
            Label1->setWordWrap(false);
            Label1->setHeight(oneLine);
        }
        if (grow > 0) {
            Label1->setHeight(Label1->Height() + grow);
            for (forms::Control* c :
                 {static_cast<forms::Control*>(&*Text1), static_cast<forms::Control*>(&*Command1),
                  static_cast<forms::Control*>(&*Command2)})
                c->setTop(c->Top() + grow);
            setHeight(Height() + grow);
            Frame1->setHeight(Frame1->Height() + grow);
        }
    } else {
        Text1->setVisible(false);
        const QString tip = QStringLiteral(
            "Click to remain on the currently viewed Web Page when switching user profiles");
        Check1->setToolTipText(tip);
        Label3->setToolTipText(tip);
        Check1->setVisible(switching);
        Label3->setVisible(switching);
        Check1->setValue(0);
        Check1->Click.connect([this] {
            session.browsing.SuppressHomeNavigation =
                Check1->Value() == 1 ? QStringLiteral("x") : QString();
        });
        Command1->setCaption(QStringLiteral("Select"));
        Command1->setToolTipText(QStringLiteral("Click to load selected user profile"));
        startupQuestion_ = session.core.StartupDone.isEmpty();
        const ProfileList profiles = ReadProfileList(session.core.DataFolder);
        for (const QString& name : profiles.names)
            List1->AddItem(name);
        // At start-up the start-up profile is offered; a switch offers none.
        if (session.core.StartupDone.isEmpty())
            for (int i = 0; i < List1->ListCount(); ++i)
                if (List1->List(i) == profiles.startup)
                    List1->setListIndex(i);
    }
    // Every use of the dialog is captioned like the window it serves.
    setCaption(session.core.CurrentUser.isEmpty() ? QStringLiteral("Tavrin")
                                                  : session.profiles.ProfileTitle);
}

void frmbrowse2::designColourMode()
{
    CoreState& core = session.core;
    QString& current = session.colours.CurrentColorScheme;
    // No scheme named: the label tells whether random colours or the system's own are shown.
    if (current.isEmpty() || current == QLatin1String("None") ||
        current == QLatin1String("Random")) {
        bool random = false;
        if (session.hasMainWindow())
            vb::resumeNext([&] { random = session.mainWindow().mnurand->Checked(); });
        current = random ? QStringLiteral("Random") : QStringLiteral("None");
    }
    DesignColourSelection(*this);
    if (core.SelectionDialogMode == QLatin1String("st")) {
        lvtvsw = QStringLiteral("x");
        List1->setListIndex(-1);
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->List(i) == core.StartupColorScheme)
                List1->setListIndex(i);
    }
}

void frmbrowse2::Command1_Click()
{
    if (IsColourSelectionMode(session.core.SelectionDialogMode)) {
        // Select with nothing chosen empties the mode and keeps the dialog open.
        endsw = QStringLiteral("x");
        if (List1->ListIndex() < 0) {
            if (session.core.SelectionDialogMode == QLatin1String("st"))
                session.core.StartupColorScheme.clear();
            session.core.SelectionDialogMode.clear();
            return;
        }
        const QString chosen = List1->List(List1->ListIndex());
        exitsw = QStringLiteral("x");
        ColourSelectionSelect(*this);
        session.core.SelectionDialogMode = chosen;
        return;
    }
    if (addressListMode()) {
        RemoveSelectedAddress();
        return;
    }
    if (searchMode()) {
        SelectSearchEngine();
        return;
    }
    if (passwordMode()) {
        typedPassword = Text1->Text();
        forms::Unload(*this);
        return;
    }
    if (folderMode()) {
        // The chosen folder goes back in the mode; with nothing chosen the mode is emptied and
        // the dialog stays open.
        session.core.SelectionDialogMode =
            List1->ListIndex() >= 0 ? List1->List(List1->ListIndex()) : QString();
        if (!session.core.SelectionDialogMode.isEmpty()) {
            exitsw = QStringLiteral("x");
            forms::Unload(*this);
        }
        return;
    }
    // A choosing mode: "Select" with nothing chosen keeps the dialog open, but counts as an
    // answer, so a later "Exit" at start-up goes on with the start-up profile.
    endsw = QStringLiteral("x");
    if (List1->ListIndex() < 0) {
        session.core.SelectionDialogMode.clear();
        return;
    }
    session.core.RequestedProfile = List1->List(List1->ListIndex());
    exitsw = QStringLiteral("x");
    forms::Unload(*this);
}

bool frmbrowse2::folderMode() const
{
    return session.core.SelectionDialogMode == QLatin1String("t");
}

void frmbrowse2::designFolderMode()
{
    setCaption(QStringLiteral("Tavrin"));
    Label1->setCaption(QStringLiteral("Folders"));
    Text1->setVisible(false);
    Check1->setVisible(false);
    Command1->setCaption(QStringLiteral("Select"));
    Command1->setToolTipText(QStringLiteral("Click to select folder"));
    // The folders of the profile whose favorites are used, then "<None>".
    const QString user = session.profiles.FavoritesUser.isEmpty() ? session.core.CurrentUser
                                                                  : session.profiles.FavoritesUser;
    if (const auto lines =
            vb::readLines(UserProfileFile(session.core.DataFolder, user), vb::TextKind::Profile))
        for (const QString& line : *lines) {
            const int at = line.indexOf(QLatin1String("Folder>"));
            if (at >= 0)
                List1->AddItem(line.mid(at + 7));
        }
    List1->AddItem(QStringLiteral("<None>"));
}

void frmbrowse2::Command2_Click()
{
    if (IsColourSelectionMode(session.core.SelectionDialogMode)) {
        exitsw = QStringLiteral("x");
        ColourSelectionExit(*this);
        return;
    }
    if (!addressListMode())
        session.core.SelectionDialogMode.clear();
    exitsw = QStringLiteral("x");
    forms::Unload(*this);
}

void frmbrowse2::Command3_Click()
{
    if (addressListMode())
        RemoveAllAddresses();
    else if (searchMode())
        RemoveSearchEngine();
    else if (IsColourSelectionMode(session.core.SelectionDialogMode))
        DeleteSelectionEntry(*this);
}

void frmbrowse2::Form_Paint()
{
    bool wallpaper = false;
    QImage tile;
    double tileW = 0, tileH = 0;
    if (session.hasMainWindow()) {
        frmBrowse& m = session.mainWindow();
        vb::resumeNext([&] {
            wallpaper = session.layout.WallpaperOn == QLatin1String("x") &&
                        (m.butsw != QLatin1String("t") || m.mnubclr->Checked());
            tile = m.Image17->Picture();
            tileW = m.Image17->Width();
            tileH = m.Image17->Height();
        });
    }
    if (wallpaper && TilePicture(*this, tile, tileW, tileH, Width(), Height()))
        return;
    // The controls stand on the form itself: the form takes the frame's colour in its place.
    if (BackColor() != Frame1->BackColor())
        setBackColor(Frame1->BackColor());
}

void frmbrowse2::Form_Unload(bool&)
{
    if (addressListMode())
        KeepAddressListOnUnload();
    // The close box answers nothing.
    if (exitsw != QLatin1String("x") && !addressListMode())
        session.core.SelectionDialogMode.clear();
    if (lvtvsw == QLatin1String("x") && Check1->Value() != 1)
        session.core.StartupColorScheme.clear();
    // Leaving the start-up question without ever pressing "Select" means the user does not
    // want Tavrin to run: nothing has been loaded or written yet, so the program simply ends.
    if (startupQuestion_ && endsw.isEmpty() && session.core.StartupDone.isEmpty()) {
        endedProgram_ = true;
        shell::endProgram(0);
    }
}

} // namespace tavrin

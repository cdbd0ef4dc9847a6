/*
 * Runs the start-up behind a splash window that also serves as the About box. Loading it settles
 * the data folder and reads the first line of the profile list, which either starts the main
 * window at once or leaves the splash up with a short timer. The first tick, a key press or a
 * click on the picture then starts the main window and closes the splash. MainWindowStarted, in
 * the core state shared through the session, keeps these paths from starting it twice, and
 * StartupDone makes a later load skip the start-up work. ShowSplashForm uses that for the About
 * box.
 */
#include "main/core/frm_browse4.h"

#include "controls/common/theme_state.h"
#include "main/core/data_folder.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/user_profiles.h"
#include "platform/forms/start_marks.h"
#include "platform/gdi/picture.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"

namespace tavrin {

StartupChoice startupChoiceFor(const QString& firstLine)
{
    if (firstLine == QLatin1String("N"))
        return StartupChoice::Direct;
    if (firstLine == QLatin1String("ASKN"))
        return StartupChoice::ChooserOnly;
    // Must follow the exact test for "ASKN", which also begins with "ASK". The comparisons heed
    // case, so "ASKX" ends here but "ask" gives Splash.
    if (firstLine.left(3) == QLatin1String("ASK"))
        return StartupChoice::ChooserAndSplash;
    return StartupChoice::Splash;
}

frmBrowse4::frmBrowse4(TavrinSession& s) : session(s)
{
    Initialize.connect([this] { Form_Initialize(); });
    Load.connect([this] { Form_Load(); });
    KeyPress.connect([this](int& KeyAscii) { Form_KeyPress(KeyAscii); });
}

frmBrowse4::~frmBrowse4() = default;

void frmBrowse4::design()
{
    setBorderStyle(1);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(2);
    setBackColor(0x00FFC0C0);
    setKeyPreview(true);
    setCaption(QString());
    Move(0, 0, 7515, 3750);
    // Cleared with each design, so that designFace makes the pictures and lettering again for this
    // load.
    faceMade_ = false;
    Image1->Click.connect([this] { Image1_Click(); });
    Timer1->setInterval(0);
    Timer1->Tick.connect([this] { Timer1_Timer(); });
}

void frmBrowse4::designFace()
{
    // Its pictures and lettering cost more than the rest of the start-up's first window, and a
    // start that skips the splash never shows them.
    if (faceMade_)
        return;
    faceMade_ = true;
    const QString folder = shell::programFolder();
    Image1->Move(0, 105, 7515, 3435);
    Image1->setStretch(true);
    Image1->setPicture(gdi::LoadPicture(folder + QStringLiteral("/splash.jpg")));

    Label4->Move(-15, 1875, 7520, 495);
    Label4->setBackColor(0x00FFFFFF);
    Label4->setBorderStyle(1);

    lblProductName->Move(0, 1905, 7515, 435);
    lblProductName->setCaption(QStringLiteral("Tavrin"));
    lblProductName->setAlignment(2);
    lblProductName->setBackColor(0x00FF0000);
    lblProductName->setForeColor(0x00FFFFFF);
    forms::FontSpec nameFont = lblProductName->Font();
    nameFont.Name = QStringLiteral("Arial");
    nameFont.Size = 18;
    nameFont.Bold = true;
    lblProductName->setFont(nameFont);

    imgLogo->Move(600, 1800, 720, 720);
    imgLogo->setStretch(true);
    imgLogo->setPicture(gdi::LoadPicture(folder + QStringLiteral("/logo.png")));

    Label1->Move(3120, 2400, 3900, 300);
    Label1->setBackStyle(0);
    Label1->setForeColor(0x000000FF);
    forms::FontSpec versionFont = Label1->Font();
    versionFont.Name = QStringLiteral("MS Sans Serif");
    versionFont.Size = 9.75;
    versionFont.Bold = true;
    Label1->setFont(versionFont);
}

void frmBrowse4::Form_Initialize()
{
    TickCount = 0;
    // The button face as it is before Tavrin changes any system colour (or, for the About box,
    // as it is now).
    session.core.OriginalButtonFace = win::GetSysColor(15);
}

void frmBrowse4::Form_Load()
{
    CoreState& core = session.core;
    Label1->setCaption(QStringLiteral("Version ") + shell::appVersionText());
    QString firstLine;
    // For the About box StartupDone is already "x": firstLine stays empty, no choice matches and
    // the window is simply shown.
    if (core.StartupDone != QLatin1String("x")) {
        ApplyDataFolderRule(core);
        const auto lines = vb::readLines(ProfileListFile(core.DataFolder));
        if (lines) {
            firstLine = lines->isEmpty() ? QString() : lines->first();
            if (firstLine.left(3) == QLatin1String("ASK")) {
                // "zz" stands only while the chooser is open; startMainWindow sets "z" later. When
                // the chooser returns false, the splash closes and no main window is started.
                core.StartupState = QStringLiteral("zz");
                core.RequestedProfile.clear();
                const bool goOn = ShowProfileChooser(session);
                core.StartupState.clear();
                if (!goOn) {
                    closeSplash();
                    return;
                }
            }
            core.ImageViewSizeIndex = 2;
        }
    }
    if (firstLine == QLatin1String("ASKN") || firstLine == QLatin1String("N")) {
        // The splash is skipped: the main window loads (and shows) inside this step.
        startMainWindow();
        closeSplash();
        return;
    }
    designFace();
    Timer1->setInterval(200);
    Show();
    forms::startMark("splash shown");
    Refresh();
}

void frmBrowse4::startMainWindow()
{
    CoreState& core = session.core;
    // Set before the load, so that a tick or key press arriving while the main window loads does
    // not start it again.
    core.MainWindowStarted = QStringLiteral("x");
    core.StartupState = QStringLiteral("z");
    controls::themeState().SuspendButtonPaint = QStringLiteral("x");
    frmBrowse& main = session.mainWindow();
    forms::Load(main);
    forms::startMark("main window loaded");
    core.StartupDone = QStringLiteral("x");
    if (session.mainWindowStarted)
        session.mainWindowStarted(main);
}

// Callers return right after this call, because the session may drop the window object here.
void frmBrowse4::closeSplash()
{
    session.releaseSplash();
}

void frmBrowse4::Timer1_Timer()
{
    forms::startMark("splash tick");
    CoreState& core = session.core;
    ++TickCount;
    // Reached only when the first tick found the main window already started, as with the About
    // box: at 6000 ms a tick it closes after about 12 seconds.
    if (TickCount > 1) {
        TickCount = 0;
        Hide();
        core.StartupDone = QStringLiteral("x");
        closeSplash();
        return;
    }
    if (core.MainWindowStarted.isEmpty()) {
        startMainWindow();
        closeSplash();
    }
}

void frmBrowse4::Form_KeyPress(int&)
{
    // In the About box the main window is already running, so a key just closes the box.
    if (session.core.MainWindowStarted.isEmpty())
        startMainWindow();
    closeSplash();
}

void frmBrowse4::Image1_Click()
{
    int key = 0;
    Form_KeyPress(key);
}

} // namespace tavrin

namespace tavrin {

void frmBrowse::ShowSplashForm()
{
    frmBrowse4& about = session.splash();
    // A new display is a new window object: its tick count starts again and it records the
    // button face in force now.
    if (!about.isLoaded())
        about.Form_Initialize();
    forms::Load(about);
    // Has to come after Load, because Form_Load sets the interval to 200.
    about.Timer1->setInterval(6000);
    about.Show();
}

} // namespace tavrin

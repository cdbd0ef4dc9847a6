// The system colour commands and the named schemes.

#include "main/colours/colour_schemes.h"

#include <QFileInfo>

#include "main/colours/colour_adjust.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

const QString kMarker = QStringLiteral("LOAD_LOAD");

// Both the main window and the window whose menu was used.
template <class F> void inBoth(frmBrowse& f, F&& step)
{
    frmBrowse& m = f.mainWindow();
    step(m);
    // Used from the main window itself, f and m are one object, and the step must not run twice on
    // it.
    if (&m != &f)
        step(f);
}

// mnurand and mnurand1(0) are the on and off items of one choice, so their checks are kept
// opposite in both windows.
void setRandomChecks(frmBrowse& f, bool random)
{
    inBoth(f, [random](frmBrowse& w) {
        w.mnurand->setChecked(random);
        if (w.mnurand1.Exists(0))
            w.mnurand1(0).setChecked(!random);
    });
}

// A scheme file's 23 values into AdjustSysColors and WorkingSysColors; a missing or
// non-numeric line leaves both slots as they were. False when the file cannot be read.
bool readSchemeFile(TavrinSession& s, const QString& name)
{
    const auto lines = vb::readLines(SystemColorSchemeFile(s.core.DataFolder, name));
    if (!lines)
        return false;
    ColoursState& c = s.colours;
    // Line i belongs to slot i, so a line that is skipped does not shift the later ones. A short
    // file fills just the first slots, and lines after the 23rd are ignored.
    for (int i = 0; i < 23 && i < lines->size(); ++i) {
        const auto v = vb::parseNumber(lines->at(i).trimmed());
        // The range takes a 32-bit colour written either signed or unsigned; a value outside it is
        // skipped like a line that is no number.
        if (!v || *v < -2147483648.0 || *v > 4294967295.0)
            continue;
        // Going through qint64 wraps a negative number to the same 32 bits: -2147483643 becomes
        // 0x80000005, just as 2147483653 does.
        const win::ColorValue colour = win::ColorValue(quint32(qint64(*v)));
        c.AdjustSysColors[std::size_t(i)] = colour;
        c.WorkingSysColors[std::size_t(i)] = colour;
    }
    return true;
}

// Both callers come here with the scheme's name standing in SelectionDialogMode. keptMode is what
// stood there before, and it has to go back on the failing path as well as on the good one.
void loadScheme(frmBrowse& f, const QString& name, const QString& keptMode)
{
    TavrinSession& s = f.session;
    CoreState& core = s.core;
    // The scheme is read before any state changes: a file that cannot be read leaves the
    // menus, buttons and colours as they were.
    GenerateRandomSystemColors(s);
    if (!readSchemeFile(s, name)) {
        core.SelectionDialogMode = keptMode;
        // This path returns before RefreshAfterColorChange, so the "cl" redraw lock is let go
        // here.
        RedrawLock::letGo(f, "cl", {.order = RedrawLock::Order::ClearRefreshThaw});
        return;
    }
    s.colours.CurrentColorScheme = name;
    setRandomChecks(f, true);
    SetButtonsRandomColorFlag(f);
    if (flagOn(f.xpsw))
        PostRecolorRequests(f);
    if (f.mnubprs->Checked()) {
        inBoth(f, [](frmBrowse& w) { SetColorButtons(w, true); });
        SyncXPButtonStates(f);
    }
    // The mode is put back before the refresh, so the refresh no longer sees the scheme's name in
    // it.
    core.SelectionDialogMode = keptMode;
    RefreshAfterColorChange(f, ColourChange::Loaded);
}

} // namespace

QString SystemColorSchemeFile(const QString& dataFolder, const QString& name)
{
    // SystemColorSchemeNames cuts the names out of this same pattern; the two must change
    // together.
    return dataFolder + QStringLiteral("/BrowseColor") + name + QStringLiteral(".txt");
}

QStringList SystemColorSchemeNames(const QString& dataFolder)
{
    QStringList names;
    for (const QString& file : vb::DirList(dataFolder + QStringLiteral("/BrowseColor*.txt"))) {
        QString name = QFileInfo(file).fileName();
        // "BrowseColor" has 11 characters and ".txt" has 4: "BrowseColorSea.txt" has 18, so 3 are
        // taken from position 11, "Sea".
        name = name.mid(11, name.size() - 11 - 4);
        names << name;
    }
    return names;
}

// An empty name passes as good, so a caller has to deal with it first, as SaveCurrentSystemColors
// does.
QString ColourFileNameProblem(const QString& name)
{
    for (const QChar ch : name)
        if (ch.unicode() < 32 || ch == QLatin1Char('/') || ch == QLatin1Char('\\') ||
            ch == QLatin1Char(':'))
            return QStringLiteral("A name cannot hold \\ / : or control characters.");
    // Single dots are allowed; two in a row are refused wherever they stand, as in "a..b".
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("A name cannot hold \"..\".");
    return QString();
}

void SetColorButtons(frmBrowse& f, bool pressed)
{
    // A bar without a "color" button is passed over.
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4})
        if (forms::ToolbarButton* b = bar->Buttons().find(QStringLiteral("color"))) {
            vb::resumeNext([&] {
                // Style 1 makes a check button, the kind that stays down, so the style is set
                // before the value.
                b->setStyle(pressed ? 1 : 0);
                b->setValue(pressed ? 1 : 0);
            });
        }
}

// Captures the original colours before new ones are generated, then marks both windows as random,
// generates the set and refreshes. The steps between are close to those of loadScheme, but there
// the colours come from a file.
void RandomSystemColors(frmBrowse& f)
{
    TavrinSession& s = f.session;
    CaptureOriginalSystemColors(s);
    inBoth(f, [](frmBrowse& w) { w.mnurand->setChecked(true); });
    if (flagOn(f.xpsw)) {
        SetButtonsRandomColorFlag(f);
        PostRecolorRequests(f);
    }
    if (f.mnubprs->Checked()) {
        inBoth(f, [](frmBrowse& w) { SetColorButtons(w, true); });
        SyncXPButtonStates(f);
    }
    inBoth(f, [](frmBrowse& w) {
        if (w.mnurand1.Exists(0))
            w.mnurand1(0).setChecked(false);
    });
    GenerateRandomSystemColors(s);
    RefreshAfterColorChange(f, ColourChange::Random);
    // A generated set belongs to no saved scheme. With the name empty, SaveCurrentSystemColors
    // shows "Random" as the current colour and proposes no name.
    s.colours.CurrentColorScheme.clear();
}

void SystemColorsOff(frmBrowse& f)
{
    TavrinSession& s = f.session;
    // The main window's check decides, whichever window's menu was used.
    if (!f.mainWindow().mnurand->Checked())
        return;
    inBoth(f, [](frmBrowse& w) { w.mnurand->setChecked(false); });
    if (flagOn(f.xpsw)) {
        SetButtonsRandomColorFlag(f);
        PostRecolorRequests(f);
    }
    // Pressing the buttons depends on mnubprs, releasing them does not: buttons pressed earlier
    // come up even if mnubprs has been unchecked since.
    inBoth(f, [](frmBrowse& w) { SetColorButtons(w, false); });
    SyncXPButtonStates(f);
    inBoth(f, [](frmBrowse& w) {
        if (w.mnurand1.Exists(0))
            w.mnurand1(0).setChecked(true);
    });
    RefreshAfterColorChange(f, ColourChange::Off);
    s.colours.CurrentColorScheme.clear();
    // The wallpaper is tiled again after the refresh, and just for a window in "t" mode with
    // mnubclr checked and a wallpaper on.
    if (f.butsw == QLatin1String("t") && f.mnubclr->Checked() && flagOn(s.layout.WallpaperOn))
        vb::resumeNext([&] { TileFormWallpaper(f); });
}

void SaveCurrentSystemColors(frmBrowse& f)
{
    TavrinSession& s = f.session;
    ColoursState& c = s.colours;
    if (!f.mainWindow().mnurand->Checked())
        return;
    // Done before the name is asked for; the values written below come from AdjustSysColors.
    ReadCurrentSystemColors(s);
    QString proposed = c.CurrentColorScheme;
    if (proposed.isEmpty() || proposed == QLatin1String("None") ||
        proposed == QLatin1String("Random")) {
        // This stays set even if the name box is cancelled. A loaded scheme, say "Sea", is
        // proposed under its own name instead.
        c.CurrentColorScheme = QStringLiteral("Random");
        proposed.clear();
    }
    QString name;
    // A refused name comes back as the next proposal, so it can be corrected rather than typed
    // again. An empty answer, which is also what Cancel gives, ends the command with nothing
    // saved.
    for (;;) {
        name = dialogs::InputBox(QStringLiteral("Enter a Name for this Color Setting\r\n\r\n"
                                                "Current Color = ") +
                                     c.CurrentColorScheme,
                                 QStringLiteral("Tavrin"), proposed);
        if (name.isEmpty())
            return;
        const QString problem = ColourFileNameProblem(name);
        if (problem.isEmpty())
            break;
        dialogs::MsgBox(problem, dialogs::vbExclamation, QStringLiteral("Tavrin"));
        proposed = name;
    }
    const QString file = SystemColorSchemeFile(s.core.DataFolder, name);
    // Any answer but Yes ends the command; the name is not asked for again.
    if (vb::FileExists(file) &&
        dialogs::MsgBox(QStringLiteral("Name already exists - Do You Want To Overwrite it?"),
                        dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    QStringList lines;
    // One number a line in slot order, the layout readSchemeFile expects.
    for (win::ColorValue v : c.AdjustSysColors)
        lines << vb::PrintNumber(qint64(v));
    if (auto r = vb::writeLines(file, lines); !r)
        dialogs::MsgBox(QStringLiteral("The color setting could not be saved: ") + r.error,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
}

// Works in three ways. A marked StartupColorScheme is loaded at once; mode "st" shows the dialog
// to choose the start-up scheme and saves the profile colours; any other mode shows it to pick a
// scheme and loads that. SelectionDialogMode carries the request into the dialog and the answer
// back, so it is kept and restored around each way.
void RestoreSavedSystemColors(frmBrowse& f)
{
    TavrinSession& s = f.session;
    CoreState& core = s.core;
    CaptureOriginalSystemColors(s);
    QString& startup = core.StartupColorScheme;
    // Just one marker is taken off below, so repeated ones are first brought down to one. Three in
    // a row need two rounds: the first leaves two, the second one.
    while (startup.contains(kMarker + kMarker))
        startup.replace(kMarker + kMarker, kMarker);
    if (startup.contains(kMarker)) {
        // The marker stands in front of the name; the window's load puts it after the name, and
        // that names the same scheme.
        const QString name = startup.startsWith(kMarker) ? startup.mid(kMarker.size())
                                                         : startup.left(startup.indexOf(kMarker));
        // startup refers to the session's own text, so this takes the marker out of it:
        // "LOAD_LOADSea" and "SeaLOAD_LOAD" both become "Sea". The next call then goes on to the
        // dialog instead of loading again.
        startup = name;
        s.colours.CurrentColorScheme = name;
        const QString kept = core.SelectionDialogMode;
        core.SelectionDialogMode = name;
        loadScheme(f, name, kept);
        return;
    }
    // Before the start is done only a marked scheme may load; no dialog is shown.
    if (!flagOn(core.StartupDone))
        return;
    const bool startupChoice = core.SelectionDialogMode == QLatin1String("st");
    const QString kept = core.SelectionDialogMode;
    if (!startupChoice)
        core.SelectionDialogMode = QStringLiteral("c");
    frmbrowse2& dialog = s.selectionDialog();
    dialog.Show(forms::vbModal);
    // The dialog has already put its result into StartupColorScheme. The save also follows Exit,
    // because Exit with the box unticked clears that choice.
    if (startupChoice) {
        core.SelectionDialogMode = kept;
        SaveProfileColors(f);
        return;
    }
    // Select leaves the scheme's name here and Exit leaves "". "c" still standing means the dialog
    // ended without either, so nothing is loaded.
    const QString answer = core.SelectionDialogMode;
    if (answer.isEmpty() || answer == QLatin1String("c")) {
        core.SelectionDialogMode = kept;
        return;
    }
    loadScheme(f, answer, kept);
}

void ChooseStartupColorScheme(frmBrowse& f)
{
    CoreState& core = f.session.core;
    const QString kept = core.SelectionDialogMode;
    // RestoreSavedSystemColors reads this mode to take its start-up way, and the dialog reads it
    // to choose its design.
    core.SelectionDialogMode = QStringLiteral("st");
    RestoreSavedSystemColors(f);
    core.SelectionDialogMode = kept;
}

void ShowColorAdjustDialog(frmBrowse& f)
{
    if (!flagOn(f.session.core.StartupDone))
        return;
    CaptureOriginalSystemColors(f.session);
    OpenColorAdjust(f.session);
}

// ---- the selection dialog in the colour modes

bool IsColourSelectionMode(const QString& mode)
{
    return mode == QLatin1String("c") || mode == QLatin1String("st");
}

// Runs again on the open dialog after a delete, which is why the list is cleared before it is
// filled.
void DesignColourSelection(frmbrowse2& d)
{
    TavrinSession& s = d.session;
    const bool startupChoice = s.core.SelectionDialogMode == QLatin1String("st");
    d.setCaption(QStringLiteral("Tavrin"));
    d.Text1->setVisible(false);
    d.Label1->setCaption(QStringLiteral("     Color Selection"));
    d.Label2->setCaption(QStringLiteral("Colors"));
    d.Label2->setVisible(true);
    d.Label4->setCaption(QStringLiteral("Current=") + s.colours.CurrentColorScheme);
    d.Label4->setVisible(true);
    d.Command1->setCaption(QStringLiteral("Select"));
    d.Command4->setCaption(QStringLiteral("Try It"));
    d.Command4->setVisible(true);
    d.Check1->setVisible(startupChoice);
    d.Label3->setVisible(startupChoice);
    const QString tip = QStringLiteral("Check this box to have selected color scheme loaded on "
                                       "startup or uncheck to remove color on startup");
    if (startupChoice) {
        d.Check1->setCaption(QString());
        // The box starts ticked, so Select stores the chosen scheme unless the user unticks it
        // first.
        d.Check1->setValue(1);
        d.Check1->setToolTipText(tip);
        d.Label3->setCaption(QStringLiteral("Load Selected Color On Startup"));
        d.Label3->setToolTipText(tip);
        d.Command1->setToolTipText(
            QStringLiteral("Click to have selected color scheme loaded/unloaded on startup"));
    } else {
        d.Command3->setCaption(QStringLiteral("Delete Color"));
        d.Command3->setVisible(true);
        d.Command1->setToolTipText(QStringLiteral("Click to load selected color scheme"));
    }
    if (s.hasMainWindow()) {
        frmBrowse& m = s.mainWindow();
        vb::resumeNext([&] {
            d.Frame1->setBackColor(m.BackColor());
            for (forms::Label* l : {&*d.Label1, &*d.Label2, &*d.Label3, &*d.Label4})
                l->setBackColor(m.Label2->BackColor());
            for (forms::Label* l : {&*d.Label2, &*d.Label3, &*d.Label4})
                l->setForeColor(m.Label2->ForeColor());
        });
    }
    d.List1->Clear();
    const QStringList names = SystemColorSchemeNames(s.core.DataFolder);
    for (const QString& name : names)
        d.List1->AddItem(name);
    // Gives -1 when the current colours are no saved scheme, for instance after random ones; the
    // list then gets no selection here.
    const int current = names.indexOf(s.colours.CurrentColorScheme);
    if (current >= 0)
        d.List1->setListIndex(current);
}

void ColourSelectionSelect(frmbrowse2& d)
{
    CoreState& core = d.session.core;
    const int i = d.List1->ListIndex();
    if (core.SelectionDialogMode == QLatin1String("st")) {
        // Ticked with nothing selected keeps the earlier start-up scheme; unticked clears it
        // whatever is selected.
        if (d.Check1->Value() == 1) {
            if (i >= 0)
                core.StartupColorScheme = d.List1->List(i);
        } else {
            core.StartupColorScheme.clear();
        }
        forms::Unload(d);
        return;
    }
    if (i < 0)
        return;
    // The name replaces the mode and is the answer RestoreSavedSystemColors reads once its modal
    // Show returns, so it must be set before the unload.
    core.SelectionDialogMode = d.List1->List(i);
    forms::Unload(d);
}

// In "st" mode the selection is not taken over, but an unticked box still clears the start-up
// scheme. In the load mode the empty text tells the caller that nothing was chosen. Colours
// already tried are not put back here.
void ColourSelectionExit(frmbrowse2& d)
{
    CoreState& core = d.session.core;
    if (core.SelectionDialogMode == QLatin1String("st")) {
        if (d.Check1->Value() != 1)
            core.StartupColorScheme.clear();
    } else {
        core.SelectionDialogMode.clear();
    }
    forms::Unload(d);
}

void MarkRandomColorsOn(TavrinSession& s)
{
    if (!s.hasMainWindow())
        return;
    frmBrowse& m = s.mainWindow();
    m.mnurand->setChecked(true);
    for (int b : m.ucButton1.indexes())
        m.ucButton1(b).colorsw = true;
    s.core.XpButtonRecolorRequest = QStringLiteral("x");
    s.core.PopupRecolorRequest = QStringLiteral("x");
    // Pressed whatever mnubprs says, unlike in loadScheme.
    SetColorButtons(m, true);
    if (auto* b = m.ucButton1.find(27)) {
        b->setChecked(true);
        b->setButtonStyle(1);
    }
    if (m.mnurand1.Exists(0))
        m.mnurand1(0).setChecked(false);
}

void TryColorScheme(frmbrowse2& d)
{
    TavrinSession& s = d.session;
    ColoursState& c = s.colours;
    GenerateRandomSystemColors(s);
    const int i = d.List1->ListIndex();
    const QString name = i >= 0 ? d.List1->List(i) : QString();
    // Set before the file is read; with nothing selected the current name becomes empty.
    c.CurrentColorScheme = name;
    d.Label4->setCaption(QStringLiteral("Current=") + name);
    // With nothing selected the colours in force are applied again rather than whatever the
    // set in memory holds (before any load it holds no colours at all).
    if (name.isEmpty() || !readSchemeFile(s, name))
        ReadCurrentSystemColors(s);
    MarkRandomColorsOn(s);
    ApplyLoadedSystemColors(s);
    LightColorRefresh(s);
    d.Command1->setCaption(QStringLiteral("Select"));
    d.Command3->setCaption(QStringLiteral("Delete Color"));
    d.Command2->setCaption(QStringLiteral("Exit"));
}

void DeleteSelectionEntry(frmbrowse2& d)
{
    const int i = d.List1->ListIndex();
    if (i < 0)
        return;
    TavrinSession& s = d.session;
    vb::Kill(SystemColorSchemeFile(s.core.DataFolder, d.List1->List(i)));
    // The design reads the mode, and "c" gives the layout with the delete button. The list is
    // rebuilt from the files on disk, so the file has to be gone first.
    s.core.SelectionDialogMode = QStringLiteral("c");
    DesignColourSelection(d);
}

} // namespace tavrin

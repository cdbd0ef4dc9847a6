// The XP toolbar colour sets dialog.

#include "main/colours/frm_browse13.h"

#include <cmath>
#include <memory>
#include <optional>

#include "controls/common/theme_state.h"
#include "main/colours/colour_dialogs.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/colours/swatch_tables.h"
#include "main/colours/system_colours.h"
#include "main/colours/toolbar_colours_file.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// A plain search of the table by swatch number. A number the table does not hold gives nullptr,
// and PickToolbarColor then leaves before it touches a colour or the file.
const ToolbarColourSwatch* swatchInfo(int swatch)
{
    for (const ToolbarColourSwatch& s : kToolbarColourSwatches)
        if (s.swatch == swatch)
            return &s;
    return nullptr;
}

// The grid's first swatch column (the row names stand left of it) and the saved sets' column.
constexpr double kSwatchLeft = 3780;
// Everything that belongs to the saved sets hangs on this column: 3780 + 3000 = 6780 twips from
// the left edge. Moving the swatches moves it along.
constexpr double kSetsLeft = kSwatchLeft + 3000;

// The colour a swatch shows while the profile stores none for it. Text swatches get one value and
// all others a second one, so a reset needs only the table entry.
win::ColorValue defaultColour(const ToolbarColourSwatch& s)
{
    return s.text ? 0x80000012 : 0x8000000F;
}

// Returned by reference so that OpenToolbarColorSets can release or replace the form held here.
// The pointer is empty until the first opening, and it may hold a form that is already closed.
std::unique_ptr<frmBrowse13>& openToolbarColourSetsDialog()
{
    // Kept on the heap for the whole run, as the Color Adjust dialog is.
    static auto* slot = new std::unique_ptr<frmBrowse13>();
    return *slot;
}

} // namespace

frmBrowse13::frmBrowse13(TavrinSession& s) : session(s)
{
    // Load does more than fill the controls: in quick-random mode the whole job, closing included,
    // runs inside this handler.
    Load.connect([this] { LoadToolbarColorsDialog(); });
    Activate.connect([this] {
        // Placement happens on the first activation only; otherwise each return to the dialog
        // would undo a move by the user.
        if (activated_)
            return;
        activated_ = true;
        const forms::ScreenObject& screen = forms::Screen();
        // Right edge 200 twips from the screen's edge, centred vertically. With a screen of 15360
        // by 11520 and a form of 9345 by 8265, left is 5815 and top is 1627.5, floored to 1627.
        setLeft(screen.Width() - Width() - 200);
        setTop(std::floor((screen.Height() - Height()) / 2));
    });
    Unload.connect([this](bool&) {
        // A quick-random run has already put its request into the main window's byp, so the
        // pending marker is set to "none" before the test below and nothing is posted a second
        // time.
        if (gosw == QLatin1String("x")) {
            gosw.clear();
            bypsw1 = QStringLiteral("zz");
        }
        // Closing posts whatever has been changed but not yet applied. After Apply the marker is
        // "zz", and closing then asks for nothing.
        if (bypsw1 != QLatin1String("zz"))
            postRequest();
    });
}

frmBrowse13::~frmBrowse13() = default;

// The grid is built from kToolbarColourSwatches, and the table's swatch and group numbers become
// the control array indexes. The handlers connected here therefore receive numbers that can be
// looked up in the table again.
void frmBrowse13::design()
{
    setCaption(QStringLiteral("Save/Set XP Toolbar Colors - Tavrin"));
    setBackColor(0x00C0C000);
    setBorderStyle(1);
    setMaxButton(false);
    // The grid's columns are as wide as their longest captions in this platform's fonts: the row
    // names ("Pressed Button Bkgnd/Border (XP Style 3 or 7)") and "Set Back To Default" each on
    // one line of its 300-twip row; the saved sets' column stands right of them.
    Move(0, 0, 9345, 8265);
    Label2->Move(120, 60, 3900, 330);
    Label2->setCaption(QStringLiteral("Settings for XP ToolBar Colors "));
    Label2->setFontBold(true);
    Label2->setBackColor(BackColor());
    int row = 0;
    for (const ToolbarColourSwatch& s : kToolbarColourSwatches) {
        // Only an entry with a caption opens a new row; one without stays in the row of the entry
        // before it, 540 twips further right. The order of the table thus decides the layout. The
        // first captioned entry makes row 1, at 420 + 300 = 720.
        if (s.caption)
            ++row;
        const double top = 420 + row * 300;
        Picture1.Load(s.swatch);
        forms::PictureBox& p = Picture1(s.swatch);
        p.Move(s.caption ? kSwatchLeft : kSwatchLeft + 540, top, 495, 255);
        p.setToolTipText(QStringLiteral("Click to select a color"));
        p.setBackColor(defaultColour(s));
        p.setVisible(true);
        if (s.caption) {
            RowLabel.Load(s.swatch);
            RowLabel(s.swatch).Move(120, top, kSwatchLeft - 180, 255);
            RowLabel(s.swatch).setCaption(QString::fromUtf8(s.caption));
            RowLabel(s.swatch).setBackColor(BackColor());
            RowLabel(s.swatch).setVisible(true);
        }
        // One reset box per group, loaded at the first entry that names the group, so it stands in
        // that group's top row. Later entries of the same group find it and skip this.
        if (!Check2.Exists(s.group)) {
            Check2.Load(s.group);
            Check2(s.group).Move(kSwatchLeft + 1080, top, 1800, 255);
            Check2(s.group).setCaption(QStringLiteral("Set Back To Default"));
            Check2(s.group).setVisible(true);
        }
    }
    Picture1.Click.connect([this](int i) { PickToolbarColor(i); });
    Picture1.MouseUp.connect(
        [this](int i, int button, int, double x, double y) { SwatchMouseUp(i, button, x, y); });
    Check2.Click.connect([this](int i) { ResetBarColors(i); });
    Check1->Move(120, 7500, 3900, 255);
    Check1->setCaption(QStringLiteral("Set All Colors Back To Default"));
    Check1->Click.connect([this] { ResetAllToolbarColors(); });

    Label11->Move(kSetsLeft, 60, 2400, 330);
    Label11->setCaption(QStringLiteral("Save/Restore Browser Colors"));
    Label25->Move(kSetsLeft, 420, 2400, 255);
    Label1->Move(kSetsLeft, 720, 2400, 255);
    Label1->setCaption(QStringLiteral("Saved Color Files"));
    List1->Move(kSetsLeft, 1000, 2400, 3000);
    // The "x" set before the call is what makes a double-click load the set and close the dialog,
    // while the Load button leaves it open.
    List1->DblClick.connect([this] {
        bypsw = QStringLiteral("x");
        LoadToolbarColorSet();
    });
    McToolBar1->Move(kSetsLeft, 4200, 1700, 375);
    McToolBar1->setCaption(QStringLiteral("Random"));
    McToolBar1->setToolTipText(
        QStringLiteral("Generate Random Colors everytime this is clicked (hold shift and click to "
                       "make all toolbars same color)"));
    // Click brings no key state, so the Shift bit (1) is noted on the press that comes before it.
    // GenerateRandomToolbarColors uses the marker and resets it.
    McToolBar1->MouseDown.connect(
        [this](int, int shift, double, double) { shiftMarker = (shift & 1) != 0; });
    McToolBar1->Click.connect([this] { GenerateRandomToolbarColors(); });
    Check3->Move(kSetsLeft + 1800, 4260, 300, 255);
    Check3->setToolTipText(QStringLiteral("Click to have random colors pastel only"));
    Check3->setValue(1);
    const struct {
        forms::CommandButton* button;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {&*Command3, "Load Selected Colors", "Loads the selected saved colors in the Browser"},
        {&*Command4, "Delete Selected Color", ""},
        {&*Command2, "Save Current Colors As", "Saves all Current Browser Colors"},
        {&*Command5, "Apply", ""},
        {&*Command1, "Update/Exit", ""},
    };
    // The array's order is the order on screen: five buttons at 4700, 5180, 5660, 6140 and 6620.
    double top = 4700;
    for (const auto& b : buttons) {
        b.button->Move(kSetsLeft, top, 2400, 375);
        b.button->setCaption(QString::fromUtf8(b.caption));
        b.button->setToolTipText(QString::fromUtf8(b.tip));
        top += 480;
    }
    Command3->Click.connect([this] { LoadToolbarColorSet(); });
    Command4->Click.connect([this] { DeleteToolbarColorSet(); });
    Command2->Click.connect([this] { SaveToolbarColorSet(); });
    Command5->Click.connect([this] { PostToolbarColorRequest(); });
    // There is no update step here: the Unload handler posts the pending request.
    Command1->Click.connect([this] { forms::Unload(*this); });

    // The menu stays invisible and serves only as the popup that SwatchMouseUp opens.
    mnup->setCaption(QStringLiteral("mnup"));
    mnup->setVisible(false);
    mnucopy->setParentMenu(&*mnup);
    mnucopy->setCaption(QStringLiteral("Copy Color"));
    mnupaste->setParentMenu(&*mnup);
    mnupaste->setCaption(QStringLiteral("Paste Color"));
    // The clipboard colour is shared with the Color Adjust dialog, so a colour copied here can be
    // pasted there and the other way round.
    mnucopy->Click.connect([this] {
        if (Picture1.Exists(rightClicked_))
            ColorClipboard() = Picture1(rightClicked_).BackColor();
    });
    mnupaste->Click.connect([this] {
        if (!Picture1.Exists(rightClicked_))
            return;
        // Paste only paints the swatch and leaves "zz". The colour reaches the theme and the file
        // when PickToolbarColor runs next, either from the swatch's own Click or from
        // SwatchMouseUp.
        bypsw = QStringLiteral("zz");
        Picture1(rightClicked_).setBackColor(ColorClipboard());
    });
}

// Paints the theme's stored colours over the swatches. An entry that gives no colour leaves its
// swatch as it is, so callers that replace a whole set first run ResetToolbarColorSwatches.
void frmBrowse13::showSwatches()
{
    const controls::ThemeState& theme = controls::themeState();
    if (theme.XpColorsLoaded != QLatin1String("x"))
        return;
    for (const ToolbarColourSwatch& s : kToolbarColourSwatches)
        if (auto v = ColourFromText(theme.XpColor[std::size_t(s.colour)]))
            Picture1(s.swatch).setBackColor(*v);
}

// Runs on Load and again as a refresh after a reset, save, load, delete or random set. It must
// therefore keep a pending request and must not assume a fresh form.
void frmBrowse13::LoadToolbarColorsDialog()
{
    const QString d = session.core.DataFolder;
    // A request still waiting survives the refresh; any other content becomes "zz", which means
    // nothing to post.
    if (bypsw1 != QLatin1String("x13") && bypsw1 != QLatin1String("x14"))
        bypsw1 = QStringLiteral("zz");
    if (session.hasMainWindow())
        vb::resumeNext([&] { setIcon(session.mainWindow().Icon()); });
    Check1->setBackColor(BackColor());
    for (int i : Check2.indexes())
        Check2(i).setBackColor(BackColor());
    if (session.profiles.ButtonFaceColors == QLatin1String("x"))
        for (forms::CommandButton* b : {&*Command1, &*Command2, &*Command3, &*Command4, &*Command5})
            b->setBackColor(0x8000000F);
    showSwatches();
    // Callers that pass "l" keep the list as it stands and with it the selected set. The others
    // need the refill because a set may have been added or deleted.
    if (bypsw != QLatin1String("l")) {
        List1->Clear();
        for (const QString& name : ToolbarColorSetNames(d))
            List1->AddItem(name);
    }
    win::SaveSetting(QStringLiteral("Qvlk13"), QStringLiteral("Options"), QStringLiteral("Top"),
                     QStringLiteral("TRUE"));
    // The two flags make the call ignore the zero position and size, so only the stacking order
    // changes.
    win::SetWindowPos(hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    const auto last = vb::readLines(LastColorSetFile(d));
    // A missing or empty file gives a caption with nothing after the equals sign.
    Label25->setCaption(QStringLiteral("Last Selected=") +
                        (last && !last->isEmpty() ? last->first() : QString()));
    // Quick-random mode: the set is made, the main window is told to reload, and the form closes
    // while still in its Load. With Check3 off, a random draw decides between palette and free
    // colours. The request is written directly because the Unload handler posts none in this mode.
    if (gosw == QLatin1String("x")) {
        Check3->setValue(0);
        Hide();
        GenerateRandomToolbarColors();
        if (session.hasMainWindow()) {
            SetBusyPointer(session.mainWindow());
            session.mainWindow().byp = QStringLiteral("x13");
        }
        forms::Unload(*this);
    }
}

// bypsw selects where the colour comes from: "zz" takes the clipboard, "x" and "xx" take no new
// colour and only save, and anything else asks with the colour dialog. All paths that are not
// cancelled end by writing the file and marking a recolour as pending.
void frmBrowse13::PickToolbarColor(int swatch)
{
    const ToolbarColourSwatch* info = swatchInfo(swatch);
    if (!info)
        return;
    std::optional<win::ColorValue> chosen;
    if (bypsw == QLatin1String("zz")) {
        chosen = ColorClipboard();
        bypsw.clear();
    } else if (bypsw == QLatin1String("x") || bypsw == QLatin1String("xx")) {
        // "xx" is used up by this one click. "x" is left for the caller, SaveToolbarColorSet, to
        // clear.
        if (bypsw == QLatin1String("xx"))
            bypsw.clear();
    } else {
        CommonDialog1->CancelError = true;
        CommonDialog1->Flags = 2;
        CommonDialog1->Color = Picture1(swatch).BackColor();
        // A cancelled dialog leaves swatch, theme, file and pending request unchanged.
        if (CommonDialog1->ShowColor() != 0)
            return;
        chosen = CommonDialog1->Color;
    }
    controls::ThemeState& theme = controls::themeState();
    if (chosen) {
        Picture1(swatch).setBackColor(*chosen);
        // Stored as signed 32-bit decimal text, so a value with the top bit set becomes negative:
        // 0x8000000F is written as -2147483633.
        theme.XpColor[std::size_t(info->colour)] = QString::number(qint32(*chosen));
        // Without this marker showSwatches would ignore the stored colours, for instance when the
        // first colour is picked in a profile that had none.
        theme.XpColorsLoaded = QStringLiteral("x");
    }
    // Saved even when no colour was chosen: SaveToolbarColorSet counts on this to have a current
    // file to copy.
    SaveToolbarColors(session);
    bypsw1 = QStringLiteral("x14");
}

void frmBrowse13::SwatchMouseUp(int swatch, int button, double x, double y)
{
    if (button != forms::vbRightButton)
        return;
    rightClicked_ = swatch;
    // Set before the menu opens because Paste replaces it with "zz". What it holds once the menu
    // has closed tells whether a colour was pasted.
    bypsw = QStringLiteral("xx");
    // A release over the swatch is followed by the swatch's Click: it stores a pasted colour
    // and opens no colour dialog after the menu's choice. Where no click follows (the button
    // let go beside the swatch), the paste is stored here and the next left click must open
    // the colour dialog.
    const bool clickFollows = ReleasedOver(Picture1(swatch), x, y);
    PopupMenu(*mnup);
    if (clickFollows)
        return;
    // With no Click to come, a paste is stored now. A copy or a dismissed menu just drops the
    // marker, which would otherwise make the next left click save without asking for a colour.
    if (bypsw == QLatin1String("zz"))
        PickToolbarColor(rightClicked_);
    else if (bypsw == QLatin1String("xx"))
        bypsw.clear();
}

// Returns the swatches of one group to their defaults, on the screen, in the theme and in the
// file. Unchecking the box counts as no request, and byp1 stops the Click that the method itself
// raises.
void frmBrowse13::ResetBarColors(int group)
{
    if (byp1 == QLatin1String("x") || !Check2.Exists(group) || Check2(group).Value() == 0)
        return;
    controls::ThemeState& theme = controls::themeState();
    for (const ToolbarColourSwatch& s : kToolbarColourSwatches)
        if (s.group == group) {
            Picture1(s.swatch).setBackColor(defaultColour(s));
            theme.XpColor[std::size_t(s.colour)].clear();
        }
    // Looks through entries 1 to 26 for a colour still stored by another group.
    bool any = false;
    for (int n = 1; n <= 26; ++n)
        any = any || !theme.XpColor[std::size_t(n)].isEmpty();
    // Nothing left to keep: the file goes rather than holding only empty colours.
    if (any)
        SaveToolbarColors(session);
    else
        vb::Kill(ToolbarColorsFile(session.core.DataFolder, session.core.CurrentUser));
    // The box works like a button and is unchecked again at once. byp1 is set around that change
    // only, so the user's next click counts.
    byp1 = QStringLiteral("x");
    Check2(group).setValue(0);
    byp1.clear();
    LoadToolbarColorsDialog();
    bypsw1 = QStringLiteral("x14");
}

// Clears only the swatches and the theme's entries; the file and XpColorsLoaded stay as they are.
// Run before ReadToolbarBarColors, it keeps colours of the previous set from showing through where
// the new file has none.
void frmBrowse13::ResetToolbarColorSwatches()
{
    controls::ThemeState& theme = controls::themeState();
    for (const ToolbarColourSwatch& s : kToolbarColourSwatches) {
        Picture1(s.swatch).setBackColor(defaultColour(s));
        theme.XpColor[std::size_t(s.colour)].clear();
    }
}

void frmBrowse13::ResetAllToolbarColors()
{
    // Unchecking the box below raises its Click again; the reset runs once.
    if (resettingAll_ || Check1->Value() == 0)
        return;
    resettingAll_ = true;
    // With the marker gone, a later showSwatches leaves the defaults painted below alone.
    controls::themeState().XpColorsLoaded.clear();
    ResetToolbarColorSwatches();
    vb::Kill(ToolbarColorsFile(session.core.DataFolder, session.core.CurrentUser));
    Check1->setValue(0);
    bypsw1 = QStringLiteral("x14");
    resettingAll_ = false;
}

// Writes a complete colours file of 45 lines and then reads it back as if it had been loaded, so
// theme and swatches follow the same path as a saved set. The lines have no names, so their order
// must stay in step with the reader.
void frmBrowse13::GenerateRandomToolbarColors()
{
    ColoursState& c = session.colours;
    c.Randomize();
    // The first part is just the parity of the drawn number: a draw of 0.425 gives 43, odd, so
    // free colours; 0.375 gives 38, even, so the palette. A checked Check3 forces free colours,
    // but the draw is made either way.
    const bool freeColours = (int(100 * c.draw() + 1) % 10) % 2 == 1 || Check3->Value() == 1;
    const auto palette = [&c] {
        // A draw of 0.999 gives 15, the last entry. The limits below also hold the index within 0
        // to 15 should a draw reach 1 or fall below 0.
        const int n = int(16 * c.draw());
        return kRandomPalette[n < 0 ? 0 : (n > 15 ? 15 : n)];
    };
    const auto freeColour = [&] {
        // PickRandomRGB leaves its result in the session's three components. They are packed with
        // red lowest: red 200, green 150, blue 100 give 0x6496C8.
        PickRandomRGB(session);
        return win::ColorValue(c.RandomRed | (c.RandomGreen << 8) | (c.RandomBlue << 16));
    };
    const auto choice = [&] { return freeColours ? freeColour() : palette(); };
    const auto number = [](win::ColorValue v) { return vb::PrintNumber(qint64(v)); };
    const bool shift = shiftMarker;
    QStringList lines;
    const win::ColorValue first = choice();
    lines << number(first);
    for (int n = 2; n <= 8; ++n)
        lines << number(shift ? first : choice());
    const win::ColorValue sharedText = shift ? palette() : 0;
    for (int n = 9; n <= 15; ++n)
        lines << number(shift ? sharedText : palette());
    for (int n = 16; n <= 22; ++n)
        lines << number(palette());
    lines << number(shift ? first : choice());
    lines << number(shift ? sharedText : palette());
    lines << QStringLiteral("LB") + QString::number(shift ? first : choice());
    lines << QStringLiteral("LT") + QString::number(shift ? sharedText : palette());
    for (int n = 27; n <= 30; ++n)
        lines << number(palette());
    lines << number(freeColour());
    for (int n = 32; n <= 34; ++n)
        lines << number(palette());
    lines << number(freeColour());
    for (int n = 36; n <= 38; ++n)
        lines << number(palette());
    QString bold[3] = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    win::ColorValue gradient = 0;
    if (session.hasMainWindow()) {
        frmBrowse& m = session.mainWindow();
        const auto yn = [](bool b) { return b ? QStringLiteral("x") : QStringLiteral("n"); };
        bold[0] = yn(m.Label1->FontBold());
        bold[1] = yn(m.Combo1->FontBold());
        vb::resumeNext([&] { bold[2] = yn(m.TabStrip1(0).FontBold()); });
        gradient = m.colours().gradcolr;
    }
    lines << bold[0] << bold[1] << bold[2];
    lines << number(palette());
    lines << number(gradient);
    lines << number(palette()) << number(palette());
    vb::writeLines(ToolbarColorsFile(session.core.DataFolder, session.core.CurrentUser), lines);

    // The order matters: old entries are cleared, the new file is read into the theme, and only
    // then are the swatches painted from it.
    ResetToolbarColorSwatches();
    ReadToolbarBarColors(session);
    showSwatches();
    shiftMarker = false;
    // In quick-random mode this part must be skipped, since LoadToolbarColorsDialog is the caller
    // there and would start over.
    if (gosw != QLatin1String("x")) {
        if (bypsw.isEmpty()) {
            // The refresh keeps the list, and the reload request goes straight to the main window.
            // The pending marker is then "zz", so closing does not ask again.
            bypsw = QStringLiteral("l");
            LoadToolbarColorsDialog();
            if (session.hasMainWindow()) {
                SetBusyPointer(session.mainWindow());
                session.mainWindow().byp = QStringLiteral("x13");
            }
            bypsw.clear();
        }
        bypsw1 = QStringLiteral("zz");
    }
}

// A named set is a copy of the profile's colours file, so the current colours are first written
// there and then copied. An empty or cancelled name, or a refusal to overwrite, ends before
// anything is written.
void frmBrowse13::SaveToolbarColorSet()
{
    const QString d = session.core.DataFolder;
    const int selected = List1->ListIndex();
    QString proposed = selected >= 0 ? List1->List(selected) : QString();
    QString name;
    for (;;) {
        name = dialogs::InputBox(QStringLiteral("Enter a Name for this Color Setting"),
                                 QStringLiteral("Tavrin"), proposed);
        if (name.isEmpty())
            return;
        const QString problem = ColourFileNameProblem(name);
        if (problem.isEmpty())
            break;
        dialogs::MsgBox(problem, dialogs::vbExclamation, QStringLiteral("Tavrin"));
        // A refused name is offered again for correction rather than lost.
        proposed = name;
    }
    const QString file = ToolbarColorSetFile(d, name);
    if (vb::FileExists(file)) {
        if (dialogs::MsgBox(QStringLiteral("Name already exists - Do You Want To Overwrite it?"),
                            dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
            return;
    }
    // "x" makes PickToolbarColor write the file without asking for a colour or changing one.
    // Swatch 1 serves only as a number the table must know. The call also leaves "x14" pending.
    bypsw = QStringLiteral("x");
    PickToolbarColor(1);
    bypsw.clear();
    // The copy replaces an old set whole, never leaving half of either.
    if (const auto bytes = vb::readText(ToolbarColorsFile(d, session.core.CurrentUser)))
        vb::writeText(file, *bytes);
    LoadToolbarColorsDialog();
}

void frmBrowse13::LoadToolbarColorSet()
{
    const int selected = List1->ListIndex();
    if (selected < 0) {
        // A marker left by the double-click must not survive an early return: the next click on a
        // swatch would save without opening the colour dialog.
        if (bypsw == QLatin1String("x"))
            bypsw.clear();
        return;
    }
    const QString d = session.core.DataFolder;
    const QString name = List1->List(selected);
    // The set replaces the colours file only once it was read: a set that cannot be read
    // leaves the colours in force.
    const auto text = vb::readText(ToolbarColorSetFile(d, name));
    // A failed read stops before the write is tried, and both failures end in the same message.
    if (!text || !vb::writeText(ToolbarColorsFile(d, session.core.CurrentUser), *text)) {
        dialogs::MsgBox(QStringLiteral("The color file could not be loaded: ") + name,
                        dialogs::vbExclamation, QStringLiteral("Tavrin"));
        if (bypsw == QLatin1String("x"))
            bypsw.clear();
        return;
    }
    ResetToolbarColorSwatches();
    ReadToolbarBarColors(session);
    showSwatches();
    Label25->setCaption(QStringLiteral("Last Selected=") + name);
    // Written before the refresh below, which reads the caption's name from this file again and
    // would otherwise bring back the previous one.
    vb::writeLines(LastColorSetFile(d), {name});
    // From the button the dialog stays open: it is refreshed with its list kept, and the reload
    // request is placed at once. After a double-click the request is only marked as "x13", and the
    // Unload handler posts it as the form closes.
    if (bypsw.isEmpty()) {
        bypsw = QStringLiteral("l");
        LoadToolbarColorsDialog();
        if (session.hasMainWindow()) {
            SetBusyPointer(session.mainWindow());
            session.mainWindow().byp = QStringLiteral("x13");
        }
        bypsw.clear();
        bypsw1 = QStringLiteral("zz");
    } else if (bypsw == QLatin1String("x")) {
        bypsw.clear();
        bypsw1 = QStringLiteral("x13");
        if (session.hasMainWindow())
            SetBusyPointer(session.mainWindow());
        forms::Unload(*this);
    }
}

void frmBrowse13::DeleteToolbarColorSet()
{
    const int selected = List1->ListIndex();
    if (selected < 0)
        return;
    const QString name = List1->List(selected);
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to Remove selected Color File '") +
                            name + QStringLiteral("' ???"),
                        dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    // Only the named copy is removed. The profile's own colours file stays, so the colours in use
    // do not change.
    vb::Kill(ToolbarColorSetFile(session.core.DataFolder, name));
    LoadToolbarColorsDialog();
}

// Everything but "x13" is posted as "x14", even "zz", so both callers test for "zz" first.
void frmBrowse13::postRequest()
{
    if (!session.hasMainWindow())
        return;
    session.mainWindow().byp =
        bypsw1 == QLatin1String("x13") ? QStringLiteral("x13") : QStringLiteral("x14");
}

// Posts the waiting request with the dialog left open, then marks it done so that closing does not
// repeat it.
void frmBrowse13::PostToolbarColorRequest()
{
    if (bypsw1 != QLatin1String("zz"))
        postRequest();
    bypsw.clear();
    bypsw1 = QStringLiteral("zz");
}

// Keeps at most one dialog: an open one of the same session is shown again with its state.
void OpenToolbarColorSets(TavrinSession& s, bool quickRandom)
{
    std::unique_ptr<frmBrowse13>& dialog = openToolbarColourSetsDialog();
    // A closed dialog is not reused: each opening starts with fresh form variables.
    if (dialog && (&dialog->session != &s || !dialog->isLoaded()))
        forms::Release(std::move(dialog));
    if (!dialog) {
        dialog = std::make_unique<frmBrowse13>(s);
        if (s.hasMainWindow())
            s.mainWindow().Unload.connect([](bool&) {
                // The handler captures no pointer and looks the dialog up when the main window
                // closes, so it stays valid after the form it was connected for has been released.
                if (frmBrowse13* d = ToolbarColorSetsDialog())
                    forms::Unload(*d);
            });
    }
    if (quickRandom) {
        // Must be set before Load, whose handler reads it and does the whole job. Show is not
        // called in this mode.
        dialog->gosw = QStringLiteral("x");
        forms::Load(*dialog);
        return;
    }
    dialog->Show(forms::vbModeless);
}

// A form that was closed but not yet released counts as not open, so callers must be ready for
// nullptr.
frmBrowse13* ToolbarColorSetsDialog()
{
    std::unique_ptr<frmBrowse13>& dialog = openToolbarColourSetsDialog();
    return dialog && dialog->isLoaded() ? dialog.get() : nullptr;
}

} // namespace tavrin

/*
 * Turns up to twenty picture paths and an interval into one animation string, and plays the
 * pictures as a test. design() builds and wires the controls, then LoadEditor fills them from the
 * setup window's Text22 or, while savesw is "g", from temp10. Saving goes through
 * UseAnimationPictures with savesw set to "x", which hands the string back in temp10. So savesw
 * and temp10 act as hidden arguments: they must be set just before the call, and savesw cleared
 * right after it. The test has its own frames in pic2, stepped by Timer1.
 */
#include "main/profiles/frm_browse5.h"

#include <QFileInfo>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/animation_string.h"
#include "main/profiles/frm_browse1.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

QImage PictureInFile(const QString& path)
{
    gdi::Picture p;
    // The empty path is tested first, so LoadPicture is not called for a blank row.
    if (path.isEmpty() || !gdi::LoadPicture(path, p))
        return QImage();
    return p.image();
}

namespace {

// Pairs of description and pattern, split by bars. Filter indexes count pairs from 1, so the 2
// passed by ChooseAnimationPicture selects the picture types.
const char* const kPictureFilter =
    "All Files (*.*)|*.*|PictureFiles (*.bmp;*.ico;*.jpg;*.gif)|*.bmp;*.ico;*.jpg;*.gif|";
const char* const kAnimationFilter = "AnimationFiles (*.anm)|;*.anm|";

// The file chosen in the form's file dialog, or empty when the user cancelled.
QString askForFile(forms::CommonDialog& dialog, const char* filter, int filterIndex, bool save)
{
    // Stays empty unless the dialog returns 0, which is how callers recognise a cancel.
    QString chosen;
    vb::resumeNext([&] {
        dialog.CancelError = true;
        dialog.Filter = QString::fromLatin1(filter);
        dialog.FilterIndex = filterIndex;
        // One dialog serves pictures, opening and saving, so the name left from the last use is
        // removed first.
        dialog.FileName.clear();
        if ((save ? dialog.ShowSave() : dialog.ShowOpen()) == 0)
            chosen = dialog.FileName;
    });
    return chosen;
}

} // namespace

frmBrowse5::frmBrowse5(TavrinSession& s, frmBrowse1& setupWindow) : session(s), setup(setupWindow)
{
}

frmBrowse5::~frmBrowse5() = default;

void frmBrowse5::design()
{
    setCaption(QStringLiteral("Tavrin"));
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(2);
    Move(0, 0, 7305, 8625);

    Frame1->setBorderStyle(0);
    Frame1->Move(0, 0, 7185, 7740);
    Label1->setContainer(*Frame1);
    Label1->setCaption(QStringLiteral("Animation Pictures For Navigation Busy"));
    Label1->setForeColor(255);
    Label1->setFontBold(true);
    Label1->setAlignment(2);
    Label1->Move(120, 90, 6945, 300);

    // Rows 1 to 10 on the left, 11 to 20 on the right.
    for (int row = 1; row <= kAnimationRows; ++row) {
        // Row 13, for example, gives x = 3660 and y = 480 + (12 % 10) * 420 = 1320, level with row
        // 3.
        const double x = row <= 10 ? 120 : 3660;
        const double y = 480 + ((row - 1) % 10) * 420;
        RowLabel.Load(row);
        RowLabel(row).setContainer(*Frame1);
        RowLabel(row).setCaption(QString::number(row));
        RowLabel(row).setAlignment(1);
        RowLabel(row).Move(x, y + 30, 360, 255);
        Text.Load(row);
        Text(row).setContainer(*Frame1);
        Text(row).Move(x + 420, y, 2040, 285);
        Command.Load(row);
        Command(row).setContainer(*Frame1);
        Command(row).setCaption(QStringLiteral("<---"));
        Command(row).setToolTipText(QStringLiteral("Click to browse for a animation picture file"));
        Command(row).Move(x + 2520, y, 480, 285);
        Image.Load(row);
        Image(row).setContainer(*Frame1);
        Image(row).setStretch(true);
        Image(row).setBorderStyle(1);
        Image(row).Move(x + 3060, y - 45, 375, 375);
    }

    Label2->setContainer(*Frame1);
    Label2->setCaption(QStringLiteral("Time Interval For Animation (Enter a number between 1 and "
                                      "1000, the lower the number the faster the animation)"));
    Label2->setWordWrap(true);
    Label2->Move(120, 4740, 5280, 480);
    Text21->setContainer(*Frame1);
    Text21->Move(5520, 4800, 900, 285);
    // Element 21 belongs to the same array as the previews but has no path box; it stays hidden
    // until TestAnimation shows it.
    Image.Load(21);
    Image(21).setContainer(*Frame1);
    Image(21).setStretch(true);
    Image(21).setVisible(false);
    Image(21).Move(6540, 4710, 495, 495);
    Label3->setContainer(*Frame1);
    Label3->setCaption(QStringLiteral(
        "If you already have a .GIF file with built-in animation (animated gif), then just put "
        "that filename and path in the first box above, otherwise enter or select all the files "
        "to make up the animation."));
    Label3->setWordWrap(true);
    Label3->Move(120, 5340, 6945, 720);

    struct Bar {
        forms::CommandButton* b;
        const char* caption;
        const char* tip;
    } bars[] = {
        {&*Command26, "Test Anim", "Click to test your animation pics"},
        {&*Command27, "Stop Test", "Click to stop the animation test"},
        {&*Command21, "Use These Pics",
         "Click to use these animation pics(this will update user profile screen only)"},
        {&*Command25, "Clear All", ""},
        {&*Command23, "Save Animation As", ""},
        {&*Command24, "Open Animation File", ""},
        {&*Command22, "Exit", ""},
    };
    for (int i = 0; i < 7; ++i) {
        forms::CommandButton& b = *bars[i].b;
        b.setContainer(*Frame1);
        b.setCaption(QString::fromLatin1(bars[i].caption));
        b.setToolTipText(QString::fromLatin1(bars[i].tip));
        // Four buttons in the upper line, three in the lower. For i = 5 the column is 1, so the
        // button stands at 1860, 6780.
        const int col = i < 4 ? i : i - 4;
        b.Move(120 + col * 1740, i < 4 ? 6240 : 6780, 1650, 420);
    }
    // An interval of 0 keeps the timer still until TestAnimation sets one.
    Timer1->setInterval(0);

    // Wiring.
    for (int row = 1; row <= kAnimationRows; ++row) {
        // The row is captured by value, so each handler keeps its own number after the loop has
        // ended.
        Command(row).Click.connect([this, row] { ChooseAnimationPicture(row); });
        Text(row).Change.connect([this, row] {
            const QString path = Text(row).Text();
            if (path.isEmpty()) {
                Image(row).setPicture(QImage());
                return;
            }
            // A path that does not load, such as one half typed, leaves the earlier preview
            // standing; only an empty box clears it.
            const QImage img = PictureInFile(path);
            if (!img.isNull())
                Image(row).setPicture(img);
        });
    }
    Command26->Click.connect([this] { TestAnimation(); });
    Command27->Click.connect([this] { StopTest(); });
    Command21->Click.connect([this] { UseAnimationPictures(); });
    Command25->Click.connect([this] { ClearAll(); });
    Command23->Click.connect([this] { SaveAnimationAs(); });
    Command24->Click.connect([this] { OpenAnimationFile(); });
    Command22->Click.connect([this] { forms::Unload(*this); });
    Timer1->Tick.connect([this] { Timer1_Timer(); });

    // Comes after the wiring, so that the Change handlers are there to load the previews when the
    // rows are filled.
    LoadEditor();
}

void frmBrowse5::LoadEditor()
{
    if (session.profiles.ButtonFaceColors == QLatin1String("x"))
        for (auto* b : {&*Command26, &*Command27, &*Command21, &*Command25, &*Command23,
                        &*Command24, &*Command22})
            b->setBackColor(win::ColorValue(0x8000000F));
    // All rows are blanked first, because the animation read below may fill fewer of them.
    for (int row = 1; row <= kAnimationRows; ++row) {
        Text(row).setText(QString());
        Image(row).setPicture(QImage());
    }
    const QString source = savesw == QLatin1String("g") ? temp10 : setup.Text22->Text();
    // Without a readable animation the rows stay blank and the interval box is left as it was.
    const auto a = ReadAnimationForEditor(source);
    if (!a)
        return;
    Text21->setText(a->interval);
    // Entry 0 goes to box 1. The loop relies on there being no more entries than path boxes.
    for (int i = 0; i < a->rows.size(); ++i)
        Text(i + 1).setText(a->rows[i]);
}

void frmBrowse5::ChooseAnimationPicture(int row)
{
    // A cancelled dialog leaves the row's present path alone.
    sel = askForFile(*CommonDialog1, kPictureFilter, 2, false);
    if (!sel.isEmpty())
        Text(row).setText(sel);
}

// Tests only that the box is not empty; TestAnimation converts the text to a number itself.
bool frmBrowse5::intervalGiven()
{
    if (!Text21->Text().isEmpty())
        return true;
    dialogs::MsgBox(QStringLiteral("Timer Interval Must Be Entered"), dialogs::vbOKOnly,
                    QStringLiteral("Tavrin"));
    return false;
}

// Works in two ways. Normally the built string stays in Text22 and the editor closes. With savesw
// at "x" the string goes to temp10, Text22 gets its old text back and the editor stays open.
void frmBrowse5::UseAnimationPictures()
{
    const QString kept = setup.Text22->Text();
    if (!intervalGiven())
        return;
    QStringList rows;
    // Blank rows are passed on too, so an entry's position in the list is its row number less 1.
    for (int row = 1; row <= kAnimationRows; ++row)
        rows << Text(row).Text();
    const QString built = BuildAnimationString(Text21->Text(), rows);
    setup.Text22->setText(built);
    if (savesw != QLatin1String("x")) {
        forms::Unload(*this);
        return;
    }
    temp10 = built;
    setup.Text22->setText(kept);
}

void frmBrowse5::SaveAnimationAs()
{
    // Checked before the dialog opens, and it also ensures that the same check in
    // UseAnimationPictures passes, so temp10 is built afresh below.
    if (!intervalGiven())
        return;
    sel = askForFile(*CommonDialog1, kAnimationFilter, 1, true);
    if (sel.isEmpty())
        return;
    // A name without an extension is given ".anm", and an existing file is replaced only when
    // the user says so.
    QString path = sel;
    // "clip" becomes "clip.anm", while "clip.txt" is kept. This precedes the existence test, so
    // the question is about the file that will really be written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".anm");
    if (vb::FileExists(path) &&
        dialogs::MsgBox(QFileInfo(path).fileName() +
                            QStringLiteral(" already exists. Do you want to replace it?"),
                        dialogs::vbYesNo + dialogs::vbQuestion,
                        QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    savesw = QStringLiteral("x");
    UseAnimationPictures();
    savesw.clear();
    // The file holds the string as a single line, the one OpenAnimationFile takes back.
    if (!vb::writeLines(path, {temp10}).ok)
        dialogs::MsgBox(QStringLiteral("The animation file could not be written: ") + path,
                        dialogs::vbOKOnly + dialogs::vbExclamation, QStringLiteral("Tavrin"));
}

void frmBrowse5::OpenAnimationFile()
{
    sel = askForFile(*CommonDialog1, kAnimationFilter, 1, false);
    if (sel.isEmpty())
        return;
    const auto lines = vb::readLines(sel);
    if (!lines)
        return;
    // An empty file yields an empty string here, since value(0) does not fail on a missing entry.
    temp10 = lines->value(0);
    // Makes LoadEditor read temp10 instead of the setup window's string, which stays unchanged
    // until the user applies the pictures.
    savesw = QStringLiteral("g");
    LoadEditor();
    savesw.clear();
}

void frmBrowse5::TestAnimation()
{
    if (!intervalGiven())
        return;
    // Frames of an earlier test must go, as blank rows are skipped below and would keep the old
    // picture.
    pic2.fill(QImage());
    picnb = 0;
    for (int row = 1; row <= kAnimationRows; ++row) {
        if (Text(row).Text().isEmpty())
            continue;
        pic2[std::size_t(row - 1)] = PictureInFile(Text(row).Text());
        // This is the last filled row, not the number of filled rows. With rows 1, 2 and 5 filled
        // it ends at 5, and frames 3 and 4 are shown blank.
        picnb = row;
    }
    // With no filled row there is nothing to cycle: the test does not start.
    if (picnb == 0)
        return;
    Image(21).setVisible(true);
    xx = 0;
    bool ok = false;
    const int ms = Text21->Text().trimmed().toInt(&ok);
    // Text that is not a whole number above 0 does not touch the timer.
    if (ok && ms > 0)
        Timer1->setInterval(ms);
}

void frmBrowse5::Timer1_Timer()
{
    if (picnb <= 0)
        return;
    // Counts from 1, while pic2 counts from 0. With picnb at 3 the ticks show entries 0, 1 and 2,
    // then xx returns to 0 and the cycle starts again.
    ++xx;
    Image(21).setPicture(pic2[std::size_t(xx - 1)]);
    if (xx >= picnb)
        xx = 0;
}

void frmBrowse5::StopTest()
{
    // The frames stay in pic2; the next test replaces them.
    Image(21).setVisible(false);
    Timer1->setInterval(0);
}

void frmBrowse5::ClearAll()
{
    // Emptying a box lets its Change handler remove the preview. A running test goes on, because
    // it plays the copies in pic2.
    for (int row = 1; row <= kAnimationRows; ++row)
        Text(row).setText(QString());
    Text21->setText(QStringLiteral("100"));
}

} // namespace tavrin

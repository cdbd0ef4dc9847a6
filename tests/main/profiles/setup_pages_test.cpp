// The setup window's pages beyond the profile files: the busy-animation editor and its string,
// the Buttons/Icons page, the picture and sound rows.

#include <gtest/gtest.h>

#include <QImage>

#include "main/core/frm_browse.h"
#include "main/profiles/animation_string.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse5.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/media/sound.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin::frmBrowse1;
using tavrin::frmBrowse5;

// Drives the setup window, the animation editor and the selection dialog through their controls
// and compares the resulting texts, pictures and session fields with what a user should get. A
// window test builds a Pages, writes the files that loading should read, and then calls open(),
// which starts the program and loads the setup window. Answers to file, colour and message dialogs
// are queued before the click that asks for them, and a pending() of 0 afterwards shows that none
// was left over. Modal forms work the same way: their script is pushed first and runs when the
// form opens.
struct Pages : tavrin_test::ProfileHarness {
    // The program has to be started first, because the form comes from the session. The reference
    // is good only as long as this Pages lives.
    frmBrowse1& open()
    {
        startAndHandOver();
        frmBrowse1& s = session->profileSetup();
        forms::Load(s);
        return s;
    }
    // A small picture file of one colour.
    QString picture(const QString& name, QRgb colour)
    {
        // BMP keeps pixels without loss, so the colour read back from a preview equals the one
        // filled in here and can be compared exactly.
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = d + QLatin1Char('/') + name;
        img.save(path, "BMP");
        return path;
    }
    // Opens the editor from the Options page and runs what the user does in it.
    void inEditor(frmBrowse1& s, std::function<void(frmBrowse5&)> user)
    {
        // The expectations of a test sit inside the script, so an editor that never opened would
        // skip them all without a failure. This flag turns that into one. The script holds it by
        // reference and therefore has to run before this method returns.
        bool ran = false;
        forms::pushModalScript([user, &ran](forms::Form& f) {
            ran = true;
            // The cast is to a reference, so a different form opening here throws instead of being
            // used as the editor.
            user(dynamic_cast<frmBrowse5&>(f));
        });
        s.Command25->Click.raise();
        EXPECT_TRUE(ran) << "the editor did not open";
    }
};

// Drops the alpha byte, so 0xFFFF0000 compares equal to 0xFF0000. A null picture also gives 0, the
// same as black, which is why the test pictures are red, green or blue.
QRgb colourOf(const QImage& img)
{
    return img.isNull() ? 0 : img.pixel(0, 0) & 0xFFFFFF;
}

// The string is the interval followed by picture names, each closed by a semicolon. The editor's
// reading keeps empty names as empty rows, while the player's reading tells a single picture from
// a series of frames.
TEST(AnimationString, EditorAndPlayerReadings)
{
    // A false read means that no value comes back, as for "100", which has no semicolon at all. In
    // "250;x.bmp" the interval is closed but the name is not, so the name is dropped and the rows
    // stay empty.
    struct Case {
        const char* text;
        bool read;
        const char* interval;
        QStringList rows;
    } cases[] = {
        {"250;x.bmp;;y.bmp;", true, "250", {"x.bmp", "", "y.bmp"}},
        {"250;x.bmp", true, "250", {}},
        {"100", false, "", {}},
        {";", true, "", {}},
    };
    for (const Case& c : cases) {
        const auto a = tavrin::ReadAnimationForEditor(QString::fromLatin1(c.text));
        ASSERT_EQ(bool(a), c.read) << c.text;
        // The assertion above has already compared the outcome, so an empty result here is an
        // expected one and has nothing further to check.
        if (!a)
            continue;
        EXPECT_EQ(a->interval, QString::fromLatin1(c.interval)) << c.text;
        EXPECT_EQ(a->rows, c.rows) << c.text;
    }
    // Twenty-five names go in and both readings stop at twenty, the number of rows the editor has.
    QString many = QStringLiteral("100;");
    for (int i = 1; i <= 25; ++i)
        many += QStringLiteral("p%1.bmp;").arg(i);
    EXPECT_EQ(tavrin::ReadAnimationForEditor(many)->rows.size(), 20);
    EXPECT_EQ(tavrin::ReadAnimationForPlayer(many, QStringLiteral("/d")).frames.size(), 20);

    // Building ends at the first empty row: of a, b, empty, c only a and b are written. Reading is
    // different, since it keeps an empty name between two others.
    EXPECT_EQ(tavrin::BuildAnimationString(QStringLiteral("100"),
                                           {QStringLiteral("a.gif"), QStringLiteral("b.gif"),
                                            QString(), QStringLiteral("c.gif")}),
              QStringLiteral("100;a.gif;b.gif;"));
    EXPECT_EQ(tavrin::BuildAnimationString(QStringLiteral("100"), {}), QStringLiteral("100;"));

    // One picture is an animated picture of its own, found in the data folder unless its path
    // is full; two are frames.
    const auto one =
        tavrin::ReadAnimationForPlayer(QStringLiteral("100;spin.gif;"), QStringLiteral("/data"));
    EXPECT_EQ(one.singlePicture, QStringLiteral("/data/spin.gif"));
    EXPECT_TRUE(one.frames.isEmpty());
    EXPECT_EQ(
        tavrin::ReadAnimationForPlayer(QStringLiteral("100;/p/spin.gif;"), QStringLiteral("/data"))
            .singlePicture,
        QStringLiteral("/p/spin.gif"));
    const auto two =
        tavrin::ReadAnimationForPlayer(QStringLiteral("100;a.bmp;b.bmp;"), QStringLiteral("/data"));
    EXPECT_TRUE(two.singlePicture.isEmpty());
    // Frames come back as they are named in the string, without the data folder in front, unlike
    // the single picture above.
    EXPECT_EQ(two.frames, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
    EXPECT_EQ(tavrin::ReadAnimationForPlayer(QStringLiteral("100;"), QStringLiteral("/d")).interval,
              QStringLiteral("100"));
}

// Opens the editor twice on the same setup window: once to leave with Exit, once to fill the rows,
// play them and hand the string back.
TEST(AnimationEditor, OpensOnTheSetupStringAndHandsBackWhatItBuilt)
{
    Pages w;
    frmBrowse1& s = w.open();
    s.Text22->setText(QStringLiteral("250;x.bmp;;y.bmp;"));
    w.inEditor(s, [](frmBrowse5& e) {
        EXPECT_EQ(e.Text21->Text(), QStringLiteral("250"));
        EXPECT_EQ(e.Text(1).Text(), QStringLiteral("x.bmp"));
        // The empty name between the two semicolons keeps its place, so y.bmp lands in row 3 and
        // not in row 2.
        EXPECT_EQ(e.Text(2).Text(), QString());
        EXPECT_EQ(e.Text(3).Text(), QStringLiteral("y.bmp"));
        e.Command22->Click.raise(); // Exit hands nothing back
    });
    EXPECT_EQ(s.Text22->Text(), QStringLiteral("250;x.bmp;;y.bmp;"));

    const QString a = w.picture(QStringLiteral("a.bmp"), 0xFF0000);
    const QString b = w.picture(QStringLiteral("b.bmp"), 0x00FF00);
    const QString c = w.picture(QStringLiteral("c.bmp"), 0x0000FF);
    w.inEditor(s, [&](frmBrowse5& e) {
        // Clearing also sets the interval to 100, which the clock steps and the final string below
        // depend on.
        e.Command25->Click.raise(); // Clear All
        EXPECT_EQ(e.Text21->Text(), QStringLiteral("100"));
        for (int row = 1; row <= 20; ++row)
            EXPECT_TRUE(e.Text(row).Text().isEmpty());
        // Row 3 is left empty on purpose: playing goes across the gap, while the string handed
        // back ends at it.
        e.Text(1).setText(a);
        e.Text(2).setText(b);
        e.Text(4).setText(c);
        EXPECT_EQ(colourOf(e.Image(1).Picture()), 0xFF0000u);
        // The test runs four frames, the third empty, at the interval.
        e.Command26->Click.raise();
        EXPECT_TRUE(e.Image(21).Visible());
        // The count reaches to the last filled row, with the gap included: rows 1, 2 and 4 give 4,
        // not 3.
        EXPECT_EQ(e.picnb, 4);
        QList<QRgb> shown;
        // Each step equals the interval of 100, so it brings one tick and one new frame. Five
        // steps over four frames also show the return to the first.
        for (int tick = 0; tick < 5; ++tick) {
            w.clock->advance(100);
            shown << colourOf(e.Image(21).Picture());
        }
        // The 0 is the empty third row. The fifth value is red again because the series starts
        // over.
        EXPECT_EQ(shown, (QList<QRgb>{0xFF0000, 0x00FF00, 0, 0x0000FF, 0xFF0000}));
        e.Command27->Click.raise();
        EXPECT_FALSE(e.Image(21).Visible());
        e.Command21->Click.raise(); // Use These Pics
    });
    // The third picture was played but is not handed back, because building the string stops at
    // the empty row 3.
    EXPECT_EQ(s.Text22->Text(), QStringLiteral("100;%1;%2;").arg(a, b));
}

TEST(AnimationEditor, EmptyIntervalAndEmptyRowsAreRefusedQuietly)
{
    Pages w;
    frmBrowse1& s = w.open();
    // A marker text: if any of the refused actions handed something back, it would be replaced and
    // the last check would fail.
    s.Text22->setText(QStringLiteral("old"));
    w.inEditor(s, [&](frmBrowse5& e) {
        e.Text21->setText(QString());
        e.Text(1).setText(QStringLiteral("a.bmp"));
        // Using, saving and testing each ask for the interval before doing anything else. No file
        // dialog is queued for the save button, since the refusal comes before a name is asked
        // for.
        for (auto* button : {&*e.Command21, &*e.Command23, &*e.Command26}) {
            w.dialogs.expectMsgBox(QStringLiteral("Timer Interval Must Be Entered"), dialogs::vbOK);
            button->Click.raise();
        }
        // Checked before going on, so that all three clicks are known to have shown their message
        // and not just some of them.
        EXPECT_EQ(w.dialogs.pending(), 0);
        // With an interval but no filled row the test shows nothing and keeps no timer.
        e.Text21->setText(QStringLiteral("50"));
        e.Text(1).setText(QString());
        e.Command26->Click.raise();
        EXPECT_FALSE(e.Image(21).Visible());
        // An interval of 0 is a timer that is switched off, so the 50 from the text box was not
        // left running.
        EXPECT_EQ(e.Timer1->Interval(), 0);
        w.clock->advance(500);
        e.Command22->Click.raise();
    });
    EXPECT_EQ(s.Text22->Text(), QStringLiteral("old"));
}

// Saves three times to one file, with a new name, a refused replacement and an accepted one, and
// then opens it. The setup window's string has to stay "keep;" throughout.
TEST(AnimationEditor, SaveAddsTheExtensionAsksBeforeReplacingAndOpenReadsItBack)
{
    Pages w;
    frmBrowse1& s = w.open();
    s.Text22->setText(QStringLiteral("keep;"));
    const QString bare = w.d + QStringLiteral("/spin");
    const QString file = bare + QStringLiteral(".anm");
    w.inEditor(s, [&](frmBrowse5& e) {
        e.Text21->setText(QStringLiteral("100"));
        e.Text(1).setText(QStringLiteral("a.gif"));
        e.Text(2).setText(QStringLiteral("b.gif"));
        // The dialog answers with a name that has no extension, and the result is looked for under
        // the name with .anm added.
        w.dialogs.expectFileSave(bare);
        e.Command23->Click.raise();
        EXPECT_EQ(vb::readLines(file).value_or(QStringList()),
                  QStringList{QStringLiteral("100;a.gif;b.gif;")});
        // The setup window's string is untouched by a save.
        EXPECT_EQ(s.Text22->Text(), QStringLiteral("keep;"));
        // Saving over it again asks; "No" keeps the file as it was.
        e.Text(2).setText(QString());
        // The second row was emptied just before, so the string to write is now "100;a.gif;".
        // Without that difference a refused save and an accepted one would leave the same file.
        // The name already ends in .anm here, so the extension must not be added twice.
        w.dialogs.expectFileSave(file);
        w.dialogs.expectMsgBox(QStringLiteral("already exists"), dialogs::vbNo);
        e.Command23->Click.raise();
        EXPECT_EQ(vb::readLines(file).value_or(QStringList()),
                  QStringList{QStringLiteral("100;a.gif;b.gif;")});
        w.dialogs.expectFileSave(file);
        w.dialogs.expectMsgBox(QStringLiteral("already exists"), dialogs::vbYes);
        e.Command23->Click.raise();
        EXPECT_EQ(vb::readLines(file).value_or(QStringList()),
                  QStringList{QStringLiteral("100;a.gif;")});
        // Opening shows the file's string in the rows.
        e.Command25->Click.raise();
        // The rows were cleared first, so what they show next can only come from this file. Its
        // second line must have no effect, since the string is the first line alone.
        vb::writeLines(file, {QStringLiteral("300;p.bmp;q.bmp;"), QStringLiteral("ignored")});
        w.dialogs.expectFileOpen(file);
        e.Command24->Click.raise();
        EXPECT_EQ(e.Text21->Text(), QStringLiteral("300"));
        EXPECT_EQ(e.Text(1).Text(), QStringLiteral("p.bmp"));
        EXPECT_EQ(e.Text(2).Text(), QStringLiteral("q.bmp"));
        EXPECT_TRUE(e.savesw.isEmpty());
        e.Command22->Click.raise();
    });
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(s.Text22->Text(), QStringLiteral("keep;"));
}

// Row numbers tie the controls together: cmd3, cmddef(3), Image(3), txt[3] and cmddf(3) belong to
// one row. Note the two similar names: cmddef puts a colour back, cmddf a picture.
TEST(ButtonsPage, ColoursPicturesAndIconSets)
{
    Pages w;
    // The original colour is read from the form rather than written out here, so the test holds
    // whatever the default is.
    frmBrowse1& s = w.open();
    // Cancelling the colour dialog keeps the colour; choosing one sets it; "<--Dflt" goes back.
    const win::ColorValue before = s.cmd3->BackColor();
    w.dialogs.expectColorCancel();
    s.cmd3->Click.raise();
    EXPECT_EQ(s.cmd3->BackColor(), before);
    w.dialogs.expectColor(0x123456);
    s.cmd3->Click.raise();
    EXPECT_EQ(s.cmd3->BackColor(), win::ColorValue(0x123456));
    s.cmddef(3).Click.raise();
    EXPECT_EQ(s.cmd3->BackColor(), before);

    // A bitmap for "Home" shows itself and is kept as the row's path; only the Favorites row
    // marks the favorites icons as changed.
    const QString pic = w.picture(QStringLiteral("home.bmp"), 0x00FF00);
    w.dialogs.expectFileOpen(pic);
    s.Image(3).Click.raise();
    EXPECT_EQ(s.txt[3], pic);
    EXPECT_EQ(colourOf(s.Image(3).Picture()), 0x00FF00u);
    EXPECT_TRUE(w.session->profiles.FavoriteIconsChanged.isEmpty());
    // A picture that cannot be loaded keeps the preview but still stores the path.
    w.dialogs.expectFileOpen(w.d + QStringLiteral("/missing.bmp"));
    s.Image(3).Click.raise();
    EXPECT_EQ(s.txt[3], w.d + QStringLiteral("/missing.bmp"));
    EXPECT_EQ(colourOf(s.Image(3).Picture()), 0x00FF00u);
    s.cmddf(3).Click.raise();
    // "!" is what a row stores when it uses its default picture instead of a file.
    EXPECT_EQ(s.txt[3], QStringLiteral("!"));
    EXPECT_TRUE(w.session->profiles.FavoriteIconsChanged.isEmpty());
    // Row 7 is the Favorites row, so the flag goes to "x" here after staying empty through the
    // three changes to row 3.
    s.cmddf(7).Click.raise();
    EXPECT_EQ(w.session->profiles.FavoriteIconsChanged, QStringLiteral("x"));

    // Ten icon-set options are one choice across their two groups.
    EXPECT_TRUE(s.Option23->Value());
    s.Option19->setValue(true);
    EXPECT_FALSE(s.Option23->Value());
    s.Option25->setValue(true);
    EXPECT_FALSE(s.Option19->Value());
    s.Option8->setValue(true);
    // Counting over all ten options catches a second one left on, which the pairwise checks above
    // could miss.
    int chosen = 0;
    for (auto* o : {&*s.Option18, &*s.Option7, &*s.Option19, &*s.Option20, &*s.Option21,
                    &*s.Option22, &*s.Option23, &*s.Option24, &*s.Option25, &*s.Option8})
        chosen += o->Value() ? 1 : 0;
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(s.Option8->Value());

    // "Clear" puts the previews back and keeps the stored paths.
    w.dialogs.expectFileOpen(pic);
    // The green picture is loaded first so that "Clear" has something to undo. Afterwards the
    // preview only has to differ from green, while the path remains.
    s.Image(5).Click.raise();
    s.Command26->Click.raise();
    EXPECT_EQ(s.txt[5], pic);
    EXPECT_NE(colourOf(s.Image(5).Picture()), 0x00FF00u);
    // "Clear" also moves the icon-set choice from Option8 back to Option23, the one that was on at
    // the start.
    EXPECT_TRUE(s.Option23->Value());
    EXPECT_EQ(w.dialogs.pending(), 0);
}

TEST(SetupPages, PicturePreviewsWallpaperAndSoundTests)
{
    Pages w;
    frmBrowse1& s = w.open();
    const QString red = w.picture(QStringLiteral("red.bmp"), 0xFF0000);
    // Typing a path keeps the last picture that loaded; emptying the box empties the preview.
    s.Text5->setText(red);
    EXPECT_EQ(colourOf(s.img2->Picture()), 0xFF0000u);
    // Cutting the last character leaves "red.bm", which names no file, much like a path that is
    // still being typed.
    s.Text5->setText(red.left(red.size() - 1));
    EXPECT_EQ(colourOf(s.img2->Picture()), 0xFF0000u);
    // A click on the small preview copies its picture to the large view, and a click on the large
    // view empties it again.
    s.img2->Click.raise();
    EXPECT_EQ(colourOf(s.imgview->Picture()), 0xFF0000u);
    s.imgview->Click.raise();
    EXPECT_TRUE(s.imgview->Picture().isNull());
    s.Text5->setText(QString());
    EXPECT_TRUE(s.img2->Picture().isNull());

    // Choosing a file fills the text box, and the preview follows the box, as the emptying below
    // shows.
    w.dialogs.expectFileOpen(red);
    s.Command18->Click.raise();
    EXPECT_EQ(s.Text17->Text(), red);
    EXPECT_EQ(colourOf(s.Image(12).Picture()), 0xFF0000u);
    s.Text17->setText(QString());
    EXPECT_TRUE(s.Image(12).Picture().isNull());
    w.dialogs.expectFileOpenCancel();
    s.Command5->Click.raise();
    EXPECT_TRUE(s.Text4->Text().isEmpty());
    EXPECT_TRUE(s.sel.isEmpty());

    // The recorder has to exist before the clicks, since its list of plays is what the checks
    // read.
    media::SoundRecorder sounds;
    s.Text18->setText(QStringLiteral("click.wav"));
    s.Command20->Click.raise();
    s.Text26->setText(QStringLiteral("/x/pop.wav"));
    s.Command27->Click.raise();
    // Stops the test if a play is missing, because the next lines index the list. A bare name is
    // looked up in the data folder, while a full path is played as it stands.
    ASSERT_EQ(sounds.plays().size(), 2u);
    EXPECT_EQ(sounds.plays()[0].path, w.d + QStringLiteral("/click.wav"));
    EXPECT_EQ(sounds.plays()[1].path, QStringLiteral("/x/pop.wav"));
    EXPECT_EQ(sounds.plays()[0].flags, media::SoundFlags::DefaultWhenMissing);

    // "Alt Pointer" cycles by its label too; the start-up box stays on for the start-up profile.
    s.Label19->Click.raise();
    EXPECT_EQ(s.Text24->Text(), QStringLiteral("1"));
    EXPECT_EQ(w.dialogs.pending(), 0);
}

} // namespace

namespace {

// Loads the window on different profile list files and checks the two start-up boxes, the list,
// the start-up profile and the mark for a missing list.
TEST(SetupPages, ProfileListReadAtLoad)
{
    // The first line of the file holds the switches: "ASK" ticks the question box, and the N in
    // "ASKN" also ticks Check31. "^x" marks the start-up profile and is not shown. Mum stands
    // before Kid in the file, but the list shows Kid first.
    struct Case {
        QStringList file; // empty: no file at all
        bool ask, noSplash;
        QStringList listed;
        QString start, newaddsw;
    } cases[] = {
        {{QStringLiteral("ASKN")}, true, true, {}, QString(), QString()},
        {{}, false, false, {}, QString(), QStringLiteral("x")},
        {{QStringLiteral("ASK"), QStringLiteral("Mum"), QStringLiteral("Kid^x")},
         true,
         false,
         {QStringLiteral("Kid"), QStringLiteral("Mum")},
         QStringLiteral("Kid"),
         QString()},
    };
    for (const Case& c : cases) {
        // The list is read during the start and load, so each case needs a new harness with its
        // file written before open().
        Pages w;
        if (!c.file.isEmpty())
            w.writeList(c.file);
        // The start-up question of an "ASK" list is answered with its preselected profile; with
        // none to select, "Select" and then "Exit" go on with the start.
        if (!c.file.isEmpty() && c.file.first().startsWith(QLatin1String("ASK")))
            forms::pushModalScript([](forms::Form& f) {
                auto& chooser = static_cast<tavrin::frmbrowse2&>(f);
                chooser.Command1->Click.raise();
                // "Select" closes the chooser when a profile is selected. Only when it is still
                // open, as in the case without profiles, does "Exit" have to be clicked.
                if (chooser.isLoaded() && chooser.Visible())
                    chooser.Command2->Click.raise();
            });
        frmBrowse1& s = w.open();
        EXPECT_EQ(s.Check24->Value(), c.ask ? 1 : 0) << c.file.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.Check31->Value(), c.noSplash ? 1 : 0);
        QStringList listed;
        for (int i = 0; i < s.List1->ListCount(); ++i)
            listed << s.List1->List(i);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(s.holdstart, c.start);
        EXPECT_EQ(s.newaddsw, c.newaddsw);
        // What follows needs both Kid and Mum in the list, which only the case with a start-up
        // profile has.
        if (c.start.isEmpty())
            continue;
        // The start-up profile cannot be unmarked here; another one toggles freely.
        s.List1->setListIndex(0); // Kid
        EXPECT_EQ(s.Check1->Value(), 1);
        // The box springs back to 1, because unticking it would leave no start-up profile.
        s.Check1->setValue(0);
        EXPECT_EQ(s.Check1->Value(), 1);
        s.List1->setListIndex(1); // Mum
        EXPECT_EQ(s.Check1->Value(), 0);
        s.Check1->setValue(1);
        EXPECT_EQ(s.Check1->Value(), 1);
        s.Check1->setValue(0);
        EXPECT_EQ(s.Check1->Value(), 0);
    }
}

} // namespace

namespace {

// A click on a list entry brings in the profile's wallpaper, pictures and own icons from two
// files, both written before the window opens.
TEST(SetupPages, ListClickShowsTheProfilesPicturesAndIcons)
{
    Pages w;
    const QString red = w.picture(QStringLiteral("red.bmp"), 0xFF0000);
    const QString green = w.picture(QStringLiteral("green.bmp"), 0x00FF00);
    QMap<int, QString> lines{{4, QStringLiteral("red.bmp,!,!,!,!,!")}, {10, green}, {35, red}};
    w.writeList({QStringLiteral("Kid^x")});
    w.writeProfile(QStringLiteral("Kid"), lines);
    // The second of the eight own icons is missing: only the first is shown.
    vb::writeLines(tavrin::ProfileIconsFile(w.d, QStringLiteral("Kid")),
                   {green, w.d + QStringLiteral("/missing.bmp"), red, QStringLiteral("!"),
                    QStringLiteral("!"), QStringLiteral("!"), QStringLiteral("!"),
                    QStringLiteral("!")});
    frmBrowse1& s = w.open();
    // Puts a picture in the large view so that the click can be seen to empty it.
    s.imgview->setPicture(QImage(2, 2, QImage::Format_RGB32));
    s.List1->setListIndex(0);
    EXPECT_EQ(s.Text17->Text(), QStringLiteral("red.bmp"));
    EXPECT_EQ(colourOf(s.Image(12).Picture()), 0xFF0000u); // found in the data folder
    EXPECT_EQ(colourOf(s.img1->Picture()), 0x00FF00u);
    EXPECT_TRUE(s.imgview->Picture().isNull());
    EXPECT_EQ(s.txt[1], red);
    EXPECT_EQ(colourOf(s.Image(1).Picture()), 0xFF0000u);
    EXPECT_EQ(s.txt[18], green);
    EXPECT_EQ(colourOf(s.Image(18).Picture()), 0x00FF00u);
    EXPECT_EQ(s.txt[19], w.d + QStringLiteral("/missing.bmp"));
    EXPECT_EQ(s.txt[20], QStringLiteral("!")); // the reading stopped before it
    EXPECT_NE(colourOf(s.Image(20).Picture()), 0xFF0000u);
}

} // namespace

namespace {

// In this mode the dialog takes its request from SelectionDialogMode and writes its answer to the
// same field.
TEST(SelectionDialog, FolderModeListsTheFavoritesFoldersThenNone)
{
    Pages w;
    w.startAndHandOver();
    w.writeProfile(QStringLiteral("Mum"), {},
                   {QStringLiteral("Folder>News"), QStringLiteral("Site^http://a.test/"),
                    QStringLiteral("Folder>Kids")});
    // The two users differ on purpose. Only Mum has folders written here, so finding them shows
    // that FavoritesUser decides and not CurrentUser.
    w.session->core.CurrentUser = QStringLiteral("Kid");
    w.session->profiles.FavoritesUser = QStringLiteral("Mum");
    // Set before loading, because the list is filled for the mode found then.
    w.session->core.SelectionDialogMode = QStringLiteral("t");
    tavrin::frmbrowse2& dialog = w.session->selectionDialog();
    forms::Load(dialog);
    QStringList listed;
    for (int i = 0; i < dialog.List1->ListCount(); ++i)
        listed << dialog.List1->List(i);
    // Two folders and "<None>" make three, so the Site line was left out.
    EXPECT_EQ(listed.size(), 3);
    EXPECT_TRUE(listed.contains(QStringLiteral("News")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Kids")));
    EXPECT_TRUE(listed.contains(QStringLiteral("<None>")));
    // Nothing chosen: the mode is emptied; a choice comes back in the mode.
    dialog.Command1->Click.raise();
    EXPECT_TRUE(w.session->core.SelectionDialogMode.isEmpty());
    // The first answer emptied the mode, so it is set again before the second choice.
    w.session->core.SelectionDialogMode = QStringLiteral("t");
    // The entry is found by its text, since the checks above do not fix the order of the list.
    for (int i = 0; i < dialog.List1->ListCount(); ++i)
        if (dialog.List1->List(i) == QLatin1String("Kids"))
            dialog.List1->setListIndex(i);
    dialog.Command1->Click.raise();
    EXPECT_EQ(w.session->core.SelectionDialogMode, QStringLiteral("Kids"));
}

} // namespace

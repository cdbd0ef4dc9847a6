// The profile's pictures on the right, its icon set or own icons on the picture buttons, and
// the icons file read at the end of the load.
#include <gtest/gtest.h>

#include <QImage>

#include "main/colours/colours_members.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/profile_window_vars.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin_test::ProfileHarness;

// Writes a one-colour icon (or, for other names, picture) file and returns its path.
QString writePicture(const QString& path, QRgb colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    // The ending is compared without regard to case, so mysize.ICO below is also written as an
    // icon. The format is passed by name and does not depend on the ending.
    const bool icon = path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    EXPECT_TRUE(image.save(path, icon ? "ICO" : "PNG")) << path.toStdString();
    return path;
}

QRgb centre(const QImage& image)
{
    // Forces the alpha to opaque so that only the colour is compared with the constants below. A
    // missing image gives 0, which equals none of them, so it fails the comparison instead of
    // reading a pixel that is not there.
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) | 0xff000000;
}

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;

TEST(ProfileIcons, BuiltInSetPutsItsFilesOnThePictureButtons)
{
    ProfileHarness h;
    // The pictures must exist before startAndHandOver(), because the buttons get theirs while the
    // profile loads.
    writePicture(h.d + QStringLiteral("/brw.ico"), kRed);      // d3 Back
    writePicture(h.d + QStringLiteral("/misc34.ico"), kGreen); // d3 Favorites
    writePicture(h.d + QStringLiteral("/misc02a.ico"), kBlue); // d3 Webf (button 23)
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("d3")}});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(centre(w.imgdef(0).Picture()), kRed);
    EXPECT_EQ(centre(w.imgdef(6).Picture()), kGreen);
    EXPECT_EQ(centre(w.imgdef(23).Picture()), kBlue);
    // Exit has no file in this set: it shows its built-in picture.
    EXPECT_EQ(w.imgdef(7).Picture(), w.img1(7).Picture());
    // History (button 16) starts from built-in picture 21.
    EXPECT_EQ(w.imgdef(16).Picture(), w.img1(21).Picture());
    // The window keeps the chosen set and, apart from it, the full path of that set's Favorites
    // file.
    EXPECT_EQ(w.holdfav1, QStringLiteral("d3"));
    EXPECT_EQ(w.holdfav2, h.d + QStringLiteral("/misc34.ico"));
}

TEST(ProfileIcons, SetD9IsReadAsD8WithItsOwnNames)
{
    ProfileHarness h;
    writePicture(h.d + QStringLiteral("/qvbac.ico"), kRed);
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("d9")}});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    const tavrin::ProfileState& p = h.session->profiles;
    // The set is held as d8, and the d9 in holdfav5 is what tells the two apart afterwards.
    EXPECT_EQ(w.holdfav1, QStringLiteral("d8"));
    EXPECT_EQ(w.holdfav5, QStringLiteral("d9"));
    // This file was never written in the test: the path is kept whether or not the file exists.
    EXPECT_EQ(w.holdfav2, h.d + QStringLiteral("/qvfav.ico"));
    EXPECT_EQ(centre(w.imgdef(0).Picture()), kRed);
    const QStringList commands = tavrin::IconSetCommands();
    // The file lists run parallel to the command list, so a command's index finds its file. The
    // sizes are checked first because the lines below index by it.
    ASSERT_EQ(p.IconSetSmall.size(), commands.size());
    ASSERT_EQ(p.IconSetLarge.size(), commands.size());
    const int back = commands.indexOf(QStringLiteral("Back"));
    const int color = commands.indexOf(QStringLiteral("Color"));
    // Set d9 uses one file for both sizes, while d8 has separate ones.
    EXPECT_EQ(p.IconSetSmall[back], QStringLiteral("qvbac.ico"));
    EXPECT_EQ(p.IconSetLarge[back], QStringLiteral("qvbac.ico"));
    EXPECT_EQ(p.IconSetLarge[color], QStringLiteral("qvcolor.ico"));
}

TEST(ProfileIcons, SetD8HasSmallAndLargeToolbarFiles)
{
    // No icon files are written, since this test looks at names and paths and not at pictures.
    ProfileHarness h;
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("d8")}});
    h.startAndHandOver();
    const tavrin::ProfileState& p = h.session->profiles;
    const int home = tavrin::IconSetCommands().indexOf(QStringLiteral("Home"));
    // indexOf gives -1 for an unknown command, which must not reach the indexing below.
    ASSERT_GE(home, 0);
    EXPECT_EQ(p.IconSetSmall[home], QStringLiteral("home3.ico"));
    EXPECT_EQ(p.IconSetLarge[home], QStringLiteral("home32.ico"));
    // Empty for a real d8; after d9 it would hold d9.
    EXPECT_EQ(h.main().holdfav5, QString());
    EXPECT_EQ(h.main().holdfav2, h.d + QStringLiteral("/fav32.ico"));
}

TEST(ProfileIcons, OwnIconsAndTheIconsFile)
{
    ProfileHarness h;
    const QString back = writePicture(h.d + QStringLiteral("/myback.ico"), kRed);
    const QString home = writePicture(h.d + QStringLiteral("/myhome.png"), kGreen);
    const QString size = writePicture(h.d + QStringLiteral("/mysize.ICO"), kBlue);
    h.writeList({QStringLiteral("Anna^x")});
    h.writeProfile(QStringLiteral("Anna"), {{34, QStringLiteral("m")},
                                            {35, back},
                                            {37, home},
                                            {41, QStringLiteral("/nowhere/fav.ico")}});
    // Size, Search, History ("!": its built-in picture), Find, Webs, Tabs, Color, Webf.
    vb::writeLines(tavrin::ProfileIconsFile(h.d, QStringLiteral("Anna")),
                   {size, QStringLiteral("!"), QStringLiteral("!"), QStringLiteral("!"),
                    QStringLiteral("!"), QStringLiteral("!"), QStringLiteral("!"),
                    QStringLiteral("!")});
    h.startAndHandOver();
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(centre(w.imgdef(0).Picture()), kRed);
    EXPECT_EQ(centre(w.imgdef(2).Picture()), kGreen);
    EXPECT_EQ(w.imgdef(1).Picture(), w.img1(1).Picture());
    // The path stays as written in the profile even though no such file exists.
    EXPECT_EQ(w.holdfav2, QStringLiteral("/nowhere/fav.ico"));
    // The first line of the icons file, Size, belongs to button 21.
    EXPECT_EQ(centre(w.imgdef(21).Picture()), kBlue);
    // History falls back to built-in picture 21 and not to the one with its own number, 16.
    EXPECT_EQ(w.imgdef(16).Picture(), w.img1(21).Picture());
    EXPECT_EQ(w.imgdef(23).Picture(), w.img1(23).Picture());
}

TEST(ProfileIcons, RotatingPicturesStopAtTheFirstBang)
{
    const struct {
        const char* line9;
        QMap<int, QString> more;
        int count;
        bool picturesOff;
    } cases[] = {
        {"m", {{10, "a.png"}, {11, "b.png"}, {12, "!"}, {13, "c.png"}}, 2, false},
        {"m2", {{10, "a.png"}, {11, "b.png"}, {12, "c.png"}, {13, "!"}}, 3, true},
        {"m", {{10, "!"}, {11, "b.png"}}, 1, false},
        {"d2", {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line9);
        ProfileHarness h;
        QMap<int, QString> lines{{9, QString::fromLatin1(c.line9)}};
        const QRgb colours[] = {kRed, kGreen, kBlue};
        for (auto it = c.more.begin(); it != c.more.end(); ++it) {
            // The mark is passed on as it is; no file is made for it.
            if (it.value() == QLatin1String("!")) {
                lines[it.key()] = it.value();
                continue;
            }
            lines[it.key()] =
                writePicture(h.d + QLatin1Char('/') + it.value(), colours[(it.key() - 10) % 3]);
        }
        h.writeList({QStringLiteral("Anna^x")});
        h.writeProfile(QStringLiteral("Anna"), lines);
        h.startAndHandOver();
        tavrin::frmBrowse& w = h.main();
        EXPECT_EQ(w.imoffsw, c.picturesOff ? QStringLiteral("x") : QString());
        EXPECT_EQ(w.colours().mnuimoff->Checked(), c.picturesOff)
            << "the menu shows the pictures are off";
        // A count of 0 stands for a profile without own pictures, so there is no first picture to
        // look at.
        if (c.count == 0) {
            EXPECT_EQ(profileVars(w).userpic, QStringLiteral("d"));
            continue;
        }
        EXPECT_EQ(profileVars(w).userpic, QStringLiteral("m"));
        EXPECT_EQ(w.PictureCount, c.count);
        if (c.more.value(10) == QLatin1String("!"))
            EXPECT_EQ(w.ipic1(0).Picture(), w.Picture6(6).Picture());
        else
            EXPECT_EQ(centre(w.ipic1(0).Picture()), kRed);
    }
}

} // namespace

/*
 * Drives the toolbar code through a running window and checks what it leaves on the bands, in the
 * menu items and in the layout, backup, name and preset files. Many tests put a layout file on
 * disk, start again and look at the new window; others save, restore, cycle or drag within one
 * session. The files are the state that outlives a restart, while the window and session are
 * replaced, so references to the window must be fetched again afterwards. Dialog answers have to
 * be queued before the call that opens the dialog. Lines of a layout file are found by fixed
 * number, so the tests name them from 1 and index them from 0.
 */
#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/band_drag.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/layout_presets.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/win/sys_colors.h"
#include "tests/main/toolbars/toolbar_window.h"
#include "tests/support/qstring_print.h"

using toolbars_test::Window;

namespace {

// A started window that has entered toolbar mode and built its bands.
struct Toolbars : Window {
    explicit Toolbars(bool go = true)
    {
        if (go)
            open();
    }
    void open()
    {
        // The order matters: the window must exist before its fields can be set, and the mode
        // letter must be "t" before the bands are built. The cycle test shows that another letter,
        // "s", counts as being outside toolbar mode.
        start();
        w().butsw = QStringLiteral("t");
        tavrin::toolbarState(w()).firstsw2.clear();
        tavrin::BuildToolbarBands(w());
    }
    // Closes Tavrin and starts it again in toolbar mode (the files stay).
    void restart()
    {
        // The old window is unloaded and given time to finish before a new session replaces it. A
        // reference taken from w() before this call must not be used after it.
        forms::Unload(w());
        ticks(30);
        newSession();
        open();
    }
    QString layout() { return tavrin::ToolbarLayoutFile(data(), user()); }
    QString backup() { return tavrin::LastLayoutBackup(data(), user()); }
    QString nameFile() { return tavrin::ToolbarNameFile(data(), user()); }
    QString preset() { return tavrin::ToolbarPresetFile(data(), user()); }
    // A file that cannot be read gives an empty list, so a missing file and an empty one look
    // alike here. Tests that mean "absent" ask FileExists instead.
    QStringList lines(const QString& path) { return vb::readLines(path).value_or(QStringList()); }
    forms::Band& band(int i) { return w().CoolBar1->Bands(i); }
    // Saves through the menu item with an empty name.
    void saveUnnamed()
    {
        // Both answers are queued first because the click runs the whole save, dialogs included,
        // before it returns. The texts need be only a part of the real prompt, which is why other
        // tests use shorter pieces for the same boxes.
        dialogs.expectInputBox(QStringLiteral("Save ToolBar Positions"), QString());
        dialogs.expectMsgBox(QStringLiteral("Toolbar positions have been saved."), dialogs::vbOK);
        tavrin::toolbarState(w()).mnucools->Click.raise();
    }
    // A layout file of the current window with some lines changed (1-based line numbers).
    QStringList composed(std::initializer_list<std::pair<int, const char*>> changes)
    {
        // The starting point is what the window would write now, so lines a test does not name
        // keep valid values.
        QStringList L = tavrin::ComposeToolbarLayout(w());
        // Line n is element n - 1, so {40, ""} replaces L[39]. The list does not grow: a number
        // beyond the composed lines would index out of range.
        for (const auto& [n, text] : changes)
            L[n - 1] = QString::fromLatin1(text);
        return L;
    }
};

// ---------------------------------------------------------------- the file

TEST(ToolbarLayoutFile, BandLinesKeepWideScreenWidthsAndRefuseWhatIsNoNumber)
{
    // A line reads "place,key,new row^width". The last case has neither True nor False and no
    // caret: it still yields a band, which starts a row and has no width.
    struct Case {
        const char* line;
        int position;
        const char* key;
        bool newRow;
        // No value means that the line gave no usable width, which differs from a width of 0:
        // "-40" is a number and is raised to 0, while "99999999" is lowered to kMaxBandWidth.
        // 99999999999 is above 2147483647, so it counts as no number at all rather than as a large
        // one.
        std::optional<int> width;
    } const cases[] = {
        {"5,back,True^1230", 5, "back", true, 1230},
        {"9,srch,False^57600", 9, "srch", false, 57600}, // 3840 pixels: beyond 16 bits
        {"2,addr,False^-40", 2, "addr", false, 0},
        {"3,link,True^99999999", 3, "link", true, tavrin::kMaxBandWidth},
        {"4,user,True^99999999999", 4, "user", true, std::nullopt}, // not a 32-bit number
        {"6,full,False^", 6, "full", false, std::nullopt},
        {"7,tool,x", 7, "tool", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<tavrin::BandLine> b =
            tavrin::ParseBandLine(QString::fromLatin1(c.line));
        // The fields below are read through the optional, which is undefined when it is empty, so
        // a failed parse must end the test here.
        ASSERT_TRUE(b) << c.line;
        EXPECT_EQ(b->position, c.position) << c.line;
        EXPECT_EQ(b->key, QString::fromLatin1(c.key)) << c.line;
        EXPECT_EQ(b->newRow, c.newRow) << c.line;
        EXPECT_EQ(b->width, c.width) << c.line;
    }
    // A single blank is what a saved layout holds on the line of a band that does not exist, so it
    // must parse as "no band" and not as an error or a band with an empty key.
    EXPECT_FALSE(tavrin::ParseBandLine(QStringLiteral(" ")));
    EXPECT_FALSE(tavrin::ParseBandLine(QString()));
    // Widths are fractional in the window but whole in the file: 1230.4 is written as 1230, with
    // no decimal point to depend on.
    EXPECT_EQ(tavrin::FormatBandLine(5, QStringLiteral("back"), true, 1230.4),
              QStringLiteral("5,back,True^1230"));
}

// Order, row starts and widths are noted by place before the save and compared after a restart,
// together with options from other parts of the file, so a line written at one number and read at
// another shows up.
TEST(ToolbarLayoutFile, ASavedLayoutComesBackAtTheNextStart)
{
    Toolbars t;
    tavrin::frmBrowse& w = t.w();
    // The user drags the address band up to the first row and changes some options.
    w.CoolBar1->moveBand(t.band(w.addrbar), 0, 2);
    w.mnutrgt(1).setChecked(true);
    w.mnuboff(2).setChecked(true);
    tavrin::toolbarState(w).mnuthinner->setChecked(true);
    tavrin::toolbarState(w).mnuielook[3]->setChecked(true);
    w.TabStrip1(0).setPlacement(1);
    w.session.layout.ClockOnTabBar = QStringLiteral("x");
    w.session.layout.ClockCorner = QStringLiteral("2");
    QStringList keys, rows, widths;
    for (int i = 1; i <= w.CoolBar1->Bands().Count(); ++i) {
        // After the drag a band's index no longer equals its place, so the band standing at place
        // i has to be searched for. After the restart this is not needed, since the bands are then
        // built in the order of their places.
        forms::Band* b = nullptr;
        for (int k = 1; k <= w.CoolBar1->Bands().Count(); ++k)
            if (t.band(k).Position() == i)
                b = &t.band(k);
        ASSERT_TRUE(b);
        keys << b->Key();
        rows << (b->NewRow() ? QStringLiteral("T") : QStringLiteral("F"));
        // The file keeps whole widths, so both sides are rounded before they are compared.
        widths << QString::number(qRound(b->Width()));
    }
    // Element 1 is the second place, which proves that the drag worked; otherwise the test could
    // pass with the default order.
    ASSERT_EQ(keys.indexOf(QStringLiteral("addr")), 1);
    // The bars are on (the bands of bars that are off would be hidden after the restore).
    for (int i = 4; i <= 10; ++i)
        w.mnutbars(i).setChecked(true);
    // A backup is planted so that its removal by the save can be seen.
    vb::writeLines(t.backup(), {QStringLiteral("old")});
    t.saveUnnamed();

    const QStringList L = t.lines(t.layout());
    // The fixed length guards the numbering: a line added or dropped in the middle would shift the
    // lines after it for files already saved.
    ASSERT_EQ(L.size(), 88);
    // These six lines belong to the spacer bands. The window has ten bands and no spacers, so a
    // blank holds each place and keeps the later lines at their numbers.
    for (int n : {45, 46, 47, 48, 49, 69})
        EXPECT_EQ(L[n - 1], QStringLiteral(" ")) << n;
    EXPECT_EQ(L[32], QStringLiteral("fullwordFalse"));
    EXPECT_FALSE(vb::FileExists(t.backup())) << "a save ends the backup";
    EXPECT_FALSE(vb::FileExists(t.nameFile()));

    t.restart();
    tavrin::frmBrowse& v = t.w();
    QStringList keys2, rows2, widths2;
    for (int i = 1; i <= v.CoolBar1->Bands().Count(); ++i) {
        forms::Band& b = t.band(i);
        EXPECT_EQ(b.Position(), i) << "indexes follow the places";
        keys2 << b.Key();
        rows2 << (b.NewRow() ? QStringLiteral("T") : QStringLiteral("F"));
        widths2 << QString::number(qRound(b.Width()));
    }
    EXPECT_EQ(keys2, keys);
    EXPECT_EQ(rows2, rows);
    EXPECT_EQ(widths2, widths);
    EXPECT_EQ(v.addrbar, 2);
    EXPECT_TRUE(v.mnutrgt(1).Checked());
    EXPECT_TRUE(v.mnuboff(2).Checked());
    EXPECT_TRUE(tavrin::toolbarState(v).mnuthinner->Checked());
    EXPECT_TRUE(tavrin::toolbarState(v).mnuielook[3]->Checked())
        << t.lines(t.layout()).join("|").toStdString();
    EXPECT_EQ(v.TabStrip1(0).Placement(), 1);
    EXPECT_EQ(v.session.layout.ClockOnTabBar, QStringLiteral("x"));
    EXPECT_EQ(v.session.layout.ClockCorner, QStringLiteral("2"));
    // The blank spacer lines must not be counted as bands when they are read back.
    EXPECT_EQ(tavrin::toolbarState(v).blnkcnt, 0);
    // The band has moved to another index, so this checks that its pane followed the key and not
    // the old number.
    EXPECT_EQ(v.CoolBar1->Bands(v.addrbar).Child(), &v.Picture3(0));
}

// Bars turned off and saved stay off at the next start: the search bar too, which the
// separate address and search bars would otherwise show again; combined bars hide it anyway.
TEST(ToolbarLayoutFile, BarsSavedOffStayOffAtTheNextStart)
{
    // The two modes reach a hidden search bar by different ways, so both must be tried, each with
    // a fresh window and files.
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined ? "combined" : "separate");
        Toolbars t;
        tavrin::frmBrowse& w = t.w();
        for (int i : {6, 10, 14})
            tavrin::ToggleBar(w, i);
        if (combined)
            tavrin::ToggleBar(w, 13);
        ASSERT_FALSE(w.mnutbars(10).Checked());
        t.saveUnnamed();
        ASSERT_EQ(t.lines(t.layout()).value(59), QStringLiteral("False"));

        t.restart();
        tavrin::frmBrowse& v = t.w();
        for (int i : {6, 10, 14})
            EXPECT_FALSE(v.mnutbars(i).Checked()) << "item " << i;
        EXPECT_EQ(v.mnutbars(13).Checked(), combined);
        EXPECT_FALSE(v.Picture3(1).Visible()) << "the search bar shows";
        EXPECT_FALSE(v.CoolBar1->Bands(v.srchbar).Visible()) << "the search band shows";
        // The address bar was left on. Without these two checks a restore that simply hid the bars
        // would pass as well.
        EXPECT_TRUE(v.mnutbars(9).Checked());
        EXPECT_TRUE(v.CoolBar1->Bands(v.addrbar).Visible());
    }
}

TEST(ToolbarLayoutFile, SixteenBandsWithTheSpacersReadAndWriteAlike)
{
    Toolbars t;
    QStringList L = t.composed({{1, "1,menu,False^15360"},
                                {2, "2,find,False^100"},
                                {3, "3,tool,False^0"},
                                {4, "4,fixd,False^900"},
                                {5, "5,back,True^1500"},
                                {6, "6,full,False^3000"},
                                {7, "7,addr,True^6000"},
                                {8, "8,user,False^2000"},
                                {40, "9,srch,False^5000"},
                                {44, "10,link,True^8400"},
                                {45, "11,blnk,False^400"},
                                {46, "12,bln2,False^400"},
                                {47, "13,bln3,True^400"},
                                {48, "14,bln4,False^400"},
                                {49, "15,bln5,False^400"},
                                {69, "16,bln6,False^400"}});
    vb::writeLines(t.layout(), L);
    t.restart();
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.CoolBar1->Bands().Count(), 16);
    EXPECT_EQ(tavrin::toolbarState(w).blnkcnt, 6);
    // With all sixteen lines present the spacers fill indexes 11 to 16, so the first and the last
    // of them show that the stored indexes match the places in the file.
    EXPECT_EQ(tavrin::toolbarState(w).bln6bar, 16);
    EXPECT_EQ(tavrin::toolbarState(w).blnkbar, 11);
    for (int i = 11; i <= 16; ++i)
        EXPECT_EQ(t.band(i).MinHeight(), 325) << i;
    EXPECT_TRUE(t.band(13).NewRow());
    const QStringList back = tavrin::ComposeToolbarLayout(w);
    // The part before the caret holds place, key and row start. The width after it is left out, as
    // the window may fit widths to its own size when the bands are laid out.
    for (int n : {1, 2, 3, 4, 5, 7, 40, 44, 45, 46, 47, 48, 49, 69})
        EXPECT_EQ(back[n - 1].section(QLatin1Char('^'), 0, 0),
                  L[n - 1].section(QLatin1Char('^'), 0, 0))
            << n;
}

TEST(ToolbarLayoutFile, BandsTakeTheirPlacesFromTheFile)
{
    Toolbars t;
    // Against the default order the address band and the find band change places: "addr" moves
    // from 7 to 2 and "find" from 2 to 7. The other keys stay, so a mix-up of keys and places
    // shows.
    vb::writeLines(t.layout(), t.composed({{1, "1,menu,False^15360"},
                                           {2, "2,addr,False^6000"},
                                           {3, "3,tool,False^0"},
                                           {4, "4,fixd,False^900"},
                                           {5, "5,back,True^1500"},
                                           {6, "6,full,False^3000"},
                                           {7, "7,find,True^2000"},
                                           {8, "8,user,False^2000"},
                                           {40, "9,srch,False^5000"},
                                           {44, "10,link,True^8400"}}));
    t.restart();
    tavrin::frmBrowse& w = t.w();
    EXPECT_EQ(w.addrbar, 2);
    EXPECT_EQ(w.backbar, 5);
    EXPECT_TRUE(t.band(5).NewRow());
    EXPECT_FALSE(t.band(2).NewRow());
    for (int i = 1; i <= w.CoolBar1->Bands().Count(); ++i)
        EXPECT_EQ(t.band(i).Position(), i);
    // The toolbars must go with the keys. Find now has index 7, so code that gave out children by
    // the default numbers would put its toolbar into another band.
    EXPECT_EQ(w.CoolBar1->Bands(w.backbar).Child(), &*w.Toolbar2);
    EXPECT_EQ(w.CoolBar1->Bands(w.findbar).Child(), &*w.Toolbar9);
}

TEST(ToolbarLayoutFile, IconSizeLineChecksOnlyItsItem)
{
    struct Case {
        const char* line;
        bool small, large, large1;
    } const cases[] = {{" 3 ", false, true, false},
                       {" 2 ", true, false, false},
                       {" 4 ", false, false, true},
                       {" 1 ", false, false, false}};
    for (const Case& c : cases) {
        Toolbars t;
        t.w().mnusmall->setChecked(true);
        vb::writeLines(t.layout(), t.composed({{29, c.line}}));
        t.restart();
        EXPECT_EQ(t.w().mnusmall->Checked(), c.small) << c.line;
        EXPECT_EQ(t.w().mnularge->Checked(), c.large) << c.line;
        EXPECT_EQ(t.w().mnularge1->Checked(), c.large1) << c.line;
    }
}

TEST(ToolbarLayoutFile, TheColourLineSetsTheWindowColoursOnlyWhileRandomColoursAreOn)
{
    enum From { Unchanged, Random, Own };
    // The third letter chooses the source while random colours are on: "nnn" takes the working
    // colours and "nnx" the original ones. With random colours off the line must leave the system
    // colours alone.
    struct Case {
        const char* line25;
        bool random;
        From from;
    } const cases[] = {{"nnn", true, Random}, {"nnx", true, Own}, {"nnn", false, Unchanged}};
    // These are Windows system colour indexes: 17 is grey text, 8 window text and 5 the window
    // background.
    const int indexes[3] = {17, 8, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line25) + (c.random ? " random" : " plain"));
        Toolbars t;
        tavrin::frmBrowse& w = t.w();
        auto& working = t.session->colours.WorkingSysColors;
        auto& own = t.session->core.OriginalSysColors;
        for (std::size_t i = 0; i < working.size(); ++i) {
            // Every slot of both tables gets its own value, so a wrong result tells both the table
            // and the slot: slot 5 is 0x100005 in the working colours and 0x200005 in the original
            // ones.
            working[i] = win::ColorValue(0x100000 + i);
            own[i] = win::ColorValue(0x200000 + i);
        }
        // Read before the restore, as the plain case has no table to compare with and must find
        // exactly these values again.
        win::ColorValue before[3];
        for (int k = 0; k < 3; ++k)
            before[k] = win::GetSysColor(indexes[k]);
        // The high bit marks a reference to a system colour, and the low part is its index. The
        // trees thus follow index 5 and their text index 8, instead of holding fixed colours.
        w.TreeBackColorSetting = 0x80000005u;
        w.TreeForeColor = 0x80000008u;
        w.mnurand->setChecked(c.random);
        vb::writeLines(t.layout(), t.composed({{25, c.line25}}));
        // The layout is restored in the running window. A restart would make a new session and
        // lose the two tables filled above.
        tavrin::RestoreToolbarLayout(w);
        for (int k = 0; k < 3; ++k) {
            const std::size_t slot = std::size_t(indexes[k]);
            const win::ColorValue want = c.from == Random ? working[slot]
                                         : c.from == Own  ? own[slot]
                                                          : before[k];
            EXPECT_EQ(win::GetSysColor(indexes[k]), want) << indexes[k];
        }
        if (c.from != Unchanged) {
            // The trees that follow the window colour show the new one.
            EXPECT_EQ(w.TreeView1(0).BackColor(), win::GetSysColor(5));
            // The setting has to stay a reference. Were it replaced by the colour found at the
            // moment, the text would no longer follow later changes.
            EXPECT_EQ(w.TreeForeColor, 0x80000008u);
        }
        w.mnurand->setChecked(false);
    }
}

TEST(ToolbarLayoutFile, AnOldFileWithoutTheFullWordLineIsReadOneLineEarlier)
{
    Toolbars t;
    QStringList L = t.composed({{34, "xa"}, {42, "True"}, {43, "z"}, {41, "True"}});
    L.removeAt(32); // no "fullword" line: everything after it moves up
    vb::writeLines(t.layout(), L);
    t.restart();
    tavrin::frmBrowse& w = t.w();
    // The stored "xa" carries two settings: the field keeps just the "x", and the second letter
    // shows as the checked mnuxp2 item.
    EXPECT_EQ(w.xpsw, QStringLiteral("x"));
    EXPECT_TRUE(w.mnuxp2->Checked());
    // The option whose line is missing must read as off and not pick up the text that moved into
    // its place.
    EXPECT_FALSE(tavrin::toolbarState(w).mnufullword->Checked());
    EXPECT_TRUE(tavrin::toolbarState(w).mnuthinner->Checked());
    EXPECT_EQ(w.botsw, QStringLiteral("z"));
}

TEST(ToolbarLayoutFile, WithoutLine69TheLinksBandStartsARowAtPlaceTen)
{
    Toolbars t;
    QStringList L = t.composed({{44, " "}});
    while (L.size() > 68)
        L.removeLast();
    vb::writeLines(t.layout(), L);
    t.restart();
    tavrin::frmBrowse& w = t.w();
    EXPECT_EQ(w.linkbar, 10);
    EXPECT_TRUE(t.band(10).NewRow());
    EXPECT_EQ(t.band(10).Key(), QStringLiteral("link"));
}

TEST(ToolbarLayoutFile, AnEmptyLine40PutsSearchBesideTheEighthBandAtScreenWidth)
{
    Toolbars t;
    vb::writeLines(t.layout(), t.composed({{40, ""}}));
    t.restart();
    tavrin::frmBrowse& w = t.w();
    EXPECT_EQ(w.srchbar, 9);
    EXPECT_FALSE(t.band(9).NewRow());
}

TEST(ToolbarLayoutFile, AFileWithoutBandsLeavesTheBandsAsTheyAre)
{
    Toolbars t;
    // One line that names no band: the restart must keep the ten bands it built, with the menu
    // band first, and cope with a file far shorter than usual.
    vb::writeLines(t.layout(), {QStringLiteral("rubbish")});
    t.restart();
    EXPECT_EQ(t.w().CoolBar1->Bands().Count(), 10);
    EXPECT_EQ(t.bandKeys().first(), QStringLiteral("menu"));
}

// Such a file still sets the band names: the "Toolbar Names" checks and the captions agree.
TEST(ToolbarLayoutFile, AFileWithoutBandsStillShowsTheNamesItsChecksSay)
{
    for (const char* on : {"True", "False"}) {
        SCOPED_TRACE(on);
        Toolbars t;
        QStringList L = t.composed({{26, on}, {27, on}});
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 40, 44, 45, 46, 47, 48, 49, 69})
            L[n - 1] = QStringLiteral("rubbish");
        vb::writeLines(t.layout(), L);
        t.restart();
        tavrin::frmBrowse& w = t.w();
        tavrin::ToolbarState& s = tavrin::toolbarState(w);
        // The wrapped strings are compared by content; comparing the bare char pointers would
        // compare addresses.
        const bool names = QLatin1String(on) == QLatin1String("True");
        EXPECT_EQ(s.mnutname->Checked(), names);
        EXPECT_EQ(s.mnutname1->Checked(), names);
        // Both values are tried because the captions must be cleared as well as set: True gives
        // "Nav>>" and False an empty caption, in step with the checks above.
        EXPECT_EQ(t.band(w.backbar).Caption(), names ? QStringLiteral("Nav>>") : QString());
        EXPECT_EQ(t.band(w.addrbar).Caption(), names ? QStringLiteral("Address:") : QString());
    }
}

// A layout saved in the classic look holds the navigation band's width measured on the
// classic buttons, which are narrower than the XP row; a start that turns the XP look on from
// such a file still shows the row whole up to Home, as the style command does. The file's bands
// take the classic bars first; the XP pane replaces them only when the bands get their children
// again, after the first build, as the program's own start does it.
TEST(ToolbarLayoutFile, AStartInTheXpLookWidensTheNavigationBandToShowHome)
{
    for (const char* style : {"x", "xa", "x7"}) {
        SCOPED_TRACE(style);
        Toolbars t;
        // The width noted next must come from the classic look, or the test would start from a
        // band that is already wide enough.
        ASSERT_TRUE(t.w().xpsw.isEmpty());
        // Kept as a number, because the band it is read from goes away with the window.
        const double classic = t.band(t.w().backbar).Width();
        ASSERT_TRUE(vb::writeLines(t.layout(), t.composed({{34, style}})));
        // restart() is not used here: its open() would build the bands by hand after the start.
        // The ticks that follow give the program time for the work it puts off, after which no fit
        // may be pending.
        forms::Unload(t.w());
        t.ticks(30);
        t.newSession();
        t.start();
        t.ticks(10);
        tavrin::frmBrowse& w = t.w();
        EXPECT_FALSE(tavrin::toolbarState(w).NavigationFitPending);
        ASSERT_EQ(w.xpsw, QStringLiteral("x"));
        forms::Band& band = t.band(w.backbar);
        ASSERT_EQ(band.Child(), &w.Picture6(4));
        controls::ucButton& home = w.ucButton1(34);
        ASSERT_TRUE(home.Visible());
        // Left is measured within the container, so Home's right edge can be compared with the
        // pane's width only if this pane is its container.
        EXPECT_EQ(home.Container(), &w.Picture6(4));
        EXPECT_LE(home.Left() + home.Width(), w.Picture6(4).Width());
        EXPECT_GE(band.Width(), classic) << "the band never narrows";
    }
}

// ---------------------------------------------------------------- saving

TEST(SaveToolbarSettings, ANamedSaveKeepsACopyAndTheName)
{
    Toolbars t;
    // The empty end of this prompt stands for "no current name"; the next save's prompt must show
    // "work" there.
    t.dialogs.expectInputBox(QStringLiteral("Current ToolBar = "), QStringLiteral("work"));
    t.dialogs.expectMsgBox(QStringLiteral("Toolbar positions have been saved."), dialogs::vbOK);
    tavrin::SaveToolbarSettings(t.w());
    const QString named = tavrin::NamedToolbarLayout(t.data(), QStringLiteral("work"));
    // A named save writes the same lines twice: to the named file and to the layout that the next
    // start reads.
    EXPECT_EQ(t.lines(named), t.lines(t.layout()));
    EXPECT_EQ(t.lines(t.nameFile()), QStringList{"work"});
    // The prompt of the next save shows it.
    t.dialogs.expectInputBox(QStringLiteral("Current ToolBar = work"), QString());
    t.dialogs.expectMsgBox(QStringLiteral("have been saved"), dialogs::vbOK);
    tavrin::SaveToolbarSettings(t.w());
    // Saving with an empty name removes the name file, so the layout no longer counts as "work".
    // The cancelled restore below serves to show that its prompt has dropped the name too.
    EXPECT_FALSE(vb::FileExists(t.nameFile()));
    t.dialogs.expectInputBoxCancel(QStringLiteral("Restore Toolbar Positions"));
    tavrin::RestoreToolbarSettings(t.w(), QString());
    ASSERT_FALSE(t.dialogs.shown().isEmpty());
    EXPECT_TRUE(t.dialogs.shown().last().prompt.endsWith(QStringLiteral("Current ToolBar = ")));
}

TEST(SaveToolbarSettings, AnsweringNoToOverwriteWritesNothing)
{
    Toolbars t;
    const QString named = tavrin::NamedToolbarLayout(t.data(), QStringLiteral("a"));
    // The planted text differs from a real layout, so even a partial overwrite would be seen.
    vb::writeLines(named, {QStringLiteral("mine")});
    t.dialogs.expectInputBox(QStringLiteral("Save ToolBar"), QStringLiteral("a"));
    t.dialogs.expectMsgBox(QStringLiteral("Name already exists - Do You Want To Overwrite it?"),
                           dialogs::vbNo);
    tavrin::SaveToolbarSettings(t.w());
    EXPECT_EQ(t.lines(named), QStringList{"mine"});
    // The refusal must stop the whole save and not just the named copy: neither the current layout
    // nor its name may change.
    EXPECT_FALSE(vb::FileExists(t.layout()));
    EXPECT_FALSE(vb::FileExists(t.nameFile()));
}

TEST(SaveToolbarSettings, NamesThatLeaveTheDataFolderAreRefused)
{
    // The cases cover both kinds of slash, a drive colon, a control character and the bare parent
    // folder. In "tab\there" the escape is a real tab, so the name is "tab", a tab and "here".
    for (const char* name : {"../x", "a/b", "a\\b", "c:d", "tab\there", ".."}) {
        Toolbars t;
        t.dialogs.expectInputBox(QStringLiteral("Save ToolBar"), QString::fromLatin1(name));
        t.dialogs.expectMsgBox(QStringLiteral("cannot contain"), dialogs::vbOK);
        tavrin::SaveToolbarSettings(t.w());
        // Refusal comes before any writing, so the unnamed layout must not appear either.
        EXPECT_FALSE(vb::FileExists(t.layout())) << name;
        EXPECT_FALSE(vb::FileExists(t.nameFile())) << name;
    }
    // Blanks, capitals and digits stay allowed, so the check must not shrink to plain letters.
    EXPECT_TRUE(tavrin::IsUsableLayoutName(QStringLiteral("My Bars 2")));
}

TEST(SaveToolbarSettings, AFailedWriteKeepsTheOldFileAndTheBackupAndSaysSo)
{
    Toolbars t;
    vb::writeLines(t.layout(), {QStringLiteral("old layout")});
    vb::writeLines(t.backup(), {QStringLiteral("own layout")});
    // The read-only mark makes the write fail while both old files are still readable. The backup
    // normally ends with a save, so this also shows that it is removed only after the layout has
    // been written.
    vb::SetAttr(t.layout(), vb::vbReadOnly);
    t.dialogs.expectInputBox(QStringLiteral("Save ToolBar"), QString());
    t.dialogs.expectMsgBox(QStringLiteral("could not be saved"), dialogs::vbOK);
    tavrin::SaveToolbarSettings(t.w());
    EXPECT_EQ(t.lines(t.layout()), QStringList{"old layout"});
    EXPECT_EQ(t.lines(t.backup()), QStringList{"own layout"});
    // A failure message alone is not enough; the success message must not appear as well.
    for (const auto& shown : t.dialogs.shown())
        EXPECT_FALSE(shown.prompt.contains(QStringLiteral("have been saved")));
    // The mark is taken off again because Windows refuses to delete a read-only file.
    vb::SetAttr(t.layout(), vb::vbNormal);
}

// ---------------------------------------------------------------- restoring and the cycle

TEST(RestoreToolbarSettings, FactoryTwoKeepsTheOwnLayoutAndFourBringsItBack)
{
    Toolbars t;
    t.dialogs.expectInputBox(QStringLiteral("Save ToolBar"), QStringLiteral("mine"));
    t.dialogs.expectMsgBox(QStringLiteral("have been saved"), dialogs::vbOK);
    tavrin::SaveToolbarSettings(t.w());
    const QStringList own = t.lines(t.layout());

    t.dialogs.expectInputBox(QStringLiteral("Enter 2 for factory default settings 2"),
                             QStringLiteral("2"));
    tavrin::RestoreToolbarSettings(t.w(), QString());
    EXPECT_EQ(t.dialogs.shown().last().defaultText, QStringLiteral("5"));
    // The answer and the stored code differ: answer 2 is stored as "3" in the preset file, and
    // cycled() below reads that "3" as layout 1002.
    EXPECT_EQ(t.lines(t.preset()), QStringList{"3"});
    // The user's layout is moved out of the way and not lost: the layout file goes, so that the
    // next start uses the preset, and the same lines are now in the backup.
    EXPECT_FALSE(vb::FileExists(t.layout()));
    EXPECT_EQ(t.lines(t.backup()), own);
    EXPECT_FALSE(vb::FileExists(t.nameFile()));
    // The second factory order has "find" after "addr"; the user's own order, checked at the end,
    // has it right after "menu". That makes the two easy to tell apart.
    EXPECT_EQ(t.bandKeys(), QStringList({"menu", "tool", "fixd", "back", "full", "addr", "find",
                                         "user", "srch", "link"}));
    EXPECT_TRUE(t.w().locksw.isEmpty());

    // Answer 4 must undo all of it: the layout and its name return, the bands go back to their
    // order, and the preset file goes, so that it cannot compete with the layout at the next
    // start.
    t.dialogs.expectInputBox(QStringLiteral("Enter 4"), QStringLiteral("4"));
    tavrin::RestoreToolbarSettings(t.w(), QString());
    EXPECT_EQ(t.lines(t.layout()), own);
    EXPECT_EQ(t.lines(t.nameFile()), QStringList{"mine"});
    EXPECT_FALSE(vb::FileExists(t.preset()));
    EXPECT_EQ(t.bandKeys(), QStringList({"menu", "find", "tool", "fixd", "back", "full", "addr",
                                         "user", "srch", "link"}));
}

TEST(RestoreToolbarSettings, AFactoryRestoreKeepsTheLayoutWhenTheBackupCannotBeWritten)
{
    Toolbars t;
    vb::writeLines(t.layout(), {QStringLiteral("own")});
    vb::writeLines(t.backup(), {QStringLiteral("older")});
    // With the backup locked, the layout file is the last copy of the user's settings, so the
    // factory restore has to give up before it removes that file.
    vb::SetAttr(t.backup(), vb::vbReadOnly);
    t.dialogs.expectMsgBox(QStringLiteral("could not be kept"), dialogs::vbOK);
    // A "sel" text passes the choice in directly, so no input box is queued; an empty string makes
    // the function ask.
    tavrin::RestoreToolbarSettings(t.w(), QStringLiteral("sel1"));
    EXPECT_EQ(t.lines(t.layout()), QStringList{"own"});
    vb::SetAttr(t.backup(), vb::vbNormal);
}

TEST(RestoreToolbarSettings, ACancelledFileDialogChangesNothing)
{
    Toolbars t;
    vb::writeLines(t.layout(), {QStringLiteral("own")});
    vb::writeLines(tavrin::NamedToolbarLayout(t.data(), QStringLiteral("a")),
                   {QStringLiteral("a")});
    // The address band is moved first, so a rebuild of the bands that happened in spite of the
    // cancel would put it back and be noticed.
    t.w().CoolBar1->moveBand(t.band(t.w().addrbar), 0, 2);
    const QStringList keys = t.bandKeys();
    t.dialogs.expectFileOpenCancel(QStringLiteral("ToolbarSettings (*.tool)"));
    tavrin::RestoreToolbarSettings(t.w(), QStringLiteral("sel5"));
    // The layout, the backup and the name must be untouched: the dialog has to be answered before
    // the first file is changed.
    EXPECT_EQ(t.lines(t.layout()), QStringList{"own"});
    EXPECT_FALSE(vb::FileExists(t.backup()));
    EXPECT_FALSE(vb::FileExists(t.nameFile()));
    EXPECT_EQ(t.bandKeys(), keys);
    EXPECT_EQ(t.band(t.w().addrbar).Position(), 2);
}

TEST(RestoreToolbarSettings, AChosenFileBecomesTheLayoutAndItsNameTheCurrentOne)
{
    Toolbars t;
    const QString file = tavrin::NamedToolbarLayout(t.data(), QStringLiteral("wide"));
    vb::writeLines(file, t.composed({{1, "1,menu,False^15360"},
                                     {2, "2,addr,False^6000"},
                                     {3, "3,tool,False^0"},
                                     {4, "4,fixd,False^900"},
                                     {5, "5,back,True^1500"},
                                     {6, "6,full,False^3000"},
                                     {7, "7,find,True^2000"},
                                     {8, "8,user,False^2000"},
                                     {40, "9,srch,False^5000"},
                                     {44, "10,link,True^8400"}}));
    t.dialogs.expectFileOpen(file, QStringLiteral("ToolbarSettings (*.tool)"));
    tavrin::RestoreToolbarSettings(t.w(), QStringLiteral("sel5"));
    EXPECT_EQ(t.lines(t.layout()), t.lines(file));
    // The backup takes the chosen file's lines too, so it equals the new layout here.
    EXPECT_EQ(t.lines(t.backup()), t.lines(file));
    // The current name comes from the chosen file, without its folder or extension.
    EXPECT_EQ(t.lines(t.nameFile()), QStringList{"wide"});
    // The bands are rebuilt at once, with no restart: the chosen file puts the address band at
    // place 2.
    EXPECT_EQ(t.w().addrbar, 2);
    EXPECT_EQ(tavrin::toolbarState(t.w()).CurrentToolbarName, QStringLiteral("wide"));
}

TEST(RestoreToolbarSettings, AnAnswerOutsideOneToFiveChangesNothing)
{
    Toolbars t;
    vb::writeLines(t.layout(), {QStringLiteral("own")});
    // Set beforehand to show that the call clears it even when the answer, 7, is out of range and
    // nothing is restored.
    t.w().shft = QStringLiteral("x");
    t.dialogs.expectInputBox(QStringLiteral("Restore Toolbar"), QStringLiteral("7"));
    tavrin::RestoreToolbarSettings(t.w(), QString());
    EXPECT_TRUE(t.w().shft.isEmpty());
    EXPECT_EQ(t.lines(t.layout()), QStringList{"own"});
}

// Where the cycle stands: a factory layout's code or the saved file it applied.
QString cycled(Toolbars& t)
{
    // The state's file name is asked first. Without one the preset file decides: no file means
    // 1001, "3" means 1002, and other content means 1003. value(0) keeps an empty file from being
    // indexed.
    tavrin::ToolbarState& s = tavrin::toolbarState(t.w());
    if (!s.LayoutCycleFile.isEmpty())
        return s.LayoutCycleFile;
    QString code = QStringLiteral("1001");
    if (vb::FileExists(t.preset()))
        code = t.lines(t.preset()).value(0) == QLatin1String("3") ? QStringLiteral("1002")
                                                                  : QStringLiteral("1003");
    return code;
}

TEST(CycleToolbarLayout, StepsThroughTheSavedLayoutsAndTheFactoryOnes)
{
    // The cycle runs through the saved files by name, then the three factory layouts, and wraps.
    // With files "a" and "b" that is five stops, so the sixth step is "a.tool" again. With no
    // files the window already stands on 1001, so the first step gives 1002.
    struct Case {
        QStringList files;
        QStringList expected;
    } const cases[] = {
        {{"a", "b"}, {"a.tool", "b.tool", "1001", "1002", "1003", "a.tool", "b.tool"}},
        {{"a"}, {"a.tool", "1001", "1002", "1003", "a.tool"}},
        {{}, {"1002", "1003", "1001", "1002"}},
    };
    for (const Case& c : cases) {
        Toolbars t;
        // The files hold real layouts of this window, so applying them goes through the normal
        // restore.
        for (const QString& name : c.files)
            vb::writeLines(tavrin::NamedToolbarLayout(t.data(), name),
                           tavrin::ComposeToolbarLayout(t.w()));
        QStringList got;
        for (int i = 0; i < c.expected.size(); ++i) {
            tavrin::CycleToolbarLayout(t.w());
            got << cycled(t);
        }
        EXPECT_EQ(got, c.expected) << c.files.join(QLatin1Char(',')).toStdString();
        if (!c.files.isEmpty()) {
            // Both sequences with files end on the last saved one, "b.tool" or "a.tool", so the
            // name file must hold that name at this point.
            EXPECT_EQ(t.lines(t.nameFile()), QStringList{c.files.last()});
        }
    }
}

TEST(CycleToolbarLayout, DoesNothingInFullScreenOrOutsideToolbarMode)
{
    Toolbars t;
    // The step counter and the preset file are checked together, since a step could leave its
    // trace in either.
    t.w().fullscr = QStringLiteral("x");
    tavrin::CycleToolbarLayout(t.w());
    EXPECT_EQ(tavrin::toolbarState(t.w()).LayoutCycleStep, 0);
    EXPECT_FALSE(vb::FileExists(t.preset()));
    // Full screen is switched off before the second check, so that the mode letter alone has to
    // stop the cycle.
    t.w().fullscr.clear();
    t.w().butsw = QStringLiteral("s");
    tavrin::CycleToolbarLayout(t.w());
    EXPECT_EQ(tavrin::toolbarState(t.w()).LayoutCycleStep, 0);
}

// ---------------------------------------------------------------- band drag and names

TEST(BandDrag, PressAndReleaseRefitsOnceAndEndsTheDrag)
{
    Toolbars t;
    tavrin::frmBrowse& w = t.w();
    // The hidden button is a probe: a refit shows it again. It must stay hidden at the press and
    // be visible after the release, which tells when the refit ran.
    w.Toolbar8(0).Buttons(1).setVisible(false);
    // The caption is put off centre on purpose. Centred in a pane 370 high it has its top at 45,
    // with about 280 for its own height.
    w.Picture5->setHeight(370);
    w.Label7(2).setTop(200);
    w.CoolBar1->MouseDown.raise(1, 0, 10, 10);
    EXPECT_EQ(w.coolsw, QStringLiteral("x"));
    EXPECT_EQ(w.coolfirst, QStringLiteral("x"));
    EXPECT_FALSE(w.Toolbar8(0).Buttons(1).Visible());
    w.CoolBar1->MouseUp.raise(1, 0, 10, 10);
    EXPECT_TRUE(w.Toolbar8(0).Buttons(1).Visible());
    EXPECT_TRUE(w.coolsw.isEmpty());
    EXPECT_TRUE(w.coolfirst.isEmpty());
    // The drop puts the menu bar's captions back in the middle of their pane.
    EXPECT_EQ(w.Label7(2).Top(), 45);
    // Moving without a button only hides the menu bar's hover lines.
    w.Toolbar8(0).Buttons(1).setVisible(false);
    // A button value of 0 means that none is held. The probe stays hidden, so plain movement must
    // not refit the bands.
    w.CoolBar1->MouseMove.raise(0, 0, 20, 10);
    EXPECT_FALSE(w.Toolbar8(0).Buttons(1).Visible());
}

// The address band dragged to the end of the first row, beside the large navigation picture at
// the row's right end: its toolbar leaves the picture 480 twips while the band moves and after
// the drop; with the small picture it fills its pane.
TEST(BandDrag, TheAddressBarMakesRoomForTheLargeNavigationPictureBesideIt)
{
    Toolbars t;
    // "back" at place 6 starts the second row, so the address band at place 5 is the last one of
    // the first row, the position the test needs.
    vb::writeLines(t.layout(), t.composed({{1, "1,menu,False^4000"},
                                           {2, "2,find,False^2000"},
                                           {3, "3,tool,False^0"},
                                           {4, "4,fixd,False^900"},
                                           {5, "5,addr,False^6000"},
                                           {6, "6,back,True^5000"},
                                           {7, "7,full,False^3000"},
                                           {8, "8,user,True^2000"},
                                           {40, "9,srch,False^5000"},
                                           {44, "10,link,True^8400"}}));
    t.restart();
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.addrbar, 5);
    forms::PictureBox& pane = w.Picture3(0);
    forms::PictureBox& picture = w.Picture1(0);
    // Both sizes run in the same window, the large one first, so the second pass also proves that
    // the toolbar takes its room back.
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large);
        w.mnulnav(0).setChecked(large);
        // The picture reaches down into the address pane's height.
        picture.setTop(0);
        // From a top of 0 this height reaches 200 twips below the pane's upper edge, so picture
        // and pane overlap vertically and room has to be made.
        picture.setHeight(pane.Top() + 200);
        // At 15 twips to the pixel, 480 is 32 pixels.
        const double room = large ? 480 : 0;
        w.CoolBar1->MouseDown.raise(1, 0, 10, 10);
        ASSERT_EQ(w.coolsw, QStringLiteral("x"));
        // The refit of a moving band is called directly, between press and release, so the width
        // can be checked while the drag is still on.
        tavrin::RefitBandsForDrag(w);
        EXPECT_DOUBLE_EQ(w.Toolbar8(0).Width(), pane.Width() - room) << "while it moves";
        w.CoolBar1->MouseUp.raise(1, 0, 10, 10);
        EXPECT_DOUBLE_EQ(w.Toolbar8(0).Width(), pane.Width() - room) << "after the drop";
    }
}

TEST(BandNames, TheItemsShowAndClearTheCaptions)
{
    Toolbars t;
    tavrin::frmBrowse& w = t.w();
    tavrin::ToolbarState& s = tavrin::toolbarState(w);
    // The click turns the item over, so it has to start unchecked for the first click to show the
    // names and the second to clear them.
    s.mnutname->setChecked(false);
    s.mnutname->Click.raise();
    EXPECT_EQ(t.band(w.backbar).Caption(), QStringLiteral("Nav>>"));
    EXPECT_EQ(t.band(w.fullbar).Caption(), QStringLiteral("Full>>"));
    EXPECT_EQ(t.band(w.findbar).Caption(), QStringLiteral("Fnd>>"));
    EXPECT_EQ(t.band(w.userbar).Caption(), QStringLiteral("Usr>>"));
    EXPECT_EQ(t.band(w.ToolBar).Caption(), QStringLiteral("Bst>>"));
    // The menu band is not among the named ones and must stay without a caption.
    EXPECT_TRUE(t.band(w.menubar).Caption().isEmpty());
    s.mnutname->Click.raise();
    for (int i : {w.backbar, w.fullbar, w.findbar, w.userbar, w.ToolBar})
        EXPECT_TRUE(t.band(i).Caption().isEmpty()) << i;

    // The second item covers the address, search and links bands, apart from the first item's
    // five, so it is started from unchecked in the same way.
    s.mnutname1->setChecked(false);
    s.mnutname1->Click.raise();
    EXPECT_EQ(t.band(w.addrbar).Caption(), QStringLiteral("Address:"));
    EXPECT_EQ(t.band(w.srchbar).Caption(), QStringLiteral("Search:"));
    EXPECT_EQ(t.band(w.linkbar).Caption(), QStringLiteral("Links:"));
    s.mnutname1->Click.raise();
    EXPECT_TRUE(t.band(w.addrbar).Caption().isEmpty());
}

TEST(BandNames, ButtonsAllAcrossKeepsItsMarkerFile)
{
    Toolbars t;
    tavrin::frmBrowse& w = t.w();
    const QString marker = tavrin::ButtonsAcrossMarkerFile(t.data(), t.user());
    // The marker file stands for the checked state: the first click writes it with an "x", the
    // second deletes it, and the item's check must end up agreeing with the file.
    w.mnubtop->setChecked(false);
    w.mnubtop->Click.raise();
    EXPECT_EQ(t.lines(marker), QStringList{"x"});
    w.mnubtop->Click.raise();
    EXPECT_FALSE(vb::FileExists(marker));
    EXPECT_FALSE(w.mnubtop->Checked());
}

} // namespace

/*
 * Drives the history display through its own controls: a test fills the history file, opens the
 * form, raises clicks, and checks the rows, the files and the session's state afterwards. The
 * Display fixture starts the program and writes four lines that are not in date order, so that
 * sorting can be seen. Password dialogs, message boxes and input boxes come up during a click, so
 * their answers are queued before it. The first test needs no form and checks the line parser that
 * gives the rows their columns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QTreeView>

#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_list.h"
#include "main/profiles/history_password.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/web_blocking.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

// A line is the date and time, four spaces, the user, two spaces, the title, " -- " and the
// address. The date and the time have two spaces between them as well, so the parser cannot simply
// split at the first double space.
const QString kA = QStringLiteral("2026-01-03  10:00:00    Kid  Cartoons -- http://toons.test/");
const QString kB = QStringLiteral("2026-01-04  11:00:00    Mum  News -- http://news.test/");
const QString kBlocked = QStringLiteral(
    "2026-01-05  12:00:00    Kid  Web Site Blocked - Keyword Found='casino' (Level1), Web Page "
    "Name='Win', Url='http://casino.test/' -- http://casino.test/");
// The six spaces after the time are the four before the user, an empty user, and the two before
// the title.
const QString kNoUser = QStringLiteral("2026-01-02  09:00:00      Plain -- http://plain.test/");

// Covers a full line, one without a user, a blocked one, and a title that holds the separator
// itself.
TEST(HistoryList, LinesSplitAtTheirSeparators)
{
    const tavrin::HistoryEntry a = tavrin::ParseHistoryLine(kA);
    EXPECT_EQ(a.dateTime, QStringLiteral("2026-01-03  10:00:00"));
    EXPECT_EQ(a.user, QStringLiteral("Kid"));
    EXPECT_EQ(a.title, QStringLiteral("Cartoons"));
    EXPECT_EQ(a.address, QStringLiteral("http://toons.test/"));
    EXPECT_FALSE(a.blocked);
    const tavrin::HistoryEntry n = tavrin::ParseHistoryLine(kNoUser);
    EXPECT_EQ(n.user, QString());
    EXPECT_EQ(n.title, QStringLiteral("Plain"));
    EXPECT_TRUE(tavrin::ParseHistoryLine(kBlocked).blocked);
    // A title holding " -- " keeps it; the address is after the last one.
    const tavrin::HistoryEntry t = tavrin::ParseHistoryLine(
        QStringLiteral("2026-01-03  10:00:00    Kid  A -- B -- http://x/"));
    EXPECT_EQ(t.title, QStringLiteral("A -- B"));
    EXPECT_EQ(t.address, QStringLiteral("http://x/"));
    // A line without the expected parts becomes the title whole, so its text still shows in the
    // list.
    for (const QString& odd : {QString(), QStringLiteral("no separators"),
                               QStringLiteral("2026-01-03  10:00:00"), QStringLiteral(" -- x")}) {
        const tavrin::HistoryEntry e = tavrin::ParseHistoryLine(odd);
        EXPECT_EQ(e.title, odd);
    }
}

// Starts the program first and writes the history afterwards; open() then fills the form from that
// file. A test that needs other lines calls writeHistory before open().
struct Display : tavrin_test::ProfileHarness {
    Display()
    {
        startAndHandOver();
        clock->advance(1000);
        writeHistory({kB, kA, kBlocked, kNoUser});
    }
    void writeHistory(const QStringList& lines) { vb::writeLines(tavrin::HistoryFile(d), lines); }
    // A missing file reads as an empty list, the same as a file with no lines.
    QStringList history() { return vb::readLines(tavrin::HistoryFile(d)).value_or(QStringList()); }
    // The session holds the form, so the reference returned here still serves after the form is
    // closed, which only hides it.
    tavrin::frmBrowse7& open()
    {
        tavrin::ShowHistoryDisplay(main());
        return session->historyDisplay();
    }
    // Gives the titles in the order the rows are shown, so a test can check sorting as well as
    // content. List items count from 1, and column 2 holds the title, column 1 the user.
    QStringList titles(tavrin::frmBrowse7& h)
    {
        QStringList out;
        for (int i = 1; i <= h.ListView1->ListItems().Count(); ++i)
            out << h.ListView1->ListItems(i).SubItems(2);
        return out;
    }
    // Marks each row with this title and leaves the marks of the others alone; a title that is not
    // listed marks nothing. Marking a row is not the same as making it the list's selected item,
    // which Navigate goes by.
    void select(tavrin::frmBrowse7& h, const QString& title)
    {
        for (int i = 1; i <= h.ListView1->ListItems().Count(); ++i)
            if (h.ListView1->ListItems(i).SubItems(2) == title)
                h.ListView1->ListItems(i).setSelected(true);
    }
    // Queues an answer for a password dialog that is still to come, so it must be called before
    // the click that opens it. Two calls answer two dialogs, in the order of the calls.
    void typePassword(const QString& text)
    {
        // The text is captured by value because the script runs after this method has returned.
        // The cast holds only if the next modal form is the password dialog.
        forms::pushModalScript([text](forms::Form& f) {
            auto& dialog = static_cast<tavrin::frmbrowse2&>(f);
            dialog.Text1->setText(text);
            dialog.Command1->Click.raise();
        });
    }
};

TEST(HistoryDisplay, ListsEveryLineWithBlockedRowsInRed)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    EXPECT_EQ(h.ListView1->ListItems().Count(), 4);
    EXPECT_EQ(h.Caption(), QStringLiteral("History - Tavrin"));
    const QAbstractItemModel* rows = h.ListView1->tree()->model();
    ASSERT_EQ(rows->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const QModelIndex title = rows->index(i, 2);
        const bool blocked = title.data().toString().startsWith(QStringLiteral("Web Site Blocked"));
        // A row with no colour of its own gives a default brush, which is black, so the comparison
        // fails both for a blocked row that is not red and for a plain row that is.
        const QColor shown = title.data(Qt::ForegroundRole).value<QBrush>().color();
        EXPECT_EQ(shown == QColor(255, 0, 0), blocked) << i;
    }
    EXPECT_EQ(h.Combo1->Text(), QStringLiteral("All Users"));
}

// Blank lines and lines that are only a number are listed like any other, and the lines after
// them too.
TEST(HistoryDisplay, ABlankOrNumberLineHidesNoLaterLine)
{
    Display w;
    w.writeHistory({kB, QString(), kA, QStringLiteral("7"), QStringLiteral("  "), kBlocked});
    tavrin::frmBrowse7& h = w.open();
    EXPECT_EQ(h.ListView1->ListItems().Count(), 6);
    // The empty line is looked for by its empty title; the line of two spaces is covered by the
    // count of six.
    const QStringList titles = w.titles(h);
    for (const QString& title :
         {QStringLiteral("News"), QStringLiteral("Cartoons"), QStringLiteral("7"), QString()})
        EXPECT_TRUE(titles.contains(title)) << title.toStdString();
    EXPECT_TRUE(titles.contains(tavrin::ParseHistoryLine(kBlocked).title));
}

// The history buttons show the display is open: pressed by opening it, released by closing it.
TEST(HistoryDisplay, TheHistoryButtonsStayPressedWhileItShows)
{
    Display w;
    tavrin::frmBrowse& m = w.main();
    // Opened from the menu, not from a toolbar, to show that both bars follow the display and not
    // a press of their own button.
    m.mnushist->Click.raise();
    for (forms::Toolbar* bar : {&*m.Toolbar2, &*m.Toolbar11}) {
        forms::ToolbarButton* b = bar->Buttons().find(QStringLiteral("history"));
        ASSERT_NE(b, nullptr) << bar->Name().toStdString();
        EXPECT_EQ(b->Value(), forms::tbrPressed) << bar->Name().toStdString();
    }
    // Closes the form as its own close box would. The ticks that follow give the main window's
    // loop time to release the buttons.
    forms::Unload(w.session->historyDisplay(), forms::vbFormControlMenu);
    w.ticks(3);
    for (forms::Toolbar* bar : {&*m.Toolbar2, &*m.Toolbar11})
        EXPECT_EQ(bar->Buttons(QStringLiteral("history")).Value(), forms::tbrUnpressed)
            << bar->Name().toStdString();
}

TEST(HistoryDisplay, FiltersByTextAndByUser)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    // The capitals check that the filter ignores case: "NEWS" finds the one line with "News" in
    // it.
    h.Text1->setText(QStringLiteral("NEWS"));
    h.Command5->Click.raise();
    EXPECT_EQ(w.titles(h), QStringList{QStringLiteral("News")});
    // Emptying the box brings all four rows back without another click.
    h.Text1->setText(QString());
    EXPECT_EQ(h.ListView1->ListItems().Count(), 4);
    // The user is matched without regard to case too: "kid" finds the Cartoons line and the
    // blocked line, both logged for Kid.
    h.Combo1->setText(QStringLiteral("kid"));
    h.LoadHistoryList();
    EXPECT_EQ(h.ListView1->ListItems().Count(), 2);
}

// A header click sorts by its column; the same header again turns the order round, another
// header starts ascending.
TEST(HistoryDisplay, HeaderClicksSortAscendingThenDescending)
{
    // The names are the other way round here than in the other tests: h is the fixture and w is
    // the form.
    Display h;
    tavrin::frmBrowse7& w = h.open();
    auto click = [&](const char* key) {
        w.ListView1->ColumnClick.raise(w.ListView1->ColumnHeaders(QString::fromLatin1(key)));
    };
    auto users = [&] {
        QStringList out;
        for (int i = 1; i <= w.ListView1->ListItems().Count(); ++i)
            out << w.ListView1->ListItems(i).SubItems(1);
        return out;
    };
    click("namr");
    QStringList ascending = h.titles(w);
    ASSERT_EQ(ascending.size(), 4);
    EXPECT_EQ(ascending.first(), QStringLiteral("Cartoons"));
    EXPECT_TRUE(ascending.last().startsWith(QStringLiteral("Web Site Blocked")));
    click("namr");
    QStringList descending = h.titles(w);
    // The reversed list equals the first one exactly because the four titles differ; equal titles
    // could keep their order in both directions.
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
    // The last click left the order descending, so an ascending result shows that a new header
    // starts afresh. The line without a user comes first, as the empty string.
    click("user");
    EXPECT_EQ(users(), (QStringList{QString(), QStringLiteral("Kid"), QStringLiteral("Kid"),
                                    QStringLiteral("Mum")}));
}

TEST(HistoryDisplay, RemovalIsRefusedWhileAFilterIsSet)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    h.Text1->setText(QStringLiteral("news"));
    // The list is filled again so that the filter is in effect before a row is chosen.
    h.LoadHistoryList();
    w.select(h, QStringLiteral("News"));
    w.dialogs.expectMsgBox(QStringLiteral("Cannot remove items when filter in effect."),
                           dialogs::vbOK);
    h.Command2->Click.raise();
    EXPECT_EQ(w.history().size(), 4);
    h.Text1->setText(QString());
    // An empty user selection is refused as well, though no text filter is set: only "All Users"
    // will do.
    h.Combo1->setText(QString());
    w.dialogs.expectMsgBox(QStringLiteral("besure the User selection says 'All Users'"),
                           dialogs::vbOK);
    h.Command2->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
}

// A removal re-reads the file: a visit logged after the list was filled stays.
TEST(HistoryDisplay, RemovalKeepsLinesLoggedSinceAndSortsOldestFirst)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    const QString later =
        QStringLiteral("2026-01-06  08:00:00    Kid  Later -- http://later.test/");
    // Logged after open() filled the list, so the form has no row for this line; a removal that
    // wrote its rows back would lose it.
    vb::appendLine(tavrin::HistoryFile(w.d), later);
    w.select(h, QStringLiteral("News"));
    h.Command2->Click.raise();
    // The file started as News, Cartoons, the blocked line and Plain. With News gone, the rest
    // stands by date from the 2nd to the 6th of January.
    EXPECT_EQ(w.history(), (QStringList{kNoUser, kA, kBlocked, later}));
    // The rewritten file must carry the hidden attribute.
    EXPECT_TRUE(*vb::GetAttr(tavrin::HistoryFile(w.d)) & vb::vbHidden);
    // Four rows less the one removed, plus the line logged since: the list is filled again from
    // the file.
    EXPECT_EQ(h.ListView1->ListItems().Count(), 4);
}

// The same line logged twice lists as two rows: removing one row takes one copy, both take both.
TEST(HistoryDisplay, RemovalTakesAsManyCopiesOfALineAsRowsWereChosen)
{
    Display w;
    w.writeHistory({kA, kB, kA, kB, kB});
    tavrin::frmBrowse7& h = w.open();
    ASSERT_EQ(h.ListView1->ListItems().Count(), 5);
    // Unlike select(), this stops after the given number of rows, which is needed to choose some
    // copies of a line and not the others.
    auto chooseRows = [&h](const QString& title, int count) {
        for (int i = 1; i <= h.ListView1->ListItems().Count() && count > 0; ++i)
            if (h.ListView1->ListItems(i).SubItems(2) == title) {
                h.ListView1->ListItems(i).setSelected(true);
                --count;
            }
    };
    chooseRows(QStringLiteral("Cartoons"), 1);
    chooseRows(QStringLiteral("News"), 2);
    h.Command2->Click.raise();
    // Two Cartoons less one and three News less two leave one of each.
    EXPECT_EQ(w.history(), (QStringList{kA, kB}));
    EXPECT_EQ(h.ListView1->ListItems().Count(), 2);
}

TEST(HistoryDisplay, PasswordGuardsRemovalAndClearing)
{
    Display w;
    ASSERT_TRUE(tavrin::SetHistoryPassword(w.d, QStringLiteral("pw")));
    tavrin::frmBrowse7& h = w.open();
    w.select(h, QStringLiteral("News"));
    // The wrong password ends the removal with a message, and all four lines stay although a row
    // was chosen.
    w.typePassword(QStringLiteral("nope"));
    w.dialogs.expectMsgBox(QStringLiteral("Incorrect Password Entered - Function not Performed"),
                           dialogs::vbOK);
    h.Command2->Click.raise();
    EXPECT_EQ(w.history().size(), 4);
    w.typePassword(QStringLiteral("pw"));
    // Clearing asks twice: for the password, then for a Yes. The file is then deleted, not left
    // empty.
    w.dialogs.expectMsgBox(QStringLiteral("Are you sure you want to Clear All History"),
                           dialogs::vbYes);
    h.Command3->Click.raise();
    EXPECT_FALSE(vb::FileExists(tavrin::HistoryFile(w.d)));
    EXPECT_EQ(h.ListView1->ListItems().Count(), 0);
    EXPECT_EQ(w.dialogs.pending(), 0);
}

// A password file that cannot be read does not count as having no password, or the button would
// let a new one be set over it. No dialog answer is queued, since the click must end at the
// message, and the file is still damaged afterwards.
TEST(HistoryDisplay, DamagedPasswordFileRefusesSetPassword)
{
    Display w;
    vb::writeLines(tavrin::HistoryPasswordFile(w.d),
                   {QStringLiteral("pbkdf2-sha256$99999999$00$00")});
    tavrin::frmBrowse7& h = w.open();
    w.dialogs.expectMsgBox(QStringLiteral("cannot be read or is damaged"), dialogs::vbOK);
    h.Command7->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(tavrin::HistoryPasswordState(w.d), tavrin::StoredPassword::Damaged);
}

TEST(HistoryDisplay, SetPasswordAsksTheOldOneThenStoresTheNewOne)
{
    Display w;
    ASSERT_TRUE(tavrin::SetHistoryPassword(w.d, QStringLiteral("old")));
    tavrin::frmBrowse7& h = w.open();
    w.typePassword(QStringLiteral("wrong"));
    w.dialogs.expectMsgBox(QStringLiteral("Incorrect Password Entered"), dialogs::vbOK);
    h.Command7->Click.raise();
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(w.d, QStringLiteral("old")));
    // One click brings up two dialogs, the first for the old password and the second for the new
    // one, so two answers are queued.
    w.typePassword(QStringLiteral("old"));
    w.typePassword(QStringLiteral("new one"));
    h.Command7->Click.raise();
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(w.d, QStringLiteral("new one")));
    w.typePassword(QStringLiteral("new one"));
    // A single space given as the new password removes the password, and the state becomes None.
    w.typePassword(QStringLiteral(" "));
    h.Command7->Click.raise();
    EXPECT_EQ(tavrin::HistoryPasswordState(w.d), tavrin::StoredPassword::None);
}

// Setting the password explains in a long prompt what it guards: the dialog shows it whole,
// above the box, not cut to one line.
TEST(HistoryDisplay, TheLongSetPasswordPromptShowsWholeAboveTheBox)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    // The checks inside the script run only if the dialog comes up; without this flag the test
    // could not tell that it never did.
    bool seen = false;
    forms::pushModalScript([&](forms::Form& f) {
        auto& dialog = static_cast<tavrin::frmbrowse2&>(f);
        EXPECT_TRUE(
            dialog.Label1->Caption().startsWith(QStringLiteral("Enter Password to be set")));
        EXPECT_TRUE(dialog.Label1->WordWrap());
        // Seven lines of 300 twips each, 2100 in all.
        EXPECT_GE(dialog.Label1->Height(), 7 * 300);
        EXPECT_LE(dialog.Label1->Top() + dialog.Label1->Height(), dialog.Text1->Top());
        EXPECT_LE(dialog.Command1->Top() + dialog.Command1->Height(), dialog.ScaleHeight());
        seen = true;
        dialog.Text1->setText(QStringLiteral("pw"));
        // The click closes the dialog; without it the modal form would stay up and the button's
        // click below would not return.
        dialog.Command1->Click.raise();
    });
    h.Command7->Click.raise();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(w.d, QStringLiteral("pw")));
    // The shorter prompt of a check is not made seven lines high; where it is wider than the
    // label's one line, the label takes the lines it needs, still above the box.
    forms::pushModalScript([&](forms::Form& f) {
        auto& dialog = static_cast<tavrin::frmbrowse2&>(f);
        // With "pw" now stored, the first dialog asks for it, and that is the short prompt looked
        // at here. The space queued after it answers the second dialog and removes the password.
        EXPECT_FALSE(dialog.Label1->WordWrap());
        EXPECT_LT(dialog.Label1->Height(), 7 * 300);
        EXPECT_LE(dialog.Label1->Top() + dialog.Label1->Height(), dialog.Text1->Top());
        EXPECT_LE(dialog.Command1->Top() + dialog.Command1->Height(), dialog.ScaleHeight());
        dialog.Text1->setText(QStringLiteral("pw"));
        dialog.Command1->Click.raise();
    });
    w.typePassword(QStringLiteral(" "));
    h.Command7->Click.raise();
}

// The higher level includes the lower one: turning Check4 on turns Check3 on, and turning Check3
// off turns Check4 off. A level is on when its string is "x" and off when it is empty.
TEST(HistoryDisplay, BlockingLevelsFollowEachOther)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    h.Check4->setValue(1);
    EXPECT_EQ(h.Check3->Value(), 1);
    EXPECT_EQ(w.session->profiles.BlockLevel2, QStringLiteral("x"));
    EXPECT_EQ(w.session->profiles.BlockLevel3, QStringLiteral("x"));
    h.Check3->setValue(0);
    EXPECT_EQ(h.Check4->Value(), 0);
    EXPECT_EQ(w.session->profiles.BlockLevel3, QString());
    // The file already holds the new state, with no close or save step between. Its first line is
    // the keyword list, empty here.
    EXPECT_EQ(*vb::readLines(tavrin::WebBlockingFile(w.d)),
              (QStringList{QString(), QStringLiteral("False"), QString(), QString()}));
    // The box does not stay at 1 but ends at 2, the third value a check box can have.
    h.Check2->setValue(1);
    EXPECT_EQ(h.Check2->Value(), 2);
}

// Setting the box is what brings up the password dialog, so a refusal has to put the box back to 0
// as well as leave blocking off.
TEST(HistoryDisplay, RefusedPasswordLeavesTheBoxAndTheSwitch)
{
    Display w;
    ASSERT_TRUE(tavrin::SetHistoryPassword(w.d, QStringLiteral("pw")));
    tavrin::frmBrowse7& h = w.open();
    w.typePassword(QStringLiteral("bad"));
    w.dialogs.expectMsgBox(QStringLiteral("Incorrect Password"), dialogs::vbOK);
    h.Check1->setValue(1);
    EXPECT_EQ(h.Check1->Value(), 0);
    EXPECT_FALSE(w.session->core.WebBlockingOn);
}

TEST(HistoryDisplay, SetWebBlockingWarnsWhenNoKeywordIsUsable)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    // Commas and blanks alone give no keyword to block by, so the warning comes up.
    w.dialogs.expectInputBox(QStringLiteral("Enter Keywords"), QStringLiteral(" , ,"));
    w.dialogs.expectMsgBox(QStringLiteral("No usable keyword"), dialogs::vbOK);
    h.Command8->Click.raise();
    EXPECT_EQ(w.dialogs.pending(), 0);
    w.dialogs.expectInputBox(QStringLiteral("Enter Keywords"), QStringLiteral(",casino"));
    h.Command8->Click.raise();
    // The entry is split at its commas and the empty part before the first one is kept, so the
    // list has two members.
    EXPECT_EQ(w.session->profiles.BlockedKeywords,
              (QStringList{QString(), QStringLiteral("casino")}));
    w.dialogs.expectInputBoxCancel(QStringLiteral("Enter Keywords"));
    h.Command8->Click.raise();
    // Cancel is not taken as an empty entry: the file's first line still holds the keywords
    // entered before.
    EXPECT_EQ(vb::readLines(tavrin::WebBlockingFile(w.d))->value(0), QStringLiteral(",casino"));
}

TEST(HistoryDisplay, ResizeKeepsItsMinimum)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    h.Move(0, 0, 5000, 3000);
    // Asked for 5000 x 3000, the form must end no smaller than 9795 x 6420.
    EXPECT_GE(h.Width(), 9795);
    EXPECT_GE(h.Height(), 6420);
}

TEST(HistoryDisplay, ClosingHidesAndReopeningReloads)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    forms::Unload(h);
    // Closing only hides the form, so h stays valid below and reopening shows the same form.
    EXPECT_TRUE(h.isLoaded());
    EXPECT_FALSE(h.Visible());
    EXPECT_EQ(w.session->core.HistoryFormMailbox, QStringLiteral("x"));
    tavrin::ShowHistoryDisplay(w.main());
    // The rows and the emptied mailbox are checked only once the clock has moved on, which gives
    // work put off by the reopening time to run.
    w.clock->advance(200);
    EXPECT_EQ(h.ListView1->ListItems().Count(), 4);
    EXPECT_EQ(w.session->core.HistoryFormMailbox, QString());
}

TEST(HistoryDisplay, NavigateHandsTheAddressToTheMainWindow)
{
    Display w;
    tavrin::frmBrowse7& h = w.open();
    w.select(h, QStringLiteral("News"));
    // The News row is marked but the list has no selected item, so Navigate hands over nothing.
    // With that item set, the row's address reaches the session.
    h.ListView1->setSelectedItem(nullptr);
    h.Command1->Click.raise();
    EXPECT_EQ(w.session->browsing.HistoryGoUrl, QString());
    for (int i = 1; i <= h.ListView1->ListItems().Count(); ++i)
        if (h.ListView1->ListItems(i).SubItems(2) == QStringLiteral("News"))
            h.ListView1->setSelectedItem(&h.ListView1->ListItems(i));
    h.Command1->Click.raise();
    EXPECT_EQ(w.session->browsing.HistoryGoUrl, QStringLiteral("http://news.test/"));
}

} // namespace

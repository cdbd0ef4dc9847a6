/*
 * Exercises the text formats that play-lists are stored in, from single lines up to whole files.
 * The header tests first settle which of two field orders applies, by path and field count, then
 * check that each "^"-separated value lands in the right member. The file tests each work in a
 * Workspace of their own: they write raw bytes or go through the writer, then compare the exact
 * bytes or read the result back. The later tests cover the small pointer and startup files and the
 * page writer, where a missing file, an existing one and an unchanged one must give different
 * results.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "controls/lists/autobrowse_list.h"
#include "controls/lists/media_pages.h"
#include "tests/support/test_files.h"

#include <sys/stat.h>

using namespace lists;
using test_support::fileBytes;
using test_support::folderEntries;
using test_support::Workspace;
using test_support::writeFile;

// Each row pairs a path and a field count with the expected layout. The same path appears with
// different counts to show which rule wins: QuorrelDefault.txt in the Quorrel folder is Tavrin
// with 1 field but Companion with 6, and in C:\Lists it is Companion with 1 field but Tavrin with
// 9.
TEST(ListLayout, PathRuleWithFieldCountOverride)
{
    struct Case {
        const char* path;
        int fields;
        HeaderLayout want;
    };
    const Case cases[] = {
        // The path rule alone (a count that fits both, or a bare delay).
        {"C:\\Lists\\QuorrelDefault.txt", 1, HeaderLayout::Companion},
        {"C:\\Quorrel\\QuorrelDefault.txt", 1, HeaderLayout::Tavrin},
        {"/home/u/.local/share/Quorrel/QuorrelDefault.txt", 1, HeaderLayout::Tavrin},
        {"/home/u/lists/quorrelNews.txt", 1, HeaderLayout::Companion},
        {"/home/u/BrowseAuto.txt", 3, HeaderLayout::Tavrin},
        // A count that only one layout writes wins over the path.
        {"C:\\Quorrel\\QuorrelDefault.txt", 6, HeaderLayout::Companion},
        {"/home/u/.local/share/Quorrel/QuorrelNews.txt", 7, HeaderLayout::Companion},
        {"C:\\Lists\\QuorrelDefault.txt", 9, HeaderLayout::Tavrin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layoutForHeader(c.path, c.fields), c.want) << c.path << " " << c.fields;
    // Without a count the path decides alone, so both answers match the rows above that have a
    // count of 1.
    EXPECT_EQ(layoutForPath("C:\\Quorrel\\QuorrelDefault.txt"), HeaderLayout::Tavrin);
    EXPECT_EQ(layoutForPath("C:\\Lists\\QuorrelDefault.txt"), HeaderLayout::Companion);
}

TEST(ListHeader, CompanionSixFields)
{
    // Values are found by position, so blanks between carets still count: the six fields are
    // delay, address boxes, default time, default size, daisy chain and effect.
    const ListHeader h = ListHeader::parse("Delay5^100^2^^^None", "C:\\Lists\\QuorrelA.txt");
    EXPECT_EQ(h.layout, HeaderLayout::Companion);
    EXPECT_EQ(h.delay, "5");
    EXPECT_EQ(h.addressBoxes, "100");
    EXPECT_EQ(h.defaultTime, "2");
    EXPECT_EQ(h.defaultSize, "");
    EXPECT_EQ(h.daisyChain, "");
    EXPECT_EQ(h.effect, "None");
    // This layout's six fields have no place for the scroll bars, and an absent field counts as
    // switched on. The popup offset is absent too and falls back to 10.
    EXPECT_FALSE(h.has(HeaderField::ScrollbarsOff));
    EXPECT_TRUE(h.scrollbarsOffWhileRunning());
    EXPECT_EQ(h.popupSpeedOffsetMs(), 10);
}

TEST(ListHeader, TavrinCommaFormIsReadAsCaretForm)
{
    EXPECT_EQ(caretForm("Delay3,1,0,,100,5,,,Fade"), "Delay3^1^0^^100^5^^^Fade");
    // One caret anywhere makes the commas plain data. Only a line with no caret at all has its
    // commas turned into separators.
    EXPECT_EQ(caretForm("a,b^c"), "a,b^c");
    // Nine fields in Tavrin's order: the scroll-bar, special popup and popup offset fields come
    // between the delay and the address boxes, so 100 is the fifth field here and not the second.
    const ListHeader h = ListHeader::parse("Delay3,1,0,,100,5,,,Fade", "/x/BrowseAuto.txt");
    EXPECT_EQ(h.layout, HeaderLayout::Tavrin);
    EXPECT_EQ(h.delay, "3");
    EXPECT_EQ(h.scrollbarsOff, "1");
    EXPECT_TRUE(h.scrollbarsOffWhileRunning());
    EXPECT_EQ(h.specialPopup, "0");
    EXPECT_EQ(h.popupSpeedOffsetMs(), 10); // blank counts as 10
    EXPECT_EQ(h.addressBoxes, "100");
    EXPECT_EQ(h.defaultTime, "5");
    EXPECT_EQ(h.effect, "Fade");

    EXPECT_EQ(
        ListHeader::parse("Delay3^0^0^25^100^5^^^Fade", "/x/BrowseAuto.txt").popupSpeedOffsetMs(),
        25);
    // An explicit "0" is what turns this off; a header that lacks the field answers true.
    EXPECT_FALSE(ListHeader::parse("Delay3^0^0^25^100^5^^^Fade", "/x/BrowseAuto.txt")
                     .scrollbarsOffWhileRunning());
}

TEST(ListHeader, PopupSpeedOffsetBeyondAnIntCountsAsNone)
{
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. Both ends of the int range are
    // kept, while 2147483648, one past the top, gives the same 10 as text that is no number. The
    // LL constant may initialise an int inside braces because its value fits.
    const struct {
        const char* offset;
        int ms;
    } cases[] = {{"25e100", 10},
                 {"-25e100", 10},
                 {"2147483648", 10},
                 {"2147483647", 2147483647},
                 {"-2147483648", -2147483648LL},
                 {"2.9", 2},
                 {"-2.9", -2},
                 {"&H7FFFFFFF", 2147483647},
                 {"x", 10}};
    for (const auto& c : cases) {
        // The offset goes into the fourth of nine fields, the popup offset's place in Tavrin's
        // order.
        const QString line =
            QStringLiteral("Delay3^0^0^%1^100^5^^^Fade").arg(QLatin1String(c.offset));
        EXPECT_EQ(ListHeader::parse(line, "/x/BrowseAuto.txt").popupSpeedOffsetMs(), c.ms)
            << c.offset;
    }
}

TEST(ListHeader, BareDelayCarriesOnlyTheDelay)
{
    // has() depends on how many fields the line carried, so with one field only the delay is
    // present.
    const ListHeader h = ListHeader::parse("Delay10", "C:\\Lists\\QuorrelA.txt");
    EXPECT_EQ(h.fieldCount, 1);
    EXPECT_EQ(h.delay, "10");
    EXPECT_TRUE(h.has(HeaderField::Delay));
    EXPECT_FALSE(h.has(HeaderField::DefaultTime));
    EXPECT_FALSE(h.has(HeaderField::Effect));
    // With no digits after the word the delay stays blank; the 100 in the next field is not taken
    // for it.
    EXPECT_EQ(ListHeader::parse("Delay^100^2", "q/QuorrelA.txt").delay, "");
}

TEST(ListEntry, FieldsAndDefaults)
{
    const ListEntry e = ListEntry::parse("news^^1^25^0^");
    EXPECT_EQ(e.address, "news");
    EXPECT_EQ(e.displayTime, "");
    EXPECT_TRUE(e.autoScrollOn());
    EXPECT_EQ(e.scrollSpeed, "25");
    EXPECT_FALSE(e.forceScrollOn());

    const ListEntry pic = ListEntry::parse("C:\\Pics\\a.jpg^30s^0^^0^3");
    EXPECT_EQ(pic.displayTime, "30s");
    EXPECT_EQ(pic.size, "3");

    // Missing trailing fields are blank; more than six are ignored.
    const ListEntry bare = ListEntry::parse("http://a");
    EXPECT_EQ(bare.address, "http://a");
    EXPECT_EQ(bare.size, "");
    EXPECT_EQ(ListEntry::parse("a^1^1^5^0^2^extra^more").line(), "a^1^1^5^0^2");
    // A comma-form entry (no "^") is split at every comma, a comma in a file name included.
    EXPECT_EQ(ListEntry::parse("C:\\Pics\\a,b.jpg,2").address, "C:\\Pics\\a");
    // Parsing keeps the text as it was given. Only the question whether scrolling is on interprets
    // it, and "yes" does not count as on, while "1" does.
    EXPECT_TRUE(ListEntry::parse("x^1^yes").autoScroll == "yes" &&
                !ListEntry::parse("x^1^yes").autoScrollOn());
}

TEST(ListFile, HeaderOnlyOnLineOne)
{
    Workspace ws;
    const QString path = ws.path("QuorrelNews.txt");
    // The third line has "Delay" inside its address, so a search for the word anywhere but at line
    // one would take an entry for a header.
    ASSERT_TRUE(writeFile(path, "Delay3^100^2^1^^Fade\r\n"
                                "http://a/^^0^^0^\r\n"
                                "http://example.com/Delay/x^^0^^0^\r\n"
                                "\r\n"
                                "http://c/\r\n"));
    const auto list = readList(path);
    // This must be an ASSERT: the checks below dereference the list, which needs one to be there.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->hasHeader);
    EXPECT_EQ(list->header.delay, "3");
    EXPECT_EQ(list->header.defaultSize, "1");
    ASSERT_EQ(list->entryLines.size(), 4);
    EXPECT_EQ(list->entry(1).address, "http://example.com/Delay/x");
    EXPECT_EQ(list->entryLines[2], "");
    EXPECT_EQ(list->entry(3).address, "http://c/");
}

TEST(ListFile, LegacyAndEmptyAndMissing)
{
    Workspace ws;
    // The first line does not start with "Delay", so it is no header and stays as the first entry
    // line. Bare "\n" line ends are accepted as well.
    ASSERT_TRUE(writeFile(ws.path("BrowseAuto.txt"), "30s\nhttp://a\nhttp://b\n"));
    const auto legacy = readList(ws.path("BrowseAuto.txt"));
    ASSERT_TRUE(legacy);
    EXPECT_FALSE(legacy->hasHeader);
    EXPECT_EQ(legacy->entryLines, QStringList({"30s", "http://a", "http://b"}));

    ASSERT_TRUE(writeFile(ws.path("QuorrelEmpty.txt"), ""));
    const auto empty = readList(ws.path("QuorrelEmpty.txt"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasHeader);
    EXPECT_TRUE(empty->entryLines.isEmpty());

    // A missing file gives no list, whereas the empty file above gives a list without entries.
    EXPECT_FALSE(readList(ws.path("QuorrelMissing.txt")));
}

TEST(ListFile, WritesByteForByte)
{
    Workspace ws;
    ListHeader a;
    a.layout = HeaderLayout::Companion;
    a.delay = "3";
    a.addressBoxes = "25";
    a.defaultTime = "2";
    a.defaultSize = "";
    a.daisyChain = "/lists/QuorrelNext.txt";
    a.effect = "Random Effects";
    const QList<ListEntry> entries{
        {"http://a/", "30s", "1", "25", "0", ""},
        {"", "5", "0", "", "0", ""}, // no address: not written
        {"/pics/b.jpg", "", "0", "", "0", "3"},
    };
    const QString path = ws.path("QuorrelNews.txt");
    ASSERT_TRUE(writeList(path, a, entries).ok);
    EXPECT_EQ(fileBytes(path), QByteArray("Delay3^25^2^^/lists/QuorrelNext.txt^Random Effects\r\n"
                                          "http://a/^30s^1^25^0^\r\n"
                                          "/pics/b.jpg^^0^^0^3\r\n"));

    // Tavrin's editor writes the scroll-bar field of a companion list as a seventh field.
    a.scrollbarsOff = "0";
    EXPECT_EQ(a.line(), "Delay3^25^2^^/lists/QuorrelNext.txt^Random Effects^0");

    ListHeader b;
    b.layout = HeaderLayout::Tavrin;
    b.delay = "1";
    b.scrollbarsOff = "1";
    b.specialPopup = "0";
    b.popupSpeedOffset = "";
    b.defaultTime = "1";
    b.effect = "Fade";
    const QString bpath = ws.path("BrowseAuto.txt");
    ASSERT_TRUE(writeList(bpath, b, {{"news", "", "1", "25", "0", ""}}).ok);
    // The address boxes were not set on this header, yet the fifth field is written as 100.
    EXPECT_EQ(fileBytes(bpath), QByteArray("Delay1^1^0^^100^1^^^Fade\r\nnews^^1^25^0^\r\n"));

    // What was written reads back as written.
    const auto back = readList(path);
    ASSERT_TRUE(back);
    // The file was written before the seventh field was set, so it is cleared again for the
    // comparison with the header read back.
    a.scrollbarsOff.clear();
    EXPECT_EQ(back->header.line(), a.line());
    // The entry without an address was dropped, so the third one given is number 1 in the file.
    EXPECT_EQ(back->entry(1).line(), entries[2].line());
}

TEST(ListFile, QuorrelListInQuorrelFolderReadsBack)
{
    // Quorrel keeps its lists in its own "Quorrel" folder, where the path rule alone would
    // choose Tavrin's layout.
    Workspace ws;
    ASSERT_TRUE(QDir(ws.root()).mkdir("Quorrel"));
    const QString path = ws.path("Quorrel/QuorrelDefault.txt");
    ListHeader h;
    h.delay = "4";
    h.defaultTime = "30s";
    h.defaultSize = "2";
    h.daisyChain = "/x/QuorrelB.txt";
    h.effect = "Iris";
    // The header's layout is left at its default here. The field count of the written line must
    // outweigh the folder name on reading; taken as Tavrin's, the third field would land in the
    // special popup and not in the default time.
    ASSERT_TRUE(writeList(path, h, {{"http://a/", "", "0", "", "0", ""}}).ok);
    const auto back = readList(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.layout, HeaderLayout::Companion);
    EXPECT_EQ(back->header.defaultTime, "30s");
    EXPECT_EQ(back->header.defaultSize, "2");
    EXPECT_EQ(back->header.daisyChain, "/x/QuorrelB.txt");
    EXPECT_EQ(back->header.effect, "Iris");
}

TEST(ListFile, NoAddressLeavesTheListUnchanged)
{
    Workspace ws;
    const QString path = ws.path("QuorrelA.txt");
    ASSERT_TRUE(writeFile(path, "old\r\n"));
    // The only entry has no address, so nothing would be left to write: the call reports failure
    // before the old list is touched.
    const vb::FileResult r = writeList(path, ListHeader{}, {{"", "1", "0", "", "0", ""}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fileBytes(path), QByteArray("old\r\n"));
    // The folder listing also proves that no temporary file is left beside the list.
    EXPECT_EQ(folderEntries(ws.root()), QStringList{"QuorrelA.txt"});
}

TEST(PointerFiles, CurrentListPointer)
{
    Workspace ws;
    const QString p = ws.path("DefaultQuorrel.txt");
    EXPECT_FALSE(readPointerFile(p));
    ASSERT_TRUE(writePointerFile(p, "/lists/QuorrelNEWS.txt").ok);
    EXPECT_EQ(fileBytes(p), QByteArray("/lists/QuorrelNEWS.txt\r\n"));
    EXPECT_EQ(readPointerFile(p), QString("/lists/QuorrelNEWS.txt"));
    ASSERT_TRUE(writeFile(p, ""));
    // An existing file yields a value, while the missing one at the start yielded none, so a
    // caller can tell the two apart.
    EXPECT_EQ(readPointerFile(p), QString(""));
}

TEST(PointerFiles, TavrinStartupListsThreeParts)
{
    Workspace ws;
    const QString p = ws.path("StartupBrowseAuto.txt");
    // A missing file still gives three parts, unlike the other pointer readers here, so the parts
    // can be indexed without checking the size.
    EXPECT_EQ(readStartupLists(p), QStringList({"", "", ""}));
    ASSERT_TRUE(writeFile(p, "A,,C\r\n"));
    EXPECT_EQ(readStartupLists(p), QStringList({"A", "", "C"}));
    ASSERT_TRUE(writeStartupLists(p, {"/l/BrowseAutoX.txt", "", "/l/BrowseAutoY.txt"}).ok);
    EXPECT_EQ(fileBytes(p), QByteArray("/l/BrowseAutoX.txt,,/l/BrowseAutoY.txt\r\n"));
    // Three blank parts remove the file, and the call still reports success. Reading it again
    // would then give the three blanks of a missing file.
    ASSERT_TRUE(writeStartupLists(p, {"", "", ""}).ok);
    EXPECT_FALSE(QFile::exists(p));
}

TEST(PointerFiles, QuorrelStartupQueue)
{
    Workspace ws;
    const QString p = ws.path("StartupQuorrel.txt");
    EXPECT_FALSE(readStartupQueue(p));

    // Twelve paths: only the first ten are queued.
    QByteArray twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += "/l/Quorrel" + QByteArray::number(i) + ".txt\r\n";
    ASSERT_TRUE(writeFile(p, twelve));
    const auto q = readStartupQueue(p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->size(), 10);
    EXPECT_EQ(q->last(), "/l/Quorrel10.txt");

    // A blank first line uses up one of the ten reads: the tenth path is not read.
    QByteArray blankFirst = "\r\n";
    for (int i = 1; i <= 10; ++i)
        blankFirst += "/l/Q" + QByteArray::number(i) + ".txt\r\n";
    ASSERT_TRUE(writeFile(p, blankFirst));
    const auto q2 = readStartupQueue(p);
    ASSERT_TRUE(q2);
    // Ten reads take the blank line and Q1 to Q9. The blank is left out of the result, which
    // leaves nine.
    EXPECT_EQ(q2->size(), 9);
    EXPECT_EQ(q2->last(), "/l/Q9.txt");

    ASSERT_TRUE(writeStartupQueue(p, {"/a.txt", "", "/b.txt"}).ok);
    // The writer fills ten lines: the two paths, the blank between them in its own slot, and seven
    // blanks after them. Reading skips the blanks, so the order survives but the slot numbers do
    // not.
    EXPECT_EQ(fileBytes(p), QByteArray("/a.txt\r\n\r\n/b.txt\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(readStartupQueue(p), QStringList({"/a.txt", "/b.txt"}));
    // Ten default strings are ten blank slots, and a queue with no path in it removes its file.
    ASSERT_TRUE(writeStartupQueue(p, QStringList(10)).ok);
    EXPECT_FALSE(QFile::exists(p));
}

// A cycled list shows the same pictures again and again: a page that already holds the lines is
// left as it is (no new file, no flush to disk at the moment the entry is due); any difference,
// a page changed or removed meanwhile included, writes it whole again.
TEST(MediaPageFile, AnUnchangedPageIsLeftAndAChangedOneRewritten)
{
    Workspace ws;
    const QString page = ws.path("Z_JPGQUORVIEW_a.htm");
    const QStringList lines = lists::picturePageLines("/p/a.jpg", "2", "None");
    // The writer ends the last line with CR LF too, which join() alone would not add.
    const QByteArray bytes = (lines.join("\r\n") + "\r\n").toUtf8();

    ASSERT_TRUE(lists::writeMediaPage(page, lines));
    EXPECT_EQ(fileBytes(page), bytes);
    // Equal bytes cannot show whether a write was skipped, so the file's inode number is compared.
    // It is asked for afresh at each call, and 0 stands for a failed stat.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(page).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // The writer replaces a file by a new one: an unchanged page keeps its identity.
    const auto first = inode();
    ASSERT_TRUE(lists::writeMediaPage(page, lines));
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(fileBytes(page), bytes);

    // Another effect: written again.
    const QStringList fade = lists::picturePageLines("/p/a.jpg", "2", "Fade");
    ASSERT_TRUE(lists::writeMediaPage(page, fade));
    EXPECT_EQ(fileBytes(page), (fade.join("\r\n") + "\r\n").toUtf8());

    // Changed behind our back (same length or not), or gone: written again.
    QByteArray tampered = bytes;
    // The third byte from the end is the last character before the closing CR LF. The length stays
    // the same, so comparing sizes would miss the change.
    tampered[tampered.size() - 3] = 'X';
    for (const QByteArray& other : {tampered, QByteArray("<html>\r\n")}) {
        ASSERT_TRUE(writeFile(page, other));
        ASSERT_TRUE(lists::writeMediaPage(page, lines));
        EXPECT_EQ(fileBytes(page), bytes);
    }
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(lists::writeMediaPage(page, lines));
    EXPECT_EQ(fileBytes(page), bytes);
    // After all the rewrites only the page itself may remain in the folder.
    EXPECT_EQ(folderEntries(ws.root()), QStringList({"Z_JPGQUORVIEW_a.htm"}));
}

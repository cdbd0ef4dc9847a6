// What a person keeps outlives Quorrel: a play-list made in the editor, the start-up lists and
// the start-up options ticked in the Options menu, each made with the pointer and keys, Quorrel
// closed from the window manager, and found whole at the next start.
#include <QDir>
#include <QFile>
#include <optional>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

class QuorrelKept : public QuorrelJourney {
protected:
    WindowId openEditor()
    {
        menu(first.window, QStringLiteral("alt+t s"));
        return waitForWindow(first, QStringLiteral("^Quorrel PlayList Setup"));
    }
    // Setup > Set Startup Quorrel PlayList(s).
    WindowId openStartupLists()
    {
        menu(first.window, QStringLiteral("alt+t l"));
        return waitForWindow(first, QStringLiteral("Select Startup PlayList"));
    }
    QStringList fileLines(const QString& name) const
    {
        QFile f(first.folder() + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Asks the window manager to close the main window, as its close box does, and waits for
    // Quorrel to end.
    void closeQuorrel()
    {
        desktop.requestClose(first.window);
        ASSERT_TRUE(first.app->waitForExit(30s)) << "Quorrel did not end after a close request";
        EXPECT_EQ(first.app->exitCode(), 0) << first.app->output().toStdString();
        first.app.reset();
        first.window = 0;
    }
    // Opens the Options menu from its key and says whether the item holding `word` shows its
    // check mark; closes the menu again. Empty when the item is not read.
    std::optional<bool> optionChecked(const QString& word)
    {
        menu(first.window, QStringLiteral("alt+o"));
        const qint64 pid = programPid(first);
        WindowId popup = 0;
        waitUntil(
            [&] {
                popup = desktop.popupWindows(pid).value(0);
                return popup != 0;
            },
            10s);
        std::optional<bool> checked;
        if (popup) {
            const QRect area = desktop.settledGeometry(popup, 300ms);
            QRect item;
            waitUntil(
                [&] {
                    for (const auto& [text, place] : readWords(area))
                        if (text.contains(word, Qt::CaseInsensitive) && item.isNull())
                            item = place;
                    return !item.isNull();
                },
                5s);
            if (!item.isNull()) {
                // The mark stands in the margin left of the item's words.
                const QImage mark = desktop.grab(
                    QRect(area.left() + 2, item.center().y() - 6, 22, 13).intersected(area));
                int dark = 0;
                for (int y = 0; y < mark.height(); ++y)
                    for (int x = 0; x < mark.width(); ++x)
                        dark += qGray(mark.pixel(x, y)) < 100 ? 1 : 0;
                checked = dark >= 6;
            }
        }
        desktop.key(QStringLiteral("Escape"));
        waitUntil([&] { return desktop.popupWindows(pid).isEmpty(); }, 5s);
        return checked;
    }
    bool maximised() const
    {
        const QStringList s = desktop.states(first.window);
        return s.contains(QStringLiteral("MAXIMIZED_VERT")) &&
               s.contains(QStringLiteral("MAXIMIZED_HORZ"));
    }
    // Answers the message box Quorrel shows over `over` with Enter.
    void answerBox(const QList<WindowId>& known)
    {
        WindowId box = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (WindowId w : first.app->windows())
                    if (!known.contains(w))
                        box = w;
                return box != 0;
            },
            10s))
            << "no message box came";
        desktop.activate(box);
        desktop.settledGeometry(box, 300ms);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !first.app->windows().contains(box); }, 10s));
    }
};

// The person types a second address into the editor's next empty row, saves the list with
// Update, types a second list into the start-up lists and keeps it with Update, and ticks
// "Startup Maximized" and "Stop Popups When Running" in the Options menu; closes Quorrel from the
// window manager and starts it again. The window comes up maximised, Stop Popups shows its check
// mark, the editor shows both rows (the list file still holds its header and the first row as they
// were, and the new row), and the start-up lists window shows the second list.
TEST_F(QuorrelKept, AnEditedPlayListTheStartUpListsAndOptionsOutliveARestart)
{
    const QString kept = QStringLiteral("http://example.invalid/kept.html");
    const QString added = QStringLiteral("http://example.invalid/added.html");
    const QString secondList = first.folder() + QStringLiteral("/Evening.txt");
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^5s^^^None"), kept + QStringLiteral("^5s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_FALSE(maximised());
    const qint64 pid = programPid(first);

    WindowId editor = openEditor();
    ASSERT_NE(editor, 0u) << "no editor window";
    desktop.settledGeometry(editor);
    const QString editorTitle = desktop.title(editor);
    // The first row's box is named by the address it holds; the next one is empty.
    ASSERT_FALSE(desktop.find(QStringLiteral("text"), kept, pid, editorTitle).isNull());
    desktop.click(desktop.find(QStringLiteral("text"), QStringLiteral("Text1(1)"), pid, editorTitle)
                      .center());
    desktop.type(added);
    desktop.click(
        desktop.find(QStringLiteral("push button"), QStringLiteral("Update"), pid, editorTitle)
            .center());
    ASSERT_NO_FATAL_FAILURE(answerBox({first.window, editor}));
    desktop.requestClose(editor);
    ASSERT_TRUE(waitUntil([&] { return !first.app->windows().contains(editor); }, 10s))
        << "the editor did not close";

    // Setup > Set Startup Quorrel PlayList(s): a second list typed into the first box, kept
    // with Update.
    WindowId startup = openStartupLists();
    ASSERT_NE(startup, 0u) << "no start-up lists window";
    desktop.settledGeometry(startup);
    desktop.click(
        desktop.find(QStringLiteral("text"), QStringLiteral("Text1"), pid, desktop.title(startup))
            .center());
    desktop.type(secondList);
    desktop.click(desktop
                      .find(QStringLiteral("push button"), QStringLiteral("Update"), pid,
                            desktop.title(startup))
                      .center());
    ASSERT_NO_FATAL_FAILURE(answerBox({first.window, startup}));
    desktop.requestClose(startup);
    ASSERT_TRUE(waitUntil([&] { return !first.app->windows().contains(startup); }, 10s))
        << "the start-up lists window did not close";

    menu(first.window, QStringLiteral("alt+o m")); // Startup Maximized
    // "Stop Popups When Running", ticked by its key; the menu is read on the screen.
    const bool ocr = haveOcr();
    if (ocr) {
        ASSERT_EQ(optionChecked(QStringLiteral("Popups")), false);
    }
    menu(first.window, QStringLiteral("alt+o s"));
    if (ocr) {
        ASSERT_EQ(optionChecked(QStringLiteral("Popups")), true);
    }
    ASSERT_TRUE(waitUntil(
        [&] { return fileLines(QStringLiteral("Quorrel1.ini")).value(0) == QStringLiteral("x"); },
        10s))
        << "the option was not kept: "
        << fileLines(QStringLiteral("Quorrel1.ini")).join('|').toStdString();
    EXPECT_EQ(fileLines(QStringLiteral("Quorrel1.ini")).value(2), QStringLiteral("x"));

    ASSERT_NO_FATAL_FAILURE(closeQuorrel());
    ASSERT_NO_FATAL_FAILURE(start(first));
    EXPECT_TRUE(waitUntil([&] { return maximised(); }, 15s))
        << "Quorrel did not start maximised: "
        << desktop.states(first.window).join(' ').toStdString();
    if (ocr) {
        EXPECT_EQ(optionChecked(QStringLiteral("Popups")), true) << "Stop Popups lost its mark";
    }
    const QStringList list = fileLines(QStringLiteral("QuorrelDefault.txt"));
    ASSERT_GE(list.size(), 3) << list.join('\n').toStdString();
    EXPECT_EQ(list[0].section(QLatin1Char('^'), 0, 0), QStringLiteral("Delay1"));
    EXPECT_TRUE(list[1].startsWith(kept + QLatin1Char('^'))) << list[1].toStdString();
    EXPECT_TRUE(list[2].startsWith(added + QLatin1Char('^'))) << list[2].toStdString();

    EXPECT_EQ(fileLines(QStringLiteral("StartupQuorrel.txt")).value(0), secondList);

    editor = openEditor();
    ASSERT_NE(editor, 0u) << "no editor window after the restart";
    desktop.settledGeometry(editor);
    const qint64 again = programPid(first);
    EXPECT_FALSE(desktop.find(QStringLiteral("text"), kept, again, desktop.title(editor)).isNull());
    EXPECT_FALSE(
        desktop.find(QStringLiteral("text"), added, again, desktop.title(editor)).isNull());
    desktop.requestClose(editor);
    EXPECT_TRUE(waitUntil([&] { return !first.app->windows().contains(editor); }, 10s));
    // The start-up list is in its box again.
    startup = openStartupLists();
    ASSERT_NE(startup, 0u) << "no start-up lists window after the restart";
    desktop.settledGeometry(startup);
    EXPECT_FALSE(
        desktop.find(QStringLiteral("text"), secondList, again, desktop.title(startup)).isNull());
    desktop.requestClose(startup);
    EXPECT_TRUE(waitUntil([&] { return !first.app->windows().contains(startup); }, 10s));
    ASSERT_NO_FATAL_FAILURE(closeQuorrel());
}

// In the Options menu the person ticks "ScrollBars Off When Running" and "Reset Program Twice
// Daily At Noon And MidNight", and gives a folder of their own in "Set Location For Monitor
// Status Files". Closed from the window manager and started again, both options show their
// check marks, Quorrel reports its status into the folder (the console's shared folder), and
// the location's box offers the folder again.
TEST_F(QuorrelKept, TheStatusFolderAndTheRunningOptionsOutliveARestart)
{
    const QString shared = first.home.path(QStringLiteral("Shared status"));
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString statusFile =
        shared + QStringLiteral("/Quorrel") + first.name + QStringLiteral(".mn");
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^5s^^^None"),
                      QStringLiteral("http://example.invalid/a.html^5s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    const qint64 pid = programPid(first);
    const bool ocr = haveOcr();
    if (ocr) {
        ASSERT_EQ(optionChecked(QStringLiteral("ScrollBars")), false);
        ASSERT_EQ(optionChecked(QStringLiteral("Twice")), false);
    }
    menu(first.window, QStringLiteral("alt+o b")); // ScrollBars Off When Running
    menu(first.window, QStringLiteral("alt+o t")); // Reset Program Twice Daily
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList o = fileLines(QStringLiteral("Quorrel1.ini"));
            return o.value(3) == QStringLiteral("x") && o.value(6) == QStringLiteral("2");
        },
        10s))
        << "the options were not kept: "
        << fileLines(QStringLiteral("Quorrel1.ini")).join('|').toStdString();

    // Options > Set Location For Monitor Status Files: the folder typed into its box.
    menu(first.window, QStringLiteral("alt+o i"));
    WindowId asked = waitForWindow(first, QStringLiteral("Quorrel Status Setup"));
    ASSERT_NE(asked, 0u) << "the status location was not asked for";
    desktop.activate(asked);
    desktop.settledGeometry(asked, 300ms);
    desktop.click(
        desktop.find(QStringLiteral("text"), QStringLiteral("*"), pid, desktop.title(asked))
            .center());
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(shared);
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !first.app->windows().contains(asked); }, 10s));
    EXPECT_EQ(fileLines(QStringLiteral("QuorrelMonitor.ini")).value(0), shared);

    ASSERT_NO_FATAL_FAILURE(closeQuorrel());
    QFile::remove(statusFile);
    ASSERT_NO_FATAL_FAILURE(start(first));
    const qint64 again = programPid(first);
    if (ocr) {
        EXPECT_EQ(optionChecked(QStringLiteral("ScrollBars")), true)
            << "ScrollBars Off lost its mark";
        EXPECT_EQ(optionChecked(QStringLiteral("Twice")), true) << "the daily reset lost its mark";
    }
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(statusFile); }, 20s))
        << "no status was reported into the folder";
    menu(first.window, QStringLiteral("alt+o i"));
    asked = waitForWindow(first, QStringLiteral("Quorrel Status Setup"));
    ASSERT_NE(asked, 0u) << "the status location was not asked for after the restart";
    desktop.settledGeometry(asked, 300ms);
    // The box is named by its prompt: the folder it offers is read on the screen (its end
    // shows, the box being narrower than the path).
    if (ocr) {
        const QRect box =
            desktop.find(QStringLiteral("text"), QStringLiteral("*"), again, desktop.title(asked));
        QString offered;
        EXPECT_TRUE(waitUntil(
            [&] {
                offered = readText(box.adjusted(-2, -2, 2, 2));
                return offered.contains(QStringLiteral("Shared status"), Qt::CaseInsensitive);
            },
            5s))
            << "the box does not offer the folder: " << offered.toStdString();
    }
    desktop.activate(asked);
    desktop.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return !first.app->windows().contains(asked); }, 10s));
    EXPECT_EQ(fileLines(QStringLiteral("QuorrelMonitor.ini")).value(0), shared);
    ASSERT_NO_FATAL_FAILURE(closeQuorrel());
}

} // namespace
} // namespace e2e

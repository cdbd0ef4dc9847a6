// A person gives one picture of the list its own size in the play-list editor, saves the list
// and opens the editor again: the size is there, and in the list file.
#include <QFile>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

class QuorrelEditor : public QuorrelJourney {
protected:
    // Opens the editor from the main window's Setup menu.
    WindowId openEditor()
    {
        menu(first.window, QStringLiteral("alt+t s"));
        return waitForWindow(first, QStringLiteral("^Quorrel PlayList Setup"));
    }
    QString listText() const
    {
        QFile f(first.folder() + QStringLiteral("/QuorrelDefault.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The "Picture/Video Size" box of a row (1 = first) in the editor's client area.
    static QPoint sizeBox(int row) { return QPoint(608, 49 + 24 * (row - 1)); }
    static constexpr QPoint kUpdate{700, 376};
};

TEST_F(QuorrelEditor, APictureSizeTypedInIsSavedAndShownAgain)
{
    const QString picture = first.home.path(QStringLiteral("photo.jpg"));
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^5s^^^None"),
                      QStringLiteral("http://example.invalid/a.html^5s^0^^0^"),
                      picture + QStringLiteral("^5s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    WindowId editor = openEditor();
    ASSERT_NE(editor, 0u) << "no editor window";
    QRect area = desktop.settledGeometry(editor);
    if (haveOcr()) {
        // The rows' ForceScroll captions are whole, and the size column's heading stands left
        // of the scroll bar (at x 629 of the client area), not under it.
        QString read;
        EXPECT_TRUE(waitUntil(
            [&] {
                read = readText(QRect(area.topLeft() + QPoint(505, 38), QSize(100, 24)));
                return read.contains(QStringLiteral("ForceScroll"));
            },
            10s))
            << "the first row's caption reads \"" << read.trimmed().toStdString() << "\"";
        const QRect heading(area.topLeft() + QPoint(560, 0), QSize(69, 45));
        read = readText(heading);
        EXPECT_TRUE(read.contains(QStringLiteral("Video")) && read.contains(QStringLiteral("Size")))
            << "the size column's heading reads \"" << read.trimmed().toStdString()
            << "\" left of the scroll bar";
    }
    // The heading's text ends short of the scroll bar: the last few columns before the bar hold
    // none of its strokes.
    const QImage besideBar = desktop.grab(QRect(area.topLeft() + QPoint(624, 5), QSize(5, 36)));
    int strokes = 0;
    for (int y = 0; y < besideBar.height(); ++y)
        for (int x = 0; x < besideBar.width(); ++x)
            strokes += qGray(besideBar.pixel(x, y)) < 110 ? 1 : 0;
    EXPECT_EQ(strokes, 0) << "the size column's heading runs into the scroll bar: "
                          << desktop
                                 .keep(desktop.grab(
                                           QRect(area.topLeft() + QPoint(540, 0), QSize(110, 50))),
                                       QStringLiteral("quorrel-editor-heading"))
                                 .toStdString();
    const QImage emptyBox =
        desktop.grab(QRect(area.topLeft() + sizeBox(2) - QPoint(7, 8), QSize(14, 16)));

    desktop.click(area.topLeft() + sizeBox(2));
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(QStringLiteral("3"));
    keepScreenshot(desktop.grab(desktop.frameGeometry(editor)), QStringLiteral("editor"));
    desktop.click(area.topLeft() + kUpdate);
    const WindowId done = waitForWindow(first, QStringLiteral("^Qu"), 10s);
    WindowId box = 0;
    waitUntil(
        [&] {
            for (WindowId w : first.app->windows())
                if (w != first.window && w != editor)
                    box = w;
            return box != 0;
        },
        10s);
    (void)done;
    ASSERT_NE(box, 0u) << "no \"Update Complete\" box";
    desktop.activate(box);
    desktop.key(QStringLiteral("Return"));
    EXPECT_TRUE(
        waitUntil([&] { return listText().contains(picture + QStringLiteral("^5s^0^^0^3")); }, 10s))
        << "the size is not in the list file:\n"
        << listText().toStdString();

    // Closed and opened again, the editor shows the size in the picture's row.
    desktop.requestClose(editor);
    ASSERT_TRUE(waitUntil([&] { return !first.app->windows().contains(editor); }, 10s))
        << "the editor did not close";
    editor = openEditor();
    ASSERT_NE(editor, 0u) << "the editor did not open again";
    area = desktop.settledGeometry(editor);
    const QRect boxArea(area.topLeft() + sizeBox(2) - QPoint(7, 8), QSize(14, 16));
    EXPECT_TRUE(
        waitUntil([&] { return Look::difference(emptyBox, desktop.grab(boxArea)) > 0.05; }, 10s))
        << "the size box of the picture's row is empty: "
        << desktop
               .keep(desktop.grab(boxArea.adjusted(-40, -20, 40, 20)),
                     QStringLiteral("quorrel-editor-size"))
               .toStdString();
    if (haveOcr()) {
        EXPECT_TRUE(readText(boxArea.adjusted(-4, -2, 4, 2), 6).contains(QLatin1Char('3')))
            << "the box does not read 3: " << readText(boxArea, 6).toStdString();
    }
}

// The person opens the editor and clicks into "Default Display Time", then presses F4, the key
// the editor offers for deleting the row whose address box holds the cursor. No address box has
// held it: every row stays, on the screen and in the list saved with Update.
TEST_F(QuorrelEditor, F4DeletesNoRowThePersonDidNotChoose)
{
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^5s^^^None"),
                      QStringLiteral("http://example.invalid/first.html^5s^0^^0^"),
                      QStringLiteral("http://example.invalid/second.html^5s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    const WindowId editor = openEditor();
    ASSERT_NE(editor, 0u) << "no editor window";
    const QRect area = desktop.settledGeometry(editor);
    // The first row's address box, and the default display time's box beside the rows.
    const QRect firstRow(area.topLeft() + QPoint(40, 41), QSize(360, 16));
    const QImage before = desktop.grab(firstRow);
    desktop.click(area.topLeft() + QPoint(668, 121));
    desktop.key(QStringLiteral("F4"));
    // F4 would move the second row's address up at once.
    EXPECT_FALSE(
        waitUntil([&] { return Look::difference(before, desktop.grab(firstRow)) > 0.01; }, 2s))
        << "the first row changed: "
        << desktop
               .keep(desktop.grab(desktop.frameGeometry(editor)),
                     QStringLiteral("quorrel-editor-f4"))
               .toStdString();

    desktop.click(area.topLeft() + kUpdate);
    WindowId box = 0;
    waitUntil(
        [&] {
            for (WindowId w : first.app->windows())
                if (w != first.window && w != editor)
                    box = w;
            return box != 0;
        },
        10s);
    ASSERT_NE(box, 0u) << "no \"Update Complete\" box";
    desktop.activate(box);
    desktop.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil(
        [&] {
            return listText().contains(QStringLiteral("first.html")) &&
                   listText().contains(QStringLiteral("second.html"));
        },
        10s))
        << "the saved list lost a row:\n"
        << listText().toStdString();
}

// The editor's window keeps the size it is given: the window manager offers no maximise for it
// (neither its button nor its action).
TEST_F(QuorrelEditor, TheEditorCannotBeMaximised)
{
    writeOptions(first, false, false, false);
    writeList(first, {QStringLiteral("Delay1^100^5s^^^None"),
                      QStringLiteral("http://example.invalid/a.html^5s^0^^0^")});
    ASSERT_NO_FATAL_FAILURE(start(first));
    const WindowId editor = openEditor();
    ASSERT_NE(editor, 0u) << "no editor window";
    const QRect before = desktop.settledGeometry(editor);
    QString actions;
    ASSERT_TRUE(waitUntil(
        [&] {
            return desktop.tool(QStringLiteral("xprop"),
                                {QStringLiteral("-id"),
                                 QStringLiteral("0x") + QString::number(editor, 16),
                                 QStringLiteral("_NET_WM_ALLOWED_ACTIONS")},
                                &actions) &&
                   actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"));
        },
        10s))
        << "the window manager gave the editor no actions: " << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
        << actions.toStdString();
    // Asked all the same, the window keeps its size.
    desktop.toggleState(editor, QStringLiteral("maximized_vert,maximized_horz"));
    EXPECT_EQ(desktop.settledGeometry(editor).size(), before.size()) << "the editor was maximised";
}

} // namespace
} // namespace e2e

// A person gives one picture of the list its own size in the play-list editor, saves the list
// and opens the editor again: the size is there, and in the list file.
#include <QFile>
#include <algorithm>

#include "tests/e2e/quorrel_journey.h"
#include "tests/e2e/support/accessible.h"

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
    // The editor's controls, found by name in the editor window (the boxes are named by their
    // tips, which the rows share).
    QList<Accessible> editorControls(WindowId editor, const QString& role, const QString& name,
                                     const QString& inside = QString()) const
    {
        QList<Accessible> found;
        const QString title = desktop.title(editor);
        waitUntil(
            [&] {
                found.clear();
                for (const Accessible& a : findAccessible(role, name, programPid(first),
                                                          inside.isEmpty() ? title : inside))
                    found << a;
                return !found.isEmpty();
            },
            10s);
        std::sort(found.begin(), found.end(), [](const Accessible& a, const Accessible& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                                : a.rect.left() < b.rect.left();
        });
        return found;
    }
    // The "Picture/Video Size" box of a row (1 = first): the row's box of that tip in the rows'
    // pane.
    QRect sizeBox(WindowId editor, int row) const
    {
        const QList<Accessible> boxes =
            editorControls(editor, QStringLiteral("text"), kSizeTip, QStringLiteral("Picture1"));
        if (row < 1 || row > boxes.size()) {
            ADD_FAILURE() << "no size box in row " << row << " of " << boxes.size();
            return {};
        }
        return boxes[row - 1].rect;
    }
    // The middle of a size box, where its number shows.
    static QRect middleOf(const QRect& box)
    {
        return QRect(box.center() - QPoint(7, 8), QSize(14, 16));
    }
    QPoint updateButton(WindowId editor) const
    {
        return control(first, QStringLiteral("push button"), QStringLiteral("Update"),
                       desktop.title(editor))
            .center();
    }
    static inline const QString kSizeTip = QStringLiteral(
        "This is for picture/video files(.jpg,.mpg,,etc only). Blank=Original Size, Enter 0 to 5 "
        "for small to larger(wider than taller), Enter 6 to 11 for small to larger(taller than "
        "wider).");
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
    desktop.settledGeometry(editor);
    const QRect heading = control(first, QStringLiteral("label"),
                                  QStringLiteral("Picture/ Video Size"), desktop.title(editor));
    const QRect scrollBar = control(first, QStringLiteral("scroll bar"), QStringLiteral("VScroll1"),
                                    desktop.title(editor));
    if (haveOcr()) {
        // The rows' ForceScroll captions are whole, and the size column's heading stands left
        // of the scroll bar (at x 629 of the client area), not under it.
        QString read;
        EXPECT_TRUE(waitUntil(
            [&] {
                const QList<Accessible> force = editorControls(editor, QStringLiteral("check box"),
                                                               QStringLiteral("ForceScroll"));
                read = force.isEmpty() ? QString()
                                       : readText(force.first().rect.adjusted(-2, -3, 2, 3));
                return read.contains(QStringLiteral("ForceScroll"));
            },
            10s))
            << "the first row's caption reads \"" << read.trimmed().toStdString() << "\"";
        read = readText(heading.adjusted(-4, -4, 4, 4));
        EXPECT_TRUE(read.contains(QStringLiteral("Video")) && read.contains(QStringLiteral("Size")))
            << "the size column's heading reads \"" << read.trimmed().toStdString()
            << "\" left of the scroll bar";
    }
    // The heading's text ends short of the scroll bar: the last few columns before the bar, along
    // the heading, hold none of its strokes.
    const QImage besideBar =
        desktop.grab(QRect(scrollBar.left() - 5, heading.top() - 4, 5, heading.height() + 8));
    int strokes = 0;
    for (int y = 0; y < besideBar.height(); ++y)
        for (int x = 0; x < besideBar.width(); ++x)
            strokes += qGray(besideBar.pixel(x, y)) < 110 ? 1 : 0;
    EXPECT_EQ(strokes, 0) << "the size column's heading runs into the scroll bar: "
                          << desktop
                                 .keep(desktop.grab(heading.adjusted(-20, -5, 25, 5)),
                                       QStringLiteral("quorrel-editor-heading"))
                                 .toStdString();
    const QRect picturesBox = sizeBox(editor, 2);
    const QImage emptyBox = desktop.grab(middleOf(picturesBox));

    desktop.click(picturesBox.center());
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(QStringLiteral("3"));
    keepScreenshot(desktop.grab(desktop.frameGeometry(editor)), QStringLiteral("editor"));
    desktop.click(updateButton(editor));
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
    desktop.settledGeometry(editor);
    const QRect boxArea = middleOf(sizeBox(editor, 2));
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
    desktop.settledGeometry(editor);
    // The first row's address box (named by its address), and the default display time's box
    // beside the rows (it shares its tip with the rows' time boxes, in the rows' pane).
    const QRect firstRow =
        control(first, QStringLiteral("text"), QStringLiteral("http://example.invalid/first.html"),
                QStringLiteral("Picture1"));
    const QRect rows =
        control(first, QStringLiteral("panel"), QStringLiteral("Picture1"), desktop.title(editor));
    QRect defaultTime;
    for (const Accessible& a : editorControls(
             editor, QStringLiteral("text"),
             QStringLiteral("Enter minutes. To specify time in seconds, enter in number of seconds "
                            "followed by 's'(Example 30s).")))
        if (!rows.intersects(a.rect))
            defaultTime = a.rect;
    ASSERT_FALSE(defaultTime.isNull()) << "no Default Display Time box";
    const QImage before = desktop.grab(firstRow);
    desktop.click(defaultTime.center());
    desktop.key(QStringLiteral("F4"));
    // F4 would move the second row's address up at once.
    EXPECT_FALSE(
        waitUntil([&] { return Look::difference(before, desktop.grab(firstRow)) > 0.01; }, 2s))
        << "the first row changed: "
        << desktop
               .keep(desktop.grab(desktop.frameGeometry(editor)),
                     QStringLiteral("quorrel-editor-f4"))
               .toStdString();

    desktop.click(updateButton(editor));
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
